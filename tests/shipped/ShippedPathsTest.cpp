// The paths on which the data layer throws through an embedded procedure: a refused call, a
// save the database refuses part-way, and two processes racing for one receipt number. `make
// test` runs this program in the shipped program's build as well, where an exception that
// finds no handler would end the process instead of reaching the caller.
#include "OrSaveSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

class ShippedPaths : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.filePath(QStringLiteral("data"));
        orsave::DemoFolder(folder_);
        for (db::Connection* c : {&save_, &lookups_}) c->Open(db::EmbeddedConnectionString(folder_));
    }

    qint64 Count(const QString& sql) {
        db::Recordset rs = lookups_.Execute(sql);
        const qint64 n = rs.Eof() ? -1 : qint64(rs.Fields(0).Value().toNumber());
        rs.Close();
        return n;
    }

    // The rows of a receipt: its master, its lines, its payment rows, the items it paid.
    std::array<qint64, 4> ReceiptRows(const QString& number) {
        const QString q = db::Quote(number);
        return {Count(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = %1").arg(q)),
                Count(QStringLiteral("select count(*) from billing..tbCashChargeSlips where RefNum = %1").arg(q)),
                Count(QStringLiteral("select count(*) from billing..tbCashPaymentDiscount where RefNum = %1").arg(q)),
                Count(QStringLiteral("select count(*) from billing..tbCashAssessment where ORNumber = %1 and "
                                     "RecordStatus = 'P'")
                          .arg(q))};
    }

    QTemporaryDir dir_;
    QString folder_;
    db::Connection save_, lookups_;
};

// Each refusal reaches the caller as a DbError with the procedure's number and words, inside a
// transaction as well as outside one, and the connection goes on working.
TEST_F(ShippedPaths, AProcedureRefusingACallRaisesItsErrorToTheCaller) {
    const orsave::Assessment a = orsave::AddAssessment(lookups_, QStringLiteral("SHIP-1"), 1);
    ASSERT_EQ(entry::SaveOfficialReceipt(orsave::ReceiptFor(a, 1), save_, lookups_, {}).status,
              entry::ReceiptSaveResult::Saved);
    const struct {
        QString call;
        long number;
        QString words;
    } refusals[] = {
        {QStringLiteral("billing..spCash_MarkAssessment %1, 'OR000002S'").arg(db::Quote(a.assessIDs.at(0))), 50000,
         QStringLiteral("is already paid by OR000001S")},
        {QStringLiteral("billing..spCash_MarkAssessment '999999999', 'OR000002S'"), 50000,
         QStringLiteral("is not on file")},
        {QStringLiteral("billing..spCash_SaveOR_Master 'OR000002S'"), 0, QStringLiteral("expects 33 parameters")},
        {QStringLiteral("Billing..Cash_UpdateORNumberQuen '', '2', 'S'"), 0, QStringLiteral("No employee code")},
    };
    for (const bool inTransaction : {false, true}) {
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.call.toStdString());
            if (inTransaction) save_.BeginTrans();
            try {
                save_.Execute(r.call);
                ADD_FAILURE() << "the call was not refused";
            } catch (const db::DbError& e) {
                if (r.number != 0) EXPECT_EQ(e.Number(), r.number);
                EXPECT_TRUE(e.Description().contains(r.words)) << e.Description().toStdString();
            }
            if (inTransaction) save_.RollbackTrans();
        }
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000001S'")), 1);
}

// A receipt whose last item the database refuses (not on file) fails as a whole: the error is
// reported, nothing of the receipt is left, and the same number saves afterwards.
TEST_F(ShippedPaths, ASaveTheDatabaseRefusesPartWayFailsAndLeavesNothing) {
    const orsave::Assessment a = orsave::AddAssessment(lookups_, QStringLiteral("SHIP-2"), 3);
    entry::ReceiptSaveInput in = orsave::ReceiptFor(a, 1);
    in.items.back().AssessID = QStringLiteral("999999999");
    const entry::ReceiptSaveResult failed = entry::SaveOfficialReceipt(in, save_, lookups_, {});
    ASSERT_EQ(failed.status, entry::ReceiptSaveResult::Failed);
    EXPECT_EQ(failed.error.Number, 50000);
    EXPECT_TRUE(failed.error.Description.contains(QLatin1String("999999999 is not on file")))
        << failed.error.Description.toStdString();
    EXPECT_EQ(ReceiptRows(in.receiptNumber), (std::array<qint64, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from billing..tbCashAssessment where RefNum = 'SHIP-2' and "
                                   "RecordStatus = 'P'")),
              0);

    const entry::ReceiptSaveResult saved = entry::SaveOfficialReceipt(orsave::ReceiptFor(a, 1), save_, lookups_, {});
    ASSERT_EQ(saved.status, entry::ReceiptSaveResult::Saved) << saved.error.Description.toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from billing..tbCashChargeSlips where RefNum = 'OR000001S'")), 1);
}

// Two processes save on one series from the same number: each number goes to one of them, the
// other is refused and moves on, both end normally and every receipt is whole.
TEST_F(ShippedPaths, TwoProcessesRacingForOneNumberEachGetNumbersOfTheirOwn) {
    constexpr int kReceipts = 8;
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int id = 1; id <= 2; ++id) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(SHIPPED_SAVER_EXE), {folder_, QString::number(id), QString::number(kReceipts)});
        ASSERT_TRUE(p->waitForStarted(30000)) << p->errorString().toStdString();
        savers.push_back(std::move(p));
    }
    QSet<QString> saved;
    int taken = 0;
    for (auto& p : savers) {
        ASSERT_TRUE(p->waitForFinished(300000));
        const QString out = QString::fromLocal8Bit(p->readAllStandardOutput());
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << "the saver ended abnormally";
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
        EXPECT_TRUE(out.endsWith(QLatin1String("done\n"))) << out.toStdString();
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("saved "))) {
                EXPECT_FALSE(saved.contains(line.mid(6))) << "saved twice: " << line.toStdString();
                saved.insert(line.mid(6));
            } else if (line.startsWith(QLatin1String("taken "))) {
                ++taken;
            }
        }
    }
    ASSERT_EQ(saved.size(), 2 * kReceipts);
    // Both began with number 1, which only one of them could have.
    EXPECT_GE(taken, 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum like 'OR%S'")),
              2 * kReceipts);
    for (const QString& number : saved) {
        SCOPED_TRACE(number.toStdString());
        const std::array<qint64, 4> rows = ReceiptRows(number);
        EXPECT_EQ(rows[0], 1);
        EXPECT_EQ(rows[1], 1);
        EXPECT_GE(rows[2], 1);
        EXPECT_EQ(rows[3], 2);
    }
}

}  // namespace
