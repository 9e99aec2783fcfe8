/*
 * Takes an over deposit refund under a new receipt number: the patient, the hospital refund and a
 * fixed number of professional fee lines, each with doctor, amount and tax. Box checks run as the
 * focus leaves, but some let an empty box or a step backwards pass, so the save checks the entry
 * again before posting. Input() gathers the boxes as text, OverDepositRefund judges and posts
 * them, and FocusOn leads the user to the box a refusal is about. readBack_ carries a refund whose
 * commit is in doubt from one save to the next and must be settled before another is posted. The
 * shift's values and the next receipt number live in the shared session.
 */
#include "corrections/frmRefund.h"

#include "receipts/ReceiptOnFile.h"
#include "corrections/CorrectionWidgets.h"
#include "corrections/CashierSeries.h"

#include "common/SharedLookups.h"
#include "common/clsMain.h"
#include "common/clsRevenue.h"
#include "entry/amounts/EntryAmounts.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "receipts/clsOfficialReceipt.h"
#include "session/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using corrections::OverDepositRefund;

namespace {

// Work runs under the signed-in user's own connection when there is one, and otherwise on the
// session's shared connection.
db::Connection UserConnection() {
    const session::Session& s = session::Current();
    return s.CurrentUser ? s.CurrentUser->SQLConnection() : s.Db;
}

// An amount as the fee total shows it: plain, no grouping.
QString TotalText(rt::Currency value) { return value.RoundedAsShown().Text(); }

// An amount box's check: a number above zero, else false once the fault has been said.
bool PositiveAmountOrSay(const QString& text) {
    // An empty result covers two cases, text that is no number and a number that is too large. The
    // text is read a second time only to find out which of the two messages fits.
    const std::optional<rt::Currency> amount = corrections::OverDepositRefund::Amount(text);
    if (!amount) {
        const bool tooLarge = entry::ReadAmount(text).message == entry::AmountTooLargeMessage();
        ui::MsgBox(tooLarge ? entry::AmountTooLargeMessage() : QStringLiteral("Amount entered is not a valid number."),
                   ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    // A default Currency is zero, so both 0 and -5 are refused here.
    if (*amount <= rt::Currency()) {
        ui::MsgBox(QStringLiteral("Amount must not be equal or less than zero."), ui::vbOKOnly);
        return false;
    }
    return true;
}

}  // namespace

frmRefund::frmRefund(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRefund"));
    setWindowTitle(QStringLiteral("Over Deposit Refund"));
    resize(760, 660);
    // Boxes made with false are filled by the window itself, from the session, a look-up or a sum.
    // A disabled box also takes no focus, so its check and its colours do not come into play.
    auto box = [this](const char* name, bool enabled = true) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEnabled(enabled);
        return e;
    };
    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };

