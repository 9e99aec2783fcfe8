/*
 * Wraps SQLite's default file system in a layer that forwards calls and holds back journal changes
 * until earlier removals are durable. SQLite enters through the table that Open installs and
 * through Delete; Write, Truncate and Delete ask FolderDurable first, while Truncate, Sync and
 * Delete record what is still unsynced. That record, g_pending and g_emptied, is shared by the
 * whole process, keyed by path text and guarded by g_mutex. The exported functions query the same
 * record and retry the syncs on the file system beneath the layer. OrderedFileSystemName registers
 * the layer, so it must be called before a database is opened by that name.
 */
#include "platform/db/embedded/OrderedFileSystem.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace db::embedded {

namespace {

// The layer over one file system: its own description, the file system under it.
struct Layer {
    // Registered with SQLite by address, so a Layer must not move or be freed while registered.
    sqlite3_vfs vfs;
    sqlite3_vfs* base;
    std::string name;
};

// Guards the three containers below. It is not recursive, so helpers that lock it, such as Pending
// and MarkEmptied, must not be called while it is held.
std::mutex g_mutex;
std::map<sqlite3_vfs*, std::unique_ptr<Layer>> g_layers;  // by the file system under them
// The folders holding a removal whose sync failed (as SQLite names them: its full paths).
std::set<std::string> g_pending;
// The rollback journals cut to nothing and not synced since (full paths), by their folders.
std::map<std::string, std::set<std::string>> g_emptied;
// Either of them holds anything (read without the lock: most calls find nothing).
std::atomic<bool> g_anyPending{false};

// Forwarded calls must pass this pointer on instead of the layer's own, because the base functions
// expect their own pAppData.
sqlite3_vfs* Base(sqlite3_vfs* vfs) { return static_cast<Layer*>(vfs->pAppData)->base; }

// Gives the key used by both containers: "/data/books.db-journal" yields "/data". A null path or
// one without a slash yields ".".
std::string FolderOf(const char* path) {
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    return slash ? std::string(path, std::size_t(slash - path)) : std::string(".");
}

bool Pending(const std::string& folder) {
    if (!g_anyPending.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(g_mutex);
    return g_pending.count(folder) > 0;
}

void MarkPending(const std::string& folder, bool pending) {
    std::lock_guard lock(g_mutex);
    if (pending)
        g_pending.insert(folder);
    else
        g_pending.erase(folder);
    // Computed from both containers, since clearing the last pending folder must not hide a
    // journal that is still marked. It is stored under the lock, so the flag matches the
    // containers whenever the lock is free.
    g_anyPending.store(!g_pending.empty() || !g_emptied.empty(), std::memory_order_release);
}

bool Emptied(const std::string& folder, const std::string& journal) {
    if (!g_anyPending.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(g_mutex);
    const auto it = g_emptied.find(folder);
    return it != g_emptied.end() && it->second.count(journal) > 0;
}

void MarkEmptied(const std::string& folder, const std::string& journal, bool emptied) {
    // Clearing is requested after every successful journal sync, so the usual case with nothing
    // marked returns without locking.
    if (!emptied && !g_anyPending.load(std::memory_order_acquire)) return;
    std::lock_guard lock(g_mutex);
    if (emptied) {
        g_emptied[folder].insert(journal);
    } else if (const auto it = g_emptied.find(folder); it != g_emptied.end()) {
        it->second.erase(journal);
        // An empty set must not stay behind: CommitEndPending takes the mere presence of the
        // folder's key as unfinished work.
        if (it->second.empty()) g_emptied.erase(it);
    }
    g_anyPending.store(!g_pending.empty() || !g_emptied.empty(), std::memory_order_release);
}

constexpr char kSyncFilePrefix[] = "commit.db-sync-";

// A sync of the folder as the file system under the layer makes one: a small file of its own
// created, then removed with the folder synced.
bool SyncFolderWith(sqlite3_vfs* base, const std::string& folder) {
    // The process id keeps programs sharing the folder from using the same file, and lets
    // RemoveLeftSyncFiles tell whose file it is.
    const std::string path = folder + '/' + kSyncFilePrefix + std::to_string(::getpid());
    sqlite3_file* file = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
    if (!file) return false;
    std::memset(file, 0, std::size_t(base->szOsFile));
    int out = 0;
    // Goes straight to the base file system. Through the layer, a failed removal would lead Delete
    // back into this function.
    const int opened = base->xOpen(base, path.c_str(), file,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_SUPER_JOURNAL, &out);
    // SQLite's contract allows pMethods to be set even when the open failed, and the file must
    // then still be closed.
    if (file->pMethods) file->pMethods->xClose(file);
    sqlite3_free(file);
    if (opened != SQLITE_OK) return false;
    // The argument 1 asks for the folder sync, which is the purpose of the whole function. On
    // failure an existing mark stays in place.
    if (base->xDelete(base, path.c_str(), 1) != SQLITE_OK) return false;
    MarkPending(folder, false);
    return true;
}

// Before a journal of a folder with a removal not yet durable is cut or written over: the
// folder synced, or the write refused.
bool FolderDurable(sqlite3_vfs* base, const std::string& folder) {
    return !Pending(folder) || SyncFolderWith(base, folder);
}

// Lives in raw memory that SQLite allocates, with no constructor or destructor run. Hence the
// strings are plain pointers, set in Open and deleted in Close. The sqlite3_file must stay the
// first member, because SQLite's pointer is cast to File.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    sqlite3_vfs* under;
    std::string* folder;   // a rollback journal's folder; null for every other file
    std::string* journal;  // a rollback journal's path; null for every other file
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }

int Close(sqlite3_file* f) {
    File* file = reinterpret_cast<File*>(f);
    // The base file is closed first and its result returned; the strings are freed whatever that
    // result is.
    const int rc = M(f)->xClose(Real(f));
    delete file->folder;
    file->folder = nullptr;
    delete file->journal;
    file->journal = nullptr;
    return rc;
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return M(f)->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    File* file = reinterpret_cast<File*>(f);
    // Offset 0 is where the journal's header goes, so this write would replace the old journal.
    // Later offsets pass without the check.
    if (o == 0 && file->folder && !FolderDurable(file->under, *file->folder)) return SQLITE_IOERR_WRITE;
    return M(f)->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) {
    File* file = reinterpret_cast<File*>(f);
    // Applies to a cut to any length, whereas the mark below is set just for a cut to zero.
    if (file->folder && !FolderDurable(file->under, *file->folder)) return SQLITE_IOERR_TRUNCATE;
    // Emptied (or maybe, should the cut fail): not durably until a sync of it succeeds.
    if (file->journal && s == 0) MarkEmptied(*file->folder, *file->journal, true);
    return M(f)->xTruncate(Real(f), s);
}
int Sync(sqlite3_file* f, int flags) {
    File* file = reinterpret_cast<File*>(f);
    int rc = M(f)->xSync(Real(f), flags);
    // Other files carry no mark, so their sync result is passed on unchanged.
    if (!file->journal) return rc;
    // The sync of an emptied journal (a commit's point, for a commit of one file) is made once
    // more at once when it fails; failing again, the journal stays marked.
    if (rc != SQLITE_OK && Emptied(*file->folder, *file->journal)) rc = M(f)->xSync(Real(f), flags);
    // Any successful sync makes an earlier emptying durable, whether it was the first try or the
    // second.
    if (rc == SQLITE_OK) MarkEmptied(*file->folder, *file->journal, false);
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return M(f)->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return M(f)->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return M(f)->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* r) { return M(f)->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return M(f)->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
    // The layer's table declares version 3 for every file, so SQLite may call methods the base
    // file lacks. Each optional method is therefore checked against the base file's own version
    // and pointer.
    return M(f)->iVersion >= 2 && M(f)->xShmMap ? M(f)->xShmMap(Real(f), i, s, e, p) : SQLITE_IOERR_SHMMAP;
}
int ShmLock(sqlite3_file* f, int o, int n, int fl) {
    return M(f)->iVersion >= 2 && M(f)->xShmLock ? M(f)->xShmLock(Real(f), o, n, fl) : SQLITE_IOERR_SHMLOCK;
}
void ShmBarrier(sqlite3_file* f) {
    // The barrier has no result to return, so a base file without one is passed over silently.
    if (M(f)->iVersion >= 2 && M(f)->xShmBarrier) M(f)->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int d) {
    return M(f)->iVersion >= 2 && M(f)->xShmUnmap ? M(f)->xShmUnmap(Real(f), d) : SQLITE_OK;
}
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    // A null page with SQLITE_OK tells SQLite that no memory mapping is available, and it reads
    // the page through xRead instead.
    if (M(f)->iVersion >= 3 && M(f)->xFetch) return M(f)->xFetch(Real(f), o, n, p);
    *p = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return M(f)->iVersion >= 3 && M(f)->xUnfetch ? M(f)->xUnfetch(Real(f), o, p) : SQLITE_OK;
}

const sqlite3_io_methods kMethods = {3,           Close,       Read,     Write,         Truncate,
                                     Sync,        FileSize,    Lock,     Unlock,        CheckReserved,
                                     FileControl, SectorSize,  DeviceCharacteristics, ShmMap, ShmLock,
                                     ShmBarrier,  ShmUnmap,    Fetch,    Unfetch};

// Opens the base file inside the same allocation and records folder and path for rollback journals
// alone. Other kinds, including write-ahead logs and commit records, pass through untracked.
int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* base = Base(vfs);
    File* file = reinterpret_cast<File*>(f);
    // The base file's object starts right after File; szOsFile in OrderedFileSystemName reserves
    // room for both.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->under = base;
    file->folder = nullptr;
    file->journal = nullptr;
    // Zeroed so that pMethods reads as null if the base open fails before setting it.
    std::memset(file->real, 0, std::size_t(base->szOsFile));
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    // SQLite calls xClose exactly when pMethods is set, so the layer mirrors the base file's
    // state, even after a failed open.
    f->pMethods = file->real->pMethods ? &kMethods : nullptr;
    if (rc == SQLITE_OK && name && (flags & SQLITE_OPEN_MAIN_JOURNAL)) {
        file->folder = new std::string(FolderOf(name));
        file->journal = new std::string(name);
    }
    return rc;
}

