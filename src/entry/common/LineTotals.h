#pragma once

// The net of a payment line and the receipt's total of charges, as the line fields change.

#include "entry/common/PaymentLine.h"

#include <vector>

namespace entry {

// Amount less discount.
rt::Currency LineNet(const PaymentLine& line);
// The nets of the lines that carry a reference.
rt::Currency TotalOfCharges(const std::vector<PaymentLine>& lines);

}  // namespace entry
