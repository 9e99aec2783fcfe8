#include "entry/common/view/ReceiptScreenState.h"

#include "entry/amounts/EntryAmounts.h"

namespace entry {

namespace {

// A line that holds nothing to pay: the grid's empty row, or the row a removal emptied (it may
// keep its slip mark).
bool HoldsNothing(PaymentLine line) {
    line.SlipMark.clear();
    return line.IsBlank();
}

FieldState Figure(EntryField field, const QString& text) { return {field, text, std::nullopt, std::nullopt, true}; }

// A figure in its box's display form; nothing for none.
FieldState Figure(EntryField field, const std::optional<rt::Currency>& value) {
    return Figure(field, value ? DisplayAmount(*value) : QString());
}

FieldState Emptied(EntryField field) { return {field, QString(), std::nullopt, std::nullopt, false}; }

}  // namespace

ScreenState FiguresState(const ReceiptFigures& figures, const ReceiptModel& receipt, const PaymentLineModel& lines,
                         const QString& itemAmountShown, TypingIn typing) {
    ScreenState s;
    const int row = receipt.currentRow;
    const bool lineHoldsNothing = row >= 0 && row < lines.lineCount() && !receipt.totals.hospnumCashMode &&
                                  HoldsNothing(lines.line(row));
    if (figures.lineNet) s.fields.push_back(Figure(EntryField::NetAmount, figures.lineNet));
    else if (lineHoldsNothing) s.fields.push_back(Figure(EntryField::NetAmount, QString()));
    // The Item Amount the cashier is typing stays as typed, and so does a credit line's typed
    // with its sign; elsewhere it reads the line's, and nothing on a line that holds nothing.
    if (figures.itemAmount && !typing.itemAmount) {
        const rt::Currency shown = ReadBox(itemAmountShown).value;
        const rt::Currency magnitude = shown < rt::Currency() ? rt::Currency() - shown : shown;
        if (magnitude != *figures.itemAmount)
            s.fields.push_back(Figure(EntryField::GrossAmount, figures.itemAmount));
    } else if (!figures.itemAmount && lineHoldsNothing && !typing.itemAmount) {
        s.fields.push_back(Figure(EntryField::GrossAmount, QString()));
    }
    // A total the cashier is typing (a deposit, a partial payment) stays as typed.
    if (!typing.totalAmount) s.fields.push_back(Figure(EntryField::TotalAmount, figures.totalAmount));
    s.fields.push_back(Figure(EntryField::TotalPayment, figures.totalPayment));
    s.fields.push_back(Figure(EntryField::Change, figures.change));
    return s;
}

ScreenState OpeningState(const EntryScreenProfile& profile, const PaymentCodeSetup& openingCodeFields) {
    ScreenState s;
    // The payment code's fields first, as the window opened with them; what follows is the
    // same for every code.
    for (const FieldStep& step : openingCodeFields.steps)
        s.fields.push_back({FieldOfCode(step.field), step.text, step.enabled, step.locked, false});
    // The payor.
    for (EntryField f : {EntryField::IDNum, EntryField::AccountNum, EntryField::AccountName, EntryField::PatientName,
                         EntryField::Number, EntryField::HospitalBill})
        s.fields.push_back(Emptied(f));
    s.fields.push_back({EntryField::CreditLimit, profile.freshCreditLimit, std::nullopt, std::nullopt, false});
    // The line being entered: one item, none of its boxes locked (a points redemption locks
    // its own line's).
    for (EntryField f : {EntryField::ChargeSlip, EntryField::TransCode, EntryField::ItemCode, EntryField::Particulars,
                         EntryField::AccountCode, EntryField::GrossAmount, EntryField::TotalDiscount,
                         EntryField::Percent, EntryField::NetAmount, EntryField::WTax})
        s.fields.push_back(Emptied(f));
    s.fields.push_back({EntryField::Qty, QStringLiteral("1"), std::nullopt, std::nullopt, false});
    for (EntryField f : {EntryField::GrossAmount, EntryField::TotalDiscount})
        s.fields.push_back({f, std::nullopt, std::nullopt, false, false});
    // The boxes the profile opens and closes, whatever the code set up.
    for (const auto& [names, open] : {std::pair{&profile.freshReceiptOpen, true}, {&profile.freshReceiptClosed, false}})
        for (const QString& name : *names)
            if (const std::optional<EntryField> f = FieldNamed(name))
                s.fields.push_back({*f, std::nullopt, open, std::nullopt, false});
    // No temporary receipt applied; the totals and the tender: nothing typed.
    for (EntryField f : {EntryField::TRAmount, EntryField::TRSearch, EntryField::TotalAmount, EntryField::CashTendered,
                         EntryField::DraweeBank, EntryField::CheckNum, EntryField::CheckAmount, EntryField::CardAmount,
                         EntryField::Approval, EntryField::CashAmount, EntryField::TotalPayment, EntryField::Change})
        s.fields.push_back(Emptied(f));
    s.focus = EntryField::PaymentCode;
    return s;
}

ScreenState FreshLineState(const EntryScreenProfile& profile, bool keepSlip, bool amountOpen) {
    ScreenState s;
    s.fields.push_back(Emptied(EntryField::AccountCode));
    if (!keepSlip) s.fields.push_back(Emptied(EntryField::TransCode));
    for (EntryField f : {EntryField::ItemCode, EntryField::WTax, EntryField::Particulars})
        s.fields.push_back(Emptied(f));
    s.fields.push_back({EntryField::GrossAmount, QString(), amountOpen, std::nullopt, false});
    for (EntryField f : {EntryField::Percent, EntryField::TotalDiscount, EntryField::NetAmount})
        s.fields.push_back(Emptied(f));
    s.fields.push_back({EntryField::DiscountClass, std::nullopt, true, std::nullopt, false});
    // Each line starts at one of its item: the last line's quantity would be charged again.
    s.fields.push_back({EntryField::Qty, QStringLiteral("1"), std::nullopt, std::nullopt, false});
    // A points redemption locks the amount and discount of its own line only.
    for (EntryField f : {EntryField::GrossAmount, EntryField::TotalDiscount})
        s.fields.push_back({f, std::nullopt, std::nullopt, false, false});
    if (keepSlip) {
        s.fields.push_back({EntryField::TransCode, std::nullopt, true, std::nullopt, false});
        return s;
    }
    for (const auto& [names, open] : {std::pair{&profile.freshLineOpen, true}, {&profile.freshLineClosed, false}})
        for (const QString& name : *names)
            if (const std::optional<EntryField> f = FieldNamed(name))
                s.fields.push_back({*f, std::nullopt, open, std::nullopt, false});
    return s;
}

namespace {

FieldState Opened(EntryField field, bool open) { return {field, std::nullopt, open, std::nullopt, false}; }

}  // namespace

ScreenState DoctorLineState() {
    return {{Opened(EntryField::TransCode, false), Opened(EntryField::ItemCode, false),
             Opened(EntryField::GrossAmount, true), Opened(EntryField::Particulars, true)},
            std::nullopt};
}

ScreenState DoctorFeeLineState(bool taxWithheld) {
    ScreenState s = DoctorLineState();
    s.fields.insert(s.fields.begin(), Opened(EntryField::WTax, taxWithheld));
    return s;
}

ScreenState OneBoxState(EntryField field, bool open) { return {{Opened(field, open)}, std::nullopt}; }

ScreenState CompanyAmountLineState(const QString& storedCode) {
    return {{{EntryField::TransCode, storedCode, std::nullopt, std::nullopt, false},
             {EntryField::ItemCode, QString(), false, std::nullopt, false},
             Opened(EntryField::GrossAmount, true)},
            std::nullopt};
}

ScreenState DiscountFixedState(bool wholeDiscount) {
    ScreenState s{{Opened(EntryField::DiscountClass, false), Opened(EntryField::Percent, false)}, std::nullopt};
    if (wholeDiscount) s.fields.push_back(Opened(EntryField::TotalDiscount, false));
    return s;
}

ScreenState CompanyFeeLineState(const QString& storedCode) {
    // The code closed once the item is emptied, before the item closes: the keys leave the code
    // for the boxes after it.
    return {{{EntryField::TransCode, storedCode, std::nullopt, std::nullopt, false},
             {EntryField::ItemCode, QString(), std::nullopt, std::nullopt, false},
             Opened(EntryField::TransCode, false), Opened(EntryField::ItemCode, false),
             Opened(EntryField::GrossAmount, true)},
            std::nullopt};
}

ScreenState DiscountBoxesState(std::optional<bool> discountOpen, std::optional<bool> percentOpen) {
    return {{{EntryField::TotalDiscount, std::nullopt, discountOpen, std::nullopt, false},
             {EntryField::Percent, std::nullopt, percentOpen, std::nullopt, false}},
            std::nullopt};
}

ScreenState PharmacySlipDiscountState() {
    return {{Opened(EntryField::DiscountClass, false), Opened(EntryField::Percent, false),
             Opened(EntryField::TotalDiscount, false), Opened(EntryField::NetAmount, false)},
            std::nullopt};
}

ScreenState DoctorItemState() { return {{Opened(EntryField::WTax, true)}, std::nullopt}; }

ScreenState CodeTypedAgainState(bool emptied) {
    // Opened before it is emptied: the code the line takes from the box is then nothing.
    ScreenState s{{Opened(EntryField::TransCode, true)}, std::nullopt};
    if (emptied) s.fields.push_back({EntryField::TransCode, QString(), std::nullopt, std::nullopt, false});
    return s;
}

ScreenState LinesEndedState(bool byCompanyCode) {
    ScreenState s;
    if (byCompanyCode)
        for (EntryField f : {EntryField::TransCode, EntryField::Particulars}) s.fields.push_back(Opened(f, false));
    for (EntryField f : {EntryField::GrossAmount, EntryField::TotalDiscount, EntryField::TransCode,
                         EntryField::ItemCode, EntryField::DiscountClass, EntryField::Percent})
        s.fields.push_back(Opened(f, false));
    s.fields.push_back(Opened(EntryField::CashAmount, true));
    return s;
}

ScreenState CashItemEntryState() {
    ScreenState s;
    for (EntryField f : {EntryField::SlipButton, EntryField::PatientName, EntryField::HospitalBill, EntryField::ChargeSlip})
        s.fields.push_back(Opened(f, false));
    s.fields.push_back({EntryField::ChargeSlip, QStringLiteral("CASH"), std::nullopt, std::nullopt, false});
    s.fields.push_back(Opened(EntryField::TransCode, true));
    return s;
}

ScreenState FreshCashTransState() { return {{Opened(EntryField::GrossAmount, true)}, EntryField::PaymentCode}; }

void ShowState(EntryView& view, const ScreenState& state) {
    for (const FieldState& f : state.fields) {
        if (!view.Has(f.field)) continue;
        if (f.text) {
            if (f.figure) view.ShowFigure(f.field, *f.text);
            else view.SetText(f.field, *f.text);
        }
        if (f.enabled) view.SetEnabled(f.field, *f.enabled);
        if (f.locked) view.SetLocked(f.field, *f.locked);
    }
    if (state.focus && view.Has(*state.focus)) view.Focus(*state.focus);
}

}  // namespace entry
