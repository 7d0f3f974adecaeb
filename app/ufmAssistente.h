#pragma once
// The wizard frame: one modal dialog per wizard holding its caption, the wizard picture "DEF" at the left
// and a stack of its pages. Each page is a widget of its own class with its own controls and buttons;
// showing a page replaces the one shown and runs its show step. "< &Voltar" shows the page before again
// (running its show step again, or, for a page shown over the one before it, as it was left), "&Cancelar"
// ends the wizard, so the pages behave as the chain of modal pages they stand for.
//
// A page's button pressed by its accelerator is pressed at once (InstalaAceleradorImediato): the keys typed
// behind it reach the page it shows. Once the wizard's closing has begun, the keys, clicks and accelerators
// still on their way to it reach nothing of it (InstalaSemEntradaAoFechar).
//
// A page shown by mostra is heard by a screen reader with the control that takes its focus: the page's title
// and texts as that control's description, once (DescreveTextos), unless its show step told a text of its own. The
// first page's captions that a reader says with the wizard's window, as it is activated, are not said again.
//
// Esc and closing the window go to the current page's aoCancelar, so a page that runs a long operation
// can turn them into its own cancel.
//
// Each page's fields lie in a scrolling body (CorpoRolavel) above its buttons: on a screen too small for
// them (a large desktop font) they scroll and the buttons stay in view. As a page is shown, and as its values
// come in (a list filled, a longer text, a name shown), the window grows, within the screen, until nothing of
// the page scrolls sideways and no box that only shows a value (read-only, or a drop-down that takes no typing)
// cuts it, the picture leaving its room to the page when the screen has no more.
//
// The frame's title bar is its pages': a page has no border icons unless it declares the close box
// (defineIcones); the frame shows the close box only when every page it holds declares it, so a wizard
// whose pages cannot be closed from the title bar cannot be closed there on any of them.
//
// TListaMarcada is the pages' one check list, whoever filled it: a click on an item (its text or its box)
// toggles it once, moving through the list with the keys does not, Enter and Space toggle the current
// item. Its rows are tall enough for accented capitals ("JOSÉ") in the list's font, and all as tall as its
// longest line needs, whichever row holds it: the list never scrolls sideways, a line wider than the list going
// on in the line below (at a blank), so that the end of a line, which may be all that tells two links apart, is
// in view. The wizard frame first widens the window, within the screen, by what the longest line lacks. A list
// the program fills starts on its first row, so the first Enter or Space ticks the row the focus frame shows.

#include "app/QtModal.h"

#include <QDialog>
#include <QListWidget>
#include <QPointer>

#include <functional>

class QAbstractItemView;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace gdvorn {

class PortaoSaida;
class TfmAssistente;

class TPaginaAssistente : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaAssistente(const char *nomeObjeto, QWidget *parent = nullptr);

    TfmAssistente *Assistente() const { return m_assistente; }

    // The show step, run each time the page is shown.
    virtual void aoMostrar() {}
    // Esc or closing the window while this page is shown: ends the wizard by default.
    virtual void aoCancelar();

    // The exit gate of the page's fields, as the entry forms have it (created on first use).
    PortaoSaida &Portao();

    IconesBorda Icones() const { return m_icones; }

protected:
    // The page's border icons, declared before the page is added to its wizard.
    void defineIcones(IconesBorda icones) { m_icones = icones; }
    // A button of the row at the bottom right, in the order created; `acao` runs inside the handler guard.
    QPushButton *criaBotao(const char *nome, const QString &legenda, std::function<void()> acao);
    QVBoxLayout *Corpo = nullptr;

private:
    friend class TfmAssistente;
    TfmAssistente *m_assistente = nullptr;
    QHBoxLayout *m_botoes = nullptr;
    QPointer<QPushButton> m_padrao; // the default button when the page was left
    PortaoSaida *m_portao = nullptr;
    IconesBorda m_icones = IconesBorda::Nenhum;
};

class TfmAssistente : public QDialog {
    Q_OBJECT
public:
    explicit TfmAssistente(const QString &legenda, QWidget *parent = nullptr);

    // Adds a page (owned by the wizard); the first one added is shown by inicia(). Pages are added before
    // the wizard is shown: the title bar follows them (a shown window would leave its modal loop).
    void adiciona(TPaginaAssistente *pagina);
    // Shows the first page and runs the wizard modally (tests call inicia() and drive it shown).
    int executa();
    void inicia();
    // Shows `pagina` in place of the page shown and runs its show step.
    void mostra(TPaginaAssistente *pagina);
    // Shows `pagina` again as it was left (its controls, focus and default button), without its show
    // step: the page a closed page had been shown over.
    void retorna(TPaginaAssistente *pagina);
    TPaginaAssistente *PaginaAtual() const;
    // Closes every page: the wizard ends.
    void fecha();

    // The pages' signals reach no more of the wizard once it is being destroyed: a list emptied as its
    // page goes would otherwise ask a refit of what is by then only a QWidget.
    ~TfmAssistente() override;

    QLabel *Image1 = nullptr;

    // Shown, the wizard is as large as its pages ask in the present font, within the screen.
    void setVisible(bool visivel) override;

protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    // The page shown is heard with the control that has its focus: its title and texts (DescreveTextos).
    void descreve(TPaginaAssistente *pagina);

    // The page shown refits the window once it is laid out: as far as the screen allows, the window grows by
    // what a view of the page (its body, a list) would scroll sideways, and the picture gives the page its room
    // when that is not enough. Asked when a page is shown and whenever a view's width of contents changes (its
    // values come in); run once per pass of the event loop.
    void pedeAjuste();
    void ajustaAPagina();
    int faltaDeLado() const;
    bool m_ajustePedido = false;
    QStackedWidget *m_paginas = nullptr;
    QList<TPaginaAssistente *> m_todas;
    QList<QMetaObject::Connection> m_ligacoesDasPaginas;
};

class TListaMarcada : public QListWidget {
    Q_OBJECT
public:
    explicit TListaMarcada(QWidget *parent = nullptr);
    void alterna(QListWidgetItem *item);
    // Every item's tick set to `marcado`.
    void marcaTodos(bool marcado);
    int marcados() const;
    // The row of the longest text (in characters), which the rows' one size is reckoned from; invalid when empty.
    QModelIndex linhaMaisLonga() const;
    // The width a line has, past which it wraps.
    int larguraDasLinhas() const;
    // What the list lacks of its width for its longest line on one line (0: every line fits).
    int larguraQueFalta() const;

signals:
    // The user moved the current item with the keys (not by a click, not the program).
    void movidaPelasTeclas(int linha);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override; // a new font: the rows' height follows
    // A tick changes no line's size: the list only repaints that line, instead of laying out every line
    // again as the list view does for any change (a toggle on 60,000 lines took a third of a second).
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    mutable QPersistentModelIndex m_maisLonga; // found again when rows go
};

// The list makes no row current by itself when it takes the focus (Qt's item views make the first row
// current on a focus by the keyboard or by the program when none is): a row is current only once the
// user clicks it or moves to it with the keys, or the program sets one. Whoever reads the current row
// as the user's choice reads none until then.
void LinhaAtualDoUsuario(QAbstractItemView *lista);

// A page's text: a word-wrapped label with its object name.
QLabel *TextoAssistente(QWidget *pai, const char *nome, const QString &texto);

} // namespace gdvorn
