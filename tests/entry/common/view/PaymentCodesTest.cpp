/*
 * Checks which boxes a payment code opens, closes and fills in the OR and the temporary receipt
 * windows. A set-up is an ordered list of field steps, and two helpers reduce it to the last
 * enabled state and the last text of one field, since a later step overrides an earlier one. An
 * empty optional means that no step sets that side of the field, which keeps a box left alone
 * apart from one closed or emptied. The OR set-ups also take a session::Site and vary with its
 * code and lump-sum flag, while the temporary ones depend on the entry alone.
 */
#include "entry/common/view/PaymentCodes.h"

#include <gtest/gtest.h>

using namespace entry;

namespace {

// The last enabled state a set-up gives a field; nullopt when it leaves it alone.
std::optional<bool> EnabledOf(const PaymentCodeSetup& s, CodeField f) {
    std::optional<bool> out;
    // st.enabled is tested for holding a value, not for being true, so a step that closes the
    // field counts as well.
    for (const FieldStep& st : s.steps)
        if (st.field == f && st.enabled) out = st.enabled;
    return out;
}

}  // namespace

TEST(PaymentCodes, EntriesKeysAndUnknownCodes) {
    session::Site demo;
    demo.SiteCode = "DEMO";
    EXPECT_EQ(PaymentCodeEntries(demo).size(), 7);
    session::Site wentaf;
    wentaf.SiteCode = "WENTAF";
    ASSERT_EQ(PaymentCodeEntries(wentaf).size(), 8);
    // WENTAF has one entry more than DEMO's seven, and it stands last, behind the positions 0 to 5
    // that the keys below point to.
    EXPECT_EQ(PaymentCodeEntries(wentaf).last(), "OTHER CHARGES PAYMENT");

    const QString keys = "CDPIOV";
    for (int i = 0; i < keys.size(); ++i) EXPECT_EQ(PaymentCodeIndexForKey(keys[i]), i);
    // -1 means that no entry belongs to the key, so it must be ruled out before the result is used
    // as an index. L has none although a lump-sum entry exists.
    EXPECT_EQ(PaymentCodeIndexForKey('L'), -1);
    // Case is not folded: a small c finds nothing where C gives 0.
    EXPECT_EQ(PaymentCodeIndexForKey('c'), -1);

    const PaymentCodeSetup unknown = SetupForPaymentCode("XX SOMETHING", demo);
    EXPECT_FALSE(unknown.known);
    // The code is still cut from the entry's first two letters when the entry is unknown, so known
    // is what tells the two cases apart, not an empty code.
    EXPECT_EQ(unknown.code, "XX");
    EXPECT_TRUE(unknown.steps.empty());
}

TEST(PaymentCodes, LumpSumFollowsItsFlagAndOtherChargesIsADeposit) {
    session::Site site;
    // Runs both values because the flag drives the two boxes together: Next and the transaction
    // code are open with it and closed without it.
    for (bool separate : {false, true}) {
        site.isAllowLumpsumSeparate = separate;
        const PaymentCodeSetup s = SetupForPaymentCode("LUMP SUM (COMPANY)", site);
        EXPECT_EQ(EnabledOf(s, CodeField::Next), separate);
        EXPECT_EQ(EnabledOf(s, CodeField::TransCode), separate);
    }
    site.SiteCode = "WENTAF";
    const PaymentCodeSetup other = SetupForPaymentCode("OTHER CHARGES PAYMENT", site);
    const PaymentCodeSetup deposit = SetupForPaymentCode("DEPOSIT", site);
    EXPECT_EQ(other.steps.size(), deposit.steps.size());
    // Compared position by position, since the order of steps decides which one wins for a field.
    // The code and the tab are not compared.
    for (std::size_t i = 0; i < other.steps.size(); ++i) {
        EXPECT_EQ(other.steps[i].field, deposit.steps[i].field);
        EXPECT_EQ(other.steps[i].enabled, deposit.steps[i].enabled);
        EXPECT_EQ(other.steps[i].text, deposit.steps[i].text);
    }
    // Site rules of the cash code.
    site.SiteCode = "FOLU";
    EXPECT_EQ(EnabledOf(SetupForPaymentCode("CASH TRANS", site), CodeField::WTax), true);
    site.SiteCode = "GARPU";
    // Each site rule opens its own box: FOLU opens the withholding tax, while GARPU opens the
    // quantity and keeps the tax closed.
    EXPECT_EQ(EnabledOf(SetupForPaymentCode("CASH TRANS", site), CodeField::Qty), true);
    EXPECT_EQ(EnabledOf(SetupForPaymentCode("CASH TRANS", site), CodeField::WTax), false);
}

namespace {

// The last text a set-up gives a field; nullopt when it leaves the text alone.
std::optional<QString> TextOf(const PaymentCodeSetup& s, CodeField f) {
    std::optional<QString> out;
    // A step that empties a box carries a text, the empty one, so the result is then "" and not
    // nullopt.
    for (const FieldStep& st : s.steps)
        if (st.field == f && st.text) out = st.text;
    return out;
}

}  // namespace

