#pragma once

// The receipt screen as a view of the receipt: what its boxes show (text, enabled, locked) and
// where the keys go, as a plain value worked out from the receipt and the window's profile, and
// shown by one function. The figures after every event, a fresh receipt and a fresh line are
// such states: no step of a window writes a figure or empties the boxes one by one, so nothing
// one step forgets outlives it.

#include "entry/common/view/EntryScreenProfile.h"
#include "entry/common/view/EntryView.h"
#include "entry/common/lines/LineModels.h"
#include "entry/common/view/PaymentCodes.h"
#include "entry/common/lines/ReceiptFigures.h"

#include <QString>

#include <optional>
#include <vector>

namespace entry {

// One field as a state shows it; what the state leaves out stays as it stands.
struct FieldState {
    EntryField field;
    std::optional<QString> text;
    std::optional<bool> enabled;
    std::optional<bool> locked;
    // The text is a figure worked out from the receipt (EntryView::ShowFigure): the box's own
    // change handling does not run.
    bool figure = false;
};

struct ScreenState {
    // Applied in order; a field the screen lacks is passed over.
    std::vector<FieldState> fields;
    // Where the keys go once the state is shown; none: the focus stays.
    std::optional<EntryField> focus;
};

// The boxes the cashier may be typing a figure into: a figure shown leaves them as typed.
struct TypingIn {
    bool itemAmount = false;
    bool totalAmount = false;
};

// The figures of `receipt` worked out as `figures` (WorkOutFigures over `lines`): the Sub Total
// and the Item Amount of the line being entered (emptied on a line that holds nothing, kept on
// a credit line typed with its sign), the Total Amount Of Charges, the Total Payment and the
// Change. `itemAmountShown`: the Item Amount box as it reads.
ScreenState FiguresState(const ReceiptFigures& figures, const ReceiptModel& receipt, const PaymentLineModel& lines,
                         const QString& itemAmountShown, TypingIn typing);

// A fresh receipt, as the window opens it: `openingCodeFields` (the payment code's fields as
// the window opened with them), every box of the receipt emptied (one item, the profile's
// credit limit), none locked, the boxes the profile opens and closes for a fresh receipt
// opened and closed, and the keys at the payment code.
ScreenState OpeningState(const EntryScreenProfile& profile, const PaymentCodeSetup& openingCodeFields);

// A fresh line after Next (or a line dropped): the line boxes emptied (the slip box is the
// window's), one item, none locked, the discount class open, the amount open only when
// `amountOpen`, and the boxes the profile opens and closes for a fresh line opened and closed;
// `keepSlip` (the next line of the same slip): its transaction code stays, open.
ScreenState FreshLineState(const EntryScreenProfile& profile, bool keepSlip, bool amountOpen);

// A doctor's line ("MD"): its code and doctor fixed, its particulars and amount typed.
ScreenState DoctorLineState();
// A doctor's fee line whose withholding was asked: as DoctorLineState, its withholding tax typed
// only where the tax was already withheld.
ScreenState DoctorFeeLineState(bool taxWithheld);

// A step that opens or closes one box and leaves every other as it stands.
ScreenState OneBoxState(EntryField field, bool open);

// A company's line whose amount is typed (its hospital bill, its withholding, its discount):
// the code as stored, no item.
ScreenState CompanyAmountLineState(const QString& storedCode);

// The discount of the line fixed by its slip: a chosen class closes the class and its percent;
// a package (`wholeDiscount`) every discount box.
ScreenState DiscountFixedState(bool wholeDiscount);

// A company's professional-fee line ("MD" typed as its code): the code as stored and closed, no
// item, its amount typed.
ScreenState CompanyFeeLineState(const QString& storedCode);

// The discount boxes as a discount class left them: each opened or closed where it says, left as
// it stands where it says nothing.
ScreenState DiscountBoxesState(std::optional<bool> discountOpen, std::optional<bool> percentOpen);

// A pharmacy slip paid under a name: its discounts stay as the slip has them (the class, the
// percent, the discount and the net closed).
ScreenState PharmacySlipDiscountState();

// A doctor's item code taken on a typed line: the withholding tax is typed for it.
ScreenState DoctorItemState();

// "MD" found no fee to pick, or its fee list was left: the code box open for the code to be typed
// again (`emptied`: from nothing).
ScreenState CodeTypedAgainState(bool emptied);

// The lines ended: the line boxes closed, the cash amount open. `byCompanyCode`: a company's
// code ended them, its code and particulars closed first.
ScreenState LinesEndedState(bool byCompanyCode = false);

// The hospital-number cash mode's items: the payor, the bill and the slip with its button
// closed (the slip reads "CASH"), each item begun at its transaction code.
ScreenState CashItemEntryState();

// A fresh receipt once "CASH TRANS" is set up again for it: its amount open, the keys at the
// payment code.
ScreenState FreshCashTransState();

// The state on the screen, field by field in its order, then the focus.
void ShowState(EntryView& view, const ScreenState& state);

}  // namespace entry
