// The one reader of typed amounts and the one rounding rule of shown amounts, and the typed
// amounts that used to change silently or end the program, through the tender boxes and the
// save's checks.

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/save/ReceiptSave.h"
#include "entry/common/save/SaveChecks.h"
#include "entry/common/tender/Tender.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <optional>

using entry::AmountSign;
using rt::Currency;

namespace {

// A typed amount and what must become of it: refused, or read as exactly these cents.
struct TypedAmount {
    const char* text;
    std::optional<qint64> cents;
};

// The inputs that used to be read loosely: each is refused or kept exactly as typed.
const TypedAmount kTypedAmounts[] = {
    {"1e17", std::nullopt},               // an exponent (used to end the program)
    {"1E15", std::nullopt},               // (used to become -922,337,203,685,477.58)
    {"999999999999999", std::nullopt},    // 15 digits: beyond the largest amount
    {"1d3", std::nullopt},                // used to read as 1,000.00
    {"12,34.5", std::nullopt},            // used to read as 1,234.50
    {"100,", std::nullopt},               // used to read as 100.00
    {"0.005", std::nullopt},              // a third decimal
    {"9,999,999,999,999.99", 999'999'999'999'999LL},  // the largest amount, to the cent
    {"-100", -10000},
};

}  // namespace

TEST(EntryAmounts, OneStrictReaderOfTypedAmounts) {
    struct Case {
        const char* text;
        AmountSign sign;
        std::optional<qint64> cents;
    };
    const Case cases[] = {
        {"1,250.50", AmountSign::Signed, 125050},
        {" 300 ", AmountSign::Signed, 30000},
        {"1,234,567.8", AmountSign::Signed, 123456780},
        {"1234567.89", AmountSign::Signed, 123456789},
        {".5", AmountSign::Signed, 50},
        {"5.", AmountSign::Signed, 500},
        {"000,123", AmountSign::Signed, 12300},
        {"-20", AmountSign::Signed, -2000},
        {"-20", AmountSign::NotNegative, std::nullopt},
        {"+20", AmountSign::Signed, std::nullopt},
        {"", AmountSign::Signed, std::nullopt},
        {"-", AmountSign::Signed, std::nullopt},
        {".", AmountSign::Signed, std::nullopt},
        {"1,2345", AmountSign::Signed, std::nullopt},
        {"1234,567", AmountSign::Signed, std::nullopt},
        {",100", AmountSign::Signed, std::nullopt},
        {"1,,000", AmountSign::Signed, std::nullopt},
        {"1.2.3", AmountSign::Signed, std::nullopt},
        {"1 000", AmountSign::Signed, std::nullopt},
        {"12B", AmountSign::Signed, std::nullopt},
        {"0x10", AmountSign::Signed, std::nullopt},
        {"1.0e2", AmountSign::Signed, std::nullopt},
        {"10000000000000", AmountSign::Signed, std::nullopt},  // 14 digits
        {"0009999999999999.99", AmountSign::Signed, 999'999'999'999'999LL},
        {"-9999999999999.99", AmountSign::Signed, -999'999'999'999'999LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const entry::AmountReading r = entry::ReadAmount(QString::fromLatin1(c.text), c.sign);
        EXPECT_EQ(r.ok, c.cents.has_value());
        if (c.cents) {
            EXPECT_EQ(r.value, Currency::FromCents(*c.cents));
        } else {
            EXPECT_FALSE(r.message.isEmpty());
            EXPECT_EQ(r.value, Currency());
        }
    }
    for (const TypedAmount& t : kTypedAmounts) {
        SCOPED_TRACE(t.text);
        const entry::AmountReading r = entry::ReadAmount(QString::fromLatin1(t.text));
        ASSERT_EQ(r.ok, t.cents.has_value());
        if (t.cents) EXPECT_EQ(r.value, Currency::FromCents(*t.cents));
        // The loose reading the cells use refuses the same texts but the third decimal.
        if (!t.cents && QByteArray(t.text) != "0.005") EXPECT_EQ(entry::ParseAmount(t.text), Currency());
    }
    EXPECT_EQ(entry::ReadAmount("99,999,999,999,999.99").message, entry::AmountTooLargeMessage());
    EXPECT_EQ(entry::ReadAmount("1d3").message, entry::InvalidAmountMessage());
    EXPECT_EQ(entry::ReadAmount("-5", AmountSign::NotNegative).message, "The amount must not be negative.");
    // The cells keep four decimals and read them back.
    EXPECT_EQ(entry::ParseAmount(entry::CellAmount(Currency::FromUnits(123456))), Currency::FromUnits(123456));
}

// A box as the window hands it on: blank, read, or refused with the reader's message; a
// refused text still counts in a sum only as far as a four-decimal reading of it goes.
TEST(EntryAmounts, ABoxIsReadOnceIntoAnAmount) {
    const struct {
        const char* text;
        bool blank;
        qint64 units;
        const char* refusal;  // nullptr: readable
    } cases[] = {
        {"", true, 0, nullptr},
        {"   ", true, 0, nullptr},
        {"1,250.50", false, 12505000, nullptr},
        {" -75.25 ", false, -752500, nullptr},
        {"0", false, 0, nullptr},
        {"1.005", false, 10050, "Invalid amount."},
        {"12,34.5", false, 0, "Invalid amount."},
        {"5OO", false, 0, "Invalid amount."},
        {"10,000,000,000,000.00", false, 0, "The amount is too large."},
    };
    for (const auto& c : cases) {
        const rt::BoxAmount box = rt::ReadBox(QString::fromLatin1(c.text));
        EXPECT_EQ(box.blank, c.blank) << c.text;
        EXPECT_EQ(box.value, Currency::FromUnits(c.units)) << c.text;
        EXPECT_EQ(box.Readable(), c.refusal == nullptr) << c.text;
        if (c.refusal) EXPECT_TRUE(box.refusal.startsWith(QLatin1String(c.refusal))) << box.refusal.toStdString();
    }
}

TEST(EntryAmounts, HalvesRoundAwayFromZeroLikeTheNumberFormat) {
    // DisplayAmount and the runtime's regional number format give one text for every half.
    const struct {
        qint64 units;
        const char* shown;
    } cases[] = {{11250, "1.13"}, {11350, "1.14"}, {-11250, "-1.13"}, {1250, "0.13"}, {50, "0.01"},
                 {-50, "-0.01"}, {49, "0.00"}, {25050, "2.51"}, {100049950, "10,005.00"},
                 {1234567895050, "123,456,789.51"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const Currency v = Currency::FromUnits(c.units);
        EXPECT_EQ(entry::DisplayAmount(v), c.shown);
        EXPECT_EQ(rt::FormatNumber(v.ToDouble()), c.shown);
        QString fixed = QString::fromLatin1(c.shown);
        EXPECT_EQ(entry::FixedAmount(v), fixed.remove(QLatin1Char(',')));
        // The amount kept from a shown text is the one shown.
        EXPECT_EQ(entry::DisplayAmount(v.RoundedAsShown()), c.shown);
    }
}

TEST(EntryAmounts, TypedAmountsThroughTheTenderBoxes) {
    for (const TypedAmount& t : kTypedAmounts) {
        SCOPED_TRACE(t.text);
        const QString text = QString::fromLatin1(t.text);
        const bool positive = t.cents && *t.cents > 0;
        // Card, check and typed total: refused with a message, or rewritten to the same amount.
        for (const entry::TenderCheck& r : {entry::CheckTenderAmount(text), entry::CheckTypedTotal(text)}) {
            EXPECT_EQ(r.ok, positive);
            if (r.ok)
                EXPECT_EQ(entry::ParseAmount(r.text), Currency::FromCents(*t.cents));
            else
                EXPECT_FALSE(r.message.isEmpty());
        }
        // Cash tendered against a cash amount of 0.01.
        const entry::TenderedCheck tendered = entry::CheckCashTendered(text, "0.01");
        EXPECT_EQ(tendered.ok, positive);
        if (tendered.ok) {
            EXPECT_EQ(entry::ParseAmount(tendered.text), Currency::FromCents(*t.cents));
            EXPECT_EQ(tendered.change, Currency::FromCents(*t.cents - 1));
        } else {
            EXPECT_FALSE(tendered.message.isEmpty());
        }
    }
    EXPECT_EQ(entry::CheckTenderAmount("99999999999999").message, entry::AmountTooLargeMessage());
    EXPECT_EQ(entry::CheckCashTendered("1d3", "1.00").message, "Invalid entry for Cash Tendered.");
    // A sum of amounts that cannot be held is never wrapped into a small or negative one.
    const QString total = entry::DisplayAmount(
        entry::TotalPayment(entry::LargestAmount(), entry::LargestAmount(), Currency()));
    EXPECT_EQ(total, "19,999,999,999,999.98");
    EXPECT_FALSE(entry::IsAmountText(total));
}

TEST(EntryAmounts, TypedAmountsThroughTheSaveChecks) {
    for (const TypedAmount& t : kTypedAmounts) {
        SCOPED_TRACE(t.text);
        const QString text = QString::fromLatin1(t.text);
        // The total of charges as typed (a deposit, say), paid in cash.
        entry::SaveCheckInput in;
        in.totalAmount = in.totalPayment = in.cashAmount = text;
        in.payor = "CASH";
        in.paymentCodeText = "DEPOSIT";
        in.refNum = "OR000123A";
        in.paymentLines.resize(1);
        std::vector<QString> shown;
        entry::SaveCheckServices sv;
        sv.MsgBox = [&shown](const QString& prompt, int, const QString&) {
            shown.push_back(prompt);
            return 0;
        };
        const entry::SaveCheckResult r = entry::RunSaveChecks(in, session::Site(), sv);
        // A total that reads passes the first check; paid with a cash amount below zero it
        // stops at the payment check.
        const bool negative = t.cents && *t.cents < 0;
        EXPECT_EQ(r.passed, t.cents.has_value() && !negative);
        if (!t.cents) {
            EXPECT_EQ(r.failedCheck, 1);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].startsWith("Total Amount of Charges: ")) << shown[0].toStdString();
        } else if (negative) {
            EXPECT_EQ(r.failedCheck, 5);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], "Cash Amount must not be less than Zero.");
        }

        // The save refuses, before anything is written, any amount box that does not read.
        entry::ReceiptSaveInput save;
        save.paymentCodeText = "DEPOSIT";
        save.cashTendered = rt::ReadBox(text);
        const entry::SaveRefusal refusal = entry::RefusalBeforeSave(save);
        EXPECT_EQ(refusal.message.isEmpty(), t.cents.has_value()) << refusal.message.toStdString();
    }
    // A cash box typed with a third decimal stops the save at the payment check.
    entry::SaveCheckInput in;
    in.totalAmount = in.totalPayment = "0.01";
    in.cashAmount = "0.005";
    in.payor = "CASH";
    in.paymentCodeText = "DEPOSIT";
    in.paymentLines.resize(1);
    entry::SaveCheckServices sv;
    QString message;
    sv.MsgBox = [&message](const QString& prompt, int, const QString&) {
        message = prompt;
        return 0;
    };
    const entry::SaveCheckResult r = entry::RunSaveChecks(in, session::Site(), sv);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.failedCheck, 5);
    EXPECT_EQ(message, "Cash Amount: " + entry::InvalidAmountMessage());
    // Lines whose sum leaves the amounts a receipt takes are refused, never wrapped.
    entry::ReceiptSaveInput save;
    save.paymentCodeText = "DEPOSIT";
    save.lines.resize(3);
    for (entry::PaymentLine& line : save.lines) line.Amount = line.Net = entry::LargestAmount();
    EXPECT_EQ(entry::RefusalBeforeSave(save).message, entry::AmountTooLargeMessage());
}

