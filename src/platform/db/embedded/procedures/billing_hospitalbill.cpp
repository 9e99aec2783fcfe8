// The hospital-bill computations and the payment mode of a receipt.
//
// A patient's bill is the lines of the admission (tbBillDailyBill, in-patient ID numbers are
// all digits) or of the out-patient visit (tbBillOPDailyOut), cancelled lines left out:
//   D  hospital charges (DRCR "D")
//   C  credits (DRCR "C": payments "PY", deposits "PP", discounts and adjustments)
//   F  doctors' fees charged (DRCR "P", revenue "MD")
//   G  doctors' fees paid or credited (DRCR "P", any other revenue)
// The total hospital bill is D + F - C - G; without professional fees D - C; the summarized
// bill is the charges less the discounts and adjustments, before payments and deposits.
// An admission or visit that is not on file gives no row; one without lines gives 0.
//
// What the cashier's receipts have paid on the bill comes off it as well, so a bill paid once
// is never offered again (ReceiptPaymentsOnBill, BillPayments.h): the hospital part (DRCR "C")
// from the charges, the fees (DRCR "P") from the fees; deposits and partial payments taken at
// the window are money on the patient's account, the bill's credit as the billing's own
// deposits "PP" are. The deposits booked from credit memos ("RP") write bill lines of their own
// and are read from there. The bill's lines for the patient balance carry the same payments
// as lines of their own.

#include "platform/db/embedded/BillPayments.h"
#include "platform/db/embedded/Procedure.h"

#include <algorithm>
#include <cmath>

namespace db::embedded {

namespace {

bool IsInpatientID(const QString& id) {
    return !id.isEmpty() && std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); });
}

double Cents(double value) { return std::round(value * 100.0) / 100.0; }

struct Bill {
    bool found = false;
    double charges = 0;      // D
    double credits = 0;      // C
    double payments = 0;     // C with revenue PY or PP
    double fees = 0;         // F
    double feeCredits = 0;   // G
    double paidByReceipts = 0;     // the hospital part paid by receipts
    double feesPaidByReceipts = 0; // the fees paid by receipts
};

// The sums of an admission's or visit's lines. A second value that names an account charged
// on the bill limits the sums to that account's lines; any other (empty, personal, a hospital
// number) takes the whole bill.
Bill ReadBill(ProcedureContext& ctx, const QString& id, const QString& account) {
    Bill bill;
    const bool inpatient = IsInpatientID(id);
    const QString visits = inpatient ? QStringLiteral("patient_data.tbPatient")
                                     : QStringLiteral("patient_data.tbOutpatient");
    const QString lines = inpatient ? QStringLiteral("billing.tbBillDailyBill")
                                    : QStringLiteral("billing.tbBillOPDailyOut");
    if (ctx.Query(QStringLiteral("select 1 from %1 where IDNum = ?").arg(visits), {Variant(id)}).empty())
        return bill;
    bill.found = true;

    QString accountCondition = QStringLiteral("1 = 1");
    std::vector<Variant> params = {Variant(id)};
    if (!account.isEmpty() &&
        !ctx.Query(QStringLiteral("select 1 from %1 where IDNum = ? and AccountNum = ? limit 1").arg(lines),
                   {Variant(id), Variant(account)}).empty()) {
        accountCondition = QStringLiteral("AccountNum = ?");
        params.push_back(Variant(account));
    }
    const Rows sums = ctx.Query(
        QStringLiteral(
            "select "
            "total(case when upper(DRCR) = 'D' then Amount end), "
            "total(case when upper(DRCR) = 'C' then Amount end), "
            "total(case when upper(DRCR) = 'C' and upper(RevenueID) in ('PY', 'PP') then Amount end), "
            "total(case when upper(DRCR) = 'P' and upper(RevenueID) = 'MD' then Amount end), "
            "total(case when upper(DRCR) = 'P' and upper(ifnull(RevenueID, '')) <> 'MD' then Amount end) "
            "from %1 where IDNum = ? and %2 and ifnull(RecordStatus, '') <> 'C'")
            .arg(lines, accountCondition),
        params);
    const auto& r = sums.rows.at(0);
    bill.charges = r[0].toNumber();
    bill.credits = r[1].toNumber();
    bill.payments = r[2].toNumber();
    bill.fees = r[3].toNumber();
    bill.feeCredits = r[4].toNumber();

    const Rows paid = ReceiptPaymentsOnBill(ctx, id, accountCondition == QLatin1String("1 = 1") ? QString() : account);
    for (const auto& row : paid.rows) {
        if (row[3].toText() == QLatin1String("C")) bill.paidByReceipts += row[5].toNumber();
        else bill.feesPaidByReceipts += row[5].toNumber();
    }
    return bill;
}

