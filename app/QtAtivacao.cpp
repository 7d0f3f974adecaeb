#include "app/QtAtivacao.h"

#include "app/QtAplicacao.h"
#include "app/QtPortaoSaida.h"
#include "app/base/Progresso.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>

#include <xcb/xcb.h>
// xkb.h names a field `explicit`, which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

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

// ---- Input held until a window can take it.

// How long the keyboard waits before it repeats a key held down (ms), or 0 when the X server does not say.
xcb_timestamp_t atrasoDaRepeticao(xcb_connection_t *c)
{
    xcb_xkb_use_extension_reply_t *uso =
        xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    const bool tem = uso && uso->supported;
    std::free(uso);
    if (!tem)
        return 0;
    xcb_xkb_get_controls_reply_t *r = xcb_xkb_get_controls_reply(c, xcb_xkb_get_controls(c, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    const xcb_timestamp_t atraso = r ? r->repeatDelay : 0;
    std::free(r);
    return atraso;
}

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

QWindow *janelaX(xcb_window_t id)
{
    const auto janelas = QGuiApplication::allWindows();
    for (QWindow *w : janelas)
        if (w->handle() && xcb_window_t(w->winId()) == id)
            return w;
    return nullptr;
}

// Another window is modal and `w` is not it nor shown over it: the toolkit sends it no input.
bool bloqueada(const QWindow *w)
{
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!modal || !w)
        return false;
    for (const QWindow *p = w; p; p = p->parent(QWindow::IncludeTransients))
        if (p == modal)
            return false;
    return true;
}

// The one rule for a window that takes input now: on screen, not closing, not blocked by a modal window.
bool tomaEntrada(const QWindow *w)
{
    if (!w || !w->isVisible() || bloqueada(w))
        return false;
    const QWidget *j = janelaDe(w);
    return !j || !FechamentoComecou(*j);
}

// The window the keyboard goes to: the one that has the X input focus (the toolkit hands a key to it), or
// without X the one Qt has active.
QWindow *janelaDoTeclado()
{
    xcb_connection_t *c = conexaoX();
    if (!c)
        return QGuiApplication::focusWindow();
    xcb_window_t foco = XCB_NONE;
    return donoDoFoco(c, foco) == DonoDoFoco::Programa ? janelaX(foco) : nullptr;
}

// Before a modal window that has the keyboard leaves the screen: the X input focus to the window it was
// shown over, so that the keys typed after the one that closed it go there and not to no window.
void passaFocoX(QWidget &fechando)
{
    xcb_connection_t *c = conexaoX();
    if (!c || !fechando.isWindow() || !fechando.isModal() || !fechando.isVisible() || TerminoPedido())
        return;
    QWidget *pai = fechando.parentWidget();
    QWidget *sob = pai ? pai->window() : nullptr;
    if (!sob || !sob->isVisible() || sob->isMinimized() || FechamentoComecou(*sob) || !sob->internalWinId())
        return;
    xcb_window_t foco = XCB_NONE;
    if (donoDoFoco(c, foco) == DonoDoFoco::Outro)
        return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(sob->internalWinId()), XCB_CURRENT_TIME);
    xcb_flush(c);
}

// A mouse button as the XInput 2 extension sends it (the toolkit's mouse on X11), up to what a click needs;
// xcb puts the full sequence number after the first 32 bytes.
struct BotaoXI2 {
    uint8_t response_type;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t event_type;
    uint16_t deviceid;
    uint32_t time;
    uint32_t detail;
    uint32_t root;
    uint32_t event;
    uint32_t child;
    uint32_t full_sequence;
    int32_t root_x, root_y, event_x, event_y; // 16.16 fixed point
    uint16_t buttons_len;
    uint16_t valuators_len;
    uint16_t sourceid;
    uint8_t pad0[2];
    uint32_t flags;
    uint32_t mods_base, mods_latched, mods_locked, mods_effective;
};
constexpr uint16_t kXI2Pressiona = 4;
constexpr uint16_t kXI2Solta = 5;

// A held key or mouse button. On X11 the event as the server sent it, as a core key or button event, handed
// back through the server so that the toolkit reads it as any event typed then (its keyboard map, its
// accelerators, a double click). Without X a key a caller held, handed to the window as it is.
struct Retida {
    xcb_key_press_event_t x{}; // a button event has the same layout
    std::shared_ptr<QKeyEvent> tecla;
    bool clique() const
    {
        const uint8_t t = x.response_type & 0x7f;
        return t == XCB_BUTTON_PRESS || t == XCB_BUTTON_RELEASE;
    }
};

