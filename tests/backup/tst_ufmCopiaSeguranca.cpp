/*
 * Drives the backup, restore and index windows through their own buttons, with every message box
 * answered and recorded by a ScriptedPresenter, every file dialog answered and recorded by a
 * ScriptedFileDialog, and the free disk space given by an EspacoDeTeste. init lays a fresh program
 * folder with two establishments before each test and cleanup drops it, so the tests do not see
 * each other's files or rows. A test scripts its answers first, clicks the window's action button,
 * then checks the box texts in order, the dialog requests, the files left in the folder and the
 * establishment rows read by estabs().
 */
#include "backup/ufmBackup00.h"
#include "backup/ufmGeraIndice.h"
#include "backup/ufmRestore00.h"

#include "app/base/Database.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/ufmGDVORN.h"
#include "backup/QtComandosCopia.h"
#include "app/ugExcecao.h"
#include "MontagemTemporaria.h"
#include "ProgramFixture.h"
#include "ScriptedFileDialog.h"
#include "ScriptedPresenter.h"
#include "Estabelecimentos.h"
#include "SomenteLeitura.h"
#include "TestData.h"

#include <QAccessible>
#include <QAction>
#include <QPlainTextEdit>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// A medium with the given free space; the questions numbered in `semMidia` (from 1) find no medium.
class EspacoDeTeste : public EspacoDisco {
public:
    // The same free space is reported for every path asked about; only the question count picks
    // the no-medium answer.
    explicit EspacoDeTeste(qint64 livre) : m_livre(livre) {}
    // Each call counts one question, the first being 1, and answers -1 (no medium) when that count
    // is in semMidia; with semMidia = {2} and 40000 free, the answers run 40000, -1, 40000, 40000.
    qint64 livre(const QString &) const override { return semMidia.contains(++perguntas) ? -1 : m_livre; }
    QList<int> semMidia;
    // Mutable because livre is const yet must count the questions; tests that set semMidia after
    // handing the object to a window count from the first question the window asks.
    mutable int perguntas = 0;

private:
    qint64 m_livre;
};

// Keeps the box order, so a comparison checks both which boxes showed and the sequence they showed
// in.
QStringList textos(const ScriptedPresenter &p)
{
    QStringList r;
    for (const ShownBox &b : p.boxes)
        r << b.text;
    return r;
}

// Clicks with the mouse, so the button's clicked handling runs as it would for a user, including
// any modal boxes it opens before returning.
void clica(QWidget *janela, const char *botao)
{
    auto *b = janela->findChild<QPushButton *>(QLatin1String(botao));
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

class tst_ufmCopiaSeguranca : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copiaERestauraPelasJanelas();
    void copiaEmVolumes();
    void espacoInsuficiente();
    void cancelamentoDaCopia_data();
    void cancelamentoDaCopia();
    void restauracaoRecusada_data();
    void restauracaoRecusada();
    void restauracaoNaoConfirmada();
    void restauracaoRecusadaPeloDisco_data();
    void restauracaoRecusadaPeloDisco();
    void copiaNumaPastaSemGravacao();
    void indexacao();
    void indexacaoComArquivoDanificado();
    void comandosDaJanelaPrincipal();
    void instrucoesOuvidas();

private:
    // Opens the entry module's shared vinculo query over Bd8Emp and requires it to stand on a row.
    void consultaSobreUmaLinha();
    // Rebuilt by init and released by cleanup; a test may replace it with one on another disk.
    std::unique_ptr<test::ProgramFixture> m_pasta;
    // Appends nome to the fixture folder's text as it is, so every name here is relative to that
    // folder.
    QString arquivo(const QString &nome) const { return m_pasta->folder() + nome; }
};

void tst_ufmCopiaSeguranca::init()
{
    // The fixture is made before the data module, which is created over the fixture's folder.
    m_pasta = std::make_unique<test::ProgramFixture>();
    m_pasta->create(dmGDVorn, m_pasta->folder());
    // Two establishments give the backup something to carry and the restore something to bring
    // back.
    insereEstab("11222333000181", "PADARIA");
    insereEstab("44555666000100", "OFICINA");
}

void tst_ufmCopiaSeguranca::consultaSobreUmaLinha()
{
    m_pasta->create(dmEntradaDados);
    dmEntradaDados->quConVinculo.setSql(QStringList{QStringLiteral("Select CoCgcCeiEstabelecimento from Bd8Emp")});
    dmEntradaDados->quConVinculo.Open();
    // Eof false right after Open means the query found at least one row.
    QVERIFY(!dmEntradaDados->quConVinculo.Eof());
}

