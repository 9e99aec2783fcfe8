// The dialect's operators and functions as the translated statements compute them.

#include "TestEngine.h"
#include "platform/runtime/Clock.h"

#include "platform/db/DbError.h"
#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Translator.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace translator_test {
namespace {

// One row of the value table: the expression is run as a one-column select and its result compared
// as text. A null and the text 'NULL' would look alike in the expected value, so a case cannot
// tell the two apart.
struct ValueCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // ASCII letters, digits and underscores, as GoogleTest requires.
    const char* name;
    QString expression;  // one value; run as "select <expression> as v"
    QString expected;    // as text, "NULL" for null
};

// GoogleTest finds this overload through the namespace of ValueCase, so it has to stay beside the
// type; a failure then shows the case's name instead of the struct's raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

// Cases with getdate() rely on the engine's fixed time, Friday 2024-03-15 10:30: weekday 6
// counting from Sunday as 1, and day 75 as 31 + 29 + 15. datediff counts boundaries crossed, not
// time elapsed, so 10:59AM to 11:00AM is one hour and Saturday 03/09 to Sunday 03/10 is one week.
// substring from 0 with length 3 covers positions 0, 1 and 2, and position 0 holds nothing, which
// leaves "ab". 2.125 is exact in binary, so rounding it to two places meets a true half, and the
// half goes away from zero on both sides.
const ValueCase kValues[] = {
    // + with the server's meaning
    {"TextPlusText", "'OR' + '0001'", "OR0001"},
    {"TextPlusNullIsNull", "'Dela Cruz' + NULL", "NULL"},
    {"NumberPlusNumber", "2 + 3", "5"},
    {"NumericTextPlusNumber", "'1500.50' + 1.0", "1501.5"},
    {"WholeTextPlusWhole", "'12' + 3", "15"},
    {"ColumnsConcatenate", "(select HouseStreet + '/' + ZipCode from patient_data..tbMaster where HospNum = 'H001')",
     "12 Rizal St/1226"},
    {"NumericColumnsAdd", "(select CashTendered + ChangeAmount from billing..tbCashORMaster where RefNum = 'OR000123A')",
     "2500"},
    {"MinusAndTimes", "(select Amount - 500 * 2 from billing..tbCashORMaster where RefNum = 'OR000123A')", "500"},
    {"WholeDivisionTruncates", "7 / 2", "3"},
    {"NegativeColumn", "(select -Amount from billing..tbCashORMaster where RefNum = 'OR000124A')", "-250"},
    {"Modulo", "-7 % 3", "-1"},
    // Text functions
    {"LenIgnoresTrailingBlanks", "len('abc  ')", "3"},
    {"LenKeepsLeadingBlanks", "len('  abc')", "5"},
    {"LenOfNull", "len(NULL)", "NULL"},
    {"LenOfNumber", "len(12345)", "5"},
    {"Left", "left('OR000123A', 2)", "OR"},
    {"LeftLongerThanText", "left('OR', 20)", "OR"},
    {"Right", "right('OR000123A', 1)", "A"},
    {"SubstringFromZero", "substring('abcdef', 0, 3)", "ab"},
    {"SubstringPastEnd", "substring('abc', 2, 100)", "bc"},
    {"SubstringStartPastEnd", "substring('abc', 5, 1)", ""},
    {"CharIndexIgnoresCase", "charindex('B', 'abcb')", "2"},
    {"CharIndexFromStart", "charindex('b', 'abcb', 3)", "4"},
    {"CharIndexMissing", "charindex('z', 'abc')", "0"},
    {"Trims", "'[' + ltrim('  a  ') + '|' + rtrim('  a  ') + ']'", "[a  |  a]"},
    {"UpperBeyondAscii", "upper('niño')", "NIÑO"},
    {"LowerBeyondAscii", "lower('ÑANDÚ')", "ñandú"},
    {"IsNullFallback", "isnull(NULL, 'none')", "none"},
    // Numbers
    {"RoundsAHalfUp", "round(2.125, 2)", "2.13"},
    {"RoundsANegativeHalfDown", "round(-2.125, 2)", "-2.13"},
    {"RoundsAColumn", "(select round(Amount / 3, 2) from billing..tbCashORMaster where RefNum = 'OR000124A')", "83.33"},
    {"RoundOfNull", "round(NULL, 2)", "NULL"},
    {"Abs", "abs(-1500.5) + abs(2)", "1502.5"},
    {"CaseWhen", "case when 2 > 1 then 'yes' else 'no' end", "yes"},
    {"SimpleCaseWithDate", "case cast('2024-03-15' as datetime) when '03/15/2024' then 'same day' else 'other' end", "same day"},
    {"SimpleCaseOfTwoTexts", "case '2024-03-15' when '03/15/2024' then 'same day' else 'other' end", "other"},
    {"TrailingBlanksDoNotCount", "case when 'EMP01' = 'EMP01  ' then 1 else 0 end", "1"},
    {"LikeIgnoresCase", "case when 'Visa Electron' like 'VISA%' then 1 else 0 end", "1"},
    {"CompareIgnoresCaseThroughIsNull", "case when isnull('c', '') = 'C' then 1 else 0 end", "1"},
    // Texts of more than eight characters (receipt numbers) under the columns' collation
    {"LongTextsAlikeButCase", "case when isnull('OR0000123a', '') = 'or0000123A' then 1 else 0 end", "1"},
    {"LongTextsAlikeButTrailingBlanks", "case when isnull('RECEIPT-NO-1', '') = 'receipt-no-1   ' then 1 else 0 end", "1"},
    {"LongTextsDifferInTheirLastCharacter", "case when isnull('OR0000123A', '') = 'OR0000123B' then 1 else 0 end", "0"},
    {"LongTextsOrderByTheFirstDifference", "case when isnull('OR00001234B', '') > 'or00001234a' then 1 else 0 end", "1"},
    // A letter is compared as its small form: 'A' (65) is 'a' (97), above '[' (91).
    {"LettersOrderAsTheirSmallForms", "case when isnull('ABCDEFGHA', '') > 'abcdefgh[' then 1 else 0 end", "1"},
    {"ShorterTextOrdersFirst", "case when isnull('ABCDEFGHIJ', '') < 'abcdefghijK' then 1 else 0 end", "1"},
    // Dates
    {"GetDate", "getdate()", "2024-03-15 10:30:00"},
    {"HostName", "host_name()", "CASHIER-PC-01"},
    {"Style101", "convert(varchar(10), getdate(), 101)", "03/15/2024"},
    {"Style103", "convert(varchar(10), getdate(), 103)", "15/03/2024"},
    {"Style108", "convert(varchar(8), getdate(), 108)", "10:30:00"},
    {"Style112", "convert(varchar, getdate(), 112)", "20240315"},
    {"Style120", "convert(varchar(19), getdate(), 120)", "2024-03-15 10:30:00"},
    {"Style100", "convert(varchar(30), getdate(), 100)", "Mar 15 2024 10:30AM"},
    {"DefaultStyleForDates", "convert(varchar(30), '2024-03-05 08:05:00')", "Mar  5 2024  8:05AM"},
    {"StyleLeavesOtherTexts", "convert(varchar(10), 'OR000123A', 101)", "OR000123A"},
    {"VarcharTruncates", "convert(varchar(3), 'OR000123A')", "OR0"},
    {"CharPads", "'[' + cast('ab' as char(4)) + ']'", "[ab  ]"},
    {"DateFromStyle103", "convert(datetime, '15/03/2024', 103)", "2024-03-15"},
    {"DateFromProgramForm", "cast('03/15/2024 02:05PM' as datetime)", "2024-03-15 14:05:00"},
    {"DateFromMonthName", "convert(datetime, 'Mar 15 2024 2:05PM')", "2024-03-15 14:05:00"},
    {"DateOnly", "cast(getdate() as date)", "2024-03-15"},
    {"SmallDateTimeRounds", "cast('2024-03-15 10:30:45' as smalldatetime)", "2024-03-15 10:31:00"},
    {"EmptyTextIsFirstDay", "cast('' as datetime)", "1900-01-01"},
    {"DayNumber", "cast(1 as datetime)", "1900-01-02"},
    {"DateAddMonthEnd", "dateadd(month, 1, '01/31/2024')", "2024-02-29"},
    {"DateAddDayBack", "dateadd(day, -1, '03/01/2024')", "2024-02-29"},
    {"DateAddHours", "dateadd(hh, 14, getdate())", "2024-03-16 00:30:00"},
    {"DateAddToMidnight", "dateadd(mi, 90, '03/14/2024 11:00 PM')", "2024-03-15 00:30:00"},
    {"DateDiffDays", "datediff(day, '03/01/2024', getdate())", "14"},
    {"DateDiffMonthBoundary", "datediff(month, '01/31/2024', '02/01/2024')", "1"},
    {"DateDiffYearBoundary", "datediff(year, '12/31/2023 11:59PM', '01/01/2024')", "1"},
    {"DateDiffWeekSundays", "datediff(week, '03/09/2024', '03/10/2024')", "1"},
    {"DateDiffHoursCountsBoundaries", "datediff(hour, '03/15/2024 10:59AM', '03/15/2024 11:00AM')", "1"},
    {"DateDiffNegative", "datediff(dd, getdate(), '03/10/2024')", "-5"},
    {"DatePartWeekday", "datepart(dw, getdate())", "6"},
    {"DatePartDayOfYear", "datepart(dayofyear, getdate())", "75"},
    {"DatePartWeek", "datepart(wk, getdate())", "11"},
    {"DatePartQuarter", "datepart(qq, '11/02/2024')", "4"},
    {"YearMonthDay", "cast(year(getdate()) as varchar) + '-' + cast(month(getdate()) as varchar) + '-' + "
                     "cast(day(getdate()) as varchar)", "2024-3-15"},
    // Numbers
    {"MoneyFromFormattedText", "cast('1,500.00' as money)", "1500"},
    {"MoneyRoundsToFourPlaces", "cast(2.00004 as money)", "2"},
    {"DecimalRoundsHalfAway", "cast(2.345 as decimal(10,2))", "2.35"},
    {"DecimalFromText", "convert(decimal(10,2), '12.5')", "12.5"},
    {"IntTruncates", "cast(12.7 as int)", "12"},
    {"IntFromText", "cast(' 42 ' as int)", "42"},
    {"BitFromText", "cast('true' as bit)", "1"},
    {"FloatFromText", "cast('1E+3' as float)", "1000"},
    {"NumberAsText", "cast(1500 as varchar(10)) + '.00'", "1500.00"},
};

