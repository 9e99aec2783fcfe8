// The manual-receipt save on the demo database: a typed line saved as OR00001M with the exact
// statements sent and its rows read back; the temporary receipts applied posted to it; a company
// payment of 25 lines cut into three receipts in one transaction, the tender shared out; a
// failure forced at each write leaving nothing and the counters as they were; the entries
// refused before anything is written.

#include "../orsave/OrSaveFixture.h"

#include "entry/common/save/ReceiptKindSave.h"
#include "platform/db/StatementLog.h"

using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

class ManualSaveTest : public OrSaveTest {
protected:
    // A manual receipt as the window hands it over: OR00001M, the manual counter at 1.
    static entry::ReceiptSaveInput ManualReceipt(const QString& code, const QString& total) {
        entry::ReceiptSaveInput in = KindReceipt(QStringLiteral("OR00001M"), code, total);
        in.terminal.NextManualORNumber = 1;
        in.terminal.ManualORSuffix = QStringLiteral("M");
        return in;
    }
    // A typed cash line of 500.00 with a 10 % family discount from the "DI" department.
    static entry::ReceiptSaveInput TypedCashReceipt() {
        entry::ReceiptSaveInput in = ManualReceipt(QStringLiteral("CASH TRANS"), QStringLiteral("450.00"));
        in.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
        PaymentLine l = DietaryConsultationLine();
        l.WTaxPercent = QStringLiteral("5");
        in.lines = {l};
        return in;
    }
    static QString TerminalManual() {
        return Scalar(QStringLiteral(
            "select ltrim(rtrim(ManualORNumber)) from billing..tbCashReceiptTerminal where TerminalID = '1001'"));
    }
    static QString PrStatuses() {
        return Column(QStringLiteral("select RefNum + ':' + isnull(Status, '') from billing..tbCashORMaster "
                                     "where RefNum in ('PR0000101', 'PR0000102') order by RefNum"));
    }
    static ReceiptSaveResult Save(const entry::ReceiptSaveInput& in, db::Connection save,
                                  QStringList* reported = nullptr) {
        entry::ReceiptSaveServices sv;
        sv.retrieveReceipt = [](db::Connection& c, const QString& number) -> std::optional<entry::UsedReceipt> {
            db::Recordset rs = c.Execute(QStringLiteral("select RefNum, UserID from billing..tbCashORMaster where RefNum = '") +
                                         number + QLatin1Char('\''));
            if (rs.Eof()) return std::nullopt;
            entry::UsedReceipt u{rs.Text(QStringLiteral("RefNum")), rs.Text(QStringLiteral("UserID"))};
            rs.Close();
            return u;
        };
        sv.report = [reported](const QString& m) {
            if (reported) *reported << m;
        };
        return entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, save, sv);
    }
};

TEST(ManualReceiptRules, ParticularsRoutinesAndPolicy) {
    PaymentLine fee, bill, typed, slip;
    fee.Reference = QStringLiteral("MD0001");
    fee.Description = QStringLiteral("DR. REYES");
    bill.Reference = QStringLiteral("HB");
    bill.Description = QStringLiteral("HOSPITAL BILL");
    typed.Description = QStringLiteral("X");
    slip.Reference = QStringLiteral("S1");
    EXPECT_EQ(entry::ManualParticulars(QStringLiteral("COMPANY PAYMENT"), {slip, bill}), "HOSPITAL BILLS");
    EXPECT_EQ(entry::ManualParticulars(QStringLiteral("CASH TRANS"), {slip, bill, typed, fee}),
              "S1; HOSPITAL BILL; X; DR. REYES");

    using R = entry::PostingRoutine;
    PaymentLine slipLine;
    slipLine.SlipMark = QStringLiteral("*");
    slipLine.IDNum = QStringLiteral("CASH");
    struct Case {
        const char* code;
        PaymentLine line;
        R routine;
    } const cases[] = {
        {"PARTIAL PAYMENT", slipLine, R::Deposit},    {"DEPOSIT", typed, R::Deposit},
        {"INPATIENT-BILL", typed, R::HospitalBill},   {"OPD-BILL", slipLine, R::HospitalBill},
        {"LUMP SUM (COMPANY)", typed, R::HospitalBill}, {"COMPANY PAYMENT", slipLine, R::CompanyPayment},
        {"CASH TRANS", slipLine, R::WalkInCash},      {"CASH TRANS", typed, R::Manual},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry::ChooseManualPostingRoutine(QString::fromLatin1(c.code), c.line).routine, c.routine) << c.code;

    const entry::SaveDescription d = entry::ManualSaveDescription();
    EXPECT_EQ(d.masterKind, 1);
    EXPECT_TRUE(d.cutsCompanyPayment);
    EXPECT_TRUE(d.cancelsTemporaryReceipts);
    EXPECT_FALSE(d.masterParticularsFromBox);
}

