#include "app/QtAtivacao.h"

#include "app/QtAplicacao.h"
#include "app/QtPortaoSaida.h"
#include "app/base/Progresso.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

#include <xcb/xcb.h>

// The toolkit's own way in for a key as the window system hands it over (its test library types through it):
// the window's accelerators are tried first, as for a key typed then.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text, bool autorep, ushort count);

namespace gdvorn {

namespace {

// After the first look: Qt waits 400 ms for a focus to come back before it takes the activation away, and
// a window manager on a loaded machine takes its time to move the focus.
constexpr int kOlhaDeNovoMs[] = {500, 1000, 2000};

xcb_connection_t *conexaoX()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

enum class DonoDoFoco { Programa, Ninguem, Outro };

// The window that the window manager names as its own (where openbox parks the focus it gives no client).
xcb_window_t janelaDoGerenciador(xcb_connection_t *c, xcb_window_t raiz)
{
    static constexpr char nome[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t *atomo = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof nome - 1, nome), nullptr);
    if (!atomo)
        return XCB_NONE;
    xcb_window_t janela = XCB_NONE;
    if (atomo->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, atomo->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
            janela = *static_cast<const xcb_window_t *>(xcb_get_property_value(r));
        std::free(r);
    }
    std::free(atomo);
    return janela;
}

// Whose the X input focus is: this program's (an id the server gave this connection, of a window shown,
// hidden or gone), nobody's (none, the pointer's root, a root window, the window manager's own window), or
// another program's.
DonoDoFoco donoDoFoco(xcb_connection_t *c, xcb_window_t &foco)
{
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r)
        return DonoDoFoco::Outro;
    foco = r->focus;
    std::free(r);
    if (foco == XCB_NONE || foco == XCB_INPUT_FOCUS_POINTER_ROOT)
        return DonoDoFoco::Ninguem;
    const xcb_setup_t *setup = xcb_get_setup(c);
    if ((foco & ~setup->resource_id_mask) == setup->resource_id_base)
        return DonoDoFoco::Programa;
    for (xcb_screen_iterator_t tela = xcb_setup_roots_iterator(setup); tela.rem; xcb_screen_next(&tela))
        if (foco == tela.data->root || foco == janelaDoGerenciador(c, tela.data->root))
            return DonoDoFoco::Ninguem;
    return DonoDoFoco::Outro;
}

// The window to activate, or none: Qt has an active window, another program has the keyboard, or the window
// is blocked by a modal window.
QWidget *aAtivar(QWidget *sob)
{
    if (TerminoPedido() || QGuiApplication::focusWindow())
        return nullptr;
    xcb_connection_t *c = conexaoX();
    if (!c)
        return nullptr;
    xcb_window_t foco = XCB_NONE;
    QWidget *alvo = nullptr;
    switch (donoDoFoco(c, foco)) {
    case DonoDoFoco::Programa:
        // A hidden window of ours still has it: the window manager has not moved it yet.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->internalWinId() == WId(foco))
                alvo = w;
        break;
    case DonoDoFoco::Ninguem:
        alvo = QApplication::activeModalWidget();
        if (!alvo || !alvo->isVisible())
            alvo = sob && sob->isVisible() ? sob : nullptr;
        break;
    case DonoDoFoco::Outro:
        break;
    }
    if (!alvo)
        return nullptr;
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal == alvo ? alvo : nullptr;
}

void olha(const QPointer<QWidget> &sob)
{
    if (QWidget *alvo = aAtivar(sob))
        alvo->activateWindow();
}

// ---- Keys held until a window can take them.

struct TeclaRetida {
    QEvent::Type tipo;
    int tecla;
    Qt::KeyboardModifiers modificadores;
    QString texto;
    bool repetida;
    ushort vezes;
};

QList<TeclaRetida> g_teclas;      // held, in the order typed
bool g_agendado = false;          // a pass of the hand-over is on its way
QElapsedTimer g_semDestino;       // since the keys held last found a window

QWidget *janelaDe(const QWindow *w)
{
    if (!w)
        return nullptr;
    const auto janelas = QApplication::topLevelWidgets();
    for (QWidget *j : janelas)
        if (j->windowHandle() == w)
            return j;
    return nullptr;
}

// Another window is modal and `w` is not it nor shown over it: the toolkit sends it no key.
bool bloqueada(const QWindow *w)
{
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!modal || !w)
        return false;
    for (const QWindow *p = w; p; p = p->transientParent())
        if (p == modal)
            return false;
    return true;
}

// The window the held keys go to: active, on screen, not closing, not blocked by a modal window.
QWindow *tomador()
{
    QWindow *w = QGuiApplication::focusWindow();
    if (!w || !w->isVisible() || bloqueada(w))
        return nullptr;
    if (const QWidget *j = janelaDe(w); j && FechamentoComecou(*j))
        return nullptr;
    return w;
}

void passo();

void agenda(int ms)
{
    if (g_agendado)
        return;
    g_agendado = true;
    QTimer::singleShot(ms, qApp, [] {
        g_agendado = false;
        passo();
    });
}

// Hands the first held key over. The next pass is set going first: a key that opens a window (a box, a
// modal window running its own loop) leaves the keys behind it to that window, once it is active.
void passo()
{
    if (g_teclas.isEmpty())
        return;
    QWindow *alvo = Progresso::emExecucao() ? nullptr : tomador();
    if (!alvo) {
        if (Progresso::emExecucao())
            g_semDestino.restart();
        else if (g_semDestino.elapsed() > kEsperaTeclasMs) {
            g_teclas.clear();
            return;
        }
        agenda(10);
        return;
    }
    const TeclaRetida t = g_teclas.takeFirst();
    g_semDestino.restart();
    if (!g_teclas.isEmpty())
        agenda(0);
    qt_handleKeyEvent(alvo, t.tipo, t.tecla, t.modificadores, t.texto, t.repetida, t.vezes);
}

} // namespace

void RetemTecla(const QKeyEvent &tecla)
{
    if (g_teclas.isEmpty())
        g_semDestino.start();
    g_teclas.append({tecla.type(), tecla.key(), tecla.modifiers(), tecla.text(), tecla.isAutoRepeat(),
                     ushort(tecla.count())});
    agenda(0);
}

void DevolveAtivacao(QWidget &fechada)
{
    if (!conexaoX())
        return;
    QWidget *pai = fechada.parentWidget();
    const QPointer<QWidget> sob = pai ? pai->window() : nullptr;
    olha(sob);
    for (int ms : kOlhaDeNovoMs)
        QTimer::singleShot(ms, qApp, [sob] { olha(sob); });
}

} // namespace gdvorn
