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
// The keys typed ahead (InstalaTeclasRetidas, installed with the closing rule of the dialogs): as on a
// system whose dialog manager activates the owner before it hides a dialog, every key typed after the key
// that closes a modal window reaches the window under it, in the order typed, and a key typed before a box
// or a modal window shows reaches that window once it is shown, as the same keys typed slowly would.
// - A modal window that closes while it has the keyboard hands the X input focus to the window it was
//   shown over before it leaves the screen, so that the X server never sends a key to no window.
// - A key that reaches a window whose closing has begun, or (on X11) a window that a modal window shown
//   after the key was typed now blocks, is held; so is every key that comes while keys are held, so that
//   none overtakes another. RetemTecla holds a key for a caller (the keys of a window while a long
//   operation runs, QtProgresso).
// - The held keys are handed over one at a time, each once what the one before set going has run, to the
//   first window that takes keys: the one Qt has active, on screen, not closing and not blocked by a modal
//   window; a window a key opens (a box, the next window) takes the keys behind it once it is active. Not
//   while a long operation runs. Keys that find no such window within kEsperaTeclasMs are dropped (the
//   user went to another program).

class QKeyEvent;
class QWidget;

namespace gdvorn {

void DevolveAtivacao(QWidget &fechada);

constexpr int kEsperaTeclasMs = 10000;

// Installs the holding of keys on the application object, once (further calls do nothing).
void InstalaTeclasRetidas();
// Holds `tecla` (a key press or release) to be handed over with the others.
void RetemTecla(const QKeyEvent &tecla);
// True while keys are held or on their way back (tests).
bool TeclasRetidas();

} // namespace gdvorn
