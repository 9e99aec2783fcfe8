// Returns of the items a receipt sold, item by item: the two items of pharmacy slip PH0000011
// paid on OR000003A offered each with its own quantity and amounts, one returned in part
// through the credit-memo window and then the rest; lines returned in parts giving back
// exactly what they paid; the pharmacy's advise marked only by a return of that advise; and a
// processing with nothing to return refused.

#include "CreditMemoFixture.h"

#include "creditmemo/frmCreditMemo.h"

#include "common/ctlGrid.h"
#include "platform/db/DbError.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace creditmemo;

namespace {

class ItemReturnTest : public CreditMemoTest {
protected:
    // OR000003A pays pharmacy slip PH0000011 by card through the receipt save: PARA500 20 x 3.50
    // = 70.00 and AMOX500 21 x 12.50 = 262.50, 332.50 in all.
    void SavePharmacySlip() {
        const QStringList ids = AssessIDs("PH0000011");
        ASSERT_EQ(ids.size(), 2);
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.receiptNumber = QStringLiteral("OR000003A");
        in.idNum = QStringLiteral("000104B");
        in.payor = QStringLiteral("D'ANGELO, LUCIA M.");
        in.patientHospnum = QStringLiteral("000104");
        entry::PaymentLine l;
        l.SlipMark = QStringLiteral("*");
        l.Reference = QStringLiteral("PH0000011");
        l.Code = QStringLiteral("PH");
        l.ItemID = QStringLiteral("PARA500");
        l.Description = QStringLiteral("PHARMACY");
        l.Amount = l.Net = rt::Currency::FromCents(33250);
        l.IDNum = QStringLiteral("000104B");
        l.SourceID = QStringLiteral("PH");
        in.lines = {l};
        entry::ItemLine para =
            SlipItem("PH0000011", "PH", "PARA500", "PARACETAMOL 500MG TABLET", 20, 7000, 0, "PHA", "1", ids.at(0));
        entry::ItemLine amox =
            SlipItem("PH0000011", "PH", "AMOX500", "AMOXICILLIN 500MG CAPSULE", 21, 26250, 0, "PHA", "1", ids.at(1));
        para.LocationID = amox.LocationID = QStringLiteral("PHA");
        in.items = {para, amox};
        in.totalAmount = rt::ReadBox(QStringLiteral("332.50"));
        in.cashAmount = rt::ReadBox(QString());
        in.cashTendered = rt::ReadBox(QString());
        in.cardAmount = rt::ReadBox(QStringLiteral("332.50"));
        in.card = QStringLiteral("VISA");
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }

    // A receipt of today with one pharmacy line of `item`: `quantity` for `net`, its slip's
    // assessment row holding the quantity.
    static void OneLineReceipt(const QString& number, const QString& item, int quantity, double net) {
        db::Connection db = session::Current().Db;
        const QString slip = QStringLiteral("PH") + number.mid(2, 7);
        const QString amount = QString::number(net, 'f', 2);
        db.Execute(QStringLiteral("insert into billing..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, "
                                  "UserID, IDNum, Hospnum, PaymentFrom, PaymentType, PrintType, CollectorID, Status) "
                                  "values ('%1', getdate(), '%2', %3, %3, '1001', '000102B', '000102', 'SANTOS, ANA L.', "
                                  "'O', 'C', '1001', '')")
                       .arg(number, Today(), amount));
        db.Execute(QStringLiteral("insert into billing..tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, "
                                  "DiscountAmount, NetAmount, AccountCode, UserID, Description, DrCr, IDNum, TransDate, "
                                  "Status) values ('%1', '%2', 'PH', '%3', %4, 0, %4, '4100', '1001', '%3', 'D', '000102B', "
                                  "getdate(), '')")
                       .arg(number, slip, item, amount));
        db.Execute(QStringLiteral("insert into billing..tbCashAssessment (RefNum, TransDate, IDNum, RevenueID, ItemID, "
                                  "Description, Quantity, Amount, RecordStatus, ORNumber) values ('%1', getdate(), "
                                  "'000102B', 'PH', '%2', '%2', %3, %4, 'P', '%5')")
                       .arg(slip, item, QString::number(quantity), amount, number));
    }

