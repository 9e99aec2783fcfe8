// The over-deposit refund posted as an auditor reads it back: one receipt of its own (the
// master, the hospital refund "DO" negative, one "PO" row per doctor's fee), the exact texts
// sent, negative in the day's cashier's report (rendered and checked against the rows), the
// patient's bill moved by the refund and the fees, the OR window's over-deposit PF check
// finding it; all written or nothing, with a failure forced at each write; every refusal; its
// rows on a collection day apart from the clock's.

#include "CorrectionsFixture.h"

#include "corrections/CashierSeries.h"
#include "corrections/OverDepositRefund.h"
#include "entry/common/save/SaveChecks.h"
#include "entry/common/screen/EntryLookups.h"
#include "platform/db/StatementLog.h"
#include "platform/runtime/Clock.h"

using corrections::OverDepositRefund;
using corrections::OverDepositRefundInput;

namespace {

// Pairs one acceptable refund with one matching posting context, so a test changes a single field
// of either and knows that field caused the outcome. The bill is read back through the command the
// class under test supplies, not through a query written here.
class OverDepositRefundTest : public CorrectionsTest {
protected:
    // Admission 24005 (a credit balance of 8,500.00): a refund of 1,000.00 with the fees of two
    // doctors on lines 2 and 5.
    static OverDepositRefundInput Refund(const QString& number = QStringLiteral("OR900547A")) {
        // The fees, 300 and 200, stay below the 1,000 refund, so the receipt nets to -1000 + 300 +
        // 200 = -500. The amounts are texts as typed, with and without a comma or decimals, to
        // exercise the reading of them.
        OverDepositRefundInput in;
        in.receiptNumber = number;
        in.paymentCode = QStringLiteral("I");
        in.idNum = QStringLiteral("24005");
        in.payor = QStringLiteral("TAN, WILLIAM");
        in.hospitalRefund = QStringLiteral("1,000");
        in.lines.resize(OverDepositRefund::kLines);
        in.lines[1] = {QStringLiteral("D001"), QStringLiteral("300"), QStringLiteral("10")};
        in.lines[4] = {QStringLiteral("D003"), QStringLiteral("200.00"), QStringLiteral("10")};
        in.lines[7] = {QStringLiteral("D004"), QString(), QStringLiteral("0")};  // a doctor without an amount: no row
        return in;
    }
    // The values of a posting that are not typed in the refund itself. The collection date is a
    // field of its own, apart from the clock, and one test below moves it without moving the
    // clock.
    static corrections::RefundContext Context() {
        corrections::RefundContext c;
        c.employeeCode = QStringLiteral("1001");
        c.collectionDate = DemoDay();
        c.site = session::Current().site;
        c.shiftNum = QStringLiteral("1");
        c.principalOR = QStringLiteral("PO0000001");
        c.batchNo = QStringLiteral("1");
        c.terminal = corrections::SessionTerminal(QStringLiteral("1001"));
        return c;
    }
    // The patient's bill as a signed amount: below zero is a credit balance, above zero is owed.
    // No row reads as 0, the same as a settled bill, so expect a non-zero figure where the bill
    // must exist.
    static double Bill(const QString& id = QStringLiteral("24005")) {
        db::Recordset rs = session::Current().Db.Execute(OverDepositRefund::BillCommand(id));
        const double v = rs.Eof() ? 0 : rs.Number(QStringLiteral("Total Hospital Bill"));
        rs.Close();
        return v;
    }
    static QString Today() { return DemoDayText(); }
};

// One posting is followed from the statements sent, through the rows and the report, to the
// receipt window's check. The parts build on each other: the later ones read the rows of the first
// post, and the last one needs its number to be in use.
TEST_F(OverDepositRefundTest, ARefundWithTwoDoctorsFeesIsOneReceiptNegativeInTheDaysCollection) {
    EXPECT_DOUBLE_EQ(Bill(), -8500);
    // Taken before the posting, so the later check measures the change of the day's sum and does
    // not depend on what other receipts the demo day holds.
    const double cashBefore = TodaysSum("CashAmount");
    // The posting gets a connection of its own, kept in a variable so its transaction level can be
    // read afterwards and the same connection used for the second attempt.
    db::Connection own = demo_.Open();
    db::StatementLog log;
    const corrections::CorrectionOutcome out = OverDepositRefund::Post(Refund(), Context(), own);
    // Everything below reads the rows of a committed receipt, so the test stops here with the
    // error's text if the posting was refused.
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    // Level 0 means the posting ended the transaction it began; one left open would carry over
    // into the next use of this connection.
    EXPECT_EQ(own.TransactionLevel(), 0);

    // The texts sent, in order: the master, the hospital refund, the fees of lines 2 and 5.
    const QStringList sent = log.Texts().filter(QRegularExpression(QStringLiteral("spCash_Save(OR_Master|Payment_Discount)")));
    ASSERT_EQ(sent.size(), 4) << sent.join(QLatin1Char('\n')).toStdString();
    // The master carries the net amount twice, -1000 + 300 + 200 = -500. The comparison is exact
    // down to the missing blank between the procedure's name and its first value.
    EXPECT_EQ(sent[0], QStringLiteral("billing..spCash_SaveOR_Master'OR900547A', '") + Today() +
                           QStringLiteral("', '-500', '-500', '', '', '0', '', '0', '1001', '24005', '', 'TAN, WILLIAM', "
                                          "'I', 'I','OVER DEPOSIT REFUND', '1','PO0000001','1', '1001', "
                                          "'OVER DEPOSIT REFUND', 'DO', '', '', '', '', '0', '0', '0', '0', '', '', ''"));
    // The stretch shared by the payment rows, from the end of the receipt number up to the tax,
    // which is the first value after it that differs between a refund row and a fee row.
    const QString tail = QStringLiteral("', '', '',  1.00, '', 0.00, 'I', '', '24005', 'N', 'N', ");
    // The refund row is the negative one: -1000 with 'C' and 'DO', no doctor and a tax of 0. The
    // typed "1,000" is sent without its comma.
    EXPECT_EQ(sent[1], QStringLiteral("billing..spCash_SavePayment_Discount 'TAN, WILLIAM', '', '', '-1000', '1001', 'C', "
                                      "'', '', '', '', '") +
                           Today() + QStringLiteral("', '24005', 'DO', '', 'I', 'OR900547A") + tail +
                           QStringLiteral("'0', '', '','','','False'"));
    // A fee row is positive, with 'P', 'PO', the doctor's code and the line's tax of 10. Its sign
    // is what lowers the amount paid out from 1,000 to 500.
    EXPECT_EQ(sent[2], QStringLiteral("billing..spCash_SavePayment_Discount 'TAN, WILLIAM', '', '', '300', '1001', 'P', "
                                      "'', '', '', '', '") +
                           Today() + QStringLiteral("', '24005', 'PO', 'D001', 'I', 'OR900547A") + tail +
                           QStringLiteral("'10', '', '','','','False'"));
    // The second fee is checked only where it differs from the first; the typed "200.00" goes out
    // as 200.
    EXPECT_TRUE(sent[3].contains(QStringLiteral("'200', '1001', 'P'"))) << sent[3].toStdString();
    EXPECT_TRUE(sent[3].contains(QStringLiteral("'PO', 'D003'"))) << sent[3].toStdString();

    // The master is the sum of its rows.
    EXPECT_EQ(Column(QStringLiteral("select cast(Amount as varchar) + '|' + TransCode + '|' + PrintType + '|' + PaymentFor "
                                    "from billing..tbCashORMaster where RefNum = 'OR900547A'")),
              QStringLiteral("-500.0|DO|I|OVER DEPOSIT REFUND"));
    // Adding the rows gives -1000 + 300 + 200 = -500, the same figure the master holds; a fee
    // written with the wrong sign would break this.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashPaymentDiscount where RefNum = 'OR900547A'")),
              QStringLiteral("-500"));
    // The bill: the refund takes 1,000.00 off the credits, the fees pay 500.00 of the doctors'.
    EXPECT_EQ(Column(QStringLiteral("select RevenueID + '|' + DRCR + '|' + ItemID + '|' + cast(Amount as varchar) from "
                                    "billing..tbBillDailyBill where RefNum = 'OR900547A' order by LineID")),
              QStringLiteral("DO|C||-1000.0,PO|P|D001|300.0,PO|P|D003|200.0"));
    // From -8,500, the refund lifts the bill by 1,000 to -7,500 and the fees lower it by 500 to
    // -8,000, so the patient keeps 8,000.00 of credit.
    EXPECT_DOUBLE_EQ(Bill(), -8000);

