#include "app/QtNomesAcessiveis.h"

#include "app/QtMudancaFalada.h"
#include "app/QtTextoLido.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QValidator>
#include <QWindow>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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
// typing says its name (its caption), and its choice as its text and the selected item of its list, as a reader
// looks for it (a description that repeated it would be heard twice); without a name or a caption it is named
// by its choice, as Qt names it. It keeps the list as its one child and the actions that open it. Qt makes a
// control's accessible object once, as soon as a reader is there, which may be while the box is being
// filled, before it is named.
class ComboNomeado : public TextoLido {
public:
    explicit ComboNomeado(QComboBox *caixa) : TextoLido(caixa, QAccessible::ComboBox) {}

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

    // The choice as a text that cannot be typed into, with no selection: the cursor at its start.
    QString lido() const override { return caixa()->currentText(); }

private:
    QComboBox *caixa() const { return static_cast<QComboBox *>(widget()); }
};

// A line edit as Qt's own tells it, but for the runs of its text's attributes: Qt tells an empty run at each
// offset, and a reader that joins the runs (Orca) reads the text up to the last run's end, one character short:
// "15/03/198" for "15/03/1980", nothing at all for a one-digit code. Here the text has one run, the whole of it.
class CampoTexto : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit CampoTexto(QLineEdit *campo) : QAccessibleWidget(campo, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (tipo == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }
    QString text(QAccessible::Text t) const override
    {
        QString texto;
        if (t == QAccessible::Value && campo()->echoMode() == QLineEdit::Normal)
            texto = lido();
        else if (t == QAccessible::Value && campo()->echoMode() != QLineEdit::NoEcho)
            texto = QString(campo()->text().size(), QLatin1Char('*'));
        if (texto.isEmpty())
            texto = QAccessibleWidget::text(t);
        if (texto.isEmpty() && t == QAccessible::Description)
            texto = campo()->placeholderText();
        return texto;
    }
    void setText(QAccessible::Text t, const QString &texto) override
    {
        if (t == QAccessible::Value)
            poe(texto);
        else
            QAccessibleWidget::setText(t, texto);
    }
    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        estado.editable = !campo()->isReadOnly();
        estado.readOnly = campo()->isReadOnly();
        estado.passwordEdit = campo()->echoMode() != QLineEdit::Normal;
        estado.selectableText = true;
        return estado;
    }

    void selection(int indice, int *inicio, int *fim) const override
    {
        *inicio = *fim = 0;
        if (indice == 0 && campo()->hasSelectedText()) {
            *inicio = campo()->selectionStart();
            *fim = campo()->selectionEnd();
        }
    }
    int selectionCount() const override { return campo()->hasSelectedText() ? 1 : 0; }
    void addSelection(int inicio, int fim) override { setSelection(0, inicio, fim); }
    void removeSelection(int indice) override
    {
        if (indice == 0)
            campo()->deselect();
    }
    void setSelection(int indice, int inicio, int fim) override
    {
        if (indice == 0)
            campo()->setSelection(inicio, fim - inicio);
    }
    int cursorPosition() const override { return campo()->cursorPosition(); }
    void setCursorPosition(int posicao) override { campo()->setCursorPosition(posicao); }
    QString text(int inicio, int fim) const override
    {
        if (fim < 0)
            fim = characterCount();
        if (campo()->echoMode() != QLineEdit::Normal || inicio < 0 || inicio > fim)
            return QString();
        return lido().mid(inicio, fim - inicio);
    }
    QString textBeforeOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio, int *fim) const override
    {
        if (escondido(posicao, inicio, fim))
            return QString();
        return QAccessibleTextInterface::textBeforeOffset(posicao, limite, inicio, fim);
    }
    QString textAfterOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio, int *fim) const override
    {
        if (escondido(posicao, inicio, fim))
            return QString();
        return QAccessibleTextInterface::textAfterOffset(posicao, limite, inicio, fim);
    }
    QString textAtOffset(int posicao, QAccessible::TextBoundaryType limite, int *inicio, int *fim) const override
    {
        if (escondido(posicao, inicio, fim))
            return QString();
        return QAccessibleTextInterface::textAtOffset(posicao, limite, inicio, fim);
    }
    int characterCount() const override { return int(lido().size()); }
    // Where the character is drawn, for a magnifier or a reader's pointer: the text as the field aligns it
    // (a value that scrolls is taken from its start).
    QRect characterRect(int posicao) const override
    {
        const QString letra = text(posicao, posicao + 1);
        if (letra.isEmpty())
            return QRect();
        const QFontMetrics medidas(campo()->font());
        const QMargins margens = campo()->textMargins();
        const QRect area = campo()->contentsRect().marginsRemoved(margens).adjusted(2, 0, -2, 0);
        const int largura = medidas.horizontalAdvance(campo()->displayText());
        const Qt::Alignment alinhamento = QStyle::visualAlignment(campo()->layoutDirection(), campo()->alignment());
        int x = area.left();
        if (largura < area.width() && (alinhamento & Qt::AlignRight))
            x = area.right() - largura;
        else if (largura < area.width() && (alinhamento & Qt::AlignHCenter))
            x = area.left() + (area.width() - largura) / 2;
        x += medidas.horizontalAdvance(campo()->displayText().left(posicao));
        const int y = area.top() + (area.height() - medidas.height()) / 2;
        return QRect(campo()->mapToGlobal(QPoint(x, y)), QSize(medidas.horizontalAdvance(letra), medidas.height()));
    }
    int offsetAtPoint(const QPoint &ponto) const override
    {
        return campo()->cursorPositionAt(campo()->mapFromGlobal(ponto));
    }
    void scrollToSubstring(int inicio, int fim) override
    {
        campo()->setCursorPosition(fim);
        campo()->setCursorPosition(inicio);
    }
    QString attributes(int, int *inicio, int *fim) const override
    {
        *inicio = 0;
        *fim = characterCount();
        return QString();
    }

    void deleteText(int inicio, int fim) override { replaceText(inicio, fim, QString()); }
    void insertText(int posicao, const QString &texto) override { replaceText(posicao, posicao, texto); }
    void replaceText(int inicio, int fim, const QString &texto) override
    {
        if (inicio >= 0 && inicio <= fim && fim <= characterCount())
            poe(lido().replace(inicio, fim - inicio, texto));
    }

