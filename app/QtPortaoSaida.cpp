#include "app/QtPortaoSaida.h"

#include "app/QtAplicacao.h"
#include "app/QtAtivacao.h"
#include "app/base/Abort.h"
#include "app/base/Progresso.h"
#include "app/ugExcecao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace gdvorn {

namespace {

bool dentro(const QWidget *w, const QWidget *pai) { return w && pai && (w == pai || pai->isAncestorOf(w)); }

// Set on a window whose closing has begun; cleared when it is shown again.
constexpr const char *kFechando = "gdvorn_fechando";
// Set on a dialog once its closing is watched.
constexpr const char *kVigiada = "gdvorn_fechamentoVigiado";

// Drops the input meant for a dialog whose closing has begun, for every dialog.
struct EntradaAoFechar : QObject {
    explicit EntradaAoFechar(QCoreApplication *app) : QObject(app) { app->installEventFilter(this); }
    bool eventFilter(QObject *objeto, QEvent *event) override;
};

bool EntradaAoFechar::eventFilter(QObject *objeto, QEvent *event)
{
    if (!objeto->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(objeto);
    if (event->type() == QEvent::Show && w->isWindow()) {
        if (w->property(kFechando).isValid())
            w->setProperty(kFechando, QVariant());
        // Every way out goes through done() (accept, reject, a form's own QDialog::done), which closes the
        // window and then says it finished, before anything else runs.
        if (auto *dialogo = qobject_cast<QDialog *>(w); dialogo && !dialogo->property(kVigiada).toBool()) {
            dialogo->setProperty(kVigiada, true);
            QObject::connect(dialogo, &QDialog::finished, dialogo, [dialogo] { dialogo->setProperty(kFechando, true); });
        }
    }
    // The input typed after it closed is held before it reaches the window, and handed on (InstalaTeclasRetidas);
    // what reaches it here was on its way when it closed (the key that closed it, going on up to its parents).
    if (!EntradaDoUsuario(event->type()) || !FechamentoComecou(*w->window()))
        return false;
    event->ignore();
    return true;
}

QPointer<EntradaAoFechar> g_entradaAoFechar;

} // namespace

void InstalaSemEntradaAoFechar()
{
    InstalaTeclasRetidas();
    if (!g_entradaAoFechar && qApp)
        g_entradaAoFechar = new EntradaAoFechar(qApp);
}

bool FechamentoComecou(const QWidget &janela) { return janela.property(kFechando).toBool(); }

PortaoSaida::PortaoSaida(QWidget *container) : QObject(container), m_container(container)
{
    InstalaRetornoJanela();
    InstalaLinhaUnica();
    InstalaInicioVisivel();
    // Before the gate's own filter, so that the gate takes the focus first and the button is pressed after.
    InstalaAceleradorImediato();
    connect(qApp, &QApplication::focusChanged, this, &PortaoSaida::focoMudou);
    qApp->installEventFilter(this);
}

PortaoSaida::~PortaoSaida() { qApp->removeEventFilter(this); }

void PortaoSaida::aoSair(QWidget *campo, std::function<void()> critica, std::function<bool()> condicao)
{
    m_saidas.append({campo, std::move(critica), std::move(condicao)});
}

void PortaoSaida::aoEntrar(QWidget *campo, std::function<void()> acao)
{
    m_entradas.append({campo, std::move(acao), {}});
}

void PortaoSaida::focaSemEntrada(QWidget *campo)
{
    const bool antes = m_emCritica;
    m_emCritica = true;
    campo->setFocus(Qt::OtherFocusReason);
    m_emCritica = antes;
    m_visto = campo;
}

void PortaoSaida::focoMudou(QWidget *antigo, QWidget *novo)
{
    if (!novo || novo->window() != m_container->window() || !m_container->isVisible())
        return; // another window (a message box, a picker) took the focus: nothing was left
    if (m_aoFocar)
        m_aoFocar(novo);
    if (m_emCritica) {
        m_visto = novo;
        return;
    }
    if (!antigo || antigo->window() != novo->window()) {
        // Back with the window. Where the program moved the focus while the window was away, that move is
        // made now; the control seen last may be gone, or be this one (the user comes back).
        if (!m_visto || m_visto == novo || m_visto->window() != novo->window()) {
            m_visto = novo;
            return;
        }
        antigo = m_visto;
    }
    m_visto = novo;
    const bool pressionado = novo == m_pressionado;
    m_pressionado = nullptr;
    QPointer<QAbstractButton> clicado = pressionado ? qobject_cast<QAbstractButton *>(novo) : nullptr;
    for (const Regra &s : std::as_const(m_saidas)) {
        if (!dentro(antigo, s.campo) || dentro(novo, s.campo))
            continue;
        if (s.condicao && !s.condicao())
            break;
        m_emCritica = true;
        m_modalNaCritica = m_soltouNaCritica = false;
        const bool seguiu = Protege([&s] {
            try {
                s.acao();
            } catch (const EAbortSegue &) {
                // Passed, the focus put on the control to visit next by the check itself.
            }
        });
        m_emCritica = false;
        m_recusou = !seguiu;
        if (!seguiu) {
            m_visto = m_container->window()->focusWidget();
            // Nothing was entered, and the control pressed to leave is not clicked, nor a picker's list
            // opened over the field to correct (its press is being delivered now; the block ends with it).
            if (qobject_cast<QAbstractButton *>(novo) || (pressionado && qobject_cast<QComboBox *>(novo))) {
                m_cliqueBloqueado = novo;
                QTimer::singleShot(0, this, [this] { m_cliqueBloqueado = nullptr; });
            }
            return;
        }
        if (clicado && m_modalNaCritica && !m_soltouNaCritica &&
            !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            // The button was let go while a box covered the window, which takes no mouse input then: the
            // release was lost, and the click is the user's (unless a release comes after all).
            m_cliquePendente = clicado;
            QTimer::singleShot(0, this, [this] {
                QPointer<QAbstractButton> botao = m_cliquePendente;
                m_cliquePendente = nullptr;
                if (botao && botao->isEnabled() && botao->isVisible())
                    botao->click();
            });
        }
        break;
    }
    entra(antigo);
}

void PortaoSaida::entra(QWidget *de)
{
    // The window's own focus, not the application's: a box the check showed and closed has taken the
    // application's focus with it, and the window gets it back only once it is active again.
    QWidget *para = m_container->window()->focusWidget();
    for (int passos = 0; para && dentro(para, m_container) && passos < 8; ++passos) {
        m_visto = para;
        const auto entradas = m_entradas;
        for (const Regra &e : entradas) {
            if (!dentro(para, e.campo) || dentro(de, e.campo))
                continue;
            m_emCritica = true;
            Protege(e.acao);
            m_emCritica = false;
            break;
        }
        QWidget *depois = m_container->window()->focusWidget();
        if (depois == para)
            break;
        de = para;
        para = depois;
    }
    if (QWidget *foco = m_container->window()->focusWidget())
        m_visto = foco;
}

bool PortaoSaida::temCritica(const QWidget *campo) const
{
    for (const Regra &s : m_saidas)
        if (dentro(campo, s.campo))
            return true;
    return false;
}

bool PortaoSaida::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::Shortcut && !m_emCritica) {
        // A button clicked by its shortcut leaves the field first, so that it acts on the same controls
        // and row as after a mouse click.
        auto *botao = qobject_cast<QAbstractButton *>(objeto);
        QWidget *foco = QApplication::focusWidget();
        if (botao && foco != botao && botao->window() == m_container->window() && dentro(foco, m_container) &&
            temCritica(foco)) {
            m_recusou = false;
            botao->setFocus(Qt::ShortcutFocusReason);
            if (m_recusou)
                return true;
        }
    }
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
        // Told before the focus change: the control the user is pressing (a button, a picker).
        auto *controle = qobject_cast<QWidget *>(objeto);
        if (controle && controle->window() == m_container->window())
            m_pressionado = controle;
    }
    if (event->type() == QEvent::Show && m_emCritica && objeto->isWidgetType()) {
        const auto *janela = static_cast<QWidget *>(objeto);
        if (janela->isWindow() && janela->isModal() && janela != m_container->window())
            m_modalNaCritica = true;
    }
    if (event->type() == QEvent::MouseButtonRelease && m_cliquePendente && objeto == m_cliquePendente)
        m_cliquePendente = nullptr; // the button's own release makes the click
    if (event->type() == QEvent::MouseButtonPress && m_cliqueBloqueado && objeto == m_cliqueBloqueado) {
        m_cliqueBloqueado = nullptr;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && m_emCritica && objeto->isWidgetType() &&
        static_cast<QWidget *>(objeto)->window() == m_container->window()) {
        // The release of the press that started this check: delivered once the check is over, so that
        // a check that passes does not cost the click.
        m_soltouNaCritica = true;
        QCoreApplication::postEvent(objeto, static_cast<QMouseEvent *>(event)->clone());
        return true;
    }
    return QObject::eventFilter(objeto, event);
}

} // namespace gdvorn
