#pragma once

#include "platform/db/ResultSet.h"

#include <QHash>
#include <QString>

#include <list>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db::embedded {

// One prepared statement with what the engine reads from it on every run. It owns the
// statement: finalized when it goes, however it goes (evicted, the cache cleared, a one-off
// statement released, an exception on the way).
struct PreparedStatement {
    explicit PreparedStatement(sqlite3_stmt* prepared) : stmt(prepared) {}
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    sqlite3_stmt* stmt = nullptr;
    detail::ColumnNames columns;    // result column names
    // Declared DATE/DATETIME/TIME: text read as a date-time (shared by the statement's results).
    std::shared_ptr<const std::vector<bool>> dateColumns;
    bool busy = false;
    bool cached = false;

    void ReadColumns();
};

// Prepared statements of one SQLite handle, kept by their text (least recently used go). A
// text is kept from its second use on: the many texts used once (a look-up with its value
// spliced in) are prepared and finalized like any one-off statement, and do not push the
// reused ones out.
class StatementCache {
public:
    explicit StatementCache(sqlite3* handle, std::size_t capacity = 400);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement for a text, prepared on first use; a statement already running (a nested
    // use of the same text) gives a fresh one that is finalized after use. nullptr for a
    // text without a statement. Raises DbError when the text does not prepare or holds more
    // than one statement.
    PreparedStatement* Acquire(const QString& sql);
    // Resets the statement for the next run, which binds all its parameters again; a one-off
    // statement goes.
    void Release(PreparedStatement* statement);

    void Clear();

    // Statements prepared since the cache was made (kept or used once).
    std::size_t PreparedCount() const { return prepared_; }

private:
    std::unique_ptr<PreparedStatement> Prepare(const QString& sql, bool persistent);
    // A statement of its own for one run (given back by Release, which lets it go).
    PreparedStatement* OneOff(const QString& sql);

    sqlite3* handle_;
    std::size_t capacity_;
    using Lru = std::list<std::pair<QString, std::unique_ptr<PreparedStatement>>>;
    Lru lru_;
    QHash<QString, Lru::iterator> index_;
    Lru::iterator last_ = lru_.end();  // the statement found last
    QHash<QString, bool> seenOnce_;  // texts used once so far
    std::size_t prepared_ = 0;
};

}  // namespace db::embedded
