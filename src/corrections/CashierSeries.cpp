/*
 * Supplies what a correction needs to take a receipt number from the cashier's series: the
 * session's terminal values, the series on file and the counter that follows. Nothing is written
 * to the database here. ReadTerminalSeries uses the caller's connection, so its read belongs to
 * whatever transaction is open there.
 */
#include "corrections/CashierSeries.h"

#include "receipts/commands/CommandValues.h"
#include "session/Session.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>

namespace corrections {

UpdateTerminalArgs SessionTerminal(const QString& employeeCode) {
    const session::Session& s = session::Current();
    UpdateTerminalArgs t;
    t.ORFrom = s.ORFrom;
    t.ORTo = s.ORTo;
    t.NextORNumber = s.NextORNumber;
    // UserCode and EmployeeCode both take the argument, not a code held by the session.
    t.UserCode = employeeCode;
    t.ORSuffix = s.ORSuffix;
    t.NextPRNumber = CommandValues::ShortForm(s.NextPRNumber);
    t.NextDiagnosticNumber = CommandValues::ShortForm(s.NextDiagnosticNumber);
    t.NextManualORNumber = s.NextManualORNumber;
    t.ManualORSuffix = s.ManualORSuffix;
    t.NextVatORNumber = s.NextVatORNumber;
    t.VatORSuffix = s.VatORSuffix;
    t.EmployeeCode = employeeCode;
    t.PrincipalOR = s.PrincipalOR;
    t.BatchNo = s.BatchNo;
    t.CashierName = s.CashierName;
    t.ReceiptType = s.ReceiptType;
    return t;
}

TerminalSeriesOnFile ReadTerminalSeries(db::Connection& c, const QString& employeeCode) {
    // The isnull defaults keep a row with empty columns readable; it still counts as found.
    db::Recordset rs = c.Execute(QStringLiteral("select isnull(ORNumber, '') as ORNumber, isnull(ORFrom, 0) as ORFrom, "
                                                "isnull(ORTo, 0) as ORTo from billing..tbCashReceiptTerminal "
                                                "where TerminalID = ") +
                                 db::Quote(employeeCode));
    TerminalSeriesOnFile onFile;
    if (!rs.Eof()) {
        onFile.found = true;
        onFile.counter = rt::Val(rs.Text(QStringLiteral("ORNumber")));
        onFile.from = rs.Number(QStringLiteral("ORFrom"));
        onFile.to = rs.Number(QStringLiteral("ORTo"));
    }
    rs.Close();
    return onFile;
}

// With the counter at 100, taking 105 moves it past 105, while taking 98 leaves it at 100.
session::ReceiptCounter CounterAfterTaking(session::ReceiptCounter counter, session::ReceiptCounter number) {
    return number >= counter ? session::CounterAfter(number) : counter;
}

}  // namespace corrections
