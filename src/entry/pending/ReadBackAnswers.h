#pragma once

// The answers of a read-back: whether what a save wrote is on file, what the cashier saw of the
// save to tell it by, and the words each answer is told in. Shared by the receipts' read-back
// (ReceiptReadBack.h) and that of every other save of money (UnsettledSaves.h).

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace entry {

enum class SaveAnswer { Saved, NotSaved, NotKnown };

// How a press of Save ends, and how the read-back of an earlier save before it ends: one word
// for every window that saves money.
//  - Nothing: no earlier save was pending; the Save goes on;
//  - Saved: on file; the window goes on as after its save;
//  - SavedElsewhere: an earlier save taken up from the store (a window closed since, an earlier
//    run) is on file; the window offers its next number, saving nothing now;
//  - Stays: refused, not saved, or not known; the entry stays on the screen;
//  - NumberTaken: not saved, told: another save took the receipt's number meanwhile; the entry
//    stays and the window moves on to its next free number.
enum class SaveEnd { Nothing, Saved, SavedElsewhere, Stays, NumberTaken };

// Runs `read` on `connection`; when it fails (a lost link, a connection closed by an earlier
// failure), the connection is opened again with its own connection string and default
// database and `read` runs once more. The second failure reaches the caller.
void ReadReopening(db::Connection& connection, const std::function<void(db::Connection&)>& read);

// What the cashier saw of a save, for the answer to name it by: a save read back after a
// restart (or by a window opened since) has a number the cashier never saw, but the payor, the
// amount and the time it was keyed (kept with its pending record) are what the cashier can tell
// it by. Told while its entry is still on the screen, the payor and the amount.
struct SaveSeen {
    QString payor;        // "" when not known
    rt::Currency amount;  // zero: not said
    QDateTime at;         // not valid: not said
    bool receipt = false; // a receipt: it can be reprinted
    bool elsewhere = false; // keyed in a copy of the program gone since, not in this one
};

// What the cashier is told of each answer. `kind` names the receipt ("Receipt", "Temporary
// receipt", "Manual receipt").
QString SavedAfterAllText(const QString& kind, const QString& number, const SaveSeen& seen = {});
// `entryOnScreen`: the window that typed it is the one telling (false: a window gone, or the
// program started again, left it; its entry is no longer on the screen).
QString NotSavedAfterAllText(const QString& kind, const QString& number, bool entryOnScreen = true,
                             const SaveSeen& seen = {});
QString SaveNotKnownText(const QString& kind, const QString& number);

}  // namespace entry
