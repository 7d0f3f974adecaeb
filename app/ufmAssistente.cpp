#include "app/ufmAssistente.h"

#include "app/QtAplicacao.h"
#include "app/QtLinhasAcentuadas.h"
#include "app/QtNomesAcessiveis.h"
#include "app/QtPortaoSaida.h"
#include "app/ugExcecao.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

static void iniciaRecursos() { Q_INIT_RESOURCE(gdvorn_recursos); }

namespace gdvorn {

namespace {

// Draws the items of a check list and never toggles one itself (the list does, once per click or key),
// whatever flags the filler gave the items. Rows are as tall as the font's accented capitals.
class DelegadoMarcado : public DelegadoLinhaAcentuada {
public:
    using DelegadoLinhaAcentuada::DelegadoLinhaAcentuada;

    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        return false;
    }

    // The list's rows share one size, which the view reckons from a single row (Qt takes the last one): that
    // row is the one of the longest line, so that no longer line is cut. A line wider than the list wraps at
    // the list's width (the view's own option has no width, which the style takes for no wrapping), every row
    // then as tall as the longest line's lines.
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        const auto *lista = qobject_cast<const TListaMarcada *>(parent());
        const QModelIndex maior = lista && lista->uniformItemSizes() ? lista->linhaMaisLonga() : QModelIndex();
        QStyleOptionViewItem medida(opcao);
        if (lista && (medida.features & QStyleOptionViewItem::WrapText))
            medida.rect = QRect(0, 0, lista->larguraDasLinhas(), 1);
        return DelegadoLinhaAcentuada::sizeHint(medida, maior.isValid() ? maior : indice);
    }
};

// Stands before the view's own focus handling: with no current row, the view is told that its current
// row was set (to none), which is what keeps Qt from choosing the first one.
class SemLinhaAtualNoFoco : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto *lista = qobject_cast<QAbstractItemView *>(objeto); lista && !lista->currentIndex().isValid())
                lista->setCurrentIndex(QModelIndex());
        return QObject::eventFilter(objeto, event);
    }
};

// The check list as a screen reader sees it: a list whose rows are check boxes, each named by its text and
// told checked or not. Qt tells a checkable row as a list item whose checkable state its bridge leaves out, so
// that a reader says "checked" of a ticked row and nothing of one not ticked.
class LinhaMarcada : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LinhaMarcada(TListaMarcada *lista, const QModelIndex &linha) : m_lista(lista), m_linha(linha) {}

    int linha() const { return m_linha.isValid() ? m_linha.row() : -1; }

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        return tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    bool isValid() const override { return m_lista && m_linha.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_lista ? m_lista->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_lista.data()); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return m_linha.data(Qt::DisplayRole).toString();
        if (t == QAccessible::Description) {
            // The list is told by its current row: that row carries what the list is heard with (a page's text).
            const QString daLista = state().focused ? m_lista->accessibleDescription() : QString();
            return daLista.isEmpty() ? m_linha.data(Qt::ToolTipRole).toString() : daLista;
        }
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = m_lista->visualRect(m_linha);
        return QRect(m_lista->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return marcavel() ? QAccessible::CheckBox : QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State estado;
        if (!isValid()) {
            estado.invalid = true;
            return estado;
        }
        estado.selectable = true;
        estado.focusable = true;
        estado.selected = m_lista->selectionModel()->isSelected(m_linha);
        estado.focused = m_lista->hasFocus() && m_lista->currentIndex() == QModelIndex(m_linha);
        estado.disabled = !(m_linha.flags() & Qt::ItemIsEnabled) || !m_lista->isEnabled();
        estado.offscreen = !m_lista->viewport()->rect().intersects(m_lista->visualRect(m_linha));
        estado.checkable = marcavel();
        estado.checked = estado.checkable && m_linha.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return estado;
    }

    QStringList actionNames() const override
    {
        return marcavel() ? QStringList{toggleAction()} : QStringList();
    }
    void doAction(const QString &acao) override
    {
        if (acao == toggleAction() && marcavel())
            m_lista->alterna(m_lista->item(linha()));
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool marcavel() const { return isValid() && (m_linha.flags() & Qt::ItemIsUserCheckable); }

    QPointer<TListaMarcada> m_lista;
    QPersistentModelIndex m_linha;
};

