#pragma once

// The computerized OR window ("OR Data Entry"): the cashier enters one official receipt at a
// time, its payment code and payor, its payment lines and their items, the tender, and saves
// it. The window binds its fields and keys to the plain rules of entry/common (payment codes,
// tender, receipt series, save checks) and keeps the lines in two line models; the save
// itself is an IReceiptSaver.
//
// Controls keep the names the receipt-entry code knows them by; they are public so that the
// window's handlers in other files and the tests reach them.

#include "session/Site.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/common/lines/LineModels.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/view/PaymentCodes.h"
#include "entry/common/save/ReceiptSeries.h"
#include "entry/common/slips/SlipController.h"
#include "entry/common/slips/SlipLoading.h"
#include "entry/common/view/EntryControllers.h"
#include "entry/common/screen/ReceiptWindowBase.h"
#include "entry/or/IReceiptSaver.h"
#include "platform/runtime/Currency.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace entry::screen { struct DiscountAsFound; }

class QLineEdit;
class frmChange;
class clsRevenue;
namespace db { class DbError; }

// What one receipt's entry sets in the OR window beside its boxes and lines: the line being
// entered, the payor's account, the slip, the revenue of the typed line, the discount, the
// cards and the loyalty points. A fresh receipt has these default-built (ResetForm), so
// nothing one receipt set reaches the next.
struct OrReceiptValues {
    // The payment line the line fields edit (model row; the first line is row 0).
    int CurrentPaymentRow = 0;
    bool HospitalNumberCashMode = false;
    // The payor looked up was refused (back at the payment code): shown until a code is chosen
    // again, which starts the payor afresh.
    bool PayorRefused = false;
    QString CompanyClass;
    QString CurrentRoomID, CurrentHospnum, CurrentAddress, CurrentCompany, CurrentDcrDate;
    QString HospitalBillOnly;
    // The account code a loaded slip put in its box: it is the slip's own (an assessment's
    // account), not a payment code to look up, and stands as long as it is not retyped.
    QString SlipAccountCode;
    // The slip or assessment number loaded last.
    QString SlipNumber;
    QString ReceiptDiscountType;
    QString OverDepositPFReceipt;
    // The typed line's revenue.
    QString RevenueAccountCode;   // "P" marks a professional-fee line
    QString RevenueWithItems;
    QString RevenueLocationID;
    rt::Currency ItemUnitRate;
    bool CurrentWTaxFlag = false;
    bool WithDoctorShare = false;
    bool OtherInfoLoaded = false;
    QString OtherChargeName;
    // A deposit's type never follows the next receipt.
    QString DepositTypeCode;
    // The loyalty card of the receipt (the points redemption or the save's loyalty step).
    QString LoyaltyCardNumber;
    // The debit-card dialog wrote a card deposit for the receipt being saved.
    bool DebitDepositMade = false;
    bool DoctorWTaxFlag = false;
    QString DiscountTypeDisplay;  // "code-name", empty for an unknown code
    QString PendingRedeemCardNo;
};

// The window holds its receipt's values as a base, so that its handlers and tests name them
// as members.
class frmDataEntry : public entry::screen::ReceiptWindowBase, public OrReceiptValues {
    Q_OBJECT
public:
    // Runs the load (its database failures are reported, and the window stays usable without
    // the list that failed).
    explicit frmDataEntry(QWidget* parent = nullptr);
    ~frmDataEntry() override;

    // The save the save button hands a checked entry to; the window does not own it. Without
    // one, the save button tells the cashier that receipts cannot be saved here.
    // A save of the window's whose answer was lost, kept since a window closed or an earlier
    // run, is read back as the saver is set, before the window is shown: on file, the window
    // offers its next number.
    void setReceiptSaver(IReceiptSaver* saver);
    // What F9 does after the cashier agreed: unload this window (and the temporary-receipt
    // window), show the terminal settings and, when they are confirmed, open a new OR window.
    // The main window sets it; without it the window only closes.
    void setSwitchSeriesHandler(std::function<void()> handler) { switchSeries_ = std::move(handler); }
    // The side dialogs of F4 (price inquiry), F5 (company viewing) and F11 (pharmacy
    // discount, after the patient check). Each receives the window.
    struct SideDialogs {
        std::function<void(frmDataEntry&)> priceInquiry;
        std::function<void(frmDataEntry&)> companyViewing;
        std::function<void(frmDataEntry&)> pharmacyDiscount;
    };
    void setSideDialogs(SideDialogs dialogs) { sideDialogs_ = std::move(dialogs); }

