#include "platform/db/DbError.h"
#include "platform/db/embedded/StatementCache.h"

#include <QString>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

namespace {

using db::embedded::PreparedStatement;
using db::embedded::StatementCache;

// An in-memory connection, and a cache over it that goes first: the connection closes with
// sqlite3_close, which refuses (SQLITE_BUSY) while any statement of it is not finalized.
class StatementCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        cache_ = std::make_unique<StatementCache>(db_, 2);
    }
    void TearDown() override {
        if (db_) sqlite3_close_v2(db_);
    }
    // The cache let go: true when every statement it prepared was finalized with it.
    bool EveryStatementFinalized() {
        cache_.reset();
        const bool closed = sqlite3_close(db_) == SQLITE_OK;
        if (closed) db_ = nullptr;
        return closed;
    }
    // The one value `statement` gives.
    static int Value(PreparedStatement* statement) {
        EXPECT_EQ(sqlite3_step(statement->stmt), SQLITE_ROW);
        return sqlite3_column_int(statement->stmt, 0);
    }
    // `sql` run once through the cache: its one value.
    int Run(const QString& sql) {
        PreparedStatement* statement = cache_->Acquire(sql);
        const int value = Value(statement);
        cache_->Release(statement);
        return value;
    }

    sqlite3* db_ = nullptr;
    std::unique_ptr<StatementCache> cache_;
};

// A text is kept from its second use on; the same text run again while it runs gets a statement
// of its own; every statement, kept or not, is finalized with the cache.
TEST_F(StatementCacheTest, ATextIsKeptFromItsSecondUseAndARunInsideItsOwnRunHasItsOwnStatement) {
    EXPECT_EQ(Run(QStringLiteral("SELECT 7")), 7);  // used once: prepared and let go (1)
    EXPECT_EQ(Run(QStringLiteral("SELECT 7")), 7);  // kept (2)
    PreparedStatement* kept = cache_->Acquire(QStringLiteral("SELECT 7"));  // found, not prepared
    PreparedStatement* inner = cache_->Acquire(QStringLiteral("SELECT 7"));  // running: its own (3)
    ASSERT_NE(kept, inner);
    EXPECT_EQ(Value(inner), 7);
    cache_->Release(inner);
    EXPECT_EQ(Value(kept), 7);
    cache_->Release(kept);
    EXPECT_EQ(cache_->PreparedCount(), 3u);
    EXPECT_TRUE(EveryStatementFinalized());
}

// Two kept at the most: the least recently used goes, and comes back as a text used once; a
// statement running is not let go however many are kept.
TEST_F(StatementCacheTest, TheLeastRecentlyUsedGoesButNotOneRunning) {
    for (const int n : {1, 2, 3}) {
        const QString sql = QStringLiteral("SELECT %1").arg(n);
        EXPECT_EQ(Run(sql), n);
        EXPECT_EQ(Run(sql), n);
    }
    // 1, 2 and 3 each prepared twice (once used once, once kept); 3 kept pushed 1 out.
    EXPECT_EQ(cache_->PreparedCount(), 6u);
    EXPECT_EQ(Run(QStringLiteral("SELECT 3")), 3);  // still kept
    EXPECT_EQ(cache_->PreparedCount(), 6u);
    EXPECT_EQ(Run(QStringLiteral("SELECT 1")), 1);  // gone: used once again (7)
    EXPECT_EQ(cache_->PreparedCount(), 7u);

    PreparedStatement* running = cache_->Acquire(QStringLiteral("SELECT 2"));  // kept, now running
    for (const int n : {4, 5}) {
        const QString sql = QStringLiteral("SELECT %1").arg(n);
        Run(sql);
        Run(sql);
    }
    EXPECT_EQ(Value(running), 2);
    cache_->Release(running);
    EXPECT_EQ(cache_->PreparedCount(), 11u);
    EXPECT_TRUE(EveryStatementFinalized());
}

// A text that does not prepare, or holds two statements, is refused; what it prepared goes with
// the refusal, and the cache goes on. The two statements' text twice: refused as a text used
// once, then as a text to keep.
TEST_F(StatementCacheTest, ARefusedTextLeavesNoStatementBehind) {
    for (const char* sql : {"SELEC 1", "SELECT 1; SELECT 2", "SELECT 1; SELECT 2"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(cache_->Acquire(QString::fromLatin1(sql)), db::DbError);
    }
    EXPECT_EQ(Run(QStringLiteral("SELECT 9")), 9);
    EXPECT_TRUE(EveryStatementFinalized());
}

}  // namespace
