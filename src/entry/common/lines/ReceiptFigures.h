#pragma once

// The receipt being entered, as the three receipt windows keep it, and the figures its screen
// shows worked out from it alone: each line's net, the Item Amount and Sub Total of the line
// being entered, the Total Amount Of Charges, the cash proposed, the Total Payment and the
// Change. The windows show these after every step and never write a figure of their own, so
// no figure outlives the step that changed what it is worked out from.

#include "entry/common/lines/LineModels.h"
#include "entry/common/lines/LineTotals.h"
#include "platform/runtime/AmountReader.h"
#include "platform/runtime/Currency.h"
#include "session/Site.h"

#include <QString>

#include <optional>

namespace entry {

// What the figures are worked out from besides the lines and items: the line being entered,
// the window's totals rule, and the tender as typed.
struct ReceiptModel {
    // The payment line the line fields edit (model row).
    int currentRow = 0;
    TotalsInputs totals;
    TotalsRule rule = TotalsRule::Full;
    session::Site site;
    // The tender boxes as they read (rt::ReadBox).
    rt::BoxAmount cash;
    rt::BoxAmount tendered;
    rt::BoxAmount check;
    rt::BoxAmount card;
    // The total of the temporary receipts applied (blank on a screen without them).
    rt::BoxAmount applied;
    // What the patient's debit card pays of the receipt, once accepted at the save.
    std::optional<rt::Currency> debit;
    // The cash proposed is what the check and card leave of the charges (else the whole
    // charges, the temporary receipt's rule): the window's tender rule (TenderRules).
    bool cashLessCheckAndCard = true;
};

struct ReceiptFigures {
    // The Item Amount of the line being entered (its amount, a credit line's as typed, without
    // its sign); none when the line being entered is no line, or its items are typed one by one.
    std::optional<rt::Currency> itemAmount;
    // The Sub Total: the net of the line being entered; none when it is no line.
    std::optional<rt::Currency> lineNet;
    // The Total Amount Of Charges; none while no line counts (as on a window opened afresh).
    std::optional<rt::Currency> totalAmount;
    // The cash amount proposed, to the cent.
    rt::Currency cashProposal;
    // What the charges leave to the cash beyond the check, card and temporary receipts applied,
    // to the cent, whatever the window proposes.
    rt::Currency cashLeft;
    // The Total Payment: cash, card, check and the temporary receipts applied; none while
    // nothing is tendered.
    std::optional<rt::Currency> totalPayment;
    // The Change: what is tendered beyond the cash amount; none while the cash tendered is
    // empty, not a number, or below the cash amount.
    std::optional<rt::Currency> change;
};

// The figures of the receipt. The lines' nets (and the loyalty bases of the line being
// entered) are brought to the figures the total counts, in `lines`.
ReceiptFigures WorkOutFigures(PaymentLineModel& lines, const ItemLineModel& items, const ReceiptModel& receipt);

// The change the Change box shows, from the cash amount and the cash tendered as read.
std::optional<rt::Currency> ChangeShown(const rt::BoxAmount& cash, const rt::BoxAmount& tendered);

}  // namespace entry
