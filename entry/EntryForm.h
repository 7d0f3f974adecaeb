#pragma once
// The frame of every entry form: keys, help, the exit gate of the fields and the tab guard. Its title bar
// has no buttons (IconesBorda::Nenhum): no close box, no system menu, no minimise or maximise.
//
// Keys (the form sees them before its controls): Enter moves the focus to the next control as Tab does,
// also from a radio button or a check box (a focused push button is pressed instead); Esc presses the
// cancel button; a close request the window manager still sends (Alt+F4) is a press on the cancel button,
// the focus taken first, so that the field left is not checked whatever its question is answered; F1
// shows the help topic of the focused control (ugHtmlHelpAPI; the contents when it has none). The help
// button shows the topic of ControleAtual, the control entered last; with none it says
// how to ask for a field's help.
//
// Exit gate (PortaoSaida, shared with the wizard pages): a check registered with aoSair runs when the focus leaves its control (for a group: leaves
// the group) for another control of the form, unless the focus went to one of the exit buttons (cancel,
// help and those named with setBotoesSaida): leaving to Cancel runs no check. A check that fails calls
// falha(): the field's tab becomes the current one, then the code is shown through MostraMensagem, the
// tab switch under way is refused (TrocaAbaPermitida), the focus goes back to the field, and the check stops
// with the silent abort; the click that left the field is then swallowed, while a click that leaves a field
// whose check passes goes through. Focus moves made by a running check start no other check.
//
// Closing: once the form's closing has begun (its Ok saved and closed it, its Cancel gave up), the keys,
// clicks and accelerators still on their way to it reach nothing of it (InstalaSemEntradaAoFechar).
//
// Opening a row (Carrega): a form that shows one row loads it when it is shown, inside the handler's guard.
// A load that does not run to its end (an engine refusal, told in the handler's box; a silent abort after
// the form's own message, a row not found) leaves nothing to work on: the form is disabled at once, so
// that nothing can be typed or saved, and closes (rejected) as soon as its showing is over.
//
// Tab chain: Tab and Enter move to the next stop of the window's focus chain, Shift+Tab to the previous one,
// the focus going straight to the control that takes it (a radio group's selected button, else its first),
// so that the last focus event a screen reader hears names the control that has the focus. A stop is a
// control that takes Tab and is enabled and shown; one on a tab page that is not the current one is a stop
// too, and its page becomes the current one as it is entered: the chain runs through every page. After the
// last stop comes the first. setSalto names a stop the chain's order cannot give (it hangs on an answer).
// While the move runs, the exit check of the control left knows its direction (Recuou): a check that moves
// the focus on leaves it where it is when the clerk went back. The focus the form places (Tab, Enter, a
// refusal, the window shown) shows as keyboard focus.
//
// Ctrl+Tab and Ctrl+PageDown go to the next tab, Ctrl+Shift+Tab and Ctrl+PageUp to the previous one (the
// tab guard below asked first), the focus on the first stop of the page reached.
//
// Tab guard (EntryTabWidget): before a switch of tab asked by the user, the tab bar takes the focus, so
// that the field left goes through its exit check as with Tab (its handler may still leave out a move to
// the next field while FocoForaDasAbas is false: the click chose the tab); the switch is then allowed only
// when TrocaAbaPermitida is true after that exit, and TrocaAbaPermitida becomes true again either way. An
// allowed switch goes on from the tab bar, wherever the check left the focus (back in its field after a
// refusal that does not hold the tab, its message told once; on the next field), so that no field of the
// page it hides is judged on the way into the new page. A
// refusal left by a check that ran before (a refused save) does not refuse the next click: the field, if
// still wrong, refuses it again with its message when it is left.

#include "app/base/Presenter.h"

#include <QDialog>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

class QAbstractButton;
class QTabBar;

namespace gdvorn {
class PortaoSaida;
}

namespace gdvorn {

// A tab bar whose captions take two lines ("\n"): every line whole, with room for the second line's
// descenders, none elided into one; where the bar has no room for them all, it scrolls with its arrows.
// EntryTabWidget::legendasEmDuasLinhas and the read-only views use it.
void BarraDeDuasLinhas(QTabBar *barra);

class EntryTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit EntryTabWidget(QWidget *parent = nullptr);
    // Asked before every switch the user starts (mouse, keys); true lets it happen.
    void setGuarda(std::function<bool()> guarda) { m_guarda = std::move(guarda); }
    bool permiteTroca();
    // Ctrl+Tab and its kin: `passo` tabs on (+1) or back (-1), skipping disabled tabs, once the guard lets
    // it; the page reached is given to the hook set with aoTrocarPorTeclas. False when the switch is refused.
    bool trocaPorTeclas(int passo);
    void aoTrocarPorTeclas(std::function<void(QWidget *)> aviso) { m_aoTrocar = std::move(aviso); }
    // Captions of more than twelve characters in two lines, broken at the blank nearest their middle, with
    // room for the second line's descenders; each tab's tip holds its caption in one line. For tabs too
    // many for the width of the screen. Where even so the captions are wider than the tab widget (a larger
    // desktop font on a small screen), every caption stays whole and the bar scrolls with its arrows; the
    // tab brought forward (Ctrl+Tab, a field's check) is scrolled into view.
    void legendasEmDuasLinhas();

protected:
    void keyPressEvent(QKeyEvent *event) override; // Ctrl+Tab, Ctrl+PgUp/PgDown

private:
    std::function<bool()> m_guarda;
    std::function<void(QWidget *)> m_aoTrocar;
};

