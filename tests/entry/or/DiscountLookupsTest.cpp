// The discount look-ups on the demo hospital: class rates, social-service rates, senior
// eligibility, the pharmacy assessment's discount type and the assessment's patient, with
// the statements checked as sent.

#include "entry/common/discounts/DiscountLookups.h"
#include "entry/common/lines/OrColumnMaps.h"
#include "platform/db/StatementLog.h"
#include "support/DemoDatabase.h"

#include <gtest/gtest.h>

namespace {

// Each test runs on its own instance of this fixture, so rows a test inserts and the log it opens
// belong to that test's body. The tests compare both the look-ups' answers and the exact SQL text
// they send, so even a changed space or letter case in a statement fails them.
class DiscountLookupsTest : public support::DemoDatabaseTest {
protected:
    // Set by a member initializer, which runs after the base class is constructed, so demo_
    // already exists and the connection is open before a test body starts.
    db::Connection db_ = demo_.Open();

    // Only the department and item code are filled in; every other field keeps its default, so a
    // look-up tested with these lines can depend on nothing else. The texts must be Latin-1.
    static entry::ItemLine Item(const char* dept, const char* code) {
        entry::ItemLine i;
        i.DeptCode = QString::fromLatin1(dept);
        i.ItemCode = QString::fromLatin1(code);
        return i;
    }
    // An item grid holding these items, in order.
    static std::unique_ptr<entry::ItemLineModel> Items(std::initializer_list<entry::ItemLine> items) {
        auto m = std::make_unique<entry::ItemLineModel>(entry::OrItemColumns(false, false));
        int r = 0;
        for (const entry::ItemLine& i : items) {
            if (r > 0) m->appendLine();
            m->setLine(r++, i);
        }
        return m;
    }
};

}  // namespace

TEST_F(DiscountLookupsTest, TheClassPercentComesFromTheLastItemWithARate) {
    // Employee discount: laboratory 10 % (15 % for out-patients), special items 50 %; X-ray
    // 10 % (no out-patient rate); cranial CT is a special item at 25 %.
    struct Case {
        std::vector<entry::ItemLine> items;
        bool inPatient;
        const char* expected;  // "" for no percent
    };
    // The rows pin the order rule: CBC then CXR-PA gives 10, not CBC's out-patient 15, because the
    // later rate replaces the earlier. CBC then US-WAB stays at 10, because an item without a rate
    // does not clear the one already found.
    const Case cases[] = {
        {{Item("CT", "CT-CRP"), Item("LB", "CBC")}, false, "15"},
        {{Item("CT", "CT-CRP"), Item("LB", "CBC")}, true, "10"},
        {{Item("LB", "CBC"), Item("XR", "CXR-PA")}, false, "10"},   // no out-patient rate: the rate
        {{Item("LB", "CBC"), Item("CT", "CT-CRP")}, false, "25"},   // special
        {{Item("LB", "LIPID")}, true, "50"},                        // special in-patient too
        {{Item("LB", "CBC"), Item("US", "US-WAB")}, true, "10"},    // no ED rate for ultrasound
        {{Item("US", "US-WAB")}, true, ""},
        {{Item("PH", "PARA500")}, true, ""},                        // not in the exam listing
    };
    for (const Case& c : cases) {
        // The label names only the first item and the patient flag, so the two out-patient rows
        // starting with CBC read alike; the expected 10 or 25 tells them apart.
        SCOPED_TRACE(testing::Message() << c.items.front().ItemCode.toStdString() << " in " << c.inPatient);
        // The grid is filled by hand here because Items() takes an initializer list, which a
        // vector cannot be passed as.
        auto items = std::make_unique<entry::ItemLineModel>(entry::OrItemColumns(false, false));
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            if (i > 0) items->appendLine();
            items->setLine(static_cast<int>(i), c.items[i]);
        }
        const auto percent = entry::LookUpClassPercent(db_, QStringLiteral("ED"), *items, c.inPatient);
        EXPECT_EQ(percent.value_or(QString()), c.expected);
        // The comparison above cannot tell a missing percent from one holding empty text, since
        // both read as "". This check requires that no value at all comes back when no rate
        // applies.
        EXPECT_EQ(percent.has_value(), *c.expected != '\0');
    }
    // Opened after the loop, so the log holds only the one statement of the call below.
    db::StatementLog log;
    entry::LookUpClassPercent(db_, QStringLiteral("SD"), *Items({Item("LB", "CBC")}), true);
    // The call is for an in-patient, yet OPRate is still selected: the statement does not carry
    // the patient flag, so the choice between the rates is made after the row is read.
    EXPECT_EQ(log.Texts(), QStringList{"Select Rate,SpecialRate,y.IsSpecial as IsSpecial,isnull(OPRate,0) as OPRate "
                                       "from Build_File..tbcoDiscountRates z left join Billing..tbBillExamlisting y on "
                                       "z.RevenueID = y.revenueid where z.DiscountType = 'SD' and  z.revenueid = 'LB' "
                                       "and y.ItemID = 'CBC'"});
}

