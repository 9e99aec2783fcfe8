// Advance deposits at the site that has them: a request saved with its deposit form, its
// official receipt recorded, a revoke of a receipted request refused whatever the box shows,
// an OR number refused at Update as at Save, and amounts that are no numbers refused; an
// official receipt recorded on one request only, also from two desks at once; a request whose
// commit fails on the test disk read back, Save pressed again, also in a window opened since,
// saving nothing until it is settled.

#include "CardsFixture.h"

#include "cards/CardCommands.h"
#include "cards/CardsSession.h"
#include "cards/RecordsetGrid.h"
#include "cards/frmAdvanceDeposit.h"
#include "entry/pending/PendingSaves.h"
#include "entry/common/save/ReceiptReadBack.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Clock.h"

#include "support/AccessKeys.h"
#include "support/FaultyDisk.h"
#include "support/KeyedAt.h"
#include "support/RecordsAtBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QLineEdit>
#include <QTableWidget>

#include <memory>

namespace {

class AdvanceDeposits : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        session::Current().site.SiteCode = QStringLiteral("QOJ");
    }
    // The row of the list holding the request.
    static int RowOf(const frmAdvanceDeposit& w, const char* request) {
        for (int r = 0; r < w.grdDetails->rowCount(); ++r)
            if (cards::CellText(w.grdDetails, r, 7) == QLatin1String(request)) return r;
        return -1;
    }
    static QString Stored(const char* request) {
        return Scalar(QStringLiteral("select IDNum + '|' + PatientName + '|' + cast(Amount as varchar(20)) + '|' + "
                                     "isnull(ORNumber, '') + '|' + cast(Status as varchar(1)) + '|' + isnull(RequestStatus, '') "
                                     "from billing..tbCashAdvanceDeposit where RequestNum = '%1'")
                          .arg(QLatin1String(request)));
    }
};

