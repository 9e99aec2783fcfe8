#include "support/DemoDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/runtime/Clock.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using support::DemoDatabase;

namespace {

long Rows(db::Connection& connection, const QString& table) {
    db::Recordset rs = connection.Execute(QStringLiteral("select count(*) as N from ") + table);
    return static_cast<long>(rs.Integer(QStringLiteral("N")));
}

}  // namespace

// Two folders made one after the other are copies of their own: what one test writes, the
// next does not see, and each folder goes with its test.
TEST(DemoDatabase, EveryFolderIsAFreshCopyOfItsOwnRemovedWithIt) {
    QString first;
    long demoPatients = 0;
    {
        DemoDatabase demo;
        first = demo.Folder();
        db::Connection connection = demo.Open();
        demoPatients = Rows(connection, QStringLiteral("PATIENT_DATA..tbPatient"));
        EXPECT_GT(demoPatients, 0);
        connection.Execute(QStringLiteral("delete from PATIENT_DATA..tbPatient"));
        EXPECT_EQ(Rows(connection, QStringLiteral("PATIENT_DATA..tbPatient")), 0);
        connection.Close();
    }
    EXPECT_FALSE(QFileInfo::exists(first));

    DemoDatabase again;
    EXPECT_NE(again.Folder(), first);
    db::Connection connection = again.Open();
    EXPECT_EQ(Rows(connection, QStringLiteral("PATIENT_DATA..tbPatient")), demoPatients);
    connection.Close();
}

TEST(DemoDatabase, SchemaOnlyHasTheTablesWithoutTheDemoRowsAndResetChangesTheKind) {
    DemoDatabase demo(DemoDatabase::Rows::SchemaOnly);
    db::Connection connection = demo.Open();
    EXPECT_EQ(Rows(connection, QStringLiteral("PASSWORD..tbPasswordMain")), 0);
    connection.Close();

    demo.Reset(DemoDatabase::Rows::Demo);
    connection = demo.Open();
    EXPECT_GT(Rows(connection, QStringLiteral("PASSWORD..tbPasswordMain")), 0);
    connection.Close();
}

// The demo cashier logs in on the session's shared connection, and everything the folder put
// in the session is released when it goes.
TEST(DemoDatabase, LogsTheDemoCashierInAndReleasesTheSessionWithTheFolder) {
    {
        DemoDatabase demo;
        const auto user = demo.LogInCashier();
        ASSERT_TRUE(user);
        EXPECT_EQ(user->EmployeeCode(), QStringLiteral("1001"));
        EXPECT_EQ(session::Current().CurrentUser, user);
        EXPECT_TRUE(session::Current().Db.IsOpen());
        EXPECT_EQ(DemoDatabase::Scalar(QStringLiteral("select LastName from PASSWORD..tbPasswordMain "
                                                      "where EmployeeID = '1001'")),
                  QStringLiteral("DELA CRUZ"));
        demo.BindSearchComponents();
        EXPECT_TRUE(session::Current().CodeLookup);
        EXPECT_TRUE(session::Current().PatientLookup);
    }
    EXPECT_FALSE(session::Current().CurrentUser);
    EXPECT_FALSE(session::Current().Db.IsOpen());
    EXPECT_FALSE(session::Current().CodeLookup);
    EXPECT_FALSE(session::Current().PatientLookup);
}

// A demo folder made as on another day: its "today" receipts are of that day and its
// "yesterday" ones of the day before, across a month's and a year's end; a test on a copy
// plays the program's clock, and the engine's getdate(), on the day the rows were written for.
TEST(DemoDatabase, AFolderMadeAsOnAnotherDayHasItsRowsOnThatDayAndPlaysTheClockThere) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    qputenv("DROVANEL_DEMO_DAY", "2027-01-01");
    db::embedded::CreateDatabase(folder, true);
    qunsetenv("DROVANEL_DEMO_DAY");
    {
        db::Connection connection;
        connection.Open(db::EmbeddedConnectionString(folder));
        db::Recordset rs = connection.Execute(QStringLiteral(
            "select RefNum, CutOffDate from billing..tbCashORMaster where RefNum in ('OR900003A', 'OR900104A') order by RefNum"));
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Date(QStringLiteral("CutOffDate")).date(), QDate(2027, 1, 1));  // OR900003A, of "today"
        rs.MoveNext();
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Date(QStringLiteral("CutOffDate")).date(), QDate(2026, 12, 31));  // OR900104A, of "yesterday"
        rs.Close();
        connection.Close();
    }

    // The clock played on a day and back: the engine's getdate() goes with it.
    rt::PlayClockOn(QDate(2027, 1, 1));
    EXPECT_EQ(rt::Today(), QDate(2027, 1, 1));
    {
        db::Connection connection;
        connection.Open(db::EmbeddedConnectionString(folder));
        db::Recordset rs = connection.Execute(QStringLiteral("select getdate() as Now"));
        EXPECT_EQ(rs.Date(QStringLiteral("Now")).date(), QDate(2027, 1, 1));
        rs.Close();
        connection.Close();
    }
    rt::PlayClockOn(QDate());
    EXPECT_EQ(rt::Today(), QDate::currentDate());

    // A copy of the shared demo folder runs on its template's day.
    DemoDatabase demo;
    EXPECT_EQ(rt::Today(), demo.Day());
}

// A demo day that names no day is refused, not taken as today.
TEST(DemoDatabase, ADemoDayThatNamesNoDayIsRefused) {
    QTemporaryDir dir;
    qputenv("DROVANEL_DEMO_DAY", "12/32/2026");
    EXPECT_THROW(db::embedded::CreateDatabase(dir.filePath(QStringLiteral("data")), true), db::DbError);
    qunsetenv("DROVANEL_DEMO_DAY");
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("data"))));
}
