// Line discounts, per-item discounts, social-service rates and the receipt totals, with
// figures worked out by hand.

#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/discounts/Loyalty.h"
#include "entry/common/lines/OrColumnMaps.h"

#include <gtest/gtest.h>

#include <initializer_list>

using entry::ItemLine;
using entry::PaymentLine;
using rt::Currency;

namespace {

Currency Amt(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

session::Site SiteOf(const char* code, bool defaultProcess = false) {
    session::Site s;
    s.SiteCode = QString::fromLatin1(code);
    s.isAllowedDefaultProcess = defaultProcess;
    return s;
}

PaymentLine Typed(const char* ref, const char* amount, const char* percent) {
    PaymentLine l;
    l.Reference = QString::fromLatin1(ref);
    l.Amount = Amt(amount);
    l.Percent = QString::fromLatin1(percent);
    return l;
}

PaymentLine Loaded(const char* ref, const char* amount, const char* percent) {
    PaymentLine l = Typed(ref, amount, percent);
    l.SlipMark = QStringLiteral("*");
    return l;
}

ItemLine Item(const char* slip, const char* dept, const char* code, const char* gross, const char* own = "0") {
    ItemLine i;
    i.SlipMark = QStringLiteral("*");
    i.SlipReference = QString::fromLatin1(slip);
    i.DeptCode = QString::fromLatin1(dept);
    i.ItemCode = QString::fromLatin1(code);
    i.Quantity = 1;
    i.UnitCost = Amt(gross);
    i.GrossAmount = Amt(gross);
    i.LoaderDiscount = Amt(own);
    return i;
}

// The two grids of a receipt.
struct Grids {
    entry::PaymentLineModel lines{entry::OrPaymentColumns()};
    entry::ItemLineModel items{entry::OrItemColumns(false, false)};

    Grids(std::initializer_list<PaymentLine> ls, std::initializer_list<ItemLine> is = {}) {
        int r = 0;
        for (const PaymentLine& l : ls) {
            if (r > 0) lines.appendLine();
            lines.setLine(r++, l);
        }
        r = 0;
        for (const ItemLine& i : is) {
            if (r > 0) items.appendLine();
            items.setLine(r++, i);
        }
    }
    QString ItemDisc(int row) const { return entry::FixedAmount(items.line(row).ItemDiscount); }
    QString ItemOwn(int row) const { return entry::FixedAmount(items.line(row).LoaderDiscount); }
};

entry::DiscountInputs Inputs(const session::Site& site, const char* chargeSlip = "", const char* slipNo = "") {
    return {site, QString::fromLatin1(chargeSlip), QString::fromLatin1(slipNo)};
}

const entry::SeniorExclusionTest kNoneExcluded = [](const QString&, const QString&) { return false; };

}  // namespace

// One rule for the class name a discount prints under, and one order for the discount type
// the receipt details are given.
TEST(DiscountClassTest, TheClassNameAndTheReceiptsDiscountType) {
    PaymentLine l;
    l.MSS = QStringLiteral("SD-SENIOR CITIZEN DISCOUNT");
    l.DiscCode = QStringLiteral("SD");
    EXPECT_EQ(entry::DiscountClassName(l), "SENIOR CITIZEN DISCOUNT");
    l.MSS = QStringLiteral("SD");  // too short to hold a name
    EXPECT_EQ(entry::DiscountClassName(l), "SD");
    l.MSS.clear();
    EXPECT_EQ(entry::DiscountClassName(l), "SD");
    EXPECT_EQ(entry::DiscountClassCode(QStringLiteral("CF-SENIOR CITIZEN (CF)")), "CF");

    // The loaded assessment's type first, then the class the line entry chose, then the box.
    EXPECT_EQ(entry::ReceiptDetailsDiscountType("20", "CF", "SD-SENIOR CITIZEN DISCOUNT"), "20");
    EXPECT_EQ(entry::ReceiptDetailsDiscountType("", "CF", "SD-SENIOR CITIZEN DISCOUNT"), "CF");
    EXPECT_EQ(entry::ReceiptDetailsDiscountType("", "", "SD-SENIOR CITIZEN DISCOUNT"), "SD");
    EXPECT_EQ(entry::ReceiptDetailsDiscountType("", "", ""), "");
}

TEST(LineDiscountTest, TypedLinesTakeTheirPercentOfTheAmountRoundedWhereTheSiteRounds) {
    struct Case {
        const char* site;
        bool defaultProcess;
        const char* amount;
        const char* percent;
        const char* expected;
    };
    const Case cases[] = {
        {"DEMO", false, "1,000.00", "12.5", "125"},
        {"DEMO", false, "2.25", "50", "1.12"},   // 1.125: half to the even cent
        {"DEMO", false, "2.35", "50", "1.18"},   // 1.175: up to the even cent
        {"VAP", false, "2.25", "50", "1.125"},   // these sites keep four decimals
        {"RAVIN", false, "2.25", "50", "1.125"},
        {"SUNE", false, "2.25", "50", "1.125"},
        {"DEMO", true, "2.25", "50", "1.125"},
        {"DEMO", false, "", "50", "0"},          // no amount
        {"DEMO", false, "800", "ABC", "0"},      // no percent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.amount + " at " + c.percent);
        Grids g{Typed("XR", c.amount, c.percent)};
        const Currency d = entry::ComputeLineDiscount(QStringLiteral("ED"), 0, g.lines, g.items,
                                                      Inputs(SiteOf(c.site, c.defaultProcess)), kNoneExcluded);
        EXPECT_EQ(d.Text(), c.expected);
    }
}

TEST(LineDiscountTest, GeneralClassOnALoadedSlipDiscountsEachOfItsItems) {
    // 10 % of 850.50 is 85.05; of 333.35 it is 33.335, 33.34 on the even cent; the doctor's
    // 500.00 takes nothing but at FOLU (50.00); the item of the other slip is left alone.
    const auto grids = [] {
        return std::make_unique<Grids>(
            std::initializer_list<PaymentLine>{Loaded("AS1", "1683.85", "10"), Loaded("AS2", "100", "10")},
            std::initializer_list<ItemLine>{Item("AS1", "LB", "CBC", "850.50"), Item("AS1", "XR", "CXR", "333.35"),
                                            Item("AS1", "MD", "D001", "500"), Item("AS2", "LB", "UA", "100", "7")});
    };
    {
        auto g = grids();
        const Currency d = entry::ComputeLineDiscount(QStringLiteral("ED"), 0, g->lines, g->items,
                                                      Inputs(SiteOf("DEMO")), kNoneExcluded);
        EXPECT_EQ(d, Amt("118.39"));
        EXPECT_EQ(g->ItemDisc(0), "85.05");
        EXPECT_EQ(g->ItemDisc(1), "33.34");
        EXPECT_EQ(g->ItemDisc(2), "0.00");
        EXPECT_EQ(g->ItemDisc(3), "0.00");
        EXPECT_EQ(g->ItemOwn(0), "0.00");  // the general classes leave the item's own discount
    }
    {
        auto g = grids();
        const Currency d = entry::ComputeLineDiscount(QStringLiteral("ED"), 0, g->lines, g->items,
                                                      Inputs(SiteOf("FOLU")), kNoneExcluded);
        EXPECT_EQ(d, Amt("168.39"));
        EXPECT_EQ(g->ItemDisc(2), "50.00");
    }
    {
        Grids g{Loaded("AS9", "100", "10")};  // a slip without items in the grid
        EXPECT_EQ(entry::ComputeLineDiscount(QStringLiteral("ED"), 0, g.lines, g.items, Inputs(SiteOf("DEMO")),
                                             kNoneExcluded),
                  Currency());
    }
}

TEST(LineDiscountTest, SlipsThatKeepTheirLoadedDiscounts) {
    // A slip of 262.50 and 1,200.00 whose items came with 30.00 and 100.00 of their own; 20 %.
    struct Case {
        const char* site;
        bool defaultProcess;
        const char* chargeSlip;
        const char* slipNo;
        const char* expected;
    };
    const Case cases[] = {
        {"DEMO", false, "CS0000001", "CS0000001", "292.5"},  // 52.50 + 240.00: the percent
        {"SUNE", false, "CS0000001", "CS0000001", "292.5"},  // CS keeps only with the default process
        {"SUNE", true, "CS0000001", "CS0000001", "130"},     // 30.00 + 100.00 kept
        {"SUNE", false, "XX0000001", "PH0000001", "130"},    // a pharmacy slip at SUNE keeps
        {"DEMO", true, "XX0000001", "PH0000001", "130"},
        {"SUNE", false, "PH0000001", "PH0000001", "292.5"},  // "PH" typed in the slip box: the percent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + (c.defaultProcess ? " default" : "") + " " + c.chargeSlip);
        Grids g{{Loaded("S1", "1462.50", "20")}, {Item("S1", "PH", "AMOX500", "262.50", "30"),
                                                 Item("S1", "CS", "GAUZE", "1200", "100")}};
        const Currency d = entry::ComputeLineDiscount(QStringLiteral("ED"), 0, g.lines, g.items,
                                                      Inputs(SiteOf(c.site, c.defaultProcess), c.chargeSlip, c.slipNo),
                                                      kNoneExcluded);
        EXPECT_EQ(d.Text(), c.expected);
    }
}

TEST(LineDiscountTest, SeniorClassesDiscountEligibleItemsAndKeepWhatTheyGave) {
    // Quantity 2 at 150.00 and 20 % give 60.00; the excluded item 0.00; the item that came
    // with 45.00 keeps it; the doctor's item nothing.
    Grids g{{Loaded("AS1", "1500", "20")},
            {Item("AS1", "LB", "CBC", "300"), Item("AS1", "LB", "SENDOUT", "400"),
             Item("AS1", "XR", "CXR", "480", "45"), Item("AS1", "MD", "D001", "320")}};
    {
        ItemLine two = g.items.line(0);
        two.Quantity = 2;
        two.UnitCost = Amt("150");
        g.items.setLine(0, two);
    }
    QStringList asked;
    const entry::SeniorExclusionTest excluded = [&asked](const QString& dept, const QString& code) {
        asked << dept + QLatin1Char('/') + code;
        return code == QLatin1String("SENDOUT");
    };
    Currency d = entry::ComputeLineDiscount(QStringLiteral("SD"), 0, g.lines, g.items, Inputs(SiteOf("DEMO")),
                                            excluded);
    EXPECT_EQ(d, Amt("105.00"));
    EXPECT_EQ(asked, (QStringList{"LB/CBC", "LB/SENDOUT", "XR/CXR", "MD/D001"}));
    const char* expected[] = {"60.00", "0.00", "45.00", "0.00"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g.ItemDisc(i), expected[i]);
        EXPECT_EQ(g.ItemOwn(i), expected[i]);
    }
    // At 10 % the line keeps what each item was given (the excluded item stays at 0.00).
    g.lines.setText(0, entry::PaymentField::Percent, QStringLiteral("10"));
    d = entry::ComputeLineDiscount(QStringLiteral("CF"), 0, g.lines, g.items, Inputs(SiteOf("DEMO")), excluded);
    EXPECT_EQ(d, Amt("105.00"));
}

