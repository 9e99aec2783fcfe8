/*
 * Holds the redirect folder and job counter for the whole process. Setting a folder restarts the
 * count, so the twelfth job after it gets print-0012.pdf. NextJobFile does not check for a folder;
 * ask Redirected first.
 */
#include "platform/report/PrintSettings.h"

#include <QDir>

namespace report {

namespace {

QString g_folder;
int g_jobs = 0;

}  // namespace

void PrintSettings::RedirectToFolder(const QString& folder) {
    g_folder = folder;
    g_jobs = 0;
    if (!folder.isEmpty()) QDir().mkpath(folder);
}

bool PrintSettings::Redirected() { return !g_folder.isEmpty(); }

QString PrintSettings::RedirectFolder() { return g_folder; }

QString PrintSettings::NextJobFile() {
    ++g_jobs;
    return QDir(g_folder).filePath(QStringLiteral("print-%1.pdf").arg(g_jobs, 4, 10, QLatin1Char('0')));
}

int PrintSettings::JobCount() { return g_jobs; }

}  // namespace report
