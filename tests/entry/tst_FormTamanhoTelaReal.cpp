// The windows that size themselves from the desktop font and from the values they show, on the real screen with
// a 14 pt Noto Sans desktop font, on 1366 x 768 at 150 % and on 800 x 600, and in Noto Sans at its own size on
// 800 x 600 with the fonts at 130 dots per inch (screens the fixture starts beside the run's own,
// scripts/tela-real.sh): the entry forms, the new declaration, the two lists and the establishment's
// deletion window, each shown over records with the longest values, with no box. Once the window manager has drawn
// its frame, the frame, title bar included, lies inside the screen's work area as the X server has it, every
// value shows whole, the name in the deletion window too, and every tab caption is painted whole (where the bar
// scrolls, by its arrows). (The offscreen platform draws no title bar: its
// frame is two pixels on each side.)

#include "app/QtModal.h"
#include "entry/ufmExcluir.h"

#include "BancadaDadosEmpreg.h"
#include "FixtureVinculos.h"
#include "JanelasDeEntrada.h"
#include "ProgramaTeste.h"
#include "PropriedadesX.h"
#include "ScriptedPresenter.h"
#include "TamanhoTela.h"
#include "TelaReal.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabBar>

using namespace gdvorn;
using namespace gdvorn::test;

class tst_FormTamanhoTelaReal : public QObject {
    Q_OBJECT

private slots:
    void janelasNaTela_data();
    void janelasNaTela();
    void telas_data();
    void telas();
};

void tst_FormTamanhoTelaReal::janelasNaTela_data()
{
    QTest::addColumn<QString>("janela");
    QTest::newRow("estabelecimento") << "fmDadosEstab";
    QTest::newRow("responsável") << "fmDadosResp";
    QTest::newRow("vínculo") << "fmDadosEmpreg";
    QTest::newRow("nova declaração") << "fmNovaDecl";
    QTest::newRow("lista de estabelecimentos") << "fmConEstab";
    QTest::newRow("lista de empregados") << "fmConEmpreg";
    QTest::newRow("exclusão de estabelecimento") << "fmExcluir";
}

void tst_FormTamanhoTelaReal::janelasNaTela()
{
    if (!NumaTelaPedida())
        QSKIP("run on each screen by telas");
    QFETCH(QString, janela);
    FonteDaTelaPedida();
    ProgramaTeste programa;
    insereLinha(QStringLiteral("bd8resp"), responsavelValido());
    insereLinha(QStringLiteral("bd8emp"),
                estabelecimentoDeTeste({{"NoRazaoEstabelecimento", "MARIA APARECIDA DOS SANTOS SOUZA MORAES ÁLVARES LTDA"},
                                        {"NuVinculosEstabelecimento", "123456"},
                                        {"TxUsoEstabelecimento", "999999999999"}}));
    const QVariantMap vinculo = vinculoDeTeste(kPisBancada, {{"NoEmpregado", "JOSÉ APARECIDO DOS SANTOS SOUZA MORAES ÁLVARES FILHO"}});
    insereLinha(QStringLiteral("bd8vinc"), vinculo);
    contextoVinculo(kPisBancada, vinculo);
    ScriptedPresenter caixas;
    bool conferida = false;
    QuandoAtiva<QDialog>([&](QDialog &aberta) {
        const QRect moldura = MolduraAssentada(aberta);
        const QRect area = AreaDeTrabalhoX();
        QVERIFY2(!moldura.isEmpty() && area.contains(moldura),
                 qPrintable(QStringLiteral("moldura %1 na área %2; %3").arg(texto(moldura), texto(area), LugarNoQt(aberta))));
        QVERIFY(valoresInteiros(aberta));
        for (QTabBar *abas : aberta.findChildren<QTabBar *>())
            QVERIFY(!abas->isVisible() || legendasInteiras(abas));
        if (auto *nome = aberta.findChild<QLineEdit *>(QStringLiteral("edRazaoSocial")))
            QVERIFY(mostraValorInteiro(nome, QStringLiteral("nome")));
        conferida = true;
        aberta.done(QDialog::Rejected);
    });
    if (janela == QLatin1String("fmExcluir")) {
        TfmExcluir f;
        f.AnoExclusao = AnoBaseVinculo;
        f.InscricaoExclusao = InscricaoVinculo;
        f.PrefixoExclusao = PrefixoVinculo;
        ExecutaModal(f);
    } else {
        QVERIFY(AbreJanelaDeEntrada(janela));
    }
    QVERIFY(conferida);
    QVERIFY2(caixas.boxes.isEmpty(), qPrintable(caixas.textos().join(QLatin1String(" | "))));
}

void tst_FormTamanhoTelaReal::telas_data()
{
    QTest::addColumn<QSize>("tela");
    QTest::addColumn<qreal>("escala");
    QTest::addColumn<int>("pontos");
    QTest::newRow("1366 x 768 a 150 %, Noto Sans de 14 pt") << QSize(1366, 768) << 1.5 << 14;
    QTest::newRow("800 x 600, Noto Sans de 14 pt") << QSize(800, 600) << 1.0 << 14;
    // A desktop whose fonts are set to 130 dots per inch (QT_FONT_DPI=130): every window scaled by 130 / 96.
    QTest::newRow("800 x 600 a 130 dpi, Noto Sans") << QSize(800, 600) << 130.0 / 96 << 0;
}

void tst_FormTamanhoTelaReal::telas()
{
    if (NumaTelaPedida())
        QSKIP("a run on one screen");
    QFETCH(QSize, tela);
    QFETCH(qreal, escala);
    QFETCH(int, pontos);
    rodaNaTelaReal(tela, {QStringLiteral("janelasNaTela")}, escala, pontos, QStringLiteral("Noto Sans"));
}

GDVORN_TESTE_TELA_REAL(tst_FormTamanhoTelaReal)
#include "tst_FormTamanhoTelaReal.moc"
