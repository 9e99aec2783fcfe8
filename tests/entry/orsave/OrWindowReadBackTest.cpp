// The OR window's save whose commit's answer is lost, keyed as the cashier does it, two
// receipts in a row on the test disk:
// - the disk fails at the commit's last step, after the receipt is on file, and cannot be read
//   while it fails: the window says it is not known, and F2 saves nothing (no next number is
//   offered) until the read-back can read; once the disk is back F2 says saved, prints it and
//   goes on to OR000002A; the next receipt takes OR000002A, each on file once;
// - the disk fails before the commit point: the window says not saved, the entry stays under
//   OR000001A, and F2 saves it under OR000001A.

#include "OrWindowSaveFixture.h"

#include "common/XPButton.h"
#include "common/frmChange.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/or/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "platform/ui/MsgBox.h"
#include "support/FaultyDisk.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// The fault-injecting file layer, in place before the demo folder is opened.
struct ReadBackDiskFirst {
    dbtest::FaultyDisk disk;
};

class OrWindowReadBack : protected ReadBackDiskFirst, public OrWindowSaveTest {
protected:
    void SetUp() override {
        OrWindowSaveTest::SetUp();
        demo_.BindSearchComponents();
    }

    // The commit point passed: the commit record across files removed, or the emptied journal
    // of a commit of one file synced.
    static bool CommitPointPassed(const dbtest::DiskWrite& w) {
        const QString path = QString::fromStdString(w.path);
        return (QByteArray(w.op) == "remove" && path.contains(QLatin1String("-mj"))) ||
               (QByteArray(w.op) == "sync" && path.endsWith(QLatin1String("-journal")) && w.size == 0);
    }
    // The commit's first sync of what it is about to do (a journal holding the pages to undo, or
    // the commit record): the commit point is still ahead.
    static bool CommitBegins(const dbtest::DiskWrite& w) {
        const QString path = QString::fromStdString(w.path);
        return QByteArray(w.op) == "sync" &&
               ((path.endsWith(QLatin1String("-journal")) && w.size > 0) || path.contains(QLatin1String("-mj")));
    }

    static QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(none)");
    }

    // The field that has the focus must be `field`: `text` typed over it, then Enter.
    void Key(frmDataEntry& w, const char* field, const QString& text = {}) {
        ASSERT_EQ(FocusName(), QLatin1String(field)) << "before typing '" << text.toStdString() << "'";
        QWidget* f = QApplication::focusWidget();
        if (auto* box = qobject_cast<QLineEdit*>(f)) box->selectAll();
        if (!text.isEmpty()) QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &w) {
            QApplication::setActiveWindow(&w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        }
    }

    // CASH TRANS for the patient of hospital number 000102, one laboratory item (its amount as
    // the item code gives it), no more items, the cash as the total, `tendered` typed.
    void Enter(frmDataEntry& w, const QString& item, const QString& tendered) {
        // A new window starts in the number box, a window after a save in Payment Code.
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &w) {
            QApplication::setActiveWindow(&w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        if (FocusName() == QLatin1String("txtRefNum")) Key(w, "txtRefNum");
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

    int PrintedFiles() const { return int(QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files).size()); }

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
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &CommitPointPassed, 100000, true);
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
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("Receipt OR000001A was saved: it is on file, though the answer of its "
                                                 "commit was lost. Do not save it again."));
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

    disk.ArmAt(dbtest::Fault::IoError, &CommitBegins);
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

}  // namespace
