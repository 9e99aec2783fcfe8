#pragma once

// The tender part of a printed receipt's header, the same for the OR, temporary and manual
// receipts: the pay mode, the marks of the modes used, the collection date, the drawee bank,
// the check number, the card and its approval, and the amounts as the caller gives them.

#include "platform/runtime/Currency.h"

class clsReceiptPrinting;

namespace entry {
struct ReceiptSaveInput;
}

namespace entry::shared {

struct PrintedTender {
    rt::Currency total, cash, check, card, tendered, change;
    bool cashMode = false, checkMode = false, cardMode = false;  // each mode marked "*" when used
};

void SetTenderHeader(clsReceiptPrinting& job, const ReceiptSaveInput& in, const PrintedTender& tender);

}  // namespace entry::shared
