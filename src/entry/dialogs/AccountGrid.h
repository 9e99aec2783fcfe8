#pragma once

// The company-account lists of the two company dialogs: a locked editable grid whose row 0
// holds the headings, filled from a statement's rows, one row per record.

#include <QString>

#include <vector>

class ctlGrid;
namespace db { class Recordset; }

namespace AccountGrid {

struct Column {
    QString heading;
    int twips = 0;
    QString field;  // the record's field shown in the column; "" for none
};

// Sets the column count, locks every column, sets the widths and writes the headings.
void SetUp(ctlGrid& grid, const std::vector<Column>& columns);

// Shows the records, in the order returned, in rows 1, 2, ...: the grid keeps exactly one row
// per record (one empty data row when there is none) and row 1 becomes the current row. A
// list never keeps a row of an earlier filling.
void Fill(ctlGrid& grid, const std::vector<Column>& columns, db::Recordset& records);

}  // namespace AccountGrid
