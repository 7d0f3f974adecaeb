#include "entry/EntryForm.h"

#include "app/QtModal.h"
#include "app/QtNomesAcessiveis.h"
#include "app/QtPortaoSaida.h"
#include "app/base/Abort.h"
#include "app/base/Presenter.h"
#include "app/ugExcecao.h"
#include "app/ugHtmlHelpAPI.h"
#include "app/ugMensagens.h"
#include "entry/FormEdits.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStackedWidget>

#include <utility>

namespace gdvorn {

namespace {

// The tab bar of a guarded tab widget: mouse presses and keys that change the tab ask the guard first.
class EntryTabBar : public QTabBar {
public:
    explicit EntryTabBar(EntryTabWidget *abas) : QTabBar(abas), m_abas(abas) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && tabAt(event->position().toPoint()) != currentIndex() &&
            tabAt(event->position().toPoint()) >= 0 && !m_abas->permiteTroca())
            return;
        QTabBar::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const int tecla = event->key();
        if ((tecla == Qt::Key_Left || tecla == Qt::Key_Right || tecla == Qt::Key_Up || tecla == Qt::Key_Down ||
             tecla == Qt::Key_Home || tecla == Qt::Key_End) &&
            !m_abas->permiteTroca())
            return;
        QTabBar::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }

private:
    EntryTabWidget *m_abas;
};

// The tabs' style with room for the second line's descenders.
class AbasDeDuasLinhas : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metrica, const QStyleOption *opcao, const QWidget *widget) const override
    {
        // A tab is as tall as one line of its caption: room for the second line.
        const int valor = QProxyStyle::pixelMetric(metrica, opcao, widget);
        return metrica == PM_TabBarTabVSpace && widget ? valor + widget->fontMetrics().lineSpacing() : valor;
    }
};

// A button that takes Enter itself when it has the focus. A radio button or a check box holds a field's
// value: Enter leaves it for the next control, as it leaves an edit, whatever the button does with the key.
bool botaoQueEnterAperta(const QObject *objeto)
{
    return qobject_cast<const QAbstractButton *>(objeto) && !qobject_cast<const QRadioButton *>(objeto) &&
           !qobject_cast<const QCheckBox *>(objeto);
}

// +1 for the keys that go to the next tab (Ctrl+Tab, Ctrl+PageDown), -1 for those that go back (Ctrl+Shift+Tab,
// Ctrl+PageUp), 0 for any other.
int passoDaTecla(const QKeyEvent *tecla)
{
    if (!(tecla->modifiers() & Qt::ControlModifier) || (tecla->modifiers() & Qt::AltModifier))
        return 0;
    switch (tecla->key()) {
    case Qt::Key_Tab:
        return tecla->modifiers() & Qt::ShiftModifier ? -1 : 1;
    case Qt::Key_PageDown:
        return 1;
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
        return -1;
    default:
        return 0;
    }
}

// The tab widget whose page `w` is, when it is one.
QTabWidget *abasDaPagina(const QWidget *w)
{
    auto *pilha = w ? qobject_cast<QStackedWidget *>(w->parentWidget()) : nullptr;
    return pilha ? qobject_cast<QTabWidget *>(pilha->parentWidget()) : nullptr;
}

// The radio group whose button `w` is: the group stands for its buttons in the chain.
QWidget *paradaDe(QWidget *w)
{
    if (w && qobject_cast<QRadioButton *>(w))
        if (auto *grupo = qobject_cast<RadioGroup *>(w->parentWidget()))
            return grupo;
    return w;
}

// The control the focus goes to for `controle`: a radio group's selected button, else its first.
QWidget *alvoDoFoco(QWidget *controle)
{
    if (auto *grupo = qobject_cast<RadioGroup *>(controle))
        if (QWidget *botao = grupo->botaoDeEntrada())
            return botao;
    return controle;
}

} // namespace

// ---- EntryTabWidget ----

void BarraDeDuasLinhas(QTabBar *barra)
{
    if (!dynamic_cast<AbasDeDuasLinhas *>(barra->style())) {
        auto *estilo = new AbasDeDuasLinhas;
        estilo->setParent(barra);
        barra->setStyle(estilo);
    }
    // The bar's own eliding would take the two lines for one; a bar with no room for every caption scrolls
    // with its arrows, whatever the style prefers.
    barra->setElideMode(Qt::ElideNone);
    barra->setUsesScrollButtons(true);
}

EntryTabWidget::EntryTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new EntryTabBar(this));
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
}

bool EntryTabWidget::permiteTroca() { return !m_guarda || m_guarda(); }

