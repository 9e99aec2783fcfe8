#pragma once

// The demo cashier 1001 at the desk, as the tests that work the windows start it.

#include "../entry/DemoReceiptSession.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"

#include <QString>

namespace support {

// The cashier 1001 logged in to the cashier's module: the session's user and collector, and the
// open log-in row that the saves and the cashier's remarks look for.
inline void LogInDemoCashier(session::Session& s) {
    s.UserEmployeeCode = QStringLiteral("1001");
    s.CollectorID = QStringLiteral("1001");
    s.Db.Execute(QStringLiteral("insert into billing..tbBilling_UserLogin (EmployeeID, Module, LogInDate, Remarks) "
                                "values ('1001', 'CASHIER', getdate(), '')"));
}

// The demo cashier at the desk on `demo`'s day (the folder acting as the cashier's): the demo's
// search components, receipt series, shift and hospital, receipts printed straight away, the
// collection on the demo's day (whose receipts the corrections take), logged in.
inline void SeatDemoCashier(DemoDatabase& demo) {
    demo.BindSearchComponents();
    session::Session& s = session::Current();
    SetDemoPrSession(s);
    SetDemoCashierShift(s);
    SetDemoHospital(s);
    s.DirectPrint = true;
    s.CollectionDate = demo.Day();
    LogInDemoCashier(s);
}

}  // namespace support
