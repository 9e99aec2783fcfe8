// The supervisor's access-code check of the receipt corrections.

#include "platform/db/embedded/Procedure.h"

namespace db::embedded {

namespace {

// Billing..spCash_CheckUserAccess 'user ID', 'scrambled access code'
// One row (EmployeeID, LastName, FirstName, MiddleName) when the employee exists and the
// scrambled code matches the stored one; no row otherwise. An employee without an access
// code never matches.
void CheckUserAccess(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(QStringLiteral(
        "select EmployeeID, LastName, FirstName, MiddleName from password.tbPasswordMain "
        "where EmployeeID = ? and AccessCode = ? and coalesce(AccessCode, '') <> ''"),
        {Variant(ctx.Text(0).trimmed()), Variant(ctx.Text(1).trimmed())}));
}

}  // namespace

void RegisterProcedures_billing_useraccess(ProcedureRegistry& r) {
    r.Add(QStringLiteral("Billing..spCash_CheckUserAccess"), &CheckUserAccess);
}

}  // namespace db::embedded