// The list's rows are its children, in order; each one's object is made when first asked for and kept while
// its row stays where it was.
class ListaMarcadaAcessivel : public QAccessibleWidget {
public:
    explicit ListaMarcadaAcessivel(TListaMarcada *lista) : QAccessibleWidget(lista, QAccessible::List) {}
    ~ListaMarcadaAcessivel() override
    {
        for (QAccessible::Id id : m_linhas)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return lista()->count(); }
    QAccessibleInterface *child(int indice) const override
    {
        if (indice < 0 || indice >= childCount())
            return nullptr;
        if (size_t(indice) >= m_linhas.size())
            m_linhas.resize(size_t(childCount()), 0);
        QAccessible::Id &id = m_linhas[size_t(indice)];
        if (id) {
            auto *feita = static_cast<LinhaMarcada *>(QAccessible::accessibleInterface(id));
            if (feita && feita->linha() == indice)
                return feita;
            if (feita)
                QAccessible::deleteAccessibleInterface(id);
        }
        auto *nova = new LinhaMarcada(lista(), lista()->model()->index(indice, 0));
        id = QAccessible::registerAccessibleInterface(nova);
        return nova;
    }
    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        const auto *linha = dynamic_cast<const LinhaMarcada *>(filho);
        return linha && linha->isValid() && linha->parent() == this ? linha->linha() : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex item = lista()->indexAt(lista()->viewport()->mapFromGlobal(QPoint(x, y)));
        return item.isValid() ? child(item.row()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        return lista()->hasFocus() && lista()->currentIndex().isValid() ? child(lista()->currentRow()) : nullptr;
    }

private:
    TListaMarcada *lista() const { return static_cast<TListaMarcada *>(widget()); }

    mutable std::vector<QAccessible::Id> m_linhas;
};

QAccessibleInterface *fabricaListaMarcada(const QString &classe, QObject *objeto)
{
    return classe == QLatin1String("gdvorn::TListaMarcada") ? new ListaMarcadaAcessivel(static_cast<TListaMarcada *>(objeto))
                                                            : nullptr;
}

// What a box that only shows a value cuts of it: a read-only edit or a drop-down that takes no typing, whose
// value the user has no way to scroll to (the establishment chosen, its name). The pixels its text needs beyond
// the room the box gives it, with a few to spare; 0 for a box that shows its value whole and any other control.
int CortaDoValor(const QWidget &caixa)
{
    constexpr int kFolga = 4;
    if (!caixa.isVisible())
        return 0;
    if (const auto *e = qobject_cast<const QLineEdit *>(&caixa); e && e->isReadOnly() && !e->text().isEmpty()) {
        QStyleOptionFrame opcao;
        opcao.initFrom(e);
        opcao.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, e) : 0;
        // The text's room: the contents within the frame, less the edit's text margins and its own two pixels
        // each side, and the cursor's.
        const QRect conteudo = e->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, e).marginsRemoved(e->textMargins());
        return std::max(0, e->fontMetrics().horizontalAdvance(e->text()) + 2 * 2 + 1 + kFolga - conteudo.width());
    }
    if (const auto *c = qobject_cast<const QComboBox *>(&caixa); c && !c->isEditable() && !c->currentText().isEmpty()) {
        // The text is drawn in the field beside the arrow.
        QStyleOptionComboBox opcao;
        opcao.initFrom(c);
        opcao.currentText = c->currentText();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, c);
        return std::max(0, c->fontMetrics().horizontalAdvance(c->currentText()) + kFolga - campo.width());
    }
    return 0;
}

// What the boxes of `pagina` that only show a value cut of their values, the most any of them cuts.
int CortaDosValores(const QWidget &pagina)
{
    int corte = 0;
    for (const QWidget *caixa : pagina.findChildren<QWidget *>())
        corte = std::max(corte, CortaDoValor(*caixa));
    return corte;
}

} // namespace

void LinhaAtualDoUsuario(QAbstractItemView *lista) { lista->installEventFilter(new SemLinhaAtualNoFoco(lista)); }

