// The record a save keeps until it is known on file belongs to the cashier on one database:
// the same cashier opening the same window on another database neither tells it nor settles
// it there (where the same number reads "not saved" and the record would be dropped), and the
// window opened on the first database again reads it back as saved.

#include "cards/CardsSession.h"
#include "cards/PettyCash.h"
#include "cards/frmPettyCashEntry.h"
#include "entry/pending/PendingSaves.h"
#include "entry/common/save/ReceiptReadBack.h"
#include "entry/pending/UnsettledSaves.h"
#include "entry/common/screen/ReceiptSaveSteps.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The records kept of petty-cash saves, of any cashier and database.
QStringList PettyCashRecords() {
    return QDir(entry::pending::Folder()).entryList({QStringLiteral("PettyCash_*")}, QDir::Files);
}

// Each test starts with no record kept and leaves none behind: the store is the test process's,
// shared by its tests in whatever order they run (a receipt's test counted the records another
// left when it ran after it).
class PendingAcrossDatabases : public ::testing::Test {
protected:
    void SetUp() override { QDir(entry::pending::Folder()).removeRecursively(); }
    void TearDown() override { QDir(entry::pending::Folder()).removeRecursively(); }
};

QString Vouchers(const QString& number) {
    return support::DemoDatabase::Scalar(
        QStringLiteral("select count(*) from billing..tbCashPettyCash where PettyCashNumber = '%1'").arg(number));
}

TEST_F(PendingAcrossDatabases, ARecordKeptOnOneDatabaseIsSettledThereOnlyNotByTheSameWindowOnAnother) {
    ui::ScriptedBoxes boxes;
    support::DemoDatabase first;
    ASSERT_TRUE(first.ActAsCashier());
    const QString firstDatabase = session::Current().Db.ConnectionString();

    // A voucher saved on the first database whose commit's answer was lost: its record kept.
    pettycash::Voucher v;
    v.payeeType = QStringLiteral("T");
    v.payeeName = QStringLiteral("WATER REFILL");
    v.number = QStringLiteral("PC-200001");
    v.lines = {{QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("150.00"), QString(), true, true}};
    v.employee = cards::EmployeeCode();
    v.shift = QStringLiteral("1");
    v.collectionDate = first.Day();
    db::Connection save = first.Open();
    db::Connection lookups = session::Current().Db;
    ASSERT_EQ(pettycash::Save(save, lookups, v).status, pettycash::SaveResult::Saved);
    {
        entry::PendingSlot kept{QStringLiteral("PettyCash")};
        kept.Keep(pettycash::KeptVoucher(v), firstDatabase);
    }
    ASSERT_EQ(PettyCashRecords().size(), 1);

    // The same cashier on another database opens the petty-cash window: nothing is told, the
    // record stays, and nothing of the voucher is there.
    support::DemoDatabase second;
    ASSERT_TRUE(second.ActAsCashier());
    ASSERT_NE(session::Current().Db.ConnectionString(), firstDatabase);
    ASSERT_EQ(cards::EmployeeCode(), v.employee);
    {
        frmPettyCashEntry w;
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
    }
    EXPECT_EQ(PettyCashRecords().size(), 1);
    EXPECT_EQ(Vouchers(v.number), "0");

    // Back on the first database, the window reads it back as it opens: saved, once.
    ASSERT_TRUE(first.ActAsCashier());
    {
        frmPettyCashEntry w;
        EXPECT_EQ(boxes.prompts().join(u'\n').toStdString(),
                  "Petty cash voucher PC-200001 for 150.00 is already saved. Do not key it again.");
    }
    EXPECT_EQ(Vouchers(v.number), "1");
    entry::pending::Told();
    EXPECT_TRUE(PettyCashRecords().isEmpty());
}

