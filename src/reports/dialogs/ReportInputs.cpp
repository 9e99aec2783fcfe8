/*
 * Copies the session's present values into a plain struct, so that the report dialogs take their
 * defaults from the copy and not from the session itself.
 */
#include "reports/dialogs/ReportInputs.h"
#include "platform/runtime/Clock.h"

#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "common/SharedHelpers.h"
#include "session/Session.h"

// The one place the report commands read the session.
ReportInputs ReportInputs::FromShared() {
    const session::Session& s = session::Current();
    ReportInputs in;
    in.site = s.site;
    in.HospitalName = s.HospitalName;
    in.HospitalAddress = s.HospitalAddress;
    in.FinanceOfficer = s.FinanceOfficer;
    in.ReportFolder = s.ReportFolder;
    in.CollectionDate = s.CollectionDate;
    in.ServerDate = rt::ToDate(s.ServerDate);
    // A server date that cannot be read falls back to the clock, since dialogs open their pickers
    // on ServerDate.
    if (!in.ServerDate.isValid()) in.ServerDate = rt::Now();
    in.CashierName = s.CashierName;
    in.ShiftNum = s.ShiftNum;
    in.CollectorID = s.CollectorID;
    // With nobody logged in, both employee fields stay empty.
    if (s.CurrentUser) {
        in.EmployeeCode = s.CurrentUser->EmployeeCode();
        in.EmployeeName = s.CurrentUser->EmployeeName();
    }
    in.NextORNumber = s.NextORNumber;
    in.ORSuffix = s.ORSuffix.trimmed();
    in.NextVatORNumber = s.NextVatORNumber;
    in.VatORSuffix = s.VatORSuffix;
    // The user's connection serves only when the session's own is closed and a user exists; the
    // null test guards the call.
    in.Connection = s.Db.IsOpen() || !s.CurrentUser ? s.Db : s.CurrentUser->SQLConnection();
    in.EmployeeNameOf = [](const QString& id) { return GetEmployeeName(id); };
    return in;
}
