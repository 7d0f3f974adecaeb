/*
 * Lists a folder's declaration files with the columns read from each file's header, its first
 * establishment line, its trailer counts and the receipt beside it. It builds and writes the list
 * file that the transmission program reads, then runs that program and waits for it. The list must
 * be written before the run, because the program takes no arguments. Receipt lines are checked
 * with zlib's crc32 and turned into the report's parameters.
 */
#include "workflows/ugTransmite.h"

#include "app/base/DurableFile.h"
#include "app/base/Presenter.h"
#include "app/ugConfiguracao.h"
#include "app/ugCriticas.h"
#include "app/ugEstrutura.h"
#include "app/ugExcecao.h"
#include "app/ugFuncoes.h"
#include "fileformat/ugRegistrosVorn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <zlib.h>

namespace gdvorn {

namespace {

// A record line is 550 characters; a file that is no declaration may have no line end at all.
constexpr qint64 LimiteLinha = 4096;

// Strips every trailing CR and LF, because readLine keeps the line end; a CRLF line yields the
// bare record.
QByteArray semFimDeLinha(QByteArray linha)
{
    while (linha.endsWith('\n') || linha.endsWith('\r'))
        linha.chop(1);
    return linha;
}

// Positions are 1-based, as in the header's layout, so texto(l, 10, 14) takes bytes 9 to 22. A
// start past the end gives a shorter or empty string.
QString texto(const QByteArray &linha, int inicio, int tamanho)
{
    return QString::fromLatin1(linha.mid(inicio - 1, tamanho));
}

// Reads the columns of one file; false when it cannot be read.
bool leDeclaracao(const QFileInfo &info, DeclaracaoListada &d)
{
    if (!info.isFile())
        return false;
    QFile arquivo(info.filePath());
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    // readLine takes at most LimiteLinha - 1 bytes, so a file with no line ends is never read
    // whole.
    const QByteArray cabecalho = arquivo.readLine(LimiteLinha);
    const QString estabelecimento = DecodificaCp1252(semFimDeLinha(arquivo.readLine(LimiteLinha)));
    // The error is checked after both reads. An empty file has no error and is listed with empty
    // columns.
    if (arquivo.error() != QFileDevice::NoError)
        return false;
    d.caminho = info.filePath();
    // Offsets here are 0-based: 222 is character 223 and 6 is character 7.
    d.retificadora = cabecalho.mid(222, 1) == "1";
    d.inscricao = FormataInscricao(estabelecimento.mid(6, 14), estabelecimento.mid(278, 1));
    d.prefixo = estabelecimento.mid(20, 2);
    d.razaoSocial = estabelecimento.mid(23, 52).trimmed();
    d.sequencial = info.fileName().mid(25, 2);
    const qint64 tamanho = arquivo.size();
    // The two 6-digit counts sit 529 bytes from the end: a 2208-byte file gives offset 1679. A
    // shorter file keeps both counts empty.
    if (tamanho >= TamanhoMinimoComContagens) {
        if (!arquivo.seek(tamanho - 529))
            return false;
        const QByteArray contagens = arquivo.read(12);
        if (contagens.size() != 12)
            return false;
        d.estabelecimentos = RetiraZerosEsquerda(QString::fromLatin1(contagens.left(6)));
        d.vinculos = RetiraZerosEsquerda(QString::fromLatin1(contagens.mid(6)));
    }
    const QString recibo = NomeReciboTransmissao(d.caminho);
    if (QFileInfo::exists(recibo)) {
        // A receipt that fails its check does not show the file as sent: it may be sent again.
        const QByteArray linha = PrimeiraLinhaRecibo(recibo);
        d.transmitida = VerificaCRC(linha);
        d.reciboInvalido = !d.transmitida;
        // A line that passes its check is never empty: the identification is the one of the receipt read.
        d.crea = d.transmitida ? IdentificacaoRecibo(linha) : QString();
    }
    return true;
}

} // namespace

QString MascaraDeclaracoes(int anoBase) { return QStringLiteral("Vorn") + QString::number(anoBase) + QStringLiteral("*.dec"); }

ListagemDeclaracoes ListaDeclaracoes(const QString &pasta, int anoBase)
{
    ListagemDeclaracoes r;
    // System entries too: a dangling link or a special file that matches is named as unreadable.
    const QFileInfoList achados = QDir(pasta).entryInfoList({MascaraDeclaracoes(anoBase)},
                                                            QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo &info : achados) {
        // Only listed files count toward the limit, so `ilegiveis` can keep growing after it is
        // reached.
        if (r.declaracoes.size() >= MaxDeclaracoesListadas)
            break;
        DeclaracaoListada d;
        if (leDeclaracao(info, d))
            r.declaracoes << d;
        else
            r.ilegiveis << info.fileName();
    }
    return r;
}

QString TextoArquivosIlegiveis(const QStringList &nomes)
{
    return QStringLiteral("Não foi possível ler os arquivos abaixo, que não foram listados:\n") +
           nomes.join(QLatin1Char('\n'));
}

bool NomeNoPadrao(const QString &caminho, int anoBase)
{
    // right(32) returns the whole path when it is shorter, so the size test rejects paths under 32
    // characters.
    const QString nome = caminho.right(32);
    return nome.size() == 32 && nome.startsWith(QStringLiteral("Vorn") + QString::number(anoBase)) &&
           nome.endsWith(QLatin1String(".dec"));
}

QString ArquivoListaTransmissao() { return Raiz() + QStringLiteral("/Vornnet.ini"); }

QByteArray LinhaListaTransmissao(const QString &caminho, bool certificado)
{
    // The transmission program runs in a folder of its own: a relative path would name another file.
    return QFile::encodeName(QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath())) + (certificado ? "1" : "2") +
           "\r\n";
}