TEST(LineDiscountTest, SeniorDiscountsAtFourDecimalsAndOnCentralSupplySlips) {
    // 1 x 10.125 at 50 % is 5.0625: the cells show 5.06; SUNE keeps 5.0625 for the line.
    for (const auto& [site, expected] : {std::pair{"SUNE", "5.0625"}, std::pair{"DEMO", "5.06"}}) {
        SCOPED_TRACE(site);
        Grids g{{Loaded("AS1", "10.125", "50")}, {Item("AS1", "LB", "CBC", "10.125")}};
        const Currency d = entry::ComputeLineDiscount(QStringLiteral("SD"), 0, g.lines, g.items,
                                                      Inputs(SiteOf(site)), kNoneExcluded);
        EXPECT_EQ(d.Text(), expected);
        EXPECT_EQ(g.ItemDisc(0), "5.06");
    }
    // A central-supply slip without the default process: nobody is asked, each item keeps its
    // own discount (12.345 on the even cent: 12.34), the doctor's item nothing.
    Grids g{{Loaded("CS1", "700", "20")}, {Item("CS1", "CS", "GAUZE", "500", "12.345"), Item("CS1", "MD", "D1", "200", "9")}};
    bool asked = false;
    const Currency d = entry::ComputeLineDiscount(
        QStringLiteral("SD"), 0, g.lines, g.items, Inputs(SiteOf("DEMO"), "CS1", "CS1"),
        [&asked](const QString&, const QString&) { return asked = true; });
    EXPECT_FALSE(asked);
    EXPECT_EQ(d, Amt("12.34"));
    EXPECT_EQ(g.ItemDisc(1), "0.00");
}

