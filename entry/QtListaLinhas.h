#pragma once
// The grid of the establishment and employee lists: a read-only table whose rows are picked whole, one at
// a time. Home and End go to the first and the last row, as in any list of rows (the table's own keys would
// go to the first and last column of the current row, which a list picked by rows does not visit).

class QTableView;

namespace gdvorn {

// Makes `grade` such a list: no editing, whole rows, one at a time, no row header, Tab leaving it; every
// column as wide as its widest value and `colunaLarga` taking the rest, with room for 36 capitals: the grid's
// minimum width follows the other columns. The window never grows past the screen for it: there the other
// columns' titles give way to their values first (a column with no value keeps hardly more than its margins),
// then `colunaLarga` (down to a few capitals), its texts elided, and the other columns' values last. A cell
// whose text is cut shows it whole in its tool tip, and a column title cut in the header's, the title ending
// in an ellipsis.
void PreparaListaLinhas(QTableView *grade, int colunaLarga);

} // namespace gdvorn