TEST_F(ManualSaveTest, ATypedLineIsSavedAsOR00001MWithTheExactStatements) {
    db::Connection save = demo_.Open();
    session::Current().Db.Execute(
        QStringLiteral("insert into billing..tbCashDumpOR (UserID, ReceiptNo) values ('1001', 'OR000009A')"));
    // PR0000102 (250.50 in cash) pays part of the 450.00: the receipt takes 199.50 in cash of the
    // 500.00 tendered, change 300.50; its cash on file is 450.00 with the PR's.
    entry::ReceiptSaveInput in = TypedCashReceipt();
    in.cashAmount = rt::ReadBox(QStringLiteral("199.50"));
    in.temporaryReceipts = {QStringLiteral(" "), QStringLiteral("PR0000102")};
    TemporaryReceiptsOfNow();
    // Values an earlier computerized receipt left: a manual receipt carries none of them.
    in.receiptTIN = QStringLiteral("123-456");
    in.receiptBusiness = QStringLiteral("TRADING");
    in.receiptPWDID = QStringLiteral("PWD-1");
    db::StatementLog log;
    const ReceiptSaveResult r = Save(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    EXPECT_EQ(save.TransactionLevel(), 0);

    // In order: the print rows; the line row at the amount less the discount the "DI"
    // department books, its net value 0 (the net is the receipt line's); the discount given back; the discount row (no item, "Y"); no
    // withholding row; the receipt line (value 13 the reference list); the terminal row with
    // the manual counter at 2 and the other series as they were; the master (kind 1, value 17
    // the reference list, no TIN, its own cash 199.50 and change 300.50); the PR applied; the
    // tender read back; the reads of the save's own check.
    const QStringList expected = {
        "delete from BILLING..tbCashDumpOR where userid = '1001'",
        "billing..spCash_SaveOPDTrans_Slip 'DI', 'OR00001M', 'DC1 ', '0', 'D', 'DELA CRUZ, JUAN S.', '450', '1001', "
        "'12/12/2026', '4050', '0','S1','C', 'N','N', 0, 0, 'False'",
        "billing..spCash_SaveOPDTrans_Slip 'DI', 'OR00001M', '', '0', 'D', 'DELA CRUZ, JUAN S.', '50', '1001', "
        "'12/12/2026', '0', '0','S1','C', 'Y','N', 0, 0, 'False'",
        "billing..spCash_SaveOPDTrans_Slip 'FD', 'OR00001M', '', '0', 'D', 'DELA CRUZ, JUAN S.', '-50', '1001', "
        "'12/12/2026', '0', '0','S1','C', 'Y','N', 0, 0, 'False'",
        "BILLING..spCash_SaveChargeSlips4 'OR00001M', 'S1', 'DI', 'DC1 ', 500.00, 'FD', 10, 50.00, 450.00, '4050', "
        "'PO0000001', '1001', 'DIETARY CONSULTATION', 'FD-FAMILY DISCOUNT', 'D', '', '', '', 'DI', 0, 0, 0 ",
        "billing..spCash_UpdateReceipt3 '1001','1','5000','1','A','PO0000001','1','Maria S. Dela Cruz','', ' 1', "
        "' 0', '2', 'M', '1','V', ''",
        "billing..spCash_SaveOR_Master'OR00001M', '12/12/2026', '450', '199.5', '', '', '0', '', '0', '1001', '', '', "
        "'DELA CRUZ, JUAN S.', 'O', 'C','S1', '1','PO0000001','1', '1001', 'DIETARY CONSULTATION', 'DI', "
        "'12/12/2026', '', '', '12/12/2026', '0', '500', '300.5', '1', '', '', ''",
        "Billing..spCash_CancelPR 'PR0000102', '1001', 'OR00001M'",
        // The tender as the PR's cash joined it, read back for the printout.
        "select isnull(CashAmount, 0) as CashAmount, isnull(CheckAmount, 0) as CheckAmount, isnull(CardAmount, 0) as "
        "CardAmount, isnull(CashTendered, 0) as CashTendered, isnull(CheckNum, '') as CheckNum, isnull(Bank, '') as "
        "Bank, isnull(Card, '') as Card, isnull(ApprovalNum, '') as ApprovalNum from Billing..tbCashORMaster where "
        "RefNum = 'OR00001M'",
        // The save's own check reads the receipt back before the commit.
        "select isnull(Amount,0) as Amount, isnull(CashAmount,0) as CashAmount, isnull(CheckAmount,0) as CheckAmount, "
        "isnull(CardAmount,0) as CardAmount, isnull(CashTendered,0) as CashTendered, isnull(ChangeAmount,0) as "
        "ChangeAmount from Billing..tbCashORMaster where RefNum = 'OR00001M'",
        "select isnull(NetAmount,0) as V from Billing..tbCashChargeSlips where RefNum = 'OR00001M'",
        "select isnull(Reference,'') as Reference, isnull(Amount,0) as Amount, isnull(DiscountAmount,0) as "
        "DiscountAmount, isnull(NetAmount,0) as NetAmount from Billing..tbCashChargeSlips where RefNum = 'OR00001M' "
        "order by LineID",
        "select isnull(Amount,0) as V from Billing..tbCashCardMaster where RefNum = 'OR00001M'",
    };
    EXPECT_EQ(log.Texts(), expected) << log.Texts().join(QLatin1Char('\n')).toStdString();

    db::Recordset m = session::Current().Db.Execute(QStringLiteral(
        "select Amount, CashTendered, ChangeAmount, PaymentFor, Particulars, ReceiptKind, isnull(TIN, '') as TIN "
        "from billing..tbCashORMaster where RefNum = 'OR00001M'"));
    ASSERT_FALSE(m.Eof());
    // On file: the cash tendered 500.00, what the drawer took (the PR's 250.50 was tendered on the
    // PR); the change the receipt's own, 500.00 - 199.50.
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("Amount")).Number(), 450);
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("CashTendered")).Number(), 500);
    EXPECT_DOUBLE_EQ(m.Fields(QStringLiteral("ChangeAmount")).Number(), 300.50);
    EXPECT_EQ(m.Fields(QStringLiteral("PaymentFor")).Text(), "S1");
    EXPECT_EQ(m.Fields(QStringLiteral("Particulars")).Text(), "DIETARY CONSULTATION");
    EXPECT_EQ(m.Fields(QStringLiteral("ReceiptKind")).Text(), "1");
    EXPECT_EQ(m.Fields(QStringLiteral("TIN")).Text(), "");
    m.Close();
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR00001M")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashOPDTransSlip where RefNum = 'OR00001M'")), "450");
    EXPECT_EQ(TerminalManual(), "2");
    EXPECT_DOUBLE_EQ(r.terminal.NextManualORNumber, 2);
    EXPECT_DOUBLE_EQ(r.terminal.NextPRNumber, 1);
    EXPECT_EQ(PrStatuses(), "PR0000101:,PR0000102:P");
    EXPECT_EQ(Column(QStringLiteral("select PRNumber + '|' + RefNum from billing..tbCashCancelledPR order by PRNumber")),
              "PR0000102|OR00001M");

    ASSERT_EQ(r.receipts.size(), 1u);
    // The receipt as saved: cash 450.00 (its own 199.50 and the PR's 250.50 carried), tendered
    // 500.00, change 300.50; the paper shows the PR apart from the cash.
    EXPECT_EQ(r.receipts.front().cashAmount, rt::Currency::FromCents(45000));
    EXPECT_EQ(r.receipts.front().carriedCash, rt::Currency::FromCents(25050));
    EXPECT_EQ(r.receipts.front().cashTendered, rt::Currency::FromCents(50000));
    EXPECT_EQ(r.receipts.front().change, rt::Currency::FromCents(30050));
    const entry::SavedReceipt& saved = r.receipts.front();
    ASSERT_EQ(saved.printLines.size(), 2u);
    EXPECT_EQ(saved.printLines[0].reference, "S1");
    EXPECT_EQ(saved.printLines[0].amount, rt::Currency::FromCents(50000));
    EXPECT_EQ(saved.printLines[1].itemCode, "D");
    EXPECT_EQ(saved.printLines[1].amount, -rt::Currency::FromCents(5000));
}

