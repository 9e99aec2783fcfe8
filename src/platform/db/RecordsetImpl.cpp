#include "platform/db/RecordsetImpl.h"

namespace db::detail {

int RecordsetImpl::ColumnIndex(QStringView name) const {
    // Most callers spell the name as the statement does: try the exact spelling first.
    const int n = int(columns.size());
    for (int i = 0; i < n; ++i)
        if (columns[i].size() == name.size() && QStringView(columns[i]) == name) return i;
    for (int i = 0; i < n; ++i)
        if (columns[i].size() == name.size()
            && QStringView(columns[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RecordsetImpl::Reset() {
    open = false;
    columns.clear();
    rows = RowTable();
    pos = 0;
    beforeFirst = false;
    writer.reset();
    connection.reset();
    editMode = EditMode::None;
    editValues.clear();
    changed.clear();
}

void RecordsetImpl::Load(ResultSet&& result) {
    Reset();
    open = result.hasColumns;
    columns = std::move(result.columns);
    rows = std::move(result.rows);
    pos = 0;
    beforeFirst = rows.empty();
}

}  // namespace db::detail
