// The read-back of a receipt save whose commit's answer was lost, through the ODBC path for
// real (unixODBC, the SQLite ODBC driver): the save's master row committed on a connection
// whose link is lost during COMMIT (the test seam of the ODBC session), then read back by the
// code the receipt windows call. Saved: the next save takes the next number, the first is on
// file once. Lost before the COMMIT was sent: not saved, and the same number is saved again.
// (The receipt save's own statements are the server's dialect and need its procedures; the
// SQLite driver takes the master row and the read-back's text as they are.)

#include "entry/common/save/ReceiptReadBack.h"
#include "entry/common/save/ReceiptSeries.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/Transaction.h"
#include "platform/db/odbc/OdbcSession.h"

#include "../../../support/SqliteOdbc.h"

#include <gtest/gtest.h>

namespace {

using Loss = db::odbc::OdbcSession::CommitLoss;

class ReceiptReadBackOdbc : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dbtest::OdbcDriverList::Driver().isEmpty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        text_ = QStringLiteral("Driver={DrovanelSQLite3};Database=%1").arg(dir_.filePath(QStringLiteral("billing.db")));
        save_.Open(text_);
        save_.Execute(QStringLiteral("create table tbCashORMaster (RefNum varchar(20) primary key, UserID varchar(20), "
                                     "Amount double)"));
    }

    // A save of the series' next receipt as the receipt saves make it: one transaction on the
    // save connection, its master row, the commit (met by `loss`); what it gives back.
    entry::ReceiptSaveResult Save(const entry::SeriesCounters& counters, double amount, Loss loss) {
        entry::ReceiptSaveResult r;
        entry::SavedReceipt receipt;
        receipt.number = entry::ReceiptNumberText(counters.NextORNumber, QStringLiteral("00000#"), counters.ORSuffix);
        receipt.netTotal = rt::Currency::FromDouble(amount);
        r.receipts.push_back(receipt);
        r.counters = counters;
        r.counters.NextORNumber += 1;
        try {
            db::Transaction transaction(save_);
            save_.Execute(QStringLiteral("insert into tbCashORMaster values ('%1', 'CASHIER1', %2)")
                              .arg(receipt.number)
                              .arg(amount));
            db::odbc::OdbcSession::SetCommitLossForTests(loss);
            try {
                transaction.Commit();
            } catch (const db::DbError& e) {
                r.status = entry::ReceiptSaveResult::Failed;
                r.error = e.Info();
                r.failedAtCommit = true;
                return r;
            }
        } catch (const db::DbError& e) {
            r.status = entry::ReceiptSaveResult::Failed;
            r.error = e.Info();
            return r;
        }
        r.status = entry::ReceiptSaveResult::Saved;
        return r;
    }

    // "<number>|<amount>" of every master row, by number, read on a connection of its own.
    QString OnFile() {
        db::Connection reader;
        reader.Open(text_);
        db::Recordset rs = reader.Execute(QStringLiteral("select RefNum, Amount from tbCashORMaster order by RefNum"));
        QStringList rows;
        for (; !rs.Eof(); rs.MoveNext())
            rows << rs.Text(QStringLiteral("RefNum")) + u'|' + QString::number(rs.Number(QStringLiteral("Amount")), 'f', 2);
        return rows.join(u',');
    }

    QTemporaryDir dir_;
    QString text_;
    db::Connection save_;
};

TEST_F(ReceiptReadBackOdbc, ACommitTheServerMadeIsReadBackAsSavedAndTheNextSaveTakesTheNextNumber) {
    entry::SeriesCounters counters;
    counters.NextORNumber = 1;
    counters.ORSuffix = QStringLiteral("A");
    entry::PendingReceiptSlot unsettled;

    const entry::ReceiptSaveResult first = Save(counters, 519.00, Loss::AfterCommit);
    ASSERT_EQ(first.status, entry::ReceiptSaveResult::Failed);
    EXPECT_EQ(first.error.Number, db::errc::kOutcomeUnknown) << first.error.Description.toStdString();
    unsettled.After(first, QStringLiteral("CASHIER1"));
    ASSERT_TRUE(unsettled.Pending());
    EXPECT_EQ(unsettled.Number(), "OR000001A");

    // The link is back once the connection is opened again: the read-back does it.
    entry::ReceiptSaveResult settled;
    db::ErrorInfo why;
    EXPECT_EQ(unsettled.ReadBack(save_, &settled, &why), entry::SaveAnswer::Saved) << why.Description.toStdString();
    EXPECT_FALSE(unsettled.Pending());
    EXPECT_TRUE(save_.IsOpen());
    ASSERT_EQ(settled.status, entry::ReceiptSaveResult::Saved);
    ASSERT_EQ(settled.receipts.size(), 1u);
    EXPECT_EQ(settled.receipts[0].number, "OR000001A");
    EXPECT_EQ(settled.counters.NextORNumber, 2);

    // The next save goes on from the counters as after a save: OR000002A, 150.00.
    const entry::ReceiptSaveResult second = Save(settled.counters, 150.00, Loss::None);
    ASSERT_EQ(second.status, entry::ReceiptSaveResult::Saved) << second.error.Description.toStdString();
    EXPECT_EQ(second.receipts[0].number, "OR000002A");
    EXPECT_EQ(OnFile(), "OR000001A|519.00,OR000002A|150.00");
}

