#pragma once

// The lists of the card windows show a result as it comes: a blank fixed column 0, then the
// result's columns from 1 on, headed by their names, each value as text (a null as "").

#include <QString>
#include <QStringList>

#include <vector>

class QTableWidget;
namespace db { class Recordset; }

namespace cards {

// Lays the list out: one fixed row of headings, the widths in twips (column 0 first).
void LayoutGrid(QTableWidget* grid, const QStringList& headings, const std::vector<int>& widthsInTwips);
// Fills the list with the rows of `rs` (the headings become the result's column names, and
// a column is widened to what it shows);
// returns the number of rows.
int FillGrid(QTableWidget* grid, db::Recordset& rs);
// The text of a cell ("" outside the list).
QString CellText(const QTableWidget* grid, int row, int column);

}  // namespace cards
