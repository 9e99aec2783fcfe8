// Returns booked as a patient's deposit, read back as an auditor would: the credit memo's
// lines, one deposit per receipt under its "RP" number carrying the credit memo's number, all
// on the posting's own connection inside its one transaction; the patient's bill moves by the
// deposit; a second deposit of the same receipt and credit memo is refused; a failing deposit
// leaves nothing.

#include "CreditMemoFixture.h"

#include "platform/db/StatementLog.h"

using creditmemo::CreditMemoProcessing;
using creditmemo::Deposit;

namespace {

// Adds the two things these tests share: an input that books a return as patient 24005's deposit,
// and that patient's bill. The bill stands at -8500 on the demo rows, and each test expects it to
// fall by exactly the deposits booked.
class CreditMemoDepositTest : public CreditMemoTest {
protected:
    // Starts from the fixture's non-voucher input, then blanks the collector and the shift, so a
    // check that still asked for them would fail here. The number also decides the mode in Input:
    // one starting with "OR" is a receipt, while PH0000543 is not and goes the advise way.
    static creditmemo::CreditMemoInput DepositInput(const QString& number, std::vector<QStringList> rows) {
        creditmemo::CreditMemoInput in = Input(number, std::move(rows), false);
        in.collectorID.clear();
        in.collectorName.clear();
        in.shiftText.clear();
        in.shiftNumber.clear();
        // The patient must be the one Bill() reads by default; with another ID the bill assertions
        // would watch an account that the deposit never touches.
        in.deposit = {true, QStringLiteral("24005"), QStringLiteral("TAN, WILLIAM GO")};
        return in;
    }
    // The admission's total hospital bill (below zero: a credit balance).
    static double Bill(const QString& id = QStringLiteral("24005")) {
        // Runs on the session's connection, not on the one that posts, so a changed figure shows
        // that the deposit was committed and is visible to others.
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("billing..spCash_ComputeHospitalBill '") + id +
                                                         QStringLiteral("',''"));
        // No row reads as 0, which none of the expected balances equals, so a patient that is not
        // found fails the test instead of passing unnoticed.
        const double v = rs.Eof() ? 0 : rs.Number(QStringLiteral("Total Hospital Bill"));
        rs.Close();
        return v;
    }
};

