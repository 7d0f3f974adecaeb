#include "app/QtLinhasAcentuadas.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace gdvorn {

int AlturaLinhaAcentuada(const QFont &fonte)
{
    const QFontMetrics medidas(fonte);
    const int acentos = medidas.boundingRect(QStringLiteral("ÁÉÍÓÚÂÊÔÃÕÇÀÜ")).height();
    return std::max(medidas.lineSpacing(), acentos) + 4;
}

QSize DelegadoLinhaAcentuada::sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
{
    QSize tamanho = QStyledItemDelegate::sizeHint(opcao, indice);
    tamanho.setHeight(std::max(tamanho.height(), AlturaLinhaAcentuada(opcao.font)));
    return tamanho;
}

namespace {

// Follows the grid's font: a table's rows keep the height they were given.
class AlturaDasLinhas : public QObject {
public:
    explicit AlturaDasLinhas(QTableView *grade) : QObject(grade), m_grade(grade)
    {
        grade->installEventFilter(this);
        aplica();
    }

    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (objeto == m_grade && event->type() == QEvent::FontChange)
            aplica();
        return QObject::eventFilter(objeto, event);
    }

private:
    void aplica()
    {
        QHeaderView *linhas = m_grade->verticalHeader();
        linhas->setMinimumSectionSize(0);
        linhas->setDefaultSectionSize(AlturaLinhaAcentuada(m_grade->font()));
    }

    QTableView *m_grade;
};

} // namespace

void LinhasAcentuadas(QTableView *grade) { new AlturaDasLinhas(grade); }

} // namespace gdvorn