void EntryTabWidget::legendasEmDuasLinhas()
{
    BarraDeDuasLinhas(tabBar());
    for (int i = 0; i < count(); ++i) {
        const QString legenda = tabText(i).simplified();
        QString duasLinhas = legenda;
        if (legenda.size() > 12) {
            const int meio = int(legenda.size()) / 2;
            const int antes = int(legenda.lastIndexOf(QLatin1Char(' '), meio));
            const int depois = int(legenda.indexOf(QLatin1Char(' '), meio));
            const int quebra = antes < 0    ? depois
                               : depois < 0 ? antes
                                            : (meio - antes <= depois - meio ? antes : depois);
            if (quebra > 0)
                duasLinhas[quebra] = QLatin1Char('\n');
        }
        setTabText(i, duasLinhas);
        setTabToolTip(i, legenda);
    }
}

bool EntryTabWidget::trocaPorTeclas(int passo)
{
    int destino = currentIndex();
    for (int i = 1; i < count(); ++i) {
        const int k = ((currentIndex() + passo * i) % count() + count()) % count();
        if (isTabEnabled(k)) {
            destino = k;
            break;
        }
    }
    if (destino == currentIndex() || !permiteTroca())
        return false;
    setCurrentIndex(destino);
    if (m_aoTrocar)
        m_aoTrocar(currentWidget());
    return true;
}

void EntryTabWidget::keyPressEvent(QKeyEvent *event)
{
    const int passo = passoDaTecla(event);
    if (passo == 0) {
        QTabWidget::keyPressEvent(event);
        return;
    }
    trocaPorTeclas(passo);
}

// ---- EntryForm ----

EntryForm::EntryForm(QWidget *parent) : QDialog(parent)
{
    // An entry form leaves only by its buttons: its title bar holds the caption alone.
    DefineIconesBorda(*this, IconesBorda::Nenhum);
    InstalaSemEntradaAoFechar();
    m_portao = new PortaoSaida(this);
    m_contaTrocas = connect(qApp, &QApplication::focusChanged, this, [this] { ++m_trocasDeFoco; });
    m_portao->aoFocar([this](QWidget *novo) {
        if (!ehBotaoSaida(novo) && !qobject_cast<QTabBar *>(novo) && !m_semRegistro.contains(novo))
            m_controleAtual = novo;
    });
}

EntryForm::~EntryForm()
{
    // ~QDialog hides the window after this, and the focus it moves must not reach the form's counter (a
    // connection's context lets go of it only in ~QObject).
    disconnect(m_contaTrocas);
    if (m_previa)
        qApp->removeEventFilter(this);
}

void EntryForm::setBotaoCancelar(QAbstractButton *botao) { m_cancelar = botao; }

void EntryForm::setBotaoAjuda(QAbstractButton *botao)
{
    m_ajuda = botao;
    connect(botao, &QAbstractButton::clicked, this, Protegido([this] { ajudaDoBotao(); }));
}

void EntryForm::setBotoesSaida(const QList<QAbstractButton *> &botoes)
{
    for (QAbstractButton *b : botoes)
        m_saidas << b;
}

void EntryForm::aoSair(QWidget *campo, std::function<void()> critica, bool comPortao,
                       std::function<bool()> condicao)
{
    m_portao->aoSair(campo, std::move(critica), [this, comPortao, condicao = std::move(condicao)] {
        return (!comPortao || PodeCriticar()) && (!condicao || condicao());
    });
}

void EntryForm::aoEntrar(QWidget *campo, std::function<void()> acao)
{
    m_portao->aoEntrar(campo, std::move(acao));
}

void EntryForm::protegeAbas(EntryTabWidget *abas)
{
    m_abas << abas;
    abas->aoTrocarPorTeclas([this](QWidget *pagina) {
        if (QWidget *primeira = primeiraParada(pagina))
            moveFoco(primeira, true);
    });
    abas->setGuarda([this, abas] {
        // Only a refusal met on the way to this tab stops the switch: one left by an earlier check (a
        // refused save, a Tab out of a field) was told then, and would swallow this click without a word.
        TrocaAbaPermitida = true;
        // The tab bar takes the focus: the exit check of the control left runs now.
        abas->tabBar()->setFocus(Qt::MouseFocusReason);
        const bool permitida = TrocaAbaPermitida;
        TrocaAbaPermitida = true;
        // The switch goes on from the tab bar. A check that refused the exit but not the switch has told its
        // message and put the focus back on its field, and one that passed may have moved it on to the next
        // field: left there, the focus would be in a page the switch hides, and the move the toolkit then
        // makes on its own would run the checks of fields the clerk did not leave (telling a refusal once
        // more, or bringing their page back).
        if (permitida && QApplication::focusWidget() != abas->tabBar())
            m_portao->focaSemEntrada(abas->tabBar());
        return permitida;
    });
}

