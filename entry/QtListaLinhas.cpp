#include "entry/QtListaLinhas.h"

#include "app/QtLinhasAcentuadas.h"
#include "app/QtModal.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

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

// The grid's minimum width: its other columns as they are, and the wide column's room. The window, laid
// out around the grid, grows with it (a larger font widens every column) instead of squeezing the names,
// until it would pass the screen's edge: there the wide column gives way, its texts elided, down to a few
// capitals; on a screen too small even for that, the other columns give way too, each by its share.
// `cedendo` tells that the other columns were narrowed (no longer sized to their contents).
void LarguraMinimaDaLista(QTableView *grade, int colunaLarga, bool &cedendo)
{
    QHeaderView *h = grade->horizontalHeader();
    QList<int> outrasColunas;
    for (int c = 0; c < h->count(); ++c)
        if (c != colunaLarga && !h->isSectionHidden(c))
            outrasColunas << c;
    if (cedendo) {
        for (int c : outrasColunas)
            h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        cedendo = false;
    }
    const QFontMetrics fm = grade->fontMetrics();
    const int bordas = 2 * grade->frameWidth() + grade->verticalScrollBar()->sizeHint().width();
    int colunas = 0;
    for (int c : outrasColunas)
        colunas += h->sectionSize(c);
    const int piso = fm.horizontalAdvance(QString(kCaracteresMinimos, QLatin1Char('X')));
    const int desejada = bordas + colunas + fm.horizontalAdvance(QString(kCaracteresColunaLarga, QLatin1Char('X')));
    if (grade->minimumWidth() != desejada)
        grade->setMinimumWidth(desejada);
    const QWidget *janela = grade->window();
    if (janela == grade || !janela->layout())
        return;
    // The window's minimum with the grid's whole room; past the screen, what the rest of the window takes
    // beside the grid is that minimum without the grid's, and the grid has what is left.
    const int livre = TamanhoLivreNaTela(*janela).width();
    InvalidaLayouts(janela->layout());
    const int minimoJanela = janela->minimumSizeHint().width();
    // The nested layouts keep that minimum until they are asked again.
    InvalidaLayouts(janela->layout());
    if (minimoJanela <= livre)
        return;
    const int cabe = livre - (minimoJanela - desejada);
    const int paraOutras = cabe - bordas - piso;
    if (paraOutras < colunas && colunas > 0) {
        cedendo = true;
        for (int c : outrasColunas) {
            h->setSectionResizeMode(c, QHeaderView::Fixed);
            h->resizeSection(c, std::max(h->minimumSectionSize(), h->sectionSize(c) * std::max(paraOutras, 0) / colunas));
        }
    }
    grade->setMinimumWidth(std::max(cabe, bordas + piso));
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

// Sizes the grid as its columns change and again once its window is laid out and shown (on its screen), and
// gives the tool tips.
class LarguraNaTela : public QObject {
public:
    LarguraNaTela(QTableView *grade, int colunaLarga) : QObject(grade), m_grade(grade), m_colunaLarga(colunaLarga)
    {
        grade->installEventFilter(this);
        grade->viewport()->installEventFilter(this);
        // Columns sized to their contents change without a resize signal as rows come and go.
        connect(grade->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { ajusta(); });
        connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna) {
            if (coluna != m_colunaLarga)
                ajusta();
        });
    }

    void ajusta()
    {
        // Sizing the grid resizes its columns, which must not size it again meanwhile.
        if (m_ajustando)
            return;
        const QScopedValueRollback<bool> ajustando(m_ajustando, true);
        LarguraMinimaDaLista(m_grade, m_colunaLarga, m_cedendo);
        const QList<int> deixadas = larguras();
        // A column sized to its contents may change while the window's layout is asked for its minimum: the
        // grid is sized again for it.
        QTimer::singleShot(0, this, [this, deixadas] {
            if (larguras() != deixadas)
                ajusta();
        });
    }

    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (objeto == m_grade && event->type() == QEvent::Show)
            ajusta();
        else if (objeto == m_grade->viewport() && event->type() == QEvent::ToolTip &&
                 DicaDoTextoCortado(m_grade, static_cast<QHelpEvent *>(event)))
            return true;
        return QObject::eventFilter(objeto, event);
    }

private:
    QList<int> larguras() const
    {
        QList<int> l;
        for (int c = 0; c < m_grade->horizontalHeader()->count(); ++c)
            l << m_grade->horizontalHeader()->sectionSize(c);
        return l;
    }

    QTableView *m_grade;
    int m_colunaLarga;
    bool m_ajustando = false;
    bool m_cedendo = false;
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
    LinhasAcentuadas(grade);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setSectionResizeMode(colunaLarga, QHeaderView::Stretch);
    (new LarguraNaTela(grade, colunaLarga))->ajusta();
    grade->setTabKeyNavigation(false);
    grade->installEventFilter(new InicioEFimPorLinha(grade));
}

} // namespace gdvorn
