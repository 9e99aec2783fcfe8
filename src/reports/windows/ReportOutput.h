#pragma once

// How the report windows hand a document to the report engine and show failures. Every
// window prints through these few functions, so the way a document is opened, filled and
// shown is decided here once.
//
// A database or report failure inside a window's step is shown to the cashier (for the
// database its number, source and description), the pointer returns to normal, and the
// window stays as it was.

#include "platform/db/Variant.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace report { class ReportDocument; }
struct ReportRequest;

namespace reportwin {

// Runs the step; a db::DbError or report::ReportError it raises is shown in a message box
// (critical icon, the application title) and false is returned.
bool Guarded(const std::function<void()>& step);

// Runs one document through the report commands' sequence (hourglass, file check, open,
// subreports, viewer; a failure is shown and ends it). True when the report was shown.
bool RunRequest(const ReportRequest& request);

// Opens the document as the current report, relocated and logged on to the database, its
// parameter fields filled in order (dates converted for date fields).
void OpenDocument(const QString& databaseName, const QString& path, const std::vector<db::Variant>& values);
// Fills a subreport of the current report in order, values unchanged.
void FillSubreport(const QString& name, const std::vector<db::Variant>& values);
// Shows the current report in a new report window (group tree off, never printed directly).
void ShowDocument(const QString& title, bool modal);

// The windows that fill a document by name: opens it, logs every table on to "BILLING",
// gives each parameter field whose name in capitals is a key of `values` that value (other
// fields keep what the document has), and shows it in the plain modal report window with
// the caption. The document is released when the window closes.
void ShowByName(const QString& path, const std::map<QString, db::Variant>& values, const QString& caption);
// The parameter step of ShowByName alone (keys in capitals).
void SetParametersByName(report::ReportDocument& doc, const std::map<QString, db::Variant>& values);

}  // namespace reportwin