    // Returns `quantity` of the item of a receipt as a credit memo, as the grid pro-rates it.
    CreditMemoProcessing::Outcome Return(const QString& number, const QString& item, int quantity, QString* net = nullptr,
                                         const QString& sentNet = QString()) {
        // The grid's own pro-rating is what these returns check, against figures worked by hand.
        QStringList row = RowOf(OfferedRows(number), item);
        row[7] = QString::number(quantity);
        ShowReturnedAmounts(row, quantity);
        if (net) *net = row.value(colNet);
        if (!sentNet.isEmpty()) row[colNet] = sentNet;
        return CreditMemoProcessing::Post(PostingOf(Input(number, {row}, false)), demo_.Open());
    }
};

TEST_F(ItemReturnTest, ALineReturnedInPartsGivesBackExactlyWhatItPaid) {
    struct Case {
        const char* receipt;
        int quantity;
        double paid;
        std::vector<int> returns;
        std::vector<const char*> refunds;  // worked by hand: each part, the last what is left
    };
    const std::vector<Case> cases = {
        {"OR900471A", 3, 200.00, {1, 1, 1}, {"66.67", "66.67", "66.66"}},
        {"OR900472A", 3, 100.00, {1, 1, 1}, {"33.33", "33.33", "33.34"}},
        {"OR900473A", 7, 100.00, {1, 1, 1, 1, 1, 1, 1}, {"14.29", "14.29", "14.29", "14.29", "14.29", "14.29", "14.26"}},
        {"OR900474A", 7, 100.00, {3, 4}, {"42.86", "57.14"}},
        {"OR900475A", 3, 200.00, {3}, {"200.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receipt);
        const QString number = QString::fromLatin1(c.receipt);
        OneLineReceipt(number, QStringLiteral("IBU400"), c.quantity, c.paid);
        for (std::size_t i = 0; i < c.returns.size(); ++i) {
            QString net;
            const CreditMemoProcessing::Outcome out = Return(number, QStringLiteral("IBU400"), c.returns[i], &net);
            ASSERT_TRUE(out.committed) << i << ": " << out.error.Description.toStdString();
            EXPECT_EQ(net, QString::fromLatin1(c.refunds[i])) << i;
            EXPECT_EQ(out.total, rt::ParseAmount(QString::fromLatin1(c.refunds[i]))) << i;
        }
        // Every return of the line adds up to what it paid, and nothing is left to return.
        EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select -sum(Amount) from billing..tbCashReversal where RefNum = '%1'")
                                    .arg(number)).toDouble(), c.paid);
        EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashCreditMemo where RefNum = '%1'")
                                    .arg(number)).toDouble(), c.paid);
        EXPECT_TRUE(OfferedRows(number).empty());
        EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashChargeSlips where RefNum = '%1'").arg(number)),
                  QStringLiteral("C"));
    }

    // The last unit sent with the pro-rated 66.67 instead of the 66.66 left is refused whole.
    OneLineReceipt(QStringLiteral("OR900476A"), QStringLiteral("IBU400"), 3, 200);
    ASSERT_TRUE(Return(QStringLiteral("OR900476A"), QStringLiteral("IBU400"), 1).committed);
    ASSERT_TRUE(Return(QStringLiteral("OR900476A"), QStringLiteral("IBU400"), 1).committed);
    const QString cmBefore = Scalar(QStringLiteral("select CMNumber from billing..tbAssessmentNum"));
    const CreditMemoProcessing::Outcome wrong =
        Return(QStringLiteral("OR900476A"), QStringLiteral("IBU400"), 1, nullptr, QStringLiteral("66.67"));
    EXPECT_FALSE(wrong.committed);
    EXPECT_TRUE(wrong.error.Description.contains(QStringLiteral("the last 1 take back what is left of it, 66.66, not 66.67")))
        << wrong.error.Description.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select CMNumber from billing..tbAssessmentNum")), cmBefore);
    EXPECT_EQ(RowOf(OfferedRows(QStringLiteral("OR900476A")), QStringLiteral("IBU400")).value(colNetLeft),
              QStringLiteral("66.66"));
}

