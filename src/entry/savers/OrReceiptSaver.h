#pragma once

// The OR window's save: takes the entry the window built (a ReceiptSaveRequest), asks the receipt
// details, saves the receipt in one transaction on the window's own connection
// (entry::SaveOfficialReceipt) and prints it. A refused or failed save leaves the entry on the
// window and nothing of the receipt in the database; a receipt saved but not printed is
// reported as such and can be printed again from Receipt Reprinting.

#include "entry/common/save/ReceiptSave.h"
#include "entry/common/screen/ReceiptSaverBase.h"

#include <QString>

class OrReceiptSaver : public entry::screen::ReceiptSaverBase {
public:
    OrReceiptSaver();

    // Prints a saved receipt with the request's header values. Database and report errors
    // reach the caller.
    static void PrintReceipt(const entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                             const entry::SavedReceipt& receipt);

    // "Receipt ... was saved, but it was not printed. ..."
    static QString NotPrintedText(const QString& number);

    // The receipt saved last and whether its printing failed.
    QString LastSaved() const { return lastSaved_; }
    bool LastPrintFailed() const { return lastPrintFailed_; }

protected:
    // The refusals told first, the receipt details asked, the patient's debit card and the
    // loyalty programme's questions.
    bool AskBeforeSave(entry::ReceiptSaveRequest& request, entry::ReceiptSaveInput& in) override;
    entry::ReceiptSaveResult Write(const entry::ReceiptSaveInput& in, db::Connection& save) override;
    QString NotSavedText(const entry::ReceiptSaveInput& in) const override;
    // The series kept and each receipt printed.
    void GoOnAfterSave(entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                       const entry::ReceiptSaveResult& r) override;

private:
    QString lastSaved_;
    bool lastPrintFailed_ = false;
};
