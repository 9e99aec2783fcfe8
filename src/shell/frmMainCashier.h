#pragma once

// The main window: a multiple-document window whose child windows are the entry windows.
// Start() runs the whole start-up (log-in, shared connection, print settings, hospital
// settings, search components, shift-start dialog, cash options, banner, caption, first
// child window); closing asks "Exit Cashier System??", saves the print settings and ends the
// program.

#include "shell/frmShow.h"
#include "shell/frmSplash.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;

class frmMainCashier : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMainCashier(QWidget* parent = nullptr);
    ~frmMainCashier() override;

    // The start-up. False when the program is to end (log-in not completed, shift dialog
    // cancelled, or the database failed); the window is then closed.
    bool Start();

    // The current user's right letters.
    const QString& CurrentUserRights() const { return currentUserRights_; }
    void SetCurrentUserRights(const QString& rights) { currentUserRights_ = rights; }

    bool IsLoading() const { return loading_; }
    const QString& HelpFile() const { return helpFile_; }

    // Brings the computerized OR window to the front, creating it when needed.
    void ShowDataEntry();
    QMdiSubWindow* DataEntryWindow() const { return dataEntry_; }
    frmShow* Banner() const { return banner_; }
    frmSplash* Splash() const { return splash_; }

    QMdiArea* mdiArea = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileExit = nullptr;
    // Items the start-up sets; their places in the menus and their commands are the main
    // window's menu tree.
    QAction* mnuDebitCardInquiry = nullptr;
    QAction* mnuRefundtoDoctors = nullptr;
    QAction* mnuCollector = nullptr;
    QAction* mnuHeadCashier = nullptr;
    QAction* mnuDirectPrint = nullptr;
    QAction* mnuViewBeforePrinting = nullptr;
    QAction* mnuPrintEpsonLX300 = nullptr;
    QAction* mnuPrintEpsonLQ580 = nullptr;
    QAction* mnuOtherPrinter = nullptr;

    void mnuFileExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyFirstSiteRules();
    void SetPrintCheckMarks();
    void EndStartup();

    bool loading_ = false;
    QString helpFile_;
    QString currentUserRights_;
    QPointer<frmSplash> splash_;
    QPointer<frmShow> banner_;
    QPointer<QMdiSubWindow> dataEntry_;
};
