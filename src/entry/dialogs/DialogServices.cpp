#include "entry/dialogs/DialogServices.h"

#include "entry/dialogs/SentStatements.h"
#include "platform/db/DbError.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "shell/state/Module1.h"

namespace entrydialogs {

db::Connection UserConnection() {
    if (Module1::CurrentUser) return Module1::CurrentUser->SQLConnection();
    return Module1::Db;
}

db::Connection SharedConnection() { return Module1::Db; }

QString EmployeeCode() { return Module1::CurrentUser ? Module1::CurrentUser->EmployeeCode() : QString(); }

QString SiteCode() { return Module1::SiteCode; }

suite::PatientSearch* PatientLookup() { return Module1::PatientLookup.get(); }

db::Recordset Run(const db::Connection& connection, const QString& text) {
    SentStatements::Record(text);
    db::Connection c = connection;
    return c.Execute(text);
}

void ShowDbError(const db::DbError& error) {
    ui::MsgBox(QStringLiteral("Error %1 (%2):\n%3").arg(error.Number()).arg(error.Source(), error.Description()),
               ui::vbCritical);
}

}  // namespace entrydialogs
