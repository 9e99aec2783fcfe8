// Returns posted as refund vouchers and credit memos, read back as an auditor would: the
// document's number from its counter, the stock cards, the reversal record, the header rows
// the period reports print, the receipts untouched in the day's collections; an over-return
// refused with nothing written; the advise processed in full and then refused as posted.

#include "CreditMemoFixture.h"

#include "platform/db/StatementLog.h"

using creditmemo::CreditMemoProcessing;

namespace {

// The picker relies on the order of the procedure's fields and the advise loader on their names,
// so a renamed or moved field breaks one of the two. The rows from OfferedRows do not share the
// field numbers: ItemID is field 3 but cell 4, and Quantity is field 5 but cell 6.
TEST_F(CreditMemoTest, OneResultShapeServesThePickerByPositionAndTheAdviseLoaderByName) {
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Billing..spCash_ORDetailCredit 'OR900461A', ''"));
    // An assertion that stops the test, because field 29 is read by index below.
    ASSERT_GE(rs.FieldCount(), 31);
    const QStringList byPosition = {QStringLiteral("RefNum"),     QStringLiteral("RevenueID"), QStringLiteral("ChargeSlip"),
                                    QStringLiteral("ItemID"),     QStringLiteral("Item Description"),
                                    QStringLiteral("Quantity"),   QStringLiteral("Amount")};
    for (int i = 0; i < byPosition.size(); ++i) EXPECT_EQ(rs.FieldName(i), byPosition[i]);
    EXPECT_EQ(rs.FieldName(29), QStringLiteral("Status"));
    rs.Close();
    const std::vector<QStringList> rows = OfferedRows(QStringLiteral("OR900461A"));
    ASSERT_EQ(rows.size(), 5u);
    const QStringList cefu = RowOf(rows, QStringLiteral("CEFU500"));
    // Cell 6 is the quantity sold and cell 7 the quantity to take back, which starts at all that
    // is left. Cell 31 is that remainder, cell 10 the net of the quantity in cell 7 and cell 34
    // the net still left. Nothing is returned yet, so the pairs agree: 10 units at 42.00 make
    // 420.00.
    EXPECT_EQ(cefu.value(6), QStringLiteral("10"));
    EXPECT_EQ(cefu.value(7), QStringLiteral("10"));
    EXPECT_EQ(cefu.value(31), QStringLiteral("10"));
    EXPECT_EQ(cefu.value(10), QStringLiteral("420.00"));
    EXPECT_EQ(cefu.value(34), QStringLiteral("420.00"));

    // An advise: every line waiting, its quantity the one taken back, its amounts pro-rated.
    const std::vector<QStringList> advise = OfferedRows(QStringLiteral("PH0000462"));
    ASSERT_EQ(advise.size(), 2u);
    EXPECT_EQ(advise[0].value(4), QStringLiteral("CEFU500"));
    EXPECT_EQ(advise[0].value(6), QStringLiteral("10"));
    EXPECT_EQ(advise[0].value(7), QStringLiteral("4"));
    // The net follows the four units advised, not the ten sold: 420.00 x 4 / 10 = 168.00.
    EXPECT_EQ(advise[0].value(10), QStringLiteral("168.00"));
    EXPECT_EQ(advise[1].value(10), QStringLiteral("50.00"));
}

// One receipt is followed through four steps on the same data: a first voucher, an over-return, a
// second voucher for the rest, and an attempted cancellation. The steps build on one another's
// counters and remainders, so their order matters.
TEST_F(CreditMemoTest, TwoOfFiveItemsReturnedAsARefundVoucher) {
    // Taken before anything is posted, to show later that a voucher leaves the day's cash sum as
    // it was.
    const double cashBefore = TodaysSum("CashAmount");
    const std::vector<QStringList> offered = OfferedRows(QStringLiteral("OR900461A"));
    std::vector<QStringList> rows = {Returning(RowOf(offered, QStringLiteral("CEFU500")), 4, "168.00"),
                                     Returning(RowOf(offered, QStringLiteral("PARA500")), 20, "100.00")};
    // Makes sure the helper put the net in cell 10 before the posted amounts are judged by it.
    ASSERT_EQ(rows[0].value(10), QStringLiteral("168.00"));
    const creditmemo::CreditMemoInput in = Input(QStringLiteral("OR900461A"), rows, true);
    const auto posting = PostingOf(in);
    // Row numbers count from 1, as in the grid with its heading at 0, while the input's vector
    // counts from 0. Row 1 here is rows[0].
    ASSERT_EQ(posting.rows, (std::vector<int>{1, 2}));
    // A Refusal tests false when there is nothing to refuse. The rights include the "S" that a
    // return by receipt number needs.
    EXPECT_FALSE(CreditMemoProcessing::Check(in, posting.rows, session::Current().Db, QStringLiteral("AS")));

    db::Connection own = demo_.Open();
    // Declared before the Post, so that the statements the Post sends are there to be read below.
    db::StatementLog log;
    const CreditMemoProcessing::Outcome out = CreditMemoProcessing::Post(posting, own);
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    EXPECT_EQ(out.document, QStringLiteral("RV1523"));
    // 4 x 42.00 + 20 x 5.00 = 168.00 + 100.00 = 268.00.
    EXPECT_EQ(out.total, rt::Currency::FromCents(26800));
    // No transaction may stay open on this connection, as the two later postings use it again.
    EXPECT_EQ(own.TransactionLevel(), 0);
    // The counter holds the next number to give out: 1523 went to this voucher and 1524 waits.
    // Credit memos have a counter of their own, which a voucher must leave at 871.
    EXPECT_EQ(Scalar(QStringLiteral("select RVNumber from billing..tbAssessmentNum")), QStringLiteral("1524"));
    EXPECT_EQ(Scalar(QStringLiteral("select CMNumber from billing..tbAssessmentNum")), QStringLiteral("871"));

    // The texts sent for the first line.
    const QStringList pharma = log.Texts().filter(QStringLiteral("spCash_SaveTotbPharmaCardStockcard"));
    ASSERT_EQ(pharma.size(), 2);
    // The quantity and amounts are sent as positive numbers, although the stock card rows checked
    // below hold them as negative ones.
    EXPECT_EQ(pharma[0], QStringLiteral("Billing..spCash_SaveTotbPharmaCardStockcard '', 'CEFU500', 'OR900461A', 4, '', "
                                        "168, 0, 168, 0, 'CM', 'RV1523'"));
    const QStringList lines = log.Texts().filter(QStringLiteral("spCash_ProcessCMAdvise"));
    ASSERT_EQ(lines.size(), 2);
    // Read from cell 19 of the row and put through the same kind of date text as the command,
    // since the date comes from the data and cannot be written out here.
    const QString reportDate = corrections::GeneralDateText(rt::ToDate(rows[0].value(19)));
    // The arguments go by position, so the whole text is compared: a swapped or dropped one would
    // still run but fill the wrong columns. The amount goes as '168', without its zero cents.
    EXPECT_EQ(lines[0], QStringLiteral("Billing..spCash_ProcessCMAdvise 'PH', 'RV1523', '000102B', '000102', '168', "
                                       "'1001', 'D', 'O', '4100', '', '', '") +
                            reportDate +
                            QStringLiteral("', 'O','CEFU500','','PH0000461', '0', '0', 0, '4100','PO0000001','', 4, '") +
                            Today() + QStringLiteral("', '1', 'OR900461A', '1001', '1'"));

    // The stock cards back under the voucher; the voucher's header and the reversal record.
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + cast(Quantity as varchar) from inventory..tbInvStockCard "
                                    "where RefNum = 'RV1523' order by ItemID")),
              QStringLiteral("CEFU500|-4.0,PARA500|-20.0"));
    // The header is one row for the whole voucher, with the sum of both lines, while the reversal
    // record below keeps a row for each line.
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + PaymentTo + '|' + cast(Amount as varchar) + '|' + CollectorID "
                                    "from billing..tbCashRefundVoucher where RVNumber = 'RV1523'")),
              QStringLiteral("OR900461A|SANTOS, ANA L.|268.0|1001"));
    // A posting writes either a voucher header or a credit memo header, so the credit memo table
    // stays empty.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCreditMemo")), QStringLiteral("0"));
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + cast(Quantity as varchar) + '|' + cast(Amount as varchar) + '|' "
                                    "+ DocType from billing..tbCashReversal where DocNumber = 'RV1523' order by ItemID")),
              QStringLiteral("CEFU500|-4.0|-168.0|REFUND VOUCHER,PARA500|-20.0|-100.0|REFUND VOUCHER"));
    // What is left to return: six cefuroxime, no paracetamol.
    const std::vector<QStringList> left = OfferedRows(QStringLiteral("OR900461A"));
    // Five lines were offered at first. The paracetamol came back whole and drops out; the
    // cefuroxime stays with 10 - 4 = 6.
    ASSERT_EQ(left.size(), 4u);
    EXPECT_EQ(RowOf(left, QStringLiteral("CEFU500")).value(31), QStringLiteral("6"));
    // RowOf gives an empty list for an item that is not offered.
    EXPECT_TRUE(RowOf(left, QStringLiteral("PARA500")).isEmpty());

    // The refund voucher report prints it; its total is the rows'.
    const QString report = PeriodReport(QStringLiteral("RefundVoucherReport.rpt"));
    EXPECT_FALSE(LineWith(report, {QStringLiteral("RV1523"), QStringLiteral("OR900461A"), QStringLiteral("268.00")}).isEmpty())
        << report.toStdString();
    // Summed from the table rather than written as 268.00, so the report's total is held to the
    // rows that are really there.
    const double rowsTotal = Scalar(QStringLiteral("select sum(Amount) from billing..tbCashRefundVoucher")).toDouble();
    const std::vector<double> totals = Amounts(LineWith(report, {QStringLiteral("TOTAL")}));
    // Stops the test when the total line is missing or has no amounts, because back() on an empty
    // vector is undefined.
    ASSERT_FALSE(totals.empty()) << report.toStdString();
    EXPECT_DOUBLE_EQ(totals.back(), rowsTotal);
    // The receipt stays in the day's collections as it was paid.
    const QString cashier = CashierReport();
    EXPECT_FALSE(LineWith(cashier, {QStringLiteral("OR900461A"), QStringLiteral("1,218.00")}).isEmpty()) << cashier.toStdString();
    EXPECT_DOUBLE_EQ(TodaysSum("CashAmount"), cashBefore);
    EXPECT_DOUBLE_EQ(Amounts(LineWith(cashier, {QStringLiteral("Totals")})).front(), cashBefore);

    // Seven more cefuroxime are more than the six left: refused, nothing written, no number taken.
    const creditmemo::CreditMemoInput over =
        Input(QStringLiteral("OR900461A"), {Returning(RowOf(offered, QStringLiteral("CEFU500")), 7, "294.00")}, true);
    // The row comes from the list read before the first return, so it still shows ten left and
    // seven looks possible. Check is not called: the Post itself has to compare with what the
    // database holds now, 10 - 4 = 6.
    const CreditMemoProcessing::Outcome refused = CreditMemoProcessing::Post(PostingOf(over), own);
    EXPECT_FALSE(refused.committed);
    EXPECT_TRUE(refused.error.Description.contains(QStringLiteral("only 6 can still be returned")))
        << refused.error.Description.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select RVNumber from billing..tbAssessmentNum")), QStringLiteral("1524"));
    // The two rows are those of RV1523; the refused posting added none.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashReversal where RefNum = 'OR900461A'")),
              QStringLiteral("2"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum like 'RV%'")),
              QStringLiteral("2"));
    // The six left go out on the next voucher, RV1524.
    const CreditMemoProcessing::Outcome rest = CreditMemoProcessing::Post(
        PostingOf(Input(QStringLiteral("OR900461A"), {Returning(RowOf(offered, QStringLiteral("CEFU500")), 6, "252.00")}, true)), own);
    ASSERT_TRUE(rest.committed) << rest.error.Description.toStdString();
    // The number follows RV1523 directly, so the refusal in between left no gap.
    EXPECT_EQ(rest.document, QStringLiteral("RV1524"));
    // 6 x 42.00 = 252.00, which with the first 168.00 gives back the 420.00 paid for the line.
    EXPECT_EQ(rest.total, rt::Currency::FromCents(25200));

    // The receipt cancellation now refuses that receipt.
    EXPECT_TRUE(corrections::ReceiptCancellation::IsCreditMemoReceipt(session::Current().Db, QStringLiteral("OR900461A")));
    const corrections::CorrectionOutcome cancel =
        corrections::ReceiptCancellation::Post(CorrectionsTest::PostingOf(QStringLiteral("OR900461A")), demo_.Open());
    // What has gone back by voucher must not go back a second time by cancelling the whole
    // receipt.
    EXPECT_FALSE(cancel.committed);
    EXPECT_TRUE(cancel.error.Description.contains(QStringLiteral("already been Credit Memo")))
        << cancel.error.Description.toStdString();
}