void tst_ufmCopiaSeguranca::cleanup()
{
    // Dropping the fixture here closes its data before the next init builds a new one.
    m_pasta.reset();
}

// The backup and index windows' instructions, in a text no focus reaches, are the window's description, which a
// screen reader reads with its title as the window is activated; not again with the button it opens on.
void tst_ufmCopiaSeguranca::instrucoesOuvidas()
{
    ScriptedPresenter caixas;
    TfmBackup00 copia;
    TfmGeraIndice indice;
    // The same checks run on both windows, the backup's and the index's.
    for (QDialog *janela : {static_cast<QDialog *>(&copia), static_cast<QDialog *>(&indice)}) {
        auto *dicas = janela->findChild<QPlainTextEdit *>(QStringLiteral("meDicas"));
        // The instructions must exist, or the containment checks below would pass on an empty
        // text.
        QVERIFY(dicas && !dicas->toPlainText().isEmpty());
        QWidget *foco = janela->focusWidget();
        QVERIFY(foco);
        const QString texto = dicas->toPlainText().simplified();
        // The instructions are compared simplified, so line breaks in the editor do not defeat the
        // match against the accessible description.
        const QString ouvido = QAccessible::queryAccessibleInterface(janela)->text(QAccessible::Description);
        QVERIFY2(ouvido.contains(texto), qPrintable(janela->objectName() + ": " + ouvido));
        // The focused widget must not carry the text as well, or a screen reader would read it
        // twice.
        const QString noFoco = QAccessible::queryAccessibleInterface(foco)->text(QAccessible::Description);
        QVERIFY2(!noFoco.contains(texto), qPrintable(foco->objectName() + ": " + noFoco));
    }
}

void tst_ufmCopiaSeguranca::copiaERestauraPelasJanelas()
{
    ScriptedPresenter caixas;
    ScriptedFileDialog dialogo;
    EspacoDeTeste espaco(10000000);
    {
        TfmBackup00 janela;
        janela.setEspacoDisco(&espaco);
        QVERIFY(janela.findChild<QProgressBar *>("prBackup")->isHidden());
        // The name has no extension: the file check below expects the backup to add ".BKP".
        dialogo.answer(arquivo("copia"));
        clica(&janela, "bbAction");
        QCOMPARE(textos(caixas), QStringList{"Gravação da cópia bem sucedida."});
        QCOMPARE(dialogo.requests.size(), 1);
        QCOMPARE(dialogo.requests[0].titulo, QStringLiteral("Cópia de Segurança"));
        QCOMPARE(dialogo.requests[0].filtro, QStringLiteral("Backup GDVORN (BKP)|*.BKP"));
        // The dialog proposes a name in the home folder built from the base year,
        // "Vorn2010_backup.bkp".
        QCOMPARE(dialogo.requests[0].nomeInicial, QDir::home().filePath(QStringLiteral("Vorn2010_backup.bkp")));
        QVERIFY(dialogo.requests[0].confirmaSobrescrita);
        QVERIFY(QFile::exists(arquivo("copia.BKP")));
        QVERIFY(!janela.isVisible());
    }
    // Changes made after the copy, one row renamed and one deleted, which the restore must undo.
    QSqlQuery q(database());
    QVERIFY(q.exec("UPDATE bd8emp.bd8emp SET NoRazaoEstabelecimento = 'MUDOU' WHERE CoCgcCeiEstabelecimento = '11222333000181'"));
    QVERIFY(q.exec("DELETE FROM bd8emp.bd8emp WHERE CoCgcCeiEstabelecimento = '44555666000100'"));

    // A program-wide query of the entry module stands on a row of the permanent tables.
    consultaSobreUmaLinha();
    // Cleared so only the restore's boxes are compared below.
    caixas.boxes.clear();
    TfmRestore00 janela;
    janela.setEspacoDisco(&espaco);
    // Yes answers the restore's warning that existing data will be lost.
    caixas.answer(MessageButton::Yes);
    dialogo.answer(arquivo("copia.BKP"));
    clica(&janela, "bbAction");
    QCOMPARE(textos(caixas), (QStringList{"Ao restaurar a Base de Dados do GDVORN, os dados existentes nela serão "
                                          "perdidos.\r\nVocê confirma a operação?",
                                          "Restauração da cópia bem sucedida."}));
    QCOMPARE(dialogo.requests.last().titulo, QStringLiteral("Restaurar arquivo de Backup ..."));
    // The restore's dialog starts where the backup's did.
    QCOMPARE(dialogo.requests.last().pastaInicial, QFileInfo(dialogo.requests.first().nomeInicial).absolutePath());
    // Both rows are back with their names as copied, not as changed.
    QCOMPARE(estabs(), (QStringList{"11222333000181 PADARIA", "44555666000100 OFICINA"}));
    // The restore leaves no work folder behind in the data folder.
    QVERIFY(!QFileInfo::exists(arquivo("dados/Work")));
}

