#pragma once
// The rows of the program's lists and grids: tall enough for the capitals with accents ("ÁLVARO", "ÉDSON",
// "ÇA") in the list's font, which in some fonts reach above the font's ascent and would be cut at the top
// in a row of the font's height.

#include <QStyledItemDelegate>

class QFont;

namespace gdvorn {

// The height of a list row in `fonte`: its line spacing or its accented capitals, whichever is taller, and a
// margin above and below.
int AlturaLinhaAcentuada(const QFont &fonte);

// A delegate whose rows are AlturaLinhaAcentuada of the item's font tall (or taller, as the style asks).
class DelegadoLinhaAcentuada : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
};

} // namespace gdvorn
