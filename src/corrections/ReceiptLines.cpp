/*
 * Turns a recordset into the texts of a grid and reads them back by grid position.
 */
#include "corrections/ReceiptLines.h"

#include "corrections/CorrectionRules.h"

namespace corrections {

// Grid positions count from 1, so Cell(1, 1) is the first value of rows[0]. Row 0 gives "" here,
// as the headings are kept apart.
QString ReceiptLines::Cell(int gridRow, int gridColumn) const {
    if (gridRow < 1 || gridRow > int(rows.size()) || gridColumn < 1) return QString();
    const QStringList& row = rows[std::size_t(gridRow - 1)];
    return gridColumn <= row.size() ? row.at(gridColumn - 1) : QString();
}

ReceiptLines ReceiptLines::Read(db::Recordset& rs) {
    ReceiptLines lines;
    for (int c = 0; c < rs.FieldCount(); ++c) lines.headings << rs.FieldName(c);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int c = 0; c < rs.FieldCount(); ++c) {
            const db::Field f = rs.Fields(c);
            // The format is chosen by each value's own type: a Double of 1234.5 becomes "1234.50",
            // other types keep their plain text.
            switch (f.Value().type()) {
            case db::Variant::Type::DateTime: row << GeneralDateText(f.Date()); break;
            // Amounts with their two decimals, without grouping: the postings read the
            // number a cell starts with.
            case db::Variant::Type::Double: row << QString::number(f.Number(), 'f', 2); break;
            default: row << f.Text(); break;
            }
        }
        lines.rows.push_back(row);
    }
    return lines;
}

}  // namespace corrections
