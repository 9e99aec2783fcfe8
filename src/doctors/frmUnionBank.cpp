/*
 * Runs the doctors' bank batches from three tabs: uploading or viewing the fee lines of a period,
 * posting listed refund vouchers as one batch, and switching the withholding flag of one fee line.
 * Writes go through save_, a connection the window opens and closes itself. The first tab works
 * through upload_ and overwrite_, the second through vouchers_ and shownVoucher_, the third
 * through orLine_ and orLoaded_. A voucher batch whose commit gave no clear answer is held by
 * unsettled_ and must be settled before SaveVouchers posts anything more.
 */
#include "doctors/frmUnionBank.h"

#include "entry/pending/boxes/ReadBackBoxes.h"
#include "entry/amounts/EntryAmounts.h"

#include "doctors/RefundForms.h"
#include "doctors/DoctorDialogParts.h"
#include "doctors/clsOR.h"
#include "doctors/clsRefundVoucher.h"
#include "doctors/frmDVNumber.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/runtime/PlainNumber.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/viewers/ReportHelpers.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace doctors;

namespace {

// A maxLength of 0 leaves Qt's own limit in place. A read-only box also refuses the focus, so Tab
// and the mouse pass it by and go to the boxes that take input.
QLineEdit* Box(QWidget* parent, const char* name, int maxLength = 0, bool readOnly = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0) box->setMaxLength(maxLength);
    if (readOnly) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    return box;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void Message(const QString& text, int style = ui::vbOKOnly) { ui::MsgBox(text, style, QStringLiteral("MESSAGE")); }

// The headings, the widths below and the cells built in Initialize_Grid are matched by position,
// eleven of each. A column added to one must be added to the other two at the same place.
const QStringList kVoucherHeadings = {QString(),
                                      QStringLiteral("Voucher Number"),
                                      QStringLiteral("Doctor"),
                                      QStringLiteral("IDNum"),
                                      QStringLiteral("Account"),
                                      QStringLiteral("Total Refund"),
                                      QStringLiteral("WithHolding Tax"),
                                      QStringLiteral("WRate"),
                                      QStringLiteral("VAT Rate"),
                                      QStringLiteral("Doctor's ID"),
                                      QStringLiteral("Date of Issue")};
// The widths are in twips. Initialize_Grid divides by 15 to get pixels, so 1500 becomes 100.
const int kVoucherWidths[] = {250, 1500, 3000, 1000, 1500, 1500, 1500, 800, 800, 800, 2000};

// A voucher's figure as read from the file (which may lie beyond what the money type holds),
// and an amount of the batch list.
QString Amount(double value) { return QString::number(value, 'f', 2); }
QString Amount(rt::Currency value) { return value.ShownText(); }

}  // namespace

frmUnionBank::frmUnionBank(const ReportInputs& inputs, QWidget* parent)
    : QWidget(parent, Qt::Window), inputs_(inputs) {
    setObjectName(QStringLiteral("frmUnionBank"));
    setWindowTitle(QStringLiteral("Update Report Period"));
    // The window deletes itself once closed, so an opener must not keep a plain pointer to it
    // beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    // A second connection on the session's connection string keeps this window's transactions
    // apart from work on the session's own connection. It must be open before the settling at the
    // end of the constructor, which uses it.
    save_.Open(session::Current().Db.ConnectionString());

    auto* outer = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(BuildReportTab(), QStringLiteral("DOCTOR'S REPORT"));
    SSTab1->addTab(BuildVoucherTab(), QStringLiteral("REFUND VOUCHERS"));
    SSTab1->addTab(BuildTaxTab(), QStringLiteral("UPDATE TAX WITHHELD STATUS"));
    outer->addWidget(SSTab1);
    ui::EnterMovesFocus::install(this);
    resize(1060, 560);

    // Both calls touch widgets made by the tab builders, so they have to come after the three tabs
    // exist.
    Clear_All();
    Initialize_Grid();
    SSTab1->setCurrentIndex(0);
    // A batch kept by a window closed since, or an earlier run, is read back now.
    {
        const session::Session& current = session::Current();
        entry::SettleOnOpen(unsettled_, save_,
                            current.CurrentUser ? current.CurrentUser->EmployeeCode() : current.UserEmployeeCode);
    }
}

// The check covers a connection that is no longer open when the window goes.
frmUnionBank::~frmUnionBank() {
    if (save_.IsOpen()) save_.Close();
}

