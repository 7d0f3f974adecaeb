#pragma once
// How a window names its controls for a screen reader (and for anything else that reads the accessibility
// tree). Qt names an unnamed field by the title of the frame around it, so that every field of a frame
// would be spoken alike, and a frame inside another by the outer title; a combo box by its current choice.
// Here each field is named by its own caption:
// - Rotula: `rotulo` names `campo`: the caption becomes the field's buddy (a reader's "labelled by"; the
//   caption's shortcut letter, when it has one, goes to the field) and its text, on one line and without the
//   shortcut mark, the field's accessible name. A null caption leaves the field as it is.
// - RotuloDe: a new caption, child of `pai`, that names `campo`.
// - NomeiaCampo: `campo` named `nome` where one caption stands for several fields or none stands beside it
//   (text on one line, as above). An empty name leaves the field as it is.
// - RotulaLinhas: in each row of `forma` whose field is a row of several controls, the caption names the first
//   control of the row that is not a caption, unless that control has a name already (a frame with a title
//   names itself). QFormLayout links a caption only to a single field.
// - NomeiaSeletor: a button that opens a picker, named by what it picks (its hint, without the final stop,
//   where it has one).
// A combo box named here that takes no typing is spoken by its name, its choice being its text and its list's
// selected item, a new choice of the closed box with the focus told as its item focused (once the application
// has started or one control is named, any other such box is spoken by its caption, or, without one, by its
// choice as Qt names it). One that takes typing keeps Qt's object. A caption or text is named by its text
// without the blanks and breaks at its ends that space it on the screen.
// - Moldura: a frame named by its own title (Qt names a frame inside another by the outer title).
// DescreveResultado: the result a page shows in a text no focus reaches ("Arquivo gerado com SUCESSO !"), heard
// as the page shows, as a box's text is: the description of the page and of `foco`, the control that takes
// the focus then (set before it does); `foco`'s goes once the focus leaves it or another control given the same
// text, so that it is heard once, not on every return. A page that is a window not yet active keeps it alone:
// a reader tells a window's description as the window is activated, before its focus.
// DescreveTextos: the same with the texts `pagina` shows (its captions that name no field, its fixed texts that
// no focus reaches), as they stand then: a window's or a wizard's introduction, heard with the control that
// takes the focus. A page in a window not yet active (a wizard's first page) leaves out the captions a reader says
// with the window as it is activated (those of three words or more with no relation to a control): said again with
// the focus, they would be heard twice in a row.
// DescreveCodigo: the meaning `significado` shows of the code typed in `codigo` (a race's "Branca", a
// municipality's name), in a field no focus reaches, is `codigo`'s description as it changes: heard with the
// code (without a meaning, the code's hint is its description, as Qt gives it).
// InstalaFocoFalado (once, for every window, as the application starts): each move of the focus is heard by
// one focus event, naming the control that has the focus once the pass of the event loop that moved it is over
// (an item view's current item), before anything the control does as it takes the focus (its text set,
// selected, its cursor placed); a control the focus only passes through in that pass (a wizard page's first
// control before its show step moves the focus on, a button pressed by its shortcut whose action moves it
// away), or not shown (on a page not yet shown, in a window closed), is not heard focused, nor what it did. A popup menu is named as it shows (by its title; a
// context menu as such); a page of a tab widget is a page tab named by its tab, which a reader names as the
// focus enters it. Any combo box that takes no typing has its choice as its list's selected item.
// A window filled before it is on the screen (its values loaded as it is shown) tells nothing of its controls
// but their focus; hidden after it was shown, only its texts are not told until it is back. A caption set again
// with the same words (wrapped to fit), and a caret placed in a control the focus is not in, are not told. A
// window's activation is told as it is activated, not again as the X focus goes to a popup menu it opened. A
// popup menu opened by its Alt+letter takes no Alt press until Alt is let go: with a reader listening, the Alt
// press reaches the program after the letter's shortcut has opened the menu, which Alt would close.
// PassagemCalada: while it lives, the checks of `janela`'s window pass over its fields (pages brought forward,
// values shown again, meanings looked up), and a screen reader hears nothing of that window's controls but the
// focus the pass leaves on another control than the one it began on (the field whose finding a box reported),
// with what that control does then; the box, or any other window, is heard as always. A focus left where it
// began is told once the pass is over, if it was not before.
// FocaCalandoOculto: `campo` takes the focus, heard by no focus event while it is not shown: a move straight onto
// a control of a page not yet shown, which the check of the control left may refuse, keeping the focus there,
// names no control the clerk never reaches (Qt would tell it after the check, past the field kept).

#include <QPointer>
#include <QString>
#include <Qt>

class QAbstractButton;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace gdvorn {

void Rotula(QLabel *rotulo, QWidget *campo);
QLabel *RotuloDe(const QString &texto, QWidget *campo, QWidget *pai = nullptr);
void NomeiaCampo(QWidget *campo, const QString &nome);
void RotulaLinhas(QFormLayout *forma);
void NomeiaSeletor(QAbstractButton *botao, const QString &oQueSeleciona);
QGroupBox *Moldura(const QString &titulo, QWidget *pai);
void DescreveResultado(QWidget *pagina, QWidget *foco, const QString &texto);
void DescreveTextos(QWidget *pagina, QWidget *foco);
void DescreveCodigo(QWidget *codigo, QLineEdit *significado);
void InstalaFocoFalado();
void FocaCalandoOculto(QWidget *campo, Qt::FocusReason razao);

class PassagemCalada {
public:
    explicit PassagemCalada(QWidget *janela);
    ~PassagemCalada();
    PassagemCalada(const PassagemCalada &) = delete;
    PassagemCalada &operator=(const PassagemCalada &) = delete;

private:
    QPointer<QObject> m_regra;
};

} // namespace gdvorn
