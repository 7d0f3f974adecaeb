#include "entry/QtListaLinhas.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

namespace gdvorn {

namespace {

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
    grade->setTabKeyNavigation(false);
    grade->installEventFilter(new InicioEFimPorLinha(grade));
}

} // namespace gdvorn
