#pragma once

// "Debit Card Info": the cashier confirms the patient's debit card while a receipt that puts
// money on the card (a deposit, "DE") or takes money from it (a payment, "PY") is being saved.
// The dialog looks the card up as its number is typed, shows its holder, balance and the
// amount (Enter goes on to Accept, a second Enter accepts), and refuses a payment above the
// balance. "Without Debit Card" (the receipt taken without a card movement)
// is hidden while a holder is found, and offered again whenever the number no longer names
// one (emptied or typed over), at each showing included. It writes nothing: the receipt save writes the card movement
// inside its own transaction, so a receipt that is not saved moves no money on the card.
//
//     frmDebitCardInfo& card = frmDebitCardInfo::Instance();
//     card.Amount = cashTendered; card.RefNum = refNum; card.RevenueID = "DE" or "PY";
//     if (!card.Show()) return refused;
//     if (card.DebitDeposit) ... write the movement (card.CardNumber(), card.Amount) in the save

#include "platform/runtime/Currency.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class XPButton;

class frmDebitCardInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmDebitCardInfo(QWidget* parent = nullptr);

    // The one dialog of the run, created on first use.
    static frmDebitCardInfo& Instance();

    // In.
    rt::Currency Amount;   // the movement's amount; negative once a payment is accepted
    QString RevenueID;     // "DE" deposit onto the card, "PY" payment from it
    QString RefNum;        // the receipt's number
    QString Hospnum;       // kept only
    // Out.
    bool Accept = false;        // false at every showing until the cashier accepts
    bool DebitDeposit = false;  // after acceptance: the receipt carries a card movement
    // The card number the movement is for (the one whose holder was found last).
    const QString& CardNumber() const { return cardNumber_; }

    // Opens the dialog modally (Accept false); returns Accept.
    bool Show();

    // The holder's name for a card number ("" when no patient has the card).
    static QString LoadCardHolder(const QString& cardNumber);
    // The card's balance: the sum of its movements (0 without any).
    static double LoadCardBalance(const QString& cardNumber);

    QLineEdit* txtCardNum = nullptr;
    QLineEdit* txtCardHolder = nullptr;
    QLineEdit* txtBalance = nullptr;
    QLineEdit* txtAmount = nullptr;
    QCheckBox* chkWithout = nullptr;
    XPButton* cmdAccept = nullptr;
    XPButton* cmdCancel = nullptr;

private:
    void RefreshCardInfo();
    void cmdAccept_Click();
    QString cardNumber_;
};

// True when the patient (hospital number) holds a debit card.
bool HasDebitCard(const QString& hospnum);
