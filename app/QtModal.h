#pragma once
// The one way a window of the program is shown modally: ExecutaModal. The program runs the window's own
// modal loop; tests install an executor that drives the window and returns its result, so that no test
// ever waits in a nested modal loop.
//
// Every window shown this way centres itself on the available area of its screen (the part that panels
// leave free) when it is shown, and again when it becomes active after a window it opened has ended. A
// window larger than that area is made to fit as far as its minimum size allows (see CorpoRolavel) and
// keeps its title bar on the screen: its top left corner never leaves the area. A window shorter than the
// area grows, as far as the area allows, by what a text it gives to read (a read-only text box) would hide.
// A maximised window stays where its state puts it.

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;
class QTabWidget;

namespace gdvorn {

// Shows `janela` modally and returns its result (QDialog::exec, or what the installed executor returns).
// Once the program was asked to end (TerminoPedido), the window is not shown: QDialog::Rejected.
int ExecutaModal(QDialog &janela);

// Installs an executor; an empty one goes back to QDialog::exec. Returns the one installed before.
std::function<int(QDialog &)> setExecutorModal(std::function<int(QDialog &)> executor);

// Places `janela` (its frame) in the centre of the available area of its screen, as ExecutaModal does; for
// a window that changes its size while shown.
void CentraNaTela(QWidget &janela);

// Gives `janela` the size it is made with: `larga` on a screen wider than 1024 pixels, else `normal`.
void TamanhoInicial(QWidget &janela, QSize normal, QSize larga);

// The size the window of `controle` may take on the available area of its screen, its frame counted: what
// a window that sizes itself from its contents (a list's columns, the font) is kept within.
QSize TamanhoLivreNaTela(const QWidget &controle);

// Widens the shown window of `controle` by `falta` pixels, as far as the available area of its screen allows
// (its frame counted, as TamanhoLivreNaTela), centred across it at the height it has: for a page whose values
// come in once it is shown and ask for more width than the window has.
void AlargaNaTela(QWidget &controle, int falta);

// Keeps a window shown without ExecutaModal on the available area of its screen, as ExecutaModal keeps the
// others: made to fit as far as its minimum size allows (its scrolling bodies yielding) and moved, when it
// lies beyond the area, so that its frame lies inside. A window that fits where it is stays there. Called
// before the window's frame is known (before it is shown), it fits the window again when it is first active.
void CabeNaTela(QWidget &janela);

// The body of a window whose layout may be taller than a small screen: `corpo` inside a scroll area without
// a frame, laid out where the body was, the window's buttons outside it. As long as the window fits the
// available area the area asks for what the body asks, and the window looks and sizes as before; when
// ExecutaModal (or CabeNaTela) finds the window larger than the area, the area yields its height (and, if
// the width does not fit either, its width): the window is made to fit, the body scrolls and the buttons
// stay in view. A control of the body that takes the focus, by Tab or by a check that sends it back to its
// field, is scrolled into view whole, with the title of its group above it when both fit. A body on a page of
// a stack that is not shown yields with the others.
QWidget *CorpoRolavel(QWidget *corpo, QWidget *pai);

// The height of view the scrolling body holding `controle` keeps when it yields: what a page needs to show a
// question together with the fields it governs, so that the other bodies of the window (a header above the
// tabs) give way first. Never more than half the height free on the screen.
void VistaMinimaDoCorpo(QWidget &controle, int altura);

// The scrolling body of a page of a tab widget, so that the tab bar above the pages stays in view while a
// page's fields scroll: what `pagina` holds and lays out (laid out already, before the window is shown)
// moves into a CorpoRolavel inside it. The page stays the tab's widget; its controls never leave the window,
// and keep their place in its tab order.
void PaginaRolavel(QWidget *pagina);

// The width the body of each page of `abas` (pages made scrolling by PaginaRolavel, the tab widget laid out
// from side to side in its window's own layout) has on the available area of the window's screen, a vertical
// scroll bar counted: a page whose controls ask for more scrolls sideways there, so the controls that can give
// way are fitted to it. Asked before the window is shown, once its pages are built.
int LarguraLivreDasPaginas(const QTabWidget &abas);

// The buttons of a window's title bar. Closing a window by its close box is its Esc: QDialog::reject. On X11
// the window manager is told through the window's flags and, written as the window is shown, its Motif hints
// (the functions and decorations allowed: no minimise, no maximise, the close box only when it has one).
// Window managers that follow the hints draw the buttons from them; openbox does not, and still offers
// minimise, and maximise for a window that can be sized.
enum class IconesBorda {
    Nenhum, // the caption only: no close box, no system menu
    Fechar, // the close box only
};
void DefineIconesBorda(QWidget &janela, IconesBorda icones);

// A window that hides itself while the window it opens is shown: hidden from the screen only, so that the
// modal loop it may be running goes on (QWidget::hide would end that loop).
void OcultaJanela(QWidget &janela);

// Hides a window for its own lifetime (OcultaJanela) and then shows it again and activates it, unless the
// window was closed meanwhile or naoVolta() was called.
class OcultaEnquanto {
public:
    explicit OcultaEnquanto(QWidget &janela);
    ~OcultaEnquanto();
    OcultaEnquanto(const OcultaEnquanto &) = delete;
    OcultaEnquanto &operator=(const OcultaEnquanto &) = delete;
    void naoVolta() { m_volta = false; }

private:
    QPointer<QWidget> m_janela;
    bool m_volta = true;
};

} // namespace gdvorn
