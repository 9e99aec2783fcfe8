/*
 * Copies the shared session into one ReportSession, filling gaps on the way. Each call reads the
 * session again, so a window that keeps the result does not see a later change of date or user.
 */
#include "reports/windows/ReportSession.h"
#include "platform/runtime/Clock.h"

#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

namespace reportwin {

ReportSession CurrentSession() {
    ReportSession s;
    s.Site = session::Current().site;
    s.SiteCode = s.Site.SiteCode;
    s.HospitalName = session::Current().HospitalName;
    s.HospitalAddress = session::Current().HospitalAddress;
    s.ReportFolder = session::Current().ReportFolder;
    s.CollectionDate = session::Current().CollectionDate.isValid() ? session::Current().CollectionDate : rt::Today();
    // Only the date part is kept; a server date that cannot be read gives today's date instead.
    const QDateTime server = rt::ToDate(session::Current().ServerDate);
    s.ServerDate = server.isValid() ? server.date() : rt::Today();
    s.HeadCashierID = session::Current().HeadCashierID;
    s.CashierName = session::Current().CashierName;
    s.ORSuffix = session::Current().ORSuffix.trimmed();
    s.Db = session::Current().Db;
    // With no user logged in, the employee code and name stay empty and the shared connection
    // stands in for the user's.
    if (session::Current().CurrentUser) {
        s.EmployeeCode = session::Current().CurrentUser->EmployeeCode();
        s.EmployeeName = session::Current().CurrentUser->EmployeeName();
        s.UserConnection = session::Current().CurrentUser->SQLConnection();
    } else {
        s.UserConnection = session::Current().Db;
    }
    return s;
}

}  // namespace reportwin