    // The day's cashier's report: the refund negative, the total the rows'.
    const QString cashier = CashierReport();
    // The report shows the receipt once with its net amount, not the 1,000.00 refund and the fees
    // apart.
    EXPECT_FALSE(LineWith(cashier, {QStringLiteral("OR900547A"), QStringLiteral("-500.00")}).isEmpty()) << cashier.toStdString();
    // The day's cash falls by the net 500, because the two fees offset half of the refund.
    EXPECT_DOUBLE_EQ(TodaysSum("CashAmount"), cashBefore - 500);
    // The report's first total is compared with the sum of the rows, so a report that left the
    // negative receipt out of its total would fail here even with its line printed.
    EXPECT_DOUBLE_EQ(Amounts(LineWith(cashier, {QStringLiteral("Totals")})).front(), TodaysSum("CashAmount"))
        << cashier.toStdString();

    // The OR window's over-deposit PF check finds the fees and takes the refund's receipt.
    db::Connection db = session::Current().Db;
    // The lookup goes by patient: 24005 now has the fee rows just posted, while 24004 has none and
    // shows that the answer is not simply true for everyone.
    EXPECT_TRUE(entry::shared::HasOverDepositRefundLine(db, QStringLiteral("24005")));
    EXPECT_FALSE(entry::shared::HasOverDepositRefundLine(db, QStringLiteral("24004")));
    session::Site site = session::Current().site;
    // Set on a local object, so the site held by the session keeps its own value for the rest of
    // the test.
    site.isAllowPORefNum = true;
    entry::SaveCheckInput check;
    check.totalAmount = QStringLiteral("2,000.00");
    check.paymentCodeText = QStringLiteral("IN PATIENT BILL");
    check.idNum = QStringLiteral("24005");
    check.payor = QStringLiteral("TAN, WILLIAM");
    // A single payment line of 2,000, equal to the total amount above, so the input agrees with
    // itself.
    entry::PaymentLine fee;
    fee.Code = QStringLiteral("FP");
    fee.Amount = rt::Currency::FromDouble(2000);
    check.paymentLines = {fee};
    // The three lookups run against the rows just posted, while the two boxes are answered by the
    // test. The result therefore depends on what the refund really wrote.
    entry::SaveCheckServices sv;
    sv.HasOverDepositRefundLine = [&](const QString& id) { return entry::shared::HasOverDepositRefundLine(db, id); };
    sv.FindReceipt = [&](const QString& n) { return entry::shared::FindReceipt(db, n); };
    sv.FindReceiptByPORef = [&](const QString& n) { return entry::shared::FindReceiptByPORef(db, n); };
    QStringList asked;
    // Each prompt is recorded. A question beginning "Do you wish" is answered Yes, any other box
    // gets 1, so an unexpected message does not halt the check but can be found in the list
    // afterwards.
    sv.MsgBox = [&](const QString& prompt, int, const QString&) {
        asked << prompt;
        return prompt.startsWith(QLatin1String("Do you wish")) ? entry::box::Yes : 1;
    };
    // The number typed by the cashier is the refund's own receipt, which the lookups must find on
    // file.
    sv.InputBox = [](const QString&) { return QStringLiteral("OR900547A"); };
    const entry::SaveCheckResult r = entry::RunSaveChecks(check, site, sv);
    // The optional must hold a value before the next line dereferences it.
    ASSERT_TRUE(r.overDepositPFReceipt.has_value());
    EXPECT_EQ(*r.overDepositPFReceipt, QStringLiteral("OR900547A"));
    EXPECT_EQ(asked.value(0), QStringLiteral("Do you wish to add Over Deposit Refund PF to the Receipt?"));
    // The absence of this message shows that the typed number was found, not merely carried
    // through to the result.
    EXPECT_FALSE(asked.contains(QStringLiteral("The ORNumber does not exist!")));

