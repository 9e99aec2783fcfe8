// The discount class and its percent on the temporary receipt (PR) window's typed lines in the
// walk: members of the walk (Walk.h). The PR window rates a class on its own terms: a class chosen
// takes the line's percent to its amount (the senior class CF setting the percent to 20 first),
// the empty class does so only while the percent holds a number, and Enter on the box chooses it
// again whether or not it moved.

#include "Walk.h"

namespace shiftwalk {

// The PR window's class box as the demo lists it: the empty class, then the discount
// classes in code order.
const QStringList& Walk::PrClasses() {
    static const QStringList classes = {QString(), QStringLiteral("CF-SENIOR CITIZEN (CF)"), QStringLiteral("ED-EMPLOYEE DISCOUNT"),
                                        QStringLiteral("PD-PWD DISCOUNT"), QStringLiteral("SD-SENIOR CITIZEN DISCOUNT")};
    return classes;
}

// The class chosen on a line (`text`): the senior class sets the percent to 20; a class
// takes the line's percent (none: 0) to its amount, the empty class only while the percent
// holds a number.
void Walk::PrChooseClass(MLine& line, const QString& text) {
    if (text.startsWith(QLatin1String("CF"))) line.percent = 20;
    if (!text.isEmpty() || line.percent >= 0) line.discount = PercentOf(line.amount, std::max(0, line.percent));
    line.cls = text;
}

// A line entered before loaded into the boxes (Edit Line, Next stepping onto it, the line a
// removal leaves current): on the PR window its class is chosen again, which takes its
// discount again by the class's rule (a percent typed under the senior class back to 20, a
// discount emptied by a refused percent taken again).
void Walk::PrReload(int row) {
    if (kind_ != WindowKind::Pr || row < 0 || row >= int(r_.lines.size())) return;
    MLine& line = r_.lines[std::size_t(row)];
    PrChooseClass(line, line.cls);
}

// The line the boxes show now, when it is one entered before and not the one they showed
// (`before`): loaded.
void Walk::PrShownAgain(const QString& before) {
    if (kind_ != WindowKind::Pr) return;
    const QString shown = p_->Gui([this] { return w_->txtChargeSlip->text().trimmed(); });
    if (shown.isEmpty() || shown == before) return;
    PrReload(r_.IndexOf(shown));
}

// Next pressed (Alt+N) from the boxes: on the PR window the line it steps onto, when one was
// entered there before, is loaded (an access key's press comes a moment later: the boxes
// are waited for while they show a line).
void Walk::NextKey() {
    const QString before = kind_ == WindowKind::Pr ? p_->Gui([this] { return w_->txtChargeSlip->text().trimmed(); }) : QString();
    Key(QStringLiteral("alt+n"));
    if (kind_ != WindowKind::Pr || before.isEmpty()) return;
    p_->WaitFor([this, before] { return w_->txtChargeSlip->text().trimmed() != before; }, 600);
    PrShownAgain(before);
}

// A typed line in the boxes (one taken back by Edit Line, or one typed and kept there):
// Item Amount clicked (Particulars while it is closed), Tab to the class box; the senior class
// typed by its letter, the next class picked by Down, or the empty class by Home; Enter
// chooses it (the discount taken again), opens Percent and Total Discount for a class and
// goes on to Percent (for the empty class, closes them and goes on to Next). Then Percent
// typed: 12, 12.5 (taken as 12), 101 (refused: "Discount must not be greater than 100
// percent.", the percent and the discount emptied) or "1x" (refused: "Invalid entry."), the
// box keeping the cashier, who empties it; Tab or Enter on to Total Discount, which shows
// the percent of the line's amount (taken again whenever a percent is left, also the one
// the box held).
void Walk::PrClassPercentStep(const Step& st) {
    const auto typedLine = [this](int i) {
        return i >= 0 && r_.lines[std::size_t(i)].items.empty() && r_.lines[std::size_t(i)].slip.startsWith(QLatin1Char('S'));
    };
    if (r_.company || r_.slipHeld || (r_.tendered && HeldOut::linesAfterTender && !all_))
        return Count(StepKind::ClassPercent, &StepCount::idle);
    // Another line in the boxes: the last typed line taken back by Edit Line (the first line
    // only while it is the only one, as the Edit Line step takes them). The class box closes
    // as the line entry ends (an emptied slip box left for the cash or the grid), and only a
    // new line opens it again: then, and with no typed line on the receipt, a new typed line
    // is typed and kept in the boxes.
    if (!typedLine(r_.fieldsLine)) {
        int row = -1;
        for (int i = int(r_.lines.size()) - 1; i >= 0 && row < 0; --i)
            if (typedLine(i) && (i > 0 || r_.lines.size() == 1)) row = i;
        if (row >= 0) {
            LeaveEmptyTendered(QString());
            ClickTab(0);
            ClickRow(QStringLiteral("grdSlips"), row);
            Key(QStringLiteral("alt+d"));
            const QStringList said = AnswerBoxes();
            Settle();
            if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Edit Line said: %1").arg(said.join(" | ")));
            r_.fieldsLine = row;
            PrReload(row);
            const QString slip = p_->Gui([this] { return w_->txtChargeSlip->text().trimmed(); });
            if (slip != r_.lines[std::size_t(row)].slip)
                return Fail(QStringLiteral("figures"), QStringLiteral("Edit Line of line %1 (%2) shows the slip \"%3\"").arg(row + 1).arg(r_.lines[std::size_t(row)].slip, slip));
        }
    }
    if (!typedLine(r_.fieldsLine) || !p_->Gui([this] { return w_->cboClass->isEnabled(); })) {
        // A typed line kept in the boxes: its end (a + b) % 6 the kept one.
        const int b = (5 - st.a % 6 + 6) % 6 + 6 * (st.b % 5);
        TypedLineStep(Step{StepKind::TypedLine, st.a, b});
        if (result_.violation || !typedLine(r_.fieldsLine) || !p_->Gui([this] { return w_->cboClass->isEnabled(); }))
            return Count(StepKind::ClassPercent, &StepCount::idle);
    }
    // Tab into the class box from Item Amount, or from Particulars while Item Amount is closed
    // (a line taken back by Edit Line after Next closed it).
    const bool grossOpen = p_->Gui([this] { return w_->txtGrossAmount->isEnabled(); });
    const QString from = grossOpen ? QStringLiteral("txtGrossAmount") : QStringLiteral("txtParticulars");
    if (!grossOpen && !p_->Gui([this] { return w_->txtParticulars->isEnabled(); })) return Count(StepKind::ClassPercent, &StepCount::idle);
    MLine& line = r_.lines[std::size_t(r_.fieldsLine)];
    // The most the step can take off: the senior class's 20 percent.
    if (LeavesPaidAbove(r_.Total() - std::max<Cents>(0, PercentOf(line.amount, 20) - line.discount)))
        return Count(StepKind::ClassPercent, &StepCount::idle);
    ClickBox(from);
    if (!FocusAt(from, QStringLiteral("a click on %1").arg(from))) return;
    Key(QStringLiteral("Tab"));
    if (!FocusAt(QStringLiteral("cboClass"), QStringLiteral("Tab from %1").arg(from))) return;
    const int how = st.b % 3;
    const QStringList& classes = PrClasses();
    const int at = std::max<int>(0, int(classes.indexOf(line.cls)));
    const QString want = how == 0 ? classes[1] : how == 1 ? classes[std::min<int>(at + 1, int(classes.size()) - 1)] : QString();
    Key(how == 0 ? QStringLiteral("c") : how == 1 ? QStringLiteral("Down") : QStringLiteral("Home"));
    const QString chosen = p_->Gui([this] { return w_->cboClass->currentText(); });
    if (chosen != want)
        return Fail(QStringLiteral("step"), QStringLiteral("the class box shows \"%1\" after %2 from \"%3\", not \"%4\"").arg(chosen, keys_.last(), line.cls, want));
    PrChooseClass(line, chosen);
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
        FocusAt(QStringLiteral("cmdNext"), QStringLiteral("Enter on the empty class"));
        return;
    }
    if (!FocusAt(QStringLiteral("txtPercent"), QStringLiteral("Enter on the class %1").arg(chosen))) return;
    // The class's own figures before the percent is typed over.
    const QString percentShown = p_->Gui([this] { return w_->txtPercent->text(); });
    const QString percentWant = line.percent >= 0 ? QString::number(line.percent) : QString();
    if (percentShown != percentWant)
        return Fail(QStringLiteral("figures"), QStringLiteral("the class %1 chosen: Percent \"%2\", not \"%3\"").arg(chosen, percentShown, percentWant));
    const auto classDisc = Parse(p_->Gui([this] { return w_->txtTotalDiscount->text(); }));
    if (classDisc.value_or(-1) != line.discount)
        return Fail(QStringLiteral("figures"), QStringLiteral("the class %1 chosen on %2 at %3 percent: Total Discount %4, not %5")
                                                   .arg(chosen, Amount(line.amount), percentWant, Shown(classDisc), Amount(line.discount)));
    const QString typed = PercentTyped(st);
    if (!PercentTaken(st, line)) return;
    line.percent = 12;
    line.discount = PercentOf(line.amount, 12);
    JudgePercentTaken(typed, line);
}

