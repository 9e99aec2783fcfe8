/*
 * Loads one receipt, lets the user change where it is filed, and hands the change to
 * ReceiptInfoUpdate to be written. Leaving the number box fills the original side, copies it to
 * the new side and keeps the cashier in receiptUserID_; while that field is empty, no receipt
 * counts as loaded. The checks of the new principal OR and of the new date fill in each other's
 * box and keep newPrincipalDate_ and principalToOpen_ in step, so code that sets those boxes must
 * look after these fields too. The save puts boxes and fields into one Update, passes it through
 * its refusals and posts it.
 */
#include "corrections/frmReceiptUpdate.h"

#include "corrections/CorrectionWidgets.h"
#include "receipts/ReceiptOnFile.h"
#include "corrections/ReceiptInfoUpdate.h"

#include "common/SharedHelpers.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

using corrections::ReceiptInfoUpdate;

namespace {

// The principal OR on file under `number`; a database fault is shown and answers nothing.
std::optional<ReceiptInfoUpdate::PrincipalOR> LookUpPrincipalOR(const QString& number) {
    // An empty optional means that the fault has already been shown, so callers just return false.
    // A number that is not on file is a normal answer with found false, and the caller words that
    // message itself.
    try {
        return ReceiptInfoUpdate::LookupPrincipalOR(session::Current().Db, number);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return std::nullopt;
    }
}

QString AssignedToAnother(const QString& userID) {
    return QStringLiteral("The Principal OR entered is already assigned to ") + GetEmployeeName(userID) +
           QLatin1Char('.');
}

}  // namespace

