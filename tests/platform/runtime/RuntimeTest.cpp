/*
 * Pins down the text, date and money rules of the rt helpers with tables of inputs and expected
 * results. Format patterns run as two parameterized suites, one for numbers and one for dates,
 * whose rows reach the test body through GetParam; the other helpers have plain tests, several of
 * which loop over a local table. Where a helper gives a double, the check usually goes through
 * rt::ToCents, so that whole numbers are compared and not binary fractions. Two rounding rules
 * stand side by side: amounts for display go half away from zero, while Round and Currency::Cents
 * go half to the even digit. The tests share just a few constant date-times, so they can run in
 * any order.
 */
#include "platform/runtime/Currency.h"
#include "platform/runtime/ProRated.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One row of the number table. The expected text is a plain pointer, but it is compared with a
// std::string, so the characters decide and not the addresses.
struct NumberCase {
    double value;
    const char* pattern;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NumberCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value << " as " << c.pattern; }

class FormatNumberPatterns : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumberPatterns, GivesTheRuntimesText) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(rt::Format(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.expected)
        << c.value << " with " << c.pattern;
}

// Two groups of rows need care. 1.005 is stored as a double slightly below 1.005, so rounding the
// binary value would give 1.00; its 15-digit form is exactly 1.005, which gives 1.01. A pattern
// with sections picks one by sign: -12 takes the second, whose parentheses replace the minus sign,
// and 0 takes the third when there is one.
INSTANTIATE_TEST_SUITE_P(
    Runtime, FormatNumberPatterns,
    ::testing::Values(
        // two decimals, halves away from zero on the value's 15-digit form
        NumberCase{1234.5, "0.00", "1234.50"}, NumberCase{1.005, "0.00", "1.01"},
        NumberCase{0.125, "0.00", "0.13"}, NumberCase{2.675, "0.00", "2.68"},
        NumberCase{-2.5, "0.00", "-2.50"}, NumberCase{-1.005, "0.00", "-1.01"},
        NumberCase{0, "0.00", "0.00"}, NumberCase{0.1 + 0.2, "0.00", "0.30"},
        // a negative amount that rounds to nothing shows no sign
        NumberCase{-0.004, "0.00", "0.00"}, NumberCase{-0.4, "0", "0"},
        // whole numbers
        NumberCase{2.5, "0", "3"}, NumberCase{-2.5, "0", "-3"}, NumberCase{1234.4, "0", "1234"},
        NumberCase{1500, "0", "1500"},
        // digit grouping
        NumberCase{1234.5, "#,##0.00", "1,234.50"}, NumberCase{1500, "#,##0.00", "1,500.00"},
        NumberCase{0, "#,##0.00", "0.00"}, NumberCase{-1234567.891, "#,##0.00", "-1,234,567.89"},
        NumberCase{999.995, "#,##0.00", "1,000.00"}, NumberCase{1234567, "#,##0", "1,234,567"},
        NumberCase{1234567.5, "###,###,##0.00", "1,234,567.50"},
        NumberCase{0, "#,###.00", ".00"}, NumberCase{1234, "#,###.00", "1,234.00"},
        // optional integer digits
        NumberCase{1234567.5, "#########0.00", "1234567.50"}, NumberCase{0.5, "#####0.00", "0.50"},
        NumberCase{0.5, "#####.00", ".50"}, NumberCase{0, "#####.00", ".00"},
        NumberCase{12.345, "#####.00", "12.35"}, NumberCase{7.25, "####0.00", "7.25"},
        // zero-filled numbers: receipt and voucher counters
        NumberCase{123, "00000#", "000123"}, NumberCase{1234567, "00000#", "1234567"},
        NumberCase{12, "0000#", "00012"}, NumberCase{45, "0000000", "0000045"},
        NumberCase{7, "00000", "00007"}, NumberCase{42, "000000", "000042"},
        NumberCase{12345678, "0000000", "12345678"},
        // the amount-in-words split: peso digits and centavo digits agree
        NumberCase{1234.56, "000000000000000.00", "000000000001234.56"},
        NumberCase{0.995, "000000000000000.00", "000000000000001.00"},
        NumberCase{0.995, "0.00", "1.00"},
        // optional decimals, percent, literals, sections
        NumberCase{5, "#.##", "5."}, NumberCase{5.5, "0.##", "5.5"},
        NumberCase{0.125, "0.0%", "12.5%"}, NumberCase{12, "\"PHP \"0.00", "PHP 12.00"},
        NumberCase{-12, "0.00;(0.00)", "(12.00)"}, NumberCase{0, "0.00;(0.00);\"nil\"", "nil"},
        // named formats and no pattern
        NumberCase{1234.5, "Standard", "1,234.50"}, NumberCase{1234.5, "Fixed", "1234.50"},
        NumberCase{1234.5, "", "1234.5"}));

