// The temporary-receipt save on the demo database: a typed cash line, an in-patient's deposit,
// a company's lump sum and an out-patient's fee line, each read back row by row with the exact
// statements sent; a failure forced at each write leaving nothing and the counter as it was;
// the entries refused before anything is written.

#include "../orsave/OrSaveFixture.h"

#include "entry/common/save/ReceiptKindSave.h"
#include "platform/db/StatementLog.h"

using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

// Adds the temporary receipt's starting values to the fixture shared with the OR save. The helpers
// hand back a fresh input by value, so a test can change it freely; the database work then runs
// through demo_ and the fixture's Rows, Column and Scalar.
class PrSaveTest : public OrSaveTest {
protected:
    // A temporary receipt as the window hands it over: PR0000001A, the PR counter at 1.
    static entry::ReceiptSaveInput PrReceipt(const QString& code, const QString& total) {
        // Just the payment code and the total differ between callers. A test that saves a second
        // receipt has to set both the number and the terminal's counter itself, since this one
        // starts at the first number.
        return KindReceipt(QStringLiteral("PR0000001A"), code, total);
    }
    // A typed cash line of 500.00 with a 10 % family discount from the "DI" department.
    static entry::ReceiptSaveInput TypedCashReceipt() {
        entry::ReceiptSaveInput in = PrReceipt(QStringLiteral("CASH TRANS"), QStringLiteral("450.00"));
        // The tendered cash is the gross of the line and the total is its net: 500.00 less 50.00
        // is 450.00, so the change due comes to 50.00.
        in.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
        in.particularsBox = QStringLiteral("DIETARY CONSULTATION");
        in.lines = {DietaryConsultationLine()};
        return in;
    }

    static QString PrScalar(const QString& sql) { return Scalar(sql); }
    static QString TerminalPR() {
        // The terminal statement sends the counter with a leading blank, as in ' 2', so the stored
        // text is trimmed on both sides before a test compares it with "2".
        return Scalar(QStringLiteral("select ltrim(rtrim(PRNumber)) from billing..tbCashReceiptTerminal where TerminalID = '1001'"));
    }
};

// These rules work on plain values, so the test uses neither the fixture nor a database. The first
// half checks how the particulars are put together, the second which posting routine a line is
// sent to.
TEST(TemporaryReceiptRules, ParticularsAndRoutinesFollowTheTemporaryReceiptsOwnRules) {
    // Each line stands for one way of naming an entry: a doctor's or "HB" reference gives way to
    // the description, a line without a reference uses its description, a slip is named by its
    // reference, and a blank line adds neither text nor a separator. The result follows the order
    // of the list passed in.
    PaymentLine fee, bill, typed, slip, blank;
    fee.Reference = QStringLiteral("MD0001");
    fee.Description = QStringLiteral("DR. REYES");
    bill.Reference = QStringLiteral("HB");
    bill.Description = QStringLiteral("HOSPITAL BILL");
    typed.Description = QStringLiteral("X");
    slip.Reference = QStringLiteral("S1");
    // A company payment lists its references too (the OR lists "HOSPITAL BILLS").
    EXPECT_EQ(entry::TemporaryParticulars(QStringLiteral("COMPANY PAYMENT"), {slip, bill, typed, blank, fee}),
              "S1; HOSPITAL BILL; X; DR. REYES");

    using R = entry::PostingRoutine;
    // The arguments are the slip mark, the package code, the from-charge flag and the ID, the four
    // fields that the cases below vary.
    auto line = [](const char* mark, const char* package, const char* fromCharge, const char* id) {
        PaymentLine l;
        l.SlipMark = QString::fromLatin1(mark);
        l.PackageCode = QString::fromLatin1(package);
        l.FromCharge = QString::fromLatin1(fromCharge);
        l.IDNum = QString::fromLatin1(id);
        return l;
    };
    // The rows pin the order of the choices. The payment code decides first: a deposit stays a
    // deposit although its line has a mark, a package and a charge flag. For CASH TRANS a marked
    // line goes by package, then by charge flag, then by whether the ID is "CASH". Without the
    // mark the line is Manual even with the charge flag at "Y". The package code is also tried
    // with blanks around it.
    struct Case {
        const char* code;
        PaymentLine line;
        R routine;
    } const cases[] = {
        {"DEPOSIT/PARTIAL PAYMENT", line("*", "PK", "Y", "CASH"), R::Deposit},
        {"INPATIENT-BILL", line("", "", "", "24001"), R::HospitalBill},
        {"OPD-BILL", line("*", "", "", "000103B"), R::HospitalBill},
        {"LUMP SUM (COMPANY)", line("*", "", "Y", "C001"), R::HospitalBill},
        {"COMPANY PAYMENT", line("", "", "", "C001"), R::CompanyPayment},
        {"CASH TRANS", line("*", " PK1 ", "Y", "CASH"), R::Package},
        {"CASH TRANS", line("*", "", "Y", "CASH"), R::ChargeSlip},
        {"CASH TRANS", line("*", "", "", "CASH"), R::WalkInCash},
        {"CASH TRANS", line("*", "", "", "000102B"), R::PatientSlip},
        {"CASH TRANS", line("", "", "Y", "CASH"), R::Manual},
    };
    // Several rows share the code CASH TRANS, so a failure prints the ID as well.
    for (const Case& c : cases)
        EXPECT_EQ(entry::ChooseTemporaryPostingRoutine(QString::fromLatin1(c.code), c.line).routine, c.routine)
            << c.code << " " << c.line.IDNum.toStdString();
}

