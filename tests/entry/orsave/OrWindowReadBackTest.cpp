// The OR window's save whose commit's answer is lost, keyed as the cashier does it, two
// receipts in a row on the test disk:
// - the disk fails at the commit's last step, after the receipt is on file, and cannot be read
//   while it fails: the window says it is not known, and F2 saves nothing (no next number is
//   offered) until the read-back can read; once the disk is back F2 says saved, prints it and
//   goes on to OR000002A; the next receipt takes OR000002A, each on file once;
// - the disk fails before the commit point: the window says not saved, the entry stays under
//   OR000001A, and F2 saves it under OR000001A;
// - the window closed while its save is not known: the window opened again (in the same run,
//   or after the program is started again on the same folder and settings) reads it back
//   before it offers a number: saved, it offers the next number and the payment is on file
//   once; not saved, it offers the number again; still not known, F2 saves nothing until it
//   can read, the payment keyed again in the new window never saved a second time;
// - another copy of the program saves the window's number while the cashier is in the
//   receipt's details, or while the cashier keys the payment: the window's save is told not
//   saved in the cashier's words (or the number said used), the window moves on to the next
//   number, and each payment is on file once.

#include "OrWindowKeys.h"
#include "OrWindowSaveFixture.h"

#include "common/XPButton.h"
#include "common/frmChange.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "platform/ui/MsgBox.h"
#include "support/FaultyDisk.h"
#include "support/KeyedAt.h"
#include "support/RecordsAtBox.h"
#include "support/ModalDriver.h"
#include "../DemoReceiptSession.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

namespace {

class OrWindowReadBack : protected dbtest::DiskFirst, public OrWindowSaveTest, protected OrWindowKeys {
protected:
    void SetUp() override {
        OrWindowSaveTest::SetUp();
        demo_.BindSearchComponents();
    }

    // CASH TRANS for the patient of hospital number 000102, one laboratory item (its amount as
    // the item code gives it), no more items, the cash as the total, `tendered` typed.
    void Enter(frmDataEntry& w, const QString& item, const QString& tendered) {
        // A new window and a window after a save both start in Payment Code.
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &w) {
            QApplication::setActiveWindow(&w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        Key(w, "cboPaymentCode");
        ASSERT_EQ(w.cboPaymentCode->currentText(), "CASH TRANS");
        Key(w, "txtAccountNum", QStringLiteral("000102"));
        ASSERT_TRUE(w.HospitalNumberCashMode);
        Key(w, "txtTransCode", QStringLiteral("LB"));
        Key(w, "txtParticulars");
        Key(w, "txtItemCode", item);
        Key(w, "txtAccountCode", QStringLiteral("7"));
        Key(w, "txtGrossAmount");
        for (int i = 0; i < 4 && FocusName() != QLatin1String("cmdNext"); ++i) Key(w, qPrintable(FocusName()));
        Key(w, "cmdNext");
        Key(w, "txtTransCode");
        Key(w, "txtCashAmount");
        Key(w, "txtCashTendered", tendered);
    }

    // F2 in the field that has the focus (the window itself when a box took it).
    static void F2(frmDataEntry& w) {
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &w) {
            QApplication::setActiveWindow(&w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : &w, Qt::Key_F2);
        QApplication::processEvents();
    }

    // The cashier's windows answered, each as often as two receipts open it: the search list,
    // the receipt details, the change box.
    void Answer(ModalDriver& windows) {
        for (int i = 0; i < 2; ++i) AnswerOnce(windows);
    }
    void AnswerOnce(ModalDriver& windows) {
        windows.On(QStringLiteral("frmSearch"), [](QWidget* d) {
            QTest::keyClick(d->findChild<QLineEdit*>("txtSearchStr"), Qt::Key_Return);
        });
        windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
        });
        windows.On(QStringLiteral("frmChange"), [this](QWidget* d) {
            changes_ << static_cast<frmChange*>(d)->lblChange()->text();
        });
    }

    // "<number>|<amount>|<lines>" of each receipt of the series on file.
    static QString ReceiptsOnFile() {
        return Column(QStringLiteral(
            "select m.RefNum + '|' + cast(m.Amount as varchar) + '|' + cast((select count(*) from "
            "billing..tbCashChargeSlips c where c.RefNum = m.RefNum) as varchar) from billing..tbCashORMaster m "
            "where m.RefNum like 'OR00000_A' order by m.RefNum"));
    }
    static QString Counter() {
        return Scalar(QStringLiteral("select ltrim(rtrim(ORNumber)) from billing..tbCashReceiptTerminal where TerminalID = '1001'"));
    }

