#pragma once
// The exit gate of a container's fields, one for the entry forms and the wizard pages: a check registered
// for a field (for a group: the whole group) runs when the focus leaves it for another control of the
// same window, and an entry action runs when the focus comes into a field from outside.
//
// A check stops with the silent abort (or any exception but AbortSegue, the stop of a check that passed
// and put the focus on the control to visit next) to refuse the exit: the gate then leaves the
// focus where the check put it, runs no entry action, and a click whose press took the focus from the
// field is swallowed (the button is not clicked, the tab not switched, the picker's list not opened). A
// check that passes lets the click through: a mouse release that arrives while a check runs (a check that lets events run) is
// delivered again once the check is over, so the press and its release still make one click; a release
// lost to a box or a picker the check showed (the window under it takes no mouse input) is made up for by
// clicking the button once the check is over. A check that shows a box and passes still lets the control
// entered run its entry action, once, though the box had the focus. Focus moves made while a check or an
// entry action runs start no other check; but where a check that passes, or an entry action, moves the
// focus on, the control it reaches runs its entry action as after a Tab.
//
// A focus that comes back with the window (after a box, a picker) on another control than the one the gate
// saw last was moved there by the program while the window was away (a picker's handler): that move is
// made now as any other, the control seen last checked as it is left and the control reached entered.
// Coming back to the control seen last does nothing.
//
// A button of the window pressed by its shortcut (Alt+O) while the focus is in a field with a check takes
// the focus first, as a mouse press would: the field's check (and every step it runs) is over before the
// button's action reads the controls, and a check that refuses the exit swallows the shortcut. The button is
// then pressed at once (InstalaAceleradorImediato, installed with the gate).

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

namespace gdvorn {

// The closing rule for every dialog of the program, installed once on the application object (further calls
// do nothing): a dialog whose closing has begun (done: an Ok that saved and closed it, a Cancel that gave
// up) handles no more input until it is shown again. The keys, clicks and accelerators already on their way
// to it when it closed (a second Enter on its Ok, a Space on the Ok, typed in the same burst or while the
// program stalled) reach none of its controls, so that no handler of it runs on what it no longer holds
// (a table it closed): the clicks are dropped, the keys are handed on to the window that has the keyboard
// next, the one under it, as typed then (InstalaTeclasRetidas, app/QtAtivacao, installed with it). The
// application object and ExecutaModal install it.
void InstalaSemEntradaAoFechar();
// The closing of `janela` (a dialog) has begun and it was not shown again since.
bool FechamentoComecou(const QWidget &janela);

class PortaoSaida : public QObject {
    Q_OBJECT
public:
    // The gate of `container`'s fields, owned by it.
    explicit PortaoSaida(QWidget *container);
    ~PortaoSaida() override;

    // The check of `campo` on exit. A `condicao` given is asked first (with the focus already on the
    // control entered); false skips the check.
    void aoSair(QWidget *campo, std::function<void()> critica, std::function<bool()> condicao = {});
    // Runs `acao` when the focus enters `campo` (for a group: enters it from outside) from another control
    // of the window; it may stop with the silent abort after moving the focus.
    void aoEntrar(QWidget *campo, std::function<void()> acao);
    // Told of every control of the window that takes the focus, before any check.
    void aoFocar(std::function<void(QWidget *)> aviso) { m_aoFocar = std::move(aviso); }

    // True while a check or an entry action runs; set it around code that moves the focus without checks.
    bool &emCritica() { return m_emCritica; }
    // Puts the focus on `campo` with no check and no entry action, now or when the window comes back (a
    // refusal's return to the field to correct).
    void focaSemEntrada(QWidget *campo);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    struct Regra {
        QPointer<QWidget> campo;
        std::function<void()> acao;
        std::function<bool()> condicao;
    };
    void focoMudou(QWidget *antigo, QWidget *novo);
    // Runs the entry actions of the controls the focus reaches from `de`, one after the other while each
    // moves it on.
    void entra(QWidget *de);
    bool temCritica(const QWidget *campo) const;

    QWidget *m_container;
    QList<Regra> m_saidas;
    QList<Regra> m_entradas;
    std::function<void(QWidget *)> m_aoFocar;
    QPointer<QWidget> m_cliqueBloqueado; // the control whose press started a focus change that a check refused
    QPointer<QWidget> m_visto;           // the control of the window the focus was seen on last
    QPointer<QWidget> m_pressionado;     // the control whose mouse press is taking the focus now
    QPointer<QAbstractButton> m_cliquePendente; // clicked once the events at hand are through, its release lost
    bool m_emCritica = false;
    bool m_recusou = false;       // the last check run refused the exit
    bool m_modalNaCritica = false; // a box or a picker was shown while the check ran
    bool m_soltouNaCritica = false; // the mouse release arrived while the check ran
};

} // namespace gdvorn