private:
    QLineEdit *campo() const { return static_cast<QLineEdit *>(widget()); }

    // The text as read: a masked field with nothing typed in it is empty, not its separators ("//", which a
    // reader reads as punctuation).
    QString lido() const
    {
        const QString texto = campo()->text();
        if (!campo()->inputMask().isEmpty() &&
            std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
            return QString();
        return texto;
    }

    // A text put in by the reader, as Qt's: not into a field that only shows, nor past the field's validator.
    void poe(QString texto)
    {
        if (campo()->isReadOnly())
            return;
        int posicao = 0;
        if (campo()->validator() && campo()->validator()->validate(texto, posicao) != QValidator::Acceptable)
            return;
        campo()->setText(texto);
    }

    // A hidden text gives nothing away by its words or lines; -2 is the cursor's place.
    bool escondido(int &posicao, int *inicio, int *fim) const
    {
        if (campo()->echoMode() != QLineEdit::Normal) {
            *inicio = *fim = -1;
            return true;
        }
        if (posicao == -2)
            posicao = cursorPosition();
        return false;
    }
};

// The accessible child of a view's item (-1 when it has none), as Qt tells a move in the view. A list whose
// object is no table (the check list's) has its rows as its children.
int filhoDoItem(QAbstractItemView *vista, const QModelIndex &item)
{
    QAccessibleInterface *objeto = item.isValid() ? QAccessible::queryAccessibleInterface(vista) : nullptr;
    QAccessibleTableInterface *tabela = objeto ? objeto->tableInterface() : nullptr;
    if (objeto && !tabela && objeto->role() == QAccessible::List)
        return item.row() < objeto->childCount() ? item.row() : -1;
    QAccessibleInterface *celula = tabela ? tabela->cellAt(item.row(), item.column()) : nullptr;
    return celula ? objeto->indexOfChild(celula) : -1;
}

// An item view's current item, as Qt tells a move in it; -1 for any other control.
int itemAtual(QWidget *w)
{
    auto *vista = qobject_cast<QAbstractItemView *>(w);
    return vista ? filhoDoItem(vista, vista->currentIndex()) : -1;
}

// The choice made the selected item of the box's list (Qt selects it only while the list is open), not its
// current one, which the box would report as highlighted. A reader that does not find the choice through a
// selection of the box itself (Qt has none to give) hears a new choice of the closed box with the focus as a
// toolkit's box tells it: its item focused.
void AcompanhaEscolha(QComboBox *caixa)
{
    static const char *const kAcompanhada = "gdvornEscolhaAcompanhada";
    if (caixa->property(kAcompanhada).toBool())
        return;
    caixa->setProperty(kAcompanhada, true);
    const auto item = [caixa] {
        return caixa->model()->index(caixa->currentIndex(), caixa->modelColumn(), caixa->rootModelIndex());
    };
    const auto marca = [caixa, item] {
        if (QItemSelectionModel *selecao = caixa->view()->selectionModel()) {
            if (item().isValid())
                selecao->select(item(), QItemSelectionModel::ClearAndSelect);
            else
                selecao->clearSelection();
        }
    };
    QObject::connect(caixa, &QComboBox::currentIndexChanged, caixa, [caixa, marca, item] {
        marca();
        if (!QAccessible::isActive() || !caixa->hasFocus() || caixa->view()->isVisible())
            return;
        if (const int filho = filhoDoItem(caixa->view(), item()); filho >= 0) {
            QAccessibleEvent escolha(caixa->view(), QAccessible::Focus);
            escolha.setChild(filho);
            QAccessible::updateAccessibility(&escolha);
        }
    });
    marca();
}

// Set on a window a modal box has come over.
const char *const kCoberta = "gdvornCobertaPorCaixa";

// A caption or a text of a window, named by its text without the blanks and breaks that space it on the
// screen (" Informe se a empresa participa do PAT.", "Classificação "), and "labelled for" its field as Qt's own.
// A reader reads a window's captions that label nothing as the window is activated: once a box has come over the
// window, they are "labelled for" the window, so that they are not read again as each box closes, between the box
// and the field the focus goes back to (heard as the window came, or with the focus as its page came).
class RotuloAparado : public QAccessibleWidget {
public:
    explicit RotuloAparado(QLabel *rotulo) : QAccessibleWidget(rotulo, QAccessible::StaticText), m_nomeDito(text(QAccessible::Name)) {}

    // Whether the name differs from the one a reader may know (the last told, or the one it had when a reader
    // could first reach it): a caption wrapped or unwrapped to fit its window is set again with the same words.
    bool nomeMudou()
    {
        const QString nome = text(QAccessible::Name);
        if (nome == m_nomeDito)
            return false;
        m_nomeDito = nome;
        return true;
    }

