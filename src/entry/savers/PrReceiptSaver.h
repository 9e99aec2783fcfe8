#pragma once

// The temporary-receipt window's save, on the receipt windows' one saver shape: the save
// described by the temporary receipt's kind in one transaction on the window's own connection,
// the PR counter kept and the paper shown and printed after the commit.

#include "entry/common/save/ReceiptSave.h"
#include "entry/common/screen/ReceiptSaverBase.h"

#include <QString>

class PrReceiptSaver : public entry::screen::ReceiptSaverBase {
public:
    PrReceiptSaver();

    // "Receipt ... was saved, but it was not printed. ..."
    static QString NotPrintedText(const QString& number);

    // Prints a saved temporary receipt: the request's account name, the rest as the receipt on
    // file says it. Database and report errors reach the caller.
    static void PrintTemporaryReceipt(const entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                                      const entry::SavedReceipt& receipt);

protected:
    entry::ReceiptSaveResult Write(const entry::ReceiptSaveInput& in, db::Connection& save) override;
    QString NotSavedText(const entry::ReceiptSaveInput& in) const override;
    void GoOnAfterSave(entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                       const entry::ReceiptSaveResult& r) override;
};