TEST_F(ReceiptReadBackOdbc, ACommitLostBeforeItWasSentIsNotSavedAndItsNumberIsUsedAgain) {
    entry::SeriesCounters counters;
    counters.NextORNumber = 1;
    counters.ORSuffix = QStringLiteral("A");
    entry::PendingReceiptSlot unsettled;

    const entry::ReceiptSaveResult first = Save(counters, 519.00, Loss::BeforeCommit);
    ASSERT_EQ(first.status, entry::ReceiptSaveResult::Failed);
    EXPECT_NE(first.error.Number, db::errc::kOutcomeUnknown);
    unsettled.After(first, QStringLiteral("CASHIER1"));
    EXPECT_EQ(unsettled.ReadBack(save_, nullptr, nullptr), entry::SaveAnswer::NotSaved);
    EXPECT_FALSE(unsettled.Pending());
    EXPECT_EQ(OnFile(), "");

    // Saved again from the same counters: the same number.
    const entry::ReceiptSaveResult again = Save(counters, 519.00, Loss::None);
    ASSERT_EQ(again.status, entry::ReceiptSaveResult::Saved) << again.error.Description.toStdString();
    EXPECT_EQ(again.receipts[0].number, "OR000001A");
    EXPECT_EQ(OnFile(), "OR000001A|519.00");
}

// A receipt of the number on file that is not this save's (another cashier's, another amount)
// is not taken for it; a connection that cannot be opened again leaves the answer not known.
TEST_F(ReceiptReadBackOdbc, OnlyTheSavesOwnRowCountsAndAnUnreadableConnectionIsNotKnown) {
    save_.Execute(QStringLiteral("insert into tbCashORMaster values ('OR000001A', 'CASHIER2', 519)"));
    save_.Execute(QStringLiteral("insert into tbCashORMaster values ('OR000002A', 'CASHIER1', 100)"));
    struct Case {
        const char* number;
        double amount;
        entry::SaveAnswer answer;
    };
    const Case cases[] = {
        {"OR000001A", 519.00, entry::SaveAnswer::NotSaved},  // another cashier's
        {"OR000002A", 150.00, entry::SaveAnswer::NotSaved},  // another amount
        {"OR000002A", 100.00, entry::SaveAnswer::Saved},
    };
    for (const Case& c : cases) {
        entry::SavedReceipt r;
        r.number = QString::fromLatin1(c.number);
        r.netTotal = rt::Currency::FromDouble(c.amount);
        EXPECT_EQ(entry::ReadBackReceipts(save_, {r}, QStringLiteral("cashier1")), c.answer) << c.number << " " << c.amount;
    }

    // A connection whose link is lost at a commit, and whose server is not there when it is
    // opened again.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("gone")));
    db::Connection gone;
    gone.Open(QStringLiteral("Driver={DrovanelSQLite3};Database=%1").arg(dir_.filePath(QStringLiteral("gone/billing.db"))));
    gone.BeginTrans();
    db::odbc::OdbcSession::SetCommitLossForTests(Loss::AfterCommit);
    EXPECT_THROW(gone.CommitTrans(), db::DbError);
    ASSERT_TRUE(QDir(dir_.filePath(QStringLiteral("gone"))).removeRecursively());
    entry::SavedReceipt r;
    r.number = QStringLiteral("OR000002A");
    r.netTotal = rt::Currency::FromDouble(100.00);
    db::ErrorInfo why;
    EXPECT_EQ(entry::ReadBackReceipts(gone, {r}, QStringLiteral("CASHIER1"), &why), entry::SaveAnswer::NotKnown);
    EXPECT_FALSE(why.Description.isEmpty());
}

}  // namespace
