#pragma once
// The grid of the establishment and employee lists: a read-only table whose rows are picked whole, one at
// a time. Home and End go to the first and the last row, as in any list of rows (the table's own keys would
// go to the first and last column of the current row, which a list picked by rows does not visit).

class QTableView;

namespace gdvorn {

// Makes `grade` such a list: no editing, whole rows, one at a time, no row header, Tab leaving it; every
// column as wide as its widest value, `colunaLarga` too (never with less room than for 36 capitals) and taking
// the rest: the grid's minimum width follows the columns, and its window grows with it. The window never grows
// past the screen for it: there the titles of the other columns give way to their values first (those of the
// columns with no value at all before the others: such a column keeps hardly more than its margins), then
// `colunaLarga` (down to a few capitals), and the other columns' values last. No value is ever cut: one wider
// than its column goes on in more lines (broken at its blanks), and every row is as tall as the most lines a
// value of the list takes. A column title cut ends in an ellipsis, whole in the header's tool tip. The grid's
// model is set before.
void PreparaListaLinhas(QTableView *grade, int colunaLarga);

} // namespace gdvorn
