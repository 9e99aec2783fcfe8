#pragma once

// "Loyalty Card": the cashier pays part of a receipt with loyalty points, from a patient's
// card ("VR") or from a doctor's account in the doctors' programme ("DL", captioned "Doctors'
// Loyalty Program"). The opener sets the inputs, calls Show() (modal) and reads the results.
// The dialog finds the card, shows its holder and redeemable points, proposes the points to
// apply and keeps them within the charge, the redeemable points and 50,000 a transaction.
//
// One dialog serves the whole run (Instance()); its properties keep their values between
// showings, its boxes start empty at each opening.

#include "platform/runtime/Currency.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmLoyaltyCardRedeem : public QDialog {
    Q_OBJECT
public:
    explicit frmLoyaltyCardRedeem(QWidget* parent = nullptr);

    static frmLoyaltyCardRedeem& Instance();

    // In: the card number already used for the receipt (ticks "With Loyalty Card" at
    // opening); out: the card number accepted, empty when accepted without a card.
    QString CardNo;
    // In: the points shown in Points to Apply at opening; out: the points to apply, 0 when not
    // accepted with a card.
    rt::Currency Amount;
    // Out: accepted with a card.
    bool Accepted = false;
    // In: the amount the points may pay.
    rt::Currency ChargeSlip;
    // In: the points already applied under the same programme on the receipt.
    rt::Currency UsedPoints;
    // In: "VR" the patient's card; any other code the doctors' programme.
    QString LoyaltyCode;

    // Opens the dialog modally; returns when it closes.
    void Show();

    QCheckBox* chkWithCard = nullptr;
    QLineEdit* txtCardNo = nullptr;
    QLineEdit* txtCardHolder = nullptr;
    QLineEdit* txtPoints = nullptr;
    QLineEdit* txtChargeSlip = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdReject = nullptr;

    // Reject (also Esc): nothing accepted, no points; the card number stays as it was.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool txtCardNo_Validate();
    bool txtAmount_Validate();
    void cmdAccept_Click();
    QString lookedUpCard_;  // the card number of the last look-up that found the card
    // A look-up changed the points proposed since the focus was last in Points to Apply (or
    // the cashier typed there).
    bool unseenProposal_ = false;
    bool proposing_ = false;  // the look-up is writing its proposal
};