    // The program started again on the same folder and settings: the window closed, the
    // shared connection opened afresh, the session's counters as a start reads them (the OR
    // counter the terminal's row holds), and a save of the new run's own.
    std::unique_ptr<frmDataEntry> Restart(std::unique_ptr<frmDataEntry> w, OrReceiptSaver& saver) {
        w.reset();
        session::Session& s = session::Current();
        s.Db.Close();
        EXPECT_TRUE(demo_.ActAsCashier());
        SetDemoReceiptSession(s);
        s.NextQuenbarORNumber = 1;
        s.QuenbarORSuffix = QStringLiteral("J");
        SetDemoCashierShift(s);
        s.NextORNumber = Counter().toLongLong();
        demo_.BindSearchComponents();
        return OpenWith(saver);
    }

    // The window as the main window opens it: its save set before it is shown.
    static std::unique_ptr<frmDataEntry> OpenWith(OrReceiptSaver& saver) {
        auto w = std::make_unique<frmDataEntry>();
        w->setReceiptSaver(&saver);
        w->resize(entrytest::WindowKind<frmDataEntry>::width, entrytest::WindowKind<frmDataEntry>::height);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // Another copy of the program (a process of its own) saves a payment of DELA CRUZ, JOSE
    // for 300.00 under `number` on the same folder; what it printed.
    static QByteArray OtherCopySaves(const QString& number) {
        QProcess copy;
        copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy.start(QStringLiteral(OR_SAVE_STRESS_EXE),
                   {QStringLiteral("--number-worker"), session::Current().Db.ConnectionString(), number});
        EXPECT_TRUE(copy.waitForFinished(120000));
        return copy.readAllStandardOutput();
    }

    int PrintedFiles() const { return int(QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()); }

    // The window closed while its save is not known, the program started again with the disk
    // back: the new window reads the save back before it offers a number and says what it
    // found; the next payment takes the number offered, and nothing of the first reaches it.
    struct RestartCase {
        bool (*at)(const dbtest::DiskWrite&);  // where the commit fails
        QString toldAtOpen;                    // the start of the one box the new window shows
        QString numberOffered;
        QString firstOnFile;                   // the first payment's receipt on file, "" for none
    };
    void ReadBackAfterRestart(const RestartCase& c) {
        ui::ScriptedBoxes boxes;
        ModalDriver windows;
        Answer(windows);
        auto w = OpenWith(saver_);
        Enter(*w, QStringLiteral("CBC"), QStringLiteral("1000"));
        ASSERT_EQ(w->txtRefNum->text(), "OR000001A");
        const QDateTime keyed = rt::Now();

        // The commit fails and the disk cannot be read: not known.
        disk.ArmAt(dbtest::Fault::DoneThenIoError, c.at, 100000, true);
        F2(*w);
        EXPECT_TRUE(disk.Fired());
        ASSERT_FALSE(boxes.prompts().isEmpty());
        ASSERT_TRUE(boxes.prompts().last().startsWith(QStringLiteral("Not known whether receipt OR000001A was saved")))
            << boxes.prompts().join(u'\n').toStdString();

        // The window closed, the disk back, the program started again.
        disk.Disarm();
        boxes.clear();
        OrReceiptSaver restarted;
        w = Restart(std::move(w), restarted);
        ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
        // Told by what the cashier keyed (its payor, amount and time), not only by its number.
        EXPECT_TRUE(support::KeyedAt(boxes.prompts()[0], keyed).startsWith(c.toldAtOpen)) << boxes.prompts()[0].toStdString();
        EXPECT_EQ(w->txtRefNum->text(), c.numberOffered);
        EXPECT_EQ(ReceiptsOnFile(), c.firstOnFile);
        EXPECT_EQ(PrintedFiles(), 0);

        // The next payment, UA for 400.00, under the number offered.
        boxes.clear();
        Enter(*w, QStringLiteral("UA"), QStringLiteral("400"));
        F2(*w);
        EXPECT_EQ(restarted.LastSaved(), c.numberOffered) << boxes.prompts().join(u'\n').toStdString();
        const QString second = c.numberOffered + QStringLiteral("|400.0|1");
        EXPECT_EQ(ReceiptsOnFile(), c.firstOnFile.isEmpty() ? second : c.firstOnFile + u',' + second);

        // Started once more: nothing is kept any more, nothing is told.
        boxes.clear();
        OrReceiptSaver third;
        w = Restart(std::move(w), third);
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
    }

    QStringList changes_;
};

TEST_F(OrWindowReadBack, ASaveOnFileWhoseAnswerIsLostIsToldSavedOnceReadAndTheNextTakesTheNextNumber) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    Answer(windows);
    auto w = Open();
    const QString counterBefore = Counter();
    Enter(*w, QStringLiteral("CBC"), QStringLiteral("1000"));
    ASSERT_EQ(w->txtRefNum->text(), "OR000001A");
    ASSERT_EQ(w->txtTotalAmount->text(), "850.50");

