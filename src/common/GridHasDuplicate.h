#pragma once

// Duplicate check over a column of an editable grid.

#include <QString>

class ctlGrid;

// True when a row from firstRow to the last row, other than the grid's current row, holds in
// column col the same text as value; both are trimmed of leading and trailing blanks and
// compared exactly (case counts). A first row beyond the last row gives false.
bool GridHasDuplicate(const ctlGrid& grid, int col, const QString& value, int firstRow);
