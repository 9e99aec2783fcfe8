/*
 * Checks how typed text becomes a receipt number: a table of inputs pins the fault and the value
 * for each, and a second test pins the wording shown to the user. Both call ReadReceiptNumber with
 * the text, the series' prefix and suffix, and the name of the box, which appears only in the
 * message.
 */
#include "session/ReceiptCounter.h"

#include <gtest/gtest.h>

using session::ReadReceiptNumber;
using session::ReceiptNumberFault;

TEST(ReceiptNumberReader, ReadsWhatTheSeriesHoldsAndRefusesTheRest) {
    using F = ReceiptNumberFault;
    struct Case {
        const char* text;
        const char* prefix;
        const char* suffix;
        F fault;
        qint64 number;
    };
    // The limit is on the value, not the length: 17 characters with leading zeros pass, while
    // 100000000 does not. Twenty nines would not even fit a qint64, yet must come back as
    // TooLarge. Where two faults apply, the sign wins: -0.5 is Negative, not Fraction. ORA has
    // nothing left between prefix and suffix, so it is Empty.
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
        {"or123", "OR", "", F::NotDigits, 0},   // the prefix is written in capitals
        {"", "OR", "", F::Empty, 0},
        {"ORA", "OR", "A", F::Empty, 0},
    };
    for (const Case& c : cases) {
        // Adds the input to a failure's output, since every row fails on the same source lines.
        SCOPED_TRACE(c.text);
        const session::ReceiptNumberReading r = ReadReceiptNumber(
            QString::fromLatin1(c.text), {QString::fromLatin1(c.prefix), QString::fromLatin1(c.suffix)},
            QStringLiteral("PR Number"));
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.number, c.number);
        // ok, an empty message and F::None must go together, and the number is 0 for every refused
        // text.
        EXPECT_EQ(r.ok(), c.fault == F::None);
        EXPECT_EQ(r.message.isEmpty(), c.fault == F::None);
    }
}

TEST(ReceiptNumberReader, TheMessageNamesTheBoxTheTextAndTheRange) {
    // The suffix is a null string here, for a series that has none.
    const auto message = [](const char* text) {
        return ReadReceiptNumber(QString::fromLatin1(text), {QStringLiteral("PR"), QString()}, QStringLiteral("PR Number"))
            .message;
    };
    // Compared whole, since the user sees this text: what was typed, the box, the reason, then the
    // range.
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
