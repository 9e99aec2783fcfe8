/*
 * Turns the text of a payment-code entry into a list of field steps, one set-up function for each
 * of the three receipt windows. Each cuts the code from the text, sorts it into a kind, and stops
 * there if the code is unknown; otherwise it adds the steps common to all codes and then those of
 * the kind. Nothing is applied here: the caller must carry out the steps in order, because a later
 * step for a field overrides an earlier one. A field without a step keeps the state the previous
 * code left.
 */
#include "entry/common/view/PaymentCodes.h"

#include <initializer_list>

namespace entry {

namespace {

// In these three helpers nullopt means "leave as it is", which differs from an empty text: that
// one clears the box.
FieldStep Text(CodeField f, const QString& t) { return {f, t, std::nullopt, std::nullopt}; }
FieldStep Enable(CodeField f, bool on) { return {f, std::nullopt, on, std::nullopt}; }
FieldStep TextEnable(CodeField f, const QString& t, bool on) { return {f, t, on, std::nullopt}; }

// The settings every code begins with, in both windows.
void EveryCodeSteps(std::vector<FieldStep>& v) {
    using F = CodeField;
    // These open again what an earlier choice may have closed, such as the slip after a deposit.
    // They must come first, or they would undo the closings of the chosen code.
    v.push_back(Enable(F::PatientName, true));
    v.push_back(Enable(F::ChargeSlip, true));
    v.push_back(Enable(F::AccountCode, true));
    v.push_back(Enable(F::TransCode, true));
    v.push_back(Enable(F::Discounts, true));
    // The one step that sets the locked state: the total is both disabled and locked under every
    // known code.
    v.push_back({F::TotalAmount, std::nullopt, false, true});
    // Puts back the usual captions, which a company payment or a lump sum replaces. Without this,
    // going from "CO" to "OP" would leave "Company Code" on the label.
    v.push_back(Text(F::AdmissionLabel, QStringLiteral("Admission No.")));
    v.push_back(Text(F::ChargeSlipLabel, QStringLiteral("Charge Slip")));
}

// The codes a set-up tells apart: cash, a deposit (the codes the window's list counts as one),
// an in-patient's and an out-patient's bill, a company payment, a lump sum.
struct CodeKinds {
    // The order matters: KindsOf fills the members by position and two of the set-ups unpack them
    // by position, so swapping two would mix up codes with no compile error.
    bool ca, deposit, in, op, co, lu;
    bool known() const { return ca || deposit || in || op || co || lu; }
};

// The windows differ only in which codes count as a deposit. At most one flag comes out true,
// provided depositCodes names none of the five codes tested below. The comparison is
// case-sensitive.
CodeKinds KindsOf(const QString& c, std::initializer_list<const char*> depositCodes) {
    bool deposit = false;
    for (const char* d : depositCodes) deposit = deposit || c == QLatin1String(d);
    return {c == QLatin1String("CA"), deposit,
            c == QLatin1String("IN"), c == QLatin1String("OP"),
            c == QLatin1String("CO"), c == QLatin1String("LU")};
}

// Cash: the payor "CASH" and open, the slip, the account code and an empty code open.
void CashLineSteps(std::vector<FieldStep>& v) {
    using F = CodeField;
    // Presets the payor but leaves the box open, so another name can be typed over "CASH".
    v.push_back(TextEnable(F::PatientName, QStringLiteral("CASH"), true));
    v.push_back(Enable(F::ChargeSlip, true));
    v.push_back(Enable(F::AccountCode, true));
    v.push_back(TextEnable(F::TransCode, QString(), true));
}

// A deposit or partial payment: the account number emptied and open; the payor closed; the
// slip, the account code and the code emptied and closed; the particulars emptied.
void DepositPayorSteps(std::vector<FieldStep>& v) {
    using F = CodeField;
    const QString empty;
    // The account number is the one payor box a deposit leaves open here; the closed boxes are
    // also emptied, except the payor's name, whose text stays.
    v.push_back(TextEnable(F::AccountNum, empty, true));
    v.push_back(Enable(F::PatientName, false));
    v.push_back(TextEnable(F::ChargeSlip, empty, false));
    v.push_back(TextEnable(F::AccountCode, empty, false));
    v.push_back(TextEnable(F::TransCode, empty, false));
    v.push_back(Text(F::Particulars, empty));
}

}  // namespace

// The positions are relied on by PaymentCodeIndexForKey, and the first two letters of each entry
// by PaymentCodeOf, so rewording or reordering an entry can change which code is set up.
QStringList PaymentCodeEntries(const session::Site& site) {
    QStringList entries = {QStringLiteral("CASH TRANS"),     QStringLiteral("DEPOSIT"),
                           QStringLiteral("PARTIAL PAYMENT"), QStringLiteral("INPATIENT-BILL"),
                           QStringLiteral("OPD-BILL"),       QStringLiteral("COMPANY PAYMENT"),
                           QStringLiteral("LUMP SUM (COMPANY)")};
    // Added last, so the indexes 0 to 6 are the same on every site. Its code is "OT", which the
    // set-up treats as a deposit.
    if (site.OffersOtherChargesPayment()) entries << QStringLiteral("OTHER CHARGES PAYMENT");
    return entries;
}

// "OPD-BILL" gives "OP". A text shorter than two characters comes back whole, so an empty entry
// gives an empty code, which no set-up knows.
QString PaymentCodeOf(const QString& entryText) { return entryText.left(2); }

// The indexes fit the OR and the manual lists, whose first six entries agree. They do not fit the
// temporary list, where "INPATIENT-BILL" is at 2, not 3. Only capital letters match.
int PaymentCodeIndexForKey(QChar key) {
    switch (key.unicode()) {
    case 'C': return 0;
    case 'D': return 1;
    case 'P': return 2;
    case 'I': return 3;
    case 'O': return 4;
    case 'V': return 5;
    default: return -1;
    }
}

QString PaymentCodeHint() {
    return QStringLiteral(
        "[C] Cash Transactions | [D] Deposit | [P] Partial Payment | [I] Inpatient - Bills | "
        "[O] Outpatient - Bills | [L] Lumpsum Payments | [V] Company Payments");
}

// Builds the OR window's set-up; it is the only one of the three that depends on the site and that
// chooses a tab.
PaymentCodeSetup SetupForPaymentCode(const QString& entryText, const session::Site& site) {
    using F = CodeField;
    PaymentCodeSetup s;
    s.code = PaymentCodeOf(entryText);
    const CodeKinds kinds = KindsOf(s.code, {"PA", "DE", "OT"});
    s.known = kinds.known();
    // An unknown code returns with its text in code but no steps and no tab, so the screen stays
    // as it was.
    if (!s.known) return s;
    const auto [ca, deposit, in, op, co, lu] = kinds;

    auto& v = s.steps;
    EveryCodeSteps(v);
    // Closed for every code first; the company payment, and cash on one site, open it again
    // further down.
    v.push_back(Enable(F::WTax, false));

    const QString empty;
    if (ca) {
        // The number box is filled and closed for cash; the other codes empty and reopen it below,
        // so "CASH" does not linger as an ID number.
        v.push_back(TextEnable(F::IDNum, QStringLiteral("CASH"), false));
        v.push_back(Text(F::AccountNumLabel, QStringLiteral("Hosp.No.")));
        v.push_back(TextEnable(F::AccountNum, empty, true));
        CashLineSteps(v);
        v.push_back(Enable(F::Discounts, true));
        v.push_back(Enable(F::TotalDiscount, true));
        v.push_back(Enable(F::ItemCode, true));
        // Overrides the closing step above, which is still in the list.
        if (site.Is("FOLU")) v.push_back(Enable(F::WTax, true));
        if (site.Is("GARPU")) v.push_back(Enable(F::Qty, true));
        v.push_back(Enable(F::Next, true));
        // Cash is finished here; the early return keeps it from the steps below, which would empty
        // the ID number and choose tab 0.
        s.tab = 1;
        return s;
    }
    s.tab = 0;
    v.push_back(TextEnable(F::IDNum, empty, true));
    if (deposit) {
        DepositPayorSteps(v);
        // Closes the discount frame that EveryCodeSteps opened; as this step comes later in the
        // list, it wins.
        v.push_back(Enable(F::Discounts, false));
        v.push_back(Enable(F::DiscountClass, false));
        v.push_back(Enable(F::TotalDiscount, false));
        v.push_back(Enable(F::ItemCode, false));
        v.push_back(Enable(F::Next, false));
    } else if (in || op) {
        // Closed as well as emptied, unlike a deposit or a lump sum, where the account number is
        // open.
        v.push_back(TextEnable(F::AccountNum, empty, false));
        v.push_back(Enable(F::PatientName, true));
        v.push_back(Text(F::TransCode, empty));
        // The two bills part only here: for "OP" the three discount fields open, for "IN" the same
        // three steps close them.
        v.push_back(Enable(F::Discounts, op));
        v.push_back(Enable(F::DiscountClass, op));
        v.push_back(Enable(F::TotalDiscount, op));
        v.push_back(Enable(F::ItemCode, false));
        v.push_back(Enable(F::Next, true));
    } else if (co) {
        // The account number gets no step for a company payment, so its text and state carry over
        // from the code before.
        v.push_back(Enable(F::PatientName, true));
        v.push_back(Enable(F::ChargeSlip, true));
        v.push_back(TextEnable(F::TransCode, empty, false));
        v.push_back(Enable(F::Discounts, true));
        v.push_back(Enable(F::DiscountClass, true));
        v.push_back(Enable(F::TotalDiscount, true));
        v.push_back(Enable(F::ItemCode, false));
        v.push_back(Enable(F::GrossAmount, true));
        v.push_back(Enable(F::WTax, true));
        // The boxes stay the same but take on other meanings: the captions now ask for a company
        // code, and for an admission number in the slip box.
        v.push_back(Text(F::AdmissionLabel, QStringLiteral("Company Code")));
        v.push_back(Text(F::ChargeSlipLabel, QStringLiteral("Admission No.")));
        v.push_back(Enable(F::Next, true));
    } else {  // LU
        v.push_back(TextEnable(F::AccountNum, empty, true));
        v.push_back(Enable(F::PatientName, true));
        v.push_back(Enable(F::ChargeSlip, false));
        // The site option opens the transaction code and Next together; without it both are
        // closed. The code is emptied either way.
        v.push_back(TextEnable(F::TransCode, empty, site.isAllowLumpsumSeparate));
        v.push_back(Text(F::Particulars, QStringLiteral("VARIOUS PATIENTS")));
        v.push_back(Enable(F::Discounts, false));
        v.push_back(Enable(F::DiscountClass, false));
        v.push_back(Enable(F::TotalDiscount, false));
        v.push_back(Enable(F::ItemCode, false));
        v.push_back(Enable(F::GrossAmount, true));
        v.push_back(Text(F::AdmissionLabel, QStringLiteral("Company Code")));
        v.push_back(Enable(F::Next, site.isAllowLumpsumSeparate));
    }
    return s;
}

QStringList TemporaryPaymentCodeEntries() {
    // The second entry covers deposits and partial payments under one code, "DE", so this list is
    // one shorter than the manual one.
    return {QStringLiteral("CASH TRANS"),     QStringLiteral("DEPOSIT/PARTIAL PAYMENT"),
            QStringLiteral("INPATIENT-BILL"), QStringLiteral("OPD-BILL"),
            QStringLiteral("COMPANY PAYMENT"), QStringLiteral("LUMP SUM (COMPANY)")};
}

// Decides field by field with conditions instead of one branch per code. The tab is never set, so
// it stays nullopt.
PaymentCodeSetup SetupForTemporaryPaymentCode(const QString& entryText) {
    using F = CodeField;
    PaymentCodeSetup s;
    s.code = PaymentCodeOf(entryText);
    // "PA" is not a code here: a text beginning with it comes back unknown and without steps.
    const CodeKinds kinds = KindsOf(s.code, {"DE"});
    s.known = kinds.known();
    if (!s.known) return s;
    // Both bills share one flag, so "IN" and "OP" get identical steps in this window.
    const bool ca = kinds.ca, de = kinds.deposit, bill = kinds.in || kinds.op, co = kinds.co, lu = kinds.lu;

    auto& v = s.steps;
    EveryCodeSteps(v);
    const QString empty;
    if (ca) {
        v.push_back(TextEnable(F::IDNum, QStringLiteral("CASH"), false));
        v.push_back(Enable(F::AccountNum, false));
        CashLineSteps(v);
        v.push_back(Enable(F::ItemCode, true));
        v.push_back(Enable(F::Discounts, true));
        v.push_back(Enable(F::TotalDiscount, true));
        v.push_back(Enable(F::Next, true));
        return s;
    }
    v.push_back(TextEnable(F::IDNum, empty, true));
    // Only a company payment skips this, and so keeps the account number that was there.
    if (!co) v.push_back(TextEnable(F::AccountNum, empty, true));
    v.push_back(Enable(F::PatientName, !de && !lu));
    // A deposit empties the slip as well as closing it; a lump sum closes it but leaves its text.
    if (de) v.push_back(TextEnable(F::ChargeSlip, empty, false));
    else v.push_back(Enable(F::ChargeSlip, !lu));
    if (de) v.push_back(TextEnable(F::AccountCode, empty, false));
    else v.push_back(Enable(F::AccountCode, true));
    // Emptied for every code past cash, open for the two bills alone.
    v.push_back(TextEnable(F::TransCode, empty, bill));
    v.push_back(Enable(F::ItemCode, false));
    if (de) v.push_back(Text(F::Particulars, empty));
    if (lu) v.push_back(Text(F::Particulars, QStringLiteral("VARIOUS PATIENTS")));
    if (co || lu) v.push_back(Enable(F::GrossAmount, true));
    // Of the codes past cash, only a company payment takes discounts here; the bills, a deposit
    // and a lump sum close all three fields.
    v.push_back(Enable(F::Discounts, co));
    v.push_back(Enable(F::DiscountClass, co));
    v.push_back(Enable(F::TotalDiscount, co));
    // Next stays closed for a deposit and a lump sum.
    v.push_back(Enable(F::Next, bill || co));
    if (co || lu) v.push_back(Text(F::AdmissionLabel, QStringLiteral("Company Code")));
    if (co) v.push_back(Text(F::ChargeSlipLabel, QStringLiteral("Admission No.")));
    return s;
}

QStringList ManualPaymentCodeEntries() {
    return {QStringLiteral("CASH TRANS"),     QStringLiteral("DEPOSIT"),         QStringLiteral("PARTIAL PAYMENT"),
            QStringLiteral("INPATIENT-BILL"), QStringLiteral("OPD-BILL"),        QStringLiteral("COMPANY PAYMENT"),
            QStringLiteral("LUMP SUM (COMPANY)")};
}

QString ManualPaymentCodeHint() {
    return QStringLiteral(
        "[C] Cash Transactions | [D] Deposit | [P] Partial Payment | [I] Inpatient - Bills | "
        "[O] Outpatient - Bills | [V] Company Payment");
}

// Branches by kind for the payor and code boxes, then settles discounts, Next, gross amount and
// captions with conditions shared by all codes but cash.
PaymentCodeSetup SetupForManualPaymentCode(const QString& entryText) {
    using F = CodeField;
    PaymentCodeSetup s;
    s.code = PaymentCodeOf(entryText);
    const CodeKinds kinds = KindsOf(s.code, {"DE", "PA"});
    s.known = kinds.known();
    if (!s.known) return s;
    // Unpacked in the member order of CodeKinds, not by name.
    const auto [ca, deposit, in, op, co, lu] = kinds;

    auto& v = s.steps;
    EveryCodeSteps(v);
    v.push_back(Enable(F::WTax, false));
    const QString empty;
    if (ca) {
        v.push_back(TextEnable(F::IDNum, QStringLiteral("CASH"), false));
        // Emptied as well as closed, where the temporary window only closes it.
        v.push_back(TextEnable(F::AccountNum, empty, false));
        CashLineSteps(v);
        v.push_back(Enable(F::Discounts, true));
        v.push_back(Enable(F::TotalDiscount, true));
        v.push_back(Enable(F::Next, true));
        v.push_back(Enable(F::ItemCode, true));
        return s;
    }
    v.push_back(TextEnable(F::IDNum, empty, true));
    if (deposit) {
        DepositPayorSteps(v);
    } else if (in || op) {
        v.push_back(TextEnable(F::AccountNum, empty, false));
        v.push_back(Enable(F::PatientName, true));
        // Only emptied: the box stays open from EveryCodeSteps, so a bill's transaction code can
        // be entered.
        v.push_back(Text(F::TransCode, empty));
    } else if (co) {
        v.push_back(Enable(F::PatientName, true));
        v.push_back(Enable(F::ChargeSlip, true));
        v.push_back(TextEnable(F::TransCode, empty, false));
    } else {  // LU
        v.push_back(TextEnable(F::AccountNum, empty, true));
        // Closed without a new text, so the payor's name from the previous code stays in the box.
        v.push_back(Enable(F::PatientName, false));
        v.push_back(Enable(F::ChargeSlip, false));
        v.push_back(TextEnable(F::TransCode, empty, false));
        v.push_back(Text(F::Particulars, QStringLiteral("VARIOUS PATIENTS")));
    }
    // Discounts: only an out-patient bill and a company payment take them.
    const bool discounts = op || co;
    // An in-patient bill, a deposit and a lump sum get false here, which closes the frame opened
    // at the start.
    v.push_back(Enable(F::Discounts, discounts));
    v.push_back(Enable(F::DiscountClass, discounts));
    v.push_back(Enable(F::TotalDiscount, discounts));
    v.push_back(Enable(F::Next, in || op || co));
    v.push_back(Enable(F::ItemCode, false));
    if (co || lu) v.push_back(Enable(F::GrossAmount, true));
    // Overrides the closing step at the start; for the other codes the withholding tax stays
    // closed.
    if (co) v.push_back(Enable(F::WTax, true));
    // A lump sum changes only the first caption; its slip box is closed and keeps "Charge Slip".
    if (co || lu) v.push_back(Text(F::AdmissionLabel, QStringLiteral("Company Code")));
    if (co) v.push_back(Text(F::ChargeSlipLabel, QStringLiteral("Admission No.")));
    return s;
}

}  // namespace entry
