#pragma once

#include "platform/db/Variant.h"

#include <QString>

#include <vector>

namespace db::detail {

// Writes the changes of an updatable recordset back to its one table. Rows are identified by
// their position in the recordset; each backend keeps what it needs to find them again.
class RowWriter {
public:
    virtual ~RowWriter() = default;

    // Changes row `row` of the recordset: the columns flagged in `changed` get `values`.
    // `original` holds the row as it was read. Raises DbError when the row cannot be found.
    virtual void UpdateRow(std::size_t row, const std::vector<QString>& columns,
                           const std::vector<Variant>& original,
                           const std::vector<Variant>& values,
                           const std::vector<bool>& changed) = 0;

    // Inserts a new row made of the flagged columns; it becomes row `row` of the recordset.
    // `values` may be completed with what the table filled in (defaults, row number).
    virtual void InsertRow(std::size_t row, const std::vector<QString>& columns,
                           std::vector<Variant>& values, const std::vector<bool>& changed) = 0;
};

}  // namespace db::detail
