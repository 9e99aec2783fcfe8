// The manual receipt window's save whose commit's answer is lost, saved by its access key
// (Alt+S), two receipts in a row on the test disk: on file but unreadable while the disk
// fails, it is told not known and Alt+S saves nothing until it can be read; read on file, it
// is told saved, printed, and the next receipt takes OR00002M. Each on file once. The window
// closed while its save is not known: the window opened again reads it back before it offers
// its number, saved (the next number offered, the counter moved on) or not saved (its number
// offered again), and the next receipt is on file once under the number offered.

#include "ManualPrintedSaveFixture.h"
#include "../ReceiptWindowTest.h"

#include "entry/manual/frmManualOREntry.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"
#include "support/FaultyDisk.h"
#include "support/KeyedAt.h"
#include "support/RecordsAtBox.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

class ManualWindowReadBack : protected dbtest::DiskFirst,
                             public entrytest::WindowTest<frmManualOREntry, ManualPrintedSaveTest> {
protected:
    void SetUp() override {
        ManualPrintedSaveTest::SetUp();
        session::Current().PatientLookup = std::make_shared<entrytest::TypedRevenues>();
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

    // The window closed while its save is not known, the disk back, the window opened again.
    struct ReopenCase {
        bool (*at)(const dbtest::DiskWrite&);  // where the commit fails
        QString toldAtOpen;
        QString numberOffered;
        double counterAtOpen;
        QString onFileAfterNext;
    };
    void ReadBackWhenReopened(const ReopenCase& c) {
        ui::ScriptedBoxes boxes;
        QDateTime keyed;
        {
            auto w = Open();
            ASSERT_EQ(w->txtRefNum->text(), "OR00001M");
            Enter(*w, QStringLiteral("150.00"));
            keyed = rt::Now();
            disk.ArmAt(dbtest::Fault::DoneThenIoError, c.at, 100000, true);
            AltS(*w);
            EXPECT_TRUE(disk.Fired());
            ASSERT_FALSE(boxes.prompts().isEmpty());
            ASSERT_TRUE(boxes.prompts().last().startsWith(
                QStringLiteral("Not known whether manual receipt OR00001M was saved")))
                << boxes.prompts().join(u'\n').toStdString();
        }
        disk.Disarm();
        boxes.clear();
        auto w = Open();
        ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
        // Told by what the cashier keyed (its payor, amount and time), not only by its number.
        EXPECT_TRUE(support::KeyedAt(boxes.prompts()[0], keyed).startsWith(c.toldAtOpen)) << boxes.prompts()[0].toStdString();
        EXPECT_EQ(w->txtRefNum->text(), c.numberOffered);
        EXPECT_DOUBLE_EQ(session::Current().NextManualORNumber, c.counterAtOpen);
        EXPECT_EQ(Printed(), 0);

        Enter(*w, QStringLiteral("120.00"));
        boxes.clear();
        AltS(*w);
        EXPECT_EQ(w->LastSaved, QStringList{c.numberOffered}) << boxes.prompts().join(u'\n').toStdString();
        EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + cast(Amount as varchar) from billing..tbCashORMaster "
                                        "where RefNum like 'OR0000_M' order by RefNum")),
                  c.onFileAfterNext);
    }

    int Printed() const { return int(QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()); }
};

TEST_F(ManualWindowReadBack, ASaveOnFileWhoseAnswerIsLostIsToldSavedOnceReadAndTheNextTakesTheNextNumber) {
    auto w = Open();
    ASSERT_EQ(w->txtRefNum->text(), "OR00001M");
    Enter(*w, QStringLiteral("150.00"));
    ui::ScriptedBoxes boxes;

    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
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
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Manual receipt OR00001M of DELA CRUZ, JUAN S. for 150.00 is already saved. Do not key it again"
                                                          "; reprint it from Receipt Reprinting if it was not printed.")});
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

TEST_F(ManualWindowReadBack, ASaveNotKnownAndOnFileWhenTheWindowClosedIsToldSavedWhenItOpensAgain) {
    ReadBackWhenReopened({&dbtest::CommitPointPassed,
                          QStringLiteral("Manual receipt OR00001M of DELA CRUZ, JUAN S. for 150.00, keyed at <time>, is "
                                         "already saved. Do not key it again; reprint it from Receipt Reprinting if "
                                         "it was not printed."),
                          QStringLiteral("OR00002M"), 2, QStringLiteral("OR00001M|150.0,OR00002M|120.0")});
}

TEST_F(ManualWindowReadBack, ASaveNotKnownAndNotOnFileWhenTheWindowClosedIsToldNotSavedWhenItOpensAgain) {
    ReadBackWhenReopened({&dbtest::CommitBegins,
                          QStringLiteral("Manual receipt OR00001M of DELA CRUZ, JUAN S. for 150.00, keyed at <time>, was "
                                         "not saved: it is not on file, and its number is still free."),
                          QStringLiteral("OR00001M"), 1, QStringLiteral("OR00001M|120.0")});
}

}  // namespace

namespace {

// A manual receipt saved whose printing fails (no printer): the box that says so is what tells
// the cashier it was saved, and its pending record stays until that box is answered. The program
// killed while the box is up: the window opened again says the receipt is already saved and
// offers the next number; nothing is on file twice.
TEST_F(ManualWindowReadBack, AReceiptKilledBeforeItsAnswerIsReadIsToldSavedWhenTheWindowOpensAgain) {
    ui::ScriptedBoxes boxes;
    QDateTime keyed;
    {
        auto w = Open();
        Enter(*w, QStringLiteral("150.00"));
        keyed = rt::Now();
        entrytest::StopPrintingIntoFolder();
        support::RecordsAtBox atBox(boxes);
        AltS(*w);
        report::PrintSettings::RedirectToFolder(printFolder_);
        EXPECT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")}) << boxes.prompts().join(u'\n').toStdString();
        ASSERT_TRUE(atBox.Seen()) << boxes.prompts().join(u'\n').toStdString();
        ASSERT_EQ(atBox.Held().size(), 1) << boxes.prompts().join(u'\n').toStdString();
        EXPECT_TRUE(atBox.Held()[0].contains(QStringLiteral("{\"amount\":150,\"key\":\"OR00001M\"}")))
            << atBox.Held()[0].toStdString();
        EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
        atBox.PutBack();
    }
    boxes.clear();
    auto w = Open();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(support::KeyedAt(boxes.prompts()[0], keyed),
              QStringLiteral("Manual receipt OR00001M of DELA CRUZ, JUAN S. for 150.00, keyed at <time>, is already saved. "
                             "Do not key it again; reprint it from Receipt Reprinting if it was not printed."));
    EXPECT_EQ(w->txtRefNum->text(), "OR00002M");
    EXPECT_EQ(Column(QStringLiteral("select RefNum from billing..tbCashORMaster where RefNum like 'OR0000_M'")),
              QStringLiteral("OR00001M"));
}

}  // namespace
