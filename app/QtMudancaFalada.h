#pragma once
// A change of a control's name or description told to a screen reader with its new text. Qt's bridge to the
// accessibility bus tells such a change carrying the control itself where the text belongs: a reader that says
// what the change carries (Orca says the new name or description of the control it is on) gets no text, says
// nothing and drops the change ("bad content sent to speak()"), and takes any later change of the same control for
// no change at all. DizMudancaDeTexto sends the change itself, on the connection of Qt's bridge (so that the
// reader finds the control it names, and the change keeps its place among the bridge's other events), carrying
// the text. False for an event of another kind, or while the bridge has no connection (no reader yet): the event
// is Qt's then.

class QAccessibleEvent;

namespace gdvorn {

bool DizMudancaDeTexto(QAccessibleEvent *evento);

} // namespace gdvorn
