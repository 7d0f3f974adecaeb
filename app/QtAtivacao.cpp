#include "app/QtAtivacao.h"

#include "app/QtAplicacao.h"
#include "app/QtConexaoX.h"
#include "app/QtPortaoSaida.h"
#include "app/base/Progresso.h"

#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include <X11/extensions/XI2.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
// xkb.h names a field `explicit`, which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

// The toolkit's own door for an event the window system gave (QCoreApplication befriends it): a wheel held
// and handed back goes on as the toolkit delivers one given then, to the control under the pointer and, when
// that control ignores it, on to its parents (a caption in a scrolling body); an event sent by the program
// stops at the control.
bool qt_sendSpontaneousEvent(QObject *receptor, QEvent *evento);
bool qt_sendSpontaneousEvent(QObject *receptor, QEvent *evento)
{
    return QCoreApplication::sendSpontaneousEvent(receptor, evento);
}

namespace gdvorn {

namespace {

// After the first look: Qt waits 400 ms for a focus to come back before it takes the activation away, and
// a window manager on a loaded machine takes its time to move the focus.
constexpr int kOlhaDeNovoMs[] = {500, 1000, 2000};

enum class DonoDoFoco { Programa, Ninguem, Outro };

// The window that the window manager names as its own (where openbox parks the focus it gives no client),
// XCB_NONE when no window manager runs.
xcb_window_t janelaDoGerenciador(xcb_connection_t *c, xcb_window_t raiz)
{
    const xcb_atom_t verifica = AtomoX(c, "_NET_SUPPORTING_WM_CHECK");
    xcb_window_t janela = XCB_NONE;
    if (verifica != XCB_ATOM_NONE) {
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, verifica, XCB_ATOM_WINDOW, 0, 1), nullptr);
        if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
            janela = *static_cast<const xcb_window_t *>(xcb_get_property_value(r));
        std::free(r);
    }
    return janela;
}

// `janela` is of no client: neither it nor a window around it is the window of a program that the window
// manager looks after (it marks each with WM_STATE). A window manager's own windows are such: metacity and
// kwin park the focus they give no client on one of them, openbox on its check window.
bool deNenhumCliente(xcb_connection_t *c, xcb_window_t janela)
{
    while (janela != XCB_NONE) {
        if (EstadoNoGerenciador(c, janela))
            return false;
        xcb_query_tree_reply_t *r = xcb_query_tree_reply(c, xcb_query_tree(c, janela), nullptr);
        if (!r)
            return false; // gone: nothing to say of it
        janela = r->parent;
        std::free(r);
    }
    return true;
}

// Whose the X input focus is: this program's (an id the server gave this connection, of a window shown,
// hidden or gone), nobody's (none, the pointer's root, a root window, a window of no client while a window
// manager runs), or another program's.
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
    for (xcb_screen_iterator_t tela = xcb_setup_roots_iterator(setup); tela.rem; xcb_screen_next(&tela)) {
        if (foco == tela.data->root)
            return DonoDoFoco::Ninguem;
        const xcb_window_t gerenciador = janelaDoGerenciador(c, tela.data->root);
        // Without a window manager no window is marked as a client's: every other window is a program's.
        if (foco == gerenciador || (gerenciador != XCB_NONE && deNenhumCliente(c, foco)))
            return DonoDoFoco::Ninguem;
    }
    return DonoDoFoco::Outro;
}

