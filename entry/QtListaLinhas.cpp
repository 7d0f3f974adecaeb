#include "entry/QtListaLinhas.h"

#include "app/QtLinhasAcentuadas.h"
#include "app/QtModal.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeaderV2>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <numeric>
#include <optional>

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

// Brings `larguras` down by `falta` pixels towards each row of `degraus` in turn (a width already below a step
// stays), every column giving its share of what the step takes.
void Cede(QList<int> &larguras, const QList<QList<int>> &degraus, int falta)
{
    for (const QList<int> &alvo : degraus) {
        if (falta <= 0)
            return;
        int pode = 0;
        for (qsizetype i = 0; i < larguras.size(); ++i)
            pode += std::max(0, larguras.at(i) - alvo.at(i));
        if (pode <= falta) {
            for (qsizetype i = 0; i < larguras.size(); ++i)
                larguras[i] = std::min(larguras.at(i), alvo.at(i));
            falta -= pode;
            continue;
        }
        int resto = falta;
        for (qsizetype i = 0; i < larguras.size(); ++i) {
            const int tira = std::max(0, larguras.at(i) - alvo.at(i)) * falta / pode;
            larguras[i] -= tira;
            resto -= tira;
        }
        // The pixels the shares rounded away, one from each column that has more to give.
        for (qsizetype i = 0; i < larguras.size() && resto > 0; ++i)
            if (larguras.at(i) > alvo.at(i)) {
                --larguras[i];
                --resto;
            }
        return;
    }
}

// The grid's minimum width: its other columns at their contents' width, and the wide column's, its longest
// value whole (never less than the room for 36 capitals). The window, laid out around the grid, grows with it
// (a larger font widens every column) instead of cutting the names, until it would pass the screen's edge:
// there the titles of the columns with no value give way first, then the other titles wider than their
// values, then the wide column, its names wrapped on more lines (LinhasInteiras), down to a few capitals; on a
// screen too small even for that, the other columns' values give way too, each by its share. Sized as the
// columns' contents change and again once the window is laid out and shown (on its screen); it also gives the
// titles' tool tips.
class LarguraNaTela : public QObject {
public:
    LarguraNaTela(QTableView *grade, int colunaLarga) : QObject(grade), m_grade(grade), m_colunaLarga(colunaLarga)
    {
        grade->installEventFilter(this);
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
        const int larga = larguraDaLarga();
        const QList<int> entrada = larguras + QList<int>{larga, TamanhoLivreNaTela(*m_grade).width()};
        if (!sempre && entrada == m_entrada)
            return;
        m_entrada = entrada;
        dimensiona(larguras, larga);
    }

    // The grid's destructors still send events here (this filter is a child of the grid, deleted after its
    // viewports): only the event types the filter handles, never sent by a grid being destroyed, lead to a call
    // through the grid.
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (objeto == m_grade && (event->type() == QEvent::Show || event->type() == QEvent::FontChange))
            ajusta(true);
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

    // The table's own measure of a column's values, public as a view's.
    int valores(int coluna) const { return static_cast<const QAbstractItemView *>(m_grade)->sizeHintForColumn(coluna); }

    // The other columns' widths as their contents ask (what sizing to the contents gives them).
    QList<int> naturais() const
    {
        QList<int> l;
        for (int c : outrasColunas())
            l << std::max(m_grade->horizontalHeader()->sectionSizeHint(c), valores(c));
        return l;
    }

    // The wide column's: its longest value and its title, and room for 36 capitals.
    int larguraDaLarga() const
    {
        const int maiusculas = m_grade->fontMetrics().horizontalAdvance(QString(kCaracteresColunaLarga, QLatin1Char('X')));
        return std::max({maiusculas, valores(m_colunaLarga), m_grade->horizontalHeader()->sectionSizeHint(m_colunaLarga)});
    }

    // Whether no row has a value in `coluna`: its title is all it shows. As many rows are read as the header
    // measures its columns by (a list of many thousands is not read whole at each sizing).
    bool vazia(int coluna) const
    {
        const QAbstractItemModel *modelo = m_grade->model();
        const int linhas = modelo ? modelo->rowCount(m_grade->rootIndex()) : 0;
        const int precisao = m_grade->horizontalHeader()->resizeContentsPrecision();
        for (int linha = 0; linha < (precisao > 0 ? std::min(linhas, precisao) : linhas); ++linha)
            if (!modelo->index(linha, coluna, m_grade->rootIndex()).data().toString().isEmpty())
                return false;
        return true;
    }

