// Corrections that follow the money back to where it was paid: an OR that TR Posting made from
// temporary receipts, cancelled or adjusted, closes them and gives back what they paid (the
// in-patient bill owed again, the assessment waiting for payment), which a new receipt then
// pays, the day's reports agreeing with the rows; and the individual adjustment of one item of
// an assessment of three, through its window.

#include "CancellationByKeys.h"
#include "CorrectionsFixture.h"

#include "corrections/ItemAdjustment.h"
#include "corrections/ItemRefund.h"
#include "corrections/TRPosting.h"
#include "corrections/frmORDetailedCancellation.h"
#include "corrections/frmORDisplay.h"
#include "corrections/frmReceiptAdjustment.h"
#include "corrections/frmTRPosting.h"

#include "common/XPButton.h"
#include "common/clsBalance.h"
#include "common/frmReceiptDetails.h"
#include "common/frmChange.h"
#include "entry/ReceiptWindowTest.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "receipts/printing/frmReceiptEntry.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/PrintSettings.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"
#include "support/XKeys.h"

#include "entry/common/save/ReceiptKindSave.h"
#include "entry/common/save/ReceiptInvariants.h"
#include "platform/db/StatementLog.h"
#include "platform/runtime/Clock.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using corrections::ReceiptCancellation;
using corrections::TRPosting;

namespace {

// Shows a correction window, waits until it is active, and types the receipt number into its
// number box, Enter.
void OpenAndTypeNumber(QWidget* window, QLineEdit* box, const QString& number) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, number);
    QTest::keyClick(box, Qt::Key_Return);
}

// The receipt paid wholly by a VISA card of the given approval, in place of its cash.
entry::ReceiptSaveInput PaidByVisa(entry::ReceiptSaveInput in, const QString& amount, const QString& approval) {
    in.cashAmount = in.cashTendered = rt::ReadBox(QString());
    in.cardAmount = rt::ReadBox(amount);
    in.card = QStringLiteral("VISA");
    in.approval = approval;
    return in;
}

class TakeBackTest : public CorrectionsTest {
protected:
    // A temporary receipt saved through the temporary-receipt save.
    void SavePR(entry::ReceiptSaveInput in) {
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }
    // PR0000001A: 1,000.00 of in-patient 24001's hospital bill, in cash.
    entry::ReceiptSaveInput BillPR() const {
        entry::ReceiptSaveInput in = KindReceipt(QStringLiteral("PR0000001A"), QStringLiteral("INPATIENT-BILL"),
                                                 QStringLiteral("1,000.00"));
        in.idNum = QStringLiteral("24001");
        in.payor = QStringLiteral("DELA CRUZ, JUAN");
        in.patientHospnum = QStringLiteral("000101");
        entry::PaymentLine bill = AmountLine(QStringLiteral("BILL-0001"), "HB", "HOSPITAL BILL", 100000);
        bill.RefNo = QStringLiteral("1200");
        in.lines = {bill};
        return in;
    }
    // PR0000002A: assessment AS0000001 (1,250.50), in cash.
    entry::ReceiptSaveInput AssessmentPR() const {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.receiptNumber = QStringLiteral("PR0000002A");
        in.terminal.NextPRNumber = 2;
        return in;
    }
    static double Bill(const char* procedure) {
        return Scalar(QStringLiteral("billing..%1 '24001'%2")
                          .arg(QLatin1String(procedure),
                               QByteArray(procedure) == "spCash_ComputeHospitalBill" ? QStringLiteral(",''") : QString()))
            .toDouble();
    }
    static QString AssessmentState() {
        return Column(QStringLiteral("select ItemID + ':' + isnull(RecordStatus, '') + ':' + isnull(ORNumber, '') from "
                                     "billing..tbCashAssessment where RefNum = 'AS0000001' order by AssessID"));
    }
    // Today's cash and amount as the reports count them: neither cancelled nor posted to an OR.
    static double Counted(const char* column) {
        return Scalar(QStringLiteral("select sum(%1) from billing..tbCashORMaster where CutOffDate >= '%2' and "
                                     "CutOffDate < dateadd(day, 1, '%2') and isnull(Status, '') not in ('C', 'P')")
                          .arg(QLatin1String(column), DemoDayText()))
            .toDouble();
    }
    static double CountedCash() { return Counted("CashAmount"); }
    static double CountedAmount() { return Counted("Amount"); }
    // The day's documents against the rows: the cashier's report's total the counted cash, the
    // daily collection's grand total its cash and amount, the per-revenue summary's total the
    // counted amount.
    void ExpectTheDaysTotalsAreTheRows() {
        const QString report = CashierReport();
        const std::vector<double> totals = Amounts(LineWith(report, {QStringLiteral("Totals")}));
        ASSERT_FALSE(totals.empty()) << report.toStdString();
        EXPECT_DOUBLE_EQ(totals.front(), CountedCash());
        using V = db::Variant;
        const V today(DemoDayText());
        const QString daily = Render(QStringLiteral("DailyCollectionReport.rpt"),
                                     {today, V(QString()), V(QString()), V(QString()), V(QString()), V(QString()), today});
        const std::vector<double> grand = Amounts(LineWith(daily, {QStringLiteral("GRAND TOTAL")}));
        // cash, check, card, money order, debit card, total, cancelled
        ASSERT_EQ(grand.size(), 7u) << daily.toStdString();
        EXPECT_DOUBLE_EQ(grand[0], CountedCash());
        EXPECT_DOUBLE_EQ(grand[5], CountedAmount());
        const QString perRevenue = Render(QStringLiteral("DailySummary_PerRevenue.rpt"),
                                          {V(QString()), V(QString()), today, V(QString()), V(QString()), V(QString()),
                                           V(QString()), today});
        const std::vector<double> revenueTotal = Amounts(LineWith(perRevenue, {QStringLiteral("Total")}));
        ASSERT_FALSE(revenueTotal.empty()) << perRevenue.toStdString();
        EXPECT_DOUBLE_EQ(revenueTotal.back(), CountedAmount());
    }
    static QString StatusOf(const char* number) {
        return Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = '%1'")
                          .arg(QLatin1String(number)));
    }
};

TEST_F(TakeBackTest, APostedORCancelledOrAdjustedGivesBackWhatItsTemporaryReceiptsPaid) {
    // The bill as the demo holds it, worked from its lines: 1,701.25 without fees and in all
    // (its 9,000.00 of fees: 8,000.00 paid by OR900101A and OR900102A, 1,000.00 of D001's credited).
    ASSERT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 1701.25);
    ASSERT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBillOnly"), 1701.25);
    SavePR(BillPR());
    SavePR(AssessmentPR());
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 701.25);
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBillOnly"), 701.25);
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC:P:PR0000002A,UA:P:PR0000002A"));
    Post(QStringLiteral("PR0000001A"), QStringLiteral("OR000001A"), QStringLiteral("I"));
    Post(QStringLiteral("PR0000002A"), QStringLiteral("OR000002A"), QStringLiteral("O"));
    EXPECT_EQ(StatusOf("PR0000001A"), QStringLiteral("P"));
    EXPECT_EQ(StatusOf("PR0000002A"), QStringLiteral("P"));
    const double cashBefore = CountedCash();

    // The bill's OR cancelled: its PR closes with it and the 1,000.00 is owed again.
    ASSERT_TRUE(ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), demo_.Open()).committed);
    EXPECT_EQ(StatusOf("OR000001A"), QStringLiteral("C"));
    EXPECT_EQ(StatusOf("PR0000001A"), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 1701.25);
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBillOnly"), 1701.25);

    // The assessment's OR adjusted: its PR closes, both items wait for payment again.
    ASSERT_TRUE(ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000002A"), ReceiptCancellation::Adjust), demo_.Open())
                    .committed);
    EXPECT_EQ(StatusOf("OR000002A-A1"), QStringLiteral("C"));
    EXPECT_EQ(StatusOf("PR0000002A"), QStringLiteral("C"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC::,UA::"));
    // The money of both is counted nowhere: neither the ORs nor the PRs count.
    EXPECT_DOUBLE_EQ(CountedCash(), cashBefore - 1000 - 1250.50);

    // A new receipt pays the bill and the assessment again.
    SaveAssessmentOR(QStringLiteral("OR000003A"));
    {
        entry::ReceiptSaveInput bill = BillPR();
        bill.receiptNumber = QStringLiteral("OR000004A");
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(bill, save, session::Current().Db, {});
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC:P:OR000003A,UA:P:OR000003A"));
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 701.25);
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBillOnly"), 701.25);
    EXPECT_DOUBLE_EQ(CountedCash(), cashBefore);

    // The day's reports agree with the rows: the cashier's report lists the new receipts, not
    // the cancelled ones nor their PRs, and its cash total is the rows'.
    const QString report = CashierReport();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("OR000003A"), QStringLiteral("1,250.50")}).isEmpty()) << report.toStdString();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("OR000004A"), QStringLiteral("1,000.00")}).isEmpty()) << report.toStdString();
    for (const char* gone : {"OR000001A", "OR000002A", "PR0000001A", "PR0000002A"})
        EXPECT_TRUE(LineWith(report, {QString::fromLatin1(gone)}).isEmpty()) << gone;
    // Its cash total, the daily collection report's and the per-revenue summary's grand totals
    // are the rows' (cash and amount of the receipts that count); the temporary receipts are
    // neither outstanding nor posted any more.
    ExpectTheDaysTotalsAreTheRows();
    using V = db::Variant;
    const V today(DemoDayText());
    for (const char* file : {"OutstandingTR.rpt", "PostedTR.rpt"}) {
        const QString tr = Render(QString::fromLatin1(file), {today, today, V(QString())});
        EXPECT_TRUE(LineWith(tr, {QStringLiteral("PR0000001A")}).isEmpty()) << file << tr.toStdString();
        EXPECT_TRUE(LineWith(tr, {QStringLiteral("PR0000002A")}).isEmpty()) << file << tr.toStdString();
    }
    // The cancellation report lists the two ORs.
    const QString cancelled = CancellationReport();
    EXPECT_FALSE(LineWith(cancelled, {QStringLiteral("OR000001A")}).isEmpty()) << cancelled.toStdString();
    EXPECT_FALSE(LineWith(cancelled, {QStringLiteral("OR000002A")}).isEmpty()) << cancelled.toStdString();
}

// ---- One item of an assessment of three, adjusted through the window -----------------------

class ItemByItemAdjustmentTest : public TakeBackTest {
protected:
    void SetUp() override {
        TakeBackTest::SetUp();
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("AS"));
    }
    // OR000001A paying assessment AS0000012: LIPID 1,200.00, CXR-PAL 750.00 and 14 CEFU500
    // tablets 588.00 (carded), 2,538.00 in all; its tender is the caller's.
    void ThreeItemsReceipt(entry::ReceiptSaveInput& in) {
        const QStringList ids = AssessIDs("AS0000012");
        ASSERT_EQ(ids.size(), 3);
        in = AssessmentReceipt();
        entry::PaymentLine l = AssessmentLine();
        l.Reference = QStringLiteral("AS0000012");
        l.Amount = l.Net = rt::Currency::FromCents(253800);
        in.lines = {l};
        entry::ItemLine cefu = SlipItem("AS0000012", "PH", "CEFU500", "CEFUROXIME 500MG TABLET", 14, 58800, 0, "PHA", "1", ids.at(2));
        cefu.LocationID = QStringLiteral("PHA");
        in.items = {SlipItem("AS0000012", "LB", "LIPID", "LIPID PROFILE", 1, 120000, 0, "ANC", "0", ids.at(0)),
                    SlipItem("AS0000012", "XR", "CXR-PAL", "CHEST PA AND LATERAL", 1, 75000, 0, "ANC", "0", ids.at(1)), cefu};
    }
    // OR000001A pays assessment AS0000012 in cash: LIPID 1,200.00, CXR-PAL 750.00 and 14
    // CEFU500 tablets 588.00 (carded), 2,538.00 in all.
    void SaveThreeItems() {
        entry::ReceiptSaveInput in;
        ASSERT_NO_FATAL_FAILURE(ThreeItemsReceipt(in));
        in.totalAmount = in.cashAmount = rt::ReadBox(QStringLiteral("2,538.00"));
        in.cashTendered = rt::ReadBox(QStringLiteral("2,600.00"));
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }
    static QString ItemsPaid() {
        return Column(QStringLiteral("select ItemID + ':' + isnull(RecordStatus, '') + ':' + isnull(ORNumber, '') from "
                                     "billing..tbCashAssessment where RefNum = 'AS0000012' order by AssessID"));
    }
    ui::ScriptedBoxes boxes;
};

