#pragma once

#include "platform/db/RowWriter.h"

#include <QStringList>

#include <memory>

namespace db::odbc {

class OdbcSession;

// Writes an updatable recordset's changes over ODBC with UPDATE and INSERT statements built
// with bound values. A row is found by the table's key columns when the recordset holds
// them, otherwise by all the values it was read with; a change that would touch no row or
// more than one is undone and reported.
class OdbcRowWriter final : public detail::RowWriter {
public:
    OdbcRowWriter(std::weak_ptr<OdbcSession> session, QString table, QStringList tableParts);

    void UpdateRow(std::size_t row, const std::vector<QString>& columns,
                   const std::vector<Variant>& original, const std::vector<Variant>& values,
                   const std::vector<bool>& changed) override;
    void InsertRow(std::size_t row, const std::vector<QString>& columns,
                   std::vector<Variant>& values, const std::vector<bool>& changed) override;

private:
    std::shared_ptr<OdbcSession> Session() const;

    std::weak_ptr<OdbcSession> session_;
    QString table_;
    QStringList tableParts_;
    bool keyRead_ = false;
    QStringList key_;
};

}  // namespace db::odbc
