#pragma once

// The manual-receipt window's save, on the receipt windows' one saver shape: the loyalty
// programme's questions asked first, the manual save in one transaction on the window's own
// connection (a company payment cut into receipts of ten lines), the manual counter kept and
// every receipt it wrote printed.

#include "entry/common/save/ReceiptSave.h"
#include "entry/common/screen/ReceiptSaverBase.h"

class ManualReceiptSaver : public entry::screen::ReceiptSaverBase {
public:
    ManualReceiptSaver();

    // Prints one receipt of a save: the header from the request, the rest from the save.
    // Database and report errors reach the caller.
    static void PrintReceipt(const entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                             const entry::SavedReceipt& receipt);

protected:
    bool AskBeforeSave(entry::ReceiptSaveRequest& request, entry::ReceiptSaveInput& in) override;
    entry::ReceiptSaveResult Write(const entry::ReceiptSaveInput& in, db::Connection& save) override;
    QString NotSavedText(const entry::ReceiptSaveInput& in) const override;
    void GoOnAfterSave(entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                       const entry::ReceiptSaveResult& r) override;
};