TEST(MssClassTest, SocialServiceRatesOnPharmacyLines) {
    const entry::MssRates rates{entry::PercentRate::FromPercent(50), entry::PercentRate::FromPercent(25)};
    // Procedure item 1,000.00 at 50 %: 500.00; supply without location 200.00 at 25 %: 50.00;
    // item with a stock location 333.33 at 25 %: 83.3325, 83.33; doctor's item nothing.
    auto make = [] {
        ItemLine proc = Item("PH1", "PH", "P1", "1000");
        proc.QFSProc = QStringLiteral("Y");
        ItemLine stocked = Item("PH1", "PH", "P3", "333.33");
        stocked.LocationID = QStringLiteral("PHA");
        stocked.QFSProc = QStringLiteral("Y");
        return std::make_unique<Grids>(std::initializer_list<PaymentLine>{Loaded("PH1", "2033.33", "")},
                                       std::initializer_list<ItemLine>{proc, Item("PH1", "PH", "P2", "200"), stocked,
                                                                       Item("PH1", "MD", "D1", "500")});
    };
    auto g = make();
    EXPECT_EQ(entry::ApplyMssClass(rates, 0, g->lines, g->items, SiteOf("SUNE")), Amt("633.33"));
    EXPECT_EQ(g->ItemDisc(0), "500.00");
    EXPECT_EQ(g->ItemDisc(1), "50.00");
    EXPECT_EQ(g->ItemDisc(2), "83.33");
    EXPECT_EQ(g->ItemDisc(3), "0.00");
    // Elsewhere without the default process: nothing, and nothing written.
    g = make();
    EXPECT_EQ(entry::ApplyMssClass(rates, 0, g->lines, g->items, SiteOf("DEMO")), Currency());
    EXPECT_EQ(g->ItemDisc(0), "0.00");
    EXPECT_EQ(entry::ApplyMssClass(rates, 0, g->lines, g->items, SiteOf("DEMO", true)), Amt("633.33"));
    // A typed pharmacy line: its whole-number percent (12.5 is 12) of its amount; a line that
    // is not the pharmacy's takes nothing.
    Grids typed{Typed("PH", "1000", "12.5"), Typed("XR", "1000", "12")};
    EXPECT_EQ(entry::ApplyMssClass(rates, 0, typed.lines, typed.items, SiteOf("SUNE")), Amt("120"));
    EXPECT_EQ(entry::ApplyMssClass(rates, 1, typed.lines, typed.items, SiteOf("SUNE")), Currency());
}

TEST(ItemDiscountTest, ThePercentOfTheSelectedItemAndTheLinesOwnSum) {
    // 10 % of the selected 250.00 is 25.00; the line's discount is its own items' 25.00 +
    // 12.50, not the 40.00 of the other slip's item.
    Grids g{{Loaded("AS1", "375", "10"), Loaded("AS2", "400", "")},
            {Item("AS1", "LB", "CBC", "125"), Item("AS1", "LB", "UA", "250"), Item("AS2", "XR", "CXR", "400")}};
    {
        ItemLine first = g.items.line(0);
        first.ItemDiscount = Amt("12.50");
        g.items.setLine(0, first);
        ItemLine other = g.items.line(2);
        other.ItemDiscount = Amt("40");
        g.items.setLine(2, other);
    }
    EXPECT_EQ(entry::ApplyItemDiscount(0, 1, g.lines, g.items), Amt("25"));
    EXPECT_EQ(g.ItemDisc(1), "25.00");
    EXPECT_EQ(entry::LineItemDiscountSum(0, g.lines, g.items), Amt("37.50"));
    EXPECT_EQ(entry::LineItemDiscountSum(1, g.lines, g.items), Amt("40"));
    // A typed line: the percent of its amount at four decimals; no item is written.
    Grids typed{{Typed("XR", "333.35", "10")}, {Item("AS1", "LB", "CBC", "100")}};
    EXPECT_EQ(entry::ApplyItemDiscount(0, 0, typed.lines, typed.items), Amt("33.335"));
    EXPECT_EQ(typed.ItemDisc(0), "0.00");
}

TEST(DiscountEntryTest, PercentAndAmountChecks) {
    using P = entry::PercentEntry;
    const std::pair<const char*, P> percents[] = {
        {"", P::Empty},         {"  ", P::Empty},   {"0", P::Accepted}, {"100", P::Accepted},
        {"12.50", P::Accepted}, {"100.01", P::Over100}, {"ABC", P::Invalid}, {"-5", P::Invalid},
    };
    for (const auto& [text, expected] : percents) EXPECT_EQ(entry::CheckPercentEntry(QString::fromLatin1(text)), expected) << text;
    EXPECT_EQ(entry::PercentText(QStringLiteral("12.50")), "12.5");
    EXPECT_EQ(entry::PercentText(QStringLiteral("100")), "100");

    using D = entry::DiscountEntry;
    const std::pair<const char*, D> discounts[] = {
        {"", D::Blank},           {"0", D::Accepted},       {"500.00", D::Accepted}, {"1,000.00", D::OutOfRange},
        {"500.01", D::OutOfRange}, {"-1", D::OutOfRange},  {"1O0", D::Invalid},
    };
    for (const auto& [text, expected] : discounts)
        EXPECT_EQ(entry::CheckDiscountEntry(QString::fromLatin1(text), Amt("500")), expected) << text;
    // A credit line takes no discount but 0.
    EXPECT_EQ(entry::CheckDiscountEntry(QStringLiteral("1"), Amt("-100")), D::OutOfRange);
    EXPECT_EQ(entry::CheckDiscountEntry(QStringLiteral("0.00"), Amt("-100")), D::Accepted);
}

// ---------------------------------------------------------------------------------------
// Totals.

namespace {

PaymentLine WithTax(PaymentLine l, const char* disc, const char* wtax, const char* code = "") {
    l.DiscAmount = Amt(disc);
    l.WTaxPercent = QString::fromLatin1(wtax);
    l.Code = QString::fromLatin1(code);
    return l;
}

entry::TotalsInputs Totals(const char* paymentCode, const char* transCode = "") {
    entry::TotalsInputs in;
    in.paymentCode = QString::fromLatin1(paymentCode);
    in.transCode = QString::fromLatin1(transCode);
    return in;
}

}  // namespace

