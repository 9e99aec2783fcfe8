#pragma once

// The slip field of a receipt-entry screen as the OR and temporary-receipt windows share it:
// its keys, the pending-assessment pick of F1, where the entry goes on once the field is
// left, and an item line taken off the Detail tab.

#include "entry/common/view/EntryControllers.h"
#include "entry/common/lines/LineModels.h"
#include "entry/common/slips/SlipController.h"
#include "entry/common/screen/ReceiptEntryScreen.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <functional>
#include <memory>

class clsAssess;
class QLineEdit;
class QWidget;

namespace entry::screen {

// The slip field's focus-in and F1 handlers; with `noBackspace` Backspace deletes nothing
// (Delete, and selecting and typing over, still edit the number).
void InstallSlipFieldKeys(QLineEdit* field, std::function<void()> gotFocus, std::function<void()> f1,
                          bool noBackspace);

// The slip controller's host as every window begins it: the shared connection (a fault opening
// it shown in its box), the site, the message box for its questions, and whether its slip
// field `slipField` (watched by WatchSlipFieldLeaving) is being left by a click or by
// Shift+Tab. The totals follow the lines by themselves (the window's base shows them).
SlipController::Host SlipHost(const session::Site& site, const QLineEdit* slipField);

// The slip field's text entered on the current line `row` through the slip controller, with
// the company payment's class; a database fault is shown in its box and refuses the slip.
bool EnterSlipLine(SlipController& slips, int row, const QString& companyClass);

// The pending assessments for the search text (F1 on the slip field: the payor's first three
// letters); the pick goes into the slip field and through
// `enter` (the slip entry), and on success the entry goes on to the particulars. The list is
// made on first use.
void PickPendingAssessment(ReceiptEntryScreen& screen, std::shared_ptr<clsAssess>& list, const QString& searchText,
                           const std::function<bool()>& enter);
// F1 on the payor name: the name is emptied and every payor's pending assessments are listed,
// whatever had been typed; the pick is entered as in PickPendingAssessment.
void PickAssessmentForPayor(ReceiptEntryScreen& screen, std::shared_ptr<clsAssess>& list,
                            const std::function<bool()>& enter);

// After the slip field's check passed: once the focus has left for another field of the
// window by a key (Enter, Tab), `lostFocus` chooses where the entry goes on; the field the
// focus went to meanwhile is passed over, not left (its check does not run). Left by a click
// or by Shift+Tab (the field watched by WatchSlipFieldLeaving), the focus stays where the click
// or the key put it.
void AfterSlipFieldLeft(QWidget* window, QLineEdit* field, std::function<void()> lostFocus);
// Keeps on the slip field whether it last lost the focus to a click, or to Shift+Tab.
void WatchSlipFieldLeaving(QLineEdit* field);
// The slip field (watched by WatchSlipFieldLeaving) is being left by a click, or was: its check
// moves the focus nowhere then (the click has put it where the cashier wants to type).
bool SlipFieldLeftByClick(const QLineEdit* field);
// The slip field (watched by WatchSlipFieldLeaving) was left by Shift+Tab: the cashier goes back
// to the field before it, and its check moves the focus nowhere.
bool SlipFieldLeftBackwards(const QLineEdit* field);
// The first line's slip field left empty by Shift+Tab (`lineCount` lines on the screen): going
// back checks nothing; the cashier returns to the payor, and the slip is asked for when the
// entry goes on.
bool FirstEmptySlipLeftBackwards(const QLineEdit* field, int lineCount);

// A loaded slip's line takes its transaction code from the slip. The code box's check looks at
// what the cashier types from the box's focus on (WatchTransCodeTyping); the box of such a line
// gone back through and left as it was is not checked as if typed (SlipLineCodeLeftAsItWas):
// the code list opened, and a code picked there turned the slip's line into a revenue line.
void WatchTransCodeTyping(QLineEdit* transCode);
bool SlipLineCodeLeftAsItWas(const QLineEdit* transCode, const PaymentLineModel& lines, int row);
// A typed line's code box gone back through untouched, holding the code the line has taken: not
// looked up again, which wrote the revenue's particulars over those the line's item gave it.
bool TypedLineCodeLeftAsItWas(const QLineEdit* transCode, const PaymentLineModel& lines, int row);

// Where the entry goes on from the slip field: a slip line on to its transaction code (no
// amount yet) or its particulars, while the code is open; a blank slip on to `tender`.
void GoOnFromSlipField(ReceiptEntryScreen& screen, QLineEdit* tender);

// After the payor name was loaded as a slip onto the current line: the Enter or Tab that left
// the payor goes on to the line's particulars, as after a slip typed in the slip field, and
// not back to the line's slip field (where a number typed replaced the slip just loaded).
void GoOnFromPayorSlip(ReceiptEntryScreen& screen, QWidget* window);

// The item line of the Detail tab's current row taken off (the only row is emptied);
// `deduct` takes it off its slip's payment line (the figures follow it: ShowFigures), and a
// cash amount already typed takes what the new charges leave beyond the other tenders
// (TenderController::CashFollowsRemoval), its tender checked again by `tenderAgain`. The entry
// goes back to the slips' tab.
void RemoveCurrentItem(ReceiptEntryScreen& screen, ItemLineModel& items, TenderController& tender,
                       const std::function<void(const ItemLine&, rt::Currency, rt::Currency)>& deduct,
                       const std::function<void()>& tenderAgain);

// "MD" on a cash or deposit payment: the doctor picked from the code search's doctor list
// makes the current line a doctor's payment ("DR. LAST, FIRST", account "8", code "FP", slip
// "MD" + the doctor's code) and the entry goes on to its amount and particulars. The doctor's
// code; empty when the list is not there or nothing was picked (nothing changes then).
QString EnterPickedDoctor(ReceiptEntryScreen& screen, PaymentLineModel& lines, int row);

// A company payment's patient look-ups of the slip controller, as both windows make them: the
// patient list of the session, the company-account check and the hospital-bill look-up of the
// shared routines.
void SetCompanyPatientLookups(SlipController::Host& host);

}  // namespace entry::screen