TEST_F(ItemByItemAdjustmentTest, OneItemAdjustedIsPayableAgainItsStockBackAndTheDayDownByItsAmount) {
    SaveThreeItems();
    // A row an earlier adjustment left without a supervisor keeps it so.
    const QString lineID = Scalar(QStringLiteral("select LineID from billing..tbCashChargeSlips where RefNum = 'OR000001A'"));
    session::Current().Db.Execute(QStringLiteral("insert into billing..tbCashReversal (LineID, RefNum, ItemID, Quantity, Amount, "
                                                 "DocType, DocNumber, UserID, SupervisorID) values (%1, 'OR000001A', 'LIPID', "
                                                 "0, 0, 'ITEM ADJUSTMENT', 'OR000001A', '1001', '')")
                                      .arg(lineID));
    const double cashBefore = CountedCash();

    auto window = std::make_unique<frmORDetailedCancellation>(QStringLiteral("2001"));
    ASSERT_NO_FATAL_FAILURE(OpenAndTypeNumber(window.get(), window->txtORNumber, QStringLiteral("or000001a")));
    // The receipt's three items, each with its own amount and quantity.
    ASSERT_EQ(window->grdDetails->topLevelItemCount(), 3);
    QStringList listed;
    QTreeWidgetItem* cefu = nullptr;
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* row = window->grdDetails->topLevelItem(i);
        listed << row->text(corrections::AdjustmentLine::ItemID) + QLatin1Char(' ') +
                      row->text(corrections::AdjustmentLine::Amount) + QLatin1Char(' ') +
                      row->text(corrections::AdjustmentLine::Quantity);
        if (row->text(corrections::AdjustmentLine::ItemID) == QLatin1String("CEFU500")) cefu = row;
    }
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("CEFU500 588 14"), QStringLiteral("CXR-PAL 750 1"),
                                   QStringLiteral("LIPID 1200 1")}));
    ASSERT_TRUE(cefu);
    cefu->setCheckState(0, Qt::Checked);
    boxes.answer(ui::vbOK);
    window->cmdCancel->click();
    ASSERT_EQ(boxes.prompts().value(1), QStringLiteral("OR has been Adjusted.")) << boxes.prompts().join(QLatin1Char('|')).toStdString();
    window.reset();

    // The receipt down by exactly 588.00; the tablets wait for payment again and come back on
    // their stock card; the other two items stay paid.
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'OR000001A'")), QStringLiteral("1950"));
    // The cash is what the hospital kept, the tendered what the payer handed over, the change
    // all that went back: 62.00 at the sale and the 588.00 handed back, 2,600.00 - 1,950.00.
    EXPECT_EQ(Scalar(QStringLiteral("select cast(CashAmount as varchar) + '|' + cast(CashTendered as varchar) + '|' + "
                                    "cast(ChangeAmount as varchar) from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              QStringLiteral("1950.0|2600.0|650.0"));
    EXPECT_EQ(ItemsPaid(), QStringLiteral("LIPID:P:OR000001A,CXR-PAL:P:OR000001A,CEFU500::"));
    EXPECT_EQ(Column(QStringLiteral("select cast(Quantity as varchar) + '|' + cast(Amount as varchar) from "
                                    "inventory..tbInvStockCard where RefNum = 'OR000001A' and ItemID = 'CEFU500' "
                                    "order by StockCardID")),
              QStringLiteral("14.0|588.0,-14.0|-588.0"));
    // The adjustment's own row carries the supervisor; the earlier row is left as it was.
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + cast(Quantity as varchar) + '|' + cast(Amount as varchar) + '|' + "
                                    "isnull(SupervisorID, '') from billing..tbCashReversal where RefNum = 'OR000001A' "
                                    "order by ReversalID")),
              QStringLiteral("LIPID|0.0|0.0|,CEFU500|-14.0|-588.0|2001"));
    // The other two items can still be adjusted; the tablets not again.
    const std::vector<corrections::AdjustmentLine> left =
        corrections::ItemAdjustment::LoadLines(session::Current().Db, QStringLiteral("OR000001A"));
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].Cell(corrections::AdjustmentLine::ItemID), QStringLiteral("LIPID"));
    EXPECT_EQ(left[1].Cell(corrections::AdjustmentLine::ItemID), QStringLiteral("CXR-PAL"));

    // The day's collection down by exactly the tablets' amount, the cashier's report with it.
    EXPECT_DOUBLE_EQ(CountedCash(), cashBefore - 588);
    const QString report = CashierReport();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("OR000001A"), QStringLiteral("1,950.00")}).isEmpty()) << report.toStdString();
    const std::vector<double> totals = Amounts(LineWith(report, {QStringLiteral("Totals")}));
    ASSERT_FALSE(totals.empty()) << report.toStdString();
    EXPECT_DOUBLE_EQ(totals.front(), CountedCash());
}

// OR000001A paid by check 100234 of METROBANK for its 2,538.00; the tablets (588.00) adjusted
// the same day. The bank clears the check whole: the receipt keeps its check at 2,538.00 and the
// 588.00 handed back is cash out of the drawer (cash -588.00, amount 1,950.00), the deduction
// its own row. By revenue the day reads laboratory 1,200.00 and X-ray 750.00, pharmacy
// 588.00 - 588.00 = 0.00: 1,950.00, the receipt's amount.
TEST_F(ItemByItemAdjustmentTest, AnAdjustedReceiptPaidByCheckKeepsItsCheckAndHandsTheAmountOutInCash) {
    entry::ReceiptSaveInput in;
    ASSERT_NO_FATAL_FAILURE(ThreeItemsReceipt(in));
    in.totalAmount = in.checkAmount = rt::ReadBox(QStringLiteral("2,538.00"));
    in.cashAmount = in.cashTendered = rt::ReadBox(QString());
    in.checkNumber = QStringLiteral("100234");
    in.draweeBank = QStringLiteral("METROBANK");
    in.checkDate = DemoDay();
    {
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }
    corrections::ItemAdjustment::Posting p;
    p.number = QStringLiteral("OR000001A");
    p.employeeCode = QStringLiteral("1001");
    p.supervisorID = QStringLiteral("2001");
    p.collectionDate = DemoDay();
    p.lines = corrections::ItemAdjustment::LoadLines(session::Current().Db, p.number);
    for (corrections::AdjustmentLine& l : p.lines)
        l.tagged = l.Cell(corrections::AdjustmentLine::ItemID) == QLatin1String("CEFU500");
    {
        db::Connection own = demo_.Open();
        const corrections::CorrectionOutcome out = corrections::ItemAdjustment::Post(p, own);
        ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    }
    auto money = [](const char* table) {
        return Scalar(QStringLiteral("select cast(Amount as varchar) + '|' + cast(CashAmount as varchar) + '|' + "
                                     "cast(CheckAmount as varchar) from billing..%1 where RefNum = 'OR000001A'")
                          .arg(QLatin1String(table)));
    };
    EXPECT_EQ(money("tbCashORMaster"), QStringLiteral("1950.0|-588.0|2538.0"));
    EXPECT_EQ(money("vwCashDayReceipt"), QStringLiteral("1950.0|-588.0|2538.0"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) + '|' + cast(CashAmount as varchar) + '|' + "
                                    "cast(CheckAmount as varchar) from billing..tbCashReceiptDeduction where RefNum = 'OR000001A'")),
              QStringLiteral("-588.0|-588.0|0.0"));
    EXPECT_EQ(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR000001A")), QStringList());
    EXPECT_EQ(Column(QStringLiteral("select RevenueID + ' ' + cast(sum(Net) as varchar) from billing..vwCashDayRevenue "
                                    "where RefNum = 'OR000001A' group by RevenueID order by RevenueID")),
              QStringLiteral("LB 1200.0,PH 0.0,XR 750.0"));
}

// ---- A temporary receipt applied to an OR -------------------------------------------------

TEST_F(TakeBackTest, AnAppliedTemporaryReceiptIsPostedToItsORAndNeverChangesAnEarlierDay) {
    // PR0000101 (500.00 cash) was collected on 01/14/2026; no cash register of that day is
    // stored (a site without the register's menu): the day's register summary reads cash
    // 1,450.50 (PR0000101 500.00 + the day's other receipts 950.50).
    const QString prDay = QStringLiteral("01/14/2026");
    auto registerOfPRDay = [&] {
        return Column(QStringLiteral("billing..spCash_ReportDailyRegisterSummary '%1', '%1', '', ''").arg(prDay));
    };
    ASSERT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRegister")), QStringLiteral("0"));
    const QString dayBefore = registerOfPRDay();
    ASSERT_FALSE(dayBefore.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select sum(CashAmount) from billing..tbCashORMaster where CutOffDate >= '%1' and "
                                    "CutOffDate < dateadd(day, 1, '%1') and isnull(Status, '') not in ('C', 'P')")
                         .arg(prDay)),
              QStringLiteral("1450.5"));

    // Applied to today's OR (1,250.50 of medical records): posted to it, and its own day as it was,
    // the PR's 500.00 still counted there; today counts only the 750.50 the OR took beyond it.
    auto dayCash = [](const QString& day) {
        return Scalar(QStringLiteral("select sum(CashAmount) from billing..vwCashDayReceipt where CutOffDate >= '%1' "
                                     "and CutOffDate < dateadd(day, 1, '%1')")
                          .arg(day))
            .toDouble();
    };
    const double todayBefore = dayCash(DemoDayText());
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.lines = {AmountLine(QStringLiteral("S1"), "MR", "MEDICAL RECORDS", 125050)};
    in.items.clear();
    in.cashAmount = rt::ReadBox(QStringLiteral("750.50"));  // the PR's 500.00 pays the rest
    in.cashTendered = rt::ReadBox(QStringLiteral("800.00"));
    in.temporaryReceipts = {QStringLiteral("PR0000101")};
    const entry::ReceiptSaveResult earlier = entry::SaveOfficialReceipt(in, demo_.Open(), session::Current().Db, {});
    ASSERT_EQ(earlier.status, entry::ReceiptSaveResult::Saved) << earlier.error.Description.toStdString();
    EXPECT_EQ(StatusOf("PR0000101"), QStringLiteral("P"));
    EXPECT_EQ(registerOfPRDay(), dayBefore);
    EXPECT_DOUBLE_EQ(dayCash(prDay), 1450.50);
    EXPECT_DOUBLE_EQ(dayCash(DemoDayText()), todayBefore + 750.50);
    in.receiptNumber = QStringLiteral("OR000002A");

    // A temporary receipt of today applied to today's OR is posted to it: "P", out of the
    // day's collections, its money counted once by the OR.
    entry::ReceiptSaveInput pr = KindReceipt(QStringLiteral("PR0000001A"), QStringLiteral("CASH TRANS"),
                                             QStringLiteral("1,250.50"));
    pr.lines = {AssessmentLine()};
    SavePR(pr);
    const double counted = CountedCash();
    in.temporaryReceipts = {QStringLiteral("PR0000001A")};
    in.cashAmount = in.cashTendered = rt::ReadBox(QString());  // the PR pays all of it
    in.lines = {AmountLine(QStringLiteral("S1"), "MR", "MEDICAL RECORDS", 125050)};
    in.items.clear();
    const entry::ReceiptSaveResult applied = entry::SaveOfficialReceipt(in, demo_.Open(), session::Current().Db, {});
    ASSERT_EQ(applied.status, entry::ReceiptSaveResult::Saved) << applied.error.Description.toStdString();
    EXPECT_EQ(StatusOf("PR0000001A"), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(CountedCash(), counted);
    const QString report = CashierReport();
    EXPECT_TRUE(LineWith(report, {QStringLiteral("PR0000001A")}).isEmpty()) << report.toStdString();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("OR000002A"), QStringLiteral("1,250.50")}).isEmpty()) << report.toStdString();
    // Cancelling the OR opens the temporary receipt again, its money counted by it once more.
    ASSERT_TRUE(ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000002A")), demo_.Open()).committed);
    EXPECT_EQ(StatusOf("PR0000001A"), QString());
    EXPECT_DOUBLE_EQ(CountedCash(), counted);
}

}  // namespace

// ---- The money of a line follows it back: bill, fee, assessment, whatever paid it ----------

namespace {

class LiveMoneyTest : public ItemByItemAdjustmentTest {
protected:
    // Adjusts the listed items (by item ID and amount, "*" for every row) of a receipt through
    // the "OR Detailed Cancellation" window: number, Enter, tick, Alt+A, OK. Returns the rows
    // the window listed ("item amount").
    QStringList AdjustThroughWindow(const QString& number, const QStringList& tick) {
        auto window = std::make_unique<frmORDetailedCancellation>(QStringLiteral("2001"));
        EXPECT_NO_FATAL_FAILURE(OpenAndTypeNumber(window.get(), window->txtORNumber, number));
        boxes.clear();
        QStringList listed;
        for (int i = 0; i < window->grdDetails->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = window->grdDetails->topLevelItem(i);
            const QString entry = row->text(corrections::AdjustmentLine::ItemID) + QLatin1Char(' ') +
                                  row->text(corrections::AdjustmentLine::Amount);
            listed << entry;
            if (tick.contains(QStringLiteral("*")) || tick.contains(entry)) row->setCheckState(0, Qt::Checked);
        }
        boxes.answer(ui::vbOK);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window.get(), Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        EXPECT_EQ(boxes.prompts().value(1), QStringLiteral("OR has been Adjusted.")) << boxes.prompts().join(QLatin1Char('|')).toStdString();
        return listed;
    }
    // What a receipt's live payment rows add up to.
    static double LivePaid(const char* number) {
        return Scalar(QStringLiteral("select isnull(sum(Amount), 0) from billing..vwCashLivePayment where RefNum = '%1'")
                          .arg(QLatin1String(number)))
            .toDouble();
    }
    static QString ReceiptAmount(const char* number) {
        return Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = '%1'").arg(QLatin1String(number)));
    }
    void SaveOR(entry::ReceiptSaveInput in) {
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }
    // OR000001A: a deposit of 2,000.00 for admission 24001 in cash, its line as the window
    // writes it (code "DE").
    entry::ReceiptSaveInput DepositReceipt() const {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.paymentCodeText = QStringLiteral("DEPOSIT");
        in.transCode = QStringLiteral("DE");
        in.idNum = QStringLiteral("24001");
        in.payor = QStringLiteral("DELA CRUZ, JUAN");
        in.items.clear();
        entry::PaymentLine l;
        l.Reference = QStringLiteral("DEPOSIT");
        l.Code = QStringLiteral("DE");
        l.Description = QStringLiteral("ADVANCE DEPOSIT");
        l.RefNo = QStringLiteral("2010");
        l.Amount = l.Net = rt::Currency::FromCents(200000);
        in.lines = {l};
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("2,000.00"));
        return in;
    }
    // OR000001A for 1,000.00 of 24001's hospital bill, as BillPR() but an OR.
    entry::ReceiptSaveInput BillOR() const {
        entry::ReceiptSaveInput in = BillPR();
        in.receiptNumber = QStringLiteral("OR000001A");
        return in;
    }
};

TEST_F(LiveMoneyTest, AnAppliedTemporaryReceiptTakesTheBillDownOnceAndIsListedAsPosted) {
    // 1,701.25 owed; PR0000001A pays 1,000.00 of it: 701.25.
    SavePR(BillPR());
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 701.25);
    // OR000001A issued for the same 1,000.00 with the PR applied: the bill still 701.25, and
    // 701.25 without fees (1,701.25 - 1,000.00).
    entry::ReceiptSaveInput in = BillOR();
    in.temporaryReceipts = {QStringLiteral("PR0000001A")};
    in.cashAmount = in.cashTendered = rt::ReadBox(QString());  // the PR pays all of it
    SaveOR(in);
    EXPECT_EQ(StatusOf("PR0000001A"), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 701.25);
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBillOnly"), 701.25);

    // The posted list names it with its OR: TOTAL (1) 1,000.00; the outstanding list not.
    using V = db::Variant;
    const V today(DemoDayText());
    const QString posted = Render(QStringLiteral("PostedTR.rpt"), {today, today, V(QString())});
    EXPECT_FALSE(LineWith(posted, {QStringLiteral("PR0000001A"), QStringLiteral("OR000001A"), QStringLiteral("1,000.00")})
                     .isEmpty())
        << posted.toStdString();
    const std::vector<double> total = Amounts(LineWith(posted, {QStringLiteral("TOTAL")}));
    ASSERT_FALSE(total.empty()) << posted.toStdString();
    EXPECT_DOUBLE_EQ(total.back(), 1000.00);
    const QString outstanding = Render(QStringLiteral("OutstandingTR.rpt"), {today, today, V(QString())});
    EXPECT_TRUE(LineWith(outstanding, {QStringLiteral("PR0000001A")}).isEmpty()) << outstanding.toStdString();

    // The OR cancelled: the PR open again and its 1,000.00 on the bill once more.
    ASSERT_TRUE(ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), demo_.Open()).committed);
    EXPECT_EQ(StatusOf("PR0000001A"), QString());
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 701.25);
}