TEST(ReceiptTotalsTest, NetsAndTotalsWithWithholdingByPaymentCodeAndSite) {
    // Line 1: 1,000.00 less 200.00 less withholding 100; line 2 (code "CR"): 500.00 less 50;
    // a row without a reference but with an amount (999.00) counts, as the save posts it.
    struct Case {
        const char* site;
        const char* paymentCode;
        const char* transCode;
        const char* net;
        const char* total;
    };
    const Case cases[] = {
        {"DEMO", "CASH TRANS", "", "800.00", "2,299.00"},
        {"DEMO", "COMPANY PAYMENT", "", "700.00", "2,149.00"},
        // FOLU: "CR" and "28" lines withhold whatever the payment code; the current line by the
        // code in the transaction-code box.
        {"FOLU", "CASH TRANS", "", "800.00", "2,249.00"},
        {"FOLU", "CASH TRANS", " CR ", "700.00", "2,249.00"},
        // A FOLU company payment whose current code is neither: the net takes its withholding
        // off as the total does, so that the line and the total agree.
        {"FOLU", "COMPANY PAYMENT", "FP", "700.00", "2,149.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + c.paymentCode + " [" + c.transCode + "]");
        Grids g{WithTax(Typed("XR", "1,000.00", ""), "200", "100", "XR"), WithTax(Typed("CR", "500", ""), "0", "50", "CR"),
                WithTax(Typed("", "999", ""), "0", "0")};
        const entry::TotalsResult r =
            entry::RecomputeTotals(g.lines, g.items, 0, Totals(c.paymentCode, c.transCode), SiteOf(c.site));
        ASSERT_TRUE(r.lineNet.has_value());
        EXPECT_EQ(entry::DisplayAmount(*r.lineNet), c.net);
        EXPECT_EQ(entry::DisplayAmount(g.lines.line(0).Net), c.net);
        EXPECT_EQ(entry::DisplayAmount(r.totalAmount), c.total);
    }
}

TEST(ReceiptTotalsTest, EveryLinesNetFollowsThePaymentCodeAsItIsNow) {
    // Two company lines: 500.00 less 50.00 less withholding 20 (net 430.00), 300.00 less
    // withholding 10 (290.00). Under cash, nothing is withheld: 450.00 and 300.00, the total
    // 750.00, whichever line is the current one.
    Grids g{WithTax(Typed("HB", "500", ""), "50", "20", "CP"), WithTax(Typed("S2", "300", ""), "0", "10", "CP")};
    const session::Site demo = SiteOf("DEMO");
    entry::RecomputeTotals(g.lines, g.items, 0, Totals("COMPANY PAYMENT"), demo, entry::TotalsRule::Manual);
    const auto company = entry::RecomputeTotals(g.lines, g.items, 1, Totals("COMPANY PAYMENT"), demo,
                                                entry::TotalsRule::Manual);
    EXPECT_EQ(entry::DisplayAmount(g.lines.line(0).Net), "430.00");
    EXPECT_EQ(entry::DisplayAmount(g.lines.line(1).Net), "290.00");
    EXPECT_EQ(entry::DisplayAmount(company.totalAmount), "720.00");
    const auto cash = entry::RecomputeTotals(g.lines, g.items, 1, Totals("CASH TRANS"), demo, entry::TotalsRule::Manual);
    EXPECT_EQ(entry::DisplayAmount(g.lines.line(0).Net), "450.00");  // was left at 430.00
    EXPECT_EQ(entry::DisplayAmount(g.lines.line(1).Net), "300.00");
    EXPECT_EQ(entry::DisplayAmount(cash.totalAmount), "750.00");
}

TEST(ReceiptTotalsTest, EdgesOfTheTotal) {
    const session::Site demo = SiteOf("DEMO");
    {
        // No referenced line: a row with an amount is still posted, so it is netted and counted;
        // a row with neither is not.
        Grids g{WithTax(Typed("", "100", ""), "0", "0")};
        const auto r = entry::RecomputeTotals(g.lines, g.items, 0, Totals("CASH TRANS"), demo);
        ASSERT_TRUE(r.lineNet.has_value());
        EXPECT_EQ(entry::DisplayAmount(*r.lineNet), "100.00");
        EXPECT_EQ(entry::DisplayAmount(r.totalAmount), "100.00");
        Grids none{WithTax(Typed("", "", ""), "25", "0")};
        const auto n = entry::RecomputeTotals(none.lines, none.items, 0, Totals("CASH TRANS"), demo);
        EXPECT_FALSE(n.lineNet.has_value());
        EXPECT_EQ(entry::DisplayAmount(n.totalAmount), "0.00");
    }
    {
        Grids g{WithTax(Typed("XR", "", ""), "25", "")};  // a blank amount: the net is minus the discount
        const auto r = entry::RecomputeTotals(g.lines, g.items, 0, Totals("CASH TRANS"), demo);
        EXPECT_EQ(entry::DisplayAmount(*r.lineNet), "-25.00");
        EXPECT_EQ(entry::DisplayAmount(r.totalAmount), "-25.00");
    }
    // Half cents go away from zero, as every amount shown: 0.125 shows 0.13, 0.135 shows 0.14.
    for (const auto& [amount, shown] : {std::pair{"0.125", "0.13"}, std::pair{"0.135", "0.14"}}) {
        Grids g{Typed("XR", amount, "")};
        EXPECT_EQ(entry::DisplayAmount(entry::RecomputeTotals(g.lines, g.items, 0, Totals("CASH TRANS"), demo).totalAmount),
                  shown);
    }
    // Hospital-number cash mode: the boxes give the net, the items the total.
    Grids g{{Typed("XR", "999", "")}, {Item("", "LB", "CBC", "850.50", "0"), Item("", "LB", "UA", "400")}};
    {
        ItemLine i = g.items.line(0);
        i.ItemDiscount = Amt("85.05");
        g.items.setLine(0, i);
    }
    entry::TotalsInputs in = Totals("COMPANY PAYMENT");
    in.hospnumCashMode = true;
    in.grossBox = Amt("1000.00");
    in.discountBox = Amt("100");
    in.wtaxBox = Amt("50");
    const auto r = entry::RecomputeTotals(g.lines, g.items, 0, in, demo);
    EXPECT_EQ(entry::DisplayAmount(*r.lineNet), "850.00");
    EXPECT_EQ(entry::DisplayAmount(r.totalAmount), "1,165.45");
    // The one payment line pays for the items: 850.50 + 400.00 = 1,250.50, less the item
    // discount of 85.05 = 1,165.45 (it used to keep the line as it was, and the save refused).
    EXPECT_EQ(g.lines.line(0).Amount, Amt("1250.50"));
    EXPECT_EQ(g.lines.line(0).Net, Amt("1165.45"));
}

TEST(ReceiptTotalsTest, ThePerItemVariantHasNoSiteRuleAndNoLoyaltyBases) {
    session::Site folu = SiteOf("FOLU");
    folu.isLoyaltyCard = true;
    Grids g{WithTax(Typed("CR", "500", ""), "0", "50", "CR")};
    const auto r = entry::RecomputeTotals(g.lines, g.items, 0, Totals("CASH TRANS", "CR"), folu,
                                          entry::TotalsRule::ItemDiscount);
    EXPECT_EQ(entry::DisplayAmount(*r.lineNet), "500.00");
    EXPECT_EQ(entry::DisplayAmount(r.totalAmount), "500.00");
    EXPECT_EQ(g.lines.line(0).HospitalShare, Currency());
}

TEST(ReceiptTotalsTest, LoyaltyBasesOfSlipAndTypedLines) {
    session::Site site = SiteOf("DEMO");
    site.isLoyaltyCard = true;
    // Slip AS1: patient points on 500.00 less 50.00 and on 120.00; doctors' on 300.00 less 0.
    ItemLine a = Item("AS1", "LB", "CBC", "500");
    a.ItemDiscount = Amt("50");
    a.WithLoyaltyPoints = QStringLiteral("Y");
    ItemLine b = Item("AS1", "LB", "UA", "120");
    b.WithLoyaltyPoints = QStringLiteral("Y");
    ItemLine c = Item("AS1", "MD", "D001", "300");
    c.WithLoyaltyPointsDr = QStringLiteral("Y");
    ItemLine other = Item("AS2", "LB", "FBS", "250");
    other.WithLoyaltyPoints = QStringLiteral("Y");
    PaymentLine typedPx = WithTax(Typed("XR", "1,000.00", ""), "100", "");
    typedPx.ShareFlag = QStringLiteral("Y");
    typedPx.DoctorLoyaltyFlag = QStringLiteral("y");  // lower case does not count
    Grids g{{Loaded("AS1", "920", ""), typedPx, Loaded("AS3", "80", "")}, {a, b, c, other}};
    for (int row = 0; row < 3; ++row) entry::RecomputeTotals(g.lines, g.items, row, Totals("CASH TRANS"), site);
    EXPECT_EQ(g.lines.line(0).HospitalShare, Amt("570"));
    EXPECT_EQ(g.lines.line(0).DoctorShareTax, Amt("300"));
    EXPECT_EQ(g.lines.line(1).HospitalShare, Amt("900"));
    EXPECT_EQ(g.lines.line(1).DoctorShareTax, Currency());
    EXPECT_EQ(g.lines.line(2).HospitalShare, Currency());  // no item of its slip
    // Loyalty points off: the columns are left as they are.
    site.isLoyaltyCard = false;
    PaymentLine kept = g.lines.line(0);
    kept.HospitalShare = Amt("12.34");
    g.lines.setLine(0, kept);
    entry::RecomputeTotals(g.lines, g.items, 0, Totals("CASH TRANS"), site);
    EXPECT_EQ(g.lines.line(0).HospitalShare, Amt("12.34"));
}

// ---------------------------------------------------------------------------------------
// Loyalty sums, the redemption line and the grid sums of the look-ups.


TEST(LoyaltyTest, BasesPointsUsedAndTheRedemptionLine) {
    PaymentLine a = Typed("XR", "1000", "");
    a.HospitalShare = Amt("900");
    a.DoctorShareTax = Amt("250.40");
    a.DiscCode = QStringLiteral("VR");
    a.DiscAmount = Amt("100");
    PaymentLine b = Loaded("AS1", "500", "");
    b.HospitalShare = Amt("450");
    b.DoctorShareTax = Amt("1000");
    b.DiscCode = QStringLiteral("VR");
    b.DiscAmount = Amt("30");
    Grids g{a, b};
    EXPECT_EQ(entry::SumLoyaltyColumn(g.lines, QStringLiteral("VR")), Amt("1350"));
    EXPECT_EQ(entry::SumLoyaltyColumn(g.lines, QStringLiteral("DL")), Amt("1250.40"));
    // The current line is left out of the points used, even with the code.
    EXPECT_EQ(entry::SumDiscountByCode(g.lines, QStringLiteral("VR"), 1), Amt("100"));
    EXPECT_EQ(entry::SumDiscountByCode(g.lines, QStringLiteral("VR"), 5), Amt("130"));
    EXPECT_EQ(entry::SumDiscountByCode(g.lines, QStringLiteral("DL"), 0), Currency());
    EXPECT_EQ(entry::SumLineDiscounts(g.lines), Amt("130"));
    Grids empty{PaymentLine{}};
    EXPECT_EQ(entry::SumLoyaltyColumn(empty.lines, QStringLiteral("VR")), Currency());

    const entry::RedemptionEntry dl = entry::MakeRedemptionEntry(QStringLiteral("DL"), Amt("1,250.40"));
    EXPECT_EQ(dl.transCode, "DL");
    EXPECT_EQ(dl.grossAmount, "-1250.4");
    // The points with their centavos (it read 1,250 for 1,250.40 redeemed).
    EXPECT_EQ(dl.particulars, "REDEEMED POINTS (DL): 1,250.40");
    const entry::RedemptionEntry vr = entry::MakeRedemptionEntry(QStringLiteral("VR"), Amt("1234567.456"));
    EXPECT_EQ(vr.grossAmount, "-1234567.46");
    EXPECT_EQ(vr.particulars, "REDEEMED POINTS (VR): 1,234,567.46");
}

TEST(LoyaltyTest, PointsAlreadyUsedCountTheReceiptsRedemptionLines) {
    // A redeemed-points line carries its code in the transaction code, not the discount class:
    // VR lines of 1,234.40 and 500.00 points, a DL line of 300.00, a line that only names VR
    // as its slip (an ordinary charge) and a charge with 60.00 given under the class VR.
    auto Redeemed = [](const char* code, const char* amount) {
        PaymentLine l = Typed(code, amount, "");
        l.Code = QString::fromLatin1(code);
        return l;
    };
    PaymentLine slipOnly = Typed("VR", "800", "");
    slipOnly.Code = QStringLiteral("XR");
    PaymentLine classed = Typed("AS9", "600", "10");
    classed.DiscCode = QStringLiteral("VR");
    classed.DiscAmount = Amt("60");
    Grids g{Typed("AS1", "2000", ""), Redeemed("VR", "-1234.4"), Redeemed("DL", "-300"), slipOnly, classed,
            Redeemed("VR", "-500")};
    struct Case {
        const char* code;
        int currentRow;
        const char* used;
    } cases[] = {
        {"VR", 6, "1794.40"},  // 1,234.40 + 500.00 + 60.00, entering a new line
        {"VR", 5, "1294.40"},  // the line being entered is left out
        {"VR", 1, "560.00"},
        {"DL", 6, "300.00"},
        {"DL", 2, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " row " + std::to_string(c.currentRow));
        EXPECT_EQ(entry::PointsAlreadyUsed(g.lines, QString::fromLatin1(c.code), c.currentRow), Amt(c.used));
    }
}

TEST(LoyaltyTest, EachRedemptionKeepsItsOwnCard) {
    struct Case {
        const char* name;
        const char* code;
        bool accepted;
        const char* card;
        const char* points;
        const char* receiptBefore;
        const char* receiptAfter;
        const char* lineCard;
        bool makesLine;
    } cases[] = {
        {"patient card becomes the receipt's", "VR", true, "PX-1", "1234.40", "", "PX-1", "", true},
        {"patient card replaces an earlier one", "VR", true, "PX-2", "10", "PX-1", "PX-2", "", true},
        {"doctor's card stays on its line", "DL", true, "DR-7", "300", "PX-1", "PX-1", "DR-7", true},
        {"refused keeps the receipt's card", "VR", false, "PX-9", "50", "PX-1", "PX-1", "", false},
        {"refused doctor's redemption", "DL", false, "DR-7", "50", "PX-1", "PX-1", "", false},
        {"no points, no line", "VR", true, "PX-9", "0", "PX-1", "PX-1", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const entry::RedemptionOutcome out =
            entry::ApplyRedemption(QString::fromLatin1(c.code), {c.accepted, QString::fromLatin1(c.card), Amt(c.points)},
                                   QString::fromLatin1(c.receiptBefore));
        EXPECT_EQ(out.receiptCardNo, QString::fromLatin1(c.receiptAfter));
        EXPECT_EQ(out.lineCardNo, QString::fromLatin1(c.lineCard));
        EXPECT_EQ(out.makesLine, c.makesLine);
    }
    // The dialog starts from the receipt's card for the patient's programme only.
    EXPECT_EQ(entry::RedemptionDialogCard(QStringLiteral("VR"), QStringLiteral("PX-1")), "PX-1");
    EXPECT_EQ(entry::RedemptionDialogCard(QStringLiteral("DL"), QStringLiteral("PX-1")), "");
    // The line of 1,234.40 points.
    const entry::RedemptionEntry vr = entry::MakeRedemptionEntry(QStringLiteral("VR"), Amt("1234.40"));
    EXPECT_EQ(vr.grossAmount, "-1234.4");
    EXPECT_EQ(vr.particulars, "REDEEMED POINTS (VR): 1,234.40");
}

TEST(LoyaltyTest, VatExemptSumReadsGroupedAmounts) {
    // 12.50, nothing and 7 give 19.50; a cell holding 1,200.00 counts 1,200.00, not 1.
    Grids g{{Typed("XR", "1", "")}, {Item("S", "PH", "A", "1"), Item("S", "PH", "B", "1"), Item("S", "PH", "C", "1")}};
    const char* cells[] = {"12.50", "", "7"};
    for (int i = 0; i < 3; ++i) g.items.setText(i, entry::ItemField::VatExempt, QString::fromLatin1(cells[i]));
    EXPECT_EQ(entry::GetVatExemptAmount(g.items), Amt("19.50"));
    g.items.setText(1, entry::ItemField::VatExempt, QStringLiteral("1,200.00"));
    EXPECT_EQ(entry::GetVatExemptAmount(g.items), Amt("1219.50"));
}

TEST(LineDiscountTest, SeniorItemDiscountsAddUpToTheLinesDiscount) {
    // Three items of 10.07 at 20 % give 2.014 each: the line 6.04. The items used to be posted
    // at 2.01 each (6.03); the last discounted item now takes the remainder.
    struct Case {
        const char* site;
        bool defaultProcess;
        bool lastExcluded;
        const char* line;
        const char* items[3];
    };
    const Case cases[] = {
        {"DEMO", false, false, "6.04", {"2.01", "2.01", "2.02"}},
        {"SUNE", false, false, "6.042", {"2.01", "2.01", "2.02"}},  // the line shows 6.04
        {"DEMO", true, false, "6.042", {"2.01", "2.01", "2.02"}},
        {"DEMO", false, true, "4.03", {"2.01", "2.02", "0.00"}},     // 4.028
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + (c.lastExcluded ? " last excluded" : ""));
        Grids g{{Loaded("AS1", "30.21", "20")},
                {Item("AS1", "LB", "A", "10.07"), Item("AS1", "LB", "B", "10.07"), Item("AS1", "LB", "C", "10.07")}};
        const bool lastExcluded = c.lastExcluded;
        const entry::SeniorExclusionTest excluded = [lastExcluded](const QString&, const QString& code) {
            return lastExcluded && code == QLatin1String("C");
        };
        const Currency d = entry::ComputeLineDiscount(QStringLiteral("SD"), 0, g.lines, g.items,
                                                      Inputs(SiteOf(c.site, c.defaultProcess)), excluded);
        EXPECT_EQ(d.Text(), c.line);
        Currency posted;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(g.ItemDisc(i), c.items[i]) << i;
            EXPECT_EQ(g.ItemOwn(i), c.items[i]) << i;
            posted += g.items.line(i).ItemDiscount;
        }
        // What the line keeps (as its box shows it) is what its items post.
        EXPECT_EQ(posted, entry::DiscountAsShown(d));
        // A recomputation keeps the same items and the same line.
        const Currency again = entry::ComputeLineDiscount(QStringLiteral("SD"), 0, g.lines, g.items,
                                                          Inputs(SiteOf(c.site, c.defaultProcess)), excluded);
        EXPECT_EQ(entry::DiscountAsShown(again), posted);
    }
}

