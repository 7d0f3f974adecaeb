// A window taller and wider than the screen, at a scale of 150 % on the real screen: made to fit, its frame
// lies inside the screen to the last device pixel. The frame's sizes come from the window manager in device
// pixels; Qt rounds them to the nearest logical pixel, which can leave the window a pixel too big.

#include "PropriedadesX.h"
#include "TelaReal.h"

#include "app/QtModal.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// Before the application exists: every window of the run at 150 %.
const bool kEscala = qputenv("QT_SCALE_FACTOR", "1.5");

struct GeometriaX {
    int x = 0, y = 0, largura = 0, altura = 0;
};

// The client area of `janela` on the root window, in device pixels, as the X server has it.
GeometriaX GeometriaNaRaiz(uint32_t janela)
{
    GeometriaX g;
    xcb_connection_t *c = ConexaoX();
    xcb_get_geometry_reply_t *geo = xcb_get_geometry_reply(c, xcb_get_geometry(c, janela), nullptr);
    if (!geo)
        return g;
    xcb_translate_coordinates_reply_t *t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, janela, geo->root, 0, 0), nullptr);
    if (t) {
        g = {t->dst_x, t->dst_y, geo->width, geo->height};
        std::free(t);
    }
    std::free(geo);
    return g;
}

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
        GeometriaX cliente;
        QList<uint32_t> bordas;
        QTimer::singleShot(0, &janela, [&] {
            QVERIFY(VoltaAtiva(&janela));
            // The window manager has placed the frame by then; wait until it has told its sizes.
            QTRY_VERIFY_WITH_TIMEOUT(PropriedadeX(uint32_t(janela.winId()), "_NET_FRAME_EXTENTS").size() == 4, kEsperaTela);
            QTest::qWait(200);
            bordas = PropriedadeX(uint32_t(janela.winId()), "_NET_FRAME_EXTENTS");
            cliente = GeometriaNaRaiz(uint32_t(janela.winId()));
            janela.accept();
        });
        ExecutaModal(janela);
        QCOMPARE(bordas.size(), 4); // left, right, top, bottom
        const xcb_screen_t *raiz = xcb_setup_roots_iterator(xcb_get_setup(ConexaoX())).data;
        const QSize tela(raiz->width_in_pixels, raiz->height_in_pixels); // device pixels
        const QString onde = QStringLiteral("moldura de (%1, %2) a (%3, %4), tela %5 x %6")
                                 .arg(cliente.x - int(bordas[0]))
                                 .arg(cliente.y - int(bordas[2]))
                                 .arg(cliente.x + cliente.largura + int(bordas[1]))
                                 .arg(cliente.y + cliente.altura + int(bordas[3]))
                                 .arg(tela.width())
                                 .arg(tela.height());
        QVERIFY2(cliente.x - int(bordas[0]) >= 0 && cliente.y - int(bordas[2]) >= 0, qPrintable(onde));
        QVERIFY2(cliente.x + cliente.largura + int(bordas[1]) <= tela.width(), qPrintable(onde));
        QVERIFY2(cliente.y + cliente.altura + int(bordas[3]) <= tela.height(), qPrintable(onde));
    }
};

GDVORN_TESTE_TELA_REAL(tst_QtModalEscalaTelaReal)
#include "tst_QtModalEscalaTelaReal.moc"
