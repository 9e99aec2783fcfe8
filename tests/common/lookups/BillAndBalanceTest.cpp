// The hospital-bill and payment-mode queries and the patient balance computation.

#include "LookupTestSupport.h"

#include "common/SharedLookups.h"
#include "common/clsBalance.h"
#include "common/clsMain.h"
#include "platform/db/StatementLog.h"
#include "session/Session.h"

#include <gtest/gtest.h>

using lookuptest::LookupDatabase;

namespace {

class Bills : public ::testing::Test {
protected:
    LookupDatabase data{true};
    clsMain& main = SharedMain();
};

TEST_F(Bills, EachQueryAnswersWithItsOneValueAsText) {
    EXPECT_EQ(&main, &SharedMain());
    // 24001: charges 7,701.25 less the 6,000.00 deposit, the fees (4,000.00 + 5,000.00) credited
    // 1,000.00 and paid 8,000.00: 1,701.25. On account C001: its charges 7,701.25, Dr. Santos's
    // 4,000.00 less the 1,000.00 credited on it (the deposit and the fee receipts name no
    // account): 10,701.25.
    EXPECT_EQ(main.GetPatientHospitalBill(QStringLiteral("24001"), QString()), QStringLiteral("1701.25"));
    EXPECT_EQ(main.GetPatientHospitalBill(QStringLiteral("24001"), QStringLiteral("C001")), QStringLiteral("10701.25"));
    EXPECT_EQ(main.GetPatientHospBillOnly(QStringLiteral("24001")), QStringLiteral("1701.25"));
    EXPECT_EQ(main.GetPatientHospitalBillOnly(QStringLiteral("24001")), QStringLiteral("7701.25"));
    EXPECT_EQ(main.GetPatientHospitalBill(QStringLiteral("24002"), QString()), QStringLiteral("0"));
    EXPECT_EQ(main.GetPatientHospitalBill(QStringLiteral("000105B"), QStringLiteral("C003")), QStringLiteral("500"));
    EXPECT_EQ(main.GetPayMentMode(QStringLiteral("OR900001A")), QStringLiteral("CASH"));
}

TEST_F(Bills, UnknownPatientsAndReceiptsGiveAnEmptyText) {
    for (const QString& id : {QStringLiteral("99999"), QStringLiteral("24001'"), QStringLiteral("' or ''='")}) {
        EXPECT_EQ(main.GetPatientHospitalBill(id, QStringLiteral("x'y")), QString());
        EXPECT_EQ(main.GetPatientHospBillOnly(id), QString());
        EXPECT_EQ(main.GetPatientHospitalBillOnly(id), QString());
        EXPECT_EQ(main.GetPayMentMode(id), QString());
    }
}

TEST_F(Bills, ThePaymentModeNamesEveryWayTheReceiptWasPaid) {
    data.Exec(QStringLiteral(
        "insert into billing..tbCashORMaster (RefNum, Amount, CashAmount, CheckAmount, CardAmount, PMOAmount) values "
        "('OR1', 900, 400, 500, 0, 0), ('OR2', 0, 0, 0, 0, 0), ('OR3', 10, null, null, 10, null)"));
    EXPECT_EQ(main.GetPayMentMode(QStringLiteral("OR1")), QStringLiteral("CASH/CHECK"));
    EXPECT_EQ(main.GetPayMentMode(QStringLiteral("OR2")), QString());
    EXPECT_EQ(main.GetPayMentMode(QStringLiteral("OR3")), QStringLiteral("CARD"));
}

TEST_F(Bills, TheSitesOwnBillProcedureIsCalledAtThatSite) {
    // The site's procedure gives the same figures on the demo engine, so the texts sent tell
    // which one was called.
    struct Case { const char* site; const char* billCall; };
    for (const Case& c : {Case{"VAP", "billing..spCash_ComputeHospitalBill_VAP'24001',''"},
                          Case{"QMC", "billing..spCash_ComputeHospitalBill'24001',''"}}) {
        SCOPED_TRACE(c.site);
        session::Current().site.SiteCode = QLatin1String(c.site);
        db::StatementLog sent;
        EXPECT_EQ(main.GetPatientHospitalBill(QStringLiteral("24001"), QString()), QStringLiteral("1701.25"));
        EXPECT_EQ(main.GetPatientHospBillOnly(QStringLiteral("24001")), QStringLiteral("1701.25"));
        EXPECT_EQ(sent.Texts(), QStringList({QLatin1String(c.billCall),
                                             QStringLiteral("billing..spCash_ComputeHospitalBillOnly'24001'")}));
    }
}

class Balance : public ::testing::Test {
protected:
    LookupDatabase data{true};
    clsBalance balance;
    void SetUp() override { balance.setSQLConnection(data.Db()); }
};

TEST_F(Balance, AnAdmissionsLinesAreSplitIntoDebitsCreditsAndDoctorsFees) {
    // Admission 24001's bill: charges 4500 + 850.50 + 2350.75 = 7701.25 (the cancelled 210 left
    // out), the advance deposit 6000, fees 4000 (Dr. Santos) + 5000 (Dr. O'Brien) with 1000 of
    // Dr. Santos's credited on the bill; the receipts OR900101A (3000) and OR900102A (5000) paid
    // the rest of the fees, read as the bill reads them: 7701.25 + 9000 - 6000 - 1000 - 8000 =
    // 1701.25, the bill's own total.
    ASSERT_TRUE(balance.ComputeDebitCreditAndBalance(QStringLiteral("24001"), true));
    EXPECT_EQ(balance.DebitWithoutMedicalFees, rt::CCur(7701.25));
    EXPECT_EQ(balance.MedicalFeeDebit, rt::CCur(9000));
    EXPECT_EQ(balance.MedicalFeeCredit, rt::CCur(9000));
    EXPECT_EQ(balance.MedicalFeeTotal, rt::CCur(0));
    EXPECT_EQ(balance.DebitWithMedicalFees, rt::CCur(16701.25));
    EXPECT_EQ(balance.CreditWithoutMedicalFees, rt::CCur(6000));
    EXPECT_EQ(balance.CreditWithMedicalFees, rt::CCur(15000));
    EXPECT_EQ(balance.Deposit, rt::CCur(6000));
    EXPECT_EQ(balance.Payment, rt::CCur(0));
    EXPECT_EQ(balance.CreditWithoutPaymentAndDeposit, rt::CCur(9000));
    EXPECT_EQ(balance.DebitWithoutPaymentAndDeposit, balance.DebitWithMedicalFees);
    EXPECT_EQ(balance.BalanceWithMedicalFees, rt::CCur(1701.25));
    EXPECT_EQ(balance.BalanceWithoutMedicalFees, rt::CCur(1701.25));
    EXPECT_EQ(SharedMain().GetPatientHospitalBill(QStringLiteral("24001"), QString()), QStringLiteral("1701.25"));

    // A receipt's hospital part is a payment line; a cancelled receipt pays nothing: with
    // OR900102A cancelled Dr. O'Brien's 5000 is owed again.
    data.Exec(QStringLiteral(
        "insert into billing..tbCashORMaster (RefNum, TransDate, Amount, IDNum, PrintType, Status) values "
        "('OR1', '2026-03-16', 500, '24001', 'I', '')"));
    data.Exec(QStringLiteral(
        "insert into billing..tbCashPaymentDiscount (RefNum, PayorID, IDNum, DrCr, ItemID, Amount, Code) values "
        "('OR1', '24001', '24001', 'C', 'RB', 500, 'IP')"));
    data.Exec(QStringLiteral("update billing..tbCashORMaster set Status = 'C' where RefNum = 'OR900102A'"));
    ASSERT_TRUE(balance.ComputeDebitCreditAndBalance(QStringLiteral("24001"), true));
    EXPECT_EQ(balance.Payment, rt::CCur(500));
    EXPECT_EQ(balance.MedicalFeeCredit, rt::CCur(4000));
    EXPECT_EQ(balance.BalanceWithoutMedicalFees, rt::CCur(1201.25));
    // 1201.25 + the fees 9000 less 4000 credited and paid: 6201.25.
    EXPECT_EQ(balance.BalanceWithMedicalFees, rt::CCur(6201.25));
    EXPECT_EQ(SharedMain().GetPatientHospitalBill(QStringLiteral("24001"), QString()), QStringLiteral("6201.25"));
}

// Sums of amounts are exact: payments of 0.10 and 0.20 against a charge of 0.30 leave nothing
// owed (summed as doubles the two payments were 0.30000000000000004, and the balance a credit of
// 0.00000000000000006).
TEST_F(Balance, PaymentsThatMeetTheChargesToTheCentavoLeaveABalanceOfZero) {
    data.Exec(QStringLiteral(
        "insert into billing..tbBillOPDailyOut (IDNum, TransDate, RevenueID, Amount, DRCR) values "
        "('778B', '2026-01-15', 'PY', 0.10, 'C'), ('778B', '2026-01-15', 'PY', 0.20, 'C'), "
        "('778B', '2026-01-15', 'ER', 0.30, 'D')"));
    ASSERT_TRUE(balance.ComputeDebitCreditAndBalance(QStringLiteral("778B"), false));
    EXPECT_EQ(balance.Payment, rt::Currency::FromCents(30));
    EXPECT_EQ(balance.BalanceWithMedicalFees, rt::Currency());
    EXPECT_EQ(balance.BalanceWithoutMedicalFees, rt::Currency());
}

TEST_F(Balance, KindsAndCodesMatchWhateverTheirCaseAndBlanks) {
    data.Exec(QStringLiteral(
        "insert into billing..tbBillOPDailyOut (IDNum, TransDate, RevenueID, Amount, DRCR) values "
        "('777B', '2026-01-15', ' py ', 300, ' c '), ('777B', '2026-01-15', 'pp', 200, 'C'), "
        "('777B', '2026-01-15', 'ER', 900, 'd'), ('777B', '2026-01-15', 'md', 150, 'p'), "
        "('777B', '2026-01-15', 'ZZ', 999, 'X')"));
    ASSERT_TRUE(balance.ComputeDebitCreditAndBalance(QStringLiteral("777B"), false));
    EXPECT_EQ(balance.Payment, rt::CCur(300));
    EXPECT_EQ(balance.Deposit, rt::CCur(200));
    EXPECT_EQ(balance.CreditWithoutPaymentAndDeposit, rt::CCur(0));
    EXPECT_EQ(balance.DebitWithoutMedicalFees, rt::CCur(900));
    EXPECT_EQ(balance.MedicalFeeDebit, rt::CCur(150));
    EXPECT_EQ(balance.BalanceWithMedicalFees, rt::CCur(550));
    // The in-patient flag only chooses the bill: the same number as an admission has no lines.
    EXPECT_FALSE(balance.ComputeDebitCreditAndBalance(QStringLiteral("777B"), true));
    EXPECT_EQ(balance.Payment, rt::CCur(300));
}

TEST_F(Balance, AnAdmissionWithoutLinesLeavesEveryResultAsItWas) {
    balance.Payment = rt::CCur(12);
    balance.BalanceWithMedicalFees = rt::CCur(34);
    EXPECT_FALSE(balance.ComputeDebitCreditAndBalance(QStringLiteral("99999"), true));
    EXPECT_FALSE(balance.ComputeDebitCreditAndBalance(QStringLiteral("9'9"), true));
    EXPECT_EQ(balance.Payment, rt::CCur(12));
    EXPECT_EQ(balance.BalanceWithMedicalFees, rt::CCur(34));
}

}  // namespace
