// billing..spCash_SaveOR_Master: the header row of one receipt (official, temporary or
// manual), as the receipt saves send it: 33 values, or 30 from a site that sends the bank code
// in place of the receipt kind and the three receipt extras. The receipt is stamped with the
// server's time and the workstation; a receipt number already on file fails the call.

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

namespace db::embedded {
namespace {

using namespace args;

void SaveORMaster(ProcedureContext& ctx) {
    const bool bankCodeForm = ctx.ArgCount() == 30;
    if (!bankCodeForm) ExpectArgs(ctx, 33);
    const Variant refNum = Text(ctx, 0);
    if (refNum.toText().trimmed().isEmpty()) ctx.Fail(kMissingParameter, QStringLiteral("The receipt number is missing."));
    if (!ctx.Query(QStringLiteral("select 1 from billing.tbCashORMaster where RefNum = ?"), {refNum}).empty())
        ctx.Fail(2627, QStringLiteral("Violation of PRIMARY KEY constraint: receipt %1 is already on file.")
                           .arg(refNum.toText()));
    Insert(ctx, QStringLiteral("billing.tbCashORMaster"),
           {"RefNum", "CutOffDate", "Amount", "CashAmount", "CheckNum", "Bank", "CheckAmount", "PMO", "PMOAmount",
            "UserID", "IDNum", "Hospnum", "PaymentFrom", "PaymentType", "PrintType", "PaymentFor", "Shift",
            "PrincipalOR", "Batch", "CollectorID", "Particulars", "TransCode", "CheckDate", "Card", "ApprovalNum",
            "CardDate", "CardAmount", "CashTendered", "ChangeAmount", "ReceiptKind", "BankCode", "Tin",
            "BusinessStyle", "PWDID", "TransDate", "HostName"},
           {refNum,         Day(ctx, 1),    Number(ctx, 2),  Number(ctx, 3),  Text(ctx, 4),   Text(ctx, 5),
            Number(ctx, 6), Text(ctx, 7),   Number(ctx, 8),  Text(ctx, 9),    Text(ctx, 10),  Text(ctx, 11),
            Text(ctx, 12),  Text(ctx, 13),  Text(ctx, 14),   Text(ctx, 15),   Text(ctx, 16),  Text(ctx, 17),
            Text(ctx, 18),  Text(ctx, 19),  Text(ctx, 20),   Text(ctx, 21),   Text(ctx, 22),  Text(ctx, 23),
            Text(ctx, 24),  Text(ctx, 25),  Number(ctx, 26), Number(ctx, 27), Number(ctx, 28),
            bankCodeForm ? Variant(qint64(0)) : Number(ctx, 29), bankCodeForm ? Text(ctx, 29) : Variant(),
            bankCodeForm ? Variant() : Text(ctx, 30), bankCodeForm ? Variant() : Text(ctx, 31),
            bankCodeForm ? Variant() : Text(ctx, 32), Variant(ctx.Now()), Variant(ctx.HostName())});
    // The professional fees of the receipt's lines, saved before it, take its collection date.
    ctx.Exec(QStringLiteral("update billing.tbCashDoctorFee set TransDate = ? where RefNum = ? and TransDate is null"),
             {Day(ctx, 1), refNum});
    // So do the lines and the points redeemed that its save wrote before it (dated by the
    // clock then): one save, one day, whatever day the clock reads.
    const Variant moment = MomentOn(ctx, Day(ctx, 1));
    ctx.Exec(QStringLiteral("update billing.tbCashChargeSlips set TransDate = ? where RefNum = ?"), {moment, refNum});
    ctx.Exec(QStringLiteral("update billing.CardTransaction set TransDate = ? where RefNum = ? and Kind = 'R'"), {moment, refNum});
    ctx.Exec(QStringLiteral("update billing.DoctorsLoyaltyTrans set TransDate = ? where RefNum = ? and Kind = 'D'"),
             {moment, refNum});
}

}  // namespace

void RegisterProcedures_billing_ormaster(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("billing..spCash_SaveOR_Master"), &SaveORMaster);
}

}  // namespace db::embedded
