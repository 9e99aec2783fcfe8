#pragma once

// The report window of the menu commands: a child window of the main window showing one
// report document, with "&Print" (print, then close), "&More" (the export panel: two
// spreadsheet exports and a rich-text export, through a save dialog), "&Close" and the Options
// menu. It takes CurrentReport when it opens and keeps that document as its own while open.
// By keys: Esc closes the window (the export panel first, when it is open); the pages scroll by
// Page Up, Page Down, the arrows, Home and End; "&More" puts the focus on the panel's first
// button, Tab and Shift+Tab walk its three, Enter or Space presses one.

#include "reports/viewers/CommonDialog.h"
#include "reports/viewers/ReportWindowDocument.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QToolButton;

namespace report {
class ReportDocument;
class ReportViewer;
}  // namespace report

class frmReportViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit frmReportViewer(QWidget* parent = nullptr);
    ~frmReportViewer() override;

    // Inputs, set before the window is shown.
    void SetShowGroupTree(bool show) { document_.SetShowGroupTree(show); }
    void SetDirectPrint(bool print) { document_.SetDirectPrint(print); }

    // Shows the window without waiting: maximized inside the main window's document area when
    // one is set, else as a window of its own. The window deletes itself when closed.
    void Show();
    static void SetMdiArea(QMdiArea* area);

    // The document this window shows (empty before it opens and after it closes).
    const std::shared_ptr<report::ReportDocument>& Document() const { return document_.Document(); }

    // Closes the window (and its frame inside the main window).
    void CloseWindow();

    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdMore = nullptr;
    QPushButton* cmdClose = nullptr;
    QFrame* pctMore = nullptr;
    QToolButton* imgPrint = nullptr;
    QToolButton* imgExcel = nullptr;
    QToolButton* imgRTF = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    CommonDialog dlgOpen1;
    report::ReportViewer* CRViewer1 = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuViewDetails = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdPrint_Click();
    void cmdMore_Click();
    void Escape();
    void ExportReport(const QString& filter, int formatType);

    ReportWindowDocument document_;
};