QWidget* frmUnionBank::BuildReportTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);

    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Report Date:"), tab));
    for (int i = 0; i < 2; ++i) {
        dtpReportDate[i] = new QDateEdit(tab);
        dtpReportDate[i]->setObjectName(QStringLiteral("dtpReportDate_%1").arg(i));
        dtpReportDate[i]->setCalendarPopup(true);
        dtpReportDate[i]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        dates->addWidget(dtpReportDate[i]);
        if (i == 0) dates->addWidget(new QLabel(QStringLiteral("to"), tab));
    }
    dates->addStretch();
    layout->addLayout(dates);

    auto* middle = new QHBoxLayout;
    auto* criteria = new QGroupBox(QStringLiteral("Report Criteria"), tab);
    auto* cl = new QVBoxLayout(criteria);
    optOptions[0] = new QRadioButton(QStringLiteral("With Tax"), criteria);
    optOptions[1] = new QRadioButton(QStringLiteral("Without Tax"), criteria);
    cl->addWidget(optOptions[0]);
    cl->addWidget(optOptions[1]);
    middle->addWidget(criteria);

    auto* options = new QGroupBox(QStringLiteral("Report Options"), tab);
    auto* ol = new QGridLayout(options);
    optReportOption[0] = new QRadioButton(QStringLiteral("All Encoders"), options);
    optReportOption[1] = new QRadioButton(QStringLiteral("Per Encoder"), options);
    txtCollectorID = Box(options, "txtCollectorID", 10);
    txtCollectorName = Box(options, "txtCollectorName", 0, true);
    txtCollectorID->setMaximumWidth(110);
    txtCollectorName->setMinimumWidth(220);
    ol->addWidget(optReportOption[0], 0, 0);
    ol->addWidget(optReportOption[1], 1, 0);
    ol->addWidget(txtCollectorID, 1, 1);
    ol->addWidget(txtCollectorName, 1, 2);
    middle->addWidget(options, 1);
    layout->addLayout(middle);

    auto* dv = new QGroupBox(QStringLiteral("DV NUMBER"), tab);
    auto* dl = new QHBoxLayout(dv);
    txtYear = Box(dv, "txtYear", 4);
    txtMonth = Box(dv, "txtMonth", 2);
    txtBatch = Box(dv, "txtBatch", 4);
    for (auto [label, box] : {std::pair{"YEAR:", txtYear}, std::pair{"MONTH:", txtMonth}, std::pair{"BATCH #:", txtBatch}}) {
        dl->addWidget(new QLabel(QLatin1String(label), dv));
        box->setMaximumWidth(70);
        dl->addWidget(box);
    }
    dl->addStretch();
    layout->addWidget(dv);

    chkVat = new QCheckBox(QStringLiteral("Include Vat in Report"), tab);
    chkVat->setObjectName(QStringLiteral("chkVat"));
    layout->addWidget(chkVat);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    cmdViewUpload = Button(tab, QStringLiteral("&View Uploaded Report"), "cmdViewUpload");
    cmdUpload = Button(tab, QStringLiteral("&Upload Report"), "cmdUpload");
    cmdView = Button(tab, QStringLiteral("&View Report"), "cmdView");
    cmdCancel = Button(tab, QStringLiteral("&Cancel"), "cmdCancel");
    buttons->addWidget(cmdViewUpload);
    buttons->addWidget(cmdUpload);
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    // clicked answers the user, not setChecked, which is why Clear_All sets the enabled state of
    // the encoder box itself.
    for (QRadioButton* o : optReportOption)
        connect(o, &QRadioButton::clicked, this, [this] { txtCollectorID->setEnabled(optReportOption[1]->isChecked()); });
    // A change of the code empties the name, so the name on view does not belong to another code.
    // CheckCollector fills it in again.
    connect(txtCollectorID, &QLineEdit::textChanged, txtCollectorName, [this] { txtCollectorName->clear(); });
    // The guard runs when the focus is about to leave the code box, and an answer of false keeps
    // it there.
    ui::FocusGuard::install(this)->guard(txtCollectorID, [this] { return CheckCollector(); });
    // Cancel does not trigger the guard, so the window can be closed while the encoder code is
    // wrong.
    ui::FocusGuard::setCausesValidation(cmdCancel, false);
    connect(cmdView, &QPushButton::clicked, this, &frmUnionBank::ViewReport);
    connect(cmdUpload, &QPushButton::clicked, this, &frmUnionBank::UploadReport);
    connect(cmdViewUpload, &QPushButton::clicked, this, &frmUnionBank::ViewUploaded);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    return tab;
}

