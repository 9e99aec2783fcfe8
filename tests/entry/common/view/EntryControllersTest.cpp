/*
 * Runs the entry screens' field names, payment code set-up, Enter order and tender checks against
 * a TableView in place of a window. A screen profile decides which fields the view gets; the tests
 * put texts in, call a controller as if a box had been entered or left, and read back texts,
 * enabled states, the tab and messages. The controllers write their results into the view, so
 * within one test a later step works on what the earlier ones left there.
 */
#include "entry/common/view/EntryControllers.h"
#include "../TableView.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace entry;

using entrytest::TableView;

namespace {

// Every field a screen of the profile has.
std::set<EntryField> FieldsOf(const EntryScreenProfile& p) {
    std::set<EntryField> out;
    // Walks the enum by number, so it relies on the values running on without gaps from 0; a field
    // declared after TotalPayment is not in the set.
    for (int i = 0; i <= static_cast<int>(EntryField::TotalPayment); ++i) {
        const auto f = static_cast<EntryField>(i);
        // A field the profile lacks is kept out of the view, so a controller that writes to it
        // makes the test fail.
        if (f == EntryField::WTax && !p.withholdingTax) continue;
        if (f == EntryField::Qty && !p.quantity) continue;
        if (f == EntryField::TRAmount && !p.temporaryReceipts) continue;
        out.insert(f);
    }
    return out;
}

session::Site DemoSite() {
    session::Site s;
    s.SiteCode = QStringLiteral("DEMO");
    return s;
}

}  // namespace

TEST(EntryFields, NamesAndCodeFieldsMatchTheScreensControls) {
    // The upper bound has to be the last field: one declared after SlipButton would go unchecked.
    // Going from field to name and back also shows that no two fields share a name, as the second
    // would come back as the first.
    for (int i = 0; i <= static_cast<int>(EntryField::SlipButton); ++i) {
        const auto f = static_cast<EntryField>(i);
        ASSERT_FALSE(FieldName(f).isEmpty()) << i;
        EXPECT_EQ(FieldNamed(FieldName(f)), f) << i;
    }
    // A control that is no field gives no value at all, not some default field.
    EXPECT_EQ(FieldNamed("cmdSave"), std::nullopt);
    EXPECT_EQ(FieldName(FieldOfCode(CodeField::AccountNumLabel)), "lblAccountNum");
    EXPECT_EQ(FieldName(FieldOfCode(CodeField::TotalAmount)), "txtTotalAmount");
}