frmReceiptUpdate::frmReceiptUpdate(corrections::CorrectionServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("frmReceiptUpdate"));
    setWindowTitle(QStringLiteral("Receipt Maintenance"));
    resize(560, 420);

    auto* title = corrections::TitleLabel(this, QStringLiteral("Update Receipt Information"));

    // Boxes made with true only show what the file holds or what a check works out. The user types
    // in five: the receipt number, the new principal OR, date and batch, and the reason.
    auto box = [this](const char* name, bool readOnly) { return corrections::FieldBox(this, name, readOnly); };
    txtRefNum = box("txtRefNum", false);
    ui::KeyFilter::apply(txtRefNum, ui::KeyRules::Upper());
    txtAmount = box("txtAmount", true);
    txtAmount->setAlignment(Qt::AlignRight);
    txtPaymentFrom = box("txtPaymentFrom", true);
    txtCashierName = box("txtCashierName", true);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Receipt #"), this), 0, 0);
    top->addWidget(txtRefNum, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Amount:"), this), 0, 2);
    top->addWidget(txtAmount, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("Received From:"), this), 1, 0);
    top->addWidget(txtPaymentFrom, 1, 1, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Encoder:"), this), 2, 0);
    top->addWidget(txtCashierName, 2, 1, 1, 3);

    // Both group boxes get the same four rows, so each new value stands level with the original it
    // replaces. The line edits are made beforehand and are passed in the order of the rows.
    auto frame = [this](const char* name, const char* caption, QLineEdit* principal, QLineEdit* date, QLineEdit* batch,
                        QLineEdit* remit) {
        auto* f = new QGroupBox(QString::fromLatin1(caption), this);
        f->setObjectName(QString::fromLatin1(name));
        auto* g = new QGridLayout(f);
        g->addWidget(new QLabel(QStringLiteral("Principal OR:"), f), 0, 0);
        g->addWidget(principal, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Collection Date:"), f), 1, 0);
        g->addWidget(date, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("Batch:"), f), 2, 0);
        g->addWidget(batch, 2, 1);
        g->addWidget(new QLabel(QStringLiteral("Remit Date:"), f), 3, 0);
        g->addWidget(remit, 3, 1);
        return f;
    };
    txtPrincipalOR = box("txtPrincipalOR", true);
    txtCutOffDate = box("txtCutOffDate", true);
    txtBatch = box("txtBatch", true);
    txtRemitDate = box("txtRemitDate", true);
    txtNewPrincipalOR = box("txtNewPrincipalOR", false);
    ui::KeyFilter::apply(txtNewPrincipalOR, ui::KeyRules::Upper());
    txtNewCollectionDate = box("txtNewCollectionDate", false);
    ui::KeyFilter::apply(txtNewCollectionDate, ui::KeyRules::Date());
    txtNewBatch = box("txtNewBatch", false);
    txtNewRemitDate = box("txtNewRemitDate", true);
    fraOriginal = frame("fraOriginal", "Original Receipt Info", txtPrincipalOR, txtCutOffDate, txtBatch, txtRemitDate);
    fraNew = frame("fraNew", "New Receipt Info", txtNewPrincipalOR, txtNewCollectionDate, txtNewBatch, txtNewRemitDate);
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraOriginal);
    frames->addWidget(fraNew);

    txtRemarks = box("txtRemarks", false);
    auto* reason = new QHBoxLayout;
    reason->addWidget(new QLabel(QStringLiteral("Reason:"), this));
    reason->addWidget(txtRemarks, 1);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // A QDialog presses an auto-default button on Enter. Here Enter is to move the focus on, so
    // both buttons give that up and a save needs a deliberate press.
    cmdSave->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(top);
    layout->addLayout(frames);
    layout->addLayout(reason);
    layout->addStretch(1);
    layout->addLayout(buttons);

    setTabOrder(txtRefNum, txtNewPrincipalOR);
    setTabOrder(txtNewPrincipalOR, txtNewCollectionDate);
    setTabOrder(txtNewCollectionDate, txtNewBatch);
    setTabOrder(txtNewBatch, txtRemarks);
    setTabOrder(txtRemarks, cmdSave);
    setTabOrder(cmdSave, cmdClose);

    ui::EnterMovesFocus::install(this);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    // Each check returns true to let the focus go and false to hold it in the box. The checks also
    // fill other boxes, so they are part of the loading and not just tests.
    guard->guard(txtRefNum, [this] { return txtRefNum_Validate(); });
    guard->guard(txtNewPrincipalOR, [this] { return txtNewPrincipalOR_Validate(); });
    guard->guard(txtNewCollectionDate, [this] { return txtNewCollectionDate_Validate(); });
    guard->guard(txtNewBatch, [this] { return txtNewBatch_Validate(); });
    // Close skips the checks, otherwise a receipt number that is not on file would hold the user
    // in the window.
    ui::FocusGuard::setCausesValidation(cmdClose, false);
    for (QLineEdit* e : {txtRefNum, txtNewPrincipalOR, txtNewBatch}) e->installEventFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, &frmReceiptUpdate::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReceiptUpdate::cmdClose_Click);
    txtRefNum->setFocus();
}

// Paints the focused box and selects its text so that typing replaces it. The receipt number is
// left unselected. The event always goes on to the base class, so the box still does its own focus
// handling.
bool frmReceiptUpdate::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        ui::FocusColour::paint(box, true);
        if (box != txtRefNum) box->selectAll();
    }
    if (box && event->type() == QEvent::FocusOut) ui::FocusColour::paint(box, false);
    return QDialog::eventFilter(watched, event);
}

// Emptying receiptUserID_ is what marks the window as having no receipt; the date check and the
// save both test it. The four fields must be cleared with the boxes, or the next receipt would be
// checked against the last one's cashier and date. The reason is not in the list and stays.
void frmReceiptUpdate::ClearReceiptUpdate() {
    for (QLineEdit* e : {txtRefNum, txtAmount, txtPaymentFrom, txtCashierName, txtPrincipalOR, txtCutOffDate, txtBatch,
                         txtRemitDate, txtNewPrincipalOR, txtNewCollectionDate, txtNewRemitDate, txtNewBatch})
        e->clear();
    receiptUserID_.clear();
    receiptShift_.clear();
    newPrincipalDate_.clear();
    principalToOpen_.clear();
    txtRefNum->setFocus();
}

