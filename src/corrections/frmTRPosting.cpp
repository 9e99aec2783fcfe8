/*
 * Posts a temporary receipt under an OR number and prints the receipt that results. Leaving the TR
 * box looks the receipt up, classifies it, fills the boxes and the grid and proposes an OR number;
 * only then does the Post button work. Posting settles any earlier posting still in doubt, checks
 * the OR number, asks for confirmation and writes on a connection of its own, while look-ups and
 * printing use the session's connection. The loaded number, lines, patient number and patient type
 * are kept as members between the check and the posting, and a failed or refused check empties
 * them together. The session's OR counter is shared state, set both by the proposal and after a
 * posting.
 */
#include "corrections/frmTRPosting.h"

#include "corrections/CashierSeries.h"
#include "platform/runtime/Clock.h"

#include "corrections/CorrectionWidgets.h"
#include "corrections/ReceiptCancellation.h"
#include "corrections/TRPosting.h"

#include "receipts/ReceiptOnFile.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/commands/StockCard.h"
#include "receipts/printing/clsReceiptPrinting.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using corrections::ReceiptCancellation;
using corrections::TRPosting;

namespace {

const QString kCaption = QStringLiteral("TR Posting");

// Copies the session's three counters and their suffixes into a struct of its own, so the proposal
// works on a copy and the session changes only where the caller writes a value back.
entry::SeriesCounters SessionCounters() {
    const session::Session& s = session::Current();
    entry::SeriesCounters c;
    c.NextORNumber = s.NextORNumber;
    c.ORSuffix = s.ORSuffix;
    c.NextVatORNumber = s.NextVatORNumber;
    c.VatORSuffix = s.VatORSuffix;
    c.NextQuenbarORNumber = s.NextQuenbarORNumber;
    c.QuenbarORSuffix = s.QuenbarORSuffix;
    return c;
}


}  // namespace

frmTRPosting::frmTRPosting(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTRPosting"));
    setWindowTitle(kCaption);
    resize(820, 500);

    auto box = [this](const char* name, bool locked) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(locked);
        // A locked box can't take the focus by Tab or by a click, so the focus moves only among
        // the boxes that can be edited, the grid and the buttons.
        if (locked) e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    fraInformation = new QGroupBox(QStringLiteral("TR Infrormation"), this);
    fraInformation->setObjectName(QStringLiteral("fraInformation"));
    txtPRNumber = box("txtPRNumber", false);
    ui::KeyFilter::apply(txtPRNumber, ui::KeyRules::Upper());
    txtReceivedFrom = box("txtReceivedFrom", true);
    txtCutOffDate = box("txtCutOffDate", true);
    txtORNumber = box("txtORNumber", false);
    ui::KeyFilter::apply(txtORNumber, ui::KeyRules::Upper());
    auto* header = new QGridLayout(fraInformation);
    header->addWidget(new QLabel(QStringLiteral("TR Number"), fraInformation), 0, 0);
    header->addWidget(txtPRNumber, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Report date"), fraInformation), 0, 2);
    header->addWidget(txtCutOffDate, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Received From"), fraInformation), 1, 0);
    header->addWidget(txtReceivedFrom, 1, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("OR Number"), fraInformation), 2, 0);
    header->addWidget(txtORNumber, 2, 1);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    fraDetails = new QGroupBox(QStringLiteral("Details"), this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    grdDetails = corrections::DetailsGrid(fraDetails);
    auto* details = new QVBoxLayout(fraDetails);
    details->addWidget(grdDetails, 1);

    auto* post = new QPushButton(QStringLiteral("&Post TR"), this);
    // Despite its name this is the Post button: it sits at index 0 of the cmdCancel array, and the
    // handler receives that index to disable and enable it.
    post->setObjectName(QStringLiteral("cmdCancel"));
    // In a QDialog an auto-default button can be pressed by Enter from another widget. With this
    // off on both buttons, Enter in a box moves the focus and doesn't post or close.
    post->setAutoDefault(false);
    // Stays disabled until a TR number has passed its check; ClearLoaded disables it again.
    post->setEnabled(false);
    cmdCancel.add(0, post);
    connect(post, &QPushButton::clicked, this, [this] { cmdCancel_Click(0); });
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(post);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraInformation);
    layout->addWidget(fraDetails, 1);
    layout->addLayout(buttons);

    setTabOrder(txtPRNumber, txtORNumber);
    setTabOrder(txtORNumber, grdDetails);
    setTabOrder(grdDetails, post);
    setTabOrder(post, cmdClose);

    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtPRNumber, [this] { return txtPRNumber_Validate(); });
    // Close is exempt from the guard, so the window can be left while the TR box holds a number
    // that fails its check.
    ui::FocusGuard::setCausesValidation(cmdClose, false);
    // The OR number typed is shown in its series' one form once it is left (the posting
    // refuses a text that is no number of the series).
    guard->guard(txtORNumber, [this] {
        const TRPosting::ORNumberReading r = TRPosting::ReadORNumber(txtORNumber->text(), session::Current().ORSuffix);
        // A text that can't be read is left as typed and the focus may still leave; only posting
        // refuses it.
        if (r.ok && r.text != txtORNumber->text()) txtORNumber->setText(r.text);
        return true;
    });
    txtPRNumber->installEventFilter(this);
    // Enter walks the OR number and the lines on to Post, as Tab does (the PR box's own Enter
    // runs its check).
    ui::EnterMovesFocus::install(this)->exclude(txtPRNumber);
    grdDetails->installEventFilter(this);
    txtPRNumber->setFocus();
    // A correction kept by a window closed since, or an earlier run, is read back now.
    corrections::SettleCorrectionOnOpen(readBack_);
}

