/*
 * Turns exceptions caught around event handlers into error boxes, and builds the Portuguese texts
 * that name a failure's folder, file or cause. Control goes from Protege to GDVORNExcecaoGeral,
 * which rethrows the pointer to learn its type, then to TrataExcecao. TrataExcecao picks by
 * dynamic type and sends engine errors to MostraErroBDE. MostraErroBDE tries mostraFalhaPrevista
 * first and falls back to mostraErro, which shows the box and calls TerminaPrograma. Two shared
 * globals, swapped by the two setters, decide how the program ends and whether a lookup error is
 * skipped. Paths in every text are shown with native separators.
 */
#include "app/ugExcecao.h"

#include "app/base/Abort.h"
#include "app/base/Database.h"
#include "app/base/DurableFile.h"
#include "app/base/Presenter.h"
#include "app/ugIndices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace gdvorn {

namespace {

// With no application object nothing is posted, so the program is not asked to end; otherwise exit
// is posted to the application's queue and the caller returns first.
void terminaPadrao()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

// Starts as terminaPadrao, and setTerminaPrograma puts terminaPadrao back when given an empty
// function, so TerminaPrograma always has something to call.
std::function<void()> g_termina = terminaPadrao;
// Starts empty, and MostraErroBDE tests it before calling it, so until a test is installed the
// lookup error is never skipped.
std::function<bool()> g_focoEmLookup;

// The closing lines of every box.
QString fechamento()
{
    return QStringLiteral("\n\nErro não previsto.\nContatar a CATVORN comunicando todos os itens da mensagem.");
}

// The beep is optional because the fatal box is shown silently. The end of the program is
// requested after show returns, whatever button closed the box.
void mostraErro(const QString &texto, bool bipe)
{
    if (bipe)
        presenter().beep();
    presenter().show(MessageKind::Error, texto, {MessageButton::Ok});
    TerminaPrograma();
}

QString nativo(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

// The data folder of the program's connection ("" when none is open).
QString pastaDados() { return isDatabaseOpen() ? databaseFolder() : QString(); }

// A full disk, a folder or file that cannot be written, a damaged file: told as what they are. True when
// the failure was one of these.
bool mostraFalhaPrevista(const EngineError &E)
{
    // These failures refuse the operation but leave the program running, so this branch returns
    // without TerminaPrograma.
    const QString prevista = TextoFalhaPrevista(E);
    if (!prevista.isEmpty()) {
        presenter().beep();
        presenter().show(MessageKind::Error, prevista + TextoNadaAlterado(), {MessageButton::Ok});
        return true;
    }
    // The engine's file name is joined to the data folder only when both are known. With no file
    // the folder alone is named, and with no connection nothing is named. For example, "te8emp.db"
    // in "/dados" gives "/dados/te8emp.db".
    if (const auto *disco = dynamic_cast<const DiskIoError *>(&E)) {
        const QString pasta = pastaDados();
        const QString arquivo = disco->file().isEmpty() || pasta.isEmpty() ? pasta : QDir(pasta).filePath(disco->file());
        presenter().beep();
        presenter().show(MessageKind::Error, TextoFalhaDoDisco(arquivo) + QStringLiteral("\n\nO GDVORN será encerrado."),
                         {MessageButton::Ok});
        TerminaPrograma();
        return true;
    }
    if (dynamic_cast<const DamagedFile *>(&E)) {
        // Only the first line of the last entry's message becomes the reason. With no entries the
        // text carries no bracketed reason.
        const QString motivo = E.entries().isEmpty() ? QString() : E.entries().last().message.section(QLatin1Char('\n'), 0, 0);
        presenter().beep();
        presenter().show(MessageKind::Error,
                         TextoArquivoDanificado(isDatabaseOpen() ? ArquivoDanificado() : QString(), motivo) +
                             QStringLiteral("\n\nO GDVORN será encerrado. Ao iniciar, ele verifica os arquivos da "
                                            "declaração e oferece a restauração da cópia de segurança."),
                         {MessageButton::Ok});
        TerminaPrograma();
        return true;
    }
    return false;
}

} // namespace

// Without a folder the sentence names no place. With one, for example "/dados", it names that
// folder in native form.
QString TextoDiscoCheio(const QString &pasta)
{
    if (pasta.isEmpty())
        return QStringLiteral("Não há espaço livre no disco para gravar os dados.");
    return QStringLiteral("Não há espaço livre no disco da pasta de dados %1 para gravar os dados.").arg(nativo(pasta));
}

QString TextoSemGravacao(const QString &local)
{
    if (local.isEmpty())
        return QStringLiteral("Os arquivos de dados não podem ser gravados: o usuário não tem permissão de gravação neles.");
    // Whether the path is a folder is checked on disk when the text is built, so a path that does
    // not exist is told as a file.
    if (QFileInfo(local).isDir())
        return QStringLiteral("A pasta de dados %1 não pode ser gravada: o usuário não tem permissão de gravação nela "
                              "ou ela está num disco protegido contra gravação. Peça ao administrador do computador "
                              "permissão de gravação nessa pasta.")
            .arg(nativo(local));
    return QStringLiteral("O arquivo %1 não pode ser gravado: o usuário não tem permissão de gravação nele ou ele "
                          "está marcado como somente leitura. Peça ao administrador do computador permissão de "
                          "gravação nesse arquivo.")
        .arg(nativo(local));
}

QString TextoArquivoDanificado(const QString &arquivo, const QString &motivo)
{
    // An empty reason adds nothing; otherwise it is put in brackets after "danificado".
    const QString causa = motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(motivo);
    if (arquivo.isEmpty())
        return QStringLiteral("Um dos arquivos de dados está danificado%1.\nRestaure a cópia de segurança mais recente "
                              "dos dados: instalar o GDVORN novamente não substitui esses arquivos.")
            .arg(causa);
    return QStringLiteral("O arquivo %1 está danificado%2.\nRestaure a cópia de segurança mais recente dos dados: "
                          "instalar o GDVORN novamente não substitui este arquivo.")
        .arg(nativo(arquivo), causa);
}

QString TextoFalhaDoDisco(const QString &local)
{
    const QString motivo = QStringLiteral(": o disco pode estar danificado ou ter sido retirado, ou o arquivo foi "
                                          "protegido contra alterações. Verifique o disco e, se preciso, restaure a "
                                          "cópia de segurança mais recente dos dados.");
    if (local.isEmpty())
        return QStringLiteral("O disco falhou ao ler ou gravar um dos arquivos de dados") + motivo;
    // As in the other texts, an empty path, an existing folder and anything else each get their
    // own wording.
    if (QFileInfo(local).isDir())
        return QStringLiteral("O disco falhou ao ler ou gravar um arquivo da pasta de dados %1").arg(nativo(local)) + motivo;
    return QStringLiteral("O disco falhou ao ler ou gravar o arquivo %1").arg(nativo(local)) + motivo;
}

QString TextoArquivoEmUso(const QString &local, const QString &programa)
{
    // The program's name is added in brackets only when known, and the sentence ends with its full
    // stop either way.
    const QString quem = programa.isEmpty() ? QStringLiteral("outro programa.")
                                            : QStringLiteral("outro programa (%1).").arg(programa);
    if (local.isEmpty())
        return QStringLiteral("Um dos arquivos de dados está em uso por ") + quem;
    if (QFileInfo(local).isDir())
        return QStringLiteral("Um arquivo da pasta de dados %1 está em uso por ").arg(nativo(local)) + quem;
    return QStringLiteral("O arquivo %1 está em uso por ").arg(nativo(local)) + quem;
}

QString TextoNadaAlterado()
{
    return QStringLiteral("\n\nA operação foi recusada e nenhum dado foi alterado. Corrija o problema e tente de novo.");
}

QString TextoSemEspaco(const QString &oQue)
{
    return QStringLiteral("Não há espaço livre no disco de destino para gravar %1. Libere espaço no disco e tente "
                          "novamente.")
        .arg(oQue);
}

// Checks go from most to least specific: a full medium, a folder standing where the file goes, a
// protected file, then the system's reason for the folder.
QString TextoArquivoNaoGravado(const DurableFile &arquivo, OrigemPasta origem)
{
    const QString nome = QLatin1Char('"') + nativo(arquivo.fileName()) + QLatin1Char('"');
    if (arquivo.noSpace())
        return TextoSemEspaco(QStringLiteral("o arquivo ") + nome);
    // A folder of that name stands where the file goes: the system's word names its parent folder only.
    if (arquivo.failed() && (arquivo.errorNumber() == EISDIR || QFileInfo(arquivo.fileName()).isDir()))
        return QStringLiteral("Não foi possível gravar o arquivo %1.\nO caminho %1 é uma pasta, não um arquivo. Remova ou "
                              "renomeie essa pasta.")
            .arg(nome);
    // The folder takes files, the file of that name refuses to be replaced (immutable, append-only): the
    // file, not the folder, is what to mend.
    const int erro = arquivo.errorNumber();
    const QByteArray caminho = QFile::encodeName(arquivo.fileName());
    // The protected-file case needs all of these: the write failed with EPERM or EACCES, the file
    // exists, its folder can be written and searched by this user, and the file itself cannot be
    // written. If the folder is not writable as well, the folder's reason is told instead.
    if (arquivo.failed() && (erro == EPERM || erro == EACCES) && QFileInfo::exists(arquivo.fileName()) &&
        ::access(QFile::encodeName(QFileInfo(arquivo.fileName()).absolutePath()).constData(), W_OK | X_OK) == 0 &&
        ::access(caminho.constData(), W_OK) != 0)
        return QStringLiteral("Não foi possível gravar o arquivo %1.\nO arquivo %1 está protegido contra alteração. Peça ao "
                              "administrador do computador que retire essa proteção%2.")
            .arg(nome, origem == OrigemPasta::Escolhida ? QStringLiteral(" ou escolha outro nome") : QString());
    // A file that did not fail gives only the first sentence, with no reason line.
    return QStringLiteral("Não foi possível gravar o arquivo ") + nome + QLatin1Char('.') +
           (arquivo.failed()
                ? QLatin1Char('\n') + TextoMotivoSistema(arquivo.errorNumber(), QFileInfo(arquivo.fileName()).absolutePath(), origem)
                : QString());
}

QString TextoMotivoSistema(int erro, const QString &pasta, OrigemPasta origem)
{
    const auto entreAspas = [](const QString &caminho) { return QLatin1Char('"') + nativo(caminho) + QLatin1Char('"'); };
    const QString nome = entreAspas(pasta);
    switch (erro) {
    case EACCES:
    case EPERM:
        return QStringLiteral("O usuário não tem permissão de gravação na pasta %1. Peça ao administrador do computador "
                              "permissão de gravação nessa pasta%2.")
            .arg(nome, origem == OrigemPasta::Escolhida ? QStringLiteral(" ou escolha outra") : QString());
    case EROFS:
        return QStringLiteral("A pasta %1 está num disco protegido contra gravação (somente leitura).").arg(nome);
    case ENOENT:
    case ENOTDIR:
        // A file that stands where a folder of the path should be (a file named Transmite, say) is no
        // missing folder: the nearest name that exists tells which.
        for (QFileInfo i(QDir::cleanPath(QFileInfo(pasta).absoluteFilePath()));; i.setFile(i.absolutePath())) {
            if (i.exists()) {
                if (!i.isDir())
                    return QStringLiteral("O caminho %1 é um arquivo, não uma pasta.").arg(entreAspas(i.filePath()));
                break;
            }
            if (i.isRoot())
                break;
        }
        return QStringLiteral("A pasta %1 não existe.").arg(nome);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("Não há espaço livre no disco da pasta %1.").arg(nome);
    case EIO:
        return QStringLiteral("O disco da pasta %1 apresentou um erro de gravação: ele pode estar danificado ou ter "
                              "sido retirado.")
            .arg(nome);
    default:
        // Codes without their own wording get the C library's text for the code, in the locale's
        // encoding, in brackets.
        return QStringLiteral("O sistema recusou a gravação na pasta %1 (%2).").arg(nome, QString::fromLocal8Bit(std::strerror(erro)));
    }
}

QString TextoFalhaPrevista(const EngineError &E)
{
    const QString pasta = pastaDados();
    // A full disk is checked first, so it is told as such whatever its code.
    if (dynamic_cast<const DiskFull *>(&E))
        return TextoDiscoCheio(pasta);
    // LocalSemGravacao looks inside the data folder for what cannot be written. When it finds
    // nothing, or no connection is open, the folder (or no name) is told.
    if (E.code() == ErrOsAccessDenied) {
        const QString local = pasta.isEmpty() ? QString() : LocalSemGravacao(pasta);
        return TextoSemGravacao(local.isEmpty() ? pasta : local);
    }
    // A busy table that is not held elsewhere gives "", so it falls to the generic engine box.
    if (const auto *ocupado = dynamic_cast<const TableBusy *>(&E); ocupado && ocupado->heldElsewhere()) {
        // The holding file may no longer be found. Then the data folder is named and no program is
        // given.
        const QString arquivo = pasta.isEmpty() ? QString() : ArquivoEmUso();
        return TextoArquivoEmUso(arquivo.isEmpty() ? pasta : arquivo, arquivo.isEmpty() ? QString() : ProgramaQueUsa(arquivo)) +
               QStringLiteral(" Feche esse programa, ou espere que ele termine, e tente novamente.");
    }
    return QString();
}

void LimpaSemAviso(const std::function<void()> &limpeza)
{
    try {
        // Non-engine exceptions pass through untouched. A non-foreseen engine error is rethrown as
        // the same object.
        limpeza();
    } catch (const EngineError &e) {
        if (TextoFalhaPrevista(e).isEmpty())
            throw;
    }
}

QString TextoErroBDE(const EngineError &E)
{
    const int codigo = E.code();
    // For example, code 10756 gives "Erro BDE  10756 : $2A04": the decimal is right-aligned in six
    // places, and the hex has four upper-case digits.
    QString texto = QStringLiteral("Erro BDE ") + QString::asprintf("%6d : $%.4X", codigo, unsigned(codigo));
    texto += QLatin1Char('\n') + engineCategoryText(E.category());
    texto += QLatin1Char('\n') + engineCodeText(codigo);
    const auto &entradas = E.entries();
    // The second-to-last entry's code is added only when it differs from E.code(), so the same
    // code text is not printed twice.
    if (entradas.size() >= 2 && entradas.at(entradas.size() - 2).code != codigo)
        texto += QLatin1Char('\n') + engineCodeText(entradas.at(entradas.size() - 2).code);
    return texto + fechamento();
}

QString TextoErroDataBase(const DatabaseError &E)
{
    return QStringLiteral("Erro DataBase.\n\n") + E.message() + fechamento();
}

QString TextoErroFatal(const QString &mensagem)
{
    return QStringLiteral("Erro fatal.\n\n") + mensagem + fechamento();
}

// Order: the lookup error with a lookup combo focused is skipped, then foreseen failures are told,
// and only then the generic box and the end of the program.
void MostraErroBDE(const EngineError &E)
{
    if (E.code() == ErrLookupValue && g_focoEmLookup && g_focoEmLookup())
        return;
    if (mostraFalhaPrevista(E))
        return;
    mostraErro(TextoErroBDE(E), true);
}

void TrataExcecao(const std::exception &E)
{
    // The silent abort is checked before the engine and database kinds, so it never shows a box,
    // even when it reaches here without GDVORNExcecaoGeral.
    if (dynamic_cast<const EAbort *>(&E))
        return;
    if (const auto *bde = dynamic_cast<const EngineError *>(&E)) {
        MostraErroBDE(*bde);
        return;
    }
    if (const auto *db = dynamic_cast<const DatabaseError *>(&E)) {
        mostraErro(TextoErroDataBase(*db), true);
        return;
    }
    // Only this box is shown without a beep. The message is what() read as UTF-8.
    mostraErro(TextoErroFatal(QString::fromUtf8(E.what())), false);
}

void GDVORNExcecaoGeral(std::exception_ptr E)
{
    if (!E)
        return;
    try {
        // Rethrowing is how the pointer's type is learned. EAbort is caught before std::exception
        // so it stays silent, and anything else gets the fatal box with no message.
        std::rethrow_exception(E);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        TrataExcecao(e);
    } catch (...) {
        mostraErro(TextoErroFatal(QString()), false);
    }
}

bool Protege(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        GDVORNExcecaoGeral(std::current_exception());
    }
    return false;
}

std::function<void()> setTerminaPrograma(std::function<void()> termina)
{
    // The previous function is returned so that a test can put it back. Passing an empty function
    // restores the default.
    auto antes = std::move(g_termina);
    g_termina = termina ? std::move(termina) : terminaPadrao;
    return antes;
}

void TerminaPrograma() { g_termina(); }

std::function<bool()> setFocoEmComboLookup(std::function<bool()> teste)
{
    // An empty test may be installed and means never. The previous test is handed back to the
    // caller.
    auto antes = std::move(g_focoEmLookup);
    g_focoEmLookup = std::move(teste);
    return antes;
}

} // namespace gdvorn
