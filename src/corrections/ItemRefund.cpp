/*
 * Checks whether a receipt may be refunded and posts the refund of its listed items. Post works in
 * three stages inside RunCorrection: each line is reversed and its item revoked, the lines are
 * meanwhile summed by charge slip, and then the slips and at last the receipt itself are lowered
 * by those sums. Walk-in lines are reversed as cash transactions under the receipt's own number,
 * other lines as payment rows under an adjustment number derived from it. Reversal rows carry
 * negative amounts, while the slip sums and the deduction commands work with positive ones.
 */
#include "corrections/ItemRefund.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/ProRated.h"
#include "platform/runtime/Runtime.h"
#include "receipts/clsOfficialReceipt.h"
#include "receipts/commands/StockCard.h"
#include "receipts/commands/StoredProcs.h"

#include <algorithm>
#include <cmath>

namespace corrections {

namespace {

// The refunded totals of one charge slip, in the order the slips first appear.
struct SlipRefund {
    // The key by which lines are gathered. Amount, discount and net add up over the lines, while
    // the three texts at the end come from the first line of the slip.
    QString slip;
    rt::Currency amount;
    rt::Currency discount;
    rt::Currency net;
    QString idNum;
    QString discountType;
    QString referenceCode;
};

// A grid amount ("1,234.50") as an amount; a quantity cell as a number.
rt::Currency AmountOf(const QString& text) { return rt::CCur(rt::ToDouble(text.trimmed())); }
double QuantityOf(const QString& text) { return rt::ToDouble(text.trimmed()); }

QString Fixed2(rt::Currency value) { return value.ShownText(); }

// A numeric idNum such as 12345 gives "I"; "CASH" and other text that is not a number give "O".
QString PatientTypeOf(const QString& idNum) { return rt::IsNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O"); }

// What the sale carded of the item on the receipt: quantity and amount of its stock cards
// that nothing took back.
struct Carded {
    double quantity = 0;
    rt::Currency amount;
};
// Sums over all matching cards of the item, so an item sold on two cards is taken back at their
// average price. Without a matching card both sums are 0, which the caller takes as nothing to
// return.
Carded SaleCard(db::Connection& save, const QString& number, const QString& item) {
    Carded c;
    db::Recordset rs = save.Execute(QStringLiteral("select isnull(sum(Quantity), 0) as Quantity, isnull(sum(Amount), 0) as Amount "
                                                   "from INVENTORY..tbInvStockCard where RefNum = ") +
                                    db::Quote(number) + QStringLiteral(" and ItemID = ") + db::Quote(item) +
                                    QStringLiteral(" and Quantity > 0 and ReversalOf is null"));
    if (!rs.Eof()) {
        c.quantity = rs.Number(QStringLiteral("Quantity"));
        c.amount = rt::CCur(rs.Number(QStringLiteral("Amount")));
    }
    rs.Close();
    return c;
}

}  // namespace

QString ItemRefund::Completed(const QString& typed) {
    // Typing 1234 gives OR0001234; anything that is not a number is returned as typed.
    if (rt::IsNumeric(typed)) return QStringLiteral("OR") + rt::Format(rt::ToDouble(typed), QStringLiteral("0000000"));
    return typed;
}

ItemRefund::Check ItemRefund::CheckReceipt(const clsOfficialReceipt& receipt, const QString& employeeCode,
                                           const QDate& collectionDate) {
    // The order decides which reason is told: a receipt that was not loaded has no number, so this
    // test must come before its user and date are judged.
    if (receipt.RefNum().isEmpty()) return Check::NotOnFile;
    if (receipt.UserID() != employeeCode) return Check::NotOwn;
    const QDateTime cutOff = rt::ToDate(receipt.CutOffDate());
    // A cut-off date that is missing or unreadable counts as reported, so doubt leads to refusal.
    // Only the day is compared, not the time.
    if (!cutOff.isValid() || cutOff.date() != collectionDate) return Check::Reported;
    return Check::Accepted;
}

QString ItemRefund::RefusalText(Check check) {
    switch (check) {
    case Check::NotOnFile: return QStringLiteral("The receipt is not on file.");
    case Check::NotOwn: return QStringLiteral("You are only allowed to adjust your own receipts.");
    case Check::Reported: return QStringLiteral("The receipt is already reported.");
    case Check::Accepted: break;
    }
    return QString();
}

QString ItemRefund::AdjustmentNumber(const QString& number) {
    QString adjusted = number;
    // OR0001234 becomes AS0001234. The match is case-sensitive, and a number without "OR" comes
    // back unchanged.
    adjusted.replace(QLatin1String("OR"), QLatin1String("AS"));
    return adjusted;
}

QString ItemRefund::RevokeCommand(const QString& assessID, const QString& number, const QDate& collectionDate) {
    // CollectionDayArgument is joined straight after the closing apostrophe, here and in the two
    // deduct commands, so it has to bring its own separator.
    return QStringLiteral("BILLING..spCash_RevokePaidItem '") + db::Escape(assessID) + QStringLiteral("','") +
           db::Escape(number) + QLatin1Char('\'') + CollectionDayArgument(collectionDate);
}

QString ItemRefund::DeductSlipCommand(const QString& number, const QString& slip, rt::Currency amount,
                                      rt::Currency discount, rt::Currency net, const QDate& collectionDate) {
    // Expects the sums to take off as positive figures, as Post gathers them for the slip.
    return QStringLiteral("BILLING..spCash_DeductChargeSlips '") + db::Escape(number) + QStringLiteral("','") +
           db::Escape(slip) + QStringLiteral("','") + Fixed2(amount) + QStringLiteral("','") + Fixed2(discount) +
           QStringLiteral("','") + Fixed2(net) + QLatin1Char('\'') + CollectionDayArgument(collectionDate);
}

QString ItemRefund::DeductReceiptCommand(const QString& number, rt::Currency total, const QDate& collectionDate) {
    return QStringLiteral("BILLING..spCash_DeductORMaster '") + db::Escape(number) + QStringLiteral("','") + Fixed2(total) +
           QLatin1Char('\'') + CollectionDayArgument(collectionDate);
}

rt::Currency ItemRefund::Total(const std::vector<RefundItemLine>& lines) {
    // Each net is rounded as shown before it is added, so the total agrees with the figures the
    // user sees. Lines without a charge slip or with a net that is not a number are left out.
    rt::Currency total;
    for (const RefundItemLine& l : lines)
        if (!l.chargeSlip.isEmpty() && rt::IsNumeric(l.net)) total += AmountOf(l.net).RoundedAsShown();
    return total;
}

QString ItemRefund::Refusal(const Posting& posting) {
    // One line with a charge slip is enough; Post skips the others by the same test.
    for (const RefundItemLine& l : posting.lines)
        if (!l.chargeSlip.isEmpty()) return QString();
    return QStringLiteral("No item is listed for refund.");
}

CorrectionOutcome ItemRefund::Post(const Posting& p, db::Connection own) {
    const QString refusal = Refusal(p);
    if (!refusal.isEmpty()) {
        CorrectionOutcome refused;
        refused.error = {0, QStringLiteral("Refund"), refusal};
        return refused;
    }
    return RunCorrection(own, [&p](db::Connection& save, CorrectionOutcome&) {
        const QString number = p.number;
        const QString adjustment = AdjustmentNumber(number);
        const QString collectionDate = p.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));
        // Read once, so the stock cards of one refund all carry the same time.
        const QDateTime serverTime = StockCard::ServerTime(save);
        std::vector<SlipRefund> slips;

        // The values every payment row of the refund shares.
        auto paymentRow = [&](const QString& idNum) {
            StoredProcs::PaymentDiscountValues v;
            v.PaymentFrom = p.payor;
            v.UserID = p.employeeCode;
            v.TransDate = collectionDate;
            v.PayorID = QStringLiteral("CASH");
            v.PatientType = PatientTypeOf(idNum);
            // The default is the receipt's number, which the slip rows keep; the rows of single
            // items replace it with the adjustment number.
            v.RefNum = number;
            v.PaymentCode = p.payMode;
            v.IDNum = idNum;
            v.WTaxFlag = QStringLiteral("N");
            v.PFFlag = QStringLiteral("N");
            return v;
        };
        // The stock card that takes back what the sale carded of the item, its part of the
        // sale's amount for the units refunded (1 of 3 units of 100.00 takes back 33.33);
        // nothing when the sale carded none.
        auto stockCard = [&](const RefundItemLine& l, const QString& document, double quantity, const QString& discountType,
                             const QString& paymentType, bool discounted, rt::Currency itemDiscount) {
            if (l.locationID.isEmpty() || l.itemID.isEmpty()) return;
            const Carded sale = SaleCard(save, number, l.itemID);
            // Leaving here also keeps the division below away from a quantity of zero.
            if (sale.quantity <= 0) return;
            // The quantity arrives negative, so its size is used for the share and the sign is put
            // on the result; quantity and amount on the card are then both negative.
            const rt::Currency amount = -rt::ProRated(sale.amount, std::abs(quantity), sale.quantity);
            save.Execute(StockCard::BuildSaveToStockCardCommand(l.revenueID, l.itemID, document, quantity, amount,
                                                                p.employeeCode, l.locationID, discountType, paymentType,
                                                                discounted, l.chargeSlip, itemDiscount, serverTime,
                                                                p.employeeCode, save));
        };

        for (const RefundItemLine& l : p.lines) {
            if (l.chargeSlip.isEmpty()) continue;
            // The list holds positive figures. Amount, net and quantity are turned negative, while
            // the discount stays positive because giving it back works the other way: 1000 less
            // 100 gives -1000, 100 and -900.
            const rt::Currency amount = -AmountOf(l.amount);
            const rt::Currency discount = AmountOf(l.discount);
            const rt::Currency net = -AmountOf(l.net);
            const double quantity = -QuantityOf(l.quantity);
            // A copy, as the walk-in branch may fill it in; the filled value then also reaches the
            // slip's entry below.
            QString discountType = l.discountType;
            if (l.IsWalkIn()) {
                save.Execute(StoredProcs::BuildSaveToCashTransCommand(
                    l.revenueID, number, p.collectionDate, amount, static_cast<float>(quantity), p.employeeCode,
                    l.itemID, l.sourceID, l.requestDocID, l.assessID, l.referenceCode, discountType, net, QString(), QString(),
                    QString(), false));
                stockCard(l, number, quantity, discountType, QStringLiteral("CASH"), false, discount);
                // Judged in shown cents, so a discount that would show as 0.00 writes no row.
                if (discount.ShownCents() != 0) {
                    // Set after the stock card is written, so that card still gets the line's own,
                    // empty type.
                    if (discountType.isEmpty()) discountType = QStringLiteral("SE");
                    // The discount has a row of its own, with the discount type where the item's
                    // row has its revenue, and with no item, quantity or net.
                    save.Execute(StoredProcs::BuildSaveToCashTransCommand(
                        discountType, number, p.collectionDate, discount, 0, p.employeeCode, QString(), l.sourceID,
                        l.requestDocID, l.assessID, l.referenceCode, QString(), rt::Currency(), QString(), QString(), QString(), false));
                }
            } else {
                StoredProcs::PaymentDiscountValues v = paymentRow(l.idNum);
                v.Amount = amount;
                // Revenue "MD" is posted with "P", every other revenue with "D".
                v.DrCr = l.revenueID == QLatin1String("MD") ? QStringLiteral("P") : QStringLiteral("D");
                v.PayorID = QStringLiteral("CASH");
                v.Code = l.revenueID;
                v.ItemID = l.itemID;
                v.RefNum = adjustment;
                v.SlipNum = l.chargeSlip;
                v.Quantity = quantity;
                v.DiscountCode = discountType;
                v.NetAmount = net;
                save.Execute(StoredProcs::BuildSavePaymentDiscountCommand(v));
                // Unlike the walk-in card, this one gives the idNum instead of "CASH" and just
                // flags that there was a discount, passing zero as its amount.
                stockCard(l, adjustment, quantity, discountType, l.idNum, discount.ShownCents() != 0, rt::Currency());
            }

            auto slip = std::find_if(slips.begin(), slips.end(), [&](const SlipRefund& s) { return s.slip == l.chargeSlip; });
            if (slip != slips.end()) {
                // The minus signs turn the reversal figures positive again. Lines of 1000/100/900
                // and 500/0/500 on one slip add up to 1500/100/1400.
                slip->amount += -amount;
                slip->discount += discount;
                slip->net += -net;
            } else {
                slips.push_back({l.chargeSlip, -amount, discount, -net, l.idNum, discountType, l.referenceCode});
            }
            // Uses the receipt's number for both kinds of line, even where the payment row went
            // under the adjustment number.
            save.Execute(RevokeCommand(l.assessID, number, p.collectionDate));
        }

        rt::Currency total;
        for (const SlipRefund& s : slips) {
            // A slip whose amount comes to zero cents is passed over whole: no deduction, no rows,
            // and its net is not added to the total.
            if (s.amount.ShownCents() == 0) continue;
            save.Execute(DeductSlipCommand(number, s.slip, s.amount, s.discount, s.net, p.collectionDate));
            // Slips with "CASH" as idNum need just the deduction; others also get the three
            // payment rows below.
            if (s.idNum != QLatin1String("CASH")) {
                auto slipRow = [&](rt::Currency value, const QString& drCr, const QString& code, const QString& patientType,
                                   const QString& idNum) {
                    // Starts from the shared values and overrides what differs; the patient type
                    // is set again because the last row is booked under another one.
                    StoredProcs::PaymentDiscountValues v = paymentRow(s.idNum);
                    v.Amount = value;
                    v.DrCr = drCr;
                    v.AccountRef = s.referenceCode;
                    v.Code = code;
                    v.PatientType = patientType;
                    v.SlipNum = s.slip;
                    v.IDNum = idNum;
                    save.Execute(StoredProcs::BuildSavePaymentDiscountCommand(v));
                };
                const QString type = PatientTypeOf(s.idNum);
                // For a slip of 1500/100/1400 the rows are -1400 as "CB", 100 under the slip's
                // discount type and -100 as "IN". The last is booked to "CASH" with type "O"
                // instead of to the patient, so the two discount rows cancel out.
                slipRow(-s.net, QStringLiteral("C"), QStringLiteral("CB"), type, s.idNum);
                slipRow(s.discount, QStringLiteral("D"), s.discountType, type, s.idNum);
                slipRow(-s.discount, QStringLiteral("D"), QStringLiteral("IN"), QStringLiteral("O"), QStringLiteral("CASH"));
            }
            total += s.net;
        }
        // Runs last because it needs the nets of all slips deducted above; the total is positive,
        // as the command takes it off the receipt.
        save.Execute(DeductReceiptCommand(number, total, p.collectionDate));
    });
}

}  // namespace corrections
