/*
 * Checks how payment codes are listed, found by key letter and turned into field set-ups.
 * SetupForPaymentCode takes the chosen text and a site and returns an ordered list of steps. The
 * tests reduce that list to one field's final enabled state, or compare two lists step by step.
 */
#include "entry/common/PaymentCodes.h"

#include <gtest/gtest.h>

using namespace entry;

namespace {

// The last enabled state a set-up gives a field; nullopt when it leaves it alone.
std::optional<bool> EnabledOf(const PaymentCodeSetup& s, CodeField f) {
    // A step's enabled is itself optional, so the condition asks whether the step sets a state,
    // not whether that state is true. A later step overrides an earlier one: true, then false,
    // gives false.
    std::optional<bool> out;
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
    EXPECT_EQ(PaymentCodeEntries(wentaf).last(), "OTHER CHARGES PAYMENT");

    const QString keys = "CDPIOV";
    // A letter's place in the string is its expected index: C gives 0 and V gives 5. Case counts,
    // as the small c below gives -1.
    for (int i = 0; i < keys.size(); ++i) EXPECT_EQ(PaymentCodeIndexForKey(keys[i]), i);
    EXPECT_EQ(PaymentCodeIndexForKey('L'), -1);
    EXPECT_EQ(PaymentCodeIndexForKey('c'), -1);

    const PaymentCodeSetup unknown = SetupForPaymentCode("XX SOMETHING", demo);
    EXPECT_FALSE(unknown.known);
    EXPECT_EQ(unknown.code, "XX");
    EXPECT_TRUE(unknown.steps.empty());
}

TEST(PaymentCodes, LumpSumFollowsItsFlagAndOtherChargesIsADeposit) {
    session::Site site;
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
    for (std::size_t i = 0; i < other.steps.size(); ++i) {
        EXPECT_EQ(other.steps[i].field, deposit.steps[i].field);
        EXPECT_EQ(other.steps[i].enabled, deposit.steps[i].enabled);
        EXPECT_EQ(other.steps[i].text, deposit.steps[i].text);
    }
    // Site rules of the cash code.
    site.SiteCode = "FOLU";
    EXPECT_EQ(EnabledOf(SetupForPaymentCode("CASH TRANS", site), CodeField::WTax), true);
    site.SiteCode = "GARPU";
    EXPECT_EQ(EnabledOf(SetupForPaymentCode("CASH TRANS", site), CodeField::Qty), true);
    // Expecting false and not nullopt means the set-up must switch the field off, not merely leave
    // it alone.
    EXPECT_EQ(EnabledOf(SetupForPaymentCode("CASH TRANS", site), CodeField::WTax), false);
}
