#pragma once

#include "platform/db/ResultSet.h"
#include "platform/db/RowWriter.h"

#include <memory>

namespace db::detail {

class ConnectionImpl;

// The rows of a recordset and its position, shared by every copy of the Recordset.
class RecordsetImpl {
public:
    enum class EditMode { None, Edit, AddNew };

    bool open = false;
    std::vector<QString> columns;
    RowTable rows;                 // values made when read
    std::size_t pos = 0;           // rows.size() when past the last row
    bool beforeFirst = false;      // set when there are no rows
    std::unique_ptr<RowWriter> writer;  // null when the rows cannot be changed
    std::shared_ptr<ConnectionImpl> connection;  // the connection of an updatable recordset

    EditMode editMode = EditMode::None;
    std::vector<Variant> editValues;
    std::vector<bool> changed;

    // Index of a column by name, case-insensitive; -1 when the result has none.
    int ColumnIndex(QStringView name) const;

    void Reset();
    void Load(ResultSet&& result);
};

}  // namespace db::detail