TEST_F(PrSaveTest, ATypedCashLineIsSavedWholeWithTheExactStatements) {
    // The receipt is written through this connection, while the set-up and the read-back use the
    // session's own.
    db::Connection save = demo_.Open();
    // The user's print rows of an earlier receipt go with the save.
    session::Current().Db.Execute(
        QStringLiteral("insert into billing..tbCashDumpOR (UserID, ReceiptNo) values ('1001', 'OR000009A')"));
    // The log starts after the set-up insert and is compared before the read-back, which keeps the
    // test's own statements out of the exact list.
    db::StatementLog log;
    const ReceiptSaveResult r =
        entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), TypedCashReceipt(), save);
    // A failed save explains itself in error and a refused one in refusal, so both are printed.
    // The test stops here if the save did not succeed, because the later checks need its rows and
    // its receipt.
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    // Level 0 shows that the save closed its own transaction and left the connection ready for the
    // next receipt.
    EXPECT_EQ(save.TransactionLevel(), 0);

    // In order: the print rows, the line row (the amount less the discount the "DI" department
    // books), the discount given back, the discount row ("FD": the item, trimmed; "Y" on both
    // discount rows), the receipt line, the terminal row with the PR counter at 2, the master
    // (kind 0, the particulars box, the change due); the reads of the save's own check.
    const QStringList expected = {
        "delete from BILLING..tbCashDumpOR where userid = '1001'",
        "billing..spCash_SaveOPDTrans_Slip 'DI', 'PR0000001A', 'DC1 ', '0', 'D', 'DELA CRUZ, JUAN S.', '450', '1001', "
        "'12/12/2026', '4050', '0','S1','C', 'N','N', 450, 0, 'False'",
        "billing..spCash_SaveOPDTrans_Slip 'DI', 'PR0000001A', '', '0', 'D', 'DELA CRUZ, JUAN S.', '50', '1001', "
        "'12/12/2026', '0', '0','S1','C', 'Y','N', 0, 0, 'False'",
        "billing..spCash_SaveOPDTrans_Slip 'FD', 'PR0000001A', 'DC1', '0', 'D', 'DELA CRUZ, JUAN S.', '-50', '1001', "
        "'12/12/2026', '0', '0','S1','C', 'Y','N', 0, 0, 'False'",
        "BILLING..spCash_SaveChargeSlips4 'PR0000001A', 'S1', 'DI', 'DC1 ', 500.00, 'FD', 10, 50.00, 450.00, '4050', "
        "'PO0000001', '1001', 'DIETARY CONSULTATION', 'FD-FAMILY DISCOUNT', 'D', '', '', '', 'DI', 0, 0, 0 ",
        "billing..spCash_UpdateReceipt3 '1001','1','5000','1','A','PO0000001','1','Maria S. Dela Cruz','', ' 2', "
        "' 0', '0', '', '1','V', ''",
        "billing..spCash_SaveOR_Master'PR0000001A', '12/12/2026', '450', '450', '', '', '0', '', '0', '1001', '', '', "
        "'DELA CRUZ, JUAN S.', 'O', 'C','S1', '1','PO0000001','1', '1001', 'DIETARY CONSULTATION', 'DI', "
        "'12/12/2026', '', '', '12/12/2026', '0', '500', '50', '0', '', '', ''",
        // The save's own check reads the receipt back before the commit.
        "select isnull(Amount,0) as Amount, isnull(CashAmount,0) as CashAmount, isnull(CheckAmount,0) as CheckAmount, "
        "isnull(CardAmount,0) as CardAmount, isnull(CashTendered,0) as CashTendered, isnull(ChangeAmount,0) as "
        "ChangeAmount from Billing..tbCashORMaster where RefNum = 'PR0000001A'",
        "select isnull(NetAmount,0) as V from Billing..tbCashChargeSlips where RefNum = 'PR0000001A'",
        "select isnull(Reference,'') as Reference, isnull(Amount,0) as Amount, isnull(DiscountAmount,0) as "
        "DiscountAmount, isnull(NetAmount,0) as NetAmount from Billing..tbCashChargeSlips where RefNum = 'PR0000001A' "
        "order by LineID",
        "select isnull(Amount,0) as V from Billing..tbCashCardMaster where RefNum = 'PR0000001A'",
    };
    // The whole list is compared, so a statement that is added, dropped or moved fails the test,
    // even where the stored rows would come out the same.
    EXPECT_EQ(log.Texts(), expected) << log.Texts().join(QLatin1Char('\n')).toStdString();

    // Read back.
    db::Recordset m = session::Current().Db.Execute(QStringLiteral(
        "select Amount, CashAmount, CashTendered, ChangeAmount, PaymentFrom, PaymentType, PrintType, PaymentFor, "
        "Particulars, TransCode, ReceiptKind, UserID from billing..tbCashORMaster where RefNum = 'PR0000001A'"));
    // Without a master row there are no fields to read, so the test stops here.
    ASSERT_FALSE(m.Eof());
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("Amount")).Number(), 450);
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("CashAmount")).Number(), 450);
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("CashTendered")).Number(), 500);
    // The change is the cash tendered less the total: 500.00 - 450.00 = 50.00.
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("ChangeAmount")).Number(), 50);
    EXPECT_EQ(m.Fields(QStringLiteral("PaymentType")).Text(), "O");
    EXPECT_EQ(m.Fields(QStringLiteral("PrintType")).Text(), "C");
    // The line is named here by its reference, while Particulars below keeps the text typed in the
    // box. The two columns come from different sources and can differ.
    EXPECT_EQ(m.Fields(QStringLiteral("PaymentFor")).Text(), "S1");
    EXPECT_EQ(m.Fields(QStringLiteral("Particulars")).Text(), "DIETARY CONSULTATION");
    EXPECT_EQ(m.Fields(QStringLiteral("TransCode")).Text(), "DI");
    EXPECT_EQ(m.Fields(QStringLiteral("ReceiptKind")).Text(), "0");
    m.Close();
    // One payment line makes one receipt row but three transaction rows: the net, the discount
    // given back and the discount itself.
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("PR0000001A")), 1);
    EXPECT_EQ(Rows(QStringLiteral("tbCashOPDTransSlip"), QStringLiteral("PR0000001A")), 3);
    // The rows add up to the master's amount: 450 + 50 - 50.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashOPDTransSlip where RefNum = 'PR0000001A'")),
              "450");
    EXPECT_EQ(TerminalPR(), "2");
    // The counter stored for the terminal and the copy returned to the caller have to move
    // together, here from 1 to 2; otherwise the window's next number would not agree with the
    // database.
    EXPECT_DOUBLE_EQ(r.terminal.NextPRNumber, 2);
    // The user's row from the earlier receipt, inserted at the start, is gone once the save is
    // committed.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDumpOR where UserID = '1001'")), "0");

    // What it prints: the line at its amount, the discount under its class name.
    ASSERT_EQ(r.receipts.size(), 1u);
    const entry::SavedReceipt& saved = r.receipts.front();
    ASSERT_EQ(saved.printLines.size(), 2u);
    EXPECT_EQ(saved.printLines[0].reference, "S1");
    // The print shows the gross and takes the discount off on a line of its own: 500.00 - 50.00
    // gives the net total of 450.00. The stored transaction row holds the net instead.
    EXPECT_EQ(saved.printLines[0].amount, rt::Currency::FromCents(50000));
    EXPECT_EQ(saved.printLines[1].itemCode, "D");
    EXPECT_EQ(saved.printLines[1].description, "FAMILY DISCOUNT");
    EXPECT_EQ(saved.printLines[1].amount, -rt::Currency::FromCents(5000));
    EXPECT_EQ(saved.netTotal, rt::Currency::FromCents(45000));
    EXPECT_EQ(saved.change, rt::Currency::FromCents(5000));
}

