// A wizard on the real screen, its frame drawn by the window manager, as its pages' values come in: the bulk
// deletion of links walked to its list of links ordered by PIS (each line ends in a name, the longest not the
// last) and, back and forth, by name (each line ends in the admission date), and to its conclusion, with a
// 14 pt desktop font on 1366 x 768 at 150 % and on 800 x 600 (screens the fixture starts beside the run's own,
// scripts/tela-real.sh). On each page the frame, as the X server and the window manager have it, lies inside
// the screen's work area; the check list shows each line whole, none scrolled to; and nothing is hidden sideways,
// nor a line wrapped, unless the window is as wide as the screen, its picture left out.

#include "app/ufmAssistente.h"
#include "app/ugConfiguracao.h"
#include "entry/ufmExclMult.h"

#include "LinhasDeclaracao.h"
#include "ProgramaTeste.h"
#include "PropriedadesX.h"
#include "ScriptedPresenter.h"
#include "TamanhoTela.h"
#include "TelaReal.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

const QString kAno = QStringLiteral("2010");
const QString kCnpj = QStringLiteral("11222333000181");

// The page of `assistente` shown now, checked on the screen: its frame inside the work area, and no view of
// the window (a page's body, a list) hiding anything sideways while the window could give it more room.
void confereNaTela(TfmAssistente &assistente, const char *pagina)
{
    QCOMPARE(assistente.PaginaAtual()->objectName(), QLatin1String(pagina));
    const QRect moldura = MolduraAssentada(assistente);
    const QRect area = AreaDeTrabalhoX();
    const QString onde = QStringLiteral("%1: moldura %2 na área %3; %4").arg(QLatin1String(pagina), texto(moldura), texto(area), LugarNoQt(assistente));
    QVERIFY2(!moldura.isEmpty(), qPrintable(onde));
    QVERIFY2(area.contains(moldura), qPrintable(onde));
    // The frame as wide as the work area, but for the pixels a scale of 150 % rounds away, and the wizard's
    // picture left out: the page has all the room the screen gives.
    const bool larguraDaTela = moldura.width() >= area.width() - 3 && !assistente.Image1->isVisible();
    for (QAbstractScrollArea *vista : assistente.findChildren<QAbstractScrollArea *>()) {
        if (!vista->isVisible())
            continue;
        // What the view hides sideways; of a check list, what its longest line lacks, which it wraps.
        int alem = vista->horizontalScrollBar()->maximum();
        if (auto *lista = qobject_cast<TListaMarcada *>(vista)) {
            QTRY_VERIFY2(linhasInteiras(lista), qPrintable(onde));
            alem = lista->larguraQueFalta();
        }
        QVERIFY2(alem <= 0 || larguraDaTela,
                 qPrintable(QStringLiteral("%1 esconde %2 pixels de lado; %3").arg(vista->objectName()).arg(alem).arg(onde)));
    }
}

QPushButton *botao(TfmAssistente &assistente, const char *nome)
{
    auto *b = assistente.PaginaAtual()->findChild<QPushButton *>(QLatin1String(nome));
    if (!b)
        qFatal("%s sem %s", qPrintable(assistente.PaginaAtual()->objectName()), nome);
    return b;
}

} // namespace

class tst_FormAssistenteTelaReal : public QObject {
    Q_OBJECT

private slots:
    void exclusaoEmLote();
    void telas_data();
    void telas();
};

// The bulk deletion walked to its list and its conclusion, each checked on the screen as its values come in.
void tst_FormAssistenteTelaReal::exclusaoEmLote()
{
    if (!NumaTelaPedida())
        QSKIP("run on each screen by telas");
    FonteDaTelaPedida();
    ProgramaTeste programa;
    Configuracao().AnoBase = kAno.toInt();
    gravaEstab(kAno, kCnpj, QStringLiteral("00"), QStringLiteral("COMERCIAL DE ALIMENTOS E SUPERMERCADOS BOA VIAGEM LTDA"),
               {{"InVornNegEstabelecimento", "0"}, {"NuVinculosEstabelecimento", "000003"}});
    // Names as long as the field holds.
    gravaVinculo(kAno, kCnpj, QStringLiteral("00"), QStringLiteral("10000000001"),
                 QStringLiteral("MARIA DAS DORES DE ALBUQUERQUE CAVALCANTI FERREIRA S"));
    gravaVinculo(kAno, kCnpj, QStringLiteral("00"), QStringLiteral("20000000002"),
                 QStringLiteral("JOSÉ APARECIDO DOS SANTOS SOUZA MORAES ÁLVARES FILHO"));
    gravaVinculo(kAno, kCnpj, QStringLiteral("00"), QStringLiteral("30000000003"), QStringLiteral("ANA"));
    ScriptedPresenter caixas;
    std::unique_ptr<TfmAssistente> assistente = CriaExclMult();
    assistente->inicia();
    QStringList conferidas;
    QTimer::singleShot(0, assistente.get(), [&] {
        const auto fim = qScopeGuard([&] { assistente->fecha(); });
        TfmAssistente &a = *assistente;
        QVERIFY(VoltaAtiva(&a));
        const auto passo = [&](const char *nome, const char *pagina) {
            botao(a, nome)->click();
            confereNaTela(a, pagina);
            if (!QTest::currentTestFailed())
                conferidas << QString::fromLatin1(pagina);
        };
        botao(a, "btAvancar")->click();
        auto *estabelecimentos = a.PaginaAtual()->findChild<QComboBox *>();
        QVERIFY(estabelecimentos && estabelecimentos->count() > 0);
        estabelecimentos->setCurrentIndex(estabelecimentos->count() - 1);
        passo("btAvancar", "fmExclMult02");
        // By PIS: each line ends in the name.
        passo("btAvancar", "fmExclMult03");
        passo("btVoltar", "fmExclMult02");
        // By name: each line ends in the admission date.
        a.PaginaAtual()->findChild<QRadioButton *>(QStringLiteral("rbNome"))->setChecked(true);
        passo("btAvancar", "fmExclMult03");
        a.PaginaAtual()->findChild<TListaMarcada *>()->marcaTodos(true);
        passo("btAvancar", "fmExclMult04");
        passo("btVoltar", "fmExclMult03");
    });
    ExecutaModal(*assistente);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(conferidas, (QStringList{"fmExclMult02", "fmExclMult03", "fmExclMult02", "fmExclMult03", "fmExclMult04",
                                      "fmExclMult03"}));
    QVERIFY2(caixas.boxes.isEmpty(), qPrintable(caixas.textos().join(QLatin1String(" | "))));
}

void tst_FormAssistenteTelaReal::telas_data()
{
    QTest::addColumn<QSize>("tela");
    QTest::addColumn<qreal>("escala");
    QTest::newRow("1366 x 768 a 150 %, fonte de 14 pt") << QSize(1366, 768) << 1.5;
    QTest::newRow("800 x 600, fonte de 14 pt") << QSize(800, 600) << 1.0;
}

void tst_FormAssistenteTelaReal::telas()
{
    if (NumaTelaPedida())
        QSKIP("a run on one screen");
    QFETCH(QSize, tela);
    QFETCH(qreal, escala);
    rodaNaTelaReal(tela, {QStringLiteral("exclusaoEmLote")}, escala, 14);
}

GDVORN_TESTE_TELA_REAL(tst_FormAssistenteTelaReal)
#include "tst_FormAssistenteTelaReal.moc"
