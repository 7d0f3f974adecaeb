#include "entry/QtListaLinhas.h"

#include "app/QtLinhasAcentuadas.h"
#include "app/QtModal.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeaderV2>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <numeric>

namespace gdvorn {

namespace {

// The wide column keeps room for this many capitals of the grid's font, however wide the others grow, as far
// as the screen allows; it never gives way below this many.
constexpr int kCaracteresColunaLarga = 36;
constexpr int kCaracteresMinimos = 6;

// A layout's minimum as its items ask now: a nested layout keeps its own until the window is laid out again.
void InvalidaLayouts(QLayout *layout)
{
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *dentro = layout->itemAt(i)->layout())
            InvalidaLayouts(dentro);
}

// A cell whose text the column cuts shows it whole in its tool tip; one that shows it whole has none.
bool DicaDoTextoCortado(QTableView *grade, QHelpEvent *ajuda)
{
    const QModelIndex indice = grade->indexAt(ajuda->pos());
    const QString texto = indice.data().toString();
    const QRect celula = grade->visualRect(indice);
    // The item's text margins (the style's focus frame) on both sides.
    const int margens = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
    if (!indice.isValid() || indice.data(Qt::ToolTipRole).isValid() ||
        grade->fontMetrics().horizontalAdvance(texto) + margens <= celula.width()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(ajuda->globalPos(), texto, grade->viewport(), celula);
    return true;
}

// A column title the column cuts (the columns gave way on a small screen) shows whole in its tool tip.
bool DicaDoTituloCortado(QHeaderView *cabecalho, QHelpEvent *ajuda)
{
    const int coluna = cabecalho->logicalIndexAt(ajuda->pos());
    if (coluna < 0 || cabecalho->sectionSize(coluna) >= cabecalho->sectionSizeHint(coluna)) {
        QToolTip::hideText();
        return false;
    }
    const QRect secao(cabecalho->sectionViewportPosition(coluna), 0, cabecalho->sectionSize(coluna), cabecalho->height());
    QToolTip::showText(ajuda->globalPos(), cabecalho->model()->headerData(coluna, Qt::Horizontal).toString(),
                       cabecalho->viewport(), secao);
    return true;
}

// The grid's minimum width: its other columns at their contents' width, and the wide column's room. The
// window, laid out around the grid, grows with it (a larger font widens every column) instead of squeezing
// the names, until it would pass the screen's edge: there the wide column gives way, its texts elided, down
// to a few capitals; on a screen too small even for that, the other columns give way too, each by its share.
// Sized as the columns' contents change and again once the window is laid out and shown (on its screen); it
// also gives the tool tips.
class LarguraNaTela : public QObject {
public:
    LarguraNaTela(QTableView *grade, int colunaLarga) : QObject(grade), m_grade(grade), m_colunaLarga(colunaLarga)
    {
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
        grade->horizontalHeader()->viewport()->installEventFilter(this);
        // Columns sized to their contents change without a resize signal as rows come and go. The grid is
        // sized once the view is done with them: measuring it inside its own layout would leave its header
        // laid out for the old width.
        connect(grade->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { pede(); });
        connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna) {
            if (coluna != m_colunaLarga)
                pede();
        });
    }

    void pede()
    {
        if (m_pedido)
            return;
        m_pedido = true;
        QTimer::singleShot(0, this, [this] {
            m_pedido = false;
            ajusta();
        });
    }

    // `sempre`: also when the columns' contents and the screen are as at the last sizing (the window around
    // the grid changed).
    void ajusta(bool sempre = false)
    {
        // Sizing the grid resizes its columns and its window, which must not size it again.
        if (m_ajustando)
            return;
        const QScopedValueRollback<bool> ajustando(m_ajustando, true);
        const QList<int> larguras = naturais();
        const QList<int> entrada = larguras + QList<int>{TamanhoLivreNaTela(*m_grade).width()};
        if (!sempre && entrada == m_entrada)
            return;
        m_entrada = entrada;
        dimensiona(larguras);
    }