    QAccessible::Role role() const override
    {
        return rotulo()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !rotulo()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        QString texto = rotulo()->text();
        if (rotulo()->textFormat() == Qt::RichText ||
            (rotulo()->textFormat() == Qt::AutoText && Qt::mightBeRichText(texto)))
            texto = QTextDocumentFragment::fromHtml(texto).toPlainText();
        else if (rotulo()->buddy())
            texto = umaLinha(texto);
        return texto.trimmed();
    }
    QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation tipo) const override
    {
        auto lista = QAccessibleWidget::relations(tipo);
        if ((tipo & QAccessible::Labelled) && rotulo()->buddy())
            if (QAccessibleInterface *campo = QAccessible::queryAccessibleInterface(rotulo()->buddy()))
                lista.append({campo, QAccessible::Labelled});
        if ((tipo & QAccessible::Labelled) && !rotulo()->buddy() && rotulo()->window() != rotulo() &&
            rotulo()->window()->property(kCoberta).toBool())
            if (QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(rotulo()->window()))
                lista.append({janela, QAccessible::Labelled});
        return lista;
    }

private:
    QLabel *rotulo() const { return static_cast<QLabel *>(widget()); }
    QString m_nomeDito;
};

// A page of a tab widget, named by its tab as a toolkit's page tab holds its page: a reader that names what a
// move of the focus enters ("Informações Econômicas page tab", then the field) tells which page Ctrl+Tab or
// Tab across pages showed. Qt leaves the page an unnamed container, which a reader passes over.
class PaginaDeAbas : public QAccessibleWidget {
public:
    explicit PaginaDeAbas(QWidget *pagina) : QAccessibleWidget(pagina, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        const QTabWidget *abas = abasDe(widget());
        return abas ? umaLinha(abas->tabText(abas->indexOf(widget()))) : QString();
    }

    // The tab widget whose page `w` is.
    static QTabWidget *abasDe(QObject *w)
    {
        QObject *pilha = w->parent();
        auto *abas = pilha ? qobject_cast<QTabWidget *>(pilha->parent()) : nullptr;
        return abas && qobject_cast<QStackedWidget *>(pilha) && abas->indexOf(static_cast<QWidget *>(w)) >= 0 ? abas
                                                                                                            : nullptr;
    }
};

QAccessibleInterface *fabrica(const QString &classe, QObject *objeto)
{
    // A page Qt has no object of its own for (a plain widget, or a class of the program's).
    if (classe == QLatin1String("QWidget") && PaginaDeAbas::abasDe(objeto))
        return new PaginaDeAbas(static_cast<QWidget *>(objeto));
    if (classe == QLatin1String("QLabel"))
        return new RotuloAparado(static_cast<QLabel *>(objeto));
    // The stack of a wizard's pages or of a tab widget's is a plain container, passed over by a reader that names
    // the containers a move enters (Qt's "layered pane" was told, unnamed, before the first field).
    if (classe == QLatin1String("QStackedWidget") && static_cast<QWidget *>(objeto)->accessibleName().isEmpty())
        return new QAccessibleWidget(static_cast<QWidget *>(objeto), QAccessible::Client);
    // A spin box's edit is told as the spin box, as Qt's factory leaves it.
    if (classe == QLatin1String("QLineEdit"))
        return objeto->objectName() == QLatin1String("qt_spinbox_lineedit")
                   ? nullptr
                   : new CampoTexto(static_cast<QLineEdit *>(objeto));
    if (classe != QLatin1String("QComboBox"))
        return nullptr;
    auto *caixa = qobject_cast<QComboBox *>(objeto);
    if (!caixa || caixa->isEditable())
        return nullptr;
    // Its choice found where a reader looks for it, also for a box no caption was given to by name (a form
    // layout's row, "Selecione o drive").
    AcompanhaEscolha(caixa);
    return new ComboNomeado(caixa);
}

// Qt asks the factories installed last first, and its own comes with the application: this one is installed
// after it, as the application starts or by the first control named.
void instalaFabrica()
{
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(instalada);
}

// A box gets its object from the factory once it has a name. An object Qt made before (as the box was filled)
// is dropped, for the factory to make the next.
void nomeiaCaixa(QComboBox *caixa)
{
    if (caixa->isEditable())
        return;
    AcompanhaEscolha(caixa);
    QAccessibleInterface *objeto = QAccessible::queryAccessibleInterface(caixa);
    if (objeto && !dynamic_cast<ComboNomeado *>(objeto))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(objeto));
}

// The focus as a reader hears it. Qt tells a control's focus after the control's own focus-in has run, and
// after the handlers of the focus change: a field made ready there (its text set, selected, its cursor
// placed) would be heard changing before it is heard focused, and a reader that has not yet moved there takes
// it for typing somewhere else and says nothing of the field. A control that hands the focus on inside its
// own focus-in (a group to its option, or past itself) is told by Qt after the one it handed to, and a
// control not shown (on a page about to show, in a window already closed) is told all the same. So, from a
// control's focus-in to the end of that pass of the event loop, what Qt tells goes through `filtra`: the
// control's other events wait for its focus event; Qt's focus events are held, and one is told once the pass
// is over, for the control that has the focus then and is shown (a field of the next page reached by Tab,
// shown only later in the pass, included), its held events after it; a control that had the focus for a
// moment in the pass is not told, nor are its held events. An item view's focus is told by its current item,
// where it has one, as Qt tells a move in it, and a list that draws its rows itself by its focused row. The
// changes of the text a control is made ready with are not told: the reader reads the text with the focus. A
// pass also begins where a control loses the focus: what its text does as it is left (its selection undone,
// its value shown as kept) is not told.
// A popup menu is named by its window title, which Qt leaves empty: a submenu is named by its title, a
// context menu (an edit's own, a list's) as such.
void NomeiaMenu(QMenu *menu)
{
    const QString titulo = umaLinha(menu->title());
    menu->setWindowTitle(titulo.isEmpty() ? QStringLiteral("Menu de contexto") : titulo);
}

