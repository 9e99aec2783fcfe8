#include "reports/windows/ClearanceSlip.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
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

// What is still due on the patient's bill, as the cashier's windows compute the total hospital
// bill (the site's own procedure where it has one); 0 when it is settled, in credit or not on
// file.
double DueOnBill(const ReportSession& session, const QString& patientId) {
    const QString procedure = session.Site.HasOwnHospitalBillProcedure()
                                  ? QStringLiteral("billing..spCash_ComputeHospitalBill_VAP ")
                                  : QStringLiteral("billing..spCash_ComputeHospitalBill ");
    db::Connection connection = session.Db;
    db::Recordset rs = connection.Execute(procedure + db::Quote(patientId) + QStringLiteral(",''"));
    if (rs.Eof()) return 0;
    const double bill = rs.Number(QStringLiteral("Total Hospital Bill"));
    rs.Close();
    return bill > 0.005 ? bill : 0;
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
    // A bill not settled is said before anything is recorded: the cashier decides whether the
    // patient is cleared all the same (the slip was printed with no word of what was owed).
    double due = 0;
    if (!Guarded([&] { due = DueOnBill(session, id); })) return;
    if (due > 0 &&
        ui::MsgBox(QStringLiteral("The hospital bill of %1 (%2) is not settled: %3 is still due.\n\n"
                                  "Clear the patient all the same?")
                       .arg(name, id, rt::Format(due, QStringLiteral("#,##0.00"))),
                   ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, QStringLiteral("Clearance Slip")) != ui::vbYes)
        return;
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
