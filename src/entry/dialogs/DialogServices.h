#pragma once

// The one place where the side dialogs reach the running program's session: the user
// component's connection and employee code, the shared connection, the site and the
// patient-search component. Every statement a dialog sends goes through Run.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "session/Site.h"

#include <QString>

namespace suite { class PatientSearch; }

namespace entrydialogs {

// The user component's connection (the shared connection when there is no user component).
db::Connection UserConnection();
// The program's shared connection.
db::Connection SharedConnection();
// The logged-in cashier's employee code ("" when nobody is logged in).
QString EmployeeCode();
// The installation's site.
session::Site Site();
// The patient-search component (null before start-up made one).
suite::PatientSearch* PatientLookup();

// Runs one statement on the connection and returns its rows (a closed recordset for a
// command); DbError when the database refuses it.
db::Recordset Run(const db::Connection& connection, const QString& text);

}  // namespace entrydialogs
