#pragma once

// The plain controllers of the receipt-entry screen. They work on the EntryView the window
// gives them and on the window's profile, so they are tested without widgets.

#include "entry/common/view/EntryScreenProfile.h"
#include "entry/common/view/EntryView.h"
#include "platform/runtime/AmountReader.h"
#include "platform/runtime/Currency.h"

#include <optional>

namespace entry {

// The field Tab (and Enter) reaches from `from` by the profile's tab order: the first field
// after it that the screen has, shows and has enabled and that is not a shown-only box.
// nullopt when the next tab stop is a control no controller speaks of (the window's own tab
// order then decides), or when there is none.
std::optional<EntryField> NextFieldAfter(const EntryView& view, const EntryScreenProfile& profile, EntryField from);

// The payment code: the set-up of the entry chosen in the list applied to the fields.
class PaymentCodeController {
public:
    PaymentCodeController(EntryView& view, const EntryScreenProfile& profile) : view_(view), profile_(profile) {}

    // Sets up the fields for the list entry (an entry the table does not know sets up
    // nothing); the set-up, whose code becomes the current payment code.
    PaymentCodeSetup Choose(const QString& entryText);
    // Where Enter in the list goes once the code is set up.
    std::optional<EntryField> EnterTarget() const;

    // A set-up applied to a view: each step's text, enabled and locked state, in order (a
    // field the view lacks is passed over); then the tab of the lines when it names one.
    static void Apply(EntryView& view, const PaymentCodeSetup& setup);

private:
    EntryView& view_;
    const EntryScreenProfile& profile_;
};

// The rules in which the receipt windows' tenders differ.
struct TenderRules {
    // The cash amount proposed is the total less the check and card amounts (the OR window);
    // otherwise the whole total (the temporary-receipt window).
    bool cashLessCheckAndCard = true;
    // The proposal replaces a typed cash amount (the OR window); otherwise only a blank box
    // takes it.
    bool proposeOverTypedCash = true;
};

// The tender: the cash amount and cash tendered proposed, the amounts checked, the change and
// the total payment.
class TenderController {
public:
    TenderController(EntryView& view, TenderRules rules) : view_(view), rules_(rules) {}
    const TenderRules& Rules() const { return rules_; }

    // The cash amount gets the focus: the proposal (what the payment takes beyond its check,
    // card and applied temporary receipts). A box still holding the last proposal, not typed
    // over, counts as blank.
    void CashAmountEntered();
    // The cash tendered gets the focus: its own text, else the cash amount (proposed first
    // when the box was passed over empty, by a click past it).
    void CashTenderedEntered();
    // The total of the temporary receipts applied changed: a cash amount still holding its
    // proposal is proposed again (less what the receipts applied paid), and the cash tendered
    // follows the cash amount.
    void AppliedTotalChanged();
    // The receipt's figures were worked out again, the cash proposed now being `proposal` and
    // what the charges leave to the cash beyond the check, card and temporary receipts applied
    // `cashLeft`. A cash amount, typed or proposed, that paid what they left as the figures
    // last stood (the cash and the other tenders made the charges) pays what they leave now:
    // a line added or taken off, or a check or card amount changed, never leaves it short of
    // them or above them. Otherwise a cash amount still holding its last proposal (not typed
    // over) takes this one, and one typed to any other figure stays as typed. True when the
    // cash amount changed.
    bool FollowsCharges(rt::Currency proposal, rt::Currency cashLeft);
    // The charges changed by a removal: a cash amount already typed takes what the charges now
    // leave beyond the check, card and temporary receipts applied (nothing typed stays so).
    void CashFollowsRemoval();
    // The cash tendered checked again after a removal changed the cash amount under it: a text
    // that is no amount is refused with its message, as leaving the box refuses it; an amount
    // that no longer covers the cash (or never did: its refusal was told when it was typed) is
    // left for the cashier to type again, untold, the Change reading nothing until then. The
    // change when the amount covers the cash. An empty box (nothing tendered yet) stays so, untold.
    std::optional<rt::Currency> CashTenderedAfterRemoval();
    // The list of temporary receipts is done (the cash amount has the focus): the cash amount
    // proposed; with receipts applied, an empty cash tendered following it (with none, the
    // cash tendered stays as it is).
    void AppliedListDone();
    // The cash tendered is left: refused (with the message) below the cash amount or not a
    // number; accepted, its display form shown, and the change returned.
    std::optional<rt::Currency> CashTenderedLeft();
    // The cash amount changed under a cash tendered proposed from it and not typed over: the
    // tendered follows it (the drawer takes what the cash now is; nothing when nothing is
    // paid in cash). A tendered typed over stays the cashier's.
    void TenderedFollowsCash();
    // The check or card amount is left: blank passes; otherwise a number above 0, shown in
    // display form; refused with the message.
    bool AmountLeft(EntryField box);

private:
    // A tender box as read.
    rt::BoxAmount Box(EntryField box) const;
    // The total of the temporary receipts applied (0 on a screen without them).
    rt::Currency AppliedTotal() const;
    // The cash amount box holds the last proposal, as the proposal wrote it.
    bool CashHoldsProposal() const;
    // The cash amount proposed now, to the cent.
    rt::Currency Proposal() const;
    // What `charges` leave to the cash beyond the check, card and receipts applied, to the cent.
    rt::Currency CashLeftOf(rt::Currency charges) const;
    // The cash amount box given `cash` (its "0.00" form).
    void SetCash(rt::Currency cash);

    EntryView& view_;
    TenderRules rules_;
    std::optional<rt::Currency> proposed_;  // the cash amount last proposed
    std::optional<rt::Currency> cashLeft_;  // what the charges left to the cash as the figures last stood
    // The cash amount the cash tendered was last proposed from, while it holds that proposal.
    std::optional<rt::Currency> tenderedFrom_;
};

}  // namespace entry
