// The doctors' refund window itself: its menus, its two tabs laid out (the filters, the lists,
// the details panel, the buttons) and wired to their commands, and the lists' right-click menus.

#include "doctors/frmDoctorsRefund.h"
#include "entry/pending/boxes/ReadBackBoxes.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/runtime/Clock.h"

#include "doctors/DoctorsRefundGrid.h"
#include "common/clsRevenue.h"
#include "doctors/BankCopy.h"
#include "doctors/RefundForms.h"
#include "doctors/RefundVouchers.h"
#include "doctors/DoctorDialogParts.h"
#include "doctors/frmRecallVoucherNo.h"
#include "doctors/frmReportDateRefundSummary.h"
#include "doctors/frmReportRefundByVoucherNo.h"
#include "platform/report/ReportError.h"
#include "reports/viewers/ReportHelpers.h"
#include "doctors/frmUpdateNextVoucherNo.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DateBoxKeys.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/dialogs/frmSelectPeriod.h"
#include "session/Session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

using namespace doctors::refundgrid;

namespace {

// Makes a read-only table in which a click picks one whole row. NoContextMenu keeps the table from
// showing a menu of its own: the tag and voucher menus are opened by eventFilter, which watches
// the viewport.
QTableWidget* MakeGrid(const QString& name, int cols, QWidget* parent) {
    auto* grid = new QTableWidget(1, cols, parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    grid->setTabKeyNavigation(false);  // Tab goes on to the buttons; the rows are picked by the arrows
    return grid;
}

// The letter after the ampersand is the access key. Two captions on one tab with the same letter
// would compete for it: Qt then moves the focus between them instead of clicking.
QPushButton* NamedButton(QWidget* parent, const char* caption, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// A code box, its search button and the name found, on one row of a filter grid.
struct LookupRow {
    QLineEdit* box;
    QPushButton* search;
    QLabel* name;
};

// Fills columns 0 to 3 of the given row: caption, box, button, name. The parent owns the widgets;
// the returned struct only carries their pointers out to the window's members.
LookupRow AddLookupRow(QGridLayout* grid, int row, QWidget* parent, const char* caption, const char* boxName,
                       const char* searchName, const char* labelName) {
    LookupRow r{};
    r.box = new QLineEdit(parent);
    r.box->setObjectName(QLatin1String(boxName));
    r.box->setMaximumWidth(120);
    r.search = new QPushButton(parent);
    r.search->setObjectName(QLatin1String(searchName));
    r.search->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    r.search->setToolTip(QStringLiteral("Search"));
    r.search->setFixedWidth(30);
    r.name = new QLabel(parent);
    r.name->setObjectName(QLatin1String(labelName));
    grid->addWidget(new QLabel(QLatin1String(caption), parent), row, 0);
    grid->addWidget(r.box, row, 1);
    grid->addWidget(r.search, row, 2);
    grid->addWidget(r.name, row, 3);
    return r;
}

// The start and end pickers with the refresh button, across a row of a filter grid.
struct DateRow {
    QDateEdit* start;
    QDateEdit* end;
    QPushButton* refresh;
};

// Lays the pickers and the button in a row of their own inside one cell spanning all four columns,
// so their widths do not have to fit the columns of the lookup rows above.
DateRow AddDateRow(QGridLayout* grid, int row, QWidget* parent, const char* startCaption, const char* endCaption,
                   const char* startName, const char* endName, const char* refreshName) {
    DateRow r{};
    r.start = new QDateEdit(parent);
    r.start->setObjectName(QLatin1String(startName));
    r.end = new QDateEdit(parent);
    r.end->setObjectName(QLatin1String(endName));
    for (QDateEdit* d : {r.start, r.end}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
    }
    r.refresh = NamedButton(parent, "&Refresh", refreshName);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QLatin1String(startCaption), parent));
    dates->addWidget(r.start);
    dates->addWidget(new QLabel(QLatin1String(endCaption), parent));
    dates->addWidget(r.end);
    dates->addStretch();
    dates->addWidget(r.refresh);
    grid->addLayout(dates, row, 0, 1, 4);
    // Column 3 holds the name found in the lookup rows; giving it the spare width keeps the
    // captions and boxes packed to the left.
    grid->setColumnStretch(3, 1);
    return r;
}

QLabel* ValueLabel(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("0.00"), parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(110);
    return label;
}

}  // namespace

