#pragma once

// What the main window asks of a receipt-entry window it hosts.

class IEntryWindow {
public:
    virtual ~IEntryWindow() = default;
    // True while the window holds an entry that has not been saved (a payor typed or a line
    // entered): closing the window would drop it.
    virtual bool EntryInProgress() const = 0;
};
