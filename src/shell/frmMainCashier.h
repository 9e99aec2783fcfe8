#pragma once

// The main window: a multiple-document window whose child windows are the entry windows.
// Start() runs the whole start-up (log-in, shared connection, print settings, hospital
// settings, search components, shift-start dialog, cash options, menu rights and site rules,
// banner, caption, first child window); closing asks "Exit Cashier System??", saves the print
// settings and ends the program.
//
// The menu tree and the toolbar tlbCashier are built from MenuTree; which items and buttons
// are visible and enabled is worked out by MenuRules and copied onto the actions. Each item
// and toolbar key runs its command: the report commands and report windows, the entry
// windows, the print options (DirectPrint and PrinterModel with their check marks, stored at
// exit), the cashier settings, help and about messages, and the desktop's calculator
// (DesktopCalculator) or the program's own. A window shown beside the others is kept one per
// name.

#include "corrections/CorrectionRules.h"
#include "shell/MenuRules.h"
#include "shell/frmShow.h"
#include "shell/frmSplash.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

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

    // The server's clock one hour ahead as "hh:mm:ss" (24-hour clock); empty without a row.
    QString GetClearanceTime() const;

    // Enables the guarded menu items and toolbar buttons from the rights row of the user and
    // form type (no row: all of them disabled).
    void ApplyMenuRights(const QString& userID, const QString& formType);

    // Whether the logged-in user may refund doctors: only at sites "WENTAF" and "GARPU", from
    // the DoctorRefund column of the cashier rights row. Nothing calls it yet.
    bool IsDoctorRefundAllowed() const;
    // Asks the report date and shows the bank instruction report. Nothing calls it yet.
    void ShowBankInstructionReport();

    // The credit-memo window in its cancellation set-up ("Credit Memo"), shown modally.
    void OpenCreditMemo(bool asDeposit = false);
    // The receipt window of the corrections in cancellation mode ("OR Cancellation"), modally.
    void OpenOrCancellation();
    void mnuCardTrans_Click();
    // The access-code dialog and the user's rights, as the correction windows ask for them.
    corrections::CorrectionServices CorrectionServices();

    // The toolbar: a button's key and a drop-down entry's key (any case). The cancellation
    // ("CANCEL", "CANCELOR") asks before it closes an OR window (a ReceiptEntryWindow) with
    // an entry in progress, and stops when the cashier says No.
    void tlbCashier_ButtonClick(const QString& key);
    void tlbCashier_ButtonMenuClick(const QString& key);
    // The stand-by button on the toolbar.
    void Command1_Click();
    // "Receipt Info Update".
    void mnuAdjust_Click();
    void mnuFileExit_Click();

    bool IsLoading() const { return loading_; }
    const QString& HelpFile() const { return helpFile_; }

    // Brings the computerized OR window to the front, creating it when needed.
    void ShowDataEntry();
    QMdiSubWindow* DataEntryWindow() const { return dataEntry_; }
    // A child window of the working area (e.g. "frmTemporaryReceipt"), or nullptr when it is
    // not open.
    QMdiSubWindow* ChildWindow(const QString& name) const;
    // A window of the menu kept beside the others (e.g. "frmDailyCashSummary",
    // "frmUnionBank"), or nullptr when it is not open.
    QWidget* KeptWindow(const QString& name) const;
    frmShow* Banner() const { return banner_; }
    frmSplash* Splash() const { return splash_; }

    // The menu item (a submenu's own entry for a parent item) of that name, or nullptr.
    QAction* Item(const QString& name) const;
    // Toolbar button 1 to 13, and the drop-down entries of buttons 6 and 9.
    QAction* Button(int number) const;
    QAction* DropDownEntry(int button, int entry) const;
    const MenuRules& Rules() const { return rules_; }
    // The menu items that carry no command and are not kept without one on purpose: none.
    const QStringList& ItemsWithoutCommand() const { return withoutCommand_; }

    QMdiArea* mdiArea = nullptr;
    QToolBar* tlbCashier = nullptr;
    QToolButton* Command1 = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuDebitCardInquiry = nullptr;
    QAction* mnuRefundtoDoctors = nullptr;
    QAction* mnuCollector = nullptr;
    QAction* mnuHeadCashier = nullptr;
    QAction* mnuDirectPrint = nullptr;
    QAction* mnuViewBeforePrinting = nullptr;
    QAction* mnuPrintEpsonLX300 = nullptr;
    QAction* mnuPrintEpsonLQ580 = nullptr;
    QAction* mnuOtherPrinter = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void ConnectCommands();
    void ApplyRules();
    void SetPrintCheckMarks();
    void EndStartup();

    // The cancellation and individual-adjustment sequences of the toolbar.
    void CancellationSequence();
    void IndividualAdjustment();
    // Closes the OR window when it is shown, asking first (question and title) when a
    // receipt is being entered in it; false when it stays open.
    bool CloseDataEntry(const QString& question, const QString& title);
    // Closes the OR window and the temporary-receipt window, asking first for each that holds
    // a receipt being entered; false, with both left open, when the cashier says No to either.
    bool CloseReceiptWindows(const QString& question, const QString& title);
    // True when the shown entry window `frame` holds no receipt being entered, or the cashier
    // agrees to drop it; `receipt` names the kind ("official receipt", "temporary receipt").
    bool MayDropEntry(const QMdiSubWindow* frame, const QString& receipt, const QString& question,
                      const QString& title) const;

    // The open window kept under that name, or a new one from `make`; not yet shown.
    QWidget* Kept(const QString& name, const std::function<QWidget*()>& make);
    void Present(QWidget* window);
    // Places a window of its own over the middle of the owner, inside the owner's screen.
    static void CenterOver(QWidget* window, const QWidget* owner);

    // The print options: the shared value and the check marks of its items.
    void SetDirectPrint(bool directPrint);
    void SetPrinterModel(const QString& model);

    // Closes the OR window when it is shown (the caller asked about its entry); false when it
    // stays open.
    bool UnloadDataEntry();
    // The entry window of `frame` (if it is one) closes next without asking: the caller asked.
    static void AgreeToDropEntry(QMdiSubWindow* frame);
    void UnloadChild(const QString& name);
    // A child window of its own, made by `make` when it is not open, brought to the front.
    void ShowChild(const QString& name, const std::function<QDialog*()>& make);
    // After a child window of the working area closed: the window beneath it (the OR window
    // first) has the keyboard, inside the active main window.
    void KeyboardToWindowBeneath();
    // A receipt-entry window inside the main window (created by `create` on first use), filling
    // the working area; its screen scrolls when the area is smaller.
    void ShowEntryChild(const QString& name, const std::function<QWidget*()>& create);

    void mnuReceiptInquiry_Click();
    void mnuClearanceSlip_Click();
    void mnuReprint_Click();
    void mnuTRPosting_Click();
    void mnuFileSettings_Click();
    void mnuTemporaryReceipt_Click();
    void mnuManualEntry_Click();
    void mnuDailyCashCollection_Click();
    void mnuDailyCashReportSummary_Click();
    void mnuReportByORRange_Click();
    void mnuCreditCardReport_Click();
    void mnuDoctorsUtilizationReport_Click();
    void mnuRefundtoDoctors_Click();
    // The per-doctor payment dialogs (frmSortedPerOR with its form type).
    // The bank upload window (strReport "1" detailed, "2" summary) and the batch-report dialog.
    void ShowUnionBank(const QString& strReport);
    void ShowDVNumber(int reportVoucherType);
    void ShowPerDoctorDialog(const QString& name, const QString& formType);
    void ShowHelp();
    void mnuHelpAbout_Click();
    void mnuCalculator_Click();
    void mnuCollector_Click();
    void mnuHeadCashier_Click();
    void mnuUserSettings_Click();

    bool loading_ = false;
    QString helpFile_;
    QString currentUserRights_;
    MenuRules rules_;
    std::map<QString, QAction*> items_;
    std::map<int, QAction*> buttons_;
    std::map<std::pair<int, int>, QAction*> dropDowns_;
    QStringList withoutCommand_;
    std::map<QString, QPointer<QMdiSubWindow>> children_;
    std::map<QString, QPointer<QWidget>> kept_;
    QPointer<frmSplash> splash_;
    QPointer<frmShow> banner_;
    QPointer<QMdiSubWindow> dataEntry_;
};