// The same for a receipt: an OR saved by the receipt window's save on the first database, killed
// after its record was written (before any answer). The window on the second database, for the
// same cashier, finds no kept save of its own (it offers a number and saves); on the first the
// record is there to read back.
TEST_F(PendingAcrossDatabases, AReceiptKeptOnOneDatabaseIsNoKeptSaveOfTheWindowOnAnother) {
    ui::ScriptedBoxes boxes;
    support::DemoDatabase first;
    ASSERT_TRUE(first.ActAsCashier());
    db::Connection saveOnFirst = first.Open();
    entry::ReceiptSaveInput in;
    in.user = cards::EmployeeCode();
    in.payor = QStringLiteral("SANTOS, ANA LOPEZ");
    entry::ReceiptSaveResult result;
    result.receipts.push_back({});
    result.receipts.back().number = QStringLiteral("OR000001A");
    result.receipts.back().netTotal = rt::Currency::FromCents(85050);
    {
        const entry::PendingReceiptSlot unsettled(QStringLiteral("OR"));
        const entry::pending::PendingScope keep = entry::screen::ArmPendingSave(unsettled, saveOnFirst, in);
        entry::WriteBeforeCommit(entry::KeptReceipts(result, in.user));
    }
    const auto records = [] { return QDir(entry::pending::Folder()).entryList({QStringLiteral("OR_*")}, QDir::Files); };
    ASSERT_EQ(records().size(), 1);

    support::DemoDatabase second;
    ASSERT_TRUE(second.ActAsCashier());
    db::Connection saveOnSecond = second.Open();
    ASSERT_NE(saveOnSecond.ConnectionString(), saveOnFirst.ConnectionString());
    EXPECT_FALSE(entry::screen::HasKeptSave(QStringLiteral("OR"), saveOnSecond));
    EXPECT_EQ(records().size(), 1);

    ASSERT_TRUE(first.ActAsCashier());
    EXPECT_TRUE(entry::screen::HasKeptSave(QStringLiteral("OR"), saveOnFirst));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
}

// The database a receipt window's kept save belongs to is its save connection's, whatever the
// shared connection holds meanwhile; and the shared connection's where the save connection could
// not be opened (the window then still finds what it kept, and offers no number over it).
TEST_F(PendingAcrossDatabases, AReceiptKeptSaveBelongsToTheSaveConnectionsDatabaseOrTheSharedOnesWhenItIsNotOpen) {
    ui::ScriptedBoxes boxes;
    support::DemoDatabase first;
    support::DemoDatabase second;
    ASSERT_TRUE(first.ActAsCashier());
    const QString user = cards::EmployeeCode();
    const auto keep = [&](db::Connection& save, const QString& number) {
        entry::ReceiptSaveInput in;
        in.user = user;
        in.payor = QStringLiteral("REYES, JUAN DELA CRUZ");
        entry::ReceiptSaveResult result;
        result.receipts.push_back({});
        result.receipts.back().number = number;
        result.receipts.back().netTotal = rt::Currency::FromCents(42000);
        const entry::PendingReceiptSlot unsettled(QStringLiteral("OR"));
        const entry::pending::PendingScope scope = entry::screen::ArmPendingSave(unsettled, save, in);
        entry::WriteBeforeCommit(entry::KeptReceipts(result, in.user));
    };
    const QString slot = QStringLiteral("OR");

    // Kept by a save connection on the first folder while the shared one is on the second: the
    // record is the first folder's.
    db::Connection saveOnFirst = first.Open();
    ASSERT_TRUE(second.ActAsCashier());
    keep(saveOnFirst, QStringLiteral("OR000001A"));
    EXPECT_TRUE(entry::screen::HasKeptSave(slot, saveOnFirst));
    db::Connection saveOnSecond = second.Open();
    EXPECT_FALSE(entry::screen::HasKeptSave(slot, saveOnSecond));

    // A save connection that could not be opened (its folder gone) stands for the shared
    // connection's database: the first one's record, with the shared connection on the first.
    db::Connection notOpened;
    EXPECT_THROW(notOpened.Open(db::EmbeddedConnectionString(first.Scratch().filePath(QStringLiteral("gone")))),
                 db::DbError);
    ASSERT_TRUE(notOpened.ConnectionString().isEmpty());
    EXPECT_FALSE(entry::screen::HasKeptSave(slot, notOpened));
    ASSERT_TRUE(first.ActAsCashier());
    EXPECT_TRUE(entry::screen::HasKeptSave(slot, notOpened));

    // And what it keeps with the shared connection on the second is the second's.
    ASSERT_TRUE(second.ActAsCashier());
    keep(notOpened, QStringLiteral("OR000002A"));
    EXPECT_TRUE(entry::screen::HasKeptSave(slot, saveOnSecond));
    ASSERT_TRUE(first.ActAsCashier());
    EXPECT_TRUE(entry::screen::HasKeptSave(slot, saveOnFirst));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
}

}  // namespace