// One row of the date table; the pattern and the expected text work as in NumberCase.
struct DateCase {
    QDateTime value;
    const char* pattern;
    const char* expected;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.value.toString(Qt::ISODate).toStdString() << " as " << c.pattern;
}

class FormatDatePatterns : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDatePatterns, GivesTheRuntimesText) {
    const DateCase& c = GetParam();
    EXPECT_EQ(rt::Format(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.expected)
        << c.pattern;
}

// The four date-times cover different edges: this one has an hour above 12 with a one-digit minute
// and second, the morning has a one-digit month, day and hour, and midnight and noon are the two
// times a 12-hour clock writes as 12.
const QDateTime kAfternoon(QDate(2017, 8, 31), QTime(14, 5, 9));
const QDateTime kMorning(QDate(2017, 1, 2), QTime(9, 7, 0));
const QDateTime kMidnight(QDate(2017, 8, 31), QTime(0, 0, 0));
const QDateTime kNoon(QDate(2017, 8, 31), QTime(12, 0, 0));

// The letters "mm" are read by their place: in "yyyy.MM.dd.hh.mm.ss" the second pair follows the
// hour and gives the minute 05, while the first gives the month 08. An AM/PM mark switches "hh" to
// the 12-hour clock, so 14:05 becomes 02:05PM with it and stays 14:05 without it. The mark takes
// its letter case from the pattern, so "am/pm" gives "am".
INSTANTIATE_TEST_SUITE_P(
    Runtime, FormatDatePatterns,
    ::testing::Values(
        DateCase{kAfternoon, "MM/dd/yyyy", "08/31/2017"},
        // "mm" is the month unless it follows an hour
        DateCase{kAfternoon, "mm/dd/yyyy", "08/31/2017"},
        DateCase{kAfternoon, "dd/mm/yyyy", "31/08/2017"},
        DateCase{kAfternoon, "mm/dd/yyyy hh:mmAM/PM", "08/31/2017 02:05PM"},
        DateCase{kMidnight, "mm/dd/yyyy hh:mmAM/PM", "08/31/2017 12:00AM"},
        DateCase{kNoon, "mm/dd/yyyy hh:mmAM/PM", "08/31/2017 12:00PM"},
        DateCase{kMorning, "hh:mm AM/PM", "09:07 AM"},
        DateCase{kMorning, "h:mm am/pm", "9:07 am"},
        DateCase{kAfternoon, "yyyy.MM.dd.hh.mm.ss", "2017.08.31.14.05.09"},
        DateCase{kAfternoon, "HH:mm", "14:05"},
        DateCase{QDateTime(QDate(2017, 8, 31), QTime(0, 0, 30)), "HH:mm", "00:00"},
        DateCase{kAfternoon, "MMddyyyy", "08312017"},
        DateCase{kMorning, "MMddyyyy", "01022017"},
        DateCase{kAfternoon, "mmmm dd, yyyy", "August 31, 2017"},
        DateCase{kMorning, "mmmm dd, yyyy", "January 02, 2017"},
        DateCase{kAfternoon, "MMMM yyyy", "August 2017"},
        DateCase{kAfternoon, "MM/yyyy", "08/2017"},
        DateCase{kAfternoon, "yyyy", "2017"},
        DateCase{kAfternoon, "mm", "08"},
        DateCase{kMorning, "m/d/yy", "1/2/17"},
        DateCase{kAfternoon, "dddd, mmm d", "Thursday, Aug 31"},
        DateCase{kAfternoon, "Short Date", "8/31/2017"},
        DateCase{kAfternoon, "Long Date", "Thursday, August 31, 2017"}));

// A QDate has no time, so the hour fields show the start of the day. An invalid date gives empty
// text and not some default day.
TEST(Format, DateOnlyValueHasMidnight) {
    EXPECT_EQ(rt::Format(QDate(2017, 8, 31), "mm/dd/yyyy hh:mmAM/PM"), "08/31/2017 12:00AM");
    EXPECT_EQ(rt::Format(QDate(), "MM/dd/yyyy"), "");
}

// Text is first understood, then formatted: "1,200.00" is read as 1200, and its comma is gone
// because the pattern "0.00" asks for none. Text that is neither a number nor a date comes back
// unchanged, so "abc" under a number pattern stays "abc" and raises nothing.
TEST(Format, TextIsFormattedAsNumberOrDateOrReturnedAsItStands) {
    EXPECT_EQ(rt::Format(QStringLiteral("1234.5"), "#,##0.00"), "1,234.50");
    EXPECT_EQ(rt::Format(QStringLiteral("1,200.00"), "0.00"), "1200.00");
    EXPECT_EQ(rt::Format(QStringLiteral(" 15 "), "0.00"), "15.00");
    EXPECT_EQ(rt::Format(QStringLiteral("abc"), "0.00"), "abc");
    EXPECT_EQ(rt::Format(QStringLiteral(""), "0.00"), "");
    EXPECT_EQ(rt::Format(QStringLiteral("08/31/2017"), "MMddyyyy"), "08312017");
    EXPECT_EQ(rt::Format(QStringLiteral("2017-08-31 14:05:09"), "mm/dd/yyyy hh:mmAM/PM"),
              "08/31/2017 02:05PM");
    EXPECT_EQ(rt::Format(QStringLiteral("2017-08-31T14:05:09"), "MM/dd/yyyy"), "08/31/2017");
}

TEST(Format, NumberWithDatePatternIsDateSerial) {
    EXPECT_EQ(rt::Format(42978.5, "MM/dd/yyyy hh:mm"), "08/31/2017 12:00");
    EXPECT_EQ(rt::ToDateSerial(kNoon), 42978.5);
    EXPECT_EQ(rt::FromDateSerial(42978.5), kNoon);
}

// The expected number is kept in whole cents, so that the comparison does not depend on how a
// double stores a fraction.
struct ValCase {
    const char* text;
    qint64 cents;
};

// Val reads as far as the text still makes a number and drops the rest: "1.2.3" stops at the
// second point and gives 1.2, or 120 cents. An exponent without digits is dropped, so "3e" is 3,
// while "2.5E-1x" is 0.25. Text with no number gives 0, so a caller who must tell "abc" from "0"
// has to ask IsNumeric.
TEST(Val, ReadsTheLeadingNumber) {
    const ValCase cases[] = {
        {"  12.5abc", 1250}, {"abc", 0}, {"", 0},
        {"1,200.00", 100},  // a grouping comma ends the number
        {"12 34", 123400},  // blanks inside are skipped
        {"-3.5", -350}, {"+7", 700}, {"1.2.3", 120}, {"123B", 12300}, {".5", 50},
        {"1e3", 100000}, {"2.5E-1x", 25}, {"3e", 300}, {"-", 0},
    };
    for (const ValCase& c : cases)
        EXPECT_EQ(rt::ToCents(rt::Val(QString::fromLatin1(c.text))), c.cents) << c.text;
}

// IsNumeric judges the whole text, where Val takes a leading part: "12B" and "1 2" are refused
// here although Val gives 12 for both. Commas are not checked for groups of three, so "1,2,3"
// passes, but a comma cannot come first. The sign may stand only in front, so "5-" is refused.
TEST(IsNumeric, AcceptsSignDecimalsGroupingExponentAndBlanksAround) {
    const char* numeric[] = {"1,234.50", " 12 ", "-5", "+5", "1e3", "5.", ".5", "0", "1,2,3", "1.5E-2", "\t42\t"};
    const char* notNumeric[] = {"", "  ", "12B", ".", "1.2.3", "T123", "e5", ",5", "1e", "1 2", "--5", "5-", "abc"};
    for (const char* t : numeric) EXPECT_TRUE(rt::IsNumeric(QString::fromLatin1(t))) << t;
    for (const char* t : notNumeric) EXPECT_FALSE(rt::IsNumeric(QString::fromLatin1(t))) << t;
}

TEST(ToDouble, ReadsGroupedAmounts) {
    // Starts as false so that the first check proves the call sets it.
    bool ok = false;
    EXPECT_EQ(rt::ToCents(rt::ToDouble(QStringLiteral("1,234.50"), &ok)), 123450);
    EXPECT_TRUE(ok);
    EXPECT_EQ(rt::ToCents(rt::ToDouble(QStringLiteral(" -0.75 "), &ok)), -75);
    EXPECT_TRUE(ok);
    // A refused text gives 0.0, which is also a valid amount, so the flag is what tells them
    // apart. It was true from the call before, so this shows that a failure resets it.
    EXPECT_EQ(rt::ToDouble(QStringLiteral("12B"), &ok), 0.0);
    EXPECT_FALSE(ok);
}

// The halves are taken on the decimal reading of the amount, as in the number patterns. With
// 99999999.995 the carry runs through every digit and gives 100,000,000.00, that is 10,000,000,000
// cents.
TEST(Currency, RoundsToTheCentHalvesAwayFromZero) {
    const struct {
        double amount;
        qint64 cents;
    } cases[] = {{1.005, 101}, {2.675, 268}, {-1.005, -101}, {0.125, 13}, {1234.5, 123450},
                 {0.1 + 0.2, 30}, {-0.004, 0}, {99999999.995, 10000000000}};
    for (const auto& c : cases) {
        EXPECT_EQ(rt::ToCents(c.amount), c.cents) << c.amount;
        // An amount already rounded to the cent must keep that cent when it is converted, so
        // rounding first and converting afterwards gives the same number.
        EXPECT_EQ(rt::ToCents(rt::RoundCurrency(c.amount)), c.cents) << c.amount;
    }
    EXPECT_EQ(rt::ToCents(rt::FromCents(-12345)), -12345);
}

TEST(Round, HalvesGoToTheEvenDigit) {
    const struct {
        double value;
        int digits;
        qint64 cents;
    } cases[] = {{1.125, 2, 112}, {1.135, 2, 114}, {0.125, 2, 12}, {0.135, 2, 14},
                 {-1.125, 2, -112}, {2.5, 0, 200}, {3.5, 0, 400}, {1.1251, 2, 113}};
    for (const auto& c : cases) EXPECT_EQ(rt::ToCents(rt::Round(c.value, c.digits)), c.cents) << c.value;
}

// Units are ten-thousandths held as a whole number, so 12.34567 becomes 123457. The fourth decimal
// is the finest step the type has.
TEST(Currency, FixedPointWithFourDecimals) {
    using rt::Currency;
    // a double product is rounded at the fourth decimal, halves to even
    EXPECT_EQ(Currency::FromDouble(0.00005).Units(), 0);
    // 0.00015 is 1.5 units and goes to the even 2, where 0.00005 is half a unit and goes to the
    // even 0.
    EXPECT_EQ(Currency::FromDouble(0.00015).Units(), 2);
    EXPECT_EQ(Currency::FromDouble(12.34567).Units(), 123457);
    // the hospital share of a fee: 1500 x 7.5 / 100
    const Currency share = Currency::FromDouble(1500) * 7.5 / 100;
    // 1500 x 7.5 is 11250, and divided by 100 it is 112.5. The text leaves out trailing zeros of
    // the four decimals.
    EXPECT_EQ(share.Text(), "112.5");
    EXPECT_EQ((Currency::FromDouble(1000) * 0.15).Text(), "150");
    // two decimals, halves to the even cent
    EXPECT_EQ(Currency::FromDouble(1.125).Cents(), 112);
    EXPECT_EQ(Currency::FromDouble(1.135).Cents(), 114);
    EXPECT_EQ(Currency::FromDouble(-1.125).Cents(), -112);
    EXPECT_EQ(Currency::FromDouble(-1.135).Cents(), -114);
    EXPECT_EQ(Currency::FromDouble(0.1251).Cents(), 13);
    // sums are exact where doubles are not
    Currency sum;
    // Each 0.1 is exactly 1000 units, so ten of them make 10000 units, or 100 cents. Ten additions
    // of the double 0.1 end just below 1.
    for (int i = 0; i < 10; ++i) sum += Currency::FromDouble(0.1);
    EXPECT_EQ(sum, Currency::FromCents(100));
    EXPECT_EQ((-Currency::FromUnits(1)).Text(), "-0.0001");
}

// Only a blank starts a new word, so the letter after a hyphen or an apostrophe becomes small. Two
// blanks in a row stay two.
TEST(ProperCase, CapitalisesEachBlankSeparatedWord) {
    EXPECT_EQ(rt::ProperCase("juan DELA cruz"), "Juan Dela Cruz");
    EXPECT_EQ(rt::ProperCase("TWENTY-FIVE PESOS"), "Twenty-five Pesos");
    EXPECT_EQ(rt::ProperCase("ONE HUNDRED  FIVE PESOS"), "One Hundred  Five Pesos");
    EXPECT_EQ(rt::ProperCase("o'BRIEN"), "O'brien");
    EXPECT_EQ(rt::ProperCase(""), "");
}

// Fifteen digits hide the binary remainder of 0.1 + 0.2, which seventeen digits would show as
// 0.30000000000000004. 1e20 needs more than fifteen digits written out and changes to the exponent
// form.
TEST(NumberText, ShortestTextWithFifteenDigits) {
    EXPECT_EQ(rt::NumberText(1500), "1500");
    EXPECT_EQ(rt::NumberText(1234.5), "1234.5");
    EXPECT_EQ(rt::NumberText(0), "0");
    EXPECT_EQ(rt::NumberText(-20), "-20");
    EXPECT_EQ(rt::NumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(rt::NumberText(1e20), "1E+20");
}

// Two decimals are the default and the second argument replaces them. 1234.5 without decimals
// gives 1,235, which shows halves going away from zero, as the even neighbour would be 1,234.
TEST(FormatNumber, RegionalGroupingAndTwoDecimals) {
    EXPECT_EQ(rt::FormatNumber(1234.5), "1,234.50");
    EXPECT_EQ(rt::FormatNumber(-0.5), "-0.50");
    EXPECT_EQ(rt::FormatNumber(0), "0.00");
    EXPECT_EQ(rt::FormatNumber(1234.5, 0), "1,235");
}

// Numeric dates are read month first, so "13/31/2017" is refused and not turned round. A text
// without a time means midnight. A bare "12" is a number but no date.
TEST(ToDate, ReadsTheProgramsDateTexts) {
    EXPECT_EQ(rt::ToDate("08/31/2017"), kMidnight);
    EXPECT_EQ(rt::ToDate("8/31/2017 2:05:09 PM"), kAfternoon);
    EXPECT_EQ(rt::ToDate("08/31/2017 02:05PM"), QDateTime(QDate(2017, 8, 31), QTime(14, 5)));
    EXPECT_EQ(rt::ToDate("2017-08-31 14:05:09"), kAfternoon);
    EXPECT_EQ(rt::ToDate("2017-08-31T14:05:09.000"), kAfternoon);
    EXPECT_EQ(rt::ToDate("August 31, 2017"), kMidnight);
    EXPECT_EQ(rt::ToDate("31-Aug-2017"), kMidnight);
    EXPECT_FALSE(rt::IsDate("13/31/2017"));
    EXPECT_FALSE(rt::IsDate("abc"));
    EXPECT_FALSE(rt::IsDate(""));
    EXPECT_FALSE(rt::IsDate("12"));
}

}  // namespace

TEST(Currency, SumsStopAtTheEndsInsteadOfWrapping) {
    using rt::Currency;
    // Three amounts of 900 trillion used to wrap to 855,325,592,629,044.84.
    const Currency big = Currency::FromCents(90'000'000'000'000'000LL);
    // One such amount is 9 x 10^18 units and a signed 64-bit number ends near 9.22 x 10^18, so the
    // first addition already reaches the end and the second has to stay there.
    const Currency sum = big + big + big;
    EXPECT_EQ(sum, Currency::Max());
    EXPECT_TRUE(sum.IsAtLimit());
    EXPECT_EQ(-big - big - big, Currency::Min());
    Currency running;
    // The same sum through += must stop at the same place as the one through +.
    for (int i = 0; i < 3; ++i) running += big;
    EXPECT_EQ(running, Currency::Max());
    // One cent more is 100 units more and still below the end, so a large sum that fits is not
    // reported as cut off.
    EXPECT_FALSE((big + Currency::FromCents(1)).IsAtLimit());
    // A double beyond the range is the range's end, not undefined.
    EXPECT_EQ(Currency::FromDouble(1e20), Currency::Max());
    EXPECT_EQ(Currency::FromDouble(-1e20), Currency::Min());
}

// ShownCents and Cents differ only on an exact half with an even cent below it: 11250 units are
// 1.125, shown as 113 cents but 112 by the even rule, while 11350 gives 114 by both.
TEST(Currency, TheShownCentRoundsHalvesAwayFromZeroLikeTheNumberFormat) {
    using rt::Currency;
    // The one rule of amounts shown: the regional number format's, halves away from zero.
    const struct {
        qint64 units;
        qint64 shown;
        qint64 even;
    } cases[] = {{11250, 113, 112}, {11350, 114, 114}, {-11250, -113, -112}, {1250, 13, 12},
                 {50, 1, 0}, {-50, -1, 0}, {49, 0, 0}, {11251, 113, 113}, {11249, 112, 112}};
    for (const auto& c : cases) {
        const Currency v = Currency::FromUnits(c.units);
        EXPECT_EQ(v.ShownCents(), c.shown) << c.units;
        EXPECT_EQ(v.Cents(), c.even) << c.units;
        EXPECT_EQ(rt::ToCents(rt::RoundCurrency(v.ToDouble())), c.shown) << c.units;
        // Formatting the raw amount and formatting the rounded one must give the same text;
        // otherwise a printed amount and its stored rounding could differ by a cent.
        EXPECT_EQ(rt::FormatNumber(v.ToDouble()), rt::FormatNumber(v.RoundedAsShown().ToDouble())) << c.units;
    }
}

TEST(ToCents, AmountsBeyondTheRangeDoNotEndTheProgram) {
    // std::stoll used to throw std::out_of_range from 10^17 up.
    EXPECT_EQ(rt::ToCents(1e15), 100'000'000'000'000'000LL);
    // 1e17 is 10^19 cents, above the 9.22 x 10^18 that qint64 holds, so the result is the largest
    // value. 1e15 is 10^17 cents and still fits.
    EXPECT_EQ(rt::ToCents(1e17), std::numeric_limits<qint64>::max());
    EXPECT_EQ(rt::ToCents(1e20), std::numeric_limits<qint64>::max());
    // The low end is minus the largest value, one above the lowest qint64, so the result can be
    // negated without overflow.
    EXPECT_EQ(rt::ToCents(-1e20), -std::numeric_limits<qint64>::max());
}

// The amount is multiplied by the part, divided by the whole and rounded a single time. Rounding
// to four decimals on the way could move a cent: 33.33496 would become 33.3350 and then 33.34,
// where one rounding gives 33.33.
TEST(ProRated, APartOfAnAmountIsExactAndRoundedOnceAsShown) {
    using rt::Currency;
    const struct {
        qint64 amountCents;
        double part, whole;
        qint64 cents;
    } cases[] = {
        {10000, 1, 3, 3333},                       // 33.333... -> 33.33
        {10000, 2, 3, 6667},                       // 66.666... -> 66.67
        {1225, 1, 2, 613},                         // 6.125: the half goes away from zero
        {-1225, 1, 2, -613},                       // and so for a negative amount
        {-5, 1, 2, -3},                            // -0.025 -> -0.03
        {300000000000001, 1, 2, 150000000000001},  // 1,500,000,000,000.005 -> .01
        {75, 1, 0.5, 150},                         // half a unit of 0.75 is 1.50 a unit
        {10000, 3, 3, 10000},                      // the whole is the amount itself
        {10000, 1, 0, 0},                          // no whole: nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::ProRated(Currency::FromCents(c.amountCents), c.part, c.whole), Currency::FromCents(c.cents))
            << c.amountCents << " x " << c.part << " / " << c.whole;
    // A part beyond the type's range stops at its end.
    EXPECT_EQ(rt::ProRated(Currency::FromCents(999999999999999), 1e9, 1), Currency::Max());
    // About 10 trillion times 1e9 is far outside the range, and the sign of the amount decides
    // which end is given.
    EXPECT_EQ(rt::ProRated(Currency::FromCents(-999999999999999), 1e9, 1), Currency::Min());
}

// A double taken into the money type keeps every decimal its 15 significant digits hold, up to
// the largest amount a box takes: ten-thousandths worked from the digits, not from a double's
// product by 10,000 (which made 9,999,999,999,999.99 into .9904 and 3,000,000,000,000.01 into
// .0096).
TEST(Currency, LargeAmountsFromADoubleKeepTheirCents) {
    using rt::Currency;
    const struct {
        double value;
        qint64 units;
    } cases[] = {
        {3000000000000.01, 30000000000000100},
        {9999999999999.99, 99999999999999900},
        {-9999999999999.99, -99999999999999900},
        {900000000000000.0, 9000000000000000000},  // 19 digits of ten-thousandths still fit
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::FromDouble(c.value).Units(), c.units) << c.value;
    // 1e15 would need 10^19 units, which is past the end, while the 900 trillion in the table
    // needs 9 x 10^18 and fits.
    EXPECT_EQ(Currency::FromDouble(1e15), Currency::Max());
    EXPECT_EQ(Currency::FromDouble(-1e15), Currency::Min());
}
