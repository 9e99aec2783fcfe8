#include "reports/windows/ClearanceSlip.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"

namespace reportwin {

QString DischargeListCommand(const QString& patientId, const QString& employeeCode) {
    return QStringLiteral("BILLING..spCash_SaveCashierDischargeList ") + db::Quote(patientId) +
           QStringLiteral(",'0',") + db::Quote(employeeCode);
}

namespace {

// Records the clearance on a connection of its own, in a transaction of its own; true when
// it was committed. A failure is rolled back and shown.
bool RecordClearance(const ReportSession& session, const QString& patientId) {
    db::Connection save;
    try {
        save.Open(session.Db.ConnectionString());
        save.BeginTrans();
        save.Execute(DischargeListCommand(patientId, session.EmployeeCode));
        save.CommitTrans();
        save.Close();
        return true;
    } catch (const db::DbError& e) {
        if (save.IsOpen()) {
            try {
                if (save.TransactionLevel() > 0) save.RollbackTrans();
            } catch (const db::DbError&) {
                // Closing the connection below ends the transaction all the same.
            }
            save.Close();
        }
        ui::DbErrorBox(e, QStringLiteral("The clearance was not recorded."));
        return false;
    }
}

}  // namespace

void RunClearanceSlip(const std::function<QString()>& clearanceTime, suite::PatientSearch& lookup) {
    QString time;
    if (!Guarded([&] { time = clearanceTime(); })) return;
    if (!lookup.PatientListing(QString(), 104)) {
        ui::MsgBox(QStringLiteral("There are no in-patients found."), ui::vbInformation, QStringLiteral("Information"));
        return;
    }
    const QString id = lookup.Inpatient.IDNumber;
    const QString name = lookup.Inpatient.LastName + QStringLiteral(", ") + lookup.Inpatient.FirstName;
    const QString room = lookup.Inpatient.RoomID;
    const ReportSession session = CurrentSession();
    if (ui::MsgBox(QStringLiteral("Printing clearance slip will set the clearance date for this patient."), ui::vbYesNo,
                   QStringLiteral("Clerance verification")) == ui::vbYes)
        RecordClearance(session, id);
    ReportRequest request;
    request.File = QStringLiteral("CashierClearanceSlip.rpt");
    request.Database = QStringLiteral("BILLING");
    request.Values = {db::Variant(id), db::Variant(name), db::Variant(room), db::Variant(session.EmployeeName),
                      db::Variant(session.HospitalAddress), db::Variant(time)};
    request.Title = QStringLiteral("Cashier's Clearance Slip");
    request.Modal = true;
    request.Hourglass = false;
    RunRequest(request);
}

}  // namespace reportwin
