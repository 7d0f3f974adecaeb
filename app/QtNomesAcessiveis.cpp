#include "app/QtNomesAcessiveis.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

namespace gdvorn {

namespace {

// A caption's text as one spoken line: the shortcut mark out ("&&" stays one "&"), breaks and runs of blanks
// one blank.
QString umaLinha(const QString &texto)
{
    QString sem;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('&') && i + 1 < texto.size())
            ++i;
        sem += texto[i];
    }
    return sem.simplified();
}

// Qt's own combo box, on Linux, is named by its choice and leaves the caption to a relation: one that takes no
// typing says its name (its caption), and its choice as its text, its description (unless it has one of its
// own) and the selected item of its list, as a reader looks for it; without a name or a caption it is named
// by its choice, as Qt names it. It keeps the list as its one child and the actions that open it. Qt makes a
// control's accessible object once, as soon as a reader is there, which may be while the box is being
// filled, before it is named.
class ComboNomeado : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboNomeado(QComboBox *caixa) : QAccessibleWidget(caixa, QAccessible::ComboBox) {}

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        return tipo == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface *>(this)
                                                  : QAccessibleWidget::interface_cast(tipo);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return caixa()->currentText();
        if (t == QAccessible::Description) {
            const QString propria = QAccessibleWidget::text(t);
            return propria.isEmpty() ? caixa()->currentText() : propria;
        }
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!caixa()->accessibleName().isEmpty())
            return caixa()->accessibleName();
        if (QWidget *pai = caixa()->parentWidget())
            for (auto *rotulo : pai->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
                if (rotulo->buddy() == caixa())
                    return umaLinha(rotulo->text());
        return caixa()->currentText();
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int indice) const override
    {
        return indice == 0 ? QAccessible::queryAccessibleInterface(caixa()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        return filho && filho->object() == caixa()->view() ? 0 : -1;
    }
    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.expandable = true;
        estado.expanded = caixa()->view()->isVisible();
        return estado;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &acao) override
    {
        if (acao == showMenuAction() || acao == pressAction())
            caixa()->showPopup();
        else
            QAccessibleWidget::doAction(acao);
    }

    // The choice as a text that cannot be typed into, with no selection: the cursor at its start.
    void selection(int, int *inicio, int *fim) const override { *inicio = *fim = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int inicio, int fim) const override
    {
        const QString escolha = caixa()->currentText();
        inicio = qBound(0, inicio, int(escolha.size()));
        fim = fim < 0 ? int(escolha.size()) : qBound(inicio, fim, int(escolha.size()));
        return escolha.mid(inicio, fim - inicio);
    }
    int characterCount() const override { return int(caixa()->currentText().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *inicio, int *fim) const override
    {
        *inicio = 0;
        *fim = characterCount();
        return QString();
    }

private:
    QComboBox *caixa() const { return static_cast<QComboBox *>(widget()); }
};

// The choice made the selected item of the box's list (Qt selects it only while the list is open), not its
// current one, which the box would report as highlighted, and told as the box's new description.
void AcompanhaEscolha(QComboBox *caixa)
{
    static const char *const kAcompanhada = "gdvornEscolhaAcompanhada";
    if (caixa->property(kAcompanhada).toBool())
        return;
    caixa->setProperty(kAcompanhada, true);
    const auto marca = [caixa] {
        QItemSelectionModel *selecao = caixa->view()->selectionModel();
        if (!selecao)
            return;
        const QModelIndex item = caixa->model()->index(caixa->currentIndex(), caixa->modelColumn(), caixa->rootModelIndex());
        if (item.isValid())
            selecao->select(item, QItemSelectionModel::ClearAndSelect);
        else
            selecao->clearSelection();
    };
    QObject::connect(caixa, &QComboBox::currentIndexChanged, caixa, [caixa, marca] {
        marca();
        if (QAccessible::isActive() && caixa->accessibleDescription().isEmpty()) {
            QAccessibleEvent descricao(caixa, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&descricao);
        }
    });
    marca();
}

