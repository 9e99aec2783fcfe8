// The receipt-save command texts, value by value, against texts written out by hand; and each
// text read back by the engine's call parser, which shows that an apostrophe in any value
// neither breaks the command nor moves a value.

#include "receipts/commands/CommandBuilders.h"

#include "platform/db/embedded/Translator.h"
#include "receipts/commands/CommandValues.h"

#include "platform/runtime/PlainNumber.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>


namespace {

using rt::CCur;

// The tests on this fixture fill an argument struct, pass it to a builder and compare the text
// character by character, since blanks and commas count as much as values; Parse then turns such a
// text back into values that are picked out by position. The CommandBuilderNumbers tests need no
// fixture: they check the number texts of CommandValues, first against tables and then against the
// general runtime formatting over thousands of generated values. GoogleTest builds a new fixture
// object for each test, so a change to site_ ends with the test that made it.
class CommandBuildersTest : public ::testing::Test {
protected:
    session::Site site_;  // a site without rules of its own

    // The call as the engine reads it: procedure name and values.
    static db::embedded::Translation Parse(const QString& text) {
        // One command text must come back as exactly one statement, and that one a call. An
        // apostrophe that closed its value early could show up here or in the count of values.
        const auto parsed = db::embedded::Translator::TranslateUncached(text);
        EXPECT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed.front().kind, db::embedded::Translation::Kind::Call);
        return parsed.front();
    }
};

// Apostrophes are spread over the values on purpose, because the header treats them in two ways:
// Payor and PaymentFor get a backtick instead, while values such as CheckNumber, Bank and TIN get
// the apostrophe doubled. The negative Change covers the minus sign, and BankCode appears in the
// text only for the site KAPO.
ORMasterArgs SampleReceipt() {
    ORMasterArgs a;
    a.ReceiptNumber = QStringLiteral("OR000123A");
    a.DateText = QStringLiteral("06/01/2026");
    a.Amount = CCur(1500);
    a.CashAmount = CCur(1234.5);
    a.CheckNumber = QStringLiteral("CK'77");
    a.Bank = QStringLiteral("St. Luke's Bank");
    a.CheckAmount = CCur(265.5);
    a.MoneyOrderAmount = CCur(0);
    a.UserCode = QStringLiteral("1001");
    a.IDNum = QStringLiteral("12345");
    a.Payor = QStringLiteral("X'Y");
    a.PatientKind = QStringLiteral("I");
    a.PaymentType = QStringLiteral("C");
    a.PaymentFor = QStringLiteral("Hospital's bill");
    a.Particulars = QStringLiteral("Rm 3'B");
    a.TransactionCode = QStringLiteral("HB");
    a.CheckDate = QStringLiteral("06/01/2026");
    a.Card = QStringLiteral("Visa");
    a.ApprovalNumber = QStringLiteral("AP'1");
    a.CardAmount = CCur(0);
    a.CashTendered = CCur(2000);
    a.Change = CCur(-20);
    a.BankCode = QStringLiteral("BP");
    a.ReceiptKind = 0;
    a.TIN = QStringLiteral("123-456'7");
    a.BusinessStyle = QStringLiteral("Retail's");
    a.PWDID = QStringLiteral("PWD'9");
    a.ShiftNum = QStringLiteral("2");
    a.PrincipalOR = QStringLiteral("PO0000001");
    a.BatchNo = QStringLiteral("1");
    a.EmployeeCode = QStringLiteral("1001");
    return a;
}

TEST_F(CommandBuildersTest, ReceiptHeaderHas33ValuesWithTheirSeparatorsAndForms) {
    // The separators are irregular and part of the expectation: no blank between the procedure
    // name and the first value, and none after some commas. Values 8, 12 and 26 are written as
    // empty quotes so that the values behind them keep their positions.
    const QString expected = QStringLiteral(
        "billing..spCash_SaveOR_Master'OR000123A', '06/01/2026', '1500', '1234.5', 'CK''77', "
        "'St. Luke''s Bank', '265.5', '', '0', '1001', '12345', '', 'X`Y', 'I', 'C',"
        "'Hospital`s bill', '2','PO0000001','1', '1001', 'Rm 3''B', 'HB', '06/01/2026', 'Visa', "
        "'AP''1', '', '0', '2000', '-20', '0', '123-456''7', 'Retail''s', 'PWD''9'");
    EXPECT_EQ(BuildSaveORMasterCommand(SampleReceipt(), site_), expected);

    // Only ReceiptKind differs from the sample. It is value 30, so comparing the tail from the
    // change amount onwards is enough to see '0' turn into '1'.
    ORMasterArgs manual = SampleReceipt();
    manual.ReceiptKind = 1;
    EXPECT_TRUE(BuildSaveORMasterCommand(manual, site_).endsWith(
        QStringLiteral("'-20', '1', '123-456''7', 'Retail''s', 'PWD''9'")));
}