TEST_F(ItemReturnTest, AReturnByReceiptMarksNoAdviseAndOneByAdviseOnlyItsOwnLines) {
    // By receipt number: two cefuroxime of OR900462A; the pharmacy's advise PH0000462 still waits.
    ASSERT_TRUE(Return(QStringLiteral("OR900462A"), QStringLiteral("CEFU500"), 2).committed);
    EXPECT_EQ(Column(QStringLiteral("select ItemID + ':' + RecordStatus from billing..tbCashCreditAdvise "
                                    "where AdviseNo = 'PH0000462' order by AdviseID")),
              QStringLiteral("CEFU500:R,PARA500:R"));

    // By advise number, its cefuroxime line alone: that line is processed, the other waits. The
    // advise asks for four of the eight left: 4 x 42.00 = 168.00.
    const std::vector<QStringList> advise = OfferedRows(QStringLiteral("PH0000462"));
    ASSERT_EQ(advise.size(), 2u);
    const QStringList cefu = RowOf(advise, QStringLiteral("CEFU500"));
    EXPECT_EQ(cefu.value(colDocID), QStringLiteral("PH0000462"));
    EXPECT_EQ(cefu.value(colQtyRet), QStringLiteral("4"));
    EXPECT_EQ(cefu.value(colStatus), QStringLiteral("8"));
    EXPECT_EQ(cefu.value(colNet), QStringLiteral("168.00"));
    const CreditMemoProcessing::Outcome out =
        CreditMemoProcessing::Post(PostingOf(Input(QStringLiteral("PH0000462"), {cefu}, false)), demo_.Open());
    ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    EXPECT_EQ(out.total, rt::Currency::FromCents(16800));
    EXPECT_EQ(Column(QStringLiteral("select ItemID + ':' + RecordStatus from billing..tbCashCreditAdvise "
                                    "where AdviseNo = 'PH0000462' order by AdviseID")),
              QStringLiteral("CEFU500:P,PARA500:R"));
    // The advise's paracetamol line is still there to process.
    const std::vector<QStringList> rest = OfferedRows(QStringLiteral("PH0000462"));
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].value(colItem), QStringLiteral("PARA500"));
}