TEST_F(ManualSaveTest, BillAndFeeLinesPrintWhatIsPosted) {
    db::Connection save = demo_.Open();
    // An out-patient's bill with a negative discount and a doctor's fee on it.
    entry::ReceiptSaveInput in = ManualReceipt(QStringLiteral("OPD-BILL"), QStringLiteral("1,500.00"));
    in.idNum = QStringLiteral("000103B");
    PaymentLine bill = AmountLine(QStringLiteral("HB"), "PY", "HOSPITAL BILL", 100000);
    bill.DiscAmount = -rt::Currency::FromCents(2000);
    PaymentLine fee = AmountLine(QStringLiteral("MD0002"), "FP", "DR. SANTOS", 50000);
    fee.ItemID = QStringLiteral("D002");
    in.lines = {bill, fee};
    const ReceiptSaveResult r = Save(in, save);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    ASSERT_EQ(r.receipts.front().printLines.size(), 2u);
    // The bill is posted at 1,000.00 (no discount row) and printed so.
    EXPECT_EQ(Column(QStringLiteral("select cast(Amount as text) from billing..tbCashPaymentDiscount where RefNum = "
                                    "'OR00001M' order by PaymentDiscountID")),
              "1000.0,500.0");
    EXPECT_EQ(r.receipts.front().printLines[0].amount, rt::Currency::FromCents(100000));
    EXPECT_EQ(r.receipts.front().printLines[1].itemCode, "8");
    EXPECT_EQ(r.receipts.front().printLines[1].reference, "FPD002");

    // The OR's hospital-bill routine prints the same line as it posts it too, its fee line
    // under its reference.
    entry::ReceiptSaveInput orIn = AssessmentReceipt();
    orIn.paymentCodeText = QStringLiteral("OPD-BILL");
    orIn.idNum = QStringLiteral("000103B");
    orIn.items.clear();
    orIn.lines = {bill, fee};
    orIn.totalAmount = orIn.cashAmount = rt::ReadBox(QStringLiteral("1,500.00"));
    orIn.cashTendered = rt::BoxAmount();
    const ReceiptSaveResult o = entry::SaveOfficialReceipt(orIn, save, session::Current().Db, {});
    ASSERT_EQ(o.status, ReceiptSaveResult::Saved) << o.error.Description.toStdString() << o.refusal.toStdString();
    EXPECT_EQ(o.receipts.front().printLines[0].amount, rt::Currency::FromCents(100000));
    EXPECT_EQ(o.receipts.front().printLines[1].reference, "MD0002");
}

