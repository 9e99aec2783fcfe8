// Procedures of the charge-slip posting:
//   billing..spCash_MarkChargeSlip   a billing charge slip paid by a receipt
// Every value is checked before anything is stored.

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

namespace db::embedded {
namespace {

using namespace args;

constexpr long kSlipRefused = 50000;

// billing..spCash_MarkChargeSlip 'slip number','receipt number': every charge of the slip is
// paid by the receipt. Marking it again for the same receipt changes nothing; a slip not on
// file, revoked, or paid by another receipt refuses the call.
void MarkChargeSlip(ProcedureContext& ctx) {
    ExpectArgs(ctx, 2);
    const QString slip = ctx.Text(0);
    const QString refNum = ctx.Text(1);
    const Rows charges = ctx.Query(
        QStringLiteral("select ifnull(Revoked, 0) as Revoked, ifnull(RecordStatus, '') as RecordStatus, "
                       "ifnull(ORNumber, '') as ORNumber from billing.tbBillChargeSlip where RefNum = ?"),
        {Variant(slip)});
    if (charges.empty()) ctx.Fail(kSlipRefused, QStringLiteral("Charge slip %1 is not on file.").arg(slip));
    for (std::size_t i = 0; i < charges.size(); ++i) {
        if (charges.at(i, QStringLiteral("Revoked")).toText().trimmed() != QLatin1String("0"))
            ctx.Fail(kSlipRefused, QStringLiteral("Charge slip %1 was revoked.").arg(slip));
        const QString status = charges.at(i, QStringLiteral("RecordStatus")).toText().trimmed().toUpper();
        const QString paidBy = charges.at(i, QStringLiteral("ORNumber")).toText().trimmed();
        if (status == QLatin1String("P") && paidBy.compare(refNum.trimmed(), Qt::CaseInsensitive) != 0)
            ctx.Fail(kSlipRefused, QStringLiteral("Charge slip %1 is already paid by %2.").arg(slip, paidBy));
    }
    ctx.Exec(QStringLiteral("update billing.tbBillChargeSlip set RecordStatus = 'P', ORNumber = ?, PaidDate = ? "
                            "where RefNum = ? and ifnull(RecordStatus, '') <> 'P'"),
             {Variant(refNum), Variant(ctx.Now()), Variant(slip)});
}

}  // namespace

void RegisterProcedures_billing_chargeslips(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("billing..spCash_MarkChargeSlip"), &MarkChargeSlip);
}

}  // namespace db::embedded