// For the OR, the temporary-receipt and the manual-receipt profiles, each code: the fields enabled, the presets,
// the tab of the lines and where Enter in the code list goes.
TEST(PaymentCodeController, EachCodeOfEachProfileSetsUpTheScreenAndSendsEnterOn) {
    using F = EntryField;
    // Only the fields listed in `enabled` and `texts` are looked at; the others may be in any
    // state. An empty `tab` means that the set-up must not choose one.
    struct Case {
        const char* profile;
        const char* entry;
        std::vector<std::pair<F, bool>> enabled;
        std::vector<std::pair<F, QString>> texts;
        std::optional<int> tab;
        std::optional<F> enterGoesTo;
    };
    // Where Enter goes follows from what the code closes. CASH TRANS closes IDNum in every
    // profile; the OR leaves AccountNum open, so Enter lands there, while PR closes that too and
    // Enter goes on to PatientName.
    const Case cases[] = {
        {"OR", "CASH TRANS",
         {{F::IDNum, false}, {F::AccountNum, true}, {F::PatientName, true}, {F::WTax, false}, {F::Next, true}},
         {{F::IDNum, "CASH"}, {F::PatientName, "CASH"}, {F::AccountNumLabel, "Hosp.No."}},
         1, F::AccountNum},
        {"PR", "CASH TRANS",
         {{F::IDNum, false}, {F::AccountNum, false}, {F::PatientName, true}, {F::Next, true}},
         {{F::IDNum, "CASH"}, {F::PatientName, "CASH"}},
         std::nullopt, F::PatientName},
        {"OR", "DEPOSIT/PARTIAL PAYMENT",
         {{F::IDNum, true}, {F::PatientName, false}, {F::ChargeSlip, false}, {F::Next, false}},
         {{F::IDNum, ""}},
         0, F::IDNum},
        {"PR", "DEPOSIT/PARTIAL PAYMENT",
         {{F::IDNum, true}, {F::PatientName, false}, {F::ChargeSlip, false}, {F::Next, false}},
         {{F::IDNum, ""}, {F::AccountNum, ""}},
         std::nullopt, F::IDNum},
        {"PR", "OPD-BILL",
         {{F::AccountNum, true}, {F::Discounts, false}, {F::TotalDiscount, false}, {F::Next, true}},
         {},
         std::nullopt, F::IDNum},
        {"PR", "LUMP SUM (COMPANY)",
         {{F::IDNum, true}, {F::PatientName, false}, {F::TransCode, false}, {F::Next, false}},
         {{F::Particulars, "VARIOUS PATIENTS"}, {F::AdmissionLabel, "Company Code"}},
         std::nullopt, F::IDNum},
        {"manual", "CASH TRANS",
         {{F::IDNum, false}, {F::AccountNum, false}, {F::PatientName, true}, {F::WTax, false}, {F::ItemCode, true},
          {F::Next, true}},
         {{F::IDNum, "CASH"}, {F::PatientName, "CASH"}},
         std::nullopt, F::PatientName},
        {"manual", "PARTIAL PAYMENT",
         {{F::IDNum, true}, {F::AccountNum, true}, {F::PatientName, false}, {F::ChargeSlip, false}, {F::Next, false}},
         {{F::IDNum, ""}, {F::Particulars, ""}},
         std::nullopt, F::IDNum},
        {"manual", "COMPANY PAYMENT",
         {{F::WTax, true}, {F::GrossAmount, true}, {F::TransCode, false}, {F::Discounts, true}},
         {{F::AdmissionLabel, "Company Code"}, {F::ChargeSlipLabel, "Admission No."}},
         std::nullopt, F::IDNum},
        {"manual", "LUMP SUM (COMPANY)",
         {{F::PatientName, false}, {F::ChargeSlip, false}, {F::WTax, false}, {F::Next, false}},
         {{F::Particulars, "VARIOUS PATIENTS"}, {F::ChargeSlipLabel, "Charge Slip"}},
         std::nullopt, F::IDNum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.entry);
        const QLatin1String name(c.profile);
        // Any name other than OR and PR takes the manual screen's profile.
        const EntryScreenProfile profile = name == QLatin1String("OR")   ? OrScreenProfile(DemoSite())
                                           : name == QLatin1String("PR") ? TemporaryScreenProfile()
                                                                         : ManualScreenProfile();
        // A new view for each case, so presets and closed fields of one code can't pass for the
        // work of the next.
        TableView view(FieldsOf(profile));
        PaymentCodeController codes(view, profile);
        const PaymentCodeSetup setup = codes.Choose(QLatin1String(c.entry));
        // An unknown code sets nothing up, so the checks below would have no meaning; the
        // assertion ends the test here.
        ASSERT_TRUE(setup.known);
        // The code is the first two characters of the list entry: "CASH TRANS" gives "CA",
        // "OPD-BILL" gives "OP".
        EXPECT_EQ(setup.code, QLatin1String(c.entry).left(2));
        for (const auto& [field, on] : c.enabled)
            EXPECT_EQ(view.IsEnabled(field), on) << FieldName(field).toStdString();
        for (const auto& [field, text] : c.texts) EXPECT_EQ(view.Text(field), text) << FieldName(field).toStdString();
        EXPECT_EQ(view.tab, c.tab);
        // Asked for after Choose, since the target depends on the fields that the set-up left
        // open.
        EXPECT_EQ(codes.EnterTarget(), c.enterGoesTo);
    }
}

TEST(PaymentCodeController, UnknownEntriesAndMissingFieldsAreLeftAlone) {
    const EntryScreenProfile pr = TemporaryScreenProfile();
    TableView view(FieldsOf(pr));
    // Typed in beforehand so that a set-up that wrongly ran would show as a changed text.
    view.SetText(EntryField::IDNum, "12345");
    PaymentCodeController codes(view, pr);
    // An entry of the OR's list only: nothing set up.
    EXPECT_FALSE(codes.Choose("VAT SALES").known);
    EXPECT_EQ(view.Text(EntryField::IDNum), "12345");

    // The OR's cash set-up on a screen without the withholding and quantity boxes: those steps
    // are passed over (TableView fails the test on a write to a field it lacks).
    PaymentCodeController::Apply(view, SetupForPaymentCode("CASH TRANS", DemoSite()));
    // The 12345 is replaced, so passing over the missing boxes does not stop the steps for those
    // the screen has.
    EXPECT_EQ(view.Text(EntryField::IDNum), "CASH");

    // Enter skips the fields the screen hides, closes or only shows, and stops at a control no
    // controller knows (the window's own tab order then decides).
    EntryScreenProfile odd = pr;
    // From the code list, txtIDNum is hidden and txtAccountName only shown, so txtAccountNum is
    // the first stop. Once that is closed too, the search meets optNone, which names no field, and
    // ends with no value: txtPatientName behind it is not reached.
    odd.tabOrder = {"cboPaymentCode", "txtIDNum", "txtAccountName", "txtAccountNum", "optNone", "txtPatientName"};
    odd.shownOnlyBoxes = {"txtAccountName"};
    TableView hidden(FieldsOf(odd));
    hidden.SetVisible(EntryField::IDNum, false);
    EXPECT_EQ(NextFieldAfter(hidden, odd, EntryField::PaymentCode), EntryField::AccountNum);
    hidden.SetEnabled(EntryField::AccountNum, false);
    EXPECT_EQ(NextFieldAfter(hidden, odd, EntryField::PaymentCode), std::nullopt);
    EXPECT_EQ(NextFieldAfter(hidden, pr, EntryField::CashTendered), std::nullopt);  // Save is next
    // The OR's Change only shows the change: Save is next there too.
    EXPECT_EQ(NextFieldAfter(hidden, OrScreenProfile(DemoSite()), EntryField::CashTendered), std::nullopt);
}

