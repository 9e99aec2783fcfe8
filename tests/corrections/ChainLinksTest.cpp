// The last links of the money chain, each through the window a cashier uses: a cancellation
// that would take a loyalty card below zero; a temporary receipt whose line's code was stored
// with trailing blanks, posted; the saves and corrections of a collection day apart from the
// clock's.

#include "CancellationByKeys.h"
#include "CorrectionsFixture.h"

#include "corrections/frmORDisplay.h"
#include "corrections/frmTRPosting.h"
#include "entry/common/save/ReceiptKindSave.h"
#include "platform/runtime/Clock.h"

#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class ChainLinksTest : public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        session::Current().site.isLoyaltyCard = true;
    }
    void SaveOR(const entry::ReceiptSaveInput& in) {
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }
    static QString StatusOf(const char* number) {
        return Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = '%1'")
                          .arg(QLatin1String(number)));
    }
    // The "OR Cancellation" window as the supervisor uses it by keys; what the boxes said.
    QStringList CancelThroughWindow(const QString& number) {
        boxes.clear();
        EXPECT_NO_FATAL_FAILURE(correctiontest::CancelByKeys(boxes, number));
        return boxes.prompts();
    }

    // The temporary receipt typed into the TR Posting window, Enter, Alt+P, Yes. Returns
    // whether the window posted it.
    bool PostThroughWindow(const QString& pr) {
        session::Current().DirectPrint = false;
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        windows.On(QStringLiteral("frmReportViewervbModal"), [](QWidget* w) { w->close(); });
        auto window = std::make_unique<frmTRPosting>();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->txtPRNumber->setFocus();
        window->txtPRNumber->clear();
        QTest::keyClicks(window->txtPRNumber, pr);
        QTest::keyClick(window->txtPRNumber, Qt::Key_Return);
        boxes.clear();
        boxes.answer(ui::vbYes);
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window.get(), Qt::Key_P, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        return window->result() == QDialog::Accepted;
    }
    void SavePR(const entry::ReceiptSaveInput& in) {
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }

    ui::ScriptedBoxes boxes;
    ModalDriver windows;
};

// ---- A cancellation never takes a loyalty card below zero ---------------------------------

class LoyaltyCancellationTest : public ChainLinksTest {
protected:
    // `number`: a medical certificate of 1,000.00 (a fresh receipt number each), earning
    // `earned` points on card 000102, or paying `redeemed` of it from the card's points.
    entry::ReceiptSaveInput Receipt(const char* number, int series, qint64 earnedCents, qint64 redeemedCents) const {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.receiptNumber = QString::fromLatin1(number);
        in.counters.NextORNumber = series;
        in.collectionDate = DemoDay();
        in.loyaltyCardNumber = QStringLiteral("000102");
        in.loyaltyBase = rt::Currency::FromCents(earnedCents);
        entry::PaymentLine typed;
        typed.Reference = QStringLiteral("MISC-01");
        typed.Code = QStringLiteral("MS");
        typed.Description = QStringLiteral("MEDICAL CERTIFICATE");
        typed.Amount = typed.Net = rt::Currency::FromCents(100000);
        typed.ItemID = QStringLiteral("MC");
        typed.DrCr = QStringLiteral("D");
        in.lines = {typed};
        in.items.clear();
        if (redeemedCents > 0) {
            entry::PaymentLine redeemed;
            redeemed.Reference = redeemed.Code = QStringLiteral("VR");
            redeemed.Description = QStringLiteral("REDEEMED POINTS (VR)");
            redeemed.Amount = redeemed.Net = -rt::Currency::FromCents(redeemedCents);
            redeemed.IDNum = QStringLiteral("000102B");
            redeemed.RedeemCardNo = QStringLiteral("000102");
            in.lines.push_back(redeemed);
        }
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(rt::Currency::FromCents(100000 - redeemedCents).Text());
        return in;
    }
    static QString Points() {
        return Scalar(QStringLiteral("select sum(Points) from billing..CardTransaction where CardNumber = '000102'"));
    }
};

