/*
 * Decides whether the amounts typed for a receipt's payment can be accepted, and works out the
 * proposed cash, the change and the total paid. Nothing is remembered between calls: the checks
 * read a box's text, apply the limits and hand back either a refusal message or the text to show,
 * while the figure functions do arithmetic on amounts already read. The recheck made at saving
 * runs the same checks in a fixed order and stops at the first refusal.
 */
#include "entry/common/tender/Tender.h"

#include "entry/amounts/EntryAmounts.h"

#include <algorithm>

namespace entry {

namespace {

const QString kInvalidTotal = QStringLiteral("Invalid entry for Total Payment.");
const QString kTotalNotPositive = QStringLiteral("Total Payment must not be Zero or less than Zero.");

// A refused amount's message: the box's own, or the reader's when the amount is too large.
QString Refusal(const AmountReading& reading, const QString& invalid) {
    // The too-large refusal is recognised by comparing message text, so the reader's wording must
    // match AmountTooLargeMessage() exactly or the box's own message replaces it.
    return reading.message == AmountTooLargeMessage() ? reading.message : invalid;
}

// A refused text is handed back as typed; only an accepted one is rewritten in display form.
TenderCheck CheckAmount(const QString& text) {
    const AmountReading reading = ReadAmount(text);
    if (!reading.ok) return {false, Refusal(reading, kInvalidTotal), text};
    const rt::Currency value = reading.value;
    if (value <= rt::Currency()) return {false, kTotalNotPositive, text};
    return {true, QString(), DisplayAmount(value)};
}

}  // namespace

TenderCheck CheckTenderAmount(const QString& text) {
    if (text.trimmed().isEmpty()) return {true, QString(), text};
    return CheckAmount(text);
}

TenderCheck CheckTypedTotal(const QString& text) { return CheckAmount(text); }

TenderCheck CheckCashAmount(const QString& text) {
    if (text.trimmed().isEmpty()) return {true, QString(), text};
    const AmountReading reading = ReadAmount(text);
    if (!reading.ok) return {false, Refusal(reading, QStringLiteral("Invalid entry for Cash Amount.")), text};
    // Zero passes here, unlike in CheckAmount, since other tenders may pay the whole receipt.
    if (reading.value < rt::Currency()) return {false, QStringLiteral("Cash Amount must not be less than Zero."), text};
    return {true, QString(), text};
}

std::optional<QString> CardAmountWithoutCardMessage(const QString& cardText, rt::Currency cardAmount) {
    // Any amount other than exactly zero needs a card, a negative one included.
    if (!cardText.trimmed().isEmpty() || cardAmount == rt::Currency()) return std::nullopt;
    return QStringLiteral("Please choose the Card the Card Amount was paid by.");
}

QString DepositProposal(const QString& billText) {
    return ParseAmount(billText) > rt::Currency() ? billText : QString();
}

// Total 100, check 30, card 20 and applied 60 leave 50 before the receipts and -10 after them, so
// 0 is proposed. Total 100, check 120 and applied 10 leave -20 before the receipts, and -20 is
// returned rather than -30: an excess of check or card still shows as a negative, but the receipts
// never deepen it.
rt::Currency ProposeCashAmount(rt::Currency total, rt::Currency check, rt::Currency card, rt::Currency applied) {
    const rt::Currency beforeApplied = total - (check + card);
    const rt::Currency cash = beforeApplied - applied;
    // Temporary receipts above what is left to pay take nothing more in cash (their money was
    // taken on them): the proposal stops at 0.00, never below.
    if (cash < rt::Currency() && applied > rt::Currency()) return std::min(beforeApplied, rt::Currency()).RoundedAsShown();
    return cash.RoundedAsShown();
}

QString ProposeCashTendered(const QString& tenderedText, const QString& cashText) {
    if (!tenderedText.trimmed().isEmpty()) return tenderedText;
    return cashText;
}

TenderedCheck CheckCashTendered(const QString& tenderedText, const QString& cashText) {
    TenderedCheck r;
    const AmountReading reading = ReadAmount(tenderedText);
    if (!reading.ok) {
        r.ok = false;
        r.message = Refusal(reading, QStringLiteral("Invalid entry for Cash Tendered."));
        return r;
    }
    const rt::Currency tendered = ParseAmount(tenderedText);
    const rt::Currency cash = ParseAmount(cashText);
    // Tested ahead of the comparison with the cash: 0 tendered against 80 fails both tests, and
    // the order decides which message is given.
    if (tendered <= rt::Currency() && cash > rt::Currency()) {
        r.ok = false;
        r.message = QStringLiteral("Cash Tendered must not be Zero or less than Zero.");
        return r;
    }
    if (cash > tendered) {
        r.ok = false;
        r.message = QStringLiteral("Cash Tendered must not be lesser than the Cash Amount.");
        return r;
    }
    // Nothing paid in cash takes no cash and gives no change.
    if (cash.RoundedAsShown() == rt::Currency() && tendered > rt::Currency()) {
        r.ok = false;
        r.message = NoCashTenderedMessage();
        return r;
    }
    // Cash 80 with 100 tendered reaches this point and gives a change of 20; 0 against 0 passes
    // too, with a change of 0.
    r.text = DisplayAmount(tendered);
    // The cash amount as its "0.00" text reads.
    r.change = (tendered - cash.RoundedAsShown()).RoundedAsShown();
    r.changeText = DisplayAmount(r.change);
    return r;
}

QString NoCashTenderedMessage() {
    return QStringLiteral("There is no Cash Amount to pay: Cash Tendered must be 0.00.");
}

rt::Currency ChangeDue(const rt::BoxAmount& cash, const rt::BoxAmount& tendered) {
    if (tendered.blank) return {};
    // No cash: no change, whatever the tendered box holds (the save's checks refuse it).
    if (cash.value.RoundedAsShown() == rt::Currency()) return {};
    const rt::Currency change = tendered.value - cash.value;
    // Nothing is refused here, so 50 tendered against a cash of 80 gives 0 and not -30.
    return change > rt::Currency() ? change.RoundedAsShown() : rt::Currency();
}

// The no-cash refusal is let through by comparing its text, so CheckCashTendered must go on taking
// that message from NoCashTenderedMessage().
TenderRecheck RecheckTender(const QString& checkText, const QString& cardText, const QString& cashText,
                            const QString& tenderedText) {
    if (const TenderCheck c = CheckTenderAmount(checkText); !c.ok) return {TenderBox::Check, c.message};
    if (const TenderCheck c = CheckTenderAmount(cardText); !c.ok) return {TenderBox::Card, c.message};
    // A tendered with no cash to pay is the save checks' to refuse, once the totals and the mode
    // of payment are checked.
    if (!tenderedText.trimmed().isEmpty())
        if (const TenderedCheck t = CheckCashTendered(tenderedText, cashText); !t.ok && t.message != NoCashTenderedMessage())
            return {TenderBox::CashTendered, t.message};
    return {};
}

rt::Currency ProposedCash(bool lessCheckAndCard, rt::Currency total, rt::Currency check, rt::Currency card,
                          rt::Currency applied) {
    // Passing zero for check and card keeps the stop at 0.00 in both cases. With total 100, check
    // 30 and applied 20, the proposal is 50 when the check is taken off and 80 when it is not.
    return lessCheckAndCard ? ProposeCashAmount(total, check, card, applied)
                            : ProposeCashAmount(total, rt::Currency(), rt::Currency(), applied);
}

rt::Currency TotalPayment(rt::Currency cash, rt::Currency card, rt::Currency check, rt::Currency applied) {
    return cash + card + check + applied;
}

}  // namespace entry
