/*
 * Checks the calculator's arithmetic, display text, indicator, memory and paste rules by driving
 * the engine as a user would, key by key. The press helper turns a string of key letters into
 * engine calls, and the table tests run each row on a new engine, so no row depends on the one
 * before. The remaining tests keep one engine through several steps to see which state survives.
 * Expected displays are compared as text, so digits, signs and trimmed zeros count.
 */
#include "common/CalculatorEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Presses a sequence of keys: digits and "." as shown, "+ - x /" the operators, "=" equals,
// "%" percent, "n" the sign key, "q" the square root, "r" the reciprocal, "b" Backspace,
// "E" CE, "C" C, "S" MS, "P" M+, "R" MR, "M" MC.
void press(CalculatorEngine& calc, const std::string& keys) {
    // S and P both end in MemoryStore, which is why M+ replaces the memory. An unknown key, a
    // space included, fails the test but does not stop the remaining keys.
    for (const char k : keys) {
        if (k >= '0' && k <= '9') calc.Digit(k - '0');
        else if (k == '.') calc.Point();
        else if (k == '+' || k == '-' || k == 'x' || k == '/') calc.Operator(QString(QChar::fromLatin1(k)));
        else if (k == '=') calc.Equals();
        else if (k == '%') calc.Percent();
        else if (k == 'n') calc.Sign();
        else if (k == 'q') calc.Sqrt();
        else if (k == 'r') calc.Reciprocal();
        else if (k == 'b') calc.Backspace();
        else if (k == 'E') calc.ClearEntry();
        else if (k == 'C') calc.Clear();
        else if (k == 'S' || k == 'P') calc.MemoryStore();
        else if (k == 'R') calc.MemoryRecall();
        else if (k == 'M') calc.MemoryClear();
        else ADD_FAILURE() << "unknown key " << k;
    }
}

