// The session's lifetime (the current one, nested ones) and the site's named questions.

#include "session/Session.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Scope drives this test: constructing a Session makes it current and destroying it brings back
// the one before, so the nested braces must stay. The first and last checks also need no other
// Session to be alive around the test.
TEST(Session, TheLatestIsCurrentAndTheOneBeforeReturnsWhenItEnds) {
    EXPECT_FALSE(session::HasCurrent());
    {
        session::Session outer;
        outer.ShiftNum = QStringLiteral("1");
        ASSERT_TRUE(session::HasCurrent());
        EXPECT_EQ(&session::Current(), &outer);
        {
            session::Session inner;
            EXPECT_EQ(&session::Current(), &inner);
            EXPECT_TRUE(session::Current().ShiftNum.isEmpty());  // a fresh state
        }
        // The address shows that the same object is current again, and the shift number "1" that
        // the inner session left its state alone.
        EXPECT_EQ(&session::Current(), &outer);
        EXPECT_EQ(session::Current().ShiftNum, QStringLiteral("1"));
    }
    EXPECT_FALSE(session::HasCurrent());
}

session::Site SiteOf(const char* code, bool defaultProcess = false) {
    session::Site site;
    site.SiteCode = QString::fromLatin1(code);
    site.isAllowedDefaultProcess = defaultProcess;
    return site;
}

TEST(Site, EachRuleAnswersForItsSitesOnly) {
    struct Rule {
        const char* name;
        // Holds a pointer to a const member function; calling it with a Site runs that member on
        // the site.
        std::function<bool(const session::Site&)> ask;
        std::vector<const char*> sites;
    };
    const std::vector<Rule> rules = {
        {"new assessment mode", &session::Site::IsNewAssessmentMode, {"SUNE", "RAVIN", "VAP"}},
        {"doctor refunds", &session::Site::AllowsDoctorRefunds, {"WENTAF", "GARPU"}},
        {"own hospital-bill procedure", &session::Site::HasOwnHospitalBillProcedure, {"VAP"}},
        {"report export", &session::Site::OffersReportExport, {"RAVIN", "SUNE"}},
        {"bank code in the receipt header", &session::Site::EndsReceiptHeaderWithBankCode, {"KAPO"}},
        {"cut-off change", &session::Site::AllowsCutOffChange, {"LURE", "GARPU", "PUXA"}},
        {"item ID on print lines", &session::Site::PrintsReceiptItemID, {"Q4TO"}},
        {"receipt document by payment", &session::Site::ChoosesReceiptDocumentByPayment, {"YUT"}},
    };
    // A code added to a rule must be added here too, or it is never asked. "DEMO" and the empty
    // code belong to no rule, while "sune" and "vap " require an exact match in case and spacing.
    const char* everySite[] = {"SUNE", "RAVIN", "VAP", "WENTAF", "GARPU", "KAPO", "LURE", "PUXA",
                               "Q4TO", "YUT", "DEMO", "", "sune", "vap "};
    for (const Rule& rule : rules) {
        for (const char* code : everySite) {
            bool expected = false;
            // QLatin1String compares the characters; bare const char* operands would compare
            // addresses. One match keeps expected true: "VAP" matches the first rule's third code.
            for (const char* s : rule.sites) expected = expected || QLatin1String(s) == QLatin1String(code);
            EXPECT_EQ(rule.ask(SiteOf(code)), expected) << rule.name << " at \"" << code << '"';
        }
    }
}

TEST(Site, TheDefaultProcessSwitchesOnTheNewAssessmentModeAnywhere) {
    EXPECT_TRUE(SiteOf("DEMO", true).IsNewAssessmentMode());
    EXPECT_TRUE(SiteOf("", true).IsNewAssessmentMode());
    // With the flag off the same code answers false, so the flag alone made the difference above.
    EXPECT_FALSE(SiteOf("DEMO", false).IsNewAssessmentMode());
    // Only that question: the other site rules stay with their codes.
    EXPECT_FALSE(SiteOf("DEMO", true).OffersReportExport());
    EXPECT_FALSE(SiteOf("DEMO", true).HasOwnHospitalBillProcedure());
}

}  // namespace