bool EntryForm::ehBotaoSaida(const QWidget *w) const
{
    if (!w)
        return false;
    if (w == m_cancelar || w == m_ajuda)
        return true;
    for (const auto &b : m_saidas)
        if (b == w)
            return true;
    return false;
}

bool EntryForm::PodeCriticar() const { return !ehBotaoSaida(QApplication::focusWidget()); }

bool EntryForm::FocoForaDasAbas() const { return !qobject_cast<QTabBar *>(QApplication::focusWidget()); }

bool EntryForm::Avancou(const QString &primeiro, const QList<QPair<QString, QString>> &predecessores,
                        const QString &deixado) const
{
    if (!FocoForaDasAbas())
        return false;
    // Moved by Tab or Shift+Tab, the direction is known.
    if (m_direcao != 0)
        return m_direcao > 0;
    // The control of the sequence that holds the focus (a radio group's button counts as its group).
    for (const QWidget *w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        const QString nome = w->objectName();
        if (nome.isEmpty())
            continue;
        if (nome == primeiro)
            return false;
        for (const auto &par : predecessores)
            if (par.first == nome)
                return par.second == deixado;
    }
    return true;
}

void EntryForm::mostraAba(QWidget *controle)
{
    for (QWidget *w = controle; w && w != this; w = w->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!pilha)
            continue;
        if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
            abas->setCurrentWidget(w);
    }
}

void EntryForm::falha(QString codigo, QWidget *foco, bool bloqueiaAba)
{
    // The message is read over the field it speaks of, not over the tab the user was on.
    mostraAba(foco);
    MostraMensagem(codigo);
    recusa(foco, bloqueiaAba);
}

void EntryForm::falha(MessageKind tipo, QString texto, QWidget *foco, bool bloqueiaAba)
{
    mostraAba(foco);
    presenter().show(tipo, texto, {MessageButton::Ok});
    recusa(foco, bloqueiaAba);
}

void EntryForm::recusa(QWidget *foco, bool bloqueiaAba)
{
    if (bloqueiaAba)
        TrocaAbaPermitida = false;
    if (foco) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        m_portao->focaSemEntrada(alvoDoFoco(foco));
    }
    Abort();
}

void EntryForm::proximoControle() { focusNextChild(); }

void EntryForm::setSalto(QWidget *de, bool frente, std::function<QWidget *()> para)
{
    m_saltos.append({de, frente, std::move(para)});
}

bool EntryForm::ehParada(const QWidget *w) const
{
    if (!w || w->window() != this || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    // A radio group's buttons are reached through their group.
    if (paradaDe(const_cast<QWidget *>(w)) != w)
        return false;
    // Shown, or on a page of a tab widget that is only waiting for its tab to be chosen.
    for (const QWidget *x = w; x && x != this; x = x->parentWidget()) {
        if (!x->isHidden())
            continue;
        const QTabWidget *abas = abasDaPagina(x);
        if (!abas || !abas->isTabEnabled(abas->indexOf(const_cast<QWidget *>(x))))
            return false;
    }
    return true;
}

QWidget *EntryForm::proximaParada(QWidget *de, bool frente) const
{
    de = paradaDe(de);
    for (const Salto &s : m_saltos)
        if (s.de == de && s.frente == frente)
            if (QWidget *para = s.para(); ehParada(para))
                return para;
    QWidget *w = de;
    do {
        w = frente ? w->nextInFocusChain() : w->previousInFocusChain();
        if (ehParada(w))
            return w;
    } while (w && w != de);
    return nullptr;
}

QWidget *EntryForm::primeiraParada(QWidget *pagina) const
{
    QWidget *primeira = nullptr;
    for (QWidget *w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain())
        if (pagina->isAncestorOf(w) && ehParada(w)) {
            primeira = w;
            break;
        }
    // The page's run of stops may start before the page itself in the window's chain (a tab order set).
    for (int i = 0; primeira && i < 1000; ++i) {
        QWidget *antes = proximaParada(primeira, false);
        if (!antes || antes == primeira || !pagina->isAncestorOf(antes))
            break;
        primeira = antes;
    }
    return primeira;
}

void EntryForm::foca(QWidget *controle, Qt::FocusReason razao)
{
    QWidget *foco = QApplication::focusWidget();
    if (foco && (foco == controle || controle->isAncestorOf(foco)))
        return;
    QWidget *alvo = alvoDoFoco(controle);
    alvo->setFocus(razao);
    if (alvo->hasFocus())
        mostraAba(alvo);
}

void EntryForm::moveFoco(QWidget *para, bool frente)
{
    QWidget *alvo = alvoDoFoco(para);
    const int trocas = m_trocasDeFoco;
    // Typed or placed by the form, the focus is shown as keyboard focus.
    setAttribute(Qt::WA_KeyboardFocusChange);
    {
        const QScopedValueRollback<int> direcao(m_direcao, frente ? 1 : -1);
        // Straight onto the control, its page still hidden: the page shown first would put the focus on
        // another control of it on the way.
        FocaCalandoOculto(alvo, frente ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    if (focusWidget() == alvo)
        mostraAba(alvo);
    // A check of the control left that moved the focus elsewhere did it inside the move: the control the
    // move was for was told last.
    QWidget *foco = QApplication::focusWidget();
    if (foco && foco->window() == this && (foco != alvo || m_trocasDeFoco - trocas > 1)) {
        QAccessibleEvent evento(foco, QAccessible::Focus);
        QAccessible::updateAccessibility(&evento);
    }
}

bool EntryForm::focusNextPrevChild(bool next)
{
    QWidget *de = QApplication::focusWidget();
    if (!de || de->window() != this)
        return QDialog::focusNextPrevChild(next);
    if (!de->isVisible()) {
        // Its page is being hidden by a switch of tab: the page control puts the focus on the new page, or the
        // handler that switched it where it means to; a move now would tell of a control on the way.
        for (const QWidget *x = de; x && x != this; x = x->parentWidget())
            if (abasDaPagina(x) && x->isHidden())
                return true;
        return QDialog::focusNextPrevChild(next);
    }
    if (!de->isEnabled())
        return QDialog::focusNextPrevChild(next);
    QWidget *para = proximaParada(de, next);
    if (!para)
        return QDialog::focusNextPrevChild(next);
    moveFoco(para, next);
    return true;
}

bool EntryForm::Carrega(const std::function<void()> &carga)
{
    setEnabled(true);
    if (Protege(carga))
        return true;
    // The box (the handler's or the form's) has said why. The modal loop of the showing is not running
    // yet: the form goes as soon as it is.
    setEnabled(false);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible())
                done(QDialog::Rejected);
        },
        Qt::QueuedConnection);
    return false;
}

