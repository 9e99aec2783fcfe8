#pragma once

// The temporary-receipt (PR) window: the payment code, the payor, the payment lines and the
// tender of one temporary receipt: the shared receipt-entry screen built from the temporary-receipt
// profile, wired to the shared entry pieces (lists, grids, number series, payment codes, tender).

#include "entry/common/discounts/DiscountClassBox.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/common/lines/LineModels.h"
#include "entry/common/view/PaymentCodes.h"
#include "entry/common/view/EntryControllers.h"
#include "entry/common/slips/SlipController.h"
#include "entry/common/save/ReceiptSaver.h"
#include "entry/common/screen/ReceiptWindowBase.h"
#include "entry/savers/PrReceiptSaver.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class clsRevenue;


// What one temporary receipt's entry sets beside its boxes and lines: the line being entered,
// the payor's account, the typed line's revenue and withholding. A fresh receipt has these
// default-built (ResetForm), so nothing one receipt set reaches the next.
struct PrReceiptValues {
    int CurrentRow = 0;  // the line of the payment lines the line fields edit (0 the first)
    QString CompanyClass;
    // The patient account's values a receipt prints (the account look-up fills them).
    QString CurrentRoomID, CurrentHospnum, CurrentAddress, CurrentDcrDate, CurrentCompany;
    bool PatientAccepted = false;  // the last patient's account was taken
    QString RevenueAccountCode;   // the picked revenue's account code; "P" a doctor's line
    QString RevenueWithItems;     // "Y" when the revenue's lines take an item code
    bool TaxWithheldFlag = false;
};

// The window holds its receipt's values as a base, so that its handlers and tests name them
// as members.
class frmTemporaryReceipt : public entry::screen::ReceiptWindowBase, public PrReceiptValues {
    Q_OBJECT
public:
    explicit frmTemporaryReceipt(QWidget* parent = nullptr);
    ~frmTemporaryReceipt() override;

    void InitTable();
    void ClearLineEntry();
    void ResetForm() override;
    QString NextFreeReceiptNumber() override;

    void cboPaymentCode_Click() override;
    bool cmdNext_Click();  // false when the line is refused
    void cmdEdit_Click() override;
    void cmdRemove_Click();
    void txtAccountCode_Change();
    bool txtAccountCode_Validate();
    bool txtCashTendered_Validate();
    bool txtCardAmount_Validate();
    bool txtCheckAmount_Validate();

    // The slip field (frmTemporaryReceiptSlips.cpp): the slip decisions are the shared slip
    // controller's, on the temporary receipt's loader profile.
    void txtChargeSlip_GotFocus();
    bool EnterSlipLine() override;
    // The Save button, the number box and the print (frmTemporaryReceiptSave.cpp).
    void cmdSave_Click();
    // When the window opens: a save of a window since closed, or of an earlier run, whose
    // answer was lost is read back before the window offers its number.
    void SettleKeptSave();
    void txtRefNum_GotFocus();
    bool txtRefNum_Validate();
    QString LastSavedNumber;      // the number of the last receipt saved
    bool LastPrintFailed = false;  // it was saved but not printed

    // The payor block (frmTemporaryReceiptPayor.cpp): the patient look-ups of the ID number,
    // the patient's account, the payor name's reminder, F1 and slip, the account number's bill.
    bool txtIDNum_Validate();
    bool txtPatientName_Validate();
    bool txtAccountNum_Validate();
    bool LookUpInpatientForDeposit();
    bool LookUpInpatient();
    bool LookUpOutpatient();
    // Reads the account of the patient chosen; false when none is on file (nothing is kept).
    bool LoadPatientOtherInfo(const QString& idNum);
    bool CountPatientCompanies();
    // The doctor list of "MD" on a cash or deposit payment; false when nothing was picked.
    bool PickDoctor();

    // Company payments (frmTemporaryReceiptCompany.cpp): the paying company and its class, the
    // account searched by company name, the patient of each line through the slip controller.
    bool IsCompanyPayment() const;  // "COMPANY PAYMENT" or a lump sum
    bool LookUpCompany();
    // The ID number left on a company or lump-sum payment: the company looked up, the hospital
    // bill's code by its class.
    bool ValidateCompanyPayor();
    bool SearchCompanyAccount();

    // The line entry (frmTemporaryReceiptLines.cpp).
    bool txtTransCode_Validate();
    bool txtItemCode_Validate();
    void txtGrossAmount_Change();
    bool txtGrossAmount_Validate();
    // An amount refused for being below what is taken off its line is taken off the line: the
    // box gets back the amount it held when the cashier entered it, and the line, its percent
    // discount and the totals follow it again.
    void PutBackLineAmount();
    void GoToLineWithoutAmount() override;
    QString amountOnEntry_;
    bool txtParticulars_Validate();
    void txtPercent_Change();
    bool txtPercent_Validate();
    // A typed line's percent taken of its amount as it now stands: the discount and its box.
    void ReapplyPercent(int row);
    bool ValidateTotalDiscount();
    // The class box (frmTemporaryReceiptLines.cpp): chosen, its text changed, Enter in it.
    void cboClass_Click();
    void cboClass_Change();
    void cboClass_Enter();
    // Chooses the class entry by code (the first for a negative index) and runs the click.
    void SelectClassEntry(int index);
    bool txtTotalAmount_Validate();
    void cmdRemoveDetail_Click();
    bool AddPatientFeeLines(const QString& idNum, const QString& accountNum, const QString& patientName,
                            const QString& query);
    bool AddSearchedFeeLines(const QString& idNum, const QString& accountNum, const QString& patientName,
                             const QString& query);
    // Writes the fee lines from the current line on; the number written.
    int AddFeeLines(const std::vector<entry::FeeLine>& fees, entry::FeeLineSource source, const QString& patientID);
    void NextPaymentRow();
    void ClearLineEntryKeepSlip();

    // The controls are the screen's (ReceiptEntryScreen), built from the temporary-receipt profile.

protected:
    void Activate() override;
    int& CurrentLineRow() override { return CurrentRow; }
    void EmptyLineBoxes() override;

private:
    void BindLines();
    bool ValidRow(int row) const;
    entry::DiscountInputs DiscountInputs() const;
    void ApplyClassBox(entry::ClassBoxEvent event);
    // The entry as the save takes it; a save on file: what the window keeps of it, and the
    // reset for the next receipt.
    entry::ReceiptSaveRequest SaveRequest() const;
    void GoOnAfterSave(const entry::ReceiptSaveRequest& saved);
    // The save: the pending record, the transaction, the read-back, the counter and the paper.
    PrReceiptSaver saver_;
    void BindFields();
    void BindSlipFields();
    void BindPayorFields();
    void ApplyDepositLine();
    void RefusePatientAccount();
    void ShowHospitalBill(const QString& accountNum);
    void BindCompanyHost(entry::SlipController::Host& host);
    void Load();
    void SetTenderDates();
    entry::ReceiptModel Receipt() const override;

    std::unique_ptr<clsRevenue> revenue_;
    // The plain controller of the payment code, on this screen.
    entry::PaymentCodeController codes_{*this, Profile()};
};
