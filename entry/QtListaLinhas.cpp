#include "entry/QtListaLinhas.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace gdvorn {

namespace {

// The wide column keeps room for this many capitals of the grid's font, however wide the others grow.
constexpr int kCaracteresColunaLarga = 36;

// The grid's minimum width: its other columns as they are, and the wide column's room. The window, laid
// out around the grid, grows with it (a larger font widens every column) instead of squeezing the names.
void LarguraMinimaDaLista(QTableView *grade, int colunaLarga)
{
    const QHeaderView *h = grade->horizontalHeader();
    int largura = grade->fontMetrics().horizontalAdvance(QString(kCaracteresColunaLarga, QLatin1Char('X')));
    for (int c = 0; c < h->count(); ++c)
        if (c != colunaLarga && !h->isSectionHidden(c))
            largura += h->sectionSize(c);
    grade->setMinimumWidth(largura + 2 * grade->frameWidth() + grade->verticalScrollBar()->sizeHint().width());
}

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
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setSectionResizeMode(colunaLarga, QHeaderView::Stretch);
    QObject::connect(grade->horizontalHeader(), &QHeaderView::sectionResized, grade, [grade, colunaLarga](int coluna) {
        if (coluna != colunaLarga)
            LarguraMinimaDaLista(grade, colunaLarga);
    });
    LarguraMinimaDaLista(grade, colunaLarga);
    grade->setTabKeyNavigation(false);
    grade->installEventFilter(new InicioEFimPorLinha(grade));
}

} // namespace gdvorn