void EntryForm::ajudaDoBotao()
{
    const int contexto = ContextoAjuda(m_controleAtual);
    if (contexto != 0) {
        MostraAjudaContexto(contexto);
        return;
    }
    presenter().show(MessageKind::Information,
                     QStringLiteral("Para exibir a Ajuda do Campo, posicione o cursor\r\nno campo desejado e "
                                    "clique no botão Ajuda, ou aperte a tecla F1."),
                     {MessageButton::Ok});
}

void EntryForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The focus the window opens with is the form's, and shown as the keyboard's.
    setAttribute(Qt::WA_KeyboardFocusChange);
    if (!m_previa) {
        qApp->installEventFilter(this);
        m_previa = true;
    }
}

void EntryForm::hideEvent(QHideEvent *event)
{
    if (m_previa) {
        qApp->removeEventFilter(this);
        m_previa = false;
    }
    QDialog::hideEvent(event);
}

void EntryForm::closeEvent(QCloseEvent *event)
{
    if (!m_cancelar) {
        QDialog::closeEvent(event);
        return;
    }
    // The cancel button decides (it may ask, and it closes the form itself), as if it had been pressed: the
    // focus goes to it first, so that the field left runs no check, neither now nor when the answer to its
    // question puts the focus back on the form.
    event->ignore();
    Portao().focaSemEntrada(m_cancelar);
    m_cancelar->click();
}

bool EntryForm::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !objeto->isWidgetType() ||
        static_cast<QWidget *>(objeto)->window() != this)
        return QDialog::eventFilter(objeto, event);
    auto *tecla = static_cast<QKeyEvent *>(event);
    if (const int passo = passoDaTecla(tecla)) {
        // The tab widget the focus is in, or the form's first one (the focus above the tabs).
        EntryTabWidget *abas = nullptr;
        for (const auto &a : std::as_const(m_abas))
            if (a && (!abas || a->isAncestorOf(static_cast<QWidget *>(objeto))))
                abas = a;
        if (abas) {
            abas->trocaPorTeclas(passo);
            return true;
        }
    }
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if ((tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            break;
        // A focused push button is pressed, whether or not it is one of the dialog's default buttons.
        if (botaoQueEnterAperta(objeto)) {
            static_cast<QAbstractButton *>(objeto)->click();
            return true;
        }
        proximoControle();
        return true;
    case Qt::Key_Escape:
        if (m_cancelar)
            m_cancelar->click();
        return true;
    case Qt::Key_F1: {
        const int contexto = ContextoAjuda(QApplication::focusWidget());
        Protege([contexto] { contexto ? MostraAjudaContexto(contexto) : MostraAjuda(); });
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objeto, event);
}

} // namespace gdvorn
