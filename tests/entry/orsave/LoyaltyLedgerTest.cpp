// The loyalty ledger on the demo database: the points a receipt earns and the points another
// redeems are the rows the balance look-ups sum, so the balance the inquiry and the redemption
// dialog show moves by exactly those points; a receipt saved again clears only its own
// redemptions; an admission is credited once.

#include "OrSaveFixture.h"
#include "../LoyaltyBalances.h"

#include "entry/common/ReceiptSave.h"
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
        in.totalAmount = in.cashAmount = in.cashTendered = net;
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

}  // namespace
