/*
 * Thin accessors that read the current session anew on each call, so callers hold no session state
 * of their own; the patient-search pointer is lent, and the session keeps owning it.
 */
#include "entry/dialogs/DialogServices.h"

#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

namespace entrydialogs {

db::Connection UserConnection() {
    const session::Session& s = session::Current();
    if (s.CurrentUser) return s.CurrentUser->SQLConnection();
    return s.Db;
}

db::Connection SharedConnection() { return session::Current().Db; }

QString EmployeeCode() {
    const session::Session& s = session::Current();
    return s.CurrentUser ? s.CurrentUser->EmployeeCode() : QString();
}

session::Site Site() { return session::Current().site; }

suite::PatientSearch* PatientLookup() { return session::Current().PatientLookup.get(); }

db::Recordset Run(const db::Connection& connection, const QString& text) {
    // The caller's connection is const, so the statement is executed through a local copy.
    db::Connection c = connection;
    return c.Execute(text);
}

}  // namespace entrydialogs
