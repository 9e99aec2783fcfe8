#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace dbtest {

// A new data folder (schema only) in a temporary directory, with two tables of the tests'
// own in billing: tbTestRows (ID, Writer, Seq, Note, Amount, Posted) and tbTestCounter
// (CounterID, Total) holding the row (1, 0).
class TestFolder {
public:
    TestFolder();
    const QString& Path() const { return path_; }
    QString ConnectionString() const;
    db::Connection Open() const;
    // Runs SQLite statements on billing.db with a handle of its own (outside the engine).
    void RawExec(const QString& sql) const;
    // A number read with a handle of its own: the value of the first column of the first row.
    qint64 RawCount(const QString& sql) const;
    // pragma integrity_check of every database file, with a handle of its own.
    QString IntegrityCheck() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
};

// The writes a sweep of faults visits, each in a writer process of its own: every write of a
// commit in the long form (DROVANEL_LONG_FAULTS set), otherwise every kLightStride-th from a
// first write drawn from a seed, so that successive runs visit every write in turn. The seed is
// DROVANEL_FAULT_SEED when set (a failure's trace names it), otherwise drawn once a process and
// printed; the sweeps of one run (`which` tells them apart) start at different writes.
struct WriteSweep {
    static constexpr int kLightStride = 3;
    int first = 1;
    int stride = 1;
    quint64 seed = 0;
    // Of any `writes` writes in a row, how many the sweep visits at least.
    int VisitedAmong(int writes) const { return writes / stride; }
    std::string Describe() const;
};
WriteSweep SweepOfWrites(int which);

}  // namespace dbtest
