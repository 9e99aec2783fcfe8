#pragma once

// The steps of a Save the OR, temporary and manual receipt windows take alike around their
// own save: the entry read off the screen and the session for the save, the save checks run
// with the look-ups every window gives, what the cashier is told of a save that did not go
// through, and the printing after the commit with its fault told.

#include "entry/common/lines/LineModels.h"
#include "entry/common/save/ReceiptReadBack.h"
#include "entry/common/save/ReceiptSave.h"
#include "entry/common/save/ReceiptSaver.h"
#include "entry/common/save/SaveChecks.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QTableWidget;

namespace entry::screen {

class ReceiptEntryScreen;

// The save's input as the screen and the session give it: the receipt number (trimmed when
// `trimNumber`, else as typed), the payment code, the payor block, the transaction code, the
// totals and the tender boxes, the card list's text, the bank list's (none where the screen
// lacks it), the check and card dates; the series counters and the terminal row's values,
// the user, the collection date and the stock-card time. The lines and what only one window
// keeps are the window's to add.
ReceiptSaveInput SaveInputOfScreen(const ReceiptEntryScreen& s, const session::Site& site, bool trimNumber);

// The lines of a grid that are not blank, in order.
std::vector<PaymentLine> FilledLines(const PaymentLineModel& lines);
std::vector<ItemLine> FilledItems(const ItemLineModel& items);

// The temporary receipts applied: the first column of each row of the grid that holds a
// number, trimmed when `trimmed`, else as the grid shows it.
QStringList AppliedTemporaryReceipts(const QTableWidget& grid, bool trimmed);

// The save checks of `profile` on the entry `in`, with the receipt on file read on the shared
// connection and the message box; `more` adds the services a window's checks need besides.
// A database fault is shown in its box and gives nullopt; otherwise the result is applied to
// the screen (ApplySaveCheckResult) and returned.
using MoreSaveCheckServices = std::function<void(SaveCheckServices& services, db::Connection& shared)>;
std::optional<SaveCheckResult> RunScreenSaveChecks(ReceiptEntryScreen& s, const SaveCheckInput& in,
                                                   const session::Site& site, const SaveCheckProfile& profile,
                                                   const MoreSaveCheckServices& more = {});

// The services of a save for the next free number of a cut company payment: the receipt on
// file read on the save connection, each number found used told in a message box.
ReceiptSaveServices NextNumberSaveServices();

// A save that did not go through, told: a refusal in its box under its title, a fault with
// `notSaved` ("Save"). True when the receipt was saved.
bool TellSaveOutcome(const ReceiptSaveResult& r, const QString& notSaved);

// A save's result told, as TellSaveOutcome does, except a save that failed at its commit: it
// is kept in `unsettled` and read back at once on `save` (reopened when its link was lost),
// and the answer told: saved (the cashier is told so, and `settled` receives the result to go
// on with as after a save), not saved, or not known. `kind` names the receipt in the messages
// ("Receipt"), `in` is what was saved (its cashier, kept with the save). True when the
// receipt is on file.
bool TellSaveOrReadBack(const ReceiptSaveResult& r, const QString& notSaved, PendingReceiptSlot& unsettled,
                        db::Connection& save, const QString& kind, const ReceiptSaveInput& in,
                        ReceiptSaveResult& settled);

// For the length of a save by `user` on `save`: its pending record written before its commit
// under the window's slot, removed once the commit returned (PendingReceiptSlot::Arm).
pending::PendingScope ArmPendingSave(const PendingReceiptSlot& unsettled, db::Connection& save, const QString& user);
// The same for the save of `in`: its record names its payor.
pending::PendingScope ArmPendingSave(const PendingReceiptSlot& unsettled, db::Connection& save, const ReceiptSaveInput& in);

// Before a Save: an earlier save whose answer is not known yet, kept by this window or taken
// up from the store (a window closed meanwhile, an earlier run: PendingReceiptSlot::Restore,
// the logged-in cashier's on the database of `save`), is read back on `save` and the answer
// told (SaveEnd). Nothing: nothing was pending, the Save goes on; Saved: it is on file, `settled`
// receives its result, the window goes on as after that save (and saves nothing now);
// SavedElsewhere: one taken from the store is on file, the session's counters are moved on
// past it, and the window offers its next number, printing nothing and saving nothing now;
// Stays: not saved, or still not known, the Save ends with the entry on the screen.
SaveEnd SettleEarlierSave(PendingReceiptSlot& unsettled, db::Connection& save, const QString& kind,
                              ReceiptSaveResult& settled);

// Before a Save's checks, on a window's saver: an earlier save whose answer was lost is read back
// and told (IReceiptSaver::SettleEarlierSave of `request`, the entry on the screen). True when
// the press ends there: on file, the window goes on as after that save (`goOn`, with what the
// saver gave back); on file from a window since closed or an earlier run, the window offers its
// next number (`offerNext`); not saved or not known, the entry stays. False: none waited, the
// Save goes on.
bool PressEndsAtEarlierSave(IReceiptSaver& saver, ReceiptSaveRequest request,
                            const std::function<void(const ReceiptSaveRequest&)>& goOn,
                            const std::function<void()>& offerNext);

// Whether the store keeps a save of `slot` for the logged-in cashier on the database of `save`:
// a window that reads it back later than its load leaves its number to be offered after that.
bool HasKeptSave(const QString& slot, db::Connection& save);

// Prints a saved receipt by `print`; a database or report fault is told with `notPrinted`
// ("Save"). True when it printed.
bool PrintSavedReceipt(const QString& notPrinted, const std::function<void()>& print);

}  // namespace entry::screen
