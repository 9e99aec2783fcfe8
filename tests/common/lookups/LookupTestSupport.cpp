#include "LookupTestSupport.h"

#include "platform/db/Recordset.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "session/Session.h"

#include <QTest>

namespace lookuptest {

LookupDatabase::LookupDatabase(bool withDemo) {
    const QString folder = dir_.filePath(QStringLiteral("data"));
    db::embedded::CreateDatabase(folder, withDemo);
    db::Connection connection;
    connection.Open(db::EmbeddedConnectionString(folder));
    session::Current().Db = connection;
    session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
    session::Current().site.SiteCode = QStringLiteral("DEMO");
    auto codes = std::make_shared<suite::CodeSearch>();
    codes->CompanyName = session::Current().HospitalName;
    codes->SearchMode = true;
    codes->Initialize_Classes();
    codes->Connection = connection;
    session::Current().CodeLookup = codes;
    auto patients = std::make_shared<suite::PatientSearch>();
    patients->Hospital = session::Current().HospitalName;
    patients->Initialize_Classes();
    patients->InitConnection = connection;
    session::Current().PatientLookup = patients;
}

LookupDatabase::~LookupDatabase() {
    session::Current().CodeLookup.reset();
    session::Current().PatientLookup.reset();
    session::Current().site.SiteCode.clear();
    session::Current().Db.Close();
    session::Current().Db = db::Connection();
}

db::Connection& LookupDatabase::Db() { return session::Current().Db; }

void LookupDatabase::Exec(const QString& statement) { session::Current().Db.Execute(statement); }

QString LookupDatabase::Scalar(const QString& statement) {
    db::Recordset rs = session::Current().Db.Execute(statement);
    return rs.Eof() ? QString() : rs.Fields(0).Text();
}

void Type(QWidget* widget, const QString& text) { QTest::keyClicks(widget, text); }

void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

}  // namespace lookuptest
