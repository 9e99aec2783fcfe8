#pragma once

// The report helpers of the shared module: every report, receipt, voucher and slip the
// workstation prints goes through them. They open a document of the report folder as the one
// CurrentReport, point its tables at a database and log them on with the user component's
// credentials, give it the hospital's name and address (the text properties "HospitalName"
// and "HospitalAddress"), fill its parameter fields in order, offer an export at two sites,
// and print it without a dialog or show it in a report viewer window.
//
// They catch nothing: a faulty or missing document (report::ReportError), a refused value,
// a failing query (db::DbError) reach the caller, with the steps already done left done.

#include "platform/db/Variant.h"

#include <QString>

#include <vector>

namespace report { class DatabaseTable; }

// Opens the document at reportPath as CurrentReport, relocates and logs on every table to
// databaseName, sets the hospital texts, fills the parameter fields in order from element 0
// (date and date-time fields get their value converted to a date). At sites "RAVIN" and "SUNE"
// the export to "Cashier Report MMddyyyy.xlsx" is offered before the report is shown or
// printed (ShowCurrentReport, PrintCurrentReportCopies), once the caller has filled its
// subreports, whose tables the export reads as well.
void OpenReport(const QString& databaseName, const QString& reportPath,
                const std::vector<db::Variant>& parameters);
// The same without the export offer (the receipts).
void OpenReportNoExport(const QString& databaseName, const QString& reportPath,
                        const std::vector<db::Variant>& parameters);
// Opens the named subreport of CurrentReport, relocates and logs on its tables to "Billing",
// and fills its parameter fields in order with the values as given.
void SetSubreportParams(const QString& subreportName, const std::vector<db::Variant>& parameters);
// Relocates one table of a document to "BILLING" and logs it on, for the windows that open a
// document themselves and set its parameters by name.
void ApplyReportTableLogon(report::DatabaseTable& table);
// Prints CurrentReport without a dialog and releases it (printDirectly), or shows it in a
// new modal viewer (the call returns when it closes) or a new modeless viewer.
void ShowCurrentReport(bool showGroupTree, const QString& caption, bool printDirectly, bool modal);
// Prints CurrentReport that many times without a dialog, then releases it (below 1: prints
// nothing, still releases).
void PrintCurrentReportCopies(short copies);
