// The ODBC path for real: unixODBC with the SQLite ODBC driver, registered in an odbcinst.ini
// of the test's own.
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/Transaction.h"
#include "platform/db/odbc/OdbcSession.h"
#include "support/SqliteOdbc.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace {

using dbtest::OdbcDriverList;

// Gives each test a database file of its own, reached two ways: conn_ goes through the ODBC code
// under test, while Raw and RawCount open the same file directly with the SQLite library. A check
// made with RawCount therefore does not rest on the code it checks, and as a separate connection
// it sees committed rows only.
class OdbcTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a machine without the
        // driver reports this message and not a string of connection errors.
        ASSERT_FALSE(OdbcDriverList::Driver().isEmpty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        file_ = dir_.filePath(QStringLiteral("odbc.db"));
        // Opening the path creates the file. The two rows split the cases between them: H1 has a
        // date and a null Note, H2 has a quote in its name, a zero Balance and a null Admitted.
        Raw(QStringLiteral(
            "create table tbPatient (HospNum varchar(10) primary key, Name varchar(40), "
            "Balance double, Admitted datetime, Note varchar(20));"
            "insert into tbPatient values ('H1', 'Dela Cruz', 1500.25, '2026-12-12 08:30:00', null);"
            "insert into tbPatient values ('H2', 'O''Brien', 0, null, 'walk-in');"
            "create table tbLog (Line varchar(40));"));
        conn_.Open(QStringLiteral("Driver={DrovanelSQLite3};Database=%1").arg(file_));
    }

    // Runs one or more statements separated by semicolons on a short-lived connection of its own.
    // A failed ASSERT here returns from this helper and not from the test that called it, though
    // the test is still marked as failed.
    void Raw(const QString& sql) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(file_.toUtf8().constData(), &handle), SQLITE_OK);
        // Waits up to 10 seconds for a lock held by another connection to the file, where SQLite
        // would otherwise give a busy error at once.
        sqlite3_busy_timeout(handle, 10000);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        // SQLite allocates the message, so SQLite must free it; after a success it is null and the
        // call does nothing.
        sqlite3_free(error);
        sqlite3_close(handle);
    }

    // Returns the first column of the first row, or -1 when the statement cannot be prepared or
    // gives no row. Starting from -1 keeps a broken query from passing as a count of 0.
    qint64 RawCount(const QString& sql) {
        sqlite3* handle = nullptr;
        sqlite3_open(file_.toUtf8().constData(), &handle);
        sqlite3_busy_timeout(handle, 10000);
        sqlite3_stmt* stmt = nullptr;
        qint64 value = -1;
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        // The statement has to go before the handle: sqlite3_close refuses to close a connection
        // that still has an unfinalized statement. Finalizing null does nothing.
        sqlite3_finalize(stmt);
        sqlite3_close(handle);
        return value;
    }

    // Declared before conn_, so it is destroyed after it: the connection is gone before the folder
    // with its file is removed.
    QTemporaryDir dir_;
    QString file_;
    db::Connection conn_;
};

TEST_F(OdbcTest, ReadsFieldsByNameWithNullsAndDates) {
    EXPECT_TRUE(conn_.IsOpen());
    EXPECT_FALSE(conn_.IsEmbedded());
    db::Recordset rs = conn_.Execute(QStringLiteral("select * from tbPatient order by HospNum"));
    EXPECT_EQ(rs.RecordCount(), 2);
    // Fields are asked for as NAME and balance although the table says Name and Balance: the
    // lookup must not depend on case.
    EXPECT_EQ(rs.Text(QStringLiteral("NAME")), QStringLiteral("Dela Cruz"));
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("balance")), 1500.25);
    EXPECT_EQ(rs.Date(QStringLiteral("Admitted")), QDateTime(QDate(2026, 12, 12), QTime(8, 30)));
    EXPECT_TRUE(rs.IsNull(QStringLiteral("Note")));
    // QString counts a null and an empty string as equal, so this checks that a null reads as no
    // text; the IsNull check above tells it from a stored empty string.
    EXPECT_EQ(rs.Text(QStringLiteral("Note")), QString());
    EXPECT_THROW(rs.Text(QStringLiteral("NoSuchColumn")), db::DbError);
    rs.MoveNext();
    EXPECT_EQ(rs.Text(QStringLiteral("Name")), QStringLiteral("O'Brien"));
    EXPECT_TRUE(rs.IsNull(QStringLiteral("Admitted")));
    EXPECT_FALSE(rs.Date(QStringLiteral("Admitted")).isValid());
    EXPECT_EQ(rs.Number(QStringLiteral("Balance")), 0);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

