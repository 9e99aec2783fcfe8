#pragma once

// The command sequence every report command of the Reports menu runs: its parameter dialog,
// the cancel test, the hourglass, the file check with its message, the document opened with
// its parameter values, the subreports, the viewer, and the export some commands offer after
// showing. A document that cannot be opened, a refused value or a failing query is shown in
// a message box and ends the command, never the program.

#include "platform/db/Connection.h"
#include "reports/commands/ReportRequest.h"
#include "reports/dialogs/ReportInputs.h"

#include <QDate>

class QWidget;

namespace reportcommands {

// The report path: the report folder, a backslash and the file name.
QString ReportPath(const ReportInputs& in, const QString& file);
// The export file of a document in the folder: its file name without ".rpt", the date as
// "MMddyyyy", and the ending of what it holds: ".xlsx" for a workbook, ".xls" for the
// collection text the site "FOLU" opens under that name.
QString ExportFileName(const QString& folder, const QString& baseFile, const QDate& today,
                       ReportRequest::ExportAfter kind);

// Stores the sums by revenue of the days the document reads (ReportRequest::SumsFirst to
// SumsLast) not stored yet, on `connection`. True when every one of them is stored now; false
// when it reads none, or when the data cannot be written at once or the store fails (the
// document then reads the days not stored live, through vwCashDayRevenueSums).
bool StoreSumsRead(const ReportRequest& request, db::Connection connection);

// Steps from the hourglass to the viewer and the export offer. False when the file check or
// the report engine stopped it.
bool RunReport(const ReportRequest& request, const ReportInputs& in);

// The whole command of a Reports menu item: dialog, results, report. True when the item is
// one of the report commands here (whatever the cashier then chose).
// A database failure of the command's own look-ups is shown in the error box.
bool RunReportMenuCommand(const QString& menuItem, const ReportInputs& in, QWidget* parent);
// The same for an item known to be a report command, letting a database failure through.
void RunMenuCommand(const QString& menuItem, const ReportInputs& in, QWidget* parent);

}  // namespace reportcommands