TEST_F(ManualSaveTest, ACompanyPaymentOf25LinesIsThreeReceiptsInOneTransaction) {
    // OR00002M is on file already: the second receipt takes OR00003M, the third OR00004M.
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashORMaster (RefNum, UserID, Amount) values ('OR00002M', '1001', 0)"));
    entry::ReceiptSaveInput in = ManualReceipt(QStringLiteral("COMPANY PAYMENT"), QStringLiteral("3,250.00"));
    in.idNum = QStringLiteral("C001");
    in.payor = QStringLiteral("ACME CORPORATION");
    in.room = QStringLiteral("LAST-ROOM");
    in.patientHospnum = QStringLiteral("LAST-HN");
    // 25 lines of 100.00 to 340.00, two patients in turn; line 12 has no amount (it is not
    // posted and takes no place on a receipt); paid 2,000.00 by check, the rest in cash,
    // 5,000.00 tendered.
    rt::Currency total;
    const char* patients[] = {"24001", "000102B"};
    for (int i = 0; i < 25; ++i) {
        PaymentLine l = AmountLine(QString::fromLatin1(patients[i % 2]), "HB", "HOSPITAL BILL", i == 11 ? 0 : 10000 + 1000 * i);
        in.lines.push_back(l);
        total += l.Net;
    }
    in.totalAmount = rt::ReadBox(total.Text());
    in.checkAmount = rt::ReadBox(QStringLiteral("2,000.00"));
    in.checkNumber = QStringLiteral("CHK-77");
    // PR0000101 pays 500.00 of it in cash: the cash taken is the rest, less the check.
    in.cashAmount = rt::ReadBox((total - rt::Currency::FromCents(200000) - rt::Currency::FromCents(50000)).Text());
    in.cashTendered = rt::ReadBox(QStringLiteral("5,000.00"));
    in.card = QString();
    in.temporaryReceipts = {QStringLiteral("PR0000101")};
    TemporaryReceiptsOfNow();

    db::Connection save = demo_.Open();
    QStringList reported;
    const ReceiptSaveResult r = Save(in, save, &reported);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    EXPECT_EQ(reported, QStringList{QStringLiteral("OR00002M was already used by 1001")});

    ASSERT_EQ(r.receipts.size(), 3u);
    EXPECT_EQ(r.receipts[0].number, "OR00001M");
    EXPECT_EQ(r.receipts[1].number, "OR00003M");
    EXPECT_EQ(r.receipts[2].number, "OR00004M");
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR00001M")), 10);
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR00003M")), 10);
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR00004M")), 4);
    EXPECT_DOUBLE_EQ(r.terminal.NextManualORNumber, 5);
    EXPECT_EQ(TerminalManual(), "5");
    // The tender adds up to the payment: check first on the first receipt, then cash.
    rt::Currency cash, check, tendered, net;
    for (const entry::SavedReceipt& s : r.receipts) {
        cash += s.cashAmount;
        check += s.checkAmount;
        tendered += s.cashTendered;
        net += s.netTotal;
        EXPECT_EQ(s.cashAmount + s.checkAmount + s.cardAmount, s.netTotal) << s.number.toStdString();
    }
    EXPECT_EQ(net, total);
    EXPECT_EQ(cash + check, total);
    EXPECT_EQ(check, rt::Currency::FromCents(200000));
    // The 5,000.00 tendered (the PR's 500.00 was tendered on the PR); the change is 5,000.00 less
    // the cash taken on the receipts (the total less the check and the PR), on the receipt that
    // took the last of the cash; a receipt with no cash of its own has no tendered and no change.
    EXPECT_EQ(tendered, rt::Currency::FromCents(500000));
    rt::Currency change;
    for (const entry::SavedReceipt& s : r.receipts) {
        change += s.change;
        if (s.cashAmount == s.carriedCash)
            EXPECT_EQ(s.cashTendered + s.change, rt::Currency()) << s.number.toStdString();
    }
    EXPECT_EQ(change,
              rt::Currency::FromCents(500000) - (total - rt::Currency::FromCents(200000) - rt::Currency::FromCents(50000)));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(Amount) as text) from billing..tbCashORMaster where RefNum in "
                                    "('OR00001M', 'OR00003M', 'OR00004M')")),
              QString::number(total.ToDouble(), 'f', 1));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(CashAmount + CheckAmount) as text) from billing..tbCashORMaster "
                                    "where RefNum in ('OR00001M', 'OR00003M', 'OR00004M')")),
              QString::number(total.ToDouble(), 'f', 1));
    // The master's reference list is its own lines'; only the last cancels the PR.
    EXPECT_EQ(Scalar(QStringLiteral("select Particulars from billing..tbCashORMaster where RefNum = 'OR00004M'")),
              "000102B;24001;000102B;24001;");
    EXPECT_EQ(Scalar(QStringLiteral("select RefNum from billing..tbCashCancelledPR where PRNumber = 'PR0000101'")),
              "OR00004M");
    // Each line's rows are its own patient's.
    EXPECT_EQ(Column(QStringLiteral("select distinct PayorID + '|' + RoomID + '|' + Hospnum from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'OR00003M' and EntryType = 'AR' "
                                    "order by PayorID")),
              "000102B|OPD-1|000102,24001|301|000101");
}

