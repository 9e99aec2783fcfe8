// The boxes reached by a click that skips the one before them, a check or card paying the whole
// receipt, the discount options, the lists left by Esc and a slip refused, in the walk: members of
// the walk (Walk.h). The model is the same plain arithmetic: the Change shown is what the cash
// tendered exceeds the cash amount by, none while the cash is not known or is nothing; a list left
// by Esc leaves the line as it stood.

#include "Walk.h"

namespace shiftwalk {

// The tender reached by a click that skips a box (`b` % 2):
//  0  Cash Tendered clicked straight, Cash Amount never reached: the cash itself or a round
//     amount above it typed (`a`), Tab or Enter. The figures are judged at once: Change is
//     the tendered less the cash Cash Amount shows, or nothing while it shows none;
//  1  the empty Cash Amount clicked and the cash typed as the box stands (a proposal the
//     click filled in is selected, so that the typing replaces it), Enter, then the cash
//     tendered typed.
// Where the cash was not proposed by the first, the cashier goes on as the tender step does.
void Walk::SkipClickStep(const Step& st) {
    const bool open = p_->Gui([this] {
        return w_->txtCashTendered->isEnabled() && w_->txtCashTendered->isVisible() && w_->txtCashAmount->isEnabled() &&
               w_->txtCashAmount->text().trimmed().isEmpty();
    });
    // The PR window proposes the whole charges whatever a check or card takes (TypeCashLeft).
    if (!open || r_.lines.empty() || r_.Cash() <= 0 || r_.slipHeld || r_.removedAll || r_.tendered || r_.tenderKept ||
        (kind_ == WindowKind::Pr && r_.check + r_.card != 0))
        return Count(StepKind::SkipClick, &StepCount::idle);
    bool straight = st.b % 2 == 0;
    const bool straightHeld = HeldOut::tenderClickedStraight && !all_;
    const bool cashHeld = kind_ == WindowKind::Pr && HeldOut::prCashClickedFills && !all_;
    if (straight && straightHeld) straight = false;
    if (!straight && cashHeld) {
        if (straightHeld) return Count(StepKind::SkipClick, &StepCount::idle);
        straight = true;
    }
    const Cents cash = r_.Cash();
    const Cents t = st.a % 2 ? (cash / 10000 + 1) * 10000 : cash;
    if (straight) {
        ClickBox(QStringLiteral("txtCashTendered"));
        if (!FocusIs(QStringLiteral("txtCashTendered")))
            return Fail(QStringLiteral("keyboard"), QStringLiteral("Cash Tendered not reached by a click (focus in %1)%2").arg(Focus(), SaidOnTheWay()));
        Key(QStringLiteral("ctrl+a"));
        Type(Typed(t));
        Key(st.b % 4 < 2 ? QStringLiteral("Tab") : QStringLiteral("Return"));
        const QStringList said = AnswerBoxes();
        Settle();
        ++result_.ways[QStringLiteral("tendered clicked straight")];
        if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("%1 tendered in Cash Tendered clicked straight said: %2").arg(Amount(t), said.join(" | ")));
        JudgeFigures();
        if (result_.violation) return;
        Count(StepKind::SkipClick, &StepCount::done);
        if (Parse(p_->Gui([this] { return w_->txtCashAmount->text(); })) == std::optional<Cents>(cash)) {
            r_.tendered = true;
            r_.cashTendered = t;
            r_.tenderFollows = false;
            return;
        }
        // The cash not known yet: the cashier proposes it from Cash Amount and tenders.
        return TenderStep(Step{StepKind::Tender, st.a % 2, st.b});
    }
    ClickBox(QStringLiteral("txtCashAmount"));
    if (!FocusIs(QStringLiteral("txtCashAmount")))
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Cash Amount not reached by a click (focus in %1)%2").arg(Focus(), SaidOnTheWay()));
    Type(Typed(cash));
    Key(QStringLiteral("Return"));
    const QStringList said = AnswerBoxes();
    Settle();
    ++result_.ways[QStringLiteral("cash clicked and typed")];
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the cash %1 typed in Cash Amount said: %2").arg(Amount(cash), said.join(" | ")));
    const auto shownCash = Parse(p_->Gui([this] { return w_->txtCashAmount->text(); }));
    if (shownCash != std::optional<Cents>(cash))
        return Fail(QStringLiteral("figures"), QStringLiteral("%1 typed in the empty Cash Amount clicked: it shows %2").arg(Typed(cash), Shown(shownCash)));
    if (!FocusIs(QStringLiteral("txtCashTendered")))
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Enter from Cash Amount went to %1, not Cash Tendered%2").arg(Focus(), SaidOnTheWay()));
    Key(QStringLiteral("ctrl+a"));
    Type(Typed(t));
    Key(QStringLiteral("Return"));
    const QStringList tendered = AnswerBoxes();
    Settle();
    if (!tendered.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the cash tendered %1 refused: %2").arg(Amount(t), tendered.join(" | ")));
    Count(StepKind::SkipClick, &StepCount::done);
    r_.tendered = true;
    r_.cashTendered = t;
    r_.tenderFollows = false;
}

// A check (`a` even) or a card (`a` odd) paying everything the cash would: the check or card
// amount typed over with what it held and the cash left. With `b` odd (not on the PR window,
// which proposes its cash whatever the check takes) the cash is tendered first, the cash
// itself or a round amount above it. The cash left is then nothing: Cash Amount 0.00, no
// change, and the save takes the receipt with no cash tendered.
void Walk::PaidWholeStep(const Step& st) {
    if (r_.lines.empty() || r_.slipHeld || r_.removedAll || r_.Cash() < 100 || !r_.trs.empty() || r_.tenderKept)
        return Count(StepKind::PaidWhole, &StepCount::idle);
    const bool byCheck = st.a % 2 == 0;
    const bool open = p_->Gui([this, byCheck] {
        QLineEdit* box = byCheck ? w_->txtCheckAmount : w_->txtCardAmount;
        return box->isEnabled() && box->isVisible() && (byCheck || w_->cboCard->isEnabled());
    });
    const bool tenderFirst = st.b % 2 == 1 && kind_ != WindowKind::Pr && !r_.tendered;
    const bool afterTender = tenderFirst || r_.tendered;
    if (!open || (kind_ == WindowKind::Pr && r_.tendered) || (afterTender && HeldOut::wholeCheckAfterTender && !all_))
        return Count(StepKind::PaidWhole, &StepCount::idle);
    if (tenderFirst) {
        TenderStep(Step{StepKind::Tender, (st.a / 2) % 2, 0});
        if (result_.violation) return;
        if (!r_.tendered) return Count(StepKind::PaidWhole, &StepCount::idle);
    }
    if (afterTender) ++result_.ways[QStringLiteral("paid whole after a tender")];
    if (byCheck) {
        PlayCheck(StepKind::PaidWhole, r_.check + r_.Cash());
    } else {
        // The card chosen stays; none chosen yet: one of the three (`b` / 2).
        static const char* const kCards[] = {"VISA", "MASTERCARD", "JCB"};
        std::size_t pick = std::size_t(st.b / 2) % 3;
        for (std::size_t i = 0; i < 3; ++i)
            if (r_.cardName == QLatin1String(kCards[i])) pick = i;
        PlayCard(StepKind::PaidWhole, r_.card + r_.Cash(), pick);
    }
}

// The OR and PR windows' discount options clicked (`a`: None, General, Senior Citizen, QFS),
// then Tab on (`b` odd): nothing is said and nothing of the receipt changes (its figures
// judged after the step).
void Walk::DiscountOptionStep(const Step& st) {
    static const char* const kOptions[] = {"optNone", "optGeneral", "optSenior", "optQFS"};
    const QString name = QLatin1String(kOptions[st.a % 4]);
    const bool open = kind_ != WindowKind::Manual && p_->Gui([this, name] {
        auto* o = w_->findChild<QRadioButton*>(name);
        return o && o->isEnabled() && o->isVisibleTo(w_.data()) && o->isVisible();
    });
    // The payor box of a receipt not begun, and a box that keeps the cashier, are other steps'.
    if (!open || r_.lines.empty() || r_.slipHeld || r_.removedAll) return Count(StepKind::DiscountOption, &StepCount::idle);
    LeaveEmptyTendered(QString());
    ClickBox(name);
    QStringList said = AnswerBoxes();
    Settle();
    if (said.isEmpty() && st.b % 2) {
        Key(QStringLiteral("Tab"));
        said = AnswerBoxes();
        Settle();
    }
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("%1 clicked said: %2").arg(name, said.join(" | ")));
    Count(StepKind::DiscountOption, &StepCount::done);
}