    // The same number again is refused inside the posting, nothing more written.
    const corrections::CorrectionOutcome again = OverDepositRefund::Post(Refund(), Context(), own);
    // The input and context are unchanged from the accepted post, so the number now on file is
    // what makes the difference.
    EXPECT_FALSE(again.committed);
    EXPECT_EQ(again.error.Description, QStringLiteral("OR900547A was already used."));
    // Still the one refund row and two fee rows of the first post; a second set would make it 6.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashPaymentDiscount where RefNum = 'OR900547A'")),
              QStringLiteral("3"));
}

// At the next day's collection (the clock still on the demo's day) the refund's bill lines are
// dated on that day, as its payment rows are (they were dated by the clock).
TEST_F(OverDepositRefundTest, ARefundOnACollectionDayApartFromTheClockDatesItsBillLinesOnThatDay) {
    // If the clock already stood on another day, a bill line dated by the clock could pass for one
    // dated by the collection, so the starting point is asserted first.
    ASSERT_EQ(rt::Today(), DemoDay());
    corrections::RefundContext c = Context();
    c.collectionDate = DemoDay().addDays(1);
    const corrections::CorrectionOutcome out = OverDepositRefund::Post(Refund(), c, demo_.Open());
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    // Style 101 of the queries below gives month, day and year in this same form, so the dates can
    // be compared as text. Each %1 in the expected lists is replaced by this one value.
    const QString n = c.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(Column(QStringLiteral("select RevenueID + ' ' + convert(varchar(10), TransDate, 101) from "
                                    "billing..tbBillDailyBill where RefNum = 'OR900547A' order by LineID")),
              QStringLiteral("DO %1,PO %1,PO %1").arg(n));
    // The payment rows are read in the same way as the bill lines, so the two tables must agree on
    // the day and on the order of refund first, fees after.
    EXPECT_EQ(Column(QStringLiteral("select Code + ' ' + convert(varchar(10), TransDate, 101) from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'OR900547A' order by PaymentDiscountID")),
              QStringLiteral("DO %1,PO %1,PO %1").arg(n));
}

