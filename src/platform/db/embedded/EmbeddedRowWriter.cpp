/*
 * Turns changed and new recordset rows into parameterised SQL for one SQLite table. The shared
 * state is rowIds_: position i holds the rowid of recordset row i, which UpdateRow uses in its
 * WHERE clause and InsertRow extends. Both call CheckUsable before running SQL and write just the
 * columns flagged in changed, so that vector must be at least as long as columns.
 */
#include "platform/db/embedded/EmbeddedRowWriter.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/EmbeddedDatabase.h"

#include <sqlite3.h>

namespace db::embedded {

namespace {

// Identifiers cannot be bound as parameters, so they are quoted, with inner quotes doubled: a"b
// becomes "a""b".
QString QuoteName(const QString& name) {
    QString out = name;
    out.replace(u'"', QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

}  // namespace

EmbeddedRowWriter::EmbeddedRowWriter(std::shared_ptr<EmbeddedDatabase> db, const void* owner,
                                     QString database, QString table, std::vector<qint64> rowIds)
    : db_(std::move(db)), owner_(owner), database_(std::move(database)), table_(std::move(table)),
      rowIds_(std::move(rowIds)) {}

QString EmbeddedRowWriter::QualifiedTable() const {
    return database_.isEmpty() ? QuoteName(table_) : QuoteName(database_) + u'.' + QuoteName(table_);
}

void EmbeddedRowWriter::UpdateRow(std::size_t row, const std::vector<QString>& columns,
                                  const std::vector<Variant>& original,
                                  const std::vector<Variant>& values,
                                  const std::vector<bool>& changed) {
    if (row >= rowIds_.size()) {
        throw DbError(errc::kRowNotLocated, QString::fromLatin1(errc::kSourceEngine),
                      QStringLiteral("Row cannot be located for updating."));
    }
    db_->CheckUsable(owner_);
    QString sql = QStringLiteral("UPDATE ") + QualifiedTable() + QStringLiteral(" SET ");
    std::vector<Variant> params;
    bool first = true;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!changed[i]) continue;
        if (!first) sql += QStringLiteral(", ");
        first = false;
        sql += QuoteName(columns[i]) + QStringLiteral(" = ?");
        params.push_back(values[i]);
    }
    // No column was flagged, and an UPDATE with an empty SET list would not parse.
    if (first) return;
    sql += QStringLiteral(" WHERE _rowid_ = ?");
    params.emplace_back(rowIds_[row]);
    long changes = 0;
    db_->Run(sql, params, &changes);
    // A rowid matches at most one row, so zero here means the row is gone.
    if (changes != 1) {
        throw DbError(errc::kRowNotLocated, QString::fromLatin1(errc::kSourceEngine),
                      QStringLiteral("Row cannot be located for updating. Some values may have "
                                     "been changed since it was last read."));
    }
}

void EmbeddedRowWriter::InsertRow(std::size_t row, const std::vector<QString>& columns,
                                  std::vector<Variant>& values, const std::vector<bool>& changed) {
    // Held through the read-back: sqlite3_last_insert_rowid reports the connection's latest
    // insert, so another insert on this handle in between would give the wrong rowid.
    std::lock_guard lock(db_->Mutex());
    db_->CheckUsable(owner_);
    QString names;
    QString marks;
    std::vector<Variant> params;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!changed[i]) continue;
        if (!params.empty()) {
            names += QStringLiteral(", ");
            marks += QStringLiteral(", ");
        }
        names += QuoteName(columns[i]);
        marks += u'?';
        params.push_back(values[i]);
    }
    QString sql = QStringLiteral("INSERT INTO ") + QualifiedTable();
    // SQLite accepts no empty column list, so a row without flagged columns needs this form.
    if (params.empty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + names + QStringLiteral(") VALUES (") + marks + u')';
    db_->Run(sql, params);
    const qint64 rowId = sqlite3_last_insert_rowid(db_->Handle());

    // Read the row back: the table fills in defaults and its row number.
    detail::ResultSet stored = db_->Run(
        QStringLiteral("SELECT * FROM ") + QualifiedTable() + QStringLiteral(" WHERE _rowid_ = ?"),
        {Variant(rowId)});
    if (!stored.rows.empty()) {
        // Matched by name, ignoring case; a column absent from the result keeps the caller's
        // value.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            for (std::size_t j = 0; j < stored.columns.size(); ++j) {
                if (stored.columns[j].compare(columns[i], Qt::CaseInsensitive) == 0) {
                    values[i] = stored.rows.Value(0, int(j));
                    break;
                }
            }
        }
    }
    // Keeps positions aligned with the recordset. With {5, 9}, inserting rowid 12 at row 1 gives
    // {5, 12, 9}; at row 4 the gap is filled first, giving {5, 9, -1, -1, 12}.
    if (rowIds_.size() < row) rowIds_.resize(row, -1);
    rowIds_.insert(rowIds_.begin() + qsizetype(row), rowId);
}

}  // namespace db::embedded
