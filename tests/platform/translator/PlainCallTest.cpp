// The short way of reading a call (CallParser::ParsePlain, straight from the characters)
// against the long way (tokens, then CallParser::Parse): where the short way takes a text it
// must give exactly what the long way gives; where it hands a text over, the translation must
// be the long way's, faults and their messages included.

#include "TestEngine.h"

#include "platform/db/DbError.h"
#include "platform/db/embedded/CallParser.h"
#include "platform/db/embedded/NumberText.h"
#include "platform/db/embedded/Tokenizer.h"
#include "platform/db/embedded/Translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <thread>

namespace translator_test {
namespace {

using db::Variant;
using db::embedded::CallParser;
using db::embedded::Token;
using db::embedded::Tokenizer;
using db::embedded::Translation;
using db::embedded::Translator;

// What reading a call text came to: the call, or the fault it raised.
struct Outcome {
    bool failed = false;
    long number = 0;
    QString description;
    QString procedure;
    std::vector<Variant> args;
    std::vector<QString> argNames;

    static Outcome Of(const Translation& t)
    {
        Outcome o;
        o.procedure = t.procedure;
        o.args = t.args;
        o.argNames = t.argNames;
        return o;
    }
    static Outcome Of(const db::DbError& e)
    {
        Outcome o;
        o.failed = true;
        o.number = e.Number();
        o.description = e.Description();
        return o;
    }

