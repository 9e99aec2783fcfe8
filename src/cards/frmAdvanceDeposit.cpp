/*
 * Runs the advance deposit window: entering a deposit, finding stored ones, recording a receipt
 * number on one, revoking one and printing the report. A new deposit starts from the patient
 * search and goes through cmdSave_Click and SaveDeposit; a stored one is loaded by a click in the
 * list, which fills the same boxes and the request number that the update and the revoke need. The
 * member unsettled_ holds deposits whose commit got no answer, and it is settled on opening and
 * again before each save. Saving, updating and revoking close the window when they succeed.
 */
#include "cards/frmAdvanceDeposit.h"

#include "entry/pending/boxes/ReadBackBoxes.h"
#include "cards/CardCommands.h"
#include "cards/CardsSession.h"
#include "cards/RecordsetGrid.h"
#include "common/XPButton.h"
#include "entry/amounts/EntryAmounts.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Variant.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

// Builds the controls, lays them out, then attaches the key rules and the handlers. A null lookup
// is allowed: cmdSearch_Click then uses the session's patient search. Settling earlier deposits
// comes last, when the window is complete.
frmAdvanceDeposit::frmAdvanceDeposit(QWidget* parent, suite::PatientSearch* lookup)
    : QDialog(parent), lookup_(lookup) {
    setObjectName(QStringLiteral("frmAdvanceDeposit"));
    setWindowTitle(QStringLiteral("Advance Deposit Entry"));
    auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    auto button = [this](const char* caption, const char* name) {
        auto* b = new XPButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setFixedHeight(28);
        b->setMinimumWidth(110);
        return b;
    };
    auto date = [this](const char* name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    cboPatientType = new QComboBox(this);
    cboPatientType->setObjectName(QStringLiteral("cboPatientType"));
    cboPatientType->addItems({QStringLiteral("In-Patient"), QStringLiteral("Out-Patient")});
    txtSearch = box("txtSearch");
    cmdSearch = button("Search &Patient", "cmdSearch");
    txtIDNum = box("txtIDNum");
    txtPatientName = box("txtPatientName");
    // The number and the name cannot be typed; they come together from the patient search or from
    // a stored deposit, so they belong to the same patient.
    txtIDNum->setEnabled(false);
    txtPatientName->setEnabled(false);
    txtPaymentType = box("txtPaymentType");
    txtAmount = box("txtAmount");
    txtAmount->setAlignment(Qt::AlignRight);
    txtORNumber = box("txtORNumber");
    // Opened by grdDetails_Click once a stored deposit is loaded, so a deposit entered in a fresh
    // window is saved without a receipt number.
    txtORNumber->setEnabled(false);
    txtRequestNum = box("txtRequestNum");
    // Identifies the stored deposit for the update and the revoke. It is filled only by
    // grdDetails_Click, so it stays blank while a new deposit is entered.
    txtRequestNum->setReadOnly(true);
    txtRequestNum->setFocusPolicy(Qt::NoFocus);
    txtRequestNum->setMaximumWidth(90);
    dtpReportDate = date("dtpReportDate");
    txtSearchPatientList = box("txtSearchPatientList");
    cmdSearchPatientList = button("Search &Patient", "cmdSearchPatientList");
    chkStatus = new QCheckBox(QStringLiteral("Status"), this);
    chkStatus->setObjectName(QStringLiteral("chkStatus"));
    grdDetails = new QTableWidget(this);
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    grdDetails->setMinimumSize(560, 180);
    txtStartDate = date("txtStartDate");
    txtEndDate = date("txtEndDate");
    cmdSave = button("&Save", "cmdSave");
    cmdUpdateOR = button("&Update OR Number", "cmdUpdateOR");
    cmdUpdateOR->setMinimumWidth(150);
    // Stays off until a stored deposit is loaded, as there is nothing to write the number to
    // before that.
    cmdUpdateOR->setEnabled(false);
    cmdRevoke = button("&Revoke", "cmdRevoke");
    cmdReport = button("&Print Report", "cmdReport");
    cmdClose = button("&Close", "cmdClose");

    auto* info = new QGroupBox(QStringLiteral("Patient Info"), this);
    auto* inf = new QGridLayout(info);
    int r = 0;
    // Each call takes the next grid row, because r is captured by reference; the order of the
    // calls below is the order on screen.
    auto row = [&](const char* label, QWidget* field, QWidget* extra = nullptr) {
        inf->addWidget(new QLabel(QString::fromLatin1(label), info), r, 0);
        inf->addWidget(field, r, 1);
        if (extra) inf->addWidget(extra, r, 2);
        ++r;
    };
    row("Patient Type", cboPatientType);
    row("Search Patient", txtSearch, cmdSearch);
    row("Admission No.", txtIDNum, txtRequestNum);
    row("Patient Name", txtPatientName);
    row("Payment Type", txtPaymentType);
    row("Amount", txtAmount);
    row("ORNumber", txtORNumber);
    row("Date", dtpReportDate);
    inf->setColumnStretch(1, 1);

    auto* list = new QGroupBox(QStringLiteral("Patient List"), this);
    auto* lf = new QVBoxLayout(list);
    auto* ls = new QHBoxLayout;
    ls->addWidget(new QLabel(QStringLiteral("Search Patient"), list));
    ls->addWidget(txtSearchPatientList, 1);
    ls->addWidget(cmdSearchPatientList);
    ls->addWidget(chkStatus);
    lf->addLayout(ls);
    lf->addWidget(grdDetails, 1);

    auto* period = new QGroupBox(QStringLiteral("Report Date"), this);
    auto* pf = new QHBoxLayout(period);
    pf->addWidget(txtStartDate);
    pf->addWidget(new QLabel(QStringLiteral("to"), period));
    pf->addWidget(txtEndDate);
    pf->addStretch();

    auto* buttons = new QHBoxLayout;
    for (XPButton* b : {cmdSave, cmdUpdateOR, cmdRevoke, cmdReport}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* top = new QHBoxLayout;
    top->addWidget(info);
    top->addWidget(list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(period);
    layout->addLayout(buttons);

    // No headings are given since FillGrid takes them from the result. The 0 hides grid column 4,
    // the result's fourth field.
    cards::LayoutGrid(grdDetails, {}, {500, 800, 1900, 1500, 0, 1900, 1900});
    const reportwin::ReportSession s = reportwin::CurrentSession();
    // The dates start from the session's server date, not from the clock of the workstation.
    for (QDateEdit* d : {dtpReportDate, txtStartDate, txtEndDate}) d->setDate(s.ServerDate);

    // Keys: the amount takes digits, "+" and one point; the OR number and the list's search
    // are in capitals; the patient search in capitals without apostrophes.
    ui::KeyFilter::apply(txtAmount, ui::KeyRules::UnsignedNumber());
    ui::KeyFilter::apply(txtORNumber, ui::KeyRules::Upper());
    ui::KeyFilter::apply(txtSearchPatientList, ui::KeyRules::Upper());
    ui::KeyRules search = ui::KeyRules::Upper();
    search.dropped = QStringLiteral("'");
    ui::KeyFilter::apply(txtSearch, search);
    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    // In these two boxes Enter starts a search through returnPressed, so it must not move the
    // focus as it does elsewhere.
    enter->exclude(txtSearch);
    enter->exclude(txtSearchPatientList);
    ui::FocusColour* colour = ui::FocusColour::install(this);
    // Only the receipt number box changes colour on focus, so all the other widgets are excluded.
    // The loop sees just the widgets that exist by now and has to stay behind their creation.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != txtORNumber) colour->exclude(w);

    connect(txtSearch, &QLineEdit::returnPressed, this, &frmAdvanceDeposit::cmdSearch_Click);
    connect(cmdSearch, &XPButton::Click, this, &frmAdvanceDeposit::cmdSearch_Click);
    connect(txtSearchPatientList, &QLineEdit::returnPressed, this, &frmAdvanceDeposit::cmdSearchPatientList_Click);
    connect(cmdSearchPatientList, &XPButton::Click, this, &frmAdvanceDeposit::cmdSearchPatientList_Click);
    // The column is dropped: a click anywhere in a row loads that row's deposit.
    connect(grdDetails, &QTableWidget::cellClicked, this, [this](int row, int) { grdDetails_Click(row); });
    connect(cmdSave, &XPButton::Click, this, &frmAdvanceDeposit::cmdSave_Click);
    connect(cmdUpdateOR, &XPButton::Click, this, &frmAdvanceDeposit::cmdUpdateOR_Click);
    connect(cmdRevoke, &XPButton::Click, this, &frmAdvanceDeposit::cmdRevoke_Click);
    connect(cmdReport, &XPButton::Click, this, &frmAdvanceDeposit::cmdReport_Click);
    connect(cmdClose, &XPButton::Click, this, &QDialog::reject);
    // A deposit kept by a window closed since, or an earlier run, is read back now.
    {
        db::Connection readBack = cards::UserConnection();
        entry::SettleOnOpen(unsettled_, readBack, cards::EmployeeCode());
    }
}

// Reached from the button and from Enter in the search box. When the search returns false, the
// patient already shown stays.
void frmAdvanceDeposit::cmdSearch_Click() {
    // The first letter of the caption selects the kind: "In-Patient" gives "I", "Out-Patient"
    // gives "O". Captions added to the combo box must keep to these letters or the search is
    // skipped.
    const QString kind = cboPatientType->currentText().left(1).toUpper();
    suite::PatientSearch* lookup = lookup_ ? lookup_ : session::Current().PatientLookup.get();
    if (lookup && (kind == QLatin1String("I") || kind == QLatin1String("O"))) {
        const bool inpatient = kind == QLatin1String("I");
        if (lookup->PatientListing(txtSearch->text(), inpatient ? 104 : 105)) {
            // The search leaves its pick in one of two records, so the one read must match the
            // kind that was searched.
            const suite::PatientRecordType& picked = inpatient ? lookup->Inpatient : lookup->Outpatient;
            txtIDNum->setText(picked.IDNumber);
            txtPatientName->setText(picked.LastName + QStringLiteral(", ") + picked.FirstName);
        }
    }
    // The boxes may now show another patient than the deposit loaded from the list, so a receipt
    // number can no longer be written until a row is clicked again.
    cmdUpdateOR->setEnabled(false);
    txtPaymentType->setFocus();
}

// Stores the deposit in one transaction and returns true only when it counts as saved, which lets
// the caller print the form. The steps depend on their order: arm the pending scope, begin the
// transaction, run the procedure, write the pending record, commit. The user is told of the
// outcome here, so the caller shows no message of its own.
bool frmAdvanceDeposit::SaveDeposit(rt::Currency amount) {
    const QString lead = QStringLiteral("The deposit was not saved.");
    const QString user = cards::EmployeeCode();
    // Declared ahead of the scope and the transaction, so that it outlives both when they are
    // destroyed.
    db::Connection save;
    QString request;
    try {
        save = cards::UserConnection();
        // Its pending record is written before its commit and removed once the commit returned.
        const entry::pending::PendingScope keep = unsettled_.Arm(user, save);
        db::Transaction t(save);
        {
            // The procedure gives back the request number it wrote: the deposit's read-back key.
            db::Recordset rs = save.Execute(cards::SaveAdvanceDepositCommand(
                txtIDNum->text(), txtPatientName->text(), entry::FixedAmount(amount), txtORNumber->text().trimmed(),
                txtPaymentType->text(), user));
            // Stays empty when the procedure returns no row. The recordset is confined to this
            // block and is gone before the commit on the same connection.
            if (rs.IsOpen() && !rs.Eof()) request = rs.Text(QStringLiteral("RequestNum")).trimmed();
        }
        entry::PendingSave kept;
        kept.kind = QStringLiteral("Advance deposit");
        kept.reads = entry::PendingKind::AdvanceDeposit;
        kept.user = user;
        kept.payor = txtPatientName->text().trimmed();
        // The read-back looks for this request number with this amount, the same figure that was
        // sent to the procedure.
        kept.rows.push_back({request, amount});
        // Without a request number there is no key to look the deposit up by, so no pending record
        // is written.
        if (!request.isEmpty()) entry::WriteBeforeCommit(kept);
        try {
            t.Commit();
            entry::pending::PendingScope::Committed();
        } catch (const db::DbError& e) {
            // With no key the deposit cannot be read back; the error goes on to the outer handler
            // and is shown like any other failure.
            if (request.isEmpty()) throw;
            // The commit failed without telling whether the deposit was stored. The read-back
            // finds out, and its answer becomes the result of this method.
            return entry::KeepAndReadBack(unsettled_, kept, save, e.Info());
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, lead);
        return false;
    }
    ui::MsgBox(QStringLiteral("Data Successfully Saved!"), ui::vbInformation);
    return true;
}

// Saves a new deposit and prints its form. Everything that can refuse the entry comes before
// SaveDeposit: an unsettled earlier deposit, missing data, an unreadable amount, a receipt number
// that is not accepted. Each refusal leaves the window open with its entry.
void frmAdvanceDeposit::cmdSave_Click() {
    // A deposit whose commit's answer was lost (in this window, or one closed since) is read
    // back before anything is saved: saved, the window goes on as after it, saving nothing now.
    {
        // Read on the connection the deposit is saved on: the kept save is stored under its database.
        db::Connection readBack = cards::UserConnection();
        // Only Nothing lets the new save go on. NumberTaken and Stays keep the window open; the
        // two saved outcomes close it without storing the present entry or printing a form.
        switch (entry::SettleEarlier(unsettled_, readBack, cards::EmployeeCode())) {
            case entry::SaveEnd::Nothing: break;
            case entry::SaveEnd::NumberTaken:
            case entry::SaveEnd::Stays: return;
            case entry::SaveEnd::SavedElsewhere:
            case entry::SaveEnd::Saved: accept(); return;
        }
    }
    // The patient number is tested as well as the amount because its box is filled by the search
    // alone, and a user may skip that.
    if (txtAmount->text().trimmed().isEmpty() || txtIDNum->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("There are no data to save. Please check your entry before saving!"), ui::vbCritical,
                   QStringLiteral("Information!"));
        return;
    }
    const std::optional<rt::Currency> amount = cards::DepositAmount(txtAmount->text());
    if (!amount) {
        ui::MsgBox(cards::DepositAmountRefusal(txtAmount->text()), ui::vbCritical, QStringLiteral("Important!"));
        txtAmount->setFocus();
        return;
    }
    // A deposit may be saved without a receipt number, so a blank box skips the check. When the
    // check itself fails with a database error, the save stops, since the number was not
    // confirmed.
    if (!txtORNumber->text().trimmed().isEmpty()) {
        QString problem;
        try {
            db::Connection db = session::Current().Db;
            problem = cards::ORNumberProblem(db, txtORNumber->text(), QString(), true);
        } catch (const db::DbError& e) {
            ui::DbErrorBox(e);
            return;
        }
        if (!problem.isEmpty()) {
            ui::MsgBox(problem, ui::vbCritical, QStringLiteral("Important!"));
            return;
        }
    }
    // The amount as read, not as typed: the deposit stored and the form printed are one figure.
    if (!SaveDeposit(*amount)) return;

    // Reached only after a successful save. The window closes once the form has been run, so the
    // same entry cannot be saved by a second click.
    const reportwin::ReportSession s = reportwin::CurrentSession();
    ReportRequest form;
    form.File = QStringLiteral("DepositForm.rpt");
    form.Database = QStringLiteral("BILLING");
    // The values carry no names, so their order is what ties them to the report: amount, patient,
    // payment type, cashier, hospital, address.
    form.Values = {db::Variant(amount->ToDouble()), db::Variant(txtPatientName->text().trimmed()),
                   db::Variant(txtPaymentType->text().trimmed()), db::Variant(s.EmployeeName),
                   db::Variant(s.HospitalName), db::Variant(s.HospitalAddress)};
    form.Title = QStringLiteral("Deposit Form");
    form.Modal = true;
    reportwin::RunRequest(form);
    accept();
}

// Loads the clicked deposit into the entry boxes. It is read again from the database instead of
// being copied from the row, so a change made since the list was filled is seen here.
void frmAdvanceDeposit::grdDetails_Click(int row) {
    if (row < 0 || row >= grdDetails->rowCount()) return;
    grdDetails->selectRow(row);
    try {
        db::Connection user = cards::UserConnection();
        // Grid columns 1 and 7 are the result's first and seventh fields. LayoutGrid creates
        // columns 0 to 6 only; column 7 appears when FillGrid widens the grid for the result. The
        // check box is passed on as it was for the list's own search.
        db::Recordset rs = user.Execute(cards::DepositReReadQuery(cards::CellText(grdDetails, row, 1),
                                                                  cards::CellText(grdDetails, row, 7),
                                                                  chkStatus->isChecked()));
        if (rs.Eof()) {
            ui::MsgBox(QStringLiteral("No data found."), ui::vbOKOnly, QStringLiteral("Message"));
            return;
        }
        txtIDNum->setText(rs.Text(QStringLiteral("IDNum")));
        txtPatientName->setText(rs.Text(QStringLiteral("PatientName")));
        txtAmount->setText(rs.Text(QStringLiteral("Amount")));
        txtORNumber->setText(rs.Text(QStringLiteral("ORNumber")));
        txtPaymentType->setText(rs.Text(QStringLiteral("PaymentType")));
        txtRequestNum->setText(rs.Text(QStringLiteral("RequestNum")));
        const QDateTime when = rs.Date(QStringLiteral("TransDate"));
        // A deposit without a valid date leaves the date box as it was.
        if (when.isValid()) dtpReportDate->setDate(when.date());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    // Only a deposit that was read completely gets here, so the receipt number opens for a request
    // that is known to exist.
    txtORNumber->setEnabled(true);
    txtORNumber->setFocus();
    // Puts the caret behind the text without selecting it, so typing adds to a number already
    // there instead of replacing it.
    txtORNumber->end(false);
    cmdUpdateOR->setEnabled(true);
}

// Writes the receipt number to the loaded deposit. A refusal comes back from RecordDepositOR as a
// text and a database failure as an exception; both leave the window open so that the number can
// be corrected or tried again.
void frmAdvanceDeposit::cmdUpdateOR_Click() {
    const QString orNumber = txtORNumber->text().trimmed();
    if (orNumber.isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no OR Number to be saved. Please check your entry before proceeding!"),
                   ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    // Checked and written in one transaction: another desk cannot record the number between.
    QString problem;
    try {
        db::Connection user = cards::UserConnection();
        problem = cards::RecordDepositOR(user, txtIDNum->text(), txtRequestNum->text(), orNumber);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The OR Number was not saved."));
        return;
    }
    if (!problem.isEmpty()) {
        ui::MsgBox(problem, ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    ui::MsgBox(QStringLiteral("OR Number Successfully Updated!"), ui::vbInformation);
    accept();
}

// Revokes the deposit loaded from the list. A new entry has no request number yet and is turned
// away at the first test. The test of the receipt box spares a trip to the database when the
// answer is already on screen.
void frmAdvanceDeposit::cmdRevoke_Click() {
    if (txtRequestNum->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("There are no data to revoke. Please check your entry before saving!"), ui::vbCritical,
                   QStringLiteral("Information!"));
        return;
    }
    if (!txtORNumber->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("You cannot revoke Deposit with OR Number!"), ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    // The stored request decides, in the revoke's transaction: one whose receipt is recorded
    // keeps it, whatever the box shows.
    QString problem;
    try {
        db::Connection user = cards::UserConnection();
        problem = cards::RevokeDeposit(user, txtIDNum->text(), txtRequestNum->text());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The deposit was not revoked."));
        return;
    }
    if (!problem.isEmpty()) {
        // The title follows from how the message begins: one starting with "There are" is shown
        // under "Information!", any other under "Important!". Rewording the messages of
        // RevokeDeposit can therefore change the title.
        ui::MsgBox(problem, ui::vbCritical,
                   problem.startsWith(QLatin1String("There are")) ? QStringLiteral("Information!")
                                                                  : QStringLiteral("Important!"));
        return;
    }
    ui::MsgBox(QStringLiteral("Deposit Successfully Revoked!"), ui::vbInformation);
    accept();
}

// Fills the list with the deposits that match the search text and the check box. An empty result
// does not reach FillGrid, so rows stays 0 and leads to the message below.
void frmAdvanceDeposit::cmdSearchPatientList_Click() {
    int rows = 0;
    try {
        db::Connection user = cards::UserConnection();
        db::Recordset rs = user.Execute(cards::SearchDepositCommand(txtSearchPatientList->text(), chkStatus->isChecked()));
        if (!rs.Eof()) rows = cards::FillGrid(grdDetails, rs);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        // Leaves at once, or the failed search would also be reported as finding no patient.
        return;
    }
    if (rows == 0) {
        ui::MsgBox(QStringLiteral("No Patient Found."), ui::vbInformation, QStringLiteral("Message"));
        txtSearchPatientList->clear();
        // The focus is moved only while the box is on screen.
        if (txtSearchPatientList->isVisible()) txtSearchPatientList->setFocus();
    }
}

// Prints the deposits report for the period chosen at the bottom of the window. The two dates go
// out as month/day/year text, followed by the hospital's name and address, and again the order
// alone identifies them. Nothing here depends on a loaded deposit, and the window stays open
// afterwards.
void frmAdvanceDeposit::cmdReport_Click() {
    const reportwin::ReportSession s = reportwin::CurrentSession();
    ReportRequest report;
    report.File = QStringLiteral("CashDepositReport.rpt");
    report.Database = QStringLiteral("BILLING");
    report.Values = {db::Variant(txtStartDate->date().toString(QStringLiteral("MM/dd/yyyy"))),
                     db::Variant(txtEndDate->date().toString(QStringLiteral("MM/dd/yyyy"))),
                     db::Variant(s.HospitalName), db::Variant(s.HospitalAddress)};
    report.Title = QStringLiteral("Deposit Form");
    report.Modal = true;
    reportwin::RunRequest(report);
}