QAccessibleInterface *fabricaCombo(const QString &classe, QObject *objeto)
{
    if (classe != QLatin1String("QComboBox"))
        return nullptr;
    auto *caixa = qobject_cast<QComboBox *>(objeto);
    return caixa && !caixa->isEditable() ? new ComboNomeado(caixa) : nullptr;
}

// A box gets its object from this factory once it has a name. Qt asks the factories installed last first, and
// its own comes with the application: this one is installed after it, by the first box named. An object Qt
// made before (as the box was filled) is dropped, for the factory to make the next.
void nomeiaCaixa(QComboBox *caixa)
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabricaCombo);
        return true;
    }();
    Q_UNUSED(instalada);
    if (caixa->isEditable())
        return;
    AcompanhaEscolha(caixa);
    QAccessibleInterface *objeto = QAccessible::queryAccessibleInterface(caixa);
    if (objeto && !dynamic_cast<ComboNomeado *>(objeto))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(objeto));
}

// The focus as a reader hears it. Qt tells a control's focus after the control's own focus-in has run, and
// after the handlers of the focus change: a field made ready there (its text set, selected, its cursor
// placed) is heard changing before it is heard focused, and a reader that has not yet moved there takes it
// for typing somewhere else and says nothing of the field. A control that hands the focus on inside its own
// focus-in (a group to its option, or past itself) is told by Qt after the one it handed to. So each control
// is told as its focus-in begins, and, when more than one control took the focus in one pass of the event
// loop, the one that has it is told again once the pass is over: the last focus event names it. A list is
// told by its current row, as Qt tells a move in it, where it has one: a reader entering it hears the row.
void dizFoco(QWidget *campo)
{
    QAccessibleEvent foco(campo, QAccessible::Focus);
    if (auto *lista = qobject_cast<QListView *>(campo); lista && lista->currentIndex().isValid())
        foco.setChild(lista->currentIndex().row());
    QAccessible::updateAccessibility(&foco);
}

// Menus tell their own focus, as Qt leaves them to.
bool ehMenu(const QWidget *w) { return qobject_cast<const QMenu *>(w) || qobject_cast<const QMenuBar *>(w); }

class FocoFalado : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::FocusIn || !QAccessible::isActive() || !objeto->isWidgetType())
            return false;
        auto *campo = static_cast<QWidget *>(objeto);
        if (campo != QApplication::focusWidget() || ehMenu(campo))
            return false;
        // Not shown, it is passed on the way (to a page about to show): the one with the focus after the pass is told.
        const bool oculto = !campo->isVisible();
        if (!oculto)
            dizFoco(campo);
        m_ultimo = oculto ? nullptr : campo;
        if (m_entradas++ == 0)
            QTimer::singleShot(0, this, [this] {
                QWidget *atual = QApplication::focusWidget();
                if (atual && QAccessible::isActive() && !ehMenu(atual) &&
                    (m_entradas > 1 || atual != m_ultimo || qobject_cast<QListView *>(atual)))
                    dizFoco(atual);
                m_entradas = 0;
            });
        return false;
    }

private:
    QPointer<QWidget> m_ultimo;
    int m_entradas = 0;
};

} // namespace

void InstalaFocoFalado()
{
    static QPointer<FocoFalado> regra;
    if (regra || !qApp)
        return;
    regra = new FocoFalado(qApp);
    qApp->installEventFilter(regra);
}

namespace {

// Every event on as Qt sends it, but the focus of a control not shown. A table's model change is not sent again:
// Qt has had the table take it in before handing the event here, and it would take it twice.
void semFocoOculto(QAccessibleEvent *evento)
{
    if (evento->type() == QAccessible::TableModelChanged)
        return;
    if (evento->type() == QAccessible::Focus) {
        const QObject *objeto = evento->object();
        if (objeto && objeto->isWidgetType() && !static_cast<const QWidget *>(objeto)->isVisible())
            return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evento);
    QAccessible::installUpdateHandler(semFocoOculto);
}

} // namespace

