/*
 * Puts a thin sqlite3_vfs in front of SQLite's default one and passes calls on to it, except where
 * a test has switched a fault on. SQLite reaches Open through g_vfs; Open lets the real file
 * system open the file and hands SQLite kMethods, so later reads, writes and locks come through
 * these functions to the real file. The switches and the count of refused writes are globals
 * shared by all handles, so one FaultyDisk may live at a time.
 */
#include "FaultyDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace dbtest {

namespace {

sqlite3_vfs* g_real = nullptr;
// Static because SQLite keeps the pointer it is given at registration, and so do the handles
// opened through it.
sqlite3_vfs g_vfs;
std::atomic<bool> g_full{false};
std::atomic<bool> g_readOnly{false};
std::atomic<int> g_refused{0};

// SQLite allocates the file object and knows it as a sqlite3_file, so base must stay the first
// member. The real file's object lies in the same block, straight after this struct, and is not
// freed separately.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
const sqlite3_io_methods* M(sqlite3_file* f) { return Real(f)->pMethods; }

int Close(sqlite3_file* f) { return M(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return M(f)->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    // Refused before anything reaches the real file. Truncate, Sync and Delete do not look at the
    // switch and go on working.
    if (g_full) {
        ++g_refused;
        return SQLITE_FULL;
    }
    return M(f)->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) { return M(f)->xTruncate(Real(f), s); }
int Sync(sqlite3_file* f, int flags) { return M(f)->xSync(Real(f), flags); }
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
    // Zeroed so that pMethods stays null unless the real xOpen sets it; the choice of kMethods
    // below depends on that.
    std::memset(file->real, 0, std::size_t(g_real->szOsFile));
    if (g_readOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
        // As SQLite's own does for a file it may not write: opened for reading only.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // SQLite calls xClose even after a failed xOpen if pMethods is set, so the table is given only
    // when there is a real one to forward to.
    f->pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

// These pass g_real on, not the vfs they receive, since the real functions may look into the
// struct they are given.
int Delete(sqlite3_vfs*, const char* n, int s) { return g_real->xDelete(g_real, n, s); }
int Access(sqlite3_vfs*, const char* n, int f, int* r) { return g_real->xAccess(g_real, n, f, r); }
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
    // Must come before the registration: afterwards the default would be g_vfs itself, and Open
    // would call itself without end.
    g_real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    g_vfs.iVersion = 2;
    // Room for both objects: were File 16 bytes and the real file 100, SQLite would allocate 116
    // and Open would find the real part at offset 16.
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
    sqlite3_vfs_register(&g_vfs, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&g_vfs);
    // Registering it again with 1 makes it the default once more.
    sqlite3_vfs_register(g_real, 1);
    g_full = false;
    g_readOnly = false;
}

void FaultyDisk::SetFull(bool full) {
    // Zeroed before the switch is set, so no refusal that follows is lost. Switching the fault off
    // zeroes the count too: read RefusedWrites first.
    g_refused = 0;
    g_full = full;
}
void FaultyDisk::SetReadOnly(bool readOnly) { g_readOnly = readOnly; }
int FaultyDisk::RefusedWrites() const { return g_refused; }

}  // namespace dbtest
