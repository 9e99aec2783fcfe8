/*
 * Runs the read-back of a pending save for a window and shows its answer in a message box.
 * SettleEarlier deals with a save left from before, KeepAndReadBack with one whose commit has just
 * failed; both go through PendingSlot::ReadBack and end in TellReadBack, whose result says whether
 * the money is on file.
 */
#include "entry/pending/boxes/ReadBackBoxes.h"

#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"

namespace entry {

void TellDamaged(const QStringList& toTell) {
    for (const QString& text : toTell) ui::MsgBox(text, ui::vbExclamation, QStringLiteral("Save"));
}

bool TellReadBack(SaveAnswer answer, const QString& kind, const QString& number, const db::ErrorInfo& commitError,
                  const db::ErrorInfo& readError, bool entryOnScreen, const SaveSeen& seen) {
    const QString title = QStringLiteral("Save");
    switch (answer) {
    case SaveAnswer::Saved:
        ui::MsgBox(SavedAfterAllText(kind, number, seen), ui::vbInformation, title);
        return true;
    case SaveAnswer::NotSaved:
        ui::MsgBox(NotSavedAfterAllText(kind, number, entryOnScreen, seen) + ui::DbErrorPart(commitError), ui::vbCritical,
                   title);
        return false;
    case SaveAnswer::NotKnown:
        // Shows the commit's error first, then the one that stopped the read-back.
        ui::MsgBox(SaveNotKnownText(kind, number) + ui::DbErrorPart(commitError) + ui::DbErrorPart(readError), ui::vbCritical,
                   title);
        return false;
    }
    return false;
}

SaveEnd SettleEarlier(PendingSlot& unsettled, db::Connection& connection, const QString& user) {
    // Kept by this window (its entry on the screen), or taken from the store.
    const bool ownEntry = unsettled.Pending();
    QStringList toTell;
    // May fill the slot from the store, after which Pending() no longer tells whose entry it is;
    // hence ownEntry is read before this call.
    const bool kept = unsettled.Restore(user, connection.ConnectionString(), toTell);
    TellDamaged(toTell);
    if (!kept) return SaveEnd::Nothing;
    // Kind, number and what was seen are copied before ReadBack, which empties the slot on Saved
    // and NotSaved.
    const QString kind = unsettled.Save().kind;
    const QString number = unsettled.Save().Number();
    const SaveSeen seen = unsettled.Save().Seen();
    db::ErrorInfo readError;
    const SaveAnswer answer = unsettled.ReadBack(connection, &readError);
    // NotSaved and NotKnown both end as Stays, but after NotSaved the slot is empty, so a later
    // press is not held up by this save.
    return TellReadBack(answer, kind, number, {}, readError, ownEntry, seen) ? SaveEnd::Saved : SaveEnd::Stays;
}

void SettleOnOpen(PendingSlot& unsettled, db::Connection& connection, const QString& user) {
    SettleEarlier(unsettled, connection, user);
}

// `save` must not be a reference to unsettled.Save(): ReadBack may clear that one while its kind
// and number are still needed for the message.
bool KeepAndReadBack(PendingSlot& unsettled, const PendingSave& save, db::Connection& connection,
                     const db::ErrorInfo& commitError) {
    unsettled.Keep(save, connection.ConnectionString());
    const SaveSeen seen = save.Seen();
    db::ErrorInfo readError;
    const SaveAnswer answer = unsettled.ReadBack(connection, &readError);
    return TellReadBack(answer, save.kind, save.Number(), commitError, readError, true, seen);
}

}  // namespace entry
