/*
 * Clears the shared pointer by identity, before the caller's own is emptied.
 */
#include "reports/viewers/ReportWindowRelease.h"

#include "shell/state/Module1.h"

void ReleaseReportWindowDocument(std::shared_ptr<report::ReportDocument>& own) {
    if (own && Module1::CurrentReport == own) Module1::CurrentReport.reset();
    own.reset();
}