TEST_F(DiscountLookupsTest, SeniorEligibilityByExamListingAndItemMaster) {
    struct Case {
        const char* site;
        bool mdrpFlag;
        const char* dept;
        const char* item;
        bool excluded;
    };
    // Neighbouring rows change one input at a time. FIX-INS is excluded only with both the TIQ
    // site and the flag on: DEMO with the flag and TIQ without it both leave it eligible.
    const Case cases[] = {
        {"DEMO", false, "LB", "CBC", false},      // Senior 1: takes it
        {"DEMO", false, "LB", "SENDOUT", true},   // Senior 0
        {"DEMO", false, "LB", "NOSUCH", false},   // no row: eligible
        {"DEMO", false, "PH", "PARA500", false},
        {"DEMO", false, "PH", "MDRP-AML5", false},  // MDRP counts only with the flag on
        {"DEMO", true, "PH", "MDRP-AML5", true},
        {"DEMO", true, "PH", "FIX-INS", false},     // fixed price counts only at TIQ
        {"TIQ", true, "PH", "FIX-INS", true},
        {"TIQ", false, "PH", "FIX-INS", false},
        {"DEMO", false, "CS", "GAUZE", true},       // not senior-discounted
        {"DEMO", true, "CS", "MDRP-AML5", false},   // the MDRP rule is the pharmacy's
        {"DEMO", false, "CS", "NOSUCH", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.dept + "/" + c.item + (c.mdrpFlag ? " flag" : ""));
        // A new site for every row, so no code or flag carries over from the row before.
        session::Site site;
        site.SiteCode = QString::fromLatin1(c.site);
        site.isAllowMDRPSeniorNoDiscount = c.mdrpFlag;
        EXPECT_EQ(entry::IsSeniorDiscountExcluded(db_, site, QString::fromLatin1(c.dept), QString::fromLatin1(c.item)),
                  c.excluded);
    }
    db::StatementLog log;
    session::Site site;
    entry::IsSeniorDiscountExcluded(db_, site, QStringLiteral("LB"), QStringLiteral("CBC"));
    // The apostrophe must arrive doubled, as 'O''NEIL', or it would end the SQL literal early.
    entry::IsSeniorDiscountExcluded(db_, site, QStringLiteral("PH"), QStringLiteral("O'NEIL"));
    // One statement per call: the laboratory item is sought in the exam listing, the pharmacy item
    // in the item master. Neither text mentions the site or its flag, so those rules are applied
    // to the columns read.
    EXPECT_EQ(log.Texts(),
              (QStringList{"select isnull(Senior,0)Senior from Billing..tbbillexamlisting where revenueid = 'LB' and "
                           "itemid = 'CBC'",
                           "Select isnull(isSeniorDiscounted,0) Senior,isnull(isMDRP,0) isMDRP,isnull(fixedprice,0)"
                           "fixedprice from Inventory..tbInvmaster where itemid = 'O''NEIL'"}));
}

TEST_F(DiscountLookupsTest, PharmacyAssessmentsMustNameTheirDiscountType) {
    db_.Execute(QStringLiteral(
        "insert into Billing..tbCashAssessment (RefNum, IDNum, RevenueID, ItemID, Amount, Discount, DiscountType) values "
        "('PH0000001', '000104B', 'PH', 'PARA500', 350, 35, ''), "
        "('PH0000002', '000104B', 'PH', 'PARA500', 350, 35, 'SD'), "
        "('PH0000003', '000104B', 'PH', 'PARA500', 350, 0, ''), "
        "('CS0000009', '000104B', 'CS', 'GAUZE', 100, 10, '')"));
    // Opened after the insert, which would otherwise be the first text and upset the count of five
    // below.
    db::StatementLog log;
    // The discount sums to 35 while the highest type is blank, so the answer is false. For a
    // number with no rows, MAX and SUM still return one row, with both columns null, and that must
    // count as acceptable.
    EXPECT_FALSE(entry::GetAssessmentDiscount(db_, QStringLiteral("PH0000001")));  // discount, blank type
    EXPECT_TRUE(entry::GetAssessmentDiscount(db_, QStringLiteral("PH0000002")));
    EXPECT_TRUE(entry::GetAssessmentDiscount(db_, QStringLiteral("PH0000003")));   // no discount at all
    EXPECT_TRUE(entry::GetAssessmentDiscount(db_, QStringLiteral("PH9999999")));   // none on file
    EXPECT_TRUE(entry::GetAssessmentDiscount(db_, QStringLiteral("CS0000009")));   // not the pharmacy's
    // The count includes CS0000009, so a number outside the pharmacy is queried too. This is an
    // ASSERT because front() below needs a list that is not empty.
    ASSERT_EQ(log.Texts().size(), 5);  // every number is asked about
    EXPECT_EQ(log.Texts().front(), "select MAX(DiscountType) as DiscountType, SUM(Discount) as Discount from "
                                   "billing..tbcashassessment where refnum = 'PH0000001'");
}