TEST_F(LoyaltyCancellationTest, ACancellationThatWouldTakeTheCardBelowZeroIsRefusedNamingTheCard) {
    // 300.00 earned on OR000001A, 300.00 on OR000002A, 500.00 redeemed on OR000003A: 100.00 left.
    SaveOR(Receipt("OR000001A", 1, 30000, 0));
    SaveOR(Receipt("OR000002A", 2, 30000, 0));
    SaveOR(Receipt("OR000003A", 3, 0, 50000));
    ASSERT_EQ(Points(), QStringLiteral("100"));

    // OR000001A cancelled would leave 100.00 - 300.00 = -200.00 (it did): refused, nothing written.
    const QStringList said = CancelThroughWindow(QStringLiteral("OR000001A"));
    EXPECT_TRUE(said.join(u'|').contains(
        QStringLiteral("Loyalty card 000102 holds 100.00 of the 300.00 points OR000001A earned; the rest was redeemed, "
                       "so the receipt cannot be cancelled.")))
        << said.join(u'|').toStdString();
    EXPECT_EQ(Points(), QStringLiteral("100"));
    EXPECT_EQ(StatusOf("OR000001A"), QString());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledOR where Refnum = 'OR000001A'")), "0");

    // The redemption cancelled first gives the 500.00 back (600.00); then OR000001A goes (300.00).
    CancelThroughWindow(QStringLiteral("OR000003A"));
    ASSERT_EQ(StatusOf("OR000003A"), QStringLiteral("C"));
    EXPECT_EQ(Points(), QStringLiteral("600"));
    CancelThroughWindow(QStringLiteral("OR000001A"));
    EXPECT_EQ(StatusOf("OR000001A"), QStringLiteral("C"));
    EXPECT_EQ(Points(), QStringLiteral("300"));
}

// ---- A code stored with trailing blanks is the same code ----------------------------------

// PR0000001A: a dietary consultation of 500.00 less 10 % (450.00 cash), its item stored as
// "DC1 ", as the save is handed it. TR Posting refused it ("PR0000001A has no line DI DC1 of 450
// left to post"); it posts to OR000001A for 450.00, as the server, which compares 'DC1 ' and
// 'DC1' equal, posts it.
TEST_F(ChainLinksTest, ATemporaryReceiptWhoseCodeWasStoredWithTrailingBlanksIsPosted) {
    entry::ReceiptSaveInput pr = KindReceipt(QStringLiteral("PR0000001A"), QStringLiteral("CASH TRANS"),
                                             QStringLiteral("450.00"));
    pr.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
    pr.lines = {DietaryConsultationLine()};
    ASSERT_EQ(pr.lines.front().ItemID, QStringLiteral("DC1 "));
    SavePR(pr);
    ASSERT_EQ(Scalar(QStringLiteral("select '[' + ItemID + ']' from billing..tbCashChargeSlips where RefNum = 'PR0000001A' "
                                    "and TransCode = 'DI'")),
              QStringLiteral("[DC1 ]"));

    EXPECT_TRUE(PostThroughWindow(QStringLiteral("PR0000001A"))) << boxes.prompts().join(u'|').toStdString();
    EXPECT_FALSE(boxes.prompts().join(u'|').contains(QStringLiteral("left to post"))) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(StatusOf("PR0000001A"), QStringLiteral("P"));
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              QStringLiteral("450"));
}

