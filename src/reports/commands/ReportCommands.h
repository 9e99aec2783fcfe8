#pragma once

// The report commands of the Reports menu as plain functions: from a dialog's results and the
// program's inputs to the report each opens (document by site and option, parameter values
// in the document's order, subreports, title, sequence variants). No function here shows
// anything; an empty result means the dialog was cancelled and nothing is to happen.

#include "reports/commands/ReportRequest.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/dialogs/frmReportDate.h"
#include "reports/dialogs/frmReportDateRangeShift.h"
#include "reports/dialogs/frmReportDateShift.h"
#include "reports/dialogs/frmReportRangeORShift.h"
#include "reports/dialogs/frmSelectPeriod.h"

#include <optional>

namespace reportcommands {

using DateShift = frmReportDateShift::Results;
using OrRange = frmReportRangeORShift::Results;
using ReportDate = frmReportDate::Results;
using DateRange = frmReportDateRangeShift::Results;
using Period = frmSelectPeriod::Results;

// The shift-name value: "All Shifts" for all shifts, else the chosen shift's text.
QString ShiftNameValue(const QString& shift, const QString& shiftName);

// Daily collection commands (date, shift and month dialog), by menu item:
// mnuDailyCollectionAll, mnuDetailed, mnuORDetailed, mnuDailyCashReport, mnuPerDept,
// mnuMonthlyCollection, mnuDeptDiscount.
std::optional<ReportRequest> DailyCollection(const QString& menuItem, const DateShift& r, const ReportInputs& in);
// "With VAT " ("V"), "Non-VAT" ("") and "Quenbar" ("J").
std::optional<ReportRequest> DailyCollectionVat(const QString& seriesLetter, const DateShift& r,
                                                const ReportInputs& in);
// What a daily collection command changes in the dialog before showing it.
void PrepareDateShift(const QString& menuItem, frmReportDateShift& dialog, const ReportInputs& in);

// The OR-range report: the default bounds (the next receipt of each series as the receipt
// save numbers it: "OR", at least six digits, the series suffix), and the report of the
// receipts of each series whose numbers lie in its range.
struct OrRangeDefaults {
    QString Vat;
    QString NonVat;
};
OrRangeDefaults OrRangeBounds(const ReportInputs& in);
std::optional<ReportRequest> DailyCollectionOrRange(const OrRange& r, const ReportInputs& in);

// Report date dialog commands: mnuCancelledReceipt, mnuListOfPayments, mnuORSequence,
// mnuReportsDailyCollection.
std::optional<ReportRequest> ReportDateCommand(const QString& menuItem, const ReportDate& r, const ReportInputs& in);

// Date-range commands (fourteen menu items). employeeName gives the collector's name for the
// doctors' summary.
std::optional<ReportRequest> DateRangeCommand(const QString& menuItem, const DateRange& r, const ReportInputs& in);

// Period commands (eleven menu items) and the picker each uses.
frmSelectPeriod::Kind PeriodPickerOf(const QString& menuItem);
std::optional<ReportRequest> PeriodCommand(const QString& menuItem, const Period& r, const ReportInputs& in);

// Which family a menu item belongs to (empty when it is no report command of these).
enum class Family { None, DateShift, VatSeries, OrRange, ReportDate, DateRange, Period };
Family FamilyOf(const QString& menuItem);

}  // namespace reportcommands
