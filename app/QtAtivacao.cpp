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
int g_entregando = 0;             // a held key is being handed over now (its handler may run a loop)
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
    ++g_entregando;
    qt_handleKeyEvent(alvo, t.tipo, t.tecla, t.modificadores, t.texto, t.repetida, t.vezes);
    --g_entregando;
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

// Keys as the X server sends them, before the toolkit reads them. The toolkit reads every key waiting before
// it hands the first to its window, and sends none to a window that a modal window blocks by then: the Enter
// behind a Tab whose check shows a box would be addressed to the form and dropped, unread by the box. So one
// key at a time goes on: a key that comes before the one let through has been handed over (a pass of the
// loop has run since) waits, and is sent again, as the server sent it, once the window that has the X input
// focus is one that takes keys (on screen, not closing, not blocked by a modal window); a key sent again
// that finds its window blocked on its way back waits again, in its place.
class TeclasX : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr *) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        auto *evento = static_cast<xcb_generic_event_t *>(mensagem);
        const uint8_t t = evento->response_type & ~0x80;
        if (t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE)
            return false;
        auto *tecla = reinterpret_cast<xcb_key_press_event_t *>(evento);
        if (m_emVoo > 0 && m_envio.elapsed() > kEsperaTeclasMs)
            m_emVoo = 0; // never came back: its window gone in between
        const bool devolvida = (evento->response_type & 0x80) && m_emVoo > 0;
        if (devolvida) {
            --m_emVoo;
            if (bloqueada(janelaX(tecla->event))) {
                retem(*tecla, true);
                return true;
            }
        } else if (m_barreira || !m_retidas.isEmpty() || m_emVoo > 0 || bloqueada(janelaX(tecla->event))) {
            retem(*tecla, false);
            return true;
        }
        // On its way to its window; the next waits until the loop has run once more.
        m_barreira = true;
        QTimer::singleShot(0, qApp, [this] {
            m_barreira = false;
            envia();
        });
        return false;
    }

    bool ocupado() const { return !m_retidas.isEmpty() || m_emVoo > 0; }

private:
    static QWindow *janelaX(xcb_window_t id)
    {
        const auto janelas = QGuiApplication::allWindows();
        for (QWindow *w : janelas)
            if (w->handle() && xcb_window_t(w->winId()) == id)
                return w;
        return nullptr;
    }

    void retem(const xcb_key_press_event_t &tecla, bool naFrente)
    {
        if (m_retidas.isEmpty())
            m_espera.start();
        if (naFrente)
            m_retidas.prepend(tecla);
        else
            m_retidas.append(tecla);
        if (!m_barreira && m_emVoo == 0)
            agendaEnvio(0);
    }

    void agendaEnvio(int ms)
    {
        if (m_agendado)
            return;
        m_agendado = true;
        QTimer::singleShot(ms, qApp, [this] {
            m_agendado = false;
            envia();
        });
    }

    // The first key waiting, to the window that has the X input focus once it takes keys.
    void envia()
    {
        if (m_retidas.isEmpty() || m_barreira || m_emVoo > 0)
            return;
        xcb_connection_t *c = conexaoX();
        xcb_window_t foco = XCB_NONE;
        QWindow *alvo = c && donoDoFoco(c, foco) == DonoDoFoco::Programa ? janelaX(foco) : nullptr;
        const QWidget *janela = janelaDe(alvo);
        if (!alvo || !alvo->isVisible() || bloqueada(alvo) || (janela && FechamentoComecou(*janela))) {
            if (m_espera.elapsed() > kEsperaTeclasMs)
                m_retidas.clear();
            else
                agendaEnvio(10);
            return;
        }
        xcb_key_press_event_t tecla = m_retidas.takeFirst();
        m_espera.start();
        tecla.event = foco;
        tecla.child = XCB_NONE;
        xcb_send_event(c, 0, foco, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&tecla));
        xcb_flush(c);
        ++m_emVoo;
        m_envio.start();
    }

    QList<xcb_key_press_event_t> m_retidas;
    int m_emVoo = 0;         // sent again, not back yet (one at a time)
    bool m_barreira = false; // a key was let through, and the loop has not run since
    bool m_agendado = false;
    QElapsedTimer m_espera;
    QElapsedTimer m_envio;
};

// Keys as the toolkit hands them to a window: held when they reach a window whose closing has begun, or
// while keys are held (not while a long operation runs: its own holding decides then).
class Retencao : public QObject {
public:
    explicit Retencao(QCoreApplication *app) : QObject(app)
    {
        app->installEventFilter(this);
        if (conexaoX())
            app->installNativeEventFilter(&m_x);
    }
    ~Retencao() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(&m_x);
    }
    Retencao(const Retencao &) = delete;
    Retencao &operator=(const Retencao &) = delete;

protected:
    bool eventFilter(QObject *receptor, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::Close) {
            // Sent before the window leaves the screen; a close refused gives the focus back through the
            // toolkit, which hands a blocked window's focus on to the modal window.
            if (receptor->isWidgetType())
                passaFocoX(*static_cast<QWidget *>(receptor));
            return false;
        }
        if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride)
            return false;
        if (!conexaoX())
            return false; // without a window manager no window is left without the keys: the closing rule drops them
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (g_entregando && tecla->nativeScanCode() == 0)
            return false; // a held key handed over now
        const QWidget *janela = nullptr;
        if (receptor->isWidgetType())
            janela = static_cast<QWidget *>(receptor)->window();
        else if (auto *w = qobject_cast<QWindow *>(receptor))
            janela = janelaDe(w);
        // A key a control left unhandled goes on up to its parents: the one that closed the window (Enter in
        // a picker's list) then reaches the window closing, and is no key typed after it.
        const bool subindo = evento == m_emCurso && tipo == m_tipoEmCurso && tecla->timestamp() == m_horaEmCurso;
        m_emCurso = evento;
        m_tipoEmCurso = tipo;
        m_horaEmCurso = tecla->timestamp();
        if (subindo)
            return janela && FechamentoComecou(*janela);
        const bool atras = !g_teclas.isEmpty() && !Progresso::emExecucao();
        if (!atras && janela && FechamentoComecou(*janela) && tipo == QEvent::KeyRelease)
            return true; // the release of the key that closed it, or of one let go after: nothing to hand on
        if (!atras && !(janela && FechamentoComecou(*janela)))
            return false;
        if (tipo == QEvent::ShortcutOverride) {
            tecla->accept(); // no accelerator goes off now: the key comes on as a key, and is held
            return true;
        }
        RetemTecla(*tecla);
        return true;
    }

public:
    bool xOcupado() const { return m_x.ocupado(); }

private:
    TeclasX m_x;
    const QEvent *m_emCurso = nullptr; // the key seen last, to tell it on its way up to the parents
    QEvent::Type m_tipoEmCurso = QEvent::None;
    quint64 m_horaEmCurso = 0;
};

QPointer<Retencao> g_retencao;

} // namespace

void InstalaTeclasRetidas()
{
    if (!g_retencao && qApp)
        g_retencao = new Retencao(qApp);
}

void RetemTecla(const QKeyEvent &tecla)
{
    InstalaTeclasRetidas();
    if (g_teclas.isEmpty())
        g_semDestino.start();
    g_teclas.append({tecla.type(), tecla.key(), tecla.modifiers(), tecla.text(), tecla.isAutoRepeat(),
                     ushort(tecla.count())});
    agenda(0);
}

bool TeclasRetidas() { return !g_teclas.isEmpty() || (g_retencao && g_retencao->xOcupado()); }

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
