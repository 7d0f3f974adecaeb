#include "app/QtRestauracao.h"

#include "app/ugMultInst.h"

#include <QGuiApplication>
#include <QLocalSocket>
#include <QWindow>

#include <cstdlib>

#include <xcb/xcb.h>

namespace gdvorn {

namespace {

// On X11: true when the window manager holds `janela` minimised (its WM_STATE, read from the X server), which
// is then asked back from its icon.
bool VoltaDoIconeNoX(QWidget &janela)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    QWindow *w = janela.windowHandle();
    if (!x11 || !x11->connection() || !w || !w->isVisible())
        return false;
    xcb_connection_t *c = x11->connection();
    static constexpr char nome[] = "WM_STATE";
    xcb_intern_atom_reply_t *atomo = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof nome - 1, nome), nullptr);
    if (!atomo)
        return false;
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, xcb_window_t(w->winId()), atomo->atom, atomo->atom, 0, 1), nullptr);
    constexpr uint32_t kIconico = 3;
    const bool iconica = r && r->format == 32 && xcb_get_property_value_length(r) >= 4 &&
                         *static_cast<const uint32_t *>(xcb_get_property_value(r)) == kIconico;
    std::free(r);
    std::free(atomo);
    if (iconica) {
        // Mapped by its client, a window comes back from its icon; Qt maps it only when it knows it minimised.
        xcb_map_window(c, xcb_window_t(w->winId()));
        xcb_flush(c);
    }
    return iconica;
}

} // namespace

QString ServidorRestauracao::NomeServidor()
{
    // One name per user: the server lives in the user's runtime folder, beside the guards.
    return GuardaInstancia::Caminho(kMensagemRestaura).chopped(5) + QStringLiteral(".sock");
}

ServidorRestauracao::ServidorRestauracao(QObject *parent) : QObject(parent)
{
    QLocalServer::removeServer(NomeServidor());
    m_servidor.listen(NomeServidor()); // a failure leaves start-up going on, without restore
    connect(&m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_servidor.nextPendingConnection()) {
            s->disconnectFromServer();
            s->deleteLater();
            restaura();
        }
    });
}

void ServidorRestauracao::restaura()
{
    if (!m_janela)
        return;
    // Qt learns that the window manager minimised the window only once it has read the window manager's
    // events, which a message read first overtakes: the window manager's own state decides.
    if (VoltaDoIconeNoX(*m_janela) || m_janela->isMinimized())
        m_janela->showNormal();
    m_janela->show();
    m_janela->raise();
    m_janela->activateWindow();
}

} // namespace gdvorn
