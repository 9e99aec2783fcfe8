#pragma once

// The clearance slip of a discharged in-patient (the main window's "Clearance Slip" menu
// item and toolbar button): the cashier picks the in-patient, confirms, the clearance is
// recorded in the cashier's discharge list (on a connection and transaction of its own) and
// "CashierClearanceSlip.rpt" is shown in the modal report window.
//
// Before the confirmation, a bill that is not settled is said with what is still due, and the
// cashier decides: No ends the command with nothing recorded and no slip.
//
// When recording the clearance fails, its transaction is rolled back, the failure is shown
// ("The clearance was not recorded." with the error's number, source and description) and
// the slip is still shown, as after No: nothing tells the cashier it was recorded.

#include <QString>

#include <functional>

namespace suite { class PatientSearch; }

namespace reportwin {

// BILLING..spCash_SaveCashierDischargeList 'patient ID','0','employee code' (apostrophes doubled).
QString DischargeListCommand(const QString& patientId, const QString& employeeCode);

// Runs the command. clearanceTime gives the server's time one hour ahead (the main window's
// GetClearanceTime); lookup lists the in-patients.
void RunClearanceSlip(const std::function<QString()>& clearanceTime, suite::PatientSearch& lookup);

}  // namespace reportwin