TEST_F(LiveMoneyTest, AnAdjustedBillLineIsOwedAgainWhetherTheORorItsPostedPRPaidIt) {
    // OR000001A pays 1,000.00 of the bill: 701.25 / 701.25; adjusted: 0.00 and 1,701.25 / 1,701.25.
    SaveOR(BillOR());
    ASSERT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 701.25);
    EXPECT_EQ(AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("*")}).size(), 1);
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 1701.25);
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBillOnly"), 1701.25);

    // PR0000001A pays it and TR Posting posts it to OR000002A: 701.25 still (the OR carries
    // the PR's money, the PR counts no more); the OR's line adjusted: 1,701.25 / 1,701.25.
    SavePR(BillPR());
    Post(QStringLiteral("PR0000001A"), QStringLiteral("OR000002A"), QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 701.25);
    AdjustThroughWindow(QStringLiteral("OR000002A"), {QStringLiteral("*")});
    EXPECT_EQ(ReceiptAmount("OR000002A"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 1701.25);
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBillOnly"), 1701.25);
}

TEST_F(LiveMoneyTest, APostedPRsAssessmentIsListedItemByItemAndItsItemsWaitForPaymentAgain) {
    // AS0000001 (CBC 850.50 + UA 400.00) paid by PR0000002A, posted to OR000001A.
    SavePR(AssessmentPR());
    Post(QStringLiteral("PR0000002A"), QStringLiteral("OR000001A"), QStringLiteral("O"));
    ASSERT_EQ(AssessmentState(), QStringLiteral("CBC:P:PR0000002A,UA:P:PR0000002A"));
    QStringList listed = AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("CBC 850.5")});
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("CBC 850.5"), QStringLiteral("UA 400")}));
    // 1,250.50 - 850.50 = 400.00 left; CBC waits for payment, UA stays paid.
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("400"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC::,UA:P:PR0000002A"));
    AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("UA 400")});
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("0"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC::,UA::"));
}

TEST_F(LiveMoneyTest, AnAdjustedFeeLineLeavesTheBillAndIsOwedToNobody) {
    // A doctor's fee of 500.00 for 24001 (D002): the bill 1,701.25 - 500.00 = 1,201.25.
    entry::ReceiptSaveInput in = BillOR();
    entry::PaymentLine fee = AmountLine(QStringLiteral("FEE-0001"), "FP", "PROFESSIONAL FEE", 50000);
    fee.ItemID = QStringLiteral("D002");
    in.lines = {fee};
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
    SaveOR(in);
    ASSERT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 1201.25);
    AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("*")});
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 1701.25);
    EXPECT_EQ(Column(QStringLiteral("select DoctorID + ' ' + cast(Amount as varchar) + ' ' + isnull(TakenBackBy, '') "
                                    "from billing..tbCashDoctorFee where RefNum = 'OR000001A'")),
              QStringLiteral("D002 500.0 ITEM ADJUSTMENT OR000001A"));
}

TEST_F(LiveMoneyTest, APRWithOneItemAdjustedPostsWhatIsLeftAndItsCancellationSaysWhy) {
    // PR0000002A (AS0000001, 1,250.50); CBC adjusted: 400.00 left.
    SavePR(AssessmentPR());
    AdjustThroughWindow(QStringLiteral("PR0000002A"), {QStringLiteral("CBC 850.5")});
    EXPECT_EQ(ReceiptAmount("PR0000002A"), QStringLiteral("400"));
    // Its cancellation is refused, naming what happened (no credit memo exists).
    const corrections::CorrectionOutcome refused =
        ReceiptCancellation::Post(PostingOf(QStringLiteral("PR0000002A")), demo_.Open());
    EXPECT_FALSE(refused.committed);
    EXPECT_TRUE(refused.error.Description.contains(
        QStringLiteral("Items of PR0000002A were already adjusted or refunded.")))
        << refused.error.Description.toStdString();
    // TR Posting posts the 400.00 left: OR000001A for 400.00, the PR posted, UA paid, CBC open.
    Post(QStringLiteral("PR0000002A"), QStringLiteral("OR000001A"), QStringLiteral("O"));
    EXPECT_EQ(StatusOf("PR0000002A"), QStringLiteral("P"));
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("400"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) + '|' + cast(NetAmount as varchar) from "
                                    "billing..tbCashChargeSlips where RefNum = 'OR000001A'")),
              QStringLiteral("400.0|400.0"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC::,UA:P:PR0000002A"));
}


TEST_F(LiveMoneyTest, AnItemOfAnORMadeByTRPostingIsRefundedAndItsMoneyLeavesTheOR) {
    // AS0000001 (CBC 850.50 + UA 400.00) paid by PR0000002A, posted to OR000001A: the item
    // refund finds both items on the OR (it found none, the requests being the PR's).
    SavePR(AssessmentPR());
    Post(QStringLiteral("PR0000002A"), QStringLiteral("OR000001A"), QStringLiteral("O"));
    EXPECT_EQ(Scalar(QStringLiteral("billing..spCash_SearchReceiptDetails '2','OR000001A','0'")), QStringLiteral("2"));
    const QString ua = AssessIDs("AS0000001").at(1);
    const corrections::RefundItemLine line = LineOf(QStringLiteral("OR000001A"), ua);
    ASSERT_EQ(line.itemID, QStringLiteral("UA"));
    EXPECT_EQ(line.net, QStringLiteral("400.00"));

    corrections::ItemRefund::Posting p;
    p.number = QStringLiteral("OR000001A");
    p.payor = QStringLiteral("SANTOS, ANA L.");
    p.payMode = QStringLiteral("CASH");
    p.employeeCode = QStringLiteral("1001");
    p.collectionDate = DemoDay();
    p.lines = {line};
    const corrections::CorrectionOutcome out = corrections::ItemRefund::Post(p, demo_.Open());
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    // The OR 1,250.50 - 400.00 = 850.50; its live payment rows the same; UA revoked, CBC still paid; only CBC is left to refund.
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("850.5"));
    EXPECT_DOUBLE_EQ(LivePaid("OR000001A"), 850.50);
    // The refund's cash-back row offsets it once, nothing beside it.
    EXPECT_EQ(Column(QStringLiteral("select cast(Amount as varchar) + '|' + isnull(Code, '') from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'OR000001A' and Amount < 0")),
              QStringLiteral("-400.0|CB"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC:P:PR0000002A,UA:C:PR0000002A"));
    EXPECT_EQ(Column(QStringLiteral("billing..spCash_SearchReceiptDetails '0','OR000001A','0'")),
              AssessIDs("AS0000001").at(0));
}

TEST_F(LiveMoneyTest, AnItemRefundOfAReceiptPaidFromADebitCardGivesTheCardTheItemBack) {
    // OR000001A pays AS0000001 (CBC 850.50 + UA 400.00) from debit card DC-000110, which holds
    // 3,250.00: 3,250.00 - 1,250.50 = 1,999.50.
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.cashTendered = in.totalAmount;
    in.debitDepositMade = true;
    in.debitMovement = entry::ReceiptSaveInput::DebitMovement{QStringLiteral("PY"), QStringLiteral("DC-000110"), rt::Currency::FromCents(-125050)};
    SaveOR(in);
    const QString balance = QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where CardNum = 'DC-000110'");
    ASSERT_EQ(Scalar(balance), QStringLiteral("1999.5"));

    corrections::ItemRefund::Posting p;
    p.number = QStringLiteral("OR000001A");
    p.payor = QStringLiteral("SANTOS, ANA L.");
    p.payMode = QStringLiteral("CASH");
    p.employeeCode = QStringLiteral("1001");
    p.collectionDate = DemoDay();
    p.lines = {LineOf(QStringLiteral("OR000001A"), AssessIDs("AS0000001").at(1))};
    ASSERT_EQ(p.lines[0].itemID, QStringLiteral("UA"));
    const corrections::CorrectionOutcome out = corrections::ItemRefund::Post(p, demo_.Open());
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    // UA's 400.00 goes back on the card: 1,999.50 + 400.00 = 2,399.50, by one movement of the receipt.
    EXPECT_EQ(Scalar(balance), QStringLiteral("2399.5"));
    EXPECT_EQ(Column(QStringLiteral("select cast(Amount as varchar) + '|' + RevenueID from billing..tbCashDebitDeposit "
                                    "where RefNum = 'OR000001A' order by DebitDepositID")),
              QStringLiteral("-1250.5|PY,400.0|PY"));
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("850.5"));
}

// Two deposit lines of one receipt share their code, item and account: adjusting one takes back
// that line only (it took back both, leaving a 2,000.00 receipt with no live payment).
TEST_F(LiveMoneyTest, OneOfTwoDepositLinesAdjustedTakesBackThatLineOnly) {
    // OR000001A takes a deposit of 2,000.00 and one of 500.00 for admission 24001.
    entry::ReceiptSaveInput in = DepositReceipt();
    entry::PaymentLine l = in.lines.front();
    entry::PaymentLine small = l;
    small.Amount = small.Net = rt::Currency::FromCents(50000);
    in.lines = {l, small};
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("2,500.00"));
    SaveOR(in);
    EXPECT_DOUBLE_EQ(LivePaid("OR000001A"), 2500.00);

    // The 500.00 line: the receipt and its live rows 2,500.00 - 500.00 = 2,000.00; the offset is
    // 500 / 2,500 = a fifth of each row, 400.00 and 100.00.
    EXPECT_EQ(AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral(" 500")}),
              (QStringList{QStringLiteral(" 2000"), QStringLiteral(" 500")}));
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("2000"));
    EXPECT_DOUBLE_EQ(LivePaid("OR000001A"), 2000.00);
    EXPECT_EQ(Column(QStringLiteral("select cast(Amount as varchar) from billing..tbCashPaymentDiscount "
                                    "where RefNum = 'OR000001A' and Amount < 0 order by PaymentDiscountID")),
              QStringLiteral("-400.0,-100.0"));

    // Then the 2,000.00 line: nothing is left live, 2,500.00 taken back in all.
    EXPECT_EQ(AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral(" 2000")}),
              (QStringList{QStringLiteral(" 2000")}));
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(LivePaid("OR000001A"), 0.00);
}

// A deposit keyed at the window is saved under its own code "DE"; the patient's ledger reads it
// as a deposit, beside the billing's own deposits "PP": admission 24001's 6,000.00 and the
// receipt's 2,000.00 make 8,000.00, no payment; the other credits are the doctors' fees credited
// and paid (1,000.00 + 3,000.00 + 5,000.00). Charges 7,701.25 less 8,000.00: -298.75.
TEST_F(LiveMoneyTest, ADepositReceiptIsADepositOnThePatientsLedger) {
    SaveOR(DepositReceipt());
    ASSERT_EQ(Column(QStringLiteral("select Code from billing..tbCashPaymentDiscount where RefNum = 'OR000001A'")),
              QStringLiteral("DE"));
    clsBalance ledger;
    ledger.setSQLConnection(session::Current().Db);
    ASSERT_TRUE(ledger.ComputeDebitCreditAndBalance(QStringLiteral("24001"), true));
    EXPECT_EQ(ledger.Deposit, rt::CCur(8000.00));
    EXPECT_EQ(ledger.Payment, rt::CCur(0.00));
    EXPECT_EQ(ledger.CreditWithoutPaymentAndDeposit, rt::CCur(9000.00));
    EXPECT_EQ(ledger.BalanceWithoutMedicalFees, rt::CCur(-298.75));
}

TEST_F(LiveMoneyTest, AnItemAdjustedOnThePRBeforeItsPostingIsNotOfferedForRefundOnTheOR) {
    // CBC adjusted on PR0000002A, the 400.00 left posted to OR000001A: UA alone can be refunded.
    SavePR(AssessmentPR());
    AdjustThroughWindow(QStringLiteral("PR0000002A"), {QStringLiteral("CBC 850.5")});
    Post(QStringLiteral("PR0000002A"), QStringLiteral("OR000001A"), QStringLiteral("O"));
    EXPECT_EQ(Column(QStringLiteral("billing..spCash_SearchReceiptDetails '0','OR000001A','0'")),
              AssessIDs("AS0000001").at(1));
}

// ---- The same faults through the windows a cashier uses ---------------------------------

class LiveMoneyWindowsTest : public LiveMoneyTest {
protected:
    // The OR window on the real save, the receipt details and the change box accepted as they come.
    std::unique_ptr<frmDataEntry> OpenORWindow() {
        frmChange::Instance().setCurChange(rt::Currency());
        windows_.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
        });
        windows_.On(QStringLiteral("frmChange"), [](QWidget*) {});
        windows_.On(QStringLiteral("frmReportViewervbModal"), [](QWidget* w) { w->close(); });
        auto w = entrytest::OpenWindow<frmDataEntry>();
        w->setReceiptSaver(&saver_);
        return w;
    }
    // A line of the payment as its loader leaves it, for `payor`, with `total` as the charges.
    static void EnterLine(frmDataEntry& w, const entry::PaymentLine& line, const QString& idNum, const QString& payor,
                          const QString& hospnum, const QString& total) {
        w.txtIDNum->setText(idNum);
        w.txtPatientName->setText(payor);
        w.CurrentHospnum = hospnum;
        w.PaymentLines().setLine(0, line);
        w.txtTotalAmount->setText(total);
        w.txtTotalPayment->setText(total);
    }
    // The temporary receipt typed into the "TR #" box and Enter; Enter on the empty box ends the
    // list (its total becomes the cash); F2 saves.
    static void ApplyAndSave(frmDataEntry& w, const QString& pr) {
        w.txtSearch->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(w.txtSearch, pr);
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        w.txtSearch->setFocus();
        QApplication::processEvents();
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &w, Qt::Key_F2);
    }
    // A report of the day `day` ("MM/dd/yyyy") with its dates from and to.
    QString DailyCollection(const QString& day) {
        using V = db::Variant;
        return Render(QStringLiteral("DailyCollectionReport.rpt"),
                      {V(day), V(QString()), V(QString()), V(QString()), V(QString()), V(QString()), V(day)});
    }
    QString TRList(const char* file) {
        using V = db::Variant;
        const V today(DemoDayText());
        return Render(QString::fromLatin1(file), {today, today, V(QString())});
    }
    // OR000001A pays assessment AS0000012 in cash (2,538.00), its line saved without a code of
    // its own, as the OR window saves a loaded assessment.
    void SaveThreeItemsWithoutACode() {
        entry::ReceiptSaveInput in;
        ASSERT_NO_FATAL_FAILURE(ThreeItemsReceipt(in));
        in.lines.front().Code.clear();
        in.totalAmount = in.cashAmount = rt::ReadBox(QStringLiteral("2,538.00"));
        in.cashTendered = rt::ReadBox(QStringLiteral("2,600.00"));
        SaveOR(in);
    }
    // "OR Cancellation" opened by the supervisor 2001 (rights "AS", access code 2001), the number
    // typed and Enter.
    std::unique_ptr<frmORDisplay> OpenCancellation(const QString& number) {
        session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Supervisor"), QStringLiteral("A"));
        corrections::CorrectionServices services;
        services.askAccessCode = [] { return QStringLiteral("2001"); };
        services.userRights = [] { return QStringLiteral("AS"); };
        auto window = std::make_unique<frmORDisplay>(services);
        EXPECT_NO_FATAL_FAILURE(OpenAndTypeNumber(window.get(), window->txtORNumber, number));
        return window;
    }
    // The reason "WRONG PAYOR" typed, Alt+O ("Cancel &OR"), Yes to the question; what was said
    // is in `boxes`.
    void CancelLoaded(frmORDisplay& window) {
        window.txtReasonForORCancellation->setFocus();
        QTest::keyClicks(window.txtReasonForORCancellation, QStringLiteral("WRONG PAYOR"));
        boxes.clear();
        boxes.answer(ui::vbYes);
        QTest::keyClick(window.txtReasonForORCancellation, Qt::Key_O, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    }
    // The temporary receipt typed into the TR Posting window and posted with Alt+P, Yes.
    void PostThroughWindow(const QString& pr) {
        session::Current().DirectPrint = false;
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        auto window = std::make_unique<frmTRPosting>();
        ASSERT_NO_FATAL_FAILURE(OpenAndTypeNumber(window.get(), window->txtPRNumber, pr));
        boxes.clear();
        boxes.answer(ui::vbYes);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window.get(), Qt::Key_P, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        ASSERT_EQ(window->result(), QDialog::Accepted) << boxes.prompts().join(u'|').toStdString();
    }

    OrReceiptSaver saver_;
    ModalDriver windows_;
};

