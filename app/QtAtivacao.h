#pragma once
// The keyboard given back when a modal window of the program closes (a box, a window shown through
// ExecutaModal, a picker), on X11, and the keys held until a window can take them, everywhere.
//
// The window manager gives the keyboard back to the window under a closing window, but it can miss: a box
// answered within milliseconds of showing (an Enter typed ahead) is gone before the window manager has moved
// the focus to it, so no focus ever comes back to the window under it and Qt is left with no active window
// (Tab then runs no exit check, Alt+letter types its letter); and a window closing right after a box it
// showed can leave the window manager focusing none of its clients. Keys then reach nothing, or reach a
// field of a window Qt does not take for active.
//
// DevolveAtivacao, called once a modal window has closed, activates a window of the program when Qt has no
// active window and no other program has the keyboard: the window of the program that has the X input focus,
// or, when no client has it, the innermost modal window still open, else the window the closed one was
// shown over. A window that another modal window blocks is left alone. It looks at once and again once Qt's
// own wait for a focus to come back is over. Elsewhere than X11 (offscreen) it does nothing.
//
// The input given ahead (InstalaTeclasRetidas, installed with the closing rule of the dialogs): as on a
// system that hands the keys and clicks over one at a time, each once the one before has been handled,
// every key, mouse button, wheel step and window manager's close request given while the program cannot
// take it reaches what it would reach given slowly, in the order given: the keys typed after the key that
// closes a modal window reach the window under it, a key typed before a box or a modal window shows (also
// one typed right after the click that opens it) reaches that window once it is shown, a click, a wheel
// step or a click on a title bar's close button made after keys waits behind them.
// - A modal window that closes while it has the keyboard hands the X input focus to the window it was
//   shown over before it leaves the screen, so that the X server never sends a key to no window.
// - On X11 every such event is decided once, when it reaches the program: it goes on when nothing is held
//   and the loop has run since the last one went on, and its window takes input (on screen, not closing, not
//   blocked by a modal window); otherwise it is held, in one queue. While a long operation lets events run,
//   what its rule lets act now goes on (Progresso::aceitaNaExecucao: of QtProgresso's window's keys, Esc),
//   the rest is held. RetemTecla holds a key that the toolkit hands over for a caller (QtProgresso).
// - The held events are handed over one at a time, each once what the one before set going has run: a key
//   to the window that has the keyboard once it takes input (a window a key opened, once it has it), a
//   click, a wheel step or a close to the window it was given on, or to nothing when that window takes no
//   input by then. Not while a long operation runs. Keys that find no such window within kEsperaTeclasMs
//   are dropped (the user went to another program).
// - A window shown while the input let on last is handled (F1 opening the help, a click opening a window that
//   blocks nothing) is on its way to the keyboard until the X input focus is on it: meanwhile input is held,
//   and the keys wait for it (at most kEsperaTeclasMs; a press on another window ends the wait). A popup, a
//   tip or a window shown without activation is not waited for.
// - A wheel's step is held however the device reports it (a button, or the motion of a scroll valuator, as
//   a mouse or a touchpad under libinput or evdev reports it), at its place among the other input however
//   many steps come together, and handed back once, as the toolkit read it (Alt turns it sideways) and as
//   the toolkit delivers a wheel given then: a control that takes no wheel passes it on to its parent. The
//   toolkit's merging of pointer motions is off, so that a step that a valuator reports is never dropped for
//   the motion behind it.
// - With a screen reader listening, the toolkit's bridge to it takes each key a window is handed and hands
//   it back once the reader has answered: the key keeps its place meanwhile, and what comes behind it (a key, a
//   click, a close) waits until the bridge has handed it back, or dropped it (at most a second of the
//   program's running). A key handed back to a window that takes no input by then (a box the key before it
//   closed) goes to the window that has the keyboard, at its place.
// - A key let go sooner after its press than the keyboard repeats a key held down is never read as the
//   repeat's release, whatever press comes right behind it (Space, Space typed together clicks twice).
// - A popup and a tip take input whatever modal window is up, as the toolkit gives it to them: so does a drag's
//   picture (QDrag::exec), which holds the pointer while the drag runs, and the release that ends the drag goes
//   on to it as any release given then.
// - A focus on a window of no client (a window manager's own, where metacity, kwin and openbox park the
//   focus they give no program) is nobody's: the window under a closed box takes the keyboard back.

class QKeyEvent;
class QWidget;

namespace gdvorn {

void DevolveAtivacao(QWidget &fechada);

constexpr int kEsperaTeclasMs = 10000;

// Installs the holding of keys on the application object, once (further calls do nothing).
void InstalaTeclasRetidas();
// Holds `tecla` (a key press or release the toolkit hands over) to be handed over behind the input held.
void RetemTecla(const QKeyEvent &tecla);
// True while input is held or on its way back (tests).
bool TeclasRetidas();

} // namespace gdvorn