// A credit memo or refund voucher made on a collection day other than the clock's (here the
// day after) is dated on that day, as that session's receipts are: its period report of the
// clock's day does not list it, that of the collection day does.
TEST_F(CreditMemoTest, ADocumentIsDatedOnTheCollectionDayItIsMadeIn) {
    const QDate later = DemoDay().addDays(1);
    // The same month/day/year form that convert style 101 gives in the selects below, so the two
    // can be compared as text.
    const QString laterText = later.toString(QStringLiteral("MM/dd/yyyy"));
    // One case for each kind of document, since vouchers and credit memos have their own table,
    // date column and report.
    struct Case {
        bool voucher;
        const char* item;
        const char* amount;  // of one
        const char* report;
        const char* dated;  // the document's date column
    };
    const Case cases[] = {
        {true, "CEFU500", "42.00", "RefundVoucherReport.rpt",
         "select convert(varchar(10), RVDate, 101) + '|' + RVNumber from billing..tbCashRefundVoucher"},
        {false, "PARA500", "5.00", "CreditMemoReport.rpt",
         "select convert(varchar(10), CMDate, 101) + '|' + CMNumber from billing..tbCashCreditMemo"},
    };
    // Read once for both cases. This works because they return different items, so the first
    // posting does not make the second one's row out of date.
    const std::vector<QStringList> offered = OfferedRows(QStringLiteral("OR900461A"));
    db::Connection own = demo_.Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        CreditMemoProcessing::Posting p =
            PostingOf(Input(QStringLiteral("OR900461A"), {Returning(RowOf(offered, QLatin1String(c.item)), 1, c.amount)}, c.voucher));
        // Set after PostingOf has filled the posting, so that only the collection day differs from
        // an ordinary one.
        p.collectionDate = later;
        const CreditMemoProcessing::Outcome out = CreditMemoProcessing::Post(p, own);
        ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
        // The select has no condition on the number, so it counts on the document just posted
        // being the row that is read.
        EXPECT_EQ(Scalar(QLatin1String(c.dated)), laterText + QLatin1Char('|') + out.document);
        using V = db::Variant;
        // Renders the report for a single day: the range runs from the bare date, which is
        // midnight, to 11:59:59 PM, so that a document made at any hour of that day falls inside
        // it.
        const auto period = [&](const QString& day) {
            return Render(QLatin1String(c.report), {V(day), V(day + QStringLiteral(" 11:59:59 PM")),
                                                    V(session::Current().HospitalName), V(session::Current().HospitalAddress)});
        };
        // Both days are checked, as a report that listed the document on either day would pass the
        // second check alone.
        EXPECT_TRUE(LineWith(period(Today()), {out.document}).isEmpty());
        const QString laterReport = period(laterText);
        EXPECT_FALSE(LineWith(laterReport, {out.document, QStringLiteral("OR900461A")}).isEmpty()) << laterReport.toStdString();
    }
}

