#pragma once
// What a window tells the window manager, and what the window manager tells of it, read from the X server of
// the real screen (tests named *TelaReal*, which link xcb): a property of any window, ours or another
// program's, as its 32-bit values; the windows of a process that are on screen; a window's frame and the
// screen's work area as the window manager has them.

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace gdvorn::test {

inline xcb_connection_t *ConexaoX()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t AtomoX(const QByteArray &nome, xcb_connection_t *c = ConexaoX())
{
    if (!c)
        return XCB_ATOM_NONE;
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(nome.size()), nome.constData()), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The 32-bit values of the property `nome` of the window `janela` (empty when it has none).
inline QList<uint32_t> PropriedadeX(uint32_t janela, const QByteArray &nome)
{
    QList<uint32_t> valores;
    xcb_connection_t *c = ConexaoX();
    if (!c)
        return valores;
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, janela, AtomoX(nome), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    if (r && r->format == 32) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            valores << v[i];
    }
    std::free(r);
    return valores;
}

// The windows on screen (viewable: mapped, and their frame too) of the process `pid` (its _NET_WM_PID), those
// whose title holds `titulo` when given, read through `c` (by default the test's own connection). Read from the
// X server itself, window by window: a window destroyed meanwhile is not on screen. An X server that does not
// answer fails the test: an empty list is an answer, never a failure to ask.
inline QList<uint32_t> JanelasDoProcesso(qint64 pid, const QString &titulo = QString(), xcb_connection_t *c = ConexaoX())
{
    QList<uint32_t> ids;
    if (!c || xcb_connection_has_error(c)) {
        QTest::qFail("sem ligação com o servidor X: não há como ler as janelas do programa", __FILE__, __LINE__);
        return ids;
    }
    const xcb_atom_t atomoPid = AtomoX("_NET_WM_PID", c);
    const xcb_atom_t atomoNome = AtomoX("_NET_WM_NAME", c);
    // A window destroyed between two requests answers with an error, taken here rather than left in the
    // connection's event queue.
    xcb_generic_error_t *erro = nullptr;
    const auto semErro = [&erro] {
        std::free(erro);
        erro = nullptr;
    };
    const auto propriedade = [c, &erro, &semErro](xcb_window_t janela, xcb_atom_t nome) {
        QByteArray valor;
        xcb_get_property_reply_t *r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, janela, nome, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), &erro);
        semErro();
        if (r)
            valor = QByteArray(static_cast<const char *>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        return valor;
    };
    QList<xcb_window_t> pendentes;
    for (xcb_screen_iterator_t tela = xcb_setup_roots_iterator(xcb_get_setup(c)); tela.rem; xcb_screen_next(&tela))
        pendentes << tela.data->root;
    while (!pendentes.isEmpty()) {
        const xcb_window_t janela = pendentes.takeFirst();
        xcb_query_tree_reply_t *arvore = xcb_query_tree_reply(c, xcb_query_tree(c, janela), &erro);
        semErro();
        if (!arvore)
            continue; // destroyed meanwhile
        const xcb_window_t *filhas = xcb_query_tree_children(arvore);
        for (int i = 0; i < xcb_query_tree_children_length(arvore); ++i) {
            const xcb_window_t filha = filhas[i];
            xcb_get_window_attributes_reply_t *atributos =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, filha), &erro);
            semErro();
            const bool visivel = atributos && atributos->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(atributos);
            if (!visivel)
                continue; // nor anything inside it
            pendentes << filha;
            const QByteArray seuPid = propriedade(filha, atomoPid);
            uint32_t numero = 0;
            if (seuPid.size() != sizeof numero)
                continue;
            std::memcpy(&numero, seuPid.constData(), sizeof numero);
            if (numero != uint32_t(pid))
                continue;
            QByteArray nome = propriedade(filha, atomoNome);
            if (nome.isEmpty())
                nome = propriedade(filha, XCB_ATOM_WM_NAME);
            if (QString::fromUtf8(nome).contains(titulo))
                ids << filha;
        }
        std::free(arvore);
    }
    if (xcb_connection_has_error(c))
        QTest::qFail("a ligação com o servidor X caiu enquanto se liam as janelas do programa", __FILE__, __LINE__);
    return ids;
}

// The frame the window manager put around the window `janela` on its screen, in device pixels: the client area
// as the X server has it and the frame's sides (_NET_FRAME_EXTENTS: left, right, top, bottom). Empty until the
// window manager has told them.
inline QRect MolduraX(uint32_t janela)
{
    xcb_connection_t *c = ConexaoX();
    const QList<uint32_t> lados = PropriedadeX(janela, "_NET_FRAME_EXTENTS");
    if (!c || lados.size() != 4)
        return QRect();
    QRect moldura;
    xcb_get_geometry_reply_t *geo = xcb_get_geometry_reply(c, xcb_get_geometry(c, janela), nullptr);
    xcb_translate_coordinates_reply_t *t =
        geo ? xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, janela, geo->root, 0, 0), nullptr) : nullptr;
    if (t)
        moldura = QRect(t->dst_x, t->dst_y, geo->width, geo->height)
                      .marginsAdded(QMargins(int(lados[0]), int(lados[2]), int(lados[1]), int(lados[3])));
    std::free(t);
    std::free(geo);
    return moldura;
}

// The part of the screen the window manager leaves to windows (_NET_WORKAREA of the root window, of its
// first desktop), in device pixels; the whole screen when it tells none.
inline QRect AreaDeTrabalhoX()
{
    xcb_connection_t *c = ConexaoX();
    if (!c)
        return QRect();
    const xcb_screen_t *raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const QList<uint32_t> area = PropriedadeX(raiz->root, "_NET_WORKAREA");
    if (area.size() >= 4)
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    return QRect(0, 0, raiz->width_in_pixels, raiz->height_in_pixels);
}

} // namespace gdvorn::test