TEST_F(CommandBuildersTest, ReceiptHeaderAtKapoEndsWithTheBankCodeAfter29Values) {
    // For this site code value 30 is the bank code instead of the receipt kind, and the tax
    // number, business style and PWD values are left off: 29 shared values plus one make 30.
    site_.SiteCode = QStringLiteral("KAPO");
    const QString text = BuildSaveORMasterCommand(SampleReceipt(), site_);
    EXPECT_TRUE(text.endsWith(QStringLiteral("'0', '2000', '-20', 'BP'"))) << text.toStdString();
    EXPECT_EQ(Parse(text).args.size(), 30u);
}

TEST_F(CommandBuildersTest, ReceiptHeaderReadsBackValueForValueDespiteApostrophes) {
    const auto call = Parse(BuildSaveORMasterCommand(SampleReceipt(), site_));
    // Lower-casing both sides leaves the test indifferent to the letter case in which the parser
    // returns the name.
    EXPECT_EQ(call.procedure.toLower(), QStringLiteral("billing..spcash_saveor_master"));
    // ASSERT rather than EXPECT: the loop below indexes up to 32, so the test must stop here if
    // the list is shorter.
    ASSERT_EQ(call.args.size(), 33u);
    // Positions count from 0 here, while the failure message adds 1 to match the numbering of the
    // values. A doubled apostrophe reads back as a single one (CK''77 gives CK'77), but a backtick
    // stays a backtick, since that replacement was made before the text was quoted and cannot be
    // undone by parsing.
    const std::pair<int, const char*> values[] = {
        {0, "OR000123A"}, {4, "CK'77"}, {5, "St. Luke's Bank"}, {9, "1001"}, {12, "X`Y"},
        {15, "Hospital`s bill"}, {16, "2"}, {17, "PO0000001"}, {18, "1"}, {19, "1001"},
        {20, "Rm 3'B"}, {24, "AP'1"}, {30, "123-456'7"}, {31, "Retail's"}, {32, "PWD'9"},
    };
    for (const auto& [index, text] : values)
        EXPECT_EQ(call.args[index].toText(), QString::fromUtf8(text)) << "value " << index + 1;
}

TEST_F(CommandBuildersTest, TerminalCommandFromTheShiftDialogAndFromASave) {
    // The whole numbers appear in quotes without decimals or an exponent, as in '99999999'. The
    // cashier's name takes the backtick form.
    UpdateTerminalArgs dialog;
    dialog.EmployeeCode = QStringLiteral("1001");
    dialog.PrincipalOR = QStringLiteral("PO0000001");
    dialog.BatchNo = QStringLiteral("1");
    dialog.CashierName = QStringLiteral("D'Angelo Cruz");
    dialog.ReceiptType = QStringLiteral("A");
    dialog.ORFrom = 0;
    dialog.ORTo = 99999999;
    dialog.NextORNumber = 1234;
    dialog.UserCode = QStringLiteral("someone else");  // not used: the logged-in user's row
    dialog.ORSuffix = QStringLiteral("A");
    dialog.NextPRNumber = QStringLiteral("0001234");
    dialog.NextDiagnosticNumber = QStringLiteral("0");
    dialog.NextManualORNumber = 56;
    dialog.ManualORSuffix = QStringLiteral("M");
    dialog.NextVatORNumber = 0;
    dialog.VatORSuffix = QStringLiteral("V");
    dialog.Shift = QStringLiteral("2");
    EXPECT_EQ(BuildUpdateTerminalCommand(dialog),
              QStringLiteral("billing..spCash_UpdateReceipt3 '1001','0','99999999','1234','A',"
                             "'PO0000001','1','D`Angelo Cruz','A', '0001234', '0', '56', 'M', "
                             "'0','V', '2'"));

    // The copy changes only what a save supplies differently. The leading blanks in " 1234" and "
    // 0" are the form that CommandValues::ShortForm gives, and they must survive both the quoting
    // and the parsing. The cleared Shift is still written as '', which keeps the count at 16, and
    // the suffix O' is doubled, unlike the cashier's name.
    UpdateTerminalArgs save = dialog;
    save.NextPRNumber = QStringLiteral(" 1234");
    save.NextDiagnosticNumber = QStringLiteral(" 0");
    save.ORSuffix = QStringLiteral("O'");
    save.Shift.clear();
    const QString text = BuildUpdateTerminalCommand(save);
    EXPECT_TRUE(text.endsWith(QStringLiteral("'A', ' 1234', ' 0', '56', 'M', '0','V', ''")))
        << text.toStdString();
    const auto call = Parse(text);
    ASSERT_EQ(call.args.size(), 16u);
    EXPECT_EQ(call.args[4].toText(), QStringLiteral("O'"));
    EXPECT_EQ(call.args[9].toText(), QStringLiteral(" 1234"));
}

