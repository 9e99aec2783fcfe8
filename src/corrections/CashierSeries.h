#pragma once

// The cashier's main OR series as a correction's own save takes a number from it (TR Posting,
// the over-deposit refund): the terminal row the session holds, read and written inside the
// save's transaction, so the OR window offers the number after the one taken.

#include "receipts/commands/CommandBuilders.h"
#include "session/ReceiptCounter.h"

#include "platform/db/Connection.h"

#include <QString>

namespace corrections {

// The cashier's terminal row as the session holds it, written for `employeeCode`.
UpdateTerminalArgs SessionTerminal(const QString& employeeCode);

// The cashier's series as the terminal row on file holds it (read on the save's connection):
// the counter and the range. `found` is false when the cashier has no row; the numbers are 0.
struct TerminalSeriesOnFile {
    bool found = false;
    double counter = 0;
    double from = 0;
    double to = 0;
};
TerminalSeriesOnFile ReadTerminalSeries(db::Connection& c, const QString& employeeCode);

// The counter once `number` of the series is on file: past it when it is at or beyond
// `counter`, else `counter` as it was (a number the series already passed moves nothing back).
session::ReceiptCounter CounterAfterTaking(session::ReceiptCounter counter, session::ReceiptCounter number);

}  // namespace corrections
