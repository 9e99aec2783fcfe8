/*
 * Pins down how receipt numbers are read, written and looked up. One reader knows the series'
 * prefix and suffix and names the fault in what was typed; another takes any series' number apart
 * into a key, from which the possible stored spellings are built. Between them stand the formatter
 * and the counter, and the readers and the counter share the range 0 to 99,999,999.
 */
#include "platform/runtime/ReceiptNumber.h"

#include <gtest/gtest.h>

using rt::ReadReceiptNumber;
using rt::ReceiptNumberFault;

TEST(ReceiptNumberReader, ReadsWhatTheSeriesHoldsAndRefusesTheRest) {
    using F = ReceiptNumberFault;
    // The prefix and suffix are those of the series being read, and number is 0 wherever a fault
    // is expected.
    struct Case {
        const char* text;
        const char* prefix;
        const char* suffix;
        F fault;
        qint64 number;
    };
    // The order of the checks shows in the mixed cases: "-0.5" is Negative and not Fraction, while
    // a lone "-" is NotDigits. Twenty nines do not fit a qint64, so size cannot be judged by
    // converting first. Length alone will not do either, since 00000000099999999 has 17 digits and
    // is still in range.
    const Case cases[] = {
        {"56", "PR", "", F::None, 56},
        {"PR0000056", "PR", "", F::None, 56},    // the prefix in front is optional
        {" OR000123A ", "OR", "A", F::None, 123},  // blanks around, prefix and suffix
        {"OR000123", "OR", "A", F::None, 123},   // the suffix is dropped only when it is there
        {"0", "OR", "", F::None, 0},             // the range's first number
        {"99999999", "OR", "", F::None, 99999999},   // and its last
        {"00000000099999999", "OR", "", F::None, 99999999},  // leading zeros do not count
        {"100000000", "OR", "", F::TooLarge, 0},  // one past the last
        {"99999999999999999999", "OR", "", F::TooLarge, 0},
        {"OR99999999999999999A", "OR", "A", F::TooLarge, 0},  // 17 digits
        {"-5", "PR", "", F::Negative, 0},
        {"-0.5", "PR", "", F::Negative, 0},
        {"12.5", "PR", "", F::Fraction, 0},
        {"2.5", "OR", "", F::Fraction, 0},
        {"abc", "PR", "", F::NotDigits, 0},
        {"x7", "OR", "", F::NotDigits, 0},
        {"1e5", "OR", "", F::NotDigits, 0},
        {"12 3", "OR", "", F::NotDigits, 0},
        {"+5", "OR", "", F::NotDigits, 0},
        {"-", "OR", "", F::NotDigits, 0},
        {"or123", "OR", "", F::None, 123},      // the prefix and the suffix in either case
        {"or 000123 a", "OR", "A", F::None, 123},
        // Blanks, tabs and no-break spaces between the parts go; between two digits they part
        // the number.
        {"OR\t000123\u00a0A", "OR", "A", F::None, 123},
        {"OR 12\u00a03A", "OR", "A", F::NotDigits, 0},
        {"OR123AA", "OR", "A", F::NotDigits, 0},  // an extra letter
        {"OR123B", "OR", "A", F::NotDigits, 0},   // another series' letter
        {"", "OR", "", F::Empty, 0},
        {"ORA", "OR", "A", F::Empty, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The texts are read as UTF-8 because some hold a no-break space, which takes two bytes
        // there.
        const rt::ReceiptNumberReading r = ReadReceiptNumber(
            QString::fromUtf8(c.text), {QString::fromLatin1(c.prefix), QString::fromLatin1(c.suffix)},
            QStringLiteral("PR Number"));
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.number, c.number);
        // ok() and an empty message must both go together with F::None, so a caller may test any
        // one of the three.
        EXPECT_EQ(r.ok(), c.fault == F::None);
        EXPECT_EQ(r.message.isEmpty(), c.fault == F::None);
    }
}

TEST(ReceiptNumberReader, TheMessageNamesTheBoxTheTextAndTheRange) {
    // Reads for a series with the prefix PR and no suffix. The label passed last is the name by
    // which the message calls the input box.
    const auto message = [](const char* text) {
        return ReadReceiptNumber(QString::fromLatin1(text), {QStringLiteral("PR"), QString()}, QStringLiteral("PR Number"))
            .message;
    };
    EXPECT_EQ(message("-5"), "-5 cannot be the PR Number: it is negative; the series holds whole numbers from 0 to "
                             "99,999,999.");
    EXPECT_EQ(message("12.5"), "12.5 cannot be the PR Number: it is not a whole number; the series holds whole numbers "
                               "from 0 to 99,999,999.");
    EXPECT_EQ(message("abc"), "abc cannot be the PR Number: it is not digits only; the series holds whole numbers from 0 "
                              "to 99,999,999.");
    EXPECT_EQ(message("99999999999999999999"),
              "99999999999999999999 cannot be the PR Number: it is more than the series holds; the series holds whole "
              "numbers from 0 to 99,999,999.");
    // With nothing typed there is no text to quote, so the message asks for the number instead of
    // refusing one.
    EXPECT_EQ(message(""), "Please type the PR Number: its digits, a whole number from 0 to 99,999,999.");
}