// Qt's bridge to the reader. A table has taken in its model change before the event reaches a handler: told
// again, it would take it twice, so the bridge hears it as a reset, which the table takes again without harm. A
// new name or description goes with its text (QtMudancaFalada).
// The control of the last focus told to the reader.
QPointer<QObject> g_focoDito;

void aoLeitor(QAccessibleEvent *evento)
{
    if (evento->type() == QAccessible::Focus && evento->object())
        g_focoDito = evento->object();
    if (DizMudancaDeTexto(evento))
        return;
    const QAccessible::UpdateHandler este = QAccessible::installUpdateHandler(nullptr);
    if (evento->type() == QAccessible::TableModelChanged) {
        QAccessibleTableModelChangeEvent reinicio(evento->object(), QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reinicio);
    } else {
        QAccessible::updateAccessibility(evento);
    }
    QAccessible::installUpdateHandler(este);
}

// Set on a window that has been on the screen and was hidden.
const char *const kJaNaTela = "gdvornJaNaTela";
// Set on a popup menu opened while Alt was held (by its Alt+letter), until Alt reaches it.
const char *const kAbertoComAlt = "gdvornAbertoComAlt";

QWidget *janelaDoLeitor(QWidget *w);

// Whether a modal window is up that `w`'s window is not, nor was opened from: `w` takes no input while it is.
bool cobertoPorCaixa(QWidget *w)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    for (QWidget *janela = janelaDoLeitor(w); janela;
         janela = janela->parentWidget() ? janela->parentWidget()->window() : nullptr)
        if (janela == modal)
            return false;
    return true;
}

class FocoFalado : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent *>(evento)->reason() == QContextMenuEvent::Keyboard)
            menuPelaTecla();
        if (auto *menu = qobject_cast<QMenu *>(objeto)) {
            if (evento->type() == QEvent::Show && menu->windowTitle().isEmpty())
                NomeiaMenu(menu);
            if (evento->type() == QEvent::Show)
                menu->setProperty(kAbertoComAlt, bool(QGuiApplication::keyboardModifiers() & Qt::AltModifier));
            if (evento->type() == QEvent::Show && m_menuPelaTecla)
                primeiroItem(menu);
            if (altAtrasado(menu, evento))
                return true;
        }
        if (evento->type() == QEvent::Show && objeto->isWidgetType() && static_cast<QWidget *>(objeto)->isWindow() &&
            static_cast<QWidget *>(objeto)->isModal())
            if (QWidget *sob = QApplication::activeWindow(); sob && sob != objeto)
                sob->setProperty(kCoberta, true);
        if (evento->type() == QEvent::Hide && objeto->isWidgetType() && static_cast<QWidget *>(objeto)->isWindow()) {
            objeto->setProperty(kJaNaTela, true);
            // A focus held while a box was up is told once it is gone, also where the window under it never lost
            // the activation (and so never gives the focus back).
            if (m_sobACaixa && static_cast<QWidget *>(objeto)->isModal()) {
                m_sobACaixa = false;
                if (!s_ativo)
                    inicia();
                else
                    agenda();
            }
        }
        const bool entra = evento->type() == QEvent::FocusIn;
        if ((!entra && evento->type() != QEvent::FocusOut) || !QAccessible::isActive() || !objeto->isWidgetType())
            return false;
        auto *campo = static_cast<QWidget *>(objeto);
        if (ehMenu(campo) || (entra && campo != QApplication::focusWidget()))
            return false;
        if (!s_ativo)
            inicia();
        if (!entra) {
            m_deixados.push_back(campo);
            return false;
        }
        // A control that took the focus earlier in this pass and lost it again is never told, nor what it did.
        if (m_pendente)
            std::erase_if(m_retidos, [campo](const auto &retido) {
                auto *dele = qobject_cast<QWidget *>(retido.first.data());
                return !dele || (dele != campo && !campo->isAncestorOf(dele));
            });
        m_preparando = campo;
        m_pendente = true;
        agenda();
        return false;
    }

private:
    // A context menu asked for by the keyboard (the Menu key) opens, as its handler runs, with its first item
    // current, as a menu opened by its Alt+letter does: a reader says it as the menu opens, where otherwise he
    // would hear nothing until the first Down. The event goes up to each parent that ignores it: one reset will do.
    void menuPelaTecla()
    {
        if (m_menuPelaTecla)
            return;
        m_menuPelaTecla = true;
        QTimer::singleShot(0, this, [this] { m_menuPelaTecla = false; });
    }
    static void primeiroItem(QMenu *menu)
    {
        if (menu->activeAction())
            return;
        for (QAction *acao : menu->actions())
            if (acao->isVisible() && acao->isEnabled() && !acao->isSeparator()) {
                menu->setActiveAction(acao);
                return;
            }
    }

    // With a reader listening, the bridge to it hands each key to the program only once the reader has seen it,
    // while the shortcut of the key after it runs at once: Alt+D's menu opens before the Alt pressed for it
    // arrives, and the style closes an open menu on Alt. A menu opened while Alt was held takes no Alt press
    // until Alt is let go: the press that comes is the one that opened it.
    static bool altAtrasado(QMenu *menu, QEvent *evento)
    {
        if ((evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease) ||
            static_cast<QKeyEvent *>(evento)->key() != Qt::Key_Alt || !menu->property(kAbertoComAlt).toBool())
            return false;
        menu->setProperty(kAbertoComAlt, false);
        return evento->type() == QEvent::KeyPress;
    }

