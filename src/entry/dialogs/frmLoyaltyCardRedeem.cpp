#include "entry/dialogs/frmLoyaltyCardRedeem.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/dialogs/DialogServices.h"
#include "entry/dialogs/LoyaltyCards.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const rt::Currency kMostPointsPerTransaction = rt::Currency::FromCents(5'000'000);

rt::Currency ValueOf(const QLineEdit* box) { return entry::ParseAmount(box->text()); }

QLineEdit* ShownOnly(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

}  // namespace

frmLoyaltyCardRedeem::frmLoyaltyCardRedeem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoyaltyCardRedeem"));
    setWindowTitle(QStringLiteral("Loyalty Card"));

    chkWithCard = new QCheckBox(QStringLiteral("With Loyalty Card"), this);
    chkWithCard->setObjectName(QStringLiteral("chkWithCard"));
    txtCardNo = new QLineEdit(this);
    txtCardNo->setObjectName(QStringLiteral("txtCardNo"));
    txtCardHolder = ShownOnly("txtCardHolder", this);
    txtCardHolder->setMinimumWidth(260);
    txtPoints = ShownOnly("txtPoints", this);
    txtChargeSlip = ShownOnly("txtChargeSlip", this);
    txtAmount = new QLineEdit(this);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    for (QLineEdit* b : {txtPoints, txtChargeSlip, txtAmount}) b->setAlignment(Qt::AlignRight);

    auto* form = new QFormLayout;
    form->addRow(chkWithCard);
    form->addRow(QStringLiteral("Card No.:"), txtCardNo);
    form->addRow(QStringLiteral("Card Holder:"), txtCardHolder);
    form->addRow(QStringLiteral("Redeemable Points:"), txtPoints);
    form->addRow(QStringLiteral("Charge Slip Amount:"), txtChargeSlip);
    form->addRow(QStringLiteral("Points to Apply:"), txtAmount);

    cmdAccept = new QPushButton(QStringLiteral("&Accept"), this);
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdReject = new QPushButton(QStringLiteral("&Reject"), this);
    cmdReject->setObjectName(QStringLiteral("cmdReject"));
    for (QPushButton* b : {cmdAccept, cmdReject}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdReject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(chkWithCard, txtCardNo);
    setTabOrder(txtCardNo, txtAmount);
    setTabOrder(txtAmount, cmdAccept);
    setTabOrder(cmdAccept, cmdReject);

    ui::EnterMovesFocus::install(this);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtCardNo, [this] { return txtCardNo_Validate(); });
    // Going back (Shift+Tab) checks nothing: Accept checks the points again before it takes them.
    guard->guardForward(txtAmount, [this] { return txtAmount_Validate(); });
    ui::FocusGuard::setCausesValidation(cmdReject, false);
    txtAmount->installEventFilter(this);

    connect(chkWithCard, &QCheckBox::toggled, txtCardNo, &QWidget::setEnabled);
    loyalty::TickWithCardAsTyped(chkWithCard, txtCardNo);
    // Points typed over a proposal are the cashier's own.
    connect(txtAmount, &QLineEdit::textChanged, this, [this] {
        if (!proposing_) unseenProposal_ = false;
    });
    connect(cmdAccept, &QPushButton::clicked, this, &frmLoyaltyCardRedeem::cmdAccept_Click);
    connect(cmdReject, &QPushButton::clicked, this, &frmLoyaltyCardRedeem::reject);
}

frmLoyaltyCardRedeem& frmLoyaltyCardRedeem::Instance() {
    static frmLoyaltyCardRedeem* instance = new frmLoyaltyCardRedeem;
    return *instance;
}