// Reads the receipt and refills both sides of the window, so running it again puts the new side
// back to what is on file. On a database fault the boxes and fields keep their former content and
// the focus stays.
bool frmReceiptUpdate::txtRefNum_Validate() {
    QString number = ReceiptInfoUpdate::Normalized(txtRefNum->text());
    ReceiptInfoUpdate::Receipt r;
    try {
        // The wait cursor belongs to the try block and has ended by the time the handler shows its
        // error box.
        ui::WaitCursor wait;
        // The receipt as it is on file, whatever way its number was typed.
        number = receipts::ReceiptNumberOnFile(session::Current().Db, number);
        r = ReceiptInfoUpdate::Lookup(session::Current().Db, number);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    if (!r.found) {
        // Nothing of a receipt shown before stays to be saved under this number.
        ClearReceiptUpdate();
        // The clearing emptied this box as well; the number is put back so that the user can
        // correct it instead of typing it anew.
        txtRefNum->setText(number);
        ui::MsgBox(number + QStringLiteral(" is not found on file."), ui::vbInformation);
        return false;
    }
    txtRefNum->setText(r.refNum);
    txtPaymentFrom->setText(r.paymentFrom);
    txtCutOffDate->setText(r.cutOffDate);
    receiptUserID_ = r.userID;
    receiptShift_ = r.shift;
    // The new side starts as a copy of the original, so the date it stands for is the receipt's
    // own. Leaving the date box unchanged then needs no search for a principal OR.
    newPrincipalDate_ = r.cutOffDate;
    principalToOpen_.clear();
    txtCashierName->setText(GetEmployeeName(r.userID));
    txtPrincipalOR->setText(r.principalOR);
    txtBatch->setText(r.batch);
    txtAmount->setText(rt::FormatNumber(r.amount.ToDouble()));
    txtRemitDate->setText(r.remitDate);
    txtNewPrincipalOR->setText(r.principalOR);
    txtNewBatch->setText(r.batch);
    txtNewCollectionDate->setText(r.cutOffDate);
    txtNewRemitDate->setText(r.remitDate);
    return true;
}

bool frmReceiptUpdate::txtNewPrincipalOR_Validate() {
    const QString principal = txtNewPrincipalOR->text().trimmed();
    // The receipt's present principal OR is accepted without a look-up, since it came from the
    // file with the receipt.
    if (principal == txtPrincipalOR->text().trimmed()) return true;
    // A number named for opening is not on file until the save, so a look-up would refuse it as
    // not found. It passes here as long as the box still holds it, in capitals or not.
    if (!principalToOpen_.isEmpty() && principal.compare(principalToOpen_, Qt::CaseInsensitive) == 0) return true;
    const auto p = LookUpPrincipalOR(principal);
    if (!p) return false;
    if (!p->found) {
        ui::MsgBox(QStringLiteral("The Principal OR entered is not found on file."), ui::vbInformation);
        return false;
    }
    // A receipt may move only to a principal OR of its own cashier. The user IDs are compared
    // without regard to case.
    if (p->userID.compare(receiptUserID_, Qt::CaseInsensitive) != 0) {
        ui::MsgBox(AssignedToAnother(p->userID), ui::vbInformation);
        return false;
    }
    txtNewCollectionDate->setText(p->reportDate);
    txtNewRemitDate->setText(p->remitDate);
    // The date now comes from the principal OR. Recording it here lets the date check accept that
    // date at once, and a number waiting to be opened is dropped because one on file has taken its
    // place.
    newPrincipalDate_ = p->reportDate;
    principalToOpen_.clear();
    return true;
}

// Turns a typed date into a principal OR of the cashier for that day: one is taken, several are
// asked about, and none leads to a number to be opened. The fields and the new boxes change only
// after every question and look-up has succeeded, so a refusal leaves the earlier principal OR in
// place.
bool frmReceiptUpdate::txtNewCollectionDate_Validate() {
    if (receiptUserID_.isEmpty()) return true;  // no receipt on display: the save refuses
    const QString typed = txtNewCollectionDate->text().trimmed();
    // Text that does not fit the pattern and days that do not exist both give an invalid date:
    // 02/30/2024 is refused here.
    const QDate day = QDate::fromString(typed, QStringLiteral("MM/dd/yyyy"));
    if (!day.isValid()) {
        ui::MsgBox(QStringLiteral("Please enter the new collection date as MM/DD/YYYY."), ui::vbInformation);
        return false;
    }
    const QString dayText = day.toString(QStringLiteral("MM/dd/yyyy"));
    txtNewCollectionDate->setText(dayText);
    // Both texts have the form MM/dd/yyyy, so comparing them compares the days. With
    // newPrincipalDate_ at 03/15/2024, typing 03/15/2024 ends here and typing 03/16/2024 goes on
    // to the search.
    if (dayText == newPrincipalDate_) return true;

    // The receipt goes under a principal OR of its cashier for the date typed.
    QStringList principals;
    try {
        principals = ReceiptInfoUpdate::PrincipalORsOfDay(session::Current().Db, receiptUserID_, day);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    const QString cashier = GetEmployeeName(receiptUserID_);
    QString principal;
    if (principals.size() == 1) {
        principal = principals.front();
    } else if (principals.size() > 1) {
        // The first number found is offered as the default. An empty answer keeps the focus in the
        // date box, and an answer outside the list is refused, so the receipt cannot land under
        // another day's principal OR.
        principal = ui::InputBox(cashier + QStringLiteral(" has more than one principal OR for ") + dayText +
                                     QStringLiteral(": ") + principals.join(QStringLiteral(", ")) +
                                     QStringLiteral(".\n\nPrincipal OR to file the receipt under:"),
                                 QStringLiteral("Principal OR"), principals.front())
                        .trimmed()
                        .toUpper();
        if (principal.isEmpty()) return false;
        if (!principals.contains(principal, Qt::CaseInsensitive)) {
            ui::MsgBox(principal + QStringLiteral(" is not a principal OR of ") + cashier + QStringLiteral(" for ") +
                           dayText + QLatin1Char('.'),
                       ui::vbInformation);
            return false;
        }
    } else {
        principal = ui::InputBox(cashier + QStringLiteral(" has no principal OR for ") + dayText +
                                     QStringLiteral(".\n\nPrincipal OR to open for that date:"),
                                 QStringLiteral("Principal OR"))
                        .trimmed()
                        .toUpper();
        if (principal.isEmpty()) return false;
        // A number to be opened must not be on file at all. If it is, the message tells whether
        // another cashier has it or this cashier has it for a different date.
        const auto onFile = LookUpPrincipalOR(principal);
        if (!onFile) return false;
        if (onFile->found) {
            ui::MsgBox(onFile->userID.compare(receiptUserID_, Qt::CaseInsensitive) != 0
                           ? AssignedToAnother(onFile->userID)
                           : principal + QStringLiteral(" is the principal OR of ") + onFile->reportDate +
                                 QLatin1Char('.'),
                       ui::vbInformation);
            return false;
        }
        txtNewPrincipalOR->setText(principal);
        // A principal OR still to be opened has no remit date on file, so the day after the
        // collection date is shown: 03/31/2024 gives 04/01/2024.
        txtNewRemitDate->setText(day.addDays(1).toString(QStringLiteral("MM/dd/yyyy")));
        newPrincipalDate_ = dayText;
        // Nothing is written yet. The number is only remembered, and the save passes it on as one
        // to open.
        principalToOpen_ = principal;
        return true;
    }
    // The search by day gave only numbers; this look-up brings the remit date that goes with the
    // one chosen.
    const auto p = LookUpPrincipalOR(principal);
    if (!p) return false;
    txtNewPrincipalOR->setText(principal);
    txtNewRemitDate->setText(p->remitDate);
    newPrincipalDate_ = dayText;
    principalToOpen_.clear();
    return true;
}

// The trimmed text is written back before any way out, so even a box left by Shift+Tab holds "1"
// and not " 1 ".
bool frmReceiptUpdate::txtNewBatch_Validate() {
    txtNewBatch->setText(txtNewBatch->text().trimmed());
    // Going back (Shift+Tab) checks nothing: the save checks the batch again before it takes it.
    if (ui::FocusGuard::leavingBackwards()) return true;
    if (txtNewBatch->text() == QLatin1String("1") || txtNewBatch->text() == QLatin1String("2")) return true;
    ui::MsgBox(QStringLiteral("Valid values for Batch are 1 and 2 only."), ui::vbExclamation);
    return false;
}

void frmReceiptUpdate::cmdSave_Click() {
    // A batch left by Shift+Tab was not checked: it is checked as its box checks it, and a
    // refusal leaves the focus in the box.
    if (!receiptUserID_.isEmpty() && !txtNewBatch_Validate()) {
        txtNewBatch->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (txtRemarks->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please input reason for update before proceeding!"), ui::vbCritical,
                   QStringLiteral("Important!"));
        return;
    }
    ReceiptInfoUpdate::Update u;
    // A number that was not found still stands in its box, but no cashier is kept for it. The
    // empty refNum marks that case, so the update is never built for a receipt that was not
    // loaded.
    u.refNum = receiptUserID_.isEmpty() ? QString() : txtRefNum->text().trimmed();
    u.origDate = txtCutOffDate->text();
    u.newDate = txtNewCollectionDate->text().trimmed();
    u.principalOR = txtNewPrincipalOR->text().trimmed();
    u.origPrincipalOR = txtPrincipalOR->text().trimmed();
    u.batch = txtNewBatch->text().trimmed();
    u.reason = txtRemarks->text();
    u.employeeCode = corrections::CurrentEmployeeCode();
    // The user may have typed another principal OR after naming one to open. The flag is set only
    // while the box still holds the named number, so a number given up is not opened.
    u.openPrincipalOR = !principalToOpen_.isEmpty() && u.principalOR.compare(principalToOpen_, Qt::CaseInsensitive) == 0;
    u.cashier = receiptUserID_;
    u.shift = receiptShift_;
    const QString refusal = ReceiptInfoUpdate::Refusal(u);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbInformation);
        return;
    }
    try {
        // Cancellation is read from the file at the moment of saving, because the receipt may have
        // been cancelled while the window was open.
        if (ReceiptInfoUpdate::IsReceiptCancelled(session::Current().Db, u.refNum)) {
            ui::MsgBox(QStringLiteral("You cannot update receipt that is already been revoked!"), ui::vbInformation,
                       QStringLiteral("Information!"));
            return;
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    // The access code is asked for last, when nothing else stands against the update. A missing
    // askAccessCode callback counts the same as an empty answer, and both refuse the save.
    if (session::Current().site.Is("AZU")) {
        u.supervisorID = services_.askAccessCode ? services_.askAccessCode().trimmed() : QString();
        if (u.supervisorID.isEmpty()) {
            ui::MsgBox(QStringLiteral("You are not allowed to use this option. Please contact MIS Department!"),
                       ui::vbCritical, QStringLiteral("Important!"));
            return;
        }
    }
    const corrections::CorrectionOutcome outcome =
        corrections::PostOnOwnConnection([&u](db::Connection& own) { return ReceiptInfoUpdate::Save(u, own); });
    if (!outcome.committed) {
        // After a failed save the boxes and fields stay as they are, so the user can try again
        // without typing the entry anew.
        ui::DbErrorBox(db::DbError(outcome.error));
        return;
    }
    ui::MsgBox(QStringLiteral("Receipt information has already been updated."), ui::vbInformation);
    ClearReceiptUpdate();
}

// The question depends on the number box alone, so it comes up for a receipt merely looked at too.
// After a save the box is empty and the window closes without asking. An answer other than Yes
// keeps it open.
void frmReceiptUpdate::cmdClose_Click() {
    if (!txtRefNum->text().trimmed().isEmpty() &&
        ui::MsgBox(QStringLiteral("Do you want to abandon the changes entered on this receipt?"), ui::vbQuestion | ui::vbYesNo) !=
            ui::vbYes)
        return;
    reject();
}