    QString VatRevenueCodes;

    // The site and series as the window works with them now.
    session::Site Site() const { return site_; }
    entry::SeriesOptions SeriesOptions() const;

    // Procedures the line code calls.
    void ClearLineEntry();
    void ClearLineEntryKeepSlip();
    void ResetForm() override;
    QString NextFreeReceiptNumber() override { return NextFreeReceiptNumber(QString()); }
    // `toldUsed`: a number the cashier was just told is used, not told again on the way.
    QString NextFreeReceiptNumber(const QString& toldUsed);
    void InitSlipGrid();
    void InitTable();
    void LoadBanks();
    void LoadSiteLists();

    // Handlers the keys and buttons run.
    void cboPaymentCode_Click() override;
    void cmdSave_Click();
    void cmdReset_Click() override;
    void KeyF9();
    void KeyF11();

    // The controls are the screen's (ReceiptEntryScreen), built from the OR profile.

    // ---- Typed lines: payor and account look-ups, ID and account numbers, account and
    // transaction codes, item amount, item code and quantity, particulars, professional-fee
    // lines and the temporary receipts applied (frmDataEntryTypedLines.cpp, frmDataEntryPayor.cpp,
    // frmDataEntryFees.cpp).
    bool LookUpInpatientForDeposit();
    bool LookUpInpatient();
    bool LookUpOutpatient();
    bool SearchPatientForSlip(const QString& kind);
    bool LookUpCompany();
    bool SearchCompanyAccount();
    bool CountPatientCompanies();
    void PrepareCashItemEntry();
    void LoadPatientOtherInfo(const QString& idNum);
    bool GetPatientBillingDates(const QString& idNum);
    bool txtIDNum_Validate();
    bool txtAccountNum_Validate();
    void txtAccountCode_Change();
    bool txtAccountCode_Validate();
    // Enter in the account code (also after the "..." button's pick): on to the next field; a
    // lump sum's empty code ends the lines and goes to the cash tendered.
    void txtAccountCode_Enter();
    void cmdAccountCode_Click();
    // Leaving the item amount of a single-amount payment goes on to the cash amount.
    void txtGrossAmount_LostFocus();
    bool txtTransCode_Validate();
    void MarkCashItemLine();
    void SelectSeriesForRevenue();
    // The line's amount fields closed and the cash amount opened (the line entry ends);
    // `byCompanyCode`: a company's code ended it.
    void CloseLineFields(bool byCompanyCode = false);
    void EndLineEntry(bool byCompanyCode = false);
    void txtGrossAmount_Change();
    // The item amount box's text as the line and the totals take it: what the program put there
    // as it stands; what the cashier types only while the box's check would accept it, else 0.
    QString GrossAmountForLine() const;
    bool txtGrossAmount_Validate();
    bool txtItemCode_Validate();
    bool txtQty_Validate();
    void txtParticulars_Change();
    bool txtParticulars_Validate();
    bool txtPatientName_Validate();
    // The slip loader a cash payor's text is tried with (the payor may be a slip or assessment
    // number); true when it accepts the text, and it empties Slips().payorSlipText when the text
    // was not loaded as a slip. Without one the payor text is a name.
    std::function<bool(const QString& payorText)> PayorSlipLoader;
    bool txtSearch_Validate();
    void txtTRAmount_Change();
    bool AddPatientFeeLines(const QString& idNum, const QString& accountNum, const QString& patientName,
                            const QString& query);
    bool AddSearchedFeeLines(const QString& slip, const QString& idNum, const QString& patientName,
                             const QString& query);
    // The least of the Next handling the fee lines need: a new empty line after the current
    // one becomes the line being entered, and the line fields are cleared (slip kept or not).
    void AdvanceToNewLine(bool keepSlip);