TPaginaAssistente::TPaginaAssistente(const char *nomeObjeto, QWidget *parent) : QWidget(parent)
{
    setObjectName(QLatin1String(nomeObjeto));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page's fields scroll on a screen too small for them (a large desktop font), its buttons stay.
    auto *corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("CorpoPagina"));
    Corpo = new QVBoxLayout(corpo);
    Corpo->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CorpoRolavel(corpo, this), 1);
    m_botoes = new QHBoxLayout;
    m_botoes->addStretch();
    layout->addLayout(m_botoes);
}

void TPaginaAssistente::aoCancelar()
{
    if (m_assistente)
        m_assistente->fecha();
}

PortaoSaida &TPaginaAssistente::Portao()
{
    if (!m_portao)
        m_portao = new PortaoSaida(this);
    return *m_portao;
}

QPushButton *TPaginaAssistente::criaBotao(const char *nome, const QString &legenda, std::function<void()> acao)
{
    auto *b = new QPushButton(legenda, this);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [acao = std::move(acao)] { Protege(acao); });
    m_botoes->addWidget(b);
    return b;
}

TfmAssistente::TfmAssistente(const QString &legenda, QWidget *parent) : QDialog(parent)
{
    iniciaRecursos();
    setWindowTitle(legenda);
    DefineIconesBorda(*this, IconesBorda::Fechar);
    InstalaSemEntradaAoFechar();
    InstalaAceleradorImediato();
    auto *layout = new QHBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/DEF")));
    Image1->setAlignment(Qt::AlignTop);
    Image1->setFrameShape(QFrame::Panel);
    Image1->setFrameShadow(QFrame::Sunken);
    layout->addWidget(Image1);
    m_paginas = new QStackedWidget(this);
    layout->addWidget(m_paginas, 1);
    resize(760, 420);
}

void TfmAssistente::setVisible(bool visivel)
{
    // As large as its pages ask in the present font, within the screen: a larger desktop font widens the
    // fields instead of cutting what they show.
    if (visivel && !isVisible()) {
        // Its pages wider than the screen: the picture gives them its room before their fields give way.
        if (Image1->isVisibleTo(this) && minimumSizeHint().width() > TamanhoLivreNaTela(*this).width())
            Image1->hide();
        resize(size().expandedTo(sizeHint()).boundedTo(TamanhoLivreNaTela(*this)));
    }
    QDialog::setVisible(visivel);
}

void TfmAssistente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Made to fit the screen (its pages' bodies yielding) and still wider: the picture gives its room to
    // the pages' buttons.
    if (Image1->isVisible() && minimumSizeHint().width() > TamanhoLivreNaTela(*this).width()) {
        Image1->hide();
        CentraNaTela(*this);
    }
}

TfmAssistente::~TfmAssistente()
{
    for (const QMetaObject::Connection &ligacao : std::as_const(m_ligacoesDasPaginas))
        disconnect(ligacao);
}

void TfmAssistente::adiciona(TPaginaAssistente *pagina)
{
    pagina->m_assistente = this;
    m_todas << pagina;
    m_paginas->addWidget(pagina);
    // A view whose contents widen (a list filled, its font) asks the window to refit; so does a box that only
    // shows a value when the value changes.
    for (QAbstractScrollArea *vista : pagina->findChildren<QAbstractScrollArea *>())
        m_ligacoesDasPaginas << connect(vista->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
                                        [this] { pedeAjuste(); });
    for (TListaMarcada *lista : pagina->findChildren<TListaMarcada *>()) {
        const auto ajuste = [this] { pedeAjuste(); };
        m_ligacoesDasPaginas << connect(lista->model(), &QAbstractItemModel::rowsInserted, this, ajuste);
        m_ligacoesDasPaginas << connect(lista->model(), &QAbstractItemModel::modelReset, this, ajuste);
    }
    for (QLineEdit *caixa : pagina->findChildren<QLineEdit *>())
        m_ligacoesDasPaginas << connect(caixa, &QLineEdit::textChanged, this, [this, caixa] {
            if (caixa->isReadOnly())
                pedeAjuste();
        });
    for (QComboBox *caixa : pagina->findChildren<QComboBox *>())
        m_ligacoesDasPaginas << connect(caixa, &QComboBox::currentTextChanged, this, [this, caixa] {
            if (!caixa->isEditable())
                pedeAjuste();
        });
    if (pagina->Icones() == IconesBorda::Nenhum && windowFlags().testFlag(Qt::WindowCloseButtonHint) && !isVisible())
        DefineIconesBorda(*this, IconesBorda::Nenhum);
}

