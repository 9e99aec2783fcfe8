#include "platform/report/QueryRowSource.h"

namespace report {

QueryRowSource::QueryRowSource(db::Connection connection, QString statement)
    : connection_(std::move(connection)), statement_(std::move(statement)) {}

void QueryRowSource::Open() {
    Close();
    reader_.Open(connection_, statement_);
    columns_.clear();
    for (const QString& name : reader_.Columns()) columns_ << name;
}

bool QueryRowSource::Next(std::vector<db::Variant>& row) { return reader_.Next(row); }

void QueryRowSource::Close() { reader_.Close(); }

}  // namespace report