// ---- A save belongs to the collection day it is made in ------------------------------------
//
// The cashier works the next day's collection, the clock still on the demo's day: every row
// each save writes is dated on the collection day, the lines, the points earned and redeemed
// and the temporary receipt applied included (the lines and the points were dated by the
// clock).
TEST_F(LoyaltyCancellationTest, AReceiptSavedOnACollectionDayApartFromTheClockWritesItsRowsOnThatDay) {
    ASSERT_EQ(rt::Today(), DemoDay());
    const QDate next = DemoDay().addDays(1);
    // OR000001A earns 300.00 points; OR000002A pays 100.00 of 1,000.00 by them, with PR0000101
    // (500.00) applied: 1,000.00 - 100.00 - 500.00 = 400.00 in cash.
    entry::ReceiptSaveInput earning = Receipt("OR000001A", 1, 30000, 0);
    earning.collectionDate = next;
    SaveOR(earning);
    entry::ReceiptSaveInput redeeming = Receipt("OR000002A", 2, 0, 10000);
    redeeming.collectionDate = next;
    redeeming.temporaryReceipts = {QStringLiteral("PR0000101")};
    redeeming.cashAmount = redeeming.cashTendered = rt::ReadBox(QStringLiteral("400.00"));
    TemporaryReceiptsOfNow();
    SaveOR(redeeming);
    ASSERT_EQ(StatusOf("PR0000101"), QStringLiteral("P"));
    ASSERT_EQ(Points(), QStringLiteral("200"));

    auto days = [](const QString& sql) {
        QStringList out;
        db::Recordset rs = session::Current().Db.Execute(sql);
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Text(QStringLiteral("RefNum")).trimmed() + u' ' +
                                                  rs.Fields(1).Date().date().toString(QStringLiteral("MM/dd/yyyy"));
        rs.Close();
        return out.join(u',');
    };
    const QString n = next.toString(QStringLiteral("MM/dd/yyyy"));
    // Two lines each (OR000002A's own and its points' line), the earning and the redemption,
    // the temporary receipt applied.
    EXPECT_EQ(days(QStringLiteral("select RefNum, TransDate from billing..tbCashChargeSlips where RefNum in ('OR000001A', "
                                  "'OR000002A') order by LineID")),
              QStringLiteral("OR000001A %1,OR000002A %1,OR000002A %1").arg(n));
    EXPECT_EQ(days(QStringLiteral("select RefNum, TransDate from billing..CardTransaction where RefNum in ('OR000001A', "
                                  "'OR000002A') order by RefNum")),
              QStringLiteral("OR000001A %1,OR000002A %1").arg(n));
    EXPECT_EQ(days(QStringLiteral("select RefNum, CancelDate from billing..tbCashCancelledPR where PRNumber = 'PR0000101'")),
              QStringLiteral("OR000002A %1").arg(n));
}

