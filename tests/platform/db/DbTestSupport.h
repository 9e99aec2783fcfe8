#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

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

}  // namespace dbtest
