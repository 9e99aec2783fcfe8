// Procedures the cash windows load slips with: the billing status of a cash assessment or a
// department's charge slip, the item rows of either, and an item's name.

#include "platform/db/embedded/Procedure.h"

namespace db::embedded {

namespace {

// The status row of a document's item rows: Amount (all rows), Available (rows waiting for
// payment and not lapsed), Revoked, Expired (waiting, past their expiry date) and Paid, each
// the amount of the rows in that state. No row for a number not on file.
Rows StatusOf(ProcedureContext& ctx, const QString& table, const QString& revokedTest, const QString& slip) {
    const QString waiting = QStringLiteral("ifnull(RecordStatus, '') = '' and not (") + revokedTest + QLatin1Char(')');
    const QString lapsed = QStringLiteral("(ExpiryDate is not null and ExpiryDate < tsql_getdate())");
    Rows rows = ctx.Query(
        QStringLiteral("select count(*) as N, total(Amount) as Amount, "
                       "total(case when ") + waiting + QStringLiteral(" and not ") + lapsed +
            QStringLiteral(" then Amount else 0 end) as Available, "
                           "total(case when ") + revokedTest + QStringLiteral(" then Amount else 0 end) as Revoked, "
                           "total(case when ") + waiting + QStringLiteral(" and ") + lapsed +
            QStringLiteral(" then Amount else 0 end) as Expired, "
                           "total(case when RecordStatus = 'P' then Amount else 0 end) as Paid "
                           "from ") + table + QStringLiteral(" where RefNum = ?"),
        {Variant(slip)});
    Rows out;
    out.columns = {QStringLiteral("Amount"), QStringLiteral("Available"), QStringLiteral("Revoked"),
                   QStringLiteral("Expired"), QStringLiteral("Paid")};
    if (!rows.empty() && rows.at(0, QStringLiteral("N")).toInteger() > 0)
        out.rows.push_back({rows.rows[0][1], rows.rows[0][2], rows.rows[0][3], rows.rows[0][4], rows.rows[0][5]});
    return out;
}

// billing..spCash_AssessStatus 'assessment': the status row of a cash assessment (an
// assessment the cost center revoked has RecordStatus "C").
void AssessStatus(ProcedureContext& ctx) {
    ctx.SetResult(StatusOf(ctx, QStringLiteral("billing.tbCashAssessment"), QStringLiteral("RecordStatus = 'C'"),
                           ctx.Text(0)));
}

// billing..spCash_ChargeStatus 'slip': the status row of a department's charge slip.
void ChargeStatus(ProcedureContext& ctx) {
    ctx.SetResult(StatusOf(ctx, QStringLiteral("billing.tbBillChargeSlip"), QStringLiteral("ifnull(Revoked, 0) <> 0"),
                           ctx.Text(0)));
}

// billing..spCash_LoadChargeSlip 'slip': the items of a charge slip waiting for payment, in the
// order they were charged.
void LoadChargeSlip(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(QStringLiteral(
        "select PatientName as Name, Description, AccountCode, IDNum, DepartmentID, RevenueID, ItemID, "
        "Quantity, Amount, DRCR, LGRP, RWith, RequestDocID, LocationID, Communication, HospNum as Hospnum, "
        "QFSProc, ifnull(WithLoyaltyPoints, 'N') as WithLoyaltyPoints, "
        "ifnull(WithLoyaltyPointsDr, 'N') as WithLoyaltyPointsDr "
        "from billing.tbBillChargeSlip "
        "where RefNum = ? and ifnull(RecordStatus, '') = '' and ifnull(Revoked, 0) = 0 order by LineID"),
        {Variant(ctx.Text(0))}));
}

// billing..spCash_LoadAssessment 'assessment' and billing..spCash_LoadAssessment_New: the items
// of a cash assessment waiting for payment, one row each, in the order they were assessed. Both
// give the same rows here: the departments of this database assess with their discount class,
// rate and manual amounts already, which the new process reads and the standard one leaves to
// the cash window's own rules.
void LoadAssessment(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(QStringLiteral(
        "select PatientName as Name, AccountCode, HospNum as Hospnum, IDNum, DepartmentID, "
        "ifnull(CreditTrans, 'N') as CreditTrans, OriginalSlip, PackageCode, CheckerID, UserID as AssessUserID, "
        "CardNum, CardTypeID, ItemID, DiscountName, DiscountType, RevenueID, Description, Quantity, Amount, "
        "DRCR, LGRP, RWith, cast(AssessID as text) as AssessID, RequestDocID, LocationID, Communication, QFSProc, "
        "cast(ifnull(CardDiscount, 0) as text) as CardDiscount, cast(ifnull(CashPrice, 0) as text) as CashPrice, "
        "ifnull(WithLoyaltyPoints, 'N') as WithLoyaltyPoints, ifnull(WithLoyaltyPointsDr, 'N') as WithLoyaltyPointsDr, "
        "cast(ifnull(VatExempt, 0) as text) as VatExempt, ifnull(ManuDiscount, 0) as ManuDiscount, "
        "ifnull(ManuGross, 0) as ManuGross, ifnull(DiscountRate, 0) as DiscountRate, "
        "ifnull(Discount, 0) as Discount, PackageAmount "
        "from billing.tbCashAssessment "
        "where RefNum = ? and ifnull(RecordStatus, '') = '' order by rowid"),
        {Variant(ctx.Text(0).trimmed())}));
}

// billing..spCash_ItemName 'revenue','item': the item's name (Description) from the
// departments' exam and item list; no row for an item it does not list.
void ItemName(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(QStringLiteral("select ItemName as Description from billing.tbBillExamlisting "
                                           "where RevenueID = ? and ItemID = ?"),
                            {Variant(ctx.Text(0)), Variant(ctx.Text(1))}));
}

}  // namespace

void RegisterProcedures_billing_slips(ProcedureRegistry& r) {
    r.Add(QStringLiteral("billing..spCash_AssessStatus"), &AssessStatus);
    r.Add(QStringLiteral("billing..spCash_ChargeStatus"), &ChargeStatus);
    r.Add(QStringLiteral("billing..spCash_LoadChargeSlip"), &LoadChargeSlip);
    r.Add(QStringLiteral("billing..spCash_LoadAssessment"), &LoadAssessment);
    r.Add(QStringLiteral("billing..spCash_LoadAssessment_New"), &LoadAssessment);
    r.Add(QStringLiteral("billing..spCash_ItemName"), &ItemName);
}

}  // namespace db::embedded
