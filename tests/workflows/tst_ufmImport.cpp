// The import wizard driven offscreen: from the main window's commands on files written by the record
// builders, and its pages on their own. Boxes through the scripted presenter, the file dialog through
// the scripted one, the wizard through the scripted modal executor, reports through the recorder.

#include "Relatorio/ugRelatorios.h"
#include "app/base/Database.h"
#include "app/base/Query.h"
#include "app/udmGDVorn.h"
#include "app/udmRaveRelatorios.h"
#include "app/ufmGDVORN.h"
#include "app/ugConfiguracao.h"
#include "workflows/ufmImportacao.h"

#include "ConteudoArquivo.h"
#include "FixtureConsistencia.h"
#include "FixtureTabelas.h"
#include "GravadorRelatorios.h"
#include "Rajada.h"
#include "ProgramFixture.h"
#include "ScriptedFileDialog.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "tests/workflows/DeclaracaoImportada.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>
#include <QtTest>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// Reports whether a table exists in the database's main schema; the tests use it to check that the
// work tables are dropped and that te8resp remains.
bool existe(const QString &tabela)
{
    return schemaObjectExists(database(), QStringLiteral("main"), QStringLiteral("table"), tabela);
}

// Builds an 11-character number from "1" and n zero-padded to ten digits, so pis(5) gives
// "10000000005"; each n gives a distinct link number.
QString pis(int n) { return QStringLiteral("1%1").arg(n, 10, 10, QLatin1Char('0')); }

// Uses a static_cast with no check, so the dialog must really be a TfmAssistente.
TPaginaAssistente *atual(QDialog &d) { return static_cast<TfmAssistente &>(d).PaginaAtual(); }

template <class T>
T *pagina(QDialog &d)
{
    // Returns the first child of type T, or nullptr if there is none; this assumes the wizard
    // holds one page of each type.
    return d.findChild<T *>();
}

// These texts are compared exactly with what the scripted presenter records, including the newline
// and the punctuation.
const QString kNaoExiste = QStringLiteral("O arquivo especificado não existe.\nVerifique o caminho e o nome do arquivo.");
const QString kIlegivel = QStringLiteral("Erro: Não é possivel ler o arquivo. Feche todos os programas que possam estar "
                                         "utilizando-o e tente novamente");
const QString kGrande = QStringLiteral("Declaração com tamanho maior do que é permitido importar. Utilize a função "
                                       "\"Analisar Arquivo\" para particionar o arquivo.");

} // namespace