void BillResult(ProcedureContext& ctx, const Bill& bill, const QString& column, double total) {
    Rows out;
    out.columns = {column, QStringLiteral("HospitalCharges"), QStringLiteral("Credits"),
                   QStringLiteral("ProfessionalFees"), QStringLiteral("FeesPaid")};
    if (bill.found)
        out.rows.push_back({Variant(Cents(total)), Variant(Cents(bill.charges)), Variant(Cents(bill.credits)),
                            Variant(Cents(bill.fees)), Variant(Cents(bill.feeCredits))});
    ctx.SetResult(std::move(out));
}

// billing..spCash_ComputeHospitalBill 'ID number','account': the total hospital bill.
void ComputeHospitalBill(ProcedureContext& ctx) {
    const Bill bill = ReadBill(ctx, ctx.Text(0).trimmed(), ctx.Text(1).trimmed());
    BillResult(ctx, bill, QStringLiteral("Total Hospital Bill"),
               bill.charges + bill.fees - bill.credits - bill.feeCredits - bill.paidByReceipts -
                   bill.feesPaidByReceipts);
}

// billing..spCash_ComputeHospitalBillOnly 'ID number': the bill without professional fees.
void ComputeHospitalBillOnly(ProcedureContext& ctx) {
    const Bill bill = ReadBill(ctx, ctx.Text(0).trimmed(), QString());
    BillResult(ctx, bill, QStringLiteral("Total Hospital Bill"), bill.charges - bill.credits - bill.paidByReceipts);
}

// billing..sp_VEXA_ComputeHospitalBillComplete 'ID number': the summarized bill.
void ComputeHospitalBillComplete(ProcedureContext& ctx) {
    const Bill bill = ReadBill(ctx, ctx.Text(0).trimmed(), QString());
    BillResult(ctx, bill, QStringLiteral("HospitalBillSummarized"),
               bill.charges - (bill.credits - bill.payments));
}

// billing..sp_VEXA_ComputeHospitalBill_Loyalty 'ID number': what the bill of an admission or
// out-patient visit earns on the patient's loyalty card when a receipt settles it. One row:
//   Services  the hospital charges still owed: charges less credits, without doctors' fees
//   Loyalty   the points base: the hospital charges less discounts and adjustments, never
//             below 0
//   Discount  the discounts and adjustments on the bill (credits other than payments and
//             deposits)
// No row when the admission or visit is not on file.
void ComputeHospitalBillLoyalty(ProcedureContext& ctx) {
    const Bill bill = ReadBill(ctx, ctx.Text(0).trimmed(), QString());
    Rows out;
    out.columns = {QStringLiteral("Services"), QStringLiteral("Loyalty"), QStringLiteral("Discount")};
    if (bill.found) {
        const double discounts = bill.credits - bill.payments;
        out.rows.push_back({Variant(Cents(bill.charges - bill.credits - bill.paidByReceipts)),
                            Variant(Cents(std::max(0.0, bill.charges - discounts))), Variant(Cents(discounts))});
    }
    ctx.SetResult(std::move(out));
}

