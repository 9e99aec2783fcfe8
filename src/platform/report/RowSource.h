#pragma once

#include "platform/db/Variant.h"

#include <QStringList>

#include <vector>

namespace report {

// The records a report run reads, one at a time. The renderer keeps only the current and
// the previous record, so a source over a database recordset streams its rows.
class RowSource {
public:
    virtual ~RowSource() = default;
    // Starts (again) at the first record; a second call reads the records anew.
    virtual void Open() = 0;
    // The column names, known after Open.
    virtual QStringList Columns() const = 0;
    // Fills row with the next record's values (one per column); false after the last.
    virtual bool Next(std::vector<db::Variant>& row) = 0;
    virtual void Close() {}
};

// The records of a document without a data query: one record without columns, so that its
// detail lines print once.
class SingleRecordSource : public RowSource {
public:
    void Open() override { given_ = false; }
    QStringList Columns() const override { return {}; }
    bool Next(std::vector<db::Variant>& row) override {
        row.clear();
        if (given_) return false;
        given_ = true;
        return true;
    }

private:
    bool given_ = false;
};

}  // namespace report