TEST(LineDiscountTest, TheTotalShownIsTheAmountSavedWhereLineDiscountsKeepFourDecimals) {
    // Three slips of one 1.00 item each, senior class at 1.25 %, at a site that keeps the line
    // discount at four decimals: 0.0125 a line. The line keeps its discount as the box shows
    // it (0.01), so the total shown, 2.97, is the nets' sum the save writes (it showed 2.96
    // while 2.97 was saved).
    for (const auto& [site, defaultProcess] : {std::pair{"VAP", false}, std::pair{"RAVIN", false},
                                               std::pair{"SUNE", false}, std::pair{"DEMO", true}}) {
        SCOPED_TRACE(site);
        Grids g{{Loaded("AS1", "1", "1.25"), Loaded("AS2", "1", "1.25"), Loaded("AS3", "1", "1.25")},
                {Item("AS1", "LB", "A", "1"), Item("AS2", "LB", "A", "1"), Item("AS3", "LB", "A", "1")}};
        Currency nets;
        for (int row = 0; row < 3; ++row) {
            const Currency d = entry::ComputeLineDiscount(QStringLiteral("SD"), row, g.lines, g.items,
                                                          Inputs(SiteOf(site, defaultProcess)), kNoneExcluded);
            EXPECT_EQ(d.Text(), "0.0125");
            PaymentLine line = g.lines.line(row);
            line.DiscAmount = entry::DiscountAsShown(d);
            line.Net = entry::LineNet(line);
            g.lines.setLine(row, line);
            nets += line.Net;
        }
        const auto totals = entry::RecomputeTotals(g.lines, g.items, 2, Totals("CASH TRANS"), SiteOf(site, defaultProcess));
        EXPECT_EQ(entry::DisplayAmount(totals.totalAmount), "2.97");
        EXPECT_EQ(entry::DisplayAmount(nets), "2.97");
    }
}