    // The disk fails from the commit point on, and cannot even be read while it fails.
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    F2(*w);
    EXPECT_TRUE(disk.Fired());
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_TRUE(boxes.prompts().last().startsWith(
        QStringLiteral("Not known whether receipt OR000001A was saved: it cannot be read back now.")))
        << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(saver_.LastSaved(), "");
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    EXPECT_EQ(w->txtTotalAmount->text(), "850.50");

    // F2 while it still fails: read back first, nothing checked or saved, no next number.
    boxes.clear();
    F2(*w);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("Not known whether receipt OR000001A was saved")));
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    EXPECT_EQ(saver_.LastSaved(), "");

    // The disk is back: F2 reads it on file, says so, prints it, shows the change (1,000.00 -
    // 850.50 = 149.50) and goes on to the next number.
    disk.Disarm();
    boxes.clear();
    F2(*w);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("Receipt OR000001A of SANTOS, ANA LOPEZ for 850.50 is already saved. Do not "
                                                 "key it again; reprint it from Receipt Reprinting if it was not printed."));
    EXPECT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_FALSE(saver_.LastPrintFailed());
    EXPECT_EQ(PrintedFiles(), 1);
    EXPECT_EQ(changes_, QStringList{QStringLiteral("149.50")});
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
    EXPECT_EQ(w->txtTotalAmount->text(), "");

    // The next receipt: UA, 400.00, under OR000002A.
    boxes.clear();
    Enter(*w, QStringLiteral("UA"), QStringLiteral("400"));
    ASSERT_EQ(w->txtRefNum->text(), "OR000002A");
    F2(*w);
    EXPECT_EQ(saver_.LastSaved(), "OR000002A") << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(w->txtRefNum->text(), "OR000003A");
    // Each on file once with its one line; the counter moved on by two.
    EXPECT_EQ(ReceiptsOnFile(), "OR000001A|850.5|1,OR000002A|400.0|1");
    EXPECT_EQ(counterBefore, "1");
    EXPECT_EQ(Counter(), "3");
}

TEST_F(OrWindowReadBack, ASaveThatFailedBeforeTheCommitPointIsToldNotSavedAndSavedAgainUnderItsNumber) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    Answer(windows);
    auto w = Open();
    Enter(*w, QStringLiteral("CBC"), QStringLiteral("1000"));
    ASSERT_EQ(w->txtRefNum->text(), "OR000001A");

    disk.ArmAt(dbtest::Fault::IoError, &dbtest::CommitBegins);
    F2(*w);
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_TRUE(boxes.prompts().last().startsWith(
        QStringLiteral("Receipt OR000001A was not saved: it is not on file, and its number is still free.")))
        << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(saver_.LastSaved(), "");
    EXPECT_TRUE(changes_.isEmpty());
    EXPECT_EQ(PrintedFiles(), 0);
    EXPECT_EQ(ReceiptsOnFile(), "");
    // The entry stays as it was, under its number.
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    EXPECT_EQ(w->txtTotalAmount->text(), "850.50");

    // F2 again: saved under OR000001A, the window on to OR000002A.
    boxes.clear();
    F2(*w);

    EXPECT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
    EXPECT_EQ(ReceiptsOnFile(), "OR000001A|850.5|1");
}

