#pragma once

// "Receipt Maintenance" (Update Receipt Information): an official receipt moved to another
// collection date with a principal OR of its cashier for that date and a batch, for a reason.
// The receipt number, the new principal OR, the new collection date and the new batch are
// checked when the focus leaves them. A new principal OR brings its date; a typed date takes
// the cashier's principal OR of that date (asks which when there are several, and asks for the
// one to open when there is none); the save refuses an empty window, a date that is no date, a cancelled receipt and, at
// site AZU, a refused access code; it writes the receipt's new date, principal OR and batch and
// the log row in one transaction on the window's own connection, says so after the commit and
// clears the window for the next receipt.

#include "corrections/CorrectionRules.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

class frmReceiptUpdate : public QDialog {
    Q_OBJECT
public:
    frmReceiptUpdate(corrections::CorrectionServices services, QWidget* parent = nullptr);

    bool txtRefNum_Validate();
    bool txtNewPrincipalOR_Validate();
    bool txtNewCollectionDate_Validate();
    bool txtNewBatch_Validate();
    void cmdSave_Click();
    void cmdClose_Click();
    void ClearReceiptUpdate();
    const QString& ReceiptUserID() const { return receiptUserID_; }

    QLineEdit* txtRefNum = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtPaymentFrom = nullptr;
    QLineEdit* txtCashierName = nullptr;
    QGroupBox* fraOriginal = nullptr;
    QLineEdit* txtPrincipalOR = nullptr;
    QLineEdit* txtCutOffDate = nullptr;
    QLineEdit* txtBatch = nullptr;
    QLineEdit* txtRemitDate = nullptr;
    QGroupBox* fraNew = nullptr;
    QLineEdit* txtNewPrincipalOR = nullptr;
    QLineEdit* txtNewCollectionDate = nullptr;
    QLineEdit* txtNewBatch = nullptr;
    QLineEdit* txtNewRemitDate = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    corrections::CorrectionServices services_;
    QString receiptUserID_;
    QString receiptShift_;
    // The collection date the new principal OR stands for ("MM/dd/yyyy"): a typed date that
    // differs from it looks for the principal OR of that date.
    QString newPrincipalDate_;
    // A principal OR the cashier named for a date that had none, opened by the save ("" none).
    QString principalToOpen_;
};