// Follows one receipt through two posts. Four CEFU500 at 42.00 and twenty PARA500 at 5.00 make
// 168.00 + 100.00 = 268.00, taking the bill from -8500 to -8768; seven AMOX500 for 84.00 then take
// it to -8852.
TEST_F(CreditMemoDepositTest, AReturnIsBookedAsTheAdmittedPatientsDepositInsideThePostingsTransaction) {
    EXPECT_DOUBLE_EQ(Bill(), -8500);
    // Taken before anything is posted, because the cash total and the cashier's report are
    // compared with it further down: a deposit must leave both where they were.
    const double cashBefore = TodaysSum("CashAmount");
    const std::vector<QStringList> offered = OfferedRows(QStringLiteral("OR900541A"));
    ASSERT_EQ(offered.size(), 3u);
    const creditmemo::CreditMemoInput in =
        DepositInput(QStringLiteral("OR900541A"), {Returning(RowOf(offered, QStringLiteral("CEFU500")), 4, "168.00"),
                                                   Returning(RowOf(offered, QStringLiteral("PARA500")), 20, "100.00")});
    const auto posting = PostingOf(in);
    // No collector, no shift: the patient takes their place.
    EXPECT_FALSE(CreditMemoProcessing::Check(in, posting.rows, session::Current().Db, QStringLiteral("S")));
    EXPECT_TRUE(CreditMemoProcessing::OtherPatientReceipts(in, posting.rows).isEmpty());

    db::Connection own = demo_.Open();
    // Created after the connection is opened and just before the post, so that the first entry
    // logged is the posting's own begin.
    db::StatementLog log;
    const CreditMemoProcessing::Outcome out = CreditMemoProcessing::Post(posting, own);
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    EXPECT_EQ(out.document, QStringLiteral("CM871"));
    ASSERT_EQ(out.deposits.size(), 1u);
    EXPECT_EQ(out.deposits[0].number, QStringLiteral("RP900541A"));
    EXPECT_EQ(out.deposits[0].amount, rt::Currency::FromCents(26800));

    // The line commands end after the receipt number; the deposit names the credit memo.
    const QStringList lines = log.Texts().filter(QStringLiteral("spCash_ProcessCMAdvise"));
    // Two rows returned give two line commands but a single deposit. The '1' before the receipt
    // number is the posting's current shift, since the input's own shift was cleared.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(", 4, '") + Today() + QStringLiteral("', '1', 'OR900541A'")))
        << lines[0].toStdString();
    const QStringList deposits = log.Texts().filter(QStringLiteral("spCash_SavePayment_Discount"));
    ASSERT_EQ(deposits.size(), 1);
    // The whole command is compared because its arguments go by position: one blank too many would
    // shift the rest. The amount is the sum of both lines, 268, and CM871 is what ties the deposit
    // to its credit memo. The same text is sent again at the end of the test.
    EXPECT_EQ(deposits[0], QStringLiteral("billing..spCash_SavePayment_Discount 'TAN, WILLIAM GO', '', '', '268', '1001', "
                                          "'C', '', '', '', '', '") +
                               Today() +
                               QStringLiteral("', '24005', 'RP', '', 'I', 'RP900541A', '', '',  0.00, '', 0.00, '', '', "
                                              "'24005', 'N', 'N', '', '', '','CM871','','False'"));
    // Every statement of the run went to the posting's connection, between its begin and commit.
    const auto& entries = log.Entries();
    ASSERT_FALSE(entries.empty());
    // Begin first, commit last and one connection throughout mean that no statement of the post
    // could survive a rollback of the others. This is looked at before the test makes further
    // queries of its own.
    EXPECT_EQ(entries.front().kind, db::StatementLog::Entry::Begin);
    EXPECT_EQ(entries.back().kind, db::StatementLog::Entry::Commit);
    for (const auto& e : entries) EXPECT_EQ(e.connection, entries.front().connection) << e.text.toStdString();

    // The deposit row, the patient's bill line, and the bill moved by the deposit.
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + Code + '|' + cast(Amount as varchar) + '|' + Reserved30 + '|' + "
                                    "PayorID from billing..tbCashPaymentDiscount where Code = 'RP'")),
              QStringLiteral("RP900541A|RP|268.0|CM871|24005"));
    // The line is a credit (DRCR 'C'), which is why the balance goes further below zero. Its
    // ItemID holds the credit memo's number and its RefNum the deposit's.
    EXPECT_EQ(Column(QStringLiteral("select RevenueID + '|' + DRCR + '|' + cast(Amount as varchar) + '|' + ItemID from "
                                    "billing..tbBillDailyBill where RefNum = 'RP900541A'")),
              QStringLiteral("PP|C|268.0|CM871"));
    EXPECT_DOUBLE_EQ(Bill(), -8768);
    // The credit memo's header and the period report; no cash moved.
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + IDNum + '|' + cast(Amount as varchar) + '|' + "
                                    "isnull(CollectorID, '') from billing..tbCashCreditMemo where CMNumber = 'CM871'")),
              QStringLiteral("OR900541A|24005|268.0|"));
    const QString report = PeriodReport(QStringLiteral("CreditMemoReport.rpt"));
    EXPECT_FALSE(LineWith(report, {QStringLiteral("CM871"), QStringLiteral("OR900541A"), QStringLiteral("268.00")}).isEmpty())
        << report.toStdString();
    // The last amount on the report's TOTAL line is compared with the sum over the whole table.
    // That sum has no date filter, so credit memos on file outside the report's day would break
    // the match.
    const std::vector<double> totals = Amounts(LineWith(report, {QStringLiteral("TOTAL")}));
    ASSERT_FALSE(totals.empty()) << report.toStdString();
    EXPECT_DOUBLE_EQ(totals.back(), Scalar(QStringLiteral("select sum(Amount) from billing..tbCashCreditMemo")).toDouble());
    const QString cashier = CashierReport();
    EXPECT_DOUBLE_EQ(TodaysSum("CashAmount"), cashBefore);
    EXPECT_DOUBLE_EQ(Amounts(LineWith(cashier, {QStringLiteral("Totals")})).front(), cashBefore) << cashier.toStdString();

    // A second return against the same receipt: a second deposit under the same RP number,
    // told apart by its own credit memo.
    const CreditMemoProcessing::Outcome second = CreditMemoProcessing::Post(
        PostingOf(DepositInput(QStringLiteral("OR900541A"), {Returning(RowOf(offered, QStringLiteral("AMOX500")), 7, "84.00")})), own);
    // The rows offered before the first post can still be used here, since AMOX500 was not among
    // the items returned then.
    ASSERT_TRUE(second.committed) << second.error.Description.toStdString();
    EXPECT_EQ(second.document, QStringLiteral("CM872"));
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + Reserved30 + '|' + cast(Amount as varchar) from "
                                    "billing..tbCashPaymentDiscount where Code = 'RP' order by Reserved30")),
              QStringLiteral("RP900541A|CM871|268.0,RP900541A|CM872|84.0"));
    EXPECT_DOUBLE_EQ(Bill(), -8852);
    // The same deposit sent again for the same credit memo is refused.
    EXPECT_THROW(own.Execute(deposits[0]), db::DbError);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashPaymentDiscount where Code = 'RP'")),
              QStringLiteral("2"));
}