    // `larguras`: the other columns' natural widths, as measured for this sizing; `larga`, the wide column's.
    void dimensiona(const QList<int> &larguras, int larga)
    {
        const QList<int> colunasOutras = outrasColunas();
        const QFontMetrics fm = m_grade->fontMetrics();
        const int bordas = 2 * m_grade->frameWidth() + m_grade->verticalScrollBar()->sizeHint().width();
        const int colunas = std::accumulate(larguras.begin(), larguras.end(), 0);
        // Never narrower than a few capitals; its title, as the others', gives way before the values do (its
        // tool tip tells it).
        const int piso = std::min(larga, fm.horizontalAdvance(QString(kCaracteresMinimos, QLatin1Char('X'))));
        const int desejada = bordas + colunas + larga;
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
        if (minimoJanela > livre) {
            m_cedendo = true;
            // The widths, the wide column's last, at each step of giving way: the empty columns' titles, the
            // other titles, the wide column down to its few capitals, the values (no section narrower than the
            // header allows).
            QHeaderView *h = m_grade->horizontalHeader();
            QList<int> larguraDe = larguras + QList<int>{larga};
            QList<int> semVazias = larguraDe, semTitulos = larguraDe, semLarga, nada;
            for (qsizetype i = 0; i < colunasOutras.size(); ++i) {
                const int valor = std::min(larguras.at(i), std::max(valores(colunasOutras.at(i)), h->minimumSectionSize()));
                if (vazia(colunasOutras.at(i)))
                    semVazias[i] = valor;
                semTitulos[i] = valor;
                nada << std::min(larguras.at(i), h->minimumSectionSize());
            }
            semLarga = semTitulos;
            semLarga.last() = piso;
            nada << piso;
            Cede(larguraDe, {semVazias, semTitulos, semLarga, nada}, desejada - std::max(cabe, 0));
            for (qsizetype i = 0; i < colunasOutras.size(); ++i) {
                h->setSectionResizeMode(colunasOutras.at(i), QHeaderView::Fixed);
                h->resizeSection(colunasOutras.at(i), std::max(h->minimumSectionSize(), larguraDe.at(i)));
            }
            m_grade->setMinimumWidth(std::max(cabe, bordas + piso));
        } else {
            voltaAoConteudo(colunasOutras);
        }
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

// The room a value of `coluna` has in its cell: the column less the item's text margins (the style's focus
// frame and a pixel) on both sides, as the style lays an item's text out.
int LarguraDoTexto(const QTableView *grade, int coluna)
{
    return grade->columnWidth(coluna) - 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
}

// `layout`'s text in lines of `largura` pixels, broken at its blanks (a word longer than a line, anywhere), each
// line aligned as `alinhamento` says in that width. Returns the height of its lines.
qreal EmLinhas(QTextLayout &layout, int largura, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    QTextOption opcao(alinhamento & Qt::AlignHorizontal_Mask);
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcao);
    qreal altura = 0;
    layout.beginLayout();
    for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
        linha.setLeadingIncluded(true);
        linha.setLineWidth(std::max(largura, 1));
        linha.setPosition(QPointF(0, altura));
        altura += linha.height();
    }
    layout.endLayout();
    return altura;
}

// Each value whole: on as many lines as its column's width asks, broken at its blanks (a word longer than the
// line, anywhere), never elided. The style draws the cell (its background, the selection, the focus); the
// text is drawn here, in the colours the style would use.
class ValorInteiro : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *pintor, const QStyleOptionViewItem &opcaoDada, const QModelIndex &indice) const override
    {
        QStyleOptionViewItem opcao(opcaoDada);
        initStyleOption(&opcao, indice);
        const QWidget *grade = opcao.widget;
        QStyle *estilo = grade ? grade->style() : QApplication::style();
        const QString texto = opcao.text;
        opcao.text.clear();
        estilo->drawControl(QStyle::CE_ItemViewItem, &opcao, pintor, grade);
        if (texto.isEmpty())
            return;
        QPalette::ColorGroup grupo = !(opcao.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (opcao.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
        const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1;
        pintor->save();
        pintor->setFont(opcao.font);
        pintor->setPen(opcao.palette.color(grupo, opcao.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                        : QPalette::Text));
        pintor->setClipRect(opcao.rect);
        const QRect lugar = opcao.rect.adjusted(margem, 0, -margem, 0);
        QTextLayout layout(texto, opcao.font, pintor->device());
        const qreal altura = EmLinhas(layout, lugar.width(), QStyle::visualAlignment(opcao.direction, opcao.displayAlignment));
        // The lines in the middle of the row, as the style places one.
        layout.draw(pintor, QPointF(lugar.left(), lugar.top() + (lugar.height() - altura) / 2));
        pintor->restore();
    }
};

// The rows of the grid, all as tall as the most lines a value takes in its column (ValorInteiro), and never
// shorter than a line with its accented capitals (AlturaLinhaAcentuada): one height for every row, so that a
// list of many thousands is neither laid out row by row nor measured whole at each sizing. The rows measured
// are those the header measures its columns by and the rows in view: a row scrolled into view that takes more
// lines makes every row taller. Measured again as the columns' widths, the rows and the font change.
class LinhasInteiras : public QObject {
public:
    explicit LinhasInteiras(QTableView *grade) : QObject(grade), m_grade(grade)
    {
        QHeaderView *linhas = grade->verticalHeader();
        linhas->setMinimumSectionSize(0);
        linhas->setSectionResizeMode(QHeaderView::Fixed);
        grade->installEventFilter(this);
        connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { pede(Medida::Todas); });
        connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { pede(Medida::Vistas); });
        if (const QAbstractItemModel *modelo = grade->model()) {
            const auto todas = [this] { pede(Medida::Todas); };
            connect(modelo, &QAbstractItemModel::modelReset, this, todas);
            connect(modelo, &QAbstractItemModel::layoutChanged, this, todas);
            connect(modelo, &QAbstractItemModel::rowsInserted, this, todas);
            connect(modelo, &QAbstractItemModel::rowsRemoved, this, todas);
            connect(modelo, &QAbstractItemModel::dataChanged, this, todas);
        }
        mede(Medida::Todas);
    }

    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (objeto == m_grade && (event->type() == QEvent::FontChange || event->type() == QEvent::Show))
            mede(Medida::Todas);
        return QObject::eventFilter(objeto, event);
    }