// Removes a file and keeps track of whether the removal is durable. A rollback journal is refused
// while its folder is marked; for other files the removal goes ahead, and a failed folder sync is
// retried or leaves the folder marked.
int Delete(sqlite3_vfs* vfs, const char* path, int syncFolder) {
    sqlite3_vfs* base = Base(vfs);
    const std::string folder = FolderOf(path);
    // A journal removed (by a handle that keeps its journals so) is emptied as well.
    const std::size_t length = std::strlen(path);
    // The suffix "-journal" has 8 characters; the length test keeps the pointer from starting
    // before the path.
    if (length > 8 && std::strcmp(path + length - 8, "-journal") == 0 && !FolderDurable(base, folder))
        return SQLITE_IOERR_DELETE;
    const int rc = base->xDelete(base, path, syncFolder);
    if (rc == SQLITE_OK || !syncFolder) return rc;
    // Removed, and the folder's sync failed: synced once more; otherwise the removal is not
    // known to be durable, and the journals of the folder wait for a sync that succeeds.
    int exists = 1;
    // The base reports one error for a failed removal and a failed sync alike. Only if the file is
    // confirmed gone can a new folder sync turn the result into success; SyncFolderWith then
    // clears the mark too.
    if (base->xAccess(base, path, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && !exists &&
        SyncFolderWith(base, folder))
        return SQLITE_OK;
    MarkPending(folder, true);
    return rc;
}
int Access(sqlite3_vfs* vfs, const char* n, int f, int* r) { return Base(vfs)->xAccess(Base(vfs), n, f, r); }
int FullPathname(sqlite3_vfs* vfs, const char* n, int s, char* o) {
    return Base(vfs)->xFullPathname(Base(vfs), n, s, o);
}
void* DlOpen(sqlite3_vfs* vfs, const char* n) { return Base(vfs)->xDlOpen(Base(vfs), n); }
void DlError(sqlite3_vfs* vfs, int n, char* m) { Base(vfs)->xDlError(Base(vfs), n, m); }
void (*DlSym(sqlite3_vfs* vfs, void* h, const char* s))(void) { return Base(vfs)->xDlSym(Base(vfs), h, s); }
void DlClose(sqlite3_vfs* vfs, void* h) { Base(vfs)->xDlClose(Base(vfs), h); }
int Randomness(sqlite3_vfs* vfs, int n, char* o) { return Base(vfs)->xRandomness(Base(vfs), n, o); }
int Sleep(sqlite3_vfs* vfs, int us) { return Base(vfs)->xSleep(Base(vfs), us); }
int CurrentTime(sqlite3_vfs* vfs, double* t) { return Base(vfs)->xCurrentTime(Base(vfs), t); }
int GetLastError(sqlite3_vfs* vfs, int n, char* b) { return Base(vfs)->xGetLastError(Base(vfs), n, b); }
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* t) {
    sqlite3_vfs* base = Base(vfs);
    // The 64-bit clock exists from version 2 on; otherwise the time is derived from xCurrentTime,
    // which counts days. At 86400000 milliseconds a day, day 2440587.5 becomes 210866760000000.
    if (base->iVersion >= 2 && base->xCurrentTimeInt64) return base->xCurrentTimeInt64(base, t);
    double now = 0;
    const int rc = base->xCurrentTime(base, &now);
    *t = sqlite3_int64(now * 86400000.0);
    return rc;
}

