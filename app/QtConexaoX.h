#pragma once

// The X server behind Qt's X11 platform, for what Qt does not say: the window manager's state of a window,
// the focus, the title-bar hints. Nothing here runs off X11: ConexaoX is then null.

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace gdvorn {

// The connection Qt opened, nullptr on another platform or before the application object.
xcb_connection_t *ConexaoX();

// An atom of the X server; with `seExiste`, XCB_ATOM_NONE when no client has made it yet.
xcb_atom_t AtomoX(xcb_connection_t *c, std::string_view nome, bool seExiste = true);

// The window manager's state of a program's window (its WM_STATE: 1 normal, 3 minimised), none when the
// window manager does not look after `janela` (no such property).
std::optional<uint32_t> EstadoNoGerenciador(xcb_connection_t *c, xcb_window_t janela);

} // namespace gdvorn