TEST_F(AdvanceDeposits, ARequestIsSavedReceiptedAndThenCannotBeRevoked) {
    PickOne lookup(QStringLiteral("24002"), QStringLiteral("MENDOZA"), QStringLiteral("CARLOS"));
    {
        frmAdvanceDeposit w(nullptr, &lookup);
        w.txtSearch->setText(QStringLiteral("MENDOZA"));
        w.cmdSearch_Click();
        EXPECT_EQ(lookup.calls.back(), std::make_pair(QStringLiteral("MENDOZA"), 104));
        EXPECT_EQ(w.txtIDNum->text(), "24002");
        EXPECT_EQ(w.txtPatientName->text(), "MENDOZA, CARLOS");
        w.txtPaymentType->setText(QStringLiteral("CASH"));

        // Not a plain amount: refused, nothing saved.
        w.txtAmount->setText(QStringLiteral("1+2"));
        db::StatementLog log;
        w.cmdSave_Click();
        EXPECT_EQ(boxes_.shown().back().prompt, "Please enter an amount above zero.");
        EXPECT_TRUE(log.Texts().filter(QStringLiteral("spCash_SaveAdvanceDeposit")).isEmpty());

        // Beyond the largest amount: refused with its reason, nothing saved.
        w.txtAmount->setText(QStringLiteral("99999999999999999999"));
        w.cmdSave_Click();
        EXPECT_EQ(boxes_.shown().back().prompt, "The amount is too large. The largest amount is 9,999,999,999,999.99.");
        EXPECT_TRUE(log.Texts().filter(QStringLiteral("spCash_SaveAdvanceDeposit")).isEmpty());

        w.txtAmount->setText(QStringLiteral("1500.50"));
        ShownReport form;
        RecordReport(form);
        boxes_.clear();
        w.cmdSave_Click();
        ASSERT_EQ(boxes_.shown().size(), 1u) << Prompts(boxes_).join('\n').toStdString();
        EXPECT_EQ(boxes_.shown()[0].prompt, "Data Successfully Saved!");
        EXPECT_EQ(log.Texts().filter(QStringLiteral("spCash_SaveAdvanceDeposit")),
                  QStringList{QStringLiteral(
                      "Billing..spCash_SaveAdvanceDeposit '24002', 'MENDOZA, CARLOS', '1500.50', '',0, 'CASH','1001'")});
        ASSERT_TRUE(form.shown);
        EXPECT_EQ(form.title, "Deposit Form");
        ASSERT_EQ(form.values.size(), 6u);
        EXPECT_EQ(form.values[1], "MENDOZA, CARLOS");
        EXPECT_TRUE(form.text.contains("1,500.50")) << form.text.toStdString();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5||0|");

    // Picked from the open requests, its receipt recorded.
    {
        frmAdvanceDeposit w(nullptr, &lookup);
        w.txtSearchPatientList->setText(QStringLiteral("mendoza"));
        w.cmdSearchPatientList_Click();
        const int row = RowOf(w, "000004");
        ASSERT_GE(row, 0);
        w.grdDetails_Click(row);
        EXPECT_EQ(w.txtRequestNum->text(), "000004");
        EXPECT_TRUE(w.txtORNumber->isEnabled());

        // An OR on another deposit, a cancelled OR and one not on file are refused.
        const std::pair<const char*, const char*> refused[] = {
            {"OR900104A", "ORNumber is already exists.\nPlease use different ORNumber"},
            {"OR900002A", "OR Number OR900002A is cancelled."},
            {"OR123456A", "OR Number OR123456A is not on file."},
        };
        for (const auto& [number, says] : refused) {
            w.txtORNumber->setText(QLatin1String(number));
            w.cmdUpdateOR_Click();
            EXPECT_EQ(boxes_.shown().back().prompt, QLatin1String(says));
        }
        EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5||0|");
        w.txtORNumber->setText(QStringLiteral("OR900001A"));
        w.cmdUpdateOR_Click();
        EXPECT_EQ(boxes_.shown().back().prompt, "OR Number Successfully Updated!");
    }
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5|OR900001A|1|");

    // Receipted: listed with "Status" ticked; its revoke refused even with the box emptied.
    frmAdvanceDeposit w(nullptr, &lookup);
    w.chkStatus->setChecked(true);
    w.cmdSearchPatientList_Click();
    const int row = RowOf(w, "000004");
    ASSERT_GE(row, 0);
    EXPECT_LT(RowOf(w, "000001"), 0);  // the open request is not among them
    w.grdDetails_Click(row);
    w.txtORNumber->clear();
    w.cmdRevoke_Click();
    EXPECT_EQ(boxes_.shown().back().prompt, "You cannot revoke Deposit with OR Number!");
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5|OR900001A|1|");
}

TEST_F(AdvanceDeposits, AnOpenRequestIsRevokedAndAnEmptySearchSaysSo) {
    PickOne lookup{QString(), QString(), QString()};
    frmAdvanceDeposit w(nullptr, &lookup);
    w.txtSearchPatientList->setText(QStringLiteral("ZZZ"));
    w.cmdSearchPatientList_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, "No Patient Found.");
    EXPECT_EQ(w.txtSearchPatientList->text(), "");

    w.cmdSearchPatientList_Click();
    const int row = RowOf(w, "000001");
    ASSERT_GE(row, 0);
    EXPECT_LT(RowOf(w, "000003"), 0);  // revoked: never listed
    w.grdDetails_Click(row);
    EXPECT_EQ(w.txtPatientName->text(), "DELA CRUZ, JUAN");
    db::StatementLog log;
    w.cmdRevoke_Click();
    EXPECT_EQ(boxes_.shown().back().prompt, "Deposit Successfully Revoked!");
    EXPECT_EQ(log.Texts().filter(QStringLiteral("set RequestStatus")),
              QStringList{QStringLiteral("Update Billing..tbCashAdvanceDeposit set RequestStatus = 'R' where IDNum = "
                                         "'24001' and RequestNum = '000001' and Status = 0 and isnull(ORNumber, '') = '' "
                                         "and isnull(RequestStatus, '') <> 'R'")});
    EXPECT_EQ(Stored("000001"), "24001|DELA CRUZ, JUAN|10000.0||0|R");
}

