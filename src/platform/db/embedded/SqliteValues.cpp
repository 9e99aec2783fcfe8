/*
 * Carries values into the parameters of a prepared statement and result rows out of it. There are
 * two ways in: BindValues binds Variants at once through a buffer of the caller's, while
 * BoundValues gathers values first and binds them later. Both give SQLite bare pointers
 * (SQLITE_STATIC) into one UTF-8 buffer, so that buffer has to stay as it is until the run is
 * over. ReadRow goes the other way and fills one row of a table from the statement's current row.
 */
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
    // An all-ASCII text is finished here. Otherwise the whole text is converted and written again
    // from `out`, over the ASCII units already copied.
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
        // A UTF-16 unit needs at most 3 bytes of UTF-8, and a surrogate pair needs 4 for its two
        // units, so a text of 5 units reserves 15 bytes and cannot overrun them.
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
            // A date-time without ISO text is bound as null, not as an empty text.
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

void BoundValues::AddInteger(qint64 value) {
    Value& v = Next();
    v.kind = Kind::Integer;
    v.integer = value;
}

void BoundValues::AddDouble(double value) {
    Value& v = Next();
    v.kind = Kind::Double;
    v.number = value;
}

// Records a text already written at `offset` and moves used_ just past it, so what Room reserved
// too much goes to the next text. An offset is kept instead of a pointer because a later Room call
// may move text_.
void BoundValues::AddTextAt(std::size_t offset, std::size_t bytes) {
    Value& v = Next();
    v.kind = Kind::Text;
    v.text.offset = offset;
    v.text.bytes = bytes;
    used_ = offset + bytes;
}

void BoundValues::AddText(QStringView text, bool doubled) {
    const char16_t* p = text.utf16();
    const std::size_t n = std::size_t(text.size());
    const std::size_t offset = used_;
    // Mostly plain ASCII: copied unit by unit (room for the longest UTF-8 made first).
    char* const start = Room(3 * n);
    char* out = start;
    std::size_t i = 0;
    for (; i < n && p[i] < 0x80; ++i) {
        *out++ = char(p[i]);
        // The first apostrophe of a pair has been copied and the second is skipped: O''Brien is
        // stored as the 7 bytes O'Brien. A single apostrophe stays.
        if (doubled && p[i] == u'\'' && i + 1 < n && p[i + 1] == u'\'') ++i;
    }
    // The rest, from the first non-ASCII unit on, is converted in one go. No pair of apostrophes
    // is split between the two parts, since the loop above takes both units of a pair together.
    if (i < n) {
        QString rest = text.mid(qsizetype(i)).toString();
        if (doubled) rest.replace(QStringLiteral("''"), QStringLiteral("'"));
        const QByteArray utf8 = rest.toUtf8();
        std::memcpy(out, utf8.constData(), std::size_t(utf8.size()));  // at most 3 bytes a unit
        out += utf8.size();
    }
    AddTextAt(offset, std::size_t(out - start));
}

void BoundValues::AddUtf8(const char* utf8, std::size_t bytes) {
    const std::size_t offset = used_;
    std::memcpy(Room(bytes), utf8, bytes);
    AddTextAt(offset, bytes);
}

void BoundValues::AddValue(const Variant& value) {
    switch (value.type()) {
    case Variant::Type::Null: AddNull(); break;
    case Variant::Type::Integer: AddInteger(value.integerValue()); break;
    case Variant::Type::Double: AddDouble(value.doubleValue()); break;
    case Variant::Type::Text: AddText(value.textValue()); break;
    case Variant::Type::DateTime: {
        const QString text = Variant::IsoText(value.dateTimeValue());
        if (text.isEmpty()) AddNull();
        else AddText(text);
        break;
    }
    }
}

BoundValues BoundValues::Of(const std::vector<Variant>& values) {
    BoundValues out;
    for (const Variant& v : values) out.AddValue(v);
    return out;
}

bool BoundValues::operator==(const BoundValues& other) const {
    if (count_ != other.count_) return false;
    for (std::size_t i = 0; i < count_; ++i) {
        const Value& a = values_[i];
        const Value& b = other.values_[i];
        if (a.kind != b.kind) return false;
        switch (a.kind) {
        case Kind::Null: break;
        case Kind::Integer:
            if (a.integer != b.integer) return false;
            break;
        case Kind::Double:
            // The bits are compared, so 0.0 and -0.0 differ while two NaNs of the same bits are
            // equal.
            if (std::memcmp(&a.number, &b.number, sizeof a.number) != 0) return false;
            break;
        case Kind::Text:
            // The lengths are compared first, so memcmp stays within both texts.
            if (a.text.bytes != b.text.bytes ||
                std::memcmp(text_.data() + a.text.offset, other.text_.data() + b.text.offset, a.text.bytes) != 0)
                return false;
            break;
        }
    }
    return true;
}

// The text pointers are made only here, once the values are complete; adding a value afterwards
// could move text_ under a statement that still reads it.
void BoundValues::Bind(sqlite3_stmt* stmt) const {
    for (std::size_t i = 0; i < count_; ++i) {
        const Value& v = values_[i];
        const int index = int(i) + 1;
        switch (v.kind) {
        case Kind::Null: sqlite3_bind_null(stmt, index); break;
        case Kind::Integer: sqlite3_bind_int64(stmt, index, v.integer); break;
        case Kind::Double: sqlite3_bind_double(stmt, index, v.number); break;
        case Kind::Text:
            sqlite3_bind_text(stmt, index, text_.data() + v.text.offset, int(v.text.bytes), SQLITE_STATIC);
            break;
        }
    }
}

void ReadRow(sqlite3_stmt* stmt, int columns, detail::RowTable& rows) {
    detail::RowTable::RowFiller row(rows);
    // The smaller count wins, so no cell is filled that the row does not have.
    const int n = std::min(columns, row.Cells());
    for (int i = 0; i < n; ++i) {
        // The column's value read through sqlite3_value_*: one trip into the engine per
        // column instead of one per call (each sqlite3_column_* call takes the handle's
        // mutex). The caller holds the database's lock for the whole run, so no other
        // thread uses the handle meanwhile.
        sqlite3_value* value = sqlite3_column_value(stmt, i);
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER: row.PutInteger(qint64(sqlite3_value_int64(value))); break;
        case SQLITE_FLOAT: row.PutDouble(sqlite3_value_double(value)); break;
        case SQLITE_NULL: row.PutNull(); break;
        // Blobs are read as text too.
        case SQLITE_TEXT:
        case SQLITE_BLOB:
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            // The length is asked for after the text: sqlite3_value_text may convert the value to
            // UTF-8, and the byte count has to be that of the converted text.
            const int bytes = sqlite3_value_bytes(value);
            row.PutText(text ? text : "", std::size_t(bytes < 0 ? 0 : bytes));
            break;
        }
        }
    }
}

}  // namespace db::embedded
