// Typed lines and the function keys in the walk: members of the walk (Walk.h). A typed line is a
// manual charge slip's line: its slip number (one the records do not hold, confirmed as a manual
// slip), its transaction code typed or picked in the code list, its item typed, its amount as the
// item's rate puts it or typed over, and the line left by Next from one of its boxes (or kept in
// the boxes). The rates are the demo's cash rates (its exam listing's first rate), worked out by
// hand from the code table.

#include "Walk.h"

namespace shiftwalk {

const std::vector<Walk::TypedCode>& Walk::TypedCodes() {
    static const std::vector<TypedCode> codes = {
        {"XR", "CXR-PA", 48000},   {"LB", "CBC", 85050},      {"US", "US-PEL", 150000}, {"CT", "CT-CRP", 550000},
        {"HS", "ECG", 60000},      {"NU", "THY-SCAN", 480000}, {"PT", "PT-SESS", 70000}, {"PA", "NEB", 35000},
        {"AU", "PTA", 90000},      {"ER", "ER-FEE", 50000},    {"LB", "FBS", 25000},     {"XR", "CXR-PAL", 75000},
    };
    return codes;
}

QString Walk::EndName(LineEnd e) {
    switch (e) {
    case LineEnd::FromAmount: return QStringLiteral("Next from Item Amount");
    case LineEnd::FromEmptiedAmount: return QStringLiteral("Next from the emptied Item Amount");
    case LineEnd::FromParticulars: return QStringLiteral("Next from Particulars");
    case LineEnd::FromTransCode: return QStringLiteral("Next from Trans. Code");
    case LineEnd::FromItemCode: return QStringLiteral("Next from Item Code");
    case LineEnd::Kept: return QStringLiteral("kept in the boxes");
    }
    return {};
}

// The box that must have the focus now; said when it has not.
bool Walk::FocusAt(const QString& box, const QString& after) {
    if (FocusIs(box)) return true;
    const QString focus = Focus();
    const QString said = SaidOnTheWay();
    Fail(QStringLiteral("keyboard"), QStringLiteral("%1: the focus in %2, not %3%4").arg(after, focus, box, said));
    return false;
}

// The code list (the revenue listing) up: the row holding `code` picked by Down and Enter.
bool Walk::PickInList(const QString& code, bool waitClosed) {
    const int row = p_->Gui([code] {
        QWidget* m = QApplication::activeModalWidget();
        auto* grid = m ? m->findChild<QAbstractItemView*>() : nullptr;
        if (!grid || !grid->model()) return -1;
        const QAbstractItemModel* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->index(r, c).data().toString().trimmed() == code) return r;
        return -1;
    });
    if (row < 0) {
        Key(QStringLiteral("Escape"));
        Fail(QStringLiteral("step"), QStringLiteral("the code list holds no %1").arg(code));
        return false;
    }
    // Down until the list's current row is the code's, as the cashier reads the list (the letter
    // typed may have made a row current already).
    const auto onCode = [this, code] {
        return p_->Gui([code] {
            QWidget* m = QApplication::activeModalWidget();
            auto* grid = m ? m->findChild<QAbstractItemView*>() : nullptr;
            if (!grid || !grid->model() || !grid->currentIndex().isValid()) return false;
            const QAbstractItemModel* model = grid->model();
            const int r = grid->currentIndex().row();
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->index(r, c).data().toString().trimmed() == code) return true;
            return false;
        });
    };
    for (int i = 0; i <= row + 1 && !onCode(); ++i) Key(QStringLiteral("Down"));
    Key(QStringLiteral("Return"));
    if (waitClosed) p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    Settle();
    return true;
}

