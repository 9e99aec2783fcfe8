#pragma once

#include "platform/db/RowTable.h"
#include "platform/db/Variant.h"

#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace db::embedded {

// Binds values to "?" parameters 1..n: texts as UTF-8, date-times as ISO 8601 text. The
// UTF-8 of the values is written into `arena`, which must stay untouched until the statement
// has run and been reset (SQLite keeps pointers into it instead of copies).
void BindValues(sqlite3_stmt* stmt, const std::vector<Variant>& values, std::string& arena);
// Values made ready to bind, with no Variant made of them: texts as UTF-8 in one buffer,
// numbers as they are (a look-up's values, bound straight from its text). Kept for the next
// values on the thread (Clear keeps the buffers).
class BoundValues {
public:
    void Clear() {
        count_ = 0;
        used_ = 0;
    }
    void AddNull() { Next().kind = Kind::Null; }
    void AddInteger(qint64 value);
    void AddDouble(double value);
    // The UTF-8 of a text; with `doubled`, each pair of apostrophes stands for one (the text
    // as it stands between the apostrophes of a literal).
    void AddText(QStringView text, bool doubled = false);
    void AddUtf8(const char* utf8, std::size_t bytes);
    // A value as BindValues binds it (a date-time as its ISO text, or null when it has none).
    void AddValue(const Variant& value);
    // The values given, each as AddValue adds it.
    static BoundValues Of(const std::vector<Variant>& values);
    // The same kinds, numbers and texts (for tests).
    bool operator==(const BoundValues& other) const;
    std::size_t size() const { return count_; }
    // Binds them to "?" parameters 1..n; they must stay untouched until the statement has run
    // and been reset.
    void Bind(sqlite3_stmt* stmt) const;

private:
    enum class Kind : std::uint8_t { Null, Integer, Double, Text };
    struct Value {
        Kind kind = Kind::Null;
        union {
            qint64 integer;
            double number;
            struct {
                std::size_t offset, bytes;  // in text_
            } text;
        };
        Value() : integer(0) {}
    };
    // The next value's place (the buffers are reused from one call to the next).
    Value& Next() {
        if (count_ == values_.size()) values_.emplace_back();
        return values_[count_++];
    }
    // Room for `bytes` more bytes of text at text_.data() + used_.
    char* Room(std::size_t bytes) {
        if (text_.size() - used_ < bytes) text_.resize(std::max(2 * text_.size(), used_ + bytes + 256));
        return text_.data() + used_;
    }
    void AddTextAt(std::size_t offset, std::size_t bytes);
    std::vector<Value> values_;
    std::size_t count_ = 0;
    std::string text_;  // the texts' UTF-8, one after the other (used_ bytes of it)
    std::size_t used_ = 0;
};

// Reads the current row into `rows`, each value as SQLite holds it (texts as UTF-8).
void ReadRow(sqlite3_stmt* stmt, int columns, detail::RowTable& rows);

}  // namespace db::embedded
