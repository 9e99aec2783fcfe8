// The manual receipt window's save whose commit's answer is lost, saved by its access key
// (Alt+S), two receipts in a row on the test disk: on file but unreadable while the disk
// fails, it is told not known and Alt+S saves nothing until it can be read; read on file, it
// is told saved, printed, and the next receipt takes OR00002M. Each on file once.

#include "../orsave/OrSaveFixture.h"
#include "../PrintedFolder.h"
#include "../ReceiptWindowTest.h"

#include "entry/manual/frmManualOREntry.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"
#include "support/FaultyDisk.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// The revenue listing: the code typed is the revenue chosen.
class ReadBackRevenueList : public suite::PatientSearch {
public:
    bool SearchListing(int list, QString& criteria) override {
        if (list != ListRevenues || criteria != QLatin1String("MR")) return false;
        Revenue.RevenueID = criteria;
        Revenue.Revenue = QStringLiteral("MEDICAL RECORDS");
        Revenue.GroupCode = QStringLiteral("O");
        return true;
    }
};

// The fault-injecting file layer, in place before the demo folder is opened.
struct ManualReadBackDiskFirst {
    dbtest::FaultyDisk disk;
};

class ManualWindowReadBack : protected ManualReadBackDiskFirst,
                             public entrytest::WindowTest<frmManualOREntry, OrSaveTest> {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        session::Session& s = session::Current();
        SetDemoHospital(s);
        s.DirectPrint = true;
        s.NextManualORNumber = 1;
        s.ManualORSuffix = QStringLiteral("M");
        s.PatientLookup = std::make_shared<ReadBackRevenueList>();
        printFolder_ = entrytest::PrintIntoFolder(dir_);
    }
    void TearDown() override { entrytest::StopPrintingIntoFolder(); }

    static bool CommitPointPassed(const dbtest::DiskWrite& w) {
        const QString path = QString::fromStdString(w.path);
        return (QByteArray(w.op) == "remove" && path.contains(QLatin1String("-mj"))) ||
               (QByteArray(w.op) == "sync" && path.endsWith(QLatin1String("-journal")) && w.size == 0);
    }

    // A walk-in's medical records line of `amount`, paid in cash, 200.00 tendered.
    static void Enter(frmManualOREntry& w, const QString& amount) {
        w.txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
        w.txtChargeSlip->setText(QStringLiteral("S1"));
        w.txtGrossAmount->setText(amount);
        w.txtTransCode->setEnabled(true);
        w.txtTransCode->setText(QStringLiteral("MR"));
        ASSERT_TRUE(w.txtTransCode_Validate());
        w.txtCashAmount->setText(amount);
        ASSERT_TRUE(w.txtCashAmount_Validate());
        w.txtCashTendered->setText(QStringLiteral("200.00"));
    }

    // Alt+S from the tendered box.
    static void AltS(frmManualOREntry& w) {
        w.txtCashTendered->setFocus();
        QTest::keyClick(w.txtCashTendered, Qt::Key_S, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    }

    int Printed() const { return int(QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()); }

    QString printFolder_;
};

TEST_F(ManualWindowReadBack, ASaveOnFileWhoseAnswerIsLostIsToldSavedOnceReadAndTheNextTakesTheNextNumber) {
    auto w = Open();
    ASSERT_EQ(w->txtRefNum->text(), "OR00001M");
    Enter(*w, QStringLiteral("150.00"));
    ui::ScriptedBoxes boxes;

    disk.ArmAt(dbtest::Fault::DoneThenIoError, &CommitPointPassed, 100000, true);
    AltS(*w);
    EXPECT_TRUE(disk.Fired());
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(
        QStringLiteral("Not known whether manual receipt OR00001M was saved: it cannot be read back now.")))
        << boxes.prompts()[0].toStdString();
    EXPECT_TRUE(w->LastSaved.isEmpty());
    EXPECT_EQ(w->txtRefNum->text(), "OR00001M");

    // Alt+S while the disk still fails: read back first, nothing checked or saved.
    boxes.clear();
    AltS(*w);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("Not known whether manual receipt OR00001M was saved")));
    EXPECT_EQ(w->txtRefNum->text(), "OR00001M");

    // The disk back: saved, printed, the counter at 2, the window on to OR00002M.
    disk.Disarm();
    boxes.clear();
    AltS(*w);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Manual receipt OR00001M was saved: it is on file, though the "
                                                          "answer of its commit was lost. Do not save it again.")});
    EXPECT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")});
    EXPECT_EQ(Printed(), 1);
    EXPECT_DOUBLE_EQ(session::Current().NextManualORNumber, 2);
    EXPECT_EQ(w->txtRefNum->text(), "OR00002M");

    // The next receipt, 120.00, under OR00002M.
    Enter(*w, QStringLiteral("120.00"));
    boxes.clear();
    AltS(*w);
    EXPECT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00002M")}) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(Printed(), 2);
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + cast(Amount as varchar) from billing..tbCashORMaster "
                                    "where RefNum like 'OR0000_M' order by RefNum")),
              QStringLiteral("OR00001M|150.0,OR00002M|120.0"));
    EXPECT_EQ(Scalar(QStringLiteral("select ltrim(rtrim(ManualORNumber)) from billing..tbCashReceiptTerminal "
                                    "where TerminalID = '1001'")),
              QStringLiteral("3"));
}

}  // namespace
