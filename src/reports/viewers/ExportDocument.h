#pragma once

// The export of a report document to a disk file, as the cashier asks for it from a viewer,
// a report window or a report command.

#include <QString>

namespace report { class ReportDocument; }

// The folder of the exports the program names itself (the export every report offers at some
// sites, the list of payments', the site's collection text, the card report's): the
// cashier's documents folder, the home folder when there is none. Never the program's own
// folder, which the cashier may not be allowed to write.
QString ExportsFolder();

// The file itself when there is none of that name yet, else the first of "<name> (2).<ending>",
// "<name> (3).<ending>", ... that is free: an earlier export is never written over.
QString FreeExportName(const QString& file);

// Writes the document to the disk file in the format given and says how it went: "Report was
// successfully exported to <file>" (the file in the platform's path form) or, in the cashier's
// words, that it was not exported, why, and what to do (critical icon). True when the file was
// written. Used by every export the cashier asks for. `programNamed`: the program chose the
// file's name (not the cashier in a save dialog): its folder is made when it is not there, and
// an earlier file of that name is kept, the export numbered beside it. `written` receives the
// file written.
bool ExportDocument(report::ReportDocument& doc, const QString& file, int formatType, bool useReportFormats = true,
                    bool programNamed = false, QString* written = nullptr);