// The advise's rows are posted just as offered, without Returning(). Its lines go back to
// OR900541A (50.00) and OR900542A (150.00), so one credit memo, CM871, carries two deposits and
// the bill moves by 200.00 to -8700.
TEST_F(CreditMemoDepositTest, AnAdviseWhoseLinesComeFromTwoReceiptsBooksOneDepositPerReceipt) {
    const creditmemo::CreditMemoInput in = DepositInput(QStringLiteral("PH0000543"), OfferedRows(QStringLiteral("PH0000543")));
    ASSERT_EQ(in.rows.size(), 2u);
    const auto posting = PostingOf(in);
    // The plan is worked out from the input and the chosen rows before anything is posted; the
    // rows read back below show that the post books the same number of deposits.
    const std::vector<Deposit> planned = CreditMemoProcessing::Deposits(in, posting.rows);
    ASSERT_EQ(planned.size(), 2u);
    const CreditMemoProcessing::Outcome out = CreditMemoProcessing::Post(posting, demo_.Open());
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + Reserved30 + '|' + cast(Amount as varchar) from "
                                    "billing..tbCashPaymentDiscount where Code = 'RP' order by RefNum")),
              QStringLiteral("RP900541A|CM871|50.0,RP900542A|CM871|150.0"));
    EXPECT_DOUBLE_EQ(Bill(), -8700);
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus from billing..tbCashCreditAdvise where AdviseNo = 'PH0000543'")),
              QStringLiteral("P,P"));
}

