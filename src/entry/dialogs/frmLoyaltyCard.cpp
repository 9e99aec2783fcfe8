/*
 * Asks for a loyalty card number, checks it against the database and hands the result back in
 * CardNo, Amount and Accepted. Look-ups go through txtCardNo_Validate(), which the focus guard
 * runs for the number box and which Accept runs again if the number has changed since;
 * lookedUpCard_ carries the last good number between the two. Amount is input and output at once,
 * and both Reject and Accept without a card set it to 0, so the opener must set it before each
 * Show().
 */
#include "entry/dialogs/frmLoyaltyCard.h"

#include "common/SharedHelpers.h"
#include "common/XPButton.h"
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
#include <QKeyEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

frmLoyaltyCard::frmLoyaltyCard(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoyaltyCard"));
    setWindowTitle(QStringLiteral("Loyalty Card"));
    chkWithCard = new QCheckBox(QStringLiteral("With Loyalty Card"), this);
    chkWithCard->setObjectName(QStringLiteral("chkWithCard"));
    txtCardNo = new QLineEdit(this);
    txtCardNo->setObjectName(QStringLiteral("txtCardNo"));
    txtCardHolder = new QLineEdit(this);
    txtCardHolder->setObjectName(QStringLiteral("txtCardHolder"));
    txtAmount = new QLineEdit(this);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    txtAmount->setAlignment(Qt::AlignRight);
    for (QLineEdit* shown : {txtCardHolder, txtAmount}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    txtCardNo->setMinimumWidth(220);

    auto* form = new QFormLayout;
    form->addRow(QString(), chkWithCard);
    form->addRow(QStringLiteral("Card No.:"), txtCardNo);
    form->addRow(QStringLiteral("Card Holder:"), txtCardHolder);
    form->addRow(QStringLiteral("Amount:"), txtAmount);
    cmdAccept = DialogButton(QStringLiteral("&Accept"), "cmdAccept", this);
    cmdReject = DialogButton(QStringLiteral("&Reject"), "cmdReject", this);
    QHBoxLayout* buttons = RightAlignedButtons({cmdAccept, cmdReject});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(chkWithCard, txtCardNo);
    setTabOrder(txtCardNo, cmdAccept);
    setTabOrder(cmdAccept, cmdReject);

    ui::EnterMovesFocus::install(this);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtCardNo, [this] { return txtCardNo_Validate(); });
    // Reject is exempt from the card check, so that a number not on file cannot keep the cashier
    // from leaving the dialog.
    ui::FocusGuard::setCausesValidation(cmdReject, false);
    // Unticking the check box locks the number box; Show() has to undo this for the next receipt.
    connect(chkWithCard, &QCheckBox::toggled, txtCardNo, &QWidget::setEnabled);
    loyalty::TickWithCardAsTyped(chkWithCard, txtCardNo);
    connect(cmdAccept, &XPButton::Click, this, &frmLoyaltyCard::cmdAccept_Click);
    connect(cmdReject, &XPButton::Click, this, &frmLoyaltyCard::cmdReject_Click);
}

frmLoyaltyCard& frmLoyaltyCard::Instance() {
    static frmLoyaltyCard* instance = new frmLoyaltyCard;
    return *instance;
}

bool frmLoyaltyCard::Show() {
    Accepted = false;
    // Each receipt starts from an empty card: nothing of the last one carries over.
    chkWithCard->setChecked(false);
    txtCardNo->clear();
    txtCardHolder->clear();
    lookedUpCard_.clear();
    // If the check box was still ticked, unticking it above has just disabled this box through the
    // toggled signal. A disabled box could not take the focus given below.
    txtCardNo->setEnabled(true);
    // Accept reads the points back from this box, so the figure displayed is the one that is
    // accepted.
    txtAmount->setText(entry::DisplayAmount(Amount));
    // The focus opens where the cashier types, the card number (digits typed on the check box
    // were lost).
    txtCardNo->setFocus();
    ui::ExecModal(*this);
    return Accepted;
}

bool frmLoyaltyCard::txtCardNo_Validate() {
    const bool found = loyalty::ShowCardLookup(txtCardHolder, [this] {
                           db::Connection db = entrydialogs::SharedConnection();
                           return loyalty::CheckPatientCard(db, txtCardNo->text());
                       }).has_value();
    // Keeps the exact text, untrimmed, for Accept to compare. A failed look-up empties it: after
    // 1001 is found and 1002 is not, it no longer holds 1001, so typing 1001 again means another
    // look-up.
    lookedUpCard_ = found ? txtCardNo->text() : QString();
    return found;
}

void frmLoyaltyCard::cmdAccept_Click() {
    // Must come before the comparison below: after a failed look-up lookedUpCard_ is empty, so an
    // empty number would equal it and pass without being looked up.
    if (chkWithCard->isChecked() && txtCardNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the card number."), ui::vbExclamation);
        return;
    }
    // A card number changed since its look-up is looked up again: points are earned only by a
    // card on file.
    if (chkWithCard->isChecked() && txtCardNo->text() != lookedUpCard_ && !txtCardNo_Validate()) {
        txtCardNo->setFocus();
        return;
    }
    // The amount shown, read as the entry windows read an amount (at the cent, as shown).
    const entry::AmountReading shown = entry::ReadAmount(txtAmount->text(), entry::AmountSign::NotNegative);
    // An unreadable amount stops only an acceptance with a card; without one the points become 0
    // whatever the box shows.
    if (chkWithCard->isChecked() && !shown.ok) {
        ui::MsgBox(shown.message, ui::vbExclamation);
        return;
    }
    if (chkWithCard->isChecked()) {
        Accepted = true;
        CardNo = txtCardNo->text();
        Amount = shown.value;
    } else {
        Accepted = false;
        CardNo.clear();
        Amount = rt::Currency();
    }
    // Both branches end here, so the dialog's result code does not tell whether a card was named;
    // only Accepted does.
    accept();
}

void frmLoyaltyCard::keyPressEvent(QKeyEvent* event) {
    // QDialog's own handling of Esc calls reject() directly, which would leave Amount at the
    // points offered; going through cmdReject_Click() sets it to 0.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdReject_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// CardNo is left as it was and may still hold an earlier receipt's card, so callers must read it
// only when Accepted is true.
void frmLoyaltyCard::cmdReject_Click() {
    Accepted = false;
    Amount = rt::Currency();
    reject();
}