public:
    // PassagemCalada's start and end (the outermost one counts).
    void cala(QWidget *janela)
    {
        if (m_caladas++ > 0 || !QAccessible::isActive())
            return;
        m_calada = janela;
        m_focoInicial = QApplication::focusWidget();
        m_faladoNaCalada = nullptr;
        if (!s_ativo)
            inicia();
    }
    void fala()
    {
        if (m_caladas == 0 || --m_caladas > 0 || !m_calada)
            return;
        m_calada = nullptr;
        m_focoInicial = nullptr;
        m_faladoNaCalada = nullptr;
        // The pass ends after what the controls left have already asked to do (their start shown), which it
        // keeps quiet.
        if (s_ativo == this)
            agenda();
    }

private:
    void inicia()
    {
        s_ativo = this;
        m_anterior = QAccessible::installUpdateHandler(filtra);
        agenda();
    }
    // The end of the pass, once the event loop has run what is posted by now (only the last one scheduled).
    void agenda()
    {
        const int geracao = ++m_geracao;
        QTimer::singleShot(0, this, [this, geracao] {
            if (geracao == m_geracao && s_ativo == this)
                encerraPasse();
        });
    }

    // While a window's checks pass: of its controls, only the focus the pass leaves on another control than the
    // one it started from is told, with what that control does.
    bool falaNaCalada(QWidget *w, const QAccessibleEvent *evento)
    {
        if (evento->type() == QAccessible::Focus) {
            if (w != QApplication::focusWidget() || w == m_focoInicial || !w->isVisible())
                return false;
            m_faladoNaCalada = w;
            return true;
        }
        for (QWidget *dele : {m_faladoNaCalada.data(), m_preparando.data()})
            if (dele && dele != m_focoInicial && (w == dele || dele->isAncestorOf(w)))
                return true;
        return false;
    }

    static bool mudaTexto(QAccessible::Event tipo)
    {
        return tipo == QAccessible::TextInserted || tipo == QAccessible::TextRemoved ||
               tipo == QAccessible::TextUpdated;
    }
    static bool ehDeTexto(QAccessible::Event tipo)
    {
        return mudaTexto(tipo) || tipo == QAccessible::TextCaretMoved || tipo == QAccessible::TextSelectionChanged;
    }
    // Menus tell their own focus, as Qt leaves them to.
    static bool ehMenu(const QObject *o) { return qobject_cast<const QMenu *>(o) || qobject_cast<const QMenuBar *>(o); }

    static void filtra(QAccessibleEvent *evento)
    {
        FocoFalado *f = s_ativo;
        QObject *objeto = evento->object();
        // A row a list draws itself (no object of its own) told focused as its list takes the focus: the list's
        // focus, told at the end of the pass, names it then; told now, it would be heard before the list, which
        // a reader would then land on.
        if (f && !objeto && evento->type() == QAccessible::Focus && QApplication::focusWidget() &&
            donoDaParte(evento->accessibleInterface()) == QApplication::focusWidget()) {
            f->m_pendente = true;
            f->agenda();
            return;
        }
        if (!f || !objeto || !objeto->isWidgetType() || ehMenu(objeto)) {
            repassa(evento);
            return;
        }
        auto *w = static_cast<QWidget *>(objeto);
        if (f->m_calada && w->window() == f->m_calada && !f->falaNaCalada(w, evento))
            return;
        // A field left undoes its selection and shows its value as it keeps it: no news to a reader, who would
        // say "text unselected" of the field he is leaving before he names the next one.
        if (ehDeTexto(evento->type()) && w != QApplication::focusWidget() &&
            std::find(f->m_deixados.cbegin(), f->m_deixados.cend(), w) != f->m_deixados.cend())
            return;
        if (evento->type() != QAccessible::Focus) {
            const bool preparado = f->m_preparando && (w == f->m_preparando || f->m_preparando->isAncestorOf(w));
            // The text a field is made ready with is read with its focus: told after it, it would be heard
            // again, as if typed. So are the name and the description it is given then (a wizard page's texts).
            const bool lidoComOFoco = mudaTexto(evento->type()) || evento->type() == QAccessible::NameChanged ||
                                      evento->type() == QAccessible::DescriptionChanged;
            if (preparado && !lidoComOFoco)
                f->m_retidos.push_back({objeto, copia(evento)});
            else if (!preparado)
                repassa(evento);
            return;
        }
        // The focus is told once, at the end of the pass, for the control that has it then: a move the pass
        // goes on from (a wizard's new page giving it to its first control before its show step puts it on a
        // button, a button pressed by its shortcut whose action moves it on) is not heard. An item view's new
        // current item is told as its focus.
        if (w == QApplication::focusWidget()) {
            f->m_pendente = true;
            f->agenda();
        }
    }

    // The events held for the control made ready, now that its focus has been told (or will not be).
    void solta()
    {
        m_preparando = nullptr;
        auto retidos = std::move(m_retidos);
        m_retidos.clear();
        for (const auto &[objeto, e] : retidos)
            if (objeto)
                repassa(e.get());
    }

    void encerraPasse()
    {
        QWidget *atual = QApplication::focusWidget();
        // The focus the checks began on waits for their end: told then if it is still there.
        const bool aoFimDaCalada = m_calada && atual == m_focoInicial;
        // So does a control of a window a box covers (the field the Tab went on to, whose check on leaving the field
        // before showed the box): the box is heard first, then the focus the window has once the box is gone, back
        // on the field refused. What the control did as it took the focus is told only with it.
        const bool sobACaixa = atual && cobertoPorCaixa(atual);
        if (m_pendente && atual && atual->isVisible() && !ehMenu(atual) && QAccessible::isActive() && !aoFimDaCalada &&
            !sobACaixa) {
            if (QAccessibleInterface *linha = linhaComFoco(atual)) {
                QAccessibleEvent foco(linha, QAccessible::Focus);
                repassa(&foco);
            } else {
                QAccessibleEvent foco(atual, QAccessible::Focus);
                foco.setChild(itemAtual(atual));
                repassa(&foco);
            }
        }
        m_pendente = m_pendente && (aoFimDaCalada || sobACaixa);
        m_sobACaixa = m_pendente && sobACaixa;
        if (!m_sobACaixa)
            solta();
        m_deixados.clear();
        // A pass of checks goes on through the boxes it shows, whose loops run the event loop.
        if (m_calada)
            return;
        QAccessible::installUpdateHandler(m_anterior);
        s_ativo = nullptr;
    }

    // On to whoever would have had it: the handler before this one, or Qt's bridge to the reader.
    static void repassa(QAccessibleEvent *evento)
    {
        const QAccessible::UpdateHandler anterior = s_ativo ? s_ativo->m_anterior : nullptr;
        if (anterior)
            anterior(evento);
        else
            aoLeitor(evento);
    }

    // The focused row of a list that draws its rows itself (the transmission list), as the list names it; null
    // for any other control.
    static QAccessibleInterface *linhaComFoco(QWidget *w)
    {
        if (qobject_cast<QAbstractItemView *>(w))
            return nullptr;
        QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(w);
        if (!lista || lista->role() != QAccessible::List)
            return nullptr;
        QAccessibleInterface *linha = lista->focusChild();
        return linha && linha != lista && !linha->object() && linha->state().focused ? linha : nullptr;
    }

    // The widget a part drawn by a control (a row, a group) belongs to: its nearest ancestor with an object.
    static QWidget *donoDaParte(QAccessibleInterface *parte)
    {
        for (QAccessibleInterface *i = parte; i; i = i->parent())
            if (QObject *o = i->object())
                return o->isWidgetType() ? static_cast<QWidget *>(o) : nullptr;
        return nullptr;
    }

    // A held event outlives its sender's: a copy of what the bridge reads of it.
    static std::unique_ptr<QAccessibleEvent> copia(QAccessibleEvent *e)
    {
        QObject *o = e->object();
        std::unique_ptr<QAccessibleEvent> c;
        if (auto *t = dynamic_cast<QAccessibleTextSelectionEvent *>(e)) {
            auto s = std::make_unique<QAccessibleTextSelectionEvent>(o, t->selectionStart(), t->selectionEnd());
            s->setCursorPosition(t->cursorPosition());
            c = std::move(s);
        } else if (auto *t = dynamic_cast<QAccessibleTextCursorEvent *>(e))
            c = std::make_unique<QAccessibleTextCursorEvent>(o, t->cursorPosition());
        else if (auto *t = dynamic_cast<QAccessibleValueChangeEvent *>(e))
            c = std::make_unique<QAccessibleValueChangeEvent>(o, t->value());
        else if (auto *t = dynamic_cast<QAccessibleStateChangeEvent *>(e))
            c = std::make_unique<QAccessibleStateChangeEvent>(o, t->changedStates());
        else if (auto *t = dynamic_cast<QAccessibleTableModelChangeEvent *>(e))
            c = std::make_unique<QAccessibleTableModelChangeEvent>(o, t->modelChangeType());
        else
            c = std::make_unique<QAccessibleEvent>(o, e->type());
        c->setChild(e->child());
        return c;
    }

    static inline QPointer<FocoFalado> s_ativo;
    QAccessible::UpdateHandler m_anterior = nullptr;
    QPointer<QWidget> m_preparando;
    std::vector<QPointer<QWidget>> m_deixados; // the controls that lost the focus in this pass
    int m_geracao = 0;
    int m_caladas = 0;
    QPointer<QWidget> m_calada; // the window whose checks pass
    QPointer<QWidget> m_focoInicial; // the control that had the focus as they began
    QPointer<QWidget> m_faladoNaCalada; // the control whose focus they left, told
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QAccessibleEvent>>> m_retidos;
    bool m_pendente = false; // a focus to tell at the end of the pass
    bool m_sobACaixa = false; // that focus waits for the box that covers its window
    bool m_menuPelaTecla = false; // a context menu asked for by the keyboard, until the pass is over
};

