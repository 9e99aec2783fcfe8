#pragma once

#include "platform/db/RowTable.h"

#include <QString>

#include <vector>

namespace db::detail {

// The columns and rows of one statement's result, as the backends hand them over.
struct ResultSet {
    bool hasColumns = false;  // false for statements that return no rows at all
    std::vector<QString> columns;
    RowTable rows;
};

}  // namespace db::detail
