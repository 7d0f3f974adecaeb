#include "app/base/Progresso.h"

#include "app/base/Presenter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <algorithm>
#include <functional>

namespace gdvorn {

namespace {

constexpr qint64 kIntervaloEventosMs = 50;

// The loop levels of the operations under way, the innermost last.
QList<int> g_niveis;

class Quietude;
// The quietudes in force, the innermost last.
QList<const Quietude *> g_quietas;

} // namespace

bool EntradaDoUsuario(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

namespace {

// Keeps input away from the windows behind a long operation for as long as it lives. `aceita` tells the
// input that goes through: for a receptor, a key (a Qt::Key) or 0 for input other than a key. Without it,
// none goes through: the input pending is being dropped.
class Quietude : public QObject {
public:
    explicit Quietude(std::function<bool(QObject *, int)> aceita)
        : m_aceita(std::move(aceita)), m_nivel(QThread::currentThread()->loopLevel())
    {
        g_niveis.append(m_nivel);
        g_quietas.append(this);
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~Quietude() override
    {
        g_niveis.removeLast();
        g_quietas.removeLast();
    }
    bool descarta() const { return !m_aceita; }
    bool aceita(QObject *receptor, int tecla) const { return m_aceita && m_aceita(receptor, tecla); }
    Quietude(const Quietude &) = delete;
    Quietude &operator=(const Quietude &) = delete;

protected:
    bool eventFilter(QObject *receptor, QEvent *evento) override
    {
        if (!EntradaDoUsuario(evento->type()) || aceita(receptor, 0))
            return false;
        // Closing a window run in a loop of its own above the run (done() closes it) is that window's business.
        if (evento->type() == QEvent::Close && QThread::currentThread()->loopLevel() > m_nivel)
            return false;
        evento->ignore(); // a close request stays refused
        return true;
    }

private:
    std::function<bool(QObject *, int)> m_aceita;
    int m_nivel; // the loop level the run lets events run at
};

} // namespace

void Progresso::setRange(int minimo, int maximo)
{
    m_min = minimo;
    m_max = std::max(minimo, maximo);
    mostraIntervalo(m_min, m_max);
    const int p = std::clamp(m_pos, m_min, m_max);
    if (p != m_pos) {
        m_pos = p;
        mostraPosicao(m_pos);
    }
}

void Progresso::setPosition(int posicao)
{
    const int p = std::clamp(posicao, m_min, m_max);
    if (p == m_pos)
        return;
    m_pos = p;
    mostraPosicao(m_pos);
}

void Progresso::processaEventos(bool forcar)
{
    if (!forcar && m_relogio.isValid() && m_relogio.elapsed() < kIntervaloEventosMs)
        return;
    Quietude quieta([this](QObject *r, int tecla) { return tecla ? aceitaTecla(r, tecla) : aceitaEntrada(r); });
    executaEventos();
    m_relogio.start();
}

bool Progresso::Interrompido()
{
    processaEventos();
    if (!m_cancelamento)
        return false;
    Quietude quieta([this](QObject *r, int tecla) { return tecla ? aceitaTecla(r, tecla) : aceitaEntrada(r); });
    if (confirmaInterrupcao())
        return true;
    m_cancelamento = false;
    return false;
}

void Progresso::executaEventos() { QCoreApplication::processEvents(); }

namespace {
void (*g_descartaRetida)() = nullptr;
} // namespace

void DefineDescarteEntradaRetida(void (*descarta)()) { g_descartaRetida = descarta; }

void DescartaEntradaPendente()
{
    if (g_descartaRetida)
        g_descartaRetida();
    Quietude quieta(nullptr);
    QCoreApplication::processEvents();
}

bool DescartandoEntrada() { return !g_quietas.isEmpty() && g_quietas.last()->descarta(); }

bool Progresso::aceitaEntrada(QObject *) const { return false; }

bool Progresso::aceitaTecla(QObject *receptor, int) const { return aceitaEntrada(receptor); }

bool Progresso::aceitaNaExecucao(QObject *receptor, int tecla)
{
    return !g_quietas.isEmpty() && g_quietas.last()->aceita(receptor, tecla);
}

bool Progresso::emExecucao() { return !g_niveis.isEmpty(); }

int Progresso::nivelDoLacoEmExecucao() { return g_niveis.isEmpty() ? -1 : g_niveis.last(); }

// The same question as ConfirmaInterrupcao, asked through the presenter so that the progress interface
// stays below the data modules and the message table.
bool Progresso::confirmaInterrupcao()
{
    return presenter().show(MessageKind::Information, QStringLiteral("Deseja interromper?"),
                            {MessageButton::Yes, MessageButton::No}) == MessageButton::Yes;
}

} // namespace gdvorn