TEST_F(LiveMoneyWindowsTest, APRTypedIntoTheORWindowTakesTheBillDownOnceAndIsListedAsPosted) {
    // 1,701.25 owed; PR0000001A pays 1,000.00 of it: 701.25.
    SavePR(BillPR());
    ASSERT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 701.25);
    auto w = OpenORWindow();
    entrytest::ChoosePaymentCode(*w, QStringLiteral("INPATIENT-BILL"));
    entry::PaymentLine bill = BillOR().lines.front();
    EnterLine(*w, bill, QStringLiteral("24001"), QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("000101"),
              QStringLiteral("1,000.00"));
    ApplyAndSave(*w, QStringLiteral("PR0000001A"));
    ASSERT_EQ(saver_.LastSaved(), QStringLiteral("OR000001A")) << boxes.prompts().join(u'|').toStdString();
    w.reset();

    // The PR is posted to the OR, which carries its money: the bill still 701.25 (it read
    // -298.75 when both were counted), 701.25 without fees (1,701.25 - 1,000.00).
    EXPECT_EQ(StatusOf("PR0000001A"), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBill"), 701.25);
    EXPECT_DOUBLE_EQ(Bill("spCash_ComputeHospitalBillOnly"), 701.25);
    // The posted list names it with its OR, TOTAL (1) 1,000.00 (it read TOTAL (0) 0.00); the
    // outstanding list not.
    const QString posted = TRList("PostedTR.rpt");
    EXPECT_FALSE(LineWith(posted, {QStringLiteral("PR0000001A"), QStringLiteral("OR000001A"), QStringLiteral("1,000.00")})
                     .isEmpty())
        << posted.toStdString();
    const QString total = LineWith(posted, {QStringLiteral("TOTAL")});
    EXPECT_TRUE(total.contains(QStringLiteral("(1)"))) << posted.toStdString();
    const std::vector<double> amounts = Amounts(total);
    ASSERT_FALSE(amounts.empty()) << posted.toStdString();
    EXPECT_DOUBLE_EQ(amounts.back(), 1000.00);
    const QString outstanding = TRList("OutstandingTR.rpt");
    EXPECT_TRUE(LineWith(outstanding, {QStringLiteral("PR0000001A")}).isEmpty()) << outstanding.toStdString();
    // The day's cashier report counts the 1,000.00 once, on the OR.
    const QString report = CashierReport();
    EXPECT_TRUE(LineWith(report, {QStringLiteral("PR0000001A")}).isEmpty()) << report.toStdString();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("OR000001A"), QStringLiteral("1,000.00")}).isEmpty()) << report.toStdString();
}

// ---- A day stays as it was closed --------------------------------------------------------
//
// The demo's 01/14/2026 holds PR0000101 (500.00 cash), PR0000102 (250.50 cash), OR900099A
// (3,000.00 check + 1,500.00 card) and OR900520A (700.00 cash, posted from PR0000104 that day),
// and PR0000103 (300.00) cancelled that day: its daily collection reads GRAND TOTAL 4 1,450.50
// 3,000.00 1,500.00 0.00 5,950.50, then its cancelled receipts 1 300.00.

const char* const kTakeBackPRDay = "01/14/2026";
const std::vector<double> kPRDayGrandTotal{1450.50, 3000.00, 1500.00, 0.00, 0.00, 5950.50, 300.00};

TEST_F(LiveMoneyWindowsTest, AnEarlierDaysPRTypedIntoTheORWindowIsAppliedAndItsDayReadsTheSame) {
    const QString prDay = QString::fromLatin1(kTakeBackPRDay);
    const QString before = LineWith(DailyCollection(prDay), {QStringLiteral("GRAND TOTAL")});
    ASSERT_EQ(Amounts(before), kPRDayGrandTotal) << before.toStdString();
    const QString registerBefore =
        Column(QStringLiteral("billing..spCash_ReportDailyRegisterSummary '%1', '%1', '', ''").arg(prDay));
    const QString todayBefore = LineWith(DailyCollection(DemoDayText()), {QStringLiteral("GRAND TOTAL")});

    // Typed into today's OR for a 500.00 line and saved with F2: applied, posted to the OR.
    db::StatementLog log;
    auto w = OpenORWindow();
    EnterLine(*w, AmountLine(QStringLiteral("S1"), "MR", "MEDICAL RECORDS", 50000), QString(), QStringLiteral("CASH"),
              QString(), QStringLiteral("500.00"));
    ApplyAndSave(*w, QStringLiteral("0000101"));
    ASSERT_EQ(saver_.LastSaved(), QStringLiteral("OR000001A")) << boxes.prompts().join(u'|').toStdString();
    w.reset();
    EXPECT_TRUE(log.Texts().contains(QStringLiteral("Billing..spCash_CancelPR 'PR0000101', '1001', 'OR000001A'")))
        << log.Texts().filter(QStringLiteral("CancelPR")).join(u'\n').toStdString();
    EXPECT_EQ(StatusOf("PR0000101"), QStringLiteral("P"));

    // 01/14/2026 reads the same (it read "3 950.50 3,000.00 1,500.00 0.00 5,450.50" once the
    // PR was taken out of it), its register summary too; today gains nothing: the OR took
    // nothing beyond the PR's 500.00, collected on 01/14/2026.
    EXPECT_EQ(LineWith(DailyCollection(prDay), {QStringLiteral("GRAND TOTAL")}), before);
    EXPECT_EQ(Column(QStringLiteral("billing..spCash_ReportDailyRegisterSummary '%1', '%1', '', ''").arg(prDay)),
              registerBefore);
    EXPECT_EQ(LineWith(DailyCollection(DemoDayText()), {QStringLiteral("GRAND TOTAL")}), todayBefore);
}

// PR0000101 (500.00 cash of 01/14/2026) typed into "TR #" of today's OR for an 800.00 MEDICAL
// RECORDS line, 300.00 taken in cash beyond it. Today's daily collection gains 300.00; the
// per-revenue summary of today gained the OR's whole 800.00 line (500.00 more than the
// collection, the PR's 500.00 still counted on 01/14/2026). It lists the line whole and takes
// the PR's 500.00 off on a line of its own: both of today's reports gain 300.00, and 01/14/2026's
// per-revenue summary reads as it did.
TEST_F(LiveMoneyWindowsTest, AnEarlierDaysPRAppliedToALargerORCountsOnlyWhatTheORTookBeyondItPerRevenueToo) {
    const QString today = DemoDayText();
    const QString prDay = QString::fromLatin1(kTakeBackPRDay);
    // The page as printed, but for its "Printed <date> <time>" line: the two readings of
    // 01/14/2026 compared below can fall on two sides of a minute.
    auto perRevenue = [this](const QString& day) {
        using V = db::Variant;
        QStringList lines = Render(QStringLiteral("DailySummary_PerRevenue.rpt"),
                                   {V(QString()), V(QString()), V(day), V(QString()), V(QString()), V(QString()),
                                    V(QString()), V(day)})
                                .split(u'\n');
        lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QLatin1String("Printed ")); });
        return lines.join(u'\n');
    };
    auto collected = [this](const QString& day) {
        const std::vector<double> grand = Amounts(LineWith(DailyCollection(day), {QStringLiteral("GRAND TOTAL")}));
        return grand.size() == 7u ? grand[5] : -1.0;
    };
    auto revenueNet = [&](const QString& day) {
        const std::vector<double> total = Amounts(LineWith(perRevenue(day), {QStringLiteral("GRAND TOTAL")}));
        return total.empty() ? -1.0 : total.back();
    };
    const double collectedBefore = collected(today);
    const double revenueBefore = revenueNet(today);
    ASSERT_GE(collectedBefore, 0.0);
    ASSERT_DOUBLE_EQ(revenueBefore, collectedBefore);
    const QString prDayRevenue = perRevenue(prDay);
    ASSERT_DOUBLE_EQ(revenueNet(prDay), 5950.50) << prDayRevenue.toStdString();

    auto w = OpenORWindow();
    EnterLine(*w, AmountLine(QStringLiteral("S1"), "MR", "MEDICAL RECORDS", 80000), QString(), QStringLiteral("CASH"),
              QString(), QStringLiteral("800.00"));
    ApplyAndSave(*w, QStringLiteral("0000101"));
    ASSERT_EQ(saver_.LastSaved(), QStringLiteral("OR000001A")) << boxes.prompts().join(u'|').toStdString();
    w.reset();
    ASSERT_EQ(StatusOf("PR0000101"), QStringLiteral("P"));
    ASSERT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) + '|' + cast(CashAmount as varchar) from "
                                    "billing..vwCashDayReceipt where RefNum = 'OR000001A'")),
              QStringLiteral("300.0|300.0"));

    EXPECT_DOUBLE_EQ(collected(today), collectedBefore + 300.00);
    const QString revenue = perRevenue(today);
    EXPECT_DOUBLE_EQ(revenueNet(today), revenueBefore + 300.00) << revenue.toStdString();  // was + 800.00
    EXPECT_FALSE(LineWith(revenue, {QStringLiteral("TR"), QStringLiteral("LESS: TEMPORARY RECEIPTS OF EARLIER DAYS"),
                                    QStringLiteral("-500.00")})
                     .isEmpty())
        << revenue.toStdString();
    EXPECT_EQ(perRevenue(prDay), prDayRevenue);
}

TEST_F(LiveMoneyWindowsTest, AnEarlierDaysReceiptCancelledTodayLeavesItsDayAsItWasAndIsListedToday) {
    // A temporary receipt of that day, and the OR that TR Posting made that day from PR0000104
    // (cancelled, it takes PR0000104 with it: PR0000104 must not show as cancelled on 01/14).
    struct Case {
        const char* number;
        const char* amount;
    };
    for (const Case& c : {Case{"PR0000102", "250.50"}, Case{"OR900520A", "700.00"}}) {
        SCOPED_TRACE(c.number);
        const QString number = QString::fromLatin1(c.number);
        const QString prDay = QString::fromLatin1(kTakeBackPRDay);
        const QString before = LineWith(DailyCollection(prDay), {QStringLiteral("GRAND TOTAL")});
        ASSERT_EQ(Amounts(before), kPRDayGrandTotal) << before.toStdString();
        auto cashier = [this](const QString& day) {
            using V = db::Variant;
            return Render(QStringLiteral("CashierReport.rpt"), {V(day), V(0.0), V(QStringLiteral("1001")), V(QString()),
                                                                V(QString()), V(0.0), V(0.0), V(0.0), V(0.0)});
        };
        const QString cashierBefore = cashier(prDay);
        ASSERT_FALSE(LineWith(cashierBefore, {number, QString::fromLatin1(c.amount)}).isEmpty())
            << cashierBefore.toStdString();

        // The cancellation window, as the supervisor goes on with a receipt of an earlier
        // collection date: the number, Enter, yes, the reason, Alt+O, yes to the confirmation.
        ASSERT_NO_FATAL_FAILURE(correctiontest::CancelByKeys(boxes, number));
        ASSERT_EQ(StatusOf(c.number), QStringLiteral("C")) << boxes.prompts().join(u'|').toStdString();

        // 01/14/2026 as it was closed: the same grand total and cancelled part (1 300.00), the
        // receipt still on its cashier report; the cancellation counts from today, on today's
        // list of cancelled receipts.
        EXPECT_EQ(LineWith(DailyCollection(prDay), {QStringLiteral("GRAND TOTAL")}), before);
        EXPECT_EQ(cashier(prDay), cashierBefore);
        auto cancelled = [this](const QString& day) {
            using V = db::Variant;
            return Render(QStringLiteral("RefnumCancellationReport.rpt"),
                          {V(QString()), V(QString()), V(day), V(day), V(QString())});
        };
        const QString today = cancelled(DemoDayText());
        EXPECT_FALSE(LineWith(today, {number, QString::fromLatin1(c.amount)}).isEmpty()) << today.toStdString();
        EXPECT_TRUE(LineWith(cancelled(prDay), {number}).isEmpty());
    }
}

TEST_F(LiveMoneyWindowsTest, AnItemAdjustedOnTheNextDayLeavesItsDayAsItWas) {
    // OR000001A (AS0000001: CBC 850.50 + UA 400.00, 1,250.50 cash) on the demo day.
    SaveAssessmentOR();
    const QString day = DemoDayText();
    const QString before = LineWith(DailyCollection(day), {QStringLiteral("GRAND TOTAL")});
    ASSERT_FALSE(before.isEmpty());
    auto perRevenue = [this, &day] {
        using V = db::Variant;
        return LineWith(Render(QStringLiteral("DailySummary_PerRevenue.rpt"), {V(QString()), V(QString()), V(day), V(QString()),
                                                                             V(QString()), V(QString()), V(QString()), V(day)}),
                        {QStringLiteral("Total")});
    };
    const QString revenueBefore = perRevenue();
    ASSERT_FALSE(revenueBefore.isEmpty());
    const QString nextDay = DemoDay().addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
    const QString registerOfNextDay =
        QStringLiteral("billing..spCash_ReportDailyRegisterSummary '%1', '%1', '', ''").arg(nextDay);

    // The next day (the clock and the cashier's collection date on it), CBC adjusted through
    // "OR Detailed Cancellation": the receipt is 400.00 now and CBC waits for payment again.
    rt::PlayClockOn(DemoDay().addDays(1));
    const auto collectionDate = session::Current().CollectionDate;
    session::Current().CollectionDate = DemoDay().addDays(1);
    AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("CBC 850.5")});
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("400"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC::,UA:P:OR000001A"));

    // The demo day reads as it was closed: OR000001A at 1,250.50 cash; the next day counts no
    // collection of it (the adjustment is no new money of that day).
    EXPECT_EQ(LineWith(DailyCollection(day), {QStringLiteral("GRAND TOTAL")}), before);
    EXPECT_EQ(perRevenue(), revenueBefore);
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) + '|' + cast(CashAmount as varchar) from "
                                    "billing..vwCashDayReceipt where RefNum = 'OR000001A'")),
              QStringLiteral("1250.5|1250.5"));
    EXPECT_TRUE(Column(registerOfNextDay).isEmpty()) << Column(registerOfNextDay).toStdString();
    session::Current().CollectionDate = collectionDate;
    rt::PlayClockOn(DemoDay());
}