// Walks through a plain rollback, then a nested pair where the inner level is undone and the outer
// one kept. RawCount looks from outside, so a row counts once it is really committed.
TEST_F(OdbcTest, BeginCommitAndRollback) {
    long affected = 0;
    conn_.BeginTrans();
    conn_.Execute(QStringLiteral("insert into tbLog values ('rolled back')"), &affected);
    EXPECT_EQ(affected, 1);
    conn_.RollbackTrans();
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbLog")), 0);

    conn_.BeginTrans();
    conn_.Execute(QStringLiteral("insert into tbLog values ('kept')"));
    conn_.BeginTrans();  // a savepoint
    conn_.Execute(QStringLiteral("insert into tbLog values ('inner, rolled back')"));
    // Undoes the inner level only: the level goes from 2 back to 1, and 'kept' is still waiting
    // for the outer commit.
    conn_.RollbackTrans();
    EXPECT_EQ(conn_.TransactionLevel(), 1);
    conn_.CommitTrans();
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbLog")), 1);
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbLog where Line = 'kept'")), 1);
    // The commit above brought the level to 0, so there is nothing left to commit and the call
    // must throw.
    EXPECT_THROW(conn_.CommitTrans(), db::DbError);
}

// The same failure is reported twice, in the exception and in the connection's Errors list, and
// the two must agree in number, source and description.
TEST_F(OdbcTest, FailingStatementRaisesNumberSourceAndDescription) {
    try {
        conn_.Execute(QStringLiteral("select * from tbNoSuchTable"));
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        EXPECT_NE(e.Number(), 0);
        EXPECT_EQ(e.Source(), QStringLiteral("ODBC"));
        EXPECT_TRUE(e.Description().contains(QStringLiteral("tbNoSuchTable"))) << e.what();
        // An ASSERT, because the lines below index the first entry and would read past the end of
        // an empty list.
        ASSERT_EQ(conn_.Errors().size(), 1u);
        EXPECT_EQ(conn_.Errors()[0].Number, e.Number());
        EXPECT_EQ(conn_.Errors()[0].Source, e.Source());
        EXPECT_EQ(conn_.Errors()[0].Description, e.Description());
    }
    // A failure inside a transaction leaves the transaction to the caller, data unchanged.
    conn_.BeginTrans();
    conn_.Execute(QStringLiteral("insert into tbLog values ('a')"));
    // H1 is already the primary key of a row, so the insert breaks the constraint. The transaction
    // stays open after it, and the rollback then takes back the 'a' row as well.
    EXPECT_THROW(conn_.Execute(QStringLiteral("insert into tbPatient (HospNum) values ('H1')")), db::DbError);
    conn_.RollbackTrans();
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbLog")), 0);
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbPatient")), 2);
}

