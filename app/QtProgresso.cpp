#include "app/QtProgresso.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QTimer>
#include <QWindow>

#include <utility>

// The toolkit's own way in for a key as the window system hands it over (its test library types through it):
// the window's accelerators are tried first, as for a key typed then.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text, bool autorep, ushort count);

namespace gdvorn {

namespace {

struct TeclaRetida {
    QPointer<QWindow> janela;
    QEvent::Type tipo;
    int tecla;
    Qt::KeyboardModifiers modificadores;
    QString texto;
    bool repetida;
    ushort vezes;
};

// Hands the held keys over one at a time, each once what the one before set going has run, to the window
// that has the keyboard then; not while a run lets events run (they would only be held again).
void Devolve(QList<TeclaRetida> teclas)
{
    if (teclas.isEmpty())
        return;
    if (Progresso::emExecucao()) {
        QTimer::singleShot(10, qApp, [teclas] { Devolve(teclas); });
        return;
    }
    const TeclaRetida t = teclas.takeFirst();
    QWindow *alvo = QGuiApplication::focusWindow();
    if (!alvo)
        alvo = t.janela;
    if (alvo)
        qt_handleKeyEvent(alvo, t.tipo, t.tecla, t.modificadores, t.texto, t.repetida, t.vezes);
    if (!teclas.isEmpty())
        QTimer::singleShot(0, qApp, [teclas] { Devolve(teclas); });
}

} // namespace

// Holds the keys of the bar's window, Esc aside, while a run lets events run, and hands them over once the
// program is out of it (a window may keep its progress from one run to the next).
class RetencaoTeclas : public QObject {
public:
    explicit RetencaoTeclas(QProgressBar *barra) : m_barra(barra) { qApp->installEventFilter(this); }
    ~RetencaoTeclas() override
    {
        if (!m_retidas.isEmpty())
            QTimer::singleShot(0, qApp, [teclas = m_retidas] { Devolve(teclas); });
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
        QWindow *janela = daJanelaDaBarra(receptor);
        if (tecla->key() == Qt::Key_Escape || !janela)
            return false;
        if (tipo == QEvent::ShortcutOverride) {
            // No accelerator of the window goes off now: the key comes on as a key, and waits.
            tecla->accept();
            return true;
        }
        if (m_retidas.isEmpty())
            QTimer::singleShot(0, this, [this] { entrega(); });
        m_retidas.append({janela, tipo, tecla->key(), tecla->modifiers(), tecla->text(), tecla->isAutoRepeat(),
                          ushort(tecla->count())});
        return true;
    }

private:
    // Once out of the run: the keys held in it, in the order typed.
    void entrega()
    {
        if (Progresso::emExecucao())
            QTimer::singleShot(10, this, [this] { entrega(); });
        else
            Devolve(std::exchange(m_retidas, {}));
    }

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

    QPointer<QProgressBar> m_barra;
    QList<TeclaRetida> m_retidas;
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
