#pragma once

// "Over Deposit Refund": the refund of a patient's over-deposit, with up to fifteen doctors'
// fees paid out of it, written as a receipt of its own under the number the cashier types.
// Every field is checked when the focus leaves it; "&Save/Exit" and "Save/&Next" check the
// whole entry again (the patient's credit balance included) and post it in one transaction on
// the window's own connection (OverDepositRefund), saying so after the commit. A refused or
// failed save leaves the entry as typed.

#include "corrections/CorrectionRules.h"
#include "corrections/OverDepositRefund.h"

#include "platform/ui/ControlArray.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRefund : public QDialog {
    Q_OBJECT
public:
    explicit frmRefund(QWidget* parent = nullptr);
    ~frmRefund() override;

    // The field checks (true accepts the leave).
    bool txtRefNum_Validate();
    bool cboPaymentCode_Validate();
    bool txtIDNum_Validate();
    bool txtGrossAmount_Validate();
    bool txtItemCode_Validate(int index);
    bool txtPFAmount_Validate(int index);
    bool txtWTax_Validate(int index);
    // Choosing a payment code (click, "I"/"O" or Enter).
    void cboPaymentCode_Choose();
    // A line's "..." button: the doctor look-up.
    void cmdItemCode_Click(int index);
    // The save buttons; true when the refund was posted.
    bool SaveOverDepositRefund();
    void ClearEntry();

    // The entry as the posting reads it.
    corrections::OverDepositRefundInput Input() const;

    QLineEdit* txtRefNum = nullptr;
    QComboBox* cboPaymentCode = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QLineEdit* txtTotalHospbill = nullptr;
    QLineEdit* txtCollector = nullptr;
    QLineEdit* txtShift = nullptr;
    QLineEdit* txtCollectionDate = nullptr;
    QRadioButton* optBatch1 = nullptr;
    QRadioButton* optBatch2 = nullptr;
    QLineEdit* txtGrossAmount = nullptr;
    QLineEdit* txtPFPayment = nullptr;
    QLabel* lblAdmission = nullptr;
    ui::ControlArray<QLineEdit> txtItemCode;
    ui::ControlArray<QPushButton> cmdItemCode;
    ui::ControlArray<QLineEdit> txtItemName;
    ui::ControlArray<QLineEdit> txtPFAmount;
    ui::ControlArray<QLineEdit> txtWTax;
    QPushButton* cmdSaveExit = nullptr;
    QPushButton* cmdSaveNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool LookUpPatient(bool inpatient);
    bool FillDoctor(int index, bool always);
    void ShowFeeTotal();
    // The focus to the box a refused save's message is about.
    void FocusOn(const corrections::RefundRefusal& refusal);
    void Save(bool next);
    // A refund whose commit failed, until its read-back answers.
    corrections::CorrectionReadBack readBack_{QStringLiteral("OverDepositRefund")};
};
