/*
 * A line's net comes from its own amounts, while the total adds the stored Net fields without
 * recomputing them.
 */
#include "entry/common/LineTotals.h"

namespace entry {

rt::Currency LineNet(const PaymentLine& line) { return line.Amount - line.DiscAmount; }

rt::Currency TotalOfCharges(const std::vector<PaymentLine>& lines) {
    rt::Currency total;
    for (const PaymentLine& l : lines)
        if (l.IsLine()) total += l.Net;
    return total;
}

}  // namespace entry