// The window to activate, or none: Qt has an active window, another program has the keyboard, or the window
// is blocked by a modal window.
QWidget *aAtivar(QWidget *sob)
{
    if (TerminoPedido() || QGuiApplication::focusWindow())
        return nullptr;
    xcb_connection_t *c = ConexaoX();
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

uint16_t u16(const uint8_t *p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// XIQueryDevice, the request that describes the devices.
constexpr uint8_t kXIDescreveDispositivos = 48;

// The scroll valuators of each device (their numbers, by the device's id), as the X server describes them:
// a wheel or a touchpad under libinput or evdev reports its scrolling as the motion of such a valuator.
QHash<uint16_t, QList<uint16_t>> valuadoresDeRolagem(xcb_connection_t *c)
{
    static xcb_extension_t xinput = {"XInputExtension", 0};
    const xcb_protocol_request_t pedido = {2, &xinput, kXIDescreveDispositivos, 0};
    uint8_t corpo[8] = {}; // the header, which xcb fills, then XIAllDevices and a pad
    iovec partes[4] = {};
    partes[2].iov_base = corpo;
    partes[2].iov_len = sizeof corpo;
    const unsigned int sequencia = xcb_send_request(c, 0, partes + 2, &pedido);
    QHash<uint16_t, QList<uint16_t>> rolagem;
    auto *r = static_cast<uint8_t *>(xcb_wait_for_reply(c, sequencia, nullptr));
    if (!r)
        return rolagem;
    uint32_t comprimento;
    std::memcpy(&comprimento, r + 4, sizeof comprimento);
    const uint8_t *p = r + 32;
    const uint8_t *const fim = p + size_t(comprimento) * 4;
    for (int d = u16(r + 8); d > 0 && p + 12 <= fim; --d) {
        const uint16_t dispositivo = u16(p);
        int classes = u16(p + 6);
        p += 12 + ((u16(p + 8) + 3u) & ~3u); // the device, its name
        for (; classes > 0 && p + 8 <= fim; --classes) {
            const size_t tamanho = size_t(u16(p + 2)) * 4;
            if (tamanho < 8)
                break;
            if (u16(p) == XIScrollClass)
                rolagem[dispositivo].append(u16(p + 6));
            p += tamanho;
        }
    }
    std::free(r);
    return rolagem;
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

// Another window is modal and `w` is not it nor shown over it: the toolkit sends it no input. A popup and a
// tip it never blocks: a drag's picture is one, and holds the pointer while the drag runs (its release ends it).
bool bloqueada(const QWindow *w)
{
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!modal || !w || w->type() == Qt::Popup || w->type() == Qt::ToolTip)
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
    xcb_connection_t *c = ConexaoX();
    if (!c)
        return QGuiApplication::focusWindow();
    xcb_window_t foco = XCB_NONE;
    return donoDoFoco(c, foco) == DonoDoFoco::Programa ? janelaX(foco) : nullptr;
}

// Before a modal window that has the keyboard leaves the screen: the X input focus to the window it was
// shown over, so that the keys typed after the one that closed it go there and not to no window.
void passaFocoX(QWidget &fechando)
{
    xcb_connection_t *c = ConexaoX();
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

// A device event of the XInput 2 extension (the toolkit's mouse on X11: a button, a motion), up to its
// group; xcb puts the full sequence number after the first 32 bytes. The masks of the buttons down and of
// the valuators set follow, then the value of each valuator set.
struct EventoXI2 {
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
    uint8_t group[4];
};
// The mouse's buttons 1-3; 4-7 are the wheel's steps (up, down, left, right).
constexpr uint8_t kUltimoBotao = 3;
constexpr uint8_t kUltimoPassoDaRoda = 7;
constexpr xcb_keysym_t kEscape = 0xff1b;

// A held key, mouse button, wheel step or close request. On X11 the event as the server sent it, a key or
// button as a core event, handed back through the server so that the toolkit reads it as any event given then
// (its keyboard map, its accelerators, a double click). The wheel the toolkit reads from the XInput
// extension's events alone, which no client can send, and keeps its own count of a scroll valuator's
// position: the event it reads a step from is let on to it, held at its place in the queue as `x` (a motion,
// its window, time and position), and the wheel event the toolkit makes of it is held there as `roda`, to
// be handed back as it is. Without X a key a caller held, handed to the window as it is.
struct Retida {
    union {
        xcb_key_press_event_t x{}; // a button event has the same layout
        xcb_client_message_event_t fecha;
    };
    std::shared_ptr<QKeyEvent> tecla;
    bool daPonte = false; // `tecla` is a key the reader's bridge handed back, at its place
    bool daRoda = false;
    std::shared_ptr<QWheelEvent> roda;
    quint64 ordem = 0; // the count of events held before it

    uint8_t tipo() const { return x.response_type & 0x7f; }
    bool pedeFechar() const { return tipo() == XCB_CLIENT_MESSAGE; }
    bool botao() const { return tipo() == XCB_BUTTON_PRESS || tipo() == XCB_BUTTON_RELEASE; }
    bool deTeclado() const { return tipo() == XCB_KEY_PRESS || tipo() == XCB_KEY_RELEASE; }
    // A click, a wheel step and a close go to the window they were given on; a key to the keyboard's.
    bool daSuaJanela() const { return botao() || pedeFechar() || daRoda; }
    xcb_window_t janela() const { return pedeFechar() ? fecha.window : x.event; }
};

// Key presses and releases, the presses and releases of the mouse's buttons, the wheel's steps (the events
// the toolkit reads them from) and the window manager's requests to close a window, from the moment they
// reach the program until a window takes them, in one queue, in the order given.
//
// The toolkit reads every event waiting before it hands the first to its window, and drops the input for a
// window that a modal window blocks by then: the keys behind a click that opens a window, or behind a Tab
// whose check shows a box, would be addressed to the window under it and lost; a close request read with
// keys given before it would show its question before they reach their field, and they would answer it.
// So one at a time goes on: an event that comes before the one let through has been handed over (a pass of
// the loop has run since), or while events are held, or whose window takes no input now (closing, blocked),
// is held, decided once, there. The held ones are handed back one at a time, each once what the one before
// set going has run: a key to the window that has the keyboard once it takes input (a box a key opened, once
// it has the keyboard; the window under a box that closed); a click, a wheel step or a close to the window
// it was given on, or to nothing when that window takes no input by then, as when given slowly.
// While a long operation lets events run, the input that its rule lets act now goes on at once
// (Progresso::aceitaNaExecucao: Esc and a click on the cancel button of QtProgresso's window, a box over
// it); the rest is held, and handed back once the operation is over. Keys that find no window within
// kEsperaTeclasMs are dropped (the user went to another program).
class Retencao : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Retencao(QCoreApplication *app) : QObject(app)
    {
        app->installEventFilter(this);
        app->installEventFilter(&m_vigia);
        m_ponteRelogio.setInterval(10);
        connect(&m_ponteRelogio, &QTimer::timeout, this, [this] { passaOTempoDaPonte(); });
        // An event handed back that never comes (its window gone in between): the others go on.
        m_semVolta.setSingleShot(true);
        m_semVolta.setInterval(kEsperaTeclasMs);
        connect(&m_semVolta, &QTimer::timeout, this, [this] {
            m_voo.reset();
            passo();
        });
        if (xcb_connection_t *c = ConexaoX()) {
            static constexpr char nome[] = "XInputExtension";
            if (auto *r = xcb_query_extension_reply(c, xcb_query_extension(c, sizeof nome - 1, nome), nullptr)) {
                m_xi = r->present ? r->major_opcode : 0;
                std::free(r);
            }
            m_atrasoDaRepeticao = atrasoDaRepeticao(c);
            m_protocolos = AtomoX(c, "WM_PROTOCOLS", false);
            m_fechaJanela = AtomoX(c, "WM_DELETE_WINDOW", false);
            // The toolkit drops a pointer's motion when another follows it among the events it has read, before
            // any filter sees it: a step of the wheel that a scroll valuator's motion reports, followed by the
            // pointer moving, would be lost whole (the next motion does not carry the valuator).
            QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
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
        Retida r;
        if (tipo != "xcb_generic_event_t" || !entrada(*static_cast<const xcb_generic_event_t *>(mensagem), r))
            return false;
        if (r.deTeclado() && QAccessible::isActive())
            QCoreApplication::instance()->installEventFilter(&m_vigia); // before the bridge's, which may be newer
        if (m_voo && devolvida(r)) {
            m_voo.reset();
            m_semVolta.stop();
            if (!tomaEntrada(janelaX(r.janela()))) { // blocked on its way back: first again
                m_fila.prepend(r);
                agenda(10);
                return true;
            }
            passa();
            return false;
        }
        if (r.deTeclado())
            leTecla(*static_cast<xcb_key_press_event_t *>(mensagem), r.x);
        if (DescartandoEntrada()) // dropped by the toolkit's filter
            return livre(r);
        const bool execucao = Progresso::emExecucao();
        if (execucao && aceitaNaExecucao(r))
            return livre(r);
        if (espera(r, execucao)) {
            const bool roda = r.daRoda;
            retem(std::move(r));
            if (!roda)
                return true;
            // The toolkit reads its wheel from it, in this pass of the loop: held at its place once made.
            QTimer::singleShot(0, this, [this, ate = m_retidas] {
                m_rodaLidaAte = std::max(m_rodaLidaAte, ate);
                passo();
            });
            return false;
        }
        passa();
        return livre(r);
    }

    // Holds `r` at the end of the queue, or at `lugar`.
    void retem(Retida r, qsizetype lugar = -1)
    {
        if (m_fila.isEmpty())
            m_semDestino.start();
        r.ordem = ++m_retidas;
        m_fila.insert(lugar < 0 ? m_fila.size() : lugar, std::move(r));
        agenda(0);
    }

    void retemTecla(const QKeyEvent &tecla)
    {
        Retida r;
        r.tecla.reset(static_cast<QKeyEvent *>(tecla.clone()));
        retem(std::move(r));
    }

    bool ocupada() { return !m_fila.isEmpty() || m_voo || naPonte(); }
    void descarta() { m_fila.clear(); }

protected:
    bool eventFilter(QObject *receptor, QEvent *evento) override
    {
        // Sent before the window leaves the screen; a close refused gives the focus back through the
        // toolkit, which hands a blocked window's focus on to the modal window.
        if (evento->type() == QEvent::Close && receptor->isWidgetType())
            passaFocoX(*static_cast<QWidget *>(receptor));
        if (evento->type() == QEvent::Show && receptor->isWidgetType())
            abertaPelaEntrada(*static_cast<QWidget *>(receptor));
        if (evento->type() == QEvent::Wheel && evento->spontaneous() && receptor->isWindowType() && evento != m_devolvendo)
            return retemRoda(*static_cast<QWindow *>(receptor), *static_cast<QWheelEvent *>(evento));
        return false;
    }

private:
    // ---- The reader's bridge. With a reader listening, Qt's bridge to it takes each key the toolkit hands a
    // window (in a filter of the application, before any filter older than its own), asks the reader through its
    // registry and posts the key back to that window once the reader has answered (within its own wait for the
    // answer, a tenth of a second), or drops it (the reader took it, or the window is gone). A key in the bridge
    // keeps its place: what comes behind it waits until it is back. `m_vigia`, put before the bridge's filter
    // each time a key goes on, sees each key go in and come back.
    struct Vigia : QObject {
        explicit Vigia(Retencao &r) : r(r) {}
        bool eventFilter(QObject *receptor, QEvent *evento) override { return r.vigia(receptor, evento); }
        Retencao &r;
    };
    struct NaPonte {
        QPointer<QObject> janela;
        QEvent::Type tipo;
        quint32 codigo;
        const QEvent *evento; // while the toolkit hands it on
    };

    bool vigia(QObject *receptor, QEvent *evento)
    {
        const QEvent::Type t = evento->type();
        if ((t != QEvent::KeyPress && t != QEvent::KeyRelease) || !QAccessible::isActive())
            return false;
        const auto &tecla = *static_cast<const QKeyEvent *>(evento);
        if (evento->spontaneous()) {
            if (receptor->isWindowType()) { // into the bridge, unless it lets the key by
                if (m_ponte.isEmpty()) {
                    m_ponteEspera = 0;
                    m_ponteVisto.start();
                    m_ponteRelogio.start();
                }
                m_ponte.append({receptor, t, tecla.nativeScanCode(), evento});
                QTimer::singleShot(0, this, [this] {
                    for (NaPonte &p : m_ponte)
                        p.evento = nullptr;
                });
            } else if (!m_ponte.isEmpty() && m_ponte.constLast().evento == evento) { // let by, on to the control
                m_ponte.removeLast();
                agenda(0);
            }
            return false;
        }
        if (!receptor->isWindowType())
            return false;
        // Posted back (only the bridge posts keys to a window while it is active; without it a key posted there
        // is the program's own, or a test's, and is left to the toolkit). The keys before it that have not
        // come back were dropped.
        qsizetype i = 0;
        while (i < m_ponte.size() && (m_ponte.at(i).tipo != t || m_ponte.at(i).codigo != tecla.nativeScanCode()))
            ++i;
        const bool contada = i < m_ponte.size();
        if (contada) {
            m_ponte.remove(0, i + 1);
            m_ponteEspera = 0;
            agenda(0);
        }
        // The keys the bridge handed back before it and that wait for a window are ahead of it.
        qsizetype lugar = 0;
        while (contada && lugar < m_fila.size() && m_fila.at(lugar).daPonte)
            ++lugar;
        if (tomaEntrada(static_cast<QWindow *>(receptor)) && lugar == 0) {
            if (contada)
                passa();
            return false;
        }
        // Its window takes no input by now (a menu or a box the key before it closed): it goes where the
        // keyboard is, at its place (a key not seen going in, behind the input held), as any key typed then.
        Retida r;
        r.tecla.reset(static_cast<QKeyEvent *>(tecla.clone()));
        r.daPonte = contada;
        retem(std::move(r), contada ? lugar : -1);
        return true;
    }

    // A key is in the bridge, its window still there: the bridge hands it back or drops it within its own wait
    // for the reader; one not back after kPonteMs of the program's running (not of a stop) was dropped.
    bool naPonte()
    {
        while (!m_ponte.isEmpty() && !m_ponte.constFirst().janela)
            m_ponte.removeFirst();
        if (m_ponte.isEmpty())
            m_ponteRelogio.stop();
        return !m_ponte.isEmpty();
    }

    void passaOTempoDaPonte()
    {
        m_ponteEspera += std::min<qint64>(m_ponteVisto.restart(), 50);
        if (m_ponteEspera > kPonteMs)
            m_ponte.clear();
        if (!naPonte())
            agenda(0);
    }

    // Whether `r`, given now, waits: the states of the table of "The input queue" (docs/architecture.md) in
    // which input is held. In every other it goes on untouched.
    bool espera(const Retida &r, bool execucao)
    {
        return execucao                           // a run lets events run: what its rule lets act went on above
               || m_voo || m_barreira             // an event let on has not been handled yet (a burst)
               || naPonte()                       // a key is in the reader's bridge
               || !m_fila.isEmpty()               // input held before it
               || aCaminhoDoTeclado()             // a window the input opened is on its way to the keyboard
               || !tomaEntrada(janelaX(r.janela())); // its window is closing or blocked (a box opening, a check)
    }

    // `r` goes on to the toolkit: a wheel's event is remembered until the toolkit has made its wheel of it.
    bool livre(const Retida &r)
    {
        if (r.daRoda) {
            m_rodasLivres.append(r);
            if (m_rodasLivres.size() > kRodasLivres) // the oldest the toolkit made no wheel of
                m_rodasLivres.removeFirst();
        }
        return false;
    }

    // A window shown while the input let on last is being handled (a key that opens it, a click): the keys
    // typed behind that input are that window's once it has the keyboard, as given slowly. A window that
    // takes no activation (a popup, a tip, a splash) is not waited for.
    void abertaPelaEntrada(QWidget &w)
    {
        if (!m_barreira || !w.isWindow() || w.testAttribute(Qt::WA_ShowWithoutActivating) ||
            (w.windowFlags() & Qt::WindowDoesNotAcceptFocus) ||
            (w.windowType() != Qt::Window && w.windowType() != Qt::Dialog) || !w.windowHandle())
            return;
        m_aberta = w.windowHandle();
        m_abertaHa.start();
    }

    // A window a key or a click opened is on its way to the keyboard: on screen, the X input focus not on it
    // yet, for at most kEsperaTeclasMs (a window manager that never gives it).
    bool aCaminhoDoTeclado()
    {
        if (!m_aberta)
            return false;
        if (m_aberta->isVisible() && m_abertaHa.elapsed() < kEsperaTeclasMs && janelaDoTeclado() != m_aberta)
            return true;
        m_aberta.clear();
        return false;
    }

    // `ev` as `r` when it is a key or a mouse button pressed or let go, an event the toolkit reads a step of
    // the wheel from, or a close request.
    bool entrada(const xcb_generic_event_t &ev, Retida &r)
    {
        const uint8_t t = ev.response_type & 0x7f;
        if (t == XCB_KEY_PRESS || t == XCB_KEY_RELEASE || t == XCB_BUTTON_PRESS || t == XCB_BUTTON_RELEASE) {
            r.x = reinterpret_cast<const xcb_key_press_event_t &>(ev);
            return t <= XCB_KEY_RELEASE || r.x.detail <= kUltimoBotao;
        }
        if (t == XCB_CLIENT_MESSAGE) {
            r.fecha = reinterpret_cast<const xcb_client_message_event_t &>(ev);
            return m_fechaJanela != XCB_ATOM_NONE && r.fecha.format == 32 && r.fecha.type == m_protocolos &&
                   r.fecha.data.data32[0] == m_fechaJanela;
        }
        const auto &b = reinterpret_cast<const EventoXI2 &>(ev);
        if (t != XCB_GE_GENERIC || !m_xi || b.extension != m_xi)
            return false;
        if (b.event_type == XI_HierarchyChanged || b.event_type == XI_DeviceChanged) {
            m_rolagem.reset(); // a device added, taken away or described anew
            return false;
        }
        // The same event comes from the device that made it too (its id its own source), which the toolkit
        // leaves aside for the pointer's.
        if ((b.event_type != XI_ButtonPress && b.event_type != XI_ButtonRelease && b.event_type != XI_Motion) ||
            b.deviceid == b.sourceid)
            return false;
        // The toolkit's wheel: the motion of a scroll valuator, or, from a device that has none, a wheel's
        // button let go. The buttons that the server makes of a scroll valuator's motion (marked emulated)
        // it reads nothing from, nor from a wheel's button pressed.
        if (b.event_type == XI_Motion ? !deRolagem(b)
                                      : b.detail > kUltimoPassoDaRoda ||
                                            (b.detail > kUltimoBotao &&
                                             (b.event_type == XI_ButtonPress || (b.flags & XIPointerEmulated))))
            return false;
        xcb_key_press_event_t &e = r.x;
        const bool pressiona = b.event_type == XI_ButtonPress;
        r.daRoda = b.event_type == XI_Motion || b.detail > kUltimoBotao;
        e.response_type = r.daRoda ? XCB_MOTION_NOTIFY : pressiona ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
        e.detail = r.daRoda ? 0 : xcb_keycode_t(b.detail);
        e.time = b.time;
        e.root = b.root;
        e.event = b.event;
        e.root_x = int16_t(b.root_x >> 16);
        e.root_y = int16_t(b.root_y >> 16);
        e.event_x = int16_t(b.event_x >> 16);
        e.event_y = int16_t(b.event_y >> 16);
        // The modifiers, and the button let go as down before it (the buttons' masks start at bit 8).
        e.state = uint16_t((b.mods_effective & 0xff) | (pressiona || r.daRoda ? 0 : 0x80u << b.detail));
        e.same_screen = 1;
        return true;
    }

    // The motion `b` moves a scroll valuator of the device that made it.
    bool deRolagem(const EventoXI2 &b)
    {
        if (!m_rolagem)
            m_rolagem = valuadoresDeRolagem(ConexaoX());
        const auto valuadores = m_rolagem->constFind(b.sourceid);
        if (valuadores == m_rolagem->cend())
            return false;
        // The mask of the valuators set follows the buttons' mask, within the event's length.
        const size_t inicio = sizeof(EventoXI2) + size_t(b.buttons_len) * 4;
        const size_t bytes = size_t(b.valuators_len) * 4;
        if (inicio + bytes > 36 + size_t(b.length) * 4)
            return false;
        const auto *mascara = reinterpret_cast<const uint8_t *>(&b) + inicio;
        for (uint16_t v : *valuadores)
            if (v / 8u < bytes && (mascara[v / 8] & (1u << (v % 8))))
                return true;
        return false;
    }

    // The toolkit's wheel event, made of an event read here, to `janela`: held at that event's place when it
    // was held. One made of an event not read as the wheel's (a device described anew since) waits behind the
    // input held.
    bool retemRoda(QWindow &janela, const QWheelEvent &roda)
    {
        const xcb_window_t id = janela.handle() ? xcb_window_t(janela.winId()) : XCB_NONE;
        const auto dela = [&](const Retida &r) {
            return r.daRoda && !r.roda && r.x.time == roda.timestamp() && r.x.event == id;
        };
        // The toolkit makes the wheels in the order it read their events: those let on before it made none.
        for (qsizetype i = 0; i < m_rodasLivres.size(); ++i) {
            if (dela(m_rodasLivres.at(i))) {
                m_rodasLivres.remove(0, i + 1);
                return false;
            }
        }
        for (Retida &r : m_fila) {
            if (dela(r)) {
                r.roda.reset(roda.clone());
                agenda(0);
                return true;
            }
        }
        if (!ocupada())
            return false;
        Retida r;
        r.daRoda = true;
        r.x.response_type = XCB_MOTION_NOTIFY;
        r.x.event = id;
        r.x.time = xcb_timestamp_t(roda.timestamp());
        r.roda.reset(roda.clone());
        retem(std::move(r));
        return true;
    }

    // Whether the long operation running lets `r` act now, before the input held.
    bool aceitaNaExecucao(const Retida &r) const
    {
        QWindow *w = janelaX(r.janela());
        if (!w)
            return false;
        QWidget *j = janelaDe(w);
        QObject *receptor = j ? static_cast<QObject *>(j) : w;
        return Progresso::aceitaNaExecucao(receptor, r.deTeclado() ? (escape(r.x.detail) ? Qt::Key_Escape : Qt::Key_unknown) : 0);
    }

    // The key `codigo` is Esc in the keyboard's map.
    static bool escape(xcb_keycode_t codigo)
    {
        xcb_connection_t *c = ConexaoX();
        xcb_get_keyboard_mapping_reply_t *r = c ? xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, codigo, 1), nullptr) : nullptr;
        const bool esc = r && xcb_get_keyboard_mapping_keysyms_length(r) > 0 && xcb_get_keyboard_mapping_keysyms(r)[0] == kEscape;
        std::free(r);
        return esc;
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

    bool devolvida(const Retida &r) const
    {
        if (!(r.x.response_type & 0x80) || r.tipo() != m_voo->tipo())
            return false;
        if (r.pedeFechar()) // the window manager sends its own with the same mark: told apart by its time
            return r.fecha.window == m_voo->fecha.window &&
                   std::memcmp(&r.fecha.data, &m_voo->fecha.data, sizeof r.fecha.data) == 0;
        return r.x.detail == m_voo->x.detail && r.x.time == m_voo->x.time && r.x.event == m_voo->x.event;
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
        if (naPonte() && !m_fila.first().daPonte) // behind a key in the reader's bridge: until it is back
            return;
        if (const Retida &p = m_fila.first(); p.daRoda && !p.roda) {
            if (p.ordem <= m_rodaLidaAte) { // the toolkit read no wheel from it
                m_fila.removeFirst();
                agenda(0);
            }
            return;
        }
        const bool daSuaJanela = m_fila.first().daSuaJanela();
        if (!daSuaJanela && aCaminhoDoTeclado()) { // a key waits for the window the input before it opened
            agenda(10);
            return;
        }
        QWindow *alvo = daSuaJanela ? janelaX(m_fila.first().janela()) : janelaDoTeclado();
        if (!tomaEntrada(alvo)) {
            if (daSuaJanela) { // given on a window that takes no input by now: reaches nothing, as then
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
        if (r.tipo() == XCB_BUTTON_PRESS && alvo != m_aberta) // the user went on to another window
            m_aberta.clear();
        if (r.tecla) {
            passa();
            QCoreApplication::sendEvent(alvo, r.tecla.get());
            return;
        }
        if (r.roda) {
            passa();
            m_devolvendo = r.roda.get();
            qt_sendSpontaneousEvent(alvo, r.roda.get());
            m_devolvendo = nullptr;
            return;
        }
        xcb_connection_t *c = ConexaoX();
        Retida e = r;
        if (e.pedeFechar()) {
            e.fecha.window = xcb_window_t(alvo->winId());
        } else {
            e.x.event = xcb_window_t(alvo->winId());
            e.x.child = XCB_NONE;
        }
        xcb_send_event(c, 0, e.janela(), XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&e.x));
        xcb_flush(c);
        m_voo = e;
        m_semVolta.start();
    }

    QList<Retida> m_fila;       // held, in the order given
    Vigia m_vigia{*this};
    QList<NaPonte> m_ponte;     // the keys in the reader's bridge, in the order given
    static constexpr qint64 kPonteMs = 1000;
    qint64 m_ponteEspera = 0;   // how long the first has waited, the program running
    QElapsedTimer m_ponteVisto;
    QTimer m_ponteRelogio;
    quint64 m_retidas = 0;      // events held so far
    quint64 m_rodaLidaAte = 0;  // the wheels of the events held up to this count have been made, or never will
    // The wheel's events let on whose wheels the toolkit has not made yet, in the order read.
    QList<Retida> m_rodasLivres;
    static constexpr qsizetype kRodasLivres = 32;
    const QEvent *m_devolvendo = nullptr; // the wheel being handed back
    QPointer<QWindow> m_aberta;           // a window the input let on last opened, on its way to the keyboard
    QElapsedTimer m_abertaHa;
    // The scroll valuators of each device, read again once the devices change.
    std::optional<QHash<uint16_t, QList<uint16_t>>> m_rolagem;
    std::optional<Retida> m_voo; // handed back through the server, not read again yet
    QTimer m_semVolta;           // since `m_voo` was handed back
    bool m_barreira = false;     // an event was let through, and the loop has not run since
    bool m_agendado = false;
    QElapsedTimer m_semDestino; // since the events held last found a window
    uint8_t m_xi = 0;           // the XInput extension's opcode
    xcb_atom_t m_protocolos = XCB_ATOM_NONE;
    xcb_atom_t m_fechaJanela = XCB_ATOM_NONE;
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
    g_retencao->retemTecla(tecla);
}

bool TeclasRetidas() { return g_retencao && g_retencao->ocupada(); }

void DevolveAtivacao(QWidget &fechada)
{
    if (!ConexaoX())
        return;
    QWidget *pai = fechada.parentWidget();
    const QPointer<QWidget> sob = pai ? pai->window() : nullptr;
    olha(sob);
    for (int ms : kOlhaDeNovoMs)
        QTimer::singleShot(ms, qApp, [sob] { olha(sob); });
}

} // namespace gdvorn
