#include "doctors/frmDoctorsRefund.h"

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
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr int kPendingCols = 12;
constexpr int kProcessedCols = 17;
const QColor kReleased(0xC0, 0xFF, 0xC0);        // light green
const QColor kNotReleased(0xE0, 0xE0, 0xE0);     // light grey
const QColor kReleasedSelection(0xFF, 0xFF, 0xC0);  // light yellow
const QColor kNegative(0xC0, 0x00, 0x00);

QString DateText(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

// A grid width given in twips, as pixels for the grid's font (about 11 twips a pixel); 0
// hides the column.
void SetWidths(QTableWidget* grid, const std::vector<int>& twips) {
    for (int c = 0; c < static_cast<int>(twips.size()); ++c) {
        if (twips[c] == 0) {
            grid->setColumnHidden(c, true);
        } else {
            grid->setColumnHidden(c, false);
            grid->setColumnWidth(c, twips[c] / 11);
        }
    }
}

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
    return grid;
}

QString Text(const db::Recordset& rs, const char* column) { return rs.Text(QLatin1String(column)); }
double Number(const db::Recordset& rs, const char* column) {
    return rs.IsNull(QLatin1String(column)) ? 0 : rs.Number(QLatin1String(column));
}
QString Amount(double value) { return rt::FormatNumber(value, 2); }
QString DateOf(const db::Recordset& rs, const char* column) {
    if (rs.IsNull(QLatin1String(column))) return QString();
    return rs.Date(QLatin1String(column)).date().toString(QStringLiteral("MM/dd/yyyy"));
}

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
    grid->setColumnStretch(3, 1);
    return r;
}

// The report file's path in the report folder; "" once its absence is said.
QString RefundDocumentOrSay(const QString& file) {
    return doctors::DocumentOrSay(session::Current().ReportFolder, file, QLatin1Char('/'));
}

// The last voucher number given; none once a database fault is said.
std::optional<qint64> LastVoucherOrSay() {
    try {
        return doctors::LastVoucherNumber(session::Current().Db);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return std::nullopt;
    }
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

frmDoctorsRefund::frmDoctorsRefund(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDoctorsRefund"));
    setWindowTitle(QStringLiteral("Doctors Refund Transactions"));
    setAttribute(Qt::WA_DeleteOnClose);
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
    for (QDateEdit* picker : {DTPickerStart, DTPickerEnd, DTPickerStart2, DTPickerEnd2}) picker->installEventFilter(this);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    // A picker left with a valid range and a date other than the one listed lists again.
    auto guardPicker = [this, guard](QDateEdit* start, QDateEdit* end, bool isStart, const QDate* listed,
                                     void (frmDoctorsRefund::*reload)()) {
        QDateEdit* picker = isStart ? start : end;
        guard->guard(picker, [this, start, end, isStart, picker, listed, reload] {
            if (!CheckDates(start, end, isStart)) return false;
            if (picker->date() != *listed) (this->*reload)();
            return true;
        });
    };
    guardPicker(DTPickerStart, DTPickerEnd, true, &pendingStart_, &frmDoctorsRefund::LoadPendingRefunds);
    guardPicker(DTPickerStart, DTPickerEnd, false, &pendingEnd_, &frmDoctorsRefund::LoadPendingRefunds);
    guardPicker(DTPickerStart2, DTPickerEnd2, true, &processedStart_, &frmDoctorsRefund::LoadProcessedRefunds);
    guardPicker(DTPickerStart2, DTPickerEnd2, false, &processedEnd_, &frmDoctorsRefund::LoadProcessedRefunds);
    guard->guard(txtDoctorID, [this] { return ValidateDoctorBox(txtDoctorID, lblDoctorName, true); });
    guard->guard(TxtDoctorID2, [this] { return ValidateDoctorBox(TxtDoctorID2, lblDoctorName2, false); });
    guard->guard(txtPatientID, [this] { return ValidatePatientBox(); });
    for (QWidget* w : std::initializer_list<QWidget*>{cmdClose, cmdExit, cmdRetrieve, cmdRefresh2})
        ui::FocusGuard::setCausesValidation(w, false);

    // Opening.
    const QDate today = QDate::currentDate();
    DTPickerStart->setDate(today.addDays(-7));
    DTPickerStart2->setDate(today.addDays(-7));
    DTPickerEnd->setDate(today);
    DTPickerEnd2->setDate(today);
    SSTabRefunds->setCurrentIndex(0);
    InitRefundGrids();
    LoadPendingRefunds();
    ChkIncludeReleased->setChecked(false);
    lblRelVoucher->setVisible(false);
    ShapeRelVoucher->setVisible(false);
    processedEmpty_ = true;
    OptionPatient[0]->setChecked(true);
    EnableVoucherButtons();
    resize(1000, 620);
}

frmDoctorsRefund::~frmDoctorsRefund() {
    if (save_.IsOpen()) save_.Close();
}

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
    QMenu* reports = menuBar->addMenu(QStringLiteral("&Reports"));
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
    connect(menuRelease, &QAction::triggered, this, [this] { OpenVoucherRange(QStringLiteral("Release")); });
    connect(menuRecall2, &QAction::triggered, this, [this] { OpenVoucherRange(QStringLiteral("Recall")); });
}

