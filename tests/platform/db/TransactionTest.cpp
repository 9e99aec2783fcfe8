#include "DbTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/Transaction.h"
#include "platform/db/embedded/EmbeddedDatabase.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// The save runs on its own connection while the shared connection reads and writes scratch
// rows (the print table): one handle, so the shared connection's statements join the save.
TEST(TransactionTest, SharedConnectionWritesDuringASaveAreKeptOrRolledBackWithIt) {
    TestFolder folder;
    db::Connection shared = folder.Open();
    db::Connection save = folder.Open();
    save.BeginTrans();
    Insert(save, QStringLiteral("receipt"));
    Insert(shared, QStringLiteral("print-line"));
    EXPECT_EQ(Count(shared), 2);
    EXPECT_EQ(shared.TransactionLevel(), 0);
    save.RollbackTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 0);

    save.BeginTrans();
    Insert(save, QStringLiteral("receipt"));
    Insert(shared, QStringLiteral("print-line"));
    save.CommitTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 2);
}

// A transaction begun inside another connection's would end with it: refused, and the open
// one goes on untouched.
TEST(TransactionTest, AnotherConnectionsTransactionIsNeverEndedOrSwallowed) {
    TestFolder folder;
    db::Connection shared = folder.Open();
    db::Connection save = folder.Open();

    // The shared connection holds a transaction: the save cannot begin inside it (its commit
    // would not be on disk, the shared connection's rollback would take it along).
    shared.BeginTrans();
    Insert(shared, QStringLiteral("shared"));
    try {
        save.BeginTrans();
        FAIL() << "a transaction inside another connection's must be refused";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Number(), db::errc::kTransactionConflict);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("Another connection"))) << e.what();
    }
    EXPECT_EQ(save.Errors().size(), 1u);
    EXPECT_EQ(save.TransactionLevel(), 0);
    EXPECT_EQ(shared.TransactionLevel(), 1);
    // The save's commit and rollback find no transaction of their own and end nothing.
    EXPECT_THROW(save.CommitTrans(), db::DbError);
    EXPECT_THROW(save.RollbackTrans(), db::DbError);
    EXPECT_EQ(shared.TransactionLevel(), 1);
    shared.CommitTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer = 'shared'")), 1);

    // The save holds a transaction: the shared connection's rollback ends nothing of it, and
    // the save's statements stay inside it.
    save.BeginTrans();
    Insert(save, QStringLiteral("line-1"));
    EXPECT_THROW(shared.BeginTrans(), db::DbError);
    try {
        shared.RollbackTrans();
        FAIL() << "the shared connection has no transaction to roll back";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Number(), db::errc::kNoTransaction);
    }
    EXPECT_THROW(shared.CommitTrans(), db::DbError);
    Insert(save, QStringLiteral("line-2"));
    EXPECT_EQ(save.TransactionLevel(), 1);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer like 'line-%'")), 0);
    // The commit returns once the rows are on disk: another handle reads them at once.
    save.CommitTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Writer like 'line-%'")), 2);
    EXPECT_EQ(save.TransactionLevel(), 0);

    // Once it has ended, the other connection may begin.
    shared.BeginTrans();
    Insert(shared, QStringLiteral("after"));
    shared.RollbackTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 3);
}

// A transaction begun only if the data can be written at once: while another program holds the
// folder's writers' lock (here a lock of the test's own on the folder) or another connection of
// this program holds a transaction, it begins nothing and says so without waiting; once the
// folder is free it begins and commits as any other.
TEST(TransactionTest, ATransactionIfFreeBeginsOnlyWhenNoOtherWriterHoldsTheFolder) {
    TestFolder folder;
    db::Connection conn = folder.Open();
    db::Connection other = folder.Open();
    conn.SetCommandTimeout(30);
    const int gate = ::open(folder.Path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(gate, 0);
    ASSERT_EQ(::flock(gate, LOCK_EX | LOCK_NB), 0);
    QElapsedTimer waited;
    waited.start();
    {
        db::Transaction store(conn, db::Transaction::IfFree::Yes);
        EXPECT_FALSE(store.IsOpen());
        EXPECT_EQ(conn.TransactionLevel(), 0);
    }
    EXPECT_LT(waited.elapsed(), 5000);
    ::flock(gate, LOCK_UN);
    ::close(gate);

    other.BeginTrans();
    {
        db::Transaction store(conn, db::Transaction::IfFree::Yes);
        EXPECT_FALSE(store.IsOpen());
    }
    EXPECT_EQ(other.TransactionLevel(), 1);  // the other connection's is left as it was
    Insert(other, QStringLiteral("other"));
    other.CommitTrans();

    {
        db::Transaction store(conn, db::Transaction::IfFree::Yes);
        ASSERT_TRUE(store.IsOpen());
        Insert(conn, QStringLiteral("free"));
        store.Commit();
    }
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 2);
}

