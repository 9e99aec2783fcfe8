/*
 * Wires one check into the focus handling of a small dialog: the guard calls the validation when
 * the focus leaves the card-number box, and the result goes into two read-only boxes. The query is
 * handed over as a callable, and an empty answer becomes a false that holds the focus. The Close
 * button stands outside that check.
 */
#include "cards/frmLoyaltyCardInquiry.h"

#include "common/XPButton.h"
#include "entry/dialogs/LoyaltyCards.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

frmLoyaltyCardInquiry::frmLoyaltyCardInquiry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLoyaltyCardInquiry"));
    setWindowTitle(QStringLiteral("Loyalty Card"));
    txtCardNo = new QLineEdit(this);
    txtCardNo->setObjectName(QStringLiteral("txtCardNo"));
    txtCardNo->setMinimumWidth(220);
    txtCardHolder = new QLineEdit(this);
    txtCardHolder->setObjectName(QStringLiteral("txtCardHolder"));
    txtPoints = new QLineEdit(this);
    txtPoints->setObjectName(QStringLiteral("txtPoints"));
    txtPoints->setAlignment(Qt::AlignRight);
    for (QLineEdit* shown : {txtCardHolder, txtPoints}) shown->setReadOnly(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Card No.:"), txtCardNo);
    form->addRow(QStringLiteral("Card Holder:"), txtCardHolder);
    form->addRow(QStringLiteral("Redeemable Points:"), txtPoints);
    cmdReject = DialogButton(QStringLiteral("&Close"), "cmdReject", this);
    QHBoxLayout* buttons = RightAlignedButtons({cmdReject});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(txtCardNo, txtCardHolder);
    setTabOrder(txtCardHolder, txtPoints);
    setTabOrder(txtPoints, cmdReject);

    ui::EnterMovesFocus::install(this);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtCardNo, [this] { return txtCardNo_Validate(); });
    // Without this, a number that fails the look-up would hold the focus and the Close button
    // could not be reached.
    ui::FocusGuard::setCausesValidation(cmdReject, false);
    connect(cmdReject, &XPButton::Click, this, &QDialog::reject);
}

bool frmLoyaltyCardInquiry::txtCardNo_Validate() {
    const std::optional<loyalty::CardLookup> found = loyalty::ShowCardLookup(txtCardHolder, [this] {
        return loyalty::LoadPatientCardPoints(session::Current().Db, txtCardNo->text(), rt::Currency());
    });
    if (!found) return false;
    // The points are a second optional inside the card found, so they are tested separately before
    // being read; a card without them still passes the check.
    if (found->redeemable) txtPoints->setText(loyalty::PointsText(*found->redeemable));
    return true;
}
