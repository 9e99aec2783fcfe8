#include "support/FaultyDisk.h"

#include "platform/runtime/DurableFiles.h"

#include <sqlite3.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace dbtest {

namespace {

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
std::atomic<bool> g_full{false};
std::atomic<bool> g_readOnly{false};
std::atomic<int> g_refused{0};

// The armed fault.
std::atomic<bool> g_armed{false};
std::atomic<bool> g_fired{false};
std::atomic<int> g_count{0};
std::atomic<int> g_at{0};
Fault g_fault = Fault::Full;
std::function<bool(const DiskWrite&)> g_match;  // armed by what a write is, not by its number
std::atomic<int> g_writes{0};
// A lasting fault: the writes it has yet to meet after the current one, the writes it met, and
// whether reads fail while it lasts.
std::atomic<int> g_lastingLeft{0};
std::atomic<int> g_met{0};
std::atomic<bool> g_unreadable{false};
std::atomic<bool> g_readsFail{false};
std::atomic<int> g_syncs{0};
// The end after the fault (FaultyDisk::Then): met at the g_thenAt-th write once the fault has
// lasted its writes (0: none armed).
Fault g_thenFault = Fault::Kill;
std::atomic<int> g_thenAt{0};
std::atomic<int> g_thenCount{0};

// What a power loss takes back: per file, its size at its last sync and the bytes its writes
// since then replaced (undone last first); files removed since the folder was last synced,
// with their synced contents.
struct Undo {
    sqlite3_int64 offset;
    std::string bytes;
};
struct Unsynced {
    sqlite3_int64 syncedSize = 0;
    std::vector<Undo> undo;
};
std::mutex g_mutex;
std::map<std::string, Unsynced> g_files;
std::map<std::string, std::string> g_removed;

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* path;    // null for a nameless temporary file
    bool syncsFolder;     // SQLite's own syncs the folder at this new journal's first sync
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }

sqlite3_int64 SizeOf(sqlite3_file* real) {
    sqlite3_int64 size = 0;
    real->pMethods->xFileSize(real, &size);
    return size;
}

// The simulation cannot go on as a disk would (it could not read what a write replaces, or
// put back what a power loss takes back): the run ends at once, loudly, rather than leave a
// file no disk would hold for the checks to blame on the engine.
[[noreturn]] void Broken(const char* what, const std::string& path, int rc) {
    std::fprintf(stderr, "FaultyDisk: %s %s failed (SQLite error %d); the simulation stops here\n", what, path.c_str(), rc);
    std::fflush(stderr);
    std::abort();
}

// SQLite's own file system reads and writes at most 128 KiB less a byte at once (it never
// asks for more: a page, a journal header); a longer range, such as the whole of a large
// save's journal, goes in pieces.
constexpr sqlite3_int64 kPiece = 64 * 1024;

std::string ReadRange(sqlite3_file* real, sqlite3_int64 offset, sqlite3_int64 length, const std::string& path) {
    std::string out(std::size_t(length), '\0');
    for (sqlite3_int64 done = 0; done < length; done += kPiece) {
        const int piece = int(std::min(kPiece, length - done));
        const int rc = real->pMethods->xRead(real, out.data() + done, piece, offset + done);
        if (rc != SQLITE_OK) Broken("reading", path, rc);
    }
    return out;
}

void WriteRange(sqlite3_file* real, const std::string& bytes, sqlite3_int64 offset, const std::string& path) {
    const sqlite3_int64 length = sqlite3_int64(bytes.size());
    for (sqlite3_int64 done = 0; done < length; done += kPiece) {
        const int piece = int(std::min(kPiece, length - done));
        const int rc = real->pMethods->xWrite(real, bytes.data() + done, piece, offset + done);
        if (rc != SQLITE_OK) Broken("restoring", path, rc);
    }
}

