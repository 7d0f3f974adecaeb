// A window taller and wider than the screen, at a scale of 150 % on the real screen: made to fit, its frame
// lies inside the screen to the last device pixel. The frame's sizes come from the window manager in device
// pixels; Qt rounds them to the nearest logical pixel, which can leave the window a pixel too big.

#include "PropriedadesX.h"
#include "TelaReal.h"

#include "app/QtModal.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// Before the application exists: every window of the run at 150 %.
const bool kEscala = qputenv("QT_SCALE_FACTOR", "1.5");

} // namespace

class tst_QtModalEscalaTelaReal : public QObject {
    Q_OBJECT

private slots:
    void janelaGrandeCabeNaTela_data()
    {
        QTest::addColumn<QSize>("corpo"); // the body's size in logical pixels
        QTest::newRow("taller") << QSize(300, 2000);
        QTest::newRow("taller and wider") << QSize(2000, 2000);
    }
    void janelaGrandeCabeNaTela()
    {
        QFETCH(QSize, corpo);
        QVERIFY(kEscala);
        QDialog janela;
        janela.setWindowTitle(QStringLiteral("Janela grande"));
        auto *layout = new QVBoxLayout(&janela);
        auto *conteudo = new QLabel(QStringLiteral("corpo"));
        conteudo->setMinimumSize(corpo);
        layout->addWidget(CorpoRolavel(conteudo, &janela), 1);
        layout->addWidget(new QPushButton(QStringLiteral("&Ok")));
        QRect moldura;
        QTimer::singleShot(0, &janela, [&] {
            // Closed however the checks below end, for ExecutaModal to return and the test to tell why.
            const auto fecha = qScopeGuard([&] { janela.accept(); });
            QVERIFY2(VoltaAtiva(&janela), qPrintable(EstadoDaTela()));
            moldura = MolduraAssentada(janela);
        });
        ExecutaModal(janela);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!moldura.isEmpty(), qPrintable(QStringLiteral("moldura nunca assentada; ") + LugarNoQt(janela)));
        const xcb_screen_t *raiz = xcb_setup_roots_iterator(xcb_get_setup(ConexaoX())).data;
        const QSize tela(raiz->width_in_pixels, raiz->height_in_pixels); // device pixels
        const QString onde = QStringLiteral("moldura de (%1, %2) a (%3, %4), tela %5 x %6")
                                 .arg(moldura.left())
                                 .arg(moldura.top())
                                 .arg(moldura.left() + moldura.width())
                                 .arg(moldura.top() + moldura.height())
                                 .arg(tela.width())
                                 .arg(tela.height());
        QVERIFY2(moldura.left() >= 0 && moldura.top() >= 0, qPrintable(onde));
        QVERIFY2(moldura.left() + moldura.width() <= tela.width(), qPrintable(onde));
        QVERIFY2(moldura.top() + moldura.height() <= tela.height(), qPrintable(onde));
    }
};

GDVORN_TESTE_TELA_REAL(tst_QtModalEscalaTelaReal)
#include "tst_QtModalEscalaTelaReal.moc"
