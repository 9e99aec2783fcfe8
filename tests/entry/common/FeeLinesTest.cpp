#include "entry/common/FeeLines.h"

#include <gtest/gtest.h>

#include <utility>

using entry::ComputeDoctorShare;
using entry::DoctorShareInput;
using entry::FeeGridRow;
using rt::Currency;

namespace {

Currency C(double v) { return Currency::FromDouble(v); }

FeeGridRow Fee(const char* doctor, const char* amount) {
    return {QStringLiteral("MD"), QString::fromLatin1(doctor), QStringLiteral("DR. ") + QString::fromLatin1(doctor),
            QString::fromLatin1(amount), QStringLiteral("Y"), QStringLiteral("10"), QString()};
}

}  // namespace

// The hospital's share and the tax on the doctor's share, worked amounts.
TEST(DoctorShareTest, SharesAndTaxOfWorkedFees) {
    struct Case {
        double gross, share;
        bool withShare, commonCode;
        double rate;
        double hospitalShare, vatPart, taxBase, tax;
    };
    const Case cases[] = {
        {1000, 20, true, false, 10, 200, 0, 800, 80},
        {1000, 20, true, true, 10, 200, 107, 693, 69.3},
        {1000, 20, false, false, 10, 0, 0, 1000, 100},
        {1000, 20, false, true, 10, 0, 107, 893, 89.3},
        {750, 15, true, false, 15, 112.5, 0, 637.5, 95.625},
        {560, 20, true, true, 0, 112, 60, 388, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gross << " share " << c.withShare << " vat " << c.commonCode);
        DoctorShareInput in;
        in.gross = C(c.gross);
        in.sharePercent = c.share;
        in.withDoctorShare = c.withShare;
        in.doctorHasCommonCode = c.commonCode;
        in.doctorTaxRate = c.rate;
        const entry::DoctorShare s = ComputeDoctorShare(in);
        EXPECT_EQ(s.hospitalShare, C(c.hospitalShare));
        EXPECT_EQ(s.vatPart, C(c.vatPart));
        EXPECT_EQ(s.taxBase, C(c.taxBase));
        EXPECT_EQ(s.doctorShareTax, C(c.tax));
    }
}

TEST(FeeDialogRulesTest, TotalCountsFeeRowsAndNegativeAmounts) {
    EXPECT_EQ(entry::FeeTotal({Fee("D001", "2,000.00"), Fee("D002", "-500"), FeeGridRow{}}), C(1500));
    EXPECT_EQ(entry::FeeTotal({FeeGridRow{}}), Currency());
    // A row without a department is no fee line, wherever it stands: its amount counts nothing.
    FeeGridRow stray;
    stray.Amount = QStringLiteral("700.00");
    EXPECT_EQ(entry::FeeTotal({Fee("D001", "1,000.00"), stray, Fee("D002", "250.00")}), C(1250));
}