// Key presses and releases and the presses and releases of the mouse's buttons (not the wheel's steps)
// from the moment they reach the program until a window takes them, in one queue, in the order given.
//
// The toolkit reads every event waiting before it hands the first to its window, and drops the input for a
// window that a modal window blocks by then: the keys behind a click that opens a window, or behind a Tab
// whose check shows a box, would be addressed to the window under it and lost. So one at a time goes on:
// an event that comes before the one let through has been handed over (a pass of the loop has run since),
// or while events are held, or whose window takes no input now (closing, blocked), is held, decided once,
// there. The held ones are handed back one at a time, each once what the one before set going has run:
// a key to the window that has the keyboard once it takes input (a box a key opened, once it has the
// keyboard; the window under a box that closed); a click to the window it was made on, or to nothing when
// that window takes no input by then, as when made slowly. Not while a long operation lets events run: its
// own rule decides then (Progresso::aceitaEntrada, QtProgresso holds the keys of its window here). Keys
// that find no window within kEsperaTeclasMs are dropped (the user went to another program).
class Retencao : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Retencao(QCoreApplication *app) : QObject(app)
    {
        app->installEventFilter(this);
        // An event handed back that never comes (its window gone in between): the others go on.
        m_semVolta.setSingleShot(true);
        m_semVolta.setInterval(kEsperaTeclasMs);
        connect(&m_semVolta, &QTimer::timeout, this, [this] {
            m_voo.reset();
            passo();
        });
        if (xcb_connection_t *c = conexaoX()) {
            static constexpr char nome[] = "XInputExtension";
            if (auto *r = xcb_query_extension_reply(c, xcb_query_extension(c, sizeof nome - 1, nome), nullptr)) {
                m_xi = r->present ? r->major_opcode : 0;
                std::free(r);
            }
            m_atrasoDaRepeticao = atrasoDaRepeticao(c);
            app->installNativeEventFilter(this);
        }
    }
    ~Retencao() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }
    Retencao(const Retencao &) = delete;
    Retencao &operator=(const Retencao &) = delete;

    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
    {
        xcb_key_press_event_t e;
        if (tipo != "xcb_generic_event_t" || !entrada(*static_cast<const xcb_generic_event_t *>(mensagem), e))
            return false;
        if (m_voo && devolvida(e)) {
            m_voo.reset();
            m_semVolta.stop();
            if (!tomaEntrada(janelaX(e.event))) { // blocked on its way back: first again
                m_fila.prepend({e, nullptr});
                agenda(10);
                return true;
            }
            passa();
            return false;
        }
        if ((e.response_type & 0x7f) == XCB_KEY_PRESS || (e.response_type & 0x7f) == XCB_KEY_RELEASE)
            leTecla(*static_cast<xcb_key_press_event_t *>(mensagem), e);
        if (Progresso::emExecucao())
            return false;
        if (m_voo || m_barreira || !m_fila.isEmpty() || !tomaEntrada(janelaX(e.event))) {
            retem({e, nullptr});
            return true;
        }
        passa();
        return false;
    }

    void retem(Retida r)
    {
        if (m_fila.isEmpty())
            m_semDestino.start();
        m_fila.append(std::move(r));
        agenda(0);
    }

    bool ocupada() const { return !m_fila.isEmpty() || m_voo; }
    void descarta() { m_fila.clear(); }

protected:
    bool eventFilter(QObject *receptor, QEvent *evento) override
    {
        // Sent before the window leaves the screen; a close refused gives the focus back through the
        // toolkit, which hands a blocked window's focus on to the modal window.
        if (evento->type() == QEvent::Close && receptor->isWidgetType())
            passaFocoX(*static_cast<QWidget *>(receptor));
        return false;
    }

