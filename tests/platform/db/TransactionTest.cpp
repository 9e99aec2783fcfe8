#include "DbTestSupport.h"

#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace {

using dbtest::TestFolder;

qint64 Count(db::Connection& conn, const QString& where = QStringLiteral("1 = 1")) {
    db::Recordset rs = conn.Execute(QStringLiteral("select count(*) as N from billing..tbTestRows where ") + where);
    return rs.Integer(QStringLiteral("N"));
}

void Insert(db::Connection& conn, const QString& writer) {
    conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Seq) values ('%1', 1)").arg(writer));
}

TEST(TransactionTest, CommitKeepsAndRollbackRemoves) {
    TestFolder folder;
    db::Connection conn = folder.Open();
    conn.BeginTrans();
    Insert(conn, QStringLiteral("kept"));
    conn.CommitTrans();
    conn.BeginTrans();
    Insert(conn, QStringLiteral("dropped"));
    EXPECT_EQ(Count(conn), 2);  // the transaction sees its own row
    conn.RollbackTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 1);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer = 'kept'")), 1);
    EXPECT_EQ(conn.TransactionLevel(), 0);
    EXPECT_THROW(conn.CommitTrans(), db::DbError);
    EXPECT_THROW(conn.RollbackTrans(), db::DbError);
}

TEST(TransactionTest, NestedTransactionsAreSavepoints) {
    TestFolder folder;
    db::Connection conn = folder.Open();
    conn.BeginTrans();
    Insert(conn, QStringLiteral("outer"));
    conn.BeginTrans();
    EXPECT_EQ(conn.TransactionLevel(), 2);
    Insert(conn, QStringLiteral("inner-dropped"));
    conn.RollbackTrans();
    conn.BeginTrans();
    Insert(conn, QStringLiteral("inner-kept"));
    conn.CommitTrans();
    EXPECT_EQ(conn.TransactionLevel(), 1);
    // Nothing is visible outside before the outer commit.
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 0);
    conn.CommitTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 2);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer = 'inner-dropped'")), 0);
}

TEST(TransactionTest, ATransactionThatFailsPartWayLeavesNoRowBehind) {
    TestFolder folder;
    db::Connection conn = folder.Open();
    conn.BeginTrans();
    bool failed = false;
    try {
        Insert(conn, QStringLiteral("first"));
        conn.Execute(QStringLiteral("update billing..tbTestCounter set Total = Total + 1 where CounterID = 1"));
        conn.Execute(QStringLiteral("insert into billing..tbTestCounter (CounterID, Total) values (1, 5)"));  // key taken
        Insert(conn, QStringLiteral("never"));
    } catch (const db::DbError&) {
        failed = true;
        EXPECT_FALSE(conn.Errors().empty());
        conn.RollbackTrans();
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 0);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select Total from tbTestCounter")), 0);
    EXPECT_EQ(conn.TransactionLevel(), 0);
}

TEST(TransactionTest, ConnectionsOnOneFolderShareTheTransaction) {
    // A save runs on its own connection while the shared connection writes too: one handle,
    // so neither waits for the other.
    TestFolder folder;
    db::Connection shared = folder.Open();
    db::Connection save = folder.Open();
    save.BeginTrans();
    Insert(save, QStringLiteral("receipt"));
    Insert(shared, QStringLiteral("print-line"));
    EXPECT_EQ(Count(shared), 2);
    save.CommitTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 2);

    // Out of order: the outer transaction commits while the inner one is still open; its
    // work is kept, the inner's is decided by the inner.
    save.BeginTrans();
    Insert(save, QStringLiteral("outer"));
    shared.BeginTrans();
    Insert(shared, QStringLiteral("inner"));
    save.CommitTrans();
    EXPECT_EQ(save.TransactionLevel(), 0);
    EXPECT_EQ(shared.TransactionLevel(), 1);
    shared.RollbackTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer = 'outer'")), 1);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer = 'inner'")), 0);
}

TEST(TransactionTest, ClosingAConnectionRollsBackWhatItLeftOpen) {
    TestFolder folder;
    db::Connection keep = folder.Open();
    {
        db::Connection conn = folder.Open();
        conn.BeginTrans();
        Insert(conn, QStringLiteral("abandoned"));
        conn.Close();
    }
    EXPECT_EQ(Count(keep), 0);
    keep.BeginTrans();
    Insert(keep, QStringLiteral("next"));
    keep.CommitTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 1);
}

TEST(TransactionTest, SeveralStatementsInOneTextAreAllOrNothing) {
    TestFolder folder;
    db::Connection conn = folder.Open();
    EXPECT_THROW(conn.Execute(QStringLiteral(
                     "insert into billing..tbTestRows (Writer) values ('a'); "
                     "insert into billing..tbTestCounter (CounterID, Total) values (1, 1)")),
                 db::DbError);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 0);
    db::Recordset rs = conn.Execute(QStringLiteral(
        "insert into billing..tbTestRows (Writer) values ('b'); select count(*) as N from billing..tbTestRows"));
    EXPECT_EQ(rs.Integer(QStringLiteral("N")), 1);
}

}  // namespace
