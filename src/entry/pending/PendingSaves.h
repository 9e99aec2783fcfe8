#pragma once

// The life of a save of money, in the words every file of the pending records uses (one word a
// step; the names in code follow them):
//  - written: before its commit the save writes its pending record (PendingScope::BeforeCommit,
//    WriteBeforeCommit), durably, or it does not commit (kNotWritten);
//  - pending: a save whose commit's answer the window does not know is held by its window
//    (PendingSlot, PendingReceiptSlot, corrections::CorrectionReadBack, each holding one
//    PendingSave: Keep) and by its record in the store, until it is read back; nothing more of
//    that kind is saved meanwhile;
//  - taken up: a window takes up the record of a window closed since or of an earlier run
//    (Take, TakeUpStored; a slot's Restore takes one up unless it holds one already);
//  - read back: the rows the save writes are read by their key (ReadBack, ReadBackPending),
//    and the answer is saved, not saved or not known (SaveAnswer); a save not known stays
//    pending;
//  - settled: read back saved or not saved, it is pending no more: its record is removed (not
//    saved), or stays until the cashier is told (saved: RemoveOnceTold);
//  - told: the cashier answered the box that told the answer (Told); the record goes.
// A record that cannot be read whole is put aside (the store's folder `KeptAside`).
// How the press of Save that met it ends is a SaveEnd (ReadBackAnswers.h). What the cashier is
// told is worded here and shown by the windows: this library has no widgets (DamagedText, and
// ReadBackAnswers.h for the answers).

// The pending saves: a save or correction that moves money writes its pending record before
// it commits, and the record stays until a read-back settles what the save left on file. A
// kill, a lost commit answer or a power cut at any moment then leaves either nothing on file
// (the record, if any, reads "not saved") or a record that the window settles when it opens
// or before its next save, in this run or after a restart; the same money keyed again is
// never posted twice.
//
// The store is a folder of the program's in the user's scope, beside the settings store (the
// same on either engine: the data folder's files are the engine's, and a hospital's server
// has no folder of ours): one small file per record, under the window's kind of save (its
// slot), the cashier and a digest of the connection string (which may hold a password). A
// record is written durably (rt::WriteFileDurably: a new file synced, renamed, its folder
// synced; the folder itself synced into the folders above it before the first record is
// trusted to it, on every write until that has succeeded) or the save does not commit: PendingScope::BeforeCommit raises the failure, the
// save's transaction rolls back, and the cashier is told nothing was saved.
//
// A record holds what its read-back needs as values (the kind of what it reads back, the
// numbers, the cashier, the amounts); the statement each kind reads with is fixed in code.

#include "platform/db/DbError.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace entry::pending {

// The error a save fails with when its pending record cannot be written: nothing committed.
constexpr long kNotWritten = 3231;
QString NotWrittenText(const QString& reason);

// The store's folder.
QString Folder();

// A record belongs to the program that wrote it while that program lives: its file is named by
// the slot, a digest of the cashier and the connection string, and the program's mark (a
// token it holds locked in the store's folder `Owners` for as long as it runs,
// rt::OwnMark). Write, Read and Remove touch only this program's own records. Another copy of
// the program, for the same cashier on the same database, leaves them alone while their
// writer runs (that one tells its own cashier); once the writer is gone (killed, closed, the
// machine restarted), Take takes its record over.

// This program's record of `slot` for `user` on the database of `connectionString`.
bool Write(const QString& slot, const QString& user, const QString& connectionString, const QJsonObject& record,
           QString* error = nullptr);
std::optional<QJsonObject> Read(const QString& slot, const QString& user, const QString& connectionString);
// A record is settled by its removal. False when the file could not be removed durably: the
// record is settled all the same in this run (Read no longer finds what it held, so a disk that
// fails on blocks no later save; a new record written over it is read as any other), and its
// removal is tried again with the next ones. A program started again reads it back once more.
bool Remove(const QString& slot, const QString& user, const QString& connectionString);

// The record a window reads back when it opens and before a save: this program's own, else
// one whose writer is gone (an earlier run, another copy of the program since closed), moved
// under this program's mark so that no other copy settles it too; such a record holds
// "elsewhere": true (the cashier is told it was keyed elsewhere). A record that cannot be read
// whole (a file cut short, or garbage) is moved aside into the store's folder `KeptAside`:
// what can be read of it (each whole entry of it) is taken when `usable` takes it; otherwise
// nothing is taken, and `toTell` receives what the window tells its cashier, in plain words,
// of which kind of save of which cashier must be checked (DamagedText).
std::optional<QJsonObject> Take(const QString& slot, const QString& user, const QString& connectionString,
                                const std::function<bool(const QJsonObject&)>& usable, QStringList& toTell);
// What the cashier is told of a record of `slot` for `user` that cannot be read; `seen`: what
// could be read of it ("of X for 100.00, keyed at 10:42 AM"), `keptAs` where it was kept aside.
QString DamagedText(const QString& slot, const QString& user, const QString& seen, const QString& keptAs);
// The cashier's words for the saves of `slot` ("official receipt", "advance deposit").
QString SlotWords(const QString& slot);

// A record whose save is on file (its commit returned, or a read-back found it) stays until
// the cashier has been told so: a kill between the commit and the answer leaves it to be read
// back ("saved") after a restart, so that what the cashier was never told is not keyed again.
// It is removed once the next message box is answered (rt::AfterNextAnswer: the cashier has
// read what it tells; a kill while it is on the screen tells it once more after a restart,
// which is harmless), the receipt is printed, this program's next save or read-back of a
// window begins, or the program ends as it should (Told).
void RemoveOnceTold(const QString& slot, const QString& user, const QString& connectionString);
// The cashier has been told: the records RemoveOnceTold keeps are removed.
void Told();

// The record a window's save writes before its commit, for the length of the save (one at a
// time on a thread). The save calls BeforeCommit with what it wrote, just before its commit,
// and Committed once the commit returned. Leaving the scope after a commit that returned
// removes the record once the cashier is told (RemoveOnceTold: the save is on file);
// otherwise the record stays for the window's read-back.
class PendingScope {
public:
    // `prepared`: what the window knows of the record before the save (merged under what the
    // save gives at its commit).
    PendingScope(QString slot, QString user, QString connectionString, QJsonObject prepared = {});
    ~PendingScope();
    PendingScope(const PendingScope&) = delete;
    PendingScope& operator=(const PendingScope&) = delete;

    // Whether a record was written, and whether its save's commit returned.
    bool Written() const { return written_; }
    bool CommitReturned() const { return committed_; }

    // The scope's record with `atCommit` merged in, written durably for the scope's window;
    // a failure raises db::DbError numbered kNotWritten (the save rolls back). Without a scope
    // on this thread, nothing is written.
    static void BeforeCommit(const QJsonObject& atCommit);
    static void Committed();

private:
    QString slot_;
    QString user_;
    QString connectionString_;
    QJsonObject prepared_;
    bool written_ = false;
    bool committed_ = false;
    PendingScope* outer_ = nullptr;
};

}  // namespace entry::pending