// Undoes what a power loss takes back of one file, through its open handle.
void UndoUnsynced(sqlite3_file* real, Unsynced& state, const std::string& path) {
    for (auto it = state.undo.rbegin(); it != state.undo.rend(); ++it) WriteRange(real, it->bytes, it->offset, path);
    if (const int rc = real->pMethods->xTruncate(real, state.syncedSize)) Broken("truncating", path, rc);
    state.undo.clear();
}

Unsynced& StateOf(File* file) {
    auto it = g_files.find(*file->path);
    if (it == g_files.end()) {
        Unsynced state;
        state.syncedSize = SizeOf(file->real);
        it = g_files.emplace(*file->path, std::move(state)).first;
    }
    return it->second;
}

// The program's own files (written through rt::WriteFileDurably and its kin, not SQLite): what a
// power loss takes back of them. A new file's name is not durable until it is renamed and its
// folder synced; a rename, a removal or a folder made is undone until the folder holding it is
// synced (a folder made: until the folder above it is).
struct PlainUndo {
    std::string op;       // "rename", "remove", "mkdir"
    std::string path;     // the renamed, removed or made one
    std::string target;   // a rename's new name
    bool targetExisted = false;
    std::string content;  // what a removed file, or a renamed-over one, held
};
std::vector<PlainUndo> g_plainUndo;
std::vector<std::string> g_plainNew;  // files written since made, their names not yet durable

std::string FolderOfPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}
std::string FileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
void PutContent(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.flush();
    if (!out) {
        std::fprintf(stderr, "FaultyDisk: restoring %s failed; the simulation stops here\n", path.c_str());
        std::abort();
    }
}
void RemoveTree(const std::string& path) {
    const std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "FaultyDisk: removing %s failed\n", path.c_str());
}

// The program's own files as a power loss leaves them (g_mutex held).
void UndoPlainFiles() {
    for (auto it = g_plainUndo.rbegin(); it != g_plainUndo.rend(); ++it) {
        if (it->op == "rename") {
            if (it->targetExisted)
                PutContent(it->target, it->content);
            else
                std::remove(it->target.c_str());
        } else if (it->op == "remove") {
            PutContent(it->path, it->content);
        } else if (it->op == "mkdir") {
            RemoveTree(it->path);
        }
    }
    for (const std::string& path : g_plainNew) std::remove(path.c_str());
}

// The power fails: every file's unsynced writes are undone (through a handle of its own),
// removed files come back, and the process ends without another write.
[[noreturn]] void PowerLoss() {
    std::lock_guard lock(g_mutex);
    UndoPlainFiles();
    for (auto& [path, state] : g_files) {
        sqlite3_file* real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
        std::memset(real, 0, std::size_t(g_real->szOsFile));
        int out = 0;
        if (g_real->xOpen(g_real, path.c_str(), real, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MAIN_DB, &out) == SQLITE_OK) {
            UndoUnsynced(real, state, path);
            if (const int rc = real->pMethods->xSync(real, SQLITE_SYNC_FULL)) Broken("syncing", path, rc);
            real->pMethods->xClose(real);
        }
        sqlite3_free(real);
    }
    for (const auto& [path, content] : g_removed) {
        sqlite3_file* real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
        std::memset(real, 0, std::size_t(g_real->szOsFile));
        int out = 0;
        if (g_real->xOpen(g_real, path.c_str(), real,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MAIN_JOURNAL, &out) == SQLITE_OK) {
            WriteRange(real, content, 0, path);
            if (const int rc = real->pMethods->xTruncate(real, sqlite3_int64(content.size()))) Broken("truncating", path, rc);
            if (const int rc = real->pMethods->xSync(real, SQLITE_SYNC_FULL)) Broken("syncing", path, rc);
            real->pMethods->xClose(real);
        }
        sqlite3_free(real);
    }
    ::_exit(FaultyDisk::kPowerLossExit);
}

