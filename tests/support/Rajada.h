#pragma once
// Keys typed ahead. A clerk who types faster than the program answers sends keys that wait in the window's
// queue: they arrive together, and each must be handled as if typed alone. Here the keys are posted to the
// window as the window system hands them over, so each reaches whatever control has the focus when it is
// delivered: one by one (each key delivered before the next is typed) or in one burst (all queued first).
//
// The keys are written as xdotool types them: "\t" is Tab, "\r" Enter, "\x1b" Esc, any other character
// the key that types it; alt('o') is Alt+O, a button's accelerator, which goes through the window system's
// path (the shortcut map) when its turn in the queue comes.
//
// One by one comes in two paces: UmaAUma delivers what each key posts before the next key, and Pausada also
// lets each key's timers run out and the window manager give the window back its activation (a clerk who
// waits a moment between keys). A window closed by a key takes
// nothing more typed one by one: the keys after it go to whatever is on screen then, not to it.

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace gdvorn::test {

enum class Entrega { UmaAUma, Pausada, Rajada };

// Marks the letter after it as pressed with Alt.
inline constexpr char16_t kAlt = u'\x01';
inline QString alt(char letra) { return QString(QChar(kAlt)) + QLatin1Char(letra); }

// Alt+`letra` into `janela` when the events posted before it have been delivered, as the window system hands
// it over then: a shortcut of the active window is tried first.
inline void postaAlt(QWindow *janela, QChar letra)
{
    QPointer<QWindow> w = janela;
    const int tecla = letra.toUpper().unicode();
    QMetaObject::invokeMethod(
        qApp,
        [w, tecla, letra] {
            if (!w)
                return;
            qt_handleKeyEvent(w, QEvent::KeyPress, tecla, Qt::AltModifier, QString(letra));
            if (w)
                qt_handleKeyEvent(w, QEvent::KeyRelease, tecla, Qt::AltModifier, QString(letra));
        },
        Qt::QueuedConnection);
}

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
    bool comAlt = false;
};

inline QList<Gesto> gestos(const QString &teclas)
{
    QList<Gesto> g;
    bool comAlt = false;
    for (const QChar c : teclas) {
        if (c == kAlt) {
            comAlt = true;
            continue;
        }
        g << Gesto{nullptr, c, comAlt};
        comAlt = false;
    }
    return g;
}

// Hands `gestos` to the window of `janela`. A click comes through the window system as the mouse makes it
// (the press gives the focus); in a burst the click comes first, and the keys that follow it are already
// waiting in the queue while it is handled.
inline void executaNaJanela(QWidget *janela, const QList<Gesto> &gestos, Entrega entrega)
{
    QPointer<QWindow> w = janela->window()->windowHandle();
    QList<QPointer<QWidget>> cliques;
    const bool umaAUma = entrega != Entrega::Rajada;
    for (const Gesto &g : gestos) {
        if (!w || (umaAUma && !janela->window()->isVisible()))
            return;
        if (g.clique) {
            if (umaAUma)
                QTest::mouseClick(w, Qt::LeftButton, {}, g.clique->mapTo(g.clique->window(), g.clique->rect().center()));
            else
                cliques << g.clique;
        } else if (g.comAlt) {
            postaAlt(w, g.tecla);
        } else {
            postaTecla(w, g.tecla);
        }
        if (umaAUma)
            esvazia();
        if (entrega == Entrega::Pausada) {
            QTest::qWait(150);
            // A window the key opened and closed took the activation with it: the window manager gives it back
            // (offscreen, nobody does).
            QWidget *ativa = janela->window();
            if (ativa->isVisible() && !QApplication::activeWindow() && !QApplication::activeModalWidget()) {
                ativa->activateWindow();
                [[maybe_unused]] const bool voltou = QTest::qWaitForWindowActive(ativa);
            }
        }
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
