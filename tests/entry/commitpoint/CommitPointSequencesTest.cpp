// A save whose commit meets a failing disk at its end, followed by a power cut (only what was
// synced stays), each sequence run in a process of its own by the fault runs' worker
// (bench/or_save_stress --sequence-worker), which drives the real save and the receipt window's
// own read-back and prints what the cashier is told. Whatever the cashier is told must be true
// of what the power cut left:
// - a save of one database file (a company's payment cut into three receipts, a temporary
//   receipt, a manual receipt): an I/O error at the sync of its emptied journal (the commit
//   point of a commit of one file), then the power cut at the next write;
// - a stocked receipt (billing and inventory, a commit across files through its commit
//   record): an I/O error lasting 8 writes from the sync of the folder after the commit
//   record's removal, the window's read-back on the same connection, then the power cut.
// Told saved: every receipt of it whole on file; told not saved: none of it on file; not
// known: one or the other, and the read-back once the disk is back tells which. Never on file
// in part, every file passes its integrity check, and no commit record is left.

#include "support/DemoDatabase.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>
#include <string>

namespace {

constexpr int kPowerLossExit = 86;  // FaultyDisk::kPowerLossExit

// Reads the folder's files with SQLite's own handle, every database attached.
class Files {
public:
    explicit Files(const QString& folder) {
        sqlite3_open(":memory:", &db_);
        for (const char* name : {"billing", "inventory"}) {
            const std::string sql = "attach database '" + QDir(folder).filePath(QString::fromLatin1(name) + ".db").toStdString() +
                                    "' as " + name;
            sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        }
    }
    ~Files() { sqlite3_close(db_); }
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    // The first column of the first row as text ("" without a row).
    QString Scalar(const std::string& sql) const {
        sqlite3_stmt* s = nullptr;
        QString out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

struct Sequence {
    const char* name;
    const char* kind;   // the worker's kind
    const char* point;  // where the I/O error begins
    int lasting;        // the writes it lasts
    // Each receipt the save writes, "<number>|<amount>|<lines>|<stock cards>", as it is on
    // file when saved.
    QStringList whole;
};

void PrintTo(const Sequence& q, std::ostream* os) { *os << q.name; }

// What the worker printed: "first saved|failed|unknown ...", "first settled ...".
QString Answer(const QByteArray& out, const char* which) {
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> w = line.trimmed().split(' ');
        if (QByteArray(which) == "settled" && w.size() >= 3 && w[0] == "first" && w[1] == "settled") return QString::fromLatin1(w[2]);
        if (QByteArray(which) == "first" && w.size() >= 3 && w[0] == "first" && w[1] != "engine" && w[1] != "settled")
            return QString::fromLatin1(w[1]);
    }
    return {};
}

class CommitPointSequences : public ::testing::TestWithParam<Sequence> {};

TEST_P(CommitPointSequences, TheCashierIsToldWhatThePowerCutLeavesOnFile) {
    const Sequence& q = GetParam();
    support::DemoDatabase demo;
    const QString folder = demo.Folder();

    QProcess worker;
    worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker.start(QStringLiteral(OR_SAVE_STRESS_EXE),
                 {QStringLiteral("--sequence-worker"), folder, QString::fromLatin1(q.kind), QStringLiteral("io"),
                  QString::fromLatin1(q.point), QString::number(q.lasting), QStringLiteral("power"), QStringLiteral("1")});
    ASSERT_TRUE(worker.waitForFinished(300000));
    const QByteArray out = worker.readAllStandardOutput();
    SCOPED_TRACE("the worker said:\n" + out.toStdString());
    // The fault was met where it was meant, and the power cut ended the process.
    EXPECT_TRUE(out.contains("faults met ") && !out.contains("faults met 0"));
    EXPECT_EQ(worker.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(worker.exitCode(), kPowerLossExit);

    // What the power cut left (the folder not yet opened by the program: the checks read the
    // files as they are, a journal rolled back by SQLite's own opening as the program's would).
    QStringList onFile;
    int masters = 0;
    {
        Files files(folder);
        for (const QString& receipt : q.whole) {
            const std::string n = "'" + receipt.section(u'|', 0, 0).toStdString() + "'";
            const QString master = files.Scalar("select printf('%.2f', Amount) from billing.tbCashORMaster where RefNum = " + n);
            if (!master.isEmpty()) ++masters;
            onFile << receipt.section(u'|', 0, 0) + u'|' + master + u'|' +
                          files.Scalar("select count(*) from billing.tbCashChargeSlips where RefNum = " + n) + u'|' +
                          files.Scalar("select count(*) from inventory.tbInvStockCard where RefNum = " + n);
        }
        for (const char* name : {"billing", "inventory"})
            EXPECT_EQ(files.Scalar(std::string("pragma ") + name + ".integrity_check"), "ok") << name;
    }
    QStringList absent;
    for (const QString& receipt : q.whole) absent << receipt.section(u'|', 0, 0) + QStringLiteral("||0|0");
    EXPECT_TRUE(onFile == q.whole || onFile == absent) << "on file in part: " << onFile.join(u' ').toStdString();

    const QString told = Answer(out, "first");
    if (told == QLatin1String("saved")) {
        EXPECT_EQ(onFile, q.whole) << "told saved, not on file";
    } else if (told == QLatin1String("failed")) {
        EXPECT_EQ(masters, 0) << "told not saved, on file";
    } else {
        ASSERT_EQ(told.toStdString(), "unknown");
        const QString settled = Answer(out, "settled");
        if (settled == QLatin1String("saved")) EXPECT_EQ(onFile, q.whole) << "settled saved, not on file";
        else EXPECT_EQ(masters, 0) << "settled " << settled.toStdString() << ", on file";
    }

    // Opened again as the next start opens it: no commit record is left.
    { db::Connection again = demo.Open(); }
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("commit.db-mj*")}, QDir::Files | QDir::Hidden), QStringList());
}

// The worker's receipts: a company's payment of 25 hospital bills of 1,000.00 + i x 10.01
// (i = 0..24) cut into receipts of ten lines (10,450.45; 11,451.45; 6,101.10); the others pay
// an assessment of three items of 100.00, the stocked receipt with a stock card for each.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CommitPointSequences,
    ::testing::Values(
        Sequence{"CompanyPaymentOfThreeReceipts", "company", "journal-sync", 1,
                 {QStringLiteral("OR000001S|10450.45|10|0"), QStringLiteral("OR000002S|11451.45|10|0"),
                  QStringLiteral("OR000003S|6101.10|5|0")}},
        Sequence{"TemporaryReceipt", "pr", "journal-sync", 1, {QStringLiteral("PR0000001S|300.00|1|0")}},
        Sequence{"ManualReceipt", "manual", "journal-sync", 1, {QStringLiteral("OR00001M|300.00|1|0")}},
        Sequence{"StockedReceipt", "stock", "folder-sync", 8, {QStringLiteral("OR000001S|300.00|1|3")}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

}  // namespace
