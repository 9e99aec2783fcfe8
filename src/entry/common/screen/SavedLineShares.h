#pragma once

// The shares a printed receipt reads from the receipt being saved: its payment code and the
// hospital share and doctor's share tax of each of its payment lines, as the save took them.
// Every receipt window's save hands one to its print job, so the print rows of an in-patient
// receipt carry the shares of the lines they were printed from.

#include "entry/common/lines/PaymentLine.h"
#include "receipts/printing/ReceiptShareSource.h"

#include <QString>

#include <vector>

namespace entry::shared {

class SavedLineShares : public ReceiptShareSource {
public:
    SavedLineShares(QString paymentCodeText, std::vector<PaymentLine> lines)
        : paymentCodeText_(std::move(paymentCodeText)), lines_(std::move(lines)) {}

    QString PaymentCodeText() const override { return paymentCodeText_; }
    // `row` counts the lines from 1, as the print job numbers them.
    bool PaymentLineShares(int row, rt::Currency* hospitalShare, rt::Currency* doctorShareTax) const override;

private:
    QString paymentCodeText_;
    std::vector<PaymentLine> lines_;
};

}  // namespace entry::shared
