#pragma once

namespace dbtest {

// A file system in front of SQLite's own, installed as SQLite's default while it lives, that
// can be told the disk is full (every write fails with SQLITE_FULL, as on a full disk) or that
// files open read-only (as on a read-only folder). Handles opened before it are not affected.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void SetFull(bool full);
    void SetReadOnly(bool readOnly);
    // Writes refused since the disk was last made full.
    int RefusedWrites() const;
};

}  // namespace dbtest
