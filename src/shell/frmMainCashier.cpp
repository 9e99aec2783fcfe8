/*
 * Forms the cashier program's main window: menu and toolbar are built from the MenuTree tables,
 * their visible and enabled states come from rules_, and their commands open the other windows.
 * The constructor files the actions in maps by name or number, and later steps reach them through
 * those maps. Start then runs log-in, settings and rights in a fixed order while loading_ is set.
 * Receipt entry windows live in the MDI area through dataEntry_ and children_, separate windows in
 * kept_. Commands that replace a receipt entry ask first, then unload it without a second
 * question.
 */
#include "shell/frmMainCashier.h"

#include "entry/dialogs/frmCompanyViewing.h"
#include "entry/dialogs/frmDiscount.h"
#include "entry/dialogs/frmPriceInquiry.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "entry/manual/frmManualOREntry.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/report/ReportError.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/ChildPlacement.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"

#include <type_traits>
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/WaitCursor.h"
#include "common/frmCalculator.h"
#include "doctors/frmBuildDV.h"
#include "doctors/frmDoctorsCopy.h"
#include "doctors/frmDVNumber.h"
#include "doctors/frmDoctorsRefund.h"
#include "doctors/frmReportProfVoucher.h"
#include "doctors/frmUnionBank.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmSortedPerOR.h"
#include "receipts/printing/frmReceiptEntry.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/dialogs/frmReportDate.h"
#include "reports/viewers/frmReportViewer.h"
#include "reports/windows/ClearanceSlip.h"
#include "reports/windows/frmCCReport.h"
#include "reports/windows/frmDailyCashSummary.h"
#include "reports/windows/frmDailySummary.h"
#include "reports/windows/frmDailySummary_ZEB.h"
#include "reports/windows/frmDoctorsReport.h"
#include "reports/windows/frmRegister.h"
#include "reports/windows/frmReportByORRange.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/frmReprintSlip.h"
#include "shell/AccessKeyOrder.h"
#include "shell/DesktopCalculator.h"
#include "shell/BankInstructionReport.h"
#include "shell/MenuTree.h"
#include "shell/dialogs/frmCollectorEntry.h"
#include "shell/dialogs/frmHeadCashier.h"
#include "shell/dialogs/frmOptions.h"
#include "shell/dialogs/frmPassword.h"
#include "shell/dialogs/frmStandBy.h"
#include "shell/dialogs/frmTransaction_UserValidation.h"
#include "common/ReceiptEntryWindow.h"
#include "shell/dialogs/frmUserSettings.h"
#include "cards/frmAdvanceDeposit.h"
#include "cards/frmCard.h"
#include "cards/frmDebitCardInquiry.h"
#include "cards/frmLoyaltyCardCompany.h"
#include "cards/frmLoyaltyCardInquiry.h"
#include "cards/frmOPDClearance.h"
#include "cards/frmPettyCashEntry.h"
#include "corrections/frmCardCancel.h"
#include "creditmemo/frmCreditMemo.h"
#include "creditmemo/frmCreditMemoDeposit.h"
#include "corrections/frmORDetailedCancellation.h"
#include "corrections/frmORDisplay.h"
#include "corrections/frmReceiptAdjustment.h"
#include "corrections/frmReceiptInquiry.h"
#include "corrections/frmReceiptUpdate.h"
#include "corrections/frmRefund.h"
#include "corrections/frmTRPosting.h"
#include "shell/frmShow.h"
#include "shell/frmSplash.h"
#include "shell/helpers/StartupLoaders.h"
#include "shell/helpers/TerminalSettings.h"
#include "session/Session.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <set>

namespace {

// Start reads the print settings under this section and the setters and closeEvent write them
// there, so the name must stay the same for all of them.
const QString kSettings = QStringLiteral("Settings");
// Also handed to the credit memo and OR cancellation windows as their Caller, so it is more than
// an object name.
const QString kMainWindowName = QStringLiteral("frmMainCashier");

// Items that carry a check mark.
const std::set<QString> kCheckable = {
    QStringLiteral("mnuDirectPrint"), QStringLiteral("mnuViewBeforePrinting"), QStringLiteral("mnuPrintEpsonLX300"),
    QStringLiteral("mnuPrintEpsonLQ580"), QStringLiteral("mnuOtherPrinter")};

// Hidden items that have no command at all.
const std::set<QString> kNoCommand = {
    QStringLiteral("mnuFileClose"),    QStringLiteral("mnuPackageMaintenanace"), QStringLiteral("mnuPackageEntries"),
    QStringLiteral("mnuTaxUpdate"),    QStringLiteral("mnuCreditCard"),          QStringLiteral("mnuMultiDiagnostic"),
    QStringLiteral("mnuAcctgPrepare"), QStringLiteral("mnuAcctgReceipt"),        QStringLiteral("mnuAcctgCode"),
    QStringLiteral("mnuAcctgSummary"), QStringLiteral("mnuAcctgUpload"),
    // "Deposit Entry" stays hidden and disabled and carries no command.
    QStringLiteral("mnuRemit")};

// Maps a toolbar button's number to a stock Qt picture. Numbers 1 and 12 share the file icon, and
// a number outside 1 to 12 gets the drive icon, so a new button in the table still shows a
// picture.
QStyle::StandardPixmap ButtonPicture(int number) {
    switch (number) {
        case 1: return QStyle::SP_FileIcon;
        case 2: return QStyle::SP_FileDialogNewFolder;
        case 3: return QStyle::SP_FileDialogDetailedView;
        case 4: return QStyle::SP_FileDialogContentsView;
        case 5: return QStyle::SP_ArrowForward;
        case 6: return QStyle::SP_DialogCancelButton;
        case 7: return QStyle::SP_FileDialogInfoView;
        case 8: return QStyle::SP_DialogSaveButton;
        case 9: return QStyle::SP_DialogApplyButton;
        case 10: return QStyle::SP_DialogCloseButton;
        case 11: return QStyle::SP_DialogYesButton;
        case 12: return QStyle::SP_FileIcon;
        default: return QStyle::SP_DriveHDIcon;
    }
}

}  // namespace

// The order of the build steps matters: ConnectCommands and ApplyRules look actions up with at(),
// which throws for a name that BuildMenus or BuildToolbar has not filed yet.
frmMainCashier::frmMainCashier(QWidget* parent) : QMainWindow(parent) {
    setObjectName(kMainWindowName);
    setWindowTitle(ui::AppTitle());
    // The first window of the program: from here on every window shows the program's icon.
    QApplication::setWindowIcon(ui::AppIcon());
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(58, 82, 118));
    // On a screen smaller than a child window the area scrolls to the rest of it.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
    // The report windows of the menu commands open inside this window.
    frmReportViewer::SetMdiArea(mdiArea);

    BuildMenus();
    BuildToolbar();
    // Alt and a letter shared by the open window, the menu bar and the toolbar does one thing.
    AccessKeyOrder::Install(this, tlbCashier);
    ConnectCommands();
    ApplyRules();

    resize(1024, 720);
}

// The report viewer holds the MDI area in a static setting that outlives this window, so it is
// cleared before the area is destroyed. Deleting a splash or banner that is already gone does
// nothing, as the pointer then gives null.
frmMainCashier::~frmMainCashier() {
    frmReportViewer::SetMdiArea(nullptr);
    delete splash_.data();
    delete banner_.data();
}