// Drops any selection in the TR box and puts the cursor after its text, so the first key typed
// adds to the text and doesn't replace it.
void frmTRPosting::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtPRNumber->deselect();
    txtPRNumber->setCursorPosition(int(txtPRNumber->text().size()));
}

// Turns Enter in the TR box and in the grid into a move to the next widget. Returning true
// consumes the key, so neither the widget nor the dialog handles it a second time.
bool frmTRPosting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPRNumber && corrections::IsLookupBoxEnter(txtPRNumber, event)) {
        focusNextChild();  // Enter moves on, which runs the PR check
        return true;
    }
    if (watched == grdDetails && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Forgets the loaded receipt but leaves the TR box as typed, so the cashier can correct the
// number. With loaded_ empty, cmdCancel_Click has nothing to post. What is held about an earlier
// posting in doubt is not touched here.
void frmTRPosting::ClearLoaded() {
    loaded_.clear();
    lines_ = corrections::ReceiptLines{};
    idNum_.clear();
    patientType_.clear();
    txtReceivedFrom->clear();
    txtCutOffDate->clear();
    txtORNumber->clear();
    // lines_ was emptied above, so this redraws the grid without lines.
    corrections::ShowReceiptLines(grdDetails, lines_);
    cmdCancel[0]->setEnabled(false);
}

// Looks up the typed number and returns true only when its receipt is open and fully loaded. Any
// other result clears the loaded entry and returns false, which the focus guard takes as a refusal
// to leave the box. cmdCancel_Click calls it too, for a number not yet checked.
bool frmTRPosting::txtPRNumber_Validate() {
    session::Session& s = session::Current();
    try {
        ui::WaitCursor wait;
        // The PR as it is on file, whatever way its number was typed.
        const QString number = receipts::ReceiptNumberOnFile(s.Db, TRPosting::Normalized(txtPRNumber->text()));
        // Puts the number as found on file into the box. The posting later compares the box with
        // loaded_, so both must hold the same form or the check would run again.
        if (number != txtPRNumber->text()) txtPRNumber->setText(number);
        const ReceiptCancellation::Found found = ReceiptCancellation::Lookup(s.Db, number);
        const TRPosting::State state = TRPosting::Classify(found);
        if (state != TRPosting::State::Open) {
            // The old entry goes before the message is shown, so lines of a previously loaded
            // receipt never stand under a refused number. The wait cursor is released first
            // because the message box waits for the user.
            ClearLoaded();
            wait.release();
            if (state == TRPosting::State::NotOnFile)
                ui::MsgBox(TRPosting::RefusalText(state, number), ui::vbOKOnly | ui::vbInformation);
            else
                ui::MsgBox(TRPosting::RefusalText(state, number), ui::vbOKOnly | ui::vbExclamation, kCaption);
            txtPRNumber->setFocus();
            return false;
        }
        const QString patientType = ReceiptCancellation::PatientType(found.idNum);
        // The listing and the OR proposal, which can both throw, come before the first box is
        // filled, so a failure doesn't leave one receipt's header over another's lines.
        corrections::ReceiptLines lines = TRPosting::LoadListing(s.Db, number, patientType);
        entry::SeriesCounters counters = SessionCounters();
        const QString orNumber = TRPosting::ProposeORNumber(s.Db, s.site, counters);
        // Only this counter is copied back from the local copy; the session's other two counters
        // and the suffixes keep their values.
        s.NextORNumber = counters.NextORNumber;
        txtCutOffDate->setText(corrections::GeneralDateText(found.cutOff));
        txtReceivedFrom->setText(found.paymentFrom);
        idNum_ = found.idNum;
        patientType_ = patientType;
        lines_ = std::move(lines);
        corrections::ShowReceiptLines(grdDetails, lines_);
        txtORNumber->setText(orNumber);
        // Set once everything else is in place: a filled loaded_ means that the boxes, the lines
        // and the patient fields all belong to this number.
        loaded_ = number;
        cmdCancel[0]->setEnabled(true);
        return true;
    } catch (const entry::SeriesExhausted& e) {
        // Reached when no OR number can be proposed. The receipt itself may be open, but without a
        // number it can't be posted, so the entry is cleared as for a refusal.
        ClearLoaded();
        ui::MsgBox(e.Message(), ui::vbOKOnly | ui::vbExclamation, kCaption);
        txtPRNumber->setFocus();
        return false;
    } catch (const db::DbError& e) {
        ClearLoaded();
        ui::DbErrorBox(e);
        return false;
    }
}

// Posts the loaded receipt in a fixed order: check the number, settle an earlier posting, read the
// OR number, confirm, refuse on the lines, then write. Each early return leaves the window open.
// The window closes only once a posting is known to be on file, whether this one or the earlier
// one.
void frmTRPosting::cmdCancel_Click(int index) {
    // A number typed but not yet checked (a shortcut key leaves the focus in the box).
    if (txtPRNumber->text() != loaded_ && !txtPRNumber_Validate()) return;
    // Catches the empty box: it equals an empty loaded_, so the check above is skipped and there
    // is still nothing to post.
    if (loaded_.isEmpty()) return;
    // A posting whose commit's answer was lost is looked up before anything is posted again.
    corrections::CorrectionOutcome earlier;
    switch (corrections::SettleEarlierCorrection(readBack_, earlier)) {
    case entry::SaveEnd::Nothing: break;
    case entry::SaveEnd::NumberTaken:
    // The earlier posting isn't settled as saved, so nothing new is posted and the window stays
    // open with its entry.
    case entry::SaveEnd::Stays: return;
    case entry::SaveEnd::SavedElsewhere:
    case entry::SaveEnd::Saved:
        // The earlier posting did reach the file, so it is finished here under the OR number kept
        // for it, not the one now in the box: counter, print, close.
        session::Current().NextORNumber =
            session::CounterAfter(TRPosting::SeriesNumber(readBackOR_, session::Current().ORSuffix));
        PrintPosted(readBackOR_);
        accept();
        return;
    }
    session::Session& s = session::Current();
    // The OR number in its series' one form: the posting writes that form and its "already on
    // file" refusal compares it.
    const TRPosting::ORNumberReading orNumber = TRPosting::ReadORNumber(txtORNumber->text(), s.ORSuffix);
    if (!orNumber.ok) {
        ui::MsgBox(orNumber.message, ui::vbOKOnly | ui::vbExclamation, kCaption);
        txtORNumber->setFocus();
        return;
    }
    if (orNumber.text != txtORNumber->text()) txtORNumber->setText(orNumber.text);
    // The second button, No, is the default, so a stray Enter doesn't post. Any answer but Yes
    // leaves the entry as it is.
    if (ui::MsgBox(TRPosting::ConfirmText(), ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2) != ui::vbYes) return;

    TRPosting::Posting p;
    p.prNumber = loaded_;
    p.orNumber = orNumber.text;
    p.patientType = patientType_;
    p.employeeCode = corrections::CurrentEmployeeCode();
    p.collectionDate = session::Current().CollectionDate;
    p.terminal = corrections::SessionTerminal(p.employeeCode);
    // Judges the lines loaded by the check, before the posting's own connection is opened.
    const QString refusal = TRPosting::Refusal(p.prNumber, lines_);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbOKOnly | ui::vbExclamation, kCaption);
        return;
    }
    // Disabled while the posting runs so that a second click can't start another; enabled again
    // below if it fails.
    cmdCancel[index]->setEnabled(false);
    corrections::CorrectionOutcome outcome;
    {
        ui::WaitCursor wait;
        try {
            p.serverDate = StockCard::ServerTime(s.Db);
            // Falls back to the program's own clock when the server gives no valid time, so the
            // posting still carries a date.
            if (!p.serverDate.isValid()) p.serverDate = rt::Now();
            db::Connection own = corrections::OpenOwnConnection();
            // Its pending record is written before its commit.
            const entry::pending::PendingScope keep = corrections::ArmCorrection(
                readBack_, {corrections::CorrectionCheck::ReceiptPosted, p.prNumber},
                QStringLiteral("The posting of ") + p.prNumber + QStringLiteral(" to ") + p.orNumber);
            outcome = TRPosting::Post(p, own);
            own.Close();
        } catch (const db::DbError& e) {
            // A thrown error joins the path of a posting that came back uncommitted. If Close
            // throws after a commit, outcome already says committed, and the posting counts as
            // done.
            outcome.error = e.Info();
        }
    }
    if (!outcome.committed) {
        // A commit that failed is read back by the temporary receipt's state: posted, it is on
        // file under its OR, and the window goes on as after the posting.
        corrections::CorrectionOutcome committed;
        const QString pr = p.prNumber;
        if (corrections::SettleFailedCorrection(outcome, readBack_,
                                                QStringLiteral("The posting of ") + pr + QStringLiteral(" to ") + p.orNumber,
                                                {corrections::CorrectionCheck::ReceiptPosted, pr}, committed)) {
            s.NextORNumber = session::CounterAfter(TRPosting::SeriesNumber(p.orNumber, s.ORSuffix));
            PrintPosted(p.orNumber);
            accept();
            return;
        }
        // Still unanswered: the OR number is kept because the box may be changed before the next
        // attempt, which settles this posting first and needs its number to print it.
        if (readBack_.Pending()) readBackOR_ = p.orNumber;
        cmdCancel[index]->setEnabled(true);
        return;
    }
    // The counter moves on only now that the posting is on file.
    s.NextORNumber = session::CounterAfter(orNumber.number);
    // Printing comes after the commit and handles database and report errors itself, so a receipt
    // that fails to print still counts as posted and the window closes.
    PrintPosted(p.orNumber);
    accept();
}

