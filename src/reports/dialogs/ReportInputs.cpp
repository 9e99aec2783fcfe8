#include "reports/dialogs/ReportInputs.h"

#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "shell/helpers/SharedHelpers.h"
#include "shell/state/Module1.h"

// The one place the report commands read the program's shared state.
ReportInputs ReportInputs::FromShared() {
    ReportInputs in;
    in.SiteCode = Module1::SiteCode;
    in.isSepORVAT = Module1::isSepORVAT;
    in.isQuenbarOR = Module1::isQuenbarOR;
    in.HospitalName = Module1::HospitalName;
    in.HospitalAddress = Module1::HospitalAddress;
    in.FinanceOfficer = Module1::FinanceOfficer;
    in.ReportFolder = Module1::ReportFolder;
    in.CollectionDate = Module1::CollectionDate;
    in.ServerDate = rt::ToDate(Module1::ServerDate);
    if (!in.ServerDate.isValid()) in.ServerDate = QDateTime::currentDateTime();
    in.CashierName = Module1::CashierName;
    in.ShiftNum = Module1::ShiftNum;
    in.CollectorID = Module1::CollectorID;
    if (Module1::CurrentUser) {
        in.EmployeeCode = Module1::CurrentUser->EmployeeCode();
        in.EmployeeName = Module1::CurrentUser->EmployeeName();
    }
    in.NextORNumber = Module1::NextORNumber;
    in.NextVatORNumber = Module1::NextVatORNumber;
    in.VatORSuffix = Module1::VatORSuffix;
    in.Connection = Module1::Db.IsOpen() || !Module1::CurrentUser ? Module1::Db : Module1::CurrentUser->SQLConnection();
    in.EmployeeNameOf = [](const QString& id) { return GetEmployeeName(id); };
    return in;
}