// Exercises the rules around a deposit without posting one: the refusals and their wording, the
// deposit's number, the receipts of other patients and the text of the line command.
TEST_F(CreditMemoDepositTest, TheDepositVariantsChecksAndNumbers) {
    const std::vector<QStringList> offered = OfferedRows(QStringLiteral("OR900541A"));
    const QStringList para = Returning(RowOf(offered, QStringLiteral("PARA500")), 2, "10.00");
    // Each case starts from a valid input and spoils it through `change`; an empty `message` means
    // that the input is accepted.
    struct Case {
        const char* name;
        std::function<void(creditmemo::CreditMemoInput&)> change;
        QString message;
    };
    const std::vector<Case> cases = {
        {"valid", [](auto&) {}, QString()},
        {"no patient ID", [](auto& in) { in.deposit.idNum.clear(); },
         QStringLiteral("Please select the desired patient you wanted to apply the deposit.")},
        {"no patient name", [](auto& in) { in.deposit.patientName.clear(); },
         QStringLiteral("Please select the desired patient you wanted to apply the deposit.")},
        {"cancelled before the patient", [](auto& in) {
             // Two things are wrong at once, a cancelled receipt and no patient, to fix which is
             // reported: the cancellation comes first.
             in.number = QStringLiteral("OR900002A");
             in.deposit.idNum.clear();
         },
         QStringLiteral("Sorry you are not allowed to Credit Memo. ORNumber has been Cancelled.")},
        {"nothing to post", [](auto& in) { in.rows[0][1].clear(); }, QStringLiteral("Please Highlight the desired item to Process.")},
        {"no amount", [](auto& in) { in.rows[0][10] = QStringLiteral("0.00"); },
         QStringLiteral("The items returned on OR900541A have no amount to apply as a deposit.")},
    };
    for (const Case& c : cases) {
        creditmemo::CreditMemoInput in = DepositInput(QStringLiteral("OR900541A"), {para});
        c.change(in);
        // The rows are chosen after the change, because clearing a row's cell 1 is what leaves
        // nothing to post.
        const auto rows = CreditMemoProcessing::RowsToPost(in, true, 1);
        EXPECT_EQ(CreditMemoProcessing::Check(in, rows, session::Current().Db, QStringLiteral("S")).text, c.message) << c.name;
    }
    // The deposit's number: every upper-case "OR" becomes "RP", nothing else changes.
    EXPECT_EQ(CreditMemoProcessing::DepositNumber(QStringLiteral("OR0012345")), QStringLiteral("RP0012345"));
    EXPECT_EQ(CreditMemoProcessing::DepositNumber(QStringLiteral("OR12-ORA")), QStringLiteral("RP12-RPA"));
    EXPECT_EQ(CreditMemoProcessing::DepositNumber(QStringLiteral("or12")), QStringLiteral("or12"));
    // Items paid for another patient are named, each receipt once.
    const std::vector<QStringList> santos = OfferedRows(QStringLiteral("OR900461A"));
    const creditmemo::CreditMemoInput mixed = DepositInput(
        QStringLiteral("OR900461A"), {para, RowOf(santos, QStringLiteral("CEFU500")), RowOf(santos, QStringLiteral("LOSA50"))});
    // Row numbers count from 1. Row 1 is the deposit patient's own; rows 2 and 3 share a receipt,
    // which is named once even though it is also the input's number.
    EXPECT_EQ(CreditMemoProcessing::OtherPatientReceipts(mixed, {1, 2, 3}), QStringList{QStringLiteral("OR900461A")});
    // The two shapes of the line command: 26 values for a deposit, 28 otherwise.
    CreditMemoProcessing::LineContext c{QStringLiteral("CM9"), QStringLiteral("1001"), QDate(2026, 3, 16), QStringLiteral("2"),
                                        QStringLiteral("1001"), QStringLiteral("3"), QDateTime(QDate(2026, 3, 16), QTime(9, 0))};
    EXPECT_TRUE(CreditMemoProcessing::LineCommand(para, c, false).endsWith(QStringLiteral("'OR900541A', '1001', '3'")));
    // Only the form changes and the context stays the same: the collector '1001' and shift '3'
    // that closed the other form are dropped, and the command ends at the receipt number.
    c.depositForm = true;
    EXPECT_TRUE(CreditMemoProcessing::LineCommand(para, c, true).startsWith(QStringLiteral("billing..spCash_ProcessCMAdvise '")));
    EXPECT_TRUE(CreditMemoProcessing::LineCommand(para, c, true).endsWith(QStringLiteral("', '2', 'OR900541A'")));
    // Nothing was written by the checks.
    EXPECT_EQ(Scalar(QStringLiteral("select CMNumber from billing..tbAssessmentNum")), QStringLiteral("871"));
}

// Uses the two-receipt advise, so that lines, stock cards and the counter all have something to
// undo when the deposit is refused.
TEST_F(CreditMemoDepositTest, AFailingDepositLeavesNoLineNoStockCardAndNoNumberTaken) {
    // The trigger stops only rows with Code 'RP', so other inserts pass. In SQLite, raise(abort)
    // undoes just the failing statement and leaves the transaction open; the rest has to be rolled
    // back by Post. "disk full" is merely the trigger's text, looked for in the error below.
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger failDeposit before insert on tbCashPaymentDiscount "
                                                     "when new.Code = 'RP' begin select raise(abort, 'disk full'); end;"));
    const creditmemo::CreditMemoInput in = DepositInput(QStringLiteral("PH0000543"), OfferedRows(QStringLiteral("PH0000543")));
    // Kept in a variable so that its transaction level can be read after the failure; a level
    // above 0 would mean a transaction left open.
    db::Connection own = demo_.Open();
    const CreditMemoProcessing::Outcome out = CreditMemoProcessing::Post(PostingOf(in), own);
    EXPECT_FALSE(out.committed);
    EXPECT_TRUE(out.error.Description.contains(QStringLiteral("disk full"))) << out.error.Description.toStdString();
    EXPECT_EQ(own.TransactionLevel(), 0);
    // The counter holds the next number to give out. Still at 871, it lets the next credit memo
    // become CM871 with no gap.
    EXPECT_EQ(Scalar(QStringLiteral("select CMNumber from billing..tbAssessmentNum")), QStringLiteral("871"));
    // The pattern covers both receipts behind the advise, OR900541A and OR900542A.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashReversal where RefNum like 'OR90054%'")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum = 'CM871'")),
              QStringLiteral("0"));
    // Both lines keep the status R they had before, where a successful post turns them to P.
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus from billing..tbCashCreditAdvise where AdviseNo = 'PH0000543'")),
              QStringLiteral("R,R"));
    EXPECT_DOUBLE_EQ(Bill(), -8500);
}

}  // namespace
