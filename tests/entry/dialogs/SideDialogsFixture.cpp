#include "SideDialogsFixture.h"

#include "platform/db/Recordset.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "shell/state/Module1.h"

SideDialogsTest::SideDialogsTest() {
    folder_ = dir_.filePath(QStringLiteral("demo"));
    const QString& folder = folder_;
    db::embedded::CreateDatabase(folder, true);
    Module1::CurrentUser = std::make_shared<suite::clsCurrentUser>();
    EXPECT_TRUE(Module1::CurrentUser->OpenConnection(db::EmbeddedConnectionString(folder), true));
    Module1::CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Maria S. Dela Cruz"), QStringLiteral("A"));
    Module1::Db = Module1::CurrentUser->SQLConnection();
    Module1::HospitalName = QStringLiteral("Drovanel General Hospital");
    Module1::SiteCode = QStringLiteral("DEMO");
    auto codes = std::make_shared<suite::CodeSearch>();
    codes->CompanyName = Module1::HospitalName;
    codes->SearchMode = true;
    codes->Initialize_Classes();
    codes->Connection = Module1::Db;
    Module1::CodeLookup = codes;
    auto patients = std::make_shared<suite::PatientSearch>();
    patients->Hospital = Module1::HospitalName;
    patients->Initialize_Classes();
    patients->InitConnection = Module1::Db;
    Module1::PatientLookup = patients;
}

SideDialogsTest::~SideDialogsTest() {
    Module1::CodeLookup.reset();
    Module1::PatientLookup.reset();
    Module1::SiteCode.clear();
    Module1::Db = db::Connection();
    Module1::CurrentUser.reset();
}

void SideDialogsTest::Exec(const QString& statement) { Module1::Db.Execute(statement); }

QString SideDialogsTest::Scalar(const QString& statement) {
    db::Connection connection = broken_ ? db::Connection() : Module1::Db;
    if (broken_) connection.Open(db::EmbeddedConnectionString(folder_));
    db::Recordset rs = connection.Execute(statement);
    return rs.Eof() ? QString() : rs.Fields(0).Text();
}

void SideDialogsTest::BreakConnection() {
    Module1::Db.Close();
    broken_ = true;
}
