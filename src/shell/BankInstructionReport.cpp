#include "shell/BankInstructionReport.h"

#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/WaitCursor.h"
#include "shell/reporting/ReportHelpers.h"
#include "shell/state/Module1.h"

std::vector<db::Variant> BankInstructionReport::Parameters(const DateChoice& choice) {
    const suite::clsCurrentUser* user = Module1::CurrentUser.get();
    return {
        db::Variant(choice.SelectedDate),
        db::Variant(user ? user->EmployeeCode() : QString()),
        db::Variant(choice.Shift),
        db::Variant(Module1::HospitalAddress),
        db::Variant(choice.ShiftName),
        db::Variant(user ? user->EmployeeName() : QString()),
    };
}

bool BankInstructionReport::Show(const DateChoice& choice) {
    if (choice.SelectedDate.isEmpty()) return false;
    {
        ui::WaitCursor wait;
        OpenReport(QStringLiteral("Billing"), Module1::ReportFolder + QStringLiteral("\\BankInstruction.rpt"),
                   Parameters(choice));
    }
    ShowCurrentReport(false, QStringLiteral("Bank Instruction"), false, false);
    return true;
}