// Turns the flat, depth-marked item list into nested menus and files each action in items_ under
// its name. An item with children becomes a menu, others a separator or a plain action.
void frmMainCashier::BuildMenus() {
    std::vector<QMenu*> open;  // the menu of each depth above the current item
    for (const MenuItemDef& def : MenuTree::Items()) {
        const QString name = QLatin1String(def.name);
        const QString caption = QString::fromUtf8(def.caption);
        // Cuts the stack back to the menus above this item. After an item at depth 3 the stack
        // holds three menus; a following item at depth 1 trims it to one, so open.back() is its
        // top-level menu. The list must not skip a level on the way down, or resize would pad the
        // stack with null menus.
        open.resize(def.depth);
        QAction* action = nullptr;
        if (MenuTree::HasChildren(name)) {
            QMenu* menu = def.depth == 0 ? menuBar()->addMenu(caption) : open.back()->addMenu(caption);
            menu->setObjectName(name);
            // A submenu is filed by its menu action, so the rules can hide or disable a whole
            // submenu the same way as a single item.
            action = menu->menuAction();
            open.push_back(menu);
        } else if (def.separator) {
            action = open.back()->addSeparator();
        } else {
            action = new QAction(caption, this);
            if (def.depth == 0)
                menuBar()->addAction(action);
            else
                open.back()->addAction(action);
        }
        action->setObjectName(name);
        if (kCheckable.count(name)) action->setCheckable(true);
        // Only a checkable action can be checked, so this follows the line above.
        if (def.checked) action->setChecked(true);
        if (def.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
        items_[name] = action;
    }
    // These members are shortcuts to actions already filed in items_. Item gives null for an
    // unknown name, and SetPrintCheckMarks uses the print marks without testing them, so those
    // names must stay in the menu table.
    mnuFile = findChild<QMenu*>(QStringLiteral("mnuFile"));
    mnuFileExit = Item(QStringLiteral("mnuFileExit"));
    mnuDebitCardInquiry = Item(QStringLiteral("mnuDebitCardInquiry"));
    mnuRefundtoDoctors = Item(QStringLiteral("mnuRefundtoDoctors"));
    mnuCollector = Item(QStringLiteral("mnuCollector"));
    mnuHeadCashier = Item(QStringLiteral("mnuHeadCashier"));
    mnuDirectPrint = Item(QStringLiteral("mnuDirectPrint"));
    mnuViewBeforePrinting = Item(QStringLiteral("mnuViewBeforePrinting"));
    mnuPrintEpsonLX300 = Item(QStringLiteral("mnuPrintEpsonLX300"));
    mnuPrintEpsonLQ580 = Item(QStringLiteral("mnuPrintEpsonLQ580"));
    mnuOtherPrinter = Item(QStringLiteral("mnuOtherPrinter"));
}

// Builds the toolbar from the button table. A button and its drop-down entries carry a key, which
// the two click handlers compare; the rules address them by number instead, through buttons_ and
// dropDowns_.
void frmMainCashier::BuildToolbar() {
    tlbCashier = addToolBar(QStringLiteral("tlbCashier"));
    tlbCashier->setObjectName(QStringLiteral("tlbCashier"));
    tlbCashier->setMovable(false);
    tlbCashier->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tlbCashier->setIconSize(QSize(24, 24));
    for (const ToolbarButtonDef& def : MenuTree::Buttons()) {
        const QString key = QLatin1String(def.key);
        auto* action = new QAction(style()->standardIcon(ButtonPicture(def.number)),
                                   QString::fromUtf8(def.caption), this);
        action->setObjectName(QStringLiteral("tlbCashier_%1").arg(def.number));
        action->setData(key);
        // The key is captured by value because the loop's variable is gone by the time the button
        // is clicked.
        connect(action, &QAction::triggered, this, [this, key] { tlbCashier_ButtonClick(key); });
        if (!def.dropDown.empty()) {
            auto* menu = new QMenu(this);
            menu->setObjectName(QStringLiteral("tlbCashier_%1_menu").arg(def.number));
            for (const ToolbarDropDownDef& entry : def.dropDown) {
                const QString entryKey = QLatin1String(entry.key);
                QAction* item = menu->addAction(QString::fromUtf8(entry.caption));
                item->setObjectName(entryKey);
                item->setData(entryKey);
                connect(item, &QAction::triggered, this, [this, entryKey] { tlbCashier_ButtonMenuClick(entryKey); });
                // Filed under button number and entry number together, since entry numbers need
                // only be distinct within one button.
                dropDowns_[{def.number, entry.entry}] = item;
            }
            action->setMenu(menu);
        }
        tlbCashier->addAction(action);
        // Has to come after addAction, because the tool button exists only once the toolbar has
        // made it. The popup mode splits it: the face runs the button's own command and the arrow
        // opens the menu.
        if (action->menu()) {
            if (auto* button = qobject_cast<QToolButton*>(tlbCashier->widgetForAction(action)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        buttons_[def.number] = action;
    }
    // The stand-by button: a small picture button of its own on the toolbar.
    Command1 = new QToolButton(tlbCashier);
    // This button is not filed in buttons_, so ApplyRules neither hides nor disables it.
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
    Command1->setToolTip(QStringLiteral("Stand By"));
    Command1->setAutoRaise(true);
    tlbCashier->addWidget(Command1);
    connect(Command1, &QToolButton::clicked, this, &frmMainCashier::Command1_Click);
}

// Gives each menu item its command in three steps: first the map below, then the report commands
// found by family, and last the list of items left over. The map takes precedence, so a name in
// both places runs the map's entry.
void frmMainCashier::ConnectCommands() {
    // A window of its own, shown modally over the main window.
    auto window = [this]<typename Window>(std::type_identity<Window>) {
        // The returned function builds the window on the stack at each use, so it starts fresh and
        // is destroyed when the modal run ends. The type is passed as an empty tag object so that
        // the compiler can deduce it from the argument.
        return [this] {
            Window w(this);
            ui::ExecModal(w);
        };
    };
    // This map lives only for the length of this method; connect keeps its own copy of the
    // function it is given. The functions capture this, which is also the context object of the
    // connections.
    const std::map<QString, std::function<void()>> commands = {
        // File
        {QStringLiteral("mnuReprintSlip"), [this] { ShowAssessmentSlipReprint(this); }},
        {QStringLiteral("mnuDebitCardInquiry"), window(std::type_identity<frmDebitCardInquiry>{})},
        {QStringLiteral("mnuReceiptInquiry"), [this] { mnuReceiptInquiry_Click(); }},
        {QStringLiteral("mnuCancel"), [this] { OpenOrCancellation(); }},
        {QStringLiteral("mnuIndividualAdjustment"), [this] { IndividualAdjustment(); }},
        {QStringLiteral("mnuAdjust"), [this] { mnuAdjust_Click(); }},
        {QStringLiteral("mnuReprint"), [this] { mnuReprint_Click(); }},
        {QStringLiteral("mnuClearanceSlip"), [this] { mnuClearanceSlip_Click(); }},
        {QStringLiteral("mnuItem"), window(std::type_identity<frmReceiptAdjustment>{})},
        {QStringLiteral("mnuCreditMemo"), [this] { OpenCreditMemo(); }},
        {QStringLiteral("mnuCreditMemoDeposit"), [this] { OpenCreditMemo(true); }},
        {QStringLiteral("mnuReprinting"), [this] { ShowCreditMemoReprint(this); }},
        {QStringLiteral("mnuOverDepositRefund"), window(std::type_identity<frmRefund>{})},
        {QStringLiteral("mnuRefundtoDoctors"), [this] { mnuRefundtoDoctors_Click(); }},
        {QStringLiteral("mnuCardTrans"), [this] { mnuCardTrans_Click(); }},
        {QStringLiteral("mnuCollector"), [this] { mnuCollector_Click(); }},
        {QStringLiteral("mnuHeadCashier"), [this] { mnuHeadCashier_Click(); }},
        {QStringLiteral("mnuFileSettings"), [this] { mnuFileSettings_Click(); }},
        {QStringLiteral("mnuDirectPrint"), [this] { SetDirectPrint(true); }},
        {QStringLiteral("mnuViewBeforePrinting"), [this] { SetDirectPrint(false); }},
        {QStringLiteral("mnuPrintEpsonLX300"), [this] { SetPrinterModel(QStringLiteral("EpsonLX300+")); }},
        {QStringLiteral("mnuPrintEpsonLQ580"), [this] { SetPrinterModel(QStringLiteral("EpsonLQ580+")); }},
        {QStringLiteral("mnuOtherPrinter"), [this] { SetPrinterModel(QStringLiteral("OtherPrinter")); }},
        {QStringLiteral("mnuCard"), window(std::type_identity<frmCard>{})},
        {QStringLiteral("mnuUserSettings"), [this] { mnuUserSettings_Click(); }},
        {QStringLiteral("mnuFileExit"), [this] { mnuFileExit_Click(); }},
        // Payment Entry
        {QStringLiteral("mnuDataEntry"), [this] { ShowDataEntry(); }},
        {QStringLiteral("mnuTemporaryReceipt"), [this] { mnuTemporaryReceipt_Click(); }},
        {QStringLiteral("mnuManualEntry"), [this] { mnuManualEntry_Click(); }},
        {QStringLiteral("mnuTRPosting"), [this] { mnuTRPosting_Click(); }},
        {QStringLiteral("mnuPettyCashEntry"),
         [this] {
             // Kept supplies the one open petty cash window or makes it, and Present shows it; the
             // other non-modal windows use the same pair.
             Present(Kept(QStringLiteral("frmPettyCashEntry"), [this] {
                 auto* entry = new frmPettyCashEntry(this);
                 entry->setAttribute(Qt::WA_DeleteOnClose);
                 return entry;
             }));
         }},
        {QStringLiteral("mnuLoyaltyCompany"), window(std::type_identity<frmLoyaltyCardCompany>{})},
        {QStringLiteral("mnuAdvanceDeposit"), window(std::type_identity<frmAdvanceDeposit>{})},
        // Reports: the windows of their own (the report commands with a parameter dialog
        // follow below).
        {QStringLiteral("mnuDailyCashCollection"), [this] { mnuDailyCashCollection_Click(); }},
        {QStringLiteral("mnuDailyCashReportSummary"), [this] { mnuDailyCashReportSummary_Click(); }},
        {QStringLiteral("MnuDailyReportSummabyByORRange"), [this] { mnuReportByORRange_Click(); }},
        {QStringLiteral("mnuCashRegisterSummary"), [this] { frmRegister::RunCashRegisterSummary(this); }},
        {QStringLiteral("mnuCreditCardReport"), [this] { mnuCreditCardReport_Click(); }},
        {QStringLiteral("mnuPerDoc"), [this] { ShowPerDoctorDialog(QStringLiteral("frmPerDoctorPerOR"), QString()); }},
        {QStringLiteral("mnuByDoc"), [this] { ShowPerDoctorDialog(QStringLiteral("frmDoctorsCopy"), QString()); }},
        {QStringLiteral("mnuPO"), [this] { ShowPerDoctorDialog(QStringLiteral("frmSortedPerOR"), QStringLiteral("A")); }},
        {QStringLiteral("mnuPOByDoctor"),
         [this] { ShowPerDoctorDialog(QStringLiteral("frmSortedPerOR"), QStringLiteral("B")); }},
        {QStringLiteral("mnuDocVoucher"),
         [this] {
             frmReportProfVoucher dialog(ReportInputs::FromShared(), this);
             ui::ExecModal(dialog);
         }},
        {QStringLiteral("mnuDoctorsUtilizationReport"), [this] { mnuDoctorsUtilizationReport_Click(); }},
        {QStringLiteral("mnuDV"),
         [this] { Present(Kept(QStringLiteral("frmBuildDV"), [this] { return new frmBuildDV(this); })); }},
        // The bank upload's items are hidden (nothing shows them); their commands open the windows.
        {QStringLiteral("mnuUBDetail"), [this] { ShowUnionBank(QStringLiteral("1")); }},
        {QStringLiteral("mnuUBSummary"), [this] { ShowUnionBank(QStringLiteral("2")); }},
        {QStringLiteral("mnuUploadView"), [this] { ShowDVNumber(1); }},
        {QStringLiteral("mnuRefund"), [this] { ShowDVNumber(2); }},
        // Help and the calculator
        {QStringLiteral("mnuHelpContents"), [this] { ShowHelp(); }},
        {QStringLiteral("mnuHelpSearchForHelpOn"), [this] { ShowHelp(); }},
        {QStringLiteral("mnuHelpAbout"), [this] { mnuHelpAbout_Click(); }},
        {QStringLiteral("mnuCalculator"), [this] { mnuCalculator_Click(); }},
    };
    for (const MenuItemDef& def : MenuTree::Items()) {
        const QString name = QLatin1String(def.name);
        // Separators and menu holders have nothing to run, and the items in kNoCommand are left
        // out on purpose so that they do not land in the list of items without a command.
        if (def.separator || MenuTree::HasChildren(name) || kNoCommand.count(name)) continue;
        QAction* action = items_.at(name);
        auto it = commands.find(name);
        if (it != commands.end()) {
            connect(action, &QAction::triggered, this, it->second);
            continue;
        }
        if (reportcommands::FamilyOf(name) != reportcommands::Family::None) {
            // The report inputs are read when the item is chosen, not now, so the report sees the
            // shift and settings in force at that time.
            connect(action, &QAction::triggered, this,
                    [this, name] { reportcommands::RunReportMenuCommand(name, ReportInputs::FromShared(), this); });
            continue;
        }
        // Every item is one of the above: an item left without a command is listed (a test
        // holds the list empty).
        withoutCommand_ << name;
    }
}

// Copies the state held in rules_ to the actions. Changing rules_ alone has no effect on the
// screen, so this must be called after a change; calling it again without one does no harm. A
// name, number or key that the menu or toolbar did not build makes at() throw.
void frmMainCashier::ApplyRules() {
    for (const auto& [name, state] : rules_.Items()) {
        QAction* action = items_.at(name);
        action->setVisible(state.visible);
        action->setEnabled(state.enabled);
    }
    for (const auto& [number, state] : rules_.Buttons()) {
        buttons_.at(number)->setVisible(state.visible);
        buttons_.at(number)->setEnabled(state.enabled);
    }
    for (const auto& [key, state] : rules_.DropDowns()) {
        dropDowns_.at(key)->setVisible(state.visible);
        dropDowns_.at(key)->setEnabled(state.enabled);
    }
}

// Gives null for an unknown name, unlike the at() lookups in ApplyRules, so callers must be ready
// for it.
QAction* frmMainCashier::Item(const QString& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QAction* frmMainCashier::Button(int number) const {
    auto it = buttons_.find(number);
    return it == buttons_.end() ? nullptr : it->second;
}

QAction* frmMainCashier::DropDownEntry(int button, int entry) const {
    auto it = dropDowns_.find({button, entry});
    return it == dropDowns_.end() ? nullptr : it->second;
}

// Null means either that the window was never opened or that its frame has been deleted since, for
// the map holds QPointers. The official receipt window is not found here, as it is kept in
// dataEntry_.
QMdiSubWindow* frmMainCashier::ChildWindow(const QString& name) const {
    auto it = children_.find(name);
    return it == children_.end() ? nullptr : it->second.data();
}

// Runs the numbered steps in order and returns true once the program is ready. A missing log-in, a
// cancelled shift dialog or a database error closes the window and returns false; these ways out
// and the normal one all go through EndStartup.
bool frmMainCashier::Start() {
    // 1. The help file's path; loading until the last step.
    helpFile_ = ui::AppPath() + QStringLiteral("/Cashier.hlp");
    // While this is set closeEvent lets the window go without questions, which the close() calls
    // below depend on.
    loading_ = true;

    // 2. The splash window, without waiting.
    splash_ = new frmSplash;
    splash_->show();
    // This method keeps the thread busy from here on, so the splash is given its chance to paint
    // now.
    QCoreApplication::processEvents();

    try {
        // 3. The components.
        session::Current().CurrentUser = std::make_shared<suite::clsCurrentUser>();
        session::Current().CodeLookup = std::make_shared<suite::CodeSearch>();

        // 4. The log-in.
        session::Current().CurrentUser->PasswordDeptCode = QStringLiteral("47");
        session::Current().CurrentUser->hwndParentForm = this;
        // The outcome is not returned; it is read from Connected() below. The department code and
        // parent window are therefore filled in before this call.
        session::Current().CurrentUser->ShowMain();

        // 5. Not logged in: the program ends.
        if (!session::Current().CurrentUser->Connected()) {
            // Comes before EndStartup on purpose: that call clears loading_, and closing
            // afterwards would ask the cashier to confirm the exit.
            close();
            EndStartup();
            return false;
        }
        ui::WaitCursor wait;
        suite::clsCurrentUser& user = *session::Current().CurrentUser;

        // 6. The shared connection.
        session::Current().Db = user.SQLConnection();
        session::Current().Db.SetDefaultDatabase(QStringLiteral("BILLING"));

        // 7. The print settings.
        session::Current().DirectPrint = ui::SettingToBool(
            ui::GetSetting(ui::AppTitle(), kSettings, QStringLiteral("Printing"), QStringLiteral("True")), true);
        // With nothing saved the model becomes the text "False", which equals neither of the two
        // named printer models, so SetPrintCheckMarks ticks the "other printer" item.
        session::Current().PrinterModel =
            ui::GetSetting(ui::AppTitle(), kSettings, QStringLiteral("PrinterName"), QStringLiteral("False"));

        // 8.
        session::Current().PasswordDeptCode = user.PasswordDeptCode;

        // 9. Check marks of the print settings.
        SetPrintCheckMarks();

        // 10. The rights text; "S" shows the collector and head-cashier commands.
        currentUserRights_ = user.UserRights();
        // The letter may stand anywhere in the rights text and in either case: "abs" and "S" both
        // turn the commands on, while an empty text leaves them off.
        rules_.ApplyCollectorCommands(user.UserRights().contains(QLatin1Char('S'), Qt::CaseInsensitive));
        ApplyRules();

        // 11, 12. The hospital's settings and the report folder.
        LoadHospitalInfo(user.EmployeeCode());

        // 13. The code-search component.
        session::Current().CodeLookup->MTS_Server = session::Current().MTSServerName;
        session::Current().CodeLookup->CompanyName = session::Current().HospitalName;
        session::Current().CodeLookup->SearchMode = true;
        session::Current().CodeLookup->Initialize_Classes();
        session::Current().CodeLookup->Connection = user.SQLConnection();

        // 14. The server's date.
        LoadServerDate();

        // 15. The patient-search component.
        session::Current().PatientLookup = std::make_shared<suite::PatientSearch>();
        session::Current().PatientLookup->Hospital = session::Current().HospitalName;
        session::Current().PatientLookup->Initialize_Classes();
        session::Current().PatientLookup->InitConnection = session::Current().Db;

        // 16. The site and flag rules that come before the shift.
        rules_.ApplyFirstSiteRules(session::Current().site);
        ApplyRules();

        // 17. The shift-start dialog; cancelled, the program ends.
        wait.release();
        // The dialog gets no parent because the main window is not shown until step 18. A cancel
        // here must end the program while loading_ is still set, so that closing raises no
        // question.
        if (!EditTerminalSettings(nullptr, /*endsProgram=*/true)) {
            close();
            EndStartup();
            return false;
        }

        // 18. Cash options, banner, menu rights, the other site rules, caption, the first
        // child window.
        LoadCashOptions();
        // Shown before the banner and the first child window, because ShowDataEntry sizes its
        // window from the visible working area.
        show();
        banner_ = new frmShow(mdiArea->viewport());
        banner_->show();
        banner_->lower();  // beneath every child window
        // Reads the cashier row of the logged-in user. The remaining site rules are applied after
        // the rights row, and since ApplyMenuRights has already updated the actions, ApplyRules
        // must run once more to show them.
        ApplyMenuRights(user.EmployeeCode(), QStringLiteral("1"));
        rules_.ApplyOtherSiteRules(session::Current().site);
        ApplyRules();
        setWindowTitle(QStringLiteral("Drovanel: ") + session::Current().HospitalName + QStringLiteral(" ver.")
                       + ui::AppVersionText());
        ShowDataEntry();
    } catch (const db::DbError& e) {
        // One handler serves the database steps from log-in to the first child window; whichever
        // fails, the program does not go on half set up.
        ui::DbErrorBox(e, QStringLiteral("The Cashier System cannot start."), QStringLiteral("Cashier System"));
        close();
        EndStartup();
        return false;
    }

    // 19.
    EndStartup();
    return true;
}

// Ends the start-up state on success and on failure alike. From here on closeEvent asks about
// unsaved receipts and confirms the exit, and KeyboardToWindowBeneath begins to act.
void frmMainCashier::EndStartup() {
    delete splash_.data();
    loading_ = false;
}

// Sets the marks from the session values. setChecked does not emit triggered, so the menu commands
// are not run and nothing is saved by this.
void frmMainCashier::SetPrintCheckMarks() {
    mnuDirectPrint->setChecked(session::Current().DirectPrint);
    mnuViewBeforePrinting->setChecked(!session::Current().DirectPrint);
    const QString& model = session::Current().PrinterModel;
    const bool lx = model == QLatin1String("EpsonLX300+");
    const bool lq = model == QLatin1String("EpsonLQ580+");
    mnuPrintEpsonLX300->setChecked(lx);
    mnuPrintEpsonLQ580->setChecked(lq);
    // A model other than the two named ones falls here, including the "False" default and a name
    // left in the settings by hand, so one printer mark is ticked in each case.
    mnuOtherPrinter->setChecked(!lx && !lq);
}

// The row is read before the rules are touched, so a DbError leaves both rules_ and the menu as
// they were. It is passed on to the caller: Start gives up, while the user settings callback
// reports it and carries on.
void frmMainCashier::ApplyMenuRights(const QString& userID, const QString& formType) {
    rules_.ApplyRights(MenuRules::ReadRightsRow(session::Current().CurrentUser->SQLConnection(), userID, formType));
    ApplyRules();
}

// Returns the server's clock plus one hour as hh:mm:ss: 14:30:05 gives "15:30:05", and 23:30:00
// wraps to "00:30:00" because the date part is dropped. Without a row the text is empty, and a
// database error goes to the caller.
QString frmMainCashier::GetClearanceTime() const {
    db::Recordset rs;
    rs.Open(QStringLiteral("Select convert(varchar(10), dateadd(hh, 1, cast(getdate() as datetime)),108) as Time"),
            session::Current().CurrentUser->SQLConnection());
    const QString time = rs.Eof() ? QString() : rs.Text(QStringLiteral("Time"));
    rs.Close();
    return time;
}

// Both the site and the user's cashier row (form type 1) must allow it. The site is tested first,
// which saves the query where refunds are not offered. No row, or a null in the column, counts as
// not allowed.
bool frmMainCashier::IsDoctorRefundAllowed() const {
    if (!session::Current().site.AllowsDoctorRefunds()) return false;
    const suite::clsCurrentUser& user = *session::Current().CurrentUser;
    db::Recordset rs;
    rs.Open(QStringLiteral("Select * From BILLING..tbFinancialUserSettings WHERE UserID = ")
                + db::Quote(user.EmployeeCode()) + QStringLiteral(" and FormType = '1'"),
            user.SQLConnection());
    const bool allowed = !rs.Eof() && !rs.IsNull(QStringLiteral("DoctorRefund")) && rs.Bool(QStringLiteral("DoctorRefund"));
    rs.Close();
    return allowed;
}

// Asks for date and shift, then shows the report for that choice. Report and database errors are
// caught separately because each has its own message box.
void frmMainCashier::ShowBankInstructionReport() {
    // The report date dialog of the report commands.
    frmReportDate dialog(ReportInputs::FromShared(), this);
    dialog.ShowModal();
    // The choice is read from the static result of the dialog class, not from the dialog object.
    const frmReportDate::Results& result = frmReportDate::Result();
    const BankInstructionReport::DateChoice choice{result.SelectedDate, result.Shift, result.ShiftName};
    try {
        BankInstructionReport::Show(choice);
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbExclamation, ui::AppTitle());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}

// Opens the credit memo window, or its deposit variant, which is handled through the base class so
// that the set-up below is written once. The window is modal, so the callbacks that capture this
// do not outlive the call.
void frmMainCashier::OpenCreditMemo(bool asDeposit) {
    frmCreditMemo::Services services;
    // Handed over as a function, so the window asks for the rights when it needs them and does not
    // hold a copy.
    services.userRights = [this] { return CurrentUserRights(); };
    services.showReport = [](const ReportRequest& request) { return reportwin::RunRequest(request); };
    std::unique_ptr<frmCreditMemo> window = asDeposit ? std::make_unique<frmCreditMemoDeposit>(services, this)
                                                      : std::make_unique<frmCreditMemo>(services, this);
    // The mode, caller and field states must be set before ExecModal, which does not return until
    // the window is closed.
    window->CancelMode = true;
    window->Caller = kMainWindowName;
    window->setWindowTitle(asDeposit ? QStringLiteral("Credit Memo (Apply as Deposit)") : QStringLiteral("Credit Memo"));
    window->cmdCancel[0]->setVisible(true);
    window->fraHeader->setTitle(QStringLiteral("Header"));
    window->txtORNumber->setReadOnly(false);
    ui::ExecModal(*window);
}

// Bundles what the correction windows need from the main window, so they need not know it. A fresh
// bundle is made for each window.
corrections::CorrectionServices frmMainCashier::CorrectionServices() {
    corrections::CorrectionServices services;
    services.askAccessCode = [this] {
        frmTransaction_UserValidation validation(this);
        ui::ExecModal(validation);
        // The dialog's own result is not looked at; the supervisor's ID is picked up from the
        // session after it closes, trimmed so that blanks count as no ID.
        return session::Current().SupervisorID.trimmed();
    };
    services.userRights = [this] { return CurrentUserRights(); };
    return services;
}

// Runs the OR display window in its cancel mode and returns when it closes. It does not touch the
// receipt entry window; callers that need it closed do that first, as CancellationSequence does.
void frmMainCashier::OpenOrCancellation() {
    frmORDisplay window(CorrectionServices(), this);
    window.CancelMode = true;
    window.Caller = kMainWindowName;
    window.setWindowTitle(QStringLiteral("OR Cancellation"));
    window.cmdCancel[0]->setVisible(true);
    window.Frame1->setTitle(QStringLiteral("Header"));
    window.txtORNumber->setReadOnly(false);
    // Puts the "OR" prefix in the box beforehand, so that the cashier has only the rest of the
    // number to type.
    window.txtORNumber->setText(QStringLiteral("OR"));
    ui::ExecModal(window);
}

void frmMainCashier::mnuCardTrans_Click() {
    frmCardCancel window(CorrectionServices(), this);
    ui::ExecModal(window);
}

// Sends a button's key to the same method as the matching menu item, so both ways behave alike.
// Keys are compared in upper case, so the spelling in the table may use either case.
void frmMainCashier::tlbCashier_ButtonClick(const QString& key) {
    const QString k = key.toUpper();
    if (k == QLatin1String("ENTRY"))
        ShowDataEntry();
    else if (k == QLatin1String("INQUIRY"))
        mnuReceiptInquiry_Click();
    else if (k == QLatin1String("REPRINT"))
        mnuReprint_Click();
    else if (k == QLatin1String("EXIT"))
        mnuFileExit_Click();
    else if (k == QLatin1String("TEMPORARY"))
        mnuTemporaryReceipt_Click();
    else if (k == QLatin1String("TRPOSTING"))
        mnuTRPosting_Click();
    else if (k == QLatin1String("MANUALENTRY"))
        mnuManualEntry_Click();
    else if (k == QLatin1String("KEYCLEARANCESLIP"))
        mnuClearanceSlip_Click();
    else if (k == QLatin1String("DISCOUNT"))
        frmDiscount::Instance().ShowModeless();  // beside the other windows, the patient of its last use
    else if (k == QLatin1String("CARD")) {
        frmLoyaltyCardInquiry inquiry(this);
        ui::ExecModal(inquiry);
    }
    else if (k == QLatin1String("CANCEL"))
        CancellationSequence();
    // "PRIN", "QUENBAR" and any other key: nothing.
}

// "CANCELOR" does the same as clicking the face of the cancel button; the other entries are
// reached only from the arrow's menu.
void frmMainCashier::tlbCashier_ButtonMenuClick(const QString& key) {
    const QString k = key.toUpper();
    if (k == QLatin1String("CANCELOR"))
        CancellationSequence();
    else if (k == QLatin1String("INDIVIDUALADJUSTMENT"))
        IndividualAdjustment();
    else if (k == QLatin1String("OPDCLEARANCE")) {
        frmOPDClearance clearance(this);
        ui::ExecModal(clearance);
    }
}

// Trades the open receipt window for the cancellation window and then shows receipt entry again.
// If the cashier answers No, nothing is closed and the cancellation does not start.
void frmMainCashier::CancellationSequence() {
    if (!CloseDataEntry(QStringLiteral("Close it and go on to the OR cancellation?"), QStringLiteral("OR Cancellation")))
        return;
    OpenOrCancellation();
    ShowDataEntry();
}

// Asks only when there is something to lose. A missing or hidden frame, a widget that is no
// receipt entry window, or one without an entry in progress all give true without a message. It
// closes nothing, so several windows can be asked before the first is touched.
bool frmMainCashier::MayDropEntry(const QMdiSubWindow* frame, const QString& receipt, const QString& question,
                                  const QString& title) const {
    if (!frame || frame->isHidden()) return true;
    // A receipt being entered is not dropped without the cashier's word.
    const auto* entry = dynamic_cast<const ReceiptEntryWindow*>(frame->widget());
    // The conditions run from left to right and stop at the first that holds, so the message box
    // appears last and only for an unsaved entry. Closing the box with any answer but Yes keeps
    // the entry.
    return !entry || !entry->EntryInProgress() ||
           ui::MsgBox(QStringLiteral("The %1 being entered has not been saved.\n").arg(receipt) + question,
                      ui::vbYesNo | ui::vbQuestion, title) == ui::vbYes;
}

// Returns true when the way is free, either because no receipt window was showing or because it
// has now closed. False means the cashier said No or the window refused to close.
bool frmMainCashier::CloseDataEntry(const QString& question, const QString& title) {
    if (!dataEntry_ || dataEntry_->isHidden()) return true;
    if (!MayDropEntry(dataEntry_, QStringLiteral("official receipt"), question, title)) return false;
    return UnloadDataEntry();
}

bool frmMainCashier::CloseReceiptWindows(const QString& question, const QString& title) {
    // Both are asked before either closes: a No keeps both entries.
    if (!MayDropEntry(dataEntry_, QStringLiteral("official receipt"), question, title) ||
        !MayDropEntry(ChildWindow(QStringLiteral("frmTemporaryReceipt")), QStringLiteral("temporary receipt"), question,
                      title))
        return false;
    // If the official receipt window does not close, the temporary receipt is left open too and
    // the caller's command stops.
    if (!UnloadDataEntry()) return false;
    UnloadChild(QStringLiteral("frmTemporaryReceipt"));
    return true;
}

// Needs the "S" right of the logged-in user and then a password accepted by frmPassword; the
// adjustment window carries the ID given there.
void frmMainCashier::IndividualAdjustment() {
    if (!session::Current().CurrentUser || !session::Current().CurrentUser->Have_Rights(QStringLiteral("S"))) {
        ui::MsgBox(QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!"), ui::vbInformation,
                   ui::AppTitle());
        return;
    }
    // ShowChild would bring back a window that is still open, with the ID it was made for. Closing
    // it first ensures that the new window gets the ID verified now.
    UnloadChild(QStringLiteral("frmORDetailedCancellation"));
    frmPassword password(this);
    ui::ExecModal(password);
    if (password.OKCharge) {
        const QString supervisor = password.VerifyID;
        ShowChild(QStringLiteral("frmORDetailedCancellation"),
                  [supervisor]() -> QDialog* { return new frmORDetailedCancellation(supervisor); });
    } else {
        ui::MsgBox(QStringLiteral("You are not allowed to perform Individual OR Adjustment."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
    }
}

void frmMainCashier::Command1_Click() {
    frmStandBy standBy(this);
    ui::ExecModal(standBy);
}

void frmMainCashier::mnuAdjust_Click() {
    frmReceiptUpdate window(CorrectionServices(), this);
    ui::ExecModal(window);
}

void frmMainCashier::mnuReceiptInquiry_Click() {
    frmReceiptInquiry window(this);
    ui::ExecModal(window);
}

void frmMainCashier::mnuClearanceSlip_Click() {
    if (!session::Current().PatientLookup) return;  // only before the start-up made it
    // The time is passed as a function and so is queried only when the slip asks for it.
    reportwin::RunClearanceSlip([this] { return GetClearanceTime(); }, *session::Current().PatientLookup);
}

void frmMainCashier::mnuReprint_Click() {
    frmReceiptEntry reprint(this);
    // Made visible before the modal run, since there is no later chance to do so.
    reprint.chkLogo->setVisible(true);
    ui::ExecModal(reprint);
}

void frmMainCashier::mnuTRPosting_Click() {
    // Both receipt windows must be out of the way before the posting window opens; one No stops
    // the whole command with both entries kept.
    if (!CloseReceiptWindows(QStringLiteral("Close it and go on to the TR posting?"), QStringLiteral("TR Posting")))
        return;
    frmTRPosting window(this);
    // A posting closes the window accepted: the OR entry window comes back.
    if (ui::ExecModal(window) == QDialog::Accepted) ShowDataEntry();
}

void frmMainCashier::mnuFileSettings_Click() {
    if (!CloseReceiptWindows(QStringLiteral("Close it and go on to the cashier settings?"),
                             QStringLiteral("Update Cashier Settings")))
        return;
    // The OR window reopens on the new series and shift only when they were accepted.
    bool accepted = false;
    // A database error is shown and ends the command: accepted is not trusted in that case, and no
    // receipt window opens on settings that may not have been stored.
    try {
        accepted = EditTerminalSettings(this);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    if (accepted) ShowDataEntry();
}

// Shows the one window of that name in the working area, calling create only when there is none.
// Used for the temporary and the manual receipt.
void frmMainCashier::ShowEntryChild(const QString& name, const std::function<QWidget*()>& create) {
    // A reference into the map, so storing the new frame below also files it. A first use adds a
    // null entry, and a frame deleted since then reads as null too.
    QPointer<QMdiSubWindow>& child = children_[name];
    if (!child) {
        child = mdiArea->addSubWindow(create());
        child->setAttribute(Qt::WA_DeleteOnClose);
    }
    // It fills the working area; its screen scrolls when the area is smaller.
    child->show();
    // With a viewport of 1000 by 600 and scroll bars 16 wide, another visible window that is too
    // large leaves 984 by 584 for this one.
    QSize room = mdiArea->viewport()->size();
    // A window larger than the area brings the area's scroll bars, which take their room.
    for (QMdiSubWindow* other : mdiArea->subWindowList()) {
        if (other == child || !other->isVisible()) continue;
        if (other->width() > room.width() || other->height() > room.height()) {
            const int bar = mdiArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            room -= QSize(bar, bar);
            // The bars appear once however many windows are too large, so their width is taken off
            // only once.
            break;
        }
    }
    child->setGeometry(QRect(QPoint(0, 0), room));
    mdiArea->setActiveSubWindow(child);
}

void frmMainCashier::mnuTemporaryReceipt_Click() {
    // The widget is made without a parent; addSubWindow puts it in a frame that owns it from then
    // on.
    ShowEntryChild(QStringLiteral("frmTemporaryReceipt"), [] { return new frmTemporaryReceipt; });
}

void frmMainCashier::mnuManualEntry_Click() {
    ShowEntryChild(QStringLiteral("frmManualOREntry"), [] { return new frmManualOREntry; });
}

void frmMainCashier::mnuCollector_Click() {
    frmCollectorEntry collector(this);
    ui::ExecModal(collector);
}

void frmMainCashier::mnuHeadCashier_Click() {
    // The dialog reads the current head cashier's name as it opens.
    std::unique_ptr<frmHeadCashier> headCashier;
    // The constructor reads the database and may throw, so it stands inside the try, while the
    // pointer is declared outside to keep the dialog alive for the modal run that follows.
    try {
        headCashier = std::make_unique<frmHeadCashier>(this);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    ui::ExecModal(*headCashier);
}

// Opens the settings window without waiting for it; the rights test is made at each call, even
// when the window is already open.
void frmMainCashier::mnuUserSettings_Click() {
    if (!session::Current().CurrentUser || !session::Current().CurrentUser->CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("You are not authorized to edit USER SETTINGS."), ui::vbInformation,
                   QStringLiteral("Message"));
        return;
    }
    frmUserSettings::ShowModeless(this, QStringLiteral("CASHIER"), [this](const QString& userId, const QString& formType) {
        // Called from the settings window's OK button: a rights row that cannot be read
        // leaves the commands as they were.
        try {
            ApplyMenuRights(userId, formType);
        } catch (const db::DbError& e) {
            ui::DbErrorBox(e);
        }
    });
}

void frmMainCashier::mnuFileExit_Click() { close(); }

// The session value governs printing from now on, and the stored one is read at the next start.
void frmMainCashier::SetDirectPrint(bool directPrint) {
    session::Current().DirectPrint = directPrint;
    // Kept when chosen: a program killed later starts with it (not only one that exits).
    ui::SaveSetting(ui::AppTitle(), kSettings, QStringLiteral("Printing"), directPrint);
    // A click flips a checkable action before this runs, so choosing the item that is already
    // ticked would leave it unticked. Setting both marks restores exactly one tick.
    mnuDirectPrint->setChecked(directPrint);
    mnuViewBeforePrinting->setChecked(!directPrint);
}

// Called with one of the three fixed names from the menu, so one mark is ticked here as well. Like
// the print mode, the model is written at once and again on exit.
void frmMainCashier::SetPrinterModel(const QString& model) {
    session::Current().PrinterModel = model;
    ui::SaveSetting(ui::AppTitle(), kSettings, QStringLiteral("PrinterName"), model);
    mnuPrintEpsonLX300->setChecked(model == QLatin1String("EpsonLX300+"));
    mnuPrintEpsonLQ580->setChecked(model == QLatin1String("EpsonLQ580+"));
    mnuOtherPrinter->setChecked(model == QLatin1String("OtherPrinter"));
}

void frmMainCashier::mnuDailyCashCollection_Click() {
    Present(Kept(QStringLiteral("frmDailyCashSummary"), [this] { return new frmDailyCashSummary(this); }));
}

void frmMainCashier::mnuDailyCashReportSummary_Click() {
    // The site "ZEB" has a summary window of its own, beside the others; every other site
    // waits for the common one.
    if (HasOwnDailySummary(session::Current().site)) {
        // The window deletes itself on closing, and the kept pointer then reads null, so the next
        // use builds a new one.
        Present(Kept(QStringLiteral("frmDailySummary_ZEB"), [this] {
            auto* window = new frmDailySummary_ZEB(this);
            window->setAttribute(Qt::WA_DeleteOnClose);
            return window;
        }));
        return;
    }
    ShowDailyCashReportSummary(this);
}

void frmMainCashier::mnuReportByORRange_Click() {
    // The window keeps its one instance itself; a new one is placed like the others.
    QPointer<QWidget>& known = kept_[QStringLiteral("frmReportByORRange")];
    QWidget* window = frmReportByORRange::ShowShared(this);
    // A difference means the shared window was made by this call, or not seen here before. One
    // that was already known is left where the cashier moved it.
    if (known != window) {
        CenterOver(window, this);
        known = window;
    }
}

void frmMainCashier::mnuCreditCardReport_Click() {
    frmCCReport report(this);
    ui::ExecModal(report);
}

void frmMainCashier::mnuDoctorsUtilizationReport_Click() {
    // The cast is unchecked, so the name must be used for this window type alone; the same holds
    // for the other casts on Kept.
    auto* report = static_cast<frmDoctorsReport*>(
        Kept(QStringLiteral("frmDoctorsReport"), [this] { return new frmDoctorsReport(this); }));
    report->SetReportType(QStringLiteral("PERSECTION"));
    Present(report);
}

void frmMainCashier::mnuRefundtoDoctors_Click() {
    Present(Kept(QStringLiteral("frmDoctorsRefund"), [this] { return new frmDoctorsRefund(this); }));
}

// The report number is set on an open window too, so choosing the other menu item turns the same
// window over to it and does not open a second one.
void frmMainCashier::ShowUnionBank(const QString& strReport) {
    auto* window = static_cast<frmUnionBank*>(
        Kept(QStringLiteral("frmUnionBank"), [this] { return new frmUnionBank(ReportInputs::FromShared(), this); }));
    window->strReport = strReport;
    Present(window);
}

// One window serves both menu items: type 1 comes from the upload view and type 2 from the refund
// command, set on each call before it is shown.
void frmMainCashier::ShowDVNumber(int reportVoucherType) {
    auto* window = static_cast<frmDVNumber*>(Kept(QStringLiteral("frmDVNumber"), [this] {
        auto* dialog = new frmDVNumber(ReportInputs::FromShared(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        return dialog;
    }));
    window->ReportVoucherType = reportVoucherType;
    Present(window);
}

// Picks the dialog class by name, and a name that is neither of the two tested gives
// frmPerDoctorPerOR. The form type matters for frmSortedPerOR, opened with "A" or "B"; the other
// commands pass an empty text.
void frmMainCashier::ShowPerDoctorDialog(const QString& name, const QString& formType) {
    const ReportInputs inputs = ReportInputs::FromShared();
    const double share2 = session::Current().share2;
    std::unique_ptr<PerDoctorReportDialog> dialog;
    if (name == QLatin1String("frmSortedPerOR"))
        dialog = std::make_unique<frmSortedPerOR>(inputs, share2, this);
    else if (name == QLatin1String("frmDoctorsCopy"))
        dialog = std::make_unique<frmDoctorsCopy>(inputs, share2, this);
    else
        dialog = std::make_unique<frmPerDoctorPerOR>(inputs, share2, this);
    dialog->FormType = formType;
    // Also stored as a dynamic property, where code that knows only the object can read it; an
    // empty form type leaves the property unset.
    if (!formType.isEmpty()) dialog->setProperty("FormType", formType);
    dialog->ShowModal();
}

void frmMainCashier::ShowHelp() {
    ui::MsgBox(QStringLiteral("Help is not available on this platform: the Cashier System has no help file here."),
               ui::vbInformation, ui::AppTitle());
}

void frmMainCashier::mnuHelpAbout_Click() {
    ui::MsgBox(QStringLiteral("Version ") + ui::AppVersionText(), ui::vbOKOnly, ui::AppTitle());
}

void frmMainCashier::mnuCalculator_Click() {
    // The desktop's calculator (or the one the settings name), not waited for; without one,
    // the program's own calculator window.
    const QString named = ui::GetSetting(ui::AppTitle(), kSettings, QStringLiteral("Calculator"));
    // A non-empty answer means that a program was started, and the method is done. Only when all
    // candidates fail does the built-in window open.
    if (!calculator::StartFirst(calculator::Candidates(named), calculator::StartDetached).isEmpty()) return;
    Present(Kept(QStringLiteral("frmCalculator"), [this] {
        auto* window = new frmCalculator(this);
        // A widget with a parent would otherwise be drawn inside the main window; this flag makes
        // it a top-level window that is still owned by it.
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    }));
}

// Returns the open window of that name or makes a new one. Callers must show what they get: a
// window still hidden at the next call is taken for a closed one and is deleted.
QWidget* frmMainCashier::Kept(const QString& name, const std::function<QWidget*()>& make) {
    QPointer<QWidget>& window = kept_[name];
    // Deleting it now empties the pointer, so the next line makes a fresh window. Without this a
    // window that is about to delete itself would be shown again and then vanish.
    if (window && !window->isVisible()) delete window.data();  // closed, its deletion still pending
    if (!window) window = make();
    return window;
}

// Moves a window only when it is about to appear, so one already open stays where the cashier put
// it. Dialogs are left out because Qt centers them over their parent itself.
void frmMainCashier::Present(QWidget* window) {
    // A window of its own opens over the middle of the main window, inside the screen.
    if (!window->isVisible() && !qobject_cast<QDialog*>(window)) CenterOver(window, this);
    window->show();
    window->raise();
    window->activateWindow();
}

void frmMainCashier::CenterOver(QWidget* window, const QWidget* owner) {
    // A window without an explicit size has not been laid out yet, so it takes its natural size
    // before the centering is worked out.
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    QRect place(QPoint(0, 0), window->frameGeometry().size().expandedTo(window->size()));
    place.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        // Keeps the window on the screen. On an area 1920 wide starting at 0, right() is 1919, so
        // a window 800 wide may start at 1120 at most. One 2000 wide gives -80 and is moved back
        // to 0, so its left edge and not its right stays in view.
        place.moveLeft(std::max(area.left(), std::min(place.left(), area.right() + 1 - place.width())));
        place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() + 1 - place.height())));
    }
    window->move(place.topLeft());
}

// Looks only and makes nothing; null means never opened or already deleted.
QWidget* frmMainCashier::KeptWindow(const QString& name) const {
    auto it = kept_.find(name);
    return it == kept_.end() ? nullptr : it->second.data();
}

// Shows the official receipt window, making and wiring it on first use or after UnloadDataEntry.
// An existing one keeps its entry and is only brought forward and fitted to the area again.
void frmMainCashier::ShowDataEntry() {
    if (!dataEntry_) {
        auto* window = new frmDataEntry;
        // The save of the window's receipts, one for the run.
        static OrReceiptSaver receiptSaver;
        // The saver is static, so it outlives each receipt window that holds this pointer.
        window->setReceiptSaver(&receiptSaver);
        // F9: the OR window and the temporary-receipt window close, the terminal settings
        // show, and a confirmed change opens a fresh OR window on the new series.
        window->setSwitchSeriesHandler([this] {
            // The handler is called from inside the receipt window, which is about to be closed.
            // The zero timer lets that call return first, and with this as context the step is
            // dropped if the main window is gone.
            QTimer::singleShot(0, this, [this] {
                // The OR window asked for its own entry as F9 was pressed.
                if (!MayDropEntry(ChildWindow(QStringLiteral("frmTemporaryReceipt")),
                                  QStringLiteral("temporary receipt"),
                                  QStringLiteral("Close it and go on to the cashier settings?"),
                                  QStringLiteral("Update Cashier Settings")))
                    return;
                if (!UnloadDataEntry()) return;
                UnloadChild(QStringLiteral("frmTemporaryReceipt"));
                // A cancelled dialog opens no new receipt window.
                if (EditTerminalSettings(this)) ShowDataEntry();
            });
        });
        // F4, F5 and F11: the side dialogs, modal over the window.
        window->setSideDialogs({
            [](frmDataEntry&) { frmPriceInquiry::Instance().Show(); },
            [](frmDataEntry&) { frmCompanyViewing::Instance().Show(); },
            [](frmDataEntry& entry) {
                // The discount window is one shared object, so the patient fields are filled from
                // the current receipt at each use. The toolbar's discount button does not fill
                // them.
                frmDiscount& discount = frmDiscount::Instance();
                discount.IDNum = entry.txtIDNum->text().trimmed();
                discount.PxName = entry.txtPatientName->text().trimmed();
                discount.AccountNum = entry.txtAccountNum->text().trimmed();
                discount.Show();
            },
        });
        dataEntry_ = mdiArea->addSubWindow(window);
        dataEntry_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The cashier's working window fills the main window's working area (not maximized, so
    // the main window keeps its own caption).
    dataEntry_->show();
    const QSize area = mdiArea->viewport()->size();
    const QSize needed = dataEntry_->minimumSizeHint();
    // Takes the larger of area and minimum in each direction: an area of 1000 by 560 and a minimum
    // of 1020 by 500 give 1020 by 560, and the area then scrolls sideways.
    dataEntry_->setGeometry(0, 0, std::max(area.width(), needed.width()),
                            std::max(area.height(), needed.height()));
    mdiArea->setActiveSubWindow(dataEntry_);
}

// Tells the window inside that its entry may go, so its own closing raises no question. It must be
// called only after the cashier has agreed; other kinds of window are passed over.
void frmMainCashier::AgreeToDropEntry(QMdiSubWindow* frame) {
    if (!frame) return;
    if (auto* entry = dynamic_cast<ReceiptEntryWindow*>(frame->widget())) entry->AgreeToDropEntry();
}

// Closes without asking, so the question belongs to the caller. On false the pointer is kept,
// because the window is still there.
bool frmMainCashier::UnloadDataEntry() {
    if (!dataEntry_) return true;
    // The callers asked before: the window does not ask again.
    AgreeToDropEntry(dataEntry_);
    if (!dataEntry_->close()) return false;
    // The frame deletes itself later; the next showing makes a new window.
    dataEntry_ = nullptr;
    return true;
}

// Puts a dialog into the working area as a child window, one for each name. It keeps the dialog's
// own size, where ShowEntryChild fills the area.
void frmMainCashier::ShowChild(const QString& name, const std::function<QDialog*()>& make) {
    QPointer<QMdiSubWindow>& child = children_[name];
    if (!child) {
        QDialog* window = make();
        child = mdiArea->addSubWindow(window);
        child->setAttribute(Qt::WA_DeleteOnClose);
        // The frame is sized before it is placed, since the placing has to work with its final
        // size.
        child->resize(window->size());
        ui::PlaceChildWindow(child);
        QMdiSubWindow* frame = child;
        // A dialog that finishes hides only itself and would leave an empty frame. The queued
        // connection closes the frame after the dialog's own handler has returned.
        connect(window, &QDialog::finished, frame, &QMdiSubWindow::close, Qt::QueuedConnection);
        // Closed by its own save or Close: the cashier goes on in the window beneath.
        connect(frame, &QObject::destroyed, this, [this] { KeyboardToWindowBeneath(); }, Qt::QueuedConnection);
    }
    child->show();
    mdiArea->setActiveSubWindow(child);
}

// Picks the window to go on in: the active child first, then the official receipt, then the
// visible child used last. It runs from a queued signal, so the main window may be hidden by then,
// which the first test covers.
void frmMainCashier::KeyboardToWindowBeneath() {
    if (!isVisible() || loading_) return;
    // A modal window of the program still up keeps the keyboard.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return;
    QMdiSubWindow* beneath = mdiArea->activeSubWindow();
    if (!beneath || !beneath->isVisible()) {
        beneath = dataEntry_ && dataEntry_->isVisible() ? dataEntry_.data() : nullptr;
        if (!beneath)
            for (QMdiSubWindow* sub : mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder))
                if (sub->isVisible()) beneath = sub;
    }
    // Activating the frame may already have restored the focus; it is set by hand only when it is
    // not somewhere inside the window.
    if (beneath) {
        mdiArea->setActiveSubWindow(beneath);
        QWidget* inside = beneath->widget();
        // Where the cashier left it (the working area gives a window its last focus back).
        if (inside && !inside->isAncestorOf(QApplication::focusWidget()))
            if (QWidget* last = inside->focusWidget()) last->setFocus(Qt::OtherFocusReason);
    }
    if (QApplication::activeWindow() != this) activateWindow();
}

// Closes the window if it is showing and forgets it in any case. With its entry gone from the map,
// the next showing builds a new one even though the old frame is deleted later.
void frmMainCashier::UnloadChild(const QString& name) {
    auto it = children_.find(name);
    if (it == children_.end()) return;
    if (it->second && !it->second->isHidden()) {
        AgreeToDropEntry(it->second);  // the callers asked before
        it->second->close();
    }
    children_.erase(it);
}

// Handles the exit in three stages: questions first, then the closing of windows, log-out record
// and connection, and last the settings. An ignored event keeps the program running, so nothing
// may be changed before the last question is answered.
void frmMainCashier::closeEvent(QCloseEvent* event) {
    // During start-up nothing has been entered yet, so the window goes at once. No log-out is
    // recorded on this path and no settings are written.
    if (loading_) {
        mdiArea->closeAllSubWindows();
        event->accept();
        return;
    }
    // A receipt being entered is not dropped without the cashier's word, and no window closes
    // before the exit is confirmed: a No or a Cancel leaves every window as it was.
    const QString question = QStringLiteral("Close it and exit the Cashier System?");
    const QString title = QStringLiteral("Cashier System");
    if (!MayDropEntry(dataEntry_, QStringLiteral("official receipt"), question, title) ||
        !MayDropEntry(ChildWindow(QStringLiteral("frmTemporaryReceipt")), QStringLiteral("temporary receipt"), question,
                      title) ||
        !MayDropEntry(ChildWindow(QStringLiteral("frmManualOREntry")), QStringLiteral("manual receipt"), question,
                      title)) {
        // The first No ends the chain, so the cashier is not asked about the remaining receipts.
        event->ignore();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Exit Cashier System??"), ui::vbOKCancel | ui::vbQuestion, title) == ui::vbCancel) {
        event->ignore();
        return;
    }
    // The child windows close before the connection does; the cashier answered for their
    // entries above.
    for (QMdiSubWindow* frame : mdiArea->subWindowList()) AgreeToDropEntry(frame);
    // Must follow the loop above, or each window with an entry in progress would ask for itself.
    mdiArea->closeAllSubWindows();
    try {
        // Comes before the shared connection is closed, as it writes to the database.
        if (session::Current().CurrentUser) session::Current().CurrentUser->RecordLogOut();
    } catch (const db::DbError&) {
        // The log-in row is the suite's record; a failure to close it does not keep the
        // program from ending.
    }
    if (session::Current().Db.IsOpen()) session::Current().Db.Close();
    // Writes the values in force now, so a setting changed in the session by other means than the
    // menu is kept as well.
    ui::SaveSetting(ui::AppTitle(), kSettings, QStringLiteral("Printing"), session::Current().DirectPrint);
    ui::SaveSetting(ui::AppTitle(), kSettings, QStringLiteral("PrinterName"), session::Current().PrinterModel);
    // Start gave this component the shared connection, so it is released once that connection is
    // closed.
    session::Current().PatientLookup.reset();
    event->accept();
    if (banner_) banner_->close();
    // Ends the event loop outright; another top-level window still open would otherwise keep the
    // program running without its main window.
    QCoreApplication::quit();
}
