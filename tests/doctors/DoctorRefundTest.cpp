// The refund computation: the worked example of a house and a private case, and the cases at
// its edges.

#include "doctors/DoctorRefund.h"

#include <gtest/gtest.h>

using doctors::ComputeDoctorRefund;
using doctors::RefundInputs;

namespace {

// The base every test here starts from; a test changes its own copy, so an edit to these figures
// shifts the expected amounts throughout. vat and WithHoldingTax are fractions (0.12 is 12 %), but
// capitalstock is a percentage: 1 takes 1 %.
RefundInputs Example() {
    RefundInputs in;
    in.IDNum = QStringLiteral("24001");
    in.pf = 10000;
    in.PHICPF = 2000;
    in.vat = 0.12;
    in.WithHoldingTax = 0.10;
    in.capitalstock = 1;
    return in;
}

}  // namespace

TEST(DoctorRefundTest, WorkedExampleHouseCase) {
    const auto a = ComputeDoctorRefund(Example(), QStringLiteral("House Case"));
    EXPECT_DOUBLE_EQ(a.PF, 10000);
    // The house keeps 20 % of what is left after PHIC: 10,000 - 2,000 = 8,000, of which 1,600,
    // leaving 6,400 gross.
    EXPECT_DOUBLE_EQ(a.HospitalShare, 1600);
    EXPECT_DOUBLE_EQ(a.GrossRefund, 6400);
    // The gross includes VAT, so it is divided, not multiplied: 6,400 / 1.12 = 5,714.29.
    EXPECT_NEAR(a.NetOfVat, 5714.2857142857, 1e-9);
    EXPECT_NEAR(a.Vat, 685.7142857143, 1e-9);
    // The 10 % is withheld from the amount before VAT, yet deducted from the gross: 6,400 - 571.43
    // = 5,828.57.
    EXPECT_NEAR(a.WithholdingTax, 571.4285714286, 1e-9);
    EXPECT_NEAR(a.NetOfTax, 5828.5714285714, 1e-9);
    // Taken from the amount after tax: 1 % of 5,828.57.
    EXPECT_NEAR(a.CapitalStock, 58.2857142857, 1e-9);
    EXPECT_NEAR(a.NetAmount, 5770.2857142857, 1e-9);
    // Rounded to the nearest cent, not cut off: 577,028.57 becomes 577,029.
    EXPECT_EQ(a.NetCents, 577029);
    EXPECT_FALSE(a.IsNegative());
}

TEST(DoctorRefundTest, WorkedExamplePrivateCase) {
    const auto a = ComputeDoctorRefund(Example(), QStringLiteral("Private Case"));
    // With no hospital share the whole 8,000 goes through the same steps.
    EXPECT_DOUBLE_EQ(a.HospitalShare, 0);
    EXPECT_DOUBLE_EQ(a.GrossRefund, 8000);
    EXPECT_NEAR(a.NetOfVat, 7142.8571428571, 1e-9);
    EXPECT_NEAR(a.Vat, 857.1428571429, 1e-9);
    EXPECT_NEAR(a.WithholdingTax, 714.2857142857, 1e-9);
    EXPECT_NEAR(a.NetOfTax, 7285.7142857143, 1e-9);
    EXPECT_NEAR(a.CapitalStock, 72.8571428571, 1e-9);
    EXPECT_NEAR(a.NetAmount, 7212.8571428571, 1e-9);
    EXPECT_EQ(a.NetCents, 721286);
}

TEST(DoctorRefundTest, CaseTypesAreComparedTrimmedWithoutRegardToCase) {
    struct Case {
        const char* rowText;
        bool privateCase;
    } cases[] = {{"", true},           {"Private Case", true}, {"PRIVATE CASE", true}, {"Private Case ", true},
                 {" private case", true}, {"House Case", false}, {"Service", false},   {"Private", false}};
    for (const Case& c : cases) {
        const QString caseType = doctors::CaseTypeOf(QLatin1String(c.rowText));
        EXPECT_EQ(doctors::IsPrivateCase(caseType), c.privateCase) << c.rowText;
        EXPECT_EQ(doctors::CaseLetter(caseType), c.privateCase ? QStringLiteral("P") : QStringLiteral("H")) << c.rowText;
        const auto a = ComputeDoctorRefund(Example(), caseType);
        EXPECT_DOUBLE_EQ(a.HospitalShare, c.privateCase ? 0 : 1600) << c.rowText;
    }
}

TEST(DoctorRefundTest, EdgesOfTheComputation) {
    // PHIC equal to the fee: nothing shared, nothing refunded.
    RefundInputs in = Example();
    in.PHICPF = 10000;
    auto a = ComputeDoctorRefund(in, QStringLiteral("House Case"));
    EXPECT_DOUBLE_EQ(a.HospitalShare, 0);
    EXPECT_DOUBLE_EQ(a.GrossRefund, 0);
    EXPECT_EQ(a.NetCents, 0);
    // Zero is not negative; the flag needs an amount below it.
    EXPECT_FALSE(a.IsNegative());
    // PHIC above the fee flows on as a negative refund, which is flagged.
    in.PHICPF = 12000;
    a = ComputeDoctorRefund(in, QStringLiteral("House Case"));
    // 10,000 - 12,000 = -2,000, and 20 % of that is -400.
    EXPECT_DOUBLE_EQ(a.HospitalShare, -400);
    EXPECT_DOUBLE_EQ(a.GrossRefund, -1600);
    EXPECT_TRUE(a.IsNegative());
    // No fee on a line of a walk-in (an ID that is not a number): the fee charged, no discount.
    in = Example();
    in.pf = 0;
    in.pfdiscount = 300;
    in.PFFee = 2500;
    in.IDNum = QStringLiteral("CASH");
    EXPECT_DOUBLE_EQ(ComputeDoctorRefund(in, QStringLiteral("Private Case")).PF, 2500);
    in.IDNum = QString();
    EXPECT_DOUBLE_EQ(ComputeDoctorRefund(in, QStringLiteral("Private Case")).PF, 2500);
    // With a numeric ID the same line ignores PFFee and applies the discount: 0 - 300 = -300.
    in.IDNum = QStringLiteral("24001");
    EXPECT_DOUBLE_EQ(ComputeDoctorRefund(in, QStringLiteral("Private Case")).PF, -300);
    // Without VAT and capital stock.
    in = Example();
    in.vat = 0;
    in.capitalstock = 0;
    a = ComputeDoctorRefund(in, QStringLiteral("Private Case"));
    EXPECT_DOUBLE_EQ(a.NetOfVat, 8000);
    EXPECT_DOUBLE_EQ(a.Vat, 0);
    EXPECT_DOUBLE_EQ(a.NetAmount, a.NetOfTax);
    // 8,000 less 10 % withheld, 800.
    EXPECT_DOUBLE_EQ(a.NetAmount, 7200);
}