// Builds the window in an order the later steps rely on: the menus and both tabs first, since the
// guards, filters and shortcuts take their controls by pointer; then the opening dates, set before
// the pending list is first loaded; and last the settling of vouchers kept from before. Only the
// pending list is loaded here. The processed list waits until its tab is shown.
frmDoctorsRefund::frmDoctorsRefund(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDoctorsRefund"));
    setWindowTitle(QStringLiteral("Doctors Refund Transactions"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Opens a connection of the window's own from the session's connection string; SettleOnOpen is
    // given it below and the destructor closes it.
    save_.Open(session::Current().Db.ConnectionString());

    auto* outer = new QVBoxLayout(this);
    BuildMenus(this);
    outer->setMenuBar(menuBar);
    lblBanner = new QLabel(QStringLiteral("REFUND TO DOCTORS"), this);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    QFont bannerFont = lblBanner->font();
    bannerFont.setBold(true);
    bannerFont.setPointSize(bannerFont.pointSize() + 6);
    lblBanner->setFont(bannerFont);
    // Without this fill the label would not paint its Window colour, and the white text would
    // stand on the parent's background.
    lblBanner->setAutoFillBackground(true);
    QPalette bannerColours = lblBanner->palette();
    bannerColours.setColor(QPalette::Window, QColor(0, 0, 128));
    bannerColours.setColor(QPalette::WindowText, Qt::white);
    lblBanner->setPalette(bannerColours);
    lblBanner->setContentsMargins(12, 6, 12, 6);
    outer->addWidget(lblBanner);

    SSTabRefunds = new QTabWidget(this);
    SSTabRefunds->setObjectName(QStringLiteral("SSTabRefunds"));
    SSTabRefunds->addTab(BuildPendingTab(), QStringLiteral("Refund Preparations"));
    SSTabRefunds->addTab(BuildProcessedTab(), QStringLiteral("Processed Refunds"));
    outer->addWidget(SSTabRefunds);
    // Showing the processed tab lists the vouchers of its range at once: the cashier does not
    // have to press its Refresh to see them (nor the ones just numbered on the other tab).
    connect(SSTabRefunds, &QTabWidget::currentChanged, this, [this](int index) {
        // Only the processed tab, index 1, reloads when shown; a return to the preparations tab
        // keeps its list as it stands.
        if (index != 1) return;
        LoadProcessedRefunds();
        EnableVoucherButtons();
    });

    // Fields: focus colour, upper case without apostrophes, the checks when the focus leaves.
    ui::FocusColour::install(this);
    ui::EnterMovesFocus::install(this);
    for (QLineEdit* box : {txtDoctorID, TxtDoctorID2, txtPatientID}) {
        ui::KeyRules rules = ui::KeyRules::Upper();
        rules.dropped = QStringLiteral("'");
        ui::KeyFilter::apply(box, rules);
        box->installEventFilter(this);
    }
    for (QDateEdit* picker : {DTPickerStart, DTPickerEnd, DTPickerStart2, DTPickerEnd2}) {
        picker->installEventFilter(this);
        ui::DateBoxKeys::install(picker);  // one Tab stop each
    }
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    // A picker left with a valid range and a date other than the one listed lists again.
    auto guardPicker = [this, guard](QDateEdit* start, QDateEdit* end, bool isStart, const QDate* listed,
                                     void (frmDoctorsRefund::*reload)()) {
        // isStart says which end of the range is being left; both pickers are still passed on,
        // because CheckDates is given the pair.
        QDateEdit* picker = isStart ? start : end;
        guard->guard(picker, [this, start, end, isStart, picker, listed, reload] {
            if (!CheckDates(start, end, isStart)) return false;
            // listed points to a member, so its value is read when the focus leaves and not when
            // this is wired. With 03/08 listed, leaving the picker at 03/08 loads nothing, while
            // 03/05 loads the list again.
            if (picker->date() != *listed) (this->*reload)();
            return true;
        });
    };
    guardPicker(DTPickerStart, DTPickerEnd, true, &pendingStart_, &frmDoctorsRefund::LoadPendingRefunds);
    guardPicker(DTPickerStart, DTPickerEnd, false, &pendingEnd_, &frmDoctorsRefund::LoadPendingRefunds);
    guardPicker(DTPickerStart2, DTPickerEnd2, true, &processedStart_, &frmDoctorsRefund::LoadProcessedRefunds);
    guardPicker(DTPickerStart2, DTPickerEnd2, false, &processedEnd_, &frmDoctorsRefund::LoadProcessedRefunds);
    // The last argument tells the two doctor boxes apart: true for the preparations tab, false for
    // the processed one. SearchDoctor is called with the same flag.
    guard->guard(txtDoctorID, [this] { return ValidateDoctorBox(txtDoctorID, lblDoctorName, true); });
    guard->guard(TxtDoctorID2, [this] { return ValidateDoctorBox(TxtDoctorID2, lblDoctorName2, false); });
    guard->guard(txtPatientID, [this] { return ValidatePatientBox(); });
    // These buttons close the window or empty the code boxes, so a wrong code in a box must not
    // hold the user back from pressing them.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdClose, cmdExit, cmdRetrieve, cmdRefresh2})
        ui::FocusGuard::setCausesValidation(w, false);

    // Esc hides the details panel when it is up, else closes the window, as Ctrl+F4 does (only
    // the Quit buttons closed it, and the panel stayed over the list).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        // isVisible is false while the panel's tab is not the one shown, so on the preparations
        // tab Esc closes the window even if the panel was left open.
        if (PictureDetails->isVisible()) {
            PictureDetails->hide();
            flexProcessedTrans->setFocus(Qt::OtherFocusReason);
            return;
        }
        close();
    });
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    closeKey->setContext(Qt::WindowShortcut);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    // Opening.
    const QDate today = rt::Today();
    DTPickerStart->setDate(today.addDays(-7));
    DTPickerStart2->setDate(today.addDays(-7));
    DTPickerEnd->setDate(today);
    DTPickerEnd2->setDate(today);
    SSTabRefunds->setCurrentIndex(0);
    InitRefundGrids();
    LoadPendingRefunds();
    // setChecked does not emit clicked, so the box's handler does not run and the legend is hidden
    // by the two lines below.
    ChkIncludeReleased->setChecked(false);
    lblRelVoucher->setVisible(false);
    ShapeRelVoucher->setVisible(false);
    // Nothing has been listed on the processed tab yet; the flag keeps eventFilter from opening
    // the voucher menu over an empty grid.
    processedEmpty_ = true;
    OptionPatient[0]->setChecked(true);
    EnableVoucherButtons();
    resize(1000, 620);
    // Vouchers kept by a window closed since, or an earlier run, are read back now.
    {
        const session::Session& s = session::Current();
        entry::SettleOnOpen(unsettled_, save_, s.CurrentUser ? s.CurrentUser->EmployeeCode() : s.UserEmployeeCode);
    }
}