// Changes one row and adds another through a recordset, then looks for the stored values with
// RawCount. The apostrophe in the note would end a quoted SQL literal early if the value were
// pasted into the statement unescaped.
TEST_F(OdbcTest, UpdatableRecordsetWritesThroughBoundValues) {
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from tbPatient where HospNum = 'H2'"), conn_, db::CursorType::Keyset,
            db::LockType::Optimistic);
    ASSERT_TRUE(rs.IsUpdatable());
    rs.SetField(QStringLiteral("Note"), QStringLiteral("it's paid"));
    rs.SetField(QStringLiteral("Balance"), 12.5);
    rs.Update();
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbPatient where HospNum = 'H2' and Note = 'it''s paid' and Balance = 12.5")), 1);
    // The new row is H3, which the recordset's own where clause would not select; adding it must
    // work all the same.
    rs.AddNew();
    rs.SetField(QStringLiteral("HospNum"), QStringLiteral("H3"));
    rs.SetField(QStringLiteral("Name"), QStringLiteral("Santos"));
    rs.Update();
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbPatient")), 3);
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbPatient where HospNum = 'H3' and Name = 'Santos'")), 1);
}

TEST_F(OdbcTest, ProcedureCallTheDriverCannotTakeIsADbError) {
    // SQLite has no stored procedures: the call must fail cleanly with the driver's message.
    db::Command cmd(conn_);
    cmd.SetCommandText(QStringLiteral("billing..spCash_Summary"));
    cmd.AddParameter(QStringLiteral("@Code"), db::ParameterDirection::Input, db::Variant::Type::Text, QStringLiteral("OR1"));
    cmd.AddParameter(QStringLiteral("@Total"), db::ParameterDirection::Output, db::Variant::Type::Text);
    try {
        cmd.Execute();
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Source(), QStringLiteral("ODBC"));
        EXPECT_FALSE(e.Description().isEmpty());
    }
    // The call went through the Command, yet its error is recorded on the connection the Command
    // was made with.
    EXPECT_EQ(conn_.Errors().size(), 1u);
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbPatient")), 2);
}

// A commit whose connection is lost: where the COMMIT reached the server before the link went,
// the commit is of an outcome not known (the row is on file); where the link was gone before the
// COMMIT was sent, a plain failure (nothing on file). Either way the transaction has ended, the
// connection stays lost until it is opened again, and opened again it reads what is on file.
TEST_F(OdbcTest, ACommitWhoseConnectionIsLostIsNotKnownOnlyWhenTheCommitWasSent) {
    using Loss = db::odbc::OdbcSession::CommitLoss;
    // One way of losing the link and what must follow: whether the error number is
    // kOutcomeUnknown, and how many rows are on file. AfterCommit expects true and 1, BeforeCommit
    // false and 0.
    struct Case {
        Loss loss;
        bool unknown;
        qint64 onFile;
    };
    const Case cases[] = {{Loss::AfterCommit, true, 1}, {Loss::BeforeCommit, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unknown ? "lost after the commit was sent" : "lost before the commit was sent");
        // Both cases insert the same line. Without this, the row kept by the first case would be
        // counted in the second, which expects 0.
        Raw(QStringLiteral("delete from tbLog"));
        db::Connection conn;
        conn.Open(QStringLiteral("Driver={DrovanelSQLite3};Database=%1").arg(file_));
        {
            // The inner block ends the Transaction object before the checks, so the level of 0
            // below holds after its destructor has run too.
            db::Transaction save(conn);
            conn.Execute(QStringLiteral("insert into tbLog values ('OR000001A')"));
            // Set on the class and not on one connection, so it comes directly before the commit
            // that is to fail; another commit in between would use it up.
            db::odbc::OdbcSession::SetCommitLossForTests(c.loss);
            try {
                save.Commit();
                FAIL() << "the commit must fail";
            } catch (const db::DbError& e) {
                // Compares two truth values, so it tests both ways: the number must be
                // kOutcomeUnknown after a sent commit and must be something else when the commit
                // was not sent.
                EXPECT_EQ(e.Number() == db::errc::kOutcomeUnknown, c.unknown) << e.what();
                EXPECT_EQ(e.Source(), QStringLiteral("ODBC"));
                EXPECT_FALSE(e.Description().contains(QStringLiteral("could not commit"))) << e.what();
            }
        }
        EXPECT_EQ(conn.TransactionLevel(), 0);
        EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbLog where Line = 'OR000001A'")), c.onFile);
        // Lost: nothing reads on it until it is opened again.
        EXPECT_THROW(conn.Execute(QStringLiteral("select count(*) as N from tbLog")), db::DbError);
        // Read before Close, so that reopening does not depend on what a closed connection still
        // gives back.
        const QString text = conn.ConnectionString();
        conn.Close();
        conn.Open(text);
        EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from tbLog")).Integer(QStringLiteral("N")), c.onFile);
    }
    // The seam is taken by one commit: the next commits as usual.
    conn_.BeginTrans();
    conn_.Execute(QStringLiteral("insert into tbLog values ('OR000002A')"));
    conn_.CommitTrans();
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbLog where Line = 'OR000002A'")), 1);
}

