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
// A combo box named here that takes no typing is spoken by its name, its choice being its text, its
// description and its list's selected item (once one box is named, any other such box is spoken by its
// caption, or, without one, by its choice as Qt names it). One that takes typing keeps Qt's object.
// - Moldura: a frame named by its own title (Qt names a frame inside another by the outer title).
// DescreveResultado: the result a page shows in a text no focus reaches ("Arquivo gerado com SUCESSO !"), heard
// as the page shows, as a box's text is: the description of the page and of `foco`, the control that takes
// the focus then (set before it does).
// InstalaFocoFalado (once, for every window, as the application starts): a control is heard focused before it
// changes as it takes the focus, and the last focus event of a move names the control that has the focus; a
// control not shown (on a page not yet shown) is not heard focused, the one that has the focus once the pass is
// over is.
// FocaCalandoOculto: `campo` takes the focus, heard by no focus event while it is not shown: a move straight onto
// a control of a page not yet shown, which the check of the control left may refuse, keeping the focus there,
// names no control the clerk never reaches (Qt would tell it after the check, past the field kept).

#include <QString>
#include <Qt>

class QAbstractButton;
class QFormLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace gdvorn {

void Rotula(QLabel *rotulo, QWidget *campo);
QLabel *RotuloDe(const QString &texto, QWidget *campo, QWidget *pai = nullptr);
void NomeiaCampo(QWidget *campo, const QString &nome);
void RotulaLinhas(QFormLayout *forma);
void NomeiaSeletor(QAbstractButton *botao, const QString &oQueSeleciona);
QGroupBox *Moldura(const QString &titulo, QWidget *pai);
void DescreveResultado(QWidget *pagina, QWidget *foco, const QString &texto);
void InstalaFocoFalado();
void FocaCalandoOculto(QWidget *campo, Qt::FocusReason razao);

} // namespace gdvorn