// Each case makes one insert of the sequence fail, from the master to the last fee's bill line.
// The abort undoes only the failing statement, so the rows written before it vanish only if the
// posting rolls its transaction back.
TEST_F(OverDepositRefundTest, AFailureAtAnyWriteLeavesNoPartOfTheRefund) {
    struct Case {
        const char* write;
        const char* trigger;
    };
    // Each trigger's condition picks out its write by receipt number, code, revenue or doctor, so
    // the writes ahead of it go through. They share one name, which lets a single drop statement
    // serve them all.
    const Case cases[] = {
        {"the master", "create trigger failRefund before insert on tbCashORMaster when new.RefNum = 'OR900547A' "
                       "begin select raise(abort, 'disk full'); end;"},
        {"the hospital refund", "create trigger failRefund before insert on tbCashPaymentDiscount when new.Code = 'DO' "
                                "begin select raise(abort, 'disk full'); end;"},
        {"the hospital refund's bill line", "create trigger failRefund before insert on tbBillDailyBill when "
                                            "new.RevenueID = 'DO' begin select raise(abort, 'disk full'); end;"},
        {"the first fee", "create trigger failRefund before insert on tbCashPaymentDiscount when new.ItemID = 'D001' "
                          "begin select raise(abort, 'disk full'); end;"},
        {"the second fee", "create trigger failRefund before insert on tbCashPaymentDiscount when new.ItemID = 'D003' "
                           "begin select raise(abort, 'disk full'); end;"},
        {"the second fee's bill line", "create trigger failRefund before insert on tbBillDailyBill when new.ItemID = 'D003' "
                                       "begin select raise(abort, 'disk full'); end;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        RawSql(QStringLiteral("billing"), QString::fromLatin1(c.trigger));
        db::Connection own = demo_.Open();
        const corrections::CorrectionOutcome out = OverDepositRefund::Post(Refund(), Context(), own);
        EXPECT_FALSE(out.committed);
        // The database's own reason must reach the caller; it is searched for within the text,
        // which leaves room for words around it.
        EXPECT_TRUE(out.error.Description.contains(QStringLiteral("disk full"))) << out.error.Description.toStdString();
        EXPECT_EQ(own.TransactionLevel(), 0);
        // The three tables a refund writes its rows to. With the last case, everything but the
        // final bill line had been written before the failure.
        for (const char* table : {"tbCashORMaster", "tbCashPaymentDiscount", "tbBillDailyBill"})
            EXPECT_EQ(Rows(QString::fromLatin1(table), QStringLiteral("OR900547A")), 0) << table;
        EXPECT_DOUBLE_EQ(Bill(), -8500);
        own.Close();
        // The trigger must go before the next case, both because its name is used again and
        // because it would make the next posting fail at the wrong write.
        RawSql(QStringLiteral("billing"), QStringLiteral("drop trigger failRefund;"));
    }
}

// Each case spoils one field of an otherwise valid refund and expects one message. The first case
// changes nothing and expects an empty text, which shows that the other messages come from the
// change.
TEST_F(OverDepositRefundTest, EachCheckOfASaveRefusesWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void(OverDepositRefundInput&)> change;
        // An empty message stands for a refund that is accepted.
        QString message;
    };
    // The limits are tried close by: fees of 900 + 200 = 1,100 exceed the 1,000 refund, and
    // 8,500.01 is one centavo over the credit. A patient number of one blank counts as none,
    // "1,00" has a misplaced comma, and "3OO" is typed with letters.
    const std::vector<Case> cases = {
        {"valid", [](auto&) {}, QString()},
        {"no number", [](auto& in) { in.receiptNumber.clear(); }, QStringLiteral("Please type the OR Number of the refund.")},
        {"only the prefix", [](auto& in) { in.receiptNumber = QStringLiteral("OR"); },
         QStringLiteral("Please type the OR Number of the refund.")},
        {"no payment code", [](auto& in) { in.paymentCode.clear(); }, QStringLiteral("Please choose the Payment Code.")},
        {"no patient", [](auto& in) { in.idNum = QStringLiteral(" "); },
         QStringLiteral("Please select the patient whose over-deposit is refunded.")},
        {"no payor", [](auto& in) { in.payor.clear(); }, QStringLiteral("Please select the patient whose over-deposit is refunded.")},
        {"no refund", [](auto& in) { in.hospitalRefund.clear(); }, QStringLiteral("Please input the Total Hospital Refund.")},
        {"refund not a number", [](auto& in) { in.hospitalRefund = QStringLiteral("1,00"); },
         QStringLiteral("Amount entered is not a valid number.")},
        {"refund zero", [](auto& in) { in.hospitalRefund = QStringLiteral("0.00"); },
         QStringLiteral("Amount must not be equal or less than zero.")},
        {"fee without a doctor", [](auto& in) { in.lines[4].doctor.clear(); },
         QStringLiteral("Line 5: Please enter the doctor paid this professional fee.")},
        {"fee not a number", [](auto& in) { in.lines[1].amount = QStringLiteral("3OO"); },
         QStringLiteral("Line 2: Amount entered is not a valid number.")},
        {"fee negative", [](auto& in) { in.lines[1].amount = QStringLiteral("-300"); },
         QStringLiteral("Line 2: Amount must not be equal or less than zero.")},
        {"tax not a number", [](auto& in) { in.lines[1].tax = QStringLiteral("X"); },
         QStringLiteral("Line 2: Tax entered is not a valid number.")},
        {"fees above the refund", [](auto& in) { in.lines[1].amount = QStringLiteral("900"); },
         QStringLiteral("The Total PF Payment must not be more than the Hospital Refund.")},
        {"refund above the credit", [](auto& in) { in.hospitalRefund = QStringLiteral("8,500.01"); },
         QStringLiteral("The Hospital Refund is more than the credit balance of the patient's bill (8,500.00).")},
    };
    for (const Case& c : cases) {
        OverDepositRefundInput in = Refund();
        c.change(in);
        // The credit is handed to the check as 850000 cents, that is 8,500.00, so the limit does
        // not depend on the patient's bill on file.
        EXPECT_EQ(OverDepositRefund::Check(in, rt::Currency::FromCents(850000)).text, c.message) << c.name;
    }
    // A patient who owes the hospital has nothing to refund; the posting refuses it as well.
    EXPECT_EQ(OverDepositRefund::CreditBalance(QStringLiteral("1,250.50")), rt::Currency());
    // The sign is turned: a bill of -8,500.00 is a credit of 8,500.00, while a bill above zero
    // gives a credit of nothing instead of a negative one.
    EXPECT_EQ(OverDepositRefund::CreditBalance(QStringLiteral("-8,500.00")), rt::Currency::FromCents(850000));
    OverDepositRefundInput owing = Refund();
    owing.idNum = QStringLiteral("24004");
    // No balance is passed in here, so the 0.00 in the expected message is what the posting worked
    // out for this patient by itself.
    const corrections::CorrectionOutcome out = OverDepositRefund::Post(owing, Context(), demo_.Open());
    EXPECT_FALSE(out.committed);
    EXPECT_EQ(out.error.Description, QStringLiteral("The Hospital Refund is more than the credit balance of the patient's "
                                                    "bill (0.00)."));
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR900547A")), 0);
}