TEST_F(DiscountLookupsTest, SocialServiceRatesAndTheAssessmentsPatient) {
    const entry::MssRates a = entry::LookUpMssRates(db_, QStringLiteral("MSS-CLASS A"));
    EXPECT_EQ(a.procedures.Text(), "50");
    EXPECT_EQ(a.supplies.Text(), "25");
    db::StatementLog log;
    // A class with no rate on file gives zero rates, not an error. Its apostrophe also checks the
    // quoting in the statement compared below.
    const entry::MssRates none = entry::LookUpMssRates(db_, QStringLiteral("MSS'X"));
    EXPECT_TRUE(none.procedures.IsZero());
    EXPECT_TRUE(none.supplies.IsZero());
    EXPECT_EQ(entry::GetAssessmentIDNum(db_, QStringLiteral("AS0000001")), "000102B");
    EXPECT_EQ(entry::GetAssessmentIDNum(db_, QStringLiteral("XR0000001")), "");
    EXPECT_EQ(log.Texts(), (QStringList{"SELECT * FROM billing..tbMSSClassification where Type = 'MSS''X'",
                                        "Select * from Billing..tbCashAssessment where RefNum = 'AS0000001'",
                                        "Select * from Billing..tbCashAssessment where RefNum = 'XR0000001'"}));
}

TEST_F(DiscountLookupsTest, ARateOfAThirdIsTheDecimalOnFileNotAFloatsNeighbour) {
    // 0.33 kept as a single-precision number is 0.33000001311: 5,000.53 x that is 1,650.17500,
    // a cent too many once rounded. The decimal 33 % gives 1,650.1749 and 3,300.1749.
    db_.Execute(QStringLiteral("insert into billing..tbMSSClassification (Type, Procedures2, Supplies2) "
                               "values ('MSS-THIRD', 0.33, 0.33)"));
    const entry::MssRates r = entry::LookUpMssRates(db_, QStringLiteral("MSS-THIRD"));
    // The table keeps the rate as a fraction, 0.33, while the look-up hands it out as a percent,
    // 33.
    EXPECT_EQ(r.procedures.Text(), "33");
    // 500053 cents is 5,000.53, and 33 % of it is 1,650.1749. The result keeps four decimals, so
    // rounding to cents is left to a later step.
    EXPECT_EQ(r.supplies.Of(rt::Currency::FromCents(500053)).Text(), "1650.1749");
    EXPECT_EQ(r.supplies.Of(rt::Currency::FromCents(1000053)).Text(), "3300.1749");
}

TEST_F(DiscountLookupsTest, APharmacyItemTakesItsAssessmentsDiscount) {
    // PARA500 stands on two slips and PH0000611 holds two items, so a look-up matching only the
    // slip or only the item could return the wrong amount. The 35.25 has a blank discount type,
    // which does not stop this look-up from returning it.
    db_.Execute(QStringLiteral(
        "insert into Billing..tbCashAssessment (RefNum, IDNum, RevenueID, ItemID, Amount, Discount, DiscountType) values "
        "('PH0000611', '000104B', 'PH', 'PARA500', 350, 35.25, ''), "
        "('PH0000611', '000104B', 'PH', 'AMOX500', 600, 0, ''), "
        "('PH0000612', '000104B', 'PH', 'PARA500', 350, 70, 'SD')"));
    db::StatementLog log;
    // Each item by the slip it belongs to: the same item on another slip has its own discount.
    EXPECT_EQ(entry::LookUpAssessmentItemDiscount(db_, QStringLiteral("PH0000611"), QStringLiteral("PARA500")),
              rt::Currency::FromCents(3525));
    EXPECT_EQ(entry::LookUpAssessmentItemDiscount(db_, QStringLiteral("PH0000612"), QStringLiteral("PARA500")),
              rt::Currency::FromCents(7000));
    EXPECT_EQ(entry::LookUpAssessmentItemDiscount(db_, QStringLiteral("PH0000611"), QStringLiteral("AMOX500")),
              rt::Currency());
    // An item not on the slip gives zero, the same as AMOX500 with its discount of 0, so the
    // amount alone does not show whether a row was found.
    EXPECT_EQ(entry::LookUpAssessmentItemDiscount(db_, QStringLiteral("PH0000611"), QStringLiteral("NONE'1")),
              rt::Currency());  // no row
    EXPECT_EQ(log.Texts().front(),
              "Select Discount from billing..tbcashassessment where refnum = 'PH0000611' and ItemID = 'PARA500'");
    EXPECT_EQ(log.Texts().back(),
              "Select Discount from billing..tbcashassessment where refnum = 'PH0000611' and ItemID = 'NONE''1'");
}