QWidget* frmDoctorsRefund::BuildPendingTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* filter = new QGroupBox(QStringLiteral("Filter"), tab);
    auto* grid = new QGridLayout(filter);
    grid->addWidget(new QLabel(QStringLiteral("Search by:"), filter), 0, 0);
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
    connect(cmdRetrieve, &QPushButton::clicked, this, [this] {
        txtDoctorID->clear();
        txtPatientID->clear();
        lblDoctorName->clear();
        lblPatientName->clear();
        LoadPendingRefunds();
    });
    connect(flexDocRefundTrans, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ToggleTag(row + 1); });
    return tab;
}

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
    PictureDetails->setFocusPolicy(Qt::StrongFocus);
    PictureDetails->installEventFilter(this);
    auto* details = new QGridLayout(PictureDetails);
    static const char* const captions[] = {"Doctor:",     "Refund No.:",     "Prof Fee:",   "PHIC:",
                                           "Hospital Share:", "Gross Refund:", "VAT:",        "Net of VAT:",
                                           "Withholding Tax:", "Net of Tax:",  "Capital Stock:", "Net Amount:"};
    static const char* const names[] = {"lblDetDoctor",   "lblDetRefundNo",  "lblDetProfFee",   "lblDetPHIC",
                                        "lblDetHospShare", "lblDetGross",    "lblDetVat",       "lblDetNetOfVat",
                                        "lblDetWTax",     "lblDetNetOfTax",  "lblDetCapStock",  "lblDetNetAmount"};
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
    details->addWidget(cmdFrmDetailOk, 7, 3);
    PictureDetails->setMaximumWidth(720);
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

    cmdChangeDate = NamedButton(tab, "Change Date", "cmdChangeDate");
    cmdRelease = NamedButton(tab, "Release", "cmdRelease");
    cmBankCopy = NamedButton(tab, "Bank Copy", "cmBankCopy");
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
    connect(flexProcessedTrans, &QTableWidget::itemSelectionChanged, this, [this] { ProcessedSelectionChanged(); });
    return tab;
}

