/*
 * Sizes list rows by the font's accented capitals: AlturaLinhaAcentuada measures them, and the
 * delegate raises the style's row height to that.
 */
#include "app/QtLinhasAcentuadas.h"

#include <QFontMetrics>

#include <algorithm>

namespace gdvorn {

int AlturaLinhaAcentuada(const QFont &fonte)
{
    const QFontMetrics medidas(fonte);
    const int acentos = medidas.boundingRect(QStringLiteral("ÁÉÍÓÚÂÊÔÃÕÇÀÜ")).height();
    // For example, line spacing 17 and accents 19 pixels tall give 23.
    return std::max(medidas.lineSpacing(), acentos) + 4;
}

QSize DelegadoLinhaAcentuada::sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
{
    QSize tamanho = QStyledItemDelegate::sizeHint(opcao, indice);
    tamanho.setHeight(std::max(tamanho.height(), AlturaLinhaAcentuada(opcao.font)));
    return tamanho;
}

} // namespace gdvorn
