#pragma once

// Printing sent to a folder of the test's scratch space instead of a printer: each receipt
// printed lands there as a PDF the test can read.

#include "platform/report/PrintSettings.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace entrytest {

// Sends what is printed to the "printed" folder of the scratch space and returns the folder;
// the fixture's TearDown ends it with StopPrintingIntoFolder().
inline QString PrintIntoFolder(const QTemporaryDir& scratch) {
    const QString folder = scratch.path() + QStringLiteral("/printed");
    QDir().mkpath(folder);
    report::PrintSettings::RedirectToFolder(folder);
    return folder;
}

inline void StopPrintingIntoFolder() { report::PrintSettings::RedirectToFolder(QString()); }

}  // namespace entrytest
