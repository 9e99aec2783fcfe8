/*
 * Carries out each file change as a chain of steps that stops at the first failure and reports it
 * as false with a message. Outside Windows, a change that was made ends with an fsync of the
 * folder holding the entry, and the hook is asked before a write, sync, rename, removal or mkdir,
 * so an injected errno takes the same way out as a real one. On Windows the work goes to Qt's file
 * classes, with no hook calls and no folder syncs. The hook is the one piece of shared state,
 * guarded by a mutex.
 */
#include "platform/runtime/DurableFiles.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <mutex>

#ifdef _WIN32
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#endif

namespace rt {

namespace {

std::mutex g_hookMutex;
std::function<int(const FileEvent&)> g_hook;

int Hook(const char* op, const std::string& path, const std::string& target = {}) {
    // Copied under the lock and called outside it, so a slow hook holds up no other thread and a
    // hook may itself call SetFileEventHook without a deadlock.
    std::function<int(const FileEvent&)> hook;
    {
        std::lock_guard lock(g_hookMutex);
        hook = g_hook;
    }
    return hook ? hook(FileEvent{op, path, target}) : 0;
}

// The result is false in every case, so a caller can return it directly; `code` is an errno value.
bool Fail(QString* error, const QString& what, const QString& path, int code) {
    if (error)
        *error = QStringLiteral("%1 %2 failed: %3").arg(what, QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(code)));
    return false;
}

#ifndef _WIN32
bool SyncFolderOf(const QString& path, QString* error) {
    const QString folder = QFileInfo(path).absolutePath();
    const std::string f = QFile::encodeName(folder).toStdString();
    if (const int e = Hook("sync", f)) return Fail(error, QStringLiteral("Syncing the folder"), folder, e);
    const int fd = ::open(f.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return Fail(error, QStringLiteral("Opening the folder"), folder, errno);
    const int rc = ::fsync(fd);
    // Kept before close(), which may overwrite errno.
    const int e = errno;
    ::close(fd);
    if (rc != 0) return Fail(error, QStringLiteral("Syncing the folder"), folder, e);
    return true;
}
#endif

}  // namespace

void SetFileEventHook(std::function<int(const FileEvent&)> hook) {
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

#ifdef _WIN32

bool WriteFileDurably(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only at commit(); a short write
    // skips the commit, and the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool RemoveFileDurably(const QString& path, QString* error) {
    QFile file(path);
    if (!file.exists() || file.remove()) return true;
    if (error) *error = file.errorString();
    return false;
}

bool SyncFolderEntry(const QString&, QString*) { return true; }

bool MoveFileDurably(const QString& path, const QString& target, QString* error) {
    QFile::remove(target);
    QFile file(path);
    if (file.rename(target)) return true;
    if (error) *error = file.errorString();
    return false;
}

bool MakeFolderDurably(const QString& folder, QString* error) {
    if (QDir().mkpath(folder)) return true;
    if (error) *error = QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder));
    return false;
}

#else

bool WriteFileDurably(const QString& path, const QByteArray& bytes, QString* error) {
    const QString temporary = path + QStringLiteral(".new");
    const std::string tmp = QFile::encodeName(temporary).toStdString();
    const std::string target = QFile::encodeName(path).toStdString();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(error, QStringLiteral("Creating"), temporary, errno);
    // Takes the errno as a value, read before close() and unlink() can change it. Usable only
    // while fd is open.
    const auto fail = [&](const QString& what, int code) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(error, what, temporary, code);
    };
    if (const int e = Hook("write", tmp)) return fail(QStringLiteral("Writing"), e);
    // write() may take only part of the bytes: of 100, a first call taking 60 leaves `done` at 60
    // and the next asks for 40. An interrupted call is repeated; a call that takes nothing is
    // reported as a full disk, since errno is not set then. Empty `bytes` skip the loop and give
    // an empty file.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(QStringLiteral("Writing"), n < 0 ? errno : ENOSPC);
        done += n;
    }
    // Synced before the rename, so that after a crash the final name does not stand for contents
    // that never reached the disk.
    if (const int e = Hook("sync", tmp)) return fail(QStringLiteral("Syncing"), e);
    if (::fsync(fd) != 0) return fail(QStringLiteral("Syncing"), errno);
    // The `fail` helper is not used from here on: it would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        return Fail(error, QStringLiteral("Closing"), temporary, e);
    }
    if (const int e = Hook("rename", tmp, target)) {
        ::unlink(tmp.c_str());
        return Fail(error, QStringLiteral("Renaming"), temporary, e);
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        return Fail(error, QStringLiteral("Renaming"), temporary, e);
    }
    // When this fails the answer is false although the new contents already stand under `path`.
    return SyncFolderOf(path, error);
}

bool RemoveFileDurably(const QString& path, QString* error) {
    const std::string file = QFile::encodeName(path).toStdString();
    if (!QFileInfo::exists(path)) return true;
    if (const int e = Hook("remove", file)) return Fail(error, QStringLiteral("Removing"), path, e);
    // ENOENT counts as success: the file went away between the check above and this call.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return Fail(error, QStringLiteral("Removing"), path, errno);
    return SyncFolderOf(path, error);
}

bool MoveFileDurably(const QString& path, const QString& target, QString* error) {
    const std::string from = QFile::encodeName(path).toStdString();
    const std::string to = QFile::encodeName(target).toStdString();
    if (const int e = Hook("rename", from, to)) return Fail(error, QStringLiteral("Moving"), path, e);
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail(error, QStringLiteral("Moving"), path, errno);
    // The target's folder comes first, so the new entry is durable before the old one's removal is
    // forced out. Within one folder a single sync covers both.
    if (!SyncFolderOf(target, error)) return false;
    return QFileInfo(target).absolutePath() == QFileInfo(path).absolutePath() || SyncFolderOf(path, error);
}

// Works upward to the first folder that exists, then makes the missing ones from the top down.
// With only /a there, /a/b/c makes b and syncs /a, then makes c and syncs /a/b.
bool MakeFolderDurably(const QString& folder, QString* error) {
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    if (QFileInfo(absolute).isDir()) return true;
    const QString parent = QFileInfo(absolute).absolutePath();
    if (parent != absolute && !MakeFolderDurably(parent, error)) return false;
    const std::string f = QFile::encodeName(absolute).toStdString();
    if (const int e = Hook("mkdir", f)) return Fail(error, QStringLiteral("Making the folder"), absolute, e);
    // EEXIST is let through, as another program may have made the folder since the check; the
    // folder above is synced all the same.
    if (::mkdir(f.c_str(), 0700) != 0 && errno != EEXIST) return Fail(error, QStringLiteral("Making the folder"), absolute, errno);
    return SyncFolderOf(absolute, error);
}

bool SyncFolderEntry(const QString& folder, QString* error) {
    return SyncFolderOf(QFileInfo(folder).absoluteFilePath(), error);
}

#endif

}  // namespace rt
