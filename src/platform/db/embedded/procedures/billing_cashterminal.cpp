// The cashier's receipt-terminal row: the receipt series, suffixes, principal OR, batch,
// cashier name, receipt form and shift that the shift-start dialog and every receipt save
// write back.

#include "platform/db/embedded/Procedure.h"

namespace db::embedded {

namespace {

// billing..spCash_UpdateReceipt3 'employee', 'ORFrom', 'ORTo', 'next OR', 'OR suffix',
//   'principal OR', 'batch', 'cashier name', 'receipt type', 'next PR', 'next diagnostic',
//   'next manual OR', 'manual suffix', 'next VAT OR', 'VAT suffix', 'shift'
// Writes (or creates) the cashier's row. The receipt saves send an empty shift: the shift of
// the row is then kept. Number texts are stored without surrounding blanks.
void UpdateReceipt3(ProcedureContext& ctx) {
    const QString terminal = ctx.Text(0).trimmed();
    if (terminal.isEmpty()) ctx.Fail(50001, QStringLiteral("spCash_UpdateReceipt3: no employee code given"));
    auto text = [&](int i) { return Variant(ctx.Text(i).trimmed()); };
    const QString shift = ctx.Text(15).trimmed();
    const std::vector<Variant> params = {
        Variant(terminal),
        Variant(static_cast<qint64>(ctx.Number(1))),
        Variant(static_cast<qint64>(ctx.Number(2))),
        text(3), text(4), text(5), text(6), Variant(ctx.Text(7)), text(8), text(9), text(10),
        text(11), text(12), text(13), text(14),
        shift.isEmpty() ? Variant() : Variant(shift),
        Variant(ctx.Now()),
        Variant(ctx.HostName()),
    };
    ctx.Exec(QStringLiteral(
        "insert into billing.tbCashReceiptTerminal (TerminalID, ORFrom, ORTo, ORNumber, Suffix, "
        "PrinORNumber, Batch, CashierName, ReceiptType, PRNumber, DiagnosticNumber, "
        "ManualORNumber, ManualSuffix, ORNumberV, SuffixV, Shift, UpdatedAt, UpdatedFrom) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "on conflict (TerminalID) do update set ORFrom = excluded.ORFrom, ORTo = excluded.ORTo, "
        "ORNumber = excluded.ORNumber, Suffix = excluded.Suffix, "
        "PrinORNumber = excluded.PrinORNumber, Batch = excluded.Batch, "
        "CashierName = excluded.CashierName, ReceiptType = excluded.ReceiptType, "
        "PRNumber = excluded.PRNumber, DiagnosticNumber = excluded.DiagnosticNumber, "
        "ManualORNumber = excluded.ManualORNumber, ManualSuffix = excluded.ManualSuffix, "
        "ORNumberV = excluded.ORNumberV, SuffixV = excluded.SuffixV, "
        "Shift = coalesce(excluded.Shift, tbCashReceiptTerminal.Shift), "
        "UpdatedAt = excluded.UpdatedAt, UpdatedFrom = excluded.UpdatedFrom"),
        params);
}

}  // namespace

void RegisterProcedures_billing_cashterminal(ProcedureRegistry& r) {
    r.Add(QStringLiteral("billing..spCash_UpdateReceipt3"), &UpdateReceipt3);
}

}  // namespace db::embedded
