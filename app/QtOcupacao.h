#pragma once
// A window's busy state for the length of one operation, given back however the operation ends.
//
// A window that runs an operation disables its buttons, shows a progress bar, hides a panel or raises a
// flag such as "analysing". An `Ocupacao` makes each of those changes and notes what it changed; when it
// goes out of scope (the operation returned, stopped with the silent abort, or failed with an engine
// error that the handler tells), it puts every one of them back, the last made first. So after a failure
// the window is as it was before the operation: its buttons enabled, no bar left, Cancel and Esc
// working, and the operation can be tried again.
//
// What is given back is the state the widget had when it was taken, not a fixed one: a button that was
// already disabled stays disabled; a control that had its window's focus when it was taken gets it back. A widget freed while the operation ran is skipped. `devolve` gives the
// state back at once (a window that goes on to a normal end of its own calls it where it needs the
// state back before it goes out of scope); it runs once.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

namespace gdvorn {

class Ocupacao {
public:
    Ocupacao() = default;
    // Raises `flag` (true) until the end; its earlier value is given back.
    explicit Ocupacao(bool &flag) { marca(flag); }
    ~Ocupacao() { devolve(); }
    Ocupacao(const Ocupacao &) = delete;
    Ocupacao &operator=(const Ocupacao &) = delete;

    Ocupacao &marca(bool &flag);
    Ocupacao &desabilita(std::initializer_list<QWidget *> widgets);
    // Every button and action of `controle`'s window, so that none of them fires while the operation runs,
    // by a click, a key or a timer (an operation that shows a window or lets events run).
    Ocupacao &desabilitaJanela(QWidget *controle);
    Ocupacao &habilita(std::initializer_list<QWidget *> widgets);
    Ocupacao &mostra(std::initializer_list<QWidget *> widgets);
    Ocupacao &oculta(std::initializer_list<QWidget *> widgets);
    // Anything else the operation changes and must put back (a bar's value, a caption).
    Ocupacao &aoDevolver(std::function<void()> devolucao);

    void devolve();

private:
    enum Estado { Desabilitado, Oculto };
    Ocupacao &ponha(const QList<QWidget *> &widgets, Estado estado, bool ligado);
    std::vector<std::function<void()>> m_devolucoes;
};

} // namespace gdvorn
