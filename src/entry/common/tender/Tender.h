#pragma once

// The tender rules of a receipt: the card, check and typed-total amount checks, the proposed
// cash amount and cash tendered, the cash-tendered check with the change, and the change due
// of a receipt whatever the cashier skipped. The checks take a box's text, as typed; the
// figures take amounts.

#include "platform/runtime/AmountReader.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <optional>

namespace entry {

// The outcome of a box's check: refused with a message (exclamation icon, application
// title), or accepted, with the box's new text.
struct TenderCheck {
    bool ok = true;
    QString message;   // the refusal's message
    QString text;      // the box's text after an accepted check
};

// The card amount, the check amount: an empty (blank) box passes unchanged; otherwise the
// text must be a number above 0 and is rewritten in the display form.
TenderCheck CheckTenderAmount(const QString& text);
// The typed total of charges (deposits, partial payments): the same, but an empty box is
// refused as not numeric.
TenderCheck CheckTypedTotal(const QString& text);

// The cash amount proposed when the cash box gets the focus: total charges less check and
// card, and less the temporary receipts applied (their money was taken on them, in their own
// tender), to the cent as its box shows it. Temporary receipts above what is left bring it down
// to 0.00 at most.
rt::Currency ProposeCashAmount(rt::Currency total, rt::Currency check, rt::Currency card,
                               rt::Currency applied = rt::Currency());
// The cash amount a window proposes: what the check, card and temporary receipts applied leave
// of the charges (ProposeCashAmount) where the window takes the check and card off
// (`lessCheckAndCard`), else what the temporary receipts applied leave (the temporary
// receipt's rule). The one working-out of the proposal, for the figures and the cash box alike.
rt::Currency ProposedCash(bool lessCheckAndCard, rt::Currency total, rt::Currency check, rt::Currency card,
                          rt::Currency applied);

// The cash amount left: an empty box passes (nothing paid in cash); otherwise the text must
// be a number, 0 or more (with check and card above the charges a negative cash amount would
// balance the total payment). The box keeps its text.
TenderCheck CheckCashAmount(const QString& text);

// The cash tendered proposed when its box gets the focus: the box's own text when it holds
// one, else the cash amount (what is taken now; the temporary receipts applied were tendered
// when they were paid).
QString ProposeCashTendered(const QString& tenderedText, const QString& cashText);

struct TenderedCheck {
    bool ok = true;
    QString message;
    QString text;        // the tendered box, display form
    QString changeText;  // the change box, display form
    rt::Currency change; // rounded to the cent
};

// The cash tendered: numeric, above 0 when there is cash to pay, not below the cash amount,
// and 0 when there is none (a receipt paid by check or card takes no cash and gives no change);
// the change is tendered less cash.
TenderedCheck CheckCashTendered(const QString& tenderedText, const QString& cashText);
// The refusal of a cash tendered above 0 with no cash amount to pay.
QString NoCashTenderedMessage();

// The change due on a receipt being saved, from the boxes as read: tendered less cash,
// rounded to the cent. A tendered box left empty (the cashier skipped it) means the exact
// cash was handed over: no change. Never the change of an earlier receipt.
rt::Currency ChangeDue(const rt::BoxAmount& cash, const rt::BoxAmount& tendered);

// The tender boxes checked again when the receipt is saved, as leaving each checks it, so that
// a receipt never stores a tender its boxes refuse: the check amount and the card amount, then
// the cash tendered when one is typed (an empty one is the save checks' to refuse, after the
// totals: SaveChecks). The first refused box, with its message; TenderBox::None when every box
// passes.
enum class TenderBox { None, Check, Card, CashTendered };
struct TenderRecheck {
    TenderBox box = TenderBox::None;
    QString message;
};
TenderRecheck RecheckTender(const QString& checkText, const QString& cardText, const QString& cashText,
                            const QString& tenderedText);

// A card amount is money paid by a card: with an amount above 0 and no card chosen the card
// report could not place it. The refusal's message; none when a card is chosen or no amount.
std::optional<QString> CardAmountWithoutCardMessage(const QString& cardText, rt::Currency cardAmount);

// The total payment: cash + card + check, and the temporary receipts applied.
rt::Currency TotalPayment(rt::Currency cash, rt::Currency card, rt::Currency check,
                          rt::Currency applied = rt::Currency());

// The deposit proposed from a patient's bill as shown: the bill when something is owed, else
// nothing (a bill the deposits already cover is no deposit to propose).
QString DepositProposal(const QString& billText);

}  // namespace entry
