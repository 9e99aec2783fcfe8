#pragma once

// The temporary-receipt (PR) window: the payment code, the payor, the payment lines and the
// tender of one temporary receipt: the shared receipt-entry screen built from the temporary-receipt
// profile, wired to the shared entry pieces (lists, grids, number series, payment codes, tender).

#include "common/ReceiptEntryWindow.h"
#include "entry/common/LineModels.h"
#include "entry/common/PaymentCodes.h"
#include "entry/common/EntryControllers.h"
#include "entry/common/screen/ReceiptEntryScreen.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QWidget>

#include <memory>

class frmTemporaryReceipt : public QWidget, public ReceiptEntryWindow, public entry::screen::ReceiptEntryScreen {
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

    // The controls are the screen's (ReceiptEntryScreen), built from the temporary-receipt profile.

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BindFields();
    void Load();
    void Activate();
    void SetTenderDates();
    void ApplyCashTransSetup();
    void WriteLine(entry::PaymentField field, const QString& text);
    void ComputeLineNet();

    std::unique_ptr<entry::PaymentLineModel> paymentLines_;
    std::unique_ptr<entry::ItemLineModel> itemLines_;
    bool showingLine_ = false;
    // The plain controllers of the payment code and the tender, on this screen: the whole total
    // is proposed as the cash amount, only into a blank box.
    entry::PaymentCodeController codes_{*this, Profile()};
    entry::TenderController tender_{*this, entry::TenderRules{false, false}};  // the fields are being filled from a line: nothing is written back
};