TEST(ReceiptNumberForm, TheOneFormPadsTheDigitsAndKeepsTheLetter) {
    // The third value is the least number of digits: 9 at width 6 becomes 000009. It pads but
    // never cuts, so 10000000 keeps its eight digits at width 7, and a width of 0 adds no zeros.
    EXPECT_EQ(rt::ReceiptNumberText(9, {"OR", "A", 6}), "OR000009A");
    EXPECT_EQ(rt::ReceiptNumberText(101, {"PR", "A", 7}), "PR0000101A");
    // Eight digits are written in full, the letter kept: the series' last numbers.
    EXPECT_EQ(rt::ReceiptNumberText(10000000, {"PR", "A", 7}), "PR10000000A");
    EXPECT_EQ(rt::ReceiptNumberText(10000000, {"PR", "B", 7}), "PR10000000B");
    EXPECT_EQ(rt::ReceiptNumberText(99999999, {"OR", "A", 6}), "OR99999999A");
    EXPECT_EQ(rt::ReceiptNumberText(12, {"OR", "", 0}), "OR12");
}

TEST(ReceiptNumberForm, TheCounterStaysInItsRangeAfterTheLastNumber) {
    EXPECT_EQ(rt::CounterAfter(0), 1);
    EXPECT_EQ(rt::CounterAfter(9999999), 10000000);
    EXPECT_EQ(rt::CounterAfter(99999998), 99999999);
    // The counter stops at the last number, since 100000000 would be refused by the reader as too
    // large. 99999998 and 99999999 therefore both lead to 99999999, and that value alone does not
    // tell whether the last number was already used.
    EXPECT_EQ(rt::CounterAfter(99999999), 99999999);
}

// Here no series is given: the prefix and suffix are taken from the typed text itself and come
// back in upper case, with blanks and leading zeros dropped.
TEST(ReceiptNumberForm, ALookUpKeyReadsAnySpellingAndGivesTheStoredForms) {
    struct Case {
        const char* typed;
        bool ok;
        const char* prefix;
        qint64 number;
        const char* suffix;
    };
    const Case cases[] = {
        {"OR000009A", true, "OR", 9, "A"},
        {"OR 9A", true, "OR", 9, "A"},
        {"or9a", true, "OR", 9, "A"},
        {"OR\t000009A", true, "OR", 9, "A"},
        {"OR\u00a0000009A", true, "OR", 9, "A"},
        {"OR000000000000009A", true, "OR", 9, "A"},
        {" PR0000101 ", true, "PR", 101, ""},
        {"OR00012M", true, "OR", 12, "M"},
        {"OR", false, "", 0, ""},          // no digits
        {"OR9A9", false, "", 0, ""},       // digits after the letter
        {"OR-9A", false, "", 0, ""},
        {"OR100000000A", false, "", 0, ""},  // more than a series holds
        {"OR 1 2A", false, "", 0, ""},     // a blank between two digits parts them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const rt::ReceiptNumberKey key = rt::ReadReceiptNumberKey(QString::fromUtf8(c.typed));
        EXPECT_EQ(key.ok, c.ok);
        // For a refused text only ok is compared; the other columns of those rows are fillers.
        if (!c.ok) continue;
        EXPECT_EQ(key.prefix, QString::fromLatin1(c.prefix));
        EXPECT_EQ(key.number, c.number);
        EXPECT_EQ(key.suffix, QString::fromLatin1(c.suffix));
    }
    // Lists the number at each width from one to eight digits. The comparison includes the order:
    // six digits first, then seven, five and eight, then four down to one.
    EXPECT_EQ(rt::ReceiptNumberSpellings(rt::ReadReceiptNumberKey("or 9a")),
              QStringList({"OR000009A", "OR0000009A", "OR00009A", "OR00000009A", "OR0009A", "OR009A", "OR09A", "OR9A"}));
    // A number of eight digits has one spelling.
    EXPECT_EQ(rt::ReceiptNumberSpellings(rt::ReadReceiptNumberKey("PR10000000A")), QStringList({"PR10000000A"}));
    // A key that could not be read gives no spellings at all, so there is nothing to look up.
    EXPECT_TRUE(rt::ReceiptNumberSpellings(rt::ReadReceiptNumberKey("OR")).isEmpty());
}