TEST_F(ManualSaveTest, AFailureInTheThirdReceiptLeavesNone) {
    entry::ReceiptSaveInput in = ManualReceipt(QStringLiteral("COMPANY PAYMENT"), QStringLiteral("2,500.00"));
    in.idNum = QStringLiteral("C001");
    for (int i = 0; i < 25; ++i) in.lines.push_back(AmountLine(QStringLiteral("24001"), "HB", "HOSPITAL BILL", 10000));
    in.temporaryReceipts = {QStringLiteral("PR0000101")};
    TemporaryReceiptsOfNow();
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger refuse before insert on tbCashORMaster when "
                                                     "new.RefNum = 'OR00003M' begin select raise(abort, 'refused "
                                                     "here'); end;"));
    db::Connection save = demo_.Open();
    const ReceiptSaveResult r = Save(in, save);
    EXPECT_EQ(r.status, ReceiptSaveResult::Failed);
    EXPECT_TRUE(r.error.Description.contains(QStringLiteral("refused here")));
    EXPECT_TRUE(r.receipts.empty());
    EXPECT_EQ(save.TransactionLevel(), 0);
    EXPECT_DOUBLE_EQ(r.terminal.NextManualORNumber, 1);
    for (const char* number : {"OR00001M", "OR00002M", "OR00003M"})
        for (const char* table : {"tbCashORMaster", "tbCashChargeSlips", "tbCashPaymentDiscount"})
            EXPECT_EQ(Rows(QString::fromLatin1(table), QString::fromLatin1(number)), 0) << number << " " << table;
    EXPECT_EQ(PrStatuses(), "PR0000101:,PR0000102:");
}

