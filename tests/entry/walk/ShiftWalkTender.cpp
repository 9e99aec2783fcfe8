// The temporary receipts applied ("TR #") and the discount class with its percent in the walk:
// members of the walk (Walk.h). The demo's temporary receipts, worked out from their rows:
// PR0000101 (500.00) and PR0000102 (250.50) open, both paid in cash; PR0000103 cancelled;
// PR0000104 already posted to an official receipt. A receipt this walk saves with temporary
// receipts applied posts them: typed again, they are refused as posted.

#include "Walk.h"

namespace shiftwalk {

const std::vector<Walk::DemoTR>& Walk::DemoTRs() {
    static const std::vector<DemoTR> trs = {
        {"PR0000101", "PR0000101", 50000, ' '}, {"PR0000102", "0000102", 25050, ' '}, {"PR0000104", "104", 70000, 'P'},
        {"PR0000103", "PR0000103", 30000, 'C'}, {"PR0009999", "PR0009999", 0, '?'},
    };
    return trs;
}

// The TR # box clicked, a temporary receipt's number typed and Enter: added, refused (not on
// file, cancelled, posted, or taking the applied total above the charges, each by its own
// message, the box keeping the cashier, who empties it), or one listed already typed again
// and taken off the list (Yes) or kept (No). Then Enter on the empty box ends the list: the
// cash amount has the focus and proposes the charges less the check, the card and the
// receipts applied; while any is applied, the cash tendered is that cash.
void Walk::AppliedTRStep(const Step& st) {
    const bool open = p_->Gui([this] {
        return w_->txtSearch && w_->txtSearch->isVisible() && w_->txtSearch->isEnabled() && w_->txtCashAmount->isVisible();
    });
    // Before a line, the box that begins the receipt keeps the cashier (the payor's name, the
    // company's code, the emptied slip box after its only line was removed): another step's.
    if (!open || r_.lines.empty() || r_.Total() < 0 || r_.removedAll) return Count(StepKind::AppliedTR, &StepCount::idle);
    if (r_.slipHeld) {
        ClickBox(QStringLiteral("txtSearch"));
        return HeldSlipSaidAgain(StepKind::AppliedTR, QStringLiteral("a click on the TR box"));
    }
    // One listed already, typed again (`a` 5), or one of the demo's.
    const DemoTR* tr = &DemoTRs()[std::size_t(st.a) % DemoTRs().size()];
    if (st.a % 6 == 5 && !r_.trs.empty()) {
        const QString listed = r_.trs[std::size_t(st.b) % r_.trs.size()].first;
        for (const DemoTR& d : DemoTRs())
            if (listed == QLatin1String(d.number)) tr = &d;
    }
    const QString number = QLatin1String(tr->number);
    const bool listed = std::any_of(r_.trs.begin(), r_.trs.end(), [&number](const auto& t) { return t.first == number; });
    const bool posted = tr->status == 'P' || appliedTRs_.contains(number);
    const Cents after = r_.Applied() + tr->amount;
    QString want;  // the refusal's message, "" when taken
    if (tr->status == '?') want = QStringLiteral("Receipt %1 is not on file.").arg(number);
    else if (tr->status == 'C') want = QStringLiteral("%1 is already cancelled.").arg(number);
    else if (posted) want = QStringLiteral("%1 is already posted.").arg(number);
    else if (!listed) want = AppliedAboveSaid(after, r_.Total(), r_.check, r_.card, number + QStringLiteral(" was not added."));
    // Taken, it would pay beyond what the check and card leave (the cash proposal stops at
    // 0.00, Total Payment above the charges): held out with the receipts left above the charges.
    if (want.isEmpty() && !listed && HeldOut::appliedAboveCharges && !all_ && after > r_.Total() - r_.check - r_.card)
        return Count(StepKind::AppliedTR, &StepCount::idle);
    const bool takeOff = listed && want.isEmpty() && st.b % 2 == 0;
    const bool cashShown = p_->Gui([this] { return !w_->txtCashAmount->text().trimmed().isEmpty(); });

    ClickBox(QStringLiteral("txtSearch"));
    if (!FocusIs(QStringLiteral("txtSearch"))) {
        const QString said = SaidOnTheWay();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("the TR box not reached by a click (focus in %1)%2").arg(Focus(), said));
    }
    TypeThen(QStringLiteral("ctrl+a"), QLatin1String(tr->typed), QStringLiteral("Return"));
    const QString question = QStringLiteral("PR # already added. Take %1 off the list?").arg(number);
    QStringList said;
    for (int i = 0; i < 3; ++i) {
        const QString t = WaitModal(0);
        if (t.isEmpty()) break;
        said << t;
        Key(t == question ? (takeOff ? QStringLiteral("alt+y") : QStringLiteral("alt+n")) : QStringLiteral("Return"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    }
    Settle();
    if (!want.isEmpty()) {
        Count(StepKind::AppliedTR, &StepCount::refused);
        if (said != QStringList{want})
            return Fail(QStringLiteral("step"), QStringLiteral("%1 typed in the TR box said: %2, not %3").arg(number, said.join(" | "), want));
        if (!FocusAt(QStringLiteral("txtSearch"), QStringLiteral("%1 refused").arg(number))) return;
        // The cashier takes the number back.
        Key(QStringLiteral("ctrl+a"));
        Key(QStringLiteral("BackSpace"));
    } else if (listed) {
        Count(StepKind::AppliedTR, takeOff ? &StepCount::done : &StepCount::refused);
        if (said != QStringList{question})
            return Fail(QStringLiteral("step"), QStringLiteral("%1 typed again said: %2, not %3").arg(number, said.join(" | "), question));
        if (takeOff) {
            r_.trs.erase(std::find_if(r_.trs.begin(), r_.trs.end(), [&number](const auto& t) { return t.first == number; }));
            AppliedChanged(cashShown);
        }
        if (!FocusAt(ListGoesOnTo(), QStringLiteral("%1 typed again").arg(number))) return;
    } else {
        Count(StepKind::AppliedTR, &StepCount::done);
        if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("%1 applied said: %2").arg(number, said.join(" | ")));
        r_.trs.push_back({number, tr->amount});
        AppliedChanged(cashShown);
        if (!FocusAt(ListGoesOnTo(), QStringLiteral("%1 applied").arg(number))) return;
    }
    // The list done: Enter on the empty box (or on Add, which checks the empty box).
    Key(QStringLiteral("Return"));
    const QStringList done = AnswerBoxes();
    Settle();
    if (!done.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Enter on the empty TR box said: %1").arg(done.join(" | ")));
    if (!FocusAt(QStringLiteral("txtCashAmount"), QStringLiteral("Enter on the empty TR box"))) return;
    // The cash proposed; with receipts applied and nothing tendered, the cash tendered too.
    if (r_.Applied() > 0 && !r_.tendered && !r_.tenderKept && r_.Cash() > 0) {
        r_.tendered = true;
        r_.cashTendered = r_.Cash();
    }
    // A receipt just applied, the cashier forgets it (`b`: the step played first).
    if (want.isEmpty() && !listed) AboveAppliedStep(st.b % 6);
}

// ---- a step that would leave the temporary receipts applied above the charges ----

// The steps a cashier may take forgetting the temporary receipts applied, played in turn from
// `pick` on: the line of the largest net removed on the Slips tab; the largest item of a line of
// several removed on the Detail tab; a check or a card paying the whole charges, its amount left
// forward (going back checks nothing); the Item Amount of the typed line kept in the boxes typed
// down to its discount and 1.00; the line in the boxes discounted whole; the typed line rated 100 %
// under a class. Each is played only where the walk's own arithmetic has the
// receipts above what it would leave, and is then refused where it happens with the add's
// words, the receipt as it was.
void Walk::AboveAppliedStep(int pick) {
    for (int i = 0; i < 7 && !result_.violation; ++i) AboveApplied(Above((pick + i) % 7));
}

// One way of AboveAppliedStep, where it can be played.
void Walk::AboveApplied(Above way) {
    if (r_.trs.empty() || r_.lines.empty() || r_.slipHeld) return;
    switch (way) {
    case Above::LineRemoved: {
        std::size_t row = 0;
        for (std::size_t i = 1; i < r_.lines.size(); ++i)
            if (r_.lines[i].Net() > r_.lines[row].Net()) row = i;
        if (RemovalRefused(r_.lines[row].Net(), QString()).isEmpty()) return;
        ++result_.ways[QStringLiteral("TRs above: line removed")];
        RemoveLineStep(Step{StepKind::RemoveLine, int(row), 0});
        return;
    }
    case Above::ItemRemoved: {
        int pick = -1, flat = 0;
        Cents largest = 0;
        for (const MLine& l : r_.lines)
            for (const MItem& item : l.items) {
                if (l.items.size() > 1 && item.amount > largest) {
                    largest = item.amount;
                    pick = flat;
                }
                ++flat;
            }
        if (pick < 0 || RemovalRefused(largest, QString()).isEmpty()) return;
        ++result_.ways[QStringLiteral("TRs above: item removed")];
        RemoveItemStep(Step{StepKind::RemoveItem, pick, 0});
        return;
    }
    case Above::Check:
    case Above::Card: {
        const bool check = way == Above::Check;
        const bool open = p_->Gui([this, check] {
            QLineEdit* box = check ? w_->txtCheckAmount : w_->txtCardAmount;
            return box->isEnabled() && box->isVisible() && (check || w_->cboCard->isEnabled());
        });
        // The whole charges left after the card (or the check).
        const Cents amount = r_.Total() - (check ? r_.card : r_.check);
        if (!open || amount < 100) return;
        const QString refusal =
            check ? AppliedAboveSaid(r_.Applied(), r_.Total(), amount, r_.card, QStringLiteral("The check amount was not taken."))
                  : AppliedAboveSaid(r_.Applied(), r_.Total(), r_.check, amount, QStringLiteral("The card amount was not taken."));
        if (refusal.isEmpty()) return;
        if (check) {
            ++result_.ways[QStringLiteral("TRs above: check")];
            PlayCheck(StepKind::Check, amount, refusal);
            return;
        }
        // The card chosen stays chosen; none yet: VISA.
        static const char* const kCards[] = {"VISA", "MASTERCARD", "JCB"};
        std::size_t card = 0;
        for (std::size_t i = 0; i < 3; ++i)
            if (r_.cardName == QLatin1String(kCards[i])) card = i;
        ++result_.ways[QStringLiteral("TRs above: card")];
        PlayCard(StepKind::Card, amount, card, refusal);
        return;
    }
    case Above::Amount: return AmountTypedDown();
    case Above::Discount: return LineDiscountedWhole();
    case Above::Percent: return LineRatedWhole();
    }
}

// The typed line kept in the boxes (no class, no withholding), its Item Amount typed down to its
// discount and 1.00, Tab: refused where the receipts applied would be left above the charges,
// the box putting back the line's amount and keeping the cashier, who goes back by Shift+Tab.
void Walk::AmountTypedDown() {
    const int row = r_.fieldsLine;
    if (kind_ == WindowKind::Pr || row < 0) return;
    const MLine& line = r_.lines[std::size_t(row)];
    if (!line.slip.startsWith(QLatin1Char('S')) || !line.items.empty() || !line.cls.isEmpty() || line.wtax != 0) return;
    if (!p_->Gui([this] { return w_->txtGrossAmount->isEnabled() && w_->txtGrossAmount->isVisible() && !w_->txtGrossAmount->isReadOnly(); }))
        return;
    const Cents typed = line.discount + 100;
    const QString refusal = AppliedAboveSaid(r_.Applied(), r_.Total() - line.Net() + 100, r_.check, r_.card,
                                             QStringLiteral("The amount was not taken."));
    if (refusal.isEmpty()) return;
    ++result_.ways[QStringLiteral("TRs above: Item Amount")];
    ClickBox(QStringLiteral("txtGrossAmount"));
    if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("a click on Item Amount"))) return;
    TypeThen(QStringLiteral("ctrl+a"), Typed(typed), QStringLiteral("Tab"));
    const QStringList said = AnswerBoxes();
    Settle();
    Count(StepKind::TypedLine, &StepCount::refused);
    if (said != QStringList{refusal}) {
        Fail(QStringLiteral("step"), QStringLiteral("Item Amount %1 on the line of %2 said: %3, not %4").arg(Amount(typed), line.slip, said.join(" | "), refusal));
        return;
    }
    if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("Item Amount %1 refused").arg(Amount(typed)))) return;
    const auto shown = Parse(p_->Gui([this] { return w_->txtGrossAmount->text(); }));
    if (shown != std::optional<Cents>(line.amount)) {
        Fail(QStringLiteral("figures"), QStringLiteral("Item Amount %1 refused: the box shows %2, not the line's %3").arg(Amount(typed), Shown(shown), Amount(line.amount)));
        return;
    }
    Key(QStringLiteral("shift+Tab"));
    const QStringList back = AnswerBoxes();
    Settle();
    if (!back.isEmpty()) Fail(QStringLiteral("keyboard"), QStringLiteral("Shift+Tab from the refused Item Amount said: %1").arg(back.join(" | ")));
    return;
}