QPointer<FocoFalado> g_focoFalado;

// Between the passes. A list view tells a move of its current row as a focus whether it has the focus or not
// (a list filled on a page about to show, its first row made current): a reader would move there and name a
// row of a list the user is not in. An item view's focus is told only while it has the focus, or is the list
// of the control that has it (a combo box's, whose new choice is told as its item focused).
// The window a control belongs to for a reader: a popup's (a box's list, a completer's) is the window of the
// control that opened it.
QWidget *janelaDoLeitor(QWidget *w)
{
    QWidget *janela = w->window();
    while (janela->windowType() == Qt::Popup && !qobject_cast<QMenu *>(janela) && janela->parentWidget())
        janela = janela->parentWidget()->window();
    return janela;
}

// A window filled before it reaches the screen (its values loaded as it is shown, a wizard's first page made)
// tells a reader nothing of that: the reader meets its controls, as they are then, once it is shown (the window
// itself, its title, is told as always). Never
// shown, its controls are none a reader knows, and nothing of them is told but a focus; shown before and hidden,
// its texts are read anew when it comes back (their changes, carets and selections are not told), while the
// changes of names, descriptions and states, which a reader keeps of the controls it met, still are.
bool foraDaTela(const QAccessibleEvent *evento)
{
    QObject *objeto = evento->object();
    if (evento->type() == QAccessible::Focus || !objeto || !objeto->isWidgetType())
        return false;
    const QWidget *janela = janelaDoLeitor(static_cast<QWidget *>(objeto));
    if (janela == objeto || (janela->windowHandle() && janela->windowHandle()->isVisible()))
        return false;
    if (!janela->property(kJaNaTela).toBool())
        return true;
    switch (evento->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        return true;
    default:
        return false;
    }
}