void tst_ufmCopiaSeguranca::copiaEmVolumes()
{
    // Rows of random text make the table larger than one volume.
    QRandomGenerator g(11);
    {
        Transaction t;
        // 400 rows of 40 random capitals, seeded with 11 so every run writes the same table,
        // larger than one volume.
        for (int i = 0; i < 400; ++i) {
            QString nome;
            for (int c = 0; c < 40; ++c)
                nome += QChar(u'A' + g.bounded(26));
            // Keys run from 10000000000000 up, so i = 0 gives "10000000000000" and none clashes
            // with the two init rows.
            insereEstab(QStringLiteral("%1").arg(10000000000000LL + i), nome);
        }
        t.commit();
    }
    const QStringList antes = estabs();
    ScriptedPresenter caixas;
    ScriptedFileDialog dialogo;
    // 40000 bytes free, of which each volume here takes at most 20000, so the copy must ask for a
    // second volume.
    EspacoDeTeste espaco(40000); // volumes of 20,000 bytes
    TfmBackup00 copia;
    copia.setEspacoDisco(&espaco);
    // Set after setEspacoDisco and before the click, so question 2 is the first one after "Insira
    // o volume n° 2" and finds no medium.
    espaco.semMidia = {2};       // the first question after a disk request finds no medium
    dialogo.answer(arquivo("volumes.bkp"));
    clica(&copia, "bbAction");
    // At least the volume request, the no-medium box and the success box, with any further
    // requests between them.
    QVERIFY(caixas.boxes.size() >= 3);
    QCOMPARE(caixas.boxes[0].text, QStringLiteral("Insira o volume n° 2"));
    QCOMPARE(caixas.boxes[1].text, QStringLiteral("Unidade nao esta preparada."));
    QCOMPARE(caixas.boxes.last().text, QStringLiteral("Gravação da cópia bem sucedida."));
    QVERIFY(QFile::exists(arquivo("volumes.002")));
    // Every file written, first volume or later, stays within the volume size.
    for (const QString &v : QDir(m_pasta->folder()).entryList({"volumes.*"}))
        QVERIFY(QFileInfo(arquivo(v)).size() <= 20000);

    // All rows go, so an equal list after the restore can only come from the volumes.
    QVERIFY(QSqlQuery(database()).exec("DELETE FROM bd8emp.bd8emp"));
    caixas.boxes.clear();
    TfmRestore00 restauracao;
    restauracao.setEspacoDisco(&espaco);
    caixas.answer(MessageButton::Yes);
    dialogo.answer(arquivo("volumes.bkp"));
    clica(&restauracao, "bbAction");
    QCOMPARE(caixas.boxes.last().text, QStringLiteral("Restauração da cópia bem sucedida."));
    // The restore reads all volumes back into the same rows in the same order.
    QCOMPARE(estabs(), antes);
}

void tst_ufmCopiaSeguranca::espacoInsuficiente()
{
    ScriptedPresenter caixas;
    ScriptedFileDialog dialogo;
    // A free space the copy finds too small, so it refuses before writing.
    EspacoDeTeste espaco(36483);
    TfmBackup00 janela;
    janela.setEspacoDisco(&espaco);
    dialogo.answer(arquivo("x.bkp"));
    clica(&janela, "bbAction");
    // One warning box and nothing else: no success box and no file dialog retries.
    QCOMPARE(caixas.boxes.size(), 1);
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Warning);
    QVERIFY(caixas.boxes[0].text.contains(QStringLiteral("espaço livre")));
    // The box names the folder whose disk is short of space.
    QVERIFY2(caixas.boxes[0].text.contains(QDir::toNativeSeparators(QFileInfo(arquivo("x.bkp")).absolutePath())),
             qPrintable(caixas.boxes[0].text));
    // The refused copy leaves no archive behind.
    QVERIFY(!QFile::exists(arquivo("x.bkp")));
}