// The demo requests: 000001 open (24001), 000002 receipted with OR900104A, 000003 revoked.
TEST_F(AdvanceDeposits, AnOfficialReceiptIsRecordedOnOneRequestOnlyAndOnlyAnOpenRequestIsRevoked) {
    db::Connection& db = session::Current().Db;
    db.Execute(QStringLiteral("Billing..spCash_SaveAdvanceDeposit '24002', 'MENDOZA, CARLOS', '800', '',0, 'CASH','1001'"));
    ASSERT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|800.0||0|");

    // Two desks record OR900001A, each on its own connection: the second is refused.
    db::Connection deskA = demo_.Open();
    db::Connection deskB = demo_.Open();
    EXPECT_EQ(cards::RecordDepositOR(deskA, QStringLiteral("24001"), QStringLiteral("000001"), QStringLiteral("OR900001A")), "");
    EXPECT_EQ(cards::RecordDepositOR(deskB, QStringLiteral("24002"), QStringLiteral("000004"), QStringLiteral("OR900001A")),
              "ORNumber is already exists.\nPlease use different ORNumber");
    EXPECT_EQ(Stored("000001"), "24001|DELA CRUZ, JUAN|10000.0|OR900001A|1|");
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|800.0||0|");
    // The table's key refuses it too, whatever statement writes it; and the save procedure.
    EXPECT_THROW(db.Execute(cards::UpdateORCommand(QStringLiteral("or900001a"), QStringLiteral("24002"), QStringLiteral("000004"))),
                 db::DbError);
    EXPECT_THROW(db.Execute(QStringLiteral("Billing..spCash_SaveAdvanceDeposit '24002', 'MENDOZA, CARLOS', '800', "
                                           "'OR900001A',0, 'CASH','1001'")),
                 db::DbError);
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|800.0||0|");

    // A temporary receipt's number is not an official receipt: refused by the window and by the
    // save procedure.
    PickOne lookup{QString(), QString(), QString()};
    {
        frmAdvanceDeposit w(nullptr, &lookup);
        w.txtSearchPatientList->setText(QStringLiteral("mendoza"));
        w.cmdSearchPatientList_Click();
        const int row = RowOf(w, "000004");
        ASSERT_GE(row, 0);
        w.grdDetails_Click(row);
        w.txtORNumber->setText(QStringLiteral("PR0000101"));
        w.cmdUpdateOR_Click();
        EXPECT_EQ(boxes_.shown().back().prompt, "PR0000101 is a temporary receipt, not an official receipt.");
    }
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|800.0||0|");
    try {
        db.Execute(QStringLiteral("Billing..spCash_SaveAdvanceDeposit '24002', 'MENDOZA, CARLOS', '800', "
                                  "'PR0000101',0, 'CASH','1001'"));
        ADD_FAILURE() << "a temporary receipt was recorded as a deposit's OR";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Description(), "PR0000101 is a temporary receipt, not an official receipt.");
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAdvanceDeposit")), "4");

    // The revoke's own statement changes only an open request: a receipted one stays.
    long changed = -1;
    db.Execute(cards::RevokeCommand(QStringLiteral("24002"), QStringLiteral("000002")), &changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(cards::RevokeDeposit(db, QStringLiteral("24002"), QStringLiteral("000002")),
              "You cannot revoke Deposit with OR Number!");
    EXPECT_EQ(cards::RevokeDeposit(db, QStringLiteral("24003"), QStringLiteral("000003")),
              "There are no data to revoke. Please check your entry before saving!");
    EXPECT_EQ(Stored("000002"), "24002|MENDOZA, CARLOS|5000.0|OR900104A|1|");
    EXPECT_EQ(cards::RevokeDeposit(db, QStringLiteral("24002"), QStringLiteral("000004")), "");
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|800.0||0|R");
}

TEST(DepositAmounts, OnlyAnAmountAboveZeroAsTheEntryWindowsReadItIsADeposit) {
    // 99999999999999999999 used to be stored as 1.0e+20 and printed as 922,337,203,685,477.58.
    const std::pair<const char*, qint64> cases[] = {{"1500.50", 150050},
                                                    {"1500", 150000},
                                                    {".5", 50},
                                                    {"1,500.50", 150050},
                                                    {"9,999,999,999,999.99", 999999999999999},
                                                    {"1+2", -1},
                                                    {".", -1},
                                                    {"0", -1},
                                                    {"", -1},
                                                    {"1.234", -1},
                                                    {"+5", -1},
                                                    {"99999999999999999999", -1},
                                                    {"10000000000000", -1}};
    for (const auto& [text, cents] : cases) {
        const std::optional<rt::Currency> a = cards::DepositAmount(QLatin1String(text));
        EXPECT_EQ(a ? a->Cents() : -1, cents) << text;
    }
    EXPECT_EQ(cards::DepositAmountRefusal("99999999999999999999"),
              "The amount is too large. The largest amount is 9,999,999,999,999.99.");
    EXPECT_EQ(cards::DepositAmountRefusal("0"), "Please enter an amount above zero.");
    EXPECT_EQ(cards::DepositAmountRefusal("1,500.50"), "");
}

class AdvanceDepositReadBack : protected dbtest::DiskFirst, public AdvanceDeposits {
protected:
    static void PressSave(frmAdvanceDeposit& w) {
        if (!w.isVisible()) w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && f->window() == &w ? f : static_cast<QWidget*>(&w), Qt::Key_S, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    }
    QString Told() const { return Prompts(boxes_).join(u'\n'); }
};

// The request's commit point passed, then the disk fails and cannot be read: not known (the
// demo holds requests 000001 to 000003, so this is 000004); Save again while it fails posts
// nothing; the window closed, a new one opened once the disk is back: its Save reads the request
// on file and says so, saving nothing; the next request is 000005.
TEST_F(AdvanceDepositReadBack, ARequestWhoseAnswerIsLostIsNotPostedAgainBySaveAndIsToldSavedOnceRead) {
    PickOne lookup(QStringLiteral("24002"), QStringLiteral("MENDOZA"), QStringLiteral("CARLOS"));
    const auto enter = [&lookup](const QString& amount) {
        auto w = std::make_unique<frmAdvanceDeposit>(nullptr, &lookup);
        w->txtSearch->setText(QStringLiteral("MENDOZA"));
        w->cmdSearch_Click();
        w->txtPaymentType->setText(QStringLiteral("CASH"));
        w->txtAmount->setText(amount);
        return w;
    };
    auto w = enter(QStringLiteral("1500.50"));

    const QDateTime keyed = rt::Now();
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    PressSave(*w);
    EXPECT_TRUE(disk.Fired());
    ASSERT_FALSE(Prompts(boxes_).isEmpty());
    EXPECT_TRUE(Prompts(boxes_).last().startsWith(
        QStringLiteral("Not known whether advance deposit 000004 was saved: it cannot be read back now.")))
        << Told().toStdString();

    boxes_.clear();
    PressSave(*w);
    ASSERT_EQ(Prompts(boxes_).size(), 1) << Told().toStdString();
    EXPECT_TRUE(Prompts(boxes_)[0].startsWith(QStringLiteral("Not known whether advance deposit 000004 was saved")));

    // The window closed, the disk back, a new window opened: it reads the deposit back as it
    // opens, and says so.
    w.reset();
    disk.Disarm();
    boxes_.clear();
    w = enter(QStringLiteral("1500.50"));
    ASSERT_EQ(Prompts(boxes_).size(), 1) << Told().toStdString();
    // Told by what the cashier saw (the request's number never was): the payor, the amount, when.
    EXPECT_EQ(support::KeyedAt(Prompts(boxes_)[0], keyed),
              "Advance deposit 000004 of MENDOZA, CARLOS for 1,500.50, keyed at <time>, is already saved. Do not key "
              "it again.");
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5||0|");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAdvanceDeposit where IDNum = '24002'")), "2");

    // The next request: saved at once as 000005, nothing of the first read back with it.
    auto next = enter(QStringLiteral("200"));
    ShownReport form;
    RecordReport(form);
    boxes_.clear();
    PressSave(*next);
    EXPECT_EQ(Told(), "Data Successfully Saved!");
    EXPECT_EQ(Stored("000005"), "24002|MENDOZA, CARLOS|200.0||0|");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAdvanceDeposit where IDNum = '24002'")), "3");
}