TEST_F(CommandBuildersTest, ChargeSlipLineUsesBareAmountsAndEndsWithABlank) {
    ChargeSlipArgs a;
    a.ReceiptNumber = QStringLiteral("OR000123A");
    a.Reference = QStringLiteral("CS'001");
    a.TransactionCode = QStringLiteral("LAB");
    a.ItemID = QStringLiteral("ITM1");
    a.Amount = CCur(1500);
    a.DiscountCode = QStringLiteral("SC");
    a.DiscountPercent = 20;
    a.DiscountAmount = CCur(300);
    a.NetAmount = CCur(1200);
    a.AccountCode = QStringLiteral("4010");
    a.PrincipalOR = QStringLiteral("PO0000001");
    a.UserCode = QStringLiteral("1001");
    a.Description = QStringLiteral("CBC w/ platelet's");
    a.DiscountClassName = QStringLiteral("Senior");
    a.DebitCredit = QStringLiteral("D");
    a.Group = QStringLiteral("G1");
    a.FromCharge = QStringLiteral("1");
    a.IDNum = QStringLiteral("12345");
    a.SourceDepartment = QStringLiteral("LAB");
    // These last three amounts are written without fixed decimals, so 100 stays "100", whereas
    // Amount, DiscountAmount and NetAmount above always show two, as in 1500.00.
    a.Currency20 = CCur(100) * 33.333333 / 100;  // a currency value keeps four decimals
    a.Currency21 = CCur(100);
    a.Currency22 = CCur(33.33);
    const QString text = BuildSaveChargeSlipsCommand(a);
    // The blank after 33.33 belongs to the text. The reference has its apostrophe doubled, while
    // the description has it replaced by a backtick.
    EXPECT_EQ(text, QStringLiteral(
        "BILLING..spCash_SaveChargeSlips4 'OR000123A', 'CS''001', 'LAB', 'ITM1', 1500.00, 'SC', "
        "20, 300.00, 1200.00, '4010', 'PO0000001', '1001', 'CBC w/ platelet`s', 'Senior', 'D', "
        "'G1', '1', '12345', 'LAB', 33.3333, 100, 33.33 "));
    const auto call = Parse(text);
    // Bare numbers count as values just like quoted ones, and the closing blank adds none.
    ASSERT_EQ(call.args.size(), 22u);
    EXPECT_EQ(call.args[1].toText(), QStringLiteral("CS'001"));
}