void TfmAssistente::inicia()
{
    if (!m_todas.isEmpty())
        mostra(m_todas.first());
}

int TfmAssistente::executa()
{
    inicia();
    return exec();
}

void TfmAssistente::mostra(TPaginaAssistente *pagina)
{
    if (TPaginaAssistente *deixada = PaginaAtual()) {
        // The pages share one dialog, so one default button: the next page's takes it from this one.
        deixada->m_padrao = nullptr;
        for (QPushButton *b : deixada->findChildren<QPushButton *>())
            if (b->isDefault())
                deixada->m_padrao = b;
    }
    m_paginas->setCurrentWidget(pagina);
    Protege([pagina] { pagina->aoMostrar(); });
    descreve(pagina);
    pedeAjuste();
}

void TfmAssistente::descreve(TPaginaAssistente *pagina)
{
    // A page whose show step told its own text (an introduction, a result) keeps it; the frame tells the others'
    // each time they are shown, not only the first.
    static const char *const kPeloQuadro = "gdvornDescritaPeloQuadro";
    if (pagina != PaginaAtual() || (!pagina->accessibleDescription().isEmpty() && !pagina->property(kPeloQuadro).toBool()))
        return;
    QWidget *foco = QApplication::focusWidget();
    if (!foco || !pagina->isAncestorOf(foco))
        foco = pagina->focusWidget();
    // A control that has a text of its own to be heard with (a code's meaning) keeps it.
    if (!foco || !foco->accessibleDescription().isEmpty())
        return;
    pagina->setProperty(kPeloQuadro, true);
    DescreveTextos(pagina, foco);
}

void TfmAssistente::retorna(TPaginaAssistente *pagina)
{
    // The stack gives the focus back to the page's control that had it.
    m_paginas->setCurrentWidget(pagina);
    if (pagina->m_padrao)
        pagina->m_padrao->setDefault(true);
    pedeAjuste();
}

void TfmAssistente::pedeAjuste()
{
    if (m_ajustePedido || !isVisible())
        return;
    // After the layouts the change asked for, and a list's own delayed layout of its lines.
    m_ajustePedido = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_ajustePedido = false;
            ajustaAPagina();
        },
        Qt::QueuedConnection);
}

int TfmAssistente::faltaDeLado() const
{
    const TPaginaAssistente *pagina = PaginaAtual();
    if (!pagina)
        return 0;
    int falta = 0;
    for (const QAbstractScrollArea *vista : pagina->findChildren<QAbstractScrollArea *>()) {
        if (!vista->isVisible())
            continue;
        // A check list wraps the lines it has no width for instead of scrolling to them.
        const auto *lista = qobject_cast<const TListaMarcada *>(vista);
        falta = std::max(falta, lista ? lista->larguraQueFalta() : vista->horizontalScrollBar()->maximum());
    }
    return std::max(falta, CortaDosValores(*pagina));
}

void TfmAssistente::ajustaAPagina()
{
    if (!isVisible() || !PaginaAtual())
        return;
    if (QLayout *l = layout())
        l->activate();
    AlargaNaTela(*this, faltaDeLado());
    // The width given may bring a body's vertical bar (the window fitted to a short screen), which takes back
    // part of it from the boxes that show a value: they are given it again, as far as the screen lets. (A list's
    // own range follows its delayed layout, which asks for the next refit itself.)
    for (int antes = 0, corte = CortaDosValores(*PaginaAtual()); corte > 0 && width() != antes;
         corte = CortaDosValores(*PaginaAtual())) {
        antes = width();
        AlargaNaTela(*this, corte);
    }
    if (faltaDeLado() > 0 && Image1->isVisible() && width() >= TamanhoLivreNaTela(*this).width()) {
        // The screen has no more width to give: the picture gives the page its room.
        Image1->hide();
        if (QLayout *l = layout())
            l->activate();
    }
    CabeNaTela(*this);
}