TEST_F(PrSaveTest, AFeeLineOfATypedReceiptPrintsUnderItsCodeAndItemWithoutAWithholdingRow) {
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput in = PrReceipt(QStringLiteral("CASH TRANS"), QStringLiteral("800.00"));
    // The arguments are the reference, the code, the description and the amount in cents, so this
    // is a line of 800.00.
    PaymentLine l = AmountLine("MD0001", "X1", "DR. REYES", 80000);
    l.ItemID = QStringLiteral("123");
    l.Group = QStringLiteral("F");
    // A percentage is set on purpose: the check for a missing withholding row would prove nothing
    // on a line that has no withholding.
    l.WTaxPercent = QStringLiteral("10");
    in.lines = {l};
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    // The check covers the whole log, so a payment-discount row at any point of the save would
    // fail it.
    for (const QString& t : log.Texts()) EXPECT_FALSE(t.startsWith(QLatin1String("billing..spCash_SavePayment_Discount"))) << t.toStdString();
    ASSERT_EQ(r.receipts.front().printLines.size(), 1u);
    // The printed reference is the code "X1" followed directly by the item "123", without a
    // separator; the doctor's reference is not used.
    EXPECT_EQ(r.receipts.front().printLines[0].reference, "X1123");
    // The master is described by the doctor's name and not by MD0001, the same rule that
    // TemporaryParticulars follows for a fee line.
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentFor from billing..tbCashORMaster where RefNum = 'PR0000001A'")),
              "DR. REYES");
}

TEST_F(PrSaveTest, AnInPatientsDepositIsOneCreditRowUnderTheTransactionCode) {
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput in = PrReceipt(QStringLiteral("DEPOSIT/PARTIAL PAYMENT"), QStringLiteral("5,000.00"));
    in.idNum = QStringLiteral("24001");
    in.accountNum = QStringLiteral("C001");
    // The line below has no code of its own, so the code in the deposit's row has to come from
    // here: 'DE' in the statement and in the row read back.
    in.transCode = QStringLiteral("DE");
    in.checkNumber = QStringLiteral("");
    PaymentLine l = AmountLine("", "", "ADVANCE DEPOSIT", 500000);
    l.RefNo = QStringLiteral("2010");
    in.lines = {l};
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    // The first statement clears the user's print rows, as in the typed line's list, so the
    // deposit's own row is looked for at index 1. The size is checked first because that index
    // must exist.
    ASSERT_GE(log.Texts().size(), 2);
    EXPECT_EQ(log.Texts()[1],
              "billing..spCash_SavePayment_Discount 'DELA CRUZ, JUAN S.', '', '', '5000', '1001', 'C', '', '', '', "
              "'2010', '12/12/2026', '24001', 'DE', '', 'I', 'PR0000001A', '', '',  0.00, '', 0.00, 'D', '', '24001', "
              "'N', 'N', '', 'C001', '','','','False'")
        << log.Texts().join(QLatin1Char('\n')).toStdString();
    // Column joins its rows with commas, so a single value without a comma also proves that there
    // is just one row.
    EXPECT_EQ(Column(QStringLiteral("select DrCr + ':' + Code + ':' + PatientType + ':' + cast(Amount as text) from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'PR0000001A'")),
              "C:DE:I:5000.0");
    // Two columns are joined here: the payment type is "I" and the print type "D", where the typed
    // cash line gave "O" and "C".
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentType + PrintType from billing..tbCashORMaster where RefNum = 'PR0000001A'")),
              "ID");
    ASSERT_EQ(r.receipts.front().printLines.size(), 1u);
    // The line has neither a reference nor a code, so what is printed comes from the deposit rule:
    // item "3" and the word DEPOSIT.
    EXPECT_EQ(r.receipts.front().printLines[0].itemCode, "3");
    EXPECT_EQ(r.receipts.front().printLines[0].reference, "DEPOSIT");
}