TEST_F(ItemReturnTest, AProcessingWithNothingToReturnIsRefusedAndTakesNoNumber) {
    CreditMemoProcessing::Posting p = PostingOf(Input(QStringLiteral("OR900461A"), {}, false));
    ASSERT_TRUE(p.rows.empty());
    const CreditMemoProcessing::Outcome out = CreditMemoProcessing::Post(p, demo_.Open());
    EXPECT_FALSE(out.committed);
    EXPECT_EQ(out.error.Description, QStringLiteral("There are no returned items to process."));
    EXPECT_EQ(Scalar(QStringLiteral("select CMNumber from billing..tbAssessmentNum")), QStringLiteral("871"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCreditMemo")), QStringLiteral("0"));
}

class ItemReturnWindowTest : public ItemReturnTest {
protected:
    void SetUp() override {
        ItemReturnTest::SetUp();
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("AS"));
    }
    // A credit-memo window in receipt mode on `number`, the collector chosen.
    std::unique_ptr<frmCreditMemo> Open(const QString& number) {
        frmCreditMemo::Services services;
        services.userRights = [] { return QStringLiteral("AS"); };
        services.runPicker = [this](frmPostedOR& p) {
            p.LoadPostedLines();
            offered.clear();
            for (int r = 0; r < p.flexORDetails->rowCount(); ++r)
                offered << p.flexORDetails->item(r, 4)->text() + QLatin1Char(' ') + p.flexORDetails->item(r, 6)->text() +
                               QLatin1Char(' ') + p.flexORDetails->item(r, 9)->text() + QLatin1Char(' ') +
                               p.flexORDetails->item(r, 30)->text();
            for (int r = 0; r < p.flexORDetails->rowCount(); ++r)
                if (p.flexORDetails->item(r, 4)->text() == pick) p.flexORDetails->setCurrentCell(r, 1);
            p.cmdSelect_Click();
        };
        services.showReport = [this](const ReportRequest& r) {
            shown.push_back(r);
            return true;
        };
        auto w = std::make_unique<frmCreditMemo>(services);
        w->CancelMode = true;
        w->txtORNumber->setReadOnly(false);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->optOR->setChecked(true);
        w->txtORNumber->setFocus();
        QTest::keyClicks(w->txtORNumber, number);
        QTest::keyClick(w->txtORNumber, Qt::Key_Return);
        w->txtCollectorID->setText(QStringLiteral("1001"));
        w->SearchCollector();
        return w;
    }
    void PickAndConfirm(frmCreditMemo& w, const QString& item, const QString& quantity) {
        pick = item;
        w.grdCreditMemo->setRow(1);
        w.grdCreditMemo->setCol(colItem);
        w.grdCreditMemo_BrowseClick();
        if (quantity.isEmpty()) return;
        w.grdCreditMemo->setCol(colQtyRet);
        w.grdCreditMemo->SetText(1, colQtyRet, quantity);
        w.grdCreditMemo_EntryCommitted();
    }
    ui::ScriptedBoxes boxes;
    QString pick;
    QStringList offered;
    std::vector<ReportRequest> shown;
};

TEST_F(ItemReturnWindowTest, TenOfTwentyTabletsAndThenTheRestComeBackAtWhatTheyCost) {
    SavePharmacySlip();
    const double cardBefore = TodaysSum("CardAmount");

    // The picker lists the slip's two items as sold, each with its quantity, net and what is left.
    std::unique_ptr<frmCreditMemo> w = Open(QStringLiteral("OR000003A"));
    PickAndConfirm(*w, QStringLiteral("PARA500"), QStringLiteral("10.00"));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("PARA500 20 70.00 20"), QStringLiteral("AMOX500 21 262.50 21")}));
    EXPECT_EQ(w->grdCreditMemo->GetText(1, colQtyRec), QStringLiteral("20"));
    EXPECT_EQ(w->grdCreditMemo->GetText(1, colNet), QStringLiteral("35.00"));
    boxes.answer(ui::vbYes);
    w->cmdCancel[0]->click();
    ASSERT_EQ(w->Document(), QStringLiteral("CM871")) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    w.reset();

    // The other ten: the line shows what is left and takes it.
    boxes.clear();
    w = Open(QStringLiteral("OR000003A"));
    PickAndConfirm(*w, QStringLiteral("PARA500"), QString());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("PARA500 20 70.00 10"), QStringLiteral("AMOX500 21 262.50 21")}));
    EXPECT_EQ(w->grdCreditMemo->GetText(1, colQtyRet), QStringLiteral("10"));
    EXPECT_EQ(w->grdCreditMemo->GetText(1, colNet), QStringLiteral("35.00"));
    boxes.answer(ui::vbYes);
    w->cmdCancel[0]->click();
    ASSERT_EQ(w->Document(), QStringLiteral("CM872")) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    w.reset();

    // The rows: two credit memos of 35.00, the tablets back on their stock cards, nothing of
    // the paracetamol left, the amoxicillin whole.
    EXPECT_EQ(Column(QStringLiteral("select CMNumber + '|' + RefNum + '|' + cast(Amount as varchar) from "
                                    "billing..tbCashCreditMemo order by CMNumber")),
              QStringLiteral("CM871|OR000003A|35.0,CM872|OR000003A|35.0"));
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + ItemID + '|' + cast(Quantity as varchar) + '|' + "
                                    "cast(Amount as varchar) from inventory..tbInvStockCard where RefNum like 'CM87%' "
                                    "order by RefNum")),
              QStringLiteral("CM871|PARA500|-10.0|-35.0,CM872|PARA500|-10.0|-35.0"));
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Quantity) from inventory..tbInvStockCard where ItemID = 'PARA500' and "
                                    "RefNum in ('OR000003A', 'CM871', 'CM872')")),
              QStringLiteral("0"));
    const std::vector<QStringList> left = OfferedRows(QStringLiteral("OR000003A"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].value(colItem), QStringLiteral("AMOX500"));
    EXPECT_EQ(left[0].value(colNetLeft), QStringLiteral("262.50"));

    // The credit-memo report lists both at 35.00, its total the rows'.
    const QString report = PeriodReport(QStringLiteral("CreditMemoReport.rpt"));
    EXPECT_FALSE(LineWith(report, {QStringLiteral("CM871"), QStringLiteral("OR000003A"), QStringLiteral("35.00")}).isEmpty())
        << report.toStdString();
    EXPECT_FALSE(LineWith(report, {QStringLiteral("CM872"), QStringLiteral("OR000003A"), QStringLiteral("35.00")}).isEmpty())
        << report.toStdString();
    const std::vector<double> totals = Amounts(LineWith(report, {QStringLiteral("TOTAL")}));
    ASSERT_FALSE(totals.empty()) << report.toStdString();
    EXPECT_DOUBLE_EQ(totals.back(), 70.00);
    // The receipt stays in the day's collections as it was paid.
    const QString cashier = CashierReport();
    EXPECT_FALSE(LineWith(cashier, {QStringLiteral("OR000003A"), QStringLiteral("332.50")}).isEmpty()) << cashier.toStdString();
    EXPECT_DOUBLE_EQ(TodaysSum("CardAmount"), cardBefore);
}

