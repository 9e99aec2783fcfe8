#pragma once

// A file system in front of SQLite's own, installed as SQLite's default while it lives (handles
// opened before it are not affected), for the tests and the fault runs of the save:
// - a full disk (every write fails with SQLITE_FULL) or files that open read-only;
// - one fault at the n-th write from a moment on (a write, truncation, sync or removal of a
//   file, counted across every file): the disk is full, an I/O error, the process is killed
//   (SIGKILL) before that write, or the power fails before it: every write not yet synced is
//   undone, every removal not yet made durable by a synced folder is undone, and the process
//   ends at once (exit status kPowerLossExit). What a power loss leaves is exactly what was
//   synced, byte for byte, however long the file; should the simulation fail to put it back,
//   the process aborts with a message rather than leave a file no disk would hold.
// DROVANEL_FAULTYDISK_TRACE in the environment: each write counted while armed is shown on
// standard error with its number.

#include <functional>
#include <string>

namespace dbtest {

// DoneThenIoError: the write is made (a removal made and its folder synced), then reported as
// an I/O error, as when the last step of a sync fails after the data reached the disk.
enum class Fault { Full, IoError, Kill, PowerLoss, DoneThenIoError };

// What was asked of the disk since the counts were last reset: writes (a write, a
// truncation, a removal) and syncs (of a file, or of a folder after a removal).
// One write as counted: what it is ("write", "truncate", "sync", "remove"), the file's path and
// its size at that moment.
struct DiskWrite {
    const char* op;
    std::string path;
    long long size;
};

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

    // Counts writes from now on; the n-th (1 for the next) meets the fault, once.
    void Arm(Fault fault, int n);
    // The fault at the first write from now on that `match` takes, once (WritesSinceArmed
    // counts the writes up to it).
    void ArmAt(Fault fault, std::function<bool(const DiskWrite&)> match);
    void Disarm();
    // Writes counted since Arm; whether the fault was met.
    int WritesSinceArmed() const;
    bool Fired() const;

    // Counted whether armed or not (files opened through this layer only).
    void ResetCounts();
    DiskCounts Counts() const;
};

}  // namespace dbtest
