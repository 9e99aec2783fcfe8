// The remarks of a user's open log-in row.

#include "platform/db/embedded/Procedure.h"

namespace db::embedded {

namespace {

// Billing..sp_Billing_UpdateLogRemarks 'employee', 'remarks', 'module': the remarks become the
// remarks of the employee's open log-in rows of the module (rows without a module count as
// the cashier's). Without an open row nothing changes.
void UpdateLogRemarks(ProcedureContext& ctx) {
    const QString employee = ctx.Text(0).trimmed();
    QString module = ctx.Text(2).trimmed();
    if (module.isEmpty()) module = QStringLiteral("CASHIER");
    ctx.Exec(QStringLiteral("update billing.tbBilling_UserLogin set Remarks = ?, RemarksUpdated = ? "
                            "where EmployeeID = ? and LogOutDate is null and ifnull(Module, 'CASHIER') = ?"),
             {Variant(ctx.Text(1)), Variant(ctx.Now()), Variant(employee), Variant(module)});
}

}  // namespace

void RegisterProcedures_billing_userlogin(ProcedureRegistry& r) {
    r.Add(QStringLiteral("Billing..sp_Billing_UpdateLogRemarks"), &UpdateLogRemarks);
}

}  // namespace db::embedded
