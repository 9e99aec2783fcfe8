// A payment from a debit card at the OR save: the card's balance is read again inside the
// receipt's transaction, after the payment's movement is written, so two desks paying from one
// card cannot take it below zero. The demo card DC-000110 (patient 000110) holds 3,250.00; the
// week's payment report lists what was paid and nothing of the refused payment.

#include "OrSaveFixture.h"
#include "platform/runtime/Clock.h"

#include "entry/common/save/ReceiptSave.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "reports/viewers/ReportHelpers.h"
#include "support/PdfText.h"

using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

class DebitCardSave : public OrSaveTest {
protected:
    // A typed line of `cents` paid in cash from the card.
    static entry::ReceiptSaveInput CardPayment(const char* number, int series, qint64 cents) {
        entry::ReceiptSaveInput in = KindReceipt(QString::fromLatin1(number), QStringLiteral("CASH TRANS"),
                                                 rt::Currency::FromCents(cents).Text());
        in.counters.NextORNumber = series;
        in.idNum = QStringLiteral("000110B");
        in.patientHospnum = QStringLiteral("000110");
        in.cashTendered = in.totalAmount;
        PaymentLine typed;
        typed.Reference = QStringLiteral("MISC-01");
        typed.Code = QStringLiteral("MS");
        typed.Description = QStringLiteral("MEDICAL CERTIFICATE");
        typed.Amount = typed.Net = rt::Currency::FromCents(cents);
        typed.ItemID = QStringLiteral("MC");
        typed.DrCr = QStringLiteral("D");
        in.lines = {typed};
        in.debitDepositMade = true;
        in.debitMovement =
            entry::ReceiptSaveInput::DebitMovement{QStringLiteral("PY"), QStringLiteral("DC-000110"), rt::Currency::FromCents(-cents)};
        return in;
    }
    static QString Balance() {
        return Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where CardNum = 'DC-000110'"));
    }
};

TEST_F(DebitCardSave, TwoDesksPayingFromOneCardTheSecondIsRefusedWithNothingOfItKept) {
    ASSERT_EQ(Balance(), "3250");
    // Both desks' dialogs saw 3,250.00 and accepted 2,000.00.
    db::Connection deskA = demo_.Open();
    db::Connection deskB = demo_.Open();
    ReceiptSaveResult r = entry::SaveOfficialReceipt(CardPayment("OR000001A", 1, 200000), deskA, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    EXPECT_EQ(Balance(), "1250");
    r = entry::SaveOfficialReceipt(CardPayment("OR000002A", 2, 200000), deskB, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Failed);
    EXPECT_EQ(r.error.Description, "Debit card DC-000110 holds 1250.00; a payment of 2000.00 would take it below zero.");
    EXPECT_EQ(Balance(), "1250");  // not -750
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000002A'")), "0");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDebitDeposit where RefNum = 'OR000002A'")), "0");

    // What is left can be paid to the centavo, and a deposit goes on whatever the balance.
    r = entry::SaveOfficialReceipt(CardPayment("OR000002A", 2, 125000), deskB, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    EXPECT_EQ(Balance(), "0");
    r = entry::SaveOfficialReceipt(CardPayment("OR000003A", 3, 1), deskA, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Failed);
    EXPECT_EQ(r.error.Description, "Debit card DC-000110 holds 0.00; a payment of 0.01 would take it below zero.");

    // The week's payments: the demo's 2,750.00 three days ago, then 2,000.00 and 1,250.00.
    const QString today = rt::Today().toString(QStringLiteral("MM/dd/yyyy"));
    OpenReport(QStringLiteral("Billing"), QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO/DebitCardReport.rpt"),
               {db::Variant(rt::Today().addDays(-7).toString(QStringLiteral("MM/dd/yyyy"))), db::Variant(today),
                db::Variant(QStringLiteral("PY")), db::Variant(QString()), db::Variant(QStringLiteral("Drovanel General Hospital")),
                db::Variant(QStringLiteral("145 Mabini Street, Lipa City"))});
    const QString pdf = demo_.Scratch().filePath(QStringLiteral("debit.pdf"));
    session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
    session::Current().CurrentReport.reset();
    const QString text = PdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("GRAND TOTAL -6,000.00"))) << text.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where RevenueID = 'PY'")), "-6000");
    EXPECT_EQ(text.count(QStringLiteral("OR000002A")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("OR000002A 1001 -1,250.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("OR000003A")));
}

}  // namespace