// When the engine rolls a transaction back itself (here: the file may not grow), every
// further statement of that transaction is refused until the caller's RollbackTrans, which
// is quiet.
TEST(TransactionTest, AfterTheEnginesOwnRollbackNothingRunsOutsideTheTransaction) {
    TestFolder folder;
    db::Connection save = folder.Open();
    db::Connection shared = folder.Open();
    const auto engine = db::embedded::EmbeddedDatabase::Open(folder.Path());
    sqlite3_exec(engine->Handle(), "PRAGMA billing.max_page_count = 40", nullptr, nullptr, nullptr);

    save.BeginTrans();
    save.BeginTrans();  // nested: both levels end with the engine's rollback
    Insert(save, QStringLiteral("first-line"));
    // A described insert procedure, bound straight from its text (its start now known).
    const QString call = QStringLiteral("billing..spCash_SaveToCashTrans2 'LB', 'R1', '01/15/2026', '850.50', '1', "
                                        "'1101', 'LB0004', 'LB', 'RQ00012', '77', '4020', '', '850.50', "
                                        "'0012345B', '0', '0', '0'");
    save.Execute(call);
    const QString big(3000, u'x');
    long number = 0;
    try {
        for (int i = 0; i < 200; ++i)
            save.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Note) values ('big', '%1')").arg(big));
        FAIL() << "the file was allowed to grow";
    } catch (const db::DbError& e) {
        number = e.Number();
    }
    EXPECT_EQ(number & 0xff, SQLITE_FULL);
    EXPECT_EQ(save.TransactionLevel(), 2);

    for (const QString& text : {QStringLiteral("insert into billing..tbTestRows (Writer) values ('outside')"),
                                QStringLiteral("select count(*) as N from billing..tbTestRows"), call}) {
        try {
            save.Execute(text);
            FAIL() << "ran after the engine's rollback: " << text.toStdString();
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.Number(), db::errc::kTransactionAborted);
            EXPECT_TRUE(e.Description().contains(QStringLiteral("rolled back"))) << e.what();
        }
    }
    EXPECT_THROW(save.BeginTrans(), db::DbError);
    EXPECT_THROW(save.CommitTrans(), db::DbError);
    EXPECT_EQ(save.TransactionLevel(), 2);
    // Another connection is not held up.
    EXPECT_EQ(Count(shared), 0);

    EXPECT_NO_THROW(save.RollbackTrans());
    EXPECT_NO_THROW(save.RollbackTrans());
    EXPECT_TRUE(save.Errors().empty());
    EXPECT_EQ(save.TransactionLevel(), 0);
    EXPECT_THROW(save.RollbackTrans(), db::DbError);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 0);
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbCashTrans")), 0);

    sqlite3_exec(engine->Handle(), "PRAGMA billing.max_page_count = 1000000", nullptr, nullptr, nullptr);
    save.BeginTrans();
    Insert(save, QStringLiteral("next"));
    save.CommitTrans();
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows")), 1);
}

