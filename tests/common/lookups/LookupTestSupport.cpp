#include "LookupTestSupport.h"

#include "platform/db/Recordset.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "shell/state/Module1.h"

#include <QTest>

namespace lookuptest {

LookupDatabase::LookupDatabase(bool withDemo) {
    const QString folder = dir_.filePath(QStringLiteral("data"));
    db::embedded::CreateDatabase(folder, withDemo);
    db::Connection connection;
    connection.Open(db::EmbeddedConnectionString(folder));
    Module1::Db = connection;
    Module1::HospitalName = QStringLiteral("Drovanel General Hospital");
    Module1::SiteCode = QStringLiteral("DEMO");
    auto codes = std::make_shared<suite::CodeSearch>();
    codes->CompanyName = Module1::HospitalName;
    codes->SearchMode = true;
    codes->Initialize_Classes();
    codes->Connection = connection;
    Module1::CodeLookup = codes;
    auto patients = std::make_shared<suite::PatientSearch>();
    patients->Hospital = Module1::HospitalName;
    patients->Initialize_Classes();
    patients->InitConnection = connection;
    Module1::PatientLookup = patients;
}

LookupDatabase::~LookupDatabase() {
    Module1::CodeLookup.reset();
    Module1::PatientLookup.reset();
    Module1::SiteCode.clear();
    Module1::Db.Close();
    Module1::Db = db::Connection();
}

db::Connection& LookupDatabase::Db() { return Module1::Db; }

void LookupDatabase::Exec(const QString& statement) { Module1::Db.Execute(statement); }

QString LookupDatabase::Scalar(const QString& statement) {
    db::Recordset rs = Module1::Db.Execute(statement);
    return rs.Eof() ? QString() : rs.Fields(0).Text();
}

void Type(QWidget* widget, const QString& text) { QTest::keyClicks(widget, text); }

void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

}  // namespace lookuptest