// billing..spCash_GetPayMode 'receipt number': how the receipt was paid: "CASH", "CHECK",
// "CARD", "PMO", or these joined by "/" for a receipt paid in several ways; null for a
// receipt without amounts. No row when the receipt is not on file.
void GetPayMode(ProcedureContext& ctx) {
    const Rows receipt = ctx.Query(
        QStringLiteral("select CashAmount, CheckAmount, CardAmount, PMOAmount from billing.tbCashORMaster "
                       "where RefNum = ?"),
        {Variant(ctx.Text(0).trimmed())});
    Rows out;
    out.columns = {QStringLiteral("CashType")};
    if (!receipt.empty()) {
        const auto& r = receipt.rows[0];
        QStringList modes;
        if (r[0].toNumber() != 0) modes << QStringLiteral("CASH");
        if (r[1].toNumber() != 0) modes << QStringLiteral("CHECK");
        if (r[2].toNumber() != 0) modes << QStringLiteral("CARD");
        if (r[3].toNumber() != 0) modes << QStringLiteral("PMO");
        out.rows.push_back({modes.isEmpty() ? Variant() : Variant(modes.join(QLatin1Char('/')))});
    }
    ctx.SetResult(std::move(out));
}

// billing..sp_transactions_with_doctor_related_entries 'admission','type': the bill lines of
// an admission (type "1") or an out-patient visit (any other type), cancelled lines left out,
// in the order they were posted: TransDate, RevenueID, ItemID, Description, DRCR, Amount. Then
// what the cashier's receipts paid on the bill (ReceiptPaymentsOnBill), in the order of the
// receipts, each part a line of its own, so that the lines add up to the bill: the hospital
// part a credit ("C", revenue "PP" for a deposit, "PY" for a payment), a doctor's fee a fee
// credit ("P", revenue "PF") under the doctor's ID.
void TransactionsWithDoctorEntries(ProcedureContext& ctx) {
    const QString id = ctx.Text(0).trimmed();
    const bool inpatient = ctx.Text(1).trimmed() == QLatin1String("1");
    const QString table = inpatient ? QStringLiteral("billing.tbBillDailyBill") : QStringLiteral("billing.tbBillOPDailyOut");
    Rows lines = ctx.Query(
        QStringLiteral("select TransDate, RevenueID, ItemID, Description, DRCR, Amount from %1 "
                       "where IDNum = ? and ifnull(RecordStatus, '') <> 'C' order by TransDate, LineID")
            .arg(table),
        {Variant(id)});
    // A receipt pays the bill of the kind its ID names: the other kind's lines are not its bill.
    if (IsInpatientID(id) == inpatient) {
        const Rows paid = ReceiptPaymentsOnBill(ctx, id, QString());
        for (const auto& row : paid.rows) {
            const bool fee = row[3].toText() == QLatin1String("P");
            const QString revenue = fee ? QStringLiteral("PF")
                                        : row[2].toText() == QLatin1String("D") ? QStringLiteral("PP")
                                                                                : QStringLiteral("PY");
            lines.rows.push_back({row[0], Variant(revenue), row[4],
                                  Variant(QStringLiteral("PAID ON RECEIPT ") + row[1].toText()), row[3], row[5]});
        }
    }
    ctx.SetResult(std::move(lines));
}

}  // namespace

void RegisterProcedures_billing_hospitalbill(ProcedureRegistry& r) {
    r.Add(QStringLiteral("billing..spCash_ComputeHospitalBill"), &ComputeHospitalBill);
    // The site's own bill procedure answers as the standard one: the same lines, the same sums.
    r.Add(QStringLiteral("billing..spCash_ComputeHospitalBill_VAP"), &ComputeHospitalBill);
    r.Add(QStringLiteral("billing..spCash_ComputeHospitalBillOnly"), &ComputeHospitalBillOnly);
    r.Add(QStringLiteral("billing..sp_VEXA_ComputeHospitalBillComplete"), &ComputeHospitalBillComplete);
    r.Add(QStringLiteral("billing..sp_VEXA_ComputeHospitalBill_Loyalty"), &ComputeHospitalBillLoyalty);
    r.Add(QStringLiteral("billing..spCash_GetPayMode"), &GetPayMode);
    r.Add(QStringLiteral("billing..sp_transactions_with_doctor_related_entries"), &TransactionsWithDoctorEntries);
}

}  // namespace db::embedded
