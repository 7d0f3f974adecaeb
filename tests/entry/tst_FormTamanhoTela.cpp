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
#include "ProgramaTeste.h"
#include "ScriptedModal.h"
#include "ScriptedPresenter.h"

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

// The screen a parent run gave this one ("1024x768").
QSize telaPedida()
{
    const QStringList t = qEnvironmentVariable("GDVORN_TELA_TAMANHO").split(QLatin1Char('x'));
    return QSize(t.value(0).toInt(), t.value(1).toInt());
}

QString texto(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A widget's rectangle in the screen's coordinates.
QRect naTela(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QString nome(const QWidget *w)
{
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        return w->objectName() + QLatin1Char('"') + b->text() + QLatin1Char('"');
    return w->objectName();
}

// The body areas (CorpoRolavel) of a window.
QList<QScrollArea *> corpos(QWidget &janela)
{
    QList<QScrollArea *> lista;
    for (QScrollArea *a : janela.findChildren<QScrollArea *>(QStringLiteral("CorpoRolavel")))
        lista << a;
    return lista;
}

bool dentroDeUmCorpo(const QWidget *w, const QList<QScrollArea *> &areas)
{
    for (const QScrollArea *a : areas)
        if (a->isAncestorOf(w))
            return true;
    return false;
}

// What a user must be able to reach: the frame, the buttons (those of a scrolling body by scrolling), the
// tab captions and the tool bars' buttons. `ultimo` names the body's field at its bottom: when the body
// scrolls, focusing it must bring it into view.
void confere(QWidget &janela, const QString &ultimo)
{
    const QRect area = janela.screen()->availableGeometry();
    QCOMPARE(area.size(), telaPedida());
    QVERIFY2(area.contains(janela.frameGeometry()),
             qPrintable(texto(janela.frameGeometry()) + QStringLiteral(" fora de ") + texto(area)));
    const QRect cliente = naTela(&janela);
    const QList<QScrollArea *> areas = corpos(janela);
    for (QAbstractButton *b : janela.findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || dentroDeUmCorpo(b, areas) || qobject_cast<QTabBar *>(b->parentWidget()))
            continue;
        QVERIFY2(cliente.contains(naTela(b)), qPrintable(nome(b) + QLatin1Char(' ') + texto(naTela(b)) +
                                                         QStringLiteral(" fora de ") + texto(cliente)));
    }
    for (QScrollArea *a : areas)
        QVERIFY2(cliente.contains(naTela(a)), qPrintable(texto(naTela(a))));
    for (QTabBar *abas : janela.findChildren<QTabBar *>()) {
        if (!abas->isVisible())
            continue;
        for (int i = 0; i < abas->count(); ++i)
            QVERIFY2(abas->rect().contains(abas->tabRect(i)),
                     qPrintable(abas->tabText(i) + QLatin1Char(' ') + texto(abas->tabRect(i)) +
                                QStringLiteral(" fora de ") + texto(abas->rect())));
    }
    for (QToolBar *barra : janela.findChildren<QToolBar *>()) {
        const auto *extensao = barra->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY2(!extensao || !extensao->isVisible(), "botões atrás da extensão da barra");
    }
    // Both forms with a field named are taller than 600 pixels: on the small screens their bodies scroll.
    if (!ultimo.isEmpty() && area.height() <= 600) {
        QCOMPARE(areas.size(), 1);
        QVERIFY(areas.first()->verticalScrollBar()->maximum() > 0);
    }
    for (QScrollArea *a : areas) {
        if (a->verticalScrollBar()->maximum() == 0)
            continue;
        auto *campo = janela.findChild<QWidget *>(ultimo);
        QVERIFY2(campo, qPrintable(ultimo));
        campo->setFocus();
        QCOMPARE(QApplication::focusWidget(), campo);
        const QRect visto(campo->mapTo(a->viewport(), QPoint(0, 0)), campo->size());
        QVERIFY2(a->viewport()->rect().contains(visto), qPrintable(ultimo + QLatin1Char(' ') + texto(visto)));
    }
}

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
    if (!qEnvironmentVariableIsSet("GDVORN_TELA_TAMANHO"))
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    QFETCH(QString, ultimo);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), telaPedida());
    test::ScriptedPresenter caixas;
    bool conferida = false;
    // Opens the window through `abre` and checks it as it is shown.
    const auto mostra = [&](const std::function<void()> &abre) {
        test::ScriptedModal janelas;
        janelas.then([&](QDialog &aberta) {
            confere(aberta, ultimo);
            conferida = true;
        });
        abre();
    };
    const ChaveEstabelecimento chave{AnoBaseVinculo, InscricaoVinculo, PrefixoVinculo};
    if (janela == QLatin1String("fmDadosEstab")) {
        TfmDadosEstab f;
        f.AnoEstab = chave.AnBase;
        f.InscricaoEstab = chave.Inscricao;
        f.PrefixoEstab = chave.Prefixo;
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmDadosResp")) {
        TfmDadosResp f;
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmDadosEmpreg")) {
        TfmDadosEmpreg f;
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmNovaDecl")) {
        TfmNovaDecl f;
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmConEstab")) {
        TfmConEstab f;
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmConEmpreg")) {
        TfmConEmpreg f;
        mostra([&] { f.Mostra(chave); });
    } else if (janela == QLatin1String("fmVisualizacao")) {
        SaidaSemDialogos saida;
        TRvSystem sistema;
        TfmVisualizacao f(saida, sistema, QStringLiteral("r"), umaPagina());
        mostra([&] { ExecutaModal(f); });
    } else if (janela == QLatin1String("fmAjuda")) {
        setPastaAjuda(QStringLiteral(GDVORN_AJUDA_DIR));
        VisorAjudaQt visor;
        visor.mostra(PastaAjuda() + QStringLiteral("index.html"), QString());
        QVERIFY(QTest::qWaitForWindowActive(visor.janela()));
        confere(*visor.janela(), ultimo);
        conferida = true;
    } else {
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
    if (!qEnvironmentVariableIsSet("GDVORN_TELA_TAMANHO"))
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
        QVERIFY2(area->viewport()->rect().contains(visto), qPrintable(texto(visto)));
        conferida = true;
    });
    ExecutaModal(f);
    QVERIFY(conferida);
}

void tst_FormTamanhoTela::telas_data()
{
    QTest::addColumn<QSize>("tela");
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1280 x 720") << QSize(1280, 720);
    QTest::newRow("960 x 540") << QSize(960, 540);
}

void tst_FormTamanhoTela::telas()
{
    if (qEnvironmentVariableIsSet("GDVORN_TELA_TAMANHO"))
        QSKIP("a run on one screen");
    QFETCH(QSize, tela);
    QTemporaryDir pasta;
    QFile configuracao(pasta.filePath(QStringLiteral("tela.json")));
    QVERIFY(configuracao.open(QIODevice::WriteOnly));
    configuracao.write(QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                      R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(tela.width())
                           .arg(tela.height())
                           .toUtf8());
    configuracao.close();
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"),
                    QStringLiteral("offscreen:configfile=") + configuracao.fileName());
    ambiente.insert(QStringLiteral("GDVORN_TELA_TAMANHO"),
                    QStringLiteral("%1x%2").arg(tela.width()).arg(tela.height()));
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("janelasNaTela"), QStringLiteral("campoRecusadoAVista")});
    QVERIFY(filho.waitForFinished(120000));
    QVERIFY2(filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0, filho.readAll().constData());
}

QTEST_MAIN(tst_FormTamanhoTela)
#include "tst_FormTamanhoTela.moc"