TEST_F(PrSaveTest, ALumpSumAndAnOutPatientsFeeLineAreOneRowEach) {
    // Both receipts are saved on this one connection and database, and the second depends on the
    // counter that the first has moved.
    db::Connection save = demo_.Open();
    {
        entry::ReceiptSaveInput in = PrReceipt(QStringLiteral("LUMP SUM (COMPANY)"), QStringLiteral("20,000.00"));
        in.receiptNumber = QStringLiteral("PR0000001A");
        in.idNum = QStringLiteral("C001");
        in.accountNum = QStringLiteral("C001");
        in.payor = QStringLiteral("ACME INSURANCE");
        PaymentLine l = AmountLine("C001", "CP", "ACME INSURANCE", 2000000);
        l.RefNo = QStringLiteral("C001");
        in.lines = {l};
        db::StatementLog log;
        const ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
        // The code 'CP' is the line's own, and the line's reference goes along as 'C001'. The
        // deposit took its code from the receipt instead.
        EXPECT_EQ(log.Texts()[1],
                  "billing..spCash_SavePayment_Discount 'ACME INSURANCE', '', '', '20000', '1001', 'C', '', '', '', "
                  "'C001', '12/12/2026', 'C001', 'CP', '', 'O', 'PR0000001A', '', 'C001',  0.00, '', 0.00, 'L', '', "
                  "'C001', '', '', '', 'C001', '','','','False'")
            << log.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r.receipts.front().printLines[0].itemCode, "2");
        // The company's reference C001 is sent to the database, but the paper shows "HB".
        EXPECT_EQ(r.receipts.front().printLines[0].reference, "HB");
    }
    {
        // An out-patient's bill and a doctor's fee on it; a part paid by card.
        entry::ReceiptSaveInput in = PrReceipt(QStringLiteral("OPD-BILL"), QStringLiteral("1,500.00"));
        in.receiptNumber = QStringLiteral("PR0000002A");
        // The first receipt used number 1, so the number and the counter are both moved on by
        // hand, as a caller has to do between two saves.
        in.terminal.NextPRNumber = 2;
        in.idNum = QStringLiteral("000103B");
        in.payor = QStringLiteral("REYES, MARIO P.");
        // The cash and the card add up to the total of 1,500.00. The lines do so as well: a bill
        // of 1,000.00 and a fee of 500.00.
        in.cashAmount = rt::ReadBox(QStringLiteral("1,000.00"));
        in.cardAmount = rt::ReadBox(QStringLiteral("500.00"));
        in.card = QStringLiteral("VISA");
        PaymentLine bill = AmountLine("HB", "PY", "HOSPITAL BILL", 100000);
        PaymentLine fee = AmountLine("MD0002", "FP", "DR. SANTOS", 50000);
        fee.ItemID = QStringLiteral("D002");
        fee.RefNo = QStringLiteral("8");
        fee.WTaxFlag = QStringLiteral("Y");
        fee.ReservedFlag = QStringLiteral("Y");
        in.lines = {bill, fee};
        db::StatementLog log;
        const ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
        // The fee is the second line, after the bill, so its statement is searched for in the log
        // instead of being read at a fixed index. The order of the two rows is checked further
        // down.
        EXPECT_TRUE(log.Texts().contains(QStringLiteral(
            "billing..spCash_SavePayment_Discount 'REYES, MARIO P.', '', '', '500', '1001', 'P', '', '', '', '8', "
            "'12/12/2026', '000103B', 'FP', 'D002', 'O', 'PR0000002A', '', 'MD0002',  0.00, '', 0.00, 'O', '', "
            "'000103B', 'Y', 'Y', '', '', '','','','False'")))
            << log.Texts().join(QLatin1Char('\n')).toStdString();
        // Comparing the filtered list also proves that the card is sent once. It carries the
        // card's 500.00 and not the total, with the particulars of both lines.
        EXPECT_EQ(log.Texts().filter(QStringLiteral("spCash_SaveCardMaster")),
                  QStringList() << "BILLING..spCash_SaveCardMaster 'PR0000002A', 'VISA', '12/12/2026', 500.00, '1001', '000103B', '', "
                  "'REYES, MARIO P.', 'HOSPITAL BILL; DR. SANTOS', '1001', 'PR0000002A'");
        // The bill is posted as "C" and the fee as "P", in the order of the lines.
        EXPECT_EQ(Column(QStringLiteral("select DrCr + ':' + Code from billing..tbCashPaymentDiscount where RefNum = "
                                        "'PR0000002A' order by PaymentDiscountID")),
                  "C:PY,P:FP");
        // Just the fee counts here, not the bill of 1,000.00. This total is what the printing
        // values later take off the cash and then the check.
        EXPECT_EQ(r.receipts.front().feeTotal, rt::Currency::FromCents(50000));
        ASSERT_EQ(r.receipts.front().printLines.size(), 2u);
        // A doctor's fee on a bill prints under item "8" and the doctor's reference, unlike a
        // typed fee line, which prints its code and item.
        EXPECT_EQ(r.receipts.front().printLines[1].itemCode, "8");
        EXPECT_EQ(r.receipts.front().printLines[1].reference, "MD0002");
        EXPECT_EQ(Rows(QStringLiteral("tbCashCardMaster"), QStringLiteral("PR0000002A")), 1);
        // Cash and card with nothing tendered: no change is due (tendered less the total would
        // store -1,500.00).
        EXPECT_EQ(Scalar(QStringLiteral("select ChangeAmount from billing..tbCashORMaster where RefNum = 'PR0000002A'")),
                  "0");
        EXPECT_EQ(TerminalPR(), "3");
    }
}

