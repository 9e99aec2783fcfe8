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
        if (!field) return std::nullopt;
        if (!view.Has(*field) || !view.IsVisible(*field) || !view.IsEnabled(*field)) continue;
        if (profile.shownOnlyBoxes.contains(name) || (*field == EntryField::Number && profile.numberLocked)) continue;
        return field;
    }
    return std::nullopt;
}

void PaymentCodeController::Apply(EntryView& view, const PaymentCodeSetup& setup) {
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
    if (setup.known) Apply(view_, setup);
    return setup;
}

std::optional<EntryField> PaymentCodeController::EnterTarget() const {
    return NextFieldAfter(view_, profile_, EntryField::PaymentCode);
}

void TenderController::CashAmountEntered() {
    const QString cash = view_.Text(EntryField::CashAmount);
    if (!rules_.proposeOverTypedCash && !cash.trimmed().isEmpty() && !CashHoldsProposal()) return;
    const QString total = view_.Text(EntryField::TotalAmount);
    proposed_ = rules_.cashLessCheckAndCard
                    ? ProposeCashAmount(total, view_.Text(EntryField::CheckAmount), view_.Text(EntryField::CardAmount),
                                        AppliedTotal())
                    : ProposeCashAmount(total, QString(), QString(), AppliedTotal());
    view_.SetText(EntryField::CashAmount, proposed_);
    TenderedFollowsCash();
}

void TenderController::TenderedFollowsCash() {
    if (!tenderedFrom_) return;
    const QString tendered = view_.Text(EntryField::CashTendered);
    const QString cash = view_.Text(EntryField::CashAmount);
    // Typed over, the tendered is the cashier's: it stays, and the Change tells whether it
    // still covers the cash.
    if (!ReadAmount(tendered).ok || ParseAmount(tendered) != *tenderedFrom_) {
        tenderedFrom_.reset();
        return;
    }
    const rt::Currency now = ParseAmount(cash);
    if (now == *tenderedFrom_) return;
    tenderedFrom_ = now;
    view_.SetText(EntryField::CashTendered, DisplayAmount(now));
}

bool TenderController::CashHoldsProposal() const {
    const QString cash = view_.Text(EntryField::CashAmount);
    return !cash.trimmed().isEmpty() && cash == proposed_;
}

QString TenderController::AppliedTotal() const {
    return view_.Has(EntryField::TRAmount) ? view_.Text(EntryField::TRAmount) : QString();
}

void TenderController::CashTenderedEntered() {
    // Reached by a click past the cash amount, the tendered finds the cash proposed first: the
    // Change is never worked out against a cash amount nobody gave.
    if (view_.Text(EntryField::CashAmount).trimmed().isEmpty() && view_.IsEnabled(EntryField::CashAmount) &&
        view_.IsVisible(EntryField::CashAmount))
        CashAmountEntered();
    const QString before = view_.Text(EntryField::CashTendered);
    const QString cash = view_.Text(EntryField::CashAmount);
    if (before.trimmed().isEmpty() && !cash.trimmed().isEmpty()) tenderedFrom_ = ParseAmount(cash);
    view_.SetText(EntryField::CashTendered, ProposeCashTendered(before, cash));
}

QString TenderController::CashLeftOf(const QString& charges) const {
    return ProposeCashAmount(charges, view_.Text(EntryField::CheckAmount), view_.Text(EntryField::CardAmount),
                             AppliedTotal());
}

bool TenderController::FollowsCharges(const QString& proposal, const QString& cashLeft) {
    const QString before = std::exchange(cashLeft_, cashLeft);
    const QString cash = view_.Text(EntryField::CashAmount);
    const bool paidWhatWasLeft = !before.isEmpty() && !cash.trimmed().isEmpty() && ReadAmount(cash).ok &&
                                 ParseAmount(cash) == ParseAmount(before);
    if (paidWhatWasLeft && ParseAmount(cashLeft) != ParseAmount(before)) {
        // Where the window proposes what is left, the cash still holds its proposal.
        if (CashHoldsProposal() && proposal == cashLeft) proposed_ = proposal;
        view_.SetText(EntryField::CashAmount, cashLeft);
        TenderedFollowsCash();
        return true;
    }
    if (!CashHoldsProposal() || proposal == proposed_) return false;
    proposed_ = proposal;
    view_.SetText(EntryField::CashAmount, proposal);
    TenderedFollowsCash();
    return true;
}

void TenderController::CashFollowsRemoval() {
    if (view_.Text(EntryField::CashAmount).isEmpty()) return;
    view_.SetText(EntryField::CashAmount, CashLeftOf(view_.Text(EntryField::TotalAmount)));
    TenderedFollowsCash();
}

std::optional<rt::Currency> TenderController::CashTenderedAfterRemoval() {
    const QString tendered = view_.Text(EntryField::CashTendered);
    // Nothing tendered yet (the cash proposed, the cashier not yet at the tendered box): nothing
    // to check again, and nothing to say.
    if (tendered.trimmed().isEmpty()) return std::nullopt;
    const TenderedCheck r = CheckCashTendered(tendered, view_.Text(EntryField::CashAmount));
    if (r.ok) {
        view_.SetText(EntryField::CashTendered, r.text);
        return r.change;
    }
    if (!ReadAmount(tendered).ok) view_.Message(r.message, MessageKind::Exclamation);
    return std::nullopt;
}

void TenderController::AppliedTotalChanged() {
    if (CashHoldsProposal()) CashAmountEntered();
    // The cash tendered follows what is now to be paid in cash.
    view_.SetText(EntryField::CashTendered, view_.Text(EntryField::CashAmount));
    tenderedFrom_ = ParseAmount(view_.Text(EntryField::CashAmount));
}

void TenderController::AppliedListDone() {
    CashAmountEntered();
    // Only receipts applied tender anything here: with none the cash tendered is the cashier's
    // to type, or the receipt would go as paid with no money taken.
    if (rt::ParseAmount(AppliedTotal()) == rt::Currency()) return;
    if (view_.Text(EntryField::CashTendered).trimmed().isEmpty()) {
        view_.SetText(EntryField::CashTendered, view_.Text(EntryField::CashAmount));
        tenderedFrom_ = ParseAmount(view_.Text(EntryField::CashAmount));
    }
}

std::optional<rt::Currency> TenderController::CashTenderedLeft() {
    const TenderedCheck r = CheckCashTendered(view_.Text(EntryField::CashTendered), view_.Text(EntryField::CashAmount));
    if (!r.ok) {
        view_.Message(r.message, MessageKind::Exclamation);
        return std::nullopt;
    }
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
    if (r.text != text) view_.SetText(box, r.text);
    return true;
}

}  // namespace entry