TEST_F(CommandBuildersTest, PrintBufferLineKeepsItsMixedSeparators) {
    // Quantity, Amount and Discount are texts that arrive already formatted and are quoted as
    // given; the currency fields are written bare in their shortest form, so 0.2 is not padded.
    // Nothing is assigned here for values 10, 11 and 14, which come out as '', '' and 0.
    DumpTableArgs a;
    a.UserID = QStringLiteral("1001");
    a.LineNumber = 3;
    a.ItemCode = QStringLiteral("IT'1");
    a.Description = QStringLiteral("Doctor's fee");
    a.Quantity = QStringLiteral("1.00");
    a.Amount = QStringLiteral("500.00");
    a.ReceiptNumber = QStringLiteral("OR000123A");
    a.AmountInWords = QStringLiteral("FIVE HUNDRED PESOS AND 00/100");
    a.CashMark = QStringLiteral("*");
    a.Reference = QStringLiteral("CS-001");
    a.Discount = QStringLiteral("0.00");
    a.ManualDiscount = CCur(12.5);
    a.CashPrice = CCur(500);
    a.DiscountRate = CCur(0.2);
    a.HospitalShare = CCur(70);
    a.DoctorShareTax = CCur(10.5);
    a.PWDID = QStringLiteral("PWD'9");
    const QString text = BuildSaveDumpTableCommand(a);
    // In this command the item code and the description take backticks, and only the last value,
    // the PWD number, has its apostrophe doubled.
    EXPECT_EQ(text, QStringLiteral(
        "billing..spCash_SaveDumpTableWOPA '1001', '3', 'IT`1', 'Doctor`s fee', '1.00', "
        "'500.00','OR000123A','FIVE HUNDRED PESOS AND 00/100', '*', '', '','CS-001','0.00', 0, "
        "12.5, 500, 0.2 , 70,10.5,'PWD''9'"));
    const auto call = Parse(text);
    ASSERT_EQ(call.args.size(), 20u);
    EXPECT_EQ(call.args[19].toText(), QStringLiteral("PWD'9"));
}

// An amount is written from its own digits: no double stands between it and the text, so a
// four-decimal amount of sixteen digits keeps every one (a double's 15 significant digits
// made 999,999,999,999.9999 read "1000000000000").
TEST(CommandBuilderNumbers, AnAmountIsWrittenDigitForDigit) {
    // Units are ten-thousandths: 12345000 stands for 1234.5. Two decimals round halves away from
    // zero, so 50 units (0.005) give 0.01 and -50 give -0.01, while -49 round to zero and lose the
    // minus sign. Rounding may carry through all digits, as 999999999999.9999 shows by becoming
    // 1000000000000.00.
    const struct {
        qint64 units;
        const char* plain;
        const char* twoDecimals;
    } cases[] = {
        {15000000, "1500", "1500.00"},
        {12345000, "1234.5", "1234.50"},
        {0, "0", "0.00"},
        {-200000, "-20", "-20.00"},
        {-1, "-0.0001", "0.00"},
        {50, "0.005", "0.01"},
        {-50, "-0.005", "-0.01"},
        {-49, "-0.0049", "0.00"},
        {333333, "33.3333", "33.33"},
        {9999999999999999LL, "999999999999.9999", "1000000000000.00"},
        {99999999999999900LL, "9999999999999.99", "9999999999999.99"},
    };
    for (const auto& c : cases) {
        // FromUnits takes the integer directly, so the test itself brings no double into the
        // amount either.
        const rt::Currency amount = rt::Currency::FromUnits(c.units);
        EXPECT_EQ(CommandValues::Amount(amount), QString::fromLatin1(c.plain)) << c.units;
        EXPECT_EQ(CommandValues::Fixed2(amount), QString::fromLatin1(c.twoDecimals)) << c.units;
    }
}

