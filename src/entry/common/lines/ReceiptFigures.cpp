#include "entry/common/lines/ReceiptFigures.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/tender/Tender.h"

namespace entry {

QString ChangeShown(const QString& cashText, const QString& tenderedText) {
    if (tenderedText.trimmed().isEmpty()) return {};
    const AmountReading tendered = ReadAmount(tenderedText);
    if (!tendered.ok) return {};
    const rt::Currency cash = ParseAmount(cashText).RoundedAsShown();
    if (tendered.value < cash) return {};
    // Tendered with no cash to pay: no change is due, and the box is refused when left.
    if (cash == rt::Currency() && tendered.value > rt::Currency()) return {};
    return DisplayAmount((tendered.value - cash).RoundedAsShown());
}

ReceiptFigures WorkOutFigures(PaymentLineModel& lines, const ItemLineModel& items, const ReceiptModel& receipt) {
    ReceiptFigures out;
    const TotalsResult totals =
        RecomputeTotals(lines, items, receipt.currentRow, receipt.totals, receipt.site, receipt.rule);
    out.lineNet = totals.lineNet;
    // A receipt without a line reads as a window opened afresh: no total.
    if (receipt.totals.hospnumCashMode || AnyLineCounts(lines)) out.totalAmount = totals.totalAmount;
    if (!receipt.totals.hospnumCashMode && receipt.currentRow >= 0 && receipt.currentRow < lines.lineCount() &&
        CountsInTotal(lines.line(receipt.currentRow))) {
        const rt::Currency amount = lines.line(receipt.currentRow).Amount;
        out.itemAmount = amount < rt::Currency() ? rt::Currency() - amount : amount;
    }
    out.cashProposal = receipt.cashLessCheckAndCard
                           ? ProposeCashAmount(out.totalAmount, receipt.check, receipt.card, receipt.applied)
                           : ProposeCashAmount(out.totalAmount, QString(), QString(), receipt.applied);
    out.cashLeft = ProposeCashAmount(out.totalAmount, receipt.check, receipt.card, receipt.applied);
    const bool nothingTendered = receipt.cash.trimmed().isEmpty() && receipt.card.trimmed().isEmpty() &&
                                 receipt.check.trimmed().isEmpty() && receipt.applied.trimmed().isEmpty() &&
                                 receipt.debit.isEmpty();
    if (!nothingTendered)
        out.totalPayment = TotalPaymentText(receipt.cash, receipt.card, receipt.check,
                                            DisplayAmount(ParseAmount(receipt.applied) + ParseAmount(receipt.debit)));
    out.change = ChangeShown(receipt.cash, receipt.tendered);
    return out;
}

}  // namespace entry
