// A correction made on a collection day other than the clock's (the cashier working the next
// day's collection, the clock still on the demo's day) is of one day: every row it writes is
// dated on the collection day, the cancellation's own row and its reversals included, and the
// list of cancelled receipts opens on that day. A debit card moved back by an item refund or an
// adjustment is moved on that day too, and the card's report lists it there.

#include "CorrectionsFixture.h"

#include "corrections/ItemAdjustment.h"
#include "corrections/ItemRefund.h"
#include "platform/runtime/Clock.h"
#include "corrections/ReceiptCancellation.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/dialogs/frmReportDate.h"

#include <QDateEdit>

namespace {

class CollectionDayTest : public CorrectionsTest {
protected:
    // The day of each row of `sql` (its first column), as "yyyy-MM-dd".
    static QStringList Days(const QString& sql) {
        QStringList days;
        db::Recordset rs = session::Current().Db.Execute(sql);
        for (; !rs.Eof(); rs.MoveNext()) days << rs.Fields(0).Date().date().toString(Qt::ISODate);
        rs.Close();
        return days;
    }
    // The debit card report of `revenue` ("PY" payments, "DE" deposits) of one day, every
    // encoder, as text.
    QString DebitCardReport(const QDate& day, const char* revenue) {
        using V = db::Variant;
        const V d(day.toString(QStringLiteral("MM/dd/yyyy")));
        return Render(QStringLiteral("DebitCardReport.rpt"),
                      {d, d, V(QString::fromLatin1(revenue)), V(QString()), V(session::Current().HospitalName),
                       V(session::Current().HospitalAddress)});
    }
    QDate next_;       // the next day's collection, the clock on the demo's day
    QString nextText_;
};

TEST_F(CollectionDayTest, ACancellationAndAnAdjustmentWriteEveryRowOnTheCollectionDay) {
    next_ = DemoDay().addDays(1);
    nextText_ = next_.toString(Qt::ISODate);
    // The cancellation of OR900003A (two lines) at the next day's collection.
    corrections::ReceiptCancellation::Posting p = PostingOf(QStringLiteral("OR900003A"));
    ASSERT_GT(corrections::ReceiptCancellation::LoadLines(session::Current().Db, p.number, p.patientType).GridRows(), 1);
    p.collectionDate = next_;
    {
        db::Connection own = demo_.Open();
        const corrections::CorrectionOutcome outcome = corrections::ReceiptCancellation::Post(p, own);
        ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();
    }
    EXPECT_EQ(Days("select CancelDate from billing..tbCashORMaster where RefNum = 'OR900003A'"), QStringList{nextText_});
    EXPECT_EQ(Days("select CancelDate from billing..tbCashCancelledOR where Refnum = 'OR900003A'"), QStringList{nextText_});
    const QStringList reversals = Days("select ReversedAt from billing..tbCashReversal where RefNum = 'OR900003A'");
    ASSERT_FALSE(reversals.isEmpty());
    for (const QString& day : reversals) EXPECT_EQ(day, nextText_);

    // OR900008A's pharmacy line (250.00) adjusted at the next day's collection.
    std::vector<corrections::AdjustmentLine> lines =
        corrections::ItemAdjustment::LoadLines(session::Current().Db, QStringLiteral("OR900008A"));
    ASSERT_EQ(lines.size(), 2u);
    lines[1].tagged = true;
    corrections::ItemAdjustment::Posting a;
    a.number = QStringLiteral("OR900008A");
    a.employeeCode = QStringLiteral("1001");
    a.supervisorID = QStringLiteral("2001");
    a.collectionDate = next_;
    a.lines = lines;
    {
        db::Connection own = demo_.Open();
        const corrections::CorrectionOutcome outcome = corrections::ItemAdjustment::Post(a, own);
        ASSERT_TRUE(outcome.committed) << outcome.error.Description.toStdString();
    }
    EXPECT_EQ(Days("select ReversedAt from billing..tbCashReversal where RefNum = 'OR900008A'"), QStringList{nextText_});

    // The list of cancelled receipts asks for the collection day, not the clock's.
    ReportInputs inputs = ReportInputs::FromShared();
    inputs.CollectionDate = next_;
    inputs.ServerDate = QDateTime(DemoDay(), QTime(10, 0));
    frmReportDate dialog(inputs);
    EXPECT_EQ(dialog.dtpReportDate->date(), next_);
}

TEST_F(CollectionDayTest, ARefundAndAnAdjustmentGiveTheDebitCardBackOnTheCollectionDay) {
    ASSERT_EQ(rt::Today(), DemoDay());
    next_ = DemoDay().addDays(1);
    nextText_ = next_.toString(Qt::ISODate);
    // At the next day's collection OR000001A pays AS0000001 (CBC 850.50 + UA 400.00) from
    // debit card DC-000110: 1,250.50 off the card.
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.collectionDate = next_;
    in.cashTendered = in.totalAmount;
    in.debitDepositMade = true;
    in.debitMovement = entry::ReceiptSaveInput::DebitMovement{QStringLiteral("PY"), QStringLiteral("DC-000110"), rt::Currency::FromCents(-125050)};
    {
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }
    const QStringList assessment = AssessIDs("AS0000001");
    ASSERT_EQ(assessment.size(), 2);

    // UA refunded, then CBC adjusted, both at the next day's collection: 400.00 and 850.50 back
    // on the card.
    corrections::ItemRefund::Posting refund;
    refund.number = QStringLiteral("OR000001A");
    refund.payor = QStringLiteral("SANTOS, ANA L.");
    refund.payMode = QStringLiteral("CASH");
    refund.employeeCode = QStringLiteral("1001");
    refund.collectionDate = next_;
    refund.lines = {LineOf(QStringLiteral("OR000001A"), assessment.at(1))};
    ASSERT_EQ(refund.lines[0].itemID, QStringLiteral("UA"));
    {
        const corrections::CorrectionOutcome out = corrections::ItemRefund::Post(refund, demo_.Open());
        ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    }
    std::vector<corrections::AdjustmentLine> lines =
        corrections::ItemAdjustment::LoadLines(session::Current().Db, QStringLiteral("OR000001A"));
    bool tagged = false;
    for (corrections::AdjustmentLine& line : lines)
        if (line.Cell(corrections::AdjustmentLine::ItemID) == QLatin1String("CBC")) line.tagged = tagged = true;
    ASSERT_TRUE(tagged);
    corrections::ItemAdjustment::Posting a;
    a.number = QStringLiteral("OR000001A");
    a.employeeCode = QStringLiteral("1001");
    a.supervisorID = QStringLiteral("2001");
    a.collectionDate = next_;
    a.lines = lines;
    {
        const corrections::CorrectionOutcome out = corrections::ItemAdjustment::Post(a, demo_.Open());
        ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    }

    // The card's three movements of the receipt and the payment rows' offsets, all on the next day.
    EXPECT_EQ(Column(QStringLiteral("select cast(Amount as varchar) + '|' + convert(varchar(10), TransDate, 101) from "
                                    "billing..tbCashDebitDeposit where RefNum = 'OR000001A' order by DebitDepositID")),
              QStringLiteral("-1250.5|%1,400.0|%1,850.5|%1").arg(next_.toString(QStringLiteral("MM/dd/yyyy"))));
    const QStringList offsets = Days("select PostedDate from billing..tbCashPaymentDiscount where RefNum = 'OR000001A' "
                                     "and Remarks like 'TAKEN BACK%'");
    ASSERT_FALSE(offsets.isEmpty());
    for (const QString& day : offsets) EXPECT_EQ(day, nextText_);
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..vwCashLivePayment where RefNum = 'OR000001A'")),
              QStringLiteral("0"));

    // The card's payments report: the next day lists the receipt's payment and both returns,
    // -1,250.50 + 400.00 + 850.50 = 0.00; the clock's day lists nothing of it.
    const QString nextDay = DebitCardReport(next_, "PY");
    EXPECT_FALSE(LineWith(nextDay, {QStringLiteral("OR000001A"), QStringLiteral("-1,250.50")}).isEmpty()) << nextDay.toStdString();
    EXPECT_FALSE(LineWith(nextDay, {QStringLiteral("OR000001A"), QStringLiteral("400.00")}).isEmpty()) << nextDay.toStdString();
    EXPECT_FALSE(LineWith(nextDay, {QStringLiteral("OR000001A"), QStringLiteral("850.50")}).isEmpty()) << nextDay.toStdString();
    EXPECT_EQ(Amounts(LineWith(nextDay, {QStringLiteral("GRAND TOTAL")})), std::vector<double>{0.0}) << nextDay.toStdString();
    const QString clockDay = DebitCardReport(DemoDay(), "PY");
    EXPECT_FALSE(clockDay.contains(QStringLiteral("OR000001A"))) << clockDay.toStdString();
}

}  // namespace