frmDoctorsRefund::~frmDoctorsRefund() {
    if (save_.IsOpen()) save_.Close();
}

// Creates the menu bar and the two right-click menus and wires their items. The popups hang on no
// bar: eventFilter opens popMenu over the pending grid and popMenu2 over the processed one. Their
// items call the same methods with the same arguments as the buttons below the grids, so a change
// to a method reaches both.
void frmDoctorsRefund::BuildMenus(QWidget* host) {
    menuBar = new QMenuBar(host);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    auto item = [](QMenu* menu, const char* caption, const char* name) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    menuUpadateNextVoucherNumber = item(file, "&Upadate Next Voucher Number", "menuUpadateNextVoucherNumber");
    file->addSeparator()->setObjectName(QStringLiteral("menuX1"));
    menuRecallVoucherNumber = item(file, "&Recall Voucher Number", "menuRecallVoucherNumber");
    menuReplaceVoucherNumber = item(file, "Re&place Voucher Number", "menuReplaceVoucherNumber");
    menuReleaseVoucherNumber = item(file, "Release Voucher Number", "menuReleaseVoucherNumber");
    file->addSeparator()->setObjectName(QStringLiteral("menuy"));
    menuExit = item(file, "&Exit", "menuExit");
    menuEdit = menuBar->addMenu(QStringLiteral("&Edit"));
    menuEdit->setObjectName(QStringLiteral("menuEdit"));
    // Its access key is O: Alt+R belongs to the "&Refresh" button of each tab, and a key shared
    // with a button only moved the focus to the button, opening neither.
    QMenu* reports = menuBar->addMenu(QStringLiteral("Rep&orts"));
    reports->setObjectName(QStringLiteral("menuReports"));
    menuPrintDoctorsRefundForm = item(reports, "Print &Doctors Refund Form", "menuPrintDoctorsRefundForm");
    menuPrintRefundSummary = item(reports, "Print Refund &Summary", "menuPrintRefundSummary");
    menurbank = item(reports, "Print Refund Summary - to Bank", "menurbank");
    menuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    // Items without a command of theirs, and the empty menus, are shown disabled.
    for (QAction* a : {menuReplaceVoucherNumber, menuReleaseVoucherNumber, menuEdit->menuAction(),
                       menuHelp->menuAction()})
        a->setEnabled(false);
    connect(menuUpadateNextVoucherNumber, &QAction::triggered, this, [this] { UpdateNextVoucherNumber(); });
    connect(menuRecallVoucherNumber, &QAction::triggered, this, [this] { RecallLastVoucher(); });
    connect(menuPrintDoctorsRefundForm, &QAction::triggered, this, [this] { PrintRefundFormRange(); });
    // The two summaries share PrintRefundSummary and differ in the report file and the letter
    // passed with it.
    connect(menuPrintRefundSummary, &QAction::triggered, this,
            [this] { PrintRefundSummary(QStringLiteral("DoctorsRefundSummary.rpt"), QStringLiteral("V")); });
    connect(menurbank, &QAction::triggered, this,
            [this] { PrintRefundSummary(QStringLiteral("DoctorsRefundSummaryToBank.rpt"), QStringLiteral("D")); });
    connect(menuExit, &QAction::triggered, this, &QWidget::close);

    popMenu = new QMenu(QStringLiteral("Popup Menu"), this);
    popMenu->setObjectName(QStringLiteral("popMenu"));
    menuTag = item(popMenu, "Tag", "menuTag");
    menuUntag = item(popMenu, "Untag", "menuUntag");
    menuTagAll = item(popMenu, "Tag All", "menuTagAll");
    menuUntagAll = item(popMenu, "Untag All", "menuUntagAll");
    connect(menuTag, &QAction::triggered, this, [this] { TagSelected(true); });
    connect(menuUntag, &QAction::triggered, this, [this] { TagSelected(false); });
    connect(menuTagAll, &QAction::triggered, this, [this] { SetAllTagMarks(true); });
    connect(menuUntagAll, &QAction::triggered, this, [this] { SetAllTagMarks(false); });

    popMenu2 = new QMenu(QStringLiteral("Popup Menu2"), this);
    popMenu2->setObjectName(QStringLiteral("popMenu2"));
    menuPrint = item(popMenu2, "Print ", "menuPrint");
    menuPrintAll = item(popMenu2, "Print All", "menuPrintAll");
    popMenu2->addSeparator()->setObjectName(QStringLiteral("menupop2"));
    menuRelease = item(popMenu2, "Release", "menuRelease");
    menuRecall2 = item(popMenu2, "Recall", "menuRecall2");
    popMenu2->addSeparator()->setObjectName(QStringLiteral("menupop3"));
    menuDetails = item(popMenu2, "Details", "menuDetails");
    connect(menuDetails, &QAction::triggered, this, [this] { ShowRefundDetails(); });
    connect(menuPrint, &QAction::triggered, this, [this] { PrintProcessedRefundForms(false); });
    connect(menuPrintAll, &QAction::triggered, this, [this] { PrintProcessedRefundForms(true); });
    // The word chooses the operation: OpenVoucherRange serves release, recall and, from a button
    // of the processed tab, the change of date.
    connect(menuRelease, &QAction::triggered, this, [this] { OpenVoucherRange(QStringLiteral("Release")); });
    connect(menuRecall2, &QAction::triggered, this, [this] { OpenVoucherRange(QStringLiteral("Recall")); });
}