// A company's payment for three of its patients: a hospital bill of 1,000.00 less 50.00 for the
// first (admission 24001), a hospital bill of 600.00 for the second (24002), a doctor's fee of
// 500.00 for the third (24003), the patient looked up last.
entry::ReceiptSaveInput CompanyPaymentReceipt(entry::ReceiptSaveInput in) {
    // The input is taken by value, so the caller's receipt is left as it was. The nets of the
    // three lines, 950.00 + 600.00 + 500.00, make the 2,050.00 that the caller gives as the total.
    in.idNum = QStringLiteral("C001");
    in.payor = QStringLiteral("ACME CORPORATION");
    in.checkNumber = QStringLiteral("CHK-77");
    // The room and hospital number of the receipt belong to the third patient alone. They differ
    // from those of the other two, so a posting that used them for each line would show up in the
    // expected rows.
    in.room = QStringLiteral("210");
    in.patientHospnum = QStringLiteral("000108");
    PaymentLine first;
    first.Reference = QStringLiteral("24001");
    first.Code = QStringLiteral("HB");
    first.Description = QStringLiteral("HOSPITAL BILL");
    first.ItemID = QStringLiteral("01");
    first.Amount = rt::Currency::FromCents(100000);
    first.DiscCode = QStringLiteral("CD");
    first.MSS = QStringLiteral("CD-COMPANY DISCOUNT");
    first.DiscAmount = rt::Currency::FromCents(5000);
    first.Net = rt::Currency::FromCents(95000);
    first.WTaxPercent = QStringLiteral("20");  // a withholding the temporary receipt does not take
    // The copy keeps the code and description of the hospital bill. It also brings along the first
    // line's discount and withholding, which have to be cleared below, or the second patient would
    // be posted with them.
    PaymentLine second = first;
    second.Reference = QStringLiteral("24002");
    second.ItemID = QStringLiteral("02");
    second.Amount = second.Net = rt::Currency::FromCents(60000);
    second.DiscCode.clear();
    second.MSS.clear();
    second.DiscAmount = rt::Currency();
    second.WTaxPercent.clear();
    PaymentLine fee;
    fee.Reference = QStringLiteral("24003");
    fee.Code = QStringLiteral("FP");
    fee.Description = QStringLiteral("PROFESSIONAL FEE - DR. LIM, GRACE");
    fee.ItemID = QStringLiteral("D003");
    // The fee has no discount, so its net equals its amount.
    fee.Amount = fee.Net = rt::Currency::FromCents(50000);
    in.lines = {first, second, fee};
    return in;
}

