/*
 * Prepares the database the look-up tests run on and sends simulated keys to their windows. The
 * constructor opens the shared connection first, then fills in the session's hospital and site,
 * then binds the search components. Exec and Scalar work through that same session connection, so
 * rows they add are seen by the classes under test.
 */
#include "LookupTestSupport.h"

#include "platform/db/Recordset.h"
#include "session/Session.h"

#include <QTest>

namespace lookuptest {

LookupDatabase::LookupDatabase(bool withDemo)
    : demo_(withDemo ? support::DemoDatabase::Rows::Demo : support::DemoDatabase::Rows::SchemaOnly) {
    demo_.OpenShared();
    session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
    session::Current().site.SiteCode = QStringLiteral("DEMO");
    demo_.BindSearchComponents();
}

// The session outlives this object, so a site code left set would carry over into the next test.
LookupDatabase::~LookupDatabase() { session::Current().site.SiteCode.clear(); }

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
