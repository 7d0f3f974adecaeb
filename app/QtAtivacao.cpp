#include "app/QtAtivacao.h"

#include "app/QtAplicacao.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

#include <xcb/xcb.h>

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

} // namespace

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