TEST_F(PrSaveTest, ACompanyPaymentPostsEachPatientsLineWithItsOwnRoomAndHospitalNumber) {
    db::Connection save = demo_.Open();
    const entry::ReceiptSaveInput in =
        CompanyPaymentReceipt(PrReceipt(QStringLiteral("COMPANY PAYMENT"), QStringLiteral("2,050.00")));
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();

    QStringList rows;
    // Just the payment rows are compared as text here; the receipt rows and the master are read
    // back from the tables further down.
    for (const QString& t : log.Texts())
        if (t.startsWith(QLatin1String("billing..spCash_SavePayment_Discount"))) rows << t;
    // The first line: the discount rows (the cash side, the patient's "DS"), the payment row and
    // the receivable row of the net; its patient's own room 301 and hospital number 000101, no
    // withholding rows. The second: no discount, its own 205 and 000107. The fee: row type "P".
    const QString head = QStringLiteral("billing..spCash_SavePayment_Discount 'ACME CORPORATION', ");
    // The rows come in pairs, one against 'CASH' and one for the patient. The first line makes two
    // pairs, the others one each, eight rows in all. For the first patient the cash side is -50 +
    // 1,000 = 950, and the patient's side is 50 + 950 = 1,000, the gross of the bill.
    const QStringList expected = {
        head + "'301', '', '-50', '1001', 'C', 'CHK-77', '', 'CASH', '', '12/12/2026', 'CASH', 'CD', '01', 'O', "
               "'PR0000001A', '', '',  1.00, '', 0.00, 'V', '', '24001', 'Y', 'N', '', 'C001', '','','','False'",
        head + "'301', '', '50', '1001', 'C', 'CHK-77', 'DS', '000101', '', '12/12/2026', '24001', 'CD', '01', 'I', "
               "'PR0000001A', '', '',  1.00, '', 0.00, 'V', '', '24001', 'Y', 'N', '', 'C001', '','','','False'",
        head + "'301', '', '1000', '1001', 'C', 'CHK-77', '', 'CASH', '', '12/12/2026', 'CASH', 'HB', '01', 'O', "
               "'PR0000001A', '', '',  1.00, 'CD', 0.00, 'V', '', '24001', 'Y', 'N', '', 'C001', '','','','False'",
        head + "'301', '', '950', '1001', 'C', 'CHK-77', 'AR', '000101', '', '12/12/2026', '24001', 'HB', '01', 'I', "
               "'PR0000001A', '', '',  1.00, 'CD', 0.00, 'V', '', '24001', 'Y', 'N', '', 'C001', '','','','False'",
        head + "'205', '', '600', '1001', 'C', 'CHK-77', '', 'CASH', '', '12/12/2026', 'CASH', 'HB', '02', 'O', "
               "'PR0000001A', '', '',  1.00, '', 0.00, 'V', '', '24002', 'Y', 'N', '', 'C001', '','','','False'",
        head + "'205', '', '600', '1001', 'C', 'CHK-77', 'AR', '000107', '', '12/12/2026', '24002', 'HB', '02', 'I', "
               "'PR0000001A', '', '',  1.00, '', 0.00, 'V', '', '24002', 'Y', 'N', '', 'C001', '','','','False'",
        head + "'210', '', '500', '1001', 'P', 'CHK-77', '', 'CASH', '', '12/12/2026', 'CASH', 'FP', 'D003', 'O', "
               "'PR0000001A', '', '',  1.00, '', 0.00, 'V', '', '24003', 'Y', 'N', '', 'C001', '','','','False'",
        head + "'210', '', '500', '1001', 'P', 'CHK-77', 'AR', '000108', '', '12/12/2026', '24003', 'FP', 'D003', 'I', "
               "'PR0000001A', '', '',  1.00, '', 0.00, 'V', '', '24003', 'Y', 'N', '', 'C001', '','','','False'",
    };
    EXPECT_EQ(rows, expected) << rows.join(QLatin1Char('\n')).toStdString();

    // Read back: the rows as they were meant, in the order sent.
    EXPECT_EQ(Column(QStringLiteral("select IDNum + ':' + isnull(EntryType, '') + ':' + RoomID + ':' + Hospnum "
                                    "+ ':' + DrCr + ':' + cast(Amount as text) from billing..tbCashPaymentDiscount "
                                    "where RefNum = 'PR0000001A' order by PaymentDiscountID")),
              "24001::301:CASH:C:-50.0,24001:DS:301:000101:C:50.0,24001::301:CASH:C:1000.0,"
              "24001:AR:301:000101:C:950.0,24002::205:CASH:C:600.0,24002:AR:205:000107:C:600.0,"
              "24003::210:CASH:P:500.0,24003:AR:210:000108:P:500.0");
    // The rows against cash add up to what the company paid.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashPaymentDiscount where RefNum = 'PR0000001A' "
                                    "and Hospnum = 'CASH'")),
              "2050");
    // Each line's receipt row, described by the references so far; the master's payment type "V".
    EXPECT_EQ(Column(QStringLiteral("select Description from billing..tbCashChargeSlips where RefNum = 'PR0000001A' "
                                    "order by LineID")),
              "24001;,24001;24002;,24001;24002;24003;");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as text) + ':' + PrintType from billing..tbCashORMaster "
                                    "where RefNum = 'PR0000001A'")),
              "2050.0:V");

    // It prints each line under its patient, its code and item, at its net.
    ASSERT_EQ(r.receipts.size(), 1u);
    // This refers to the list inside r and does not copy it, so r has to stay alive while it is
    // used.
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].itemCode, "24001");
    // The code "HB" and the item "01" are joined without a separator.
    EXPECT_EQ(printed[0].reference, "HB01");
    EXPECT_EQ(printed[0].description, "HOSPITAL BILL");
    // The company's discount has no print line of its own, so the line shows 950.00 and not the
    // gross. A typed cash line prints the gross and the discount apart.
    EXPECT_EQ(printed[0].amount, rt::Currency::FromCents(95000));
    EXPECT_EQ(printed[0].receiptNumber, "PR0000001A");
    EXPECT_EQ(printed[1].amount, rt::Currency::FromCents(60000));
    EXPECT_EQ(printed[2].reference, "FPD003");
}

TEST_F(PrSaveTest, ACompanyLineWithoutAnAmountOrWithoutADiscountSendsOnlyItsRows) {
    // A line of 0.00 with a discount: only its discount rows; a line with a negative discount:
    // no discount rows.
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput in =
        CompanyPaymentReceipt(PrReceipt(QStringLiteral("COMPANY PAYMENT"), QStringLiteral("600.00")));
    // Just the amount is set to zero; the net stays at 950.00. Since no row of 950 is expected, it
    // is the amount that decides whether the payment and receivable rows are sent.
    in.lines[0].Amount = rt::Currency();
    in.lines[1].DiscAmount = -rt::Currency::FromCents(1000);
    // The doctor's fee is dropped, which leaves the two hospital bills that this test is about.
    in.lines.pop_back();
    // The line routine is called directly and not through SaveReceiptOfKind, so the context that
    // the save would otherwise prepare is filled in here. No receipt row, terminal row or master
    // is asked for.
    entry::PostingContext ctx;
    ctx.receiptNumber = in.receiptNumber;
    ctx.payor = in.payor;
    ctx.idNumber = in.idNum;
    ctx.user = in.user;
    ctx.collectionDate = in.collectionDate;
    ctx.save = save;
    // The context holds the addresses of these lists, so the input must outlive it, and its lines
    // must be final before the first one is posted.
    ctx.lines = &in.lines;
    ctx.items = &in.items;
    ctx.policy = entry::TemporaryPostingPolicy(in.site);
    std::vector<entry::PrintDetail> printed;
    // The posting reports what is to be printed through this callback. It captures the list by
    // reference, so the list has to outlive the context's use.
    ctx.print = [&printed](const entry::PrintDetail& d) { printed.push_back(d); };
    db::StatementLog log;
    // The second argument is the index of the line in the list, counted from 0.
    entry::PostCompanyPaymentLine(ctx, 0);
    entry::PostCompanyPaymentLine(ctx, 1);
    QStringList amounts;
    // The text is cut at each comma and blank, and part 3 is the amount: part 0 is the procedure
    // with the payor, part 1 the room, part 2 an empty value. This works because the payor's name
    // has no comma; a name written as surname, first name would shift the parts by one.
    for (const QString& t : log.Texts())
        if (t.startsWith(QLatin1String("billing..spCash_SavePayment_Discount"))) amounts << t.section(QLatin1String(", "), 3, 3);
    EXPECT_EQ(amounts, (QStringList{"'-50'", "'50'", "'600'", "'600'"}));
    // The line without an amount posts its discount pair but prints nothing, so just the second
    // patient appears.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].itemCode, "24002");
}

