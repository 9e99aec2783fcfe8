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

}  // namespace db::embedded
