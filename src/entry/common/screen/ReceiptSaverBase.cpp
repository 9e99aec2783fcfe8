#include "entry/common/screen/ReceiptSaverBase.h"

#include "entry/common/screen/ReceiptSaveSteps.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/WaitCursor.h"

#include <utility>

namespace entry::screen {

ReceiptSaverBase::ReceiptSaverBase(const QString& slot, QString kind) : kind_(std::move(kind)), unsettled_(slot) {}

SaveEnd ReceiptSaverBase::SaveReceipt(ReceiptSaveRequest& request) {
    request.printFailed = false;
    request.saved.clear();
    ReceiptSaveInput in = request.input;
    if (!AskBeforeSave(request, in)) return SaveEnd::Stays;

    ui::WaitCursor wait;
    // Its pending record is written before its commit and removed once the commit returned.
    const ReceiptSaveResult r = [&] {
        const pending::PendingScope keep = ArmPendingSave(unsettled_, request.saveConnection, in);
        return Write(in, request.saveConnection);
    }();
    wait.release();

    // Nothing of a receipt not saved was written and the counter is as it was: the entry stays
    // to be saved again. A save whose commit failed is read back at once: told saved, not saved
    // or not known.
    ReceiptSaveResult settled;
    const bool onFile =
        TellSaveOrReadBack(r, NotSavedText(in), unsettled_, request.saveConnection, kind_, in, settled);
    if (unsettled_.Pending()) unsettledRequest_ = request;
    if (!onFile)
        return r.status == ReceiptSaveResult::Failed && !unsettled_.Pending() && ui::IsNumberTaken(r.error)
                   ? SaveEnd::NumberTaken
                   : SaveEnd::Stays;
    GoOnAfterSave(request, in, settled);
    return SaveEnd::Saved;
}

SaveEnd ReceiptSaverBase::SettleEarlierSave(ReceiptSaveRequest& request) {
    request.printFailed = false;
    request.saved.clear();
    ReceiptSaveResult settled;
    // Read on the window's connection: a window closed since the save took its own along.
    const SaveEnd earlier = screen::SettleEarlierSave(unsettled_, request.saveConnection, kind_, settled);
    if (earlier != SaveEnd::Saved) return earlier;
    // Gone on with as the save that kept it would have: its own request, this connection.
    const db::Connection save = request.saveConnection;
    request = unsettledRequest_;
    request.saveConnection = save;
    request.printFailed = false;
    request.saved.clear();
    GoOnAfterSave(request, unsettled_.Input(), settled);
    return SaveEnd::Saved;
}

bool ReceiptSaverBase::SettleOnOpen(db::Connection& save) {
    ReceiptSaveRequest request;
    request.saveConnection = save;
    const SaveEnd earlier = SettleEarlierSave(request);
    return earlier == SaveEnd::Saved || earlier == SaveEnd::SavedElsewhere;
}

}  // namespace entry::screen
