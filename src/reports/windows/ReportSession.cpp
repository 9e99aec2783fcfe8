#include "reports/windows/ReportSession.h"

#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "shell/state/Module1.h"

namespace reportwin {

ReportSession CurrentSession() {
    ReportSession s;
    s.SiteCode = Module1::SiteCode;
    s.HospitalName = Module1::HospitalName;
    s.HospitalAddress = Module1::HospitalAddress;
    s.ReportFolder = Module1::ReportFolder;
    s.CollectionDate = Module1::CollectionDate.isValid() ? Module1::CollectionDate : QDate::currentDate();
    const QDateTime server = rt::ToDate(Module1::ServerDate);
    s.ServerDate = server.isValid() ? server.date() : QDate::currentDate();
    s.HeadCashierID = Module1::HeadCashierID;
    s.CashierName = Module1::CashierName;
    s.Db = Module1::Db;
    if (Module1::CurrentUser) {
        s.EmployeeCode = Module1::CurrentUser->EmployeeCode();
        s.EmployeeName = Module1::CurrentUser->EmployeeName();
        s.UserConnection = Module1::CurrentUser->SQLConnection();
    } else {
        s.UserConnection = Module1::Db;
    }
    return s;
}

}  // namespace reportwin