// The refund is an official receipt of the cashier's main series (letter A, counter at 5 in the
// session and on file): a number of another series is refused with nothing written; one at or
// beyond the counter moves it past the number, on the terminal row inside the posting; one the
// series already passed is taken (not on file) and moves nothing back.
TEST_F(OverDepositRefundTest, TheRefundTakesItsNumberFromTheCashiersSeries) {
    // Puts the counter on file at 5, in step with the session's counter that the loop starts from.
    session::Current().Db.Execute(QStringLiteral("update billing..tbCashReceiptTerminal set ORNumber = '5' where TerminalID = '1001'"));
    struct Case {
        const char* typed;
        const char* written;  // "" when refused
        const char* refusal;
        // The counter expected on file after the case, whether the number was taken or refused.
        int counterAfter;
    };
    // The order matters, as the counter runs on. OR5 is filled out to OR000005A and moves 5 to 6;
    // OR000009A jumps ahead and moves it to 10; OR3 becomes OR000003A, lies below 10 and leaves it
    // there. The two refused numbers leave it at 5.
    const Case cases[] = {
        {"OR900547B", "", "OR900547B is not a number of your OR series (OR, its digits and \"A\").", 5},
        {"PR0000101", "", "PR0000101 is not a number of your OR series (OR, its digits and \"A\").", 5},
        {"OR5", "OR000005A", "", 6},
        {"OR000009A", "OR000009A", "", 10},
        {"OR3", "OR000003A", "", 10},
    };
    int counter = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        corrections::RefundContext context = Context();
        // The session's counter follows the one on file, so a refusal can only come from the
        // number typed.
        context.terminal.NextORNumber = counter;
        OverDepositRefundInput in = Refund(QString::fromLatin1(c.typed));
        in.hospitalRefund = QStringLiteral("100");
        // With the fee lines emptied the master is the plain -100, and the three accepted refunds
        // together take only 300 of the patient's 8,500 credit.
        in.lines.assign(OverDepositRefund::kLines, {});
        const corrections::CorrectionOutcome out = OverDepositRefund::Post(in, context, demo_.Open());
        EXPECT_EQ(out.committed, *c.written != 0) << out.error.Description.toStdString();
        EXPECT_EQ(out.error.Description, QString::fromLatin1(c.refusal));
        if (*c.written)
            EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = '%1'")
                                 .arg(QLatin1String(c.written))),
                      QStringLiteral("-100"));
        EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'")),
                  QString::number(c.counterAfter));
        counter = c.counterAfter;
    }
}

