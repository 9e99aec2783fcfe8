#pragma once

// What the main window asks of a receipt-entry window (the computerized OR, temporary and
// manual receipt windows): each implements it beside its QWidget base.

class ReceiptEntryWindow {
public:
    virtual ~ReceiptEntryWindow() = default;

    // True while a receipt is being entered and not yet saved: closing the window would drop
    // what the cashier typed.
    virtual bool EntryInProgress() const = 0;

    // The cashier has already agreed to drop the entry (the caller asked its own question):
    // the window's next close asks nothing. A window that never asks on closing ignores it.
    virtual void AgreeToDropEntry() {}
};
