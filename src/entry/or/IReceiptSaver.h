#pragma once

// The save of one computerized OR, as the OR window's save button calls it once the entry has
// passed its checks. It reads the window's lines, tender and variables and saves, posts and
// prints the receipt on the window's own connection.

class frmDataEntry;

class IReceiptSaver {
public:
    enum Result {
        Saved = 0,    // the save has ended: the window shows the change and resets
        Refused = 1,  // the save refused the entry with its own message: the entry stays
    };
    virtual ~IReceiptSaver() = default;
    virtual int SaveReceipt(frmDataEntry& window) = 0;
};