    // The grid's destructors still send events here (this filter is a child of the grid, deleted after its
    // viewports): only the event types the filter handles, never sent by a grid being destroyed, lead to a call
    // through the grid.
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (objeto == m_grade && (event->type() == QEvent::Show || event->type() == QEvent::FontChange))
            ajusta(true);
        else if (event->type() == QEvent::ToolTip && objeto == m_grade->viewport() &&
                 DicaDoTextoCortado(m_grade, static_cast<QHelpEvent *>(event)))
            return true;
        else if (event->type() == QEvent::ToolTip && objeto == m_grade->horizontalHeader()->viewport() &&
                 DicaDoTituloCortado(m_grade->horizontalHeader(), static_cast<QHelpEvent *>(event)))
            return true;
        return QObject::eventFilter(objeto, event);
    }

private:
    QList<int> outrasColunas() const
    {
        QList<int> c;
        for (int i = 0; i < m_grade->horizontalHeader()->count(); ++i)
            if (i != m_colunaLarga && !m_grade->horizontalHeader()->isSectionHidden(i))
                c << i;
        return c;
    }

    // The other columns' widths as their contents ask (what sizing to the contents gives them).
    QList<int> naturais() const
    {
        QList<int> l;
        const QAbstractItemView *vista = m_grade; // the table's own measure, public as a view's
        for (int c : outrasColunas())
            l << std::max(m_grade->horizontalHeader()->sectionSizeHint(c), vista->sizeHintForColumn(c));
        return l;
    }

    // `larguras`: the other columns' natural widths, as measured for this sizing.
    void dimensiona(const QList<int> &larguras)
    {
        const QList<int> colunasOutras = outrasColunas();
        const QFontMetrics fm = m_grade->fontMetrics();
        const int bordas = 2 * m_grade->frameWidth() + m_grade->verticalScrollBar()->sizeHint().width();
        const int colunas = std::accumulate(larguras.begin(), larguras.end(), 0);
        // Never narrower than a few capitals; its title, as the others', gives way before the values do (its
        // tool tip tells it).
        const int piso = fm.horizontalAdvance(QString(kCaracteresMinimos, QLatin1Char('X')));
        const int desejada = bordas + colunas + fm.horizontalAdvance(QString(kCaracteresColunaLarga, QLatin1Char('X')));
        m_grade->setMinimumWidth(desejada);
        QWidget *janela = m_grade->window();
        if (janela == m_grade || !janela->layout()) {
            voltaAoConteudo(colunasOutras);
            return;
        }
        // The window's minimum with the grid's whole room; past the screen, what the rest of the window
        // takes beside the grid is that minimum without the grid's, and the grid has what is left.
        const int livre = TamanhoLivreNaTela(*janela).width();
        InvalidaLayouts(janela->layout());
        const int minimoJanela = janela->minimumSizeHint().width();
        // The nested layouts keep that minimum until they are asked again.
        InvalidaLayouts(janela->layout());
        const int cabe = livre - (minimoJanela - desejada);
        if (minimoJanela > livre && colunas > 0) {
            m_cedendo = true;
            QHeaderView *h = m_grade->horizontalHeader();
            // The titles wider than their values give way first (their tool tips tell them; a column with no
            // value keeps little more than its values' margins), then the wide column, down to a few capitals,
            // and the values last, each column by its share, only where the screen has no room even for them.
            const QAbstractItemView *vista = m_grade;
            QList<int> valores;
            for (qsizetype i = 0; i < colunasOutras.size(); ++i)
                valores << std::min(larguras.at(i), vista->sizeHintForColumn(colunasOutras.at(i)));
            const int soValores = std::accumulate(valores.begin(), valores.end(), 0);
            const int paraColunas = std::max(cabe - bordas, 0);
            const int larga = desejada - bordas - colunas;
            const int paraOutras = paraColunas - std::clamp(paraColunas - soValores, piso, larga);
            const int sobra = std::max(paraOutras, 0) - soValores;
            for (qsizetype i = 0; i < colunasOutras.size(); ++i) {
                const int largura = sobra >= 0 ? valores.at(i) + (colunas > soValores ? sobra * (larguras.at(i) - valores.at(i)) / (colunas - soValores) : 0)
                                               : valores.at(i) * std::max(paraOutras, 0) / std::max(soValores, 1);
                h->setSectionResizeMode(colunasOutras.at(i), QHeaderView::Fixed);
                h->resizeSection(colunasOutras.at(i), std::max(h->minimumSectionSize(), largura));
            }
        } else {
            voltaAoConteudo(colunasOutras);
        }
        if (minimoJanela > livre)
            m_grade->setMinimumWidth(std::max(cabe, bordas + piso));
        // A window shown grows with the grid now, and stays on the screen.
        if (janela->isVisible()) {
            janela->layout()->activate();
            CabeNaTela(*janela);
        }
    }

    void voltaAoConteudo(const QList<int> &colunasOutras)
    {
        if (m_cedendo)
            for (int c : colunasOutras)
                m_grade->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        m_cedendo = false;
    }

    QTableView *m_grade;
    int m_colunaLarga;
    bool m_ajustando = false;
    bool m_pedido = false;  // a sizing waits for the view's layout
    bool m_cedendo = false; // the other columns narrowed, no longer sized to their contents
    QList<int> m_entrada;   // the contents' widths and the screen's at the last sizing
};