void tst_ufmCopiaSeguranca::cancelamentoDaCopia_data()
{
    QTest::addColumn<bool>("confirma");
    // The first row answers Yes to the cancel question, so the copy stops; the second answers No,
    // so it goes on.
    QTest::newRow("sim para") << true;
    QTest::newRow("nao continua") << false;
}

void tst_ufmCopiaSeguranca::cancelamentoDaCopia()
{
    QFETCH(bool, confirma);
    ScriptedPresenter caixas;
    ScriptedFileDialog dialogo;
    EspacoDeTeste espaco(10000000);
    TfmBackup00 janela;
    janela.setEspacoDisco(&espaco);
    // Shown so the window's visibility can be checked after the copy ends.
    janela.show();
    dialogo.answer(arquivo("x.bkp"));
    caixas.answer(confirma ? MessageButton::Yes : MessageButton::No);
    // The cancel button is pressed while the copy runs (its events run between blocks).
    QTimer::singleShot(0, &janela, [&] { clica(&janela, "bbCancel"); });
    clica(&janela, "bbAction");
    QVERIFY(caixas.boxes.size() >= 1);
    QCOMPARE(caixas.boxes[0].text, QStringLiteral("Cancelar o processo de Backup ?"));
    // Only a copy not cancelled reaches the success box.
    QCOMPARE(caixas.boxes.last().text == QStringLiteral("Gravação da cópia bem sucedida."), !confirma);
    // The window closes either way.
    QVERIFY(!janela.isVisible());
    // A copy given up leaves no archive, cut or whole, and no partial file.
    QCOMPARE(QDir(m_pasta->folder()).entryList({"x.*"}, QDir::Files), confirma ? QStringList() : QStringList{"x.bkp"});
}

void tst_ufmCopiaSeguranca::restauracaoRecusada_data()
{
    QTest::addColumn<QString>("nome");
    // "-" writes a file that is no copy, "paradox" an archive of foreign table files, "cortada" a
    // real copy cut in half, any other title a copy under that title, and an empty one writes
    // nothing.
    QTest::addColumn<QString>("titulo");   // of the archive written; empty: no archive
    QTest::addColumn<QString>("mensagem"); // the start of the message shown
    QTest::newRow("extensao") << "copia.zip" << "Vorn2010" << "Extensao inválida de arquivo de backup.";
    QTest::newRow("inexistente") << "nao.bkp" << "" << "Arquivo inexistente.";
    QTest::newRow("outro ano") << "copia.bkp" << "Vorn2009" << "Esse não é um arquivo de backup VORN válido";
    QTest::newRow("nao e arquivo de copia") << "lixo.BKP" << "-" << "Esse não é um arquivo de backup VORN válido";
    QTest::newRow("tabelas de outro programa") << "outro.BKP" << "paradox" << "O arquivo bd8emp.db";
    QTest::newRow("copia cortada") << "cortada.bkp" << "cortada" << "Ocorreu um erro durante o processo de restauração.";
}