// ---- A correction belongs to the collection day it is made in ------------------------------
//
// At a site whose collection date may differ from the clock, the session's collection date is
// the day after the clock's. A correction made in it of a receipt of the clock's day (the
// earlier day, closed) belongs to the session's day, as the session's receipts do: the earlier
// day reads as it was closed, the later day carries the correction.
// - OR900003A (650.00 cash), cancelled by the supervisor through OR Cancellation: the earlier
//   day's cashier report keeps it in its total, and only the later day's list of cancelled
//   receipts names it (at 650.00);
// - PR0000001A (450.00 cash), posted to OR000001A through TR Posting: the earlier day's report
//   still lists the PR, not the OR made of it, and keeps its total; the posting is of the later day.
TEST_F(ChainLinksTest, ACorrectionBelongsToTheCollectionDayItIsMadeIn) {
    entry::ReceiptSaveInput pr = KindReceipt(QStringLiteral("PR0000001A"), QStringLiteral("CASH TRANS"),
                                             QStringLiteral("450.00"));
    pr.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
    pr.lines = {DietaryConsultationLine()};
    SavePR(pr);
    const QDate earlier = DemoDay();
    const QDate later = earlier.addDays(1);
    const auto text = [](const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); };
    const auto cashierReport = [&](const QDate& day) {
        using V = db::Variant;
        return Render(QStringLiteral("CashierReport.rpt"), {V(text(day)), V(0.0), V(QStringLiteral("1001")), V(QString()),
                                                            V(QString()), V(0.0), V(0.0), V(0.0), V(0.0)});
    };
    const auto cancelledList = [&](const QDate& day) {
        using V = db::Variant;
        return Render(QStringLiteral("RefnumCancellationReport.rpt"),
                      {V(QString()), V(QString()), V(text(day)), V(text(day)), V(QString())});
    };
    struct Case {
        const char* kind;
        const char* receipt;      // corrected
        const char* stays;        // listed on the earlier day's report after it
        const char* leaves;       // not listed there
        const char* dayColumn;    // the row and column that date the correction
    };
    const Case cases[] = {
        {"cancellation", "OR900003A", "OR900003A", "", "select convert(varchar(10), CancelDate, 101) from "
                                                       "billing..tbCashORMaster where RefNum = 'OR900003A'"},
        {"TR posting", "PR0000001A", "PR0000001A", "OR000001A",
         "select convert(varchar(10), PostedDate, 101) from billing..tbCashTRPosting where PRNumber = 'PR0000001A'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        session::Current().CollectionDate = earlier;
        const QString before = cashierReport(earlier);
        ASSERT_FALSE(LineWith(before, {QLatin1String(c.stays)}).isEmpty()) << before.toStdString();
        const double total = Amounts(LineWith(before, {QStringLiteral("Totals")})).front();

        session::Current().CollectionDate = later;
        if (QLatin1String(c.kind) == QLatin1String("cancellation")) {
            const QStringList said = CancelThroughWindow(QLatin1String(c.receipt));
            ASSERT_TRUE(said.contains(QStringLiteral("OR has been CANCELLED."))) << said.join(u'|').toStdString();
        } else {
            ASSERT_TRUE(PostThroughWindow(QLatin1String(c.receipt))) << boxes.prompts().join(u'|').toStdString();
        }
        EXPECT_EQ(Scalar(QLatin1String(c.dayColumn)), text(later));
        const QString after = cashierReport(earlier);
        EXPECT_FALSE(LineWith(after, {QLatin1String(c.stays)}).isEmpty()) << after.toStdString();
        if (*c.leaves) EXPECT_TRUE(LineWith(after, {QLatin1String(c.leaves)}).isEmpty()) << after.toStdString();
        EXPECT_DOUBLE_EQ(Amounts(LineWith(after, {QStringLiteral("Totals")})).front(), total);
    }
    EXPECT_TRUE(LineWith(cancelledList(earlier), {QStringLiteral("OR900003A")}).isEmpty());
    const QString laterList = cancelledList(later);
    EXPECT_FALSE(LineWith(laterList, {QStringLiteral("OR900003A"), QStringLiteral("650.00")}).isEmpty())
        << laterList.toStdString();
}

// The engine compares stored texts as the server does: case and trailing blanks aside, in a
// column's comparison, its grouping and its unique keys; leading blanks count.
TEST_F(ChainLinksTest, StoredTextsCompareAsTheServerComparesThem) {
    session::Session& s = session::Current();
    s.Db.Execute(QStringLiteral("insert into billing..tbCashReversal (LineID, RefNum, ItemID, Quantity, Amount, DocType) "
                                "values (1, 'XX1', 'DC1 ', 0, 0, 'X'), (1, 'XX1', 'dc1', 0, 0, 'X'), "
                                "(1, 'XX1', ' DC1', 0, 0, 'X')"));
    struct Case {
        const char* where;
        const char* count;
    };
    for (const Case& c : {Case{"ItemID = 'DC1'", "2"}, Case{"ItemID = 'DC1  '", "2"}, Case{"isnull(ItemID, '') = 'DC1'", "2"},
                          Case{"ItemID in ('DC1', 'X')", "2"}, Case{"ItemID = ' dc1'", "1"}, Case{"ItemID > 'DC1'", "0"}}) {
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashReversal where RefNum = 'XX1' and %1")
                             .arg(QLatin1String(c.where))),
                  QLatin1String(c.count))
            << c.where;
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(distinct ItemID) from billing..tbCashReversal where RefNum = 'XX1'")),
              QStringLiteral("2"));
}

}  // namespace
