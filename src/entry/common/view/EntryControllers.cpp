/*
 * Drives the entry screen's focus order, payment code set-up and tender boxes through the view,
 * leaving the amount rules to the tender functions. The tender controller reads the boxes afresh
 * at each event and remembers three figures: the last cash proposed, what the charges last left to
 * the cash, and the cash the tendered was proposed from. Comparing these with the boxes tells a
 * proposal, which may be replaced, from a figure the cashier typed. The cash box is therefore
 * written first and the tendered brought after it.
 */
#include "entry/common/view/EntryControllers.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/tender/Tender.h"

#include <utility>

namespace entry {

std::optional<EntryField> NextFieldAfter(const EntryView& view, const EntryScreenProfile& profile, EntryField from) {
    const int start = profile.tabOrder.indexOf(FieldName(from));
    if (start < 0) return std::nullopt;
    for (int i = start + 1; i < profile.tabOrder.size(); ++i) {
        const QString& name = profile.tabOrder.at(i);
        const std::optional<EntryField> field = FieldNamed(name);
        // An unknown name ends the search instead of being skipped; going on would jump over a
        // control that is a real tab stop.
        if (!field) return std::nullopt;
        if (!view.Has(*field) || !view.IsVisible(*field) || !view.IsEnabled(*field)) continue;
        if (profile.shownOnlyBoxes.contains(name) || (*field == EntryField::Number && profile.numberLocked)) continue;
        return field;
    }
    return std::nullopt;
}

void PaymentCodeController::Apply(EntryView& view, const PaymentCodeSetup& setup) {
    // Text, enabled and locked are each optional: one that a step leaves out keeps the field's
    // present state.
    for (const FieldStep& step : setup.steps) {
        const EntryField f = FieldOfCode(step.field);
        if (!view.Has(f)) continue;
        if (step.text) view.SetText(f, *step.text);
        if (step.enabled) view.SetEnabled(f, *step.enabled);
        if (step.locked) view.SetLocked(f, *step.locked);
    }
    if (setup.tab) view.ShowLinesTab(*setup.tab);
}

PaymentCodeSetup PaymentCodeController::Choose(const QString& entryText) {
    const PaymentCodeSetup setup = profile_.paymentCodeSetup(entryText);
    // An unknown entry leaves the view untouched, but the set-up is still returned so that the
    // caller can see `known` is false.
    if (setup.known) Apply(view_, setup);
    return setup;
}

std::optional<EntryField> PaymentCodeController::EnterTarget() const {
    return NextFieldAfter(view_, profile_, EntryField::PaymentCode);
}

rt::BoxAmount TenderController::Box(EntryField box) const { return ReadBox(view_.Text(box)); }

rt::Currency TenderController::Proposal() const {
    return ProposedCash(rules_.cashLessCheckAndCard, Box(EntryField::TotalAmount).value,
                        Box(EntryField::CheckAmount).value, Box(EntryField::CardAmount).value, AppliedTotal());
}

// CashHoldsProposal compares the box with FixedAmount's text, so a proposal must be written in
// that same form or it would at once look typed over.
void TenderController::SetCash(rt::Currency cash) { view_.SetText(EntryField::CashAmount, FixedAmount(cash)); }

void TenderController::CashAmountEntered() {
    // Where typed cash is kept, only a figure that is neither blank nor the last proposal stops a
    // new proposal.
    if (!rules_.proposeOverTypedCash && !Box(EntryField::CashAmount).blank && !CashHoldsProposal()) return;
    proposed_ = Proposal();
    SetCash(*proposed_);
    TenderedFollowsCash();
}

// Call this after the cash box is written, as it reads the new cash from there. With 80 proposed
// as tendered and the cash now 50, the tendered becomes 50; had the cashier typed 100, the link is
// dropped and 100 stays.
void TenderController::TenderedFollowsCash() {
    if (!tenderedFrom_) return;
    const rt::BoxAmount tendered = Box(EntryField::CashTendered);
    // Typed over, the tendered is the cashier's: it stays, and the Change tells whether it
    // still covers the cash.
    if (tendered.blank || !tendered.Readable() || tendered.value != *tenderedFrom_) {
        tenderedFrom_.reset();
        return;
    }
    const rt::Currency now = Box(EntryField::CashAmount).value;
    if (now == *tenderedFrom_) return;
    tenderedFrom_ = now;
    view_.SetText(EntryField::CashTendered, DisplayAmount(now));
}

bool TenderController::CashHoldsProposal() const {
    // Text is compared, not value: "80" typed over a proposed "80.00" counts as the cashier's own
    // figure.
    return proposed_ && view_.Text(EntryField::CashAmount) == FixedAmount(*proposed_);
}

rt::Currency TenderController::AppliedTotal() const {
    return view_.Has(EntryField::TRAmount) ? Box(EntryField::TRAmount).value : rt::Currency();
}

void TenderController::CashTenderedEntered() {
    // Reached by a click past the cash amount, the tendered finds the cash proposed first: the
    // Change is never worked out against a cash amount nobody gave.
    if (Box(EntryField::CashAmount).blank && view_.IsEnabled(EntryField::CashAmount) &&
        view_.IsVisible(EntryField::CashAmount))
        CashAmountEntered();
    // Both texts are read only now, because the proposal above may have just filled the cash box.
    const QString before = view_.Text(EntryField::CashTendered);
    const QString cash = view_.Text(EntryField::CashAmount);
    // The link is recorded only when the blank tendered is about to take the cash amount; a text
    // already there leaves it as it was.
    if (before.trimmed().isEmpty() && !cash.trimmed().isEmpty()) tenderedFrom_ = ReadBox(cash).value;
    view_.SetText(EntryField::CashTendered, ProposeCashTendered(before, cash));
}

// Check and card are taken off here whatever the window's rules say, unlike in Proposal().
rt::Currency TenderController::CashLeftOf(rt::Currency charges) const {
    return ProposeCashAmount(charges, Box(EntryField::CheckAmount).value, Box(EntryField::CardAmount).value,
                             AppliedTotal());
}

bool TenderController::FollowsCharges(rt::Currency proposal, rt::Currency cashLeft) {
    // The new figure is stored on every call, even when the cash is left alone, so the next call
    // compares with the latest charges. On the first call there is no earlier figure, and only the
    // proposal test below can apply.
    const std::optional<rt::Currency> before = std::exchange(cashLeft_, cashLeft);
    const rt::BoxAmount cash = Box(EntryField::CashAmount);
    const bool paidWhatWasLeft = before && !cash.blank && cash.Readable() && cash.value == *before;
    // If 100 was left, the cash holds 100 and a line of 20 is added, 120 is left now and the cash
    // becomes 120. A cash of 60 did not match the 100, so it does not follow here.
    if (paidWhatWasLeft && cashLeft != *before) {
        // Where the window proposes what is left, the cash still holds its proposal.
        if (CashHoldsProposal() && proposal == cashLeft) proposed_ = proposal;
        SetCash(cashLeft);
        TenderedFollowsCash();
        return true;
    }
    // CashHoldsProposal is true only when proposed_ has a value, which is why it can be
    // dereferenced after that test.
    if (!CashHoldsProposal() || proposal == *proposed_) return false;
    proposed_ = proposal;
    SetCash(proposal);
    TenderedFollowsCash();
    return true;
}

void TenderController::CashFollowsRemoval() {
    if (view_.Text(EntryField::CashAmount).isEmpty()) return;
    // The total is read from its box, so the box must already show the charges after the removal.
    SetCash(CashLeftOf(Box(EntryField::TotalAmount).value));
    TenderedFollowsCash();
}

std::optional<rt::Currency> TenderController::CashTenderedAfterRemoval() {
    const QString tendered = view_.Text(EntryField::CashTendered);
    // Nothing tendered yet (the cash proposed, the cashier not yet at the tendered box): nothing
    // to check again, and nothing to say.
    if (tendered.trimmed().isEmpty()) return std::nullopt;
    // The cash box must be up to date first: with 100 tendered and the cash brought from 80 to 50,
    // the change returned is 50.
    const TenderedCheck r = CheckCashTendered(tendered, view_.Text(EntryField::CashAmount));
    if (r.ok) {
        view_.SetText(EntryField::CashTendered, r.text);
        return r.change;
    }
    // The text is read again to tell what is no amount from an amount refused for its size; the
    // latter, including one left with no cash to pay, returns nothing silently.
    if (!ReadAmount(tendered).ok) view_.Message(r.message, MessageKind::Exclamation);
    return std::nullopt;
}

void TenderController::AppliedTotalChanged() {
    if (CashHoldsProposal()) CashAmountEntered();
    // The cash tendered follows what is now to be paid in cash.
    view_.SetText(EntryField::CashTendered, view_.Text(EntryField::CashAmount));
    tenderedFrom_ = Box(EntryField::CashAmount).value;
}

void TenderController::AppliedListDone() {
    // The cash is proposed first so that the copy into an empty tendered below takes the new
    // figure.
    CashAmountEntered();
    // Only receipts applied tender anything here: with none the cash tendered is the cashier's
    // to type, or the receipt would go as paid with no money taken.
    if (AppliedTotal() == rt::Currency()) return;
    if (view_.Text(EntryField::CashTendered).trimmed().isEmpty()) {
        view_.SetText(EntryField::CashTendered, view_.Text(EntryField::CashAmount));
        tenderedFrom_ = Box(EntryField::CashAmount).value;
    }
}

std::optional<rt::Currency> TenderController::CashTenderedLeft() {
    const TenderedCheck r = CheckCashTendered(view_.Text(EntryField::CashTendered), view_.Text(EntryField::CashAmount));
    if (!r.ok) {
        view_.Message(r.message, MessageKind::Exclamation);
        return std::nullopt;
    }
    // Rewriting the text does not break the link to the cash, since TenderedFollowsCash compares
    // values.
    view_.SetText(EntryField::CashTendered, r.text);
    return r.change;
}

bool TenderController::AmountLeft(EntryField box) {
    const QString text = view_.Text(box);
    const TenderCheck r = CheckTenderAmount(text);
    if (!r.ok) {
        view_.Message(r.message, MessageKind::Exclamation);
        return false;
    }
    // A blank box, or one already in display form, is not written again.
    if (r.text != text) view_.SetText(box, r.text);
    return true;
}

}  // namespace entry
