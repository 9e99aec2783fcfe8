// The loyalty ledger on the demo database: the points a receipt earns and the points another
// redeems are the rows the balance look-ups sum, so the balance the inquiry and the redemption
// dialog show moves by exactly those points; a receipt saved again clears only its own
// redemptions; an admission is credited once. The ledger refuses, inside the save, a card or
// doctor not on file, a redemption above the balance of that moment and an earning below zero.

#include "OrSaveFixture.h"
#include "../LoyaltyBalances.h"

#include "entry/common/save/ReceiptSave.h"
#include "entry/dialogs/LoyaltyCards.h"
#include "platform/db/DbError.h"

using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

using entrytest::DoctorBalance;
using entrytest::PatientBalance;

class LoyaltyLedger : public OrSaveTest {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        session::Current().site.isLoyaltyCard = true;
    }

    static rt::Currency Points(const char* text) { return rt::Currency::FromCents(qint64(QString::fromLatin1(text).toDouble() * 100)); }

    // A typed line of 500.00 and a redemption line of the program's code paying `points` of it.
    // A typed line of `typedCents` less the points redeemed.
    entry::ReceiptSaveInput Redemption(const char* number, const char* code, const char* card, const char* points,
                                       qint64 typedCents = 50000) const {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.receiptNumber = QString::fromLatin1(number);
        PaymentLine typed;
        typed.Reference = QStringLiteral("MISC-01");
        typed.Code = QStringLiteral("MS");
        typed.Description = QStringLiteral("MEDICAL CERTIFICATE");
        typed.Amount = typed.Net = rt::Currency::FromCents(typedCents);
        typed.ItemID = QStringLiteral("MC");
        typed.DrCr = QStringLiteral("D");
        PaymentLine redeemed;
        redeemed.Reference = redeemed.Code = QString::fromLatin1(code);
        redeemed.Description = QStringLiteral("REDEEMED POINTS (%1)").arg(QString::fromLatin1(code));
        redeemed.Amount = redeemed.Net = -Points(points);
        redeemed.IDNum = QStringLiteral("000102B");
        redeemed.RedeemCardNo = QString::fromLatin1(card);
        in.lines = {typed, redeemed};
        in.items.clear();
        const QString net = (rt::Currency::FromCents(typedCents) - Points(points)).Text();
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(net);
        in.loyaltyCardNumber = QString::fromLatin1(card);
        return in;
    }

    ReceiptSaveResult Save(const entry::ReceiptSaveInput& in) {
        db::Connection save = demo_.Open();
        return entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    }
};

TEST_F(LoyaltyLedger, PointsEarnedAndRedeemedMoveThePatientsBalanceByExactlyThosePoints) {
    // Patient 000102 holds a card without points yet.
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "");

    entry::ReceiptSaveInput earn = AssessmentReceipt();
    earn.loyaltyCardNumber = QStringLiteral("000102");
    earn.loyaltyBase = Points("125.05");
    ReceiptSaveResult r = Save(earn);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "125");
    EXPECT_EQ(Scalar(QStringLiteral("select Kind + '|' + Hospnum + '|' + IDNum + '|' + UserID from billing..CardTransaction "
                                    "where RefNum = 'OR000001A'")),
              "E|000102|000102B|1001");

    r = Save(Redemption("OR000002A", "VR", "000102", "100"));
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "25");
    EXPECT_EQ(Scalar(QStringLiteral("select Kind + '|' + CardNumber from billing..CardTransaction where RefNum = 'OR000002A'")),
              "R|000102");
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Points from billing..CardTransaction where RefNum = 'OR000002A'")).toDouble(),
                     -100.0);

    // The receipt's redemptions cleared (as before its lines post them again) leave what the
    // other receipt earned.
    session::Current().Db.Execute(QStringLiteral("BILLING..spCash_Init_CardTransaction_Deduct 'OR000002A'"));
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "125");
    session::Current().Db.Execute(QStringLiteral("BILLING..spCash_Init_CardTransaction_Deduct 'OR000001A'"));
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "125");
}

