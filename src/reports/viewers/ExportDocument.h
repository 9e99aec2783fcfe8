#pragma once

// The export of a report document to a disk file, as the cashier asks for it from a viewer,
// a report window or a report command.

#include <QString>

namespace report { class ReportDocument; }

// Writes the document to the disk file in the format given and says how it went: "Report was
// successfully exported to <file>" (the file in the platform's path form) or, in the cashier's
// words, that it was not exported, why, and what to do (critical icon). True when the file was
// written. Used by every export the cashier asks for. `makeFolder`: the file's folder is made
// when it is not there (the exports the report commands name themselves, in the site's report
// folder, which a site reading the demo's documents does not have).
bool ExportDocument(report::ReportDocument& doc, const QString& file, int formatType, bool useReportFormats = true,
                    bool makeFolder = false);
