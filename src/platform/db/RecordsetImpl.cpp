#include "platform/db/RecordsetImpl.h"

#include <cstdint>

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

namespace {

// A name resolved before among a result's column names, and its position. Each keeps the names
// and the name's text alive: names at the same address are the same names (shared names never
// change), a name at the same address with the same length is the same text.
struct KnownName {
    std::shared_ptr<const std::vector<QString>> columns;
    QString name;
    int index = -1;
};

constexpr std::size_t kKnownNames = 64;

}  // namespace

int RecordsetImpl::ColumnIndex(const QString& name) const {
    // On the first row (a look-up's only one) the names are found among those of earlier
    // results; from the second on, the few read row after row are kept here too.
    if (pos == 0) return KnownColumnIndex(name);
    for (const Resolved& r : resolved_) {
        if (r.name.constData() == name.constData() && r.name.size() == name.size() && !r.name.isNull())
            return r.index;
    }
    const int index = KnownColumnIndex(name);
    Resolved& slot = resolved_[nextResolved_++ % resolved_.size()];
    slot.name = name;
    slot.index = index;
    return index;
}

int RecordsetImpl::KnownColumnIndex(const QString& name) const {
    const std::vector<QString>* names = columns.sharedList();
    if (!names || name.isNull()) return ColumnIndex(QStringView(name));
    thread_local std::array<KnownName, kKnownNames> known;
    const auto mixed = (reinterpret_cast<std::uintptr_t>(names) >> 4) * 0x9E3779B97F4A7C15ull ^
                       (reinterpret_cast<std::uintptr_t>(name.constData()) >> 1) * 0xC2B2AE3D27D4EB4Full;
    KnownName& slot = known[std::size_t(mixed >> 40) % kKnownNames];
    if (slot.columns.get() == names && slot.name.constData() == name.constData() && slot.name.size() == name.size())
        return slot.index;
    const int index = ColumnIndex(QStringView(name));
    slot.columns = columns.shared();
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
    rows.swap(result.rows);  // a fresh recordset's rows are empty: nothing to let go first
    pos = 0;
    beforeFirst = rows.empty();
}

}  // namespace db::detail