TEST_F(CreditMemoTest, APharmacyAdviseProcessedAsACreditMemoIsThenRefusedAsPosted) {
    // Loads the advise afresh at each call as payee and status, or as an empty text when it is not
    // found. It is called before and after the posting, to see the status go from R to P.
    auto loaded = [] {
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("billing..sp_Cash_Load_CMNumber 'PH0000462'"));
        const QString s = rs.Eof() ? QString() : rs.Text(QStringLiteral("Payee")) + QLatin1Char('|') + rs.Text(QStringLiteral("RecordStatus"));
        rs.Close();
        return s;
    };
    EXPECT_EQ(loaded(), QStringLiteral("REYES, MARIO|R"));
    // The offered rows are posted unchanged, since an advise already carries the quantities and
    // amounts to take back.
    const creditmemo::CreditMemoInput in = Input(QStringLiteral("PH0000462"), OfferedRows(QStringLiteral("PH0000462")), false);
    ASSERT_EQ(in.rows.size(), 2u);
    // An advise needs no "S" right.
    const auto posting = PostingOf(in);
    EXPECT_FALSE(CreditMemoProcessing::Check(in, posting.rows, session::Current().Db, QString()));
    const CreditMemoProcessing::Outcome out = CreditMemoProcessing::Post(posting, demo_.Open());
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    // The number comes from the credit memo counter, which stood at 871 and moves on to 872.
    EXPECT_EQ(out.document, QStringLiteral("CM871"));
    // The two advised lines, 168.00 + 50.00.
    EXPECT_EQ(out.total, rt::Currency::FromCents(21800));
    EXPECT_EQ(Scalar(QStringLiteral("select CMNumber from billing..tbAssessmentNum")), QStringLiteral("872"));
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus from billing..tbCashCreditAdvise where AdviseNo = 'PH0000462'")),
              QStringLiteral("P,P"));
    EXPECT_EQ(loaded(), QStringLiteral("REYES, MARIO|P"));
    // With both lines marked P the advise offers nothing, so it cannot be posted a second time.
    EXPECT_TRUE(OfferedRows(QStringLiteral("PH0000462")).empty());
    // The header names the receipt that the advise belongs to, OR900462A, and not the advise
    // number typed in.
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + PaymentFrom + '|' + cast(Amount as varchar) from "
                                    "billing..tbCashCreditMemo where CMNumber = 'CM871'")),
              QStringLiteral("OR900462A|REYES, MARIO|218.0"));
    const QString report = PeriodReport(QStringLiteral("CreditMemoReport.rpt"));
    EXPECT_FALSE(LineWith(report, {QStringLiteral("CM871"), QStringLiteral("OR900462A"), QStringLiteral("218.00")}).isEmpty())
        << report.toStdString();
    const std::vector<double> totals = Amounts(LineWith(report, {QStringLiteral("TOTAL")}));
    ASSERT_FALSE(totals.empty()) << report.toStdString();
    EXPECT_DOUBLE_EQ(totals.back(), Scalar(QStringLiteral("select sum(Amount) from billing..tbCashCreditMemo")).toDouble());
}