// The readers and command builders are called directly here and nothing is posted, so amounts far
// above any patient's credit can be tried.
TEST_F(OverDepositRefundTest, TheWholeTextIsReadAsTheAmountAndTheNumberGetsItsPrefix) {
    struct Case {
        const char* text;
        // The amount in cents, or no value where the text must be refused as a number.
        std::optional<qint64> cents;
    };
    // Zero and negative amounts are read as numbers; refusing them is left to the check of the
    // refund, which has its own message. Refused here are a misplaced comma, trailing letters, a
    // third decimal, a lone sign, an exponent and an empty text.
    const Case cases[] = {
        {"1,000", 100000},      {"1000.5", 100050},    {" 12,345.67 ", 1234567}, {"-700", -70000}, {"0", 0},
        {"1,00", std::nullopt}, {"1000abc", std::nullopt}, {"10.555", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt},  {"1.000,50", std::nullopt},
        // the entry windows' largest amount, not beyond (these used to pass as doubles)
        {"9,999,999,999,999.99", 999999999999999}, {"99999999999999999", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<rt::Currency> read = OverDepositRefund::Amount(QString::fromLatin1(c.text));
        EXPECT_EQ(read.has_value(), c.cents.has_value()) << c.text;
        // The values are compared only when both exist; the line before has already reported a
        // mismatch between read and refused.
        if (read && c.cents) EXPECT_EQ(*read, rt::Currency::FromCents(*c.cents)) << c.text;
    }
    // The largest refund a box takes is written to the centavo: the refund's row as typed, the
    // master 9,999,999,999,999.99 less the fees' 500.00 (through a double the two were written
    // 9,999,999,999,999.9904 and 9,999,999,999,499.9904).
    OverDepositRefundInput large = Refund();
    // Doubles of this size lie about 0.002 apart, so they cannot hold .99 exactly. The master
    // shows the exact subtraction: 9,999,999,999,999.99 - 300 - 200 = 9,999,999,999,499.99.
    large.hospitalRefund = QStringLiteral("9,999,999,999,999.99");
    const QString refundRow = OverDepositRefund::RefundRowCommand(large, Context());
    EXPECT_TRUE(refundRow.contains(QStringLiteral("'-9999999999999.99', '1001', 'C'"))) << refundRow.toStdString();
    const QString master = OverDepositRefund::MasterCommand(large, Context());
    EXPECT_TRUE(master.contains(QStringLiteral("'-9999999999499.99', '-9999999999499.99'"))) << master.toStdString();
    EXPECT_EQ(OverDepositRefund::ReceiptNumber(QStringLiteral("123")), QStringLiteral("OR123"));
    // A number that already has letters in front keeps them, so a PR number is not turned into an
    // OR number here; the posting's series check is what refuses it.
    EXPECT_EQ(OverDepositRefund::ReceiptNumber(QStringLiteral("PR00045")), QStringLiteral("PR00045"));
    EXPECT_EQ(OverDepositRefund::ReceiptNumber(QStringLiteral("OR900547A")), QStringLiteral("OR900547A"));
    // An empty box stays empty and does not become a bare prefix.
    EXPECT_EQ(OverDepositRefund::ReceiptNumber(QString()), QString());
    // The fee total is the lines' own, an emptied line counting nothing.
    std::vector<corrections::RefundFeeLine> lines(3);
    lines[0].amount = QStringLiteral("1,200.50");
    lines[2].amount = QStringLiteral("99.5");
    // 1,200.50 + 99.50 = 1,300.00, or 130000 cents; the untouched middle line adds nothing.
    EXPECT_EQ(OverDepositRefund::FeeTotal(lines), rt::Currency::FromCents(130000));
}

}  // namespace