// A statement that runs for minutes on SQLite unless it is stopped.
const QString kLongStatement = QStringLiteral(
    "with recursive c(x) as (select 1 union all select x + 1 from c where x < 2000000000) "
    "select count(*) as N from c");

// Sets a limit of one second and runs a long query and a long insert, since reading and writing
// must both be stopped. Then it checks that the connection is still usable and that the stopped
// insert left no row.
TEST_F(OdbcTest, EveryStatementIsCancelledAfterTheCommandTimeoutWithADbError) {
    EXPECT_EQ(db::Connection().CommandTimeout(), 30);
    conn_.SetCommandTimeout(1);
    const QStringList texts = {
        kLongStatement,
        QStringLiteral("insert into tbLog select 'x' from (%1)").arg(kLongStatement),
    };
    // The Errors list must hold one entry on the second pass as well: the first statement's error
    // does not stay in it.
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QElapsedTimer timer;
        timer.start();
        try {
            conn_.Execute(text);
            FAIL() << "ran to the end";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.Number(), db::errc::kCommandTimeout);
            EXPECT_EQ(e.Source(), QStringLiteral("ODBC"));
            EXPECT_TRUE(e.Description().contains(QStringLiteral("timeout"))) << e.what();
        }
        // Wide enough for a slow machine with a limit of 1 second, yet far below the time the
        // statement would need to finish.
        EXPECT_LT(timer.elapsed(), 20000);
        ASSERT_EQ(conn_.Errors().size(), 1u);
        EXPECT_EQ(conn_.Errors()[0].Number, db::errc::kCommandTimeout);
    }
    // A recordset opened on the connection is held to it too.
    db::Recordset rs;
    EXPECT_THROW(rs.Open(kLongStatement, conn_, db::CursorType::Keyset, db::LockType::Optimistic), db::DbError);
    // The connection goes on; a quick statement is not cancelled.
    EXPECT_EQ(conn_.Execute(QStringLiteral("select count(*) as N from tbPatient")).Integer(QStringLiteral("N")), 2);
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbLog")), 0);
    // 0: no limit (a statement that ends by itself).
    conn_.SetCommandTimeout(0);
    // The recursion starts at 1 and adds a row while x is below 100000, so the last x is 100000
    // and the count is the same.
    EXPECT_EQ(conn_.Execute(QStringLiteral(
                  "with recursive c(x) as (select 1 union all select x + 1 from c where x < 100000) "
                  "select count(*) as N from c")).Integer(QStringLiteral("N")), 100000);
}