TPaginaAssistente *TfmAssistente::PaginaAtual() const
{
    return qobject_cast<TPaginaAssistente *>(m_paginas->currentWidget());
}

void TfmAssistente::fecha() { QDialog::reject(); }

void TfmAssistente::reject()
{
    if (TPaginaAssistente *p = PaginaAtual())
        Protege([p] { p->aoCancelar(); });
    else
        fecha();
}

TListaMarcada::TListaMarcada(QWidget *parent) : QListWidget(parent)
{
    static const bool fabricaInstalada = [] {
        QAccessible::installFactory(fabricaListaMarcada);
        return true;
    }();
    Q_UNUSED(fabricaInstalada);
    // The items' boxes are drawn but not toggled by the view itself (DelegadoMarcado): every toggle comes
    // from here, once per click, whether on the box or on the text. Each item is checkable, for a screen
    // reader to hear its tick.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int primeiro, int ultimo) {
        for (int i = primeiro; i <= ultimo; ++i)
            if (QListWidgetItem *it = item(i)) {
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                if (m_maisLonga.isValid() && it->text().size() > m_maisLonga.data().toString().size())
                    m_maisLonga = indexFromItem(it);
            }
        // A list filled starts on its first row: the first Space or Enter ticks the row the focus frame shows.
        if (!currentIndex().isValid())
            selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    });
    connect(this, &QListWidget::itemClicked, this, &TListaMarcada::alterna);
    setItemDelegate(new DelegadoMarcado(this));
    setUniformItemSizes(true);
    // Nothing of a line hides sideways: what the list's width cannot show goes to the line below. The view lays
    // its lines out again as its width changes.
    setWordWrap(true);
}

int TListaMarcada::larguraDasLinhas() const { return std::max(1, viewport()->width() - 2 * spacing()); }

int TListaMarcada::larguraQueFalta() const
{
    const QModelIndex maior = linhaMaisLonga();
    if (!maior.isValid() || viewMode() != ListMode)
        return 0;
    QStyleOptionViewItem opcao;
    initViewItemOption(&opcao);
    opcao.features.setFlag(QStyleOptionViewItem::WrapText, false);
    return std::max(0, itemDelegate()->sizeHint(opcao, maior).width() - larguraDasLinhas());
}

QModelIndex TListaMarcada::linhaMaisLonga() const
{
    if (!m_maisLonga.isValid()) {
        int tamanho = -1;
        for (int i = 0; i < count(); ++i)
            if (const int n = int(item(i)->text().size()); n > tamanho) {
                tamanho = n;
                m_maisLonga = indexFromItem(item(i));
            }
    }
    return m_maisLonga;
}

void TListaMarcada::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        doItemsLayout();
}

void TListaMarcada::alterna(QListWidgetItem *it)
{
    if (it)
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TListaMarcada::marcaTodos(bool marcado)
{
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

int TListaMarcada::marcados() const
{
    int n = 0;
    for (int i = 0; i < count(); ++i)
        n += item(i)->checkState() == Qt::Checked ? 1 : 0;
    return n;
}

void TListaMarcada::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    if (viewMode() == ListMode && roles == QList<int>{Qt::CheckStateRole}) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
        // Qt tells a reader of no tick: each row ticked or cleared is told.
        if (QAccessible::isActive())
            for (int linha = topLeft.row(); linha <= bottomRight.row(); ++linha) {
                QAccessible::State marca;
                marca.checked = true;
                QAccessibleStateChangeEvent evento(this, marca);
                evento.setChild(linha);
                QAccessible::updateAccessibility(&evento);
            }
        return;
    }
    QListWidget::dataChanged(topLeft, bottomRight, roles);
}

void TListaMarcada::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        alterna(currentItem());
        event->accept();
        return;
    }
    const int antes = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != antes)
        emit movidaPelasTeclas(currentRow());
}

QLabel *TextoAssistente(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    return l;
}

} // namespace gdvorn
