#pragma once

#include "platform/db/Connection.h"
#include "platform/report/RowSource.h"

namespace report {

// The rows of a document's data query, read straight from a forward-only recordset on the
// program's connection.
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
    db::Recordset rs_;
    QStringList columns_;
    bool first_ = true;
};

}  // namespace report