// What a connection asks of the driver, read from the driver manager's trace: a process of
// its own (the writer helper) opens it, with tracing on in its own driver configuration.
QString TraceOf(const QString& driver, const QStringList& args, QByteArray* output) {
    // Holds both the driver configuration and the trace, and is deleted on return; the log is
    // therefore read into the returned string first.
    QTemporaryDir config;
    const QString trace = config.filePath(QStringLiteral("trace.log"));
    QFile ini(config.filePath(QStringLiteral("odbcinst.ini")));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
    // Registers the driver under the name the tests use in their connection strings, so the same
    // string works in the other process.
    ini.write(QStringLiteral("[ODBC]\nTrace=Yes\nTraceFile=%1\n\n[DrovanelSQLite3]\nDriver=%2\n").arg(trace, driver).toUtf8());
    // Closing flushes the text to disk, which has to happen before the process starts and reads
    // it.
    ini.close();
    QProcess process;
    // The process keeps the current environment with two variables replaced. They are set for that
    // process alone, so tracing does not reach the connections of this one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ODBCSYSINI"), config.path());
    environment.insert(QStringLiteral("ODBCINSTINI"), QStringLiteral("odbcinst.ini"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(DB_WRITER_EXE), QStringList{QStringLiteral("odbc")} + args);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    *output = process.readAllStandardOutput();
    QFile log(trace);
    log.open(QIODevice::ReadOnly);
    return QString::fromUtf8(log.readAll());
}

// How often the trace shows a call of `function` setting `attribute` (and what follows it).
int Calls(const QString& trace, const char* function, const char* attribute) {
    // The trace is cut at its "[ODBC]" marks, and function and attribute must stand in the same
    // piece, so a name from one entry cannot pair with an attribute from the next. The attribute
    // text may run on into the value: "Value = 0x7" with its line end does not match 0x70.
    const QString entry = QStringLiteral("[%1.c]").arg(QLatin1String(function));
    int count = 0;
    for (const QString& part : trace.split(QStringLiteral("[ODBC]"))) {
        if (part.contains(entry) && part.contains(QStringLiteral("Attribute = ") + QLatin1String(attribute))) ++count;
    }
    return count;
}

TEST_F(OdbcTest, TheDriverIsGivenTheTimeoutOfEveryStatementAndTheDefaultDatabase) {
    const QString cs = QStringLiteral("Driver={DrovanelSQLite3};Database=%1").arg(file_);
    QByteArray output;
    const QString trace = TraceOf(OdbcDriverList::Driver(), {cs, QStringLiteral("7"), QStringLiteral("BILLING")}, &output);
    // Stops here when there is no trace, since the counts below would say nothing about the
    // driver.
    ASSERT_TRUE(trace.contains(QStringLiteral("SQLDriverConnect"))) << "no trace written";
    EXPECT_EQ(Calls(trace, "SQLSetStmtAttr", "SQL_ATTR_QUERY_TIMEOUT\n\t\t\tValue = 0x7\n"), 2);
    EXPECT_EQ(Calls(trace, "SQLSetConnectAttr", "SQL_ATTR_CURRENT_CATALOG"), 1);
    EXPECT_TRUE(output.contains("default database BILLING")) << output.constData();

    // A string that names its database keeps it when the program set none.
    const QString own = TraceOf(OdbcDriverList::Driver(), {cs, QStringLiteral("30")}, &output);
    // No database argument was passed this time, so the catalog must not be set at all. The
    // timeout of 30 shows in the trace in hexadecimal, as 0x1e.
    EXPECT_EQ(Calls(own, "SQLSetConnectAttr", "SQL_ATTR_CURRENT_CATALOG"), 0);
    EXPECT_EQ(Calls(own, "SQLSetStmtAttr", "SQL_ATTR_QUERY_TIMEOUT\n\t\t\tValue = 0x1e\n"), 2);  // 30 s
}

// A plain TEST without the fixture, so it needs neither the SQLite driver nor a file. The
// connection never opened, but the error must still be recorded on it.
TEST(OdbcConnectionTest, UnknownDriverIsAnErrorAndTheConnectionStaysClosed) {
    db::Connection conn;
    EXPECT_THROW(conn.Open(QStringLiteral("Driver={No Such Driver 9};Server=nowhere;Database=billing")), db::DbError);
    EXPECT_EQ(conn.State(), db::Connection::StateClosed);
    ASSERT_EQ(conn.Errors().size(), 1u);
    EXPECT_FALSE(conn.Errors()[0].Description.isEmpty());
}

}  // namespace