// With DROVANEL_FAULTYDISK_TRACE set, each write counted while armed is shown on standard
// error with its number, so that the write a fault met can be named and the run repeated.
bool g_trace = false;
void Trace(const char* op, const char* path, sqlite3_int64 at, sqlite3_int64 length) {
    if (!g_trace || !g_armed) return;
    const char* name = path ? std::strrchr(path, '/') : nullptr;
    std::fprintf(stderr, "FaultyDisk write %d: %s %s %lld %lld\n", g_count.load() + 1, op,
                 name ? name + 1 : (path ? path : "(temporary)"), static_cast<long long>(at), static_cast<long long>(length));
}
const char* PathOf(sqlite3_file* f) {
    const std::string* path = reinterpret_cast<File*>(f)->path;
    return path ? path->c_str() : nullptr;
}

// Counts a write; the error code when the armed fault is met here (0 to go on). A fault met
// after the write is made (DoneThenIoError) sets `after` to its error code instead.
// `real` (when given) is the file, whose size the match is given; otherwise `size`.
int CountWrite(int ioError, int* after, const char* op, const char* path, sqlite3_file* real, sqlite3_int64 size) {
    if (g_full) {
        ++g_refused;
        return SQLITE_FULL;
    }
    if (!g_armed) return 0;
    const int n = ++g_count;
    if (g_fired && g_lastingLeft > 0) {
        // The fault lasts: this write fails as well (a made write is not made again).
        ++g_met;
        if (--g_lastingLeft == 0) g_readsFail = false;
        return g_fault == Fault::Full || g_fault == Fault::DoneThenFull ? SQLITE_FULL : ioError;
    }
    if (g_fired && g_thenAt > 0) {
        if (++g_thenCount == g_thenAt) {
            if (g_thenFault == Fault::PowerLoss) PowerLoss();
            ::raise(SIGKILL);
        }
        return 0;
    }
    if (g_match) {
        if (g_fired || !g_match(DiskWrite{op, path ? path : "", real ? SizeOf(real) : size})) return 0;
        g_fired = true;
    } else if (n != g_at || g_fired.exchange(true)) {
        return 0;
    }
    ++g_met;
    if (g_lastingLeft > 0 && g_unreadable) g_readsFail = true;
    switch (g_fault) {
    case Fault::Full: return SQLITE_FULL;
    case Fault::IoError: return ioError;
    case Fault::Kill: ::raise(SIGKILL); return SQLITE_IOERR;
    case Fault::PowerLoss: PowerLoss();
    case Fault::DoneThenIoError:
        if (after) *after = ioError;
        return 0;
    case Fault::DoneThenFull:
        if (after) *after = SQLITE_FULL;
        return 0;
    }
    return 0;
}

// A step of the program's own file writes: counted as a write, the fault met there failing it
// (a fault met after a write is made fails it before it: these steps are not made twice).
std::function<int(const std::string&, const std::string&)> g_ownFail;

