#pragma once

// The one path of a receipt window's save, whatever its kind (entry::IReceiptSaver): what the
// kind asks before the transaction, the pending record written, the kind's save in its one
// transaction on the window's connection, a commit whose answer was lost read back at once,
// what did not go through told, and a save on file gone on with (counters kept, receipts
// printed). A kind gives its steps; the path and its words are here once.

#include "entry/common/save/ReceiptReadBack.h"
#include "entry/common/save/ReceiptSaver.h"

#include <QString>

namespace entry::screen {

class ReceiptSaverBase : public IReceiptSaver {
public:
    SaveEnd SaveReceipt(ReceiptSaveRequest& request) final;
    SaveEnd SettleEarlierSave(ReceiptSaveRequest& request) final;
    bool SettleOnOpen(db::Connection& save) final;

protected:
    // `slot`: the pending records' slot of the kind ("OR", "PR", "Manual"); `kind`: the receipt
    // as the read-back's messages name it ("Receipt", "Temporary receipt").
    ReceiptSaverBase(const QString& slot, QString kind);

    // Before the transaction: what the kind asks the cashier (and the refusals it tells first),
    // filling `in` with the answers. False: the entry stays, nothing saved.
    virtual bool AskBeforeSave(ReceiptSaveRequest& /*request*/, ReceiptSaveInput& /*in*/) { return true; }
    // The kind's save of `in` in one transaction on `save`.
    virtual ReceiptSaveResult Write(const ReceiptSaveInput& in, db::Connection& save) = 0;
    // What the cashier is told of a save that failed: nothing of it written.
    virtual QString NotSavedText(const ReceiptSaveInput& in) const = 0;
    // A save on file (just committed, or read back): its counters kept, each receipt printed
    // (its printing's fault told), and what the window keeps given back in `request`.
    virtual void GoOnAfterSave(ReceiptSaveRequest& request, const ReceiptSaveInput& in, const ReceiptSaveResult& r) = 0;

private:
    QString kind_;
    // A save whose commit failed, with its entry and request, until its read-back answers.
    PendingReceiptSlot unsettled_;
    ReceiptSaveRequest unsettledRequest_;
};

}  // namespace entry::screen
