#include "app/QtRestauracao.h"

#include "app/QtConexaoX.h"
#include "app/ugMultInst.h"

#include <QLocalSocket>
#include <QWindow>

namespace gdvorn {

namespace {

// On X11: true when the window manager holds `janela` minimised (its WM_STATE, read from the X server), which
// is then asked back from its icon.
bool VoltaDoIconeNoX(QWidget &janela)
{
    xcb_connection_t *c = ConexaoX();
    QWindow *w = janela.windowHandle();
    if (!c || !w || !w->isVisible())
        return false;
    constexpr uint32_t kIconico = 3;
    const bool iconica = EstadoNoGerenciador(c, xcb_window_t(w->winId())) == kIconico;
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
