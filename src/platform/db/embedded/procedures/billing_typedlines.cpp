// Procedures of the OR window's typed lines: the temporary receipt looked up to be applied to
// an official receipt, and a doctor's default withholding rate on professional fees.

#include "platform/db/embedded/Procedure.h"

namespace db::embedded {

namespace {

// billing..sp_Cash_LoadORNumber 'receipt number': the receipt (a temporary receipt, an official
// receipt or a card transaction) with that number: RefNum, Amount, Status ("C" cancelled, "P"
// posted to an official receipt, "" open), IDNum, PaymentFrom and the date it is reported
// under (CutOffDate). No row when there is no such receipt.
void LoadORNumber(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(QStringLiteral(
        "select RefNum, ifnull(Amount, 0) as Amount, ifnull(Status, '') as Status, IDNum, PaymentFrom, CutOffDate "
        "from billing.tbCashORMaster where RefNum = ?"),
        {Variant(ctx.Text(0).trimmed())}));
}

// billing..spCash_GetDoctorsDefaultWithheld 'doctor ID': the doctor's withholding percent on
// professional fees (column Withheld); no row for an unknown doctor.
void GetDoctorsDefaultWithheld(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(QStringLiteral(
        "select ifnull(WithHoldingTax, 0) as Withheld from build_file.tbCoDoctor where DoctorID = ?"),
        {Variant(ctx.Text(0).trimmed())}));
}

}  // namespace

void RegisterProcedures_billing_typedlines(ProcedureRegistry& r) {
    r.Add(QStringLiteral("billing..sp_Cash_LoadORNumber"), &LoadORNumber);
    r.Add(QStringLiteral("billing..spCash_GetDoctorsDefaultWithheld"), &GetDoctorsDefaultWithheld);
}

}  // namespace db::embedded