class EntryForm : public QDialog {
    Q_OBJECT
public:
    explicit EntryForm(QWidget *parent = nullptr);
    ~EntryForm() override;

    // The exit buttons: focus on them runs no check. The cancel button also answers Esc, the help button
    // shows ControleAtual's topic.
    void setBotaoCancelar(QAbstractButton *botao);
    void setBotaoAjuda(QAbstractButton *botao);
    void setBotoesSaida(const QList<QAbstractButton *> &botoes);

    // The check of `campo` on exit. With `comPortao` it runs only when PodeCriticar; a `condicao` given
    // is asked next (with the focus already on the control entered) and false skips the check.
    void aoSair(QWidget *campo, std::function<void()> critica, bool comPortao = true,
                std::function<bool()> condicao = {});
    // Entering `controle` leaves ControleAtual as it was (the help button then refers to the control
    // entered before it).
    void naoRegistraComoAtual(QWidget *controle) { m_semRegistro << controle; }
    // Runs `acao` when the focus enters `campo` (for a group: enters it from outside) from another control
    // of the form; it may stop with the silent abort after moving the focus.
    void aoEntrar(QWidget *campo, std::function<void()> acao);
    // Guards the tab switches of `abas`.
    void protegeAbas(EntryTabWidget *abas);

    // The focus is not on an exit button.
    bool PodeCriticar() const;
    // The focus is not on a tab bar (the user did not click a tab).
    bool FocoForaDasAbas() const;
    // A forward-only condition over a tab's sequence of controls: `predecessores` pairs each control's
    // object name with the name of the control it must be reached from. False when the focus is on a tab
    // bar or on `primeiro`; when the focus is on a control of the sequence, true only when `deixado` is
    // its predecessor; true anywhere else (another tab, a button). A move by Tab is forward, one by Shift+Tab
    // is not.
    bool Avancou(const QString &primeiro, const QList<QPair<QString, QString>> &predecessores,
                 const QString &deixado) const;

    // A failing check: brings the tab of `foco` forward, shows `codigo`, refuses the next tab switch when
    // `bloqueiaAba`, focuses `foco` and stops with the silent abort. Without `foco` the focus stays where
    // it is (bring the tab forward with mostraAba first). The code is taken as it is at the call: bringing
    // the tab forward may run the exit steps of the control it hides, which may set the form's last code.
    [[noreturn]] void falha(QString codigo, QWidget *foco, bool bloqueiaAba = true);
    // The same with a text of the form's own, in a box of `tipo`, in place of a message code.
    [[noreturn]] void falha(MessageKind tipo, QString texto, QWidget *foco, bool bloqueiaAba = true);
    // Makes the tab that holds `controle` the current one (no guard).
    void mostraAba(QWidget *controle);

    bool TrocaAbaPermitida = true;
    QWidget *ControleAtual() const { return m_controleAtual; }

    // Enter as the form handles it: the next control in tab order.
    void proximoControle();

    // Tab from `de` (`frente`) or Shift+Tab from it goes to the control `para` returns; the chain's own order
    // when it returns nothing or a control that is no stop.
    void setSalto(QWidget *de, bool frente, std::function<QWidget *()> para);
    // True while a Shift+Tab (Tab: AvancouPorTab) moves the focus: for the exit checks of the control left.
    bool Recuou() const { return m_direcao < 0; }
    bool AvancouPorTab() const { return m_direcao > 0; }
    // Puts the focus on `controle` (a radio group: on its selected button, else its first) from a handler;
    // nothing when it is in it already.
    void foca(QWidget *controle, Qt::FocusReason razao = Qt::OtherFocusReason);
    // The first stop of the chain on the tab page `pagina`.
    QWidget *primeiraParada(QWidget *pagina) const;

    // Runs `carga`, the opening of the form's row, from its showing (see above); true when it ran to its
    // end. A form whose load failed closes without its closing writing anything: its done() asks this
    // result, not the table.
    bool Carrega(const std::function<void()> &carga);

    PortaoSaida &Portao() const { return *m_portao; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override; // a close request acts as a press on the cancel button
    bool focusNextPrevChild(bool next) override;

private:
    [[noreturn]] void recusa(QWidget *foco, bool bloqueiaAba);
    bool ehBotaoSaida(const QWidget *w) const;
    void ajudaDoBotao();
    bool ehParada(const QWidget *w) const;
    QWidget *proximaParada(QWidget *de, bool frente) const;
    void moveFoco(QWidget *para, bool frente);

    struct Salto {
        QPointer<QWidget> de;
        bool frente;
        std::function<QWidget *()> para;
    };
    QList<Salto> m_saltos;
    QList<QPointer<EntryTabWidget>> m_abas;
    int m_direcao = 0; // +1 Tab, -1 Shift+Tab, while the chain moves the focus
    int m_trocasDeFoco = 0; // focus changes seen, to tell a move that another one ran inside
    QMetaObject::Connection m_contaTrocas;

    PortaoSaida *m_portao = nullptr;
    QPointer<QAbstractButton> m_cancelar;
    QPointer<QAbstractButton> m_ajuda;
    QList<QPointer<QAbstractButton>> m_saidas;
    QPointer<QWidget> m_controleAtual;
    QList<QPointer<QWidget>> m_semRegistro;
    bool m_previa = false;
};

} // namespace gdvorn
