#pragma once
// What a window tells the window manager, and what the window manager tells of it, read from the X server of
// the real screen (tests named *TelaReal*, which link xcb): a property of any window, ours or another
// program's, as its 32-bit values; the windows of a process that are on screen; a window's frame and the
// screen's work area as the window manager has them.

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QRect>

#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>

namespace gdvorn::test {

inline xcb_connection_t *ConexaoX()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t AtomoX(const QByteArray &nome)
{
    xcb_connection_t *c = ConexaoX();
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

// The windows on screen (mapped) of the process `pid`, those whose title holds `titulo` when given.
inline QList<uint32_t> JanelasDoProcesso(qint64 pid, const QString &titulo = QString())
{
    // --all: every condition at once (by default any one of them would do, the title pattern matching all).
    const QStringList args{QStringLiteral("search"), QStringLiteral("--all"),  QStringLiteral("--onlyvisible"),
                           QStringLiteral("--pid"),  QString::number(pid),    QStringLiteral("--name"),
                           titulo};
    QProcess busca;
    busca.start(QStringLiteral("xdotool"), args);
    busca.waitForFinished(10000);
    QList<uint32_t> ids;
    for (const QByteArray &linha : busca.readAllStandardOutput().split('\n'))
        if (!linha.trimmed().isEmpty())
            ids << uint32_t(linha.trimmed().toULong());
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
