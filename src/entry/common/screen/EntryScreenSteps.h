#pragma once

// Steps the receipt-entry windows take alike on their shared screen, beside the plain
// controllers (entry/common/EntryControllers): the next free number of a series shown with its
// reports, the line grids laid out, Next and Edit Line on the payment lines, the deposit set-up
// and the company look-ups of the payor, the hospital bill, the tender dates. Each takes the
// screen it works on; the windows call them from their handlers.

#include "entry/common/view/EntryControllers.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/common/lines/LineModels.h"
#include "entry/common/discounts/Loyalty.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/common/save/ReceiptSeries.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/screen/ReceiptEntryScreen.h"
#include "entry/common/screen/SeriesEnd.h"

#include <QString>

#include <functional>
#include <optional>

namespace suite { struct RevenueRecordType; }

class QKeyEvent;
class QLineEdit;
class QObject;
class QWidget;

namespace entry::screen {

// ---- The window ----------------------------------------------------------------------------

// Every typed or pasted text of the window in capitals, without apostrophes.
void InstallEntryKeyRules(QWidget* window);

// The Enter moves every receipt window makes alike: in the payment-code list, the list's click
// (`codeClick`), then the focus to the field the code's set-up names for Enter, if any; in the
// card's approval number, on to the card date. Whether the move was made for those fields;
// nullopt for any other (the window's own moves).
std::optional<bool> CommonEnterMove(ReceiptEntryScreen& s, const PaymentCodeController& codes, QWidget* field,
                                    const std::function<void()>& codeClick);

// The payment-code list filled with the profile's entries, the first chosen.
void FillPaymentCodeList(ReceiptEntryScreen& s);
// A letter typed in the payment-code list chooses the code it stands for
// (PaymentCodeIndexForKey). True when it chose one: the caller runs the list's click and
// takes the key.
bool ChoosePaymentCodeByKey(ReceiptEntryScreen& s, const QKeyEvent& key);

// The batch option shown as the program state has it ("1", else 2), and the state set from it.
void ShowBatchOption(ReceiptEntryScreen& s);
// Choosing a batch option sets the program state's batch ("1" or "2"); `context` owns the
// connections.
void BindBatchOptions(ReceiptEntryScreen& s, QObject* context);

// ---- The number -----------------------------------------------------------------------------

// The first number of the series, from `counter` on, that no receipt on file uses (on the
// shared connection); each used number is reported in a message box. A failed look-up is
// reported and gives the counter's number. The series' end is told through `end`: once, and
// "" given while the series stands there.
QString NextFreeNumberShown(const SeriesDescription& series, session::ReceiptCounter& counter, SeriesEnd& end);

// ---- Lines ----------------------------------------------------------------------------------

// Both grids emptied and laid out by the screen's column maps (the item map by the cash option
// `Discount`), the "Charge Slips" tab shown, the first line chosen.
void LayOutLineGrids(ReceiptEntryScreen& s, PaymentLineModel& lines, ItemLineModel& items, bool discountOption);

// Next: the line after the current one becomes current (a line is appended when the current
// one is the last, and when the grid's selection is on the last line), and the grid's
// selection moves down one line. True when the line now current holds a line entered before.
bool AdvanceToNextLine(ReceiptEntryScreen& s, PaymentLineModel& lines, int& currentRow);

// The line chosen in the payment grid becomes the current one (Edit Line, Remove); false when
// there is no line there (nothing is to be done).
bool TakeGridLine(const ReceiptEntryScreen& s, const PaymentLineModel& lines, int& currentRow);
// After a line was removed: the grid's line is the current one, else the one at the same row
// (the last when the row is gone).
void TakeLineAfterRemoval(const ReceiptEntryScreen& s, const PaymentLineModel& lines, int& currentRow);

// The revenue picked from the revenue list on the typed line `row`: its code (the line's source
// too), name, debit or credit ("D" when it has none, kept in `revenueAccountCode` as well) and
// group; a revenue with sub-codes whose default code was typed takes the other revenue picked
// from the code search's list (a database fault shown). The code box and the particulars show
// the line: its description and reference.
void TakePickedRevenue(ReceiptEntryScreen& s, PaymentLineModel& lines, int row, const suite::RevenueRecordType& revenue,
                       QString& revenueAccountCode);

// The account code typed, looked up and taken (a database fault shown): its code in the box, the
// account's name and the slip as the particulars when they are empty (particulars already
// there stay: "HOSPITAL BILL" is not made "BN "), its revenue as the code while the code is open
// (not on a redeemed-points line, which keeps "VR" or "DL"), the line `row` written with it; a
// lump sum's particulars become the account's name. A lump sum's account code may stay empty.
// False when the account is refused.
bool ValidateAccountCode(ReceiptEntryScreen& s, PaymentLineModel& lines, int row);

// A fee (department, doctor) that a line of the receipt on screen carries already.
using FeeOnReceipt = std::function<bool(const QString& deptCode, const QString& doctorID)>;

// The doctors' fee dialog for a patient (or a searched slip) on the fee search `query`, the
// fees `onReceipt` names left out; true when it gave valid lines (FeeLines()).
bool ShowFeeDialog(const QString& idNum, const QString& accountNum, const QString& patientName, const QString& query,
                   const FeeOnReceipt& onReceipt = {});
// What the fee search `query` finds on the shared connection: no fee, only fees already on the
// receipt (`onReceipt`), or fees to offer; nullopt when the search failed (the fault shown in
// its box).
enum class FeesFound { None, AllOnReceipt, Some };
std::optional<FeesFound> FindsProfessionalFees(const QString& query, const FeeOnReceipt& onReceipt = {});
// The message of a search that offers no fee: "No professional fees found." or that the fees
// found are on the receipt already.
QString NoFeesMessage(FeesFound found);
// The fees on the receipt's lines (other than `currentRow`) of the source: the patient's fees
// of a slip, or those of the searched patient `patientID`.
FeeOnReceipt FeesOnLines(const PaymentLineModel& lines, int currentRow, FeeLineSource source,
                         const QString& patientID = QString());
// "MD" on a patient account: the fees of the ID and account numbers on screen searched, those on
// the receipt's other lines (than `row`) left out; fees to offer go to `addFees` with their
// search. False when none was offered (a failed search shown, none found told) or none added.
bool EnterPatientFees(const ReceiptEntryScreen& s, const PaymentLineModel& lines, int row,
                      const std::function<bool(const QString& query)>& addFees);

// The withholding tax box left: its figure checked against the line's amount and discount
// (CheckWithholdingTax), a refusal told; false keeps the cashier in the box.
bool WithholdingTaxLeft(const ReceiptEntryScreen& s);

// A points redemption's line entry (MakeRedemptionEntry) in the line fields: its code, amount
// and particulars, no discount class; the item amount and the total discount locked for this
// line only: a fresh line and a fresh receipt unlock them (FreshLineState, OpeningState).
void ShowRedemptionEntry(ReceiptEntryScreen& s, const RedemptionEntry& entry);
// Enter in the class box: the percent and the line's discount open for a class chosen and
// close for none. True when a class is chosen.
bool ClassEnterOpensDiscount(ReceiptEntryScreen& s);

// A line's values in the line fields (Edit Line): slip, account code, code, particulars, item
// amount as typed, net, percent, discount, the withholding box and the discount options where
// the screen has them, and the line's discount class.
void ShowLineInFields(ReceiptEntryScreen& s, const PaymentLine& line);
// Its parts: the texts of the slip, account code, code, particulars, amount as typed and net;
// the discount option of the line.
void ShowLineTexts(ReceiptEntryScreen& s, const PaymentLine& line);
void ShowLineDiscountOption(ReceiptEntryScreen& s, const PaymentLine& line);

// ---- The payor ------------------------------------------------------------------------------

// A deposit or partial payment on a patient's account: the ID and account open, the payor,
// slip, code and account code ("3") closed, the particulars and code of the payment, no
// discounts or further lines, the charges total typed.
void ApplyDepositSetup(ReceiptEntryScreen& s, const DepositSettings& settings);

// The patient of the ID field's text, chosen from the in-patients (`admitted`) or the
// out-patients: the ID field takes the patient's ID number, the payor "LAST, FIRST". False
// when none was chosen (nothing changes).
bool ChoosePatientPayor(ReceiptEntryScreen& s, bool admitted);

// The company of the ID field's text, chosen from the company list: its code in the ID field,
// its name as the payor, its class in `companyClass`; a lump sum's company is its slip as
// well, a company payment's slip is emptied. None chosen empties the class.
bool LookUpCompanyPayor(ReceiptEntryScreen& s, QString& companyClass);
// The company account named in the account field, chosen from the company list: its code and
// name, and the hospital bill for it.
bool SearchCompanyAccount(ReceiptEntryScreen& s);
// The patient's total hospital bill for the ID and the account given, in the display form.
void ShowHospitalBill(ReceiptEntryScreen& s, const QString& accountNum);

// After the doctors' fee list of a company's admission: taken, its fee lines are in and the
// slip and code boxes are emptied, the code box closed; left without a choice (Esc, Cancel),
// the line stays the admission's (the slip box and the line's reference kept) and the code
// box is emptied and open, as when no fee is found.
void AfterSearchedFeeList(ReceiptEntryScreen& s, bool taken);

// "In Patient Deposit?" (Yes and No): true for Yes, an in-patient's deposit.
bool AskInpatientDeposit();
// The payor name left: an empty name gives "Please type the payor's name." (OK and Cancel).
// True when the focus may leave: a name is typed, the focus goes back (Shift+Tab: nothing
// asked), or the cashier answered Cancel.
bool RemindPayorName(const QString& payor);

// ---- The tender -----------------------------------------------------------------------------

// The check and card dates set to the server's date.
void SetTenderDates(ReceiptEntryScreen& s);
// "Total Amount Of Charges" typed by the cashier (a deposit's), left: refused with its message
// (the focus stays), or shown in the display form with the change emptied; on a payment code
// whose first letter is one of `lineCodes` the line at `row` takes it as its amount and net.
bool LeaveTypedTotal(ReceiptEntryScreen& s, PaymentLineModel& lines, int row, const QString& lineCodes);
// The focus goes to `field` once the current focus change is over (when it can take it).
void FocusWhenFree(QWidget* window, QWidget* field);
// An accepted card amount left by Enter goes on to the cash amount (which proposes what is
// left); Tab and Shift+Tab go on through the tab order. Called from the card amount's check:
// the focus moved there spends the Enter's own move.
void GoOnFromCardAmount(ReceiptEntryScreen& s);
// The card amount left: the amount's check (a refusal keeps the focus: false); going forward, an
// amount with no card chosen is told and the card list of `window` takes the focus; else Enter
// goes on to the cash amount.
bool LeaveCardAmount(ReceiptEntryScreen& s, TenderController& tender, QWidget* window);
// The "TR #" box of the window left (LeaveTemporaryReceiptField on the screen's frame, looked up
// on the shared connection; the list done, the tender proposes the cash).
bool LeaveTemporaryReceiptBox(ReceiptEntryScreen& s, TenderController& tender, const QString& windowTitle);
// The temporary receipts applied pay no more than the charges, after a step that takes `off`
// off them (a line or an item removed) as at their add: false, with the rule's message ending
// in `outcome`, when they would come to more than what is left after check and card.
bool AppliedStayWithinCharges(const ReceiptEntryScreen& s, rt::Currency off, const QString& outcome);
// The same rule as a box the charges or the tender follow is left forward (an Item Amount typed
// lower, a check or card amount typed), the figures already reading what it holds: false, with
// the message ending in `outcome`. Going back nothing is checked (the save checks it again).
bool AppliedStayWithinChargesLeaving(const ReceiptEntryScreen& s, const QString& outcome);
// The Total Discount just taken left forward: the same rule; refused, `putBack` gives the line
// and the box the discount they held before, and false.
bool DiscountStaysWithinApplied(const ReceiptEntryScreen& s, const std::function<void()>& putBack);
// The current line's discount as a step that changes it found it (a class chosen, a percent
// taken): the line with the class text and the percent the cashier saw (`classText`,
// `percent`: the boxes may already hold what is being taken), its items, Total Discount, and
// whether Percent and Total Discount were open. Put back whole when the step is refused.
struct DiscountAsFound {
    int row = -1;
    PaymentLine line;
    std::vector<ItemLine> items;
    QString classText, discountText;
    bool percentOpen = false, discountOpen = false;
    QString charges;  // the Total Amount Of Charges as the step found it
};
DiscountAsFound FindDiscount(const ReceiptEntryScreen& s, const PaymentLineModel& lines, const ItemLineModel& items,
                             int row, const QString& classText, const QString& percent);
// The step done, the line now holding its new discount: where its rise would leave the
// temporary receipts applied above the charges after check and card (DiscountStepRefusal), the
// refusal is said, the line, its items, the class box, Percent and Total Discount are put back
// as `found` had them (the figures follow), and false. Whichever way the step was taken (a
// click, Tab, Enter, an access key, a key in the class box).
bool DiscountStepStands(ReceiptEntryScreen& s, PaymentLineModel& lines, ItemLineModel& items,
                        const DiscountAsFound& found);
// The cash tendered left going back, by Shift+Tab or for a box before it (the cash amount it is
// checked against, a line's box, the payor): nothing of it is checked, whatever it holds (the
// save checks the tender again and takes the cashier back there), so a refused tendered never
// holds the cashier away from what it is checked against.
bool CashTenderedLeftBack(const ReceiptEntryScreen& s);

}  // namespace entry::screen
