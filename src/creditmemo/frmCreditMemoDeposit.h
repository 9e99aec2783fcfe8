#pragma once

// "Credit Memo (Apply as Deposit)": the credit-memo window whose returned amount is not paid
// out but booked as a deposit of an admitted patient. It is the credit-memo window with the
// collector and shift replaced by the patient (picked through the patient search when the
// focus leaves the ID box), pharmacy advises only, always a credit memo ("Print Refund
// Voucher" never shown), opening in OR-number mode with both processing buttons disabled
// until a patient is picked ("&Process All" also by an accepted number). The processing
// books one deposit per receipt of the lines posted, inside the postings' transaction.

#include "creditmemo/frmCreditMemo.h"

class frmCreditMemoDeposit : public frmCreditMemo {
    Q_OBJECT
public:
    explicit frmCreditMemoDeposit(Services services, QWidget* parent = nullptr);

    // The in-patient search with the ID box's text; true when a patient was taken.
    bool PickDepositPatient();

    QGroupBox* fraPatient = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QLabel* lblAdmission = nullptr;
    QLabel* lblPatient = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    creditmemo::DepositTarget DepositPatient() const override;
};
