// The steps beyond the core set: members of the walk (Walk.h). Each keeps the model by plain
// arithmetic; a refusal the model foresees is counted as refused, one it does not foresee is a
// violation.

#include "Walk.h"

namespace shiftwalk {

// A line chosen on the Slips tab, Edit Line (Alt+D): the line boxes show that line. With
// several lines one after the first: the first is the one a window showing always the same
// line would show.
void Walk::EditLineStep(const Step& st) {
    if (r_.lines.empty() || r_.slipHeld) return Count(StepKind::EditLine, &StepCount::idle);
    const int lines = int(r_.lines.size());
    const int row = lines > 1 ? 1 + st.a % (lines - 1) : 0;
    LeaveEmptyTendered(QString());
    ClickTab(0);
    ClickRow(QStringLiteral("grdSlips"), row);
    Key(QStringLiteral("alt+d"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Edit Line said: %1").arg(said.join(" | ")));
    Count(StepKind::EditLine, &StepCount::done);
    r_.fieldsLine = row;
    PrReload(row);
    const QString slip = p_->Gui([this] { return w_->txtChargeSlip->text().trimmed(); });
    if (slip != r_.lines[std::size_t(row)].slip)
        Fail(QStringLiteral("figures"), QStringLiteral("Edit Line of line %1 (%2) shows the slip \"%3\"").arg(row + 1).arg(r_.lines[std::size_t(row)].slip, slip));
}

// The amount a check or card pays: a part of the charges (a fifth, or what is left but
// 100.00), or zero (refused).
Cents Walk::PartOfCharges(int pick) const {
    const Cents left = r_.Cash();
    switch (pick % 3) {
    case 0: return left / 5;
    case 1: return left - 10000;
    default: return 0;
    }
}

// The cash amount typed over the PR window's proposal when a check or card pays a part.
void Walk::TypeCashLeft() {
    if (kind_ != WindowKind::Pr || r_.check + r_.card == 0) return;
    Key(QStringLiteral("ctrl+a"));
    Type(Typed(r_.Cash()));
}

// The check's drawee bank and number typed, then its amount; Enter or Tab from the amount. An
// amount of zero is refused ("Total Payment must not be Zero or less than Zero."), the box
// keeping the cashier, who empties it.
void Walk::CheckStep(const Step& st) {
    const bool open = p_->Gui([this] { return w_->txtCheckAmount->isEnabled() && w_->txtCheckAmount->isVisible(); });
    if (r_.lines.empty() || r_.slipHeld || r_.Total() <= 0 || !open || !CheckOrCardNow()) return Count(StepKind::Check, &StepCount::idle);
    const Cents amount = PartOfCharges(st.a);
    // Nothing to pay by check once the cash left would be nothing.
    if (amount != 0 && (amount < 100 || r_.Cash() - amount < 100)) return Count(StepKind::Check, &StepCount::idle);
    PlayCheck(StepKind::Check, amount);
}

// The check's bank, number and `amount` typed (counted as the step `k`).
void Walk::PlayCheck(StepKind k, Cents amount, const QString& refusal) {
    ClickBox(QStringLiteral("txtDraweeBank"));
    if (!FocusIs(QStringLiteral("txtDraweeBank"))) {
        const QString said = SaidOnTheWay();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Drawee Bank not reached by a click (focus in %1)%2").arg(Focus(), said));
    }
    Key(QStringLiteral("ctrl+a"));
    Type(QStringLiteral("METROBANK"));
    ClickBox(QStringLiteral("txtCheckNum"));
    Key(QStringLiteral("ctrl+a"));
    Type(QStringLiteral("0012345"));
    ClickBox(QStringLiteral("txtCheckAmount"));
    if (!FocusIs(QStringLiteral("txtCheckAmount"))) {
        const QString said = SaidOnTheWay();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Check Amount not reached by a click (focus in %1)%2").arg(Focus(), said));
    }
    Key(QStringLiteral("ctrl+a"));
    Type(Typed(amount));
    // Shift+Tab, back to the check's date: Enter and Tab go on to the cash amount on the OR
    // window, which proposes the cash left there (the tender step's part). An amount the model
    // refuses going on is left by Tab.
    Key(refusal.isEmpty() ? QStringLiteral("shift+Tab") : QStringLiteral("Tab"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (!refusal.isEmpty())
        return TakeBackRefused(k, QStringLiteral("txtCheckAmount"), QStringLiteral("a check of ") + Amount(amount), said, refusal, r_.check);
    if (amount == 0) {
        Count(k, &StepCount::refused);
        if (said != QStringList{QStringLiteral("Total Payment must not be Zero or less than Zero.")})
            return Fail(QStringLiteral("step"), QStringLiteral("a check of 0.00 said: %1").arg(said.join(" | ")));
        if (!FocusIs(QStringLiteral("txtCheckAmount"), 1500))
            return Fail(QStringLiteral("keyboard"), QStringLiteral("after the refused check amount the focus is in %1").arg(Focus()));
        // The cashier takes it back: the box emptied and left.
        Key(QStringLiteral("ctrl+a"));
        Key(QStringLiteral("BackSpace"));
        Key(QStringLiteral("Tab"));
        const QStringList after = AnswerBoxes();
        Settle();
        if (!after.isEmpty()) Fail(QStringLiteral("keyboard"), QStringLiteral("the emptied check amount said: %1").arg(after.join(" | ")));
        r_.check = 0;
        return;
    }
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the check amount %1 refused: %2").arg(Amount(amount), said.join(" | ")));
    Count(k, &StepCount::done);
    r_.check = amount;
    // A cash tendered below the cash now left stays what it was: the cash left is lower.
}

// A card chosen by its first letter in the card list (VISA, MASTERCARD, JCB) or none left
// chosen, its approval number, its amount; Enter from the amount. A card amount with no card
// is refused ("Please choose the Card the Card Amount was paid by."), the focus taken to the
// card list; the cashier then empties the amount.
void Walk::CardStep(const Step& st) {
    const bool open = p_->Gui([this] { return w_->txtCardAmount->isEnabled() && w_->txtCardAmount->isVisible() && w_->cboCard->isEnabled(); });
    if (r_.lines.empty() || r_.slipHeld || r_.Total() <= 0 || !open || !CheckOrCardNow()) return Count(StepKind::Card, &StepCount::idle);
    Cents amount = PartOfCharges(st.a);
    if (amount == 0) amount = r_.Cash() / 4;  // the refusal here is the card not chosen
    if (amount < 100 || r_.Cash() - amount < 100) return Count(StepKind::Card, &StepCount::idle);
    // The card already chosen stays chosen: none is chosen only on a card list still blank.
    const std::size_t pick = std::size_t(st.b) % (r_.cardName.isEmpty() ? 4 : 3);
    PlayCard(StepKind::Card, amount, pick);
}

// The card `pick` (VISA, MASTERCARD, JCB, none) chosen, its approval and `amount` typed
// (counted as the step `k`).
void Walk::PlayCard(StepKind k, Cents amount, std::size_t pick, const QString& refusal) {
    static const char* const kLetters[] = {"v", "m", "j", ""};
    static const char* const kCards[] = {"VISA", "MASTERCARD", "JCB", ""};
    // The list reached from the approval box by Shift+Tab (a click would open it).
    ClickBox(QStringLiteral("txtApproval"));
    Key(QStringLiteral("shift+Tab"));
    if (!FocusIs(QStringLiteral("cboCard"))) {
        const QString said = SaidOnTheWay();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("the card list not reached by a click (focus in %1)%2").arg(Focus(), said));
    }
    if (*kLetters[pick]) {
        // A letter typed within the list's type-ahead interval of the one before adds to it
        // ("m" then "j" looks for "mj"): the cashier's next letter in the list comes after
        // it, as a hand's does (the walk's steps follow each other far faster).
        if (cardLetter_.isValid())
            p_->WaitFor([this] { return cardLetter_.elapsed() > QApplication::keyboardInputInterval(); });
        Key(QLatin1String(kLetters[pick]));
        cardLetter_.start();
    }
    const QString chosen = p_->Gui([this] { return w_->cboCard->currentText(); });
    if (chosen != QLatin1String(kCards[pick]))
        return Fail(QStringLiteral("step"), QStringLiteral("the card list shows \"%1\", not %2").arg(chosen, QLatin1String(kCards[pick])));
    Key(QStringLiteral("Tab"));
    if (!FocusIs(QStringLiteral("txtApproval"))) {
        const QString said = SaidOnTheWay();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Tab from the card list went to %1, not the approval%2").arg(Focus(), said));
    }
    Key(QStringLiteral("ctrl+a"));
    Type(QStringLiteral("A7731"));
    ClickBox(QStringLiteral("txtCardAmount"));
    if (!FocusIs(QStringLiteral("txtCardAmount"))) {
        const QString said = SaidOnTheWay();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Card Amount not reached by a click (focus in %1)%2").arg(Focus(), said));
    }
    Key(QStringLiteral("ctrl+a"));
    Type(Typed(amount));
    // With a card, Shift+Tab back to the card's date: Enter goes on to the cash amount, which
    // proposes the cash left (the tender step's part). With none, Enter: the amount is
    // refused going on (going back it stays, for the save to refuse).
    // An amount the model refuses going on is left by Enter.
    Key(chosen.isEmpty() || !refusal.isEmpty() ? QStringLiteral("Return") : QStringLiteral("shift+Tab"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (!refusal.isEmpty()) {
        // The card chosen stays in its list.
        r_.cardName = chosen;
        return TakeBackRefused(k, QStringLiteral("txtCardAmount"), QStringLiteral("a card of ") + Amount(amount), said, refusal, r_.card);
    }
    if (chosen.isEmpty()) {
        Count(k, &StepCount::refused);
        if (said != QStringList{QStringLiteral("Please choose the Card the Card Amount was paid by.")})
            return Fail(QStringLiteral("step"), QStringLiteral("a card amount with no card said: %1").arg(said.join(" | ")));
        if (!FocusIs(QStringLiteral("cboCard"), 1500))
            return Fail(QStringLiteral("keyboard"), QStringLiteral("after the card refused the focus is in %1, not the card list").arg(Focus()));
        // The cashier takes the amount back.
        ClickBox(QStringLiteral("txtCardAmount"));
        Key(QStringLiteral("ctrl+a"));
        Key(QStringLiteral("BackSpace"));
        Key(QStringLiteral("shift+Tab"));
        const QStringList after = AnswerBoxes();
        Settle();
        if (!after.isEmpty()) Fail(QStringLiteral("keyboard"), QStringLiteral("the emptied card amount said: %1").arg(after.join(" | ")));
        r_.card = 0;
        return;
    }
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the card amount %1 refused: %2").arg(Amount(amount), said.join(" | ")));
    Count(k, &StepCount::done);
    r_.card = amount;
    r_.cardName = chosen;
}

// The check and card of the receipt on file: the amounts shown, the card chosen.
void Walk::JudgeSavedTender(const QString& number, QStringList& wrong) {
    const QString row = p_->Gui([number] {
        QStringList out;
        for (const char* column : {"CheckAmount", "CardAmount", "Card"})
            out << support::DemoDatabase::Scalar(
                QStringLiteral("select %1 from billing..tbCashORMaster where RefNum = '%2'").arg(QLatin1String(column), number));
        return out.join(QLatin1Char('|'));
    });
    const QStringList m = row.split(QLatin1Char('|'));
    if (m.size() < 3) return;
    auto cents = [](const QString& v) { return std::llround(v.toDouble() * 100.0); };
    if (cents(m[0]) != r_.check) wrong << QStringLiteral("CheckAmount %1, the check %2").arg(m[0], Amount(r_.check));
    if (cents(m[1]) != r_.card) wrong << QStringLiteral("CardAmount %1, the card %2").arg(m[1], Amount(r_.card));
    if (r_.card != 0 && m[2].trimmed() != r_.cardName) wrong << QStringLiteral("Card \"%1\", chosen %2").arg(m[2], r_.cardName);
    // The card master: one row of the card's amount for a card payment, none without one.
    const QStringList master = p_->Gui([number] {
                                     return support::DemoDatabase::Scalar(
                                         QStringLiteral("select ltrim(count(*)) + '|' + ltrim(isnull(sum(Amount), 0)) "
                                                        "from billing..tbCashCardMaster where RefNum = '%1'").arg(number));
                                 }).split(QLatin1Char('|'));
    const int rows = master.value(0).toInt();
    if (rows != (r_.card != 0 ? 1 : 0) || cents(master.value(1)) != r_.card)
        wrong << QStringLiteral("%1 card-master rows of %2, the card %3").arg(rows).arg(master.value(1), Amount(r_.card));
}

// F1 in the payor box (the first line: every pending assessment listed) or in the slip box of
// a new line (the assessments of the payor's first letters): the row `a` of the list picked
// by Down and Enter, or the list left by Esc (nothing changes). The slip picked goes as a
// typed one does.
// F1 outside CASH TRANS: in a company's slip box, the pending assessments of the payor's
// first letters ("MED": none, "No more pending assessments."); or a list, left by Esc. The
// receipt and its payor stay as they were, the slip box keeping the cashier.
void Walk::SlipPickedForCompany() {
    if (Focus() != QLatin1String("txtChargeSlip")) return Count(StepKind::SlipPicked, &StepCount::idle);
    ++result_.ways[QStringLiteral("F1 on company")];
    Key(QStringLiteral("F1"));
    const QString t = WaitModal(0);
    QStringList said;
    if (t.startsWith(QLatin1Char('['))) {
        Key(QStringLiteral("Escape"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    }
    said = AnswerBoxes();
    Settle();
    Count(StepKind::SlipPicked, &StepCount::refused);
    if (!said.isEmpty() && said != QStringList{QStringLiteral("No more pending assessments.")})
        return Fail(QStringLiteral("step"), QStringLiteral("F1 in a company's slip box said: %1").arg(said.join(" | ")));
    const int items = p_->Gui([this] {
        int n = 0;
        for (const auto& l : w_->ItemLines().lines())
            if (!l.IsBlank()) ++n;
        return n;
    });
    if (items != r_.ItemCount()) return Fail(QStringLiteral("figures"), QStringLiteral("F1 in a company's slip box and %1 items shown, not %2").arg(items).arg(r_.ItemCount()));
    const QString payor = p_->Gui([this] { return w_->txtPatientName->text().trimmed(); });
    if (payor != r_.payor) return Fail(QStringLiteral("figures"), QStringLiteral("F1 in a company's slip box and the payor box holds \"%1\", not %2").arg(payor, r_.payor));
    FocusAt(QStringLiteral("txtChargeSlip"), QStringLiteral("F1 in a company's slip box"));
}

void Walk::SlipPickedStep(const Step& st) {
    if (r_.company && !r_.slipHeld) return SlipPickedForCompany();
    if ((r_.tendered && HeldOut::linesAfterTender && !all_) || r_.slipHeld || r_.removedAll || r_.company)
        return Count(StepKind::SlipPicked, &StepCount::idle);
    const bool first = r_.lines.empty();
    LeaveEmptyTendered(QString());
    if (first) {
        ClickBox(QStringLiteral("txtPatientName"));
        if (!FocusIs(QStringLiteral("txtPatientName")))
            return Fail(QStringLiteral("keyboard"), QStringLiteral("the payor box not reached (focus in %1)").arg(Focus()));
    } else {
        if (r_.fieldsLine >= 0) NextKey();
        if (!ToNewLine()) return;
        if (!FocusIs(QStringLiteral("txtChargeSlip"), 800)) ClickBox(QStringLiteral("txtChargeSlip"));
        r_.fieldsLine = -1;
        if (!FocusIs(QStringLiteral("txtChargeSlip")))
            return Fail(QStringLiteral("keyboard"), QStringLiteral("the slip box not reached (focus in %1)").arg(Focus()));
    }
    Key(QStringLiteral("F1"));
    const QString list = WaitModal(1500);
    if (list.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("F1 brought no list"));
    if (!list.startsWith(QLatin1Char('['))) {
        // "No more pending assessments.": nothing to pick for this payor.
        AnswerBoxes();
        Settle();
        return Count(StepKind::SlipPicked, &StepCount::idle);
    }
    if (st.b % 4 == 3) {
        Key(QStringLiteral("Escape"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
        Settle();
        Count(StepKind::SlipPicked, &StepCount::refused);
        const int items = p_->Gui([this] {
            int n = 0;
            for (const auto& l : w_->ItemLines().lines())
                if (!l.IsBlank()) ++n;
            return n;
        });
        if (items != r_.ItemCount()) Fail(QStringLiteral("figures"), QStringLiteral("the list left by Esc and %1 items shown, not %2").arg(items).arg(r_.ItemCount()));
        return;
    }
    // The rows of the slips the walk knows, by their place in the list.
    const std::vector<std::pair<int, QString>> known = p_->Gui([this] {
        std::vector<std::pair<int, QString>> out;
        auto* grid = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->findChild<QTableView*>(QStringLiteral("grdDispWindow")) : nullptr;
        if (!grid || !grid->model()) return out;
        const QAbstractItemModel* m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString t = m->index(r, c).data().toString().trimmed();
                if (std::any_of(WalkSlips().begin(), WalkSlips().end(), [&t](const Slip& s) { return t == QLatin1String(s.number); })) {
                    out.push_back({r, t});
                    break;
                }
            }
        return out;
    });
    if (known.empty()) {
        Key(QStringLiteral("Escape"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
        Settle();
        return Count(StepKind::SlipPicked, &StepCount::idle);
    }
    const auto& [row, wanted] = known[std::size_t(st.a) % known.size()];
    // Down from the search box takes the list's first row; each Down after it the next.
    for (int i = 0; i <= row; ++i) Key(QStringLiteral("Down"));
    Key(QStringLiteral("Return"));
    p_->WaitFor([] { return !qobject_cast<QDialog*>(QApplication::activeModalWidget()) ||
                            qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 1500);
    const QString picked = p_->Gui([this] { return w_->txtChargeSlip->text().trimmed(); });
    if (picked != wanted) {
        AnswerBoxes();
        return Fail(QStringLiteral("step"), QStringLiteral("%1 picked in the list, the slip box shows \"%2\"").arg(wanted, picked));
    }
    const Slip* slip = nullptr;
    for (const Slip& s : WalkSlips())
        if (picked == QLatin1String(s.number)) slip = &s;
    if (!slip) {
        AnswerBoxes();
        return Fail(QStringLiteral("step"), QStringLiteral("the list gave the slip \"%1\", which the walk does not know").arg(picked));
    }
    const std::vector<SlipItem> unpaid = Unpaid(*slip);
    const bool paid = unpaid.empty();
    const bool twice = r_.HasSlip(picked);
    QStringList said;
    bool asked = false;
    for (int i = 0; i < 4; ++i) {
        const QString t = WaitModal(i == 0 ? 700 : 300);
        if (t.isEmpty()) break;
        said << t;
        if (t.startsWith(QLatin1String("Change Payee Name"))) {
            asked = true;
            Key(QStringLiteral("alt+y"));
        } else {
            Key(QStringLiteral("Return"));
        }
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    }
    Settle();
    const int itemsShown = p_->Gui([this] {
        int n = 0;
        for (const auto& l : w_->ItemLines().lines())
            if (!l.IsBlank()) ++n;
        return n;
    });
    const bool loaded = itemsShown > r_.ItemCount();
    if (paid || twice) {
        Count(StepKind::SlipPicked, &StepCount::refused);
        if (loaded) return Fail(QStringLiteral("figures"), QStringLiteral("%1 picked and loaded again").arg(picked));
        // Paid, picked in the payor box: said once, nothing held.
        if (paid && first) return;
        // Refused as a slip typed again is: the slip box keeps the cashier.
        HoldRefusedSlip(picked, paid, said, QStringLiteral("picked"));
        return;
    }
    if (!loaded) return Fail(QStringLiteral("step"), QStringLiteral("%1 picked, not loaded; said: %2").arg(picked, said.join(QStringLiteral(" | "))));
    Count(StepKind::SlipPicked, &StepCount::done);
    MLine line;
    line.slip = picked;
    line.idNum = QLatin1String(slip->idNum);
    for (const SlipItem& i : unpaid) {
        line.amount += i.amount;
        line.items.push_back({QLatin1String(i.code), i.amount});
    }
    r_.lines.push_back(line);
    r_.fieldsLine = int(r_.lines.size()) - 1;
    TakeSlipsPatient(picked, line.idNum, false);
    if (asked) {
        r_.payor = QLatin1String(slip->payee);
        r_.idNum = PatientOf(line.idNum).isEmpty() ? QString() : line.idNum;
    }
}

// The master row's tender on file, as said in a violation.
QString Walk::RowOnFile(const QString& number) {
    return p_->Gui([number] {
        QStringList out;
        for (const char* column : {"CashAmount", "CashTendered", "ChangeAmount", "CheckAmount", "CardAmount"})
            out << QLatin1String(column) + QLatin1Char(' ') +
                       support::DemoDatabase::Scalar(QStringLiteral("select %1 from billing..tbCashORMaster where RefNum = '%2'")
                                                         .arg(QLatin1String(column), number));
        return out.join(QStringLiteral(", "));
    });
}

// A box that did not take the focus: what was said on the way (the boxes answered).
QString Walk::SaidOnTheWay() {
    const QStringList said = AnswerBoxes();
    return said.isEmpty() ? QString() : QStringLiteral("; said: ") + said.join(QStringLiteral(" | "));
}

}  // namespace shiftwalk
