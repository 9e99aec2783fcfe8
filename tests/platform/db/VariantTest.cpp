/*
 * Pins down how a Variant converts to text, number, truth and date, how a Field reads a null, and
 * how text is escaped for SQL. The read cases are a table run through one parameterised test, so a
 * row gives three checks on the same value. Date parsing loops over its own table inside a single
 * test. The cases share no state and need no database, so they can run in any order.
 */
#include "platform/db/Field.h"
#include "platform/db/SqlText.h"
#include "platform/db/Variant.h"

#include <gtest/gtest.h>

#include <ostream>

using db::Variant;

namespace {

struct ReadCase {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* label;
    Variant value;
    QString text;
    double number;
    // Not simply number != 0: for text, "12abc" reads as 12 yet is false, while "yes" reads as 0
    // yet is true.
    bool truth;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class VariantReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(VariantReads, TextNumberAndTruth) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(c.value.toText(), c.text);
    // Compares within a few units in the last place, because the expected day fractions, such as
    // 8.5 / 24, are themselves rounded.
    EXPECT_DOUBLE_EQ(c.value.toNumber(), c.number);
    EXPECT_EQ(c.value.toBool(), c.truth);
}

INSTANTIATE_TEST_SUITE_P(
    Values, VariantReads,
    ::testing::Values(
        ReadCase{"null", Variant(), "", 0, false},
        ReadCase{"integer", Variant(qint64(42)), "42", 42, true},
        ReadCase{"zero", Variant(0), "0", 0, false},
        ReadCase{"minus_one", Variant(-1), "-1", -1, true},
        ReadCase{"double", Variant(12.5), "12.5", 12.5, true},
        ReadCase{"whole_double", Variant(3.0), "3", 3, true},
        ReadCase{"money_sum", Variant(0.1 + 0.2), "0.3", 0.1 + 0.2, true},
        ReadCase{"large_amount", Variant(1234567.89), "1234567.89", 1234567.89, true},
        ReadCase{"text_leading_number", Variant("12abc"), "12abc", 12, false},
        ReadCase{"text_signed_decimal", Variant(" -7.25 pesos"), " -7.25 pesos", -7.25, false},
        ReadCase{"text_word", Variant("abc"), "abc", 0, false},
        ReadCase{"text_true", Variant("True"), "True", 0, true},
        ReadCase{"text_yes", Variant("yes"), "yes", 0, true},
        ReadCase{"text_one", Variant("1"), "1", 1, true},
        ReadCase{"text_minus_one", Variant("-1"), "-1", -1, true},
        ReadCase{"text_false", Variant("false"), "false", 0, false},
        ReadCase{"text_empty", Variant(""), "", 0, false},
        ReadCase{"date_midnight", Variant(QDate(2026, 12, 12)), "2026-12-12", 46368, true},
        ReadCase{"date_time", Variant(QDateTime(QDate(2026, 12, 12), QTime(8, 30))),
                 "2026-12-12 08:30:00", 46368 + 8.5 / 24, true},
        ReadCase{"date_time_ms", Variant(QDateTime(QDate(2026, 1, 2), QTime(23, 5, 9, 250))),
                 "2026-01-02 23:05:09.250", 46024 + (23 * 3600 + 5 * 60 + 9.25) / 86400, true}),
    [](const auto& info) { return std::string(info.param.label); });

struct DateCase {
    const char* text;
    QDateTime expected;  // invalid when the text is not a date
};

// Slashed dates are month first, so 1/5/2026 is 5 January, and 13/01/2026 is refused rather than
// swapped. Trailing text or a two-digit year also makes the whole text invalid.
TEST(VariantDates, ReadsIsoAndTheProgramsForms) {
    const DateCase cases[] = {
        {"2026-12-12", QDateTime(QDate(2026, 12, 12), QTime(0, 0))},
        {"2026-12-12 08:30:00", QDateTime(QDate(2026, 12, 12), QTime(8, 30))},
        {"2026-12-12T08:30:15.250", QDateTime(QDate(2026, 12, 12), QTime(8, 30, 15, 250))},
        {"12/12/2026", QDateTime(QDate(2026, 12, 12), QTime(0, 0))},
        {"1/5/2026", QDateTime(QDate(2026, 1, 5), QTime(0, 0))},
        {"12/12/2026 08:30AM", QDateTime(QDate(2026, 12, 12), QTime(8, 30))},
        {"12/12/2026 12:05AM", QDateTime(QDate(2026, 12, 12), QTime(0, 5))},
        {"12/12/2026 12:05PM", QDateTime(QDate(2026, 12, 12), QTime(12, 5))},
        {"12/12/2026 1:15:30 pm", QDateTime(QDate(2026, 12, 12), QTime(13, 15, 30))},
        {"12/12/2026 17:15", QDateTime(QDate(2026, 12, 12), QTime(17, 15))},
        {"02/30/2026", QDateTime()},
        {"13/01/2026", QDateTime()},
        {"12/12/2026 13:00PM", QDateTime()},
        {"2026-12-12 25:00:00", QDateTime()},
        {"12/12/26", QDateTime()},
        {"2026-12-12 08:30 extra", QDateTime()},
        {"OR000123", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto& c : cases) {
        // Names the input in a failure message, since all the cases share the same lines.
        SCOPED_TRACE(c.text);
        const QDateTime got = Variant(c.text).toDateTime();
        EXPECT_EQ(got.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_EQ(got, c.expected);
        }
    }
    EXPECT_FALSE(Variant().toDateTime().isValid());
    // Numbers are days since the runtime's day zero, the fraction the time of day.
    EXPECT_EQ(Variant(46368.75).toDateTime(), QDateTime(QDate(2026, 12, 12), QTime(18, 0)));
}

TEST(VariantField, NullReadsAsEmptyAndZero) {
    db::Field f(QStringLiteral("Amount"), Variant());
    EXPECT_TRUE(f.IsNull());
    // Qt treats null and empty strings as equal, so this doesn't tell them apart.
    EXPECT_EQ(f.Text(), QString());
    EXPECT_EQ(f.Number(), 0);
    EXPECT_EQ(f.Integer(), 0);
    EXPECT_FALSE(f.Bool());
    EXPECT_FALSE(f.Date().isValid());
    // A half rounds up here: truncation or rounding to even would both give 2.
    EXPECT_EQ(db::Field(QStringLiteral("N"), Variant(2.5)).Integer(), 3);
}

TEST(SqlText, QuoteDoublesEveryApostrophe) {
    EXPECT_EQ(db::Quote(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(db::Quote(QString()), QStringLiteral("''"));
    // Two apostrophes double to four, and the enclosing pair makes six.
    EXPECT_EQ(db::Quote(QStringLiteral("''")), QStringLiteral("''''''"));
    // Escape doubles apostrophes as Quote does but adds no enclosing pair, so its caller supplies
    // the quotes.
    EXPECT_EQ(db::Escape(QStringLiteral("it's Ma'am")), QStringLiteral("it''s Ma''am"));
    EXPECT_EQ(db::Escape(QStringLiteral("plain")), QStringLiteral("plain"));
}

}  // namespace
