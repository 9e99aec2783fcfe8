#pragma once

// The items a receipt sold, as the corrections take them back one by one: each item of a slip
// or assessment the receipt paid (its request row, with its own quantity, gross, discount and
// net) under the receipt's line of that slip, and every other line of the receipt as one item
// of its own. What has been taken back of an item is the reversal record's rows of its line
// and item; the last quantity of an item takes what is left of it, so the returns of an item
// always add up to what it paid.

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"

#include <QString>

#include <vector>

namespace db::embedded {

struct ReceiptItem {
    qint64 lineID = 0;      // the receipt's line the item was paid on
    bool wholeLine = false; // the line itself is the item (no request rows of its own)
    QString refNum, itemID, revenue, slip, description;
    double received = 0;    // the quantity sold
    double gross = 0, discount = 0, net = 0;  // of the whole quantity sold
    double returnedQuantity = 0, returnedNet = 0;  // taken back so far (positive)
    double lineLeft = 0;    // what is left of the line
    // The line's values, read by the correction windows.
    Variant idNum, drcr, accountCode, discountCode, discountClass, transDate, groupCode, userID, principalOR,
        requestDocID, hospnum, paymentType, taxWithheld;
    QString assessID;  // the assessment row of an item of a slip ("" for a whole line)

    double QuantityLeft() const;
    double NetLeft() const;
    double DiscountLeft() const;
    bool Open() const { return QuantityLeft() > 1e-9 && NetLeft() > 0.005; }

    // The gross, discount and net of `quantity` of the item: what is left when the quantity
    // empties the item, else its share of the whole quantity sold, to the cent.
    struct Amounts {
        double gross = 0, discount = 0, net = 0;
    };
    Amounts For(double quantity) const;
    bool Empties(double quantity) const { return quantity + 1e-9 >= QuantityLeft(); }
};

// The items of an open receipt (none when it is not on file, cancelled or posted), in the
// order they were paid.
std::vector<ReceiptItem> ReceiptItems(ProcedureContext& ctx, const QString& refNum);

double RoundCents(double value);

// The receipt and the temporary receipts TR Posting posted to it: the receipts whose number the
// paid items, fees and requests of its lines carry.
std::vector<QString> PayingReceipts(ProcedureContext& ctx, const QString& refNum);

// What receipt `payer` paid waits for payment again: the assessments, charge slips and
// advance-deposit requests marked paid by it.
void ReopenWhatItPaid(ProcedureContext& ctx, const QString& payer);

// What a correction took back of receipt `refNum` (`taken`, positive) goes back along the debit
// cards the receipt moved: a card the receipt was paid from gets it back, a card the receipt put
// a deposit on loses it (refused when the card no longer holds it), up to what the receipt moved
// on the card and not yet reversed, card by card in the order they were moved. The item
// adjustment and the item refund call it; a credit memo hands its money back by its own voucher.
// Each movement is dated `when`, the correction's moment on its collection day (the card's
// reports list it under that day, as the correction's other rows).
void TakeBackCardMoney(ProcedureContext& ctx, const QString& refNum, double taken, const Variant& when);

// What a correction took back of line `lineID` of receipt `refNum` (`taken`, positive, of the
// line's net) leaves every reader of the live money: the line's payment rows (those the bills
// read) are offset by negative rows under the same receipt, in the same proportion, whose
// Remarks name the correction (`docType`); a doctor's fee line taken back whole is no longer
// owed (TakenBackBy). `itemOfLine`, an item of a slip line the receipt paid by rows of the item
// itself: those rows are offset, `taken` being a share of what they paid. The offsets are posted
// `when`, the correction's moment on its collection day. Nothing else of the receipt is touched.
void TakeBackLineMoney(ProcedureContext& ctx, const QString& refNum, qint64 lineID, double taken,
                       const QString& docType, const Variant& when, const QString& itemOfLine = QString());

}  // namespace db::embedded
