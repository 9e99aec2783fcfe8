#include "platform/db/embedded/SqliteValues.h"

#include <sqlite3.h>

#include <cstring>

namespace db::embedded {

namespace {

// Writes the UTF-8 of a text at `out` (room for 3 bytes per UTF-16 unit) and returns its end.
char* PutUtf8(const QString& text, char* out) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Mostly plain ASCII: copied unit by unit.
    for (; i < n && p[i] < 0x80; ++i) out[i] = char(p[i]);
    if (i == n) return out + n;
    const QByteArray utf8 = text.toUtf8();
    std::memcpy(out, utf8.constData(), std::size_t(utf8.size()));
    return out + utf8.size();
}

}  // namespace

void BindValues(sqlite3_stmt* stmt, const std::vector<Variant>& values, std::string& arena) {
    // The database keeps UTF-8: texts bound as UTF-8 spare SQLite a conversion and an
    // allocation per value. One buffer holds them all, sized first so it never moves.
    std::size_t room = 0;
    for (const Variant& v : values) {
        if (v.type() == Variant::Type::Text) room += std::size_t(v.textValue().size()) * 3;
        else if (v.type() == Variant::Type::DateTime) room += 64;
    }
    arena.resize(room);
    char* out = arena.data();
    int index = 1;
    for (const Variant& v : values) {
        switch (v.type()) {
        case Variant::Type::Null: sqlite3_bind_null(stmt, index); break;
        case Variant::Type::Integer: sqlite3_bind_int64(stmt, index, v.integerValue()); break;
        case Variant::Type::Double: sqlite3_bind_double(stmt, index, v.doubleValue()); break;
        case Variant::Type::Text: {
            char* start = out;
            out = PutUtf8(v.textValue(), out);
            sqlite3_bind_text(stmt, index, start, int(out - start), SQLITE_STATIC);
            break;
        }
        case Variant::Type::DateTime: {
            const QString text = Variant::IsoText(v.dateTimeValue());
            if (text.isEmpty()) {
                sqlite3_bind_null(stmt, index);
            } else {
                char* start = out;
                out = PutUtf8(text, out);
                sqlite3_bind_text(stmt, index, start, int(out - start), SQLITE_STATIC);
            }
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