void FocaCalandoOculto(QWidget *campo, Qt::FocusReason razao)
{
    if (campo->isVisible() || !QAccessible::isActive()) {
        campo->setFocus(razao);
        return;
    }
    const QAccessible::UpdateHandler anterior = QAccessible::installUpdateHandler(semFocoOculto);
    const auto devolve = qScopeGuard([anterior] { QAccessible::installUpdateHandler(anterior); });
    if (anterior && anterior != semFocoOculto)
        QAccessible::installUpdateHandler(anterior); // another's handler sees everything
    campo->setFocus(razao);
}

namespace {

// The caption Rotula gave a field, which NomeiaCampo may take back as its label relation.
const char *const kRotulo = "gdvornRotulo";

bool temAtalho(const QString &legenda) { return legenda.contains(QRegularExpression(QStringLiteral("&[^&]"))); }

} // namespace

void Rotula(QLabel *rotulo, QWidget *campo)
{
    if (!rotulo || !campo)
        return;
    rotulo->setBuddy(campo);
    campo->setProperty(kRotulo, QVariant::fromValue(QPointer<QLabel>(rotulo)));
    NomeiaCampo(campo, rotulo->text());
}

QLabel *RotuloDe(const QString &texto, QWidget *campo, QWidget *pai)
{
    auto *rotulo = new QLabel(texto, pai);
    Rotula(rotulo, campo);
    return rotulo;
}

void NomeiaCampo(QWidget *campo, const QString &nome)
{
    const QString linha = umaLinha(nome);
    if (!campo || linha.isEmpty())
        return;
    campo->setAccessibleName(linha);
    // A reader speaks a field's "labelled by" caption in place of its name: a caption shorter than the name
    // (one of several alike, "Número", "Início") is not made the field's label, unless it carries the field's
    // shortcut letter.
    if (const auto rotulo = campo->property(kRotulo).value<QPointer<QLabel>>();
        rotulo && rotulo->buddy() == campo && umaLinha(rotulo->text()) != linha && !temAtalho(rotulo->text()))
        rotulo->setBuddy(nullptr);
    if (auto *caixa = qobject_cast<QComboBox *>(campo))
        nomeiaCaixa(caixa);
}

void RotulaLinhas(QFormLayout *forma)
{
    for (int linha = 0; linha < forma->rowCount(); ++linha) {
        QLayoutItem *rotulo = forma->itemAt(linha, QFormLayout::LabelRole);
        QLayoutItem *campo = forma->itemAt(linha, QFormLayout::FieldRole);
        if (!rotulo || !campo || !campo->layout())
            continue;
        QLayout *controles = campo->layout();
        for (int i = 0; i < controles->count(); ++i) {
            QWidget *w = controles->itemAt(i)->widget();
            if (!w || qobject_cast<QLabel *>(w))
                continue;
            const auto *grupo = qobject_cast<QGroupBox *>(w);
            if (w->accessibleName().isEmpty() && !(grupo && !grupo->title().isEmpty()))
                Rotula(qobject_cast<QLabel *>(rotulo->widget()), w);
            break;
        }
    }
}

void NomeiaSeletor(QAbstractButton *botao, const QString &oQueSeleciona)
{
    QString nome = oQueSeleciona.trimmed();
    if (nome.endsWith(QLatin1Char('.')))
        nome.chop(1);
    NomeiaCampo(botao, nome);
}

QGroupBox *Moldura(const QString &titulo, QWidget *pai)
{
    auto *moldura = new QGroupBox(titulo, pai);
    NomeiaCampo(moldura, titulo);
    return moldura;
}

void DescreveResultado(QWidget *pagina, QWidget *foco, const QString &texto)
{
    const QString linha = texto.simplified();
    for (QWidget *w : {pagina, foco})
        if (w)
            w->setAccessibleDescription(linha);
}

} // namespace gdvorn
