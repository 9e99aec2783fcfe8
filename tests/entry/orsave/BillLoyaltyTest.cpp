// The loyalty points of an in-patient's or out-patient's bill: the bill procedure on the demo
// admissions and visits, and when a receipt earns the bill's points.

#include "OrSaveFixture.h"

#include "entry/common/discounts/BillLoyalty.h"
#include "platform/db/StatementLog.h"

using entry::BillLoyalty;
using rt::Currency;

namespace {

Currency Amt(double value) { return Currency::FromDouble(value); }

entry::PaymentLine Line(const char* code, double amount) {
    entry::PaymentLine l;
    l.Code = QString::fromLatin1(code);
    l.Amount = Amt(amount);
    return l;
}

using BillLoyaltyTest = OrSaveTest;

}  // namespace

TEST_F(BillLoyaltyTest, TheBillProcedureGivesWhatIsOwedThePointsBaseAndTheDiscounts) {
    // Admission 24003 gets a discount of 200.00 on its 1,500.00 of room.
    session::Current().Db.Execute(QStringLiteral("insert into billing..tbBillDailyBill (IDNum, RevenueID, Description, Amount, DRCR, "
                          "RecordStatus) values ('24003', 'DS', 'SENIOR DISCOUNT', 200, 'C', '')"));
    struct Case {
        const char* id;
        bool found;
        double services, loyalty, discount;
    };
    const Case cases[] = {
        // 7,701.25 of charges (a cancelled line left out, the fees apart), 6,000.00 deposited.
        {"24001", true, 1701.25, 7701.25, 0},
        {"24003", true, 1300, 1300, 200},
        {"000103B", true, 500, 500, 0},
        {"99999", false, 0, 0, 0},
        // An ID with an apostrophe reaches the statement quoted, and finds no bill.
        {"24'001", false, 0, 0, 0},
    };
    db::Connection db = demo_.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        db::StatementLog log;
        const std::optional<BillLoyalty> bill = entry::ReadBillLoyalty(db, QString::fromLatin1(c.id));
        EXPECT_EQ(log.Texts(),
                  QStringList{QStringLiteral("BILLING..sp_VEXA_ComputeHospitalBill_Loyalty '%1'")
                                  .arg(QString::fromLatin1(c.id).replace(QLatin1Char('\''), QStringLiteral("''")))});
        ASSERT_EQ(bill.has_value(), c.found);
        if (!bill) continue;
        EXPECT_EQ(bill->services, Amt(c.services));
        EXPECT_EQ(bill->loyalty, Amt(c.loyalty));
        EXPECT_EQ(bill->discount, Amt(c.discount));
    }
}

TEST_F(BillLoyaltyTest, AReceiptEarnsTheBillsPointsOnlyWhenItSettlesABillWithoutDiscount) {
    // The doctors' fees do not count towards what the receipt pays of the hospital charges.
    const std::vector<entry::PaymentLine> lines = {Line("HB", 1500), Line("FP", 3000), Line("MD", 700), Line("PH", 201.25)};
    EXPECT_EQ(entry::HospitalLinesTotal(lines), Amt(1701.25));

    struct Case {
        double services, loyalty, discount, paid;
        std::optional<double> earned;
    };
    const Case cases[] = {
        // What the receipt pays of the hospital charges, not the bill's whole base (it earned
        // 7,701.25 on each): the deposit of 6,000.00 earned nothing of it here.
        {1701.25, 7701.25, 0, 1701.25, 1701.25},      // settled exactly
        {701.25, 7701.25, 0, 701.25, 701.25},         // the rest after a temporary receipt
        {1701.25, 7701.25, 0, 2000, 2000},            // paid more
        {300, 250, 0, 400, 250},                      // never beyond the bill's base
        {1701.25, 7701.25, 0, 1701.24, std::nullopt}, // a cent short
        {0, 7701.25, 0, 0, std::nullopt},             // settled already: only fees paid now
        {1300, 1300, 200, 1300, std::nullopt},        // a discounted bill earns nothing
        {0, 0, 0, 0, std::nullopt},                   // nothing to earn on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        const std::optional<Currency> earned =
            entry::EarnedBillPoints(BillLoyalty{Amt(c.services), Amt(c.loyalty), Amt(c.discount)}, Amt(c.paid));
        ASSERT_EQ(earned.has_value(), c.earned.has_value());
        if (earned) {
            EXPECT_EQ(*earned, Amt(*c.earned));
        }
    }
    // 120.75 of the 701.25 paid with points: the money, 580.50, earns.
    EXPECT_EQ(entry::EarnedBillPoints(BillLoyalty{Amt(701.25), Amt(7701.25), Amt(0)}, Amt(701.25), Amt(120.75)),
              std::optional<Currency>(Amt(580.50)));
    // A redeemed-points line is a payment, not a charge the bill is settled by.
    entry::PaymentLine points = Line("VR", -120.75);
    points.Reference = QStringLiteral("VR");
    const std::vector<entry::PaymentLine> withPoints = {Line("HB", 701.25), points};
    EXPECT_EQ(entry::HospitalLinesTotal(withPoints), Amt(701.25));
    EXPECT_EQ(entry::RedeemedPoints(withPoints), Amt(120.75));
}