private:
    // All the rows measured (the height may shrink), or those in view only (it may only grow: a row scrolled
    // out of view leaves the others as they are).
    enum class Medida { Vistas, Todas };

    void pede(Medida medida)
    {
        const bool pedida = m_pedida.has_value();
        m_pedida = std::max(m_pedida.value_or(Medida::Vistas), medida);
        if (pedida)
            return;
        QTimer::singleShot(0, this, [this] {
            const Medida medida = *m_pedida;
            m_pedida.reset();
            mede(medida);
        });
    }

    // The lines the value of `linha` in `coluna` takes (ValorInteiro).
    int linhasDe(int linha, int coluna, const QFontMetrics &fm) const
    {
        const QString texto = m_grade->model()->index(linha, coluna, m_grade->rootIndex()).data().toString();
        const int largura = LarguraDoTexto(m_grade, coluna);
        if (texto.isEmpty() || fm.horizontalAdvance(texto) <= largura)
            return 1;
        QTextLayout layout(texto, m_grade->font(), m_grade->viewport());
        EmLinhas(layout, largura);
        return std::max(1, layout.lineCount());
    }

    void mede(Medida medida)
    {
        const QAbstractItemModel *modelo = m_grade->model();
        const int total = modelo ? modelo->rowCount(m_grade->rootIndex()) : 0;
        const QFontMetrics fm = m_grade->fontMetrics();
        const auto mais = [&](int de, int ate, int linhas) {
            for (int linha = de; linha < ate; ++linha)
                for (int coluna = 0; coluna < m_grade->horizontalHeader()->count(); ++coluna)
                    if (!m_grade->isColumnHidden(coluna))
                        linhas = std::max(linhas, linhasDe(linha, coluna, fm));
            return linhas;
        };
        int linhas = medida == Medida::Todas ? 1 : m_linhas;
        // The rows in view (none while the grid is hidden: its viewport's size is not the one it will have).
        if (m_grade->isVisible() && total > 0) {
            const int fim = m_grade->rowAt(m_grade->viewport()->height() - 1);
            linhas = mais(std::max(0, m_grade->rowAt(0)), fim < 0 ? total : fim + 1, linhas);
        }
        if (medida == Medida::Todas) {
            const int precisao = m_grade->horizontalHeader()->resizeContentsPrecision();
            linhas = mais(0, precisao > 0 ? std::min(total, precisao) : total, linhas);
        }
        m_linhas = linhas;
        const int altura = AlturaLinhaAcentuada(m_grade->font()) + (linhas - 1) * fm.lineSpacing();
        if (m_grade->verticalHeader()->defaultSectionSize() != altura)
            m_grade->verticalHeader()->setDefaultSectionSize(altura);
    }

    QTableView *m_grade;
    int m_linhas = 1;                // the lines of the rows' height
    std::optional<Medida> m_pedida;  // a measure waits for the view's layout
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
    grade->setItemDelegate(new ValorInteiro(grade));
    const QHeaderView *doToolkit = grade->horizontalHeader();
    auto *cabecalho = new CabecalhoComReticencias(Qt::Horizontal, grade);
    cabecalho->setSectionsClickable(doToolkit->sectionsClickable());
    cabecalho->setHighlightSections(doToolkit->highlightSections());
    grade->setHorizontalHeader(cabecalho);
    new LinhasInteiras(grade);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setSectionResizeMode(colunaLarga, QHeaderView::Stretch);
    (new LarguraNaTela(grade, colunaLarga))->ajusta(true);
    grade->setTabKeyNavigation(false);
    grade->installEventFilter(new InicioEFimPorLinha(grade));
}

} // namespace gdvorn