// The line in the boxes, its Total Discount open, discounted whole (its amount typed there, Tab):
// refused where the receipts applied would be left above the charges, the box putting back the
// line's discount and keeping the cashier, who goes back by Shift+Tab.
void Walk::LineDiscountedWhole() {
    const int row = r_.fieldsLine;
    if (row < 0 || r_.company || r_.hospCash || !r_.other.isEmpty()) return;
    const MLine& line = r_.lines[std::size_t(row)];
    if (line.amount <= line.discount || !line.cls.isEmpty() ||
        !p_->Gui([this] { return w_->txtTotalDiscount->isEnabled() && w_->txtTotalDiscount->isVisible(); }))
        return;
    if (RemovalRefused(line.amount - line.discount, QString()).isEmpty()) return;
    ++result_.ways[QStringLiteral("TRs above: discount")];
    DiscountStep(Step{StepKind::Discount, 3, 1}, line.amount);
    if (result_.violation || Focus() != QLatin1String("txtTotalDiscount")) return;
    Key(QStringLiteral("shift+Tab"));
    const QStringList back = AnswerBoxes();
    Settle();
    if (!back.isEmpty()) Fail(QStringLiteral("keyboard"), QStringLiteral("Shift+Tab from the refused discount said: %1").arg(back.join(" | ")));
}

