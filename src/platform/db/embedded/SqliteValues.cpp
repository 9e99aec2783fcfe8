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

void ReadRow(sqlite3_stmt* stmt, int columns, detail::RowTable& rows) {
    rows.StartRow();
    for (int i = 0; i < columns; ++i) {
        // The column's value read through sqlite3_value_*: one trip into the engine per
        // column instead of one per call (each sqlite3_column_* call takes the handle's
        // mutex). The caller holds the database's lock for the whole run, so no other
        // thread uses the handle meanwhile.
        sqlite3_value* value = sqlite3_column_value(stmt, i);
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: rows.PutInteger(qint64(sqlite3_value_int64(value))); break;
        case SQLITE_FLOAT: rows.PutDouble(sqlite3_value_double(value)); break;
        case SQLITE_NULL: rows.PutNull(); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const int bytes = sqlite3_value_bytes(value);
            rows.PutText(text ? text : "", std::size_t(bytes < 0 ? 0 : bytes));
            break;
        }
        }
    }
}

}  // namespace db::embedded
