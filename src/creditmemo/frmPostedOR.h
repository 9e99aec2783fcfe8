#pragma once

// "Posted Medicines": the modal pick list of the lines of one posted official receipt that can
// still be returned (Billing..spCash_ORDetailCredit, read by position), with their total.
// "&Select Item" (or a double-click on a line with a revenue code) hands back the current line
// as a PostedOrLine and closes; "C&lose" empties the result. A total of zero or less is
// refused with "... Total OR Amount is already equal to 0.".

#include "platform/runtime/Currency.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace creditmemo {

// The 30 values of a picked line and what is left of its item; an empty ItemID means nothing
// was picked.
struct PostedOrLine {
    QString RefNum, RevenueID, ChargeSlip, ItemID, ItemDesc;
    int Quantity = 0;
    rt::Currency Amount, Discount, NetAmt;
    QString AmountLeft, DiscountLeft, NetLeft;  // "" when the list gave none
    QString IDNum, Hospnum, DRCR, TransType, ARCode, RoomID, DiscRev, DiscDesc, ReportDate, PxType, SummCode, ReqDoc,
        Tax, PFTaken, VTax, AcctNum, CashIDNum, CashType, LGRP, UserID, Status;
};

}  // namespace creditmemo

class frmPostedOR : public QDialog {
    Q_OBJECT
public:
    explicit frmPostedOR(QWidget* parent = nullptr);

    QString ORNum;
    creditmemo::PostedOrLine Result;

    // Loads the lines of ORNum (the window does it each time it is shown).
    void LoadPostedLines();
    // The sum of the Amount column, "###,###,##0.00".
    QString TotalCharges() const;
    // Select Item: false (with the message) when the total is zero or less.
    bool cmdSelect_Click();
    void cmdCancel_Click();

    QGroupBox* fraInvoiceDetails = nullptr;
    QTableWidget* flexORDetails = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Esc, the close box or Close: no line taken (the last pick is not taken again).
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};