QWidget* frmUnionBank::BuildVoucherTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    auto* form = new QFormLayout;
    auto* voucherRow = new QHBoxLayout;
    txtVoucherNum = Box(tab, "txtVoucherNum", 10);
    // AddVoucher compares numbers as plain, case-sensitive text, so typing in capitals keeps one
    // voucher from looking like two. The apostrophe is refused as it is typed.
    ui::KeyRules voucherKeys = ui::KeyRules::Upper();
    voucherKeys.dropped = QStringLiteral("'");
    ui::KeyFilter::apply(txtVoucherNum, voucherKeys);
    cmdVoucherID = Button(tab, QStringLiteral("..."), "cmdVoucherID");
    cmdVoucherID->setMaximumWidth(32);
    voucherRow->addWidget(txtVoucherNum);
    voucherRow->addWidget(cmdVoucherID);
    form->addRow(QStringLiteral("Voucher Number :"), voucherRow);
    txtDoctor = Box(tab, "txtDoctor", 0, true);
    txtIDNum = Box(tab, "txtIDNum", 0, true);
    txtAccountNum = Box(tab, "txtAccountNum", 0, true);
    txtRefundAmt = Box(tab, "txtRefundAmt", 0, true);
    txtWTax = Box(tab, "txtWTax", 0, true);
    txtWRate = Box(tab, "txtWRate", 0, true);
    txtVRate = Box(tab, "txtVRate", 0, true);
    txtDoctorID = Box(tab, "txtDoctorID", 0, true);
    txtDateIssue = Box(tab, "txtDateIssue", 0, true);
    form->addRow(QStringLiteral("Doctor :"), txtDoctor);
    form->addRow(QStringLiteral("IDNum :"), txtIDNum);
    form->addRow(QStringLiteral("Px Account :"), txtAccountNum);
    form->addRow(QStringLiteral("Refund Amount :"), txtRefundAmt);
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("WithHolding Tax :"), txtWTax);
    right->addRow(QStringLiteral("WRate :"), txtWRate);
    right->addRow(QStringLiteral("VAT Rate :"), txtVRate);
    right->addRow(QStringLiteral("Doctor ID :"), txtDoctorID);
    right->addRow(QStringLiteral("Date Issued :"), txtDateIssue);
    top->addLayout(form, 3);
    top->addLayout(right, 2);
    layout->addLayout(top);

    auto* batchRow = new QHBoxLayout;
    txtRefundYear = Box(tab, "txtRefundYear", 4);
    txtRefundMonth = Box(tab, "txtRefundMonth", 2);
    txtRefundBatch = Box(tab, "txtRefundBatch", 4);
    for (auto [label, box] : {std::pair{"Year :", txtRefundYear}, std::pair{"Month :", txtRefundMonth},
                              std::pair{"Batch :", txtRefundBatch}}) {
        batchRow->addWidget(new QLabel(QLatin1String(label), tab));
        box->setMaximumWidth(70);
        batchRow->addWidget(box);
    }
    batchRow->addStretch();
    cmdAdd = Button(tab, QStringLiteral("Add Voucher"), "cmdAdd");
    cmdRemove = Button(tab, QStringLiteral("Remove Voucher"), "cmdRemove");
    cmdSave = Button(tab, QStringLiteral("Save"), "cmdSave");
    batchRow->addWidget(cmdAdd);
    batchRow->addWidget(cmdRemove);
    batchRow->addWidget(cmdSave);
    layout->addLayout(batchRow);

    grdDetails = new QTableWidget(tab);
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    // Cells cannot be edited because the grid is just a picture of vouchers_; a change made in it
    // would be lost at the next rebuild.
    grdDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One whole row at a time is selected, which is what lets RemoveVoucher work from the current
    // row alone.
    grdDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDetails->verticalHeader()->hide();
    grdDetails->verticalHeader()->setDefaultSectionSize(grdDetails->fontMetrics().height() + 6);
    layout->addWidget(grdDetails, 1);

    // An empty box may be left freely; otherwise the user could not reach the rest of the tab
    // without a voucher number.
    ui::FocusGuard::install(this)->guard(txtVoucherNum, [this] {
        if (txtVoucherNum->text().trimmed().isEmpty()) return true;
        return LookUpVoucher();
    });
    // Unlike the guard, the button starts the look-up with an empty box too. After a success the
    // focus goes back to the number.
    connect(cmdVoucherID, &QPushButton::clicked, this, [this] {
        if (LookUpVoucher()) txtVoucherNum->setFocus();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &frmUnionBank::AddVoucher);
    connect(cmdRemove, &QPushButton::clicked, this, &frmUnionBank::RemoveVoucher);
    connect(cmdSave, &QPushButton::clicked, this, &frmUnionBank::SaveVouchers);
    return tab;
}

