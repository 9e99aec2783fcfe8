#pragma once

// A file system in front of SQLite's own, installed as SQLite's default while it lives (handles
// opened before it are not affected), for the tests and the fault runs of the save:
// - a full disk (every write fails with SQLITE_FULL) or files that open read-only;
// - one fault at the n-th write from a moment on (a write, truncation, sync or removal of a
//   file, or the sync of the folder after a removal that asks for one, counted across every
//   file): the disk is full, an I/O error, the process is killed
//   (SIGKILL) before that write, or the power fails before it: every write not yet synced is
//   undone, every removal not yet made durable by a synced folder is undone, and the process
//   ends at once (exit status kPowerLossExit). What a power loss leaves is exactly what was
//   synced, byte for byte, however long the file; should the simulation fail to put it back,
//   the process aborts with a message rather than leave a file no disk would hold.
// - the program's own small files (rt::WriteFileDurably and its kin: the pending saves) on the
//   same disk: each of their steps (a write, a sync of the file or its folder, a rename, a
//   removal, a folder made) is counted and meets the fault as a write does (a fault met after
//   a write fails the step before it is made); a power loss undoes a rename, removal or
//   folder made whose folder was not synced since, and removes a file never renamed into place.
// DROVANEL_FAULTYDISK_TRACE in the environment: each write counted while armed is shown on
// standard error with its number.

#include <functional>
#include <string>

namespace dbtest {

// DoneThenIoError: the write is made (a removal made and its folder synced), then reported as
// an I/O error, as when the last step of a sync fails after the data reached the disk;
// DoneThenFull the same reported as a full disk (the writes a lasting one meets after it fail
// as a full disk's).
enum class Fault { Full, IoError, Kill, PowerLoss, DoneThenIoError, DoneThenFull };

// What was asked of the disk since the counts were last reset: writes (a write, a
// truncation, a removal) and syncs (of a file, or of a folder after a removal).
// One write as counted: what it is ("write", "truncate", "sync", "remove"), the file's path and
// its size at that moment. The sync of a folder after a removal is a "sync" whose path is the
// folder's; a fault there leaves the file removed, but a power loss brings it back.
struct DiskWrite {
    const char* op;
    std::string path;
    long long size;
};

// The moments of a commit the read-back tests fail it at, for ArmAt:
// - the commit point passed: its last step, the removal of the commit record of a commit
//   across files, or the emptied journal of a commit of one file synced;
// - the commit begins: its first sync of what it is about to do (a journal holding the pages
//   to undo, or the commit record), the commit point still ahead.
bool CommitPointPassed(const DiskWrite& w);
bool CommitBegins(const DiskWrite& w);
// Whether `path` names a commit record across files (SQLite's super-journal, "<file>-mj…"): by
// the file's own name, not its folders' (a scratch folder's random name may hold "-mj").
bool IsCommitRecord(const std::string& path);

struct DiskCounts {
    int writes = 0;
    int syncs = 0;
};

class FaultyDisk {
public:
    static constexpr int kPowerLossExit = 86;

    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void SetFull(bool full);
    void SetReadOnly(bool readOnly);
    // Writes refused since the disk was last made full.
    int RefusedWrites() const;

    // Counts writes from now on; the n-th (1 for the next) meets the fault. A fault that lasts
    // (`lasting` above 1: a full disk or an I/O error) is met by that many counted writes from
    // there on, as a disk that stays full or failing for a while; with `unreadable`, every
    // read (and look-up of a file) fails as well from its first write until the fault has
    // lasted its writes or is disarmed.
    void Arm(Fault fault, int n, int lasting = 1, bool unreadable = false);
    // The fault at the first write from now on that `match` takes (WritesSinceArmed counts the
    // writes up to it), lasting as with Arm.
    void ArmAt(Fault fault, std::function<bool(const DiskWrite&)> match, int lasting = 1, bool unreadable = false);
    // After the armed fault (a full disk or an I/O error) has been met and has lasted its
    // writes, the m-th counted write from there (1 for the next) meets `end`, a kill or a power
    // loss: a fault, then the end of the process at any moment after it. Cleared by Arm.
    void Then(Fault end, int m);
    void Disarm();
    // Writes counted since Arm; whether the fault was met.
    int WritesSinceArmed() const;
    bool Fired() const;
    // Writes that met the fault since Arm (1 for a fault that does not last, once met).
    int FaultsMet() const;
    // The power fails now, between two writes: as a power loss met at a write (the process
    // ends with kPowerLossExit).
    [[noreturn]] void LosePower();

    // The program's own small files alone fail, for as long as it is set: each of their steps
    // (a write, a sync, a rename, a removal, a folder made) that `fail` answers with an errno
    // value fails with it, counted as no write of the disk (the data folder's files go on).
    // An empty function, or the disk's end, ends it.
    void FailOwnFiles(std::function<int(const std::string& op, const std::string& path)> fail);

    // Counted whether armed or not (files opened through this layer only).
    void ResetCounts();
    DiskCounts Counts() const;
};

// The fault-injecting file layer as a first base of a fixture, so that it is in place before
// the fixture's other bases open the demo folder.
struct DiskFirst {
    FaultyDisk disk;
};

}  // namespace dbtest