// Prints a posted OR from what is on file, for a posting just made as well as for one settled
// later. Errors are told with a text saying the receipt is posted, so that the cashier reprints it
// and doesn't post it again.
void frmTRPosting::PrintPosted(const QString& orNumber) {
    session::Session& s = session::Current();
    const QString notPrinted = orNumber + QStringLiteral(" is posted but was not printed. Print it again from "
                                                         "Receipt Reprinting.");
    try {
        ui::WaitCursor wait;
        clsReceiptPrinting job;
        job.Connect(s.Db);
        job.SetUserID(corrections::CurrentEmployeeCode());
        TRPosting::PrintValues v;
        v.orNumber = orNumber;
        // The OR's own lines as the posting left them on file.
        v.summary = TRPosting::Summarize(ReceiptCancellation::LoadLines(s.Db, orNumber, patientType_));
        v.info = TRPosting::LoadOrInfo(s.Db, orNumber);
        // The patient number comes from the OR on file; the one kept from the check is used only
        // when that is empty.
        v.other = TRPosting::LoadPatientOtherInfo(s.Db, v.info.idNum.isEmpty() ? idNum_ : v.info.idNum);
        // Without a current user object the session's cashier name is printed.
        v.cashierName = s.CurrentUser ? s.CurrentUser->EmployeeName() : s.CashierName;
        v.employeeCode = corrections::CurrentEmployeeCode();
        v.directPrint = s.DirectPrint;
        v.printerModel = s.PrinterModel;
        TRPosting::SetPrintHeader(job, v);
        wait.release();
        job.PrintReceipt();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, notPrinted, kCaption);
    } catch (const report::ReportError& e) {
        // Told as the receipt-entry windows tell a receipt saved but not printed.
        ui::MsgBox(e.AfterKept(notPrinted), ui::vbCritical, kCaption);
    }
}