TEST(CalculatorEngine, KeySequencesGiveTheirDisplays) {
    // Repeated equals keeps the first operand and takes the display as the second: 2+3= gives 5,
    // then 2+5 = 7, then 2+7 = 9; likewise 10-3 = 7, 10-7 = 3, 10-3 = 7. Digits typed after a
    // result are appended to it, so 3x4= shows 12, a 2 makes it 122, and +1= gives 123.
    const struct {
        const char* keys;
        // Results carry up to 15 significant digits without trailing zeros: the root of 2 rounds
        // to 1.41421356237310 and shows as 1.4142135623731.
        const char* display;
    } cases[] = {
        {"", "0"},
        {"2+3=", "5"},           {"2+3==", "7"},          {"2+3===", "9"},
        {"10-3=", "7"},          {"10-3==", "3"},         {"10-3===", "7"},
        {"2+3+4=", "7"},         // only the last operator counts
        {"6x7=", "42"},          {"1/4=", "0.25"},        {"1/3=", "0.333333333333333"},
        {"8/0=", "0"},           {"8/0==", "0"},          // division by zero changes nothing
        {"5=", "5"},             {"2+3=1", "51"},         {"007", "7"},
        {"3..5", "3.5"},         {".5", "0.5"},           {"12.n", "-12"},
        {"0n", "0"},             {"5n", "-5"},            {"5nn", "5"},
        {"200/15%", "30"},       {"200+15%", "15"},       {"200/0%", "0"},
        {"7b", "0"},             {"5nb", "-"},            {"5nb+2=", "2"},
        {"123bb", "1"},          {"5+3E2=", "7"},         {"5+3C2=", "2"},
        {"9q", "3"},             {"2q", "1.4142135623731"},
        {"4nq", "-4"},           // no square root of a negative number
        {"4r", "0.25"},          {"0r", "0"},             {"8r r", "8"},
        {"45S C R", "45"},       {"45SC10P CR", "10"},     {"R", "0"},
        {"45SMR", "0"},          {"3x4=2+1=", "123"},     {"3x4=C2+1=", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        CalculatorEngine calc;
        std::string keys(c.keys);
        // Spaces only group the keys for the reader, and press would report them as unknown.
        keys.erase(std::remove(keys.begin(), keys.end(), ' '), keys.end());
        press(calc, keys);
        EXPECT_EQ(calc.Display().toStdString(), c.display);
    }
}

// The indicator and the memory are separate: after 45S9q the indicator reads "Sq" while the memory
// still holds 45. C empties an operator or "Sq" but leaves "M", and the colour stays as last set,
// so Default is expected only from an untouched engine.
TEST(CalculatorEngine, IndicatorAndMemory) {
    using Color = CalculatorEngine::IndicatorColor;
    const struct {
        const char* keys;
        const char* indicator;
        Color color;
        const char* memory;
    } cases[] = {
        {"", "", Color::Default, ""},
        {"45S", "M", Color::Red, "45"},
        {"45SC10P", "M", Color::Red, "10"},  // M+ replaces the memory
        {"45SC", "M", Color::Red, "45"},    // C keeps "M"
        {"2+", "+", Color::Red, ""},
        {"2+C", "", Color::Red, ""},
        {"2/", "/", Color::Red, ""},
        {"200/15%", "%", Color::Red, ""},
        {"200/15S%", "M", Color::Red, "15"},  // a percent step leaves "M"
        {"9q", "Sq", Color::Black, ""},
        {"45S9q", "Sq", Color::Black, "45"},
        {"45S9qC", "", Color::Black, "45"},
        {"45SM", "", Color::Red, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        CalculatorEngine calc;
        // Keys go in unfiltered here, so the rows of this table must not contain spaces.
        press(calc, c.keys);
        EXPECT_EQ(calc.Indicator().toStdString(), c.indicator);
        EXPECT_EQ(calc.IndicatorTextColor(), c.color);
        EXPECT_EQ(calc.Memory().toStdString(), c.memory);
    }
}

TEST(CalculatorEngine, OperandsStayForRepeatedEquals) {
    CalculatorEngine calc;
    press(calc, "10-3=");
    EXPECT_EQ(calc.FirstValue(), 10);
    // The second value is the operand that was used, not the result 7 now on the display.
    EXPECT_EQ(calc.SecondValue(), 3);
    EXPECT_EQ(calc.PendingOperator(), "-");
    // CE zeroes the second value and keeps the operator; C, pressed below, also drops the first
    // value and the operator.
    press(calc, "E");
    EXPECT_EQ(calc.SecondValue(), 0);
    EXPECT_EQ(calc.PendingOperator(), "-");
    press(calc, "C");
    EXPECT_EQ(calc.FirstValue(), 0);
    EXPECT_EQ(calc.PendingOperator(), "");
    EXPECT_TRUE(calc.OperatorUsed());  // from the first operator on
    EXPECT_FALSE(CalculatorEngine().OperatorUsed());
}

TEST(CalculatorEngine, DisplayHoldsThirtyTwoCharacters) {
    CalculatorEngine calc;
    // One digit more than fits: the 33rd is dropped, and the full display then refuses the decimal
    // point too.
    press(calc, std::string(33, '7'));
    EXPECT_EQ(calc.Display(), QString(32, u'7'));
    press(calc, ".");
    EXPECT_EQ(calc.Display(), QString(32, u'7'));
}

TEST(CalculatorEngine, ResultsBeyondTheRangeOfANumberChangeNothing) {
    CalculatorEngine calc;
    // The first operand stays near 1e32, so each equals multiplies the display by about that much.
    // The eighth press reaches about 1e288, and the ninth would pass the largest double, about
    // 1.8e308.
    press(calc, std::string(32, '9') + "x");
    QString last;
    for (int i = 0; i < 20; ++i) {
        // Read before the press, so after the loop it holds the display from before the twentieth
        // equals, long after growth has stopped.
        last = calc.Display();
        calc.Equals();
    }
    EXPECT_EQ(calc.Display(), last);
    EXPECT_FALSE(calc.Display().contains(u'n', Qt::CaseInsensitive));  // no "inf" or "nan"
    EXPECT_TRUE(std::isfinite(calc.Display().toDouble()));
}

// Surrounding white space is trimmed, and the accepted text is kept as written, so "1.5E+3" is not
// turned into 1500. The last row pastes 37 digits, which are cut to the 32 the display holds.
TEST(CalculatorEngine, PasteTakesOnlyANumberIntoAZeroDisplay) {
    const struct {
        const char* before;
        const char* clipboard;
        bool accepted;
        const char* display;
    } cases[] = {
        {"", "42.5", true, "42.5"},
        {"", " -7 \n", true, "-7"},
        {"", "1.5E+3", true, "1.5E+3"},
        {"", "abc", false, "0"},   // refused: no text the keys cannot read
        {"", "12abc", false, "0"},
        {"", "1,234.50", false, "0"},
        {"", "", false, "0"},
        {"", ".", false, "0"},
        {"12", "5", false, "12"},  // only into a display that reads "0"
        {"", "1234567890123456789012345678901234567", true, "12345678901234567890123456789012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        CalculatorEngine calc;
        press(calc, c.before);
        EXPECT_EQ(calc.Paste(QString::fromLatin1(c.clipboard)), c.accepted);
        EXPECT_EQ(calc.Display().toStdString(), c.display);
    }
    // A pasted number must also serve as an operand, not just be shown.
    CalculatorEngine calc;
    ASSERT_TRUE(calc.Paste("16"));
    EXPECT_TRUE(calc.Sqrt());
    EXPECT_EQ(calc.Display(), "4");
}

// A refusal returns false and leaves both display and indicator as they were, so no "Sq" appears
// for a root that was not taken.
TEST(CalculatorEngine, SquareRootAndReciprocalRefuseWhatIsNoNumber) {
    CalculatorEngine calc;
    // The sign key makes "-5", and Backspace then removes the 5 and leaves a lone minus.
    press(calc, "5nb");  // "-"
    ASSERT_EQ(calc.Display(), "-");
    EXPECT_FALSE(calc.Sqrt());
    EXPECT_FALSE(calc.Reciprocal());
    EXPECT_EQ(calc.Display(), "-");
    EXPECT_EQ(calc.Indicator(), "");

    CalculatorEngine negative;
    press(negative, "9n");
    EXPECT_FALSE(negative.Sqrt());
    EXPECT_EQ(negative.Display(), "-9");

    CalculatorEngine quarter;
    press(quarter, "4");
    // The argument is optional, as the call without it above shows; when given, it receives the
    // result as text.
    QString tooltip;
    EXPECT_TRUE(quarter.Reciprocal(&tooltip));
    EXPECT_EQ(tooltip, "0.25");
}

// Unlike Digit, which replaces a lone zero so that 007 reads "7", AppendDigit adds to whatever is
// on the display, even the initial "0".
TEST(CalculatorEngine, ADigitAppendedAsItStandsKeepsTheLeadingZero) {
    CalculatorEngine calc;
    calc.AppendDigit(5);
    EXPECT_EQ(calc.Display(), "05");
}

}  // namespace
