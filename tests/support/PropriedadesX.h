#pragma once
// What a window tells the window manager, and what the window manager tells of it, read from the X server of
// the real screen (tests named *TelaReal*, which link xcb): a property of any window, ours or another
// program's, as its 32-bit values; the windows of a process that are on screen.

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QProcess>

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

} // namespace gdvorn::test