TEST_F(LoyaltyLedger, ADoctorsRedemptionLowersTheDoctorsBalanceAsTheRedemptionDialogShowsIt) {
    EXPECT_EQ(DoctorBalance(QStringLiteral("D001")), "75000");
    // A certificate of 2,000.00 less 1,250.40 redeemed: 749.60 paid (a receipt is never paid
    // with cash below zero).
    const ReceiptSaveResult r = Save(Redemption("OR000001A", "DL", "D001", "1250.40", 200000));
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    EXPECT_EQ(DoctorBalance(QStringLiteral("D001")), "73750");  // 73,749.60 shown whole
    EXPECT_EQ(Scalar(QStringLiteral("select Kind + '|' + IDNum + '|' + PatientKind + '|' + Reference "
                                    "from billing..DoctorsLoyaltyTrans where RefNum = 'OR000001A'")),
              "D|000102B|C|DL");
    // The patient card earned nothing and lost nothing.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..CardTransaction where RefNum = 'OR000001A'")), "0");
}

TEST_F(LoyaltyLedger, AnAdmissionOrReceiptIsCreditedOnceAndACardlessEarningWritesNothing) {
    db::Connection& db = session::Current().Db;
    db.Execute(QStringLiteral("spCash_Insert_CardTransaction '000102', '24001', '1001', 300.00, '24001', '000102'"));
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "300");
    EXPECT_THROW(db.Execute(QStringLiteral("spCash_Insert_CardTransaction '000102', '24001', '1001', 300.00, '24001', '000102'")),
                 db::DbError);
    db.Execute(QStringLiteral("spCash_Insert_CardTransaction '000102', '24002', '1001', 300.00, '24002', ''"));
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "300");
}


// The patient card 000101 holds 2,000.00 points; doctor D001 75,000.00.
TEST_F(LoyaltyLedger, TheLedgerProceduresRefuseWhatWouldMakeABalanceWrongAndWriteNothing) {
    struct Case {
        const char* call;
        const char* refusal;
    };
    const Case cases[] = {
        {"BILLING..spCash_Insert_CardTransaction_Deduct '000101', '24001', '1001', 'OR000050A', '999999', -1000.00",
         "Loyalty card 999999 is not on file"},
        {"BILLING..spCash_Insert_CardTransaction_Deduct '000101', '24001', '1001', 'OR000050A', '000101', -2000.01",
         "Loyalty card 000101 holds 2000.00 points; 2000.01 points cannot be redeemed"},
        {"BILLING..spDoctors_LoyaltyRedeem 'D999', '24001', 'I', 'OR000050A', 'DL', -800.00, 0.00",
         "Doctor D999 is not on file"},
        {"BILLING..spDoctors_LoyaltyRedeem 'D001', '24001', 'I', 'OR000050A', 'DL', -75000.01, 0.00",
         "Doctor D001 holds 75000.00 points; 75000.01 points cannot be redeemed"},
        {"BILLING..spCash_Insert_CardTransaction '000101', '24001', '1001', -50.00, 'OR000050A', '000101'",
         "-50.00 points cannot be earned"},
        {"BILLING..spCash_Insert_CardTransaction '999999', '24001', '1001', 500.00, 'OR000050A', '999999'",
         "Loyalty card 999999 is not on file"},
    };
    db::Connection& db = session::Current().Db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        try {
            db.Execute(QString::fromLatin1(c.call));
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.Description().contains(QLatin1String(c.refusal))) << e.Description().toStdString();
        }
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..CardTransaction where RefNum = 'OR000050A'")), "0");
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..DoctorsLoyaltyTrans where RefNum = 'OR000050A'")), "0");
    }
    EXPECT_EQ(PatientBalance(QStringLiteral("000101")), "2000");
    EXPECT_EQ(DoctorBalance(QStringLiteral("D001")), "75000");

    // The whole balance can be redeemed; not a centavo more afterwards.
    db.Execute(QStringLiteral("BILLING..spCash_Insert_CardTransaction_Deduct '000101', '24001', '1001', 'OR000050A', "
                              "'000101', -2000.00"));
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Points) from billing..CardTransaction where CardNumber = '000101'")), "0");
    EXPECT_THROW(db.Execute(QStringLiteral("BILLING..spCash_Insert_CardTransaction_Deduct '000101', '24001', '1001', "
                                           "'OR000051A', '000101', -0.01")),
                 db::DbError);
}

