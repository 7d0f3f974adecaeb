#include "app/QtOcupacao.h"

#include <QAbstractButton>
#include <QAction>

#include <ranges>

namespace gdvorn {

Ocupacao &Ocupacao::marca(bool &flag)
{
    m_devolucoes.push_back([&flag, antes = flag] { flag = antes; });
    flag = true;
    return *this;
}

// What is noted is the widget's own setting (disabled by itself, hidden by itself), not what it shows
// through its parent: a control inside a hidden panel comes back as it was set.
Ocupacao &Ocupacao::ponha(const QList<QWidget *> &widgets, Estado estado, bool ligado)
{
    const auto le = [estado](const QWidget *w) {
        return estado == Desabilitado ? w->testAttribute(Qt::WA_ForceDisabled)
                                      : w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
    };
    const auto aplica = [estado](QWidget *w, bool valor) {
        if (estado == Desabilitado)
            w->setDisabled(valor);
        else
            w->setHidden(valor);
    };
    for (QWidget *w : widgets) {
        if (!w)
            continue;
        // A control that had its window's focus when the operation took it gets the focus back with it,
        // so what the user types next goes where it went before.
        const bool foco = w->window()->focusWidget() == w;
        m_devolucoes.push_back([alvo = QPointer<QWidget>(w), antes = le(w), aplica, foco] {
            if (!alvo)
                return;
            aplica(alvo, antes);
            if (foco && alvo->isEnabled() && alvo->isVisible())
                alvo->setFocus(Qt::OtherFocusReason);
        });
        aplica(w, ligado);
    }
    return *this;
}

Ocupacao &Ocupacao::desabilita(std::initializer_list<QWidget *> widgets) { return ponha(widgets, Desabilitado, true); }
Ocupacao &Ocupacao::desabilitaJanela(QWidget *controle)
{
    if (!controle)
        return *this;
    QWidget *janela = controle->window();
    QList<QWidget *> botoes;
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->window() == janela)
            botoes << b;
    // The button pressed first, so that the focus it had comes back to it.
    if (botoes.removeOne(controle))
        botoes.prepend(controle);
    ponha(botoes, Desabilitado, true);
    for (QAction *a : janela->findChildren<QAction *>()) {
        const auto *dono = qobject_cast<QWidget *>(a->parent());
        if (!a->isEnabled() || !dono || dono->window() != janela)
            continue;
        a->setEnabled(false);
        m_devolucoes.push_back([acao = QPointer<QAction>(a)] {
            if (acao)
                acao->setEnabled(true);
        });
    }
    return *this;
}
Ocupacao &Ocupacao::habilita(std::initializer_list<QWidget *> widgets) { return ponha(widgets, Desabilitado, false); }
Ocupacao &Ocupacao::mostra(std::initializer_list<QWidget *> widgets) { return ponha(widgets, Oculto, false); }
Ocupacao &Ocupacao::oculta(std::initializer_list<QWidget *> widgets) { return ponha(widgets, Oculto, true); }

Ocupacao &Ocupacao::aoDevolver(std::function<void()> devolucao)
{
    m_devolucoes.push_back(std::move(devolucao));
    return *this;
}

void Ocupacao::devolve()
{
    auto devolucoes = std::move(m_devolucoes);
    m_devolucoes.clear();
    for (auto &d : std::views::reverse(devolucoes))
        d();
}

} // namespace gdvorn
