// The payor block's rules: which look-up a payment code runs, what a patient's account row
// fills in and whether the payment takes it, and the way back to the payment code.

#include "entry/common/payors/PayorEntry.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/payors/PayorLookups.h"
#include "../TableView.h"

#include <gtest/gtest.h>

using namespace entry;
using entrytest::TableView;

namespace {

// Each list holds beginnings of the payment codes that one window treats as deposits. They take
// precedence over the other look-ups: "OTHER CHARGES" begins with "OT", so it is a deposit with
// the OR list, while with the manual list it falls to the outpatient look-up.
const QStringList kPrDeposits{QStringLiteral("D")};
const QStringList kManualDeposits{QStringLiteral("P"), QStringLiteral("D")};
const QStringList kOrDeposits{QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("OT")};

// Gives each case a fresh view with just the fields the payor block uses, so that nothing one case
// leaves behind reaches the next.
TableView PayorBlock() {
    return TableView({EntryField::Number, EntryField::PaymentCode, EntryField::IDNum, EntryField::AccountNum,
                      EntryField::AccountName, EntryField::CreditLimit, EntryField::GrossAmount,
                      EntryField::HospitalBill});
}

// Admission 24004's account row: hospital number 000109, room 312, charged to a company.
PatientOtherInfo Row(const char* accountNum, double creditLimit = 0) {
    // The cases vary the account number and the limit. A limit left at 0 is shown as OPEN, and
    // Company ends up in the view's AccountName field.
    PatientOtherInfo i;
    i.RoomID = QStringLiteral("312");
    i.Hospnum = QStringLiteral("000109");
    i.Address = QStringLiteral("BACOLOD");
    i.Company = QStringLiteral("SAN ROQUE ELECTRIC COOPERATIVE");
    i.DcrDate = QStringLiteral("12/10/2026");
    i.CreditLimit = creditLimit;
    i.AccountNum = QString::fromLatin1(accountNum);
    return i;
}

}  // namespace

