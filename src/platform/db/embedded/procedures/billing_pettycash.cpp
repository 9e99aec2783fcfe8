// Procedures of the petty-cash save:
//   Billing..spCash_Get_Existing_PettyCashNumbers  a row when the petty-cash number is used
//   Billing..spCash_SaveRefundVoucher              one line of a petty-cash refund voucher
//   Billing..sp_VEXA_SaveCharges                   the charge a petty-cash line posts
// They run inside the caller's transaction; a line refers to a voucher whose header the
// transaction wrote first, so no line stands without its voucher.

#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

namespace db::embedded {
namespace {

using namespace args;

constexpr long kPettyCashRefused = 50000;

void RequireVoucher(ProcedureContext& ctx, const QString& number) {
    if (number.isEmpty()) ctx.Fail(kMissingParameter, QStringLiteral("No petty-cash number given."));
    if (ctx.Query(QStringLiteral("select 1 from billing.tbCashPettyCash where PettyCashNumber = ?"), {Variant(number)})
            .empty())
        ctx.Fail(kPettyCashRefused, QStringLiteral("Petty-cash voucher %1 has no header.").arg(number));
}

// Billing..spCash_Get_Existing_PettyCashNumbers 'number': one row (PettyCashNumber) when a
// voucher or a voucher line carries the number.
void ExistingPettyCashNumbers(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const Variant number(ctx.Text(0).trimmed());
    ctx.SetResult(ctx.Query(QStringLiteral("select PettyCashNumber from billing.tbCashPettyCash where PettyCashNumber = ? "
                                           "union select PettyCashNumber from billing.tbCashPettyCashVoucher "
                                           "where PettyCashNumber = ? limit 1"),
                            {number, number}));
}

// Billing..spCash_SaveRefundVoucher: 14 values: 'ID', 'hospital number', 'number', 'total',
// 'debit', 'credit', 'employee', 'remarks', 'shift', 'revenue', 'date', 'payee type', 'item',
// 'payee name'.
void SaveRefundVoucher(ProcedureContext& ctx) {
    ExpectArgs(ctx, 14);
    const QString number = ctx.Text(2).trimmed();
    RequireVoucher(ctx, number);
    Insert(ctx, QStringLiteral("billing.tbCashPettyCashVoucher"),
           {"PettyCashNumber", "IDNum", "HospNum", "Total", "Debit", "Credit", "UserID", "Remarks", "Shift", "RevenueID",
            "TransDate", "PayeeType", "ItemID", "PayeeName"},
           {Variant(number), Text(ctx, 0), Text(ctx, 1), Number(ctx, 3), Number(ctx, 4), Number(ctx, 5), Text(ctx, 6),
            Text(ctx, 7), Text(ctx, 8), Text(ctx, 9), Day(ctx, 10), Text(ctx, 11), Text(ctx, 12), Text(ctx, 13)});
}

// Billing..sp_VEXA_SaveCharges: 12 values: 'patient kind', 'ID', 'hospital number', 'number',
// 'revenue', 'item', quantity, amount, 'employee', 'remarks', 'debit/credit', 'reference'.
void SaveCharges(ProcedureContext& ctx) {
    ExpectArgs(ctx, 12);
    const QString number = ctx.Text(3).trimmed();
    RequireVoucher(ctx, number);
    // Dated on the voucher's collection day (at the time now), as its header and lines are: not
    // on the clock's day when the collection date is set apart from it.
    const QDateTime now = ctx.Now();
    const QDate day = ctx.Query(QStringLiteral("select TransDate from billing.tbCashPettyCash where PettyCashNumber = ?"),
                                {Variant(number)})
                          .at(0, QStringLiteral("TransDate"))
                          .toDateTime()
                          .date();
    const Variant when(day.isValid() ? QDateTime(day, now.time()) : now);
    Insert(ctx, QStringLiteral("billing.tbCashPettyCashCharges"),
           {"PatientKind", "IDNum", "HospNum", "PettyCashNumber", "RevenueID", "ItemID", "Quantity", "Amount", "UserID",
            "Remarks", "DrCr", "Reference", "TransDate"},
           {Text(ctx, 0), Text(ctx, 1), Text(ctx, 2), Variant(number), Text(ctx, 4), Text(ctx, 5), Number(ctx, 6),
            Number(ctx, 7), Text(ctx, 8), Text(ctx, 9), Text(ctx, 10), Text(ctx, 11), when});
}

}  // namespace

void RegisterProcedures_billing_pettycash(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("Billing..spCash_Get_Existing_PettyCashNumbers"), &ExistingPettyCashNumbers);
    registry.Add(QStringLiteral("Billing..spCash_SaveRefundVoucher"), &SaveRefundVoucher);
    registry.Add(QStringLiteral("Billing..sp_VEXA_SaveCharges"), &SaveCharges);
}

}  // namespace db::embedded
