/*
 * Turns a chosen date and shift into the report's parameters, filling in the cashier and hospital
 * from the current session, then opens the report and shows it.
 */
#include "shell/BankInstructionReport.h"

#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/WaitCursor.h"
#include "reports/viewers/ReportHelpers.h"
#include "session/Session.h"

std::vector<db::Variant> BankInstructionReport::Parameters(const DateChoice& choice) {
    // Without a current user, empty strings keep the later values in position.
    const suite::clsCurrentUser* user = session::Current().CurrentUser.get();
    return {
        db::Variant(choice.SelectedDate),
        db::Variant(user ? user->EmployeeCode() : QString()),
        db::Variant(choice.Shift),
        db::Variant(session::Current().HospitalAddress),
        db::Variant(choice.ShiftName),
        db::Variant(user ? user->EmployeeName() : QString()),
    };
}

bool BankInstructionReport::Show(const DateChoice& choice) {
    if (choice.SelectedDate.isEmpty()) return false;
    {
        // The inner block ends the wait cursor before the report window is shown.
        ui::WaitCursor wait;
        OpenReport(QStringLiteral("Billing"), session::Current().ReportFolder + QStringLiteral("\\BankInstruction.rpt"),
                   Parameters(choice));
    }
    ShowCurrentReport(false, QStringLiteral("Bank Instruction"), false, false);
    return true;
}