TEST_F(PrSaveTest, ASaveFailingAtAnyWriteLeavesNothingAndTheCounterAsItWas) {
    db::Connection save = demo_.Open();
    // This gives the terminal a known counter of 1 before the first failure, so that TerminalPR
    // has a value to compare after each rollback.
    session::Current().Db.Execute(QStringLiteral(
        "billing..spCash_UpdateReceipt3 '1001','1','5000','1','A','PO0000001','1','Maria','', ' 1', ' 1', '0', "
        "'', '1','V', ''"));
    // This row is the marker for the first write of the save, a delete: it must still be there
    // after each failure.
    session::Current().Db.Execute(
        QStringLiteral("insert into billing..tbCashDumpOR (UserID, ReceiptNo) values ('1001', 'OR000009A')"));
    entry::ReceiptSaveInput in = TypedCashReceipt();
    // The typed receipt is turned into a card payment of the same total, because a cash receipt
    // writes no card row and the last trigger would then have nothing to stop.
    in.cardAmount = rt::ReadBox(QStringLiteral("450.00"));
    in.cashAmount = rt::BoxAmount();
    in.cashTendered = rt::BoxAmount();  // the card pays all: no cash handed over
    in.card = QStringLiteral("VISA");
    // There is one trigger for each table the save writes to. The terminal's is set on update, so
    // it needs the terminal's row to be there already.
    const char* triggers[] = {
        "before delete on tbCashDumpOR",         "before insert on tbCashOPDTransSlip",
        "before insert on tbCashChargeSlips",    "before update on tbCashReceiptTerminal",
        "before insert on tbCashORMaster",       "before insert on tbCashCardMaster",
    };
    for (const char* trigger : triggers) {
        // In SQLite, raise(abort) makes the triggering statement fail with the given text. The
        // text is looked for in the returned error, which shows that the failure was the forced
        // one and not some other.
        RawSql(QStringLiteral("billing"),
               QStringLiteral("create trigger refuse %1 begin select raise(abort, 'refused here'); end;")
                   .arg(QString::fromLatin1(trigger)));
        // The same input, number and connection are used for each trigger, so a row or an open
        // transaction left by one failure would also disturb the next.
        const ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
        EXPECT_EQ(r.status, ReceiptSaveResult::Failed) << trigger;
        EXPECT_TRUE(r.error.Description.contains(QStringLiteral("refused here"))) << trigger;
        EXPECT_EQ(save.TransactionLevel(), 0) << trigger;
        // The returned counter must stay at 1 like the stored one, so that the window can offer
        // the same number again.
        EXPECT_DOUBLE_EQ(r.terminal.NextPRNumber, 1) << trigger;
        EXPECT_TRUE(r.receipts.empty()) << trigger;
        for (const char* table : {"tbCashORMaster", "tbCashChargeSlips", "tbCashOPDTransSlip", "tbCashCardMaster"})
            EXPECT_EQ(Rows(QString::fromLatin1(table), QStringLiteral("PR0000001A")), 0) << trigger << " " << table;
        EXPECT_EQ(TerminalPR(), "1") << trigger;
        // After a failure in a later write, the count of 1 shows that the delete was rolled back
        // with the rest.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDumpOR where UserID = '1001'")), "1")
            << trigger;
        // The next round creates a trigger of the same name, and the last save must succeed, so it
        // has to be dropped each time. The checks above do not stop the test, so this line is
        // reached even when one fails.
        RawSql(QStringLiteral("billing"), QStringLiteral("drop trigger refuse;"));
    }
    // With the triggers gone, the unchanged input saves on the same connection under the same
    // number, so the six failures have used up neither.
    const ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
    EXPECT_EQ(r.status, ReceiptSaveResult::Saved);
    EXPECT_EQ(Rows(QStringLiteral("tbCashCardMaster"), QStringLiteral("PR0000001A")), 1);
    EXPECT_EQ(TerminalPR(), "2");
}

