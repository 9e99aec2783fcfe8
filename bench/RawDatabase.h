#pragma once

#include <QString>

#include <string>

struct sqlite3;
struct sqlite3_stmt;

// A handle on a data folder through SQLite's C API alone, set up as the embedded engine sets up
// its own (the folder's commit file as the main database with the seven database files
// attached under their names, rollback journals emptied at each commit, synchronous=FULL, the same page cache and busy timeout), so
// a benchmark compares the data layer with the bare engine on the same files.
class RawDatabase {
public:
    explicit RawDatabase(const QString& folder);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    sqlite3* get() const { return db_; }
    // Runs statements without results; throws std::runtime_error on failure.
    void Exec(const char* sql);
    // A prepared statement (the caller finalizes it); throws on failure.
    sqlite3_stmt* Prepare(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
};