TEST_F(LiveMoneyWindowsTest, APRWithOneItemAdjustedIsPostedForWhatIsLeftAndItsCancellationSaysWhy) {
    // PR0000002A (AS0000001: CBC 850.50 + UA 400.00); CBC adjusted: 400.00 left.
    SavePR(AssessmentPR());
    AdjustThroughWindow(QStringLiteral("PR0000002A"), {QStringLiteral("CBC 850.5")});
    ASSERT_EQ(ReceiptAmount("PR0000002A"), QStringLiteral("400"));

    // The cancellation window: number, Enter, a reason, Alt+O: refused with the truth
    // (it said "...had already been Credit Memo." though no credit memo exists).
    {
        corrections::CorrectionServices services;
        services.askAccessCode = [] { return QStringLiteral("2001"); };
        services.userRights = [] { return QStringLiteral("AS"); };
        auto window = std::make_unique<frmORDisplay>(services);
        ASSERT_NO_FATAL_FAILURE(OpenAndTypeNumber(window.get(), window->txtORNumber, QStringLiteral("PR0000002A")));
        ASSERT_EQ(window->Loaded(), QStringLiteral("PR0000002A")) << boxes.prompts().join(u'|').toStdString();
        ASSERT_TRUE(window->cmdCancel[0]->isEnabled());
        window->txtReasonForORCancellation->setFocus();
        QTest::keyClicks(window->txtReasonForORCancellation, QStringLiteral("WRONG PAYOR"));
        boxes.clear();
        // Alt+O is "Cancel &OR" ("Close" keeps C).
        QTest::keyClick(window->txtReasonForORCancellation, Qt::Key_O, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        EXPECT_TRUE(boxes.prompts().join(u'|').contains(
            QStringLiteral("Sorry you are not allowed to cancel the receipt. Items of PR0000002A were already adjusted or "
                           "refunded.")))
            << boxes.prompts().join(u'|').toStdString();
        EXPECT_FALSE(boxes.prompts().join(u'|').contains(QStringLiteral("Credit Memo")));
    }
    EXPECT_EQ(StatusOf("PR0000002A"), QString());

    // TR Posting, PR0000002A, Enter, Alt+P, Yes: the 400.00 left is posted (it refused "has no
    // line LB of 400 left to post"); UA paid, CBC still waiting for payment.
    PostThroughWindow(QStringLiteral("PR0000002A"));
    EXPECT_EQ(StatusOf("PR0000002A"), QStringLiteral("P"));
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("400"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC::,UA:P:PR0000002A"));
    EXPECT_DOUBLE_EQ(LivePaid("OR000001A"), 400.00);
    EXPECT_NEAR(LivePaid("PR0000002A"), 0.0, 0.001);
    // The OR lists UA alone; adjusted, UA waits for payment too and the OR is 0.00.
    EXPECT_EQ(AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("*")}), QStringList{QStringLiteral("UA 400")});
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("0"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC::,UA::"));
}

TEST_F(LiveMoneyWindowsTest, TheDaysReportsAfterAnAdjustmentAgreeWithTheRows) {
    // OR000001A (AS0000001, 1,250.50 cash) and OR000002A (1,000.00 of 24001's bill); CBC of
    // the first adjusted through its window: 850.50 less in the day.
    SaveAssessmentOR();
    entry::ReceiptSaveInput bill = BillOR();
    bill.receiptNumber = QStringLiteral("OR000002A");
    SaveOR(bill);
    const double cashBefore = CountedCash();
    const double amountBefore = CountedAmount();
    AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("CBC 850.5")});
    EXPECT_DOUBLE_EQ(CountedCash(), cashBefore - 850.50);
    EXPECT_DOUBLE_EQ(CountedAmount(), amountBefore - 850.50);
    // CBC's own payment row is offset whole: 400.00 of the receipt's rows still count.
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + cast(Amount as varchar) + '|' + Remarks from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'OR000001A' and Remarks like 'TAKEN BACK%'")),
              QStringLiteral("CBC|-850.5|TAKEN BACK: ITEM ADJUSTMENT"));
    EXPECT_DOUBLE_EQ(LivePaid("OR000001A"), 400.00);

    // The cashier's report: OR000001A at 400.00; the day's documents' totals the rows'.
    const QString report = CashierReport();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("OR000001A"), QStringLiteral("400.00")}).isEmpty()) << report.toStdString();
    ExpectTheDaysTotalsAreTheRows();
}

// OR000001A pays assessment AS0000012 in cash, its line saved without a code of its own as the OR
// window saves a loaded assessment: LIPID 1,200.00 (LB), CXR-PAL 750.00 (XR), 14 CEFU500
// 588.00 (PH, carded), 2,538.00. "OR Cancellation" lists the three items, each under its own
// department (it listed one line with a blank code), and the cancellation by keys (number,
// Enter, reason, Alt+O, Yes) takes back the receipt's own rows, whatever the grid lists: the
// line, its payment rows, its stock card and the assessment's items. The day's documents then
// count 2,538.00 less, each total the rows'.
TEST_F(LiveMoneyWindowsTest, ACancelledLoadedAssessmentIsListedByItemAndTakenBackWhole) {
    ASSERT_NO_FATAL_FAILURE(SaveThreeItemsWithoutACode());
    ASSERT_EQ(Scalar(QStringLiteral("select isnull(TransCode, '') from billing..tbCashChargeSlips where RefNum = 'OR000001A'")),
              QString());
    ASSERT_EQ(Scalar(QStringLiteral("select sum(Quantity) from inventory..tbInvStockCard where RefNum = 'OR000001A'")),
              QStringLiteral("14"));
    const double cashBefore = CountedCash();
    const double amountBefore = CountedAmount();

    auto window = OpenCancellation(QStringLiteral("OR000001A"));
    ASSERT_EQ(window->Loaded(), QStringLiteral("OR000001A")) << boxes.prompts().join(u'|').toStdString();
    QStringList listed;
    for (int r = 0; r < window->grdDetails->rowCount(); ++r) {
        auto cell = [&](int c) { return window->grdDetails->item(r, c) ? window->grdDetails->item(r, c)->text() : QString(); };
        listed << cell(1) + QLatin1Char(' ') + cell(2) + QLatin1Char(' ') + cell(13) + QLatin1Char(' ') + cell(14) +
                      QLatin1Char(' ') + cell(4);
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("1 LB LIPID 1 1200.00"), QStringLiteral("1 XR CXR-PAL 1 750.00"),
                                   QStringLiteral("1 PH CEFU500 14 588.00")}));

    CancelLoaded(*window);
    ASSERT_EQ(boxes.prompts().value(1), QStringLiteral("OR has been CANCELLED.")) << boxes.prompts().join(u'|').toStdString();
    window.reset();

    // Every row of the receipt taken back: its one line whole, its payment rows, its stock card,
    // the assessment's three items waiting for payment again.
    EXPECT_EQ(StatusOf("OR000001A"), QStringLiteral("C"));
    EXPECT_EQ(Column(QStringLiteral("select isnull(Status, '') from billing..tbCashChargeSlips where RefNum = 'OR000001A'")),
              QStringLiteral("C"));
    EXPECT_EQ(Column(QStringLiteral("select cast(Amount as varchar) + '|' + DocType from billing..tbCashReversal "
                                    "where RefNum = 'OR000001A'")),
              QStringLiteral("-2538.0|CANCELLED"));
    EXPECT_DOUBLE_EQ(LivePaid("OR000001A"), 0.0);
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Quantity) from inventory..tbInvStockCard where RefNum = 'OR000001A'")),
              QStringLiteral("0"));
    EXPECT_EQ(ItemsPaid(), QStringLiteral("LIPID::,CXR-PAL::,CEFU500::"));

    // The day: 2,538.00 less in cash and in all; each document's total the rows'.
    EXPECT_DOUBLE_EQ(CountedCash(), cashBefore - 2538.00);
    EXPECT_DOUBLE_EQ(CountedAmount(), amountBefore - 2538.00);
    ExpectTheDaysTotalsAreTheRows();
    const QString cancelled = CancellationReport();
    EXPECT_FALSE(LineWith(cancelled, {QStringLiteral("OR000001A"), QStringLiteral("2,538.00")}).isEmpty())
        << cancelled.toStdString();
}

// PR0000001A pays assessment AS0000012 in cash, its line saved without a code of its own as the
// PR window saves a loaded assessment: LIPID 1,200.00 (LB), CXR-PAL 750.00 (XR), 14 CEFU500
// 588.00 (PH), 2,538.00. TR Posting by keys (the number, Enter, Alt+P, Yes) lists the three
// items, each under its own department (it listed one line with a blank code), and posts the
// PR's own line, read by its number, whatever the grid lists: OR000001A takes its one line of
// 2,538.00, its payment rows and the stock card of its 14 tablets, the PR is "P" with nothing
// left. The day's documents count the
// same money under the OR: 2,538.00 in cash still, the PR out of the outstanding list and on the
// posted one beside its OR. A second desk that had loaded the same PR is refused by its own
// Alt+P and writes nothing.
TEST_F(LiveMoneyWindowsTest, ALoadedAssessmentsTRIsListedByItemAndPostedByItsOwnRows) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server";
    entry::ReceiptSaveInput pr;
    ASSERT_NO_FATAL_FAILURE(ThreeItemsReceipt(pr));
    pr.receiptNumber = QStringLiteral("PR0000001A");
    pr.terminal.NextPRNumber = 1;
    pr.lines.front().Code.clear();
    pr.totalAmount = pr.cashAmount = rt::ReadBox(QStringLiteral("2,538.00"));
    pr.cashTendered = rt::ReadBox(QStringLiteral("2,600.00"));
    ASSERT_NO_FATAL_FAILURE(SavePR(pr));
    ASSERT_EQ(Scalar(QStringLiteral("select isnull(TransCode, '') from billing..tbCashChargeSlips where RefNum = 'PR0000001A'")),
              QString());
    const double cashBefore = CountedCash();
    const double amountBefore = CountedAmount();
    session::Current().DirectPrint = false;
    session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    windows_.On(QStringLiteral("frmReportViewervbModal"), [](QWidget* w) { w->close(); });

    // The PR typed and Enter in a window; what it lists ("line code item quantity amount").
    auto load = [](frmTRPosting& window) {
        EXPECT_TRUE(support::ShowActive(window));
        support::XKeys keys;
        keys.type(QStringLiteral("PR0000001A")).key(QStringLiteral("Return")).until(QStringLiteral("the PR loaded"), [&window] {
            return window.Loaded() == QLatin1String("PR0000001A");
        });
        EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
        QStringList listed;
        for (int r = 0; r < window.grdDetails->rowCount(); ++r) {
            auto cell = [&](int c) { return window.grdDetails->item(r, c) ? window.grdDetails->item(r, c)->text() : QString(); };
            listed << QStringList{cell(1), cell(2), cell(13), cell(14), cell(4)}.join(u' ');
        }
        return listed;
    };
    auto post = [this](frmTRPosting& window) {
        boxes.clear();
        boxes.answer(ui::vbYes);
        support::XKeys keys;
        keys.key(QStringLiteral("alt+p")).until(QStringLiteral("the posting answered"), [this, &window] {
            return !window.isVisible() || boxes.shown().size() >= 2;
        });
        EXPECT_EQ(keys.Play(), QString()) << boxes.prompts().join(u'|').toStdString();
    };

    frmTRPosting secondDesk;
    const QStringList listedThere = load(secondDesk);
    frmTRPosting window;
    const QStringList items{QStringLiteral("1 LB LIPID 1 1200.00"), QStringLiteral("1 XR CXR-PAL 1 750.00"),
                            QStringLiteral("1 PH CEFU500 14 588.00")};
    EXPECT_EQ(load(window), items);
    EXPECT_EQ(listedThere, items);
    EXPECT_EQ(window.txtORNumber->text(), QStringLiteral("OR000001A"));
    post(window);
    ASSERT_EQ(window.result(), QDialog::Accepted) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(boxes.prompts().value(0), QStringLiteral("This will POST the receipt. Do you want to proceed?"));

    // The rows: the PR posted whole, the OR with its one line, its money and its payment rows.
    EXPECT_EQ(StatusOf("PR0000001A"), QStringLiteral("P"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) + '|' + cast(CashAmount as varchar) + '|' + isnull(Status, '') "
                                    "from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              QStringLiteral("2538.0|2538.0|"));
    EXPECT_EQ(Column(QStringLiteral("select isnull(TransCode, '') + ':' + Reference + ':' + cast(NetAmount as varchar) "
                                    "from billing..tbCashChargeSlips where RefNum = 'OR000001A'")),
              QStringLiteral(":AS0000012:2538.0"));
    EXPECT_EQ(Column(QStringLiteral("select cast(Amount as varchar) + '|' + DocType + '|' + DocNumber from billing..tbCashReversal "
                                    "where RefNum = 'PR0000001A'")),
              QStringLiteral("-2538.0|POSTED|OR000001A"));
    EXPECT_DOUBLE_EQ(LivePaid("OR000001A"), 2538.00);
    EXPECT_DOUBLE_EQ(LivePaid("PR0000001A"), 0.0);
    // The 14 tablets follow the money: the PR's card nets to nothing, the OR carries the sale
    // (they stayed under the PR, where the cancellation of the OR does not look for them).
    auto stock = [](const char* receipt) {
        return Scalar(QStringLiteral("select cast(sum(Quantity) as varchar(20)) + '|' + cast(sum(Amount) as varchar(20)) "
                                     "from inventory..tbInvStockCard where ItemID = 'CEFU500' and RefNum = '%1'")
                          .arg(QLatin1String(receipt)));
    };
    EXPECT_EQ(stock("PR0000001A"), QStringLiteral("0.0|0.0"));
    EXPECT_EQ(stock("OR000001A"), QStringLiteral("14.0|588.0"));
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'")),
              QStringLiteral("2"));

    // The day: the same money, under the OR; each document's total the rows'.
    EXPECT_DOUBLE_EQ(CountedCash(), cashBefore);
    EXPECT_DOUBLE_EQ(CountedAmount(), amountBefore);
    ExpectTheDaysTotalsAreTheRows();
    const QString report = CashierReport();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("OR000001A"), QStringLiteral("2,538.00")}).isEmpty()) << report.toStdString();
    EXPECT_TRUE(LineWith(report, {QStringLiteral("PR0000001A")}).isEmpty()) << report.toStdString();
    EXPECT_TRUE(LineWith(TRList("OutstandingTR.rpt"), {QStringLiteral("PR0000001A")}).isEmpty());
    const QString postedList = TRList("PostedTR.rpt");
    EXPECT_FALSE(LineWith(postedList, {QStringLiteral("PR0000001A"), QStringLiteral("OR000001A"), QStringLiteral("2,538.00")})
                     .isEmpty())
        << postedList.toStdString();

    // The second desk, which had listed the PR before it was posted: refused, nothing written.
    ASSERT_TRUE(support::BackTo(secondDesk));
    post(secondDesk);
    EXPECT_TRUE(secondDesk.isVisible());
    EXPECT_TRUE(boxes.prompts().join(u'|').contains(QStringLiteral("PR0000001A is already posted."))) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000002A'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashReversal where RefNum = 'PR0000001A'")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'")),
              QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(CountedAmount(), amountBefore);
}