// Builds the preparations page from top to bottom: filter, grid, buttons. The constructor calls it
// before installing its guards, because those need the boxes and pickers that are set here.
QWidget* frmDoctorsRefund::BuildPendingTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* filter = new QGroupBox(QStringLiteral("Filter"), tab);
    auto* grid = new QGridLayout(filter);
    grid->addWidget(new QLabel(QStringLiteral("Search by:"), filter), 0, 0);
    // The index carries the meaning: 0 is in-patient, 1 out-patient. The two share a parent, which
    // makes Qt keep just one of them checked.
    OptionPatient.add(0, new QRadioButton(QStringLiteral("In Patient"), filter));
    OptionPatient.add(1, new QRadioButton(QStringLiteral("Out Patient"), filter));
    OptionPatient[0]->setObjectName(QStringLiteral("OptionPatient_0"));
    OptionPatient[1]->setObjectName(QStringLiteral("OptionPatient_1"));
    auto* options = new QHBoxLayout;
    options->addWidget(OptionPatient[0]);
    options->addWidget(OptionPatient[1]);
    options->addStretch();
    grid->addLayout(options, 0, 1, 1, 3);

    const LookupRow patient =
        AddLookupRow(grid, 1, filter, "Patient:", "txtPatientID", "cmdPatient", "lblPatientName");
    txtPatientID = patient.box;
    cmdPatient = patient.search;
    lblPatientName = patient.name;
    const LookupRow doctor = AddLookupRow(grid, 2, filter, "Doctor:", "txtDoctorID", "cmdDoctor", "lblDoctorName");
    txtDoctorID = doctor.box;
    cmdDoctor = doctor.search;
    lblDoctorName = doctor.name;
    const DateRow dates = AddDateRow(grid, 3, filter, "Start:", "End:", "DTPickerStart", "DTPickerEnd", "cmdRetrieve");
    DTPickerStart = dates.start;
    DTPickerEnd = dates.end;
    cmdRetrieve = dates.refresh;
    layout->addWidget(filter);

    flexDocRefundTrans = MakeGrid(QStringLiteral("flexDocRefundTrans"), kPendingCols, tab);
    // A table's mouse events arrive at its viewport, so the filter goes there; on the table itself
    // it would not see the clicks on the rows.
    flexDocRefundTrans->viewport()->installEventFilter(this);
    layout->addWidget(flexDocRefundTrans, 1);

    cmdTag = NamedButton(tab, "&Tag", "cmdTag");
    cmdUntag = NamedButton(tab, "&Untag", "cmdUntag");
    cmdTagAll = NamedButton(tab, "Tag &All", "cmdTagAll");
    cmdUntagAll = NamedButton(tab, "U&ntag All", "cmdUntagAll");
    cmdSave = NamedButton(tab, "&Save", "cmdSave");
    cmdClose = NamedButton(tab, "&Quit", "cmdClose");
    cmdHelp = NamedButton(tab, "&Help", "cmdHelp");
    cmdHelp->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdTag, cmdUntag, cmdTagAll, cmdUntagAll}) buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdClose, cmdHelp}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // A click can take the focus to the button; handing it back lets the user go on to the next
    // row with the arrow keys.
    connect(cmdTag, &QPushButton::clicked, this, [this] {
        TagSelected(true);
        flexDocRefundTrans->setFocus();
    });
    connect(cmdUntag, &QPushButton::clicked, this, [this] { TagSelected(false); });
    connect(cmdTagAll, &QPushButton::clicked, this, [this] { SetAllTagMarks(true); });
    connect(cmdUntagAll, &QPushButton::clicked, this, [this] { SetAllTagMarks(false); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdDoctor, &QPushButton::clicked, this, [this] { SearchDoctor(true); });
    connect(cmdPatient, &QPushButton::clicked, this, [this] { SearchPatient(); });
    // The codes and names are emptied before the load, so no doctor or patient from an earlier
    // search is left in the boxes when the list is read.
    connect(cmdRetrieve, &QPushButton::clicked, this, [this] {
        txtDoctorID->clear();
        txtPatientID->clear();
        lblDoctorName->clear();
        lblPatientName->clear();
        LoadPendingRefunds();
    });
    // Table rows count from 0 and ToggleTag is given numbers from 1, so a double click on the top
    // row passes 1.
    connect(flexDocRefundTrans, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ToggleTag(row + 1); });
    return tab;
}

