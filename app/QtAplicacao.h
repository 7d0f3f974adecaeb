#pragma once
// The program's application object. Its notify is the backstop of the exception handling: the silent
// abort that escapes an event handler is swallowed, anything else goes to GDVORNExcecaoGeral. Event
// handlers still run inside Protege: an exception should never travel through the toolkit's code.
//
// The mouse wheel changes a combo box or a spin field only while it has the focus: over one that has not, in
// any window of the program, the wheel goes on to what lies under it (a scrolled area scrolls), so that
// scrolling over a form never changes a value the user did not enter.
//
// A one-line edit takes no control characters (InstalaLinhaUnica) and, left, shows the start of its text
// (InstalaInicioVisivel). A button's accelerator presses it at once (InstalaAceleradorImediato). F10 and a lone
// Alt reach a window's menu bar (InstalaBarraPeloTeclado). A dialog
// whose closing has begun takes no more input (InstalaSemEntradaAoFechar, app/QtPortaoSaida).
//
// A field that the program focuses, also while its window is behind one of the program's own windows (a box,
// a picker), is ready to be typed over when its window is active again (InstalaRetornoJanela).
//
// It also speaks Portuguese in the toolkit's own windows (file dialogs, standard buttons, context menus of
// the edits) through Qt's Brazilian Portuguese translations, "qtbase_pt_BR", installed by Debian's
// qt6-translations-l10n.

#include <QApplication>

namespace gdvorn {

class TAplicacao : public QApplication {
    Q_OBJECT
public:
    // Also installs the forms' part of the exception handling (InstalaTratamentoExcecao), Qt's
    // Portuguese texts (CarregaTraducoesQt), the wheel rule, the one-line rule, the window-return rule,
    // the rule of the visible part, the accelerator rule, the menu bar by the keyboard and the closing rule above.
    TAplicacao(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// A request to end the program from outside (SIGTERM, SIGINT) is taken through the event loop: every box of
// the presenter is answered with its escape answer (No, Cancel), at once and from then on
// (QtPresenter::Encerra); then the modal windows end one by one, the innermost first, each once the code
// that showed it has gone on, through done(QDialog::Rejected) and not through its Cancel (whose question
// would keep it open): what a form holds unsaved is dropped, what was saved stays. A long operation under
// way runs to its end first; a window opened modally from inside it (which the operation keeps from the
// input) is rejected before that, so that the operation can end. Then every window is closed and the
// message loop ends, whatever a window answers to its closing. A request that comes before the loop runs
// (a box of the start-up on screen) ends the start-up as that answer does; TerminoPedido() tells the
// start-up not to enter the loop. Call once, after the application object exists.
void InstalaTermino();
bool TerminoPedido();

// The application's hint hide pause: from the call on, a control's hint (its tool tip) stays on screen
// `milissegundos` in every window of the program, however long its text. Before the first call the toolkit
// decides (about ten seconds, longer for long texts). Hints that a control draws for its parts (tabs,
// list entries) keep the toolkit's time.
void DefinePausaOcultaDica(int milissegundos);

// The window-return rule for the edits of every window, installed once on the application object (further
// calls do nothing). When a window becomes active again, the edit that takes the focus with it comes back as
// the user left it when the user had gone to another program, opened a menu or popup, or was asked a
// question (a box with the question icon: No to "Deseja sair ?" goes on with the typing); otherwise (the
// program placed the focus there behind a box or a picker, or the edit lost the focus to such a window) the
// edit takes it as a focus the program gives (Qt::OtherFocusReason). A plain edit the program focuses selects
// its text; a masked or money edit gets ready for typing as its own entry handling says. Either way what the
// user types next replaces what the field shows. Read-only edits are left alone.
void InstalaRetornoJanela();

// The one-line rule for the edits of every window, installed once on the application object (further calls do
// nothing): a one-line edit takes no control characters, however they come (a paste by the keys, the menu or
// the middle button, a drop, a text the program sets). Text copied from two lines of a document or from a
// spreadsheet cell brings line breaks and tabs that the edit would draw as blanks and the field's check would
// refuse as characters the clerk cannot see. A line break (CR LF counts as one) or a tab, or any other control
// character, becomes a blank; the ones that end the text put in (a cell's closing line break) are dropped. A
// no-break space (or any other space of a document) is a blank, and invisible format characters (zero-width
// space, direction marks, byte-order mark, soft hyphen) are dropped.
// A paste or a drop is cleaned first and loses the blanks around it; only then does the edit's width cut it,
// so no blank or line break takes the place of a character that fits. A paste that brings nothing changes
// nothing. The middle button pastes at the cursor its press left, over the text the press selected if the
// edit selected some (the toolkit's own press selects nothing).
// An edit with an entry mask takes only the digits 0 to 9 (the toolkit's mask takes full-width and
// Arabic-Indic digits too): a change that brings another digit is refused.
// What the edit shows is then what its check reads and the row stores. The edit's own validator, if any, runs
// after the rule on the text it leaves. The line edits of spin fields are left to their own validators.
void InstalaLinhaUnica();

// The rule of the visible part for the one-line edits of every window, installed once on the application
// object (further calls do nothing): an edit that does not have the focus shows the start of its text, as a
// clerk reads it. A text longer than the edit, typed and left for another field or put by the program
// (a description a check fills, a stored row loaded), would otherwise show its end. An edit left with its
// window (a box, another program) keeps its place. An amount (a right-aligned edit) the program fills shows
// without the blanks a printed column puts in front of it, so that its cents are never what is cut. The line
// edits of spin fields are left alone.
void InstalaInicioVisivel();

// The accelerator rule for the buttons of every window, installed once on the application object (further
// calls do nothing): a button's accelerator (Alt+O) presses the button at once, while its key is handled, as a
// click would; the keys typed behind it are handled after the button's action, as when typed slowly. (Qt
// presses it on a timer of about 100 ms, after the keys that follow, and inside whatever loop runs then.) A
// disabled button is not pressed. An accelerator shared by two buttons still moves the focus between them,
// and a button with a menu still opens it, as in Qt. An Alt+letter never types its letter: one that presses
// nothing (its button greyed out, no such accelerator) does nothing, also in an edit.
void InstalaAceleradorImediato();

// The menu bar by the keyboard, installed once on the application object (further calls do nothing): in a
// window with a menu bar, F10, or Alt pressed and let go alone, puts the keyboard on the menu bar, its first
// menu highlighted (the arrows, Enter and the menus' letters then work in it, Esc or F10 or Alt again gives the
// keyboard back where it was), also with a screen reader listening, which hands every key back to the program
// a second time. An Alt+letter is left to its shortcut; a key, a mouse button or a change of window between the
// press and the release of Alt, or an open popup menu, leaves the menu bar alone.
void InstalaBarraPeloTeclado();

// Installs Qt's Brazilian Portuguese texts in `app` (the translator is a child of `app`). False, and
// nothing installed, when the translation files are missing: the toolkit then speaks English.
bool CarregaTraducoesQt(QCoreApplication &app);

} // namespace gdvorn
