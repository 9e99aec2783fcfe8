#include "platform/db/embedded/StatementCache.h"

#include "platform/db/embedded/SqliteError.h"
#include "platform/db/embedded/SqliteHandles.h"

#include <sqlite3.h>

#include <cstring>
#include <strings.h>

namespace db::embedded {

namespace {

bool IsDateType(const char* declared) {
    if (!declared) return false;
    // DATE, DATETIME, SMALLDATETIME, TIMESTAMP, TIME
    for (const char* p = declared; *p; ++p) {
        char c = char(*p | 0x20);
        if ((c == 'd' && strncasecmp(p, "date", 4) == 0) || (c == 't' && strncasecmp(p, "time", 4) == 0))
            return true;
    }
    return false;
}

bool OnlySpaceOrComments(const char* p) {
    while (*p) {
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n') ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            if (!end) return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

PreparedStatement::~PreparedStatement() { sqlite3_finalize(stmt); }

void PreparedStatement::ReadColumns() {
    const int n = sqlite3_column_count(stmt);
    std::vector<QString> names(std::size_t(n > 0 ? n : 0));
    std::vector<bool> dates(std::size_t(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        names[std::size_t(i)] = QString::fromUtf8(sqlite3_column_name(stmt, i));
        dates[std::size_t(i)] = IsDateType(sqlite3_column_decltype(stmt, i));
    }
    columns = detail::ColumnNames(std::move(names));
    dateColumns = std::make_shared<const std::vector<bool>>(std::move(dates));
}

StatementCache::StatementCache(sqlite3* handle, std::size_t capacity)
    : handle_(handle), capacity_(capacity) {}

StatementCache::~StatementCache() { Clear(); }

void StatementCache::Clear() {
    lru_.clear();
    last_ = lru_.end();
    index_.clear();
    seenOnce_.clear();
}

std::unique_ptr<PreparedStatement> StatementCache::Prepare(const QString& sql, bool persistent) {
    ++prepared_;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(handle_, utf8.constData(), int(utf8.size()) + 1,
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &raw, &tail);
    SqliteStatement stmt(raw);
    if (rc != SQLITE_OK) ThrowSqliteError(handle_, rc);
    if (tail && !OnlySpaceOrComments(tail)) {
        ThrowEngineError(SQLITE_MISUSE,
                         QStringLiteral("One statement is expected where the text holds more: %1")
                             .arg(sql.left(200)));
    }
    if (!stmt) return nullptr;
    auto prepared = std::make_unique<PreparedStatement>(stmt.release());
    prepared->ReadColumns();
    return prepared;
}

PreparedStatement* StatementCache::OneOff(const QString& sql) {
    std::unique_ptr<PreparedStatement> oneOff = Prepare(sql, false);
    if (oneOff) oneOff->busy = true;
    return oneOff.release();
}

PreparedStatement* StatementCache::Acquire(const QString& sql) {
    // The very text of the last statement found (a copy of the same string, as a procedure's
    // insert is each time) is that statement, found without hashing the text again: the kept
    // key shares the text's characters, which nobody can change while they are shared.
    Lru::iterator known = lru_.end();
    if (last_ != lru_.end() && last_->first.constData() == sql.constData() && last_->first.size() == sql.size()) {
        known = last_;
    } else {
        auto it = index_.find(sql);
        if (it != index_.end()) known = it.value();
    }
    if (known != lru_.end()) {
        auto lruIt = known;
        last_ = lruIt;
        PreparedStatement* statement = lruIt->second.get();
        if (!statement->busy) {
            if (lruIt != lru_.begin()) lru_.splice(lru_.begin(), lru_, lruIt);
            statement->busy = true;
            if (sqlite3_column_count(statement->stmt) != int(statement->columns.size()))
                statement->ReadColumns();
            return statement;
        }
        // The same text is already running: a one-off statement.
        return OneOff(sql);
    }
    if (!seenOnce_.contains(sql)) {
        if (static_cast<std::size_t>(seenOnce_.size()) >= 4 * capacity_) seenOnce_.clear();
        seenOnce_.insert(sql, true);
        return OneOff(sql);
    }
    seenOnce_.remove(sql);
    std::unique_ptr<PreparedStatement> prepared = Prepare(sql, true);
    if (!prepared) return nullptr;
    PreparedStatement* const statement = prepared.get();
    statement->busy = true;
    statement->cached = true;
    lru_.emplace_front(sql, std::move(prepared));
    index_.insert(sql, lru_.begin());
    // Let go of the least recently used statements that are not running.
    if (lru_.size() > capacity_) {
        for (auto rit = std::prev(lru_.end()); lru_.size() > capacity_;) {
            bool atBegin = rit == lru_.begin();
            auto current = rit;
            if (!atBegin) --rit;
            if (!current->second->busy) {
                if (current == last_) last_ = lru_.end();
                index_.remove(current->first);
                lru_.erase(current);
            }
            if (atBegin) break;
        }
    }
    return statement;
}

void StatementCache::Release(PreparedStatement* statement) {
    if (!statement) return;
    // Its values are left bound: every run binds all of them afresh before its first step
    // (the engine checks their count), so clearing them would only cost time.
    sqlite3_reset(statement->stmt);
    statement->busy = false;
    if (!statement->cached) {
        // A one-off statement goes with its run.
        const std::unique_ptr<PreparedStatement> gone(statement);
    }
}

}  // namespace db::embedded