// Brings a Qt path to the text form FolderOf yields, since the containers compare bytes:
// "/data/old/../books/" becomes "/data/books".
std::string FolderKey(const QString& folder) {
    return QFile::encodeName(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())).toStdString();
}

// The file system under the layer when given the layer.
sqlite3_vfs* Under(sqlite3_vfs* vfs) {
    // Callers may pass either the layer or a plain file system; one not found among the layers is
    // returned as it is.
    std::lock_guard lock(g_mutex);
    for (const auto& [under, layer] : g_layers)
        if (&layer->vfs == vfs) return under;
    return vfs;
}

// An emptied journal synced through a handle of its own; true when it is synced, or gone
// (nothing of it left to come back).
bool SyncJournalWith(sqlite3_vfs* base, const std::string& folder, const std::string& journal) {
    sqlite3_file* file = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
    if (!file) return false;
    std::memset(file, 0, std::size_t(base->szOsFile));
    int out = 0;
    bool synced = false;
    // Opened without the create flag, so a journal that is gone makes the open fail instead of
    // coming back as a new file.
    if (base->xOpen(base, journal.c_str(), file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MAIN_JOURNAL, &out) == SQLITE_OK) {
        synced = file->pMethods->xSync(file, SQLITE_SYNC_FULL) == SQLITE_OK;
    } else {
        int there = 1;
        // Asks for read-write access because SQLite's unix file system answers the plain existence
        // query with "no" for an empty file, and an emptied journal is just that. A failed query
        // counts as not synced.
        synced = base->xAccess(base, journal.c_str(), SQLITE_ACCESS_READWRITE, &there) == SQLITE_OK && !there;
    }
    if (file->pMethods) file->pMethods->xClose(file);
    sqlite3_free(file);
    if (synced) MarkEmptied(folder, journal, false);
    return synced;
}

}  // namespace