QWidget* frmUnionBank::BuildTaxTab() {
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* form = new QFormLayout;
    auto* orRow = new QHBoxLayout;
    txtOR = Box(tab, "txtOR", 12);
    ui::KeyRules orKeys = ui::KeyRules::Upper();
    orKeys.dropped = QStringLiteral("'");
    ui::KeyFilter::apply(txtOR, orKeys);
    cmdOR = Button(tab, QStringLiteral("..."), "cmdOR");
    cmdOR->setMaximumWidth(32);
    orRow->addWidget(txtOR);
    orRow->addWidget(cmdOR);
    orRow->addStretch();
    form->addRow(QStringLiteral("OR Number :"), orRow);
    txtORDate = Box(tab, "txtORDate", 0, true);
    txtORDoctorID = Box(tab, "txtORDoctorID", 0, true);
    txtORDoctor = Box(tab, "txtORDoctor", 0, true);
    txtORAmount = Box(tab, "txtORAmount", 0, true);
    txtORIDNum = Box(tab, "txtORIDNum", 0, true);
    for (QLineEdit* box : {txtOR, txtORDate, txtORDoctorID, txtORDoctor, txtORAmount, txtORIDNum}) box->setMaximumWidth(360);
    form->addRow(QStringLiteral("Date Issued :"), txtORDate);
    form->addRow(QStringLiteral("Doctor ID :"), txtORDoctorID);
    form->addRow(QStringLiteral("Doctor :"), txtORDoctor);
    form->addRow(QStringLiteral("Amount :"), txtORAmount);
    form->addRow(QStringLiteral("IDNum :"), txtORIDNum);
    layout->addLayout(form);
    chkWTax = new QCheckBox(QStringLiteral("EXCLUDE WITHHOLDING TAX FOR THE ENTERED TRANSACTION"), tab);
    chkWTax->setObjectName(QStringLiteral("chkWTax"));
    // The flag cannot be clicked until LookUpOR has loaded a fee line, as there would be nothing
    // to write it to.
    chkWTax->setEnabled(false);
    layout->addWidget(chkWTax);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdClear = Button(tab, QStringLiteral("Tag New Entry"), "cmdClear");
    buttons->addWidget(cmdClear);
    layout->addLayout(buttons);
    layout->addStretch();

    // The same rule as for the voucher number: an empty box passes, and a filled one must be found
    // before the focus moves on.
    ui::FocusGuard::install(this)->guard(txtOR, [this] {
        if (txtOR->text().trimmed().isEmpty()) return true;
        return LookUpOR();
    });
    connect(cmdOR, &QPushButton::clicked, this, [this] { LookUpOR(); });
    // Only the cashier's own click writes the flag; the look-up and "Tag New Entry" only show it.
    connect(chkWTax, &QCheckBox::clicked, this, &frmUnionBank::FlagClicked);
    connect(cmdClear, &QPushButton::clicked, this, &frmUnionBank::ClearOR);
    return tab;
}

// ---- Tab "DOCTOR'S REPORT" ----

void frmUnionBank::Clear_All() {
    txtYear->clear();
    txtMonth->clear();
    txtBatch->clear();
    dtpReportDate[0]->setDate(inputs_.CollectionDate);
    dtpReportDate[1]->setDate(inputs_.CollectionDate);
    optOptions[0]->setChecked(true);
    optReportOption[0]->setChecked(true);
    // This matches the All Encoders choice just made, since setChecked does not fire the clicked
    // handler.
    txtCollectorID->setEnabled(false);
    // The code must be set before the name. A changed code fires textChanged, whose handler
    // empties the name box, so the reverse order would lose the name.
    txtCollectorID->setText(inputs_.EmployeeCode);
    txtCollectorName->setText(inputs_.CashierName);
    chkVat->setChecked(true);
}

// True lets the focus leave the box. An empty code passes here because it matters only under Per
// Encoder, where Choice refuses it.
bool frmUnionBank::CheckCollector() {
    const QString typed = txtCollectorID->text().trimmed();
    if (typed.isEmpty()) return true;
    bool found = false;
    try {
        db::Recordset rs;
        rs.Open(CollectorCheckStatement(typed), session::Current().Db);
        found = !rs.Eof();
        rs.Close();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        // After a database error the code counts as unchecked, so the focus stays in the box.
        return false;
    }
    if (!found) {
        txtCollectorName->clear();
        ui::MsgBox(QStringLiteral("Collector not found on file."), ui::vbOKOnly, ui::AppTitle());
        return false;
    }
    // The name function is optional; without one the code is still accepted and the name stays
    // blank.
    const QString name = inputs_.EmployeeNameOf ? inputs_.EmployeeNameOf(typed) : QString();
    QSignalBlocker block(txtCollectorID);
    txtCollectorName->setText(name);
    return true;
}

