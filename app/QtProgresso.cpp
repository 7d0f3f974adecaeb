#include "app/QtProgresso.h"

#include "app/QtAtivacao.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace gdvorn {

// Holds the keys of the bar's window that reach the toolkit, Esc aside, while a run lets events run (on X11
// those from the X server are held before); they are handed over once the program is out of it, with the
// other input held (RetemTecla).
class RetencaoTeclas : public QObject {
public:
    explicit RetencaoTeclas(QProgressBar *barra) : m_barra(barra)
    {
        InstalaTeclasRetidas();
        qApp->installEventFilter(this);
    }
    RetencaoTeclas(const RetencaoTeclas &) = delete;
    RetencaoTeclas &operator=(const RetencaoTeclas &) = delete;

protected:
    bool eventFilter(QObject *receptor, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        if ((tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride) ||
            !Progresso::emExecucao())
            return false;
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Escape || !daJanelaDaBarra(receptor))
            return false;
        if (tipo == QEvent::ShortcutOverride) {
            // No accelerator of the window goes off now: the key comes on as a key, and waits.
            tecla->accept();
            return true;
        }
        RetemTecla(*tecla);
        return true;
    }

public:
    // The window of the bar when `receptor` is it or one of its controls.
    QWindow *daJanelaDaBarra(QObject *receptor) const
    {
        if (!m_barra)
            return nullptr;
        QWidget *janela = m_barra->window();
        QWindow *handle = janela->windowHandle();
        if (auto *w = qobject_cast<QWindow *>(receptor))
            return w == handle ? w : nullptr;
        if (auto *w = qobject_cast<QWidget *>(receptor); w && w->window() == janela)
            return handle ? handle : QGuiApplication::focusWindow();
        return nullptr;
    }

private:
    QPointer<QProgressBar> m_barra;
};

QtProgresso::QtProgresso(QProgressBar *barra) : m_barra(barra), m_retencao(std::make_unique<RetencaoTeclas>(barra))
{
    mostraIntervalo(minimum(), maximum());
    mostraPosicao(position());
}

QtProgresso::~QtProgresso() = default;

void QtProgresso::mostraIntervalo(int minimo, int maximo)
{
    if (!m_barra)
        return;
    m_barra->setRange(minimo, maximo);
}

void QtProgresso::mostraPosicao(int posicao)
{
    if (m_barra)
        m_barra->setValue(posicao);
}

bool QtProgresso::aceitaTecla(QObject *receptor, int tecla) const
{
    return aceitaEntrada(receptor) && (tecla == Qt::Key_Escape || !m_retencao->daJanelaDaBarra(receptor));
}

bool QtProgresso::aceitaEntrada(QObject *receptor) const
{
    if (!m_barra)
        return false;
    QWidget *janela = nullptr;
    if (auto *w = qobject_cast<QWidget *>(receptor))
        janela = w->window();
    else if (auto *a = qobject_cast<QAction *>(receptor); a && a->parent() && a->parent()->isWidgetType())
        janela = static_cast<QWidget *>(a->parent())->window();
    else if (auto *win = qobject_cast<QWindow *>(receptor))
        return win == m_barra->window()->windowHandle() ||
               (QApplication::activeModalWidget() && win == QApplication::activeModalWidget()->windowHandle());
    if (!janela)
        return false;
    return janela == m_barra->window() || janela == QApplication::activeModalWidget();
}

} // namespace gdvorn