const char* OrderedFileSystemName() {
    sqlite3_initialize();
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    std::lock_guard lock(g_mutex);
    // One layer per base file system: a repeated call finds the slot filled and returns the same
    // name, while a changed default gets a layer of its own.
    auto& layer = g_layers[base];
    if (!layer) {
        layer = std::make_unique<Layer>();
        layer->base = base;
        layer->name = "drovanel-ordered-" + std::to_string(reinterpret_cast<quintptr>(base));
        sqlite3_vfs& v = layer->vfs;
        std::memset(&v, 0, sizeof v);
        // Version 2 offers xCurrentTimeInt64 but not the system call hooks of version 3, which
        // stay null here.
        v.iVersion = 2;
        v.szOsFile = int(sizeof(File)) + base->szOsFile;
        v.mxPathname = base->mxPathname;
        // Points into the Layer's own string. Entries of g_layers are not erased, so this pointer
        // and the returned name stay valid while the program runs.
        v.zName = layer->name.c_str();
        v.pAppData = layer.get();
        v.xOpen = Open;
        v.xDelete = Delete;
        v.xAccess = Access;
        v.xFullPathname = FullPathname;
        v.xDlOpen = DlOpen;
        v.xDlError = DlError;
        v.xDlSym = DlSym;
        v.xDlClose = DlClose;
        v.xRandomness = Randomness;
        v.xSleep = Sleep;
        v.xCurrentTime = CurrentTime;
        v.xGetLastError = GetLastError;
        v.xCurrentTimeInt64 = CurrentTimeInt64;
        sqlite3_vfs_register(&v, 0);
    }
    return layer->name.c_str();
}

