#pragma once

#include "platform/db/ResultSet.h"
#include "platform/db/RowWriter.h"

#include <array>
#include <memory>

namespace db::detail {

class ConnectionImpl;

// The rows of a recordset and its position, shared by every copy of the Recordset.
class RecordsetImpl {
public:
    enum class EditMode { None, Edit, AddNew };

    bool open = false;
    ColumnNames columns;
    RowTable rows;                 // values made when read
    std::size_t pos = 0;           // rows.size() when past the last row
    bool beforeFirst = false;      // set when there are no rows
    std::unique_ptr<RowWriter> writer;  // null when the rows cannot be changed
    std::shared_ptr<ConnectionImpl> connection;  // the connection of an updatable recordset

    EditMode editMode = EditMode::None;
    std::vector<Variant> editValues;
    std::vector<bool> changed;

    // Index of a column by name, case-insensitive; -1 when the result has none. A name asked
    // for before on this thread among the same column names (the same text: a caller's
    // literal, read row after row and in every result of the same statement) is found by the
    // position it had the first time.
    int ColumnIndex(const QString& name) const;
    int ColumnIndex(QStringView name) const;

    void Reset();
    void Load(ResultSet&& result);
    // Load for a recordset made just now (nothing to reset first).
    void LoadFresh(ResultSet&& result);

private:
    // ColumnIndex(name) as found before on this thread among the same column names.
    int KnownColumnIndex(const QString& name) const;
    // The names asked for last on this recordset after its first row, and their positions
    // (row after row the same few). Each keeps its text alive, so a name at the same address
    // is the same text.
    struct Resolved {
        QString name;
        int index = -1;
    };
    mutable std::array<Resolved, 4> resolved_;
    mutable std::size_t nextResolved_ = 0;
};

}  // namespace db::detail
