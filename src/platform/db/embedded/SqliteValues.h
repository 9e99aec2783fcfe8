#pragma once

#include "platform/db/RowTable.h"
#include "platform/db/Variant.h"

#include <QStringView>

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
// numbers as they are. Kept for the next values on the thread (Clear keeps the buffers).
class BoundValues {
public:
    void Clear() {
        values_.clear();
        text_.clear();
    }
    void AddNull() { values_.push_back(Value{}); }
    void AddInteger(qint64 value);
    void AddDouble(double value);
    // The UTF-8 of a text; with `doubled`, each pair of apostrophes stands for one (the text
    // as it stands between the apostrophes of a literal).
    void AddText(QStringView text, bool doubled = false);
    void AddUtf8(const char* utf8, std::size_t bytes);
    std::size_t size() const { return values_.size(); }
    // Binds them to "?" parameters 1..n; they must stay untouched until the statement has run
    // and been reset.
    void Bind(sqlite3_stmt* stmt) const;

private:
    enum class Kind : std::uint8_t { Null, Integer, Double, Text };
    struct Value {
        Kind kind = Kind::Null;
        qint64 integer = 0;
        double number = 0;
        std::size_t offset = 0, bytes = 0;
    };
    std::vector<Value> values_;
    std::string text_;
};

// Reads the current row into `rows`, each value as SQLite holds it (texts as UTF-8).
void ReadRow(sqlite3_stmt* stmt, int columns, detail::RowTable& rows);

}  // namespace db::embedded