TEST_F(ManualSaveTest, AFailureAtAnyWriteLeavesNothingAndTheCountersAsTheyWere) {
    db::Connection save = demo_.Open();
    session::Current().Db.Execute(QStringLiteral(
        "billing..spCash_UpdateReceipt3 '1001','1','5000','1','A','PO0000001','1','Maria','', ' 1', ' 1', '1', "
        "'M', '1','V', ''"));
    session::Current().Db.Execute(
        QStringLiteral("insert into billing..tbCashDumpOR (UserID, ReceiptNo) values ('1001', 'OR000009A')"));
    entry::ReceiptSaveInput in = TypedCashReceipt();
    // 199.50 by card, the rest (250.50) paid by PR0000102.
    in.cardAmount = rt::ReadBox(QStringLiteral("199.50"));
    in.cashAmount = rt::BoxAmount();
    in.cashTendered = rt::BoxAmount();  // the card pays all: no cash handed over
    in.card = QStringLiteral("VISA");
    in.temporaryReceipts = {QStringLiteral("PR0000102")};
    TemporaryReceiptsOfNow();
    const char* triggers[] = {
        "before delete on tbCashDumpOR",      "before insert on tbCashOPDTransSlip",
        "before insert on tbCashChargeSlips", "before update on tbCashReceiptTerminal",
        "before insert on tbCashORMaster",    "before insert on tbCashCancelledPR when new.PRNumber = 'PR0000102'",
        "before insert on tbCashCardMaster",
    };
    for (const char* trigger : triggers) {
        RawSql(QStringLiteral("billing"),
               QStringLiteral("create trigger refuse %1 begin select raise(abort, 'refused here'); end;")
                   .arg(QString::fromLatin1(trigger)));
        const ReceiptSaveResult r = Save(in, save);
        EXPECT_EQ(r.status, ReceiptSaveResult::Failed) << trigger;
        EXPECT_TRUE(r.error.Description.contains(QStringLiteral("refused here"))) << trigger;
        EXPECT_EQ(save.TransactionLevel(), 0) << trigger;
        EXPECT_DOUBLE_EQ(r.terminal.NextManualORNumber, 1) << trigger;
        EXPECT_TRUE(r.receipts.empty()) << trigger;
        for (const char* table : {"tbCashORMaster", "tbCashChargeSlips", "tbCashOPDTransSlip", "tbCashCardMaster"})
            EXPECT_EQ(Rows(QString::fromLatin1(table), QStringLiteral("OR00001M")), 0) << trigger << " " << table;
        EXPECT_EQ(TerminalManual(), "1") << trigger;
        EXPECT_EQ(PrStatuses(), "PR0000101:,PR0000102:") << trigger;
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledPR")), "0") << trigger;
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDumpOR where UserID = '1001'")), "1")
            << trigger;
        RawSql(QStringLiteral("billing"), QStringLiteral("drop trigger refuse;"));
    }
    // A temporary receipt applied elsewhere already is refused by its cancellation: nothing stays.
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashCancelledPR (PRNumber, RefNum, UserID) values ('PR0000102', 'OR000777A', '1001')"));
    ReceiptSaveResult r = Save(in, save);
    EXPECT_EQ(r.status, ReceiptSaveResult::Failed);
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR00001M")), 0);
    EXPECT_EQ(PrStatuses(), "PR0000101:,PR0000102:");
    session::Current().Db.Execute(QStringLiteral("delete from billing..tbCashCancelledPR"));

    r = Save(in, save);
    EXPECT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("tbCashCardMaster"), QStringLiteral("OR00001M")), 1);
    EXPECT_EQ(TerminalManual(), "2");
    EXPECT_EQ(PrStatuses(), "PR0000101:,PR0000102:P");
}