TEST(CommandBuilderNumbers, PlainNumberIsTheShortestTextWithoutExponent) {
    // The text holds at most fifteen significant digits. That turns 0.1 + 0.2, whose double is
    // slightly above 0.3, into "0.3" and ends one third after fifteen threes. Negative zero loses
    // its sign.
    const struct { double value; const char* text; } cases[] = {
        {1500, "1500"}, {1234.5, "1234.5"}, {0, "0"}, {-20, "-20"}, {0.1 + 0.2, "0.3"},
        {1e20, "100000000000000000000"}, {0.0000001, "0.0000001"}, {-0.0, "0"},
        {99999999, "99999999"}, {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandValues::Number(c.value), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(CommandValues::Currency(33.333333), QStringLiteral("33.3333"));
    EXPECT_EQ(CommandValues::Whole(1234.4), QStringLiteral("1234"));
    EXPECT_EQ(CommandValues::Fixed2(-20), QStringLiteral("-20.00"));
    // The short form keeps a blank in the sign's place.
    EXPECT_EQ(CommandValues::ShortForm(1234), QStringLiteral(" 1234"));
    EXPECT_EQ(CommandValues::ShortForm(0), QStringLiteral(" 0"));
    EXPECT_EQ(CommandValues::ShortForm(-5), QStringLiteral("-5"));
}

// Two decimals are written straight from the hundredths when the value is the double of a
// two-place decimal; every value must come out as the general "0.00" pattern writes it.
TEST(CommandBuilderNumbers, TwoDecimalsFromHundredthsAsThePatternWritesThem) {
    // The general formatter serves as the reference, so the test fixes agreement between two
    // routes and not a rounding rule of its own.
    const auto pattern = [](double v) { return rt::Format(v, QStringLiteral("0.00")); };
    // The hard cases are decimal halves. 0.125 is exact in binary, but the double for 1.005 lies
    // slightly below it, so scaling by 100 before rounding can decide differently from rounding
    // the decimal text. The large values reach sizes at which a double no longer holds hundredths.
    std::vector<double> values = {
        0, -0.0, 1, -1, 100, 0.01, -0.01, 0.1, 0.25, -0.25, 1.005, 2.675, 0.125, 0.005, -0.005, 0.004999,
        1234.5, 1234.56, 1234.565, 0.1 + 0.2, 1.0 / 3.0, -2.0 / 3.0, 99.995, 999999.995,
        9999999999999.99, 9999999999999.995, 99999999999999.9, 999999999999999.0, 1e15, 1e16, 1e20,
        -1e15, 123456789012.345, 4.35, 4.345, 1e-7, -1e-7, 5e-324, std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    // A fixed seed, and remainders instead of library distributions, give the same sequence on
    // every platform, so a failure can be repeated.
    std::mt19937_64 random(34);
    for (int i = 0; i < 5000; ++i) {
        // Two-place decimals of every size, their neighbours a unit in the last place away,
        // and values with more places.
        const double scale = std::pow(10.0, static_cast<int>(random() % 17));
        const double cents = static_cast<double>(random() % 100000000000000000ULL) / 100.0;
        // The remainder spreads the sizes evenly: cents of 1234567.89 with a scale of 1000 leave
        // about 567.89. Without it nearly all values would be huge.
        const double v = std::fmod(cents, scale);
        values.push_back(v);
        values.push_back(-v);
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, 1e300));
        values.push_back(v + static_cast<double>(random() % 1000) / 1000.0 + 0.0005);
        values.push_back(static_cast<double>(random() % 1000000) / 1000.0);
        std::uint64_t bits = random();
        double any;
        static_assert(sizeof any == sizeof bits);
        // Copying the bits is the well-defined way to read them as a double. It reaches any
        // pattern, including NaN, infinities and subnormal numbers.
        std::memcpy(&any, &bits, sizeof any);
        values.push_back(any);
    }
    for (const double v : values) EXPECT_EQ(CommandValues::Fixed2(v), pattern(v)) << v;
}

// Whole numbers are written from their digits; every value must come out as the plain
// number text writes it.
TEST(CommandBuilderNumbers, WholeNumbersAsThePlainTextWritesThem) {
    // The list crowds around 1e15, where fifteen digits run out. 99.999999999999986 is not whole,
    // yet its fifteen-digit text is 100.
    std::vector<double> values = {
        0, -0.0, 1, -1, 100, -20, 1500, 999999999999999.0, -999999999999999.0, 1e15, -1e15, 1e16, 1e20,
        4503599627370496.0, 9007199254740993.0, 0.5, -0.5, 1.5, 99.999999999999986, 1e-300,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
    };
    std::mt19937_64 random(35);
    for (int i = 0; i < 5000; ++i) {
        // Values up to 2e15, divided by 1, 10 or 100, fall on both sides of 1e15 and mix whole
        // numbers with one- and two-place decimals.
        const double v = static_cast<double>(random() % 2000000000000000ULL) / std::pow(10.0, static_cast<int>(random() % 3));
        values.push_back(v);
        values.push_back(-v);
        values.push_back(std::nextafter(v, 0.0));
        // Dropping the fraction and adding 1 guarantees a whole number in each round.
        values.push_back(std::trunc(v) + 1);
    }
    for (const double v : values) EXPECT_EQ(CommandValues::Number(v), rt::PlainNumberText(v)) << v;
}

}  // namespace
