// The sites and their settings in the walk: members of the walk (Walk.h). The variant
// (ShiftWalk.h) is set before the window opens; the model knows what each part of it changes:
//   the separate VAT series (isSepORVAT)  Vat and Non-Vat offered, the window opening (and
//        coming back after a save or Reset) on Non-Vat; the number shown is the chosen
//        series' next one, the printer prompt before the save names the series, and the save
//        moves that series' counter by one and no other;
//   GARPU                                 its VAT numbers of five digits (OR00001V);
//   FOLU                                  its Vat receipts numbered by the main counter with the
//        VAT suffix (the main counter moves);
//   debit cards (IsAllowDebitCard)        TAN's check-up package among the slips: a receipt
//        whose payee is TAN (who holds DC-000110, 3,250.00) asks for the card at its save.

#include "Walk.h"

namespace shiftwalk {

// The site code and the settings, as the hospital row would give them.
void Walk::SetUpSite() {
    session::Site& site = session::Current().site;
    if (!variant_.site.isEmpty()) site.SiteCode = variant_.site;
    site.isSepORVAT = variant_.sepVat;
    site.IsAllowDebitCard = variant_.debitCard;
}

const std::vector<Slip>& Walk::WalkSlips() const {
    return variant_.debitCard && kind_ == WindowKind::Or ? SlipsWithDebitCardHolder() : Slips();
}

// A slip loaded: the receipt takes its patient (its visit in the ID box, its hospital
// number the one the debit card is looked up by), unless the payee was kept by No: the
// receipt keeps the patient it names, or none.
void Walk::TakeSlipsPatient(const QString& slip, const QString& visit, bool payeeKept) {
    if (payeeKept) return;
    r_.idBox = visit;
    r_.cardHolder = IsCardHolders(slip);
}

// ---- the series ----

// The number the window offers for the series: "OR", the counter written with six digits
// (five for GARPU's VAT series) and the series' letter; FOLU's Vat receipts take the main
// counter.
QString Walk::ExpectedNumber(bool vat) const {
    const session::Session& s = session::Current();
    if (vat && variant_.sepVat) {
        const bool folu = variant_.site == QLatin1String("FOLU");
        const qint64 n = next_.at(folu ? QStringLiteral("OR") : QStringLiteral("VAT"));
        const int digits = variant_.site == QLatin1String("GARPU") ? 5 : 6;
        return QStringLiteral("OR%1%2").arg(n, digits, 10, QLatin1Char('0')).arg(s.VatORSuffix);
    }
    return QStringLiteral("OR%1%2").arg(next_.at(QStringLiteral("OR")), 6, 10, QLatin1Char('0')).arg(s.ORSuffix);
}

// The counter a save of the receipt moves.
QString Walk::SeriesSaved() const {
    if (kind_ == WindowKind::Manual) return QStringLiteral("manual");
    if (kind_ == WindowKind::Pr) return QStringLiteral("PR");
    if (r_.vat && variant_.sepVat && variant_.site != QLatin1String("FOLU")) return QStringLiteral("VAT");
    return QStringLiteral("OR");
}

// Vat or Non-Vat clicked: the window offers that series' next number.
void Walk::SeriesStep(const Step& st) {
    if (kind_ != WindowKind::Or || !variant_.sepVat || r_.slipHeld || r_.removedAll) return Count(StepKind::Series, &StepCount::idle);
    // An empty payor box with the focus (F1 there empties it) asks for the payor's name
    // before the focus may leave it, and a slip box holding a slip refused (paid already)
    // says so again: the cashier chooses the series once the box holds what it takes.
    const bool boxKeeps = p_->Gui([this] {
        QWidget* f = QApplication::focusWidget();
        const QString slip = w_->txtChargeSlip->text().trimmed();
        // The same for a paid slip refused in the payor box: a click away says it again.
        const QString payor = w_->txtPatientName->text().trimmed();
        return (f == w_->txtPatientName && (payor.isEmpty() || payor.startsWith(QLatin1String("AS")))) ||
               // A company's Trans. Code with the focus asks for HB or MD before it is left.
               (f == w_->txtTransCode && r_.company) ||
               (f == w_->txtChargeSlip && !slip.isEmpty() && !r_.HasSlip(slip)) ||
               // An empty slip box on a receipt without lines asks for the first slip (a
               // company's receipt whose fee list was left: "Please enter the Admission No.").
               (f == w_->txtChargeSlip && slip.isEmpty() && r_.lines.empty());
    });
    if (boxKeeps) return Count(StepKind::Series, &StepCount::idle);
    const bool vat = st.a % 2 == 0;
    LeaveEmptyTendered(QString());
    ClickBox(vat ? QStringLiteral("optVat") : QStringLiteral("optNonVat"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("%1 chosen said: %2").arg(vat ? "Vat" : "Non-Vat", said.join(" | ")));
    const auto chosen = p_->Gui([this] { return std::make_pair(w_->optVat->isChecked(), w_->optNonVat->isChecked()); });
    if (chosen.first != vat || chosen.second == vat)
        return Fail(QStringLiteral("step"), QStringLiteral("%1 clicked: Vat %2, Non-Vat %3").arg(vat ? "Vat" : "Non-Vat").arg(chosen.first).arg(chosen.second));
    Count(StepKind::Series, &StepCount::done);
    r_.vat = vat;
    ++result_.judged[QStringLiteral("counter")];
    const QString number = p_->Gui([this] { return Number(); });
    if (number != ExpectedNumber(vat))
        Fail(QStringLiteral("counter"), QStringLiteral("%1 chosen and the window offers %2, not %3").arg(vat ? "Vat" : "Non-Vat", number, ExpectedNumber(vat)));
}

// The printer prompt up before the save (the separate series on): the series it names.
void Walk::TakePrinterPrompt() {
    const QString prompt = p_->Gui([] {
        auto* box = qobject_cast<frmChange*>(QApplication::activeModalWidget());
        if (!box || box->Label1()->text() != QLatin1String("Please set your printer to >>>")) return QString();
        return QStringLiteral("[") + box->lblChange()->text() + QStringLiteral("]");
    });
    if (!prompt.isEmpty() && printerPrompt_.isEmpty()) printerPrompt_ = prompt;
}

void Walk::JudgePrinterPrompt(const QString& number) {
    if (kind_ != WindowKind::Or) return;
    const QString want = variant_.sepVat ? QStringLiteral("[%1]").arg(r_.vat ? "VAT" : "Non-VAT") : QString();
    if (printerPrompt_ != want)
        Fail(QStringLiteral("counter"), QStringLiteral("%1: the printer prompt named %2, not %3")
                                            .arg(number, printerPrompt_.isEmpty() ? QStringLiteral("nothing") : printerPrompt_,
                                                 want.isEmpty() ? QStringLiteral("nothing") : want));
}

bool Walk::DebitCardAccepts(Cents total) const {
    switch (debitPlan_) {
    case DebitPlan::Card: return total <= balance_;
    case DebitPlan::Without: return true;
    case DebitPlan::Cancel: return false;
    }
    return false;
}

// Debit Card Info up at the save: answered by the plan, each box it shows judged. False
// (and said) when the dialog did not do what the model says.
bool Walk::AnswerDebitCard(Cents total) {
    debitSaid_ = true;
    if (!DebitCardAsked()) {
        Key(QStringLiteral("alt+c"));
        Fail(QStringLiteral("saved"), QStringLiteral("Debit Card Info asked where the receipt's patient holds no card"));
        return false;
    }
    const auto dialog = [] { return qobject_cast<frmDebitCardInfo*>(QApplication::activeModalWidget()); };
    if (!p_->WaitFor([dialog] { return dialog() && KeyPlayer::FocusName() == QLatin1String("txtCardNum"); }, 1500)) {
        Fail(QStringLiteral("keyboard"), QStringLiteral("Debit Card Info opened with the focus in %1, not Card No.").arg(Focus()));
        Key(QStringLiteral("alt+c"));
        return false;
    }
    switch (debitPlan_) {
    case DebitPlan::Cancel:
        Key(QStringLiteral("alt+c"));
        p_->WaitFor([dialog] { return !dialog(); }, 1500);
        Count(StepKind::DebitCard, &StepCount::refused);
        return true;
    case DebitPlan::Without: {
        Key(QStringLiteral("Tab"));
        const QString focus = Focus();
        if (focus != QLatin1String("chkWithout")) {
            Fail(QStringLiteral("keyboard"), QStringLiteral("Tab from Card No. went to %1, not \"Without Debit Card\"").arg(focus));
            Key(QStringLiteral("alt+c"));
            return false;
        }
        Key(QStringLiteral("space"));
        Key(QStringLiteral("alt+a"));
        p_->WaitFor([dialog] { return !dialog(); }, 1500);
        Count(StepKind::DebitCard, &StepCount::done);
        return true;
    }
    case DebitPlan::Card: break;
    }
    Type(QStringLiteral("DC-000110"));
    // The holder, the balance and the amount shown before anything is accepted, the focus
    // kept in Card No.; Enter goes on to Accept, and a second Enter accepts.
    const QStringList shown = p_->Gui([dialog] {
        frmDebitCardInfo* d = dialog();
        return d ? QStringList{d->txtCardHolder->text(), d->txtBalance->text(), d->txtAmount->text(), KeyPlayer::FocusName()}
                 : QStringList{};
    });
    const QStringList want{QStringLiteral("TAN, WILLIAM GO"), Amount(balance_), Amount(total), QStringLiteral("txtCardNum")};
    if (shown != want) {
        Fail(QStringLiteral("figures"), QStringLiteral("Debit Card Info shows %1, not %2")
                                            .arg(shown.join(QStringLiteral(" | ")), want.join(QStringLiteral(" | "))));
        Key(QStringLiteral("Escape"));
        return false;
    }
    Key(QStringLiteral("Return"));
    if (Focus() != QLatin1String("cmdAccept")) {
        Fail(QStringLiteral("keyboard"), QStringLiteral("Enter in Card No. went to %1, not Accept%2").arg(Focus(), SaidOnTheWay()));
        Key(QStringLiteral("alt+c"));
        return false;
    }
    Key(QStringLiteral("Return"));
    const QString said = WaitModal(0);
    const QString above = QStringLiteral("Amount must not be greater than the Card Balance. Please check your entry before proceeding!");
    if (total > balance_) {
        Count(StepKind::DebitCard, &StepCount::refused);
        if (said != above) {
            Fail(QStringLiteral("saved"), QStringLiteral("%1 from a card holding %2 said: %3").arg(Amount(total), Amount(balance_), said));
            AnswerBoxes();
            return false;
        }
        Key(QStringLiteral("Return"));
        // The cashier gives up the card: the save stopped.
        Key(QStringLiteral("alt+c"));
        p_->WaitFor([dialog] { return !dialog(); }, 1500);
        return true;
    }
    if (p_->Gui([dialog] { return dialog() != nullptr; })) {
        Fail(QStringLiteral("saved"), QStringLiteral("Enter on Accept left Debit Card Info up%1").arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said));
        AnswerBoxes();
        Key(QStringLiteral("alt+c"));
        return false;
    }
    Count(StepKind::DebitCard, &StepCount::done);
    return true;
}

// The receipt paid from the patient's debit card, or taken without it, or the save stopped
// there: TAN's package typed first where the receipt is not yet his (its payee taken), the
// cash tendered (the cash itself) and the save, Debit Card Info answered by the plan.
// Played where no check or card pays a part.
void Walk::DebitCardStep(const Step& st) {
    const QString tans = QStringLiteral("AS0000013");
    if (!variant_.debitCard || kind_ != WindowKind::Or || r_.slipHeld || r_.check != 0 || r_.card != 0 ||
        (!r_.cardHolder && (r_.HasSlip(tans) || paidSlips_.contains(tans))))
        return Count(StepKind::DebitCard, &StepCount::idle);
    if (!r_.cardHolder) {
        const auto& slips = WalkSlips();
        const int at = int(std::find_if(slips.begin(), slips.end(), [&tans](const Slip& s) { return tans == QLatin1String(s.number); }) - slips.begin());
        SlipStep(Step{StepKind::Slip, at, 0});
        if (result_.violation) return;
    }
    if (!DebitCardAsked() || r_.lines.empty() || r_.Total() <= 0) return Count(StepKind::DebitCard, &StepCount::idle);
    if (!r_.tendered) {
        TenderStep(Step{StepKind::Tender, 0, st.b});
        if (result_.violation || !r_.tendered) return;
    }
    debitPlan_ = std::array<DebitPlan, 3>{DebitPlan::Card, DebitPlan::Without, DebitPlan::Cancel}[std::size_t(st.a) % 3];
    if (debitPlan_ == DebitPlan::Card && HeldOut::debitCardSavedUnshown && !all_) debitPlan_ = DebitPlan::Without;
    SaveStep(Step{StepKind::Save, 0, st.b});
    if (!debitSaid_ && !result_.violation) Count(StepKind::DebitCard, &StepCount::idle);
    debitPlan_ = DebitPlan::Without;
}

Walk::Drawer Walk::DrawerAtSave() const {
    Drawer d;
    if (r_.paidByDebit) {
        d.cash = Parse(atPress_[1]).value_or(0);
        d.tendered = d.cash > 0 ? Parse(atPress_[2]).value_or(0) : 0;
        d.debit = KeptTotal() - r_.check - r_.card - d.cash;
        return d;
    }
    d.cash = r_.Cash();
    d.tendered = d.cash > 0 ? r_.cashTendered : 0;
    return d;
}

// The card's movement on file: one row taking what it paid from DC-000110 when the debit
// card paid the receipt, none otherwise.
void Walk::JudgeSavedDebit(const QString& number, QStringList& wrong) {
    const QString rows = p_->Gui([number] {
        return support::DemoDatabase::Scalar(
            QStringLiteral("select ltrim(count(*)) + '|' + ltrim(isnull(sum(Amount), 0)) + '|' + isnull(max(CardNum), '') + '|' + "
                           "isnull(max(RevenueID), '') from billing..tbCashDebitDeposit where RefNum = '%1'").arg(number));
    });
    const QStringList r = rows.split(QLatin1Char('|'));
    const int count = r.value(0).toInt();
    const Cents amount = std::llround(r.value(1).toDouble() * 100.0);
    if (r_.paidByDebit) {
        const Cents debit = DrawerAtSave().debit;
        if (count != 1 || amount != -debit || r.value(2) != QLatin1String("DC-000110") || r.value(3) != QLatin1String("PY"))
            wrong << QStringLiteral("its debit-card rows %1, not one PY row of DC-000110 taking %2 (the charges %3 less the cash %4 shown)")
                         .arg(rows, Amount(debit), Amount(KeptTotal()), atPress_[1]);
    } else if (count != 0) {
        wrong << QStringLiteral("%1 debit-card rows (%2) where the card paid nothing").arg(count).arg(rows);
    }
}

// The payment the printed receipt gives (its text, blanks made single): each part the
// receipt took, as the model has it, and no other: the cash, the check and the card with
// their particulars, what the debit card paid, the total, the cash tendered and the change.
QStringList Walk::PrintedTenderWrong(const QString& text) const {
    const Drawer d = DrawerAtSave();
    const Cents cash = d.cash, tendered = d.tendered;
    QStringList parts;  // (wanted, or "no " + the line's beginning when it must be absent)
    const auto part = [&parts](bool shown, const QString& line, const QString& begins) { parts << (shown ? line : QStringLiteral("no ") + begins); };
    part(cash != 0, QStringLiteral("Cash %1").arg(Amount(cash)), QStringLiteral("Cash "));
    part(r_.check != 0, QStringLiteral("Check No. 0012345 METROBANK %1").arg(Amount(r_.check)), QStringLiteral("Check No. "));
    part(r_.card != 0, QStringLiteral("Card %1 Approval No. A7731 %2").arg(r_.cardName, Amount(r_.card)), QStringLiteral("Card "));
    part(r_.paidByDebit, QStringLiteral("Debit Card %1").arg(Amount(d.debit)), QStringLiteral("Debit Card "));
    // The receipt's net total (its lines' kept nets: at FOLU a company line's withholding is not off it).
    parts << QStringLiteral("Total Payment %1").arg(Amount(KeptTotal()));
    part(tendered != 0, QStringLiteral("Cash Tendered %1 Change %2").arg(Amount(tendered), Amount(tendered - cash)), QStringLiteral("Cash Tendered "));
    QStringList wrong;
    for (const QString& p : parts) {
        if (!p.startsWith(QLatin1String("no "))) {
            if (!text.contains(p)) wrong << p;
            continue;
        }
        // A line that must be absent: its words followed by an amount ("Cash " not of "Cash
        // Tendered", "Card " not of "Debit Card ").
        const QString begins = p.mid(3);
        const QString before = begins == QLatin1String("Card ") ? QStringLiteral("(?<!Debit)") : QString();
        const QString after = begins == QLatin1String("Cash ") ? QStringLiteral("(?!Tendered)") : QString();
        const QRegularExpression line(QStringLiteral("%1(^| )%2%3[^0-9]{0,60}[0-9][0-9,]*\\.[0-9][0-9]")
                                          .arg(before, QRegularExpression::escape(begins), after));
        const QRegularExpressionMatch m = line.match(text);
        if (m.hasMatch()) wrong << QStringLiteral("(printed: %1)").arg(m.captured(0).trimmed());
    }
    return wrong;
}

}  // namespace shiftwalk
