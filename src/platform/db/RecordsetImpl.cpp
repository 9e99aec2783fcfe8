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

int RecordsetImpl::ColumnIndex(const QString& name) const {
    for (const Resolved& r : resolved_) {
        if (r.name.constData() == name.constData() && r.name.size() == name.size() && !r.name.isNull())
            return r.index;
    }
    const int index = ColumnIndex(QStringView(name));
    Resolved& slot = resolved_[nextResolved_++ % resolved_.size()];
    slot.name = name;
    slot.index = index;
    return index;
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
    resolved_ = {};
    nextResolved_ = 0;
}

void RecordsetImpl::Load(ResultSet&& result) {
    Reset();
    LoadFresh(std::move(result));
}

void RecordsetImpl::LoadFresh(ResultSet&& result) {
    open = result.hasColumns;
    columns = std::move(result.columns);
    rows = std::move(result.rows);
    pos = 0;
    beforeFirst = rows.empty();
}

}  // namespace db::detail