bool FolderSyncPending(const QString& folder) {
    return g_anyPending.load(std::memory_order_acquire) && Pending(FolderKey(folder));
}

bool SyncFolder(sqlite3_vfs* vfs, const QString& folder) { return SyncFolderWith(Under(vfs), FolderKey(folder)); }

void RemoveLeftSyncFiles(sqlite3_vfs* vfs, const QString& folder) {
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QString::fromLatin1(kSyncFilePrefix) + u'*'}, QDir::Files | QDir::Hidden)) {
        bool ok = false;
        // sizeof counts the terminating zero, hence the minus 1: "commit.db-sync-4711" gives 4711.
        // Signal 0 in the test below sends nothing and merely probes whether that process exists.
        const qint64 pid = name.mid(qsizetype(sizeof kSyncFilePrefix) - 1).toLongLong(&ok);
        // A program still running may be syncing with it.
        if (ok && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) == 0) continue;
        // No folder sync is requested, so a failure here leaves no mark on the folder.
        vfs->xDelete(vfs, QFile::encodeName(dir.filePath(name)).constData(), 0);
    }
}

bool CommitEndPending(const QString& folder) {
    if (!g_anyPending.load(std::memory_order_acquire)) return false;
    const std::string key = FolderKey(folder);
    // Both containers are read under one lock, giving an answer for a single moment. Pending and
    // Emptied would each lock again and block.
    std::lock_guard lock(g_mutex);
    return g_pending.count(key) > 0 || g_emptied.count(key) > 0;
}

bool MakeCommitEndDurable(sqlite3_vfs* vfs, const QString& folder) {
    if (!g_anyPending.load(std::memory_order_acquire)) return true;
    sqlite3_vfs* base = Under(vfs);
    const std::string key = FolderKey(folder);
    // The folder comes first: a removal must be durable before the emptied journals are, and if
    // this fails no journal is touched.
    if (Pending(key) && !SyncFolderWith(base, key)) return false;
    // A copy is needed because SyncJournalWith takes the lock itself and erases from the original
    // set.
    std::set<std::string> journals;
    {
        std::lock_guard lock(g_mutex);
        if (const auto it = g_emptied.find(key); it != g_emptied.end()) journals = it->second;
    }
    bool durable = true;
    // The call stands before "&& durable" so that one failure does not keep the remaining journals
    // from being tried.
    for (const std::string& journal : journals) durable = SyncJournalWith(base, key, journal) && durable;
    return durable;
}

bool JournalEmptyingDurable(sqlite3_vfs* vfs, const QByteArray& journal) {
    const std::string path = journal.toStdString();
    const std::string folder = FolderOf(path.c_str());
    // An unmarked journal returns true at once without touching the disk.
    return !Emptied(folder, path) || SyncJournalWith(Under(vfs), folder, path);
}

void ForgetJournalEmptying(const QByteArray& journal) {
    const std::string path = journal.toStdString();
    // Clears the mark without any sync, so it is right only once the commit no longer depends on
    // this journal.
    MarkEmptied(FolderOf(path.c_str()), path, false);
}

}  // namespace db::embedded
