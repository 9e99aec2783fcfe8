// Procedure calls as the program writes them: the name normalized to "database..name" and the
// values read by position, as the procedure receives them.

#include "TestEngine.h"

#include "platform/db/DbError.h"
#include "platform/db/embedded/Translator.h"

#include <gtest/gtest.h>

namespace translator_test {
namespace {

using db::Variant;
using db::embedded::Translation;
using db::embedded::Translator;

// Translates a text expected to hold a single call. The uncached entry point is used so that every
// case is really parsed and not answered from an earlier result.
Translation OneCall(const QString& text)
{
    const auto all = Translator::TranslateUncached(text);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front().kind, Translation::Kind::Call);
    return all.front();
}

struct CallCase {
    const char* name;
    QString text;
    // The normalized name: the database in small letters, two dots, and the procedure with its
    // letter case kept. A name without a database gets billing, and "dbo" and brackets drop out.
    QString procedure;
    std::vector<Variant> args;
    // Left out for calls by position. The default lets those rows end after their values.
    std::vector<QString> argNames = {};
};

void PrintTo(const CallCase& c, std::ostream* os)
{
    *os << c.name;
}

const CallCase kCalls[] = {
    {"QuotedValues", "billing..spCash_SearchAccountCodes '1','4100'", "billing..spCash_SearchAccountCodes",
     {Variant("1"), Variant("4100")}},
    {"NoBlankBeforeFirstValue", "billing..spCash_SaveOR_Master'OR000123A','03/15/2024','1500'",
     "billing..spCash_SaveOR_Master", {Variant("OR000123A"), Variant("03/15/2024"), Variant("1500")}},
    {"DoubledApostrophes", "Billing..sp_Billing_UpdateLogRemarks 'EMP01', 'Cancelled O''Brien''s receipt','CASHIER'",
     "billing..sp_Billing_UpdateLogRemarks", {Variant("EMP01"), Variant("Cancelled O'Brien's receipt"), Variant("CASHIER")}},
    {"EmptyValues", "billing..spCash_SearchProfCharges 'JUAN','','','1', 'CO1'", "billing..spCash_SearchProfCharges",
     {Variant("JUAN"), Variant(""), Variant(""), Variant("1"), Variant("CO1")}},
    {"BareNumbersAndNegatives",
     "BILLING..spDoctors_LoyaltyRedeem 'C1', 'D001', 'OPD', 'OR000123A', 'MD', -150.00, 0.00",
     "billing..spDoctors_LoyaltyRedeem",
     {Variant("C1"), Variant("D001"), Variant("OPD"), Variant("OR000123A"), Variant("MD"), Variant(-150.0), Variant(0.0)}},
    {"BareWholeNumbers", "BILLING..spCash_AddPackageToStockcard2 'ITM1', 'PH', 0, '', 1, '1'",
     "billing..spCash_AddPackageToStockcard2",
     {Variant("ITM1"), Variant("PH"), Variant(qint64(0)), Variant(""), Variant(qint64(1)), Variant("1")}},
    {"CommaWithoutBlankBeforeBareValue", "BILLING..spCash_Insert_CardTransaction_Deduct 'H1', 'X', 'E', 'OR1', 'C1',-150.00",
     "billing..spCash_Insert_CardTransaction_Deduct",
     {Variant("H1"), Variant("X"), Variant("E"), Variant("OR1"), Variant("C1"), Variant(-150.0)}},
    {"TrailingBlank", "BILLING..spCash_SaveToCommunication2 'XR', 'OR1' ", "billing..spCash_SaveToCommunication2",
     {Variant("XR"), Variant("OR1")}},
    {"NoValues", "BILLING..spCash_GetReceipts", "billing..spCash_GetReceipts", {}},
    {"DboName", "billing.dbo.spCash_GetShiftName 'E1'", "billing..spCash_GetShiftName", {Variant("E1")}},
    {"DefaultDatabase", "spCash_GetShiftName 'E1'", "billing..spCash_GetShiftName", {Variant("E1")}},
    {"DboWithoutDatabase", "dbo.spCash_GetShiftName 'E1'", "billing..spCash_GetShiftName", {Variant("E1")}},
    {"OtherDatabaseLowerCased", "Patient_Data..spPatient_data_Assessment 'A1'", "patient_data..spPatient_data_Assessment",
     {Variant("A1")}},
    {"ProcedureWithoutPrefix", "INVENTORY..Drug_AppendStockCard 'PH'", "inventory..Drug_AppendStockCard", {Variant("PH")}},
    {"BracketedName", "[billing]..[spCash_GetORInfo] 'OR1'", "billing..spCash_GetORInfo", {Variant("OR1")}},
    {"ExecKeyword", "exec billing..spCash_GetORInfo 'OR1'", "billing..spCash_GetORInfo", {Variant("OR1")}},
    {"ExecuteKeyword", "EXECUTE billing..spCash_GetORInfo 'OR1';", "billing..spCash_GetORInfo", {Variant("OR1")}},
    {"NullNationalTextBareWordAndExponent", "billing..spCash_X NULL, N'Ñame', True, 1E+15, .5",
     "billing..spCash_X", {Variant(), Variant(QStringLiteral("Ñame")), Variant("True"), Variant(1e15), Variant(0.5)}},
    {"SemicolonsAndSlipListInsideText", "billing..spCash_SaveChargeSlips4 'CS1;CS2;', 'x'", "billing..spCash_SaveChargeSlips4",
     {Variant("CS1;CS2;"), Variant("x")}},
    {"BackquotesStayText", "billing..spCash_SaveOR_Master 'O`Brien'", "billing..spCash_SaveOR_Master", {Variant("O`Brien")}},
    {"NamedValues", "exec billing..spCash_X @RefNum = 'OR1', @Amount = -2", "billing..spCash_X",
     {Variant("OR1"), Variant(qint64(-2))}, {"@RefNum", "@Amount"}},
    {"LargeWholeNumberAsDouble", "billing..spCash_X 99999999999999999999", "billing..spCash_X", {Variant(1e20)}},
};

class CallTexts : public ::testing::TestWithParam<CallCase> {};

TEST_P(CallTexts, GiveNameAndValuesByPosition)
{
    const CallCase& c = GetParam();
    const Translation call = OneCall(c.text);
    EXPECT_EQ(call.procedure, c.procedure);
    // An ASSERT, because the loop below indexes both lists and must not run past the shorter one.
    ASSERT_EQ(call.args.size(), c.args.size());
    for (std::size_t i = 0; i < c.args.size(); ++i)
        EXPECT_TRUE(call.args[i] == c.args[i]) << "value " << i + 1 << ": " << call.args[i].toText().toStdString();
    // The names run parallel to the values, one entry for each, so a call by position has as many
    // empty names as it has values.
    ASSERT_EQ(call.argNames.size(), call.args.size());
    // For a row without names the expected entry is the empty text, which checks that a positional
    // value is not given an invented name.
    for (std::size_t i = 0; i < call.argNames.size(); ++i)
        EXPECT_EQ(call.argNames[i], i < c.argNames.size() ? c.argNames[i] : QString());
}

// The case name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and needs each name to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(ProgramCalls, CallTexts, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

struct BadCall {
    const char* name;
    QString text;
    // Words the error description has to contain, so that a row cannot pass by failing for some
    // other reason.
    QString named;
};

void PrintTo(const BadCall& c, std::ostream* os)
{
    *os << c.name;
}

// Each text breaks one rule of a call. In the unterminated one the doubled apostrophe counts as a
// character of the value, so the closing quote never comes. "1 + 2" is refused at the plus sign,
// because a value is a single literal and is not calculated. Once a value has a name, those after
// it need one too, so "@a = 1, 2" fails at the 2.
const BadCall kBadCalls[] = {
    {"MissingComma", "billing..spCash_X 'a' 'b'", "values are separated by commas"},
    {"EmptyValue", "billing..spCash_X 'a',, 'b'", "where a procedure value was expected"},
    {"TrailingComma", "billing..spCash_X 'a',", "where a procedure value was expected"},
    {"Variable", "billing..spCash_X @v", "variable (@v)"},
    {"Output", "billing..spCash_X 'a' output", "OUTPUT"},
    {"Default", "billing..spCash_X default", "DEFAULT"},
    {"PositionalAfterNamed", "billing..spCash_X @a = 1, 2", "after a named value"},
    {"UnterminatedValue", "billing..spCash_X 'O''Brien", "Unterminated text"},
    {"ReturnValue", "exec @rc = billing..spCash_X", "return value"},
    {"OtherSchema", "billing.audit.spCash_X", "schema 'audit'"},
    {"ExpressionValue", "billing..spCash_X 1 + 2", "after a procedure value"},
};

class BadCallTexts : public ::testing::TestWithParam<BadCall> {};

TEST_P(BadCallTexts, RaiseDbError)
{
    const BadCall& c = GetParam();
    try {
        Translator::TranslateUncached(c.text);
        // Reached only when the translator raised nothing. An exception of another type is not
        // caught here and fails the test as well.
        ADD_FAILURE() << "accepted";
    } catch (const db::DbError& e) {
        // The number is the same for every row, so the kind of error can be told only from the
        // description.
        EXPECT_EQ(e.Number(), -2147217900);
        EXPECT_TRUE(e.Description().contains(c.named, Qt::CaseInsensitive)) << e.Description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ProgramCalls, BadCallTexts, ::testing::ValuesIn(kBadCalls),
                         [](const ::testing::TestParamInfo<BadCall>& info) { return std::string(info.param.name); });

TEST(CallTexts, CallAndStatementInOneText)
{
    const auto all = Translator::TranslateUncached(
        "billing..spCash_MarkAssessment 'A1','OR1'; select * from billing..tbCashORMaster where RefNum = 'OR1'");
    // The semicolon outside quotes splits the text in two, while the one inside 'CS1;CS2;' in the
    // table above stays part of its value. The parts come back in the order they were written.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].kind, Translation::Kind::Call);
    // The call ends at the semicolon, so the 'OR1' in the where clause is not counted among its
    // values.
    EXPECT_EQ(all[0].args.size(), 2u);
    EXPECT_EQ(all[1].kind, Translation::Kind::Statement);
}

}  // namespace
}  // namespace translator_test