// Builds the processed page: the filter, the grid, the details panel, the legend and the buttons.
// It loads nothing; the list is read each time the tab is shown, through the constructor's
// currentChanged handler.
QWidget* frmDoctorsRefund::BuildProcessedTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* filter = new QGroupBox(QStringLiteral("Filter"), tab);
    auto* grid = new QGridLayout(filter);
    const LookupRow doctor =
        AddLookupRow(grid, 0, filter, "Doctor:", "TxtDoctorID2", "cmdDoctor2", "lblDoctorName2");
    TxtDoctorID2 = doctor.box;
    cmdDoctor2 = doctor.search;
    lblDoctorName2 = doctor.name;
    const DateRow dates =
        AddDateRow(grid, 1, filter, "Start Date:", "End Date:", "DTPickerStart2", "DTPickerEnd2", "cmdRefresh2");
    DTPickerStart2 = dates.start;
    DTPickerEnd2 = dates.end;
    cmdRefresh2 = dates.refresh;
    layout->addWidget(filter);

    flexProcessedTrans = MakeGrid(QStringLiteral("flexProcessedTrans"), kProcessedCols, tab);
    flexProcessedTrans->viewport()->installEventFilter(this);
    layout->addWidget(flexProcessedTrans, 1);

    // The details panel, over the grid's lower part while shown.
    PictureDetails = new QFrame(tab);
    PictureDetails->setObjectName(QStringLiteral("PictureDetails"));
    PictureDetails->setFrameShape(QFrame::Box);
    PictureDetails->setAutoFillBackground(true);
    // The panel must be able to take the focus, since it is the loss of that focus that hides it
    // in eventFilter.
    PictureDetails->setFocusPolicy(Qt::StrongFocus);
    PictureDetails->installEventFilter(this);
    auto* details = new QGridLayout(PictureDetails);
    static const char* const captions[] = {"Doctor:",     "Refund No.:",     "Prof Fee:",   "PHIC:",
                                           "Hospital Share:", "Gross Refund:", "VAT:",        "Net of VAT:",
                                           "Withholding Tax:", "Net of Tax:",  "Capital Stock:", "Net Amount:"};
    static const char* const names[] = {"lblDetDoctor",   "lblDetRefundNo",  "lblDetProfFee",   "lblDetPHIC",
                                        "lblDetHospShare", "lblDetGross",    "lblDetVat",       "lblDetNetOfVat",
                                        "lblDetWTax",     "lblDetNetOfTax",  "lblDetCapStock",  "lblDetNetAmount"};
    // captions and names run in step, and lblDetails receives the labels in that same order, so an
    // entry added or moved must be changed in both arrays and in the count of 12. Entries 0 and 1
    // take a full row each; the rest go in pairs, two columns apiece. Entry 2 lands in row 2,
    // column 0, entry 3 in row 2, column 2, and entry 11 in row 2 + 9 / 2 = 6, column 2, with its
    // value in column 3.
    for (int i = 0; i < 12; ++i) {
        QLabel* value = ValueLabel(PictureDetails);
        value->setObjectName(QLatin1String(names[i]));
        if (i < 2) {
            value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            value->setText(i == 0 ? QStringLiteral(" DOCTOR") : QStringLiteral("RF00000000"));
        }
        lblDetails.push_back(value);
        const int row = i < 2 ? i : 2 + (i - 2) / 2;
        const int col = i < 2 ? 0 : ((i - 2) % 2) * 2;
        details->addWidget(new QLabel(QLatin1String(captions[i]), PictureDetails), row, col);
        if (i < 2)
            details->addWidget(value, row, 1, 1, 3);
        else
            details->addWidget(value, row, col + 1);
    }
    cmdFrmDetailOk = new QPushButton(QStringLiteral("OK"), PictureDetails);
    cmdFrmDetailOk->setObjectName(QStringLiteral("cmdFrmDetailOk"));
    // Row 7 is the first below the pairs, which end at row 6.
    details->addWidget(cmdFrmDetailOk, 7, 3);
    PictureDetails->setMaximumWidth(720);
    // A hidden widget takes no room in the layout, so the grid has that height to itself until the
    // panel is shown.
    PictureDetails->hide();
    layout->addWidget(PictureDetails, 0, Qt::AlignLeft);

    auto* legend = new QHBoxLayout;
    ChkIncludeReleased = new QCheckBox(QStringLiteral("Include Released Vouchers"), tab);
    ChkIncludeReleased->setObjectName(QStringLiteral("ChkIncludeReleased"));
    ShapeRelVoucher = new QFrame(tab);
    ShapeRelVoucher->setObjectName(QStringLiteral("ShapeRelVoucher"));
    ShapeRelVoucher->setFixedSize(24, 14);
    ShapeRelVoucher->setFrameShape(QFrame::Box);
    ShapeRelVoucher->setAutoFillBackground(true);
    QPalette sample = ShapeRelVoucher->palette();
    sample.setColor(QPalette::Window, kReleased);
    ShapeRelVoucher->setPalette(sample);
    lblRelVoucher = new QLabel(QStringLiteral("Released Vouchers"), tab);
    lblRelVoucher->setObjectName(QStringLiteral("lblRelVoucher"));
    legend->addWidget(ChkIncludeReleased);
    legend->addSpacing(20);
    legend->addWidget(ShapeRelVoucher);
    legend->addWidget(lblRelVoucher);
    legend->addStretch();
    layout->addLayout(legend);

    // Letters no other control of the tab, nor the window's menus, carry.
    cmdChangeDate = NamedButton(tab, "Chan&ge Date", "cmdChangeDate");
    cmdRelease = NamedButton(tab, "Re&lease", "cmdRelease");
    cmBankCopy = NamedButton(tab, "&Bank Copy", "cmBankCopy");
    cmdRecall = NamedButton(tab, "Re&call", "cmdRecall");
    cmdPrintAll = NamedButton(tab, "Print &All", "cmdPrintAll");
    cmdPrint = NamedButton(tab, "&Print", "cmdPrint");
    cmdDetails = NamedButton(tab, "&Details", "cmdDetails");
    cmdExit = NamedButton(tab, "&Quit", "cmdExit");
    cmdHelp2 = NamedButton(tab, "&Help", "cmdHelp2");
    cmdHelp2->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdChangeDate, cmdRelease, cmBankCopy, cmdRecall, cmdPrintAll, cmdPrint, cmdDetails})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdHelp2);
    layout->addLayout(buttons);

    connect(cmdDoctor2, &QPushButton::clicked, this, [this] { SearchDoctor(false); });
    connect(cmdRefresh2, &QPushButton::clicked, this, [this] {
        TxtDoctorID2->clear();
        lblDoctorName2->clear();
        LoadProcessedRefunds();
    });
    // clicked answers the user, not setChecked. The handler shows or hides the legend and starts
    // no load of its own.
    connect(ChkIncludeReleased, &QCheckBox::clicked, this, [this](bool ticked) {
        lblRelVoucher->setVisible(ticked);
        ShapeRelVoucher->setVisible(ticked);
    });
    connect(cmdDetails, &QPushButton::clicked, this, [this] { ShowRefundDetails(); });
    connect(cmdRecall, &QPushButton::clicked, this, [this] { OpenVoucherRange(QStringLiteral("Recall")); });
    connect(cmdRelease, &QPushButton::clicked, this, [this] { OpenVoucherRange(QStringLiteral("Release")); });
    connect(cmdChangeDate, &QPushButton::clicked, this, [this] { OpenVoucherRange(QStringLiteral("Change")); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintProcessedRefundForms(false); });
    connect(cmdPrintAll, &QPushButton::clicked, this, [this] { PrintProcessedRefundForms(true); });
    connect(cmBankCopy, &QPushButton::clicked, this, [this] { MakeBankCopy(); });
    connect(cmdFrmDetailOk, &QPushButton::clicked, PictureDetails, &QWidget::hide);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // Runs for a selection made by mouse, by keys or by code alike.
    connect(flexProcessedTrans, &QTableWidget::itemSelectionChanged, this, [this] { ProcessedSelectionChanged(); });
    return tab;
}