// The grid's header: a title its column cuts ends in an ellipsis (the toolkit's own header hands the style its
// whole title, which the section's edge then cuts), whole in its tool tip.
class CabecalhoComReticencias : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter *pintor, const QRect &lugar, int coluna) const override
    {
        if (!lugar.isValid())
            return;
        QStyleOptionHeaderV2 opcao;
        initStyleOption(&opcao);
        initStyleOptionForIndex(&opcao, coluna);
        opcao.rect = lugar;
        const int cabe = style()->subElementRect(QStyle::SE_HeaderLabel, &opcao, this).width();
        opcao.text = opcao.fontMetrics.elidedText(opcao.text, Qt::ElideRight, cabe);
        opcao.textElideMode = Qt::ElideNone;
        style()->drawControl(QStyle::CE_Header, &opcao, pintor, this);
    }
};

// Home and End, with or without Ctrl or Shift (one row is selected at a time), move to the first and the
// last row, in the column the cursor stands in, so that the list does not scroll sideways.
class InicioEFimPorLinha : public QObject {
public:
    explicit InicioEFimPorLinha(QTableView *grade) : QObject(grade), m_grade(grade) {}

    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(objeto, event);
        const auto *tecla = static_cast<QKeyEvent *>(event);
        const auto outros =
            tecla->modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier);
        if ((tecla->key() != Qt::Key_Home && tecla->key() != Qt::Key_End) || outros != Qt::NoModifier)
            return QObject::eventFilter(objeto, event);
        QAbstractItemModel *modelo = m_grade->model();
        const int linhas = modelo ? modelo->rowCount(m_grade->rootIndex()) : 0;
        if (linhas > 0) {
            const int linha = tecla->key() == Qt::Key_Home ? 0 : linhas - 1;
            const int coluna = std::max(m_grade->currentIndex().column(), 0);
            m_grade->setCurrentIndex(modelo->index(linha, coluna, m_grade->rootIndex()));
        }
        return true;
    }

private:
    QTableView *m_grade;
};

} // namespace

void PreparaListaLinhas(QTableView *grade, int colunaLarga)
{
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    const QHeaderView *doToolkit = grade->horizontalHeader();
    auto *cabecalho = new CabecalhoComReticencias(Qt::Horizontal, grade);
    cabecalho->setSectionsClickable(doToolkit->sectionsClickable());
    cabecalho->setHighlightSections(doToolkit->highlightSections());
    grade->setHorizontalHeader(cabecalho);
    LinhasAcentuadas(grade);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setSectionResizeMode(colunaLarga, QHeaderView::Stretch);
    (new LarguraNaTela(grade, colunaLarga))->ajusta(true);
    grade->setTabKeyNavigation(false);
    grade->installEventFilter(new InicioEFimPorLinha(grade));
}

} // namespace gdvorn
