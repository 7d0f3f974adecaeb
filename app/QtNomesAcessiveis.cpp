#include "app/QtNomesAcessiveis.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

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
// typing says its name (its caption), and its choice as its value; without a name or a caption it is named
// by its choice, as Qt names it. It keeps the list as its one child and the actions that open it. Qt makes a
// control's accessible object once, as soon as a reader is there, which may be while the box is being
// filled, before it is named.
class ComboNomeado : public QAccessibleWidget {
public:
    explicit ComboNomeado(QComboBox *caixa) : QAccessibleWidget(caixa, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return caixa()->currentText();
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

private:
    QComboBox *caixa() const { return static_cast<QComboBox *>(widget()); }
};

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
    QAccessibleInterface *objeto = QAccessible::queryAccessibleInterface(caixa);
    if (objeto && !dynamic_cast<ComboNomeado *>(objeto))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(objeto));
}

} // namespace

void Rotula(QLabel *rotulo, QWidget *campo)
{
    if (!rotulo || !campo)
        return;
    rotulo->setBuddy(campo);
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

} // namespace gdvorn