TEST(TenderController, ProposesChecksAndGivesTheChangeByEachWindowsRules) {
    using F = EntryField;
    // With orRules the cash proposal takes check and card off the total and replaces a typed
    // amount; with prRules it does neither.
    const TenderRules orRules{true, true};
    const TenderRules prRules{false, false};
    const EntryScreenProfile orProfile = OrScreenProfile(DemoSite());
    const EntryScreenProfile prProfile = TemporaryScreenProfile();

    // The cash amount proposed.
    struct Proposal {
        const char* name;
        TenderRules rules;
        QString typedCash;
        QString expected;
    };
    // 1,000.00 less 200.00 and 300.00 leaves 500.00. A proposal is written without the thousands
    // comma, as "1000.00", and a kept amount stays as typed, "50" and not "50.00".
    const Proposal proposals[] = {
        {"OR: total less check and card", orRules, "", "500.00"},
        {"OR: a typed amount is replaced", orRules, "50", "500.00"},
        {"PR: the whole total", prRules, "", "1000.00"},
        {"PR: a typed amount is kept", prRules, "50", "50"},
    };
    for (const Proposal& p : proposals) {
        SCOPED_TRACE(p.name);
        // Both rules run on the OR's fields, so a difference in the result comes from the rules
        // alone.
        TableView view(FieldsOf(orProfile));
        view.SetText(F::TotalAmount, "1,000.00");
        view.SetText(F::CheckAmount, "200.00");
        view.SetText(F::CardAmount, "300.00");
        view.SetText(F::CashAmount, p.typedCash);
        TenderController(view, p.rules).CashAmountEntered();
        EXPECT_EQ(view.Text(F::CashAmount), p.expected);
    }

    // The cash tendered proposed: the cash amount, also where temporary receipts are applied
    // (their money was tendered when they were paid).
    TableView orView(FieldsOf(orProfile));
    orView.SetText(F::CashAmount, "750.00");
    // More than the cash amount, so taking the receipts off the proposal would show: 750.00 less
    // 800.00 would leave nothing to tender.
    orView.SetText(F::TRAmount, "800.00");
    TenderController(orView, orRules).CashTenderedEntered();
    EXPECT_EQ(orView.Text(F::CashTendered), "750.00");
    TableView prView(FieldsOf(prProfile));
    prView.SetText(F::CashAmount, "750.00");
    // This controller and its view serve the rest of the test: the 750.00 in CashAmount is what
    // the tendered amounts below are measured against.
    TenderController prTender(prView, prRules);
    prTender.CashTenderedEntered();
    EXPECT_EQ(prView.Text(F::CashTendered), "750.00");

    // Cash 750.00, tendered 1,000.00: change 250.00. Tendered below the cash: refused.
    prView.SetText(F::CashTendered, "1000");
    EXPECT_EQ(prTender.CashTenderedLeft(), rt::Currency::FromCents(25000));
    EXPECT_EQ(prView.Text(F::CashTendered), "1,000.00");
    prView.SetText(F::CashTendered, "700");
    // A refusal gives no value, which keeps it apart from a change of zero.
    EXPECT_EQ(prTender.CashTenderedLeft(), std::nullopt);
    // The whole list is compared, so this also shows that the accepted 1,000.00 gave no message.
    EXPECT_EQ(prView.messages, QStringList{"Cash Tendered must not be lesser than the Cash Amount."});
    EXPECT_EQ(prView.lastKind, MessageKind::Exclamation);

    // Check and card amounts: blank passes, a number is shown in display form, text refused.
    prView.SetText(F::CheckAmount, "");
    EXPECT_TRUE(prTender.AmountLeft(F::CheckAmount));
    prView.SetText(F::CardAmount, "1500");
    EXPECT_TRUE(prTender.AmountLeft(F::CardAmount));
    EXPECT_EQ(prView.Text(F::CardAmount), "1,500.00");
    prView.SetText(F::CheckAmount, "ABC");
    EXPECT_FALSE(prTender.AmountLeft(F::CheckAmount));
    // The list is not emptied in between: one message is from the 700 tendered, one from "ABC",
    // and the blank and the 1500 added none.
    EXPECT_EQ(prView.messages.size(), 2);
}
