#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db::detail {

// A query over one table ("select ... from db..table [alias] [where ...] [order by ...]"), as
// an updatable recordset needs it: no join, union, grouping or distinct.
struct SingleTableSelect {
    qsizetype afterSelect = 0;  // offset just after the SELECT keyword
    QString tableText;          // the table's name as written ("billing..tbCashORMaster")
    QStringList tableParts;     // its parts without brackets or quotes ("billing", "", "tb...")

    QString Table() const { return tableParts.isEmpty() ? QString() : tableParts.last(); }
    // The database part of a "database..table" or "database.table" name; empty if none.
    QString Database() const;

    static std::optional<SingleTableSelect> Parse(const QString& text);
};

}  // namespace db::detail