bool frmLoyaltyCardRedeem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAmount && event->type() == QEvent::FocusIn) {
        // The points the box proposes are before the cashier's eyes.
        unseenProposal_ = false;
        QTimer::singleShot(0, txtAmount, [box = txtAmount] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void frmLoyaltyCardRedeem::Show() {
    Accepted = false;
    unseenProposal_ = false;
    lookedUpCard_.clear();
    for (QLineEdit* b : {txtCardNo, txtCardHolder, txtPoints}) b->clear();
    txtChargeSlip->setText(entry::DisplayAmount(ChargeSlip));
    txtAmount->setText(entry::DisplayAmount(Amount));
    chkWithCard->setChecked(!CardNo.isEmpty());
    txtCardNo->setEnabled(true);
    setWindowTitle(LoyaltyCode == QLatin1String("DL") ? QStringLiteral("Doctors' Loyalty Program")
                                                       : QStringLiteral("Loyalty Card"));
    // The focus opens where the cashier types, the card number (digits typed on the check box
    // were lost).
    txtCardNo->setFocus();
    ui::ExecModal(*this);
}

bool frmLoyaltyCardRedeem::txtCardNo_Validate() {
    const std::optional<loyalty::CardLookup> found = loyalty::ShowCardLookup(txtCardHolder, [this] {
        db::Connection db = entrydialogs::SharedConnection();
        return LoyaltyCode == QLatin1String("VR") ? loyalty::LoadPatientCardPoints(db, txtCardNo->text(), UsedPoints)
                                                  : loyalty::LoadDoctorCardPoints(db, txtCardNo->text(), UsedPoints);
    });
    if (!found) {
        lookedUpCard_.clear();
        return false;
    }
    if (!found->redeemable) return true;  // no card number: nothing looked up
    lookedUpCard_ = txtCardNo->text();
    txtPoints->setText(loyalty::RedeemablePointsText(*found->redeemable));
    const rt::Currency s = ValueOf(txtChargeSlip);
    const rt::Currency r = ValueOf(txtPoints);
    // A card without points to redeem (a balance below zero included) proposes nothing.
    const QString proposal = r <= rt::Currency() ? QStringLiteral("0")
                             : s >= r            ? txtPoints->text()
                                                 : loyalty::WholePoints(s).Text();
    if (proposal != txtAmount->text()) {
        proposing_ = true;
        txtAmount->setText(proposal);
        proposing_ = false;
        unseenProposal_ = !txtAmount->hasFocus();
    }
    return true;
}

bool frmLoyaltyCardRedeem::txtAmount_Validate() {
    const rt::Currency s = ValueOf(txtChargeSlip);
    const rt::Currency r = ValueOf(txtPoints);
    // Points are an amount of the card's: never below zero (a negative number of points
    // would credit the card while the patient is charged).
    const entry::AmountReading typed = entry::ReadAmount(txtAmount->text(), entry::AmountSign::NotNegative);
    if (!typed.ok) {
        ui::MsgBox(QStringLiteral("Points to apply: ") + typed.message, ui::vbExclamation);
        return false;
    }
    const rt::Currency p = typed.value;
    QString refusal;
    if (s < r) {
        if (p > s) refusal = QStringLiteral("Points to apply must be less than or equal to the amount of charge slip.");
    } else if (p > r) {
        refusal = QStringLiteral("Points to apply must be less than or equal to the redeemable points.");
    }
    if (refusal.isEmpty() && p > kMostPointsPerTransaction)
        refusal = QStringLiteral("Card holder can only redeem 50,000 points per transaction.");
    if (refusal.isEmpty()) return true;
    ui::MsgBox(refusal, ui::vbExclamation);
    return false;
}

void frmLoyaltyCardRedeem::cmdAccept_Click() {
    if (!chkWithCard->isChecked()) {
        Accepted = false;
        CardNo.clear();
        Amount = {};
        accept();
        return;
    }
    if (txtCardNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the card number."), ui::vbExclamation);
        return;
    }
    // A card number changed since its look-up is looked up again: the points go to the card
    // on file, with the points it holds.
    if (txtCardNo->text() != lookedUpCard_ && !txtCardNo_Validate()) {
        txtCardNo->setFocus();
        return;
    }
    // A look-up that proposed other points as this Accept was pressed (a card typed over and
    // Alt+A at once): the dialog stays open on them, so that what is accepted is what was shown.
    if (unseenProposal_) {
        txtAmount->setFocus();
        return;
    }
    // The points are put to their limits again, so that a proposal taken from the card box is
    // held to 50,000 as well.
    if (!txtAmount_Validate()) {
        txtAmount->setFocus();
        return;
    }
    Accepted = true;
    CardNo = txtCardNo->text();
    Amount = ValueOf(txtAmount);
    accept();
}

void frmLoyaltyCardRedeem::reject() {
    Accepted = false;
    Amount = {};
    QDialog::reject();
}