// A typed line: `a` picks the code and its item (and whether the amount is typed over), `b`
// the way the code is entered, the answer to the manual-slip question and the line's end.
void Walk::TypedLineStep(const Step& st) {
    if ((r_.tendered && HeldOut::linesAfterTender && !all_) || r_.slipHeld || r_.company) return Count(StepKind::TypedLine, &StepCount::idle);
    const TypedCode& tc = TypedCodes()[std::size_t(st.a) % TypedCodes().size()];
    const bool picked = st.b % 2 == 1;          // the code picked in the list from its first letter
    const bool noFirst = st.b % 5 == 3;         // No to the manual-slip question first
    const LineEnd end = LineEnd((st.a + st.b) % 6);
    // The amount: the item's rate, or an amount typed over it (on one line in three).
    const Cents typed = st.a % 3 == 2 ? tc.rate + 12345 : 0;
    const QString slip = QStringLiteral("S%1").arg(1001 + typedLines_++);
    const bool emptiedSlipBox = r_.lines.empty() && r_.removedAll &&
                                p_->Gui([this] { return QApplication::focusWidget() == w_->txtChargeSlip && w_->txtChargeSlip->text().isEmpty(); });
    const bool first = r_.lines.empty() && !emptiedSlipBox;
    keys_ << QStringLiteral("[%1 %2/%3 %4%5, %6]").arg(slip, QLatin1String(tc.code), QLatin1String(tc.item),
                                                        picked ? QStringLiteral("picked") : QStringLiteral("typed"),
                                                        typed ? QStringLiteral(", ") + Amount(typed) : QString(), EndName(end));
    if (first) {
        // The payor's name typed in the payor box, Enter: on to the slip box.
        if (Focus() == QLatin1String("cboPaymentCode"))
            // The OR window's account number between them, left empty.
            Key(kind_ == WindowKind::Or ? QStringLiteral("Return Return") : QStringLiteral("Return"));
        else
            ClickBox(QStringLiteral("txtPatientName"));
        if (!FocusAt(QStringLiteral("txtPatientName"), QStringLiteral("the payor box"))) return;
        TypeThen(QStringLiteral("ctrl+a"), QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("Return"));
        r_.payor = QStringLiteral("DELA CRUZ, JUAN");
        if (!FocusAt(QStringLiteral("txtChargeSlip"), QStringLiteral("Enter from the payor's name"))) return;
    } else if (emptiedSlipBox) {
        r_.fieldsLine = -1;
    } else {
        LeaveEmptyTendered(QString());
        if (r_.fieldsLine >= 0) NextKey();
        if (!ToNewLine()) return;
        if (r_.fieldsLine < 0 || !FocusIs(QStringLiteral("txtChargeSlip"), 800)) ClickBox(QStringLiteral("txtChargeSlip"));
        r_.fieldsLine = -1;
        if (!FocusAt(QStringLiteral("txtChargeSlip"), QStringLiteral("a new line"))) return;
    }
    r_.removedAll = false;
    // The slip, not on the records: confirmed as a manual charge slip (No first: refused, the
    // slip box keeps it; Enter asks again).
    const QString question = QStringLiteral("Charge Slip not found on computer records. Is this a manual charge slip?");
    TypeThen(QStringLiteral("ctrl+a"), slip, QStringLiteral("Return"));
    if (noFirst) {
        if (WaitModal(0) != question) return Fail(QStringLiteral("step"), QStringLiteral("%1 said: %2, not the manual-slip question").arg(slip, AnswerBoxes().join(" | ")));
        Key(QStringLiteral("alt+n"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
        const QStringList after = AnswerBoxes();
        if (!after.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("No to the manual slip said: %1").arg(after.join(" | ")));
        if (!FocusAt(QStringLiteral("txtChargeSlip"), QStringLiteral("No to the manual-slip question"))) return;
        Key(QStringLiteral("Return"));
    }
    if (WaitModal(0) != question) return Fail(QStringLiteral("step"), QStringLiteral("%1 said: %2, not the manual-slip question").arg(slip, AnswerBoxes().join(" | ")));
    Key(QStringLiteral("alt+y"));
    p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    if (!FocusAt(QStringLiteral("txtTransCode"), QStringLiteral("Yes to the manual slip"))) return;
    // The transaction code.
    const QString code = QLatin1String(tc.code);
    if (escList_ == EscList::Code && !CodeListLeftByEsc(code.left(1), slip)) return;
    if (picked) {
        TypeThen(QStringLiteral("ctrl+a"), code.left(1), QStringLiteral("Return"));
        if (!WaitModal(0).startsWith(QLatin1Char('[')))
            return Fail(QStringLiteral("step"), QStringLiteral("\"%1\" in Trans. Code brought no code list; said: %2").arg(code.left(1), AnswerBoxes().join(" | ")));
        if (!PickInList(code)) return;
    } else {
        TypeThen(QStringLiteral("ctrl+a"), code, QStringLiteral("Return"));
    }
    const QString shownCode = p_->Gui([this] { return w_->txtTransCode->text().trimmed(); });
    if (shownCode != code) return Fail(QStringLiteral("figures"), QStringLiteral("Trans. Code shows \"%1\" for %2").arg(shownCode, code));
    // With the separate VAT series, the code's check puts a cash receipt (and a manual charge
    // slip's line) on the series of the code's revenue: none of the codes typed here is a VAT
    // revenue (the demo's are PH, CS and the other charges), so the window turns to Non-Vat and
    // offers that series' next number, whichever series was chosen before.
    if (kind_ == WindowKind::Or && variant_.sepVat) {
        r_.vat = false;
        ++result_.judged[QStringLiteral("counter")];
        const QString number = p_->Gui([this] { return Number(); });
        if (number != ExpectedNumber(false))
            return Fail(QStringLiteral("counter"), QStringLiteral("%1 in Trans. Code and the window offers %2, not the Non-Vat %3")
                                                       .arg(code, number, ExpectedNumber(false)));
    }
    // The item: on the OR window after the particulars, on the others straight after the code.
    if (kind_ == WindowKind::Or) {
        if (!FocusAt(QStringLiteral("txtParticulars"), QStringLiteral("Enter from Trans. Code"))) return;
        TypeThen(QStringLiteral("Return"), QLatin1String(tc.item), QStringLiteral("Return"));
    } else {
        if (!FocusAt(QStringLiteral("txtItemCode"), QStringLiteral("on to the item"))) return;
        TypeThen(QString(), QLatin1String(tc.item), QStringLiteral("Return"));
    }
    // GARPU keys the quantity after the item: CASH TRANS opens its box, and a payor checked
    // under a name closes it (a receipt begun by an assessment picked by F1 keeps it open);
    // the quantity multiplies the item's rate into Item Amount. No other site shows it.
    int qty = 1;
    if (kind_ == WindowKind::Or && variant_.site == QLatin1String("GARPU") && FocusIs(QStringLiteral("txtQty"), 300)) {
        qty = 2 + (st.a + st.b) % 2;
        TypeThen(QStringLiteral("ctrl+a"), QString::number(qty), QStringLiteral("Return"));
        ++result_.ways[QStringLiteral("Qty keyed")];
    }
    // The OR window's account code (7), the others' particulars: on to the amount.
    if (kind_ == WindowKind::Or) {
        if (!FocusAt(QStringLiteral("txtAccountCode"), QStringLiteral("Enter from the item"))) return;
        if (escList_ == EscList::Account && !AccountListLeftByEsc()) return;
        TypeThen(QStringLiteral("ctrl+a"), QStringLiteral("7"), QStringLiteral("Return"));
    } else {
        if (!FocusAt(QStringLiteral("txtParticulars"), QStringLiteral("Enter from the item"))) return;
        Key(QStringLiteral("Return"));
    }
    if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("on to the amount"))) return;
    MLine line;
    line.slip = slip;
    line.amount = tc.rate * qty;
    r_.lines.push_back(line);
    r_.fieldsLine = int(r_.lines.size()) - 1;
    // The item's rate (times the quantity keyed) in Item Amount (judged with the figures below).
    const auto rate = Parse(p_->Gui([this] { return w_->txtGrossAmount->text(); }));
    if (rate.value_or(-1) != tc.rate * qty)
        return Fail(QStringLiteral("figures"), QStringLiteral("%1/%2 at quantity %5: Item Amount %3, not its rate %4 times %5")
                                                   .arg(code, QLatin1String(tc.item), Shown(rate), Amount(tc.rate))
                                                   .arg(qty));
    if (typed) {
        TypeThen(QStringLiteral("ctrl+a"), Typed(typed), QString());
        r_.lines.back().amount = typed;
    }
    Count(StepKind::TypedLine, &StepCount::done);
    switch (end) {
    case LineEnd::Kept:
        if (typed) r_.lines.back().rateUnder = tc.rate * qty;
        return;
    case LineEnd::FromAmount: break;
    case LineEnd::FromEmptiedAmount: {
        // Next with Item Amount emptied: refused, the box keeps the cashier, who types the
        // amount again and presses Next once more.
        Key(QStringLiteral("ctrl+a"));
        Key(QStringLiteral("BackSpace"));
        Key(QStringLiteral("alt+n"));
        const QStringList said = AnswerBoxes();
        Settle();
        if (said != QStringList{QStringLiteral("Amount entered is not a valid number.")})
            return Fail(QStringLiteral("step"), QStringLiteral("Next from the emptied Item Amount said: %1").arg(said.join(" | ")));
        if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("the emptied Item Amount refused"))) return;
        TypeThen(QStringLiteral("ctrl+a"), Typed(r_.lines.back().amount), QString());
        break;
    }
    case LineEnd::FromParticulars:
        ClickBox(QStringLiteral("txtParticulars"));
        if (!FocusAt(QStringLiteral("txtParticulars"), QStringLiteral("a click on Particulars"))) return;
        break;
    case LineEnd::FromTransCode:
        ClickBox(QStringLiteral("txtTransCode"));
        if (!FocusAt(QStringLiteral("txtTransCode"), QStringLiteral("a click on Trans. Code"))) return;
        break;
    case LineEnd::FromItemCode:
        ClickBox(QStringLiteral("txtItemCode"));
        if (!FocusAt(QStringLiteral("txtItemCode"), QStringLiteral("a click on Item Code"))) return;
        // The item code's check, run as the box is left, puts the item's rate back in Item
        // Amount over an amount typed.
        r_.lines.back().amount = tc.rate;
        break;
    }
    Key(QStringLiteral("alt+n"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("%1 said: %2").arg(EndName(end), said.join(" | ")));
    if (!FocusAt(QStringLiteral("txtChargeSlip"), EndName(end))) return;
    r_.fieldsLine = -1;
}