int PlainFileEvent(const rt::FileEvent& e) {
    {
        std::function<int(const std::string&, const std::string&)> fail;
        {
            std::lock_guard lock(g_mutex);
            fail = g_ownFail;
        }
        if (fail)
            if (const int code = fail(e.op, e.path)) return code;
    }
    const char* name = std::strrchr(e.path.c_str(), '/');
    if (g_trace && g_armed)
        std::fprintf(stderr, "FaultyDisk write %d: %s %s (file of the program's own)\n", g_count.load() + 1, e.op,
                     name ? name + 1 : e.path.c_str());
    int after = 0;
    struct stat st {};
    const bool folder = ::stat(e.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    const long long size = folder ? 0 : static_cast<long long>(st.st_size);
    if (const int rc = CountWrite(SQLITE_IOERR, &after, e.op, e.path.c_str(), nullptr, size))
        return rc == SQLITE_FULL ? ENOSPC : EIO;
    if (after) return after == SQLITE_FULL ? ENOSPC : EIO;
    std::lock_guard lock(g_mutex);
    const std::string op = e.op;
    if (op == "write") {
        if (std::find(g_plainNew.begin(), g_plainNew.end(), e.path) == g_plainNew.end()) g_plainNew.push_back(e.path);
    } else if (op == "sync" && folder) {
        g_plainUndo.erase(std::remove_if(g_plainUndo.begin(), g_plainUndo.end(),
                                         [&](const PlainUndo& u) {
                                             return FolderOfPath(u.op == "rename" ? u.target : u.path) == e.path;
                                         }),
                          g_plainUndo.end());
    } else if (op == "rename") {
        PlainUndo u{op, e.path, e.target, false, {}};
        struct stat t {};
        u.targetExisted = ::stat(e.target.c_str(), &t) == 0;
        if (u.targetExisted) u.content = FileContent(e.target);
        g_plainUndo.push_back(std::move(u));
        g_plainNew.erase(std::remove(g_plainNew.begin(), g_plainNew.end(), e.path), g_plainNew.end());
    } else if (op == "remove") {
        g_plainUndo.push_back({op, e.path, {}, false, FileContent(e.path)});
    } else if (op == "mkdir") {
        g_plainUndo.push_back({op, e.path, {}, false, {}});
    }
    return 0;
}

int Close(sqlite3_file* f) {
    File* file = reinterpret_cast<File*>(f);
    const int rc = M(f)->xClose(Real(f));
    delete file->path;
    file->path = nullptr;
    return rc;
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    if (g_readsFail) return SQLITE_IOERR_READ;
    return M(f)->xRead(Real(f), b, n, o);
}
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    Trace("write", PathOf(f), o, n);
    ++g_writes;
    int after = 0;
    if (const int rc = CountWrite(SQLITE_IOERR_WRITE, &after, "write", PathOf(f), Real(f), 0)) return rc;
    File* file = reinterpret_cast<File*>(f);
    if (file->path) {
        std::lock_guard lock(g_mutex);
        Unsynced& state = StateOf(file);
        const sqlite3_int64 size = SizeOf(file->real);
        const sqlite3_int64 end = std::min<sqlite3_int64>(o + n, size);
        if (end > o) state.undo.push_back({o, ReadRange(file->real, o, end - o, *file->path)});
    }
    const int rc = M(f)->xWrite(Real(f), b, n, o);
    return rc == SQLITE_OK && after ? after : rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) {
    Trace("truncate", PathOf(f), s, 0);
    ++g_writes;
    int after = 0;
    if (const int rc = CountWrite(SQLITE_IOERR_TRUNCATE, &after, "truncate", PathOf(f), nullptr, s)) return rc;
    File* file = reinterpret_cast<File*>(f);
    if (file->path) {
        std::lock_guard lock(g_mutex);
        Unsynced& state = StateOf(file);
        const sqlite3_int64 size = SizeOf(file->real);
        if (s < size) state.undo.push_back({s, ReadRange(file->real, s, size - s, *file->path)});
    }
    const int rc = M(f)->xTruncate(Real(f), s);
    return rc == SQLITE_OK && after ? after : rc;
}
int Sync(sqlite3_file* f, int flags) {
    Trace("sync", PathOf(f), 0, 0);
    ++g_syncs;
    int after = 0;
    if (const int rc = CountWrite(SQLITE_IOERR_FSYNC, &after, "sync", PathOf(f), Real(f), 0)) return rc;
    const int rc = M(f)->xSync(Real(f), flags);
    File* file = reinterpret_cast<File*>(f);
    if (rc == SQLITE_OK && file->path) {
        std::lock_guard lock(g_mutex);
        Unsynced& state = StateOf(file);
        state.undo.clear();
        state.syncedSize = SizeOf(file->real);
        if (file->syncsFolder) {
            g_removed.clear();
            file->syncsFolder = false;
        }
    }
    return rc == SQLITE_OK && after ? after : rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return M(f)->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return M(f)->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return M(f)->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* r) { return M(f)->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return M(f)->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return M(f)->xShmMap(Real(f), i, s, e, p); }
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return M(f)->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return M(f)->xShmUnmap(Real(f), d); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return M(f)->xFetch(Real(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return M(f)->xUnfetch(Real(f), o, p); }

const sqlite3_io_methods kMethods = {3,        Close,       Read,          Write,       Truncate,
                                     Sync,     FileSize,    Lock,          Unlock,      CheckReserved,
                                     FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock,
                                     ShmBarrier, ShmUnmap,  Fetch,         Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->path = nullptr;
    file->syncsFolder = false;
    std::memset(file->real, 0, std::size_t(g_real->szOsFile));
    if (g_readOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
        // As SQLite's own does for a file it may not write: opened for reading only.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    f->pMethods = file->real->pMethods ? &kMethods : nullptr;
    if (rc == SQLITE_OK && name && !(flags & SQLITE_OPEN_DELETEONCLOSE)) {
        file->path = new std::string(name);
        file->syncsFolder = (flags & SQLITE_OPEN_CREATE)
                            && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL));
    }
    return rc;
}