    txtRefNum = box("txtRefNum");
    txtRefNum->setMaxLength(15);
    QFont big = txtRefNum->font();
    big.setBold(true);
    big.setPointSize(12);
    txtRefNum->setFont(big);
    txtRefNum->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(255, 0, 0); background-color: rgb(255, 255, 192); }"));
    cboPaymentCode = new QComboBox(this);
    cboPaymentCode->setObjectName(QStringLiteral("cboPaymentCode"));
    cboPaymentCode->addItems({QStringLiteral("IN PATIENT BILL"), QStringLiteral("OPD BILL")});
    // No payment code is chosen at the start. The user has to pick one, because it decides which
    // patient listing is searched.
    cboPaymentCode->setCurrentIndex(-1);
    txtIDNum = box("txtIDNum");
    txtPatientName = box("txtPatientName", false);
    txtTotalHospbill = box("txtTotalHospbill", false);
    txtTotalHospbill->setAlignment(Qt::AlignRight);
    txtCollector = box("txtCollector", false);
    txtShift = box("txtShift", false);
    txtCollectionDate = box("txtCollectionDate", false);
    optBatch1 = new QRadioButton(QStringLiteral("1"), this);
    optBatch1->setObjectName(QStringLiteral("optBatch1"));
    optBatch2 = new QRadioButton(QStringLiteral("2"), this);
    optBatch2->setObjectName(QStringLiteral("optBatch2"));
    txtGrossAmount = box("txtGrossAmount");
    txtGrossAmount->setAlignment(Qt::AlignRight);
    txtPFPayment = box("txtPFPayment", false);
    txtPFPayment->setAlignment(Qt::AlignRight);
    lblAdmission = label("lblAdmission", "Admission No.");

    auto* upper = new QGridLayout;
    upper->addWidget(label("lblORNum", "OR Number"), 0, 0);
    upper->addWidget(txtRefNum, 0, 1);
    upper->addWidget(label("lblCollector", "Encoder"), 0, 2);
    upper->addWidget(txtCollector, 0, 3);
    upper->addWidget(label("lblPaymentCode", "Payment Code"), 1, 0);
    upper->addWidget(cboPaymentCode, 1, 1);
    upper->addWidget(label("lblShift", "Shift"), 1, 2);
    upper->addWidget(txtShift, 1, 3);
    upper->addWidget(lblAdmission, 2, 0);
    upper->addWidget(txtIDNum, 2, 1);
    upper->addWidget(label("lblCollectionDate", "Collection Date"), 2, 2);
    upper->addWidget(txtCollectionDate, 2, 3);
    upper->addWidget(label("lblPatient", "Patient Name"), 3, 0);
    upper->addWidget(txtPatientName, 3, 1, 1, 3);
    upper->addWidget(label("Label2", "Total Hospital Bills"), 4, 0);
    upper->addWidget(txtTotalHospbill, 4, 1);
    auto* batch = new QHBoxLayout;
    batch->addWidget(optBatch1);
    batch->addWidget(optBatch2);
    batch->addStretch(1);
    upper->addWidget(label("lblBatch", "Batch"), 4, 2);
    upper->addLayout(batch, 4, 3);
    upper->addWidget(label("Label1", "Hospital Refund"), 5, 0);
    upper->addWidget(txtGrossAmount, 5, 1);
    upper->addWidget(label("Label7", "Total PF Payment"), 6, 0);
    upper->addWidget(txtPFPayment, 6, 1);
    upper->setColumnStretch(1, 1);
    upper->setColumnStretch(3, 1);

    auto* fees = new QGroupBox(QStringLiteral("PAYMENT TO PROFESSIONAL FEE"), this);
    fees->setObjectName(QStringLiteral("Frame1"));
    auto* lines = new QGridLayout(fees);
    lines->setVerticalSpacing(2);
    lines->addWidget(label("Label3", "Doctor"), 0, 1, 1, 3);
    lines->addWidget(label("Label4", "Amount"), 0, 4);
    lines->addWidget(label("Label5", "Tax"), 0, 5);
    // Index i ties together the five controls of a line, and the checks and refusals use the same
    // index. Grid row 0 holds the headings, so line i sits in row i + 1: index 0 is shown as "1."
    // in row 1.
    for (int i = 0; i < OverDepositRefund::kLines; ++i) {
        auto* number = new QLabel(QString::number(i + 1) + QLatin1Char('.'), fees);
        number->setObjectName(QStringLiteral("Label6"));
        auto* code = new QLineEdit(fees);
        code->setObjectName(QStringLiteral("txtItemCode"));
        code->setMaximumWidth(90);
        auto* browse = new QPushButton(QStringLiteral("..."), fees);
        browse->setObjectName(QStringLiteral("cmdItemCode"));
        browse->setAutoDefault(false);
        browse->setFixedWidth(28);
        auto* name = new QLineEdit(fees);
        name->setObjectName(QStringLiteral("txtItemName"));
        name->setEnabled(false);
        auto* amount = new QLineEdit(fees);
        amount->setObjectName(QStringLiteral("txtPFAmount"));
        amount->setAlignment(Qt::AlignRight);
        amount->setMaximumWidth(110);
        auto* tax = new QLineEdit(fees);
        tax->setObjectName(QStringLiteral("txtWTax"));
        tax->setAlignment(Qt::AlignRight);
        tax->setMaximumWidth(60);
        txtItemCode.add(i, code);
        cmdItemCode.add(i, browse);
        txtItemName.add(i, name);
        txtPFAmount.add(i, amount);
        txtWTax.add(i, tax);
        lines->addWidget(number, i + 1, 0);
        lines->addWidget(code, i + 1, 1);
        lines->addWidget(browse, i + 1, 2);
        lines->addWidget(name, i + 1, 3);
        lines->addWidget(amount, i + 1, 4);
        lines->addWidget(tax, i + 1, 5);
    }
    lines->setColumnStretch(3, 1);
    lines->setRowStretch(OverDepositRefund::kLines + 1, 1);  // spare height below the last line

    cmdSaveExit = new QPushButton(QStringLiteral("&Save/Exit"), this);
    cmdSaveExit->setObjectName(QStringLiteral("cmdSaveExit"));
    cmdSaveNext = new QPushButton(QStringLiteral("Save/&Next"), this);
    cmdSaveNext->setObjectName(QStringLiteral("cmdSaveNext"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdSaveExit, cmdSaveNext, cmdCancel, cmdExit}) {
        // Without this, a QDialog would let Enter press one of these buttons while an entry is
        // being typed.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(fees, 1);
    layout->addLayout(buttons);

    // Tab order: the number, the payment code, the patient, the refund, then line by line.
    QWidget* previous = txtRefNum;
    // Links each widget behind the one named before it, so the order of the calls is the tab
    // order.
    auto next = [&](QWidget* w) {
        setTabOrder(previous, w);
        previous = w;
    };
    next(cboPaymentCode);
    next(txtIDNum);
    next(txtPatientName);
    next(txtGrossAmount);
    for (int i = 0; i < OverDepositRefund::kLines; ++i) {
        next(txtItemCode[i]);
        next(txtPFAmount[i]);
        next(txtWTax[i]);
    }
    // The browse buttons come after all the lines. Tab therefore runs from a line's tax straight
    // to the next line's doctor without stopping at "...".
    for (int i = 0; i < OverDepositRefund::kLines; ++i) next(cmdItemCode[i]);
    for (QPushButton* b : {cmdSaveExit, cmdSaveNext, cmdCancel, cmdExit}) next(b);

    // Capitals; a typed apostrophe is dropped.
    ui::KeyRules keys = ui::KeyRules::Upper();
    keys.dropped = QStringLiteral("'");
    ui::KeyFilter::install(this, keys);

    // A check that returns false holds the focus in its box. The lambdas copy i, so each one keeps
    // its own line after the loop has ended.
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtRefNum, [this] { return txtRefNum_Validate(); });
    // Going back to the receipt number needs no payment code yet.
    guard->guardForward(cboPaymentCode, [this] { return cboPaymentCode_Validate(); });
    guard->guard(txtIDNum, [this] { return txtIDNum_Validate(); });
    guard->guard(txtGrossAmount, [this] { return txtGrossAmount_Validate(); });
    for (int i = 0; i < OverDepositRefund::kLines; ++i) {
        guard->guard(txtItemCode[i], [this, i] { return txtItemCode_Validate(i); });
        guard->guard(txtPFAmount[i], [this, i] { return txtPFAmount_Validate(i); });
        guard->guard(txtWTax[i], [this, i] { return txtWTax_Validate(i); });
        connect(cmdItemCode[i], &QPushButton::clicked, this, [this, i] { cmdItemCode_Click(i); });
        // The button is there to find a doctor when the code is not known, so a wrong code in the
        // box must not stop the user from reaching it.
        ui::FocusGuard::setCausesValidation(cmdItemCode[i], false);
    }
    // Leaving by Cancel or Exit must work with a half-typed or refused value in the current box.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdCancel, cmdExit}) ui::FocusGuard::setCausesValidation(w, false);

    // findChildren sees only what exists by now, including the boxes inside the fee group. A line
    // edit created below this point would get neither the focus colours nor the Enter key
    // handling.
    for (QWidget* w : findChildren<QLineEdit*>()) w->installEventFilter(this);
    for (int i = 0; i < OverDepositRefund::kLines; ++i) cmdItemCode[i]->installEventFilter(this);
    cboPaymentCode->installEventFilter(this);

    connect(cboPaymentCode, &QComboBox::activated, this, [this] { cboPaymentCode_Choose(); });
    connect(cmdSaveExit, &QPushButton::clicked, this, [this] { Save(false); });
    connect(cmdSaveNext, &QPushButton::clicked, this, [this] { Save(true); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmRefund::ClearEntry);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    // Opening: the shift's values.
    const session::Session& s = session::Current();
    // These values come from the session and describe the shift, not the refund, which is why
    // ClearEntry leaves them standing.
    txtCollector->setText(s.CashierName);
    txtCollectionDate->setText(s.CollectionDate.toString(QStringLiteral("MM/dd/yyyy")));
    txtShift->setText(s.ShiftName);
    (s.BatchNo == QLatin1String("1") ? optBatch1 : optBatch2)->setChecked(true);
    // A correction kept by a window closed since, or an earlier run, is read back now.
    corrections::SettleCorrectionOnOpen(readBack_);
}

