#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Rows written into one table through one prepared insert, for bulk loading. The columns are
// named once, in an order the caller indexes by; a named column the table does not have is
// left out (and reported by Missing()), so the loader keeps working while the schema grows.
// A NOT NULL column without a default that the caller does not fill is an error up front.
class BulkInsert {
public:
    BulkInsert(sqlite3* db, std::string database, std::string table,
               std::initializer_list<const char*> columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // Values of the next row, by the column's position in the constructor's list. A column
    // not set is null.
    void Text(int column, std::string_view value);
    void Int(int column, std::int64_t value);
    void Real(int column, double value);
    void Null(int column);
    // Writes the row; throws std::runtime_error naming the table on failure.
    void Insert();

    std::int64_t Rows() const { return rows_; }
    const std::vector<std::string>& Missing() const { return missing_; }
    const std::string& Table() const { return table_; }

private:
    int Slot(int column) const;

    sqlite3* db_;
    std::string database_;
    std::string table_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<int> slots_;  // bind index per listed column; 0 when the table lacks it
    std::vector<std::string> missing_;
    std::int64_t rows_ = 0;
};