// A list left by Esc (`a` % 3): the code list a typed line's Trans. Code opens (one letter
// and Enter), the OR window's account codes (an emptied Account Code and Enter, the line then
// taken by Next and the next line's empty Account Code left by Tab), each left by
// Esc on the way and the line then typed on as the typed-line step types it (`b`); or the card
// list opened by a click (its popup) left by Esc, the card as it was and the window asking
// nothing.
void Walk::ListEscStep(const Step& st) {
    int which = st.a % 3;
    if (which == 1 && (kind_ != WindowKind::Or || (HeldOut::accountCodeTrap && !all_))) which = 0;
    if (which == 2) return CardListLeftByEsc();
    // The code list and the account codes are left on the way through a typed line, which a
    // receipt by hospital number or of another payment code does not take: there Next opens
    // the next item's Trans. Code, the slip box closed.
    if (NotOnThisCode(StepKind::TypedLine)) return Count(StepKind::ListEsc, &StepCount::idle);
    escList_ = which == 0 ? EscList::Code : EscList::Account;
    const StepCount before = result_.counts[StepKind::TypedLine];
    // The code typed, not picked (b even), so that the list is opened by the Esc's own letter;
    // past the account codes the line is taken by Next (never kept in the boxes), so that the
    // next line's empty Account Code is left too.
    int b = 2 * (st.b / 2);
    if (which == 1 && (st.a / 3 + b) % 6 == 5) b += 2;
    TypedLineStep(Step{StepKind::TypedLine, st.a / 3, b});
    escList_ = EscList::None;
    if (result_.violation) return;
    const StepCount after = result_.counts[StepKind::TypedLine];
    // The line taken by Next: the next line's empty Account Code is left by Tab as well.
    if (which == 1 && after.done > before.done && r_.fieldsLine < 0 && !NextLinesAccountCodeLetGo()) return;
    Count(StepKind::ListEsc, after.done > before.done ? &StepCount::done : &StepCount::idle);
}

