/*
 * Sets up the session that a side-dialog test runs in and gives the test direct access to its
 * database, to change rows and to read back what a dialog stored.
 */
#include "SideDialogsFixture.h"

#include "platform/db/Recordset.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

SideDialogsTest::SideDialogsTest() {
    EXPECT_TRUE(demo_.ActAsCashier());
    session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
    session::Current().site.SiteCode = QStringLiteral("DEMO");
    demo_.BindSearchComponents();
}

SideDialogsTest::~SideDialogsTest() = default;  // the session of the test goes with it

void SideDialogsTest::Exec(const QString& statement) { session::Current().Db.Execute(statement); }

QString SideDialogsTest::Scalar(const QString& statement) {
    // BreakConnection leaves the session's connection closed, so reading continues over a newly
    // opened one.
    db::Connection connection = broken_ ? demo_.Open() : session::Current().Db;
    db::Recordset rs = connection.Execute(statement);
    return rs.Eof() ? QString() : rs.Fields(0).Text();
}

void SideDialogsTest::BreakConnection() {
    session::Current().Db.Close();
    broken_ = true;
}
