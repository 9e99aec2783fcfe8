#include "receipts/ORStyles.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct WordsCase {
    double amount;
    const char* words;
};

// The receipts' own examples, as complete return values (double blanks included).
const WordsCase kCases[] = {
    {0, ""},
    {0.01, "One Centavo"},
    {0.05, "Five Centavos"},
    {0.25, "Twenty-five Centavos"},
    {1.00, "One Peso"},
    {1.01, "One Peso And One Centavo"},
    {1.05, "One Peso And Five Centavos"},
    {1.50, "One Peso And Fifty Centavos"},
    {2.00, "Two Pesos"},
    {12.00, "Twelve Pesos"},
    {21.00, "Twenty-one Pesos"},
    {100.00, "One Hundred Pesos"},
    {110.00, "One Hundred Ten Pesos"},
    {200.75, "Two Hundred Pesos And Seventy-five Centavos"},
    {1000.00, "One Thousand Pesos"},
    {1001.00, "One Thousand One Pesos"},
    {1234.56, "One Thousand Two Hundred Thirty-four Pesos And Fifty-six Centavos"},
    {15000.00, "Fifteen Thousand Pesos"},
    {1000000.01, "One Million Pesos And One Centavo"},
};

TEST(AmountInWords, GivesTheReceiptWords) {
    for (const WordsCase& c : kCases) {
        EXPECT_EQ(ORStyles::AmountInWords(c.amount), QString::fromUtf8(c.words))
            << "amount " << c.amount;
    }
}

TEST(AmountInWords, NamesEveryGroupUpToTrillions) {
    EXPECT_EQ(ORStyles::AmountInWords(987654321012345.0),
              "Nine Hundred Eighty-seven Trillion Six Hundred Fifty-four Billion Three Hundred "
              "Twenty-one Million Twelve Thousand Three Hundred Forty-five Pesos");
    EXPECT_EQ(ORStyles::AmountInWords(2000000000000.0), "Two Trillion Pesos");
    EXPECT_EQ(ORStyles::AmountInWords(1000001.0), "One Million One Pesos");
    EXPECT_EQ(ORStyles::AmountInWords(90.0), "Ninety Pesos");
}

TEST(AmountInWords, RoundsToTheCentOnce) {
    // Pesos and centavos come from the same rounding: 1.999 is two pesos, not one peso and
    // a hundred centavos.
    EXPECT_EQ(ORStyles::AmountInWords(1.999), "Two Pesos");
    EXPECT_EQ(ORStyles::AmountInWords(0.004), "");
}

// The receipts once dropped the pesos of a negative amount (minus 5.25 read "Twenty-five
// Centavos"); a negative amount is now put into words whole, after "Minus".
TEST(AmountInWords, PutsANegativeAmountIntoWordsWhole) {
    EXPECT_EQ(ORStyles::AmountInWords(-5.25), "Minus Five Pesos And Twenty-five Centavos");
    EXPECT_EQ(ORStyles::AmountInWords(-1.0), "Minus One Peso");
    EXPECT_EQ(ORStyles::AmountInWords(-0.01), "Minus One Centavo");
    EXPECT_EQ(ORStyles::AmountInWords(-1234.56),
              "Minus One Thousand Two Hundred Thirty-four Pesos And Fifty-six Centavos");
    EXPECT_EQ(ORStyles::AmountInWords(-0.001), "");
}

// A currency amount keeps every centavo over the whole range, and gives the same words as
// the double for the receipts' own examples.
TEST(AmountInWords, ACurrencyAmountKeepsItsCentavos) {
    EXPECT_EQ(ORStyles::AmountInWords(rt::Currency::FromUnits(100000000000000100)),
              "Ten Trillion Pesos And One Centavo");
    EXPECT_EQ(ORStyles::AmountInWords(rt::Currency::FromUnits(-52500)),
              "Minus Five Pesos And Twenty-five Centavos");
    EXPECT_EQ(ORStyles::AmountInWords(rt::Currency()), "");
    for (const WordsCase& c : kCases)
        EXPECT_EQ(ORStyles::AmountInWords(rt::CCur(c.amount)), QString::fromUtf8(c.words)) << c.amount;
}

TEST(AmountInWords, HasNoWordsOutsideTheCurrencyRange) {
    EXPECT_EQ(ORStyles::AmountInWords(1e15), "");
    EXPECT_EQ(ORStyles::AmountInWords(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(ORStyles::AmountInWords(std::numeric_limits<double>::infinity()), "");
}

}  // namespace
