#pragma once

// The plain report window: shows a document its caller opened and filled itself. The caller
// sets crvReport's source, asks it to view the report, sets the caption and shows the
// window modal; the caller keeps and releases its document.

#include <QDialog>

class QAction;
class QMenu;

namespace report { class ReportViewer; }

class frmReport : public QDialog {
    Q_OBJECT
public:
    explicit frmReport(QWidget* parent = nullptr);
    ~frmReport() override;

    // Shows the window maximized and modal; returns when it is closed.
    void ShowModal();

    report::ReportViewer* crvReport = nullptr;
    QMenu* mnuPopup = nullptr;  // hidden menu "Options"
    QAction* mnuExit = nullptr;

    void done(int result) override;
};
