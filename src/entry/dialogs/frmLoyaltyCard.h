#pragma once

// "Loyalty Card": the cashier names the patient loyalty card that is credited with the points
// a receipt earns. The receipt saves open it, before their transaction begins, when loyalty
// cards are on, the receipt earns points and no card is known yet for it:
//
//     frmLoyaltyCard& card = frmLoyaltyCard::Instance();
//     card.Amount = points;
//     card.Show();
//     cardNo = card.Accepted ? card.CardNo : ""; points = card.Accepted ? card.Amount : 0;
//
// The dialog writes nothing.

#include "platform/runtime/Currency.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class XPButton;

class frmLoyaltyCard : public QDialog {
    Q_OBJECT
public:
    explicit frmLoyaltyCard(QWidget* parent = nullptr);

    // The one dialog of the run, created on first use.
    static frmLoyaltyCard& Instance();

    QString CardNo;        // out: the card accepted; empty after Accept without a card
    rt::Currency Amount;   // in: the points offered; out: the points accepted, 0 when not
    bool Accepted = false; // out: accepted with a card

    // Shows the offered points and opens the dialog modally; returns Accepted.
    bool Show();

    QCheckBox* chkWithCard = nullptr;
    QLineEdit* txtCardNo = nullptr;
    QLineEdit* txtCardHolder = nullptr;
    QLineEdit* txtAmount = nullptr;
    XPButton* cmdAccept = nullptr;
    XPButton* cmdReject = nullptr;

private:
    // Leaving the card-number box: the card must be on file; its holder is shown.
    bool txtCardNo_Validate();
    void cmdAccept_Click();
    void cmdReject_Click();
    // Esc is "Close": no card, no amount.
    void keyPressEvent(QKeyEvent* event) override;
    QString lookedUpCard_;  // the card number of the last look-up that found the card
};