    // Variant's == tells the kinds apart too: 1 and 1.0, NULL and ''.
    bool operator==(const Outcome& other) const
    {
        return failed == other.failed && number == other.number && description == other.description &&
               procedure == other.procedure && args == other.args && argNames == other.argNames;
    }
};

const char* KindName(Variant::Type type)
{
    switch (type) {
    case Variant::Type::Null: return "null";
    case Variant::Type::Integer: return "integer";
    case Variant::Type::Double: return "double";
    case Variant::Type::Text: return "text";
    case Variant::Type::DateTime: return "date";
    }
    return "?";
}

void PrintTo(const Outcome& o, std::ostream* os)
{
    if (o.failed) {
        *os << "DbError " << o.number << " \"" << o.description.toStdString() << '"';
        return;
    }
    *os << o.procedure.toStdString() << " (";
    for (std::size_t i = 0; i < o.args.size(); ++i) {
        if (i) *os << ", ";
        if (i < o.argNames.size() && !o.argNames[i].isEmpty()) *os << o.argNames[i].toStdString() << " = ";
        *os << KindName(o.args[i].type()) << ' ';
        if (o.args[i].type() == Variant::Type::Double)
            *os << std::to_string(o.args[i].doubleValue());
        else
            *os << '"' << o.args[i].toText().toStdString() << '"';
    }
    *os << ")";
    if (o.argNames.size() != o.args.size()) *os << " [" << o.argNames.size() << " names]";
}

// The long way over the whole text, which must hold one call (a ";" after it allowed).
Outcome LongWay(const QString& text)
{
    try {
        const std::vector<Token> tokens = Tokenizer::Tokenize(text);
        std::size_t index = 0;
        const Translation call = CallParser::Parse(tokens, index);
        while (tokens[index].IsOperator(";")) ++index;
        if (!tokens[index].Is(Token::Type::End)) {
            ADD_FAILURE() << "more than one call in the case's text";
            return {};
        }
        return Outcome::Of(call);
    } catch (const db::DbError& e) {
        return Outcome::Of(e);
    }
}

// The translation the engine makes of the text, which must be one call.
Outcome Translated(const QString& text)
{
    try {
        const std::vector<Translation> all = Translator::TranslateUncached(text);
        if (all.size() != 1 || all.front().kind != Translation::Kind::Call) {
            ADD_FAILURE() << "not one call";
            return {};
        }
        return Outcome::Of(all.front());
    } catch (const db::DbError& e) {
        return Outcome::Of(e);
    }
}

enum class Way {
    Short,     // the short way must take it (the program's common call shape)
    Long,      // the short way must hand it over
    Either,    // whichever way reads it, the result is the long way's
};

struct PlainCase {
    const char* name;
    QString text;
    Way way;
};

void PrintTo(const PlainCase& c, std::ostream* os)
{
    *os << c.name;
}

const PlainCase kPlainCases[] = {
    // Texts: apostrophes doubled, empty, other scripts, characters that mean something outside a text.
    {"DoubledApostrophes", "billing..spCash_X 'O''Brien', '''', 'it''s ''quoted''', ''''''", Way::Short},
    {"EmptyTexts", "billing..spCash_X '', 'a', ''", Way::Short},
    {"OnlyAnEmptyText", "billing..spCash_X ''", Way::Short},
    {"TextsHoldingCommentsSemicolonsAndCommas", "billing..spCash_X 'a;b', 'c -- d', '/* e */', 'f, g', 'N''h'''",
     Way::Short},
    {"OtherScripts", "billing..spCash_X 'Ñame ñ', 'Müller', 'ĀĒĪ'", Way::Short},
    {"TextWithLineBreak", "billing..spCash_X 'line one\nline two'", Way::Short},
    // Numbers.
    {"NegativeAndDecimalNumbers", "billing..spCash_X -1.50, 12, -7, +3, 0.00, -0, 007, 0.1", Way::Short},
    {"NumbersRightAfterCommas", "billing..spCash_X 'a',1,-2.5,'b',+0.25", Way::Short},
    {"NegativeRightAfterName", "billing..spCash_X-1", Way::Short},
    {"WholeNumberTooLargeForInteger", "billing..spCash_X 99999999999999999999, -9223372036854775808", Way::Short},
    {"LargestInteger", "billing..spCash_X 9223372036854775807", Way::Short},
    {"ManyDigits", "billing..spCash_X 850.50, 123456789012345678, 1234567890123456789, 1234567890.12345, "
                   "123456789012345.5, 0.000000000000000000001, 0.0000000000000000000001, 9007199254740993.0, "
                   "-0.30000000000000004",
     Way::Short},
    // NULL.
    {"NullValues", "billing..spCash_X NULL, null, 'NULL', Null", Way::Short},
    // EXEC / EXECUTE and the forms of the name.
    {"ExecPrefix", "exec billing..spCash_X 'a'", Way::Short},
    {"ExecutePrefix", "EXECUTE billing..spCash_X 'a', 1", Way::Short},
    {"ExecBeforeBareName", "Exec spCash_X 'a'", Way::Short},
    {"DatabaseDotDotName", "Patient_Data..spPatient_X 'a'", Way::Short},
    {"DatabaseDboName", "INVENTORY.dbo.Drug_X 'PH'", Way::Short},
    {"DboName", "dbo.spCash_X 'a'", Way::Short},
    {"BareName", "spCash_X 'a'", Way::Short},
    {"NameWithDigitsAndSigns", "billing..sp_Cash2$x#1 'a'", Way::Short},
    {"NoValues", "billing..spCash_GetReceipts", Way::Short},
    {"ExecNoValuesTrailingBlanks", "exec billing..spCash_GetReceipts   ", Way::Short},
    // Blanks.
    {"ValueRightAfterName", "billing..spCash_SaveOR_Master'OR000123A','03/15/2024','1500'", Way::Short},
    {"NameEndingInNBeforeText", "billing..spCashN'x'", Way::Short},
    {"ExtraBlanksAndLineBreaks", "  \r\n exec\n\tbilling..spCash_X  \n 'a'  ,\r\n  -2   ,NULL\t\n", Way::Short},
    // Texts the short way may leave to the long way; the result is the same.
    {"TrailingSemicolon", "billing..spCash_X 'a', 1;", Way::Either},
    {"TrailingSemicolonAfterBlanks", "exec billing..spCash_X 'a' ;  ", Way::Either},
    {"NationalTexts", "billing..spCash_X N'Ñame', n'x', N''", Way::Either},
    {"BracketedName", "[billing]..[spCash_X] 'a'", Way::Either},
    {"QuotedName", "\"billing\".dbo.\"spCash_X\" 'a'", Way::Either},
    {"ExponentAndLeadingPoint", "billing..spCash_X 1E+15, .5, 2e3", Way::Either},
    {"DecimalPointWithoutDigits", "billing..spCash_X 1., -3.", Way::Either},
    {"SignApartFromNumber", "billing..spCash_X - 5, + 2", Way::Either},
    {"BareWordValue", "billing..spCash_X True, 'a'", Way::Either},
    {"BlanksInsideName", "billing.. spCash_X 'a'", Way::Either},
    // Texts the short way must hand over.
    {"NamedValues", "exec billing..spCash_X @RefNum = 'OR1', @Amount = -2", Way::Long},
    {"NamedValuesWithoutExec", "billing..spCash_X @RefNum='O''Brien'", Way::Long},
    {"LineCommentAfterValues", "billing..spCash_X 'a', 1 -- the receipt", Way::Long},
    {"LineCommentBeforeCall", "-- the receipt\nbilling..spCash_X 'a'", Way::Long},
    {"BlockCommentBetweenValues", "billing..spCash_X 'a', /* amount */ 1", Way::Long},
    {"BlockCommentAfterExec", "exec /* call */ billing..spCash_X 'a'", Way::Long},
    {"CommentRightAfterNumber", "billing..spCash_X 1--2", Way::Long},
    // Faults: handed over, so the message is the long way's.
    {"UnknownDatabase", "nosuch..spCash_X 'a'", Way::Long},
    {"UnknownDatabaseWithDbo", "exec NoSuch.dbo.spCash_X 'a', 1", Way::Long},
    {"OtherSchema", "billing.audit.spCash_X 'a'", Way::Long},
    {"SchemaWithoutDatabase", "audit.spCash_X 'a'", Way::Long},
    {"LinkedServer", "srv.billing.dbo.spCash_X 'a'", Way::Long},
    {"ReservedWordAsName", "exec from 'a'", Way::Long},
    {"ExecOfStatement", "exec select 1", Way::Long},
    {"ReturnValue", "exec @rc = billing..spCash_X", Way::Long},
    {"MissingComma", "billing..spCash_X 'a' 'b'", Way::Long},
    {"EmptyValue", "billing..spCash_X 'a',, 'b'", Way::Long},
    {"TrailingComma", "billing..spCash_X 'a',", Way::Long},
    {"TrailingCommaAndBlanks", "billing..spCash_X 'a', \n", Way::Long},
    {"UnterminatedText", "billing..spCash_X 'O''Brien", Way::Long},
    {"UnterminatedAfterDoubled", "billing..spCash_X 'abc''", Way::Long},
    {"NulInsideText", QStringLiteral("billing..spCash_X 'a") + QChar(0) + QStringLiteral("b'"), Way::Long},
    {"NumberGluedToWord", "billing..spCash_X 12abc", Way::Long},
    {"DoubleDecimalPoint", "billing..spCash_X 1.2.3", Way::Long},
    {"Expression", "billing..spCash_X 1 + 2", Way::Long},
    {"OutputValue", "billing..spCash_X 'a' output", Way::Long},
    {"DefaultValue", "billing..spCash_X default", Way::Long},
    {"NameEndingInDot", "billing..spCash_X. 'a'", Way::Long},
    {"NameEndingInTwoDots", "billing.. 'a'", Way::Long},
};

class PlainCalls : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainCalls, ReadAsTheLongWayReadsThem)
{
    const PlainCase& c = GetParam();
    ASSERT_TRUE(Translator::IsCallText(c.text)) << "the short way is only for call texts";
    const Outcome expected = LongWay(c.text);