TEST_F(ManualSaveTest, EntriesTheSaveCannotTakeAreRefusedBeforeAnythingIsSent) {
    db::Connection save = demo_.Open();
    entry::ReceiptSaveInput empty = ManualReceipt(QStringLiteral("CASH TRANS"), QStringLiteral("0"));
    empty.lines = {AmountLine(QStringLiteral("S1"), "DI", "DIETARY CONSULTATION", 0), PaymentLine{}};
    entry::ReceiptSaveInput none = ManualReceipt(QStringLiteral("CASH TRANS"), QString());
    entry::ReceiptSaveInput discountedDeposit = ManualReceipt(QStringLiteral("DEPOSIT"), QStringLiteral("900.00"));
    {
        PaymentLine l = AmountLine(QString(), "", "DEPOSIT", 100000);
        l.DiscAmount = rt::Currency::FromCents(10000);
        l.Net = rt::Currency::FromCents(90000);
        discountedDeposit.lines = {l};
    }
    struct Case {
        const char* what;
        entry::ReceiptSaveInput in;
        const char* message;
    } const cases[] = {
        {"lines of no amount", empty, "no amount"},
        {"no lines", none, "no amount"},
        {"discounted deposit", discountedDeposit, "cannot take"},
    };
    for (const Case& c : cases) {
        db::StatementLog log;
        const ReceiptSaveResult r = Save(c.in, save);
        EXPECT_EQ(r.status, ReceiptSaveResult::Refused) << c.what;
        EXPECT_TRUE(r.refusal.contains(QString::fromLatin1(c.message))) << c.what << ": " << r.refusal.toStdString();
        EXPECT_TRUE(log.Texts().isEmpty()) << c.what;
        EXPECT_DOUBLE_EQ(r.terminal.NextManualORNumber, 1) << c.what;
    }
}

}  // namespace
