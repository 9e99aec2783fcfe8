#pragma once

// The temporary-receipt (PR) window: the payment code, the payor, the payment lines and the
// tender of one temporary receipt. Its lists, grids, number series, payment-code set-up, and
// tender rules are the shared entry pieces; this class lays out its own screen and wires them.

#include "common/ReceiptEntryWindow.h"
#include "entry/common/LineModels.h"
#include "entry/common/PaymentCodes.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableView;

class frmTemporaryReceipt : public QWidget, public ReceiptEntryWindow {
    Q_OBJECT
public:
    explicit frmTemporaryReceipt(QWidget* parent = nullptr);
    ~frmTemporaryReceipt() override;

    bool EntryInProgress() const override;

    entry::PaymentLineModel& PaymentLines() { return *paymentLines_; }
    entry::ItemLineModel& ItemLines() { return *itemLines_; }

    db::Connection SaveConnection;
    int CurrentRow = 0;  // the line of the payment lines the line fields edit (0 the first)
    bool IgnorePaymentCodeClick = false;
    QString CompanyClass;

    void InitTable();
    void LoadCards();
    void ComputeNetAmount();
    void RecomputeTotals();
    void ClearLineEntry();
    void ResetForm();
    QString NextFreeReceiptNumber();

    void cboPaymentCode_Click();
    void cmdNext_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdReset_Click();
    void txtAccountCode_Change();
    bool txtAccountCode_Validate();
    void txtCashAmount_GotFocus();
    void txtCashTendered_GotFocus();
    bool txtCashTendered_Validate();
    bool txtCardAmount_Validate();
    bool txtCheckAmount_Validate();

    QLineEdit* txtRefNum = nullptr;
    QRadioButton* optBatch1 = nullptr;
    QRadioButton* optBatch2 = nullptr;
    QComboBox* cboPaymentCode = nullptr;
    QLabel* lblAdmission = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtAccountNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QLineEdit* txtAccountName = nullptr;
    QLineEdit* txtCreditLimit = nullptr;
    QLineEdit* txtTotalHospbill = nullptr;
    QLineEdit* txtCollector = nullptr;
    QLineEdit* txtCollectionDate = nullptr;
    QLineEdit* txtShift = nullptr;
    QLineEdit* txtPrincipalOR = nullptr;
    QLineEdit* txtRemitDate = nullptr;

    QLabel* lblChargeSlip = nullptr;
    QLineEdit* txtChargeSlip = nullptr;
    QPushButton* cmdChargeSlip = nullptr;
    QLineEdit* txtTransCode = nullptr;
    QPushButton* cmdTransactionCode = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QPushButton* cmdItemCode = nullptr;
    QLineEdit* txtAccountCode = nullptr;
    QPushButton* cmdAccountCode = nullptr;
    QLineEdit* txtParticulars = nullptr;
    QLineEdit* txtGrossAmount = nullptr;
    QGroupBox* fraDiscounts = nullptr;
    QRadioButton* optQFS = nullptr;
    QRadioButton* optSenior = nullptr;
    QRadioButton* optGeneral = nullptr;
    QRadioButton* optNone = nullptr;
    QComboBox* cboClass = nullptr;
    QLineEdit* txtPercent = nullptr;
    QLineEdit* txtTotalDiscount = nullptr;
    QLineEdit* txtNetAmount = nullptr;
    QPushButton* cmdNext = nullptr;

    QTabWidget* SSTab1 = nullptr;
    QTableView* grdSlips = nullptr;
    QLineEdit* txtTotalAmount = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdRemove = nullptr;
    QTableView* grdPentry = nullptr;
    QPushButton* cmdRemoveDetail = nullptr;

    QLineEdit* txtCashAmount = nullptr;
    QLineEdit* txtCashTendered = nullptr;
    QLineEdit* txtChange = nullptr;
    QLineEdit* txtDraweeBank = nullptr;
    QLineEdit* txtCheckNum = nullptr;
    QDateEdit* dtpCheckDate = nullptr;
    QLineEdit* txtCheckAmount = nullptr;
    QComboBox* cboCard = nullptr;
    QLineEdit* txtApproval = nullptr;
    QDateEdit* dtpCardDate = nullptr;
    QLineEdit* txtCardAmount = nullptr;
    QLineEdit* txtTotalPayment = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdReset = nullptr;
    QStatusBar* sbarMessage = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildScreen();
    void BindFields();
    void Load();
    void Activate();
    void SetTenderDates();
    void ApplyCashTransSetup();
    QWidget* FieldOf(entry::CodeField field) const;
    void WriteLine(entry::PaymentField field, const QString& text);
    void ComputeLineNet();

    std::unique_ptr<entry::PaymentLineModel> paymentLines_;
    std::unique_ptr<entry::ItemLineModel> itemLines_;
    bool showingLine_ = false;  // the fields are being filled from a line: nothing is written back
};
