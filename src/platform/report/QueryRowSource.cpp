#include "platform/report/QueryRowSource.h"

namespace report {

QueryRowSource::QueryRowSource(db::Connection connection, QString statement)
    : connection_(std::move(connection)), statement_(std::move(statement)) {}

void QueryRowSource::Open() {
    Close();
    rs_ = db::Recordset();
    rs_.Open(statement_, connection_, db::CursorType::ForwardOnly, db::LockType::ReadOnly);
    columns_.clear();
    const int count = rs_.FieldCount();
    for (int i = 0; i < count; ++i) columns_ << rs_.FieldName(i);
    first_ = true;
}

bool QueryRowSource::Next(std::vector<db::Variant>& row) {
    if (!rs_.IsOpen()) return false;
    if (!first_) rs_.MoveNext();
    first_ = false;
    if (rs_.Eof()) return false;
    const int count = int(columns_.size());
    row.resize(count);
    for (int i = 0; i < count; ++i) row[i] = rs_.Fields(i).Value();
    return true;
}

void QueryRowSource::Close() {
    if (rs_.IsOpen()) rs_.Close();
}

}  // namespace report
