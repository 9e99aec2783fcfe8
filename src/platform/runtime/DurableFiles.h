#pragma once

// Small files written so that they survive a crash or a power cut once the call returns: the
// bytes go to a temporary file beside the file, which is synced, closed and renamed over it,
// and then the folder is synced (a rename, like a removal, is durable only once its folder
// is). Every step's failure is read: a false answer means the file may not be durable (the
// caller treats it as not written), with the reason in `error`.

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

namespace rt {

bool WriteFileDurably(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Removes a file and syncs its folder; a file that is not there is removed already.
bool RemoveFileDurably(const QString& path, QString* error = nullptr);
// Moves a file to `target` (in the same file system; a file there is replaced) and syncs the
// folders of both. False, with the file left where it was, when it is not there any more (another
// program moved or removed it first): a move is whole or not made.
bool MoveFileDurably(const QString& path, const QString& target, QString* error = nullptr);
// Makes a folder (and those above it) and syncs the folder above each one made.
bool MakeFolderDurably(const QString& folder, QString* error = nullptr);
// Syncs the folder above `folder`, so that `folder`'s own entry there is durable (a folder made
// earlier whose sync failed, or whose making was not this program's).
bool SyncFolderEntry(const QString& folder, QString* error = nullptr);

// One step of the writes above, as the test disk sees it: "write", "sync" (a file's, or a
// folder's: `path` is then the folder), "rename" (`path` to `target`), "remove" or "mkdir".
struct FileEvent {
    const char* op;
    std::string path;
    std::string target;
};
// A test's failing disk: called before each step; an errno value fails the step with it, 0
// lets it go on. An empty function (the default) removes the hook.
void SetFileEventHook(std::function<int(const FileEvent&)> hook);

}  // namespace rt