TEST_F(LoyaltyLedger, TwoDesksRedeemingFromOneCardTheSecondSaveIsRefusedWithNothingOfItKept) {
    // Both desks saw 2,000 redeemable when the line was typed; each redeems 1,500.
    db::Connection deskA = demo_.Open();
    db::Connection deskB = demo_.Open();
    entry::ReceiptSaveInput first = Redemption("OR000001A", "VR", "000101", "1500", 200000);
    entry::ReceiptSaveInput second = Redemption("OR000002A", "VR", "000101", "1500", 200000);
    second.counters.NextORNumber = 2;
    ReceiptSaveResult r = entry::SaveOfficialReceipt(first, deskA, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    r = entry::SaveOfficialReceipt(second, deskB, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Failed);
    EXPECT_TRUE(r.error.Description.contains(QLatin1String("holds 500.00 points; 1500.00 points cannot be redeemed")))
        << r.error.Description.toStdString();
    EXPECT_EQ(PatientBalance(QStringLiteral("000101")), "500");  // not -1000
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000002A'")), "0");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashChargeSlips where RefNum = 'OR000002A'")), "0");

    // A doctor's redemption above his points and one from a doctor not on file stop the save too.
    r = Save(Redemption("OR000003A", "DL", "D999", "800", 200000));
    ASSERT_EQ(r.status, ReceiptSaveResult::Failed);
    EXPECT_TRUE(r.error.Description.contains(QLatin1String("Doctor D999 is not on file")));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..DoctorsLoyaltyTrans where DoctorID = 'D999'")), "0");
}

TEST_F(LoyaltyLedger, AReceiptWithALoyaltyBaseBelowZeroEarnsNothingAndStillSaves) {
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.loyaltyCardNumber = QStringLiteral("000101");
    in.loyaltyBase = -Points("50");
    const ReceiptSaveResult r = Save(in);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..CardTransaction where RefNum = 'OR000001A'")), "0");
    EXPECT_EQ(PatientBalance(QStringLiteral("000101")), "2000");  // not 1950
}

TEST_F(LoyaltyLedger, AnAdmissionEarnsOnceWhicheverPathComesFirst) {
    // The receipt first: 500 points under OR000001A for admission 000102B (2,000 to 2,500);
    // the company posting for that admission is refused.
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.loyaltyCardNumber = QStringLiteral("000101");
    in.loyaltyBase = Points("500");
    ReceiptSaveResult r = Save(in);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    EXPECT_EQ(PatientBalance(QStringLiteral("000101")), "2500");
    db::Connection& db = session::Current().Db;
    try {
        db.Execute(QStringLiteral("spCash_Insert_CardTransaction '000101', '000102B', '1001', 7701.25, '000102B', '000101'"));
        ADD_FAILURE() << "a second earning of the admission was accepted";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().contains(QLatin1String("already credited for admission 000102B (OR000001A)")))
            << e.Description().toStdString();
    }
    EXPECT_EQ(PatientBalance(QStringLiteral("000101")), "2500");  // not 10,201.25

    // The company posting first: a receipt of that admission earns nothing more; its save is
    // refused and keeps nothing.
    db.Execute(QStringLiteral("spCash_Insert_CardTransaction '000106', '24001', '1001', 300.00, '24001', '000106'"));
    entry::ReceiptSaveInput again = Redemption("OR000002A", "VR", "000106", "0");
    again.counters.NextORNumber = 2;
    again.lines.pop_back();  // the typed line alone, for admission 24001
    again.lines.front().IDNum = QStringLiteral("24001");
    again.totalAmount = again.cashAmount = again.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
    again.loyaltyCardNumber = QStringLiteral("000106");
    again.loyaltyBase = Points("500");
    r = Save(again);
    ASSERT_EQ(r.status, ReceiptSaveResult::Failed);
    EXPECT_TRUE(r.error.Description.contains(QLatin1String("already credited for admission 24001")))
        << r.error.Description.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000002A'")), "0");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Points) from billing..CardTransaction where CardNumber = '000106'")),
              "420.75");

    // A cancelled receipt's earning no longer counts: its admission may earn again.
    db.Execute(QStringLiteral("insert into billing..CardTransaction (CardNumber, RefNum, Points, Kind, IDNum) "
                              "values ('000101', 'OR000001A', -500, 'X', '000102B')"));
    db.Execute(QStringLiteral("spCash_Insert_CardTransaction '000101', '000102B', '1001', 250.00, '000102B', '000101'"));
    EXPECT_EQ(PatientBalance(QStringLiteral("000101")), "2250");
}

}  // namespace