// The typed line kept in the boxes, no class, percent or discount yet (on the OR window on a
// receipt of no items, whose class rates would set a percent): the class box reached (the OR
// window's by a click, the manual window's from Item Amount by Tab), Down twice (the employee
// class ED: no percent, nothing off), Enter on to Percent, 100 typed and Tab: refused where the
// receipts applied would be left above the charges, Percent empty again and the line as it was
// (its class ED); the cashier goes back by Shift+Tab.
void Walk::LineRatedWhole() {
    const int row = r_.fieldsLine;
    if (kind_ == WindowKind::Pr || row < 0 || r_.company || r_.hospCash || !r_.other.isEmpty()) return;
    if (kind_ == WindowKind::Or && r_.ItemCount() > 0) return;
    MLine& line = r_.lines[std::size_t(row)];
    if (!line.slip.startsWith(QLatin1Char('S')) || !line.items.empty() || !line.cls.isEmpty() || line.percent >= 0 ||
        line.discount != 0 || line.wtax != 0)
        return;
    if (!p_->Gui([this] { return w_->cboClass->isEnabled() && w_->cboClass->isVisible() && w_->txtGrossAmount->isEnabled(); }))
        return;
    const QString refusal = RemovalRefused(line.amount, QStringLiteral("The discount was not taken."));
    if (refusal.isEmpty()) return;
    ++result_.ways[QStringLiteral("TRs above: percent")];
    if (kind_ == WindowKind::Or) {
        ClickBox(QStringLiteral("cboClass"));
    } else {
        ClickBox(QStringLiteral("txtGrossAmount"));
        if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("a click on Item Amount"))) return;
        Key(QStringLiteral("Tab"));
    }
    if (!FocusAt(QStringLiteral("cboClass"), QStringLiteral("the class box reached"))) return;
    Key(QStringLiteral("Down"));
    Key(QStringLiteral("Down"));
    const QStringList chosenSaid = AnswerBoxes();
    Settle();
    if (!chosenSaid.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the class ED chosen said: %1").arg(chosenSaid.join(" | ")));
    line.cls = p_->Gui([this] { return w_->cboClass->currentText(); });
    if (line.cls != PrClasses().at(2)) return Fail(QStringLiteral("step"), QStringLiteral("Down twice in the empty class box chose \"%1\"").arg(line.cls));
    Key(QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtPercent"), QStringLiteral("Enter on the class ED"))) return;
    PercentRefusedThere(Step{StepKind::ClassPercent, 1, 0}, QStringLiteral("100"), QString(), refusal);
}

void Walk::PercentRefusedThere(const Step& st, const QString& typed, const QString& before, const QString& refusal) {
    TypeThen(QStringLiteral("ctrl+a"), typed, st.a % 2 ? QStringLiteral("Tab") : QStringLiteral("Return"));
    const QStringList said = AnswerBoxes();
    Settle();
    Count(StepKind::ClassPercent, &StepCount::refused);
    if (said != QStringList{refusal})
        return Fail(QStringLiteral("step"), QStringLiteral("Percent %1 said: %2, not %3").arg(typed, said.join(" | "), refusal));
    if (!FocusAt(QStringLiteral("txtPercent"), QStringLiteral("Percent %1 refused").arg(typed))) return;
    const QString shown = p_->Gui([this] { return w_->txtPercent->text(); });
    if (shown != before)
        return Fail(QStringLiteral("figures"), QStringLiteral("Percent %1 refused: the box shows \"%2\", not \"%3\"").arg(typed, shown, before));
    Key(QStringLiteral("shift+Tab"));
    const QStringList back = AnswerBoxes();
    Settle();
    if (!back.isEmpty()) Fail(QStringLiteral("keyboard"), QStringLiteral("Shift+Tab from the refused percent said: %1").arg(back.join(" | ")));
}

void Walk::TakeBackRefused(StepKind k, const QString& box, const QString& what, const QStringList& said, const QString& refusal,
                           Cents before) {
    Count(k, &StepCount::refused);
    if (said != QStringList{refusal})
        return Fail(QStringLiteral("step"), QStringLiteral("%1 said: %2, not %3").arg(what, said.join(" | "), refusal));
    if (!FocusIs(box, 1500))
        return Fail(QStringLiteral("keyboard"), QStringLiteral("after %1 refused the focus is in %2, not %3").arg(what, Focus(), box));
    Key(QStringLiteral("ctrl+a"));
    if (before) Type(Typed(before));
    else Key(QStringLiteral("BackSpace"));
    Key(QStringLiteral("shift+Tab"));
    const QStringList after = AnswerBoxes();
    Settle();
    if (!after.isEmpty()) Fail(QStringLiteral("keyboard"), QStringLiteral("%1 taken back to %2 said: %3").arg(box, Amount(before), after.join(" | ")));
}

QString Walk::AppliedAboveSaid(Cents applied, Cents charges, Cents check, Cents card, const QString& outcome) {
    const Cents left = std::max<Cents>(0, charges - check - card);
    if (applied <= left) return {};
    if (check + card == 0)
        return QStringLiteral("The temporary receipts applied would come to %1, more than the Total Amount Of Charges of %2. %3")
            .arg(Amount(applied), Amount(charges), outcome);
    return QStringLiteral("The temporary receipts applied would come to %1, more than the %2 the Total Amount Of Charges of %3 leaves after check and card. %4")
        .arg(Amount(applied), Amount(left), Amount(charges), outcome);
}

// Charges of `totalAfter` would fall below what the check and card pay, or (a class's percent,
// held out while it is taken at its step) leave the temporary receipts applied above what they
// leave: not played. Below the check and card, the cash
// amount proposed is less than zero, which the window refuses as its box is left and at the
// save (the cashier lowers the card or check first: a step the walk does not play).
bool Walk::LeavesPaidAbove(Cents totalAfter) const {
    if (totalAfter < r_.check + r_.card) return true;
    return (HeldOut::appliedAboveCharges || HeldOut::discountBelowApplied) && !all_ && !r_.trs.empty() &&
           !AppliedAboveSaid(r_.Applied(), totalAfter, r_.check, r_.card, QString()).isEmpty();
}

// The applied total changed: the cash proposal follows it, and the cash tendered takes the
// cash amount (nothing while no cash was proposed yet).
void Walk::AppliedChanged(bool cashShown) {
    r_.tenderKept = false;
    r_.tendered = cashShown && r_.Cash() > 0;
    r_.cashTendered = r_.tendered ? r_.Cash() : 0;
}

// The list and its total as the model has them (part of the figures judgment).
void Walk::JudgeAppliedFigures(QStringList& wrong) {
    const auto shown = p_->Gui([this] {
        std::pair<QStringList, QString> out;
        if (!w_->grdTR || !w_->txtTRAmount) return out;
        for (int row = 0; row < w_->grdTR->rowCount(); ++row) {
            const QTableWidgetItem* n = w_->grdTR->item(row, 0);
            const QTableWidgetItem* a = w_->grdTR->item(row, 1);
            out.first << QStringLiteral("%1 %2").arg(n ? n->text() : QString(), a ? a->text() : QString());
        }
        out.second = w_->txtTRAmount->text();
        return out;
    });
    QStringList want;
    for (const auto& [n, a] : r_.trs) want << QStringLiteral("%1 %2").arg(n, Amount(a));
    if (shown.first != want)
        wrong << QStringLiteral("the TR list reads [%1], not [%2]").arg(shown.first.join(", "), want.join(", "));
    const auto total = Parse(shown.second);
    if (total.value_or(0) != r_.Applied() || (r_.trs.empty() && total))
        wrong << QStringLiteral("the TR total reads \"%1\", not %2").arg(shown.second, r_.trs.empty() ? QStringLiteral("empty") : Amount(r_.Applied()));
}

// The temporary receipts the save posted to the receipt: each one's row names it, and each
// is posted.
void Walk::JudgeSavedApplied(const QString& number, QStringList& wrong) {
    const int rows = p_->Gui([number] {
        return support::DemoDatabase::Scalar(
                   QStringLiteral("select count(*) from billing..tbCashCancelledPR where RefNum = '%1'").arg(number))
            .toInt();
    });
    if (rows != int(r_.trs.size()))
        wrong << QStringLiteral("%1 temporary receipts applied on file, %2 shown").arg(rows).arg(r_.trs.size());
    for (const auto& [n, a] : r_.trs) {
        const QString row = p_->Gui([n = n] {
            return support::DemoDatabase::Scalar(
                       QStringLiteral("select RefNum from billing..tbCashCancelledPR where PRNumber = '%1'").arg(n)) +
                   QLatin1Char('|') +
                   support::DemoDatabase::Scalar(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = '%1'").arg(n));
        });
        if (row.section(QLatin1Char('|'), 0, 0).trimmed() != number || row.section(QLatin1Char('|'), 1).trimmed() != QLatin1String("P"))
            wrong << QStringLiteral("%1 applied: on file applied to and its status \"%2\", not %3 and posted").arg(n, row, number);
    }
}

// The paper names the temporary receipts applied and their total on a line of their own, and
// none when none was.
QStringList Walk::PrintedAppliedWrong(const QString& text) const {
    QStringList numbers;
    for (const auto& [n, a] : r_.trs) numbers << n;
    numbers.sort();
    if (numbers.isEmpty()) {
        if (text.contains(QLatin1String("Temporary Receipt"))) return {QStringLiteral("(printed: a temporary receipt where none was applied)")};
        return {};
    }
    const QString want = QStringLiteral("Temporary Receipt %1 %2").arg(numbers.join(QStringLiteral(", ")), Amount(r_.Applied()));
    if (!text.contains(want)) return {want};
    return {};
}

// ---- the discount class and its percent (the manual window's typed lines) ----

// A typed line's discount for a percent: its amount times the whole percent, to the cent
// (a half cent to the even one).
Cents Walk::PercentOf(Cents amount, int percent) {
    const Cents num = amount * percent;
    Cents q = num / 100;
    const Cents r = num % 100;
    if (r > 50 || (r == 50 && q % 2 != 0)) ++q;
    return q;
}

// The typed line in the boxes (with none kept there, one typed first and kept): Item Amount
// clicked, Tab to the class box; the class typed by its first letter, picked by Down, or the
// empty class chosen by Home; Enter: a class opens Percent and Total Discount (the empty
// class closes them). Then Percent typed: 12, 12.5 (taken as 12), 101 (refused: "Discount
// must not be greater than 100 percent.", the percent and the discount emptied) or "1x"
// (refused: "Invalid entry."), the box keeping the cashier, who empties it; Tab or Enter on
// to Total Discount, which shows the percent's amount.
void Walk::ClassPercentStep(const Step& st) {
    if (kind_ == WindowKind::Pr) return PrClassPercentStep(st);  // its own rule (ShiftWalkPrClass.cpp)
    const auto typedLine = [this](int i) {
        return i >= 0 && r_.lines[std::size_t(i)].items.empty() && r_.lines[std::size_t(i)].slip.startsWith(QLatin1Char('S'));
    };
    // The typed line in the boxes, its amount open (the line just typed and kept there).
    const bool can = kind_ == WindowKind::Manual && !r_.company && !r_.slipHeld && (!r_.tendered || !HeldOut::linesAfterTender || all_);
    const auto open = [this, &typedLine, can] {
        return can && typedLine(r_.fieldsLine) && p_->Gui([this] { return w_->cboClass->isEnabled() && w_->txtGrossAmount->isEnabled(); });
    };
    if (can && !open()) {
        // None kept: a typed line is typed first and kept in the boxes (its end (a + b) % 6
        // the kept one), as a cashier does who means to rate it.
        const int b = (5 - st.a % 6 + 6) % 6 + 6 * (st.b % 5);
        TypedLineStep(Step{StepKind::TypedLine, st.a, b});
        if (result_.violation) return;
    }
    if (!open()) return Count(StepKind::ClassPercent, &StepCount::idle);
    MLine& line = r_.lines[std::size_t(r_.fieldsLine)];
    if (LeavesPaidAbove(r_.Total() - std::max<Cents>(0, PercentOf(line.amount, 12) - line.discount)))
        return Count(StepKind::ClassPercent, &StepCount::idle);
    ClickBox(QStringLiteral("txtGrossAmount"));
    if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("a click on Item Amount"))) return;
    Key(QStringLiteral("Tab"));
    if (!FocusAt(QStringLiteral("cboClass"), QStringLiteral("Tab from Item Amount"))) return;
    const int how = st.b % 3;
    // The class the key chooses: the first of C, the next one down, or the empty class.
    const QString shownBefore = p_->Gui([this] { return w_->cboClass->currentText(); });
    QString wanted;
    if (how == 0) wanted = PrClasses().at(1);
    else if (how == 1) wanted = PrClasses().at(std::min<qsizetype>(PrClasses().indexOf(shownBefore) + 1, PrClasses().size() - 1));
    // A class chosen anew recomputes the line's discount from its percent; none chosen anew
    // does so while the percent holds a number. Where that rise would leave the temporary
    // receipts applied above the charges, the choice is refused there, the class as it was.
    const Cents rated = wanted != line.cls && (!wanted.isEmpty() || line.percent >= 0) ? PercentOf(line.amount, std::max(0, line.percent))
                                                                                          : line.discount;
    const QString chooseRefusal = rated > line.discount ? RemovalRefused(rated - line.discount, QStringLiteral("The discount was not taken.")) : QString();
    Key(how == 0 ? QStringLiteral("c") : how == 1 ? QStringLiteral("Down") : QStringLiteral("Home"));
    const QStringList chooseSaid = AnswerBoxes();
    Settle();
    const QString chosen = p_->Gui([this] { return w_->cboClass->currentText(); });
    if (!chooseRefusal.isEmpty()) {
        Count(StepKind::ClassPercent, &StepCount::refused);
        if (chooseSaid != QStringList{chooseRefusal})
            return Fail(QStringLiteral("step"), QStringLiteral("the class %1 chosen said: %2, not %3").arg(wanted, chooseSaid.join(" | "), chooseRefusal));
        if (chosen != shownBefore)
            return Fail(QStringLiteral("figures"), QStringLiteral("the class %1 refused: the box shows \"%2\", not \"%3\"").arg(wanted, chosen, shownBefore));
        FocusAt(QStringLiteral("cboClass"), QStringLiteral("the class %1 refused").arg(wanted));
        return;
    }
    if (!chooseSaid.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the class %1 chosen said: %2").arg(wanted, chooseSaid.join(" | ")));
    if (chosen != wanted)
        return Fail(QStringLiteral("step"), QStringLiteral("the class box shows \"%1\" after %2, not \"%3\"").arg(chosen, keys_.last(), wanted));
    line.discount = rated;
    line.cls = chosen;
    Key(QStringLiteral("Return"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Enter in the class box said: %1").arg(said.join(" | ")));
    const auto opened = p_->Gui([this] { return std::make_pair(w_->txtPercent->isEnabled(), w_->txtTotalDiscount->isEnabled()); });
    if (opened.first != !chosen.isEmpty() || opened.second != !chosen.isEmpty())
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Enter on the class \"%1\": Percent %2, Total Discount %3")
                                                    .arg(chosen, opened.first ? "open" : "closed", opened.second ? "open" : "closed"));
    if (chosen.isEmpty()) {
        Count(StepKind::ClassPercent, &StepCount::done);
        // On to the next box open past the discount.
        if (Focus() == QLatin1String("cboClass") || Focus() == QLatin1String("txtPercent") || Focus() == QLatin1String("txtTotalDiscount"))
            Fail(QStringLiteral("keyboard"), QStringLiteral("Enter on the empty class left the focus in %1").arg(Focus()));
        return;
    }
    if (!FocusAt(QStringLiteral("txtPercent"), QStringLiteral("Enter on the class %1").arg(chosen))) return;
    const QString typed = PercentTyped(st);
    // The percent the box held as the cashier came into it.
    const QString before = line.percent >= 0 ? QString::number(line.percent) : QString();
    // 12 (or 12.5) taken anew raises the discount to 12 %: refused there where the receipts
    // applied would be left above the charges.
    if (st.a % 4 < 2 && typed != before && PercentOf(line.amount, 12) > line.discount) {
        const QString refusal = RemovalRefused(PercentOf(line.amount, 12) - line.discount, QStringLiteral("The discount was not taken."));
        if (!refusal.isEmpty()) return PercentRefusedThere(st, typed, before, refusal);
    }
    if (!PercentTaken(st, line)) return;
    // The percent taken whole; passed through as it stood, it is not taken again.
    if (typed != before) line.discount = PercentOf(line.amount, 12);
    line.percent = 12;
    JudgePercentTaken(typed, line);
}

// The percent the step types into Percent: 12, 12.5, 101 or "1x".
QString Walk::PercentTyped(const Step& st) {
    static const char* const kTyped[] = {"12", "12.5", "101", "1x"};
    return QLatin1String(kTyped[st.a % 4]);
}

// The percent typed into Percent and the box left by Tab or Enter. 101 and "1x" are refused with
// their message, the box keeping the cashier, who empties it and Tabs on: 101 takes the percent
// and the discount with it, "1x" the percent alone (false). 12 and 12.5 are taken without a word
// (true): the caller keeps the line's new discount.
bool Walk::PercentTaken(const Step& st, MLine& line) {
    const QString typed = PercentTyped(st);
    const int pick = st.a % 4;
    TypeThen(QStringLiteral("ctrl+a"), typed, st.a % 2 ? QStringLiteral("Tab") : QStringLiteral("Return"));
    const QStringList percentSaid = AnswerBoxes();
    Settle();
    if (pick >= 2) {
        Count(StepKind::ClassPercent, &StepCount::refused);
        const QString want = pick == 2 ? QStringLiteral("Discount must not be greater than 100 percent.") : QStringLiteral("Invalid entry.");
        if (percentSaid != QStringList{want}) {
            Fail(QStringLiteral("step"), QStringLiteral("Percent %1 said: %2, not %3").arg(typed, percentSaid.join(" | "), want));
            return false;
        }
        if (!FocusAt(QStringLiteral("txtPercent"), QStringLiteral("Percent %1 refused").arg(typed))) return false;
        if (pick == 2) line.discount = 0;
        line.percent = -1;
        Key(QStringLiteral("ctrl+a"));
        Key(QStringLiteral("BackSpace"));
        Key(QStringLiteral("Tab"));
        const QStringList after = AnswerBoxes();
        Settle();
        if (!after.isEmpty()) {
            Fail(QStringLiteral("step"), QStringLiteral("the emptied Percent said: %1").arg(after.join(" | ")));
            return false;
        }
        FocusAt(QStringLiteral("txtTotalDiscount"), QStringLiteral("Tab from the emptied Percent"));
        return false;
    }
    Count(StepKind::ClassPercent, &StepCount::done);
    if (!percentSaid.isEmpty()) {
        Fail(QStringLiteral("step"), QStringLiteral("Percent %1 said: %2").arg(typed, percentSaid.join(" | ")));
        return false;
    }
    return true;
}

// After a percent taken: the keys go on to Total Discount, Percent shows 12 and Total Discount
// the line's discount.
void Walk::JudgePercentTaken(const QString& typed, const MLine& line) {
    if (!FocusAt(QStringLiteral("txtTotalDiscount"), QStringLiteral("on from Percent"))) return;
    const QString shown = p_->Gui([this] { return w_->txtPercent->text(); });
    if (shown != QLatin1String("12")) Fail(QStringLiteral("figures"), QStringLiteral("Percent %1 shows \"%2\", not 12").arg(typed, shown));
    const auto disc = Parse(p_->Gui([this] { return w_->txtTotalDiscount->text(); }));
    if (disc.value_or(-1) != line.discount)
        Fail(QStringLiteral("figures"), QStringLiteral("Percent 12 of %1: Total Discount %2, not %3").arg(Amount(line.amount), Shown(disc), Amount(line.discount)));
}

}  // namespace shiftwalk