frmRefund::~frmRefund() = default;

// The focus is set whenever the window is shown, after the base class has done its part, so typing
// starts at the receipt number.
void frmRefund::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtRefNum->setFocus();
}

// Does two jobs for the watched widgets: it paints the focused box, and it turns Enter and the
// payment code's letters into movement through the entry. A handled key returns true and goes no
// further; the rest goes to the base class.
bool frmRefund::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The patient name, disabled boxes and the browse buttons are left out of the colouring.
    const bool colours = widget && widget != txtPatientName && widget->isEnabled() &&
                         (qobject_cast<QLineEdit*>(widget) || widget == cboPaymentCode);
    if (colours && event->type() == QEvent::FocusIn) {
        if (widget == txtRefNum) {
            // The style sheet with the pale background gives way to one with the red text alone
            // before the focus colour is painted. The caret goes to the end with nothing selected,
            // so typing adds to the number instead of replacing it.
            txtRefNum->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(255, 0, 0); }"));
            txtRefNum->deselect();
            txtRefNum->setCursorPosition(int(txtRefNum->text().size()));
        }
        ui::FocusColour::paint(widget, true);
    }
    if (colours && event->type() == QEvent::FocusOut) ui::FocusColour::paint(widget, false);
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == cboPaymentCode) {
        const QString text = key->text().toUpper();
        // Enter moves on only when a code is chosen. It is consumed in both cases, so with nothing
        // chosen the focus simply stays.
        if (enter) {
            if (cboPaymentCode->currentIndex() >= 0) cboPaymentCode_Choose();
            return true;
        }
        if (text == QLatin1String("I") || text == QLatin1String("O")) {
            cboPaymentCode->setCurrentIndex(text == QLatin1String("I") ? 0 : 1);
            cboPaymentCode_Choose();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Enter acts as Tab in the line edits and on the "..." buttons. The key is consumed, so it
    // does not press a browse button.
    if (enter) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Puts the number into its normal form and then makes sure that it is still free. This happens
// when the box is left, well before the save, so posting cannot rely on it alone.
bool frmRefund::txtRefNum_Validate() {
    const QString number = OverDepositRefund::ReceiptNumber(txtRefNum->text());
    // The text is set only when it differs, since setText would also move the caret.
    if (number != txtRefNum->text()) txtRefNum->setText(number);
    // An empty box stays empty (the save asks for it); a typed number must be free.
    if (number.isEmpty()) return true;
    try {
        // Used under any of its series' forms ("OR 12" is used when OR000012 is on file).
        if (const QStringList used = receipts::ReceiptsOnFile(UserConnection(), number); !used.isEmpty()) {
            ui::MsgBox(used.front() + QStringLiteral(" was already used."), ui::vbOKOnly | ui::vbInformation);
            return false;
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    return true;
}

// Refuses without a message: the focus just stays until a code is chosen.
bool frmRefund::cboPaymentCode_Validate() { return !cboPaymentCode->currentText().trimmed().isEmpty(); }

// A new payment code means a different patient listing, so the ID typed for the former one is
// cleared. The code is also stored in the session, where other windows can read it.
void frmRefund::cboPaymentCode_Choose() {
    const QString code = cboPaymentCode->currentText().left(1);
    txtPatientName->setEnabled(true);
    lblAdmission->setText(QStringLiteral("Admission No."));
    txtIDNum->setEnabled(true);
    txtIDNum->clear();
    session::Current().CurrentPaymentCode = code;
    // The focus moves on only if it is still in the box, so a call made from elsewhere does not
    // push the user out of another field.
    if (cboPaymentCode->hasFocus()) focusNextChild();
}

// Searches one of the two listings with whatever the ID box holds and writes the patient found
// back into the boxes. False means that there is no look-up service or that the search gave no
// patient. A DbError is not caught here; txtIDNum_Validate shows it.
bool frmRefund::LookUpPatient(bool inpatient) {
    suite::PatientSearch* lookup = session::Current().PatientLookup.get();
    if (!lookup) return false;
    if (!lookup->PatientListing(txtIDNum->text(), inpatient ? suite::PatientSearch::ListInpatients
                                                            : suite::PatientSearch::ListOutpatients))
        return false;
    // The listing searched decides which record was filled, so the same flag has to select both.
    const suite::PatientRecordType& p = inpatient ? lookup->Inpatient : lookup->Outpatient;
    txtIDNum->setText(p.IDNumber);
    txtPatientName->setText(p.LastName + QStringLiteral(", ") + p.FirstName);
    return true;
}

bool frmRefund::txtIDNum_Validate() {
    // Nothing typed: no search (the save asks for the patient).
    if (txtIDNum->text().trimmed().isEmpty()) {
        txtTotalHospbill->clear();
        return true;
    }
    const QString code = cboPaymentCode->currentText().left(1);
    // Stays true when no payment code is chosen: no listing is searched then, and the ID is
    // accepted as typed.
    bool found = true;
    try {
        if (code == QLatin1String("I")) found = LookUpPatient(true);
        else if (code == QLatin1String("O")) found = LookUpPatient(false);
        // The bill must be read after the look-up, because the look-up may have replaced the typed
        // text with the patient's full ID.
        const QString bill = SharedMain().GetPatientHospitalBill(txtIDNum->text(), QString());
        // An empty answer leaves the box empty instead of showing a zero. A bill of 1234.5 is
        // shown as 1,234.50.
        txtTotalHospbill->setText(bill.trimmed().isEmpty() ? QString()
                                                           : rt::Format(rt::Val(bill), QStringLiteral("#,##0.00")));
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    return found;
}

bool frmRefund::txtGrossAmount_Validate() {
    // Going back (Shift+Tab) checks nothing, nor does an empty box (the save asks for the refund):
    // the save checks the refund again before it takes it.
    return ui::FocusGuard::leavingBackwards() || txtGrossAmount->text().trimmed().isEmpty() ||
           PositiveAmountOrSay(txtGrossAmount->text());
}

void frmRefund::FocusOn(const corrections::RefundRefusal& refusal) {
    using Box = corrections::RefundRefusal::Box;
    // A line number outside the table falls back to the first line, so indexing the boxes below
    // stays in range: -1 gives 0.
    const int line = refusal.line >= 0 && refusal.line < OverDepositRefund::kLines ? refusal.line : 0;
    QWidget* box = nullptr;
    switch (refusal.box) {
    case Box::None: return;
    case Box::Number: box = txtRefNum; break;
    case Box::PaymentCode: box = cboPaymentCode; break;
    // A disabled ID box cannot take the keyboard. The payment code gets it instead, since choosing
    // a code enables the ID box.
    case Box::Patient: box = txtIDNum->isEnabled() ? static_cast<QWidget*>(txtIDNum) : cboPaymentCode; break;
    case Box::Refund: box = txtGrossAmount; break;
    case Box::LineAmount: box = txtPFAmount[line]; break;
    case Box::LineDoctor: box = txtItemCode[line]; break;
    case Box::LineTax: box = txtWTax[line]; break;
    }
    // The box the message is about takes the keyboard; the box left is not checked on the way
    // (the save checked the whole entry).
    const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
    box->setFocus(Qt::OtherFocusReason);
}

// Serves both the check of a code box (always false) and the "..." button (always true). False
// means that no doctor was set because of a fault, a wrong code or a closed look-up, and the line
// is then left as it was.
bool frmRefund::FillDoctor(int index, bool always) {
    QLineEdit* code = txtItemCode[index];
    // An empty code left (Tab, Enter, the save's Alt+S) looks nothing up: the line has no doctor.
    // The "..." button lists the doctors.
    if (!always && code->text().trimmed().isEmpty()) return true;
    clsRevenue revenue;
    bool found = false;
    try {
        QString criteria = code->text();
        found = revenue.ValidateDoctor(criteria);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    if (!found) {
        if (always) return false;  // the look-up closed without a doctor: the line stays
        if (code->text().isEmpty()) return true;
        ui::MsgBox(QStringLiteral("Invalid Code"), ui::vbOKOnly);
        return false;
    }
    // The code is replaced by the one on record, so it must be set before the tax query below,
    // which reads it back from the box.
    code->setText(revenue.Code());
    txtItemName[index]->setText(revenue.Exam());
    try {
        db::Recordset rs = UserConnection().Execute(QStringLiteral("Select Billing.dbo.fn_GetWithHoldingTax(") +
                                                    db::Quote(code->text()) + QStringLiteral(") as WTax"));
        // A doctor without a row gets a tax of 0. A fault in this query is shown but does not undo
        // the doctor: the line is accepted, and the tax can be typed by hand.
        txtWTax[index]->setText(rs.Eof() ? QStringLiteral("0") : rs.Text(QStringLiteral("WTax")));
        rs.Close();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    return true;
}

bool frmRefund::txtItemCode_Validate(int index) { return FillDoctor(index, false); }

void frmRefund::cmdItemCode_Click(int index) {
    // The result is not needed: with or without a doctor chosen, the focus goes back to the code
    // box of the same line.
    FillDoctor(index, true);
    txtItemCode[index]->setFocus();
}

// Adds up the amount boxes as they stand now. The doctor and the tax play no part in the sum and
// are passed empty. Lines of 1500 and 250.25 show 1750.25.
void frmRefund::ShowFeeTotal() {
    std::vector<corrections::RefundFeeLine> lines;
    for (int i = 0; i < OverDepositRefund::kLines; ++i) lines.push_back({QString(), txtPFAmount[i]->text(), QString()});
    txtPFPayment->setText(TotalText(OverDepositRefund::FeeTotal(lines)));
}

bool frmRefund::txtPFAmount_Validate(int index) {
    const QString text = txtPFAmount[index]->text();
    if (text.trimmed().isEmpty()) {
        // The total follows an emptied amount at once.
        ShowFeeTotal();
        return true;
    }
    // A refused amount returns before the sum, so the total box keeps the last accepted figure
    // until the amount is put right.
    if (!PositiveAmountOrSay(text)) return false;
    ShowFeeTotal();
    return true;
}

bool frmRefund::txtWTax_Validate(int index) {
    // Going back (Shift+Tab) checks nothing: the save checks the tax of every line it takes.
    if (ui::FocusGuard::leavingBackwards()) return true;
    if (!rt::IsNumeric(txtWTax[index]->text())) {
        ui::MsgBox(QStringLiteral("Tax entered is not a valid number."), ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    return true;
}

// Amounts and taxes stay as typed text, to be read and judged by OverDepositRefund. Empty lines
// are included as well, so position i in the list is line i on screen and a refusal's line number
// finds the right box.
corrections::OverDepositRefundInput frmRefund::Input() const {
    corrections::OverDepositRefundInput in;
    in.receiptNumber = txtRefNum->text().trimmed();
    in.paymentCode = cboPaymentCode->currentText().left(1);
    in.idNum = txtIDNum->text().trimmed();
    in.payor = txtPatientName->text();
    in.hospitalRefund = txtGrossAmount->text();
    for (int i = 0; i < OverDepositRefund::kLines; ++i)
        in.lines.push_back({txtItemCode[i]->text(), txtPFAmount[i]->text(), txtWTax[i]->text()});
    return in;
}

// Returns true when the refund is on file, whether posted now or found to have been saved before;
// the caller may then clear or close. False keeps the window and its entry. The order matters:
// settle what is pending, check the entry, fix the number, post, and only then move the session's
// counter.
bool frmRefund::SaveOverDepositRefund() {
    // A refund whose commit's answer was lost is looked up before anything is saved again.
    corrections::CorrectionOutcome earlier;
    // With nothing pending the save goes on. An earlier refund found saved ends the call as a
    // success without posting the boxes again, which would record it twice. The other two answers
    // keep the window open.
    switch (corrections::SettleEarlierCorrection(readBack_, earlier)) {
    case entry::SaveEnd::Nothing: break;
    case entry::SaveEnd::NumberTaken:
    case entry::SaveEnd::Stays: return false;
    case entry::SaveEnd::SavedElsewhere:
    case entry::SaveEnd::Saved: return true;
    }
    corrections::OverDepositRefundInput in = Input();
    // The fee total is the lines' own, whatever the box showed.
    ShowFeeTotal();
    rt::Currency credit;
    try {
        // The bill is read again from the database. The box on screen may be empty or out of date
        // by now, and the refund is measured against the credit the patient has at this moment.
        credit = OverDepositRefund::CreditBalance(SharedMain().GetPatientHospitalBill(in.idNum, QString()));
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    // This check covers the whole entry and names the box at fault, which also catches what the
    // box checks let pass.
    const corrections::RefundRefusal refusal = OverDepositRefund::Check(in, credit);
    if (refusal) {
        ui::MsgBox(refusal.text, ui::vbOKOnly | refusal.icon, refusal.title);
        FocusOn(refusal);
        return false;
    }
    session::Session& s = session::Current();
    // The number is one of the cashier's main series, written in the series' one form.
    const OverDepositRefund::SeriesNumber number = OverDepositRefund::ReadSeriesNumber(in.receiptNumber, s.ORSuffix);
    if (!number.ok) {
        ui::MsgBox(number.refusal, ui::vbOKOnly | ui::vbExclamation);
        FocusOn({number.refusal, QString(), 0, corrections::RefundRefusal::Box::Number});
        return false;
    }
    if (number.text != txtRefNum->text()) txtRefNum->setText(number.text);
    // The copy in `in` was taken before the number got its final form. It has to be replaced here,
    // because the key, the posting and the messages below all use it.
    in.receiptNumber = number.text;
    corrections::RefundContext context;
    context.employeeCode = corrections::CurrentEmployeeCode();
    context.collectionDate = s.CollectionDate;
    context.site = s.site;
    context.shiftNum = s.ShiftNum;
    context.principalOR = s.PrincipalOR;
    context.batchNo = s.BatchNo;
    context.terminal = corrections::SessionTerminal(context.employeeCode);
    // A commit that fails is read back by the refund's receipt: on file under its number,
    // written by this cashier. Its pending record is written before the commit.
    const QString what = QStringLiteral("The over deposit refund ") + in.receiptNumber;
    // Receipt number and employee code together identify the refund. Reading back by the number
    // alone could mistake another cashier's receipt for this one.
    const corrections::CorrectionKey key{corrections::CorrectionCheck::ReceiptOfCashier, in.receiptNumber, 0,
                                         context.employeeCode};
    // The lambda refers to in and context, and both outlive the call. The work runs on the
    // connection passed in, so the session's own connection takes no part in the transaction.
    const corrections::CorrectionOutcome outcome = corrections::PostKeptOnOwnConnection(
        readBack_, key, what, [&](db::Connection& own) { return OverDepositRefund::Post(in, context, own); });
    if (!outcome.committed) {
        corrections::CorrectionOutcome committed;
        // A failed commit may still have reached the database. Only when the read-back shows the
        // refund on file does this count as saved; otherwise the window keeps the entry.
        if (!corrections::SettleFailedCorrection(outcome, readBack_, what, key, committed)) return false;
        // A refund found by the read-back has used up its number like any other, so the counter
        // moves on in this branch too.
        s.NextORNumber = corrections::CounterAfterTaking(s.NextORNumber, number.number);
        return true;
    }
    // The OR window offers the number after the one the refund took.
    s.NextORNumber = corrections::CounterAfterTaking(s.NextORNumber, number.number);
    ui::MsgBox(QStringLiteral("Over Deposit Refund ") + in.receiptNumber + QStringLiteral(" has been saved."),
               ui::vbOKOnly | ui::vbInformation);
    return true;
}

// Both save buttons come here. The checks before the posting go from top to bottom, and the first
// refusal ends the save with the entry untouched.
void frmRefund::Save(bool next) {
    // An empty refund has to be stopped here, because txtGrossAmount_Validate lets an empty box
    // pass.
    if (txtGrossAmount->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please input the Total Hospital Refund."), ui::vbOKOnly | ui::vbCritical,
                   QStringLiteral("Important!"));
        return;
    }
    // A refund or a tax left by Shift+Tab was not checked: the refund, and the tax of each line
    // the save takes (one with an amount), are checked as their boxes check them, and a
    // refusal leaves the focus in the box.
    if (!txtGrossAmount_Validate()) {
        txtGrossAmount->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (int i = 0; i < OverDepositRefund::kLines; ++i) {
        // A line without an amount is skipped, so a tax filled in with a doctor does not hold up
        // the save on its own.
        if (txtPFAmount[i]->text().trimmed().isEmpty()) continue;
        if (!txtWTax_Validate(i)) {
            txtWTax[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!SaveOverDepositRefund()) return;
    // Save/Next empties the window for another refund. Save/Exit closes it with the accepted
    // result, while Exit gives the rejected one.
    if (next) ClearEntry();
    else accept();
}

void frmRefund::ClearEntry() {
    // The emptied fields are not checked as the focus goes back to the number.
    const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
    // The payment code stays chosen, so a run of refunds of one kind does not need it picked each
    // time. readBack_ is not touched either: a refund still in doubt remains to be settled by the
    // next save.
    for (QLineEdit* e : {txtTotalHospbill, txtIDNum, txtPatientName, txtRefNum, txtGrossAmount, txtPFPayment}) e->clear();
    for (int i = 0; i < OverDepositRefund::kLines; ++i)
        for (QLineEdit* e : {txtItemCode[i], txtItemName[i], txtWTax[i], txtPFAmount[i]}) e->clear();
    // The focus must move while the guard is still paused, that is, before this function returns.
    txtRefNum->setFocus();
}