class AdvanceDepositPending : public AdvanceDepositReadBack {
protected:
    std::unique_ptr<frmAdvanceDeposit> Enter(const QString& amount) {
        auto w = std::make_unique<frmAdvanceDeposit>(nullptr, &lookup_);
        w->txtSearch->setText(QStringLiteral("MENDOZA"));
        w->cmdSearch_Click();
        w->txtPaymentType->setText(QStringLiteral("CASH"));
        w->txtAmount->setText(amount);
        return w;
    }
    QString Deposits() const {
        return Scalar(QStringLiteral("select count(*) from billing..tbCashAdvanceDeposit where IDNum = '24002'"));
    }
    PickOne lookup_{QStringLiteral("24002"), QStringLiteral("MENDOZA"), QStringLiteral("CARLOS")};
};

// The record a deposit keeps until it is known on file cannot be written (its file's write, its
// rename, its folder's sync failing): nothing is saved and the cashier is told so; with the disk
// back, the same Save saves it as 000004, once.
TEST_F(AdvanceDepositPending, ARequestWhosePendingRecordCannotBeWrittenIsNotSavedAndSaysSo) {
    const struct {
        const char* what;
        const char* op;
        bool folder;
    } cases[] = {{"its write", "write", false}, {"its rename", "rename", false}, {"its folder's sync", "sync", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Enter(QStringLiteral("1500.50"));
        const std::string op = c.op;
        const bool folder = c.folder;
        disk.ArmAt(dbtest::Fault::IoError, [op, folder](const dbtest::DiskWrite& d) {
            const bool ours = folder ? d.path.size() > 12 && d.path.compare(d.path.size() - 12, 12, "PendingSaves") == 0
                                     : d.path.find("/PendingSaves/") != std::string::npos;
            return d.op == op && ours;
        });
        boxes_.clear();
        PressSave(*w);
        EXPECT_TRUE(disk.Fired());
        EXPECT_TRUE(Told().startsWith(QStringLiteral("The deposit was not saved."))) << Told().toStdString();
        EXPECT_TRUE(Told().contains(QStringLiteral("Nothing was saved: the record this workstation keeps of a save until "
                                                   "it is known to be on file could not be written to its disk")))
            << Told().toStdString();
        EXPECT_EQ(Deposits(), "1");
        disk.Disarm();
    }
    auto w = Enter(QStringLiteral("1500.50"));
    boxes_.clear();
    PressSave(*w);
    EXPECT_EQ(Told(), "Data Successfully Saved!");
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5||0|");
    EXPECT_EQ(Deposits(), "2");
}

// A kill after the commit point, before any answer or read-back, leaves what the disk holds at
// that moment: the deposit on file, and its record, written before the commit, with it (read
// off the disk when the commit point passes). The window is then gone with all it knew and the
// disk fails on; started again, the cashier keys the same deposit: Save reads the record back,
// says it was saved, and saves nothing (not a second 000005).
TEST_F(AdvanceDepositPending, ARequestKilledAfterItsCommitPointIsReadBackAfterARestartNotSavedTwice) {
    auto w = Enter(QStringLiteral("1500.50"));
    const QDateTime keyed = rt::Now();
    QStringList atCommitPoint;
    disk.ArmAt(
        dbtest::Fault::DoneThenIoError,
        [&atCommitPoint](const dbtest::DiskWrite& d) {
            if (!dbtest::CommitPointPassed(d)) return false;
            for (const QFileInfo& f : QDir(entry::pending::Folder()).entryInfoList(QDir::Files)) {
                QFile file(f.absoluteFilePath());
                if (file.open(QIODevice::ReadOnly)) atCommitPoint << QString::fromUtf8(file.readAll());
            }
            return true;
        },
        100000, true);
    PressSave(*w);
    ASSERT_TRUE(disk.Fired());
    ASSERT_EQ(atCommitPoint.size(), 1);
    EXPECT_TRUE(atCommitPoint[0].contains(QStringLiteral("\"reads\":\"advance-deposit\"")));
    EXPECT_TRUE(atCommitPoint[0].contains(QStringLiteral("{\"amount\":1500.5,\"key\":\"000004\"}")));
    w.reset();
    disk.Disarm();

    boxes_.clear();
    w = Enter(QStringLiteral("1500.50"));
    EXPECT_EQ(support::KeyedAt(Told(), keyed),
              "Advance deposit 000004 of MENDOZA, CARLOS for 1,500.50, keyed at <time>, is already saved. Do not key it "
              "again.");
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5||0|");
    EXPECT_EQ(Deposits(), "2");
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
    // Settled: the next Save saves the next request.
    auto next = Enter(QStringLiteral("200"));
    ShownReport form;
    RecordReport(form);
    boxes_.clear();
    PressSave(*next);
    EXPECT_EQ(Told(), "Data Successfully Saved!");
    EXPECT_EQ(Stored("000005"), "24002|MENDOZA, CARLOS|200.0||0|");
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
}

// A record tampered with names its own table, column and a key that is a statement's text: the
// read-back reads only a deposit's row by the key as a value, finds none, says so, and nothing
// is read or changed elsewhere; the Save after it saves the deposit.
TEST_F(AdvanceDepositPending, ATamperedRecordNamesNoTableOrColumnOfTheReadBack) {
    const QString injected = QStringLiteral("000001' or '1'='1");
    const QJsonObject record{
        {QStringLiteral("kind"), QStringLiteral("Advance deposit")},
        {QStringLiteral("reads"), QStringLiteral("advance-deposit")},
        {QStringLiteral("table"), QStringLiteral("billing..tbCashAdvanceDeposit; delete from billing..tbCashAdvanceDeposit --")},
        {QStringLiteral("keyColumn"), QStringLiteral("IDNum")},
        {QStringLiteral("user"), cards::EmployeeCode()},
        {QStringLiteral("rows"), QJsonArray{QJsonObject{{QStringLiteral("key"), injected}, {QStringLiteral("amount"), 1500.5}}}}};
    ASSERT_TRUE(entry::pending::Write(QStringLiteral("AdvanceDeposit"), cards::EmployeeCode(),
                                      cards::UserConnection().ConnectionString(), record));
    boxes_.clear();
    auto w = Enter(QStringLiteral("1500.50"));
    EXPECT_EQ(Told(), "Advance deposit " + injected +
                          " for 1,500.50 was not saved: it is not on file, and its number is still free. Nothing of it "
                          "was written; key it again if it is still to be saved.");
    EXPECT_EQ(Deposits(), "1");
    // A record of a kind not known is no kept save.
    ASSERT_TRUE(entry::pending::Write(QStringLiteral("AdvanceDeposit"), cards::EmployeeCode(),
                                      cards::UserConnection().ConnectionString(),
                                      QJsonObject{{QStringLiteral("reads"), QStringLiteral("billing..tbCashAdvanceDeposit")},
                                                  {QStringLiteral("rows"), record.value(QStringLiteral("rows"))}}));
    boxes_.clear();
    PressSave(*w);
    EXPECT_EQ(Told(), "Data Successfully Saved!");
    EXPECT_EQ(Deposits(), "2");
}

// A window gone while its deposit is not known, the deposit's pending record left on the disk
// as a kill after its write leaves it: the next window, opened with the disk back, reads it
// back as it opens, tells the answer and removes the record. Its commit failed before the
// commit point: "not saved", nothing on file; its commit point passed: "saved", 000004 on
// file once.
TEST_F(AdvanceDepositPending, ARecordLeftByAWindowGoneIsReadBackWhenTheNextOneOpens) {
    const struct {
        const char* what;
        dbtest::Fault fault;
        bool (*at)(const dbtest::DiskWrite&);
        const char* told;
        const char* deposits;
    } cases[] = {
        {"never committed", dbtest::Fault::IoError, &dbtest::CommitBegins,
         "Advance deposit 000004 of MENDOZA, CARLOS for 1,500.50, keyed at <time>, was not saved: it is not on file, "
         "and its number is still free. Nothing of it was written; key it again if it is still to be saved.",
         "1"},
        {"on file", dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed,
         "Advance deposit 000004 of MENDOZA, CARLOS for 1,500.50, keyed at <time>, is already saved. Do not key it "
         "again.",
         "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Enter(QStringLiteral("1500.50"));
        const QDateTime keyed = rt::Now();
        disk.ArmAt(c.fault, c.at, 100000, true);
        boxes_.clear();
        PressSave(*w);
        ASSERT_TRUE(disk.Fired());
        EXPECT_TRUE(Told().startsWith(QStringLiteral("Not known whether advance deposit 000004 was saved")))
            << Told().toStdString();
        w.reset();
        disk.Disarm();
        EXPECT_EQ(QDir(entry::pending::Folder()).entryList(QDir::Files).size(), 1);

        boxes_.clear();
        w = Enter(QStringLiteral("1500.50"));
        EXPECT_EQ(support::KeyedAt(Told(), keyed), QString::fromUtf8(c.told));
        EXPECT_EQ(Deposits(), c.deposits);
        EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
    }
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5||0|");
}

// A deposit saved: its record stays on the disk until the cashier has answered "Data
// Successfully Saved!" (it is there when the commit point passes, and while the box is up), so
// that a kill between the commit and the answer leaves it to be read back as saved. Killed while
// the box is up and started again, the window tells the deposit saved once more, and nothing is
// on file twice.
TEST_F(AdvanceDepositPending, ASavedRequestKeepsItsRecordUntilTheCashierHasAnsweredSaved) {
    auto w = Enter(QStringLiteral("1500.50"));
    const QDateTime keyed = rt::Now();
    ShownReport form;
    RecordReport(form);
    QStringList atCommitPoint;
    const auto records = [] {
        QStringList held;
        for (const QFileInfo& f : QDir(entry::pending::Folder()).entryInfoList(QDir::Files)) {
            QFile file(f.absoluteFilePath());
            if (file.open(QIODevice::ReadOnly)) held << QString::fromUtf8(file.readAll());
        }
        return held;
    };
    disk.ArmAt(dbtest::Fault::IoError, [&](const dbtest::DiskWrite& d) {
        if (dbtest::CommitPointPassed(d)) atCommitPoint = records();
        return false;
    });
    support::RecordsAtBox atBox(boxes_, QStringLiteral("Data Successfully Saved!"));
    boxes_.clear();
    PressSave(*w);
    disk.Disarm();
    EXPECT_EQ(Told(), "Data Successfully Saved!");
    ASSERT_EQ(atCommitPoint.size(), 1);
    EXPECT_TRUE(atCommitPoint[0].contains(QStringLiteral("{\"amount\":1500.5,\"key\":\"000004\"}")))
        << atCommitPoint[0].toStdString();
    ASSERT_TRUE(atBox.Seen());
    ASSERT_EQ(atBox.Held().size(), 1);
    EXPECT_TRUE(atBox.Held()[0].contains(QStringLiteral("{\"amount\":1500.5,\"key\":\"000004\"}")))
        << atBox.Held()[0].toStdString();
    // Answered: the record is gone.
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());

    // Killed while the box was up, started again.
    w.reset();
    atBox.PutBack();
    boxes_.clear();
    w = Enter(QStringLiteral("1500.50"));
    EXPECT_EQ(support::KeyedAt(Told(), keyed),
              "Advance deposit 000004 of MENDOZA, CARLOS for 1,500.50, keyed at <time>, is already saved. Do not key it "
              "again.");
    EXPECT_EQ(Deposits(), "2");
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
}

// The records' folder on a profile where it is not there yet: the sync of its entry into the
// folder above fails once (an I/O error), and the press is told nothing was saved. The folder
// was made all the same, so the next press finds it: it syncs the folder's entry again before
// its record is trusted to it (a power cut would otherwise take the folder away with the record
// of a deposit the cashier was not yet told of), and saves 000004; the press after it does not
// sync it again.
TEST_F(AdvanceDepositPending, TheRecordsFolderIsSyncedIntoItsParentBeforeAnyRecordIsTrustedToIt) {
    const QString store = entry::pending::Folder();
    ASSERT_TRUE(QDir(store).removeRecursively());
    const std::string parent = QFile::encodeName(QFileInfo(store).absolutePath()).toStdString();
    const auto ofTheStore = [](const dbtest::DiskWrite& d) { return d.path.find("/PendingSaves/") != std::string::npos; };

    auto w = Enter(QStringLiteral("1500.50"));
    disk.ArmAt(dbtest::Fault::IoError, [&parent](const dbtest::DiskWrite& d) { return std::string(d.op) == "sync" && d.path == parent; });
    boxes_.clear();
    PressSave(*w);
    ASSERT_TRUE(disk.Fired());
    disk.Disarm();
    EXPECT_TRUE(Told().startsWith(QStringLiteral("The deposit was not saved."))) << Told().toStdString();
    EXPECT_EQ(Deposits(), "1");
    EXPECT_TRUE(QFileInfo(store).isDir());

    // Each press: what it did first of the folder's sync, its record's first write and its commit.
    for (const char* expected : {"folder synced, record written, commit", "record written, commit"}) {
        SCOPED_TRACE(expected);
        QStringList order;
        const auto note = [&order](const QString& what) {
            if (!order.contains(what)) order << what;
        };
        disk.ArmAt(dbtest::Fault::IoError, [&](const dbtest::DiskWrite& d) {
            if (std::string(d.op) == "sync" && d.path == parent) note(QStringLiteral("folder synced"));
            if (std::string(d.op) == "write" && ofTheStore(d)) note(QStringLiteral("record written"));
            if (dbtest::CommitBegins(d)) note(QStringLiteral("commit"));
            return false;
        });
        ShownReport form;
        RecordReport(form);
        boxes_.clear();
        PressSave(*w);
        disk.Disarm();
        EXPECT_EQ(Told(), "Data Successfully Saved!");
        EXPECT_EQ(order.join(QStringLiteral(", ")), QString::fromLatin1(expected));
        w = Enter(QStringLiteral("200"));
    }
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5||0|");
    EXPECT_EQ(Deposits(), "3");
}

// The disk fails lastingly at the removal of the program's own files, once a deposit is saved:
// its record, told ("Data Successfully Saved!" on the screen), cannot be removed. It blocks no
// later deposit: the next one writes its own record first (over the told one), saves 000005 and
// is told so, without a word of 000004; the one after it saves 000006. With the disk back, the
// next press removes what is left.
TEST_F(AdvanceDepositPending, AToldRecordThatCannotBeRemovedBlocksNoLaterDeposit) {
    std::vector<std::string> refused;
    disk.FailOwnFiles([&refused](const std::string& op, const std::string& path) {
        if (op != "remove" || path.find("/PendingSaves/") == std::string::npos) return 0;
        refused.push_back(path);
        return EIO;
    });
    int written = 0;
    disk.ArmAt(dbtest::Fault::IoError, [&written](const dbtest::DiskWrite& d) {
        if (std::string(d.op) == "write" && d.path.find("/PendingSaves/") != std::string::npos) ++written;
        return false;
    });
    for (const char* amount : {"1500.50", "200", "300"}) {
        SCOPED_TRACE(amount);
        auto w = Enter(QString::fromLatin1(amount));
        ShownReport form;
        RecordReport(form);
        boxes_.clear();
        const int before = written;
        PressSave(*w);
        EXPECT_EQ(Told(), "Data Successfully Saved!");
        EXPECT_EQ(written, before + 1);  // its own record, before its commit
    }
    disk.Disarm();
    EXPECT_FALSE(refused.empty());
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5||0|");
    EXPECT_EQ(Stored("000005"), "24002|MENDOZA, CARLOS|200.0||0|");
    EXPECT_EQ(Stored("000006"), "24002|MENDOZA, CARLOS|300.0||0|");
    EXPECT_EQ(Deposits(), "4");
    EXPECT_EQ(QDir(entry::pending::Folder()).entryList(QDir::Files).size(), 1);

    disk.FailOwnFiles({});
    boxes_.clear();
    auto w = Enter(QStringLiteral("400"));
    EXPECT_EQ(Told(), "");
    ShownReport form;
    RecordReport(form);
    PressSave(*w);
    EXPECT_EQ(Told(), "Data Successfully Saved!");
    EXPECT_EQ(Deposits(), "5");
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
}

}  // namespace

