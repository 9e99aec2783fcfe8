// Cancelling a receipt that put money on a debit card: the deposit is taken back only while it
// is still on the card. Demo card DC-000110 (patient 000110) holds 3,250.00.

#include "CorrectionsFixture.h"

#include "corrections/ItemAdjustment.h"
#include "entry/common/save/ReceiptSave.h"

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
                                                                  rt::Currency::FromCents(movement)};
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
    // Individual Adjustment of `amount` (text as the list shows it) of the one line of `number`.
    corrections::CorrectionOutcome AdjustLine(const char* number, const char* amount) {
        std::vector<corrections::AdjustmentLine> lines =
            corrections::ItemAdjustment::LoadLines(session::Current().Db, QString::fromLatin1(number));
        EXPECT_EQ(lines.size(), 1u);
        if (lines.empty()) return {};
        lines[0].tagged = true;
        lines[0].cells[corrections::AdjustmentLine::Amount] = QString::fromLatin1(amount);
        corrections::ItemAdjustment::Posting p;
        p.number = QString::fromLatin1(number);
        p.employeeCode = QStringLiteral("1001");
        p.supervisorID = QStringLiteral("2001");
        p.collectionDate = DemoDay();
        p.lines = lines;
        return corrections::ItemAdjustment::Post(p, demo_.Open());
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

// A receipt paid from the card, adjusted in two steps: the card gets back what each step takes
// off the receipt, and all of it once the receipt is down to nothing.
TEST_F(DebitDepositCancellation, AnAdjustmentOfAReceiptPaidFromTheCardGivesTheCardBackWhatItTakes) {
    // 3,250.00 - 3,000.00 = 250.00 on the card.
    Save(CardReceipt("OR000102A", 102, 300000, "PY", -300000));
    ASSERT_EQ(Balance(), "250");

    corrections::CorrectionOutcome out = AdjustLine("OR000102A", "1200");
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    // 250.00 + 1,200.00 = 1,450.00; the receipt 3,000.00 - 1,200.00 = 1,800.00.
    EXPECT_EQ(Balance(), "1450");
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'OR000102A'")), "1800");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) + '|' + RevenueID from billing..tbCashDebitDeposit "
                                    "where RefNum = 'OR000102A' and Amount > 0")),
              "1200.0|PY");

    // The 1,800.00 left adjusted too: 1,450.00 + 1,800.00 = 3,250.00, where the card began,
    // and no more than the receipt took from it.
    out = AdjustLine("OR000102A", "1800");
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    EXPECT_EQ(Balance(), "3250");
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'OR000102A'")), "0");
}

// A deposit receipt adjusted: the card loses what the receipt takes back, never below zero.
TEST_F(DebitDepositCancellation, AnAdjustedDepositComesOffTheCardWhileTheCardStillHoldsIt) {
    // 3,250.00 + 1,000.00 deposited - 4,000.00 paid = 250.00.
    Save(CardReceipt("OR000101A", 101, 100000, "DE", 100000));
    Save(CardReceipt("OR000102A", 102, 400000, "PY", -400000));
    ASSERT_EQ(Balance(), "250");

    // 600.00 of the deposit would leave 250.00 - 600.00 = -350.00: refused, nothing written.
    corrections::CorrectionOutcome out = AdjustLine("OR000101A", "600");
    EXPECT_FALSE(out.committed);
    EXPECT_EQ(out.error.Description, "Debit card DC-000110 holds 250.00 only; 600.00 of receipt OR000101A cannot be taken off it.");
    EXPECT_EQ(Balance(), "250");
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'OR000101A'")), "1000");

    // 200.00 of it: 250.00 - 200.00 = 50.00 on the card, the receipt 800.00.
    out = AdjustLine("OR000101A", "200");
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    EXPECT_EQ(Balance(), "50");
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'OR000101A'")), "800");
}

}  // namespace