    // The receipt save (OrReceiptSaver).
    // The entry as the save takes it: the boxes, lines and state of the window as plain
    // values; and what the save gives back, taken into the window.
    OrSaveRequest SaveRequest();
    void TakeSaveOutcome(const OrSaveRequest& request);

    // ---- Slips and cash assessments: the slip field, the loaders' window side, line editing.
    // The slip decisions (the shared controller on the OR's loader profile): the slip or
    // assessment last loaded, the payor text loaded as a slip, a manual slip's line.
    // Binds the slip field and the line buttons (run once by the window's field binding).
    void BindSlipFields();
    bool EnterSlipLine() override;
    // "MD" in a cash payment: the doctor picked from the list makes the line (false when none
    // is picked).
    bool EnterDoctorLine();
    bool LoadSlip(const QString& slip, const QString& source);
    // The OR's steps of a slip load: an assessment's discount class and the locks it sets,
    // the discount of the slip's line (with the sites' revenue and VAT-exempt rules), the
    // patient's hospital bill into the amount.
    void ShowAssessmentClass(const entry::LoadedSlip& loaded);
    void ComputeSlipDiscount(int row, const entry::LoadedSlipHeader& header);
    void ShowHospitalBill(const QString& slip, bool billLine);
    // Marks the item grid's maximum-retail-price pharmacy items; the grid's current cell goes
    // to the last row's Dept. Code.
    void MarkMdrpItems();
    // "MD" on a patient account: the account's professional fees go into the fee dialog; true
    // when the fee lines were made.
    bool EnterPatientFees();
    void txtChargeSlip_GotFocus();
    // At YUT the keys go on to the drawee bank.
    void txtChargeSlip_LostFocus() override;
    // The slip's series chosen once the slip is taken.
    bool txtChargeSlip_Validate() override;
    void txtChargeSlip_F1() override;
    void cmdEdit_Click() override;
    void cmdNext_Click();
    void NextPaymentRow();
    void cmdRemove_Click();
    // In hospital-number cash mode the line boxes stay as they are.
    void ShowLineAfterRemoval() override;
    void cmdRemoveDetail_Click();