TEST_F(CreditMemoTest, EachCheckOfAPressRefusesWithItsMessageInOrder) {
    const std::vector<QStringList> offered = OfferedRows(QStringLiteral("OR900461A"));
    const QStringList cefu = Returning(RowOf(offered, QStringLiteral("CEFU500")), 2, "84.00");
    // A case is one change to an input that passes, the rights it is checked with and the exact
    // message expected. An empty message means no refusal.
    struct Case {
        const char* name;
        std::function<void(creditmemo::CreditMemoInput&)> change;
        QString rights;
        QString message;
    };
    // The unchanged case comes first and shows that the base input passes, so each later refusal
    // is due to its own change. Some cases aim at a finer rule: a name of blanks counts as no
    // collector, an ID alone is enough to get as far as the shift check, and rights are matched by
    // case, so "as" does not give "S". For 40,000 the issued quantity is raised as well, so that
    // the upper limit refuses it and not the quantity issued.
    const std::vector<Case> cases = {
        {"valid", [](auto&) {}, QStringLiteral("S"), QString()},
        {"cancelled receipt", [](auto& in) { in.number = QStringLiteral("OR900002A"); in.rows[0][1] = in.number; },
         QStringLiteral("S"), QStringLiteral("Sorry you are not allowed to Credit Memo. ORNumber has been Cancelled.")},
        {"no collector", [](auto& in) { in.collectorID.clear(); in.collectorName = QStringLiteral("  "); }, QStringLiteral("S"),
         QStringLiteral("Please select the cashier on-duty.")},
        {"no shift with only an ID", [](auto& in) { in.collectorName.clear(); in.shiftText.clear(); in.shiftNumber.clear(); },
         QStringLiteral("S"), QStringLiteral("Please indicate the cashier's shift.")},
        {"unknown collector", [](auto& in) { in.collectorID = QStringLiteral("9999"); }, QStringLiteral("S"),
         QStringLiteral("The entered EmployeeID doesn't exists.")},
        {"no right for a receipt", [](auto&) {}, QStringLiteral("as"),
         QStringLiteral("Sorry you are not authorized to process Credit Memo Advise!")},
        {"nothing to post", [](auto& in) { in.rows[0][1].clear(); }, QStringLiteral("S"),
         QStringLiteral("Please Highlight the desired item to Process.")},
        {"zero", [](auto& in) { in.rows[0][7] = QStringLiteral("0"); }, QStringLiteral("S"),
         QStringLiteral("INVALID ENTRY. THE QUANTITY TO RETURN OF CEFU500 MUST BE A WHOLE NUMBER FROM 1 UP TO THE QUANTITY ISSUED.")},
        {"fraction", [](auto& in) { in.rows[0][7] = QStringLiteral("2.50"); }, QStringLiteral("S"),
         QStringLiteral("INVALID ENTRY. THE QUANTITY TO RETURN OF CEFU500 MUST BE A WHOLE NUMBER FROM 1 UP TO THE QUANTITY ISSUED.")},
        {"above issued", [](auto& in) { in.rows[0][7] = QStringLiteral("11.00"); }, QStringLiteral("S"),
         QStringLiteral("INVALID ENTRY. THE QUANTITY TO RETURN OF CEFU500 MUST BE A WHOLE NUMBER FROM 1 UP TO THE QUANTITY ISSUED.")},
        {"beyond 32767", [](auto& in) { in.rows[0][6] = QStringLiteral("40000"); in.rows[0][7] = QStringLiteral("40,000.00"); },
         QStringLiteral("S"),
         QStringLiteral("INVALID ENTRY. THE QUANTITY TO RETURN OF CEFU500 MUST BE A WHOLE NUMBER FROM 1 UP TO THE QUANTITY ISSUED.")},
        {"net not a number", [](auto& in) { in.rows[0][10] = QStringLiteral("abc"); }, QStringLiteral("S"),
         QStringLiteral("INVALID ENTRY. THE AMOUNTS OF CEFU500 ARE NOT NUMBERS.")},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one case's change does not carry over to the next.
        creditmemo::CreditMemoInput in = Input(QStringLiteral("OR900461A"), {cefu}, true);
        c.change(in);
        // Picked after the change, because a row whose cell 1 was cleared must drop out here.
        // Check then gets an empty list and gives the "Please Highlight" message.
        const auto rows = CreditMemoProcessing::RowsToPost(in, true, 1);
        const creditmemo::Refusal r = CreditMemoProcessing::Check(in, rows, session::Current().Db, c.rights);
        EXPECT_EQ(r.text, c.message) << c.name;
    }
    // Process Individually: the highlighted row only; the heading row posts nothing.
    const creditmemo::CreditMemoInput two = Input(QStringLiteral("OR900461A"), {cefu, RowOf(offered, QStringLiteral("LOSA50"))}, true);
    // The second argument chooses between all rows and the highlighted one; with false, the third
    // is the grid row to post.
    EXPECT_EQ(CreditMemoProcessing::RowsToPost(two, false, 2), std::vector<int>{2});
    EXPECT_TRUE(CreditMemoProcessing::RowsToPost(two, false, 0).empty());
    // A refusal writes nothing and takes no number.
    EXPECT_EQ(Scalar(QStringLiteral("select RVNumber from billing..tbAssessmentNum")), QStringLiteral("1523"));
}

