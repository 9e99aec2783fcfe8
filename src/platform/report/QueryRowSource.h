#pragma once

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/report/RowSource.h"

namespace report {

// The rows of a document's data query, streamed forward from the program's connection: one
// row is held at a time, however many the query gives.
class QueryRowSource : public RowSource {
public:
    QueryRowSource(db::Connection connection, QString statement);
    void Open() override;
    QStringList Columns() const override { return columns_; }
    bool Next(std::vector<db::Variant>& row) override;
    void Close() override;

private:
    db::Connection connection_;
    QString statement_;
    db::RowReader reader_;
    QStringList columns_;
};

}  // namespace report
