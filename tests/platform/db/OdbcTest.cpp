// The ODBC path for real: unixODBC with the SQLite ODBC driver, registered in an odbcinst.ini
// of the test's own.
#include "platform/db/Command.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

// The SQLite ODBC driver where Debian-like systems install it.
QString FindSqliteOdbcDriver() {
    QStringList places;
    for (const QString& lib : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/lib64"), QStringLiteral("/usr/local/lib")}) {
        places << lib + QStringLiteral("/odbc") << lib;
        for (const QString& arch : QDir(lib).entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs))
            places << lib + u'/' + arch + QStringLiteral("/odbc") << lib + u'/' + arch;
    }
    for (const QString& place : places) {
        const QString file = place + QStringLiteral("/libsqlite3odbc.so");
        if (QFile::exists(file)) return file;
    }
    return QString();
}

// The tests' own odbcinst.ini. unixODBC reads where its driver list lives once, at its first
// use in the process, whichever test that is: the list is in place before the first test runs,
// and stays in its place until the process ends (also through repeated runs).
class OdbcDriverList : public ::testing::Environment {
public:
    void SetUp() override {
        if (config_) return;
        config_ = std::make_unique<QTemporaryDir>();
        driver_ = FindSqliteOdbcDriver();
        if (driver_.isEmpty()) return;
        QFile ini(config_->filePath(QStringLiteral("odbcinst.ini")));
        if (ini.open(QIODevice::WriteOnly)) {
            ini.write(QStringLiteral("[DrovanelSQLite3]\nDescription=SQLite3 for the tests\nDriver=%1\n")
                          .arg(driver_).toUtf8());
        }
        qputenv("ODBCSYSINI", config_->path().toUtf8());
        qputenv("ODBCINSTINI", "odbcinst.ini");
    }

    static const QString& Driver() { return driver_; }

private:
    static inline std::unique_ptr<QTemporaryDir> config_;
    static inline QString driver_;
};

[[maybe_unused]] ::testing::Environment* const kOdbcDriverList =
    ::testing::AddGlobalTestEnvironment(new OdbcDriverList);

class OdbcTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(OdbcDriverList::Driver().isEmpty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        file_ = dir_.filePath(QStringLiteral("odbc.db"));
        Raw(QStringLiteral(
            "create table tbPatient (HospNum varchar(10) primary key, Name varchar(40), "
            "Balance double, Admitted datetime, Note varchar(20));"
            "insert into tbPatient values ('H1', 'Dela Cruz', 1500.25, '2026-12-12 08:30:00', null);"
            "insert into tbPatient values ('H2', 'O''Brien', 0, null, 'walk-in');"
            "create table tbLog (Line varchar(40));"));
        conn_.Open(QStringLiteral("Driver={DrovanelSQLite3};Database=%1").arg(file_));
    }

    void Raw(const QString& sql) {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(file_.toUtf8().constData(), &handle), SQLITE_OK);
        sqlite3_busy_timeout(handle, 10000);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(handle);
    }

    qint64 RawCount(const QString& sql) {
        sqlite3* handle = nullptr;
        sqlite3_open(file_.toUtf8().constData(), &handle);
        sqlite3_busy_timeout(handle, 10000);
        sqlite3_stmt* stmt = nullptr;
        qint64 value = -1;
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(handle);
        return value;
    }

    QTemporaryDir dir_;
    QString file_;
    db::Connection conn_;
};

TEST_F(OdbcTest, ReadsFieldsByNameWithNullsAndDates) {
    EXPECT_TRUE(conn_.IsOpen());
    EXPECT_FALSE(conn_.IsEmbedded());
    db::Recordset rs = conn_.Execute(QStringLiteral("select * from tbPatient order by HospNum"));
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Text(QStringLiteral("NAME")), QStringLiteral("Dela Cruz"));
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("balance")), 1500.25);
    EXPECT_EQ(rs.Date(QStringLiteral("Admitted")), QDateTime(QDate(2026, 12, 12), QTime(8, 30)));
    EXPECT_TRUE(rs.IsNull(QStringLiteral("Note")));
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
    conn_.RollbackTrans();
    EXPECT_EQ(conn_.TransactionLevel(), 1);
    conn_.CommitTrans();
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbLog")), 1);
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbLog where Line = 'kept'")), 1);
    EXPECT_THROW(conn_.CommitTrans(), db::DbError);
}

TEST_F(OdbcTest, FailingStatementRaisesNumberSourceAndDescription) {
    try {
        conn_.Execute(QStringLiteral("select * from tbNoSuchTable"));
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        EXPECT_NE(e.Number(), 0);
        EXPECT_EQ(e.Source(), QStringLiteral("ODBC"));
        EXPECT_TRUE(e.Description().contains(QStringLiteral("tbNoSuchTable"))) << e.what();
        ASSERT_EQ(conn_.Errors().size(), 1u);
        EXPECT_EQ(conn_.Errors()[0].Number, e.Number());
        EXPECT_EQ(conn_.Errors()[0].Source, e.Source());
        EXPECT_EQ(conn_.Errors()[0].Description, e.Description());
    }
    // A failure inside a transaction leaves the transaction to the caller, data unchanged.
    conn_.BeginTrans();
    conn_.Execute(QStringLiteral("insert into tbLog values ('a')"));
    EXPECT_THROW(conn_.Execute(QStringLiteral("insert into tbPatient (HospNum) values ('H1')")), db::DbError);
    conn_.RollbackTrans();
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbLog")), 0);
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbPatient")), 2);
}

TEST_F(OdbcTest, UpdatableRecordsetWritesThroughBoundValues) {
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from tbPatient where HospNum = 'H2'"), conn_, db::CursorType::Keyset,
            db::LockType::Optimistic);
    ASSERT_TRUE(rs.IsUpdatable());
    rs.SetField(QStringLiteral("Note"), QStringLiteral("it's paid"));
    rs.SetField(QStringLiteral("Balance"), 12.5);
    rs.Update();
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbPatient where HospNum = 'H2' and Note = 'it''s paid' and Balance = 12.5")), 1);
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
    EXPECT_EQ(conn_.Errors().size(), 1u);
    EXPECT_EQ(RawCount(QStringLiteral("select count(*) from tbPatient")), 2);
}

TEST(OdbcConnectionTest, UnknownDriverIsAnErrorAndTheConnectionStaysClosed) {
    db::Connection conn;
    EXPECT_THROW(conn.Open(QStringLiteral("Driver={No Such Driver 9};Server=nowhere;Database=billing")), db::DbError);
    EXPECT_EQ(conn.State(), db::Connection::StateClosed);
    ASSERT_EQ(conn.Errors().size(), 1u);
    EXPECT_FALSE(conn.Errors()[0].Description.isEmpty());
}

}  // namespace
