// Procedures the computerized OR window reads as it opens and while a receipt is entered: the
// discount classes of its class list and the patient check of the pharmacy-discount key.

#include "platform/db/embedded/Procedure.h"

namespace db::embedded {

namespace {

// billing..Cashier_LoadDiscount: the discount classes offered at the cash windows, one row
// each, RevenueID and ItemName, in code order.
void LoadDiscount(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(QStringLiteral(
        "select RevenueID, ItemName from build_file.tbCoRevenueCode "
        "where isDiscount = 1 and ifnull(CashierActive, 'Y') = 'Y' order by RevenueID")));
}

// billing..spCash_CheckPatient 'ID number': the admission or out-patient visit with that ID
// number: IDNum, HospNum, PatientType ("I" admitted, "O" out-patient) and the patient's name.
// No row for any other ID (a walk-in's "CASH" among them).
void CheckPatient(ProcedureContext& ctx) {
    const QString id = ctx.Text(0).trimmed();
    Rows rows = ctx.Query(QStringLiteral(
        "select P.IDNum as IDNum, P.HospNum as HospNum, 'I' as PatientType, "
        "ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '') as PatientName "
        "from patient_data.tbPatient P left join patient_data.tbMaster M on M.HospNum = P.HospNum "
        "where P.IDNum = ? "
        "union all "
        "select O.IDNum, O.HospNum, 'O', ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '') "
        "from patient_data.tbOutpatient O left join patient_data.tbMaster M on M.HospNum = O.HospNum "
        "where O.IDNum = ?"),
        {Variant(id), Variant(id)});
    ctx.SetResult(std::move(rows));
}

}  // namespace

void RegisterProcedures_billing_entry(ProcedureRegistry& r) {
    r.Add(QStringLiteral("billing..Cashier_LoadDiscount"), &LoadDiscount);
    r.Add(QStringLiteral("billing..spCash_CheckPatient"), &CheckPatient);
}

}  // namespace db::embedded
