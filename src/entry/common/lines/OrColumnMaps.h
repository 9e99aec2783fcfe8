#pragma once

// The computerized OR window's two column maps: 38 payment-line columns (0 to 37) and 34
// item-line columns (0 to 33), with the headings and widths the window lays its grids out with.

#include "entry/common/lines/ColumnMap.h"
#include "entry/common/lines/ItemLine.h"
#include "entry/common/lines/PaymentLine.h"

namespace entry {

inline constexpr int kOrPaymentColumns = 38;
inline constexpr int kOrItemColumns = 34;

const ColumnMap<PaymentField>& OrPaymentColumns();

// The item grid's map. With the cash option `Discount` on, the visible columns are narrower
// and the description wider; in the new assessment mode column 8 is headed "Discount" and is
// 900 twips wide.
ColumnMap<ItemField> OrItemColumns(bool discountOption, bool newAssessmentMode);

// The temporary-receipt window's maps: the first 25 payment-line columns (0 to 24) of the OR
// window's, and its item map (no new-assessment heading).
inline constexpr int kTemporaryPaymentColumns = 25;
ColumnMap<PaymentField> TemporaryPaymentColumns();
ColumnMap<ItemField> TemporaryItemColumns(bool discountOption);

// The manual-receipt window's maps: 32 payment-line columns, the OR window's first 25, then the
// patient and doctor loyalty bases (25, 26), the patient loyalty flag (27), the doctor loyalty
// flag and the hospital number that stay empty (28, 29), the redeemed card (30) and one unused
// column (31); and the OR window's item map (no new-assessment heading).
inline constexpr int kManualPaymentColumns = 32;
const ColumnMap<PaymentField>& ManualPaymentColumns();
ColumnMap<ItemField> ManualItemColumns(bool discountOption);

}  // namespace entry
