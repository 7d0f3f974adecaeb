// Every window on the screens the program meets, offscreen: 800 x 600, 1024 x 768, 1280 x 720 (1920 x 1080
// at 150 %) and 960 x 540 (at 200 %), each in a child process on a screen of that size. The window's frame,
// every button outside its scrolling body and every tab caption lie inside the available area, no tool bar
// hides a button behind its extension, and where the body had to scroll, the field given the focus at its
// bottom is scrolled into view.

#include "app/QtAjuda.h"
#include "app/QtModal.h"
#include "app/QtRelatorio.h"
#include "app/ufmAssistente.h"
#include "app/udmRaveRelatorios.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugPaginas.h"
#include "entry/QtComandosEntrada.h"
#include "entry/ufmAssistentesVinculos.h"
#include "entry/ufmConEmpreg.h"
#include "entry/ufmConEstab.h"
#include "entry/ufmDadosEmpreg.h"
#include "entry/ufmDadosEstab.h"
#include "entry/ufmDadosResp.h"
#include "entry/ufmNovaDecl.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureVinculos.h"
#include "JanelasDeEntrada.h"
#include "ProgramaTeste.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"
#include "TamanhoTela.h"

#include <QAbstractButton>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace gdvorn;

namespace {
// The report output without its dialogs.
class SaidaSemDialogos : public QtSaidaRelatorio {
public:
    SaidaSemDialogos() { m_anterior = setSaidaRelatorio(this); }
    ~SaidaSemDialogos() override { setSaidaRelatorio(m_anterior); }

private:
    SaidaRelatorio *m_anterior = nullptr;
};

GeraPaginas umaPagina()
{
    return [](DestinoPaginas &d) {
        MontadorRelatorio m(d, QStringLiteral("Título"), QStringLiteral("2010"), QStringLiteral("v"));
        m.texto(QStringLiteral("uma linha"));
        m.termina();
    };
}

} // namespace

class tst_FormTamanhoTela : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_programa = std::make_unique<test::ProgramaTeste>();
        test::insereLinha(QStringLiteral("bd8emp"), test::estabelecimentoDeTeste());
        test::insereLinha(QStringLiteral("bd8vinc"), test::vinculoDeTeste(test::kPisBancada));
        test::contextoVinculo(test::kPisBancada, test::vinculoDeTeste(test::kPisBancada));
    }
    void cleanup() { m_programa.reset(); }

    void janelasNaTela_data();
    void janelasNaTela();
    void campoRecusadoAVista();
    void telas_data();
    void telas();

private:
    std::unique_ptr<test::ProgramaTeste> m_programa;
};

void tst_FormTamanhoTela::janelasNaTela_data()
{
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("ultimo"); // the body's field at its bottom
    QTest::newRow("estabelecimento") << "fmDadosEstab" << "deEmail";
    QTest::newRow("responsável") << "fmDadosResp" << "deEmail";
    QTest::newRow("vínculo") << "fmDadosEmpreg" << "";
    QTest::newRow("nova declaração") << "fmNovaDecl" << "";
    QTest::newRow("lista de estabelecimentos") << "fmConEstab" << "";
    QTest::newRow("lista de empregados") << "fmConEmpreg" << "";
    QTest::newRow("transferência") << "transferencia" << "";
    QTest::newRow("exclusão de vínculos") << "exclusao" << "";
    QTest::newRow("código de vínculo") << "codigoVinculo" << "";
    QTest::newRow("visualização") << "fmVisualizacao" << "";
    QTest::newRow("ajuda") << "fmAjuda" << "";
}

void tst_FormTamanhoTela::janelasNaTela()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    QFETCH(QString, ultimo);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), test::telaPedida());
    test::ScriptedPresenter caixas;
    bool conferida = false;
    // Opens the window through `abre` and checks it as it is shown.
    const auto mostra = [&](const std::function<void()> &abre) {
        test::ScriptedModal janelas;
        janelas.then([&](QDialog &aberta) {
            test::confere(aberta, ultimo);
            conferida = true;
        });
        abre();
    };
    if (janela == QLatin1String("fmVisualizacao")) {
        SaidaSemDialogos saida;
        TRvSystem sistema;
        TfmVisualizacao f(saida, sistema, QStringLiteral("r"), umaPagina());
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmAjuda")) {
        setPastaAjuda(QStringLiteral(GDVORN_AJUDA_DIR));
        VisorAjudaQt visor;
        visor.mostra(PastaAjuda() + QStringLiteral("index.html"), QString());
        QVERIFY(QTest::qWaitForWindowActive(visor.janela()));
        test::confere(*visor.janela(), ultimo);
        conferida = true;
    } else if (!test::AbreJanelaDeEntrada(janela, mostra)) {
        const AssistenteVinculos qual = janela == QLatin1String("transferencia") ? AssistenteVinculos::Transferencia
                                        : janela == QLatin1String("exclusao")    ? AssistenteVinculos::Exclusao
                                                                                 : AssistenteVinculos::CodigoVinculo;
        std::unique_ptr<TfmAssistente> assistente = CriaAssistenteVinculos(qual, nullptr);
        assistente->inicia();
        mostra([&] { ExecutaModal(*assistente); });
    }
    QVERIFY(conferida);
}

// Ok refused by a field at the bottom of another tab: the tab comes forward and the field is in view, on a
// screen where the tabs scroll as on one where they fit.
void tst_FormTamanhoTela::campoRecusadoAVista()
{
    if (!test::NumaTelaPedida())
        QSKIP("run on each screen by telas");
    test::ProgramaTeste::clearTable(QStringLiteral("bd8emp"));
    test::insereLinha(QStringLiteral("bd8emp"), test::estabelecimentoDeTeste({{QStringLiteral("NuDDD"), QString()}}));
    test::ScriptedPresenter caixas;
    test::ScriptedModal janelas;
    TfmDadosEstab f;
    f.AnoEstab = AnoBaseVinculo;
    f.InscricaoEstab = InscricaoVinculo;
    f.PrefixoEstab = PrefixoVinculo;
    bool conferida = false;
    janelas.then([&](QDialog &) {
        f.pcInformacoes->setCurrentWidget(f.tSindicais);
        QTest::mouseClick(f.BtOk, Qt::LeftButton);
        QCOMPARE(caixas.boxes.size(), 1);
        QCOMPARE(QApplication::focusWidget(), f.deDDD);
        auto *area = f.findChild<QScrollArea *>(QStringLiteral("CorpoRolavel"));
        QVERIFY(area);
        const QRect visto(f.deDDD->mapTo(area->viewport(), QPoint(0, 0)), f.deDDD->size());
        QVERIFY2(area->viewport()->rect().contains(visto), qPrintable(test::texto(visto)));
        conferida = true;
    });
    ExecutaModal(f);
    QVERIFY(conferida);
}

void tst_FormTamanhoTela::telas_data()
{
    test::LinhasDasTelas();
}

void tst_FormTamanhoTela::telas()
{
    if (test::NumaTelaPedida())
        QSKIP("a run on one screen");
    QFETCH(QSize, tela);
    test::rodaNaTela(tela, {QStringLiteral("janelasNaTela"), QStringLiteral("campoRecusadoAVista")});
}

QTEST_MAIN(tst_FormTamanhoTela)
#include "tst_FormTamanhoTela.moc"