namespace {

// The temporary receipt's rules, worked by hand: a slip line of 10 % with a doctor's fee
// (1,000.00, its slip discount 200.00), a laboratory item (100.00) and a supply (45.55), at
// FOLU and elsewhere; "CF"; the class rates; a typed line.
TEST(TemporaryDiscountRules, PercentClassRateAndSeniorRulesByHand) {
    auto slip = [] {
        return Grids({Loaded("CS1", "1,145.55", "10")},
                     {Item("CS1", "MD", "D001", "1,000.00", "200.00"), Item("CS1", "LB", "CBC", "100.00"),
                      Item("CS1", "PH", "SUP", "45.55"), Item("CS2", "LB", "UA", "80.00", "8.00")});
    };
    struct Case {
        const char* what;
        const char* site;
        const char* classCode;
        const char* percent;
        const char* line;
        const char* items[3];
    };
    const Case cases[] = {
        // Doctors' fee items take no percent but at FOLU; 10 % of 45.55 is 4.555, 4.56 at the cent.
        {"percent elsewhere", "DEMO", "", "10", "14.56", {"0.00", "10.00", "4.56"}},
        {"percent at FOLU", "FOLU", "", "10", "114.56", {"100.00", "10.00", "4.56"}},
        // The percent is a whole number: 12.5 is 12.
        {"half percent", "DEMO", "", "12.5", "17.47", {"0.00", "12.00", "5.47"}},
        // "CF": the fee item its slip discount, every other item none, at every site.
        {"senior", "DEMO", "CF", "20", "200.00", {"200.00", "0.00", "0.00"}},
        {"senior at FOLU", "FOLU", "CF", "20", "200.00", {"200.00", "0.00", "0.00"}},
    };
    for (const Case& c : cases) {
        Grids g = slip();
        PaymentLine l = g.lines.line(0);
        l.Percent = QString::fromLatin1(c.percent);
        g.lines.setLine(0, l);
        entry::DiscountInputs in = Inputs(SiteOf(c.site));
        in.rules = entry::DiscountRules::Temporary;
        // No senior exclusion under the temporary receipt's rules.
        const Currency d = entry::ComputeLineDiscount(QString::fromLatin1(c.classCode), 0, g.lines, g.items, in,
                                                      [](const QString&, const QString&) { return true; });
        EXPECT_EQ(entry::FixedAmount(d), c.line) << c.what;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.ItemDisc(i), c.items[i]) << c.what << " item " << i;
        EXPECT_EQ(g.ItemDisc(3), "0.00") << c.what << ": another slip's item is left alone";
    }