// Each test slot gets new tables, a new temporary folder and a new program from init, and cleanup
// releases them.
class tst_ufmImport : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureTabelas> m_tabelas;
    // Built from m_tabelas in init and released before it in cleanup.
    std::unique_ptr<ProgramFixture> m_programa;
    // Holds the test file and is also exported as GDVORN_RAIZ, which makes it the root the file
    // dialog opens in.
    std::unique_ptr<QTemporaryDir> m_pasta;

    // Every test uses this one path; each test that writes a file overwrites it.
    QString arquivo() const { return m_pasta->filePath(QStringLiteral("Vorn2009_teste.dec")); }

    // The file of the rows put into the work tables, written with `ano` in its year fields.
    void escreveArquivo(int ano, const QByteArray &cauda = QByteArray())
    {
        // The file is built from the rows already in the work tables, so it must be written after
        // they are inserted. Lines end in CRLF, and `cauda` is passed on to the builder;
        // errosDeEstrutura uses it to get a structure finding.
        grava(arquivo(), declaracaoDasTabelasDeTrabalho(ano, "\r\n", cauda));
    }

    // Page 00 of the wizard given the file name (through the dialog) and Next pressed.
    static void avanca(QDialog &d, const QString &nome)
    {
        // Sets the name directly, without the file dialog. The callers check the result as soon as
        // this returns, so they rely on the click finishing its work first.
        auto *p00 = pagina<TfmImport00>(d);
        p00->arquivo->setText(nome);
        p00->BtAvancar->click();
    }

    // The three establishments of the previous year's scenario: A new (links of causes 00, 71, 78, 12);
    // B stored with the same linked CNPJ and two of its three links; C stored under another linked CNPJ.
    void cenario(const QString &ano)
    {
        // The work tables must exist before rows can be inserted into them.
        criaTabelasDeTrabalho();
        // The last argument matches the number of te8vinc rows each establishment gets below (4, 3
        // and 1). In the expected rows it shows up as NuVinculosEstabelecimento, unless links are
        // dropped on import.
        insereLinha("te8emp", estabelecimento(ano, kCnpjA, "00", kVinculadoA, true, 4));
        insereLinha("te8emp", estabelecimento(ano, kCnpjB, "00", kVinculadoA, true, 3));
        insereLinha("te8emp", estabelecimento(ano, kCnpjC, "00", kVinculadoA, true, 1));
        // A's links pis(1) to pis(4) get these causes in order. With the 2009 file, the link with
        // cause 12 (pis(4)) is expected to stay out.
        const char *causas[] = {"00", "71", "78", "12"};
        for (int i = 0; i < 4; ++i)
            insereLinha("te8vinc", vinculo(ano, kCnpjA, "00", pis(i + 1), QLatin1String(causas[i])));
        // B's links are pis(5) to pis(7). Of these, pis(5) and pis(6) are also stored below, which
        // makes them duplicates.
        for (int i = 5; i <= 7; ++i)
            insereLinha("te8vinc", vinculo(ano, kCnpjB, "00", pis(i), "00"));
        insereLinha("te8vinc", vinculo(ano, kCnpjC, "00", pis(8), "00"));
        // Written now, so the file holds only the te8 rows; the bd8 rows added after it are what
        // the import meets as already stored.
        escreveArquivo(ano.toInt());
        // Stored B differs from the file's B in its name and its count (9). The expected rows keep
        // "GUARDADA B" and show the count 000003.
        QVariantMap b = estabelecimento("2010", kCnpjB, "00", kVinculadoA, true, 9);
        b["NoRazaoEstabelecimento"] = "GUARDADA B";
        // Emptied so that the check that no bd8emp row has a non-empty CoCNPJSindical also covers
        // the stored rows.
        b["CoCNPJSindical"] = "";
        insereLinha("bd8emp", b);
        // C is stored under kVinculadoB while the file has it under kVinculadoA. The expected rows
        // keep the stored C with prefix 00 and add the imported one with prefix G0.
        QVariantMap c = estabelecimento("2010", kCnpjC, "00", kVinculadoB, true, 0);
        c["CoCNPJSindical"] = "";
        insereLinha("bd8emp", c);
        // Only two of B's three links are stored, so the import finds two duplicates and one new
        // link.
        insereLinha("bd8vinc", vinculo("2010", kCnpjB, "00", pis(5), "00"));
        insereLinha("bd8vinc", vinculo("2010", kCnpjB, "00", pis(6), "00"));
    }

