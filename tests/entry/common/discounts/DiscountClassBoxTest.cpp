// The temporary receipt's discount-class box on the payment and item grids of its own columns:
// what a chosen class, the blank entry, a changed text and Enter write into the line and its
// items and hand back to the window, with figures worked out by hand.

#include "entry/common/discounts/DiscountClassBox.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/OrColumnMaps.h"

#include <gtest/gtest.h>

#include <initializer_list>

using entry::ClassBoxEvent;
using entry::ClassBoxOutcome;
using entry::ItemLine;
using entry::PaymentLine;
using rt::Currency;

namespace {

Currency Amount(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

PaymentLine TypedLine(const char* amount, const char* percent) {
    PaymentLine l;
    l.Reference = QStringLiteral("HB");
    l.Amount = l.Net = Amount(amount);
    l.Percent = QString::fromLatin1(percent);
    return l;
}

PaymentLine SlipLine(const char* slip, const char* amount) {
    PaymentLine l = TypedLine(amount, "");
    l.Reference = QString::fromLatin1(slip);
    l.SlipMark = QStringLiteral("*");
    return l;
}

ItemLine SlipItem(const char* slip, const char* dept, const char* gross, const char* slipDiscount,
                  const char* location = "", const char* procedure = "") {
    ItemLine i;
    i.SlipMark = QStringLiteral("*");
    i.SlipReference = QString::fromLatin1(slip);
    i.DeptCode = QString::fromLatin1(dept);
    i.ItemCode = QStringLiteral("X");
    i.Quantity = 1;
    i.UnitCost = i.GrossAmount = Amount(gross);
    i.LoaderDiscount = Amount(slipDiscount);
    i.LocationID = QString::fromLatin1(location);
    i.QFSProc = QString::fromLatin1(procedure);
    return i;
}

struct PrGrids {
    entry::PaymentLineModel lines{entry::TemporaryPaymentColumns()};
    entry::ItemLineModel items{entry::TemporaryItemColumns(false)};

    PrGrids(std::initializer_list<PaymentLine> ls, std::initializer_list<ItemLine> is = {}) {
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
    QString ItemDiscount(int row) const { return entry::FixedAmount(items.line(row).ItemDiscount); }
};

entry::DiscountInputs PrInputs() {
    entry::DiscountInputs in;
    in.rules = entry::DiscountRules::Temporary;
    return in;
}

const QString kSenior = QStringLiteral("CF-SENIOR CITIZEN");
const QString kMss = QStringLiteral("MB-MSS CLASS B");

// The class rates table: 25 % on procedures and 10 % on supplies for both classes.
struct RatesSeen {
    QStringList asked;
    entry::MssRatesLookup lookup() {
        return [this](const QString& text) {
            asked << text;
            return entry::MssRates{entry::PercentRate::FromPercent(25), entry::PercentRate::FromPercent(10)};
        };
    }
};

TEST(TemporaryClassBox, TheSeniorClassOnASlipWithFeeAndOtherItemsTakesTheClassRatesAndTwentyPercent) {
    // A slip of a doctor's fee (500.00 with a slip discount of 100.00), a procedure (400.00)
    // and a supply (200.00 from the stock room).
    PrGrids g({SlipLine("LB0001", "1,100.00")},
              {SlipItem("LB0001", "MD", "500.00", "100.00"), SlipItem("LB0001", "LB", "400.00", "0", "", "Y"),
               SlipItem("LB0001", "LB", "200.00", "0", "CS01", "Y")});
    RatesSeen rates;
    const ClassBoxOutcome out = entry::ApplyTemporaryClassBox(ClassBoxEvent::Click, kSenior, QString(), 0, g.lines,
                                                              g.items, PrInputs(), rates.lookup());
    // The rates of the class as listed (its whole text); none on the fee, 25 % of the procedure,
    // 10 % of the supply.
    EXPECT_EQ(rates.asked, QStringList{kSenior});
    EXPECT_EQ(g.ItemDiscount(0), "0.00");
    EXPECT_EQ(g.ItemDiscount(1), "100.00");
    EXPECT_EQ(g.ItemDiscount(2), "20.00");
    const PaymentLine line = g.lines.line(0);
    EXPECT_EQ(line.DiscCode, "CF");
    EXPECT_EQ(line.MSS, kSenior);
    EXPECT_EQ(line.Percent, "20");
    EXPECT_EQ(line.DiscAmount, Amount("120.00"));
    EXPECT_EQ(out.percentText, QStringLiteral("20"));
    EXPECT_EQ(out.discountText, QStringLiteral("120.00"));
    EXPECT_EQ(out.discountEnabled, true);
    EXPECT_FALSE(out.percentEnabled.has_value());
    EXPECT_TRUE(out.checkDiscount);

    // The percent then checked recomputes under the class's own rule: the fee item its slip
    // discount, the others none.
    const Currency d = entry::ComputeLineDiscount(g.lines.line(0).DiscCode, 0, g.lines, g.items, PrInputs(), nullptr);
    EXPECT_EQ(d, Amount("100.00"));
    EXPECT_EQ(g.ItemDiscount(0), "100.00");
    EXPECT_EQ(g.ItemDiscount(1), "0.00");
    EXPECT_EQ(g.ItemDiscount(2), "0.00");
}

TEST(TemporaryClassBox, AClassOnATypedLineTakesItsWholePercentAndEnterOpensThePercent) {
    // A typed line of 1,250.00: the senior class gives 20 % of it; another class its own
    // percent, a half going to the even whole number.
    struct Case {
        const char* what;
        QString classText;
        const char* percent;
        const char* discount;
    } cases[] = {
        {"senior", kSenior, "", "250.00"},
        {"class with 12.5 %", kMss, "12.5", "150.00"},
        {"class with 13.5 %", kMss, "13.5", "175.00"},
    };
    for (const Case& c : cases) {
        PrGrids g({TypedLine("1,250.00", c.percent)});
        RatesSeen rates;
        const ClassBoxOutcome out =
            entry::ApplyTemporaryClassBox(ClassBoxEvent::Enter, c.classText, QString::fromLatin1(c.percent), 0,
                                          g.lines, g.items, PrInputs(), rates.lookup());
        EXPECT_EQ(g.lines.line(0).DiscAmount, Amount(c.discount)) << c.what;
        EXPECT_EQ(out.discountText, QString::fromLatin1(c.discount)) << c.what;
        EXPECT_EQ(out.percentEnabled, true) << c.what;
        EXPECT_EQ(out.discountEnabled, true) << c.what;
        EXPECT_TRUE(out.checkDiscount) << c.what;
    }
}

TEST(TemporaryClassBox, TheBlankEntryClearsTheClassAndTakesThePercentOnlyWhenItIsANumber) {
    // A slip of two items at 10 %: 60.00 and 30.00; the fee item has no percent (not FOLU).
    const auto slip = [] {
        PaymentLine l = SlipLine("RA0002", "1,400.00");
        l.DiscCode = QStringLiteral("MB");
        l.MSS = kMss;
        l.Percent = QStringLiteral("10");
        l.DiscAmount = Amount("5.00");
        return l;
    };
    {
        PrGrids g({slip()}, {SlipItem("RA0002", "RA", "600.00", "0"), SlipItem("RA0002", "RA", "300.00", "0"),
                             SlipItem("RA0002", "MD", "500.00", "50.00")});
        RatesSeen rates;
        const ClassBoxOutcome out = entry::ApplyTemporaryClassBox(ClassBoxEvent::Enter, QString(), QStringLiteral("10"),
                                                                  0, g.lines, g.items, PrInputs(), rates.lookup());
        EXPECT_TRUE(rates.asked.isEmpty());
        EXPECT_EQ(g.lines.line(0).DiscCode, "");
        EXPECT_EQ(g.lines.line(0).MSS, "");
        EXPECT_EQ(g.ItemDiscount(0), "60.00");
        EXPECT_EQ(g.ItemDiscount(1), "30.00");
        EXPECT_EQ(g.ItemDiscount(2), "0.00");
        EXPECT_EQ(g.lines.line(0).DiscAmount, Amount("90.00"));
        EXPECT_EQ(out.discountText, QStringLiteral("90.00"));
        EXPECT_EQ(out.discountEnabled, false);
        EXPECT_EQ(out.percentEnabled, false);
        EXPECT_FALSE(out.percentText.has_value());
    }
    // Without a number in the percent box nothing is computed: the line keeps its discount.
    for (const char* percent : {"", "ten"}) {
        PrGrids g({slip()}, {SlipItem("RA0002", "RA", "600.00", "0")});
        const ClassBoxOutcome out = entry::ApplyTemporaryClassBox(
            ClassBoxEvent::Click, QString(), QString::fromLatin1(percent), 0, g.lines, g.items, PrInputs(), nullptr);
        EXPECT_EQ(g.lines.line(0).DiscCode, "") << percent;
        EXPECT_EQ(g.lines.line(0).MSS, "") << percent;
        EXPECT_EQ(g.lines.line(0).DiscAmount, Amount("5.00")) << percent;
        EXPECT_FALSE(out.discountText.has_value()) << percent;
        EXPECT_EQ(out.discountEnabled, false) << percent;
        EXPECT_TRUE(out.checkDiscount) << percent;
    }
}

TEST(TemporaryClassBox, AChangedTextOnlyWritesTheLine) {
    // Typing "CF": the class and its rates are written, but the percent is not set to 20, the
    // boxes are not enabled and no check runs.
    PrGrids g({TypedLine("1,000.00", "5")});
    RatesSeen rates;
    const ClassBoxOutcome out = entry::ApplyTemporaryClassBox(ClassBoxEvent::Change, kSenior, QStringLiteral("5"), 0,
                                                              g.lines, g.items, PrInputs(), rates.lookup());
    EXPECT_EQ(g.lines.line(0).DiscCode, "CF");
    EXPECT_EQ(g.lines.line(0).MSS, kSenior);
    EXPECT_EQ(g.lines.line(0).Percent, "5");
    EXPECT_EQ(g.lines.line(0).DiscAmount, Amount("50.00"));
    EXPECT_EQ(out.discountText, QStringLiteral("50.00"));
    EXPECT_FALSE(out.percentText.has_value());
    EXPECT_FALSE(out.discountEnabled.has_value());
    EXPECT_FALSE(out.percentEnabled.has_value());
    EXPECT_FALSE(out.checkDiscount);
}

TEST(TemporaryClassBox, NoLineToEditWritesNothing) {
    PrGrids g({TypedLine("1,000.00", "5")});
    RatesSeen rates;
    const ClassBoxOutcome out = entry::ApplyTemporaryClassBox(ClassBoxEvent::Click, kSenior, QString(), 3, g.lines,
                                                              g.items, PrInputs(), rates.lookup());
    EXPECT_TRUE(rates.asked.isEmpty());
    EXPECT_EQ(g.lines.line(0).DiscCode, "");
    EXPECT_EQ(g.lines.line(0).Percent, "5");
    EXPECT_EQ(out.percentText, QStringLiteral("20"));
    EXPECT_FALSE(out.discountText.has_value());
}

}  // namespace
