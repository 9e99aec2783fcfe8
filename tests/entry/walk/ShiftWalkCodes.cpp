// The OR window's payment codes beyond CASH TRANS with slips and COMPANY PAYMENT, in the walk:
// members of the walk (Walk.h).
//   hospital-number cash   CASH TRANS, a patient's hospital number in Hosp. No.: the items are
//        typed by code and item under one line of the slip "CASH" (at GARPU the quantity keyed
//        after the item multiplies its rate into Item Amount), Next taking each item;
//   the other codes        DEPOSIT and PARTIAL PAYMENT (one amount typed for a patient found by
//        the ID), INPATIENT-BILL and OPD-BILL (a hospital-bill line "HB" of the patient's bill;
//        a visit on its company's account is taken only at SOLVIT), LUMP SUM (COMPANY) (one
//        amount for a company), and at WENTAF OTHER CHARGES PAYMENT (one amount for a patient,
//        the revenue picked from the list of other charges).
// What each saves is judged beside the receipt: the payment row of the code, or the items of a
// receipt by hospital number. What the walk's receipts paid on a patient's bill comes off the bill
// proposed again. The demo's patients and their bills are worked out by hand from their rows.

#include "Walk.h"

namespace shiftwalk {

const std::vector<Walk::HospitalPatient>& Walk::HospitalPatients() {
    static const std::vector<HospitalPatient> patients = {
        {"000105", "GARCIA, PEDRO AQUINO"},
        {"000109", "AQUINO, BENIGNO LAUREL"},
    };
    return patients;
}

// CASH TRANS from the payment code of a receipt not begun, a hospital number typed in Hosp.
// No. and Enter (the look-up's list, where it comes, taken by Enter): the window is ready for
// the items, the focus in Trans. Code. One or two items, each: its code, Enter through the
// particulars, its item, (at GARPU) its quantity, the account code 7, Item Amount = the
// item's rate times the quantity; Next (Alt+N) takes it and opens the next item's Trans.
// Code. The receipt is one line of the slip "CASH" holding the items.
void Walk::HospCashStep(const Step& st) {
    if (kind_ != WindowKind::Or || !r_.lines.empty() || r_.company || r_.hospCash || r_.removedAll || r_.slipHeld ||
        Focus() != QLatin1String("cboPaymentCode"))
        return Count(StepKind::HospCash, &StepCount::idle);
    const HospitalPatient& patient = HospitalPatients()[std::size_t(st.a) % HospitalPatients().size()];
    const int items = 1 + st.b % 2;
    keys_ << QStringLiteral("[Hosp. No. %1, %2 item(s)]").arg(QLatin1String(patient.number)).arg(items);
    Key(QStringLiteral("c"));
    const QString chosen = p_->Gui([this] { return w_->cboPaymentCode->currentText(); });
    if (chosen != QLatin1String("CASH TRANS"))
        return Fail(QStringLiteral("step"), QStringLiteral("\"c\" chose %1, not CASH TRANS").arg(chosen));
    Key(QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtAccountNum"), QStringLiteral("CASH TRANS chosen"))) return;
    if (st.b % 6 == 5) {
        // A number no patient holds first: the look-up says so, the box keeps the cashier,
        // emptied with the payor, and the number is typed again.
        TypeThen(QStringLiteral("ctrl+a"), QStringLiteral("999999"), QStringLiteral("Return"));
        const QStringList refused = AnswerBoxes();
        Settle();
        ++result_.ways[QStringLiteral("hospital number not found")];
        if (refused != QStringList{QStringLiteral("Item does not exists.")})
            return Fail(QStringLiteral("step"), QStringLiteral("Hosp. No. 999999 said: %1").arg(refused.join(QStringLiteral(" | "))));
        if (!FocusAt(QStringLiteral("txtAccountNum"), QStringLiteral("Hosp. No. 999999 refused"))) return;
        const auto left = p_->Gui([this] { return QStringList{w_->txtAccountNum->text(), w_->txtPatientName->text()}; });
        if (left != QStringList{QString(), QString()})
            return Fail(QStringLiteral("figures"), QStringLiteral("Hosp. No. 999999 refused leaves %1, not both empty").arg(left.join(QStringLiteral(" | "))));
    }
    TypeThen(QStringLiteral("ctrl+a"), QLatin1String(patient.number), QStringLiteral("Return"));
    QStringList said;
    for (int i = 0; i < 4; ++i) {
        const QString t = WaitModal(0);
        if (t.isEmpty()) break;
        said << t;
        Key(QStringLiteral("Return"));
    }
    Settle();
    if (!FocusAt(QStringLiteral("txtTransCode"), QStringLiteral("the hospital number typed (said: %1)").arg(said.join(QStringLiteral(" | ")))))
        return;
    const auto shown = p_->Gui([this] {
        return QStringList{w_->txtAccountNum->text(), w_->txtPatientName->text(), w_->txtChargeSlip->text()};
    });
    const QStringList want{QLatin1String(patient.number), QLatin1String(patient.name), QStringLiteral("CASH")};
    if (shown != want)
        return Fail(QStringLiteral("figures"), QStringLiteral("Hosp. No. %1 shows %2, not %3")
                                                   .arg(QLatin1String(patient.number), shown.join(QStringLiteral(" | ")), want.join(QStringLiteral(" | "))));
    MLine line;
    line.slip = QStringLiteral("CASH");
    r_.lines.push_back(line);
    r_.hospCash = true;
    r_.payor = QLatin1String(patient.name);
    r_.fieldsLine = -1;
    for (int k = 0; k < items; ++k) {
        const TypedCode& tc = TypedCodes()[std::size_t(st.a + 5 * k) % TypedCodes().size()];
        keys_ << QStringLiteral("[%1/%2]").arg(QLatin1String(tc.code), QLatin1String(tc.item));
        TypeThen(QStringLiteral("ctrl+a"), QLatin1String(tc.code), QStringLiteral("Return"));
        if (!FocusAt(QStringLiteral("txtParticulars"), QStringLiteral("Enter from Trans. Code"))) return;
        TypeThen(QStringLiteral("Return"), QLatin1String(tc.item), QStringLiteral("Return"));
        int qty = 1;
        if (variant_.site == QLatin1String("GARPU")) {
            if (!FocusAt(QStringLiteral("txtQty"), QStringLiteral("Enter from the item at GARPU"))) return;
            qty = 2 + (st.a + k) % 2;
            TypeThen(QStringLiteral("ctrl+a"), QString::number(qty), QStringLiteral("Return"));
            ++result_.ways[QStringLiteral("Qty keyed by Hosp. No.")];
        }
        if (!FocusAt(QStringLiteral("txtAccountCode"), QStringLiteral("Enter from the item"))) return;
        TypeThen(QStringLiteral("ctrl+a"), QStringLiteral("7"), QStringLiteral("Return"));
        if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("on to the amount"))) return;
        const auto amount = Parse(p_->Gui([this] { return w_->txtGrossAmount->text(); }));
        if (amount.value_or(-1) != tc.rate * qty)
            return Fail(QStringLiteral("figures"), QStringLiteral("%1/%2 at quantity %3: Item Amount %4, not %5 times %3")
                                                       .arg(QLatin1String(tc.code), QLatin1String(tc.item))
                                                       .arg(qty)
                                                       .arg(Shown(amount), Amount(tc.rate)));
        Key(QStringLiteral("alt+n"));
        const QStringList next = AnswerBoxes();
        Settle();
        if (!next.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Next from the item said: %1").arg(next.join(QStringLiteral(" | "))));
        r_.lines.back().amount += tc.rate * qty;
        r_.lines.back().items.push_back({QLatin1String(tc.item), tc.rate * qty, qty});
        if (!FocusAt(QStringLiteral("txtTransCode"), QStringLiteral("Next from the item"))) return;
    }
    Count(StepKind::HospCash, &StepCount::done);
}

// The steps a receipt of another payment code does not take: a slip, a typed or company
// line, and the line boxes' own steps on the hospital-number cash mode's items.
bool Walk::NotOnThisCode(StepKind k) const {
    if (!r_.hospCash && r_.other.isEmpty()) return false;
    switch (k) {
    case StepKind::Slip:
    case StepKind::TypedLine:
    case StepKind::SlipPicked:
    case StepKind::CompanyLine:
    case StepKind::Discount:
    case StepKind::EditLine:
    case StepKind::RemoveLine:
    case StepKind::RemoveItem:
    case StepKind::DebitCard:
    case StepKind::ClassPercent: return true;
    default: return false;
    }
}

const std::vector<Walk::BillPatient>& Walk::BillPatients() {
    static const std::vector<BillPatient> patients = {
        {"24003", "BAUTISTA, ELENA", 230000, 150000, true},
        {"000103B", "REYES, MARIO", 120000, 50000, false},
        // GARCIA's ER visit, on his company's account C003: 500.00 of the ER fee.
        {"000105B", "GARCIA, PEDRO", 50000, 50000, false},
        // MENDOZA's admission, discharged and billed: nothing owed.
        {"24002", "MENDOZA, CARLOS", 0, 0, false},
        // DELA CRUZ's admission, charged to two companies (C001, C002) besides himself:
        // charges 7,701.25 less his 6,000.00 deposit and his doctors' fees (9,000.00)
        // credited; the hospital part as much.
        {"24001", "DELA CRUZ, JUAN", 170125, 170125, false},
    };
    return patients;
}

const std::vector<Walk::OtherRevenue>& Walk::OtherRevenues() {
    static const std::vector<OtherRevenue> revenues = {
        {"MC", "MEDICAL CERTIFICATE"}, {"PC", "PHOTOCOPY OF RECORDS"}, {"AM", "AMBULANCE SERVICE"}};
    return revenues;
}

const std::vector<Walk::OtherCode>& Walk::OtherCodes() {
    static const std::vector<OtherCode> codes = {
        {"d", "DEPOSIT"}, {"p", "PARTIAL PAYMENT"}, {"i", "INPATIENT-BILL"}, {"o", "OPD-BILL"}, {"l", "LUMP SUM (COMPANY)"}};
    return codes;
}

Cents Walk::BillLeft(const BillPatient& p) const {
    const auto it = paidOnBill_.find(QLatin1String(p.id));
    return p.bill - (it == paidOnBill_.end() ? 0 : it->second);
}

Cents Walk::BillOnlyLeft(const BillPatient& p) const {
    const auto it = paidOnBill_.find(QLatin1String(p.id));
    return p.billOnly - (it == paidOnBill_.end() ? 0 : it->second);
}

// The boxes of the line being entered as the other codes fill them.
QString Walk::LineBoxes() {
    return p_->Gui([this] {
        return QStringLiteral("ID %1, payor %2, slip %3, code %4, particulars %5, Item Amount %6")
            .arg(w_->txtIDNum->text(), w_->txtPatientName->text(), w_->txtChargeSlip->text(), w_->txtTransCode->text(),
                 w_->txtParticulars->text(), w_->txtGrossAmount->text());
    });
}

// DEPOSIT, PARTIAL PAYMENT, INPATIENT-BILL or OPD-BILL chosen by its letter in the payment
// code of a receipt not begun, Enter; the patient's ID typed, Enter:
//  - DEPOSIT and PARTIAL PAYMENT ask "In Patient Deposit?": Yes for an admission, No for a
//    visit. The patient's name is the payor, the line's code DE or PP with the particulars
//    DEPOSIT or PARTIAL PAYMENT, and Item Amount proposes what the bill still owes (never
//    below zero). Enter through the account boxes and the particulars to Item Amount: the
//    proposal kept, or another amount typed; Enter takes it on to the cash. Yes for the
//    discharged and billed admission 24002 is refused: the window goes back to CASH TRANS,
//    and the cashier takes 24002's bill by INPATIENT-BILL as told.
//  - INPATIENT-BILL for 24002, its bill owing nothing: its line refused (ZeroBillRefused).
//  - OTHER CHARGES PAYMENT (WENTAF, by End) for 24003 or 000103B: the ID typed, Enter: the
//    list of other charges, a revenue picked; then as a deposit, the line's code PX with the
//    particulars "PAYMENT FOR " and the revenue's name, Item Amount proposing the bill.
//  - INPATIENT-BILL (admission 24003) and OPD-BILL (visit 000103B): Enter on to the slip box,
//    "HB": the hospital-bill line (PY, HOSPITAL BILL), Item Amount proposing the bill without
//    the doctors' fees; the proposal kept or another amount typed, Next; Enter in the empty
//    slip box ends the lines.
//  - 24001 (the deposits and the in-patient bill, one in six): the patient's accounts
//    listed (INDIVIDUAL, C001, C002); INDIVIDUAL chosen (a deposit) is taken, the account
//    box reading INDIVIDUAL; C001 (the bill), C002 (a partial payment) or the list closed by
//    Esc (a deposit) is refused as a company's account on a personal payment, the window
//    back at the payment code.
// `forcedPatient` and `forcedTyped` (0: the proposal kept) name the patient and the amount
// where the cashier follows a message's advice.
void Walk::OtherCodeStep(const Step& st, int forcedPatient, Cents forcedTyped) {
    if (kind_ != WindowKind::Or || !r_.lines.empty() || r_.company || r_.hospCash || r_.removedAll || r_.slipHeld ||
        Focus() != QLatin1String("cboPaymentCode"))
        return Count(StepKind::OtherCode, &StepCount::idle);
    // At WENTAF the list ends with OTHER CHARGES PAYMENT, chosen by End (one deposit in two).
    static const OtherCode kOtherCharges{"End", "OTHER CHARGES PAYMENT"};
    const bool otherCharges = variant_.site == QLatin1String("WENTAF") && st.a == 5 && forcedPatient < 0;
    const OtherCode& code = otherCharges ? kOtherCharges : OtherCodes()[std::size_t(st.a) % OtherCodes().size()];
    // Its revenue picked from the list of other charges (by code), and named on the line.
    const OtherRevenue& revenue = OtherRevenues()[std::size_t(st.b) % OtherRevenues().size()];
    const bool bill = code.key[0] == 'i' || code.key[0] == 'o';
    // The deposits for 24003 or 000103B, or 24001 (one in six); the in-patient bill of
    // 24003, or of 24001 or the billed 24002 (one in six each); the OPD bill of 000103B, or
    // of 000105B on its company's account (one bill in three).
    const std::size_t inPatient = st.b == 4 ? 4 : st.b == 5 ? 3 : 0;
    const std::size_t deposit = st.b == 4 && !otherCharges ? 4 : std::size_t(st.b) % 2;
    const BillPatient& patient = BillPatients()[forcedPatient >= 0 ? std::size_t(forcedPatient)
                                                : bill ? (code.key[0] == 'i' ? inPatient : st.b % 3 == 2 ? 2 : 1)
                                                       : deposit];
    const bool companyAccount = patient.id == QLatin1String("000105B");
    // A deposit for the billed admission (one in six).
    const bool billed = !bill && st.b % 6 == 5 && forcedPatient < 0 && !otherCharges;
    const QString id = billed ? QStringLiteral("24002") : QLatin1String(patient.id);
    // The amount: the proposal (0), or typed over it.
    const Cents typedAmounts[] = {0, 100000, 234560, 45025};
    const Cents typed = forcedTyped >= 0 ? forcedTyped : typedAmounts[std::size_t(st.a / 4 + st.b) % 4];
    // The patients charged to several companies (24001: C001, C002; 24003: C001, C005, C008)
    // have their accounts listed; 24001's row chosen (0 INDIVIDUAL, 1 C001, 2 C002) or -1 the
    // list closed; 24003's own account (INDIVIDUAL) always.
    const bool accounts = id == QLatin1String("24001") || id == QLatin1String("24003");
    const int accountRow = id != QLatin1String("24001") ? 0 : st.a == 0 ? 0 : st.a == 2 ? 1 : st.a == 1 ? 2 : -1;
    if (code.key[0] == 'l') return LumpSum(st, typed);
    // A bill paid beyond its hospital part (deposits above it) is not played; one paid to
    // nothing is: its bill line is refused (ZeroBillRefused).
    if (bill && BillOnlyLeft(patient) < 0) return Count(StepKind::OtherCode, &StepCount::idle);
    const bool zeroBill = bill && BillOnlyLeft(patient) == 0;
    keys_ << QStringLiteral("[%1 for %2%3]").arg(QLatin1String(code.entry), id, typed ? QStringLiteral(", ") + Amount(typed) : QString());
    Key(QLatin1String(code.key));
    const QString chosen = p_->Gui([this] { return w_->cboPaymentCode->currentText(); });
    if (chosen != QLatin1String(code.entry))
        return Fail(QStringLiteral("step"), QStringLiteral("\"%1\" chose %2, not %3").arg(QLatin1String(code.key), chosen, QLatin1String(code.entry)));
    Key(QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtIDNum"), QStringLiteral("%1 chosen").arg(QLatin1String(code.entry)))) return;
    TypeThen(QStringLiteral("ctrl+a"), id, QStringLiteral("Return"));
    QStringList said;
    for (int i = 0; i < 4; ++i) {
        const QString t = WaitModal(0);
        if (t.isEmpty()) break;
        said << t;
        if (t == QLatin1String("In Patient Deposit?")) Key(Admitted(id) ? QStringLiteral("alt+y") : QStringLiteral("alt+n"));
        // The visit's pending assessment: the bill is paid all the same.
        else if (t.startsWith(QLatin1String("This patient currently has a pending Cash Assessment."))) Key(QStringLiteral("alt+y"));
        // The list of other charges: the revenue picked.
        else if (otherCharges && t != QLatin1String("[frmPatientsAccount]") && t.startsWith(QLatin1Char('['))) {
            said.removeLast();
            said << QStringLiteral("(other charges)");
            // (The question that follows comes up at once: no wait for the list to close.)
            if (!PickInList(QLatin1String(revenue.code), false)) return;
        } else if (t == QLatin1String("[frmPatientsAccount]") && accounts) {
            // The patient's accounts: the patient's own (the first) selected by Enter, or a
            // company's by Down, or the list closed by Esc.
            if (accountRow < 0) {
                Key(QStringLiteral("Escape"));
            } else {
                for (int row = 0; row < accountRow; ++row) Key(QStringLiteral("Down"));
                const QString picked = p_->Gui([] {
                    ctlGrid* grid = frmPatientsAccount::Instance().grdCompanyAccount;
                    return grid->GetText(grid->Row(), 1);
                });
                static const char* const kAccounts[] = {"INDIVIDUAL", "C001", "C002"};  // 24001's
                if (picked != QLatin1String(kAccounts[accountRow])) {
                    AnswerBoxes();
                    return Fail(QStringLiteral("step"), QStringLiteral("24001's accounts: row %1 reads %2, not %3")
                                                            .arg(accountRow + 1).arg(picked, QLatin1String(kAccounts[accountRow])));
                }
                Key(QStringLiteral("Return"));
            }
        } else Key(QStringLiteral("Return"));
    }
    Settle();
    const bool listed = said.removeAll(QStringLiteral("[frmPatientsAccount]")) > 0;
    if (accounts != listed)
        return Fail(QStringLiteral("step"), QStringLiteral("%1 for %2: the patient's accounts %3 (said: %4)").arg(QLatin1String(code.entry), id, listed ? "listed" : "not listed", said.join(QStringLiteral(" | "))));
    if (accounts && accountRow != 0) return CompanyAccountRefused(code, id, said, accountRow);
    if (accounts) {
        // The patient's own account taken from the list: the account box reads it.
        ++result_.ways[QStringLiteral("INDIVIDUAL account taken")];
        const QString account = p_->Gui([this] { return w_->txtAccountNum->text(); });
        if (account != QLatin1String("INDIVIDUAL"))
            return Fail(QStringLiteral("figures"), QStringLiteral("%1 for %2, INDIVIDUAL chosen: the account box reads \"%3\"").arg(QLatin1String(code.entry), id, account));
    }
    const QString asked = bill ? QString() : QStringLiteral("In Patient Deposit?");
    if (otherCharges) {
        ++result_.ways[QStringLiteral("other charges paid")];
        if (said.value(0) != QLatin1String("(other charges)"))
            return Fail(QStringLiteral("step"), QStringLiteral("OTHER CHARGES PAYMENT for %1: no list of other charges (said: %2)").arg(id, said.join(QStringLiteral(" | "))));
        said.removeFirst();
    }
    if (billed) {
        const QStringList want{asked, QStringLiteral("The Account is already billed. Please use Payment Code: INPATIENT-BILL")};
        if (said != want)
            return Fail(QStringLiteral("step"), QStringLiteral("a deposit for 24002 said: %1, not %2").arg(said.join(QStringLiteral(" | ")), want.join(QStringLiteral(" | "))));
        if (!FocusAt(QStringLiteral("cboPaymentCode"), QStringLiteral("the deposit for a billed account refused"))) return;
        const auto back = p_->Gui([this] { return QStringList{w_->cboPaymentCode->currentText(), w_->txtIDNum->text(), w_->txtPatientName->text()}; });
        if (back != QStringList{QStringLiteral("CASH TRANS"), QString(), QString()})
            return Fail(QStringLiteral("figures"), QStringLiteral("the deposit for a billed account refused: the code, ID and payor read %1, not CASH TRANS and empty").arg(back.join(QStringLiteral(" | "))));
        // The cashier does as told: INPATIENT-BILL for 24002, whose bill owes nothing (its
        // line refused, the proposal kept, or after a partial payment 1,000.00 typed).
        return OtherCodeStep(Step{StepKind::OtherCode, 2, st.b}, 3, code.key[0] == 'p' ? 100000 : 0);
    }
    QStringList wantSaid;
    if (!asked.isEmpty()) wantSaid << asked;
    if (code.key[0] == 'o') wantSaid << QStringLiteral("This patient currently has a pending Cash Assessment. Do you wish to proceed?");
    if (code.key[0] == 'o' && companyAccount) {
        // No pending assessment; the visit's account is its company's: taken at SOLVIT, where
        // a bill takes any account; refused elsewhere (a bill is a personal payment), the
        // window back at the payment code.
        wantSaid.removeLast();
        if (variant_.site != QLatin1String("SOLVIT")) {
            Count(StepKind::OtherCode, &StepCount::refused);
            wantSaid << PersonalPaymentOnly();
            if (said != wantSaid)
                return Fail(QStringLiteral("step"), QStringLiteral("OPD-BILL for 000105B (C003) said: %1, not %2").arg(said.join(QStringLiteral(" | ")), wantSaid.join(QStringLiteral(" | "))));
            if (!FocusAt(QStringLiteral("cboPaymentCode"), QStringLiteral("the company's account refused"))) return;
            // The payment code still reads OPD-BILL: the cashier chooses CASH TRANS again.
            ChooseCashTransAgain();
            return;
        }
    }
    if (said != wantSaid)
        return Fail(QStringLiteral("step"), QStringLiteral("%1 for %2 said: %3").arg(QLatin1String(code.entry), id, said.join(QStringLiteral(" | "))));
    r_.other = QLatin1String(code.entry);
    r_.payor = QLatin1String(patient.name);
    r_.idNum = id;
    // With debit cards taken, the save of a deposit or a bill asks for the card of a patient
    // who holds one (a partial payment never does): the cashier takes the receipt "Without
    // Debit Card".
    r_.cardHolder = patient.card && code.key[0] != 'p';
    MLine line;
    if (!bill) {
        // The deposit's line, its amount proposed: the bill left, nothing where the bill is
        // paid (the walk's deposits may pay beyond it).
        // An other-charges payment: the code PX, the particulars naming the revenue picked.
        const bool dep = code.key[0] == 'd';
        const QString want = QStringLiteral("ID %1, payor %2, slip , code %3, particulars %4, Item Amount %5")
                                 .arg(id, QLatin1String(patient.name),
                                      otherCharges ? QStringLiteral("PX") : dep ? QStringLiteral("DE") : QStringLiteral("PP"),
                                      otherCharges ? QStringLiteral("PAYMENT FOR ") + QLatin1String(revenue.name)
                                      : dep        ? QStringLiteral("DEPOSIT")
                                                   : QStringLiteral("PARTIAL PAYMENT"),
                                      BillLeft(patient) > 0 ? Amount(BillLeft(patient)) : QString());
        const QString shown = LineBoxes();
        if (shown != want) return Fail(QStringLiteral("figures"), QStringLiteral("%1 shows %2, not %3").arg(QLatin1String(code.entry), shown, want));
        for (int i = 0; i < 4 && Focus() != QLatin1String("txtGrossAmount"); ++i) Key(QStringLiteral("Return"));
        if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("Enter on from the ID"))) return;
        line.amount = typed ? typed : std::max<Cents>(0, BillLeft(patient));
        if (line.amount == 0) line.amount = 100000;
        const bool zeroFirst = (st.a + st.b) % 4 == 3;
        if (zeroFirst && !ZeroRefused()) return;
        if (zeroFirst || line.amount != std::max<Cents>(0, BillLeft(patient))) TypeThen(QStringLiteral("ctrl+a"), Typed(line.amount), QString());
        Key(QStringLiteral("Return"));
        const QStringList more = AnswerBoxes();
        Settle();
        if (!more.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the deposit of %1 said: %2").arg(Amount(line.amount), more.join(QStringLiteral(" | "))));
        line.slip = QString();
        r_.lines.push_back(line);
        r_.fieldsLine = 0;
        Count(StepKind::OtherCode, &StepCount::done);
        FocusAt(QStringLiteral("txtCashAmount"), QStringLiteral("Enter from the deposit's amount"));
        return;
    }
    if (companyAccount) {
        ++result_.ways[QStringLiteral("bill on a company's account")];
        const QString account = p_->Gui([this] { return w_->txtAccountNum->text(); });
        if (account != QLatin1String("C003"))
            return Fail(QStringLiteral("figures"), QStringLiteral("OPD-BILL for 000105B at SOLVIT: the account %1, not C003").arg(account));
    }
    // The bill's line.
    for (int i = 0; i < 4 && Focus() != QLatin1String("txtChargeSlip"); ++i) Key(QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtChargeSlip"), QStringLiteral("Enter on from the ID"))) return;
    TypeThen(QStringLiteral("ctrl+a"), QStringLiteral("HB"), QStringLiteral("Return"));
    const QStringList more = AnswerBoxes();
    Settle();
    if (!more.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("HB said: %1").arg(more.join(QStringLiteral(" | "))));
    {
        const QString want = QStringLiteral("ID %1, payor %2, slip HB, code PY, particulars HOSPITAL BILL , Item Amount %3")
                                 .arg(id, QLatin1String(patient.name), Amount(BillOnlyLeft(patient)));
        const QString shown = LineBoxes();
        if (shown != want) return Fail(QStringLiteral("figures"), QStringLiteral("%1's HB shows %2, not %3").arg(QLatin1String(code.entry), shown, want));
    }
    for (int i = 0; i < 4 && Focus() != QLatin1String("txtGrossAmount"); ++i) Key(QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("Enter on from HB"))) return;
    line.slip = QStringLiteral("HB");
    // Nothing owed: the bill line proposed (0.00), or an amount typed on an admission's bill,
    // is refused. An amount typed on a visit's bill is taken (only an admission's bill is
    // weighed against what it owes).
    if (zeroBill && (!typed || code.key[0] == 'i')) return ZeroBillRefused(code, id, typed);
    line.amount = typed ? typed : BillOnlyLeft(patient);
    if (line.amount <= 0) line.amount = 100000;
    if (line.amount != BillOnlyLeft(patient)) TypeThen(QStringLiteral("ctrl+a"), Typed(line.amount), QString());
    r_.lines.push_back(line);
    r_.fieldsLine = 0;
    Key(QStringLiteral("alt+n"));
    // An admission's bill line above what the bill owes (the hospital part, or the whole bill
    // where that is less) is asked about: Yes takes it; No keeps the cashier in Item Amount,
    // who types what the bill owes and presses Next again.
    const Cents owed = std::min(BillOnlyLeft(patient), BillLeft(patient));
    if (code.key[0] == 'i' && line.amount > owed) {
        const QString question = QStringLiteral("The amount entered is greater than the total Hospital Bill. Are you sure you want to proceed?");
        const QString t = WaitModal(0);
        if (t != question) {
            AnswerBoxes();
            return Fail(QStringLiteral("figures"), QStringLiteral("%1 on a bill owing %2 said: %3, not the question").arg(Amount(line.amount), Amount(owed), t));
        }
        const bool yes = st.b % 2 == 0;
        Key(yes ? QStringLiteral("alt+y") : QStringLiteral("alt+n"));
        p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
        Settle();
        if (!yes) {
            if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("No to the bill line above the bill"))) return;
            r_.lines.back().amount = owed;
            TypeThen(QStringLiteral("ctrl+a"), Typed(owed), QString());
            Key(QStringLiteral("alt+n"));
        }
    }
    const QStringList next = AnswerBoxes();
    Settle();
    if (!next.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Next from HB said: %1").arg(next.join(QStringLiteral(" | "))));
    if (!FocusAt(QStringLiteral("txtChargeSlip"), QStringLiteral("Next from HB"))) return;
    r_.fieldsLine = -1;
    Key(QStringLiteral("Return"));
    const QStringList end = AnswerBoxes();
    Settle();
    if (!end.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Enter in the empty slip box said: %1").arg(end.join(QStringLiteral(" | "))));
    Count(StepKind::OtherCode, &StepCount::done);
    FocusAt(QStringLiteral("txtCashAmount"), QStringLiteral("Enter in the empty slip box"));
}

// 24001's accounts answered by a company's (`row` 1 C001, 2 C002) or closed by Esc (-1):
// "Please verify your entry for Patient's Account / This type of Transaction is for
// PERSONAL payment only.", the window back at the payment code with a new number offered
// (the one it offered), nothing of the receipt kept; the cashier chooses CASH TRANS again.
void Walk::CompanyAccountRefused(const OtherCode& code, const QString& id, const QStringList& said, int row) {
    Count(StepKind::OtherCode, &StepCount::refused);
    ++result_.ways[row < 0 ? QStringLiteral("accounts list closed") : QStringLiteral("company's account refused")];
    QStringList want;
    if (code.key[0] != 'i') want << QStringLiteral("In Patient Deposit?");
    want << PersonalPaymentOnly();
    if (said != want)
        return Fail(QStringLiteral("step"), QStringLiteral("%1 for %2, %3: said %4, not %5")
                                                .arg(QLatin1String(code.entry), id, row < 0 ? QStringLiteral("the accounts closed") : QStringLiteral("C00%1 chosen").arg(row),
                                                     said.join(QStringLiteral(" | ")), want.join(QStringLiteral(" | "))));
    if (!FocusAt(QStringLiteral("cboPaymentCode"), QStringLiteral("24001's company account refused"))) return;
    ++result_.judged[QStringLiteral("counter")];
    const QString number = p_->Gui([this] { return Number(); });
    if (number != ExpectedNumber(r_.vat))
        return Fail(QStringLiteral("counter"), QStringLiteral("24001's company account refused and the window offers %1, not %2").arg(number, ExpectedNumber(r_.vat)));
    ChooseCashTransAgain();
}

// A company's account refused on a personal payment, as the window says it.
QString Walk::PersonalPaymentOnly() {
    return QStringLiteral("Please verify your entry for Patient's Account\r\nThis type of Transaction is for PERSONAL payment only.");
}

// After a refusal that leaves the window at the payment code (still reading the code
// refused): "c" chooses CASH TRANS again.
void Walk::ChooseCashTransAgain() {
    Key(QStringLiteral("c"));
    const QString back = p_->Gui([this] { return w_->cboPaymentCode->currentText(); });
    if (back != QLatin1String("CASH TRANS")) Fail(QStringLiteral("step"), QStringLiteral("\"c\" after the refusal chose %1, not CASH TRANS").arg(back));
}

// Next on the bill line of a bill that owes nothing, the proposal (0.00) kept or an amount
// typed (`typed`, an admission's bill): "Amount must not be equal or less than zero." for the
// proposal, "The Total Hospital Bill is zero. Please validate your entry before proceeding."
// for the amount. The refusal keeps the cashier in Item Amount, the window the active one;
// the cashier gives the receipt up by Reset, Yes to "Do you want to ignore the data entry?":
// the window is as opened afresh.
void Walk::ZeroBillRefused(const OtherCode& code, const QString& id, Cents typed) {
    Count(StepKind::OtherCode, &StepCount::refused);
    ++result_.ways[QStringLiteral("bill line on a zero bill")];
    if (typed) TypeThen(QStringLiteral("ctrl+a"), Typed(typed), QString());
    Key(QStringLiteral("alt+n"));
    const QStringList said = AnswerBoxes();
    Settle();
    const QString want = typed ? QStringLiteral("The Total Hospital Bill is zero. Please validate your entry before proceeding.")
                               : QStringLiteral("Amount must not be equal or less than zero.");
    if (said != QStringList{want})
        return Fail(QStringLiteral("step"), QStringLiteral("Next on %1's HB for %2, its bill owing nothing, %3: said %4, not %5")
                                                .arg(QLatin1String(code.entry), id, typed ? Amount(typed) : QStringLiteral("0.00 kept"),
                                                     said.join(QStringLiteral(" | ")), want));
    if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("the bill line on a zero bill refused"))) return;
    JudgeKeyboard();
    if (result_.violation) return;
    // The amount refused on the admission's bill is still the line's (the box's every change
    // is the line's), and the totals are worked out again after the refusal: Total Payment
    // counts it. The proposal's refusal leaves them as they were: nothing.
    ++result_.judged[QStringLiteral("figures")];
    const QString total = p_->Gui([this] { return w_->txtTotalAmount->text(); });
    if (Parse(total).value_or(0) != typed)
        return Fail(QStringLiteral("figures"), QStringLiteral("the refused bill line on a zero bill: Total Payment reads \"%1\", not %2")
                                                   .arg(total, Amount(typed)));
    Key(QStringLiteral("alt+r"));
    const QString asked = WaitModal(800);
    if (!asked.startsWith(QLatin1String("Do you want to ignore the data entry"))) {
        AnswerBoxes();
        return Fail(QStringLiteral("step"), QStringLiteral("Reset after the refused bill line said: %1").arg(asked));
    }
    Key(QStringLiteral("alt+y"));
    p_->WaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1500);
    const QStringList after = AnswerBoxes();
    Settle();
    if (!after.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("Yes to the Reset said: %1").arg(after.join(QStringLiteral(" | "))));
    r_ = Receipt{};
    JudgeFresh(QStringLiteral("after the refused bill line and Reset"), true);
}

