#pragma once

// The lines of a receipt as a correction window shows them in its details grid, read from
// billing..spCash_ORDetail: grid row 0 holds the headings, grid row r (from 1) the result's
// row r, grid column c (from 1) the result's column c. The texts are those the grid shows
// (dates in the general date form, amounts with two decimals and no grouping), so the
// postings read exactly what the cashier saw.

#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corrections {

struct ReceiptLines {
    QStringList headings;
    std::vector<QStringList> rows;

    // Rows of the grid, the heading row included.
    int GridRows() const { return int(rows.size()) + 1; }
    // The text of a cell by grid row and column; "" outside the lines.
    QString Cell(int gridRow, int gridColumn) const;
    bool Empty() const { return rows.empty(); }

    static ReceiptLines Read(db::Recordset& rs);
};

}  // namespace corrections
