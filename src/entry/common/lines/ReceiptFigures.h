#pragma once

// The receipt being entered, as the three receipt windows keep it, and the figures its screen
// shows worked out from it alone: each line's net, the Item Amount and Sub Total of the line
// being entered, the Total Amount Of Charges, the cash proposed, the Total Payment and the
// Change. The windows show these after every step and never write a figure of their own, so
// no figure outlives the step that changed what it is worked out from.

#include "entry/common/lines/LineModels.h"
#include "entry/common/lines/LineTotals.h"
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
    // The tender boxes as they read.
    QString cash;
    QString tendered;
    QString check;
    QString card;
    // The total of the temporary receipts applied ("" on a screen without them).
    QString applied;
    // What the patient's debit card pays of the receipt, once accepted at the save ("" else).
    QString debit;
    // The cash proposed is what the check and card leave of the charges (else the whole
    // charges, the temporary receipt's rule).
    bool cashLessCheckAndCard = true;
};

struct ReceiptFigures {
    // The Item Amount of the line being entered (its amount, a credit line's as typed, without
    // its sign); none when the line being entered is no line, or its items are typed one by one.
    std::optional<rt::Currency> itemAmount;
    // The Sub Total: the net of the line being entered; none when it is no line.
    std::optional<QString> lineNet;
    // The Total Amount Of Charges; "" while no line counts (as on a window opened afresh).
    QString totalAmount;
    // The cash amount proposed ("0.00" form).
    QString cashProposal;
    // What the charges leave to the cash beyond the check, card and temporary receipts applied
    // ("0.00" form), whatever the window proposes.
    QString cashLeft;
    // The Total Payment: cash, card, check and the temporary receipts applied; "" while nothing
    // is tendered.
    QString totalPayment;
    // The Change: what is tendered beyond the cash amount; "" while the cash tendered is empty,
    // not a number, or below the cash amount.
    QString change;
};

// The figures of the receipt. The lines' nets (and the loyalty bases of the line being
// entered) are brought to the figures the total counts, in `lines`.
ReceiptFigures WorkOutFigures(PaymentLineModel& lines, const ItemLineModel& items, const ReceiptModel& receipt);

// The change as the Change box shows it, from the cash amount and the cash tendered.
QString ChangeShown(const QString& cashText, const QString& tenderedText);

}  // namespace entry