TEST(EntryAmounts, ARateMeetsAnAmountAsTheDecimalItIs) {
    // Each product worked by hand at four decimals, halves to the even digit.
    struct Case {
        entry::PercentRate rate;
        const char* amount;
        const char* product;
    };
    const Case cases[] = {
        {entry::PercentRate::FromFraction(0.33), "5000.53", "1650.1749"},  // a float's 0.33 gave 1650.175
        {entry::PercentRate::FromPercent(33), "10000.53", "3300.1749"},
        {entry::PercentRate::FromText(QStringLiteral("12.5")), "1000", "125"},
        {entry::PercentRate::FromPercent(50), "2.25", "1.125"},
        {entry::PercentRate::FromFraction(0.25), "333.33", "83.3325"},
        {entry::PercentRate::FromPercent(20), "0.0003", "0.0001"},   // 0.00006 up
        {entry::PercentRate::FromPercent(50), "0.0001", "0"},        // 0.00005 to the even 0
        {entry::PercentRate::FromPercent(50), "0.0003", "0.0002"},   // 0.00015 to the even 2
        {entry::PercentRate::FromPercent(33), "-5000.53", "-1650.1749"},
        {entry::PercentRate::FromText(QStringLiteral("abc")), "1000", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(c.rate.Of(entry::ParseAmount(QString::fromLatin1(c.amount))).Text(), QLatin1String(c.product));
    }
    // A senior item: 2 x 150.00 at 20 % is 60.00; 3 x 10.07 at 20 % is 6.042.
    EXPECT_EQ(entry::PercentRate::FromPercent(20).Of(2, Currency::FromCents(15000)).Text(), "60");
    EXPECT_EQ(entry::PercentRate::FromPercent(20).Of(3, Currency::FromCents(1007)).Text(), "6.042");
    // A whole percent, halves to the even one.
    EXPECT_EQ(entry::PercentRate::FromPercent(12.5).Whole().Text(), "12");
    EXPECT_EQ(entry::PercentRate::FromPercent(13.5).Whole().Text(), "14");
    EXPECT_EQ(entry::PercentRate::FromPercent(12.51).Whole().Text(), "13");
}