bool GravaListaTransmissao(const QByteArray &linhas)
{
    DurableFile lista(ArquivoListaTransmissao());
    // The short-circuit calls commit only when every byte was written.
    if (lista.open(QIODevice::WriteOnly) && lista.write(linhas) == linhas.size() && lista.commit())
        return true;
    // Its place is fixed (the transmission program reads it there): no other folder can be advised.
    presenter().show(MessageKind::Error, TextoArquivoNaoGravado(lista, OrigemPasta::Fixa), {MessageButton::Ok});
    return false;
}

ResultadoExecucao ExecAndWait(const QString &programa)
{
    QProcess processo;
    processo.setProgram(programa);
    // The program's output goes to this process's channels. A null stdin keeps it from waiting on
    // input.
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.start();
    if (!processo.waitForStarted(-1))
        return {false, processo.errorString()};
    // The result of waitForFinished is ignored, so a program that crashes still reports iniciou as
    // true.
    processo.waitForFinished(-1);
    return {true, QString()};
}

QByteArray SomaDeControle(const QByteArray &texto)
{
    // crc32(0, Z_NULL, 0) gives zlib's initial value for the checksum.
    const uLong soma = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(texto.constData()), uInt(texto.size()));
    // The largest crc32, 4294967295, has 10 digits, so padding always gives exactly 10: 123
    // becomes "0000000123".
    return QByteArray::number(quint32(soma)).rightJustified(10, '0');
}

bool VerificaCRC(const QByteArray &linha)
{
    // The size test comes first, so mid never reads past a short line.
    return linha.size() >= 100 && SomaDeControle(linha.left(90)) == linha.mid(90, 10);
}

QString FormataQuantidade(const QString &quantidade)
{
    QString n = RetiraZerosEsquerda(quantidade.trimmed());
    if (n.isEmpty())
        return QStringLiteral("0");
    // For 5 digits the dot goes at index 2: "12345" becomes "12.345". Seven or more digits are
    // left without a dot.
    if (n.size() >= 4 && n.size() <= 6)
        n.insert(n.size() - 3, QLatin1Char('.'));
    return n;
}

QString FormataCnpjCei(const QString &inscricao)
{
    // "1" is passed when the inscription is a valid CNPJ and "3" otherwise, choosing the format
    // FormataInscricao applies.
    return FormataInscricao(inscricao, CnpjValido(inscricao) ? QStringLiteral("1") : QStringLiteral("3"));
}

QString NumeroRecibo(const QByteArray &linha)
{
    const QString inicio = texto(linha, 1, 9);
    // The empty check keeps at(0) off an empty line, which returns the empty 9 characters
    // unprefixed.
    switch (linha.isEmpty() ? '\0' : linha.at(0)) {
    case '5': return QStringLiteral("590") + inicio;
    case '3': return QStringLiteral("390") + inicio;
    case '9': return QStringLiteral("990") + inicio;
    default: return inicio;
    }
}

QList<QPair<QString, QString>> ParametrosTransmissao(const QByteArray &linha, int anoBase)
{
    QStringList hash;
    // Characters 59 to 90 form eight groups of 4; the last, i = 7, starts at 87.
    for (int i = 0; i < 8; ++i)
        hash << texto(linha, 59 + 4 * i, 4);
    // Data carries a trailing " às " ahead of the HH:MM value built for Hora.
    return {{QStringLiteral("AnoBase"), QString::number(anoBase)},
            {QStringLiteral("CREA"), NumeroRecibo(linha)},
            {QStringLiteral("CNPJ"), FormataCnpjCei(texto(linha, 10, 14))},
            {QStringLiteral("QtdVinc"), FormataQuantidade(texto(linha, 39, 6))},
            {QStringLiteral("QtdEstab"), FormataQuantidade(texto(linha, 34, 5))},
            {QStringLiteral("CRCArqVorn"), texto(linha, 24, 10)},
            {QStringLiteral("Data"), FormataData(texto(linha, 45, 8)) + QStringLiteral(" às ")},
            {QStringLiteral("Hora"), texto(linha, 53, 2) + QLatin1Char(':') + texto(linha, 55, 2)},
            {QStringLiteral("Hash"), hash.join(QLatin1Char('.'))},
            {QStringLiteral("CRCRecibo"), texto(linha, 91, 10)}};
}

} // namespace gdvorn
