// The main window's commands: which are hidden, which wait for their window, the layout report with and
// without a printer, and a registered command opening its window.

#include "Relatorio/ugRelatorios.h"
#include "app/udmEntradaDados.h"
#include "app/udmGDVorn.h"
#include "app/ufmGDVORN.h"
#include "app/ugHtmlHelpAPI.h"

#include "GravadorRelatorios.h"
#include "ScriptedPresenter.h"
#include "TestData.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace gdvorn;

// Builds the main window for each test function over a fresh temporary data folder, with the
// report registry set and one window registered under "AnoAtual" whose opener only counts its
// calls.
class tst_ufmGDVORNComandos : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_pasta;
    // init does not reset this counter, so it keeps counting across test functions; only
    // comandoRegistradoAbreSuaJanela checks its value.
    int m_aberturas = 0;

private slots:
    // The data module, the report registry and the registered window are all in place before
    // TfmGDVORN is built, because the form reads them when it is constructed;
    // comandoRegistradoAbreSuaJanela expects the AnoAtual command to be enabled.
    void init()
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        createDataFolder(m_pasta->filePath(QStringLiteral("dados")));
        dmGDVorn = new TdmGDVorn(m_pasta->path());
        setRegistroRelatorios(RegistraRelatorios);
        dmRaveRelatorios = new TdmRaveRelatorios;
        RegistraJanela(QStringLiteral("AnoAtual"), [this](QWidget *) { ++m_aberturas; });
        fmGDVORN = new TfmGDVORN;
    }
    // Deletes the objects in the reverse order of init and clears the globals and the report
    // registry, so the next init starts from nothing.
    void cleanup()
    {
        delete fmGDVORN;
        delete dmRaveRelatorios;
        dmRaveRelatorios = nullptr;
        delete dmGDVorn;
        dmGDVorn = nullptr;
        setRegistroRelatorios(nullptr);
    }

    // Hidden menu items, commands left disabled because no window is registered for them, the help
    // context of Verificar1, F1 as the help shortcut, and Sair1 still enabled.
    void ocultosEDesabilitados()
    {
        QVERIFY(!fmGDVORN->ParticionarArquivo1->isVisible());
        QVERIFY(!fmGDVORN->MenuItem3->isVisible());
        QVERIFY(fmGDVORN->edTrans->isHidden());
        // commands whose window is not registered stay disabled
        for (QAction *a : {fmGDVORN->Transmite1, fmGDVORN->Consultardisquetedoano1, fmGDVORN->Analisador2,
                           fmGDVORN->ProtocolodeTransmisso1, fmGDVORN->AnoAnterior})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        for (QToolButton *b : {fmGDVORN->sbTransmite, fmGDVORN->sbConsDisq, fmGDVORN->sbRelatorio, fmGDVORN->sbAnalisador})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QCOMPARE(ContextoAjuda(fmGDVORN->Verificar1), 908);
        QCOMPARE(fmGDVORN->AjudadoGDVorn1->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(fmGDVORN->Sair1->isEnabled());
    }

    void comandoRegistradoAbreSuaJanela()
    {
        QVERIFY(fmGDVORN->AnoAtual->isEnabled());
        QVERIFY(fmGDVORN->sbImpAnoAtual->isEnabled());
        // The toolbar button and the menu action both reach the one registered opener, so the two
        // calls count as two openings.
        fmGDVORN->sbImpAnoAtual->click();
        fmGDVORN->AnoAtual->trigger();
        QCOMPARE(m_aberturas, 2);
    }

    // With no printer installed, emitting the card shows one error box and records no report.
    // Viewing it shows only a warning, still records the preview, and does not mark that preview
    // to print from the view.
    void cartelaSemImpressora()
    {
        test::ScriptedPresenter caixas;
        test::GravadorRelatorios saida;
        // The recorder reports that no printer is installed for this test only;
        // cartelaNaImpressora keeps its default.
        saida.impressora = false;
        fmGDVORN->EmitirCartela1->trigger();
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(caixas.boxes.first().kind, MessageKind::Error);
        // An error box with an error box's own title ("Erro").
        QVERIFY(caixas.boxes.first().caption.isEmpty());
        QCOMPARE(caixas.boxes.first().text, QStringLiteral("Não é possível imprimir: não há impressoras instaladas."));
        QVERIFY(saida.relatorios.isEmpty());

        // The second box is added to the same presenter, so its checks read boxes.last().
        fmGDVORN->VisualizarCartela1->trigger();
        QCOMPARE(caixas.boxes.size(), 2);
        QCOMPARE(caixas.boxes.last().kind, MessageKind::Warning);
        QVERIFY(caixas.boxes.last().caption.isEmpty());
        QCOMPARE(caixas.boxes.last().text, QStringLiteral("Não há impressoras instaladas."));
        QCOMPARE(saida.relatorios.size(), 1);
        QCOMPARE(saida.relatorios.first().nome, QStringLiteral("Cartela"));
        QVERIFY(!saida.relatorios.first().imprimeDaVisualizacao);
        QVERIFY(saida.relatorios.first().paginas.first().contains(QStringLiteral("Descrição do arquivo VORN2010")));
    }

    // With a printer available, emitting the card raises no message box and sends the one report
    // straight to the printer.
    void cartelaNaImpressora()
    {
        test::ScriptedPresenter caixas;
        test::GravadorRelatorios saida;
        fmGDVORN->EmitirCartela1->trigger();
        QVERIFY(caixas.boxes.isEmpty());
        QCOMPARE(saida.relatorios.size(), 1);
        QCOMPARE(saida.relatorios.first().destino, DestinoRelatorio::Impressora);
    }
};

QTEST_MAIN(tst_ufmGDVORNComandos)
#include "tst_ufmGDVORNComandos.moc"