// F9: on the OR window the switch of the series (the window left after asking to drop the
// entry; the walk opens it again, as the settings confirmed do); the manual and PR windows
// have no F9: nothing changes.
void Walk::F9Step(const Step& st) {
    if (r_.slipHeld) return Count(StepKind::F9, &StepCount::idle);
    const QString before = Focus();
    Key(QStringLiteral("F9"));
    if (kind_ != WindowKind::Or) {
        const QStringList said = AnswerBoxes();
        Settle();
        Count(StepKind::F9, &StepCount::done);
        if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("F9 said: %1").arg(said.join(" | ")));
        if (Focus() != before) Fail(QStringLiteral("keyboard"), QStringLiteral("F9 moved the focus from %1 to %2").arg(before, Focus()));
        return;
    }
    const QString t = WaitModal(0);
    bool closing = true;
    if (!t.isEmpty()) {
        if (!t.startsWith(QLatin1String("Do you want to ignore the data entry"))) {
            AnswerBoxes();
            return Fail(QStringLiteral("step"), QStringLiteral("F9 said: %1").arg(t));
        }
        closing = st.b % 2 == 1;
        Key(closing ? QStringLiteral("alt+y") : QStringLiteral("alt+n"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    } else if (!r_.lines.empty()) {
        Settle();
        return Fail(QStringLiteral("keyboard"), QStringLiteral("F9 left the receipt's lines without asking"));
    }
    ClosedAndOpenedAgain(StepKind::F9, QStringLiteral("F9"), closing);
}

// COMPANY PAYMENT on the OR window, from the payment code of a receipt not begun: company
// C001 (MEDILINK HEALTH PLAN INC.), then either
//  - admission 24001 typed as the line's slip, its amount typed (1,200.00 or 2,345.60), Enter
//    on through the discount boxes to W/Tax: none, 50.00, or one above the amount (refused:
//    "Withholding tax must not be greater than Gross Amount!", the box keeping the cashier,
//    who types 100.00); Enter on to Next >>, Enter: the line is the amount less the W/Tax;
//  - or I24001 (an in-patient search, Yes), Shift+Tab back to Trans. Code, MD, Enter: the fee
//    list of the admission; Esc leaves it, the focus kept in Trans. Code and no line added.
void Walk::CompanyLineStep(const Step& st) {
    if (kind_ != WindowKind::Or || !r_.lines.empty() || r_.company || r_.removedAll || Focus() != QLatin1String("cboPaymentCode"))
        return Count(StepKind::CompanyLine, &StepCount::idle);
    const bool fees = st.b % 3 == 0;
    const Cents amount = st.a % 2 ? 234560 : 120000;
    const int wtaxPick = st.b % 3;  // 1: 50.00, 2: above the amount; with the fees, none
    const bool noWTax = st.a % 3 == 0 || (variant_.site == QLatin1String("FOLU") && HeldOut::foluWithholding && !all_);
    const Cents wtax = noWTax ? 0 : (wtaxPick == 2 ? amount + 100 : 5000);
    keys_ << (fees ? (st.a % 2 == 1 ? QStringLiteral("[MD fee list taken]") : QStringLiteral("[MD fee list left by Esc]"))
                   : QStringLiteral("[24001 %1, W/Tax %2]").arg(Amount(amount), Amount(wtax)));
    Key(QStringLiteral("v"));
    const QString chosen = p_->Gui([this] { return w_->cboPaymentCode->currentText(); });
    if (chosen != QLatin1String("COMPANY PAYMENT"))
        return Fail(QStringLiteral("step"), QStringLiteral("\"v\" chose %1, not COMPANY PAYMENT").arg(chosen));
    Key(QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtIDNum"), QStringLiteral("COMPANY PAYMENT chosen"))) return;
    TypeThen(QString(), QStringLiteral("C001"), QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtAccountNum"), QStringLiteral("the company typed"))) return;
    // The account and the company's name as the company put them.
    Key(QStringLiteral("Return Return"));
    if (!FocusAt(QStringLiteral("txtChargeSlip"), QStringLiteral("Enter from the company's name"))) return;
    r_.company = true;
    r_.payor = QStringLiteral("MEDILINK HEALTH PLAN INC.");
    if (fees) {
        TypeThen(QString(), QStringLiteral("I24001"), QStringLiteral("Return"));
        if (WaitModal(0) != QLatin1String("Search Inpatient?"))
            return Fail(QStringLiteral("step"), QStringLiteral("I24001 said: %1, not the in-patient search").arg(AnswerBoxes().join(" | ")));
        Key(QStringLiteral("alt+y"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
        if (!FocusAt(QStringLiteral("txtParticulars"), QStringLiteral("the admission found"))) return;
        Key(QStringLiteral("shift+Tab"));
        if (!FocusAt(QStringLiteral("txtTransCode"), QStringLiteral("Shift+Tab from Particulars"))) return;
        // The line as it stands before the list: its admission and its reference.
        const QStringList before = FeeLineBoxes();
        TypeThen(QStringLiteral("ctrl+a"), QStringLiteral("MD"), QStringLiteral("Return"));
        if (WaitModal(0) != QLatin1String("[frmPF]"))
            return Fail(QStringLiteral("step"), QStringLiteral("MD brought no fee list; said: %1").arg(AnswerBoxes().join(" | ")));
        if (st.a % 2 == 1) return TakeFees();
        Key(QStringLiteral("Escape"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
        const QStringList said = AnswerBoxes();
        Settle();
        Count(StepKind::CompanyLine, &StepCount::refused);
        if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the fee list left by Esc said: %1").arg(said.join(" | ")));
        if (!FocusAt(QStringLiteral("txtTransCode"), QStringLiteral("the fee list left by Esc"))) return;
        // The line as before the list: its admission and its reference in the grid (the
        // code box emptied for the code to be typed again).
        const QStringList after = FeeLineBoxes();
        if ((!HeldOut::feeListEscEmpties || all_) && after.mid(0, 2) != before.mid(0, 2))
            Fail(QStringLiteral("figures"), QStringLiteral("the fee list left by Esc: admission, reference and Trans. Code read [%1], before the list [%2]")
                                                .arg(after.join(QStringLiteral(" | ")), before.join(QStringLiteral(" | "))));
        return;
    }
    TypeThen(QString(), QStringLiteral("24001"), QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtParticulars"), QStringLiteral("the admission typed"))) return;
    Key(QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("Enter from Particulars"))) return;
    // Enter on through Total Discount, the discount options and the class.
    TypeThen(QStringLiteral("ctrl+a"), Typed(amount), QStringLiteral("Return Return Return Return"));
    if (!FocusAt(QStringLiteral("txtWTax"), QStringLiteral("Enter from the class"))) return;
    MLine line;
    line.slip = QStringLiteral("24001");
    line.amount = amount;
    r_.lines.push_back(line);
    r_.fieldsLine = 0;
    Cents taken = wtax;
    if (wtax != 0) {
        TypeThen(QString(), Typed(wtax), QStringLiteral("Return"));
        if (wtax > amount) {
            const QStringList said = AnswerBoxes();
            Settle();
            if (said != QStringList{QStringLiteral("Withholding tax must not be greater than Gross Amount!")})
                return Fail(QStringLiteral("step"), QStringLiteral("W/Tax %1 on %2 said: %3").arg(Amount(wtax), Amount(amount), said.join(" | ")));
            if (!FocusAt(QStringLiteral("txtWTax"), QStringLiteral("the W/Tax refused"))) return;
            taken = 10000;
            TypeThen(QStringLiteral("ctrl+a"), Typed(taken), QStringLiteral("Return"));
        }
    } else {
        Key(QStringLiteral("Return"));
    }
    const QStringList said = AnswerBoxes();
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("W/Tax %1 said: %2").arg(Amount(taken), said.join(" | ")));
    r_.lines.back().wtax = taken;
    if (!FocusAt(QStringLiteral("cmdNext"), QStringLiteral("Enter from W/Tax"))) return;
    Key(QStringLiteral("Return"));
    const QStringList next = AnswerBoxes();
    Settle();
    if (!next.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Next said: %1").arg(next.join(" | ")));
    Count(StepKind::CompanyLine, wtax > amount ? &StepCount::refused : &StepCount::done);
    if (!FocusAt(QStringLiteral("txtChargeSlip"), QStringLiteral("Next from the company's line"))) return;
    r_.fieldsLine = -1;
}

// A company line's admission (the slip box), the grid's reference of the line, the Trans. Code.
QStringList Walk::FeeLineBoxes() {
    return p_->Gui([this] {
        // The company's receipt holds the one line being entered.
        const auto& lines = w_->PaymentLines().lines();
        const QString reference = lines.empty() ? QString() : lines.front().Reference;
        return QStringList{w_->txtChargeSlip->text().trimmed(), reference.trimmed(), w_->txtTransCode->text().trimmed()};
    });
}

// The fee list of MD taken as it opens: Enter through each fee's boxes to Accept, Enter
// there. Each fee found becomes a line of the receipt.
void Walk::TakeFees() {
    ++result_.ways[QStringLiteral("MD fee taken")];
    // The list opens with the focus on its first fee.
    const auto inGrid = [] {
        auto* d = qobject_cast<frmPF*>(QApplication::activeModalWidget());
        QWidget* f = QApplication::focusWidget();
        return d && f == d->grdEntry && d->grdEntry->currentRow() == 0;
    };
    if (!p_->WaitFor(inGrid, 1500))
        return Fail(QStringLiteral("keyboard"), QStringLiteral("the fee list opened with the focus in %1, not on its first fee").arg(Focus()));
    // F2 opens the first fee's amount; Enter takes each box and opens the next.
    Key(QStringLiteral("F2"));
    for (int i = 0; i < 30 && Focus() != QLatin1String("cmdAccept"); ++i) Key(QStringLiteral("Return"));
    if (Focus() != QLatin1String("cmdAccept"))
        return Fail(QStringLiteral("keyboard"), QStringLiteral("Enter through the fee list did not reach Accept (focus in %1)").arg(Focus()));
    // Accept: Enter there.
    Key(QStringLiteral("Return"));
    p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    const QStringList said = AnswerBoxes();
    Settle();
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the fee list taken said: %1").arg(said.join(" | ")));
    // Admission 24001's one fee unpaid: DR. SANTOS, RICARDO (D001), 3,000.00, nothing withheld
    // typed; a line of its own, the entry on a new line after it. Its reference is the slip
    // box's text, which the in-patient search made the admission's number.
    MLine fee;
    fee.slip = QStringLiteral("24001");
    fee.amount = 300000;
    r_.lines.push_back(fee);
    r_.fieldsLine = -1;
    Count(StepKind::CompanyLine, &StepCount::done);
}

}  // namespace shiftwalk