// Gathers the first tab's entries into one checked choice, or gives nothing after the user has
// been told why. With needBatch the batch number is compulsory, as for an upload; without it the
// number may be left out, as for a view.
std::optional<BankReportChoice> frmUnionBank::Choice(bool needBatch) {
    // A button pressed by its shortcut may leave the focus in the box being edited, so that box's
    // guard has not run yet. It is run here by hand. sender() is the pressed button, which works
    // because this method is called from the slots of the buttons.
    if (QWidget* focus = focusWidget(); focus && focus != sender()) {
        if (!ui::FocusGuard::install(this)->allowLeave(focus, qobject_cast<QWidget*>(sender()))) return std::nullopt;
    }
    BankReportChoice c;
    c.from = dtpReportDate[0]->date();
    c.to = dtpReportDate[1]->date();
    if (!DatesInOrder(dtpReportDate[0], dtpReportDate[1],
                      QStringLiteral("The report's last day is before its first day.")))
        return std::nullopt;
    // An empty collector stands for all encoders, so the blank code under Per Encoder has to be
    // refused next or it would widen the report to everyone.
    c.collector = optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
    if (optReportOption[1]->isChecked() && c.collector.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the encoder, or choose All Encoders."), ui::vbExclamation, ui::AppTitle());
        txtCollectorID->setFocus();
        return std::nullopt;
    }
    c.taxOption = optOptions[0]->isChecked() ? QStringLiteral("W") : QStringLiteral("O");
    // One filled box is enough to count as typed. For a view with just the year entered, the three
    // parts still go to the parser, so a half-entered number is not silently dropped.
    const bool typed = !txtYear->text().isEmpty() || !txtMonth->text().isEmpty() || !txtBatch->text().isEmpty();
    // For an upload, a missing part is reported before parsing, with one message for the three
    // boxes.
    if (needBatch && (txtYear->text().isEmpty() || txtMonth->text().isEmpty() || txtBatch->text().isEmpty())) {
        Message(QStringLiteral("Check values provided in DV Number(YEAR, MONTH, BATCH)!"));
        return std::nullopt;
    }
    if (needBatch || typed) {
        QString why;
        const std::optional<DvBatch> dv = ParseDvBatch(txtYear->text(), txtMonth->text(), txtBatch->text(), &why);
        if (!dv) {
            Message(why);
            txtYear->setFocus();
            return std::nullopt;
        }
        c.dv = *dv;
    }
    return c;
}

// Opens the report while the window is still up, so a missing document or a failed open leaves the
// choices on screen. The batch number is optional here.
void frmUnionBank::ViewReport() {
    const std::optional<BankReportChoice> choice = Choice(false);
    if (!choice) return;
    const BankReportRequest request = BuildBankReportRequest(strReport, chkVat->isChecked(), *choice,
                                                             inputs_.HospitalName, inputs_.HospitalAddress,
                                                             inputs_.EmployeeName);
    const QString path = DocumentOrSay(inputs_.ReportFolder, request.file, QLatin1Char('\\'));
    if (path.isEmpty()) return;
    if (!OpenReportOrSay(path, request.values, request.withoutBankAccount, request.withBankAccount)) return;
    // Deletion on close is deferred to the event loop, so the rest of this method still runs. It
    // uses the local path; code added below should not count on the window staying alive for long.
    close();
    ShowCurrentReport(false, QStringLiteral("List of Payments - Per Doctor"), false, false);
    OfferReportTextExport(path);
}

// Decides whether the upload may go on; false means the user declined to overwrite. It reads the
// batch from upload_, which UploadReport must have set first.
bool frmUnionBank::Check_Upload() {
    const QString batch = upload_.dv.Number();
    // Reset on each attempt, so a consent given for an earlier batch does not carry over to this
    // one.
    overwrite_ = false;
    const long rows = BatchRowCount(save_, batch);
    // An unused batch number needs no question and goes on with overwrite_ false. With 12 rows on
    // file, the user has to press OK first, and overwrite_ becomes true.
    if (rows == 0) return true;
    if (ui::MsgBox(QStringLiteral("There is an existing Record for Batch ") + batch +
                       QStringLiteral(". Do you want to overwrite the existing record(s)?"),
                   ui::vbOKCancel, QStringLiteral("MESSAGE")) != ui::vbOK)
        return false;
    overwrite_ = true;
    return true;
}

// The result is true whatever was uploaded: a failure arrives as a DbError, and the number of
// lines is left in uploaded_ for the caller.
bool frmUnionBank::Upload_Data() {
    uploaded_ = UploadDoctorsReport(save_, upload_, overwrite_);
    return true;
}