// OR000001A pays assessment AS0000012 by check 100234 of 2,538.00, its line saved without a code
// of its own (LIPID PROFILE 1,200.00, CHEST PA AND LATERAL 750.00, 14 CEFUROXIME 500MG TABLET
// 588.00); an Individual Adjustment then takes back the 588.00 of CEFU500. At YUT, "Receipt
// Reprinting" by keys (the number, Tab, the "With LOGO" box ticked by Space, Alt+V) reprints the
// receipt as issued: the three items each whole under their slip, the total 2,538.00 and the
// check of 2,538.00. It printed the line's own text cut at its box and 2,538.00, then the
// adjustment's -588.00 beside it, and a total of 1,950.00 (and the cash the adjustment handed
// back, -588.00): the adjustment is a document of its own.
TEST_F(LiveMoneyWindowsTest, AReprintIsTheReceiptAsIssuedWhateverWasAdjustedSince) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server";
    entry::ReceiptSaveInput in;
    ASSERT_NO_FATAL_FAILURE(ThreeItemsReceipt(in));
    in.lines.front().Code.clear();
    in.totalAmount = in.checkAmount = rt::ReadBox(QStringLiteral("2,538.00"));
    in.cashAmount = in.cashTendered = rt::ReadBox(QString());
    in.checkNumber = QStringLiteral("100234");
    in.draweeBank = QStringLiteral("METROBANK");
    in.checkDate = DemoDay();
    ASSERT_NO_FATAL_FAILURE(SaveOR(in));
    AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("CEFU500 588")});
    ASSERT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("1950"));

    session::Current().site.SiteCode = QStringLiteral("YUT");
    session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_YUT");
    QString printed, document;
    windows_.On(QStringLiteral("frmReportViewervbModal"), [&](QWidget* w) {
        auto* viewer = static_cast<frmReportViewervbModal*>(w);
        document = viewer->Document()->FilePath();
        const QString pdf = dir_.filePath(QStringLiteral("reprint.pdf"));
        viewer->Document()->ExportTo(pdf, report::ExportOptions::FormatPdf);
        printed = PdfText(pdf);
        viewer->close();
    });
    frmReceiptEntry window;
    // Shown on its own, with no main window beneath it to hold modally; its "With LOGO" box
    // shown as the menu command shows it.
    window.setWindowModality(Qt::NonModal);
    window.chkLogo->setVisible(true);
    ASSERT_TRUE(support::ShowActive(window));
    support::XKeys keys;
    keys.type(QStringLiteral("000001A"))
        .key(QStringLiteral("Tab"))
        .until(QStringLiteral("on With LOGO"), [&window] { return window.chkLogo->hasFocus(); })
        .key(QStringLiteral("space"))
        .until(QStringLiteral("With LOGO ticked"), [&window] { return window.chkLogo->isChecked(); })
        .key(QStringLiteral("alt+v"))
        .until(QStringLiteral("the receipt viewed"), [&printed] { return !printed.isEmpty(); });
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();

    EXPECT_TRUE(document.endsWith(QStringLiteral("ORReprint.rpt"))) << document.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("OFFICIAL RECEIPT - REPRINT"))) << printed.toStdString();
    // Quantity, slip, item and amount, as sold.
    for (const char* sold : {"1 AS0000012 LIPID PROFILE 1,200.00", "1 AS0000012 CHEST PA AND LATERAL 750.00",
                             "14 AS0000012 CEFUROXIME 500MG TABLET 588.00"}) {
        const QString item = QString::fromLatin1(sold).section(u' ', 2, -2);
        EXPECT_EQ(LineWith(printed, {item}).simplified(), QString::fromLatin1(sold)) << printed.toStdString();
    }
    EXPECT_FALSE(printed.contains(QStringLiteral("-588.00"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("1,950.00"))) << printed.toStdString();
    EXPECT_EQ(Amounts(LineWith(printed, {QStringLiteral("Total Payment")})), std::vector<double>{2538.00}) << printed.toStdString();
    EXPECT_EQ(Amounts(LineWith(printed, {QStringLiteral("Check No. 100234")})), std::vector<double>{2538.00}) << printed.toStdString();
    // No cash line: the check paid it all.
    EXPECT_FALSE(printed.contains(QRegularExpression(QStringLiteral("^\\s*Cash\\s+-?[0-9]"), QRegularExpression::MultilineOption)))
        << printed.toStdString();
}

// The X-ray of OR000001A's assessment (AS0000012, its line without a code of its own) already
// verified by the department: the cancellation is refused with "Exam Request is already
// verified!" and the receipt stays as it was. (The exam was looked up under the line's blank
// code, found nothing, and the receipt was cancelled.)
TEST_F(LiveMoneyWindowsTest, ALoadedAssessmentWhoseExamIsVerifiedIsNotCancelled) {
    ASSERT_NO_FATAL_FAILURE(SaveThreeItemsWithoutACode());
    session::Current().Db.Execute(QStringLiteral("insert into billing..tbOPDRequestStatus (Reference, RefNum, RevenueID, ItemID, "
                                                 "RequestStatus) values ('AS0000012', 'OR000001A', 'XR', 'CXR-PAL', 'Y')"));
    auto window = OpenCancellation(QStringLiteral("OR000001A"));
    ASSERT_EQ(window->Loaded(), QStringLiteral("OR000001A")) << boxes.prompts().join(u'|').toStdString();
    CancelLoaded(*window);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Exam Request is already verified!")});
    EXPECT_EQ(StatusOf("OR000001A"), QString());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledOR where Refnum = 'OR000001A'")),
              QStringLiteral("0"));
}

// PR0000002A pays AS0000001 (1,250.50) by VISA card; TR Posting, PR0000002A, Enter, Alt+P, Yes
// makes OR000001A of it. The card payment follows the money: OR000001A has the card-master row
// of its 1,250.50 and the PR's row is carried ("P"); the row used to stay under the PR alone,
// the OR having a card amount and no card payment. The credit-card report lists OR000001A once
// beside the demo's CC000001 (1,200.00): GRAND TOTAL 2,450.50; the day's card 2,450.50 before
// and after. The OR cancelled: both rows cancelled, the report back to 1,200.00.
TEST_F(LiveMoneyWindowsTest, ACardPaidPRPostedToAnORTakesItsCardPaymentWithIt) {
    entry::ReceiptSaveInput pr = PaidByVisa(AssessmentPR(), QStringLiteral("1,250.50"), QStringLiteral("AP555"));
    SavePR(pr);
    const DayFigures before = RegisterSummary();
    ASSERT_DOUBLE_EQ(before.card, 2450.50);

    PostThroughWindow(QStringLiteral("PR0000002A"));
    ASSERT_EQ(StatusOf("PR0000002A"), QStringLiteral("P"));
    auto cardRows = [] {
        return Column(QStringLiteral("select RefNum + '|' + Card + '|' + cast(Amount as varchar) + '|' + isnull(Status, '') "
                                     "from billing..tbCashCardMaster where RefNum in ('OR000001A', 'PR0000002A') "
                                     "order by RefNum"));
    };
    EXPECT_EQ(cardRows(), QStringLiteral("OR000001A|VISA|1250.5|,PR0000002A|VISA|1250.5|P"));
    EXPECT_EQ(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("%000001A")), QStringList());
    const DayFigures after = RegisterSummary();
    EXPECT_DOUBLE_EQ(after.card, 2450.50);
    EXPECT_EQ(after.receipts, before.receipts);
    QString cards = CardReport();
    EXPECT_FALSE(LineWith(cards, {QStringLiteral("OR000001A"), QStringLiteral("AP555"), QStringLiteral("1,250.50")}).isEmpty())
        << cards.toStdString();
    EXPECT_TRUE(LineWith(cards, {QStringLiteral("PR0000002A")}).isEmpty()) << cards.toStdString();
    EXPECT_EQ(Amounts(LineWith(cards, {QStringLiteral("GRAND TOTAL")})), std::vector<double>{2450.50}) << cards.toStdString();

    ASSERT_TRUE(ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), demo_.Open()).committed);
    EXPECT_EQ(cardRows(), QStringLiteral("OR000001A|VISA|1250.5|C,PR0000002A|VISA|1250.5|C"));
    cards = CardReport();
    EXPECT_EQ(Amounts(LineWith(cards, {QStringLiteral("GRAND TOTAL")})), std::vector<double>{1200.00}) << cards.toStdString();
}

// PR0000001A pays 1,000.00 of 24001's bill by VISA card and is typed into the OR window's "TR #"
// box: its card payment is carried by the OR ("P"), and open again with the PR when the OR is
// cancelled.
TEST_F(LiveMoneyWindowsTest, ACardPaidPRAppliedInTheORWindowIsCarriedUntilItsORIsCancelled) {
    entry::ReceiptSaveInput pr = PaidByVisa(BillPR(), QStringLiteral("1,000.00"), QStringLiteral("AP555"));
    SavePR(pr);
    auto w = OpenORWindow();
    entrytest::ChoosePaymentCode(*w, QStringLiteral("INPATIENT-BILL"));
    EnterLine(*w, BillOR().lines.front(), QStringLiteral("24001"), QStringLiteral("DELA CRUZ, JUAN"),
              QStringLiteral("000101"), QStringLiteral("1,000.00"));
    ApplyAndSave(*w, QStringLiteral("PR0000001A"));
    ASSERT_EQ(saver_.LastSaved(), QStringLiteral("OR000001A")) << boxes.prompts().join(u'|').toStdString();
    w.reset();
    auto prCard = [] {
        return Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashCardMaster where RefNum = 'PR0000001A'"));
    };
    EXPECT_EQ(prCard(), QStringLiteral("P"));
    ASSERT_TRUE(ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), demo_.Open()).committed);
    EXPECT_EQ(StatusOf("PR0000001A"), QString());
    EXPECT_EQ(prCard(), QString());
}

// A temporary receipt paid by card or check and typed into the OR window's "TR #" box stays card
// or check money on the OR: the OR's cash holds only what it took beyond the PR. The demo day
// holds 5,904.00 in cash and 1,200.00 by card before the PR.
class AppliedTenderTest : public LiveMoneyWindowsTest {
protected:
    // PR0000001A: 1,000.00 of 24001's bill, by VISA card (AP555) or by check CHK777 of METROBANK.
    entry::ReceiptSaveInput CardPR() const {
        entry::ReceiptSaveInput pr = PaidByVisa(BillPR(), QStringLiteral("1,000.00"), QStringLiteral("AP555"));
        return pr;
    }
    entry::ReceiptSaveInput CheckPR() const {
        entry::ReceiptSaveInput pr = BillPR();
        pr.cashAmount = pr.cashTendered = rt::ReadBox(QString());
        pr.checkAmount = rt::ReadBox(QStringLiteral("1,000.00"));
        pr.checkNumber = QStringLiteral("CHK777");
        pr.draweeBank = QStringLiteral("METROBANK");
        pr.checkDate = DemoDay();
        return pr;
    }
    // The OR window on 24001's bill for `total`: PR0000001A typed into "TR #", Enter, Enter on the
    // empty box (the cash amount then proposes what the OR takes beyond the PR); `tendered`, when
    // given, typed into the cash tendered box and Enter; F2. `shown`: the cash proposed and the
    // total payment before F2.
    void SaveThroughWindow(const QString& total, rt::Currency billAmount, const QString& tendered,
                           QString* shown = nullptr) {
        auto w = OpenORWindow();
        entrytest::ChoosePaymentCode(*w, QStringLiteral("INPATIENT-BILL"));
        entry::PaymentLine bill = BillOR().lines.front();
        bill.Amount = bill.Net = billAmount;
        EnterLine(*w, bill, QStringLiteral("24001"), QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("000101"), total);
        w->txtSearch->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(w->txtSearch, QStringLiteral("PR0000001A"));
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        w->txtSearch->setFocus();
        QApplication::processEvents();
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        const QString cash = w->txtCashAmount->text();
        if (!tendered.isEmpty()) {
            w->txtCashTendered->setFocus();
            QApplication::processEvents();
            w->txtCashTendered->selectAll();
            QTest::keyClicks(w->txtCashTendered, tendered);
            QTest::keyClick(w->txtCashTendered, Qt::Key_Return);
        }
        if (shown) *shown = cash + QLatin1Char('|') + w->txtTotalPayment->text();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : w.get(), Qt::Key_F2);
        ASSERT_EQ(saver_.LastSaved(), QStringLiteral("OR000001A")) << boxes.prompts().join(u'|').toStdString();
    }
    static QString Tender(const char* number) {
        return Scalar(QStringLiteral("select cast(isnull(CashAmount, 0) as varchar) + '|' + cast(isnull(CheckAmount, 0) as "
                                     "varchar) + '|' + cast(isnull(CardAmount, 0) as varchar) + '|' + "
                                     "cast(isnull(CashTendered, 0) as varchar) + '|' + cast(isnull(ChangeAmount, 0) as "
                                     "varchar) + '|' + isnull(CheckNum, '') + '|' + isnull(Card, '') + '|' + "
                                     "isnull(ApprovalNum, '') from billing..tbCashORMaster where RefNum = '%1'")
                          .arg(QLatin1String(number)));
    }
    static QString CardRows() {
        return Column(QStringLiteral("select RefNum + '|' + Card + '|' + cast(Amount as varchar) + '|' + isnull(Status, '') "
                                     "from billing..tbCashCardMaster where RefNum in ('OR000001A', 'PR0000001A') "
                                     "order by RefNum"));
    }
    // The Daily Collection's cash, check and card of a receipt, and of its totals.
    std::vector<double> DailyOf(const QString& daily, const QString& what) { return Amounts(LineWith(daily, {what})); }
};

