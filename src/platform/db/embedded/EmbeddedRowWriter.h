#pragma once

#include "platform/db/RowWriter.h"

#include <memory>

namespace db::embedded {

class EmbeddedDatabase;

// Writes an updatable recordset's changes to its table, finding each row by its row number.
class EmbeddedRowWriter final : public detail::RowWriter {
public:
    // owner: the connection that read the rows (its transaction's state is checked).
    EmbeddedRowWriter(std::shared_ptr<EmbeddedDatabase> db, const void* owner, QString database,
                      QString table, std::vector<qint64> rowIds);

    void UpdateRow(std::size_t row, const std::vector<QString>& columns,
                   const std::vector<Variant>& original, const std::vector<Variant>& values,
                   const std::vector<bool>& changed) override;
    void InsertRow(std::size_t row, const std::vector<QString>& columns,
                   std::vector<Variant>& values, const std::vector<bool>& changed) override;

private:
    QString QualifiedTable() const;

    std::shared_ptr<EmbeddedDatabase> db_;
    const void* owner_;
    QString database_;
    QString table_;
    std::vector<qint64> rowIds_;
};

}  // namespace db::embedded
