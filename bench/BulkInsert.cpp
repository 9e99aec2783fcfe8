/*
 * Turns a list of column names into one prepared insert and feeds rows through it. The constructor
 * compares the list with the table's real columns: a name the table lacks gets slot 0, the others
 * get bind indexes from 1 up, and a required column absent from the list is an error before a row
 * is written. The setters go through Slot, which drops values for lacking columns, and Insert runs
 * the statement and readies it for the next row.
 */
#include "BulkInsert.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

struct TableColumn {
    std::string name;
    bool required;  // NOT NULL without a default, and not the row number
};

std::vector<TableColumn> ReadColumns(sqlite3* db, const std::string& database,
                                     const std::string& table) {
    const std::string sql = "PRAGMA \"" + database + "\".table_info(\"" + table + "\")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(database + "." + table + ": " + sqlite3_errmsg(db));
    std::vector<TableColumn> columns;
    // An unknown table gives no rows here, not an error; the constructor takes the empty list as a
    // missing table.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        TableColumn c;
        c.name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const std::string type = Lower(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
        const bool notNull = sqlite3_column_int(stmt, 3) != 0;
        const bool hasDefault = sqlite3_column_type(stmt, 4) != SQLITE_NULL;
        const bool key = sqlite3_column_int(stmt, 5) != 0;
        // SQLite fills an INTEGER primary key by itself, so a caller may leave it out.
        const bool rowNumber = key && type == "integer";
        c.required = notNull && !hasDefault && !rowNumber;
        columns.push_back(std::move(c));
    }
    sqlite3_finalize(stmt);
    return columns;
}

}  // namespace

BulkInsert::BulkInsert(sqlite3* db, std::string database, std::string table,
                       std::initializer_list<const char*> columns)
    : db_(db), database_(std::move(database)), table_(std::move(table)) {
    const std::vector<TableColumn> present = ReadColumns(db_, database_, table_);
    if (present.empty())
        throw std::runtime_error("The schema has no table " + database_ + "." + table_ + ".");

    std::string names;
    std::string marks;
    int next = 0;
    std::vector<std::string> given;
    for (const char* c : columns) {
        const std::string lower = Lower(c);
        given.push_back(lower);
        const bool exists = std::any_of(present.begin(), present.end(),
                                        [&](const TableColumn& p) { return Lower(p.name) == lower; });
        if (!exists) {
            // With B missing from A, B, C the slots become 1, 0, 2, and the statement gets two
            // marks.
            slots_.push_back(0);
            missing_.emplace_back(c);
            continue;
        }
        slots_.push_back(++next);
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += '"';
        names += c;
        names += '"';
        marks += '?';
    }
    for (const TableColumn& p : present) {
        // Both sides are in lower case, as SQLite ignores case in column names.
        if (p.required && std::find(given.begin(), given.end(), Lower(p.name)) == given.end()) {
            throw std::runtime_error("The generator does not fill the required column " + p.name +
                                     " of " + database_ + "." + table_ + ".");
        }
    }
    const std::string sql =
        "insert into \"" + database_ + "\".\"" + table_ + "\" (" + names + ") values (" + marks + ")";
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
        throw std::runtime_error(database_ + "." + table_ + ": " + sqlite3_errmsg(db_));
}

BulkInsert::~BulkInsert() { sqlite3_finalize(stmt_); }

// An index outside the list gives 0 too, so its value is dropped like one for a lacking column.
int BulkInsert::Slot(int column) const {
    return column >= 0 && column < int(slots_.size()) ? slots_[std::size_t(column)] : 0;
}

void BulkInsert::Text(int column, std::string_view value) {
    // SQLite copies the text, so a temporary string may be gone before Insert runs.
    if (const int slot = Slot(column))
        sqlite3_bind_text(stmt_, slot, value.data(), int(value.size()), SQLITE_TRANSIENT);
}

void BulkInsert::Int(int column, std::int64_t value) {
    if (const int slot = Slot(column)) sqlite3_bind_int64(stmt_, slot, value);
}

void BulkInsert::Real(int column, double value) {
    if (const int slot = Slot(column)) sqlite3_bind_double(stmt_, slot, value);
}

void BulkInsert::Null(int column) {
    if (const int slot = Slot(column)) sqlite3_bind_null(stmt_, slot);
}

void BulkInsert::Insert() {
    const int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_DONE) {
        // Copied first, because the reset below may replace the connection's message.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        throw std::runtime_error("Cannot write a row of " + database_ + "." + table_ + ": " + message);
    }
    sqlite3_reset(stmt_);
    // A reset keeps the bound values; without this a column not set would repeat the previous
    // row's value.
    sqlite3_clear_bindings(stmt_);
    ++rows_;
}
