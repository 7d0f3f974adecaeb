// The title bar the window manager is told of, on the real screen: a window without border icons (the entry
// forms, the wizard pages) and one with the close box only (the pickers) allow neither minimise nor maximise
// in the hints that window managers read, and only the second is closed by a box of its own. The frame the
// toolkit reads of a window counts only when it may be a frame.

#include "PropriedadesX.h"
#include "TelaReal.h"

#include "app/QtModal.h"

#include <QDialog>
#include <QScreen>
#include <QTimer>

using namespace gdvorn;
using namespace gdvorn::test;

namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations.
enum : uint32_t {
    kFuncoes = 1,
    kDecoracoes = 2,
    kFuncTodas = 1,
    kFuncMinimiza = 8,
    kFuncMaximiza = 16,
    kFuncFecha = 32,
    kDecorTodas = 1,
    kDecorTitulo = 8,
    kDecorMenu = 16,
    kDecorMinimiza = 32,
    kDecorMaximiza = 64,
};

} // namespace

class tst_QtModalTelaReal : public QObject {
    Q_OBJECT

private slots:
    void iconesDaBorda_data()
    {
        QTest::addColumn<QList<int>>("definicoes"); // IconesBorda, in the order the window gets them
        QTest::addColumn<bool>("fechar");
        QTest::newRow("none (entry form, wizard page)") << QList<int>{int(IconesBorda::Nenhum)} << false;
        QTest::newRow("close box only (picker)") << QList<int>{int(IconesBorda::Fechar)} << true;
        // The wizard frame has its close box until a page without one is added.
        QTest::newRow("close box, then none (wizard frame)")
            << QList<int>{int(IconesBorda::Fechar), int(IconesBorda::Nenhum)} << false;
    }
    void iconesDaBorda()
    {
        QFETCH(QList<int>, definicoes);
        QFETCH(bool, fechar);
        QDialog janela;
        janela.setWindowTitle(QStringLiteral("Relação de Meses do Ano"));
        janela.resize(400, 300);
        for (int d : definicoes)
            DefineIconesBorda(janela, IconesBorda(d));
        janela.show();
        QVERIFY(VoltaAtiva(&janela));
        QVERIFY(!(janela.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        const QList<uint32_t> dicas = PropriedadeX(uint32_t(janela.winId()), "_MOTIF_WM_HINTS");
        QCOMPARE(dicas.size(), 5);
        QCOMPARE(dicas[0] & (kFuncoes | kDecoracoes), uint32_t(kFuncoes | kDecoracoes));
        const uint32_t funcoes = dicas[1];
        const uint32_t decoracoes = dicas[2];
        QVERIFY2(!(funcoes & (kFuncTodas | kFuncMinimiza | kFuncMaximiza)), qPrintable(QString::number(funcoes, 16)));
        QCOMPARE(bool(funcoes & kFuncFecha), fechar);
        QVERIFY2(!(decoracoes & (kDecorTodas | kDecorMenu | kDecorMinimiza | kDecorMaximiza)),
                 qPrintable(QString::number(decoracoes, 16)));
        QVERIFY(decoracoes & kDecorTitulo);

        // Shown again (a picker reused, a window back from hiding): the same hints.
        janela.hide();
        janela.show();
        QVERIFY(VoltaAtiva(&janela));
        QCOMPARE(PropriedadeX(uint32_t(janela.winId()), "_MOTIF_WM_HINTS"), dicas);
    }

    // A window that takes the screen's free width as its minimum before it is first shown (a list whose
    // columns give way),
    // opened over a maximised main window, whose frame has no side borders, after another window was shown
    // and closed (the link form): its own frame fits the screen.
    void larguraLivreSobreJanelaMaximizada()
    {
        QWidget principal;
        principal.setWindowTitle(QStringLiteral("GDVORN"));
        principal.showMaximized();
        QVERIFY(VoltaAtiva(&principal));
        QTRY_VERIFY_WITH_TIMEOUT(principal.windowHandle()->frameMargins().top() > 0, kEsperaTela);
        const auto fechaNaTela = [](QDialog &janela, const std::function<void()> &antes = {}) {
            QTimer::singleShot(0, &janela, [&janela, antes] {
                if (QTest::qWaitFor([&] { return !janela.windowHandle()->frameMargins().isNull(); }, kEsperaTela)) {
                    QTest::qWait(200); // the window manager's placing done
                    if (antes)
                        antes();
                }
                janela.reject();
            });
            ExecutaModal(janela);
        };
        QDialog vinculo(&principal);
        vinculo.resize(400, 300);
        fechaNaTela(vinculo);
        QDialog lista(&principal);
        lista.setWindowTitle(QStringLiteral("Relação de Estabelecimentos"));
        lista.setMinimumWidth(TamanhoLivreNaTela(lista).width());
        QRect moldura;
        fechaNaTela(lista, [&] { moldura = lista.frameGeometry(); });
        const QRect area = lista.screen()->availableGeometry();
        QVERIFY(!moldura.isNull());
        QVERIFY2(area.contains(moldura), qPrintable(QStringLiteral("%1,%2 %3x%4 em %5x%6")
                                                        .arg(moldura.x()).arg(moldura.y()).arg(moldura.width())
                                                        .arg(moldura.height()).arg(area.width()).arg(area.height())));
    }

    void molduraImprovavelNaoConta_data()
    {
        QTest::addColumn<QList<int>>("lados"); // as the window manager tells them: left, right, top, bottom
        QTest::addColumn<bool>("conta");
        const QSize tela = QGuiApplication::primaryScreen()->geometry().size();
        QTest::newRow("a side below zero") << QList<int>{-4, 4, 24, 4} << false;
        QTest::newRow("sides across over a quarter of the width")
            << QList<int>{tela.width() / 8 + 1, tela.width() / 8, 24, 4} << false;
        QTest::newRow("top and bottom over a quarter of the height") << QList<int>{4, 4, tela.height() / 4 - 3, 4} << false;
        QTest::newRow("sides across of a quarter of the width") << QList<int>{tela.width() / 8, tela.width() / 8, 24, 4}
                                                               << true;
    }
    // While the window manager takes a window in, the toolkit may read its frame half made: a frame with a side
    // below zero, or whose sides across take more than a quarter of the screen, is none, and the size a window
    // may take on the screen counts the frame known before. A frame of a quarter is a frame.
    void molduraImprovavelNaoConta()
    {
        QFETCH(QList<int>, lados);
        QFETCH(bool, conta);
        QDialog janela;
        janela.resize(300, 200);
        janela.show();
        QVERIFY(VoltaAtiva(&janela));
        QVERIFY2(!MolduraAssentada(janela).isEmpty(), qPrintable(LugarNoQt(janela)));
        const QMargins real = janela.windowHandle()->frameMargins();
        QVERIFY2(!real.isNull(), qPrintable(LugarNoQt(janela)));
        const QSize area = janela.screen()->availableGeometry().size();
        QCOMPARE(TamanhoLivreNaTela(janela), area.shrunkBy(real));
        // The frame the window manager tells from now on, as the toolkit reads it.
        xcb_connection_t *c = ConexaoX();
        const uint32_t valores[4] = {uint32_t(lados[0]), uint32_t(lados[1]), uint32_t(lados[2]), uint32_t(lados[3])};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(janela.winId()), AtomoX("_NET_FRAME_EXTENTS"),
                            XCB_ATOM_CARDINAL, 32, 4, valores);
        xcb_flush(c);
        const QMargins lida(lados[0], lados[2], lados[1], lados[3]);
        QTRY_COMPARE_WITH_TIMEOUT(janela.windowHandle()->frameMargins(), lida, kEsperaTela);
        QCOMPARE(TamanhoLivreNaTela(janela), area.shrunkBy(conta ? lida : real));
    }
};

GDVORN_TESTE_TELA_REAL(tst_QtModalTelaReal)
#include "tst_QtModalTelaReal.moc"
