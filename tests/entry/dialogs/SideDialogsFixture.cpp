#include "SideDialogsFixture.h"

#include "platform/db/Recordset.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

SideDialogsTest::SideDialogsTest() {
    folder_ = dir_.filePath(QStringLiteral("demo"));
    const QString& folder = folder_;
    db::embedded::CreateDatabase(folder, true);
    session::Current().CurrentUser = std::make_shared<suite::clsCurrentUser>();
    EXPECT_TRUE(session::Current().CurrentUser->OpenConnection(db::EmbeddedConnectionString(folder), true));
    session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Maria S. Dela Cruz"), QStringLiteral("A"));
    session::Current().Db = session::Current().CurrentUser->SQLConnection();
    session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
    session::Current().site.SiteCode = QStringLiteral("DEMO");
    auto codes = std::make_shared<suite::CodeSearch>();
    codes->CompanyName = session::Current().HospitalName;
    codes->SearchMode = true;
    codes->Initialize_Classes();
    codes->Connection = session::Current().Db;
    session::Current().CodeLookup = codes;
    auto patients = std::make_shared<suite::PatientSearch>();
    patients->Hospital = session::Current().HospitalName;
    patients->Initialize_Classes();
    patients->InitConnection = session::Current().Db;
    session::Current().PatientLookup = patients;
}

SideDialogsTest::~SideDialogsTest() = default;  // the session of the test goes with it

void SideDialogsTest::Exec(const QString& statement) { session::Current().Db.Execute(statement); }

QString SideDialogsTest::Scalar(const QString& statement) {
    db::Connection connection = broken_ ? db::Connection() : session::Current().Db;
    if (broken_) connection.Open(db::EmbeddedConnectionString(folder_));
    db::Recordset rs = connection.Execute(statement);
    return rs.Eof() ? QString() : rs.Fields(0).Text();
}

void SideDialogsTest::BreakConnection() {
    session::Current().Db.Close();
    broken_ = true;
}