// The line after Next: its Account Code clicked and left empty by Tab, nothing opened and the
// keyboard gone on (the list came up on every way out of the box); a click takes the cashier
// back to the slip box.
bool Walk::NextLinesAccountCodeLetGo() {
    ClickBox(QStringLiteral("txtAccountCode"));
    if (!FocusAt(QStringLiteral("txtAccountCode"), QStringLiteral("a click on the next line's Account Code"))) return false;
    Key(QStringLiteral("Tab"));
    const QString up = WaitModal(0);
    if (!up.isEmpty()) {
        Key(QStringLiteral("Escape"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
        AnswerBoxes();
        Fail(QStringLiteral("keyboard"), QStringLiteral("Tab from the next line's empty Account Code brought up %1").arg(up));
        return false;
    }
    Settle();
    if (Focus() == QLatin1String("txtAccountCode")) {
        Fail(QStringLiteral("keyboard"), QStringLiteral("Tab held in the next line's empty Account Code"));
        return false;
    }
    ++result_.ways[QStringLiteral("next line's account code left")];
    ClickBox(QStringLiteral("txtChargeSlip"));
    return FocusAt(QStringLiteral("txtChargeSlip"), QStringLiteral("a click back on the slip box"));
}

// Esc on a list up (a pick list, the fee list): closed, nothing said after it.
bool Walk::ListClosedByEsc(const QString& what) {
    const QString list = WaitModal(0);
    if (!list.startsWith(QLatin1Char('['))) {
        Fail(QStringLiteral("step"), QStringLiteral("%1 brought no list; said: %2").arg(what, AnswerBoxes().join(" | ")));
        return false;
    }
    Key(QStringLiteral("Escape"));
    p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    const QStringList said = AnswerBoxes();
    Settle();
    if (!said.isEmpty()) {
        Fail(QStringLiteral("step"), QStringLiteral("%1 left by Esc said: %2").arg(what, said.join(" | ")));
        return false;
    }
    return true;
}

// In Trans. Code of a typed line (`slip`): the code's letter and Enter open the code list,
// left by Esc; the cashier is back in Trans. Code, the slip box holding the slip.
bool Walk::CodeListLeftByEsc(const QString& letter, const QString& slip) {
    TypeThen(QStringLiteral("ctrl+a"), letter, QStringLiteral("Return"));
    if (!ListClosedByEsc(QStringLiteral("\"%1\" in Trans. Code").arg(letter))) return false;
    ++result_.ways[QStringLiteral("code list left by Esc")];
    if (!FocusAt(QStringLiteral("txtTransCode"), QStringLiteral("the code list left by Esc"))) return false;
    const QString shown = p_->Gui([this] { return w_->txtChargeSlip->text().trimmed(); });
    if (shown != slip) {
        Fail(QStringLiteral("figures"), QStringLiteral("the code list left by Esc and the slip box holds \"%1\", not %2").arg(shown, slip));
        return false;
    }
    return true;
}

// In the OR window's Account Code of a typed line: the box emptied and Enter open the
// account codes, left by Esc; the cashier is back in the box, and Shift+Tab leaves it
// backwards with nothing opened; a click takes the cashier back to it.
bool Walk::AccountListLeftByEsc() {
    Key(QStringLiteral("ctrl+a"));
    Key(QStringLiteral("BackSpace"));
    Key(QStringLiteral("Return"));
    if (!ListClosedByEsc(QStringLiteral("the empty Account Code"))) return false;
    ++result_.ways[QStringLiteral("account codes left by Esc")];
    if (!FocusAt(QStringLiteral("txtAccountCode"), QStringLiteral("the account codes left by Esc"))) return false;
    Key(QStringLiteral("shift+Tab"));
    const QString up = WaitModal(0);
    if (!up.isEmpty()) {
        Key(QStringLiteral("Escape"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
        AnswerBoxes();
        Fail(QStringLiteral("keyboard"), QStringLiteral("Shift+Tab from the emptied Account Code brought up %1").arg(up));
        return false;
    }
    Settle();
    if (Focus() == QLatin1String("txtAccountCode")) {
        Fail(QStringLiteral("keyboard"), QStringLiteral("Shift+Tab held in the emptied Account Code"));
        return false;
    }
    ClickBox(QStringLiteral("txtAccountCode"));
    return FocusAt(QStringLiteral("txtAccountCode"), QStringLiteral("a click back on Account Code"));
}

// The card list's popup opened by a click and left by Esc: the card chosen as it was, the
// focus in the list, the window asking nothing; Tab then goes on to the approval.
void Walk::CardListLeftByEsc() {
    const bool open = p_->Gui([this] { return w_->cboCard->isEnabled() && w_->cboCard->isVisible(); });
    if (!open || r_.lines.empty() || r_.slipHeld || r_.removedAll) return Count(StepKind::ListEsc, &StepCount::idle);
    LeaveEmptyTendered(QString());
    const QString before = p_->Gui([this] { return w_->cboCard->currentText(); });
    ClickBox(QStringLiteral("cboCard"));
    if (!p_->WaitFor([this] { return w_->cboCard->view() && w_->cboCard->view()->isVisible(); }, 1500)) {
        const QString said = SaidOnTheWay();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("a click on the card list opened no list (focus in %1)%2").arg(Focus(), said));
    }
    Key(QStringLiteral("Escape"));
    const QString up = WaitModal(0);
    if (!up.isEmpty()) {
        AnswerBoxes();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Esc on the card list brought up %1").arg(up));
    }
    ++result_.ways[QStringLiteral("card list left by Esc")];
    const auto after = p_->Gui([this] { return std::make_pair(w_->cboCard->currentText(), w_->cboCard->view()->isVisible()); });
    if (after.second) return Fail(QStringLiteral("keyboard"), QStringLiteral("Esc left the card list open"));
    if (after.first != before) return Fail(QStringLiteral("figures"), QStringLiteral("the card list left by Esc chose \"%1\", not \"%2\"").arg(after.first, before));
    if (!FocusAt(QStringLiteral("cboCard"), QStringLiteral("the card list left by Esc"))) return;
    Count(StepKind::ListEsc, &StepCount::done);
}

// PH0000012 typed where the next slip goes (the payor box of a receipt not begun, or the slip
// box of a new line): its pharmacy discount is blank, and it is refused. A slip refused
// changes nothing of the receipt: its lines and figures, its payor, the series chosen and the
// number offered. Then the slip `a` is typed over it, as the slip step types it.
void Walk::RefusedSlipStep(const Step& st) {
    if (kind_ != WindowKind::Or || r_.company || r_.slipHeld || r_.removedAll || r_.hospCash || !r_.other.isEmpty() ||
        (variant_.sepVat && HeldOut::refusedSlipSeries && !all_))
        return Count(StepKind::RefusedSlip, &StepCount::idle);
    const bool first = r_.lines.empty();
    const QString box = first ? QStringLiteral("txtPatientName") : QStringLiteral("txtChargeSlip");
    if (first) {
        if (Focus() == QLatin1String("cboPaymentCode")) {
            Key(QStringLiteral("Return"));
            FocusIs(QStringLiteral("txtAccountNum"));
            Key(QStringLiteral("Return"));
        } else {
            ClickBox(box);
        }
    } else {
        LeaveEmptyTendered(QString());
        if (r_.fieldsLine >= 0) NextKey();
        if (!ToNewLine()) return;
        if (r_.fieldsLine < 0 || !FocusIs(box, 800)) ClickBox(box);
        r_.fieldsLine = -1;
    }
    if (!FocusAt(box, QStringLiteral("on to the slip"))) return;
    const auto state = [this] {
        return p_->Gui([this] {
            int items = 0;
            for (const auto& l : w_->ItemLines().lines())
                if (!l.IsBlank()) ++items;
            return QStringList{w_->txtPatientName->text(), Number(), w_->optVat->isChecked() ? QStringLiteral("Vat") : QStringLiteral("Non-Vat"),
                               QString::number(items)};
        });
    };
    const QStringList before = state();
    Key(QStringLiteral("ctrl+a"));
    Type(QStringLiteral("PH0000012"));
    Key(QStringLiteral("Return"));
    QStringList said;
    for (int i = 0; i < 4; ++i) {
        const QString t = WaitModal(0);
        if (t.isEmpty()) break;
        said << t;
        Key(t.startsWith(QLatin1String("Change Payee Name")) ? QStringLiteral("alt+y") : QStringLiteral("Return"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    }
    Settle();
    Count(StepKind::RefusedSlip, &StepCount::refused);
    if (!said.contains(QStringLiteral("This slip is contains invalid/blank discount from Pharmacy.")))
        return Fail(QStringLiteral("step"), QStringLiteral("PH0000012 said: %1").arg(said.join(" | ")));
    QStringList after = state();
    // The payor box typed in holds the slip refused, as the cashier typed it.
    if (first && after.value(0) == QLatin1String("PH0000012")) after[0] = before.value(0);
    ++result_.judged[QStringLiteral("counter")];
    if (after.value(1) != before.value(1) || after.value(2) != before.value(2))
        return Fail(QStringLiteral("counter"), QStringLiteral("PH0000012 refused and the window offers %1 (%2), not %3 (%4)")
                                                   .arg(after.value(1), after.value(2), before.value(1), before.value(2)));
    if (after != before)
        return Fail(QStringLiteral("figures"), QStringLiteral("PH0000012 refused: payor, number, series and items read [%1], before it [%2]")
                                                   .arg(after.join(QStringLiteral(" | ")), before.join(QStringLiteral(" | "))));
    if (!FocusAt(box, QStringLiteral("PH0000012 refused"))) return;
    overRefused_ = true;
    SlipStep(Step{StepKind::Slip, st.a, st.b == 1 ? 0 : st.b});
    overRefused_ = false;
}

}  // namespace shiftwalk