namespace {

// Two copies of the program for the same cashier on one data folder and one per-user folder,
// each a process. The other copy saves a deposit of 1,500.50 (000004) and its answer's box is
// up, its record kept. This copy opens the deposit window: nothing is told of the other's
// deposit and its record is left to it; this copy's own deposit saves as 000005. The other
// copy killed: the window opened again takes its record over, tells the deposit saved, keyed in
// another copy of the program, and removes it; nothing is on file twice.
TEST_F(AdvanceDepositPending, ARecordOfAnotherCopyIsLeftToItWhileItRunsAndTakenOverOnceItIsGone) {
    QProcess other;
    other.setProgram(QStringLiteral(OR_SAVE_STRESS_EXE));
    other.setArguments({QStringLiteral("--hold-worker"), cards::UserConnection().ConnectionString(), cards::EmployeeCode(),
                        QStringLiteral("150050")});
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QDateTime keyed = rt::Now();
    other.start();
    ASSERT_TRUE(other.waitForStarted());
    QByteArray said;
    while (!said.contains("told\n") && other.state() == QProcess::Running) {
        other.waitForReadyRead(1000);
        said += other.readAllStandardOutput();
    }
    ASSERT_TRUE(said.contains("told\n")) << said.toStdString();
    ASSERT_TRUE(said.contains("store " + entry::pending::Folder().toUtf8() + "\nsaved\n")) << said.toStdString();
    EXPECT_EQ(Stored("000004"), "24002|MENDOZA, CARLOS|1500.5||0|");
    ASSERT_EQ(QDir(entry::pending::Folder()).entryList(QDir::Files).size(), 1);

    boxes_.clear();
    auto w = Enter(QStringLiteral("200"));
    EXPECT_EQ(Told(), "");
    ShownReport form;
    RecordReport(form);
    PressSave(*w);
    EXPECT_EQ(Told(), "Data Successfully Saved!");
    EXPECT_EQ(Stored("000005"), "24002|MENDOZA, CARLOS|200.0||0|");
    EXPECT_EQ(QDir(entry::pending::Folder()).entryList(QDir::Files).size(), 1);

    other.kill();
    ASSERT_TRUE(other.waitForFinished());
    w.reset();
    boxes_.clear();
    w = Enter(QStringLiteral("1500.50"));
    EXPECT_EQ(support::KeyedAt(Told(), keyed),
              "Advance deposit 000004 for 1,500.50, keyed at <time> in another copy of the program, since closed, is "
              "already saved. Do not key it again.");
    EXPECT_EQ(Deposits(), "3");
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
}

}  // namespace

