// Texts the embedded engine cannot take: each is a DbError that names what it could not take
// and where, never a statement that runs with another meaning.

#include "TestEngine.h"

#include "platform/db/DbError.h"
#include "platform/db/embedded/Translator.h"

#include <gtest/gtest.h>

namespace translator_test {
namespace {

// One refused text and what its error must say. The description is matched by fragments, so the
// rest of its wording can change without touching the table.
struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    QString text;
    QString named;    // what the description must name
    // The search respects case and takes the first hit, so the piece must not occur earlier in the
    // text. A lone "^" stands for the start of the text; "^ 2" in ExclusiveOr is an ordinary
    // search.
    QString at;       // the description gives the position where this first occurs ("" to skip)
};

// googletest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Failures then show the case's name.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

// The position is that of the construct's own word or opening mark: an unterminated text is
// reported at its quote, a LIKE pattern at the operator. In MissingFrom, "billing" is still taken
// as the alias of RefNum, so the fault begins at the dots after it: index 21, position 22. Rows
// with an empty last field, such as TooDeep with its 400 nested brackets, check the wording alone.
const ErrorCase kErrors[] = {
    {"UnknownFunction", "select soundex(LastName) from password..tbPasswordMaster", "function 'soundex'", "soundex"},
    {"UserFunctionNotProvided", "select dbo.fn_GetRoomRate('XR') as Rate from PATIENT_DATA..tbHospitalInfo",
     "database function 'dbo.fn_GetRoomRate'", "dbo.fn"},
    {"OtherFunctionNotProvided", "Select dbo.fn_GetRoomRate('XR') as Points", "database function 'dbo.fn_GetRoomRate'",
     "dbo"},
    {"UserFunctionWrongArity", "Select Billing.dbo.fn_GetDrCr('XR', 1) as DrCr", "fn_GetDrCr' takes 1 argument", "Billing.dbo"},
    {"TopPercent", "select top 10 percent * from billing..tbCashORMaster", "TOP ... PERCENT", "percent"},
    {"TopWithTies", "select top 1 with ties * from billing..tbCashORMaster order by Amount", "WITH TIES", "with"},
    {"SelectInto", "select * into #tmp from billing..tbCashORMaster", "SELECT ... INTO", "into"},
    {"TableHint", "select * from billing..tbCashORMaster with (nolock)", "table hint", "with"},
    {"UnknownDatabase", "select * from hospital..tbCashORMaster", "Unknown database 'hospital'", "hospital"},
    {"UnknownDatabaseInCall", "hospital..spCash_GetORInfo 'OR1'", "Unknown database 'hospital'", "^"},
    {"OtherSchema", "select * from billing.audit.tbCashORMaster", "schema 'audit'", "billing.audit"},
    {"LinkedServer", "select * from srv.billing.dbo.tbCashORMaster", "linked server", "srv"},
    {"Declare", "declare @n int", "statement DECLARE", "^"},
    {"SetOption", "set nocount on", "statement SET", "^"},
    {"CommonTableExpression", "with x as (select 1 as a) select * from x", "statement WITH", "^"},
    {"Variable", "select * from billing..tbCashORMaster where RefNum = @ref", "variable (@ref)", "@ref"},
    {"UnterminatedText", "select * from billing..tbCashORMaster where RefNum = 'OR1", "Unterminated text", "'OR1"},
    {"UnterminatedName", "select [RefNum from billing..tbCashORMaster", "Unterminated bracketed name", "[RefNum"},
    {"UnterminatedComment", "select 1 /* note", "Unterminated comment", "/*"},
    {"StrayCharacter", "select RefNum from billing..tbCashORMaster where Amount > $5", "character '$'", "$"},
    {"UnknownStyle", "select convert(varchar(10), getdate(), 999)", "conversion style 999", "999"},
    {"UnknownDatePart", "select datepart(fortnight, getdate())", "date part 'fortnight'", "fortnight"},
    {"CrossApply", "select * from billing..tbCashORMaster a cross apply billing..tbCashLumpSum b", "CROSS APPLY", "apply"},
    {"LikeCharacterClass", "select * from billing..tbCashORMaster where RefNum like '[A-C]%'", "[ ] character classes", "like"},
    {"CompoundAssignment", "update billing..tbCashORMaster set Amount += 1", "compound assignment (+=)", "+="},
    {"UpdateFrom", "update billing..tbCashORMaster set Amount = 1 from billing..tbCashLumpSum", "UPDATE ... FROM", "from billing..tbCashLumpSum"},
    {"DeleteJoin", "delete billing..tbCashORMaster from billing..tbCashORMaster a", "second FROM", "from"},
    {"ExclusiveOr", "select Amount ^ 2 from billing..tbCashORMaster", "operator ^", "^ 2"},
    {"DataType", "select cast(RefNum as uniqueidentifier) from billing..tbCashORMaster", "data type 'uniqueidentifier'", "uniqueidentifier"},
    {"TemporaryTable", "select * from #work", "temporary table (#work)", "#work"},
    {"WindowFunction", "select count(*) over () from billing..tbCashORMaster", "window function", "over"},
    {"EmptyText", "", "empty", ""},
    {"OnlySemicolons", " ; ; ", "empty", ""},
    {"GarbageAfterStatement", "select 1 as a b", "after the end of the statement", "b"},
    {"MissingFrom", "select RefNum billing..tbCashORMaster", "after the end of the statement", ".."},
    {"BinaryLiteral", "select 0x1F", "binary literal", "0x"},
    {"InsertExec", "insert into billing..tbCashLumpSum exec billing..spCash_X", "INSERT ... EXEC", "exec"},
    {"OffsetFetch", "select * from billing..tbCashORMaster order by RefNum offset 1 rows", "OFFSET", "offset"},
    {"TooDeep", "select " + QString(400, u'(') + "1" + QString(400, u')'), "nests too deeply", ""},
};

class TranslationErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TranslationErrors, RaiseDbErrorNamingTheConstruct)
{
    const ErrorCase& c = GetParam();
    try {
        // No engine is set up here, so the refusal has to come from the translation itself, before
        // SQLite sees anything.
        const auto translated = db::embedded::Translator::TranslateUncached(c.text);
        // The list may be empty, so the first statement is read only when there is one.
        ADD_FAILURE() << "translated: " << (translated.empty() ? std::string() : translated[0].sql.toStdString());
    } catch (const db::DbError& e) {
        // Number and source are the same for every row; only the description tells one refusal
        // from another.
        EXPECT_EQ(e.Number(), -2147217900);
        EXPECT_EQ(e.Source(), QStringLiteral("Drovanel embedded engine"));
        EXPECT_TRUE(e.Description().contains(c.named, Qt::CaseInsensitive)) << e.Description().toStdString();
        if (!c.at.isEmpty()) {
            // Offsets count from 0, the reported positions from 1. For TopWithTies "with" is at
            // index 13, so the message must say 14.
            const qsizetype position = c.at == QLatin1String("^") ? 0 : c.text.indexOf(c.at);
            // A piece that is not in the text gives -1; stopping here shows a mistyped row instead
            // of looking for position 0.
            ASSERT_GE(position, 0);
            // The blank after the number is part of the match: without it, an expected position 1
            // would also be found in "at position 14".
            EXPECT_TRUE(e.Description().contains(QStringLiteral("at position %1 ").arg(position + 1)))
                << e.Description().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Unsupported, TranslationErrors, ::testing::ValuesIn(kErrors),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// Faults found only when the statement runs (a value of the wrong kind) stop it with the
// server's message instead of giving a wrong value.
struct RunErrorCase {
    const char* name;
    QString text;
    // A fragment of the description, compared with case respected, unlike the names in the table
    // of translation errors.
    QString message;
};

void PrintTo(const RunErrorCase& c, std::ostream* os)
{
    *os << c.name;
}

// TextPlusNumber stops at 'OR000 so that the row's last digits do not matter, and
// DateArithmeticOnText can name a day because the engine's clock is fixed. The limits behind the
// overflows: smallint ends at 32767, decimal(4,2) at 99.99, and 2024 plus 9000 years passes the
// year 9999.
const RunErrorCase kRunErrors[] = {
    {"TextPlusNumber", "select RefNum + 1 from billing..tbCashORMaster", "Conversion failed when converting the varchar value 'OR000"},
    {"FractionTextPlusWhole", "select '1500.50' + 1 as n", "converting the varchar value '1500.50' to data type int"},
    {"TextMinusText", "select RefNum - IDNum from billing..tbCashORMaster", "invalid for the subtract operator"},
    {"DivideByZero", "select Amount / 0 from billing..tbCashORMaster", "Divide by zero"},
    {"NotADate", "select convert(datetime, 'soon') as d", "Conversion failed when converting date and/or time"},
    {"DateArithmeticOnText", "select getdate() - 1 as d", "Conversion failed when converting the varchar value '2024-03-15"},
    {"FractionToInteger", "select cast('12.5' as int) as n", "converting the varchar value '12.5' to data type int"},
    {"IntegerOverflow", "select cast(70000 as smallint) as n", "Arithmetic overflow"},
    {"NegativeLength", "select left('abc', -1) as t", "Invalid length parameter passed to the left function"},
    {"DecimalOverflow", "select cast(123.45 as decimal(4,2)) as n", "Arithmetic overflow"},
    {"DateOverflow", "select dateadd(year, 9000, getdate()) as d", "caused an overflow"},
};

class RunErrors : public ::testing::TestWithParam<RunErrorCase> {};

// Run raises DbError for a refused translation as well as for a failed statement, so the message
// is what proves that the right fault stopped it.
TEST_P(RunErrors, StopTheStatementWithTheServersMessage)
{
    const RunErrorCase& c = GetParam();
    // Each case gets its own engine, so nothing an earlier statement did can change the outcome.
    TestEngine engine;
    try {
        engine.Run(c.text);
        ADD_FAILURE() << "ran without an error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().contains(c.message)) << e.Description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialect, RunErrors, ::testing::ValuesIn(kRunErrors),
                         [](const ::testing::TestParamInfo<RunErrorCase>& info) { return std::string(info.param.name); });

// A plain TEST does not use the fixture of the same name. It is listed under TranslationErrors,
// while the table's cases are listed under Unsupported/TranslationErrors.
TEST(TranslationErrors, MisspeltColumnIsAnErrorNotAText)
{
    // SQLite would otherwise read an unknown "name" as the text 'name'.
    TestEngine engine;
    // Run covers both translation and execution, so the test holds whichever of the two refuses
    // the name.
    EXPECT_THROW(engine.Run("select [RefNumber] from billing..tbCashORMaster"), db::DbError);
}

}  // namespace
}  // namespace translator_test