TEST(TransactionTest, GuardRollsBackUnlessCommitted) {
    TestFolder folder;
    db::Connection conn = folder.Open();
    {
        db::Transaction save(conn);
        Insert(conn, QStringLiteral("kept"));
        save.Commit();
        EXPECT_FALSE(save.IsOpen());
        EXPECT_THROW(save.Commit(), db::DbError);
    }
    try {
        db::Transaction save(conn);
        Insert(conn, QStringLiteral("dropped"));
        conn.Execute(QStringLiteral("insert into billing..tbTestCounter (CounterID, Total) values (1, 1)"));
        save.Commit();
    } catch (const db::DbError& e) {
        // The failure that ended the save is still the connection's last error.
        ASSERT_EQ(conn.Errors().size(), 1u);
        EXPECT_EQ(conn.Errors().front().Description, e.Description());
    }
    EXPECT_EQ(conn.TransactionLevel(), 0);
    {
        // Inside an outer transaction the guard ends only its own level.
        conn.BeginTrans();
        {
            db::Transaction inner(conn);
            Insert(conn, QStringLiteral("inner-dropped"));
        }
        EXPECT_EQ(conn.TransactionLevel(), 1);
        Insert(conn, QStringLiteral("outer"));
        conn.CommitTrans();
    }
    EXPECT_EQ(folder.RawCount(QStringLiteral("select group_concat(Writer) = 'kept,outer' from tbTestRows")), 1);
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

namespace {

// A text in the program's date form written into, or compared with, a text column stays as
// written; into a date column it is a date.
TEST(ColumnKindTest, DateFormTextsStayTextsInTextColumns) {
    dbtest::TestFolder folder;
    db::Connection conn = folder.Open();
    conn.Execute(QStringLiteral("insert into billing..tbTestRows (Writer, Note, Posted) values ('a', '03/14/2025', '03/14/2025')"));
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Note = '03/14/2025' and Posted = '2025-03-14'")), 1);
    conn.Execute(QStringLiteral("update billing..tbTestRows set Note = '12/01/2025', Posted = '12/01/2025' where Writer = 'a'"));
    EXPECT_EQ(folder.RawCount(QStringLiteral("select count(*) from tbTestRows where Note = '12/01/2025' and Posted = '2025-12-01'")), 1);
    EXPECT_EQ(conn.Execute(QStringLiteral("select Note from billing..tbTestRows")).Text(QStringLiteral("Note")),
              QStringLiteral("12/01/2025"));
    EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from billing..tbTestRows where Note = '12/01/2025'"))
                  .Integer(QStringLiteral("N")), 1);
    EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from billing..tbTestRows where Posted = '12/01/2025'"))
                  .Integer(QStringLiteral("N")), 1);
}

// Each folder's columns are taken as its tables declare them when it is opened: two folders
// whose tables declare one column's kind the other way round, opened in one process, and a
// column added to a folder between two openings.
TEST(ColumnKindTest, EachFolderIsReadAsItsTablesDeclareThemWhenOpened) {
    const QString insert = QStringLiteral("insert into billing..tbKinds (Mark, Day) values ('03/14/2025', '03/14/2025')");
    const QString asStored = QStringLiteral("select count(*) from tbKinds where Mark = '%1' and Day = '%2'");
    dbtest::TestFolder first;
    first.RawExec(QStringLiteral("create table tbKinds (Mark varchar(10), Day datetime)"));
    dbtest::TestFolder second;
    second.RawExec(QStringLiteral("create table tbKinds (Mark datetime, Day varchar(10))"));
    {
        db::Connection conn = first.Open();
        conn.Execute(insert);
        db::Connection other = second.Open();
        other.Execute(insert);
    }
    EXPECT_EQ(first.RawCount(asStored.arg(QStringLiteral("03/14/2025"), QStringLiteral("2025-03-14"))), 1);
    EXPECT_EQ(second.RawCount(asStored.arg(QStringLiteral("2025-03-14"), QStringLiteral("03/14/2025"))), 1);

    // A text column added while the folder is closed keeps a date-form text as typed.
    first.RawExec(QStringLiteral("alter table tbKinds add column Remark varchar(10)"));
    {
        db::Connection conn = first.Open();
        conn.Execute(QStringLiteral("insert into billing..tbKinds (Mark, Day, Remark) values ('x', '12/01/2025', '12/01/2025')"));
    }
    EXPECT_EQ(first.RawCount(QStringLiteral("select count(*) from tbKinds where Day = '2025-12-01' and Remark = '12/01/2025'")), 1);
}

}  // namespace
