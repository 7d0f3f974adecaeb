#include "app/QtModal.h"

#include "app/QtAplicacao.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace gdvorn {

namespace {

std::function<int(QDialog &)> g_executor;

// The frame the window manager puts around `janela`. Before a window is first on screen its frame is not
// known yet: the frame of a window that is on screen stands for it, so that the title bar is counted.
QMargins margensDaMoldura(const QWidget &janela)
{
    if (const QWindow *w = janela.windowHandle(); w && !w->frameMargins().isNull())
        return w->frameMargins();
    for (const QWidget *outra : QApplication::topLevelWidgets()) {
        const QWindow *w = outra->windowHandle();
        if (outra != &janela && outra->isVisible() && w && !w->frameMargins().isNull())
            return w->frameMargins();
    }
    return {};
}

// Centres a window shown through ExecutaModal when it is shown and, once a window it opened through
// ExecutaModal has ended, when it becomes active again. Lives as long as ExecutaModal runs.
class CentraAoAtivar : public QObject {
public:
    explicit CentraAoAtivar(QWidget &janela) : m_janela(&janela)
    {
        janela.installEventFilter(this);
        if (!pilha().isEmpty())
            pilha().last()->m_abriuOutra = true;
        pilha().append(this);
    }
    ~CentraAoAtivar() override
    {
        pilha().removeAll(this);
        if (m_janela)
            m_janela->removeEventFilter(this);
        if (pilha().isEmpty())
            return;
        CentraAoAtivar *anterior = pilha().last();
        if (anterior->m_abriuOutra && anterior->m_janela) {
            anterior->m_abriuOutra = false;
            // Already active again (the window that ended gave the activation back at once), or when it is.
            if (anterior->m_janela->isActiveWindow())
                CentraNaTela(*anterior->m_janela);
            else
                anterior->m_centraAoAtivar = true;
        }
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (objeto == m_janela) {
            if (event->type() == QEvent::Show) {
                CentraNaTela(*m_janela);
                // The frame is known once the window is on screen: the first activation places it again.
                m_centraAoAtivar = true;
            } else if (event->type() == QEvent::WindowActivate && m_centraAoAtivar) {
                m_centraAoAtivar = false;
                CentraNaTela(*m_janela);
            }
        }
        return QObject::eventFilter(objeto, event);
    }

private:
    static QList<CentraAoAtivar *> &pilha()
    {
        static QList<CentraAoAtivar *> p;
        return p;
    }

    QPointer<QWidget> m_janela;
    bool m_abriuOutra = false;
    bool m_centraAoAtivar = false;
};

} // namespace

int ExecutaModal(QDialog &janela)
{
    // The program is ending: no window may wait for a user who asked to end it.
    if (TerminoPedido())
        return QDialog::Rejected;
    CentraAoAtivar centra(janela);
    if (g_executor)
        return g_executor(janela);
    return janela.exec();
}

std::function<int(QDialog &)> setExecutorModal(std::function<int(QDialog &)> executor)
{
    auto anterior = std::move(g_executor);
    g_executor = std::move(executor);
    return anterior;
}

void CentraNaTela(QWidget &janela)
{
    // A maximised window's place is its state's: moving it would take it out of that state.
    if (janela.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScreen *tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    const QMargins m = margensDaMoldura(janela);
    const QSize cabe(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom());
    if (janela.width() > cabe.width() || janela.height() > cabe.height())
        janela.resize(janela.size().boundedTo(cabe)); // the minimum size has the last word
    const QSize moldura = janela.size().grownBy(m);
    const int x = area.left() + std::max(0, (area.width() - moldura.width()) / 2);
    const int y = area.top() + std::max(0, (area.height() - moldura.height()) / 2);
    // The client area's place: the frame's top left corner is then (x, y) whether the window manager has
    // told its frame yet or not.
    const QRect lugar(QPoint(x + m.left(), y + m.top()), janela.size());
    if (janela.geometry() != lugar)
        janela.setGeometry(lugar);
}

void DefineIconesBorda(QWidget &janela, IconesBorda icones)
{
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icones == IconesBorda::Fechar)
        f |= Qt::WindowCloseButtonHint;
    janela.setWindowFlags(f);
}

void OcultaJanela(QWidget &janela)
{
    if (janela.isVisible() && janela.windowHandle())
        janela.windowHandle()->hide();
}

OcultaEnquanto::OcultaEnquanto(QWidget &janela) : m_janela(&janela) { OcultaJanela(janela); }

OcultaEnquanto::~OcultaEnquanto()
{
    // A window closed meanwhile was hidden through QWidget::hide, which marks it hidden.
    QWidget *janela = m_janela;
    if (!m_volta || !janela || janela->isHidden() || janela->isVisible() || !janela->windowHandle())
        return;
    janela->windowHandle()->show();
    janela->raise();
    janela->activateWindow();
}

} // namespace gdvorn
