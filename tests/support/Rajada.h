#pragma once
// Keys typed ahead. A clerk who types faster than the program answers sends keys that wait in the window's
// queue: they arrive together, and each must be handled as if typed alone. Here the keys are posted to the
// window as the window system hands them over, so each reaches whatever control has the focus when it is
// delivered: one by one (each key delivered before the next is typed) or in one burst (all queued first).
//
// The keys are written as xdotool types them: "\t" is Tab, "\r" Enter, "\x1b" Esc, any other character
// the key that types it.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace gdvorn::test {

enum class Entrega { UmaAUma, Rajada };

inline void postaTecla(QWindow *janela, QChar c)
{
    int tecla = c.toUpper().unicode();
    QString texto(c);
    if (c == u'\t')
        tecla = Qt::Key_Tab;
    else if (c == u'\r')
        tecla = Qt::Key_Return;
    else if (c == u'\x1b')
        tecla = Qt::Key_Escape;
    QCoreApplication::postEvent(janela, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier, texto));
    QCoreApplication::postEvent(janela, new QKeyEvent(QEvent::KeyRelease, tecla, Qt::NoModifier, texto));
}

// Delivers what is pending, also what the handlers posted on their way (a deferred click, a late delete).
inline void esvazia()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What the user does with the window: a click on a control (`clique`), or else a key.
struct Gesto {
    QPointer<QWidget> clique;
    QChar tecla;
};

inline QList<Gesto> gestos(const QString &teclas)
{
    QList<Gesto> g;
    for (const QChar c : teclas)
        g << Gesto{nullptr, c};
    return g;
}

// Hands `gestos` to the window of `janela`. A click comes through the window system as the mouse makes it
// (the press gives the focus); in a burst the click comes first, and the keys that follow it are already
// waiting in the queue while it is handled.
inline void executaNaJanela(QWidget *janela, const QList<Gesto> &gestos, Entrega entrega)
{
    QPointer<QWindow> w = janela->window()->windowHandle();
    QList<QPointer<QWidget>> cliques;
    for (const Gesto &g : gestos) {
        if (!w)
            return;
        if (g.clique) {
            if (entrega == Entrega::UmaAUma)
                QTest::mouseClick(w, Qt::LeftButton, {}, g.clique->mapTo(g.clique->window(), g.clique->rect().center()));
            else
                cliques << g.clique;
        } else {
            postaTecla(w, g.tecla);
        }
        if (entrega == Entrega::UmaAUma)
            esvazia();
    }
    for (const QPointer<QWidget> &c : cliques)
        if (w && c)
            QTest::mouseClick(w, Qt::LeftButton, {}, c->mapTo(c->window(), c->rect().center()));
    esvazia();
}

// Types `teclas` into the window of `janela`.
inline void digitaNaJanela(QWidget *janela, const QString &teclas, Entrega entrega)
{
    executaNaJanela(janela, gestos(teclas), entrega);
}

} // namespace gdvorn::test
