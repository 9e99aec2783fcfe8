#include "corrections/frmORDisplay.h"
#include "platform/runtime/Clock.h"
#include "receipts/ReceiptOnFile.h"

#include "corrections/CorrectionWidgets.h"
#include "corrections/ReceiptCancellation.h"

#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/TypeAhead.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using corrections::ReceiptCancellation;

namespace {

const QString kNotAllowed = QStringLiteral("You are not allowed to use this option. Please contact MIS Department!");

// The user component's connection, which the settings and several checks read.
db::Connection UserSqlConnection() {
    const session::Session& s = session::Current();
    return s.CurrentUser ? s.CurrentUser->SQLConnection() : s.Db;
}

}  // namespace

frmORDisplay::frmORDisplay(corrections::CorrectionServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("frmORDisplay"));
    setWindowTitle(QStringLiteral("OR Cancellation"));
    resize(820, 520);

    auto label = [this](int index, const char* caption) {
        return corrections::ArrayLabel(this, lblLabel, index, caption);
    };
    auto box = [this](const char* name, bool locked) { return corrections::TextBox(this, name, locked); };

    Frame1 = new QGroupBox(QStringLiteral("Header"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtORNumber = box("txtORNumber", false);
    ui::KeyFilter::apply(txtORNumber, ui::KeyRules::Upper());
    txtReceivedFrom = box("txtReceivedFrom", true);
    txtCutOffDate = box("txtCutOffDate", true);
    auto* header = new QGridLayout(Frame1);
    header->addWidget(label(1, "OR Number"), 0, 0);
    header->addWidget(txtORNumber, 0, 1);
    header->addWidget(label(3, "Report date"), 0, 2);
    header->addWidget(txtCutOffDate, 0, 3);
    header->addWidget(label(2, "Received From"), 1, 0);
    header->addWidget(txtReceivedFrom, 1, 1, 1, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    Frame2 = new QGroupBox(QStringLiteral("Details"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    grdDetails = corrections::DetailsGrid(Frame2);
    txtReasonForORCancellation = box("txtReasonForORCancellation", false);
    auto* details = new QVBoxLayout(Frame2);
    details->addWidget(grdDetails, 1);
    auto* reasonRow = new QHBoxLayout;
    reasonRow->addWidget(label(0, "Reason for Cancellation"));
    reasonRow->addWidget(txtReasonForORCancellation, 1);
    details->addLayout(reasonRow);

    // "Cancel OR" and "Close" were both marked C, so Alt+C only moved the focus between them: C
    // stays Close's (the window's way out), and the cancellation takes O.
    auto* buttons = corrections::CancelAdjustButtons(this, QStringLiteral("Cancel &OR"), cmdCancel, cmdClose,
                                        [this](int index) { cmdCancel_Click(index); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    layout->addLayout(buttons);

    setTabOrder(txtORNumber, txtReceivedFrom);
    setTabOrder(txtReceivedFrom, txtCutOffDate);
    setTabOrder(txtCutOffDate, grdDetails);
    // The reason is asked before the cancellation is pressed: Enter from the receipt's
    // header and lines goes to the reason box, then to the buttons.
    setTabOrder(grdDetails, txtReasonForORCancellation);
    setTabOrder(txtReasonForORCancellation, cmdCancel[0]);
    setTabOrder(cmdCancel[0], cmdClose);
    setTabOrder(cmdClose, cmdCancel[1]);

    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtORNumber, [this] { return txtORNumber_Validate(); });
    ui::FocusGuard::setCausesValidation(cmdClose, false);
    txtORNumber->installEventFilter(this);
    // Enter walks the fields as Tab does (the number box's own Enter runs its check), the lines
    // included, so the reason is reached before the buttons.
    ui::EnterMovesFocus::install(this)->exclude(txtORNumber);
    grdDetails->installEventFilter(this);
    txtReceivedFrom->installEventFilter(this);
    txtCutOffDate->installEventFilter(this);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Load: the adjust button and the supervisor setting from the user's settings row.
    cmdCancel[1]->setVisible(false);
    try {
        const corrections::UserSettings settings =
            corrections::ReadUserSettings(UserSqlConnection(), corrections::CurrentEmployeeCode());
        if (settings.found) cmdCancel[1]->setVisible(settings.adjustReceipt);
        supervisorSetting_ = settings.supervisorRights;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    txtORNumber->setFocus();
    // A correction kept by a window closed since, or an earlier run, is read back now.
    corrections::SettleCorrectionOnOpen(readBack_);
}

void frmORDisplay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtORNumber->deselect();
    txtORNumber->setCursorPosition(int(txtORNumber->text().size()));
}

bool frmORDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtORNumber && corrections::IsLookupBoxEnter(txtORNumber, event)) {
        focusNextChild();  // Enter moves on, which runs the receipt check
        return true;
    }
    if ((watched == grdDetails || watched == txtReceivedFrom || watched == txtCutOffDate) &&
        event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        if (watched == grdDetails && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
        // The lines and the locked header boxes take no text: what the cashier types there (the
        // reason, typed on after the number's Enter) is the reason, and goes to its box (it used
        // to be lost).
        const QString text = press->text();
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(press->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
            txtReasonForORCancellation->setFocus(Qt::OtherFocusReason);
            txtReasonForORCancellation->end(false);
            QKeyEvent typed(QEvent::KeyPress, key, press->modifiers(), text, press->isAutoRepeat(), press->count());
            QCoreApplication::sendEvent(txtReasonForORCancellation, &typed);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmORDisplay::ClearLoaded() {
    // The reason was the loaded receipt's: the next one starts without it (a reason given
    // before any receipt was loaded waits for the one the cashier loads).
    if (!loaded_.isEmpty()) txtReasonForORCancellation->clear();
    loaded_.clear();
    lines_ = corrections::ReceiptLines{};
    txtReceivedFrom->clear();
    txtCutOffDate->clear();
    corrections::ShowReceiptLines(grdDetails, lines_);
    cmdCancel[0]->setEnabled(false);
    cmdCancel[1]->setEnabled(false);
}

QString frmORDisplay::AskAccessCode() {
    return services_.askAccessCode ? services_.askAccessCode().trimmed() : QString();
}

bool frmORDisplay::txtORNumber_Validate() {
    QString number = corrections::NormalizedReceiptNumber(txtORNumber->text());
    ReceiptCancellation::Found found;
    try {
        ui::WaitCursor wait;
        // The receipt as it is on file, whatever way its number was typed.
        number = receipts::ReceiptNumberOnFile(session::Current().Db, number);
        if (number != txtORNumber->text()) txtORNumber->setText(number);
        // Another receipt: the reason typed for the one loaded goes with it.
        if (!loaded_.isEmpty() && number != loaded_) txtReasonForORCancellation->clear();
        found = ReceiptCancellation::Lookup(session::Current().Db, number);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    const ReceiptCancellation::State state = ReceiptCancellation::Classify(found, session::Current().CollectionDate);
    QString typedAhead;
    if (state != ReceiptCancellation::State::Open) ClearLoaded();
    // A refusal's box takes no reason typed ahead of it (its space pressed OK, and the rest went
    // into the number box the focus stays in): what the cashier typed on is dropped.
    const bool refused = state == ReceiptCancellation::State::NotOnFile || state == ReceiptCancellation::State::Cancelled ||
                         state == ReceiptCancellation::State::Posted ||
                         (state == ReceiptCancellation::State::EarlierDate && !supervisorSetting_);
    if (refused) (void)ui::TypeAhead::HoldIfTyping();
    switch (state) {
    case ReceiptCancellation::State::NotOnFile:
        ui::MsgBox(ReceiptCancellation::RefusalText(state, number), ui::vbOKOnly | ui::vbInformation);
        return false;
    case ReceiptCancellation::State::Cancelled:
    case ReceiptCancellation::State::Posted:
        ui::MsgBox(ReceiptCancellation::RefusalText(state, number), ui::vbOKOnly | ui::vbExclamation,
                   QStringLiteral("OR Cancellation"));
        txtORNumber->setFocus();
        return false;
    case ReceiptCancellation::State::EarlierDate:
        if (!supervisorSetting_) {
            ui::MsgBox(ReceiptCancellation::RefusalText(state, number), ui::vbOKOnly | ui::vbInformation);
            return false;
        }
        // The reason typed straight after the number is the reason: it is kept, and the
        // question comes up once the cashier stops typing (its letters answered it, and the
        // rest went into the access code).
        typedAhead = ui::TypeAhead::Hold();
        if (ui::MsgBox(QStringLiteral("Receipt already posted. Do you want to proceed with supervisor rights?"),
                       ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2) != ui::vbYes)
            return false;
        if (AskAccessCode().isEmpty()) {
            ui::MsgBox(kNotAllowed, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Important!"));
            return false;
        }
        break;
    case ReceiptCancellation::State::Open:
        break;
    }
    LoadReceipt(number, found.cutOff, found.paymentFrom, found.idNum);
    if (loaded_.isEmpty()) return false;
    if (!typedAhead.isEmpty()) {
        // Where the cashier goes on: after the reason typed ahead.
        txtReasonForORCancellation->end(false);
        txtReasonForORCancellation->insert(typedAhead);
        txtReasonForORCancellation->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void frmORDisplay::LoadReceipt(const QString& number, const QDateTime& cutOff, const QString& payor,
                               const QString& idNum) {
    try {
        ui::WaitCursor wait;
        corrections::ReceiptLines lines =
            ReceiptCancellation::LoadListing(session::Current().Db, number, ReceiptCancellation::PatientType(idNum));
        txtCutOffDate->setText(corrections::GeneralDateText(cutOff));
        txtReceivedFrom->setText(payor);
        lines_ = std::move(lines);
        corrections::ShowReceiptLines(grdDetails, lines_);
        loaded_ = number;
        patientType_ = ReceiptCancellation::PatientType(idNum);
        cmdCancel[0]->setEnabled(true);
        cmdCancel[1]->setEnabled(true);
    } catch (const db::DbError& e) {
        ClearLoaded();
        ui::DbErrorBox(e);
    }
}

void frmORDisplay::cmdCancel_Click(int index) {
    // A posting whose commit's answer was lost is looked up before anything is posted again.
    corrections::CorrectionOutcome earlier;
    switch (corrections::SettleEarlierCorrection(readBack_, earlier)) {
    case entry::SaveEnd::Nothing: break;
    case entry::SaveEnd::NumberTaken:
    case entry::SaveEnd::Stays: return;
    case entry::SaveEnd::SavedElsewhere:
    case entry::SaveEnd::Saved: accept(); return;
    }
    // A number typed but not yet checked (a shortcut key leaves the focus in the box).
    if (corrections::NormalizedReceiptNumber(txtORNumber->text()) != loaded_ && !txtORNumber_Validate()) return;
    if (loaded_.isEmpty()) return;
    const QString number = loaded_;
    const session::Session& s = session::Current();
    const bool accessCodeFirst = s.site.isAllowCashierSuperVisorRights;
    QString supervisor;
    try {
        // 1. The hospital's rule: the access code before anything else (asked once per click).
        if (accessCodeFirst) {
            supervisor = AskAccessCode();
            if (supervisor.isEmpty()) {
                ui::MsgBox(kNotAllowed, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Important!"));
                return;
            }
        }
        // 2. The reason.
        if (txtReasonForORCancellation->text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please provide Reason for OR cancellation."), ui::vbOKOnly | ui::vbInformation);
            // The cashier goes on where the reason is typed.
            txtReasonForORCancellation->setFocus(Qt::OtherFocusReason);
            return;
        }
        // 3. Items already given back.
        if (ReceiptCancellation::IsCreditMemoReceipt(UserSqlConnection(), number)) {
            ui::MsgBox(QStringLiteral("Sorry you are not allowed to cancel the receipt. ORNumber had already been Credit Memo."),
                       ui::vbOKOnly | ui::vbCritical, QStringLiteral("Message Alert!"));
            return;
        }
        if (ReceiptCancellation::HasItemsTakenBack(UserSqlConnection(), number)) {
            ui::MsgBox(QStringLiteral("Sorry you are not allowed to cancel the receipt. Items of %1 were already adjusted "
                                      "or refunded.").arg(number),
                       ui::vbOKOnly | ui::vbCritical, QStringLiteral("Message Alert!"));
            return;
        }
        // 4. A lump-sum allocation of another amount.
        if (ReceiptCancellation::IsAllocatedReceipt(s.Db, number)) {
            ui::MsgBox(QStringLiteral("Sorry you are not allowed to adjust/cancel allocated OR Number. Please refer to "
                                      "Credit and Collection Dept. for further instructions!"),
                       ui::vbOKOnly | ui::vbInformation, QStringLiteral("Message Alert"));
            return;
        }
        // 5. An exam the department already verified.
        const int rows = lines_.GridRows();
        for (int row = 1; row < rows; ++row) {
            if (ReceiptCancellation::HasExamResult(UserSqlConnection(), lines_.Cell(row, 5), number,
                                                   lines_.Cell(row, 2), lines_.Cell(row, 13))) {
                ui::MsgBox(QStringLiteral("Exam Request is already verified!"), ui::vbOKOnly | ui::vbCritical);
                return;
            }
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    // 6. The "S" right for an official receipt.
    if (number.startsWith(QLatin1String("OR"))) {
        const QString rights = services_.userRights ? services_.userRights() : QString();
        if (!rights.contains(QLatin1Char('S'))) {
            ui::MsgBox(QStringLiteral("Sorry you are not authorized to adjust/cancel Official Receipts!"),
                       ui::vbOKOnly | ui::vbInformation);
            return;
        }
    }
    // 7. The cashier's word.
    const auto action = index == 1 ? ReceiptCancellation::Adjust : ReceiptCancellation::Cancel;
    if (ui::MsgBox(QStringLiteral("This will ") + (index == 1 ? QStringLiteral("ADJUST") : QStringLiteral("CANCEL")) +
                       QStringLiteral(" the receipt. Do you want to proceed?"),
                   ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2) != ui::vbYes)
        return;
    // 8. The supervisor's access code, unless it was asked first.
    if (!accessCodeFirst) {
        supervisor = AskAccessCode();
        if (supervisor.isEmpty()) {
            ui::MsgBox(kNotAllowed, ui::vbOKOnly | ui::vbCritical, QStringLiteral("Important!"));
            return;
        }
    }

    // 9. The posting of the receipt loaded.
    ReceiptCancellation::Posting p;
    p.action = action;
    p.number = number;
    p.reason = txtReasonForORCancellation->text();
    p.employeeCode = corrections::CurrentEmployeeCode();
    p.supervisorID = supervisor;
    p.collectorID = s.CollectorID.isEmpty() ? p.employeeCode : s.CollectorID;
    p.patientType = patientType_;
    p.allowDebitCard = s.site.IsAllowDebitCard;
    p.serverDate = rt::ToDate(s.ServerDate);
    if (!p.serverDate.isValid()) p.serverDate = rt::Now();
    p.collectionDate = s.CollectionDate;
    cmdCancel[index]->setEnabled(false);
    // A commit that fails is read back by the receipt's state: closed, it is on file. Its
    // pending record is written before the commit.
    const QString what =
        (action == ReceiptCancellation::Adjust ? QStringLiteral("The adjustment of ") : QStringLiteral("The cancellation of ")) +
        number;
    const corrections::CorrectionKey key{corrections::CorrectionCheck::ReceiptClosed, number};
    const corrections::CorrectionOutcome outcome = corrections::PostKeptOnOwnConnection(
        readBack_, key, what, [&p](db::Connection& own) { return ReceiptCancellation::Post(p, own); });
    if (!outcome.committed) {
        corrections::CorrectionOutcome committed;
        if (corrections::SettleFailedCorrection(outcome, readBack_, what, key, committed)) {
            accept();
            return;
        }
        cmdCancel[index]->setEnabled(true);
        return;
    }
    ui::MsgBox(ReceiptCancellation::DoneMessage(action), ui::vbOKOnly | ui::vbInformation);
    accept();
}