    // Discounts, totals, withholding tax and loyalty points. The rules are the plain functions
    // of entry/common (Discounts, DiscountLookups, LineTotals); these bind them to the fields.
    // Rows are model rows of the payment lines (the first line is row 0).
    rt::Currency ComputeLineDiscount(const QString& classCode, int row);
    rt::Currency ApplyMssClass(const QString& classText, int row);
    // Selects the first class entry whose code is the code's first two characters; a
    // different entry runs the class box's Click.
    void SelectDiscountClass(const QString& code);
    // Takes the discount typed for the current line; false (with a message) when refused.
    bool ValidateTotalDiscount();
    // Total Discount left: its check, then the temporary receipts applied kept within the charges.
    bool TotalDiscountLeft();
    void cboClass_Click();
    // The percent the discount class (its list text) gives the receipt's items: the rate of
    // the last item with a rate row (SD at the sites that fix it at 20); none when no item
    // has one. Database errors are shown and give none.
    std::optional<QString> ClassRatePercent(const QString& classText);
    void cboClass_Change();
    void cboClass_KeyPress();
    void txtPercent_Change();
    bool txtPercent_Validate();
    // The amount typed again on the line being entered: a percent discount follows it, and it
    // is refused while the line's discount and withholding are above it.
    bool LineAmountStands(rt::Currency typed);
    // A percent discount taken again of the line's amount as it stands.
    void DiscountFollowsLineAmount();
    // An amount refused for being below what is taken off its line is taken off the line: the
    // box gets back the amount it held when the cashier entered it, and the line, its percent
    // discount and the totals follow it again.
    void PutBackLineAmount();
    // Shift+Tab from the amount box: nothing checked, nothing of the box's text written; the
    // box and its line keep the amount they had when it was entered.
    void LeaveLineAmountBackwards();
    void GoToLineWithoutAmount() override;
    QString amountOnEntry_;
    // What Percent held when the cashier entered it: a percent refused gives it back.
    QString percentOnEntry_;
    // The current line's discount as the cashier found it, with the class the line held.
    entry::screen::DiscountAsFound DiscountBeforeClass() const;
    void txtPerItemDiscount_KeyPress();
    bool txtWTax_Validate();
    entry::DiscountInputs DiscountInputs() const;
    entry::TotalsInputs TotalsInputs() const;
    entry::ReceiptModel Receipt() const override;
    // Look-ups the line entry asks on the shared connection (a database error goes to the
    // caller): the doctor of a fee line, the discount type of an assessment.
    bool GetDoctorCommonCode(const QString& doctorId);
    double GetDoctorWithholdingTax(const QString& doctorId);
    // Sets DoctorWTaxFlag.
    void DoctorHasWithholdingTax(const QString& doctorId);
    // Sets DiscountTypeDisplay ("code-name", empty for an unknown code).
    void GetDiscountTypeName(const QString& code);
    rt::Currency SumLineDiscounts() const;
    // Loyalty points: the bases and points used of the receipt, and a redemption through the
    // loyalty-card dialog, which prepares a line paying with the points and sets
    // LoyaltyCardNumber.
    rt::Currency SumLoyaltyColumn(const QString& code) const;
    rt::Currency PointsAlreadyUsed(const QString& code) const;
    void RedeemLoyaltyPoints(const QString& code);
    // The slip field's loyalty code: the redemption, and the doctors' card on the line; false
    // (the slip field emptied, the focus kept there) when no points are applied.
    bool EnterRedemptionLine(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Activate() override;
    bool ActivatesOnShow() const override { return true; }
    int& CurrentLineRow() override { return CurrentPaymentRow; }
    void EmptyLineBoxes() override;

private:
    // A new receipt: the payment code to choose, its starting code's fields shown by the reset.
    void FreshReceiptStarted() override {}
    // After a save on file: the change shown, the window reset for the next receipt under the
    // next free number.
    void GoOnAfterSave(frmChange& change);
    void BuildKeys();
    // The fields a payment code sets up (open or closed, locked, the labels' captions) as the
    // window opened with them; the reset puts them back, so that no code's set-up outlives
    // its receipt.
    entry::PaymentCodeSetup startingCodeFields_;
    void KeepStartingCodeFields();
    void BindFields();
    void Load();
    void SetStatus(const QString& text);
    void ShowDbError(const db::DbError& e);
    void SendTab();
    // Enter in the payor box: its check, then the slip box (false: Enter goes on as a Tab).
    bool PayorEnter();
    void LookupButton(QWidget* field, bool onlyWhenEnabled = true);
    void SeriesOptionClicked();
    // The receipt-number field.
    void txtRefNum_GotFocus();
    bool txtRefNum_Validate();
    // Tender.
    bool AmountBox_Validate(QLineEdit* box, bool cardBox);
    void grdTR_GotFocus();
    bool txtCashTendered_Validate();
    bool txtTotalAmount_Validate();
    void CardSiteRule();
    // Writes a line field's text into the current payment line.
    void CopyToCurrentLine(entry::PaymentField field, const QString& text);
    bool AskToDropEntry();
    std::optional<entry::UsedReceipt> FindUsedReceipt(const QString& number);
    // Discounts, totals, withholding tax and loyalty points: binds their fields.
    void BindDiscounts();

    session::Site site_;
    // The plain controllers of the payment code and the tender, on this screen.
    entry::PaymentCodeController codes_{*this, Profile()};
    IReceiptSaver* saver_ = nullptr;
    std::function<void()> switchSeries_;
    SideDialogs sideDialogs_;
    bool loading_ = true;
    // The TR box took its last focus from a click (on it or on its frame's caption).
    bool trBoxClicked_ = false;

    // ---- Typed lines.
    void BindTypedLines();
    QString PaymentCodeText() const;
    QString PaymentCode2() const;
    void ShowBill(const QString& accountNum);
    void BackToPaymentCode();
    void ApplyDepositSettings();
    std::unique_ptr<clsRevenue> RevenueLookup;
    // The item amount on a site with loyalty cards: the line's amount as the box shows it,
    // and a typed line's loyalty bases.
    void ItemAmountLoyalty(const QString& amountText);
    // The payor's F1: the pending assessments of every payor, one of them loaded as a slip.
    // The quantity box's and the PR total's own focus and Enter handling.
    void BindTypedLineKeys();
};
