/*
 * Looks up one card transaction and cancels or adjusts it, with a reason and an access code.
 * txtSearch_Validate fills the display, enables both action buttons and sets loaded_, the number
 * the window then acts on. cmdCancel_Click first settles an earlier correction held in readBack_,
 * then checks number, reason, rights, confirmation and access code, and posts loaded_ rather than
 * the text in the box. The lookup hangs on focus: leaving the number box forward runs it, so Enter
 * and the search button work by moving the focus.
 */
#include "corrections/frmCardCancel.h"

#include "corrections/CardCancellation.h"
#include "corrections/CorrectionWidgets.h"
#include "corrections/ReceiptInquiry.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using corrections::CardCancellation;

// Creates the widgets first and wires the focus rules after, since the tab order and the guard
// need the finished controls. The order of an earlier correction's settling matters too: it comes
// last, when the window is complete.
frmCardCancel::frmCardCancel(corrections::CorrectionServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("frmCardCancel"));
    setWindowTitle(QStringLiteral("Card Transaction Maintenance"));
    resize(640, 500);

    auto* title = corrections::TitleLabel(this, QStringLiteral("Card Transaction Cancellation / Adjustment"));
    title->setObjectName(QStringLiteral("lblTitle"));

    auto box = [this](const char* name, bool readOnly) { return corrections::FieldBox(this, name, readOnly); };
    txtSearch = box("txtSearch", false);
    ui::KeyFilter::apply(txtSearch, ui::KeyRules::Upper());
    cmdSearch = new QPushButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // In a dialog an auto-default button can be pressed by Enter from another field; this one has
    // to stay out of that.
    cmdSearch->setAutoDefault(false);
    txtCutOffDate = box("txtCutOffDate", true);
    txtReceivedFrom = box("txtReceivedFrom", true);
    txtCardType = box("txtCardType", true);

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Trans. #"), this), 0, 0);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(txtSearch, 1);
    numberRow->addWidget(cmdSearch);
    header->addLayout(numberRow, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Trans. Date"), this), 0, 2);
    header->addWidget(txtCutOffDate, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Received From"), this), 1, 0);
    header->addWidget(txtReceivedFrom, 1, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Card Type"), this), 2, 0);
    header->addWidget(txtCardType, 2, 1);

    fraReceiptDetails = new QGroupBox(QStringLiteral("Receipt Details"), this);
    fraReceiptDetails->setObjectName(QStringLiteral("fraReceiptDetails"));
    lvwDetails = corrections::ReportList(fraReceiptDetails, "lvwDetails",
                                         {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Amount")});
    lvwDetails->setColumnWidth(0, 110);
    lvwDetails->setColumnWidth(1, 330);
    // The lines are read, not typed: reached by Tab after the buttons (Shift+Tab from the
    // number), so that Enter from the number still goes to the reason.
    lvwDetails->setFocusPolicy(Qt::TabFocus);
    (new QVBoxLayout(fraReceiptDetails))->addWidget(lvwDetails);

    txtReason = box("txtReason", false);
    auto* reasonRow = new QHBoxLayout;
    reasonRow->addWidget(new QLabel(QStringLiteral("Reason"), this));
    reasonRow->addWidget(txtReason, 1);

    // "Cancel" and "Close" were both marked C, so Alt+C only moved the focus between them: C
    // stays Close's (the window's way out), and the cancellation takes N.
    auto* buttons = corrections::CancelAdjustButtons(this, QStringLiteral("Ca&ncel"), cmdCancel, cmdClose,
                                        [this](int index) { cmdCancel_Click(index); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(header);
    layout->addWidget(fraReceiptDetails, 1);
    layout->addLayout(reasonRow);
    layout->addLayout(buttons);

    // Each call places its second widget right after its first, so the chain has to be kept in
    // this order: number, reason, the two actions, Close, lines.
    setTabOrder(txtSearch, txtReason);
    setTabOrder(txtReason, cmdCancel[0]);
    setTabOrder(cmdCancel[0], cmdCancel[1]);
    setTabOrder(cmdCancel[1], cmdClose);
    setTabOrder(cmdClose, lvwDetails);

    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    // Going back past the number looks nothing up (Cancel and Adjust check a changed number).
    guard->guardForward(txtSearch, [this] { return txtSearch_Validate(); });
    // Close has to work with a wrong or unfinished number in the box, so going to it does not run
    // the lookup.
    ui::FocusGuard::setCausesValidation(cmdClose, false);
    txtSearch->installEventFilter(this);
    // With the focus still in the box, moving on runs the check through the guard; calling it here
    // as well would look the number up twice. With the focus elsewhere nothing would trigger it,
    // so it is called directly.
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        if (txtSearch->hasFocus()) focusNextChild();
        else txtSearch_Validate();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    txtSearch->setFocus();
    // A correction kept by a window closed since, or an earlier run, is read back now.
    corrections::SettleCorrectionOnOpen(readBack_);
}

// Returning true uses up the Enter, so the dialog does not act on it as well. Other events go on
// to QDialog.
bool frmCardCancel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && corrections::IsLookupBoxEnter(txtSearch, event)) {
        focusNextChild();  // Enter moves on, which runs the check
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Empties loaded_ and disables the buttons together with the display, so no action is left open on
// a transaction no longer shown. The number typed and the reason stay.
void frmCardCancel::ClearDisplay() {
    loaded_.clear();
    cmdCancel[0]->setEnabled(false);
    cmdCancel[1]->setEnabled(false);
    txtCutOffDate->clear();
    txtReceivedFrom->clear();
    txtCardType->clear();
    lvwDetails->clear();
    fraReceiptDetails->setTitle(QStringLiteral("Receipt Details"));
}

// True lets the focus move on, false holds it. The normalized number is written back into the box,
// so the user sees what was looked up.
bool frmCardCancel::txtSearch_Validate() {
    const QString number = corrections::NormalizedCardNumber(txtSearch->text());
    if (number != txtSearch->text()) txtSearch->setText(number);
    // The transaction already shown is not read again. An empty number with nothing loaded also
    // passes here, which is why cmdCancel_Click tests loaded_ for itself.
    if (number == loaded_) return true;
    CardCancellation::Header header;
    try {
        ui::WaitCursor wait;
        header = CardCancellation::LoadHeader(session::Current().Db, number);
    } catch (const db::DbError& e) {
        // The old display and loaded_ are kept after a failed read. The box now differs from
        // loaded_, so a click on an action runs the check again before anything is posted.
        ui::DbErrorBox(e);
        return false;
    }
    // From here a refusal leaves the window empty with both actions disabled, not showing the
    // former transaction beside a refused number.
    ClearDisplay();
    // Gives back false, so a refusal can be shown and returned in one statement, with the number
    // selected for typing over.
    auto refuse = [this](const QString& message, int icon) {
        ui::MsgBox(message, ui::vbOKOnly | icon);
        txtSearch->setFocus();
        txtSearch->selectAll();
        return false;
    };
    if (!header.onFile) return refuse(QStringLiteral("This transaction is not on file."), ui::vbInformation);
    if (header.status.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("This transaction has already been cancelled."), ui::vbExclamation);
    // A transaction without a valid date leaves the box blank, as ClearDisplay left it.
    if (header.transDate.isValid()) txtCutOffDate->setText(corrections::GeneralDateText(header.transDate));
    txtReceivedFrom->setText(header.paymentFrom);
    txtCardType->setText(header.card);
    ShowReceiptDetails(number);
    loaded_ = number;
    cmdCancel[0]->setEnabled(true);
    cmdCancel[1]->setEnabled(true);
    return true;
}

// Reports a database error itself and returns normally. The lines are for display, so the
// transaction still counts as loaded and can be acted on without them.
void frmCardCancel::ShowReceiptDetails(const QString& number) {
    if (number.isEmpty()) return;
    try {
        const auto lines = corrections::ReceiptInquiry::Details(session::Current().Db, number);
        fraReceiptDetails->setTitle(QStringLiteral("Receipt Details: ") + number);
        corrections::ShowLines(lvwDetails, lines);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}

// Index 0 cancels and index 1 adjusts. The checks that need no one else come first, so a
// supervisor is asked for a code when just the posting is left to do.
void frmCardCancel::cmdCancel_Click(int index) {
    // A posting whose commit's answer was lost is looked up before anything is posted again.
    corrections::CorrectionOutcome earlier;
    switch (corrections::SettleEarlierCorrection(readBack_, earlier)) {
    case entry::SaveEnd::Nothing: break;
    // These two keep the window open and post nothing in this click; the two below close it,
    // because the earlier correction is on file.
    case entry::SaveEnd::NumberTaken:
    case entry::SaveEnd::Stays: return;
    case entry::SaveEnd::SavedElsewhere:
    case entry::SaveEnd::Saved: accept(); return;
    }
    // A number typed but not yet checked (a shortcut key leaves the focus in the box).
    if (corrections::NormalizedCardNumber(txtSearch->text()) != loaded_ && !txtSearch_Validate()) return;
    // Reached with an empty box, which passes the check above without loading anything.
    if (loaded_.isEmpty()) return;
    const auto action = index == 1 ? CardCancellation::Adjust : CardCancellation::Cancel;
    if (txtReason->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please provide Reason for the cancellation."), ui::vbInformation);
        txtReason->setFocus();
        return;
    }
    // Without a rights service the text is empty and the action is refused.
    const QString rights = services_.userRights ? services_.userRights() : QString();
    if (!rights.contains(QLatin1Char('S'))) {
        ui::MsgBox(QStringLiteral("Sorry you are not authorized to adjust/cancel card transactions!"), ui::vbInformation);
        return;
    }
    // The second button, No, is the default, so a stray Enter does not post. Any answer but Yes
    // ends here.
    if (ui::MsgBox(QStringLiteral("This will ") + (index == 1 ? QStringLiteral("ADJUST") : QStringLiteral("CANCEL")) +
                       QStringLiteral(" the receipt. Do you want to proceed?"),
                   ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2) != ui::vbYes)
        return;
    // A code refused is said by the access-code box itself, and a box cancelled is the
    // cashier's own answer: nothing more is said (a second refusal followed the box's).
    const QString supervisor = services_.askAccessCode ? services_.askAccessCode().trimmed() : QString();
    // A missing access-code service gives an empty code too, so nothing is posted without one.
    if (supervisor.isEmpty()) return;

    // Takes the number from loaded_, the one whose details were shown, and the reason as typed,
    // untrimmed.
    CardCancellation::Posting p;
    p.action = action;
    p.number = loaded_;
    p.reason = txtReason->text();
    p.supervisorID = supervisor;
    p.employeeCode = corrections::CurrentEmployeeCode();
    p.collectionDate = session::Current().CollectionDate;
    // Stops a second click on the same action while the posting runs.
    cmdCancel[index]->setEnabled(false);
    // A commit that fails is read back by the transaction's state: closed, it is on file. Its
    // pending record is written before the commit.
    const QString what =
        (action == CardCancellation::Adjust ? QStringLiteral("The adjustment of ") : QStringLiteral("The cancellation of ")) +
        p.number;
    // The posting and the settling of a failure below share this key and the text before it, so
    // both speak of the same correction.
    const corrections::CorrectionKey key{corrections::CorrectionCheck::CardCancelled, p.number};
    const corrections::CorrectionOutcome outcome = corrections::PostKeptOnOwnConnection(
        readBack_, key, what, [&p](db::Connection& own) { return CardCancellation::Post(p, own); });
    // Not committed is not yet a failure, since the commit's answer may have been lost. When
    // settling finds the correction on file the window closes as after a success, without the
    // message below.
    if (!outcome.committed) {
        corrections::CorrectionOutcome committed;
        if (corrections::SettleFailedCorrection(outcome, readBack_, what, key, committed)) {
            accept();
            return;
        }
        // The number and the reason are still in place, so the cashier can try again.
        cmdCancel[index]->setEnabled(true);
        return;
    }
    ui::MsgBox(CardCancellation::DoneMessage(action), ui::vbInformation);
    accept();
}
