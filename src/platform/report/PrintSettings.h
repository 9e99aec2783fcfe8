#pragma once

#include <QString>

namespace report {

// Where print jobs go. Normally to the system's default print queue; when a folder is set,
// every job is written there as a PDF file instead ("print-0001.pdf", ...), without a print
// dialog: for workstations without a printer and for tests.
class PrintSettings {
public:
    static void RedirectToFolder(const QString& folder);  // "" ends the redirection
    static bool Redirected();
    static QString RedirectFolder();
    // The file of the next redirected job (counts the job).
    static QString NextJobFile();
    // Jobs written since the redirection was set.
    static int JobCount();
};

}  // namespace report