TEST(PayorLookupFor, EachPaymentCodeRunsItsLookUpAndTheWindowsDifferOnlyInTheirDepositCodes) {
    struct Case {
        const char* code;
        const QStringList* deposits;
        PayorLookup expected;
    };
    const Case cases[] = {
        {"CASH TRANS", &kOrDeposits, PayorLookup::None},
        {"DEPOSIT/PARTIAL PAYMENT", &kPrDeposits, PayorLookup::Deposit},
        {"INPATIENT-BILL", &kPrDeposits, PayorLookup::Inpatient},
        {"OPD-BILL", &kOrDeposits, PayorLookup::Outpatient},
        {"COMPANY PAYMENT", &kManualDeposits, PayorLookup::Company},
        {"LUMP SUM (COMPANY)", &kPrDeposits, PayorLookup::Company},
        // "P" is a deposit in the manual and OR windows only; "OT" in the OR only, else an OPD code.
        {"PARTIAL PAYMENT", &kManualDeposits, PayorLookup::Deposit},
        {"PARTIAL PAYMENT", &kPrDeposits, PayorLookup::None},
        {"OTHER CHARGES", &kOrDeposits, PayorLookup::Deposit},
        {"OTHER CHARGES", &kManualDeposits, PayorLookup::Outpatient},
        {"", &kOrDeposits, PayorLookup::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PayorLookupFor(QString::fromLatin1(c.code), *c.deposits), c.expected)
            << c.code << " / " << c.deposits->join(',').toStdString();
}

TEST(TakePatientAccount, TheAccountRowFillsThePayorBlockAndAPersonalPaymentTakesOnlyTheOwnAccount) {
    // With personalOnly off, the row's account is taken as it stands and the question about
    // several companies is not asked. With reportsMissingAccount off, a missing row still gives
    // NotOnFile but no message. The default rules, written {} in the table, do test the account
    // and do report a missing row.
    PatientAccountRules manual;
    manual.personalOnly = false;
    manual.reportsMissingAccount = false;
    PatientAccountRules solvit;
    // Under this rule a bill takes a company's account as well, though the count of companies is
    // still asked for.
    solvit.billsTakeAnyAccount = true;
    struct Case {
        const char* what;
        const char* code;
        const char* rowAccount;  // nullptr: no row on file
        bool severalCompanies;
        const char* picked;
        PatientAccountRules rules;
        AccountTaken outcome;
        const char* accountNum;
        const char* message;  // "" none
        bool asksCount;
    };
    // The message column of the table holds the keys "refusal" and "missing", not the wording;
    // they are exchanged for the real texts after the call.
    const QString refusal = kPersonalPaymentOnly;
    const Case cases[] = {
        {"cash: the hospital number, no count asked", "CASH TRANS", "C001", true, "", {}, AccountTaken::Taken, "000109",
         "", false},
        {"bill, own account", "OPD-BILL", "000109", false, "", {}, AccountTaken::Taken, "000109", "", true},
        {"bill, INDIVIDUAL", "INPATIENT-BILL", "INDIVIDUAL", false, "", {}, AccountTaken::Taken, "INDIVIDUAL", "", true},
        {"bill, a company's account refused", "OPD-BILL", "C001", false, "", {}, AccountTaken::Refused, "", "refusal",
         true},
        {"bill, any account where bills take any", "OPD-BILL", "C001", false, "", solvit, AccountTaken::Taken, "C001",
         "", true},
        {"deposit: the row's account untested", "DEPOSIT/PARTIAL PAYMENT", "C001", false, "", {}, AccountTaken::Taken,
         "C001", "", true},
        {"several companies, own picked", "DEPOSIT/PARTIAL PAYMENT", "C001", true, "INDIVIDUAL", {},
         AccountTaken::Taken, "INDIVIDUAL", "", true},
        {"several companies, a company picked", "COMPANY PAYMENT", "000109", true, "C002", {}, AccountTaken::Refused,
         "", "refusal", true},
        {"manual: the row's account as it stands", "OPD-BILL", "C001", true, "", manual, AccountTaken::Taken, "C001", "",
         false},
        {"no row on file", "OPD-BILL", nullptr, false, "", {}, AccountTaken::NotOnFile, "", "missing", false},
        {"no row on file, said nothing of", "OPD-BILL", nullptr, false, "", manual, AccountTaken::NotOnFile, "", "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableView view = PayorBlock();
        // These are leftovers of an earlier patient. They have to be gone in every case, also when
        // there is no row or the account is refused, or the earlier account would stay on the new
        // payment.
        view.SetText(EntryField::AccountNum, QStringLiteral("PREVIOUS"));
        view.SetText(EntryField::CreditLimit, QStringLiteral("9000.00"));
        std::optional<PatientOtherInfo> info;
        if (c.rowAccount) info = Row(c.rowAccount);
        bool asked = false;
        // The count and the pick are callbacks, so they run only when the payment needs them. The
        // asked flag records whether the count was run: a cash payment skips it, and so do the
        // manual rules and a missing row.
        const PatientAccountRead read = TakePatientAccount(
            view, QStringLiteral("24004"), QString::fromLatin1(c.code), info,
            [&asked, &c] {
                asked = true;
                return c.severalCompanies;
            },
            [&c] { return QString::fromLatin1(c.picked); }, c.rules);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(view.Text(EntryField::AccountNum), QString::fromLatin1(c.accountNum));
        EXPECT_EQ(asked, c.asksCount);
        const QString message = QLatin1String(c.message);
        const QStringList expected = message == QLatin1String("refusal")   ? QStringList{refusal}
                                     : message == QLatin1String("missing") ? QStringList{AccountNotFoundMessage("24004")}
                                                                           : QStringList{};
        EXPECT_EQ(view.messages, expected);
        if (!expected.isEmpty()) EXPECT_EQ(view.lastKind, MessageKind::Alert);
        // What is kept and shown: the row's, or nothing of the previous patient's; a refused
        // account keeps nothing of its patient for the save.
        const bool kept = c.rowAccount && c.outcome != AccountTaken::Refused;
        EXPECT_EQ(read.kept.hospnum, kept ? "000109" : "");
        EXPECT_EQ(read.kept.roomID, kept ? "312" : "");
        // A refusal still leaves the refused row's limit and company name on show, although the
        // account field and the kept details are empty. These two fields are therefore no sign
        // that the account was taken.
        EXPECT_EQ(view.Text(EntryField::CreditLimit), c.rowAccount ? "OPEN" : "");
        EXPECT_EQ(view.Text(EntryField::AccountName), c.rowAccount ? "SAN ROQUE ELECTRIC COOPERATIVE" : "");
    }

    // A limit of 5,000 is shown as 5000.00.
    TableView view = PayorBlock();
    // The count and pick callbacks are passed empty. That works because a cash payment takes the
    // hospital number without asking, as the first case shows; a bill or deposit code here would
    // need real ones.
    TakePatientAccount(view, QStringLiteral("24004"), QStringLiteral("CASH TRANS"), Row("000109", 5000), {}, {}, {});
    EXPECT_EQ(view.Text(EntryField::CreditLimit), "5000.00");
}

TEST(BackToPaymentCode, TheNextNumberTheCodeOpenAndFocusedTheAmountOpenTheBillEmptied) {
    TableView view = PayorBlock();
    // The two fields start disabled and the bill filled, the reverse of the expected end state, so
    // that the expectations fail if the call does nothing.
    view.SetEnabled(EntryField::PaymentCode, false);
    view.SetEnabled(EntryField::GrossAmount, false);
    view.SetText(EntryField::HospitalBill, QStringLiteral("1,701.25"));
    BackToPaymentCode(view, QStringLiteral("PR0000002A"));
    EXPECT_EQ(view.Text(EntryField::Number), "PR0000002A");
    EXPECT_TRUE(view.IsEnabled(EntryField::PaymentCode));
    EXPECT_EQ(view.focus, EntryField::PaymentCode);
    EXPECT_TRUE(view.IsEnabled(EntryField::GrossAmount));
    EXPECT_EQ(view.Text(EntryField::HospitalBill), "");
}

// Leaving the OR window's payor box: a walk-in's line takes its code again; a pharmacy slip
// paid under a name keeps its discounts, where the site's rules say so, under the Vat option
// unless the site keeps a separate VAT series.
TEST(LeavingPayor, AWalkInRetakesTheCodeAndANamedPharmacySlipKeepsItsDiscounts) {
    // Sets the three site properties the cases vary; the rest of Site keeps its defaults.
    auto site = [](const char* code, bool defaultProcess, bool separateVat) {
        session::Site s;
        s.SiteCode = QString::fromLatin1(code);
        s.isAllowedDefaultProcess = defaultProcess;
        s.isSepORVAT = separateVat;
        return s;
    };
    // In the cases, retake needs CASH TRANS, the payor "CASH" and a slip that is not a pharmacy
    // one. A lock needs a named payor and a PH slip, plus a site condition that depends on the
    // code: the default process flag serves for CASH TRANS but is not enough for a bill payment,
    // where site VAP passes without it. The vat result follows lock unless separateVat is set, as
    // in the fifth case, where lock is true and vat false.
    struct Case {
        const char* name;
        const char* code;
        const char* payor;
        const char* slip;
        session::Site site;
        bool retake, lock, vat;
    };
    const Case cases[] = {
        {"walk-in, no slip", "CASH TRANS", "CASH", "", site("DEMO", false, false), true, false, false},
        {"walk-in, an assessment", "CASH TRANS", "CASH", "AS0000012", site("DEMO", true, false), true, false, false},
        {"walk-in, a pharmacy slip", "CASH TRANS", "CASH", "PH0000012", site("DEMO", true, false), false, false, false},
        {"named, pharmacy, default process", "CASH TRANS", "REYES, MARIO P.", "PH0000012", site("DEMO", true, false),
         false, true, true},
        {"named, pharmacy, separate VAT series", "CASH TRANS", "REYES, MARIO P.", "PH0000012", site("DEMO", true, true),
         false, true, false},
        {"named, pharmacy, no default process", "CASH TRANS", "REYES, MARIO P.", "PH0000012", site("DEMO", false, false),
         false, false, false},
        {"named, an assessment", "CASH TRANS", "REYES, MARIO P.", "AS0000012", site("DEMO", true, false), false, false,
         false},
        {"bill payment, pharmacy, VAP", "OPD-BILL", "REYES, MARIO P.", "PH0000012", site("VAP", false, false), false,
         true, true},
        {"bill payment, pharmacy, default process only", "OPD-BILL", "REYES, MARIO P.", "PH0000012",
         site("DEMO", true, false), false, false, false},
        {"bill payment, payor CASH", "OPD-BILL", "CASH", "", site("DEMO", true, false), false, false, false},
    };
    for (const Case& c : cases) {
        const PayorLeaving out = LeavingPayor(QString::fromLatin1(c.code), QString::fromLatin1(c.payor),
                                              QString::fromLatin1(c.slip), c.site);
        EXPECT_EQ(out.retakeTransCode, c.retake) << c.name;
        EXPECT_EQ(out.lockPharmacyDiscounts, c.lock) << c.name;
        EXPECT_EQ(out.vatOption, c.vat) << c.name;
    }
}

// A step that changes a line's discount, the temporary receipts applied 250.50: refused only
// where the discount rose and leaves them above what the charges (after check and card) leave;
// a discount that fell is taken even on a receipt already above its charges.
TEST(DiscountStepRefusal, OnlyADiscountThatRoseAboveWhatTheReceiptsNeedIsRefused) {
    // Charges of 170.10 are below the 250.50 applied, so the first case is refused, while charges
    // of exactly 250.50 are enough. In the third, 550.50 less a check of 400.00 leaves 150.50,
    // again too little. The fourth also leaves 150.50, but its discount fell from 680.40 to
    // 600.00, and the fifth's did not change, so both are taken.
    struct Case {
        const char* before;
        const char* after;
        const char* charges;  // with the new discount
        const char* check;
        const char* said;     // "" when taken
    } const cases[] = {
        {"0.00", "680.40", "170.10", "",
         "The temporary receipts applied would come to 250.50, more than the Total Amount Of Charges of 170.10. The "
         "discount was not taken."},
        {"0.00", "600.00", "250.50", "", ""},
        {"0.00", "300.00", "550.50", "400.00",
         "The temporary receipts applied would come to 250.50, more than the 150.50 the Total Amount Of Charges of "
         "550.50 leaves after check and card. The discount was not taken."},
        {"680.40", "600.00", "250.50", "100.00", ""},
        {"680.40", "680.40", "170.10", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " to " + c.after);
        // The two discounts are handed over as parsed amounts and the other figures as texts. The
        // empty last text is the card amount, which then counts as nothing.
        const std::optional<QString> said =
            DiscountStepRefusal(ParseAmount(QLatin1String(c.before)), ParseAmount(QLatin1String(c.after)),
                                QStringLiteral("250.50"), QLatin1String(c.charges), QLatin1String(c.check), QString());
        EXPECT_EQ(said.value_or(QString()).toStdString(), c.said);
    }
}
