#pragma once

// "Receipt Adjustment": the refund of single items of one of the cashier's own official
// receipts of the collection date. The cashier enters the receipt number (checked when the
// focus leaves it), picks the receipt's items one by one into the grid (Enter or F1 in the
// grid's first column opens the pick list of the receipt's items), and saves: the refund is
// posted in one transaction on the window's own connection (ItemRefund), said after the commit,
// and the window closes. Entering another receipt number clears the listed items; an empty
// list is refused.

#include "corrections/ItemRefund.h"

#include "receipts/clsOfficialReceipt.h"

#include "corrections/CorrectionRules.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmReceiptAdjustment : public QDialog {
    Q_OBJECT
public:
    explicit frmReceiptAdjustment(QWidget* parent = nullptr);

    // Grid columns (column 0 is the narrow first column).
    enum Column { colSlip = 1, colDescription, colAmount, colDiscount, colNet, colAssessID, colRevenueID, colItemID,
                  colDiscountType, colIDNum, colQuantity, colSourceID, colRequestDocID, colReferenceCode, colLocationID,
                  kColumns };

    bool txtRefNum_Validate();
    // The item pick of the grid's current row (Enter or F1 in the cell editor of column 1).
    void ItemPick();
    void ShowCellEditor();
    void cmdRemove_Click();
    void cmdIgnore_Click();
    void cmdSave_Click();
    void ComputeRefundTotal();
    // The listed items, one per grid row.
    std::vector<corrections::RefundItemLine> Lines() const;
    const QString& ReceiptPayMode() const { return payMode_; }
    const QString& LoadedReceipt() const { return loaded_; }

    QLineEdit* txtRefNum = nullptr;
    QLineEdit* txtPaymentFrom = nullptr;
    QLineEdit* txtTransDate = nullptr;
    QLineEdit* txtCutOffDate = nullptr;
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtCashierName = nullptr;
    QLineEdit* txtPrincipalOR = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtRefund = nullptr;
    QTableWidget* flexDetails = nullptr;
    QLineEdit* txtEntry = nullptr;
    QLabel* lblReminder = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdIgnore = nullptr;
    QPushButton* cmdSave = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsItemNotListed(const QString& assessID, int row) const;
    void ClearItems();
    void ClearHeader();
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);

    clsOfficialReceipt receipt_;
    QString payMode_;
    QString loaded_;  // the receipt that passed the check, whose items are listed
    // A refund whose commit failed, until its read-back answers.
    corrections::CorrectionReadBack readBack_{QStringLiteral("ItemRefund")};
};