private:
    // `ev` as a core key or button event when it is a key or a mouse button pressed or let go.
    bool entrada(const xcb_generic_event_t &ev, xcb_key_press_event_t &e) const
    {
        const uint8_t t = ev.response_type & 0x7f;
        if (t == XCB_KEY_PRESS || t == XCB_KEY_RELEASE || t == XCB_BUTTON_PRESS || t == XCB_BUTTON_RELEASE) {
            e = reinterpret_cast<const xcb_key_press_event_t &>(ev);
            return t <= XCB_KEY_RELEASE || e.detail <= 3;
        }
        const auto &b = reinterpret_cast<const BotaoXI2 &>(ev);
        // The same button comes from the device that made it too (its id its own source), which the toolkit
        // leaves aside for the pointer's.
        if (t != XCB_GE_GENERIC || !m_xi || b.extension != m_xi || (b.event_type != kXI2Pressiona && b.event_type != kXI2Solta) ||
            b.detail > 3 || b.deviceid == b.sourceid)
            return false;
        e = {};
        const bool pressiona = b.event_type == kXI2Pressiona;
        e.response_type = pressiona ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
        e.detail = xcb_keycode_t(b.detail);
        e.time = b.time;
        e.root = b.root;
        e.event = b.event;
        e.root_x = int16_t(b.root_x >> 16);
        e.root_y = int16_t(b.root_y >> 16);
        e.event_x = int16_t(b.event_x >> 16);
        e.event_y = int16_t(b.event_y >> 16);
        // The modifiers, and the button let go as down before it (the buttons' masks start at bit 8).
        e.state = uint16_t((b.mods_effective & 0xff) | (pressiona ? 0 : 0x80u << b.detail));
        e.same_screen = 1;
        return true;
    }

    // The X server repeats a key held down as a release and a press at the same time, and the toolkit reads
    // a release followed, among the events it has read, by a press of its key at its time as a repeat (and
    // the press too): a button does not click. Keys typed in one burst can come the same way, a key let go
    // and pressed again within a millisecond, and the toolkit looks at the press behind the release before
    // it has been decided here: whether Space, Space on a button clicked it once or twice went by when the
    // events came in. A release that comes sooner after the press of its key than the repeat could (the
    // repeat starts once a key has been held for the keyboard's delay, and goes on from a press the repeat
    // made) is let go a millisecond earlier, `x` the event the toolkit reads, so that no press matches it.
    void leTecla(xcb_key_press_event_t &x, xcb_key_press_event_t &e)
    {
        const uint8_t k = e.detail;
        if ((e.response_type & 0x7f) == XCB_KEY_PRESS) {
            if (!m_repete[k] || e.time != m_soltaEm[k]) // not a press the repeat made
                m_pressionadaEm[k] = e.time;
            return;
        }
        m_soltaEm[k] = e.time;
        m_repete[k] = e.time - m_pressionadaEm[k] >= m_atrasoDaRepeticao;
        if (!m_repete[k])
            x.time = --e.time;
    }

    bool devolvida(const xcb_key_press_event_t &e) const
    {
        return (e.response_type & 0x80) && (e.response_type & 0x7f) == (m_voo->response_type & 0x7f) &&
               e.detail == m_voo->detail && e.time == m_voo->time && e.event == m_voo->event;
    }

    // Lets an event go on to its window; the next waits until the loop has run once more.
    void passa()
    {
        m_barreira = true;
        QTimer::singleShot(0, this, [this] {
            m_barreira = false;
            passo();
        });
    }

    void agenda(int ms)
    {
        if (m_agendado)
            return;
        m_agendado = true;
        QTimer::singleShot(ms, this, [this] {
            m_agendado = false;
            passo();
        });
    }

    void passo()
    {
        if (m_fila.isEmpty() || m_barreira || m_voo)
            return;
        if (Progresso::emExecucao()) {
            m_semDestino.restart();
            agenda(10);
            return;
        }
        const bool clique = m_fila.first().clique();
        QWindow *alvo = clique ? janelaX(m_fila.first().x.event) : janelaDoTeclado();
        if (!tomaEntrada(alvo)) {
            if (clique) { // made on a window that takes no input by now: reaches nothing, as then
                m_fila.removeFirst();
                agenda(0);
            } else if (m_semDestino.elapsed() > kEsperaTeclasMs) {
                m_fila.clear();
            } else {
                agenda(10);
            }
            return;
        }
        const Retida r = m_fila.takeFirst();
        m_semDestino.restart();
        if (r.tecla) {
            passa();
            QCoreApplication::sendEvent(alvo, r.tecla.get());
            return;
        }
        xcb_connection_t *c = conexaoX();
        xcb_key_press_event_t e = r.x;
        e.event = xcb_window_t(alvo->winId());
        e.child = XCB_NONE;
        xcb_send_event(c, 0, e.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e));
        xcb_flush(c);
        m_voo = e;
        m_semVolta.start();
    }

    QList<Retida> m_fila;                      // held, in the order given
    std::optional<xcb_key_press_event_t> m_voo; // handed back through the server, not read again yet
    QTimer m_semVolta;                          // since `m_voo` was handed back
    bool m_barreira = false; // an event was let through, and the loop has not run since
    bool m_agendado = false;
    QElapsedTimer m_semDestino; // since the events held last found a window
    uint8_t m_xi = 0;           // the XInput extension's opcode
    xcb_timestamp_t m_atrasoDaRepeticao = 0;
    // Of each key code: when it was last pressed (not by the repeat), when last let go, and whether that
    // release may have been the repeat's.
    std::array<xcb_timestamp_t, 256> m_pressionadaEm{};
    std::array<xcb_timestamp_t, 256> m_soltaEm{};
    std::array<bool, 256> m_repete{};
};

QPointer<Retencao> g_retencao;

} // namespace

void InstalaTeclasRetidas()
{
    if (g_retencao || !qApp)
        return;
    g_retencao = new Retencao(qApp);
    DefineDescarteEntradaRetida([] {
        if (g_retencao)
            g_retencao->descarta();
    });
}

void RetemTecla(const QKeyEvent &tecla)
{
    InstalaTeclasRetidas();
    Retida r;
    xcb_connection_t *c = conexaoX();
    if (c && tecla.nativeScanCode() != 0) {
        // As the server sent it: its key code, modifiers and time.
        r.x.response_type = tecla.type() == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        r.x.detail = xcb_keycode_t(tecla.nativeScanCode());
        r.x.state = uint16_t(tecla.nativeModifiers());
        r.x.time = xcb_timestamp_t(tecla.timestamp());
        r.x.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        r.x.same_screen = 1;
    } else {
        r.tecla.reset(static_cast<QKeyEvent *>(tecla.clone()));
    }
    g_retencao->retem(std::move(r));
}

bool TeclasRetidas() { return g_retencao && g_retencao->ocupada(); }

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
