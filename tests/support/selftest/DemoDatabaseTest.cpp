#include "support/DemoDatabase.h"

#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

#include <QDir>
#include <QFileInfo>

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
