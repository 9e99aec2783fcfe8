#pragma once

// What the cashier is told of a pending save's read-back, in message boxes under the title
// "Save", and the steps a window without a receipt's series takes around its save.

#include "entry/pending/UnsettledSaves.h"

#include <QStringList>

namespace entry {

// The records that could not be read, each in its own box (pending::DamagedText).
void TellDamaged(const QStringList& toTell);

// What the cashier is told of a pending save, read back after its commit failed (`commitError`,
// none when it is read back before a later save) or before a later save: saved, not saved, not
// known, in the words of the receipts' read-back, under the title "Save". True when on file.
// `entryOnScreen`: false for a save left by a window gone (or a program started again).
bool TellReadBack(SaveAnswer answer, const QString& kind, const QString& number, const db::ErrorInfo& commitError,
                  const db::ErrorInfo& readError, bool entryOnScreen = true, const SaveSeen& seen = {});

// The steps a window without a receipt's series takes around its save:
// - before a save (and when it opens): a save pending, here or in the store, is read back on
//   `connection` and the answer told (SaveEnd). Nothing: none was pending, the save goes on;
//   Saved: it is on file, the window goes on as after it and saves nothing now; Stays: not
//   saved, or still not known, the press ends with the entry on the screen.
// - after a save whose commit failed: kept and read back at once, the answer told; true when
//   on file (the window goes on as after a save).
SaveEnd SettleEarlier(PendingSlot& unsettled, db::Connection& connection, const QString& user);
bool KeepAndReadBack(PendingSlot& unsettled, const PendingSave& save, db::Connection& connection,
                     const db::ErrorInfo& commitError);
// When a window opens: a save its pending store keeps for `user` on the database of
// `connection` (a window closed since, a program killed or started again) is read back and the
// answer told as before a save (SettleEarlier); one still not known stays with the window for
// its next save. The window opens as it would either way.
void SettleOnOpen(PendingSlot& unsettled, db::Connection& connection, const QString& user);

}  // namespace entry