private slots:
    void init()
    {
        m_tabelas = std::make_unique<FixtureTabelas>();
        preencheTabelasValidas(*m_tabelas);
        m_pasta = std::make_unique<QTemporaryDir>();
        // Set before the program is built. With GDVORN_UNIDADE_A unset, the initial folder is
        // expected to be Raiz().
        qputenv("GDVORN_RAIZ", m_pasta->path().toLocal8Bit());
        qunsetenv("GDVORN_UNIDADE_A");
        m_programa = std::make_unique<ProgramFixture>(*m_tabelas);
        // The report module and the report and import registrations all come before the main
        // window is created.
        m_programa->create(dmRaveRelatorios);
        RegistraRelatorios(*dmRaveRelatorios);
        RegistraImportacao();
        m_programa->create(fmGDVORN);
    }
    void cleanup()
    {
        // The program, built from the tables, is released before them, in the reverse of init's
        // order.
        m_programa.reset();
        m_tabelas.reset();
        m_pasta.reset();
    }

    // Last year's and this year's file imported whole from the main window.
    void importaDaJanelaPrincipal_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QStringList>("estabelecimentos");
        QTest::addColumn<QStringList>("vinculos");
        QTest::addColumn<QStringList>("estatisticas");
        const QString a = kCnpjA, b = kCnpjB, c = kCnpjC;
        // Each string is one result row with its columns joined by '|', in the order of the
        // select. With the 2009 file every row still carries AnBase 2010. A comes in with count
        // 000003 because its cause-12 link is dropped, and A's imported links get 000 hours.
        QTest::newRow("2009 file") << 2009
            << QStringList{"2010|" + a + "|00|" + kVinculadoA + "|EMPRESA 0181|000003|1|",
                           "2010|" + b + "|00|" + kVinculadoA + "|GUARDADA B|000003|0|1",
                           "2010|" + c + "|00|" + kVinculadoB + "|EMPRESA 0343|000000|0|1",
                           "2010|" + c + "|G0|" + kVinculadoA + "|EMPRESA 0343|000001|1|"}
            << QStringList{"2010|" + a + "|00|" + pis(1) + "|00|000|", "2010|" + a + "|00|" + pis(2) + "|71|000|",
                           "2010|" + a + "|00|" + pis(3) + "|78|000|", "2010|" + b + "|00|" + pis(5) + "|00|176|1",
                           "2010|" + b + "|00|" + pis(6) + "|00|176|1", "2010|" + b + "|00|" + pis(7) + "|00|000|",
                           "2010|" + c + "|G0|" + pis(8) + "|00|000|"}
            << QStringList{"2010|" + a + "|00|000004|1|0|3||", "2010|" + b + "|00|000003|0|2|1||",
                           "2010|" + c + "|G0|000001|0|0|1|1505|1"};
        // With this year's file, all four of A's links come in with 176 hours, so A's statistics
        // read 4 links, 0 dismissed, 0 duplicates and 4 imported.
        QTest::newRow("2010 file") << 2010
            << QStringList{"2010|" + a + "|00|" + kVinculadoA + "|EMPRESA 0181|000004|0|1",
                           "2010|" + b + "|00|" + kVinculadoA + "|GUARDADA B|000003|0|1",
                           "2010|" + c + "|00|" + kVinculadoB + "|EMPRESA 0343|000000|0|1",
                           "2010|" + c + "|G0|" + kVinculadoA + "|EMPRESA 0343|000001|0|1"}
            << QStringList{"2010|" + a + "|00|" + pis(1) + "|00|176|1", "2010|" + a + "|00|" + pis(2) + "|71|176|1",
                           "2010|" + a + "|00|" + pis(3) + "|78|176|1", "2010|" + a + "|00|" + pis(4) + "|12|176|1",
                           "2010|" + b + "|00|" + pis(5) + "|00|176|1", "2010|" + b + "|00|" + pis(6) + "|00|176|1",
                           "2010|" + b + "|00|" + pis(7) + "|00|176|1", "2010|" + c + "|G0|" + pis(8) + "|00|176|1"}
            << QStringList{"2010|" + a + "|00|000004|0|0|4||", "2010|" + b + "|00|000003|0|2|1||",
                           "2010|" + c + "|G0|000001|0|0|1|1505|1"};
    }
    void importaDaJanelaPrincipal()
    {
        QFETCH(int, ano);
        QFETCH(QStringList, estabelecimentos);
        QFETCH(QStringList, vinculos);
        QFETCH(QStringList, estatisticas);
        cenario(QString::number(ano));
        // Set to 1 here; the check at the end expects 0, which shows the main window evaluated its
        // commands again after the import.
        Configuracao().SemDeclaracao = 1;
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        ScriptedFileDialog dialogo;
        dialogo.answer(arquivo());
        ScriptedModal modal;
        bool chegou = false;
        // A failing QCOMPARE inside the lambda returns only from the lambda. `chegou` is set at
        // its very end, so the QVERIFY after the trigger catches a failure.
        modal.then([&](QDialog &d) {
            auto *p00 = pagina<TfmImport00>(d);
            QCOMPARE(atual(d), p00);
            const QString opcao = ano == 2009 ? QStringLiteral("Anterior - Ano 2009") : QStringLiteral("Atual - Ano 2010");
            QCOMPARE(d.windowTitle(), "Assistente para Importação de Estabelecimentos (Declaração Ano-Base " + opcao + ")");
            QCOMPARE(p00->PAnoBase->text(), "Declaração Ano-Base " + opcao);
            // Next starts disabled because no file name has been given yet.
            QVERIFY(!p00->BtAvancar->isEnabled());
            QVERIFY(p00->arquivo->hasFocus());
            p00->BtLocalizar->click();
            QCOMPARE(dialogo.requests.size(), 1);
            QCOMPARE(dialogo.requests.first().pastaInicial, Raiz()); // no diskette drive
            QCOMPARE(p00->arquivo->text(), arquivo());
            p00->BtAvancar->click();
            auto *p02 = pagina<TfmImport02>(d);
            QCOMPARE(atual(d), p02);
            QCOMPARE(p02->StatusArquivoP->text(), "Informações referentes ao ano " + QString::number(ano));
            // One line for each te8emp row (A, B and C). The line shows the formatted CNPJ, the
            // prefix, the padded name and the link count.
            QCOMPARE(p02->LEmpresas->count(), 3);
            QCOMPARE(p02->LEmpresas->item(0)->text(),
                     QStringLiteral("11.222.333/0001-81  00  EMPRESA 0181                    000004"));
            p02->SelecAllRButton->click();
            QCOMPARE(p02->LEmpresas->marcados(), 3);
            p02->BtConcluir->click();
            auto *p03 = pagina<TfmImport03>(d);
            QCOMPARE(atual(d), p03);
            QVERIFY(p03->BtFechar->hasFocus());
            // The preview's text must contain "G0", the prefix given to the imported C.
            p03->BtVisual->click();
            QCOMPARE(relatorios.relatorios.size(), 1);
            QCOMPARE(relatorios.relatorios.first().nome, QStringLiteral("rptImportacao"));
            QVERIFY(relatorios.relatorios.first().paginas.join(QString()).contains(QLatin1String("G0")));
            // Checked while the wizard is still open, because te8imp is gone after it closes.
            QCOMPARE(linhas(QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, NuVinculosEstabelecimento, "
                                           "NuTotalDesligados, NuTotalDuplicados, NuTotalImportados, CoImp, Seq from te8imp")),
                     estatisticas);
            p03->BtFechar->click();
            chegou = true;
        });
        // Triggering the action runs the wizard through the scripted modal executor and returns
        // only after the lambda has run.
        fmGDVORN->findChild<QAction *>(ano == 2009 ? QStringLiteral("AnoAnterior") : QStringLiteral("AnoAtual"))->trigger();
        QVERIFY(chegou);
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(linhas(QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoCgcVinculado, "
                                       "NoRazaoEstabelecimento, NuVinculosEstabelecimento, InAvisoCnae, InSindicalizada "
                                       "from bd8emp order by 1, 2, 3")),
                 estabelecimentos);
        QCOMPARE(linhas(QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento, CoPisPasepEmpregado, "
                                       "CoCausaDesligamento, HoTrabalhadasJaneiro, InSindicalizadoVinculo "
                                       "from bd8vinc order by 1, 2, 3, 4")),
                 vinculos);
        QCOMPARE(linhas(QStringLiteral("select count(*) from bd8emp where CoCNPJSindical <> ''")), QStringList{"0"});
        // Every work table, including te8imp, is expected to be dropped once the wizard closes.
        for (const char *t : {"te8emp", "te8vinc", "te8imp", "te8stru"})
            QVERIFY2(!existe(QLatin1String(t)), t);
        QVERIFY(existe(QStringLiteral("te8resp")));
        QVERIFY(fmGDVORN->AnoAnterior->isEnabled());
        QVERIFY(fmGDVORN->sbImpAnoAtual->isEnabled());
        QCOMPARE(int(Configuracao().SemDeclaracao), 0); // the commands were evaluated again

        // A second file in the same run of the program reaches its choice (the work tables can be made again).
        dialogo.answer(arquivo());
        // The scripted dialog is given its answer again, because the second run asks for a file
        // once more.
        bool denovo = false;
        modal.then([&](QDialog &d) {
            pagina<TfmImport00>(d)->BtLocalizar->click();
            pagina<TfmImport00>(d)->BtAvancar->click();
            QCOMPARE(atual(d), pagina<TfmImport02>(d));
            denovo = true;
        });
        fmGDVORN->findChild<QAction *>(ano == 2009 ? QStringLiteral("AnoAnterior") : QStringLiteral("AnoAtual"))->trigger();
        QVERIFY(denovo);
        QCOMPARE(caixas.textos(), QStringList());
    }

    // Page 00 refuses a file it cannot take and stays, with Next enabled again: a name without a file (a
    // folder too) warns with the focus on the name; a file that cannot be read or is too large is an error.
    void pagina00Recusa_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("tipo");
        QTest::newRow("missing") << "missing" << kNaoExiste << int(MessageKind::Warning);
        QTest::newRow("a folder") << "folder" << kNaoExiste << int(MessageKind::Warning);
        QTest::newRow("unreadable") << "unreadable" << kIlegivel << int(MessageKind::Error);
        QTest::newRow("050001 links") << "large" << kGrande << int(MessageKind::Error);
    }
    void pagina00Recusa()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        QFETCH(int, tipo);
        // The large case writes to this default path; the other cases replace the name.
        QString nome = arquivo();
        if (caso == QLatin1String("missing")) {
            nome = m_pasta->filePath(QStringLiteral("nada.dec"));
        } else if (caso == QLatin1String("folder")) {
            nome = m_pasta->path();
        } else if (caso == QLatin1String("unreadable")) {
            // Gives the unreadable case a file of three 552-byte runs of zeros. arquivoIlegivel
            // turns it into a path this user cannot read, or returns an empty string when it
            // cannot.
            grava(nome, QByteArray(3 * 552, '0'));
            nome = arquivoIlegivel(nome);
            if (nome.isEmpty())
                QSKIP("no file that this user cannot read");
        } else {
            QByteArray b;
            // Five records of 550 bytes plus CRLF, 552 bytes each. Byte 22 is '9' in the fifth
            // record and '2' in the others.
            for (int i = 1; i <= 5; ++i) {
                QByteArray r(550, '0');
                r[22] = i == 5 ? '9' : '2';
                b += r + "\r\n";
            }
            // The offset 4 × 552 + 29 = 2237 is byte 29 of the fifth record. Its six bytes become
            // "050001", the count the row name refers to.
            b.replace(4 * 552 + 29, 6, "050001");
            grava(nome, b);
        }
        ScriptedPresenter caixas;
        // The wizard is built and started directly, without the main window or the modal executor,
        // so the test drives it itself.
        auto assistente = CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010"));
        assistente->show();
        assistente->inicia();
        avanca(*assistente, nome);
        QCOMPARE(caixas.textos(), QStringList{mensagem});
        // Exactly one box: the missing and folder cases expect a warning, the others an error.
        QCOMPARE(int(caixas.boxes.at(0).kind), tipo);
        auto *p00 = pagina<TfmImport00>(*assistente);
        QCOMPARE(atual(*assistente), p00);
        QVERIFY(p00->PLocalizar->isVisible());
        QVERIFY(!p00->PEstrutura->isVisible());
        QVERIFY(!p00->AnalisandoArquivo);
        QVERIFY(p00->BtAvancar->isEnabled());
        QCOMPARE(p00->arquivo->text(), nome);
        // Only a warning puts the focus back on the file name.
        if (tipo == int(MessageKind::Warning))
            QCOMPARE(assistente->focusWidget(), p00->arquivo);
        // A refused file must not leave the work tables created.
        QVERIFY(!existe(QStringLiteral("te8emp")));
    }

    // Cancel during the structure check asks the analyser to stop; Yes brings back an empty file name.
    void interrompeVerificacao()
    {
        cenario(QStringLiteral("2010"));
        ScriptedPresenter caixas;
        // The presenter answers Yes to the interrupt question.
        caixas.answer(MessageButton::Yes);
        auto assistente = CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010"));
        assistente->show();
        assistente->inicia();
        auto *p00 = pagina<TfmImport00>(*assistente);
        bool pedido = false;
        // The first time the bar reaches 8, Esc is pressed while the check is still running.
        // `pedido` stops later changes of the bar from pressing it again.
        connect(p00->ProgressBar, &QProgressBar::valueChanged, p00, [&](int v) {
            if (v >= 8 && !pedido) {
                pedido = true;
                QVERIFY(p00->AnalisandoArquivo);
                QTest::keyClick(assistente.get(), Qt::Key_Escape);
            }
        });
        avanca(*assistente, arquivo());
        QVERIFY(pedido);
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Deseja interromper?")});
        QCOMPARE(atual(*assistente), p00);
        QVERIFY(assistente->isVisible());
        QVERIFY(p00->PLocalizar->isVisible());
        // Yes clears the file name and leaves the page on its locator panel.
        QCOMPARE(p00->arquivo->text(), QString());
        QVERIFY(!existe(QStringLiteral("te8emp")));
    }

    // Keys typed behind the Alt+A that starts the structure check wait for its end: the Enter reaches the
    // choice page as when typed after the check, not the Cancel that the check leaves the focus on. An Alt+A
    // while Next is greyed out types nothing into the file's name.
    void teclasDaPagina00_data()
    {
        QTest::addColumn<bool>("comNome");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<Entrega>("entrega");
        QTest::addColumn<QString>("destino");
        // UmaAUma delivers the keys one at a time and Rajada as a burst. Both expect the Enter to
        // reach page 02.
        QTest::newRow("Enter typed slowly") << true << alt('a') + "\r" << Entrega::UmaAUma << "fmImport02";
        QTest::newRow("Enter typed ahead") << true << alt('a') + "\r" << Entrega::Rajada << "fmImport02";
        QTest::newRow("Alt+A with Next greyed out") << false << alt('a') << Entrega::UmaAUma << "fmImport00";
    }
    void teclasDaPagina00()
    {
        QFETCH(bool, comNome);
        QFETCH(QString, teclas);
        QFETCH(Entrega, entrega);
        QFETCH(QString, destino);
        cenario(QStringLiteral("2010"));
        ScriptedPresenter caixas;
        auto assistente = CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010"));
        assistente->show();
        assistente->inicia();
        // The window must be active for the typed keys to reach it.
        assistente->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(assistente.get()));
        auto *p00 = pagina<TfmImport00>(*assistente);
        QCOMPARE(QApplication::focusWidget(), p00->arquivo);
        if (comNome)
            QTest::keyClicks(p00->arquivo, arquivo());
        digitaNaJanela(assistente.get(), teclas, entrega);
        // Waits for the check to end, then lets any keys still queued be handled before the result
        // is read.
        QTRY_VERIFY(!p00->AnalisandoArquivo);
        QTest::qWait(50);
        // The question would mean the Enter had landed on Cancel during the check.
        QVERIFY(!caixas.textos().contains(QStringLiteral("Deseja interromper?")));
        QCOMPARE(atual(*assistente)->objectName(), destino);
        QCOMPARE(p00->arquivo->text(), comNome ? arquivo() : QString());
    }

    // A file with a structure finding goes to page 01, whose button shows the findings' report.
    void errosDeEstrutura()
    {
        cenario(QStringLiteral("2010"));
        // Rewrites the file that cenario wrote, now with extra text after the trailer, to produce
        // a structure finding.
        escreveArquivo(2010, "lixo depois do trailer");
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        // The recorder reports no printer, which is what makes the box below appear.
        relatorios.impressora = false;
        auto assistente = CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010"));
        assistente->show();
        assistente->inicia();
        avanca(*assistente, arquivo());
        auto *p01 = pagina<TfmImport01>(*assistente);
        QCOMPARE(atual(*assistente), p01);
        QVERIFY(p01->BtFechar->hasFocus());
        p01->BtErroVisual->click();
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Não é possível imprimir: não há impressoras instaladas.")});
        QCOMPARE(relatorios.relatorios.size(), 1);
        QCOMPARE(relatorios.relatorios.first().nome, QStringLiteral("rptErrosEstrutura"));
        QVERIFY(!relatorios.relatorios.first().imprimeDaVisualizacao);
        // The button stays usable after a report cannot be printed.
        QVERIFY(p01->BtErroVisual->isEnabled());
        p01->BtFechar->click();
        QVERIFY(!assistente->isVisible());
    }

    // An advance declaration: refused by this year's variant, taken by last year's.
    void antecipacao_data()
    {
        QTest::addColumn<int>("ano");
        QTest::newRow("this year refuses") << 2010;
        QTest::newRow("last year accepts") << 2009;
    }
    void antecipacao()
    {
        QFETCH(int, ano);
        criaTabelasDeTrabalho();
        QVariantMap e = estabelecimento(QString::number(ano), kCnpjA, "00", kVinculadoA, false);
        e["InEncerramentoAtividade"] = "1";
        // The end date falls on 15 March of the year after the base year; for 2010 this gives
        // "15032011".
        e["DaEncerramentoAtividade"] = "1503" + QString::number(ano + 1);
        insereLinha("te8emp", e);
        escreveArquivo(ano);
        ScriptedPresenter caixas;
        auto assistente = CriaImportacao(nullptr, ano == 2010 ? QStringLiteral("Atual - Ano 2010")
                                                              : QStringLiteral("Anterior - Ano 2009"));
        assistente->show();
        assistente->inicia();
        avanca(*assistente, arquivo());
        if (ano == 2010) {
            QCOMPARE(caixas.textos(), QStringList{QStringLiteral("O arquivo é uma antecipação de 2010. Não poderá ser importado.")});
            QVERIFY(!assistente->isVisible());
        } else {
            QCOMPARE(caixas.textos(), QStringList());
            QCOMPARE(atual(*assistente), pagina<TfmImport02>(*assistente));
        }
    }

    // Page 02 on work rows: "1301" with nothing ticked, the prefix checks of a click and of "Selecionar
    // Todos", a 12-digit CEI imported as "00" + its digits, Cancel during the copy keeping the ticks.
    void pagina02()
    {
        // The text shown when nothing is ticked comes from this table row.
        m_tabelas->insere(QStringLiteral("tb8msg"), QVariantMap{{"NuMensagem", "1301"}, {"TpMensagem", "WAR"},
                                                               {"TxMensagem", "Nenhum item foi selecionado."}});
        criaTabelasDeTrabalho();
        insereLinha("te8emp", estabelecimento("2010", kCnpjA, "00", kVinculadoA, false));
        // Prefix "1" is the one the page refuses.
        insereLinha("te8emp", estabelecimento("2010", kCnpjB, "1", kVinculadoA, false));
        // A 12-digit CEI. It is expected to be stored as kCei, that is "00" followed by these
        // digits.
        insereLinha("te8emp", estabelecimento("2010", kCei.mid(2), "00", kVinculadoA, false));
        ScriptedPresenter caixas;
        auto assistente = CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010"));
        assistente->show();
        assistente->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(assistente.get()));
        auto *p02 = pagina<TfmImport02>(*assistente);
        // The page is shown directly with its year set, skipping page 00 and its file.
        p02->AnoImportacao = 2010;
        assistente->mostra(p02);
        QCOMPARE(p02->LEmpresas->count(), 3);
        QVERIFY(p02->BtConcluir->hasFocus());
        // A Tab into the list and Space: the list starts on its first line, which Space ticks and unticks.
        p02->LEmpresas->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p02->LEmpresas, Qt::Key_Space);
        QCOMPARE(p02->LEmpresas->item(0)->checkState(), Qt::Checked);
        QCOMPARE(p02->LEmpresas->marcados(), 1);
        QTest::keyClick(p02->LEmpresas, Qt::Key_Space);
        QCOMPARE(p02->LEmpresas->marcados(), 0);
        p02->BtConcluir->click();
        QCOMPARE(caixas.boxes.size(), 1);
        QVERIFY(caixas.boxes.first().text.contains(QLatin1String("Nenhum item foi selecionado")));
        // Clears the recorded boxes so the next comparison sees only the new ones.
        caixas.boxes.clear();

        QListWidget *lista = p02->LEmpresas;
        // Finds a row by element 1 of its UserRole data, or returns -1, so the test does not
        // depend on the list's order.
        const auto linha = [&](const QString &inicio) {
            for (int i = 0; i < lista->count(); ++i)
                if (lista->item(i)->data(Qt::UserRole).toStringList().value(1) == inicio)
                    return i;
            return -1;
        };
        const int b = linha(kCnpjB), cei = linha(kCei.mid(2));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(b)).center());
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Este estabelecimento não poderá ser importado. Verifique Prefixo.")});
        QCOMPARE(lista->item(b)->checkState(), Qt::Unchecked);
        caixas.boxes.clear();

        // Select all ticks rows in order and stops at the first one refused. Rows before b end up
        // ticked, b and the rows after it stay unticked, and b becomes the current row.
        p02->SelecAllRButton->click();
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Prefixo Inválido. Estabelecimento não poderá ser importado.")});
        QCOMPARE(lista->currentRow(), b);
        for (int i = 0; i < lista->count(); ++i)
            QCOMPARE(lista->item(i)->checkState(), i < b ? Qt::Checked : Qt::Unchecked);
        p02->LimparAllRButton->click();
        QCOMPARE(p02->LEmpresas->marcados(), 0);

        lista->item(cei)->setCheckState(Qt::Checked);
        // Ticking a single row by hand does not set the select-all button.
        QVERIFY(!p02->SelecAllRButton->isChecked());
        p02->BtConcluir->click();
        QCOMPARE(atual(*assistente), pagina<TfmImport03>(*assistente));
        QCOMPARE(linhas(QStringLiteral("select CoCgcCeiEstabelecimento from bd8emp")), QStringList{kCei});
    }

    // Esc during the copy asks "Deseja interromper?": Yes returns to the choice with the ticks kept and
    // nothing stored.
    void cancelaCopia()
    {
        criaTabelasDeTrabalho();
        // Forty links give the copy enough progress steps for the gauge to pass 50 before it ends.
        insereLinha("te8emp", estabelecimento("2010", kCnpjA, "00", kVinculadoA, true, 40));
        for (int i = 1; i <= 40; ++i)
            insereLinha("te8vinc", vinculo("2010", kCnpjA, "00", pis(i), "00"));
        ScriptedPresenter caixas;
        caixas.answer(MessageButton::Yes);
        auto assistente = CriaImportacao(nullptr, QStringLiteral("Atual - Ano 2010"));
        assistente->show();
        auto *p02 = pagina<TfmImport02>(*assistente);
        p02->AnoImportacao = 2010;
        assistente->mostra(p02);
        p02->LEmpresas->item(0)->setCheckState(Qt::Checked);
        bool pedido = false;
        connect(p02->Gauge, &QProgressBar::valueChanged, p02, [&](int v) {
            if (v >= 50 && !pedido) {
                pedido = true;
                QTest::keyClick(assistente.get(), Qt::Key_Escape);
            }
        });
        p02->BtConcluir->click();
        QVERIFY(pedido);
        QCOMPARE(caixas.textos(), QStringList{QStringLiteral("Deseja interromper?")});
        QCOMPARE(atual(*assistente), p02);
        QVERIFY(p02->PMarca->isVisible());
        QVERIFY(!p02->PImporta->isVisible());
        QVERIFY(p02->BtConcluir->isEnabled());
        QCOMPARE(p02->LEmpresas->item(0)->checkState(), Qt::Checked);
        // Neither table keeps any row after the interruption.
        QCOMPARE(linhas(QStringLiteral("select count(*) from bd8vinc")), QStringList{"0"});
        QCOMPARE(linhas(QStringLiteral("select count(*) from bd8emp")), QStringList{"0"});
    }
    // Last year's variant on an advance declaration: its establishment is listed and comes in by last
    // year's rules (a link of another dismissal cause stays out, the hours are zeroed).
    void antecipacaoAnteriorImportada()
    {
        criaTabelasDeTrabalho();
        QVariantMap e = estabelecimento(QStringLiteral("2009"), kCnpjA, "00", kVinculadoA, true, 2);
        e["InEncerramentoAtividade"] = "1";
        // Ends in 2010, after the 2009 base year, so the file is an advance declaration.
        e["DaEncerramentoAtividade"] = "15032010";
        insereLinha("te8emp", e);
        insereLinha("te8vinc", vinculo("2009", kCnpjA, "00", pis(1), "00"));
        // The cause-12 link is the one expected to stay out under last year's rules.
        insereLinha("te8vinc", vinculo("2009", kCnpjA, "00", pis(2), "12"));
        escreveArquivo(2009);
        ScriptedPresenter caixas;
        GravadorRelatorios relatorios;
        auto assistente = CriaImportacao(nullptr, QStringLiteral("Anterior - Ano 2009"));
        assistente->show();
        assistente->inicia();
        avanca(*assistente, arquivo());
        auto *p02 = pagina<TfmImport02>(*assistente);
        QCOMPARE(atual(*assistente), p02);
        QCOMPARE(p02->LEmpresas->count(), 1);
        p02->SelecAllRButton->click();
        p02->BtConcluir->click();
        QCOMPARE(caixas.textos(), QStringList());
        QCOMPARE(atual(*assistente), pagina<TfmImport03>(*assistente));
        // Stored as 2010 with InAvisoCnae 1 and InSindicalizada empty.
        QCOMPARE(linhas(QStringLiteral("select AnBase, CoCgcCeiEstabelecimento, InAvisoCnae, InSindicalizada from bd8emp")),
                 QStringList{"2010|" + kCnpjA + "|1|"});
        QCOMPARE(linhas(QStringLiteral("select AnBase, CoPisPasepEmpregado, HoTrabalhadasJaneiro from bd8vinc")),
                 QStringList{"2010|" + pis(1) + "|000"});
    }
};

// Creates the application object the widgets need and runs every private slot with its data rows.
QTEST_MAIN(tst_ufmImport)
#include "tst_ufmImport.moc"