    std::optional<Translation> plain;
    try {
        plain = CallParser::ParsePlain(c.text);
    } catch (const db::DbError& e) {
        FAIL() << "the short way raised instead of handing over: " << e.Description().toStdString();
    }
    switch (c.way) {
    case Way::Short:
        ASSERT_TRUE(plain.has_value()) << "the common call shape went the long way";
        ASSERT_FALSE(expected.failed) << expected.description.toStdString();
        break;
    case Way::Long: EXPECT_FALSE(plain.has_value()) << "the short way took a text it must hand over"; break;
    case Way::Either: break;
    }
    if (plain) {
        EXPECT_EQ(plain->kind, Translation::Kind::Call);
        EXPECT_EQ(Outcome::Of(*plain), expected);
    }
    // What the engine runs, whichever way it went.
    EXPECT_EQ(Translated(c.text), expected);
}

INSTANTIATE_TEST_SUITE_P(CallTexts, PlainCalls, ::testing::ValuesIn(kPlainCases),
                         [](const ::testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

// The short way keeps the last name it qualified: another name, another database or a name
// that is not callable after it must not come back with the kept one.
TEST(PlainCallNames, EachTextGetsItsOwnProcedure)
{
    const QString texts[] = {
        "billing..spCash_X 'a'",      "billing..spCash_X 'b'",    "Patient_Data..spCash_X 'a'", "billing..spCash_X 'c'",
        "nosuch..spCash_X 'a'",       "billing..spCash_X",        "billing..spCash_Y 1",        "BILLING..spCash_X 2",
        "nosuch..spCash_X 'a'",       "inventory.dbo.spCash_X 3", "spCash_X 4",                 "billing..spCash_X 'd'",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const Outcome expected = LongWay(text);
        EXPECT_EQ(Translated(text), expected);
        if (const std::optional<Translation> plain = CallParser::ParsePlain(text)) {
            EXPECT_EQ(Outcome::Of(*plain), expected);
        }
    }
}

// A call text starting as one read before on the thread is read from the end of its name on
// (CallParser::ReadKnownCall): it must come to what a reading from the start comes to, on a
// thread that has read nothing before, and be taken for a call exactly where IsCallText takes it.
TEST(PlainCallHeads, ACallStartingAsAKnownOneReadsAsAFreshReadingDoes)
{
    const QString texts[] = {
        "billing..spCash_X 'a', 1",
        "billing..spCash_X 'b', -2.50",
        "billing..spCash_X  'O''Brien' ,  NULL",
        "billing..spCash_X",
        "billing..spCash_X\t'd'",
        "billing..spCash_XY 'c'",
        "billing..spCash_X.y 'c'",
        "billing..spCash_X[1] 'c'",
        "billing..spCash_X\"q\" 'c'",
        "billing..spCash_X 'a', 1e3",
        "billing..spCash_X 'unterminated",
        "billing..spCash_X 'a';",
        "billing..spCash_X 'a' -- note",
        "billing..spCash_X @a = 1",
        "exec billing..spCash_X 'a'",
        "exec billing..spCash_X 'b'",
        "EXEC billing..spCash_X 'c'",
        "print 'x'",
        "print 'y'",
        "select * from x where a = 'b'",
        "spCash_Y 'a'",
        "spCash_Y 'b', 'c'",
        "spCash_Y",
        "spCash_Yz 'b'",
        "nosuch..spCash_X 'a'",
        "nosuch..spCash_X 'b'",
    };
    struct Reading {
        bool callText = false;
        bool read = false;
        QString procedure;
        std::vector<CallParser::PlainValue> values;
    };
    auto same = [](const Reading& a, const Reading& b) {
        if (a.callText != b.callText || a.read != b.read) return false;
        if (!a.read) return true;
        if (a.procedure != b.procedure || a.values.size() != b.values.size()) return false;
        for (std::size_t i = 0; i < a.values.size(); ++i) {
            const CallParser::PlainValue& x = a.values[i];
            const CallParser::PlainValue& y = b.values[i];
            if (x.kind != y.kind || x.doubled != y.doubled || x.negative != y.negative || x.start != y.start ||
                x.size != y.size)
                return false;
        }
        return true;
    };
    // Each text read on a thread of its own, with nothing read before.
    auto fresh = [](const QString& text) {
        Reading r;
        std::thread([&] {
            r.callText = Translator::IsCallText(text);
            CallParser::PlainCall call;
            r.read = r.callText && CallParser::ReadPlainValues(text, call);
            r.procedure = call.procedure;
            r.values = call.values;
        }).join();
        return r;
    };
    int known = 0;
    for (int round = 0; round < 2; ++round) {
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            const Reading expected = fresh(text);
            // As the engine reads a text: a known start first, else IsCallText and a reading.
            CallParser::PlainCall call;
            Reading got;
            const CallParser::KnownCall k = CallParser::ReadKnownCall(text, call);
            if (k == CallParser::KnownCall::Unknown) {
                got.callText = Translator::IsCallText(text);
                got.read = got.callText && CallParser::ReadPlainValues(text, call);
            } else {
                ++known;
                got.callText = true;
                got.read = k == CallParser::KnownCall::Read;
            }
            got.procedure = call.procedure;
            got.values = call.values;
            EXPECT_TRUE(same(got, expected)) << "read " << got.read << " (expected " << expected.read << "), call text "
                                             << got.callText << " (expected " << expected.callText << ")";
            if (got.read) {
                if (const std::optional<Translation> t = CallParser::FromPlain(text, call))
                    EXPECT_EQ(Outcome::Of(*t), LongWay(text));
            }
            // Any text read the short way leaves its start known, a call text or not.
            CallParser::PlainCall other;
            CallParser::ReadPlainValues(text, other);
        }
    }
    EXPECT_GT(known, 20) << "the known starts were hardly used";
}

// A call starting as a known one whose characters are all ASCII is read from its bytes: the
// same values as the units give, read on a thread with nothing known; any text the bytes do
// not read as plainly (a doubled apostrophe, a bare number or word, a character beyond ASCII,
// a zero unit, a missing or extra comma) is read from its units as before.
TEST(PlainCallHeads, AnAsciiCallReadsAsItsUnitsRead)
{
    const QString head = QStringLiteral("billing..spCash_Ascii");
    const QString zero = head + QStringLiteral(" 'a") + QChar(0) + QStringLiteral("b', 'c'");
    const QString zeroLate = head + QStringLiteral(" 'abcdefghijklmnopqrstuvwxyz', 'c") + QChar(0) + u'\'';
    const QString wide(QChar(0x8a9e));  // beyond 0x7fff: packs as a zero byte
    struct Case {
        QString text;
        bool ascii;  // read from the bytes
    };
    const std::vector<Case> cases = {
        {head + " 'LB', 'OR0000001A', '01/15/2026', '850.50', '1', '1101', 'LB0004', 'LB', 'RQ00012', '7', "
                "'4020', '', '850.50', '0012345B', '0', '0', '0'",
         true},
        {head, true},
        {head + " \t ", true},
        {head + " ''", true},
        {head + " '', '', ''", true},
        {head + " 'a','b' ,'c' , 'd'", true},
        {head + " 'a',\n\t'b'\r\n,NULL ,null,  Null", true},
        {head + " NULL", true},
        {head + " NULL, 'x'", true},
        {head + " 'a' ", true},
        {head + " 'abcdefghijklmnopqrstuvwxyz0123456789', 'ABCDEFGHIJKLMNOPQRSTU', 'v'", true},
        {head + " 'a', 'bcdefghijklmno', 'p'", true},
        {head + "\t'x', '-12.25', '1e3', 'a b'", true},
        {head + " 'O''Brien', 'x'", false},
        {head + " 'a', ''''", false},
        {head + " 'x'''", false},
        {head + " 'unterminated", false},
        {head + " 'a', 'b", false},
        {head + " 'a', 1", false},
        {head + " -2, 'a'", false},
        {head + " 'a' 'b'", false},
        {head + " 'a',", false},
        {head + " 'a', ", false},
        {head + " , 'a'", false},
        {head + " 'a'NULL", false},
        {head + " NULLx", false},
        {head + " NULL$", false},
        {head + " NUL", false},
        {head + " word", false},
        {head + " 'a', N'b'", false},
        {head + " 'a'; 'b'", false},
        {head + QString::fromUtf8(" 'Niño', 'b'"), false},
        {head + " 'a', '" + wide + "'", false},
        {head + " 'abcdefghijklmnopqrstuvw" + wide + "xyz', 'b'", false},
        {head + " 'abcdefghijklmnopqrstuvwxyz', '" + QChar(0xe9) + "'", false},
        {head + " 'a'," + QChar(0xa0) + "'b'", false},
        {zero, false},
        {zeroLate, false},
    };
    struct Reading {
        bool read = false;
        QString procedure;
        std::vector<CallParser::PlainValue> values;
    };
    auto fresh = [](const QString& text) {
        Reading r;
        std::thread([&] {
            CallParser::PlainCall call;
            r.read = Translator::IsCallText(text) && CallParser::ReadPlainValues(text, call);
            r.procedure = call.procedure;
            r.values = call.values;
        }).join();
        return r;
    };
    CallParser::PlainCall first;
    ASSERT_TRUE(CallParser::ReadPlainValues(head, first));  // the start now known
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Reading expected = fresh(c.text);
        CallParser::PlainCall call;
        const CallParser::KnownCall k = CallParser::ReadKnownCall(c.text, call);
        ASSERT_NE(k, CallParser::KnownCall::Unknown);
        EXPECT_EQ(k == CallParser::KnownCall::Read, expected.read);
        EXPECT_EQ(call.ascii != nullptr, c.ascii);
        if (!expected.read) continue;
        EXPECT_EQ(call.procedure, expected.procedure);
        ASSERT_EQ(call.values.size(), expected.values.size());
        for (std::size_t i = 0; i < call.values.size(); ++i) {
            const CallParser::PlainValue& x = call.values[i];
            const CallParser::PlainValue& y = expected.values[i];
            EXPECT_EQ(int(x.kind), int(y.kind)) << i;
            EXPECT_EQ(x.doubled, y.doubled) << i;
            EXPECT_EQ(x.negative, y.negative) << i;
            EXPECT_EQ(x.start, y.start) << i;
            EXPECT_EQ(x.size, y.size) << i;
            // The bytes hold each text's characters where the text has them.
            if (call.ascii && x.kind == CallParser::PlainValue::Kind::Text)
                EXPECT_EQ(QString::fromLatin1(call.ascii + x.start, x.size), c.text.mid(x.start, x.size)) << i;
        }
        if (const std::optional<Translation> t = CallParser::FromPlain(c.text, call))
            EXPECT_EQ(Outcome::Of(*t), LongWay(c.text));
    }
}

// The plain decimals read where they lie give the very double a full conversion gives; any
// other form is left to it.
TEST(PlainDecimals, ReadAsAFullConversionReadsThem)
{
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 20000; ++i) {
        const int digits = std::uniform_int_distribution<int>(1, 17)(random);
        QString text = random() % 4 == 0 ? QStringLiteral("-") : QString();
        for (int d = 0; d < digits; ++d) text += QChar(u'0' + char16_t(random() % 10));
        const int decimals = std::uniform_int_distribution<int>(0, digits - 1)(random);
        if (decimals > 0) text.insert(text.size() - decimals, u'.');
        SCOPED_TRACE(text.toStdString());
        double read = 0;
        if (!db::embedded::ReadPlainDecimal(text, read)) continue;
        bool ok = false;
        const double full = text.toLatin1().toDouble(&ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(std::memcmp(&read, &full, sizeof read), 0) << read << " vs " << full;
    }
    for (const char* other : {"", "-", "+1", "1.", ".5", "1e3", "1.2.3", " 1", "1 ", "0x10", "1234567890123456",
                              "0.12345678901234567890123"}) {
        double read = 0;
        EXPECT_FALSE(db::embedded::ReadPlainDecimal(QString::fromLatin1(other), read)) << other;
    }
}

// Call texts put together from pieces, many of them not quite the common shape: wherever the
// short way takes one it must read what the long way reads, and the engine's translation must
// always be the long way's. The pieces are drawn with a fixed seed, so a failure repeats.
TEST(PlainCallPieces, ShortWayAgreesWithLongWay)
{
    const QString prefixes[] = {"", "exec ", "EXECUTE\n", "  ", "exec\t", "-- c\n"};
    const QString names[] = {"billing..spCash_X", "spCash_X", "dbo.spCash_X", "Billing.DBO.spCash_X",
                             "patient_data..spX", "nosuch..spCash_X", "billing.audit.spX", "billing..spX.",
                             "[billing]..spX", "spCashN", "billing..sp$1"};
    const QString values[] = {"'a'", "''", "'O''Brien'", "''''", "N'x'", "-1.50", "12", "+3", "NULL", "null",
                              "0.00", "007", "1.", ".5", "1e3", "x", "- 5", "'a;b'", "@a = 1", "'unterminated",
                              "'--'", "/*c*/ 1", "12abc", "-0", "99999999999999999999", "'Ñ'", "default",
                              "'x' output", "'ab'", "'abc'", "'abcd'", "'abcde'", "'0123456789abcdefg'",
                              "'a''b''c''d'", "'abc'''", "'日本語テキスト'", QString::fromUtf16(u"'ab\0cd'", 7),
                              QString::fromUtf16(u"'abcdefg\0'", 10)};
    const QString joiners[] = {",", " , ", ",\n", " ", ",,", ",  \r\n", "--c\n,"};
    const QString endings[] = {"", ";", " ", " ;", "\n", ",", " --end"};
    std::mt19937 random(20261212);
    auto pick = [&random](const auto& list) -> const QString& {
        return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
    };
    int shortWay = 0;
    for (int i = 0; i < 4000; ++i) {
        QString text = pick(prefixes) + pick(names);
        const int count = std::uniform_int_distribution<int>(0, 4)(random);
        for (int v = 0; v < count; ++v) {
            // Mostly the common joiners, with a blank or none before the first value.
            if (v == 0)
                text += random() % 3 ? QStringLiteral(" ") : QString();
            else
                text += random() % 4 ? QStringLiteral(", ") : pick(joiners);
            text += pick(values);
        }
        if (random() % 3 == 0) text += pick(endings);
        if (!Translator::IsCallText(text)) continue;
        SCOPED_TRACE(text.toStdString());
        const Outcome expected = LongWay(text);
        std::optional<Translation> plain;
        try {
            plain = CallParser::ParsePlain(text);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << "the short way raised instead of handing over: " << e.Description().toStdString();
        }
        if (plain) {
            ++shortWay;
            EXPECT_EQ(Outcome::Of(*plain), expected);
        }
        EXPECT_EQ(Translated(text), expected);
        if (HasFailure()) break;  // one text is enough to show the fault
    }
    EXPECT_GT(shortWay, 500) << "the pieces hardly ever made the common shape";
}

}  // namespace
}  // namespace translator_test
