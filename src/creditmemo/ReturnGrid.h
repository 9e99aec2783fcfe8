#pragma once

// The return grid of the credit-memo window, as plain rules: its 35 columns (one ReturnLine a
// data row) and three hidden ones after them, the check of a confirmed quantity to return, and
// the pro-rating of a line's amounts to that quantity from the amounts of the whole received
// quantity; the quantity that empties the item takes what is left of it (the hidden columns),
// so the returns of an item add up to what it paid.

#include "platform/runtime/Currency.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db { class Recordset; }

namespace creditmemo {

// Column numbers of a ReturnLine.
enum ReturnColumn {
    colORNumber = 1, colRevenue = 2, colChargeSlip = 3, colItem = 4, colDescription = 5, colQtyRec = 6,
    colQtyRet = 7, colAmount = 8, colDiscount = 9, colNet = 10, colIDNum = 11, colHospNum = 12, colDrCr = 13,
    colTransType = 14, colARCode = 15, colRoom = 16, colDiscRevenue = 17, colDiscDesc = 18, colReportDate = 19,
    colPxType = 20, colSummaryCode = 21, colDocID = 22, colTax = 23, colPFTaken = 24, colVTax = 25,
    colAccount = 26, colCashID = 27, colReserved = 28, colLGRP = 29, colUserID = 30, colStatus = 31,
    colAmountBase = 32, colDiscountBase = 33, colNetBase = 34,
    // What is left of the item (amount, discount, net): hidden, no heading.
    colAmountLeft = 35, colDiscountLeft = 36, colNetLeft = 37, kReturnColumns = 38
};

// Headings of row 0 (column 28 and 32 to 37 have none).
QStringList ReturnGridHeadings();
// Widths in twips (0 hides the column; column 28 keeps the grid's default: -1).
int ReturnGridWidth(int column);

// The number a quantity cell holds ("1,000" -> 1000); 0 when it holds none.
double CellNumber(const QString& text);
// The amount an amount cell holds ("1,000.00" -> 1000.00, up to four decimals); 0 when it
// holds none.
rt::Currency CellAmount(const QString& text);
// A whole quantity, halves to the even number.
double WholeQuantity(double value);
// The amount as the grid shows it: grouped, two decimals, halves away from zero ("1,000.00").
QString AmountText(rt::Currency value);

// A line of Billing..spCash_ORDetailCredit at the recordset's current row as a ReturnLine (its
// fields by name; what is left of the item only when the list gives it).
QStringList ReturnLineOf(const db::Recordset& rs);

// The check of a confirmed QTY. RET.
struct QuantityCheck {
    bool accepted = false;
    QString message;         // shown with title "MESSAGE" when refused
    bool backToItem = false; // the current column goes back to ITEMID
    QString correctedTo;     // QTY. RET. replaced by this text when not empty
};
QuantityCheck CheckReturnedQuantity(const QString& received, const QString& returned, const QString& status);

// The three amounts of `returned` of the line, pro-rated from the amounts of the whole
// received quantity (columns 32 to 34), each worked out exactly and rounded once to the cent
// as shown (3 of 7 units of 105.00 are 45.00; 1 of 3 units of 100.00 is 33.33); when
// `returned` is all that is left of the item (STATUS) and the row knows what is left (columns
// 35 to 37), those amounts, so the returns of an item add up to what it paid. None when the
// line has no received quantity.
struct ProRated {
    rt::Currency amount, discount, net;
};
std::optional<ProRated> ProRate(const QStringList& row, double returned);
// The row's AMOUNT, DISCOUNT and NET AMOUNT cells set to the pro-rated amounts of `returned`
// (ProRate), in the grid's form; emptied when the line has no received quantity.
void ShowReturnedAmounts(QStringList& row, double returned);

}  // namespace creditmemo
