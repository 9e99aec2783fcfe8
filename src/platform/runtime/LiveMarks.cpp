#include "platform/runtime/LiveMarks.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <mutex>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rt {

namespace {

constexpr auto kSuffix = ".mark";

std::mutex g_mutex;
// Each folder's own token, its mark held open (and locked) until the program ends.
QHash<QString, QString> g_tokens;
#ifdef _WIN32
QHash<QString, QFile*> g_held;
#endif

QString MarkPath(const QString& folder, const QString& token) {
    return QDir(folder).absoluteFilePath(token + QLatin1String(kSuffix));
}

bool ValidToken(const QString& token) {
    if (token.isEmpty() || token.size() > 40) return false;
    for (const QChar c : token)
        if (!(c.isDigit() || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

#ifndef _WIN32
// Takes the lock of the mark at `path` when no process holds it; the file stays open (and
// locked) in `fd`. False when another holds it, or the mark is not there.
bool LockIfFree(const std::string& path, int* fd) {
    const int f = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (f < 0) return false;
    if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
        ::close(f);
        return false;
    }
    *fd = f;
    return true;
}
#endif

}  // namespace

QString OwnMark(const QString& folder, QString* error) {
    const QString key = QDir(folder).absolutePath();
    std::lock_guard lock(g_mutex);
    if (const auto it = g_tokens.constFind(key); it != g_tokens.constEnd()) return *it;
    if (!QDir().mkpath(key)) {
        if (error) *error = QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(key));
        return {};
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString token = QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
        const QString path = MarkPath(key, token);
#ifdef _WIN32
        auto* file = new QFile(path);
        if (file->exists() || !file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            delete file;
            continue;
        }
        g_held.insert(key, file);
#else
        const std::string p = QFile::encodeName(path).toStdString();
        const int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            if (error)
                *error = QStringLiteral("Making %1 failed: %2").arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)));
            return {};
        }
        // Locked, and still the file of that name: a program clearing gone marks may have
        // removed it between its making and its lock.
        struct stat held {}, named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || ::stat(p.c_str(), &named) != 0 ||
            held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        // Held until the process ends: the descriptor is never closed.
#endif
        g_tokens.insert(key, token);
        return token;
    }
    if (error) *error = QStringLiteral("No mark of this program could be made in %1.").arg(QDir::toNativeSeparators(key));
    return {};
}

bool MarkHeld(const QString& folder, const QString& token) {
    const QString key = QDir(folder).absolutePath();
    {
        std::lock_guard lock(g_mutex);
        if (g_tokens.value(key) == token && !token.isEmpty()) return true;
    }
    if (!ValidToken(token)) return false;
    const QString path = MarkPath(key, token);
#ifdef _WIN32
    // A file a program holds open cannot be removed; a mark removed was a program's gone.
    return QFile::exists(path) && !QFile::remove(path);
#else
    int fd = -1;
    if (!LockIfFree(QFile::encodeName(path).toStdString(), &fd)) return QFile::exists(path);
    ::close(fd);
    return false;
#endif
}

void ClearGoneMarks(const QString& folder, const QStringList& keep) {
    const QString key = QDir(folder).absolutePath();
    const QString own = [&] {
        std::lock_guard lock(g_mutex);
        return g_tokens.value(key);
    }();
    for (const QString& name : QDir(key).entryList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files)) {
        const QString token = name.chopped(int(std::strlen(kSuffix)));
        if (token == own || keep.contains(token)) continue;
        const QString path = MarkPath(key, token);
#ifdef _WIN32
        QFile::remove(path);
#else
        const std::string p = QFile::encodeName(path).toStdString();
        int fd = -1;
        if (!LockIfFree(p, &fd)) continue;
        ::unlink(p.c_str());
        ::close(fd);
#endif
    }
}

}  // namespace rt
