/*
 * Fills the stored day sums through a stored procedure and repoints an opened document's table at
 * them. The return value ties the two steps together: ReadStoredSums suits a document whose period
 * came back as Stored, while after Live the table has to stay on the mixed view.
 */
#include "reports/sums/DayRevenueSums.h"

#include "platform/db/Command.h"
#include "platform/db/Transaction.h"
#include "platform/report/DatabaseTable.h"
#include "platform/report/ReportDocument.h"

namespace reportsums {

DaysRead StoreDayRevenueSums(db::Connection& connection, const QDate& first, const QDate& last) {
    db::Transaction store(connection, db::Transaction::IfFree::Yes);
    if (!store.IsOpen()) return DaysRead::Live;
    db::Command command(connection);
    command.SetCommandText(QStringLiteral("billing..spCash_StoreDayRevenueSums"));
    command.AddParameter(QStringLiteral("@FirstDay"), db::ParameterDirection::Input, db::Variant::Type::DateTime,
                         db::Variant(first.startOfDay()));
    command.AddParameter(QStringLiteral("@LastDay"), db::ParameterDirection::Input, db::Variant::Type::DateTime,
                         db::Variant(last.startOfDay()));
    command.Execute();
    store.Commit();
    return DaysRead::Stored;
}

void ReadStoredSums(report::ReportDocument& document) {
    static const QString sums = QStringLiteral("vwCashDayRevenueSums");
    for (report::DatabaseTable& table : document.Tables()) {
        if (table.Name().compare(sums, Qt::CaseInsensitive) != 0) continue;
        QString location = table.Location();
        // Swaps just the view's name inside the location, so a prefix stays:
        // "billing..vwCashDayRevenueSums" becomes "billing..vwCashDayRevenueStored".
        location.replace(sums, QStringLiteral("vwCashDayRevenueStored"), Qt::CaseInsensitive);
        table.SetLocation(location);
    }
}

}  // namespace reportsums