// An OR of 1,000.00 wholly paid by the card PR: cash 0.00, card 1,000.00 (it saved 1,000.00 cash;
// the day's cash read 5,904.00 + 1,000.00 = 6,904.00 and the card report 1,200.00). Cancelled,
// the PR's card payment counts on the PR again.
TEST_F(AppliedTenderTest, ACardPaidPRAppliedToAnORStaysCardMoneyUntilTheORIsCancelled) {
    const DayFigures base = RegisterSummary();
    ASSERT_DOUBLE_EQ(base.cash, 5904.00);
    ASSERT_DOUBLE_EQ(base.card, 1200.00);
    SavePR(CardPR());
    QString proposed;
    SaveThroughWindow(QStringLiteral("1,000.00"), rt::Currency::FromCents(100000), QString(), &proposed);
    EXPECT_EQ(proposed, QStringLiteral("0.00|1,000.00"));

    EXPECT_EQ(Tender("OR000001A"), QStringLiteral("0.0|0.0|1000.0|0.0|0.0||VISA|AP555"));
    EXPECT_EQ(CardRows(), QStringLiteral("OR000001A|VISA|1000.0|,PR0000001A|VISA|1000.0|P"));
    EXPECT_EQ(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("%000001A")), QStringList());
    const DayFigures after = RegisterSummary();
    EXPECT_DOUBLE_EQ(after.cash, 5904.00);
    EXPECT_DOUBLE_EQ(after.card, 2200.00);
    const QString daily = DailyCashCollection();
    EXPECT_EQ(DailyOf(daily, QStringLiteral("OR000001A")), (std::vector<double>{0, 0, 1000.00, 0})) << daily.toStdString();
    EXPECT_TRUE(LineWith(daily, {QStringLiteral("PR0000001A")}).isEmpty()) << daily.toStdString();
    const std::vector<double> totals = DailyOf(daily, QStringLiteral("Totals"));
    ASSERT_EQ(totals.size(), 4u) << daily.toStdString();  // cash, check, card, debit card
    EXPECT_DOUBLE_EQ(totals[0], 5904.00);
    EXPECT_DOUBLE_EQ(totals[2], 2200.00);
    QString cards = CardReport();
    EXPECT_FALSE(LineWith(cards, {QStringLiteral("OR000001A"), QStringLiteral("AP555"), QStringLiteral("1,000.00")}).isEmpty())
        << cards.toStdString();
    EXPECT_TRUE(LineWith(cards, {QStringLiteral("PR0000001A")}).isEmpty()) << cards.toStdString();
    EXPECT_EQ(Amounts(LineWith(cards, {QStringLiteral("GRAND TOTAL")})), std::vector<double>{2200.00}) << cards.toStdString();

    ASSERT_TRUE(ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), demo_.Open()).committed);
    EXPECT_EQ(StatusOf("PR0000001A"), QString());
    EXPECT_EQ(CardRows(), QStringLiteral("OR000001A|VISA|1000.0|C,PR0000001A|VISA|1000.0|"));
    const DayFigures cancelled = RegisterSummary();
    EXPECT_DOUBLE_EQ(cancelled.cash, 5904.00);
    EXPECT_DOUBLE_EQ(cancelled.card, 2200.00);
    cards = CardReport();
    EXPECT_FALSE(LineWith(cards, {QStringLiteral("PR0000001A"), QStringLiteral("AP555"), QStringLiteral("1,000.00")}).isEmpty())
        << cards.toStdString();
    EXPECT_TRUE(LineWith(cards, {QStringLiteral("OR000001A")}).isEmpty()) << cards.toStdString();
    EXPECT_EQ(Amounts(LineWith(cards, {QStringLiteral("GRAND TOTAL")})), std::vector<double>{2200.00}) << cards.toStdString();
}

// The card PR (1,000.00) applied to an OR of 1,250.50: the cash amount proposes 250.50, 300.00
// tendered gives 49.50 change; the OR holds cash 250.50 and card 1,000.00: the day's cash
// 5,904.00 + 250.50 = 6,154.50, its card 1,200.00 + 1,000.00 = 2,200.00. Cancelled: the cash
// back to 5,904.00, the card still 2,200.00 (on the PR again).
TEST_F(AppliedTenderTest, AnORTakingMoreThanItsCardPRTakesOnlyTheRestInCash) {
    SavePR(CardPR());
    QString proposed;
    SaveThroughWindow(QStringLiteral("1,250.50"), rt::Currency::FromCents(125050), QStringLiteral("300"), &proposed);
    EXPECT_EQ(proposed, QStringLiteral("250.50|1,250.50"));
    EXPECT_EQ(Tender("OR000001A"), QStringLiteral("250.5|0.0|1000.0|300.0|49.5||VISA|AP555"));
    EXPECT_EQ(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("%000001A")), QStringList());
    const DayFigures after = RegisterSummary();
    EXPECT_DOUBLE_EQ(after.cash, 6154.50);
    EXPECT_DOUBLE_EQ(after.card, 2200.00);
    const QString daily = DailyCashCollection();
    EXPECT_EQ(DailyOf(daily, QStringLiteral("OR000001A")), (std::vector<double>{250.50, 0, 1000.00, 0})) << daily.toStdString();
    const std::vector<double> totals = DailyOf(daily, QStringLiteral("Totals"));
    ASSERT_EQ(totals.size(), 4u) << daily.toStdString();  // cash, check, card, debit card
    EXPECT_DOUBLE_EQ(totals[0], 6154.50);
    EXPECT_DOUBLE_EQ(totals[2], 2200.00);
    const QString cards = CardReport();
    EXPECT_EQ(Amounts(LineWith(cards, {QStringLiteral("GRAND TOTAL")})), std::vector<double>{2200.00}) << cards.toStdString();

    ASSERT_TRUE(ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), demo_.Open()).committed);
    const DayFigures cancelled = RegisterSummary();
    EXPECT_DOUBLE_EQ(cancelled.cash, 5904.00);
    EXPECT_DOUBLE_EQ(cancelled.card, 2200.00);
}

// What the receipt prints is its tender as saved: the card PR (1,000.00) on an OR of 1,250.50
// with 250.50 in cash prints cash 250.50 and card 1,000.00 with the PR's VISA and AP555. An OR
// that takes a card payment of its own cannot hold the PR's too: refused, nothing saved, the PR
// still open.
TEST_F(AppliedTenderTest, TheSavedTenderIsWhatPrintsAndAReceiptHoldsOneCardPayment) {
    SavePR(CardPR());
    entry::ReceiptSaveInput in = BillOR();
    in.lines.front().Amount = in.lines.front().Net = rt::Currency::FromCents(125050);
    in.totalAmount = rt::ReadBox(QStringLiteral("1,250.50"));
    in.temporaryReceipts = {QStringLiteral("PR0000001A")};
    in.cashAmount = rt::ReadBox(QStringLiteral("250.50"));
    in.cashTendered = rt::ReadBox(QStringLiteral("250.50"));
    entry::ReceiptSaveInput own = in;
    own.cashAmount = own.cashTendered = rt::ReadBox(QString());
    own.cardAmount = rt::ReadBox(QStringLiteral("250.50"));
    own.card = QStringLiteral("MASTERCARD");
    own.approval = QStringLiteral("AP999");
    const entry::ReceiptSaveResult refused = entry::SaveOfficialReceipt(own, demo_.Open(), session::Current().Db, {});
    EXPECT_EQ(refused.status, entry::ReceiptSaveResult::Failed);
    EXPECT_TRUE(refused.error.Description.contains(
        QStringLiteral("Temporary receipt PR0000001A was paid by card and OR000001A already holds a card payment")))
        << refused.error.Description.toStdString();
    EXPECT_EQ(StatusOf("PR0000001A"), QString());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              QStringLiteral("0"));

    const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, demo_.Open(), session::Current().Db, {});
    ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    ASSERT_EQ(r.receipts.size(), 1u);
    const entry::SavedReceipt& saved = r.receipts.front();
    EXPECT_EQ(saved.cashAmount, rt::Currency::FromCents(25050));
    EXPECT_EQ(saved.cardAmount, rt::Currency::FromCents(100000));
    EXPECT_EQ(saved.change, rt::Currency());
    ASSERT_TRUE(saved.carried.has_value());
    EXPECT_EQ(saved.carried->card, QStringLiteral("VISA"));
    EXPECT_EQ(saved.carried->approval, QStringLiteral("AP555"));
}

// A PR paid by check CHK777 (1,000.00) applied to an OR of 1,000.00: the OR holds check 1,000.00
// with the PR's check number, no cash; the day's cash stays 5,904.00 (it read 6,904.00), its
// checks 1,000.00 more than before the PR.
TEST_F(AppliedTenderTest, ACheckPaidPRAppliedToAnORStaysCheckMoney) {
    const DayFigures base = RegisterSummary();
    SavePR(CheckPR());
    SaveThroughWindow(QStringLiteral("1,000.00"), rt::Currency::FromCents(100000), QString());
    EXPECT_EQ(Tender("OR000001A"), QStringLiteral("0.0|1000.0|0.0|0.0|0.0|CHK777||"));
    EXPECT_EQ(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("%000001A")), QStringList());
    const DayFigures after = RegisterSummary();
    EXPECT_DOUBLE_EQ(after.cash, 5904.00);
    EXPECT_DOUBLE_EQ(after.check, base.check + 1000.00);
    EXPECT_DOUBLE_EQ(after.card, 1200.00);
    const QString daily = DailyCashCollection();
    EXPECT_EQ(DailyOf(daily, QStringLiteral("OR000001A")), (std::vector<double>{0, 1000.00, 0, 0})) << daily.toStdString();
}

// OR000001A pays AS0000001 (1,250.50) by VISA card; UA (400.00) adjusted through the "OR
// Detailed Cancellation" window comes off the card, not out of the drawer: the receipt's card
// 850.50 and its card payment row 850.50 (it stayed 1,250.50), cash and change 0.00; the day's
// cash as it was, its card 400.00 less; the Daily Collection and the credit-card report read
// OR000001A's 850.50 (GRAND TOTAL 1,200.00 + 850.50 = 2,050.50).
TEST_F(LiveMoneyWindowsTest, AnItemAdjustedOffACardPaidReceiptComesOffTheCard) {
    entry::ReceiptSaveInput in = PaidByVisa(AssessmentReceipt(), QStringLiteral("1,250.50"), QStringLiteral("AP123"));
    SaveOR(in);
    const DayFigures before = RegisterSummary();

    EXPECT_EQ(AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("UA 400")}),
              (QStringList{QStringLiteral("CBC 850.5"), QStringLiteral("UA 400")}));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) + '|' + cast(isnull(CashAmount, 0) as varchar) + '|' + "
                                    "cast(CardAmount as varchar) + '|' + cast(isnull(ChangeAmount, 0) as varchar) "
                                    "from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              QStringLiteral("850.5|0.0|850.5|0.0"));
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashCardMaster where RefNum = 'OR000001A'")),
              QStringLiteral("850.5"));
    EXPECT_EQ(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR000001A")), QStringList());
    const DayFigures after = RegisterSummary();
    EXPECT_DOUBLE_EQ(after.cash, before.cash);
    EXPECT_DOUBLE_EQ(before.card - after.card, 400.00);
    const QString daily = DailyCashCollection();
    EXPECT_EQ(Amounts(LineWith(daily, {QStringLiteral("OR000001A")})), (std::vector<double>{0, 0, 850.50, 0}))
        << daily.toStdString();
    const std::vector<double> totals = Amounts(LineWith(daily, {QStringLiteral("Totals")}));
    ASSERT_EQ(totals.size(), 4u) << daily.toStdString();  // cash, check, card, debit card
    EXPECT_DOUBLE_EQ(totals[0], after.cash);
    EXPECT_DOUBLE_EQ(totals[2], after.card);
    const QString cards = CardReport();
    EXPECT_FALSE(LineWith(cards, {QStringLiteral("OR000001A"), QStringLiteral("850.50")}).isEmpty()) << cards.toStdString();
    EXPECT_EQ(Amounts(LineWith(cards, {QStringLiteral("GRAND TOTAL")})), std::vector<double>{2050.50}) << cards.toStdString();
}

}  // namespace

namespace {

// ACME CORPORATION pays, in cash, 300.00 of 24001's bill and 100.00 of 000102B's on OR000001A
// (400.00): each line has a cash row and a receivable row of its own patient. Adjusting the
// 300.00 line takes back 24001's two rows whole, 300.00 each, and leaves 000102B's alone; it
// took 225.00 from 24001's and 75.00 from 000102B's (300 / 400 of every row of the code).
TEST_F(LiveMoneyTest, OneOfACompanysTwoPatientsLinesAdjustedTakesBackThatPatientsRowsOnly) {
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.paymentCodeText = QStringLiteral("COMPANY PAYMENT");
    in.idNum = QStringLiteral("C001");
    in.payor = QStringLiteral("ACME CORPORATION");
    in.items.clear();
    in.lines.clear();
    for (const auto& [patient, cents] : {std::pair{"24001", 30000}, std::pair{"000102B", 10000}}) {
        entry::PaymentLine l;
        l.Reference = QString::fromLatin1(patient);
        l.Code = QStringLiteral("HB");
        l.Description = QStringLiteral("HOSPITAL BILL");
        l.Amount = l.Net = rt::Currency::FromCents(cents);
        in.lines.push_back(l);
    }
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("400.00"));
    SaveOR(in);
    const DayFigures before = RegisterSummary();
    auto livePaidFor = [](const char* patient) {
        return Scalar(QStringLiteral("select isnull(sum(Amount), 0) from billing..vwCashLivePayment where "
                                     "RefNum = 'OR000001A' and IDNum = '%1'")
                          .arg(QLatin1String(patient)))
            .toDouble();
    };
    ASSERT_DOUBLE_EQ(livePaidFor("24001"), 600.00);
    ASSERT_DOUBLE_EQ(livePaidFor("000102B"), 200.00);

    EXPECT_EQ(AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral(" 300")}),
              (QStringList{QStringLiteral(" 300"), QStringLiteral(" 100")}));
    EXPECT_EQ(Column(QStringLiteral("select IDNum + '|' + PayorID + '|' + cast(Amount as varchar) from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'OR000001A' and Amount < 0 "
                                    "order by PaymentDiscountID")),
              QStringLiteral("24001|CASH|-300.0,24001|24001|-300.0"));
    EXPECT_DOUBLE_EQ(livePaidFor("24001"), 0.00);
    EXPECT_DOUBLE_EQ(livePaidFor("000102B"), 200.00);

    // The receipt 400.00 - 300.00 = 100.00; the day's cash down by the 300.00 handed back.
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("100"));
    const DayFigures after = RegisterSummary();
    EXPECT_DOUBLE_EQ(before.cash - after.cash, 300.00);
    EXPECT_DOUBLE_EQ(before.amount - after.amount, 300.00);
    const QString daily = DailyCashCollection();
    EXPECT_EQ(Amounts(LineWith(daily, {QStringLiteral("OR000001A")})), (std::vector<double>{100.00, 0, 0, 0}))
        << daily.toStdString();
    const std::vector<double> totals = Amounts(LineWith(daily, {QStringLiteral("Totals")}));
    ASSERT_EQ(totals.size(), 4u) << daily.toStdString();  // cash, check, card, debit card
    EXPECT_DOUBLE_EQ(totals[0], after.cash);
}

}  // namespace

