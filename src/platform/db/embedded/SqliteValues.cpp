#include "platform/db/embedded/SqliteValues.h"

#include <sqlite3.h>

namespace db::embedded {

void BindValues(sqlite3_stmt* stmt, const std::vector<Variant>& values) {
    int index = 1;
    for (const Variant& v : values) {
        switch (v.type()) {
        case Variant::Type::Null: sqlite3_bind_null(stmt, index); break;
        case Variant::Type::Integer: sqlite3_bind_int64(stmt, index, v.integerValue()); break;
        case Variant::Type::Double: sqlite3_bind_double(stmt, index, v.doubleValue()); break;
        case Variant::Type::Text: {
            const QString& s = v.textValue();
            // The value outlives the statement's run: no copy.
            sqlite3_bind_text16(stmt, index, s.utf16(), int(s.size() * sizeof(char16_t)),
                                SQLITE_STATIC);
            break;
        }
        case Variant::Type::DateTime: {
            const QByteArray text = Variant::IsoText(v.dateTimeValue()).toUtf8();
            if (text.isEmpty())
                sqlite3_bind_null(stmt, index);
            else
                sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        ++index;
    }
}

QDateTime DateTextCache::Get(const QString& text) {
    auto it = map_.constFind(text);
    if (it != map_.constEnd()) return it.value();
    QDateTime value = Variant::ParseDateTime(text);
    if (map_.size() >= 20000) map_.clear();
    map_.insert(text, value);
    return value;
}

namespace {

Variant ReadValue(sqlite3_stmt* stmt, int column, bool dateColumn, DateTextCache& dates) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return Variant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt, column));
    case SQLITE_NULL: return Variant();
    case SQLITE_TEXT:
    case SQLITE_BLOB:
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        QString value = QString::fromUtf8(text, bytes);
        if (dateColumn) {
            QDateTime dt = dates.Get(value);
            if (dt.isValid()) return Variant(dt);
        }
        return Variant(std::move(value));
    }
    }
}

}  // namespace

void ReadRow(sqlite3_stmt* stmt, const std::vector<bool>& dateColumns, DateTextCache& dates,
             std::vector<Variant>& row) {
    const int n = int(dateColumns.size());
    row.reserve(n);
    for (int i = 0; i < n; ++i) row.push_back(ReadValue(stmt, i, dateColumns[i], dates));
}

}  // namespace db::embedded
