// A correction made on a collection day other than the clock's (the cashier working the next
// day's collection, the clock still on the demo's day) is of one day: every row it writes is
// dated on the collection day, the cancellation's own row and its reversals included, and the
// list of cancelled receipts opens on that day.

#include "CorrectionsFixture.h"

#include "corrections/ItemAdjustment.h"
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
    QDate next_;       // the next day's collection, the clock on the demo's day
    QString nextText_;
};

TEST_F(CollectionDayTest, ACancellationAndAnAdjustmentWriteEveryRowOnTheCollectionDay) {
    next_ = DemoDay().addDays(1);
    nextText_ = next_.toString(Qt::ISODate);
    // The cancellation of OR900003A (two lines) at the next day's collection.
    corrections::ReceiptCancellation::Posting p = PostingOf(QStringLiteral("OR900003A"));
    ASSERT_GT(p.lines.GridRows(), 1);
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

}  // namespace