// Opens the right-click menus and hides the details panel. One filter serves several widgets, so
// each branch tests which one is watched. Returning true ends the handling; other events go on to
// the base class, and the widget then treats them as usual.
bool frmDoctorsRefund::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == flexDocRefundTrans->viewport()) {
            popMenu->hide();
            // An empty list has no row to tag, so the right click then goes on to the table
            // without a menu.
            if (mouse->button() == Qt::RightButton && !pendingEmpty_) {
                // The position is relative to the viewport, which is what rowAt expects, also when
                // the list is scrolled. Below the last row it gives -1: the current row stays and
                // the menu still opens.
                const int row = flexDocRefundTrans->rowAt(mouse->position().toPoint().y());
                if (row >= 0) flexDocRefundTrans->setCurrentCell(row, 1);
                // popup returns at once, unlike exec; the chosen command runs later through its
                // triggered connection. It needs screen coordinates, hence globalPosition.
                popMenu->popup(mouse->globalPosition().toPoint());
                return true;
            }
        } else if (watched == flexProcessedTrans->viewport()) {
            popMenu2->hide();
            if (!processedEmpty_) {
                if (mouse->button() == Qt::RightButton) {
                    const int row = flexProcessedTrans->rowAt(mouse->position().toPoint().y());
                    // The row under the pointer becomes current before the menu opens, so a
                    // command that works on the current row gets the one clicked.
                    if (row >= 0) flexProcessedTrans->setCurrentCell(row, 1);
                    popMenu2->popup(mouse->globalPosition().toPoint());
                    return true;
                }
                // The left click is not used up: the panel goes and the table still selects the
                // row under the pointer.
                if (mouse->button() == Qt::LeftButton) PictureDetails->hide();
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == PictureDetails) {
        // Moving the focus off the panel dismisses it just as OK does.
        PictureDetails->hide();
    }
    return QWidget::eventFilter(watched, event);
}