// A receipt of the other codes saved: what it paid is the patient's bill's credit.
void Walk::TakeSavedOnBill() {
    if (r_.other.isEmpty()) return;
    paidOnBill_[r_.idNum] += r_.Total();
}

// The payment rows of a receipt of the other codes: the deposit (DE) or partial payment (PP)
// booked as one credit to the patient's ID, the bill's line (PY) as a credit; their amount
// the receipt's.
void Walk::JudgeSavedCode(const QString& number, QStringList& wrong) {
    if (r_.hospCash) return JudgeSavedItems(number, wrong);
    if (r_.other.isEmpty()) return;
    const QString rows = p_->Gui([number] {
        return support::DemoDatabase::Scalar(
            QStringLiteral("select ltrim(count(*)) + '|' + isnull(max(Code), '') + '|' + isnull(max(PayorID), '') + '|' + "
                           "isnull(max(DrCr), '') + '|' + ltrim(isnull(sum(Amount), 0)) from billing..tbCashPaymentDiscount "
                           "where RefNum = '%1' and Code in ('DE', 'PP', 'PY', 'PB', 'PX')").arg(number));
    });
    const QStringList r = rows.split(QLatin1Char('|'));
    const QString code = r_.other == QLatin1String("DEPOSIT")                 ? QStringLiteral("DE")
                         : r_.other == QLatin1String("OTHER CHARGES PAYMENT") ? QStringLiteral("PX")
                         : r_.other == QLatin1String("PARTIAL PAYMENT") ? QStringLiteral("PP")
                         : r_.other.startsWith(QLatin1String("LUMP")) ? QStringLiteral("PB")
                                                                       : QStringLiteral("PY");
    const Cents amount = std::llround(r.value(4).toDouble() * 100.0);
    if (r.value(0) != QLatin1String("1") || r.value(1) != code || r.value(3) != QLatin1String("C") || amount != r_.Total() ||
        (code != QLatin1String("PY") && r.value(2) != r_.idNum))
        wrong << QStringLiteral("its payment rows %1, not one %2 credit of %3%4")
                     .arg(rows, code, Amount(r_.Total()), code != QLatin1String("PY") ? QStringLiteral(" to ") + r_.idNum : QString());
}

