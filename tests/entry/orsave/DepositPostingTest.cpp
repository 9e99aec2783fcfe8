// The deposit and partial-payment posting on the demo database: a deposit of two lines saved
// and read back; the payer, patient type, print reference and deposit type of each kind.

#include "OrSaveFixture.h"

#include "entry/common/posting/PostingEngine.h"
#include "entry/common/save/ReceiptSave.h"
#include "platform/db/StatementLog.h"

using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

// Amount and Net get the same value and no discount is set, so the full sum is posted and printed:
// 500000 cents is 5,000.00. The RefNo 2010 comes back as the tenth argument of the payment
// statement.
PaymentLine DepositLine(qint64 cents) {
    PaymentLine l;
    l.Reference = QStringLiteral("DEPOSIT");
    l.Code = QStringLiteral("DE");
    l.Description = QStringLiteral("ADVANCE DEPOSIT");
    l.Amount = l.Net = rt::Currency::FromCents(cents);
    l.RefNo = QStringLiteral("2010");
    return l;
}

class DepositSave : public OrSaveTest {};

// Runs the whole save and checks the statement sent, the rows read back and the print lines. The
// ID goes in with blanks round it and must come out as 24001; the quote in O'HARA is doubled in
// the statement and single again in the row.
TEST_F(DepositSave, ADepositOfTwoLinesIsCreditedToThePatientAndReadsBack) {
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.paymentCodeText = QStringLiteral("DEPOSIT");
    in.transCode = QStringLiteral("DE");
    in.idNum = QStringLiteral(" 24001 ");
    in.payor = QStringLiteral("O'HARA, JOSE");
    in.accountNum = QStringLiteral("ACC-1");
    in.depositTypeCode = QStringLiteral("YUT1");
    in.lines = {DepositLine(500000), DepositLine(200000)};
    in.items.clear();
    // All three sums agree with the lines: 5,000.00 + 2,000.00 = 7,000.00, with no change due.
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("7,000.00"));
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();

    // The list's contains compares whole statements, so every blank counts, such as the two before
    // 0.00. Just the first line's 5000 is looked for here; the second line's 2000 is checked in
    // the rows below.
    EXPECT_TRUE(log.Texts().contains(
        "billing..spCash_SavePayment_Discount 'O''HARA, JOSE', '', '', '5000', '1001', 'C', '', '', '', '2010', "
        "'12/12/2026', '24001', 'DE', '', 'I', 'OR000001A', '', '',  0.00, '', 0.00, 'D', '', '24001', 'N', 'N', '', "
        "'ACC-1', 'YUT1','','','False'"))
        << log.Texts().join(QLatin1Char('\n')).toStdString();
    // Column joins the rows with a comma and the payor's name holds one too: the comma after JOSE
    // is the one that parts the two rows.
    EXPECT_EQ(Column(QStringLiteral("select convert(varchar(20), Amount) + '|' + DrCr + '|' + PayorID + '|' + Code + "
                                    "'|' + PatientType + '|' + IDNum + '|' + AccountNum + '|' + Reserved29 + '|' + "
                                    "PaymentFrom from billing..tbCashPaymentDiscount where RefNum = 'OR000001A' "
                                    "order by PaymentDiscountID")),
              "5000.0|C|24001|DE|I|24001|ACC-1|YUT1|O'HARA, JOSE,2000.0|C|24001|DE|I|24001|ACC-1|YUT1|O'HARA, JOSE");
    // Nothing of a slip or a department.
    EXPECT_EQ(Rows(QStringLiteral("tbCashOPDTransSlip")), 0);
    EXPECT_EQ(Rows(QStringLiteral("tbCashCommunication")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "7000.0");

    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].itemCode, "3");
    EXPECT_EQ(printed[0].reference, "DEPOSIT");
    EXPECT_EQ(printed[0].description, "ADVANCE DEPOSIT");
    EXPECT_EQ(printed[1].amount, rt::Currency::FromCents(200000));
}

TEST_F(DepositSave, ThePayerAndThePrintReferenceFollowTheCardTheIDAndTheCode) {
    struct Case {
        const char* paymentCode;
        const char* transCode;
        const char* idNum;
        bool debitDeposit;
        const char* expectedPayer;
        const char* expectedType;
        const char* expectedReference;
    };
    // The second case has a debit deposit, so 24001 gives way to CASH and type O; without one, the
    // fourth case keeps 24001 and type I. The last two cases differ in the transaction code alone:
    // DE prints as DEPOSIT, OC as PARTIAL PAYMENT.
    const Case cases[] = {
        {"DEPOSIT", "DE", "000102B", false, "000102B", "O", "DEPOSIT"},
        {"DEPOSIT", "DE", "24001", true, "CASH", "O", "DEPOSIT"},
        {"PARTIAL PAYMENT", "PP", " 123456 ", false, "123456", "I", "PARTIAL PAYMENT"},
        {"OTHER CHARGES PAYMENT", "DE", "24001", false, "24001", "I", "DEPOSIT"},
        {"OTHER CHARGES PAYMENT", "OC", "24001", false, "24001", "I", "PARTIAL PAYMENT"},
    };
    db::Connection save = demo_.Open();
    for (const Case& c : cases) {
        const std::vector<PaymentLine> lines = {DepositLine(100000)};
        const std::vector<entry::ItemLine> items;
        entry::PostingContext ctx;
        ctx.receiptNumber = QStringLiteral("OR000009A");
        ctx.payor = QStringLiteral("P");
        ctx.paymentCodeText = QString::fromLatin1(c.paymentCode);
        ctx.transactionCode = QString::fromLatin1(c.transCode);
        ctx.idNumber = QString::fromLatin1(c.idNum);
        ctx.debitDepositMade = c.debitDeposit;
        ctx.user = QStringLiteral("1001");
        ctx.collectionDate = QDate(2026, 12, 1);
        ctx.save = save;
        // The context holds pointers to these two vectors, so they must outlive the call to
        // PostDepositLine.
        ctx.lines = &lines;
        ctx.items = &items;
        std::vector<entry::PrintDetail> printed;
        ctx.print = [&printed](const entry::PrintDetail& d) { printed.push_back(d); };
        // A new log for each case, so that the count of one below covers this case's posting
        // alone.
        db::StatementLog log;
        entry::PostDepositLine(ctx, 0);
        ASSERT_EQ(log.Texts().size(), 1) << c.paymentCode;
        // The payer stands in two places, so %1 is used twice. %4 is the first letter of the
        // payment code: PARTIAL PAYMENT gives P.
        const QString expected = QStringLiteral("'12/01/2026', '%1', '%2', '', '%3', 'OR000009A', '', '',  0.00, '', "
                                                "0.00, '%4', '', '%1', 'N', 'N'")
                                     .arg(QString::fromLatin1(c.expectedPayer), QString::fromLatin1(c.transCode),
                                          QString::fromLatin1(c.expectedType), QString::fromLatin1(c.paymentCode).left(1));
        // Here contains searches inside one statement, so the arguments before the date are not
        // checked.
        EXPECT_TRUE(log.Texts().front().contains(expected)) << log.Texts().front().toStdString();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].reference, QString::fromLatin1(c.expectedReference)) << c.paymentCode << " " << c.transCode;
    }
}

}  // namespace
