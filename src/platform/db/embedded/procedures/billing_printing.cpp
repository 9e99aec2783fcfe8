// Procedures of receipt printing: the print table, the reprint log and the look-ups of the
// reprint window, and the principal-OR summary.
//   billing..spCash_SaveDumpTableWOPA        one printed line of the receipt being printed
//   Billing..spCash_SaveChargeSlipReprinting one reprint of a receipt, in the reprint log
//   Billing..spCash_GetORInfo                tender and account of an issued receipt
//   Billing..sp_Cash_GetDiscountRevenue      discount revenue and assessment of a receipt
//   Billing..spCash_GetOtherInfo             room, address, company and discharge of an account
//   BILLING..spCash_PrincipalOR              figures of a principal OR (output parameters)
// Every value is checked for its kind before anything is stored: a number that does not read
// as one fails the call, as the server's conversion would.

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace db::embedded {
namespace {

using namespace args;

// billing..spCash_SaveDumpTableWOPA: user ID, line number, item code, description, quantity,
// amount, receipt number, amount in words, cash, check and card marks, reference, discount,
// 0, manual discount, cash price, discount percent, hospital share, doctor's share tax,
// disability ID: one row of the print table.
void SaveDumpTableWOPA(ProcedureContext& ctx) {
    ExpectArgs(ctx, 20);
    Insert(ctx, QStringLiteral("billing.tbCashDumpOR"),
           {"UserID", "LineNumber", "ItemCode", "Description", "Quantity", "Amount", "ReceiptNo",
            "AmountInWords", "CashMode", "CheckMode", "CardMode", "Reference", "Discount",
            "Reserved14", "ManuDiscount", "CashPrice", "DiscountRate", "HospitalShare",
            "DoctorShareTax", "PWDID", "HostName", "WrittenAt"},
           {Text(ctx, 0), Number(ctx, 1), Text(ctx, 2), Text(ctx, 3), Number(ctx, 4),
            Number(ctx, 5), Text(ctx, 6), Text(ctx, 7), Text(ctx, 8), Text(ctx, 9),
            Text(ctx, 10), Text(ctx, 11), Number(ctx, 12), Number(ctx, 13), Number(ctx, 14),
            Number(ctx, 15), Number(ctx, 16), Number(ctx, 17), Number(ctx, 18), Text(ctx, 19),
            Variant(ctx.HostName()), Variant(ctx.Now())});
}

// Billing..spCash_SaveChargeSlipReprinting @RefNum, @UserID: logs one reprint of a receipt.
void SaveChargeSlipReprinting(ProcedureContext& ctx) {
    ExpectArgs(ctx, 2);
    Insert(ctx, QStringLiteral("billing.tbCashReprintLog"),
           {"RefNum", "UserID", "ReprintDate", "HostName"},
           {Variant(ctx.Text(0).trimmed()), Text(ctx, 1), Variant(ctx.Now()),
            Variant(ctx.HostName())});
}

// Billing..spCash_GetORInfo @RefNum: one row with the receipt's payor, tender, account and
// date; no row when the receipt is not on file.
void GetORInfo(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    ctx.SetResult(ctx.Query(
        QStringLiteral("select RefNum, PaymentFrom, ifnull(CashAmount, 0) as CashAmount, "
                       "ifnull(CheckAmount, 0) as CheckAmount, ifnull(CardAmount, 0) as CardAmount, "
                       "CheckNum, CheckDate, Bank, Card as CardName, ApprovalNum, CardDate, IDNum, "
                       "Hospnum, TransDate, Amount, Status "
                       "from billing.tbCashORMaster where RefNum = ? limit 1"),
        {Variant(ctx.Text(0).trimmed())}));
}

// Billing..sp_Cash_GetDiscountRevenue @RefNum: the discount code and the slip or assessment of
// the receipt's first discounted line (RevenueID, AssessmentNum); no row when no line of the
// receipt carries a discount.
void GetDiscountRevenue(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    ctx.SetResult(ctx.Query(
        QStringLiteral("select DiscountCode as RevenueID, Reference as AssessmentNum "
                       "from billing.tbCashChargeSlips "
                       "where RefNum = ? and ifnull(DiscountCode, '') <> '' "
                       "order by LineID limit 1"),
        {Variant(ctx.Text(0).trimmed())}));
}

// Billing..spCash_GetOtherInfo @IDNum: the account details of an admission or an out-patient
// visit: RoomID, Hospnum, Address (street, barangay and town of the patient), Company (of
// the account's company account), DcrDate, CreditLimit, AccountNum (the company account
// charged, or the patient's hospital number when the stay is charged to the patient) and
// bclass (the billing class: "R" personal, "PN" pay-now, another a company's; "" when never
// set); no row for an ID that is neither.
void GetOtherInfo(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const QString details = QStringLiteral(
        "select v.RoomID as RoomID, v.HospNum as Hospnum, "
        "trim(ifnull(m.HouseStreet, '') "
        "|| case when ifnull(m.Barangay, '') <> '' then ', ' || m.Barangay else '' end "
        "|| case when ifnull(a.Town, '') <> '' then ', ' || a.Town else '' end, ', ') as Address, "
        "ifnull(c.Company, '') as Company, v.DcrDate as DcrDate, %1 as CreditLimit, "
        "case when ifnull(v.AccountNum, '') = '' then v.HospNum else v.AccountNum end as AccountNum, "
        "ifnull(v.BillingClass, '') as bclass "
        "from %2 v "
        "left join patient_data.tbMaster m on m.HospNum = v.HospNum "
        "left join build_file.tbcoAddress a on a.ZipCode = m.ZipCode "
        "left join build_file.tbCoCompany c on c.AccountNum = v.AccountNum "
        "where v.IDNum = ?");
    const Variant id(ctx.Text(0).trimmed());
    Rows rows = ctx.Query(details.arg(QStringLiteral("ifnull(v.CreditLimit, 0)"),
                                      QStringLiteral("patient_data.tbPatient")),
                          {id});
    if (rows.empty())
        rows = ctx.Query(details.arg(QStringLiteral("0"), QStringLiteral("patient_data.tbOutpatient")), {id});
    ctx.SetResult(std::move(rows));
}

// BILLING..spCash_PrincipalOR, called with named parameters: @PrincipalOR in; out the
// cashier of the principal OR (@UserID), the cash and check collected (@CashAmount,
// @CheckAmount), for each of the two batches its first and last receipt number
// ("OR000101A - OR000125A"), its amount and its number of receipts (@BatchSeries1,
// @BatchAmount1, @BatchCount1, and the same for batch 2), and the whole amount (@Amount).
// Counted: the official receipts filed under the principal OR that are not cancelled.
void PrincipalOR(ProcedureContext& ctx) {
    Variant principal = ctx.Input(QStringLiteral("PrincipalOR"));
    if (principal.isNull()) principal = ctx.Arg(0);
    const QString key = principal.toText().trimmed();

    Rows owner = ctx.Query(QStringLiteral("select UserID from billing.tbCashPrincipalOR "
                                          "where PrincipalOR = ?"),
                           {Variant(key)});
    QString user = owner.empty() ? QString() : owner.at(0, QStringLiteral("UserID")).toText();

    const QString receipts =
        QStringLiteral("from billing.tbCashORMaster where PrincipalOR = ? "
                       "and ifnull(Status, '') <> 'C' and upper(substr(RefNum, 1, 2)) <> 'PR'");
    Rows totals = ctx.Query(QStringLiteral("select ifnull(sum(CashAmount), 0) as CashAmount, "
                                           "ifnull(sum(CheckAmount), 0) as CheckAmount, "
                                           "ifnull(sum(Amount), 0) as Amount, "
                                           "min(UserID) as UserID ") + receipts,
                            {Variant(key)});
    if (user.isEmpty()) user = totals.at(0, QStringLiteral("UserID")).toText();

    ctx.SetOutput(QStringLiteral("UserID"), Variant(user));
    ctx.SetOutput(QStringLiteral("CashAmount"), Variant(totals.at(0, QStringLiteral("CashAmount")).toNumber()));
    ctx.SetOutput(QStringLiteral("CheckAmount"), Variant(totals.at(0, QStringLiteral("CheckAmount")).toNumber()));
    ctx.SetOutput(QStringLiteral("Amount"), Variant(totals.at(0, QStringLiteral("Amount")).toNumber()));

    for (int batch = 1; batch <= 2; ++batch) {
        Rows b = ctx.Query(QStringLiteral("select min(RefNum) as First, max(RefNum) as Last, "
                                          "ifnull(sum(Amount), 0) as Amount, count(*) as N ") +
                               receipts + QStringLiteral(" and Batch = ?"),
                           {Variant(key), Variant(QString::number(batch))});
        const qint64 count = b.at(0, QStringLiteral("N")).toInteger();
        QString series;
        if (count > 0) {
            const QString first = b.at(0, QStringLiteral("First")).toText();
            const QString last = b.at(0, QStringLiteral("Last")).toText();
            series = first == last ? first : first + QStringLiteral(" - ") + last;
        }
        const QString n = QString::number(batch);
        ctx.SetOutput(QStringLiteral("BatchSeries") + n, Variant(series));
        ctx.SetOutput(QStringLiteral("BatchAmount") + n, Variant(b.at(0, QStringLiteral("Amount")).toNumber()));
        ctx.SetOutput(QStringLiteral("BatchCount") + n, Variant(count));
    }
}

}  // namespace

void RegisterProcedures_billing_printing(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("billing..spCash_SaveDumpTableWOPA"), &SaveDumpTableWOPA);
    registry.Add(QStringLiteral("billing..spCash_SaveChargeSlipReprinting"), &SaveChargeSlipReprinting);
    registry.Add(QStringLiteral("billing..spCash_GetORInfo"), &GetORInfo);
    registry.Add(QStringLiteral("billing..sp_Cash_GetDiscountRevenue"), &GetDiscountRevenue);
    registry.Add(QStringLiteral("billing..spCash_GetOtherInfo"), &GetOtherInfo);
    registry.Add(QStringLiteral("billing..spCash_PrincipalOR"), &PrincipalOR);
}

}  // namespace db::embedded
