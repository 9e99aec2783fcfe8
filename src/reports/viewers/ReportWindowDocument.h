#pragma once

// The document of one report window: taken from CurrentReport when the window first shows,
// handed to the window's viewer (printed at once or viewed), and let go of once when the
// window closes. Each window holds its own, so closing one window never releases the
// document another window shows.

#include <memory>

namespace report {
class ReportDocument;
class ReportViewer;
}  // namespace report

class ReportWindowDocument {
public:
    void SetShowGroupTree(bool show) { ShowGroupTree_ = show; }
    void SetDirectPrint(bool print) { DirectPrint_ = print; }

    // The window's document (empty before it opens and after it closes).
    const std::shared_ptr<report::ReportDocument>& Document() const { return document_; }

    // The first call takes CurrentReport into the viewer; later calls do nothing.
    void Load(report::ReportViewer& viewer);

    // The first call lets go of the document and clears the viewer (when there is one);
    // CurrentReport is cleared only when it still holds this window's document, so a document
    // opened since for another report stays where it is. Later calls do nothing.
    void Unload(report::ReportViewer* viewer);

private:
    bool ShowGroupTree_ = false;
    bool DirectPrint_ = false;
    bool loaded_ = false;
    bool unloaded_ = false;
    std::shared_ptr<report::ReportDocument> document_;
};