// The folder's sync after a removal: made on the real disk too (it costs nothing where the
// tests run); a power loss no longer brings back what was removed before it.
void SyncFolderOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const std::string folder = slash ? std::string(path, std::size_t(slash - path)) : std::string(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    std::lock_guard lock(g_mutex);
    g_removed.clear();
}

// A removal is one write; with its folder synced (as SQLite removes a commit record) the sync
// of the folder is a second one. A fault at the removal leaves the file (DoneThen...: removed
// and the folder synced, then reported failed); a fault at the folder's sync leaves it removed
// but not durably (a power loss brings it back), reported as the folder's sync failing.
int Delete(sqlite3_vfs*, const char* n, int syncFolder) {
    Trace(syncFolder ? "remove (folder synced)" : "remove", n, 0, 0);
    ++g_writes;
    int after = 0;
    if (const int rc = CountWrite(syncFolder ? SQLITE_IOERR_DIR_FSYNC : SQLITE_IOERR_DELETE, &after, "remove", n, nullptr, 0))
        return rc;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_files.find(n);
        // What the file holds on disk: its synced contents, back after a power loss until the
        // folder is synced.
        sqlite3_file* real = static_cast<sqlite3_file*>(sqlite3_malloc(g_real->szOsFile));
        std::memset(real, 0, std::size_t(g_real->szOsFile));
        int out = 0;
        if (g_real->xOpen(g_real, n, real, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MAIN_JOURNAL, &out) == SQLITE_OK) {
            if (it != g_files.end()) UndoUnsynced(real, it->second, n);
            g_removed[n] = ReadRange(real, 0, SizeOf(real), n);
            real->pMethods->xClose(real);
        }
        sqlite3_free(real);
        if (it != g_files.end()) g_files.erase(it);
    }
    const int rc = g_real->xDelete(g_real, n, 0);
    if (rc != SQLITE_OK || !syncFolder) return rc == SQLITE_OK && after ? after : rc;
    if (after) {
        SyncFolderOf(n);
        return after;
    }
    ++g_syncs;
    const char* slash = std::strrchr(n, '/');
    const std::string folder = slash ? std::string(n, std::size_t(slash - n)) : std::string(".");
    Trace("sync (folder)", folder.c_str(), 0, 0);
    if (const int failed = CountWrite(SQLITE_IOERR_DIR_FSYNC, &after, "sync", folder.c_str(), nullptr, 0)) return failed;
    SyncFolderOf(n);
    return after;
}
int Access(sqlite3_vfs*, const char* n, int f, int* r) {
    if (g_readsFail) return SQLITE_IOERR_ACCESS;
    return g_real->xAccess(g_real, n, f, r);
}
int FullPathname(sqlite3_vfs*, const char* n, int s, char* o) { return g_real->xFullPathname(g_real, n, s, o); }
void* DlOpen(sqlite3_vfs*, const char* n) { return g_real->xDlOpen(g_real, n); }
void DlError(sqlite3_vfs*, int n, char* m) { g_real->xDlError(g_real, n, m); }
void (*DlSym(sqlite3_vfs*, void* h, const char* s))(void) { return g_real->xDlSym(g_real, h, s); }
void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int Randomness(sqlite3_vfs*, int n, char* o) { return g_real->xRandomness(g_real, n, o); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* t) { return g_real->xCurrentTime(g_real, t); }
int GetLastError(sqlite3_vfs*, int n, char* b) { return g_real->xGetLastError(g_real, n, b); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return g_real->xCurrentTimeInt64(g_real, t); }

}  // namespace