TEST_F(PrSaveTest, EntriesTheSaveCannotPostAreRefusedBeforeAnythingIsSent) {
    db::Connection save = demo_.Open();
    struct Case {
        const char* what;
        entry::ReceiptSaveInput in;
        const char* message;
    };
    entry::ReceiptSaveInput discountedDeposit = PrReceipt(QStringLiteral("DEPOSIT/PARTIAL PAYMENT"), QStringLiteral("900.00"));
    {
        // A discount typed before the code was changed: the deposit row would post 1,000.00.
        PaymentLine l = AmountLine("", "", "DEPOSIT", 100000);
        // The total given is 900.00, which agrees with the net of 1,000.00 less 100.00. The
        // refusal therefore has to come from the discount itself and not from a total that
        // differs.
        l.DiscAmount = rt::Currency::FromCents(10000);
        l.Net = rt::Currency::FromCents(90000);
        discountedDeposit.lines = {l};
    }
    entry::ReceiptSaveInput discountedBill = PrReceipt(QStringLiteral("INPATIENT-BILL"), QStringLiteral("900.00"));
    discountedBill.lines = discountedDeposit.lines;
    // The lines were copied, so giving the bill its reference does not change the deposit's line.
    discountedBill.lines[0].Reference = QStringLiteral("HB");
    entry::ReceiptSaveInput unreadable = TypedCashReceipt();
    // The text has the letter O in place of the zeros, so the box is filled in but holds no
    // number.
    unreadable.cashTendered = rt::ReadBox(QStringLiteral("5OO"));
    const Case cases[] = {
        {"discounted deposit", discountedDeposit, "cannot take"},
        {"discounted bill", discountedBill, "cannot take"},
        {"unreadable tendered", unreadable, "Cash Tendered: "},
    };
    // Each case has its own log. An empty one proves that the entry was turned down before the
    // first statement, so there was nothing to roll back.
    for (const Case& c : cases) {
        db::StatementLog log;
        const ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), c.in, save);
        // Refused is kept apart from Failed: the reason is in refusal, and the text names the
        // entry that has to be corrected.
        EXPECT_EQ(r.status, ReceiptSaveResult::Refused) << c.what;
        EXPECT_TRUE(r.refusal.contains(QString::fromLatin1(c.message))) << c.what << ": " << r.refusal.toStdString();
        EXPECT_TRUE(log.Texts().isEmpty()) << c.what;
        EXPECT_DOUBLE_EQ(r.terminal.NextPRNumber, 1) << c.what;
    }
}

}  // namespace

namespace {

TEST(TemporaryReceiptPrint, HeaderValuesAndTheFeesTakenOffOnce) {
    // One saved receipt serves all the cases; each case sets just its fee total before the values
    // are computed.
    entry::SavedReceipt saved;
    saved.particulars = QStringLiteral("HOSPITAL BILL");
    // Each case gives the boxes as typed, the fee total in cents, and then the payor and the three
    // amounts expected. The fees come off the cash first: 1,500.00 - 500.00 = 1,000.00. With cash
    // of 100.00 and fees of 200.00 the cash drops to zero and the other 100.00 comes off the
    // check, 500.00 - 100.00 = 400.00. An account name replaces the payor; without one the payor
    // is followed by the admission number.
    struct Case {
        const char* what;
        const char* code;
        const char* account;
        const char* cash;
        const char* check;
        const char* card;
        qint64 feeCents;
        const char* payor;
        qint64 cashCents, checkCents, cardCents;
    } const cases[] = {
        {"in-patient bill", "INPATIENT-BILL", "", "1,500.00", "", "", 50000, "JUAN    Adm. #: 1234",
         100000, 0, 0},
        {"cash and check", "CASH TRANS", "ACME", "1,000.00", "500.00", "", 20000, "ACME", 80000, 50000, 0},
        // Fees above the cash: the check pays the rest.
        {"fees above the cash", "OPD-BILL", "", "100.00", "500.00", "", 20000, "JUAN    Adm. #: 1234",
         0, 40000, 0},
        {"company", "COMPANY PAYMENT", "ACME", "", "", "700.00", 0, "ACME", 0, 0, 70000},
    };
    for (const Case& c : cases) {
        entry::TemporaryPrintInput in;
        in.paymentCodeText = QString::fromLatin1(c.code);
        in.accountName = QString::fromLatin1(c.account);
        in.payor = QStringLiteral("JUAN");
        in.idNum = QStringLiteral("1234");
        in.cashAmount = rt::ReadBox(QString::fromLatin1(c.cash)).value;
        in.checkAmount = rt::ReadBox(QString::fromLatin1(c.check)).value;
        in.cardAmount = rt::ReadBox(QString::fromLatin1(c.card)).value;
        in.siteCode = QStringLiteral("YUT");
        // The fees are passed in through the saved receipt and not through the input, in the same
        // field that the save fills from its fee lines.
        saved.feeTotal = rt::Currency::FromCents(c.feeCents);
        const entry::TemporaryPrintValues v = entry::ComputeTemporaryPrintValues(in, saved);
        EXPECT_EQ(v.payor, QString::fromLatin1(c.payor)) << c.what;
        EXPECT_EQ(v.cashAmount, rt::Currency::FromCents(c.cashCents)) << c.what;
        EXPECT_EQ(v.checkAmount, rt::Currency::FromCents(c.checkCents)) << c.what;
        EXPECT_EQ(v.cardAmount, rt::Currency::FromCents(c.cardCents)) << c.what;
        // A PR is a temporary receipt on paper at every site.
        EXPECT_EQ(v.orType, "TR") << c.what;
        // The values are computed again with another site code to show that the receipt type does
        // not depend on it.
        in.siteCode = QStringLiteral("DEMO");
        EXPECT_EQ(entry::ComputeTemporaryPrintValues(in, saved).orType, "TR") << c.what;
    }
}

}  // namespace
