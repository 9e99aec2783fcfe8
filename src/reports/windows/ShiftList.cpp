#include "reports/windows/ShiftList.h"

#include "platform/db/Recordset.h"

namespace reportwin {

std::vector<ShiftEntry> LoadShifts(const db::Connection& connection, const session::Site& site) {
    std::vector<ShiftEntry> entries;
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"), connection, db::CursorType::Dynamic,
            db::LockType::BatchOptimistic);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString sched = rs.Text(QStringLiteral("ShiftSched"));
        if (site.Is("YUT") && rs.Number(QStringLiteral("BeginHour")) >= rs.Number(QStringLiteral("EndHour"))) {
            entries.push_back({sched + QStringLiteral(" (PM)"), QStringLiteral("P")});
            entries.push_back({sched + QStringLiteral(" (AM)"), QStringLiteral("A")});
        } else {
            entries.push_back({sched, rs.Text(QStringLiteral("Shiftnum"))});
        }
    }
    rs.Close();
    return entries;
}

}  // namespace reportwin
