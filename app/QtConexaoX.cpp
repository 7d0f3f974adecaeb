/*
 * Reaches the X server through the connection Qt's X11 platform opened: ConexaoX finds it, AtomoX
 * interns names, and EstadoNoGerenciador reads a window's WM_STATE with an atom from AtomoX.
 */
#include "app/QtConexaoX.h"

#include <QGuiApplication>

#include <cstdlib>

namespace gdvorn {

xcb_connection_t *ConexaoX()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t AtomoX(xcb_connection_t *c, std::string_view nome, bool seExiste)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, seExiste, uint16_t(nome.size()), nome.data()), nullptr);
    // A request that gets no reply gives XCB_ATOM_NONE; the reply is freed either way.
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

std::optional<uint32_t> EstadoNoGerenciador(xcb_connection_t *c, xcb_window_t janela)
{
    const xcb_atom_t estado = AtomoX(c, "WM_STATE");
    if (estado == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t *r = xcb_get_property_reply(c, xcb_get_property(c, 0, janela, estado, XCB_ATOM_ANY, 0, 1), nullptr);
    std::optional<uint32_t> valor;
    // Only the first 32-bit item is asked for: an absent property (type NONE) gives none, while
    // one of another format or shorter than four bytes reads as 0.
    if (r && r->type != XCB_ATOM_NONE)
        valor = r->format == 32 && xcb_get_property_value_length(r) >= 4 ? *static_cast<const uint32_t *>(xcb_get_property_value(r)) : 0;
    std::free(r);
    return valor;
}

} // namespace gdvorn
