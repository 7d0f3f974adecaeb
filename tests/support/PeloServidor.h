#pragma once
// Input through the X server, as a clerk's keyboard and mouse give it (xdotool), while the program is busy:
// it reads nothing while the input is sent, with the machine idle or loaded by busy loops, or it is
// stopped (SIGSTOP) while the input is sent and continued after, as a stall does.

#include "PropriedadesX.h"

#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <memory>
#include <vector>

namespace gdvorn::test {

enum class Maquina { Livre, Ocupada, Parada };

// Rounds per row; more by hand (GDVORN_RODADAS).
inline int rodadas()
{
    const int n = qEnvironmentVariableIntValue("GDVORN_RODADAS");
    return n > 0 ? n : 3;
}

// Busy loops beside the program, each ending on its own after a minute at most.
struct Carga {
    explicit Carga(int processos)
    {
        for (int i = 0; i < processos; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral("timeout"), {QStringLiteral("60"), QStringLiteral("sh"), QStringLiteral("-c"),
                                                 QStringLiteral("while :; do :; done")});
            m_lacos.push_back(std::move(p));
        }
    }
    ~Carga()
    {
        // timeout passes SIGTERM on to its sh loop; SIGKILL would end timeout alone and orphan the loop.
        for (auto &p : m_lacos)
            p->terminate();
        for (auto &p : m_lacos) {
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    std::vector<std::unique_ptr<QProcess>> m_lacos;
};

// A busy loop per core when `maquina` is busy.
inline std::unique_ptr<Carga> cargaDa(Maquina maquina)
{
    return maquina == Maquina::Ocupada ? std::make_unique<Carga>(QThread::idealThreadCount()) : nullptr;
}

// Runs xdotool once for each of `comandos` (keys, clicks) through the X server. While they run this program
// reads nothing: the input waits in the server's queue, or is sent with the program stopped (SIGSTOP) and
// continued once it is all sent.
inline void enviaPeloServidor(const QList<QStringList> &comandos, Maquina maquina)
{
    if (maquina != Maquina::Parada) {
        for (const QStringList &c : comandos)
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), c), 0);
        return;
    }
    QString script = QStringLiteral("kill -STOP %1;").arg(QCoreApplication::applicationPid());
    for (const QStringList &c : comandos)
        script += QStringLiteral(" xdotool '%1';").arg(c.join(QStringLiteral("' '")));
    script += QStringLiteral(" sleep 0.2; kill -CONT %1").arg(QCoreApplication::applicationPid());
    QVERIFY(QProcess::startDetached(QStringLiteral("sh"), {QStringLiteral("-c"), script}));
}

// xdotool's click on the middle of `w`.
// xdotool's click on `p` of `w` (in `w`'s coordinates) with the mouse's button `botao` (4 and 5 are a step of
// the wheel up and down).
inline QStringList cliqueEm(const QWidget *w, QPoint p, int botao = 1)
{
    p = w->mapTo(w->window(), p);
    return {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(w->window()->winId()),
            QString::number(p.x()),      QString::number(p.y()),      QStringLiteral("click"),
            QString::number(botao)};
}

// xdotool's click on the close button of the title bar that the window manager (openbox, its theme as
// installed) draws over `janela`, at the right end of the bar: the window manager asks the program to close
// the window (WM_DELETE_WINDOW).
inline QStringList cliqueNoFecharDaBarra(const QWidget *janela)
{
    const QRect r = janela->window()->geometry(); // the client area on the screen, the frame around it
    return {QStringLiteral("mousemove"), QString::number(r.right() - 7), QString::number(r.top() - 10),
            QStringLiteral("click"), QStringLiteral("1")};
}

// xdotool's click on the middle of `w`.
inline QStringList cliqueEm(const QWidget *w) { return cliqueEm(w, w->rect().center()); }

// The top-level window of the X server (the window manager's frame) that holds `w`.
inline xcb_window_t quadroDe(xcb_connection_t *c, const QWidget *w)
{
    xcb_window_t janela = xcb_window_t(w->window()->winId());
    for (;;) {
        xcb_query_tree_reply_t *r = xcb_query_tree_reply(c, xcb_query_tree(c, janela), nullptr);
        if (!r)
            return XCB_NONE;
        const bool topo = r->parent == r->root;
        const xcb_window_t pai = r->parent;
        std::free(r);
        if (topo)
            return janela;
        janela = pai;
    }
}

// Puts the pointer on the middle of `w` and waits, at most `esperaMs`, until the X server has `w`'s window
// under it: a window the program closed over it may still be leaving the screen (the window manager's frame
// goes after the window), and a click then reaches that, not the program.
inline bool PonteiroSobre(const QWidget *w, int esperaMs = 60000)
{
    QStringList move = cliqueEm(w);
    move.resize(5); // without the click
    if (QProcess::execute(QStringLiteral("xdotool"), move) != 0)
        return false;
    xcb_connection_t *c = ConexaoX();
    const xcb_window_t quadro = c ? quadroDe(c, w) : XCB_NONE;
    const xcb_window_t raiz = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : XCB_NONE;
    return quadro != XCB_NONE && QTest::qWaitFor(
                                     [&] {
                                         xcb_query_pointer_reply_t *r =
                                             xcb_query_pointer_reply(c, xcb_query_pointer(c, raiz), nullptr);
                                         const bool sobre = r && r->child == quadro;
                                         std::free(r);
                                         return sobre;
                                     },
                                     esperaMs);
}

// xdotool's typing of `teclas` (no quote among them), no delay between keys.
inline QStringList tipo(const QString &teclas)
{
    return {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), teclas};
}

// The rows of a test run on each machine.
inline void maquinas()
{
    QTest::addColumn<int>("maquina");
    QTest::newRow("idle machine") << int(Maquina::Livre);
    QTest::newRow("busy machine") << int(Maquina::Ocupada);
    QTest::newRow("program stopped") << int(Maquina::Parada);
}

} // namespace gdvorn::test