// Adds nothing to the fixture; it only ties the suite to ValueCase, so that each row of the table
// runs and is reported as a test of its own.
class DialectValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(DialectValues, ComputeTheServersValue)
{
    const ValueCase& c = GetParam();
    // A new engine for each case, so no case depends on which others ran before it or on their
    // order.
    TestEngine engine;
    // A statement the engine refuses raises DbError. Catching it here makes the case fail with the
    // error's description, which tells a refused expression from one that gave a wrong value.
    try {
        const Rows rows = engine.Run(QStringLiteral("select ") + c.expression + QStringLiteral(" as v"));
        // Must come before the indexing below: with no row, rows[0] would read past the end of the
        // vector.
        ASSERT_EQ(rows.rows.size(), 1u);
        EXPECT_EQ(rows.rows[0][0], c.expected);
    } catch (const db::DbError& e) {
        FAIL() << e.Description().toStdString();
    }
}

// The generator names each test after its row, as in
// Dialect/DialectValues.ComputeTheServersValue/Style101, so one case can be picked with a filter
// and keeps its name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(Dialect, DialectValues, ::testing::ValuesIn(kValues),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(DialectFunctions, TextFunctionsCompareWithoutRegardToCase)
{
    // Results of text functions compare and sort as the server's columns do.
    TestEngine engine;
    // upper() yields capitals, so the small 'visa' matches only if the comparison ignores case
    // even on a function's result. The order by goes through lower() for the same reason, and the
    // expected list checks the descending order as well as the rows found.
    const Rows rows = engine.Run(
        "select CardID from build_file..tbCoCard where upper(left(Card, 4)) = 'visa' order by lower(Card) desc");
    EXPECT_EQ(rows.Pick({"CardID"}), (QStringList{"VE", "V"}));
}