void frmDoctorsRefund::InitRefundGrids() {
    flexDocRefundTrans->setRowCount(1);
    flexProcessedTrans->setRowCount(1);
    flexDocRefundTrans->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("TrnDate"), QStringLiteral("Patient#"), QStringLiteral("Patient Name"),
         QStringLiteral("   Prof. Fee "), QStringLiteral("       WTax"), QStringLiteral("      Net Amt"),
         QStringLiteral("Patient Class"), QStringLiteral("Doctor Name"), QString(), QStringLiteral("Refund #(Assigned)"),
         QString()});
    SetWidths(flexDocRefundTrans, {350, 1000, 900, 3200, 1000, 0, 0, 1200, 3500, 0, 1800, 0});
    flexProcessedTrans->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("VchrDate"), QStringLiteral("Voucher#"), QStringLiteral("Doctor Name"),
         QStringLiteral("Patient Name "), QStringLiteral("Gross Ref"), QStringLiteral("Net Amt"),
         QStringLiteral("Patient Class")});
    SetWidths(flexProcessedTrans, {0, 1000, 1200, 3100, 4000, 1000, 1000, 1200, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    lblDoctorName->clear();
    lblDoctorName2->clear();
    lblPatientName->clear();
}

int frmDoctorsRefund::PendingRows() const { return pendingEmpty_ ? 0 : flexDocRefundTrans->rowCount(); }
int frmDoctorsRefund::ProcessedRows() const { return processedEmpty_ ? 0 : flexProcessedTrans->rowCount(); }

QString frmDoctorsRefund::PendingText(int row, int col) const {
    const QTableWidgetItem* item = flexDocRefundTrans->item(row - 1, col);
    return item ? item->text() : QString();
}

QString frmDoctorsRefund::ProcessedText(int row, int col) const {
    const QTableWidgetItem* item = flexProcessedTrans->item(row - 1, col);
    return item ? item->text() : QString();
}

bool frmDoctorsRefund::PendingTagged(int row) const { return PendingText(row, 11) == QLatin1String("*"); }

void frmDoctorsRefund::SetPendingText(int row, int col, const QString& text) {
    QTableWidgetItem* item = flexDocRefundTrans->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        if (col == 1 || col == 2) item->setTextAlignment(Qt::AlignCenter);
        if (col >= 4 && col <= 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        flexDocRefundTrans->setItem(row - 1, col, item);
    }
    item->setText(text);
}

void frmDoctorsRefund::SetProcessedText(int row, int col, const QString& text) {
    QTableWidgetItem* item = flexProcessedTrans->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        if (col == 1 || col == 2) item->setTextAlignment(Qt::AlignCenter);
        if (col == 5 || col == 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        flexProcessedTrans->setItem(row - 1, col, item);
    }
    item->setText(text);
}

void frmDoctorsRefund::LoadPendingRefunds() {
    ui::WaitCursor wait;
    pendingStart_ = DTPickerStart->date();
    pendingEnd_ = DTPickerEnd->date();
    pendingDoctor_ = txtDoctorID->text();
    pendingPatient_ = txtPatientID->text();
    flexDocRefundTrans->setUpdatesEnabled(false);
    flexDocRefundTrans->clearContents();
    flexDocRefundTrans->setRowCount(1);
    pendingEmpty_ = true;
    try {
        db::Recordset rs;
        rs.Open(doctors::PendingLoadText(DateText(pendingStart_), DateText(pendingEnd_), pendingDoctor_, pendingPatient_),
                session::Current().Db, db::CursorType::Dynamic, db::LockType::Optimistic);
        int n = 0;
        while (!rs.Eof()) {
            ++n;
            if (n > flexDocRefundTrans->rowCount()) flexDocRefundTrans->setRowCount(n);
            pendingEmpty_ = false;
            SetPendingText(n, 0, QString());
            SetPendingText(n, 1, DateOf(rs, "TransDate"));
            SetPendingText(n, 2, Text(rs, "IDNum").trimmed());
            SetPendingText(n, 3, Text(rs, "PxName"));
            SetPendingText(n, 4, Amount(Number(rs, "Amount")));
            SetPendingText(n, 5, Amount(Number(rs, "WithHoldingTax")));
            SetPendingText(n, 6, Amount(Number(rs, "NetAmount")));
            SetPendingText(n, 7, Text(rs, "PatientClass"));
            SetPendingText(n, 8, Text(rs, "DoctorName"));
            SetPendingText(n, 9, Text(rs, "ItemID"));
            SetPendingText(n, 10, QString());
            SetPendingText(n, 11, QString());
            rs.MoveNext();
        }
        rs.Close();
    } catch (const db::DbError& e) {
        flexDocRefundTrans->setUpdatesEnabled(true);
        ui::DbErrorBox(e, QStringLiteral("The pending refunds could not be listed."));
    }
    flexDocRefundTrans->setUpdatesEnabled(true);
    if (!pendingEmpty_) flexDocRefundTrans->setCurrentCell(0, 1);
    UpdateSaveButton();
    EnableTagButtons();
}

void frmDoctorsRefund::LoadProcessedRefunds() {
    ui::WaitCursor wait;
    processedStart_ = DTPickerStart2->date();
    processedEnd_ = DTPickerEnd2->date();
    processedDoctor_ = TxtDoctorID2->text();
    PictureDetails->hide();
    flexProcessedTrans->setUpdatesEnabled(false);
    const QSignalBlocker block(flexProcessedTrans);
    flexProcessedTrans->clearContents();
    flexProcessedTrans->setRowCount(1);
    processedAmounts_.clear();
    processedReleased_.clear();
    processedEmpty_ = true;
    const bool includeReleased = ChkIncludeReleased->isChecked();
    try {
        db::Recordset rs;
        rs.Open(doctors::ProcessedLoadText(DateText(processedStart_), DateText(processedEnd_), processedDoctor_,
                                           QStringLiteral("V")),
                session::Current().Db, db::CursorType::Dynamic, db::LockType::Optimistic);
        int n = 0;
        while (!rs.Eof()) {
            const bool released = !rs.IsNull(QStringLiteral("voucherdater"));
            if (released && !includeReleased) {
                rs.MoveNext();
                continue;
            }
            ++n;
            if (n > flexProcessedTrans->rowCount()) flexProcessedTrans->setRowCount(n);
            const QString caseType = doctors::CaseTypeOf(Text(rs, "CaseType"));
            doctors::RefundInputs in;
            in.IDNum = Text(rs, "IDNum");
            in.pf = Number(rs, "pf");
            in.pfdiscount = Number(rs, "pfdiscount");
            in.PFFee = Number(rs, "PFFee");
            in.PHICPF = Number(rs, "PHICPF");
            in.vat = Number(rs, "vat");
            in.WithHoldingTax = Number(rs, "WithHoldingTax");
            in.capitalstock = Number(rs, "capitalstock");
            const doctors::RefundAmounts a = doctors::ComputeDoctorRefund(in, caseType);
            RefundNetTotal += rt::FromCents(a.NetCents);
            processedAmounts_.push_back(a);
            processedReleased_.push_back(released);
            SetProcessedText(n, 0, released ? QStringLiteral("*") : QString());
            SetProcessedText(n, 1, DateOf(rs, "VoucherDate"));
            SetProcessedText(n, 2, Text(rs, "VoucherNo").trimmed());
            SetProcessedText(n, 3, Text(rs, "DoctorName"));
            SetProcessedText(n, 4, Text(rs, "PxName").trimmed());
            SetProcessedText(n, 5, Amount(a.GrossRefund));
            SetProcessedText(n, 6, Amount(rt::FromCents(a.NetCents)));
            SetProcessedText(n, 7, caseType);
            SetProcessedText(n, 8, Text(rs, "ItemID"));
            SetProcessedText(n, 9, Amount(a.PF));
            SetProcessedText(n, 10, Amount(in.PHICPF));
            SetProcessedText(n, 11, Amount(a.HospitalShare));
            SetProcessedText(n, 12, Amount(a.Vat));
            SetProcessedText(n, 13, Amount(a.NetOfVat));
            SetProcessedText(n, 14, Amount(a.WithholdingTax));
            SetProcessedText(n, 15, Amount(a.NetOfTax));
            SetProcessedText(n, 16, Amount(a.CapitalStock));
            for (int c = 1; c < kProcessedCols; ++c) {
                QTableWidgetItem* item = flexProcessedTrans->item(n - 1, c);
                item->setBackground(released ? kReleased : kNotReleased);
                if (a.IsNegative()) {
                    // PHIC above the fee: nothing is due to the doctor on this voucher.
                    item->setForeground(kNegative);
                    item->setToolTip(QStringLiteral("The PHIC portion exceeds the fee: nothing is due on this voucher."));
                }
            }
            rs.MoveNext();
        }
        processedEmpty_ = n == 0;
        rs.Close();
    } catch (const db::DbError& e) {
        flexProcessedTrans->setUpdatesEnabled(true);
        ui::DbErrorBox(e, QStringLiteral("The processed refunds could not be listed."));
    }
    flexProcessedTrans->setUpdatesEnabled(true);
    if (!processedEmpty_) flexProcessedTrans->setCurrentCell(0, 1);
    flexProcessedTrans->setFocus();
    EnableVoucherButtons();
    ProcessedSelectionChanged();
}

bool frmDoctorsRefund::PendingColumnHasEntry(int col) const {
    if (pendingEmpty_) return false;
    for (int r = 1; r <= flexDocRefundTrans->rowCount(); ++r)
        if (!PendingText(r, col).isEmpty()) return true;
    return false;
}

void frmDoctorsRefund::UpdateSaveButton() { cmdSave->setEnabled(PendingColumnHasEntry(11)); }

void frmDoctorsRefund::EnableTagButtons() {
    for (QPushButton* b : {cmdTag, cmdUntag, cmdTagAll, cmdUntagAll}) b->setEnabled(!pendingEmpty_);
}

QString frmDoctorsRefund::SelectedVoucher() const {
    const int row = flexProcessedTrans->currentRow() + 1;
    return processedEmpty_ || row < 1 ? QString() : ProcessedText(row, 2);
}

bool frmDoctorsRefund::SelectedReleased() const {
    const int row = flexProcessedTrans->currentRow() + 1;
    return !processedEmpty_ && row >= 1 && row <= static_cast<int>(processedReleased_.size()) &&
           processedReleased_[static_cast<std::size_t>(row - 1)];
}

void frmDoctorsRefund::EnableVoucherButtons() {
    const bool any = !processedEmpty_;
    const bool open = any && !SelectedReleased();
    for (QPushButton* b : {cmdPrintAll, cmdDetails}) b->setEnabled(any);
    for (QPushButton* b : {cmdRecall, cmdPrint, cmdChangeDate, cmdRelease}) b->setEnabled(open);
    for (QAction* a : {menuPrintAll, menuDetails}) a->setEnabled(any);
    for (QAction* a : {menuPrint, menuRelease, menuRecall2}) a->setEnabled(open);
}

void frmDoctorsRefund::ProcessedSelectionChanged() {
    const bool released = SelectedReleased();
    QPalette colours = flexProcessedTrans->palette();
    colours.setColor(QPalette::Highlight, released ? kReleasedSelection : palette().color(QPalette::Highlight));
    colours.setColor(QPalette::HighlightedText, released ? Qt::black : palette().color(QPalette::HighlightedText));
    flexProcessedTrans->setPalette(colours);
    EnableVoucherButtons();
}

void frmDoctorsRefund::SelectPendingRow(int row) { flexDocRefundTrans->setCurrentCell(row - 1, 1); }
void frmDoctorsRefund::SelectProcessedRow(int row) { flexProcessedTrans->setCurrentCell(row - 1, 1); }

void frmDoctorsRefund::SetTagMark(int row, bool on) {
    SetPendingText(row, 11, on ? QStringLiteral("*") : QString());
    SetPendingText(row, 0, QString());
    flexDocRefundTrans->item(row - 1, 0)->setIcon(on ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
}

void frmDoctorsRefund::TagSelected(bool tag) {
    const int row = flexDocRefundTrans->currentRow() + 1;
    if (!pendingEmpty_ && row >= 1) SetTagMark(row, tag);
    UpdateSaveButton();
}

void frmDoctorsRefund::SetAllTagMarks(bool tag) {
    if (!pendingEmpty_)
        for (int r = 1; r <= flexDocRefundTrans->rowCount(); ++r) SetTagMark(r, tag);
    UpdateSaveButton();
}

void frmDoctorsRefund::ToggleTag(int row) {
    if (pendingEmpty_ || row < 1 || row > flexDocRefundTrans->rowCount()) return;
    if (!PendingTagged(row)) {
        SetTagMark(row, true);
    } else {
        SetTagMark(row, false);
        SetPendingText(row, 10, QString());  // a number assigned to it goes with the tag
    }
    UpdateSaveButton();
}

bool frmDoctorsRefund::CheckDates(QDateEdit* from, QDateEdit* to, bool startSide) {
    if (from->date() <= to->date()) return true;
    ui::MsgBox(startSide ? QStringLiteral("Start Date should be less than End Date")
                         : QStringLiteral("End Date should be greater than Start Date"),
               ui::vbOKOnly, QStringLiteral("Date Error"));
    (startSide ? from : to)->setFocus();
    return false;
}

bool frmDoctorsRefund::ValidateDoctorBox(QLineEdit* box, QLabel* name, bool pending) {
    return ValidateDoctorBox(box, name, pending, false);
}

bool frmDoctorsRefund::ValidateDoctorBox(QLineEdit* box, QLabel* name, bool pending, bool always) {
    const QString text = box->text();
    if (text.isEmpty()) {
        name->clear();
        return true;
    }
    // A doctor found already and left as he is needs no new look-up (and no reload).
    const QString& loaded = pending ? pendingDoctor_ : processedDoctor_;
    if (!always && text == loaded && !name->text().isEmpty()) return true;
    clsRevenue revenue;
    bool found = false;
    try {
        found = revenue.ValidateDoctor(text);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    if (!found) return false;
    box->setText(revenue.Code());
    name->setText(revenue.Exam());
    if (pending)
        LoadPendingRefunds();
    else
        LoadProcessedRefunds();
    return true;
}

void frmDoctorsRefund::SearchDoctor(bool pending) {
    QLineEdit* box = pending ? txtDoctorID : TxtDoctorID2;
    ValidateDoctorBox(box, pending ? lblDoctorName : lblDoctorName2, pending, true);
    box->setFocus();
}

bool frmDoctorsRefund::PatientFound(const QString& criteria) {
    suite::PatientSearch* lookup = session::Current().PatientLookup.get();
    if (!lookup) return false;
    const bool inPatient = OptionPatient[0]->isChecked();
    if (!lookup->PatientListing(criteria, inPatient ? suite::PatientSearch::ListInpatients
                                                    : suite::PatientSearch::ListOutpatients))
        return false;
    const suite::PatientRecordType& chosen = inPatient ? lookup->Inpatient : lookup->Outpatient;
    txtPatientID->setText(chosen.IDNumber);
    lblPatientName->setText(chosen.LastName + QStringLiteral(", ") + chosen.FirstName);
    LoadPendingRefunds();
    return true;
}

bool frmDoctorsRefund::ValidatePatientBox() {
    const QString text = txtPatientID->text();
    if (text.isEmpty()) {
        lblPatientName->clear();
        return true;
    }
    if (text == pendingPatient_ && !lblPatientName->text().isEmpty()) return true;
    try {
        return PatientFound(text);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
}

void frmDoctorsRefund::SearchPatient() {
    try {
        PatientFound(txtPatientID->text());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    txtPatientID->setFocus();
}

void frmDoctorsRefund::ShowRefundDetails() {
    const int row = flexProcessedTrans->currentRow() + 1;
    if (!processedEmpty_ && row >= 1) {
        static const int columns[] = {3, 2, 9, 10, 11, 5, 12, 13, 14, 15, 16, 6};
        for (int i = 0; i < 12; ++i) {
            const QString text = ProcessedText(row, columns[i]);
            lblDetails[static_cast<std::size_t>(i)]->setText(i == 0 ? QStringLiteral(" ") + text : text);
        }
    }
    PictureDetails->show();
    PictureDetails->raise();
    cmdFrmDetailOk->setFocus();
}

void frmDoctorsRefund::Save() {
    if (!CheckDates(DTPickerStart, DTPickerEnd, true) || !CheckDates(DTPickerStart, DTPickerEnd, false)) return;
    if (!PendingColumnHasEntry(11)) {
        ui::MsgBox(QStringLiteral("Transactions must be tagged first and then assigned Refund Nos. before you can "
                                  "process and save them."),
                   ui::vbOKOnly, QStringLiteral("Warning"));
        return;
    }
    frmSelectPeriod dialog(frmSelectPeriod::Kind::Date, ReportInputs::FromShared(), this);
    if (auto* form = dialog.findChild<QFormLayout*>()) {
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(dialog.dtpReportDate))) {
            label->setObjectName(QStringLiteral("Label1"));
            label->setText(QStringLiteral("Select Process Date"));
        }
    }
    dialog.cmdView->setText(QStringLiteral("Proceed"));
    frmSelectPeriod::Result(frmSelectPeriod::Kind::Date).SelectedDate.clear();
    dialog.ShowModal();
    const QString processDate = frmSelectPeriod::Result(frmSelectPeriod::Kind::Date).SelectedDate;
    if (processDate.isEmpty()) return;

    std::vector<doctors::TaggedFeeLine> lines;
    std::vector<int> rows;
    for (int r = 1; r <= flexDocRefundTrans->rowCount(); ++r) {
        if (!PendingTagged(r)) continue;
        lines.push_back({PendingText(r, 1), PendingText(r, 2), PendingText(r, 9)});
        rows.push_back(r);
    }
    QStringList numbers;
    try {
        ui::WaitCursor wait;
        numbers = doctors::SaveVoucherNumbers(save_, lines, processDate);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The refund vouchers were not saved; no voucher number was used."));
        return;
    } catch (const doctors::VoucherRangeExhausted&) {
        ui::MsgBox(QStringLiteral("The refund voucher numbers would pass RF99999999. Nothing was saved."),
                   ui::vbCritical, QStringLiteral("Warning"));
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) SetPendingText(rows[i], 10, numbers[static_cast<int>(i)]);
    ui::MsgBox(numbers.size() == 1
                   ? QStringLiteral("Refund transactions have been processed and updated: voucher %1.").arg(numbers.first())
                   : QStringLiteral("Refund transactions have been processed and updated: vouchers %1 to %2.")
                         .arg(numbers.first(), numbers.last()),
               ui::vbOKOnly | ui::vbInformation, QStringLiteral("Process Completed"));
    LoadPendingRefunds();
}

void frmDoctorsRefund::UpdateNextVoucherNumber() {
    frmUpdateNextVoucherNo dialog(this);
    ui::ExecModal(dialog);
}

void frmDoctorsRefund::OpenVoucherRange(const QString& mode) {
    const QString voucher = SelectedVoucher();
    if (voucher.isEmpty() || SelectedReleased()) return;
    RunVoucherRange(mode, voucher);
}

void frmDoctorsRefund::RecallLastVoucher() {
    const std::optional<qint64> last = LastVoucherOrSay();
    if (!last) return;
    RunVoucherRange(QStringLiteral("Recall"), doctors::VoucherNumber(*last));
}

void frmDoctorsRefund::RunVoucherRange(const QString& mode, const QString& startNumber) {
    startNumber_ = startNumber;
    frmRecallVoucherNo dialog(startNumber_, save_, this);
    dialog.setWindowTitle(mode == QLatin1String("Release")  ? QStringLiteral("Release Refund Voucher")
                          : mode == QLatin1String("Change") ? QStringLiteral("Change Refund Date")
                                                            : QStringLiteral("Recall Voucher Number"));
    dialog.cmdOK->setText(mode);
    if (ui::ExecModal(dialog) != QDialog::Accepted) return;
    // What changed shows at once on both tabs.
    LoadPendingRefunds();
    LoadProcessedRefunds();
}

void frmDoctorsRefund::PrintForms(const QString& first, const QString& last, const QString& doctor,
                                  const QString& caseLetter, bool direct, short copies) {
    const QString file = doctors::RefundFormFile(caseLetter);
    const QString path = RefundDocumentOrSay(file);
    if (path.isEmpty()) return;
    try {
        if (direct) {
            ui::WaitCursor wait;
            const QStringList printed =
                doctors::PrintRefundFormDirect(path, session::Current().Db, first, last, doctor, caseLetter, copies);
            if (printed.isEmpty())
                ui::MsgBox(QStringLiteral("No %1 voucher from %2 to %3 is on file: nothing was printed.")
                               .arg(caseLetter == QLatin1String("H") ? QStringLiteral("house-case")
                                                                     : QStringLiteral("private-case"),
                                    first, last),
                           ui::vbInformation, ui::AppTitle());
            return;
        }
        OpenReport(QStringLiteral("Billing"), path, doctors::RefundFormValues(first, last, doctor, caseLetter));
        ShowCurrentReport(false, doctors::RefundFormCaption(caseLetter), false, true);
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, ui::AppTitle());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The refund form could not be printed."));
    }
}

void frmDoctorsRefund::PrintRefundFormRange() {
    const std::optional<qint64> last = LastVoucherOrSay();
    if (!last) return;
    startNumber_ = endNumber_ = doctors::VoucherNumber(*last);
    frmReportRefundByVoucherNo dialog(endNumber_, this);
    ui::ExecModal(dialog);
    if (dialog.StartNumber.isEmpty() || dialog.EndNumber.isEmpty()) return;
    PrintForms(dialog.StartNumber, dialog.EndNumber, QString(), dialog.CaseType, dialog.PrintDirect, dialog.NoOfCopies);
}

void frmDoctorsRefund::PrintProcessedRefundForms(bool all) {
    const int row = flexProcessedTrans->currentRow() + 1;
    if (!all) {
        const QString voucher = SelectedVoucher();
        if (voucher.isEmpty() || SelectedReleased()) return;
        // The form of the case the voucher was computed as.
        const QString caseLetter = doctors::CaseLetter(ProcessedText(row, 7));
        PrintForms(voucher, voucher, ProcessedText(row, 8), caseLetter, false, 0);
        return;
    }
    startNumber_ = endNumber_ = SelectedVoucher();
    frmReportRefundByVoucherNo dialog(endNumber_, this);
    ui::ExecModal(dialog);
    if (dialog.StartNumber.isEmpty() || dialog.EndNumber.isEmpty()) return;
    PrintForms(dialog.StartNumber, dialog.EndNumber, TxtDoctorID2->text().trimmed(), dialog.CaseType,
               dialog.PrintDirect, dialog.NoOfCopies);
}

void frmDoctorsRefund::PrintRefundSummary(const QString& document, const QString& kind) {
    frmReportDateRefundSummary dialog(this);
    ui::ExecModal(dialog);
    if (dialog.StartDate.isEmpty() || dialog.EndDate.isEmpty()) return;
    const QString path = RefundDocumentOrSay(document);
    if (path.isEmpty()) return;
    try {
        {
            ui::WaitCursor wait;
            OpenReport(QStringLiteral("Billing"), path,
                       doctors::RefundSummaryValues(dialog.StartDate, dialog.EndDate, dialog.CaseType, kind));
        }
        ShowCurrentReport(false, QStringLiteral("Doctors Refund Summary"), false, false);
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, ui::AppTitle());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The refund summary could not be shown."));
    }
}

void frmDoctorsRefund::MakeBankCopy() {
    // The date-range dialog on today's dates, through a copy of the report inputs: the shared
    // collection date, which dates the receipts, stays as it is.
    ReportInputs inputs = ReportInputs::FromShared();
    inputs.CollectionDate = QDate::currentDate();
    frmSelectPeriod dialog(frmSelectPeriod::Kind::DateRange, inputs, this);
    frmSelectPeriod::Result(frmSelectPeriod::Kind::DateRange) = {};
    dialog.ShowModal();
    const frmSelectPeriod::Results range = frmSelectPeriod::Result(frmSelectPeriod::Kind::DateRange);
    if (range.StartDate.isEmpty() || range.EndDate.isEmpty()) return;
    if (QDate::fromString(range.EndDate, QStringLiteral("MM/dd/yyyy")) <
        QDate::fromString(range.StartDate, QStringLiteral("MM/dd/yyyy"))) {
        ui::MsgBox(QStringLiteral("End Date should be greater than Start Date"), ui::vbOKOnly,
                   QStringLiteral("Date Error"));
        return;
    }
    const QString path = RefundDocumentOrSay(QStringLiteral("DoctorsRefundSummaryBankFormat.rpt"));
    if (path.isEmpty()) return;
    const QString uploadDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    doctors::BankCopyResult result;
    try {
        ui::WaitCursor wait;
        result = doctors::SaveBankCopy(save_, range.StartDate, range.EndDate, uploadDate);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The bank copy was not made; nothing was stored."));
        return;
    }
    RefundNetTotal = 0;
    QStringList lines;
    for (const doctors::BankCopyDoctor& d : result.doctors) {
        if (d.skipped.isEmpty()) {
            RefundNetTotal += rt::FromCents(d.cents);
            lines << QStringLiteral("%1: %2").arg(d.doctorName, rt::FormatNumber(rt::FromCents(d.cents), 2));
        } else {
            lines << QStringLiteral("%1: skipped, %2").arg(d.doctorName, d.skipped);
        }
    }
    if (!result.negativeVouchers.isEmpty())
        lines << QStringLiteral("Left out, their refund is below zero: ") +
                     result.negativeVouchers.join(QStringLiteral(", "));
    ui::MsgBox(result.doctors.empty() && result.negativeVouchers.isEmpty()
                   ? QStringLiteral("No voucher of that range is left to be paid through the bank.")
                   : QStringLiteral("Bank copy of %1 made: %2 doctor(s).\n\n").arg(uploadDate).arg(result.RowsSaved()) +
                         lines.join(QLatin1Char('\n')),
               ui::vbInformation, QStringLiteral("Bank Copy"));
    try {
        {
            ui::WaitCursor wait;
            OpenReport(QStringLiteral("Billing"), path, {db::Variant(uploadDate)});
        }
        ShowCurrentReport(false, QStringLiteral("Payroll for Doctors Report"), false, false);
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, ui::AppTitle());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The bank copy was made; its report could not be shown."));
    }
}

bool frmDoctorsRefund::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == flexDocRefundTrans->viewport()) {
            popMenu->hide();
            if (mouse->button() == Qt::RightButton && !pendingEmpty_) {
                const int row = flexDocRefundTrans->rowAt(mouse->position().toPoint().y());
                if (row >= 0) flexDocRefundTrans->setCurrentCell(row, 1);
                popMenu->popup(mouse->globalPosition().toPoint());
                return true;
            }
        } else if (watched == flexProcessedTrans->viewport()) {
            popMenu2->hide();
            if (!processedEmpty_) {
                if (mouse->button() == Qt::RightButton) {
                    const int row = flexProcessedTrans->rowAt(mouse->position().toPoint().y());
                    if (row >= 0) flexProcessedTrans->setCurrentCell(row, 1);
                    popMenu2->popup(mouse->globalPosition().toPoint());
                    return true;
                }
                if (mouse->button() == Qt::LeftButton) PictureDetails->hide();
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == PictureDetails) {
        PictureDetails->hide();
    }
    return QWidget::eventFilter(watched, event);
}
