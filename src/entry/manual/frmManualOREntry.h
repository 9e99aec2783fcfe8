#pragma once

// The manual-receipt window ("Manual OR Data Entry"): the cashier enters an official receipt
// written by hand on a form of the manual series, its number, payment code and payor, its
// payment lines, the temporary receipts applied and the tender. The shared receipt-entry
// screen built from the manual profile, wired to the shared entry pieces (lists, grids, the
// manual series, payment codes, payor look-ups, temporary receipts, tender).

#include "entry/common/view/EntryControllers.h"
#include "entry/common/lines/LineModels.h"
#include "entry/common/save/ReceiptSaver.h"
#include "entry/common/slips/SlipController.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/ReceiptWindowBase.h"
#include "entry/savers/ManualReceiptSaver.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

namespace db { class DbError; }
namespace entry { struct DiscountInputs; struct ReceiptSaveInput; struct SavedReceipt; }
class clsRevenue;

// What one manual receipt's entry sets beside its boxes and lines: the line being entered, the
// payor's account, the typed line's codes and the loyalty cards. A fresh receipt has these
// default-built (ResetForm), so nothing one receipt set reaches the next.
struct ManualReceiptValues {
    // The payment line the line fields edit (model row; the first line is row 0).
    int CurrentRow = 0;
    // The payor's account, kept for the save.
    QString PatientRoomID, PatientHospnum, PatientAddress, PatientDischargeDate;
    QString CompanyClass;
    // The typed line's debit/credit code and its revenue's items flag, kept from line to line
    // until the next transaction code is validated.
    QString LineDrCr, RevenueWithItems;
    // The typed line carries withholding tax; a doctor's item code sets it False.
    bool LineWTaxFlag = false;
    // The receipt's loyalty card: set by an accepted patient's redemption (each new receipt
    // asks for its own card).
    QString LoyaltyCardNo;
    // The card a doctors' redeemed-points line keeps (column 30); emptied by each redemption.
    QString RedeemLineCardNo;
};

// The window holds its receipt's values as a base, so that its handlers and tests name them
// as members.
class frmManualOREntry : public entry::screen::ReceiptWindowBase, public ManualReceiptValues {
    Q_OBJECT
public:
    explicit frmManualOREntry(QWidget* parent = nullptr);
    ~frmManualOREntry() override;

    // The receipts the last save wrote, in order.
    QStringList LastSaved;

    void InitTable();
    void ClearLineEntry();
    void ResetForm() override;
    QString NextFreeReceiptNumber() override;

    void cmdSave_Click();
    // When the window opens: a save of a window since closed, or of an earlier run, whose
    // answer was lost is read back before the window offers its number.
    void SettleKeptSave();
    // The entry as the save takes it; what the window keeps of a save; a save on file: that,
    // and the reset for the next receipt.
    entry::ReceiptSaveRequest SaveRequest() const;
    void TakeSaveOutcome(const entry::ReceiptSaveRequest& request);
    void GoOnAfterSave(const entry::ReceiptSaveRequest& saved);
    bool txtTransCode_Validate();
    bool txtItemCode_Validate();
    bool txtGrossAmount_Validate();
    void txtAccountCode_Change();
    // The line's discount as its class or percent gives it, or none when it could not be read.
    std::optional<rt::Currency> ComputedLineDiscount();
    void RecomputeLineDiscount();
    bool txtPercent_Validate();
    // A percent refused gives the box and the line back the one the box held when the cashier
    // entered it.
    QString percentOnEntry_;
    // The amount typed again on the line being entered: a percent discount follows it, and it
    // is refused while the line's discount and withholding are above it.
    bool LineAmountStands(rt::Currency typed);
    // A refused amount is taken off the line: the box gets back the amount it held when the
    // cashier entered it, and the line, its percent discount and the totals follow it again.
    void PutBackLineAmount();
    void GoToLineWithoutAmount() override;
    QString amountOnEntry_;
    // A refused discount is taken off the line the same way: the box, the line and the totals
    // get back the discount last accepted (the one the box held when the cashier entered it).
    void PutBackLineDiscount();
    QString discountOnEntry_;

    // The slip field and the line commands (frmManualOREntrySlips.cpp): slips go through the
    // shared slip controller on the manual loader profile.
    void txtChargeSlip_GotFocus();
    void cmdChargeSlip_Click();
    bool EnterSlipLine() override;
    // The payor name on a cash transaction tried as a slip number; false keeps the focus.
    bool LoadPayorAsSlip();
    void cmdRemove_Click();
    void cmdRemoveDetail_Click();
    // Fees, withholding tax, discounts and loyalty points of the line entry.
    // The company payment's codes: "HB" the hospital bill, "MD" one professional fee.
    bool CompanyTransCode_Validate();
    bool txtWTax_Validate();
    bool ValidateTotalDiscount();
    // Total Discount left: its check, then the temporary receipts applied kept within the charges.
    bool TotalDiscountLeft();
    void cboClass_Click();
    // The line's discount as the last class chosen found it: a class the cashier picks is
    // refused (put back to it) where its discount leaves the temporary receipts applied above
    // the charges.
    std::optional<entry::screen::DiscountAsFound> classFound_;
    // The redemption dialog for "VR" (the patient's card) or "DL" (the doctors' programme) and
    // the redeemed-points line it prepares; `moveOn`: the focus moves on from the slip field as
    // Tab would (not when the slip field is being left already).
    void RedeemLoyaltyPoints(const QString& code, bool moveOn = true);
    // "VR" or "DL" typed in the slip field with loyalty points on: the redemption, and the
    // line's card in column 30. True when a redeemed-points line was prepared.
    bool EnterRedemptionLine(const QString& code);

    void cboPaymentCode_Click() override;
    void cmdNext_Click();
    void cmdEdit_Click() override;
    void txtRefNum_GotFocus();
    bool txtRefNum_Validate();
    bool txtIDNum_Validate();
    bool txtAccountNum_Validate();
    bool txtPatientName_Validate();
    bool txtSearch_Validate();
    void txtTRAmount_Change();
    bool txtCashAmount_Validate();
    bool txtCashTendered_Validate();
    bool txtTotalAmount_Validate();
    bool txtCheckAmount_Validate();
    bool txtCardAmount_Validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Activate() override;
    int& CurrentLineRow() override { return CurrentRow; }
    void EmptyLineBoxes() override;

private:
    void BindFields();
    void Load();
    // The save: the pending record, the transaction, the read-back, the counter and the paper.
    ManualReceiptSaver saver_;
    void SetTenderDates();
    entry::ReceiptModel Receipt() const override;

    // The payor look-ups of the ID and account fields.
    bool LookUpInpatientForDeposit();
    bool LookUpInpatient();
    bool LookUpOutpatient();
    void LoadPatientOtherInfo(const QString& idNum);
    void ApplyDepositSetup();
    void ShowHospitalBill(const QString& accountNum);

    void BindSlipFields();
    // "MD" on a bill or company payment: the patient's professional fee picked into the line.
    bool EnterProfessionalFee();
    // A loaded slip's class, percent and discount on the current line.
    void ApplySlipDiscount(const entry::LoadedSlip& loaded);

    std::unique_ptr<clsRevenue> revenueLookup_;
    entry::DiscountInputs LineDiscountInputs() const;
    bool ValidateDoctorItemCode();
    int paymentCodeIndex_ = 0;  // the payment code the lines on the screen were entered under
    entry::PaymentCodeController codes_{*this, Profile()};
};