TEST(TemporaryPaymentCodes, EachCodeSetsUpItsFields) {
    // Deposit and partial payment share one entry here, which makes six entries.
    EXPECT_EQ(TemporaryPaymentCodeEntries(),
              QStringList({"CASH TRANS", "DEPOSIT/PARTIAL PAYMENT", "INPATIENT-BILL", "OPD-BILL", "COMPANY PAYMENT",
                           "LUMP SUM (COMPANY)"}));
    using F = CodeField;
    const std::optional<bool> same;  // left as it was
    struct Case {
        QString entry;
        std::vector<std::pair<F, std::optional<bool>>> enabled;
        // Plain strings, so unlike the enabled list this one cannot state that a text is left
        // alone; a field whose text is not checked is simply not listed, as in the OPD-BILL row.
        std::vector<std::pair<F, QString>> texts;
    };
    const Case cases[] = {
        {"CASH TRANS",
         {{F::IDNum, false}, {F::AccountNum, false}, {F::PatientName, true}, {F::ChargeSlip, true},
          {F::AccountCode, true}, {F::TransCode, true}, {F::ItemCode, true}, {F::GrossAmount, same},
          {F::Discounts, true}, {F::DiscountClass, same}, {F::TotalDiscount, true}, {F::Next, true}},
         {{F::IDNum, "CASH"}, {F::PatientName, "CASH"}, {F::TransCode, ""}, {F::AdmissionLabel, "Admission No."}}},
        {"DEPOSIT/PARTIAL PAYMENT",
         {{F::IDNum, true}, {F::AccountNum, true}, {F::PatientName, false}, {F::ChargeSlip, false},
          {F::AccountCode, false}, {F::TransCode, false}, {F::ItemCode, false}, {F::Discounts, false},
          {F::DiscountClass, false}, {F::TotalDiscount, false}, {F::Next, false}},
         {{F::IDNum, ""}, {F::AccountNum, ""}, {F::ChargeSlip, ""}, {F::AccountCode, ""}, {F::Particulars, ""}}},
        {"INPATIENT-BILL",
         {{F::IDNum, true}, {F::AccountNum, true}, {F::PatientName, true}, {F::ChargeSlip, true},
          {F::AccountCode, true}, {F::TransCode, true}, {F::ItemCode, false}, {F::GrossAmount, same},
          {F::Discounts, false}, {F::Next, true}},
         {{F::IDNum, ""}, {F::AccountNum, ""}}},
        {"OPD-BILL",
         {{F::AccountNum, true}, {F::Discounts, false}, {F::DiscountClass, false}, {F::TotalDiscount, false},
          {F::Next, true}},
         {}},
        {"COMPANY PAYMENT",
         {{F::IDNum, true}, {F::AccountNum, same}, {F::PatientName, true}, {F::ChargeSlip, true},
          {F::TransCode, false}, {F::ItemCode, false}, {F::GrossAmount, true}, {F::Discounts, true},
          {F::DiscountClass, true}, {F::Next, true}},
         {{F::AdmissionLabel, "Company Code"}, {F::ChargeSlipLabel, "Admission No."}}},
        {"LUMP SUM (COMPANY)",
         {{F::IDNum, true}, {F::AccountNum, true}, {F::PatientName, false}, {F::ChargeSlip, false},
          {F::AccountCode, true}, {F::TransCode, false}, {F::GrossAmount, true}, {F::Discounts, false},
          {F::Next, false}},
         {{F::Particulars, "VARIOUS PATIENTS"}, {F::AdmissionLabel, "Company Code"}, {F::ChargeSlipLabel, "Charge Slip"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        const PaymentCodeSetup s = SetupForTemporaryPaymentCode(c.entry);
        ASSERT_TRUE(s.known);
        EXPECT_EQ(s.code, c.entry.left(2));
        EXPECT_FALSE(s.tab.has_value());  // the window keeps its tab
        for (const auto& [field, on] : c.enabled) EXPECT_EQ(EnabledOf(s, field), on) << int(field);
        // A field that no step writes to gives nullopt, which does not equal "", so an expected
        // empty text passes only if the set-up really clears the box.
        for (const auto& [field, text] : c.texts) EXPECT_EQ(TextOf(s, field), text) << int(field);
        // No withholding or quantity box in this window.
        EXPECT_FALSE(EnabledOf(s, F::WTax).has_value());
        EXPECT_FALSE(EnabledOf(s, F::Qty).has_value());
    }
    // Only the joined entry is known to this window; the partial payment's name by itself is not
    // matched to it.
    EXPECT_FALSE(SetupForTemporaryPaymentCode("PARTIAL PAYMENT").known);
}

TEST(TemporaryPaymentCodes, DifferFromTheOrWindowWhereTheWindowsDiffer) {
    session::Site demo;
    demo.SiteCode = "DEMO";
    using F = CodeField;
    // The two lambdas put the same entry through each window's set-up, so a difference between
    // paired checks comes from the window and not from the entry.
    const auto pr = [](const char* e) { return SetupForTemporaryPaymentCode(e); };
    const auto orw = [&demo](const char* e) { return SetupForPaymentCode(e, demo); };
    // Cash: the OR opens the hospital number and shows the item tab; the PR does neither.
    EXPECT_EQ(EnabledOf(orw("CASH TRANS"), F::AccountNum), true);
    // The OR set-up names a tab to show, whereas the temporary set-ups leave it empty.
    EXPECT_EQ(orw("CASH TRANS").tab, 1);
    EXPECT_EQ(EnabledOf(pr("CASH TRANS"), F::AccountNum), false);
    // Bills: the OR closes the account number and gives the OPD bill discounts.
    EXPECT_EQ(EnabledOf(orw("OPD-BILL"), F::AccountNum), false);
    EXPECT_EQ(EnabledOf(orw("OPD-BILL"), F::Discounts), true);
    EXPECT_EQ(EnabledOf(pr("OPD-BILL"), F::Discounts), false);
    // Lump sum: the OR leaves the payor open.
    EXPECT_EQ(EnabledOf(orw("LUMP SUM (COMPANY)"), F::PatientName), true);
    EXPECT_EQ(EnabledOf(pr("LUMP SUM (COMPANY)"), F::PatientName), false);
}