FaultyDisk::FaultyDisk() {
    g_real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "drovanel-faulty-disk";
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    g_full = false;
    g_readOnly = false;
    g_trace = std::getenv("DROVANEL_FAULTYDISK_TRACE") != nullptr;
    Disarm();
    {
        std::lock_guard lock(g_mutex);
        g_plainUndo.clear();
        g_plainNew.clear();
    }
    sqlite3_vfs_register(&g_vfs, 1);
    rt::SetFileEventHook(&PlainFileEvent);
}

void FaultyDisk::FailOwnFiles(std::function<int(const std::string& op, const std::string& path)> fail) {
    std::lock_guard lock(g_mutex);
    g_ownFail = std::move(fail);
}

FaultyDisk::~FaultyDisk() {
    FailOwnFiles({});
    rt::SetFileEventHook({});
    sqlite3_vfs_unregister(&g_vfs);
    sqlite3_vfs_register(g_real, 1);
    g_full = false;
    g_readOnly = false;
    Disarm();
}

void FaultyDisk::SetFull(bool full) {
    g_refused = 0;
    g_full = full;
}
void FaultyDisk::SetReadOnly(bool readOnly) { g_readOnly = readOnly; }
int FaultyDisk::RefusedWrites() const { return g_refused; }

void FaultyDisk::ArmAt(Fault fault, std::function<bool(const DiskWrite&)> match, int lasting, bool unreadable) {
    Arm(fault, 0, lasting, unreadable);
    g_armed = false;
    g_match = std::move(match);
    g_armed = true;
}

void FaultyDisk::Arm(Fault fault, int n, int lasting, bool unreadable) {
    g_armed = false;
    g_match = nullptr;
    g_fault = fault;
    g_at = n;
    g_count = 0;
    g_fired = false;
    g_met = 0;
    g_readsFail = false;
    // Only a full disk or an I/O error lasts: a kill or a power loss ends the process.
    const bool lasts = fault != Fault::Kill && fault != Fault::PowerLoss;
    g_lastingLeft = lasts ? std::max(lasting, 1) - 1 : 0;
    g_unreadable = lasts && unreadable;
    g_thenAt = 0;
    g_thenCount = 0;
    g_armed = true;
}

void FaultyDisk::Then(Fault end, int m) {
    g_thenFault = end;
    g_thenCount = 0;
    g_thenAt = m;
}

void FaultyDisk::Disarm() {
    g_armed = false;
    g_match = nullptr;
    g_fired = false;
    g_count = 0;
    g_lastingLeft = 0;
    g_readsFail = false;
    g_unreadable = false;
    g_thenAt = 0;
}

int FaultyDisk::FaultsMet() const { return g_met; }

void FaultyDisk::LosePower() { PowerLoss(); }

int FaultyDisk::WritesSinceArmed() const { return g_count; }

void FaultyDisk::ResetCounts() {
    g_writes = 0;
    g_syncs = 0;
}

DiskCounts FaultyDisk::Counts() const { return {g_writes.load(), g_syncs.load()}; }
bool FaultyDisk::Fired() const { return g_fired; }

namespace {

bool EndsWith(const std::string& text, const char* end) {
    const size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

}  // namespace

bool IsCommitRecord(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return path.find("-mj", slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

bool CommitPointPassed(const DiskWrite& w) {
    return (std::strcmp(w.op, "remove") == 0 && IsCommitRecord(w.path)) ||
           (std::strcmp(w.op, "sync") == 0 && EndsWith(w.path, "-journal") && w.size == 0);
}

bool CommitBegins(const DiskWrite& w) {
    return std::strcmp(w.op, "sync") == 0 &&
           ((EndsWith(w.path, "-journal") && w.size > 0) || IsCommitRecord(w.path));
}

}  // namespace dbtest
