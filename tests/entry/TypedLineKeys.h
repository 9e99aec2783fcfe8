#pragma once

// A receipt begun by keys with a typed line, alike in the receipt windows: from the payment
// code, Enter to the payor's name, DELA CRUZ, JUAN typed, Enter; the slip typed and Enter (the
// manual-slip question answered by the test's own boxes); the code typed, Enter; the item typed,
// Enter. The OR window goes through Particulars between the code and the item, the others
// straight from the code to the item.

#include "support/XKeys.h"

#include <QLatin1String>

namespace entrytest {

inline support::XKeys& TypedLineKeys(support::XKeys& keys, const char* slip, const char* code, const char* item,
                                     bool particularsBeforeItem) {
    const auto focusIn = [](const char* name) {
        return [name] { return support::XKeys::FocusName() == QLatin1String(name); };
    };
    keys.until("the payment code", focusIn("cboPaymentCode"))
        .keyUntil("Return", "the payor", focusIn("txtPatientName"))
        .type("DELA CRUZ, JUAN")
        .keyUntil("Return", "the slip box", focusIn("txtChargeSlip"))
        .type(QLatin1String(slip))
        .key("Return")
        .until("the code", focusIn("txtTransCode"))
        .type(QLatin1String(code))
        .key("Return");
    if (particularsBeforeItem) keys.until("the particulars", focusIn("txtParticulars")).key("Return");
    else keys.until("the item", focusIn("txtItemCode"));
    return keys.type(QLatin1String(item)).key("Return");
}

}  // namespace entrytest
