#pragma once

// The modal report window: a window of its own showing one report document, with the Options
// menu and no buttons. It takes CurrentReport when it opens and keeps that document as its
// own while open.

#include "reports/viewers/ReportWindowDocument.h"

#include <QDialog>

#include <memory>

class QAction;
class QMenu;
class QMenuBar;

namespace report {
class ReportDocument;
class ReportViewer;
}  // namespace report

class frmReportViewervbModal : public QDialog {
    Q_OBJECT
public:
    explicit frmReportViewervbModal(QWidget* parent = nullptr);
    ~frmReportViewervbModal() override;

    // Inputs, set before the window is shown.
    void SetShowGroupTree(bool show) { document_.SetShowGroupTree(show); }
    void SetDirectPrint(bool print) { document_.SetDirectPrint(print); }

    // Shows the window maximized and modal; returns when it is closed.
    void ShowModal();

    const std::shared_ptr<report::ReportDocument>& Document() const { return document_.Document(); }

    report::ReportViewer* CRViewer1 = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuViewDetails = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ReportWindowDocument document_;
};
