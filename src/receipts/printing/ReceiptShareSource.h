#pragma once

// What the receipt print job asks of the window that prints: its payment code and the
// hospital share and doctor's share tax of a payment line. The entry windows implement it
// over their own payment-lines grid, so the print job never reads another window's controls.

#include "platform/runtime/Currency.h"

#include <QString>

class ReceiptShareSource {
public:
    virtual ~ReceiptShareSource() = default;

    // The text of the window's payment-code box (e.g. "IN - IN-PATIENT").
    virtual QString PaymentCodeText() const = 0;

    // The hospital share and the doctor's share tax of the payment line in `row` of the
    // window's payment-lines grid (the grid's numbering: the first data row is 1). A cell
    // that is empty or not a number reads 0. False, with both left 0, when the grid has no
    // such row.
    virtual bool PaymentLineShares(int row, rt::Currency* hospitalShare,
                                   rt::Currency* doctorShareTax) const = 0;
};