TEST_F(OrWindowReadBack, ASaveNotKnownAndOnFileIsToldSavedWhenTheProgramStartsAgainAndItsNumberNotOfferedAgain) {
    ReadBackAfterRestart({&dbtest::CommitPointPassed,
                          QStringLiteral("Receipt OR000001A of SANTOS, ANA LOPEZ for 850.50, keyed at <time>, is already "
                                         "saved. Do not key it again; reprint it from Receipt Reprinting if it was not "
                                         "printed."),
                          QStringLiteral("OR000002A"), QStringLiteral("OR000001A|850.5|1")});
}

TEST_F(OrWindowReadBack, ASaveNotKnownAndNotOnFileIsToldNotSavedWhenTheProgramStartsAgainAndItsNumberOfferedAgain) {
    ReadBackAfterRestart({&dbtest::CommitBegins,
                          QStringLiteral("Receipt OR000001A of SANTOS, ANA LOPEZ for 850.50, keyed at <time>, was not "
                                         "saved: it is not on file, and its number is still free."),
                          QStringLiteral("OR000001A"), QString()});
}

// The window closed while its save is not known and opened again in the same run with the disk
// back: it reads the save on file before it offers a number, prints it, and offers the next;
// the next receipt takes that number and the first is on file once.
TEST_F(OrWindowReadBack, ASaveNotKnownWhenTheWindowClosedIsReadBackWhenTheWindowOpensAgain) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    Answer(windows);
    auto w = OpenWith(saver_);
    Enter(*w, QStringLiteral("CBC"), QStringLiteral("1000"));
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    F2(*w);
    EXPECT_TRUE(disk.Fired());
    ASSERT_TRUE(boxes.prompts().last().startsWith(QStringLiteral("Not known whether receipt OR000001A was saved")));
    w.reset();

    disk.Disarm();
    boxes.clear();
    w = OpenWith(saver_);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("Receipt OR000001A of SANTOS, ANA LOPEZ for 850.50 is already saved. Do not "
                                                 "key it again; reprint it from Receipt Reprinting if it was not printed."));
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
    EXPECT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_EQ(PrintedFiles(), 1);

    boxes.clear();
    Enter(*w, QStringLiteral("UA"), QStringLiteral("400"));
    F2(*w);
    EXPECT_EQ(saver_.LastSaved(), "OR000002A") << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(ReceiptsOnFile(), "OR000001A|850.5|1,OR000002A|400.0|1");
    EXPECT_EQ(Counter(), "3");
}

}  // namespace

namespace {

// A receipt saved whose printing fails (no printer): the box that says so is what tells the
// cashier it was saved, and its pending record stays until that box is answered. The program
// killed while the box is up and started again: the window says the receipt is already saved
// (it is read on file) and offers the next number; nothing is on file twice.
TEST_F(OrWindowReadBack, AReceiptKilledBeforeItsAnswerIsReadIsToldSavedAfterARestartNotKeyedTwice) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    Answer(windows);
    auto w = Open();
    Enter(*w, QStringLiteral("CBC"), QStringLiteral("1000"));
    ASSERT_EQ(w->txtRefNum->text(), "OR000001A");
    const QDateTime keyed = rt::Now();
    entrytest::StopPrintingIntoFolder();
    {
        support::RecordsAtBox atBox(boxes);
        F2(*w);
        report::PrintSettings::RedirectToFolder(printFolder_);
        EXPECT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join(u'\n').toStdString();
        EXPECT_TRUE(saver_.LastPrintFailed());
        ASSERT_TRUE(atBox.Seen()) << boxes.prompts().join(u'\n').toStdString();
        ASSERT_EQ(atBox.Held().size(), 1) << boxes.prompts().join(u'\n').toStdString();
        EXPECT_TRUE(atBox.Held()[0].contains(QStringLiteral("{\"amount\":850.5,\"key\":\"OR000001A\"}")))
            << atBox.Held()[0].toStdString();
        // Answered: gone.
        EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
        atBox.PutBack();
    }

    OrReceiptSaver restarted;
    boxes.clear();
    w = Restart(std::move(w), restarted);
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(support::KeyedAt(boxes.prompts()[0], keyed),
              QStringLiteral("Receipt OR000001A of SANTOS, ANA LOPEZ for 850.50, keyed at <time>, is already saved. Do "
                             "not key it again; reprint it from Receipt Reprinting if it was not printed."));
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
    EXPECT_EQ(ReceiptsOnFile(), "OR000001A|850.5|1");
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
}

