/*
 * Derives a receipt's displayed figures in one pass from its lines, items and tender boxes. The
 * totals are recomputed first, which also updates the lines; the charges then feed the cash
 * proposal, while payment and change come from the tender boxes alone. An empty optional means the
 * figure has nothing to show, which differs from zero.
 */
#include "entry/common/lines/ReceiptFigures.h"

#include "entry/common/tender/Tender.h"

namespace entry {

std::optional<rt::Currency> ChangeShown(const rt::BoxAmount& cash, const rt::BoxAmount& tendered) {
    if (tendered.blank || !tendered.Readable()) return std::nullopt;
    // Compared at the precision shown, so a hidden fraction of the cash cannot make an exact
    // tender look short. Cash 150 with 200 tendered gives 50; 150 tendered gives 0, not none.
    const rt::Currency cashShown = cash.value.RoundedAsShown();
    if (tendered.value < cashShown) return std::nullopt;
    // Tendered with no cash to pay: no change is due, and the box is refused when left.
    if (cashShown == rt::Currency() && tendered.value > rt::Currency()) return std::nullopt;
    return (tendered.value - cashShown).RoundedAsShown();
}

ReceiptFigures WorkOutFigures(PaymentLineModel& lines, const ItemLineModel& items, const ReceiptModel& receipt) {
    ReceiptFigures out;
    const TotalsResult totals =
        RecomputeTotals(lines, items, receipt.currentRow, receipt.totals, receipt.site, receipt.rule);
    out.lineNet = totals.lineNet;
    // A receipt without a line reads as a window opened afresh: no total.
    if (receipt.totals.hospnumCashMode || AnyLineCounts(lines)) out.totalAmount = totals.totalAmount;
    // The row bounds are tested before the line is read, as currentRow may point outside the
    // model.
    if (!receipt.totals.hospnumCashMode && receipt.currentRow >= 0 && receipt.currentRow < lines.lineCount() &&
        CountsInTotal(lines.line(receipt.currentRow))) {
        const rt::Currency amount = lines.line(receipt.currentRow).Amount;
        out.itemAmount = amount < rt::Currency() ? rt::Currency() - amount : amount;
    }
    // Without a total the charges count as 0 in both cash figures.
    const rt::Currency charges = out.totalAmount.value_or(rt::Currency());
    out.cashLeft = ProposeCashAmount(charges, receipt.check.value, receipt.card.value, receipt.applied.value);
    out.cashProposal = receipt.cashLessCheckAndCard
                           ? out.cashLeft
                           : ProposedCash(false, charges, receipt.check.value, receipt.card.value, receipt.applied.value);
    // A typed 0 is not blank, so it yields a Total Payment of 0; the tendered box plays no part.
    const bool nothingTendered = receipt.cash.blank && receipt.card.blank && receipt.check.blank &&
                                 receipt.applied.blank && !receipt.debit;
    if (!nothingTendered)
        out.totalPayment = TotalPayment(receipt.cash.value, receipt.card.value, receipt.check.value,
                                        receipt.applied.value + receipt.debit.value_or(rt::Currency()));
    out.change = ChangeShown(receipt.cash, receipt.tendered);
    return out;
}

}  // namespace entry
