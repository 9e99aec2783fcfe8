/*
 * Ties one window's document to its viewer, with a flag each for loading and unloading.
 */
#include "reports/viewers/ReportWindowDocument.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "session/Session.h"

void ReportWindowDocument::Load(report::ReportViewer& viewer) {
    if (loaded_) return;
    // Set before the viewer is called, so a call that comes back in while printing or viewing does
    // not load twice.
    loaded_ = true;
    document_ = session::Current().CurrentReport;
    viewer.SetReportSource(document_);
    viewer.SetDisplayGroupTree(ShowGroupTree_);
    viewer.SetEnableGroupTree(ShowGroupTree_);
    if (DirectPrint_) viewer.PrintReport();
    else viewer.ViewReport();
}

void ReportWindowDocument::Unload(report::ReportViewer* viewer) {
    if (unloaded_) return;
    unloaded_ = true;
    // Compared before document_ is reset, which would lose the pointer to compare with.
    if (document_ && session::Current().CurrentReport == document_) session::Current().CurrentReport.reset();
    document_.reset();
    if (viewer) viewer->Clear();
}