// The PR window's typed lines on file after the save: each discount a row of its own under
// the line's slip, the class's code and the discount taken off (none for a line without).
void Walk::JudgeSavedPrClass(const QString& number, QStringList& wrong) {
    if (kind_ != WindowKind::Pr) return;
    for (const MLine& l : r_.lines) {
        if (!l.items.empty() || !l.slip.startsWith(QLatin1Char('S'))) continue;
        const QString row = p_->Gui([number, slip = l.slip] {
            const QString where = QStringLiteral(" from billing..tbCashOPDTransSlip where RefNum = '%1' and SlipNum = '%2' and Amount < 0").arg(number, slip);
            return support::DemoDatabase::Scalar(QStringLiteral("select count(*)") + where) + QLatin1Char('|') +
                   support::DemoDatabase::Scalar(QStringLiteral("select max(Code)") + where) + QLatin1Char('|') +
                   support::DemoDatabase::Scalar(QStringLiteral("select sum(Amount)") + where);
        });
        const QStringList f = row.split(QLatin1Char('|'));
        const int rows = f.value(0).toInt();
        const QString code = f.value(1).trimmed();
        const Cents amount = std::llround(f.value(2).toDouble() * 100.0);
        const QString wantCode = l.cls.left(2);
        if (l.discount == 0 ? rows != 0 : (rows != 1 || code != wantCode || amount != -l.discount))
            wrong << QStringLiteral("%1's discount on file: %2 row(s), code \"%3\", %4; shown the class \"%5\" and %6")
                         .arg(l.slip).arg(rows).arg(code, Amount(amount), l.cls, Amount(-l.discount));
    }
}

}  // namespace shiftwalk