TEST(FeeDialogRulesTest, AcceptDeliversPositiveLinesAndRefusesWhatExceedsTheFee) {
    // Equal to the fee: accepted; a zero line is not delivered.
    entry::FeeAccept a = entry::AcceptFeeRows({Fee("D001", "2,000.00"), Fee("D002", "0.00")}, C(2000));
    ASSERT_TRUE(a.accepted);
    ASSERT_EQ(a.lines.size(), 1u);
    EXPECT_EQ(a.lines[0].ItemCode, "D001");
    EXPECT_EQ(a.lines[0].Amount, C(2000));
    EXPECT_EQ(a.lines[0].TaxRate, "10");

    // Above the fee: refused with the fee message.
    a = entry::AcceptFeeRows({Fee("D001", "2,000.01")}, C(2000));
    EXPECT_FALSE(a.accepted);
    EXPECT_EQ(a.message, "The total amount is greater than the actual PF.\nPlease verify your entry before proceeding!");
    EXPECT_EQ(a.title, "Important!");

    // A negative line would let the other rise above its own fee: refused.
    a = entry::AcceptFeeRows({Fee("D001", "3,000.00"), Fee("D002", "-1,000.00")}, C(2000));
    EXPECT_FALSE(a.accepted);
    EXPECT_TRUE(a.message.startsWith("The amount of a professional fee must not be less than zero."));
    EXPECT_TRUE(a.lines.empty());

    // A negative rate or withheld tax would pay the doctor more than the fee: refused.
    for (auto tax : {std::pair<const char*, const char*>{"-10", ""}, {"10", "-50.00"}}) {
        FeeGridRow row = Fee("D001", "1,000.00");
        row.TaxRate = QString::fromLatin1(tax.first);
        row.WithheldTax = QString::fromLatin1(tax.second);
        a = entry::AcceptFeeRows({row}, C(2000));
        EXPECT_FALSE(a.accepted) << tax.first << " " << tax.second;
        EXPECT_TRUE(a.message.startsWith("The withholding tax of a professional fee must not be less than zero."));
        EXPECT_EQ(a.title, "Important!");
    }

    // Nothing positive: accepted with no line, never a blank one.
    a = entry::AcceptFeeRows({Fee("D001", "0"), FeeGridRow{}}, C(500));
    EXPECT_TRUE(a.accepted);
    EXPECT_TRUE(a.lines.empty());
}

TEST(FeeDialogRulesTest, TaxRateIsANumberUpToAHundred) {
    EXPECT_FALSE(entry::CheckFeeTaxRate("100").has_value());
    EXPECT_FALSE(entry::CheckFeeTaxRate("12.5").has_value());
    EXPECT_EQ(entry::CheckFeeTaxRate("100.5"), "Withholding tax must not be greater than 100!");
    EXPECT_EQ(entry::CheckFeeTaxRate("150"), "Withholding tax must not be greater than 100!");
    EXPECT_EQ(entry::CheckFeeTaxRate("TEN"), "Invalid entry for withholding tax.");
    EXPECT_EQ(entry::CheckFeeTaxRate(""), "Invalid entry for withholding tax.");
    EXPECT_EQ(entry::CheckFeeTaxRate("-5"), "Invalid entry for withholding tax.");
    EXPECT_FALSE(entry::CheckFeeTaxRate("0").has_value());
}

// The withholding-tax box when it is left: tax, slip box, item amount, discount.
TEST(WithholdingTaxTest, ChecksOfTheBox) {
    const QString invalid = QStringLiteral("Invalid entry for withholding tax.");
    const QString over100 = QStringLiteral("Withholding tax must not be greater than 100!");
    const QString overGross = QStringLiteral("Withholding tax must not be greater than Gross Amount!");
    struct Case {
        const char* tax;
        const char* slip;
        const char* gross;
        const char* discount;
        QString message;  // empty: accepted
        bool critical;
    } cases[] = {
        {"", "MD123", "0", "0", {}, false},               // blank passes
        {"  ", "AS1", "100", "", {}, false},
        {"abc", "AS1", "100", "0", invalid, false},
        {"-5", "AS1", "100", "0", invalid, false},       // negative refused
        {"100", "MD123", "5,000.00", "500.00", {}, false},
        {"100.01", "MD123", "5,000.00", "0", over100, true},
        {"100.01", " md1", "5,000.00", "0", {}, false},  // the slip test is case-sensitive
        {"250", "CO", "5,000.00", "500.00", {}, false},  // a company line's tax in pesos
        {"4500", "CO", "5,000.00", "500.00", {}, false}, // exactly amount less discount
        {"4500.01", "CO", "5,000.00", "500.00", overGross, true},
        {"90", "MD9", "100", "20", overGross, true},     // at most 100, still above 80.00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tax) + " / " + c.slip);
        const auto refusal = entry::CheckWithholdingTax(QString::fromLatin1(c.tax), QString::fromLatin1(c.slip),
                                                        QString::fromLatin1(c.gross), QString::fromLatin1(c.discount));
        if (c.message.isEmpty()) {
            EXPECT_FALSE(refusal.has_value());
        } else {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->message, c.message);
            EXPECT_EQ(refusal->critical, c.critical);
        }
    }
}