// The toolkit tells a window's activation twice: as the window is activated or deactivated, and as its state
// changed whenever the X focus moves in or out of it, read before the activation has changed (a window being
// activated told deactivated) or when it has not (a popup menu it opened takes the X focus and leaves it the
// active window: the bridge then reports the window activated again, right after the menu's item was told
// focused, and a reader goes back to the window). Only the first is told.
bool ativacaoRepetida(QAccessibleEvent *evento)
{
    QObject *objeto = evento->object();
    return evento->type() == QAccessible::StateChanged && objeto && objeto->isWidgetType() &&
           static_cast<QWidget *>(objeto)->isWindow() &&
           static_cast<QAccessibleStateChangeEvent *>(evento)->changedStates().active;
}

void foraDoPasse(QAccessibleEvent *evento)
{
    if (foraDaTela(evento))
        return;
    if (ativacaoRepetida(evento))
        return;
    if (evento->type() == QAccessible::NameChanged)
        if (auto *rotulo = dynamic_cast<RotuloAparado *>(evento->accessibleInterface()); rotulo && !rotulo->nomeMudou())
            return;
    // A caret or a selection is followed where the reader's focus is, the last focus told: one that the program
    // places in another field (its value shown from the start), or in a field before its focus is told (the window
    // back from a box, its focus given to the next field and then to the field a check refused, its value selected)
    // is no news; the reader reads it with the focus.
    if ((evento->type() == QAccessible::TextCaretMoved || evento->type() == QAccessible::TextSelectionChanged) &&
        evento->object() && evento->object()->isWidgetType()) {
        auto *dito = qobject_cast<QWidget *>(g_focoDito.data());
        auto *w = static_cast<QWidget *>(evento->object());
        if (w != dito && !(dito && dito->isAncestorOf(w)))
            return;
    }
    if (evento->type() == QAccessible::Focus)
        if (auto *vista = qobject_cast<QAbstractItemView *>(evento->object())) {
            // The box's list is a window of its own, under the box.
            QWidget *dono = vista;
            while (dono && dono != QApplication::focusWidget())
                dono = dono->parentWidget();
            if (!dono)
                return;
        }
    aoLeitor(evento);
}

} // namespace

void InstalaFocoFalado()
{
    if (g_focoFalado || !qApp)
        return;
    instalaFabrica();
    g_focoFalado = new FocoFalado(qApp);
    qApp->installEventFilter(g_focoFalado);
    QAccessible::installUpdateHandler(foraDoPasse);
}

PassagemCalada::PassagemCalada(QWidget *janela) : m_regra(g_focoFalado)
{
    if (m_regra && janela)
        g_focoFalado->cala(janela->window());
    else
        m_regra = nullptr;
}

PassagemCalada::~PassagemCalada()
{
    if (m_regra && g_focoFalado)
        g_focoFalado->fala();
}

// The focus rule tells no focus of a control not shown: the move is made as any other.
void FocaCalandoOculto(QWidget *campo, Qt::FocusReason razao) { campo->setFocus(razao); }