// Works on a bare SQLite connection instead of TestEngine, whose clock and host name are fixed, so
// the functions answer from the environment they get when none is supplied.
TEST(DialectFunctions, DefaultEnvironmentUsesTheWorkstationClock)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &handle), 0);
    // Functions belong to one connection and their names are resolved when a statement is
    // prepared, so they have to be registered before the prepare below.
    db::embedded::RegisterDialectFunctions(handle);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "select tsql_getdate(), tsql_host_name()", -1, &stmt, nullptr), 0);
    // The columns may be read only once the step has delivered a row.
    ASSERT_EQ(sqlite3_step(stmt), 100);
    // SQLite owns the returned bytes and frees them with the statement, so both texts are copied
    // into QStrings before the finalize.
    const QString now = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    const QString host = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    // The statement goes first: sqlite3_close refuses to close a connection that still has an
    // unfinalized statement.
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    // Reading the text back also proves that the clock's answer is in a form DateText understands.
    const auto parsed = db::embedded::DateText::Parse(now);
    ASSERT_TRUE(parsed.has_value()) << now.toStdString();
    // The clock is read twice, once in the query and once here, so midnight may pass in between: a
    // query at 23:59:59 followed by Today() on the next day gives a difference of 1. Only the date
    // is compared, not the time.
    EXPECT_LE(std::abs(parsed->date().daysTo(rt::Today())), 1);
    // The name differs from machine to machine, so the test can ask only that there is one; a null
    // column would come out as an empty text and fail too.
    EXPECT_FALSE(host.isEmpty());
}

}  // namespace
}  // namespace translator_test