    // A typed line: its whole percent of the amount.
    Grids typed({Typed("S1", "1,000.00", "15")});
    entry::DiscountInputs in = Inputs(SiteOf("DEMO"));
    in.rules = entry::DiscountRules::Temporary;
    EXPECT_EQ(entry::FixedAmount(entry::ComputeLineDiscount("", 0, typed.lines, typed.items, in, kNoneExcluded)),
              "150.00");

    // The class rates on every line (not only the pharmacy's, at every site): procedures
    // (no location, flagged) 25 %, supplies 10 %, fee items none; a typed line its percent.
    Grids rated = slip();
    ItemLine proc = rated.items.line(1);
    proc.QFSProc = QStringLiteral("Y");
    rated.items.setLine(1, proc);
    ItemLine supply = rated.items.line(2);
    supply.LocationID = QStringLiteral("PHA");
    rated.items.setLine(2, supply);
    const entry::MssRates rates{entry::PercentRate::FromPercent(25), entry::PercentRate::FromPercent(10)};
    EXPECT_EQ(entry::FixedAmount(entry::ApplyMssClass(rates, 0, rated.lines, rated.items, SiteOf("DEMO"),
                                                      entry::DiscountRules::Temporary)),
              "29.56");
    EXPECT_EQ(rated.ItemDisc(0), "0.00");
    EXPECT_EQ(rated.ItemDisc(1), "25.00");
    EXPECT_EQ(rated.ItemDisc(2), "4.56");
    EXPECT_EQ(entry::FixedAmount(entry::ApplyMssClass(rates, 0, typed.lines, typed.items, SiteOf("DEMO"),
                                                      entry::DiscountRules::Temporary)),
              "150.00");
    // The OR's rule leaves a laboratory slip alone at this site.
    EXPECT_EQ(entry::FixedAmount(entry::ApplyMssClass(rates, 0, rated.lines, rated.items, SiteOf("DEMO"))), "0.00");
}

TEST(TemporaryDiscountRules, PercentAndDiscountEntriesAreRefusedWithTheOrWindowsMessages) {
    EXPECT_EQ(entry::CheckPercentEntry("-5"), entry::PercentEntry::Invalid);
    EXPECT_EQ(entry::CheckPercentEntry("40000"), entry::PercentEntry::Over100);
    EXPECT_EQ(entry::CheckPercentEntry("100"), entry::PercentEntry::Accepted);
    EXPECT_EQ(entry::PercentEntryMessage(entry::PercentEntry::Over100), "Discount must not be greater than 100 percent.");
    EXPECT_EQ(entry::WholePercentText("12.5"), "12");
    EXPECT_EQ(entry::WholePercentText("13.5"), "14");
    EXPECT_EQ(entry::CheckDiscountEntry("1,000.01", Amt("1,000.00")), entry::DiscountEntry::OutOfRange);
    EXPECT_EQ(entry::CheckDiscountEntry("-1", Amt("1,000.00")), entry::DiscountEntry::OutOfRange);
    EXPECT_EQ(entry::DiscountEntryMessage(entry::DiscountEntry::OutOfRange),
              "The discount must not be negative nor greater than the amount of the line.");

    // The totals: amount less discount, no withholding even on a company code at FOLU.
    PaymentLine l = Typed("S1", "1,000.00", "");
    l.DiscAmount = Amt("150.00");
    l.WTaxPercent = QStringLiteral("20");
    l.Code = QStringLiteral("CR");
    Grids g({l, Typed("", "500.00", "")});
    entry::TotalsInputs in;
    in.paymentCode = QStringLiteral("COMPANY PAYMENT");
    in.transCode = QStringLiteral("CR");
    const entry::TotalsResult r =
        entry::RecomputeTotals(g.lines, g.items, 0, in, SiteOf("FOLU"), entry::TotalsRule::NoWithholding);
    EXPECT_EQ(entry::DisplayAmount(*r.lineNet), "850.00");
    EXPECT_EQ(entry::DisplayAmount(r.totalAmount), "1,350.00");  // the row without a reference counts its 500.00: the save posts it
}

}  // namespace

namespace {

// The manual receipt's discounts and totals.
TEST(ManualDiscountRules, PercentClassRatesAndTheNetLessCompanyWithholdingOnly) {
    auto in = [](const char* slip) {
        entry::DiscountInputs d = Inputs(SiteOf("FOLU"), slip);
        d.rules = entry::DiscountRules::Manual;
        return d;
    };
    // A typed line: the whole percent of the amount, under a class too.
    Grids typed({Typed("S1", "1,000.00", "12.5")});
    EXPECT_EQ(entry::FixedAmount(entry::ComputeLineDiscount("", 0, typed.lines, typed.items, in(""), kNoneExcluded)),
              "120.00");
    const entry::MssRates rates{entry::PercentRate::FromPercent(50), entry::PercentRate::FromPercent(20)};
    EXPECT_EQ(entry::FixedAmount(entry::ApplyMssClass(rates, 0, typed.lines, typed.items, SiteOf("DEMO"),
                                                      entry::DiscountRules::Manual)),
              "120.00");

    // A slip line: the doctor's fee item never; "CF" the slip's own discounts; otherwise the percent.
    ItemLine procedure = Item("LB1", "LB", "CBC", "500.00", "33.333");
    procedure.QFSProc = QStringLiteral("Y");
    Grids slip({Loaded("LB1", "1,000.00", "10")},
               {procedure, Item("LB1", "LB", "SYR", "300.00", "12.50"), Item("LB1", "MD", "D001", "200.00", "40.00")});
    EXPECT_EQ(entry::FixedAmount(entry::ComputeLineDiscount("", 0, slip.lines, slip.items, in(""), kNoneExcluded)),
              "80.00");
    EXPECT_EQ(slip.ItemDisc(2), "0.00");
    EXPECT_EQ(entry::FixedAmount(entry::ComputeLineDiscount("CF", 0, slip.lines, slip.items, in(""), kNoneExcluded)),
              "45.83");
    EXPECT_EQ(slip.ItemDisc(0), "33.33");
    EXPECT_EQ(slip.ItemDisc(2), "0.00");
    EXPECT_EQ(entry::FixedAmount(entry::ApplyMssClass(rates, 0, slip.lines, slip.items, SiteOf("DEMO"),
                                                      entry::DiscountRules::Manual)),
              "310.00");

    // The net: amount less discount, less the withholding on a company payment only (at FOLU too).
    PaymentLine l = Typed("S1", "1,000.00", "");
    l.DiscAmount = Amt("100.00");
    l.WTaxPercent = QStringLiteral("20");
    l.Code = QStringLiteral("CR");
    for (const char* code : {"COMPANY PAYMENT", "CASH TRANS"}) {
        Grids g({l, Typed("", "500.00", "")});
        entry::TotalsInputs ti;
        ti.paymentCode = QString::fromLatin1(code);
        ti.transCode = QStringLiteral("CR");
        const entry::TotalsResult r = entry::RecomputeTotals(g.lines, g.items, 0, ti, SiteOf("FOLU"), entry::TotalsRule::Manual);
        const bool company = ti.paymentCode.startsWith(QLatin1String("CO"));
        EXPECT_EQ(entry::DisplayAmount(*r.lineNet), company ? "880.00" : "900.00") << code;
        // With the 500.00 of the row without a reference, which the save posts.
        EXPECT_EQ(entry::DisplayAmount(r.totalAmount), company ? "1,380.00" : "1,400.00") << code;
    }
}

}  // namespace

