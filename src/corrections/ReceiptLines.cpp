#include "corrections/ReceiptLines.h"

#include "corrections/CorrectionRules.h"

namespace corrections {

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
            row << (f.Value().type() == db::Variant::Type::DateTime ? GeneralDateText(f.Date()) : f.Text());
        }
        lines.rows.push_back(row);
    }
    return lines;
}

}  // namespace corrections