void tst_ufmCopiaSeguranca::restauracaoRecusada()
{
    QFETCH(QString, nome);
    QFETCH(QString, titulo);
    QFETCH(QString, mensagem);
    if (titulo == "-") {
        QFile f(arquivo(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma copia de seguranca");
    } else if (titulo == "paradox") {
        QDir().mkpath(arquivo("paradox"));
        for (const char *t : {"bd8emp.db", "bd8emp.px", "bd8vinc.db", "bd8resp.db"}) {
            QFile f(arquivo(QStringLiteral("paradox/%1").arg(t)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Each fake table is 2048 bytes of the same byte, enough to be stored but not a table
            // the program reads.
            f.write(QByteArray(2048, '\x03'));
        }
        TBackupFile bk;
        bk.BackupTitle = QStringLiteral("Vorn2010");
        // The archive carries the right title, so the refusal must come from its contents.
        QVERIFY(bk.Backup({arquivo("paradox/*")}, arquivo(nome)));
    } else if (titulo == "cortada") {
        TBackupFile bk;
        bk.BackupTitle = QStringLiteral("Vorn2010");
        QVERIFY(GravaCopia(bk, arquivo(nome)));
        QFile f(arquivo(nome));
        // Half the file: the header reads but the data end early.
        QVERIFY(f.resize(f.size() / 2));
    } else if (!titulo.isEmpty()) {
        TBackupFile bk;
        bk.BackupTitle = titulo;
        QVERIFY(GravaCopia(bk, arquivo(nome)));
    }
    // OFICINA goes before the restore, so its absence afterwards shows no archive was applied.
    QVERIFY(QSqlQuery(database()).exec("DELETE FROM bd8emp.bd8emp WHERE CoCgcCeiEstabelecimento = '44555666000100'"));
    ScriptedPresenter caixas;
    ScriptedFileDialog dialogo;
    TfmRestore00 janela;
    caixas.answer(MessageButton::Yes);
    dialogo.answer(arquivo(nome));
    clica(&janela, "bbAction");
    // The confirmation box and then the refusal, with nothing after it.
    QCOMPARE(caixas.boxes.size(), 2);
    QVERIFY2(caixas.boxes[1].text.startsWith(mensagem), qPrintable(caixas.boxes[1].text));
    QCOMPARE(estabs(), QStringList{"11222333000181 PADARIA"});
}

void tst_ufmCopiaSeguranca::restauracaoNaoConfirmada()
{
    ScriptedPresenter caixas;
    ScriptedFileDialog dialogo;
    TfmRestore00 janela;
    janela.show();
    // No answers the data-loss warning, which comes before the file dialog.
    caixas.answer(MessageButton::No);
    clica(&janela, "bbAction");
    QCOMPARE(caixas.boxes.size(), 1);
    // Refusing the warning stops the restore before any file is asked for.
    QCOMPARE(dialogo.requests.size(), 0);
    // The window stays up for another try.
    QVERIFY(janela.isVisible());
}

void tst_ufmCopiaSeguranca::restauracaoRecusadaPeloDisco_data()
{
    // Both rows end in an error box, but only the read-only one has an exact expected text.
    QTest::addColumn<bool>("discoCheio"); // else a data folder that cannot be written
    QTest::newRow("pasta de dados somente leitura") << false;
    QTest::newRow("disco cheio") << true;
}

// The disk refuses the restore: the box tells the true cause (never a table missing from a good archive),
// the data stay as they were, and the same archive restores once the disk takes it.
void tst_ufmCopiaSeguranca::restauracaoRecusadaPeloDisco()
{
    QFETCH(bool, discoCheio);
    std::unique_ptr<MontagemTemporaria> montagem;
    if (discoCheio) {
        // An 8 << 20 = 8,388,608 byte file system, small enough to fill.
        montagem = std::make_unique<MontagemTemporaria>(8 << 20);
        if (!montagem->montada())
            QSKIP("no file system can be mounted here (root is needed): the full disk is not tried");
        // The old fixture is dropped first, so its data are closed before the new one opens on the
        // mounted disk.
        m_pasta.reset();
        m_pasta = std::make_unique<test::ProgramFixture>(test::ProgramFixture::InstalledTables, montagem->path());
        m_pasta->create(dmGDVorn, m_pasta->folder());
        insereEstab("11222333000181", "PADARIA");
        insereEstab("44555666000100", "OFICINA");
    }
    // Kept off the mounted disk so filling it does not touch the archive.
    QTemporaryDir fora; // the archive's folder, on another disk
    const QString copia = fora.filePath("Vorn2010_backup.bkp");
    {
        TBackupFile bk;
        bk.BackupTitle = QStringLiteral("Vorn2010");
        // Written while OFICINA still exists, so a good restore brings it back.
        QVERIFY(GravaCopia(bk, copia));
    }
    QVERIFY(QSqlQuery(database()).exec("DELETE FROM bd8emp.bd8emp WHERE CoCgcCeiEstabelecimento = '44555666000100'"));
    const QString dados = databaseFolder();
    ScriptedPresenter caixas;
    ScriptedFileDialog dialogo;
    {
        // Scoped so the folder is writable again, or the disk emptied, before the second restore.
        std::unique_ptr<SomenteLeitura> protecao;
        if (discoCheio) {
            montagem->enche();
        } else {
            protecao = std::make_unique<SomenteLeitura>(dados);
            if (!protecao->protegida())
                QSKIP("the folder cannot be made read-only here");
        }
        TfmRestore00 janela;
        caixas.answer(MessageButton::Yes);
        dialogo.answer(copia);
        clica(&janela, "bbAction");
        // Emptied inside the scope, once the failed restore has returned.
        if (montagem)
            montagem->esvazia();
    }
    QCOMPARE(caixas.boxes.size(), 2);
    QVERIFY2(caixas.boxes[1].kind == MessageKind::Error, qPrintable(caixas.boxes[1].text));
    if (discoCheio)
        QVERIFY2(caixas.boxes[1].text.startsWith(QStringLiteral("Ocorreu um erro durante o processo de restauração.\n\n"
                                                                "Não há espaço livre no disco de destino para gravar o "
                                                                "arquivo \"%1/Work/")
                                                     .arg(dados)),
                 qPrintable(caixas.boxes[1].text));
    else
        QCOMPARE(caixas.boxes[1].text, TextoSemGravacao(dados) + QStringLiteral("\r\nA cópia de segurança não foi restaurada: "
                                                                                "os dados existentes foram mantidos."));
    // The failed restore kept the data as they were: OFICINA stays deleted.
    QCOMPARE(estabs(), QStringList{"11222333000181 PADARIA"});

    caixas.boxes.clear();
    // The same archive, now that the disk takes it.
    TfmRestore00 janela;
    caixas.answer(MessageButton::Yes);
    dialogo.answer(copia);
    clica(&janela, "bbAction");
    QCOMPARE(caixas.boxes.last().text, QStringLiteral("Restauração da cópia bem sucedida."));
    QCOMPARE(estabs(), (QStringList{"11222333000181 PADARIA", "44555666000100 OFICINA"}));
    // The fixture's data live on the mount, which goes when montagem is destroyed at the end of
    // this function, before cleanup would run.
    m_pasta.reset(); // before the disk goes
}

// A destination folder that cannot be written: the box names the archive and the reason, in Portuguese,
// and shows over a window whose bar is gone and whose "&Iniciar" is back.
void tst_ufmCopiaSeguranca::copiaNumaPastaSemGravacao()
{
    const QString pasta = arquivo("protegida");
    QVERIFY(QDir().mkpath(pasta));
    SomenteLeitura protecao(pasta);
    // Skipped where permissions do not bind, such as when running as root.
    if (!protecao.protegida())
        QSKIP("the folder cannot be made read-only here");
    ScriptedPresenter caixas;
    ScriptedFileDialog dialogo;
    EspacoDeTeste espaco(10000000);
    TfmBackup00 janela;
    janela.setEspacoDisco(&espaco);
    auto *barra = janela.findChild<QProgressBar *>("prBackup");
    auto *iniciar = janela.findChild<QPushButton *>("bbAction");
    bool barraNaCaixa = true;
    bool iniciarNaCaixa = false;
    // Records the window's state at the moment the box shows, not after it closes.
    caixas.onShow = [&](const ShownBox &) {
        barraNaCaixa = !barra->isHidden();
        iniciarNaCaixa = iniciar->isEnabled();
    };
    dialogo.answer(pasta + "/x.bkp");
    clica(&janela, "bbAction");
    QCOMPARE(textos(caixas),
             QStringList{QStringLiteral("Ocorreu um erro durante o processo de backup.\n\nNão foi possível gravar o arquivo "
                                        "\"%1/x.bkp\".\nO usuário não tem permissão de gravação na pasta \"%1\". Peça ao "
                                        "administrador do computador permissão de gravação nessa pasta ou escolha outra.")
                             .arg(pasta)});
    // The progress bar is hidden again before the box shows.
    QVERIFY(!barraNaCaixa);
    QVERIFY(iniciarNaCaixa);
    // A failed write leaves no partial file in the folder.
    QVERIFY(QDir(pasta).isEmpty());
}

void tst_ufmCopiaSeguranca::indexacao()
{
    // A program-wide query of the entry module stands on a row of the permanent tables.
    consultaSobreUmaLinha();
    ScriptedPresenter caixas;
    TfmGeraIndice janela;
    // The bar shows only while indexing runs.
    QVERIFY(janela.findChild<QProgressBar *>("prIndexar")->isHidden());
    clica(&janela, "bbIniciar");
    QCOMPARE(textos(caixas), QStringList{"Arquivos indexados com sucesso."});
    QCOMPARE(caixas.boxes[0].kind, MessageKind::Warning);
    QVERIFY(janela.findChild<QProgressBar *>("prIndexar")->isHidden());
    // Seventeen steps, all done on success.
    QCOMPARE(janela.findChild<QProgressBar *>("prIndexar")->maximum(), 17);
    QCOMPARE(janela.findChild<QProgressBar *>("prIndexar")->value(), 17);
    // Each table of the data module is open again after indexing.
    for (Table *t : dmGDVorn->tabelas())
        QVERIFY(t->Active());
}

void tst_ufmCopiaSeguranca::indexacaoComArquivoDanificado()
{
    // The messages' table holds a repeated key: its index cannot be built again.
    dmGDVorn->taMensagem.Close();
    // Without the unique index the next insert can copy a row, key and all.
    execSql("DROP INDEX tabelas.tb8msg_Main");
    // One duplicated row is enough for the Main index to fail to be rebuilt.
    execSql("INSERT INTO tabelas.tb8msg SELECT * FROM tabelas.tb8msg LIMIT 1");
    ScriptedPresenter caixas;
    TfmGeraIndice janela;
    // The box shows over a window given back as it was: no bar, Cancel working.
    bool barraNaCaixa = true;
    bool cancelarNaCaixa = false;
    caixas.onShow = [&](const ShownBox &) {
        // Read when the box shows, so the check sees the window as the user does behind the box.
        barraNaCaixa = !janela.findChild<QProgressBar *>("prIndexar")->isHidden();
        cancelarNaCaixa = janela.findChild<QPushButton *>("bbCancel")->isEnabled();
    };
    clica(&janela, "bbIniciar");
    QVERIFY(!barraNaCaixa);
    QVERIFY(cancelarNaCaixa);
    QCOMPARE(textos(caixas),
             QStringList{"Arquivos com problemas: o índice Main da tabela TB8MSG (arquivo " +
                         QDir::toNativeSeparators(databaseFolder()) + "/tabelas.db) não pôde ser refeito.\n"
                         "A tabela TB8MSG não pode ser indexada: há registros com a mesma chave (índice Main: NuMensagem).\n"
                         "Instale novamente o GDVORN: a instalação repõe as tabelas de códigos."});
    // The failing table is opened again despite the error.
    QVERIFY(dmGDVorn->taMensagem.Active());
    // The bar is reset to 0 rather than left at the failing step.
    QCOMPARE(janela.findChild<QProgressBar *>("prIndexar")->value(), 0);
}

void tst_ufmCopiaSeguranca::comandosDaJanelaPrincipal()
{
    // Registers the three windows so the main window's commands can open them.
    RegistraJanelasCopiaSeguranca();
    TfmGDVORN principal;
    QVERIFY(principal.Restaurarcpia1->isEnabled());
    QVERIFY(principal.IndexarArquivos1->isEnabled());
    // With establishments present, this enables the backup command.
    principal.ControlaBotoes();
    QVERIFY(principal.Gerarcpia1->isEnabled());
    // The restore command, whose window closes at once, must then refresh the commands from an
    // empty table.
    QVERIFY(QSqlQuery(database()).exec("DELETE FROM bd8emp.bd8emp"));

    // Each command shows its window modally; the window shown is closed as soon as it is up.
    QStringList abertas;
    // Polls every 10 ms, so each modal window is recorded and closed as soon as it is active.
    QTimer fecha;
    fecha.setInterval(10);
    connect(&fecha, &QTimer::timeout, this, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            abertas << w->metaObject()->className();
            w->close();
        }
    });
    fecha.start();
    // Enabled by hand so its trigger opens the backup window whatever the check above set.
    principal.Gerarcpia1->setEnabled(true);
    principal.Gerarcpia1->trigger();
    principal.Restaurarcpia1->trigger();
    principal.IndexarArquivos1->trigger();
    fecha.stop();
    // One window per command, in trigger order.
    QCOMPARE(abertas, (QStringList{"gdvorn::TfmBackup00", "gdvorn::TfmRestore00", "gdvorn::TfmGeraIndice"}));
    // The restore refreshes the declaration commands: no establishment is left.
    QVERIFY(!principal.Gerarcpia1->isEnabled());
}

QTEST_MAIN(tst_ufmCopiaSeguranca)
#include "tst_ufmCopiaSeguranca.moc"
