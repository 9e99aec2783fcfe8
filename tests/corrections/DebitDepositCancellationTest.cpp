// Cancelling a receipt that put money on a debit card: the deposit is taken back only while it
// is still on the card. Demo card DC-000110 (patient 000110) holds 3,250.00.

#include "CorrectionsFixture.h"

#include "entry/common/ReceiptSave.h"

namespace {

class DebitDepositCancellation : public CorrectionsTest {
protected:
    // A receipt of `cents` in cash moving the card by `movement` cents under `revenue`.
    static entry::ReceiptSaveInput CardReceipt(const char* number, int series, qint64 cents, const char* revenue,
                                               qint64 movement) {
        entry::ReceiptSaveInput in = KindReceipt(QString::fromLatin1(number), QStringLiteral("CASH TRANS"),
                                                 rt::Currency::FromCents(cents).Text());
        in.counters.NextORNumber = series;
        in.collectionDate = DemoDay();
        in.idNum = QStringLiteral("000110B");
        in.patientHospnum = QStringLiteral("000110");
        in.cashTendered = in.totalAmount;
        entry::PaymentLine typed;
        typed.Reference = QStringLiteral("MISC-01");
        typed.Code = QStringLiteral("MS");
        typed.Description = QStringLiteral("MEDICAL CERTIFICATE");
        typed.Amount = typed.Net = rt::Currency::FromCents(cents);
        typed.ItemID = QStringLiteral("MC");
        typed.DrCr = QStringLiteral("D");
        in.lines = {typed};
        in.debitDepositMade = true;
        in.debitMovement = entry::ReceiptSaveInput::DebitMovement{QString::fromLatin1(revenue), QStringLiteral("DC-000110"),
                                                                  double(movement) / 100.0};
        return in;
    }
    void Save(const entry::ReceiptSaveInput& in) {
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }
    static corrections::ReceiptCancellation::Posting CancelWithCards(const char* number) {
        corrections::ReceiptCancellation::Posting p = PostingOf(QString::fromLatin1(number));
        p.allowDebitCard = true;
        return p;
    }
    static QString Balance() {
        return Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where CardNum = 'DC-000110'"));
    }
    static QString StatusOf(const char* number) {
        return Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = '%1'")
                          .arg(QLatin1String(number)));
    }
};

TEST_F(DebitDepositCancellation, ADepositPartlySpentFromTheCardCannotBeCancelledUntilThePaymentIs) {
    ASSERT_EQ(Balance(), "3250");
    // 1,000.00 deposited on the card, then 4,000.00 paid from it: 3,250 + 1,000 - 4,000 = 250.
    Save(CardReceipt("OR000101A", 101, 100000, "DE", 100000));
    Save(CardReceipt("OR000102A", 102, 400000, "PY", -400000));
    ASSERT_EQ(Balance(), "250");

    // Taking the deposit back would leave the card at 250 - 1,000 = -750: refused, nothing written.
    corrections::CorrectionOutcome out = corrections::ReceiptCancellation::Post(CancelWithCards("OR000101A"), demo_.Open());
    EXPECT_FALSE(out.committed);
    EXPECT_EQ(out.error.Description,
              "Debit card DC-000110 holds 250.00 of this receipt's deposit of 1000.00; the rest was paid from the "
              "card, so the receipt cannot be cancelled.");
    EXPECT_EQ(Balance(), "250");
    EXPECT_EQ(StatusOf("OR000101A"), "");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledOR where Refnum = 'OR000101A'")), "0");

    // The payment cancelled first gives the 4,000.00 back (4,250); then the deposit goes (3,250).
    out = corrections::ReceiptCancellation::Post(CancelWithCards("OR000102A"), demo_.Open());
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    EXPECT_EQ(Balance(), "4250");
    out = corrections::ReceiptCancellation::Post(CancelWithCards("OR000101A"), demo_.Open());
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    EXPECT_EQ(Balance(), "3250");
    EXPECT_EQ(StatusOf("OR000101A"), "C");
    EXPECT_EQ(StatusOf("OR000102A"), "C");
}

}  // namespace
