/*
 * Builds one grid line for an item typed in cash mode, in steps. Marking fills it from the
 * patient's fields, taking the code replaces the provisional item code and adds the amounts, and
 * the quantity and amount steps then rewrite single values. A negative row is ignored throughout;
 * the quantity step also ignores a row the grid does not have yet, where the other steps append
 * it.
 */
#include "entry/common/lines/CashModeItems.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/TypedLines.h"

namespace entry {

namespace {

// Returns a copy, so changes reach the grid only through setLine. With 1 line and row 3 the loop
// appends three lines. It does not catch a negative row, so callers test for that first.
ItemLine LineAt(ItemLineModel& items, int row) {
    while (items.lineCount() <= row) items.appendLine();
    return items.line(row);
}

bool ValidItemRow(const ItemLineModel& items, int row) { return row >= 0 && row < items.lineCount(); }

}  // namespace

void MarkCashItemLine(const EntryView& view, ItemLineModel& items, int row) {
    if (row < 0) return;
    ItemLine item = LineAt(items, row);
    item.SlipMark = QStringLiteral("*");
    item.DeptCode = view.Text(EntryField::TransCode);
    item.ItemCode = view.Text(EntryField::IDNum);
    item.RefNo = QStringLiteral("CASH");
    item.Description = view.Text(EntryField::Particulars);
    items.setLine(row, item);
    // These follow setLine because it writes the whole copied line; run earlier, their values
    // would be overwritten by the copy's old ones.
    items.setText(row, ItemField::Quantity, view.Text(EntryField::Qty));
    items.setText(row, ItemField::Hospnum, view.Text(EntryField::AccountNum));
    items.setText(row, ItemField::DepartmentID, view.Text(EntryField::TransCode));
    items.setText(row, ItemField::SlipReference, view.Text(EntryField::ChargeSlip));
}

void TakeCashItemCode(const EntryView& view, ItemLineModel& items, PaymentLineModel& lines, int row,
                      rt::Currency unitRate) {
    if (row < 0) return;
    const QString code = view.Text(EntryField::ItemCode);
    if (row == 0 && lines.lineCount() > 0) lines.setText(0, PaymentField::ItemID, code);
    ItemLine item = LineAt(items, row);
    item.ItemCode = code;
    item.Quantity = LeadingQuantity(view.Text(EntryField::Qty));
    item.UnitCost = unitRate;
    item.GrossAmount = ParseAmount(view.Text(EntryField::GrossAmount));
    items.setLine(row, item);
}

void TakeCashItemQuantity(ItemLineModel& items, int row, double quantity, const QString& grossText) {
    if (!ValidItemRow(items, row)) return;
    items.setText(row, ItemField::Quantity, QString::number(quantity));
    items.setText(row, ItemField::GrossAmount, grossText);
}

void TakeCashItemAmount(ItemLineModel& items, int row, const QString& amountText) {
    if (row < 0) return;
    ItemLine item = LineAt(items, row);
    item.GrossAmount = ParseAmount(amountText);
    items.setLine(row, item);
}

}  // namespace entry
