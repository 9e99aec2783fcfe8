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

namespace dbtest {

enum class Fault { Full, IoError, Kill, PowerLoss };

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
    void Disarm();
    // Writes counted since Arm; whether the fault was met.
    int WritesSinceArmed() const;
    bool Fired() const;
};

}  // namespace dbtest