namespace {

// The caption Rotula gave a field, which NomeiaCampo may take back as its label relation.
const char *const kRotulo = "gdvornRotulo";
// Set on such a caption taken back: the field it still names.
const char *const kNomeiaCampo = "gdvornNomeiaCampo";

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
    instalaFabrica();
    const QString linha = umaLinha(nome);
    if (!campo || linha.isEmpty())
        return;
    campo->setAccessibleName(linha);
    // A reader speaks a field's "labelled by" caption in place of its name: a caption shorter than the name
    // (one of several alike, "Número", "Início") is not made the field's label, unless it carries the field's
    // shortcut letter.
    if (const auto rotulo = campo->property(kRotulo).value<QPointer<QLabel>>();
        rotulo && rotulo->buddy() == campo && umaLinha(rotulo->text()) != linha && !temAtalho(rotulo->text())) {
        rotulo->setBuddy(nullptr);
        rotulo->setProperty(kNomeiaCampo, QVariant::fromValue(QPointer<QWidget>(campo)));
    }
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

namespace {
const char *const kVigiaDescricao = "gdvornVigiaDescricao";
const char *const kDescrito = "gdvornDescricaoDada"; // the text a control was last described with
}

namespace {

// A control's description; a list's current row, which a reader hears in its place, changes with it.
void descreveComItem(QWidget *foco, const QString &texto)
{
    foco->setAccessibleDescription(texto);
    if (const int filho = itemAtual(foco); filho >= 0) {
        QAccessibleEvent mudou(foco, QAccessible::DescriptionChanged);
        mudou.setChild(filho);
        QAccessible::updateAccessibility(&mudou);
    }
}

} // namespace

void DescreveResultado(QWidget *pagina, QWidget *foco, const QString &texto)
{
    const QString linha = texto.simplified();
    if (pagina)
        pagina->setAccessibleDescription(linha);
    // A window still to be activated is presented by the reader as it is, its title and then its description:
    // given to its first focus too, the text would be heard twice in a row.
    if (!foco || (pagina && pagina->isWindow() && !pagina->isActiveWindow()))
        return;
    descreveComItem(foco, linha);
    foco->setProperty(kDescrito, linha);
    // Heard with the focus once: the control left, or another given the same text (one of a window's two
    // controls that may take the focus first), its description goes, so that a Tab back to it, or on to the
    // other, is not the whole text again (the page keeps it).
    delete foco->findChild<QObject *>(QLatin1String(kVigiaDescricao), Qt::FindDirectChildrenOnly);
    auto *vigia = new QObject(foco);
    vigia->setObjectName(QLatin1String(kVigiaDescricao));
    const auto esquece = [foco, linha, vigia] {
        if (foco->accessibleDescription() == linha)
            descreveComItem(foco, QString());
        vigia->deleteLater();
    };
    QObject::connect(qApp, &QApplication::focusChanged, vigia, [foco, linha, esquece](QWidget *antes, QWidget *) {
        if (!antes || (antes != foco && (antes->window() != foco->window() ||
                                         antes->property(kDescrito).toString() != linha)))
            return;
        esquece();
    });
    // A list is heard by its current row, with the text: a move to another row is the row alone.
    if (auto *vista = qobject_cast<QAbstractItemView *>(foco); vista && vista->selectionModel())
        QObject::connect(vista->selectionModel(), &QItemSelectionModel::currentChanged, vigia, esquece);
}

namespace {

// Whether a reader says `rotulo` as a text of its window when the window is activated, before the focus: a caption
// with no relation to any control, of three words or more (shorter ones it takes for a control's caption).
bool ditoComAJanela(QLabel *rotulo, const QString &texto)
{
    QAccessibleInterface *objeto = QAccessible::queryAccessibleInterface(rotulo);
    return objeto && objeto->relations().isEmpty() &&
           texto.simplified().count(QLatin1Char(' ')) >= 2;
}

// Whether the clerk going on from `foco` by Tab meets `campo` only after the rest of the window (its buttons): it comes
// before `foco` in the window's Tab order.
bool antesDoFoco(const QWidget *campo, QWidget *foco)
{
    QWidget *janela = foco->window();
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
        if (w == foco)
            return false;
        if (w == campo)
            return true;
    }
    return false;
}

// Whether `rotulo` is a text of its page as heard with `foco`: a caption that names no field, or one whose field the
// clerk has passed (a list above the button the focus is on), whose caption a Tab on would not say before he acts.
// The caption of the focus itself is said as its name.
bool textoDaPagina(QLabel *rotulo, QWidget *foco)
{
    const QWidget *campo = rotulo->buddy() ? rotulo->buddy() : rotulo->property(kNomeiaCampo).value<QPointer<QWidget>>().data();
    if (!campo)
        return true;
    return foco && campo != foco && !campo->isAncestorOf(foco) && antesDoFoco(campo, foco);
}

} // namespace

void DescreveTextos(QWidget *pagina, QWidget *foco)
{
    // A page shown in a window still to be activated (a wizard's first page) is heard with the window: its captions
    // the reader says then are not said again with the focus.
    const bool comAJanela = !pagina->isWindow() && !pagina->window()->isActiveWindow();
    QStringList textos;
    for (QWidget *w : pagina->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(pagina))
            continue;
        if (auto *rotulo = qobject_cast<QLabel *>(w); rotulo && textoDaPagina(rotulo, foco)) {
            const QString texto = rotulo->textFormat() == Qt::PlainText || !Qt::mightBeRichText(rotulo->text())
                                      ? rotulo->text()
                                      : QTextDocumentFragment::fromHtml(rotulo->text()).toPlainText();
            if (!comAJanela || !ditoComAJanela(rotulo, texto))
                textos << texto;
        } else if (auto *fixo = qobject_cast<QPlainTextEdit *>(w); fixo && fixo->focusPolicy() == Qt::NoFocus)
            textos << fixo->toPlainText();
        else if (auto *fixo = qobject_cast<QTextEdit *>(w); fixo && fixo->focusPolicy() == Qt::NoFocus)
            textos << fixo->toPlainText();
    }
    // A text that names the control (a choice's instructions) is heard as its name, not again after it.
    const QString nome = foco ? foco->accessibleName().simplified() : QString();
    textos.removeIf([&nome](const QString &texto) { return texto.simplified().isEmpty() || texto.simplified() == nome; });
    DescreveResultado(pagina, foco, textos.join(QLatin1Char(' ')));
}

void DescreveCodigo(QWidget *codigo, QLineEdit *significado)
{
    if (!codigo || !significado)
        return;
    const auto descreve = [codigo](const QString &texto) { codigo->setAccessibleDescription(texto.simplified()); };
    QObject::connect(significado, &QLineEdit::textChanged, codigo, descreve);
    descreve(significado->text());
}

} // namespace gdvorn