// LUMP SUM (COMPANY) (its letter chosen by the list's own type-ahead), Enter; company C001
// typed, Enter: the company's name is the payor, its code the slip, the line's code PB (the
// company's class Q) with the particulars VARIOUS PATIENTS. Enter on to the account code, 2
// typed: the slip takes it, the particulars the account's name HOSPITAL BILL; the lump sum
// typed in Item Amount, Enter: on to the cash.
void Walk::LumpSum(const Step& st, Cents typed) {
    keys_ << QStringLiteral("[LUMP SUM (COMPANY) for C001, %1]").arg(Amount(typed ? typed : 500000));
    Key(QStringLiteral("l"));
    const QString chosen = p_->Gui([this] { return w_->cboPaymentCode->currentText(); });
    if (chosen != QLatin1String("LUMP SUM (COMPANY)"))
        return Fail(QStringLiteral("step"), QStringLiteral("\"l\" chose %1, not LUMP SUM (COMPANY)").arg(chosen));
    Key(QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtIDNum"), QStringLiteral("LUMP SUM (COMPANY) chosen"))) return;
    TypeThen(QStringLiteral("ctrl+a"), QStringLiteral("C001"), QStringLiteral("Return"));
    const QStringList said = AnswerBoxes();
    Settle();
    if (!said.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("C001 said: %1").arg(said.join(QStringLiteral(" | "))));
    const QString company = QStringLiteral("MEDILINK HEALTH PLAN INC.");
    {
        const QString want = QStringLiteral("ID C001, payor %1, slip C001, code PB, particulars VARIOUS PATIENTS, Item Amount ").arg(company);
        const QString shown = LineBoxes();
        if (shown != want) return Fail(QStringLiteral("figures"), QStringLiteral("the lump sum of C001 shows %1, not %2").arg(shown, want));
    }
    for (int i = 0; i < 6 && Focus() != QLatin1String("txtAccountCode"); ++i) Key(QStringLiteral("Return"));
    if (!FocusAt(QStringLiteral("txtAccountCode"), QStringLiteral("Enter on from the company"))) return;
    TypeThen(QStringLiteral("ctrl+a"), QStringLiteral("2"), QStringLiteral("Return"));
    const QStringList more = AnswerBoxes();
    Settle();
    if (!more.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the account code 2 said: %1").arg(more.join(QStringLiteral(" | "))));
    if (!FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("the account code 2"))) return;
    {
        const QString want = QStringLiteral("ID C001, payor %1, slip 2, code PB, particulars HOSPITAL BILL, Item Amount 0").arg(company);
        const QString shown = LineBoxes();
        if (shown != want) return Fail(QStringLiteral("figures"), QStringLiteral("the lump sum's account code 2 shows %1, not %2").arg(shown, want));
    }
    r_.other = QStringLiteral("LUMP SUM (COMPANY)");
    r_.payor = company;
    r_.idNum = QStringLiteral("C001");
    MLine line;
    line.slip = QStringLiteral("2");
    line.amount = typed ? typed : 500000;
    r_.lines.push_back(line);
    r_.fieldsLine = 0;
    if ((st.a + st.b) % 4 == 3 && !ZeroRefused()) return;
    TypeThen(QStringLiteral("ctrl+a"), Typed(line.amount), QStringLiteral("Return"));
    const QStringList end = AnswerBoxes();
    Settle();
    if (!end.isEmpty()) return Fail(QStringLiteral("step"), QStringLiteral("the lump sum of %1 said: %2").arg(Amount(line.amount), end.join(QStringLiteral(" | "))));
    Count(StepKind::OtherCode, &StepCount::done);
    FocusAt(QStringLiteral("txtCashAmount"), QStringLiteral("Enter from the lump sum"));
}

// The items of a receipt by hospital number on file, in the order typed: each its item, the
// quantity keyed and its amount.
void Walk::JudgeSavedItems(const QString& number, QStringList& wrong) {
    const QString rows = p_->Gui([number] {
        QStringList out;
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("select ItemID, Quantity, NetAmount from billing..tbCashTrans where RefNum = '%1' "
                                                     "order by CashTransID").arg(number));
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1 x%2 %3").arg(rs.Fields(0).Text(), rs.Fields(1).Text(),
                                                   Amount(std::llround(rs.Fields(2).Text().toDouble() * 100.0)));
        rs.Close();
        return out.join(QStringLiteral(", "));
    });
    QStringList want;
    for (const MItem& i : r_.lines.front().items) want << QStringLiteral("%1 x%2 %3").arg(i.code).arg(i.qty).arg(Amount(i.amount));
    if (rows != want.join(QStringLiteral(", "))) wrong << QStringLiteral("its items on file %1, not %2").arg(rows, want.join(QStringLiteral(", ")));
}

// The single amount of a deposit, partial payment or lump sum typed as 0 first, Enter:
// refused, the box keeping the cashier. False (and said) when not so.
bool Walk::ZeroRefused() {
    TypeThen(QStringLiteral("ctrl+a"), QStringLiteral("0"), QStringLiteral("Return"));
    const QStringList said = AnswerBoxes();
    Settle();
    ++result_.ways[QStringLiteral("single amount of 0 refused")];
    if (said != QStringList{QStringLiteral("Total Payment must not be Zero or less than Zero.")}) {
        Fail(QStringLiteral("step"), QStringLiteral("an amount of 0 said: %1").arg(said.join(QStringLiteral(" | "))));
        return false;
    }
    return FocusAt(QStringLiteral("txtGrossAmount"), QStringLiteral("the amount of 0 refused"));
}

}  // namespace shiftwalk