TEST_F(ItemReturnTest, AnItemReturnedInPartIsNotRefundedWholeThroughTheItemRefund) {
    SavePharmacySlip();
    ASSERT_TRUE(Return(QStringLiteral("OR000003A"), QStringLiteral("PARA500"), 10).committed);
    // The item refund offers the amoxicillin alone, and refuses the paracetamol whole.
    EXPECT_EQ(Scalar(QStringLiteral("billing..spCash_SearchReceiptDetails '2', 'OR000003A', ''")), QStringLiteral("1"));
    const QString para = AssessIDs("PH0000011").at(0);
    db::Connection own = demo_.Open();
    own.BeginTrans();
    try {
        own.Execute(QStringLiteral("BILLING..spCash_RevokePaidItem '%1', 'OR000003A'").arg(para));
        ADD_FAILURE() << "the refund of a returned item was taken";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("was already taken back"))) << e.Description().toStdString();
    }
    own.RollbackTrans();
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select -sum(Amount) from billing..tbCashReversal where RefNum = 'OR000003A'"))
                         .toDouble(),
                     35.00);
}

TEST_F(ItemReturnTest, WhatACreditMemoTakesBackLeavesTheReceiptsLivePaymentRows) {
    // OR000001A pays assessment AS0000001 in cash, by a payment row of each item: CBC 850.50 and
    // UA 400.00, one line of 1,250.50.
    SaveAssessmentOR();
    auto live = [] {
        return Scalar(QStringLiteral("select sum(Amount) from billing..vwCashLivePayment where RefNum = 'OR000001A'"))
            .toDouble();
    };
    ASSERT_DOUBLE_EQ(live(), 1250.50);
    // UA comes back: its own row is offset whole, under the receipt and named for the credit
    // memo (it was left counting: the line's rows were looked for without the item); 850.50
    // still counts.
    ASSERT_TRUE(Return(QStringLiteral("OR000001A"), QStringLiteral("UA"), 1).committed);
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + cast(Amount as varchar) + '|' + Remarks from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'OR000001A' and Remarks like 'TAKEN BACK%'")),
              QStringLiteral("UA|-400.0|TAKEN BACK: CREDIT MEMO"));
    EXPECT_DOUBLE_EQ(live(), 850.50);
    // CBC too: nothing of the receipt counts any more.
    ASSERT_TRUE(Return(QStringLiteral("OR000001A"), QStringLiteral("CBC"), 1).committed);
    EXPECT_NEAR(live(), 0.0, 0.001);
}

}  // namespace