namespace {

// A pharmacy line's items take their assessment's discount, read by the line's own reference:
// the slip box may hold another slip (or nothing, the slip loaded through the payor's name).
TEST(ManualDiscountRules, APharmacyLineReadsItsItemsDiscountsByItsOwnReference) {
    QStringList asked;
    entry::DiscountInputs in = Inputs(SiteOf("DEMO"), "LB0000002");
    in.rules = entry::DiscountRules::Manual;
    in.assessmentItemDiscount = [&asked](const QString& reference, const QString& item) {
        asked << reference + QLatin1Char('/') + item;
        if (reference == QLatin1String("PH0000007") && item == QLatin1String("AMOX500")) return Amt("150.456");
        if (reference == QLatin1String("PH0000007") && item == QLatin1String("PARA")) return Amt("12.50");
        return Currency();  // no row
    };
    Grids g({Loaded("PH0000007", "1,450.00", "10"), Loaded("LB0000002", "800.00", "10")},
            {Item("PH0000007", "PH", "AMOX500", "1,000.00", "99.00"), Item("PH0000007", "PH", "PARA", "200.00"),
             Item("PH0000007", "PH", "NEB", "50.00"), Item("PH0000007", "MD", "D001", "200.00"),
             Item("LB0000002", "LB", "CBC", "800.00", "40.00")});
    // Pharmacy: 150.46 + 12.50 + 0 (no row) + 0 (doctor) = 162.96, whatever the percent.
    EXPECT_EQ(entry::FixedAmount(entry::ComputeLineDiscount("", 0, g.lines, g.items, in, kNoneExcluded)), "162.96");
    EXPECT_EQ(g.ItemDisc(0), "150.46");
    EXPECT_EQ(g.ItemDisc(1), "12.50");
    EXPECT_EQ(g.ItemDisc(2), "0.00");
    EXPECT_EQ(g.ItemDisc(3), "0.00");
    EXPECT_EQ(asked, (QStringList{"PH0000007/AMOX500", "PH0000007/PARA", "PH0000007/NEB"}));

    // The laboratory line takes the percent, even with a pharmacy slip in the slip box: 10 % of 800.00.
    asked.clear();
    in.chargeSlip = QStringLiteral("PH0000007");
    EXPECT_EQ(entry::FixedAmount(entry::ComputeLineDiscount("", 1, g.lines, g.items, in, kNoneExcluded)), "80.00");
    EXPECT_EQ(g.ItemDisc(4), "80.00");
    EXPECT_TRUE(asked.isEmpty());

    // "CF" on the pharmacy line: the loader's discounts (99.00 + 0 + 0), the doctor none, nothing read.
    EXPECT_EQ(entry::FixedAmount(entry::ComputeLineDiscount("CF", 0, g.lines, g.items, in, kNoneExcluded)), "99.00");
    EXPECT_TRUE(asked.isEmpty());

    // Without a look-up the items keep what their loader read.
    in.assessmentItemDiscount = nullptr;
    EXPECT_EQ(entry::FixedAmount(entry::ComputeLineDiscount("", 0, g.lines, g.items, in, kNoneExcluded)), "99.00");
}

}  // namespace

// An amount typed again below what its line takes off: the discount, and the withholding where
// the kind's total takes it off (a company payment). A company line of 5,000.00 less 500.00
// and 250.00 withholding typed again as 600: 750.00 is taken off, refused (it netted -150.00);
// 750 stands (nets 0.00). On a cash payment the withholding is not taken off: 600 stands. A
// percent follows a typed line's amount, never a slip's.
TEST(AmountTypedAgainTest, RefusedBelowWhatIsTakenOffItsLine) {
    PaymentLine company = Typed("24001", "600", "");
    company.DiscAmount = Amt("500");
    company.WTaxPercent = QStringLiteral("250.00");
    const session::Site site = SiteOf("DEMO");
    struct Case {
        const char* what;
        const char* typed;
        const char* code;
        entry::TotalsRule rule;
        const char* refusal;
    };
    const Case cases[] = {
        {"company, manual", "600", "COMPANY PAYMENT", entry::TotalsRule::Manual,
         "Amount must not be less than the discount and withholding tax of the line (750.00)."},
        {"company, OR", "600", "COMPANY PAYMENT", entry::TotalsRule::Full,
         "Amount must not be less than the discount and withholding tax of the line (750.00)."},
        {"company, the whole deduction", "750", "COMPANY PAYMENT", entry::TotalsRule::Manual, ""},
        {"cash: no withholding taken off", "600", "CASH TRANS", entry::TotalsRule::Manual, ""},
        {"cash, below the discount", "499.99", "CASH TRANS", entry::TotalsRule::Manual,
         "Amount must not be less than the discount and withholding tax of the line (500.00)."},
        {"temporary receipt: no withholding", "600", "COMPANY PAYMENT", entry::TotalsRule::NoWithholding, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry::AmountBelowDeductions(Amt(c.typed), company, QString::fromLatin1(c.code), site, c.rule),
                  QString::fromLatin1(c.refusal))
            << c.what;

    EXPECT_TRUE(entry::DiscountFollowsAmount(Typed("S1", "1000", "15")));
    EXPECT_FALSE(entry::DiscountFollowsAmount(Typed("S1", "1000", "")));
    EXPECT_FALSE(entry::DiscountFollowsAmount(Loaded("AS0000001", "1000", "15")));
}