// ---- A temporary receipt applied in the OR window, its OR's line taken back ----------------

namespace {

// PR0000002A pays AS0000001 (CBC 850.50 + UA 400.00) in cash and is typed into the OR window's
// "TR #" for an LB line of 1,250.50: Enter, Enter, F2 saves OR000001A. Its line adjusted through
// "OR Detailed Cancellation" hands the 1,250.50 back, the PR's money with it: the items wait for
// payment again, CBC::, UA:: (they read CBC:P:PR0000002A, UA:P:PR0000002A, paid with no money
// held for them), and the day's amount is 1,250.50 less, its reports' totals the rows'.
TEST_F(LiveMoneyWindowsTest, AnAppliedPRsItemsWaitForPaymentOnceItsORHandsItsMoneyBack) {
    SavePR(AssessmentPR());
    ASSERT_EQ(AssessmentState(), QStringLiteral("CBC:P:PR0000002A,UA:P:PR0000002A"));
    const double amountBefore = CountedAmount();
    auto w = OpenORWindow();
    EnterLine(*w, AmountLine(QStringLiteral("S1"), "LB", "LABORATORY", 125050), QString(), QStringLiteral("CASH"),
              QString(), QStringLiteral("1,250.50"));
    ApplyAndSave(*w, QStringLiteral("PR0000002A"));
    ASSERT_EQ(saver_.LastSaved(), QStringLiteral("OR000001A")) << boxes.prompts().join(u'|').toStdString();
    w.reset();
    ASSERT_EQ(StatusOf("PR0000002A"), QStringLiteral("P"));
    // The PR's 1,250.50 is the OR's now, counted once.
    ASSERT_DOUBLE_EQ(CountedAmount(), amountBefore);

    EXPECT_EQ(AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("*")}),
              QStringList{QStringLiteral(" 1250.5")});
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("0"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC::,UA::"));
    EXPECT_DOUBLE_EQ(CountedAmount(), amountBefore - 1250.50);
    const QString daily = DailyCollection(DemoDayText());
    const std::vector<double> grand = Amounts(LineWith(daily, {QStringLiteral("GRAND TOTAL")}));
    // cash, check, card, money order, debit card, total, cancelled
    ASSERT_EQ(grand.size(), 7u) << daily.toStdString();
    EXPECT_DOUBLE_EQ(grand[0], CountedCash());
    EXPECT_DOUBLE_EQ(grand[5], CountedAmount());

    // A new receipt pays the two items.
    SaveAssessmentOR(QStringLiteral("OR000002A"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC:P:OR000002A,UA:P:OR000002A"));
}

// OR000001A (AS0000001, 1,250.50 cash) on the demo day; on the next day, its collection date, CBC
// (850.50) adjusted through "OR Detailed Cancellation": the demo day stays as it was closed, and
// the next day's List of Cancelled Receipts names the 850.50 with its tender (it read "TOTAL
// CANCELLED (0) 0.00"), its Daily Collection shows it apart from the collections (it read all
// zero): 850.50 left that day's drawer.
TEST_F(LiveMoneyWindowsTest, AnItemAdjustedOnTheNextDayIsOnThatDaysReports) {
    SaveAssessmentOR();
    const QString day = DemoDayText();
    const QString before = LineWith(DailyCollection(day), {QStringLiteral("GRAND TOTAL")});
    const QString nextDay = DemoDay().addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
    auto cancelled = [this](const QString& d) {
        using V = db::Variant;
        return Render(QStringLiteral("RefnumCancellationReport.rpt"), {V(QString()), V(QString()), V(d), V(d), V(QString())});
    };
    const QString listBefore = LineWith(cancelled(day), {QStringLiteral("TOTAL CANCELLED")});

    rt::PlayClockOn(DemoDay().addDays(1));
    const auto collectionDate = session::Current().CollectionDate;
    session::Current().CollectionDate = DemoDay().addDays(1);
    AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("CBC 850.5")});
    ASSERT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("400"));

    // The next day: OR000001A listed with the 850.50 taken off it in cash, the only one.
    const QString list = cancelled(nextDay);
    EXPECT_FALSE(LineWith(list, {QStringLiteral("OR000001A"), QStringLiteral("ADJUSTED CASH"), QStringLiteral("850.50")})
                     .isEmpty())
        << list.toStdString();
    const QString total = LineWith(list, {QStringLiteral("TOTAL CANCELLED")});
    EXPECT_TRUE(total.contains(QStringLiteral("(1)"))) << list.toStdString();
    EXPECT_EQ(Amounts(total), std::vector<double>{850.50}) << list.toStdString();
    // Its daily collection: no collection, the 850.50 apart, with the cancelled receipts.
    const QString daily = DailyCollection(nextDay);
    EXPECT_EQ(Amounts(LineWith(daily, {QStringLiteral("GRAND TOTAL")})),
              (std::vector<double>{0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 850.50}))
        << daily.toStdString();
    // The demo day as it was closed: its collection and its list of cancelled receipts.
    EXPECT_EQ(LineWith(DailyCollection(day), {QStringLiteral("GRAND TOTAL")}), before);
    EXPECT_EQ(LineWith(cancelled(day), {QStringLiteral("TOTAL CANCELLED")}), listBefore);
    session::Current().CollectionDate = collectionDate;
    rt::PlayClockOn(DemoDay());
}

// The OR carries the PR's 1,250.50 and 100.00 of its own (a medical records line): adjusting the
// medical records line gives back the 100.00; the LB line taken first, which would leave 100.00
// of the PR's money on it with no telling which item it pays, is refused and nothing changes.
TEST_F(LiveMoneyWindowsTest, AnORCarryingAnAppliedPRGivesBackItsOwnMoneyFirst) {
    SavePR(AssessmentPR());
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.lines = {AmountLine(QStringLiteral("S1"), "LB", "LABORATORY", 125050),
                AmountLine(QStringLiteral("S1"), "MR", "MEDICAL RECORDS", 10000)};
    in.items.clear();
    in.totalAmount = rt::ReadBox(QStringLiteral("1,350.50"));
    in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("100.00"));
    in.temporaryReceipts = {QStringLiteral("PR0000002A")};
    SaveOR(in);

    auto window = std::make_unique<frmORDetailedCancellation>(QStringLiteral("2001"));
    ASSERT_NO_FATAL_FAILURE(OpenAndTypeNumber(window.get(), window->txtORNumber, QStringLiteral("OR000001A")));
    ASSERT_EQ(window->grdDetails->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem* row = window->grdDetails->topLevelItem(i);
        if (row->text(corrections::AdjustmentLine::Amount) == QLatin1String("1250.5")) row->setCheckState(0, Qt::Checked);
    }
    boxes.clear();
    boxes.answer(ui::vbOK);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_A, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    window.reset();
    EXPECT_TRUE(boxes.prompts().join(u'|').contains(
        QStringLiteral("Receipt OR000001A carries 1250.50 of temporary receipt PR0000002A: a correction may take back "
                       "100.00 of it, what it took beyond that, or all of it (1350.50); to give PR0000002A back, cancel "
                       "the receipt.")))
        << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("1350.5"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC:P:PR0000002A,UA:P:PR0000002A"));

    // The medical records line first (1,250.50 left, the PR's), then the LB line: all handed back.
    AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral(" 100")});
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("1250.5"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC:P:PR0000002A,UA:P:PR0000002A"));
    AdjustThroughWindow(QStringLiteral("OR000001A"), {QStringLiteral("*")});
    EXPECT_EQ(ReceiptAmount("OR000001A"), QStringLiteral("0"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC::,UA::"));
}

// ---- An OR carrying an applied PR, its items refunded one by one -------------------------

// The refund of single items window driven by keys: the number, Enter; F1 in the list's cell
// editor opens the receipt's items, one picked; Alt+S saves.
class AppliedPRItemRefundTest : public LiveMoneyWindowsTest {
protected:
    // OR000001A pays assessment AS0000012 (LIPID 1,200.00, CXR-PAL 750.00, CEFU500 588.00: 2,538.00)
    // with PR0000002A (AS0000001, 1,250.50) applied in its "TR #": 1,250.50 of the PR and 1,287.50
    // in cash.
    void SaveWithThePRApplied() {
        entry::ReceiptSaveInput in;
        ASSERT_NO_FATAL_FAILURE(ThreeItemsReceipt(in));
        in.totalAmount = rt::ReadBox(QStringLiteral("2,538.00"));
        in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("1,287.50"));
        in.temporaryReceipts = {QStringLiteral("PR0000002A")};
        SaveOR(in);
    }
    // Lists the items (by assessment ID) for refund from OR000001A and saves; the messages shown.
    QStringList RefundThroughWindow(const QStringList& assessIDs) {
        auto window = std::make_unique<frmReceiptAdjustment>();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        boxes.clear();
        window->txtRefNum->setFocus();
        QTest::keyClicks(window->txtRefNum, QStringLiteral("OR000001A"));
        QTest::keyClick(window->txtRefNum, Qt::Key_Return);
        EXPECT_TRUE(window->txtEntry->hasFocus()) << boxes.prompts().join(u'|').toStdString();
        for (const QString& id : assessIDs) {
            windows_.On(QStringLiteral("frmReceiptDetails"), [id](QWidget* w) {
                auto* list = static_cast<frmReceiptDetails*>(w);
                for (int r = 0; r < list->ListedRows(); ++r) {
                    if (list->CellText(r, 1) != id) continue;
                    list->grdDispWindow->setCurrentIndex(list->grdDispWindow->model()->index(r, 1));
                    list->cmdSelect->click();
                    return;
                }
            });
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : window.get(), Qt::Key_F1);
            EXPECT_TRUE(support::BackTo(*window));
        }
        listedRefund_ = window->txtRefund->text();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window.get(), Qt::Key_S, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        window.reset();
        return boxes.prompts();
    }
    static QString ReceiptParts() {
        return Scalar(QStringLiteral("select convert(varchar(20), Amount) + '|' + convert(varchar(20), CashAmount) from "
                                     "billing..tbCashORMaster where RefNum = 'OR000001A'"));
    }
    QString listedRefund_;
};

// By hand: the OR carries 1,250.50 of the PR and took 1,287.50 beyond it. LIPID (1,200.00)
// refunded leaves 1,338.00 (in cash), more than the PR's part: allowed. CXR-PAL (750.00)
// then would leave 588.00, some of the PR's money with no telling which of its items it pays:
// refused, nothing changes. CXR-PAL and CEFU500 together (1,338.00) leave nothing: the PR's money
// is handed back with the OR's, and AS0000001's CBC and UA wait for payment again (CBC::, UA::;
// they stayed CBC:P:PR0000002A, UA:P:PR0000002A). The day's report counts the rows.
TEST_F(AppliedPRItemRefundTest, AllOfTheORRefundedReopensThePRsItemsPartOfThePRsMoneyIsRefused) {
    SavePR(AssessmentPR());
    ASSERT_EQ(AssessmentState(), QStringLiteral("CBC:P:PR0000002A,UA:P:PR0000002A"));
    SaveWithThePRApplied();
    ASSERT_EQ(StatusOf("PR0000002A"), QStringLiteral("P"));
    // The OR carries the PR's cash with its own: 1,250.50 + 1,287.50.
    ASSERT_EQ(ReceiptParts(), QStringLiteral("2538.0|2538.0"));
    const QStringList ids = AssessIDs("AS0000012");
    ASSERT_EQ(ids.size(), 3);

    // LIPID: beyond the PR's part.
    EXPECT_EQ(RefundThroughWindow({ids.at(0)}),
              QStringList{QStringLiteral("Refund has been posted and receipt has been updated.")});
    EXPECT_EQ(listedRefund_, QStringLiteral("1,200.00"));
    EXPECT_EQ(ReceiptParts(), QStringLiteral("1338.0|1338.0"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC:P:PR0000002A,UA:P:PR0000002A"));

    // CXR-PAL alone: between nothing and the PR's part.
    const QStringList refused = RefundThroughWindow({ids.at(1)});
    EXPECT_EQ(listedRefund_, QStringLiteral("750.00"));
    EXPECT_TRUE(refused.join(u'|').contains(QStringLiteral(
        "Receipt OR000001A carries 1250.50 of temporary receipt PR0000002A: a correction may take back 87.50 of it, what "
        "it took beyond that, or all of it (1338.00); to give PR0000002A back, cancel the receipt.")))
        << refused.join(u'|').toStdString();
    EXPECT_EQ(ReceiptParts(), QStringLiteral("1338.0|1338.0"));
    EXPECT_EQ(ItemsPaid(), QStringLiteral("LIPID:C:OR000001A,CXR-PAL:P:OR000001A,CEFU500:P:OR000001A"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC:P:PR0000002A,UA:P:PR0000002A"));

    // CXR-PAL and CEFU500: all of the OR.
    EXPECT_EQ(RefundThroughWindow({ids.at(1), ids.at(2)}),
              QStringList{QStringLiteral("Refund has been posted and receipt has been updated.")});
    EXPECT_EQ(listedRefund_, QStringLiteral("1,338.00"));
    EXPECT_EQ(ReceiptParts(), QStringLiteral("0.0|0.0"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC::,UA::"));
    EXPECT_EQ(ItemsPaid(), QStringLiteral("LIPID:C:OR000001A,CXR-PAL:C:OR000001A,CEFU500:C:OR000001A"));

    // The day's collection: its grand total the rows' (the PR counted on its OR, now nothing).
    const QString daily = DailyCollection(DemoDayText());
    const std::vector<double> grand = Amounts(LineWith(daily, {QStringLiteral("GRAND TOTAL")}));
    ASSERT_EQ(grand.size(), 7u) << daily.toStdString();  // cash, check, card, money order, debit card, total, cancelled
    EXPECT_DOUBLE_EQ(grand[0], CountedCash());
    EXPECT_DOUBLE_EQ(grand[5], CountedAmount());
    EXPECT_DOUBLE_EQ(grand[0] + grand[1] + grand[2] + grand[3] + grand[4], grand[5]);

    // A new receipt pays AS0000001's two items.
    SaveAssessmentOR(QStringLiteral("OR000002A"));
    EXPECT_EQ(AssessmentState(), QStringLiteral("CBC:P:OR000002A,UA:P:OR000002A"));
}

}  // namespace