// LineCommand is called directly with awkward cells, so its text can be checked without a whole
// posting around it. Cell 25 is the VAT, cell 19 the report date and cell 12 the value sent as the
// fourth argument.
TEST_F(CreditMemoTest, AnEmptyVatAndAnUnreadableReportDateStillMakeAValidLineCommand) {
    QStringList row = Returning(RowOf(OfferedRows(QStringLiteral("OR900461A")), QStringLiteral("LOSA50")), 3, "45.00");
    row[25] = QString();
    row[19] = QStringLiteral("not a date");
    row[12] = QStringLiteral("O'NEIL");
    // The blanks around the second 1001 are deliberate: the command has to send it trimmed, as the
    // ending checked below shows.
    CreditMemoProcessing::LineContext c{QStringLiteral("CM9"), QStringLiteral("1001"), QDate(2026, 3, 16),
                                        QStringLiteral("2"), QStringLiteral(" 1001 "), QStringLiteral("3"),
                                        QDateTime(QDate(2026, 3, 16), QTime(14, 5))};
    const QString text = CreditMemoProcessing::LineCommand(row, c, true);
    // The apostrophe is doubled, which keeps it inside its SQL string. The unreadable date gives
    // way to the context's own time, 14:05 written as 2:05:00 PM.
    EXPECT_TRUE(text.startsWith(QStringLiteral("billing..spCash_ProcessCMAdvise 'PH', 'CM9', '000102B', 'O''NEIL', '45', "
                                               "'1001', 'D', 'O', '4100', '', '', '03/16/2026 2:05:00 PM', 'O','LOSA50',")))
        << text.toStdString();
    // An empty VAT has to go as 0, because a bare gap between two commas would not be a valid
    // argument.
    EXPECT_TRUE(text.contains(QStringLiteral("'0', '0', 0, '4100'"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(", 3, '03/16/2026', '2', 'OR900461A', '1001', '3'"))) << text.toStdString();
    // It runs: the apostrophe kept, the line taken back.
    db::Connection own = demo_.Open();
    // Running the text shows that the server accepts it, which comparing strings cannot.
    own.Execute(text);
    // Reads 45 and not 45.0, because the amount is selected as it is, without the cast to varchar
    // used in the other tests.
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashCreditMemo where CMNumber = 'CM9'")), QStringLiteral("45"));
}

}  // namespace
