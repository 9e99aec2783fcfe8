#pragma once

#include <QString>

struct sqlite3_vfs;

namespace db::embedded {

// The file system the engine opens a data folder through: the default one, with one rule added
// for the end of a commit across database files. Its commit point is the removal of the commit
// record, made durable by a sync of the folder; only then may a journal of it be emptied (an
// emptied journal that a power loss brings back without the record's removal is a file that
// keeps the commit while the others undo it). So:
// - a removal whose folder sync fails is synced once more at once; should that fail too, the
//   folder is marked as holding a removal not yet durable, and the removal is reported failed;
// - while a folder is so marked, a rollback journal of it is neither cut nor written from its
//   start until a sync of the folder succeeds (the journal stays as it is, and says the write
//   failed).
// The commit point of a commit of one file is the emptying of its rollback journal, made
// durable by a sync of the journal (a power loss brings back a journal whose emptying was not
// synced, and the next reader undoes the commit). So:
// - a journal cut to nothing is marked as emptied not yet durably until a sync of it succeeds;
//   a failed sync of it is made once more at once, as the folder's is.
// Nothing is written into a journal by this layer; it only keeps an order.
//
// The name of the layer over the current default file system (registered on first use, not as
// the default).
const char* OrderedFileSystemName();

// Whether a removal in the folder is not yet known to be durable (its sync failed).
bool FolderSyncPending(const QString& folder);
// Syncs the folder through `vfs` (a small file created and removed with a sync of the folder);
// true when the sync succeeded, and then the folder is no longer marked.
bool SyncFolder(sqlite3_vfs* vfs, const QString& folder);
// The helper files of SyncFolder that a killed program left in the folder: removed.
void RemoveLeftSyncFiles(sqlite3_vfs* vfs, const QString& folder);

// Whether the end of a commit in the folder is not yet known to be durable: a removal whose
// folder sync failed, or a journal emptied whose sync failed (both twice, see above).
bool CommitEndPending(const QString& folder);
// Makes what CommitEndPending names durable where the disk lets it (through `vfs`): the folder
// synced, then each such journal synced (one try each); true when nothing is left pending.
bool MakeCommitEndDurable(sqlite3_vfs* vfs, const QString& folder);
// The same for one rollback journal (its full path, as the engine names it; one try): true
// when its emptying is durable (or it was never emptied without a sync).
bool JournalEmptyingDurable(sqlite3_vfs* vfs, const QByteArray& journal);
// A journal whose emptying is no commit point (a commit across files passed its point with the
// removal of its commit record): no longer marked.
void ForgetJournalEmptying(const QByteArray& journal);

}  // namespace db::embedded