namespace {

// A deposit saved, the program killed while "Data Successfully Saved!" is up, and its record
// then damaged (cut short by a disk, or overwritten). Started again, the window keeps the file
// aside (never deletes it) and reads back what can be read of it:
// - cut after its rows (its number and amount whole): read back, told saved;
// - cut before its rows, or garbage: told in plain words which kind, which cashier, and that the
//   last deposit must be checked, with what can be read of it (the payor, when it was keyed).
// Nothing is saved twice and the next deposit saves as any other.
TEST_F(AdvanceDepositPending, ADamagedRecordIsKeptAsideAndWhatCanBeReadOfItIsReadBack) {
    const struct {
        const char* what;
        // The damaged bytes, of the record as it was.
        QByteArray (*damage)(const QByteArray&);
        const char* told;
    } cases[] = {
        {"cut after its rows", [](const QByteArray& b) { return b.left(b.indexOf("}],") + 3); },
         "Advance deposit 000004 of MENDOZA, CARLOS for 1,500.50, keyed at <time>, is already saved. Do not key it "
         "again."},
        {"cut before its rows", [](const QByteArray& b) { return b.left(b.indexOf("\"rows\"")); },
         "The record this workstation kept of the last advance deposit of MENDOZA, CARLOS, keyed at <time>, saved by "
         "cashier 1001 is damaged and cannot be read, so it is not known whether that advance deposit is on file. "
         "Check the last advance deposit of cashier 1001 before keying it again: it may already be saved. The damaged "
         "record was kept aside as <kept>."},
        {"garbage", [](const QByteArray& b) { return QByteArray(b.size(), '\x07').replace(0, 3, "\x1b[2"); },
         "The record this workstation kept of the last advance deposit saved by cashier 1001 is damaged and cannot be "
         "read, so it is not known whether that advance deposit is on file. Check the last advance deposit of cashier "
         "1001 before keying it again: it may already be saved. The damaged record was kept aside as <kept>."},
    };
    const QDir keptAside(entry::pending::Folder() + QStringLiteral("/KeptAside"));
    int deposits = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Enter(QStringLiteral("1500.50"));
        const QDateTime keyed = rt::Now();
        ShownReport form;
        RecordReport(form);
        QByteArray damaged;
        {
            support::RecordsAtBox atBox(boxes_, QStringLiteral("Data Successfully Saved!"));
            boxes_.clear();
            PressSave(*w);
            ++deposits;
            ASSERT_EQ(atBox.Held().size(), 1);
            atBox.PutBack();
        }
        w.reset();
        const QStringList files = QDir(entry::pending::Folder()).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        QFile record(QDir(entry::pending::Folder()).absoluteFilePath(files[0]));
        ASSERT_TRUE(record.open(QIODevice::ReadWrite));
        damaged = c.damage(record.readAll());
        record.resize(0);
        record.write(damaged);
        record.close();
        const QStringList asideBefore = keptAside.entryList(QDir::Files);

        boxes_.clear();
        w = Enter(QStringLiteral("1500.50"));
        // The one file kept aside, as it was.
        QStringList aside = keptAside.entryList(QDir::Files);
        for (const QString& f : asideBefore) aside.removeAll(f);
        ASSERT_EQ(aside.size(), 1);
        QFile kept(keptAside.absoluteFilePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged);
        EXPECT_EQ(support::KeyedAt(Told(), keyed).replace(QDir::toNativeSeparators(kept.fileName()), QStringLiteral("<kept>")),
                  QString::fromUtf8(c.told));
        EXPECT_EQ(Deposits(), QString::number(deposits));
        EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
    }
    // The next deposit saves as any other.
    auto w = Enter(QStringLiteral("200"));
    ShownReport form;
    RecordReport(form);
    boxes_.clear();
    PressSave(*w);
    EXPECT_EQ(Told(), "Data Successfully Saved!");
    EXPECT_EQ(Deposits(), QString::number(deposits + 1));
}

}  // namespace
