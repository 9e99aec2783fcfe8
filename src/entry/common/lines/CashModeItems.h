#pragma once

// The items of hospital-number cash mode: a patient picked by hospital number pays for items
// typed one to a line of the item grid, each ended by Next; the receipt's one payment line
// (row 0) pays for them all (its amount and net follow the items, see RecomputeTotals). Plain
// code over the entry view: the window gives its fields through the view and its line models.

#include "entry/common/view/EntryView.h"
#include "entry/common/lines/LineModels.h"
#include "platform/runtime/Currency.h"

#include <QString>

namespace entry {

// Item line `row` (appended when missing) becomes a typed item of the patient: its department
// is the transaction code, its code the ID number until an item code is taken, its reference
// "CASH", its description the particulars; the quantity, hospital number, department and slip
// as the fields show them.
void MarkCashItemLine(const EntryView& view, ItemLineModel& items, int row);

// The item code the fields show was taken for item line `row` (appended when missing): its code,
// quantity, unit rate and gross amount (the item amount box); the first item's code is also the
// payment line's item.
void TakeCashItemCode(const EntryView& view, ItemLineModel& items, PaymentLineModel& lines, int row,
                      rt::Currency unitRate);

// The quantity taken for item line `row`: the quantity and the gross amount it gives.
void TakeCashItemQuantity(ItemLineModel& items, int row, double quantity, const QString& grossText);

// The item amount the cashier typed and the box's check accepted: the gross of item line `row`.
void TakeCashItemAmount(ItemLineModel& items, int row, const QString& amountText);

}  // namespace entry