void frmUnionBank::UploadReport() {
    const std::optional<BankReportChoice> choice = Choice(true);
    if (!choice) return;
    // Check_Upload and Upload_Data take their input from this member, so it is set before either
    // runs.
    upload_ = *choice;
    const QString batch = upload_.dv.Number();
    try {
        if (!Check_Upload()) return;
        // The wait cursor starts after the overwrite question and ends with the try block, so
        // neither the question nor the messages appear under it.
        ui::WaitCursor wait;
        Upload_Data();
    } catch (const db::DbError& e) {
        ui::MsgBox(QStringLiteral("There is an error encountered while uploading. Please try again.\n\n") +
                       e.Description(),
                   ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    // Finding no fees is not an error, but the window stays open so that the period or the options
    // can be changed.
    if (uploaded_ == 0) {
        ui::MsgBox(QStringLiteral("No doctors' fees were found for the period and options given: nothing was "
                                  "uploaded under batch %1.")
                       .arg(batch),
                   ui::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    ui::MsgBox(QStringLiteral("Data Successfully Uploaded!\n\n%1 fee line%2 uploaded under batch %3.")
                   .arg(uploaded_)
                   .arg(uploaded_ == 1 ? QString() : QStringLiteral("s"))
                   .arg(batch),
               ui::vbInformation, QStringLiteral("MESSAGE"));
    close();
}

void frmUnionBank::ViewUploaded() {
    // The dialog gets this window's parent, not the window itself, so closing this window does not
    // take the dialog with it. It deletes itself when closed.
    auto* dialog = new frmDVNumber(inputs_, parentWidget());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->ReportVoucherType = 1;
    dialog->show();
}

// ---- Tab "REFUND VOUCHERS" ----

void frmUnionBank::Initialize_Grid() {
    // clear() removes the headings along with the items, which is why they are set again at each
    // rebuild.
    grdDetails->clear();
    grdDetails->setColumnCount(int(kVoucherHeadings.size()));
    grdDetails->setHorizontalHeaderLabels(kVoucherHeadings);
    // The columns' widths, wide enough for their headings.
    const QFontMetrics heading(grdDetails->horizontalHeader()->font());
    for (int c = 0; c < grdDetails->columnCount(); ++c)
        grdDetails->setColumnWidth(c, std::max(kVoucherWidths[c] / 15, heading.horizontalAdvance(kVoucherHeadings[c]) + 14));
    // There is one row more than there are vouchers. The blank last row is where AddVoucher leaves
    // the cursor, and RemoveVoucher ignores it.
    grdDetails->setRowCount(int(vouchers_.size()) + 1);
    for (int r = 0; r < int(vouchers_.size()); ++r) {
        const BatchVoucher& v = vouchers_[size_t(r)];
        // The row is built in the order of kVoucherHeadings, starting with the blank first column.
        const QStringList cells = {QString(),           v.voucherNum,   v.doctor,
                                   v.idNum,             v.accountNum,   Amount(v.refundAmount),
                                   Amount(v.wtaxAmount), rt::PlainNumberText(v.wtaxRate), rt::PlainNumberText(v.vatRate),
                                   v.doctorID,          v.dateIssue};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Columns 5 to 8 hold the two amounts and the two rates, which are aligned right so
            // that their figures line up.
            if (c >= 5 && c <= 8) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdDetails->setItem(r, c, item);
        }
    }
}

void frmUnionBank::Clear_Refund() {
    for (QLineEdit* box : {txtVoucherNum, txtDoctor, txtIDNum, txtAccountNum, txtRefundAmt, txtWTax, txtWRate, txtVRate,
                           txtDoctorID, txtDateIssue})
        box->clear();
    // Cleared together with the boxes. If it were kept, typing the same number again would look
    // like a voucher already on view, and AddVoucher would skip the look-up and read blank boxes.
    shownVoucher_.clear();
}

// Fills the boxes from the voucher found. They are written only after the look-up has succeeded,
// so a failure leaves the earlier details standing; shownVoucher_ still names the voucher they
// belong to.
bool frmUnionBank::LookUpVoucher() {
    clsRefundVoucher voucher;
    try {
        if (!voucher.Validate(txtVoucherNum->text().trimmed())) return false;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    // The number is replaced by the one found, which can differ from what was typed when the user
    // chose from the list.
    txtVoucherNum->setText(voucher.VoucherNum);
    txtDoctor->setText(voucher.Doctor);
    txtIDNum->setText(voucher.IDNum);
    txtAccountNum->setText(voucher.AccountNum);
    txtRefundAmt->setText(Amount(voucher.RefundAmount));
    txtWTax->setText(Amount(voucher.WTaxAmount));
    txtWRate->setText(rt::PlainNumberText(voucher.WTaxRate));
    txtVRate->setText(rt::PlainNumberText(voucher.VatRate));
    txtDoctorID->setText(voucher.DoctorID);
    txtDateIssue->setText(voucher.DateIssue);
    // Records whose details the boxes show, which AddVoucher compares with the number in the box.
    shownVoucher_ = voucher.VoucherNum;
    return true;
}

// True means the voucher has already been processed, so a caller must go on only when the answer
// is false.
bool frmUnionBank::Validate_Voucher() { return IsVoucherProcessed(session::Current().Db, txtVoucherNum->text()); }

// Moves the voucher on view into the batch list. The tests run from the cheapest to the dearest:
// the number, the list in memory, then the database. Nothing is posted here; the list waits for
// SaveVouchers.
void frmUnionBank::AddVoucher() {
    QString number = txtVoucherNum->text().trimmed();
    if (number.isEmpty()) {
        Message(QStringLiteral("There is no selected voucher to add!"));
        return;
    }
    // The boxes show what the look-up found: a number typed over them is looked up first.
    if (number != shownVoucher_) {
        if (!LookUpVoucher()) return;
        // The look-up may have put another number in the box, so it is read again before the tests
        // below use it.
        number = txtVoucherNum->text().trimmed();
    }
    // A voucher may stand in the list once; a second copy would be posted twice in the same batch.
    for (const BatchVoucher& v : vouchers_) {
        if (v.voucherNum == number) {
            Message(QStringLiteral("The entered Voucher is already added in the list!"));
            txtVoucherNum->setFocus();
            return;
        }
    }
    try {
        if (Validate_Voucher()) {
            Message(QStringLiteral("The entered Voucher has already been processed!"));
            return;
        }
        // The batch's own rule, asked here too: a voucher released, paid by a bank copy or
        // whose fee is in a batch under another number is not listed.
        const QString problem = VoucherPaymentProblem(session::Current().Db, number);
        if (!problem.isEmpty()) {
            Message(QStringLiteral("The entered Voucher cannot be paid in a batch: %1.").arg(problem));
            return;
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    // The voucher's amounts, as shown, read by the entry windows' strict reader: an amount
    // beyond 9,999,999,999,999.99 (or none) is not listed. The rates keep their own decimals.
    const entry::AmountReading refund = entry::ReadAmount(txtRefundAmt->text(), entry::AmountSign::NotNegative);
    const entry::AmountReading wtax = entry::ReadAmount(txtWTax->text(), entry::AmountSign::NotNegative);
    // Both amounts are read first, then the first one that failed gives the message. Nothing has
    // been added to the list at that point.
    for (const entry::AmountReading* r : {&refund, &wtax}) {
        if (!r->ok) {
            Message(r->message);
            txtVoucherNum->setFocus();
            return;
        }
    }
    BatchVoucher v;
    v.voucherNum = number;
    v.doctor = txtDoctor->text();
    v.idNum = txtIDNum->text();
    v.accountNum = txtAccountNum->text();
    v.refundAmount = refund.value;
    v.wtaxAmount = wtax.value;
    v.wtaxRate = txtWRate->text().toDouble();
    v.vatRate = txtVRate->text().toDouble();
    v.doctorID = txtDoctorID->text();
    v.dateIssue = txtDateIssue->text();
    vouchers_.push_back(v);
    Initialize_Grid();
    // Rows count from 0, so the size is the index of the blank last row: with three vouchers in
    // rows 0 to 2, the cursor goes to row 3.
    grdDetails->setCurrentCell(int(vouchers_.size()), 1);
    // Empties the boxes for the next voucher, which also keeps a second press of the button from
    // adding the same one.
    Clear_Refund();
}

void frmUnionBank::RemoveVoucher() {
    const int row = grdDetails->currentRow();
    // Refuses both the case of no current row and the blank last row, which has no entry in
    // vouchers_ to erase.
    if (row < 0 || row >= int(vouchers_.size())) return;
    vouchers_.erase(vouchers_.begin() + row);
    Initialize_Grid();
    // The cursor keeps its place, so the voucher that moved up is next. After removing row 2 of
    // three, two vouchers remain and the cursor lands on row 2, now the blank one.
    grdDetails->setCurrentCell(std::min(row, int(vouchers_.size())), 1);
}

// Gives a copy, so a caller cannot change the batch through it.
std::vector<BatchVoucher> frmUnionBank::ListedVouchers() const { return vouchers_; }

void frmUnionBank::SaveVouchers() {
    // A batch whose commit's answer was lost (in this window, or one closed since) is read back
    // before anything is posted again: on file, the window goes on as after it, saving nothing now.
    const session::Session& current = session::Current();
    // The code of the logged-on user is preferred, with the session's stored code as the fallback.
    // The constructor uses the same rule, so a kept batch is looked for under the same user.
    const QString user = current.CurrentUser ? current.CurrentUser->EmployeeCode() : current.UserEmployeeCode;
    // This comes before the test for an empty list, because a batch kept by a window closed since
    // has no vouchers listed here but must still be settled.
    switch (entry::SettleEarlier(unsettled_, save_, user)) {
    // Nothing is outstanding, so the save goes on below.
    case entry::SaveEnd::Nothing: break;
    case entry::SaveEnd::NumberTaken:
    // The earlier batch is not settled as saved, so nothing is posted and the list stays as it is.
    case entry::SaveEnd::Stays: return;
    case entry::SaveEnd::SavedElsewhere:
    case entry::SaveEnd::Saved:
        // The earlier batch is on file. The list is emptied so that the same vouchers are not
        // posted a second time.
        ResetRefundBatch();
        SSTab1->setCurrentIndex(0);
        return;
    }
    if (vouchers_.empty()) {
        ui::MsgBox(QStringLiteral("You have not entered any vouchers yet."), ui::vbInformation, QStringLiteral("MESSAGE"));
        txtVoucherNum->setFocus();
        return;
    }
    if (txtRefundYear->text().isEmpty() || txtRefundMonth->text().isEmpty() || txtRefundBatch->text().isEmpty()) {
        Message(QStringLiteral("Check values provided in DV Number(YEAR, MONTH, BATCH)!"));
        txtRefundYear->setFocus();
        return;
    }
    QString why;
    const std::optional<DvBatch> dv = ParseDvBatch(txtRefundYear->text(), txtRefundMonth->text(), txtRefundBatch->text(), &why);
    if (!dv) {
        Message(why);
        txtRefundYear->setFocus();
        return;
    }
    // Handed to the save by pointer and read in the catch block, because the exception alone does
    // not tell whether the commit had been reached.
    bool atCommit = false;
    try {
        ui::WaitCursor wait;
        // Its pending record is written before its commit and removed once the commit returned.
        const entry::pending::PendingScope keep = unsettled_.Arm(user, save_);
        SaveRefundVoucherBatch(save_, vouchers_, dv->Number(), &atCommit);
    } catch (const db::DbError& e) {
        // A failure before the commit means the batch was not saved. The list and the batch number
        // stay, so the user can try again.
        if (!atCommit) {
            ui::MsgBox(QStringLiteral("Entries not saved.\n") + e.Description(), ui::vbCritical, e.Source());
            return;
        }
        // The commit itself failed: read back at once, and told.
        entry::PendingSave kept = KeptVoucherBatch(vouchers_, dv->Number());
        // The kept batch is built from the vouchers and the number, so the user it belongs to is
        // added here.
        kept.user = user;
        // False ends the save with the list still in place. True is handled like a finished save:
        // the list is reset and the first tab is shown, without the success message below.
        if (!entry::KeepAndReadBack(unsettled_, kept, save_, e.Info())) return;
        ResetRefundBatch();
        SSTab1->setCurrentIndex(0);
        return;
    }
    // Shown before the reset, because the count comes from the list that the reset empties.
    ui::MsgBox(QStringLiteral("Data successfully saved!\n\n%1 voucher%2 posted in batch %3.")
                   .arg(vouchers_.size())
                   .arg(vouchers_.size() == 1 ? QString() : QStringLiteral("s"))
                   .arg(dv->Number()),
               ui::vbInformation, QStringLiteral("MESSAGE"));
    ResetRefundBatch();
    SSTab1->setCurrentIndex(0);
}

// Empties the batch list and its number after a batch is on file. The boxes of the voucher being
// looked up are not touched.
void frmUnionBank::ResetRefundBatch() {
    vouchers_.clear();
    Initialize_Grid();
    // With no vouchers left, row 0 is the blank row.
    grdDetails->setCurrentCell(0, 1);
    txtRefundYear->clear();
    txtRefundMonth->clear();
    txtRefundBatch->clear();
}

// ---- Tab "UPDATE TAX WITHHELD STATUS" ----

bool frmUnionBank::LookUpOR() {
    clsOR line;
    try {
        // A look-up that fails or is given up leaves the loaded line, the boxes and the flag as
        // they were.
        if (!line.Validate(txtOR->text().trimmed())) return false;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    txtOR->setText(line.ORNum);
    txtORDate->setText(line.DateIssue);
    txtORDoctorID->setText(line.DoctorID);
    txtORDoctor->setText(line.Doctor);
    txtORAmount->setText(rt::PlainNumberText(line.Amount));
    txtORIDNum->setText(line.IDNum);
    // The keys of the line are kept apart from the boxes. Typing another number over txtOR does
    // not redirect a later click on the flag until that number has been looked up.
    orLine_ = {line.IDNum, line.ORNum, line.DoctorID};
    orLoaded_ = true;
    // Ticked: no tax is withheld from this fee.
    chkWTax->setChecked(!line.WTaxYN);
    // Enabled only now, when there is a loaded line for a click to change.
    chkWTax->setEnabled(true);
    txtOR->setFocus();
    return true;
}

// Writes the flag at once; there is no separate save. The box and the stored flag are opposites:
// ticking it passes excluded as true and stores withholding as false.
void frmUnionBank::FlagClicked(bool excluded) {
    if (!orLoaded_) {
        // Without a loaded line the click is undone. setChecked does not emit clicked, so this
        // does not call the method again.
        chkWTax->setChecked(!excluded);
        return;
    }
    try {
        ui::WaitCursor wait;
        SetWithholdingFlag(save_, orLine_, !excluded);
    } catch (const db::DbError& e) {
        chkWTax->setChecked(!excluded);  // the line keeps what it had
        ui::MsgBox(e.Description(), ui::vbExclamation, QStringLiteral("MESSAGE"));
    }
}

// Readies the tab for another receipt without writing anything: clearing the tick by setChecked
// does not reach FlagClicked, so the stored flag of the last line stays.
void frmUnionBank::ClearOR() {
    for (QLineEdit* box : {txtOR, txtORDate, txtORDoctorID, txtORDoctor, txtORAmount, txtORIDNum}) box->clear();
    chkWTax->setChecked(false);
    chkWTax->setEnabled(false);
    // Forgetting the line together with its boxes means a click could not change a receipt that is
    // no longer shown.
    orLoaded_ = false;
    orLine_ = {};
    txtOR->setFocus();
}