// Two copies of the program on one data folder race for OR000001A: the window's checks find the
// number free, and while its cashier is in the receipt's details another copy (a process of its
// own) saves a payment of DELA CRUZ, JOSE (300.00) under it. The window's save then meets the
// number on file: it is told not saved, with what to do and the engine's words only as a detail,
// nothing of it is written, and the window moves on to OR000002A. F2 again saves the payment
// under it. Each payment once, the counter past both.
TEST_F(OrWindowReadBack, ANumberTakenByAnotherCopyDuringTheSaveIsToldNotSavedAndTheNextNumberTakesThePayment) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    QByteArray other;
    windows.On(QStringLiteral("frmReceiptsInfo"), [&other](QWidget* d) {
        other = OtherCopySaves(QStringLiteral("OR000001A"));
        QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
    });
    AnswerOnce(windows);
    auto w = Open();
    Enter(*w, QStringLiteral("CBC"), QStringLiteral("1000"));
    ASSERT_EQ(w->txtRefNum->text(), "OR000001A");

    F2(*w);
    ASSERT_EQ(other, "saved OR000001A\n");
    // Told not saved and what to do, the engine's words last; then the number on file is said
    // and the series moves on.
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral(
        "Receipt OR000001A was not saved. Nothing of it was written; the entry stays on the screen.\n\n"
        "Its number was used meanwhile by another save (another copy of the program, or another workstation). "
        "Try again.\n\nDetails for the system administrator:\nError 2627 (")))
        << boxes.prompts()[0].toStdString();
    EXPECT_EQ(boxes.prompts()[1], "OR000001A was already used by Maria S. Dela Cruz");
    EXPECT_EQ(saver_.LastSaved(), "");
    EXPECT_EQ(PrintedFiles(), 0);
    EXPECT_TRUE(changes_.isEmpty());
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
    EXPECT_EQ(w->txtTotalAmount->text(), "850.50");
    EXPECT_EQ(ReceiptsOnFile(), "OR000001A|300.0|1");
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentFrom from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "DELA CRUZ, JOSE");
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());

    // Tried again: saved as OR000002A, the change 1,000.00 - 850.50 = 149.50.
    boxes.clear();
    F2(*w);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(saver_.LastSaved(), "OR000002A");
    EXPECT_EQ(changes_, QStringList{QStringLiteral("149.50")});
    EXPECT_EQ(w->txtRefNum->text(), "OR000003A");
    EXPECT_EQ(ReceiptsOnFile(), "OR000001A|300.0|1,OR000002A|850.5|1");
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentFrom from billing..tbCashORMaster where RefNum = 'OR000002A'")),
              "SANTOS, ANA LOPEZ");
    EXPECT_EQ(Counter(), "3");
}

// The same two copies a moment apart: the other copy saves OR000001A while the window's cashier
// is still keying the payment under it. F2: the number is said used by the other copy's cashier
// (once), nothing is saved, and the window moves on to OR000002A; F2 again saves the payment
// under it.
TEST_F(OrWindowReadBack, ANumberSavedByAnotherCopyWhileTheEntryIsKeyedIsSaidUsedAndTheNextNumberTakesThePayment) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    Answer(windows);
    auto w = Open();
    Enter(*w, QStringLiteral("CBC"), QStringLiteral("1000"));
    ASSERT_EQ(w->txtRefNum->text(), "OR000001A");
    ASSERT_EQ(OtherCopySaves(QStringLiteral("OR000001A")), "saved OR000001A\n");

    F2(*w);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("OR000001A was already used by Maria S. Dela Cruz")});
    EXPECT_EQ(saver_.LastSaved(), "");
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
    EXPECT_EQ(w->txtTotalAmount->text(), "850.50");
    EXPECT_EQ(ReceiptsOnFile(), "OR000001A|300.0|1");

    boxes.clear();
    F2(*w);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(saver_.LastSaved(), "OR000002A");
    EXPECT_EQ(w->txtRefNum->text(), "OR000003A");
    EXPECT_EQ(ReceiptsOnFile(), "OR000001A|300.0|1,OR000002A|850.5|1");
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentFrom from billing..tbCashORMaster where RefNum = 'OR000002A'")),
              "SANTOS, ANA LOPEZ");
    EXPECT_EQ(Counter(), "3");
}

}  // namespace
