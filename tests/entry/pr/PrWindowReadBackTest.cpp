// The temporary-receipt window's save whose commit fails before its commit point, on the test
// disk: told not saved, the entry and the counter as they were; Save again saves it under the
// same number, previewed, and the window goes on to the next number.

#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/FaultyDisk.h"
#include "support/ModalDriver.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The fault-injecting file layer, in place before the demo folder is opened.
struct PrReadBackDiskFirst {
    dbtest::FaultyDisk disk;
};

class PrWindowReadBack : protected PrReadBackDiskFirst, public entrytest::PrWindowTest {
protected:
    void SetUp() override {
        entrytest::PrWindowTest::SetUp();
        auto& s = session::Current();
        SetDemoPrSession(s);
        SetDemoCashierShift(s);
        SetDemoHospital(s);
        s.DirectPrint = true;
    }

    // The commit's first sync of what it is about to do: the commit point is still ahead.
    static bool CommitBegins(const dbtest::DiskWrite& w) {
        const QString path = QString::fromStdString(w.path);
        return QByteArray(w.op) == "sync" &&
               ((path.endsWith(QLatin1String("-journal")) && w.size > 0) || path.contains(QLatin1String("-mj")));
    }

    // A typed cash line of 750.00 for JUAN DELA CRUZ, paid 1,000.00 in cash.
    static void EnterTypedCashLine(frmTemporaryReceipt& w) {
        w.txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
        entry::PaymentLine l;
        l.Reference = QStringLiteral("MC0001");
        l.Code = QStringLiteral("MC");
        l.Description = QStringLiteral("MEDICAL CERTIFICATE");
        l.Amount = rt::Currency::FromCents(75000);
        l.RefNo = QStringLiteral("4090");
        l.DrCr = QStringLiteral("D");
        w.PaymentLines().setLine(0, l);
        w.RecomputeTotals();
        w.txtParticulars->setText(QStringLiteral("MEDICAL CERTIFICATE"));
        w.txtCashAmount->setText(QStringLiteral("750.00"));
        w.txtCashTendered->setText(QStringLiteral("1,000.00"));
        w.ComputeNetAmount();
    }
};

TEST_F(PrWindowReadBack, ASaveFailedBeforeTheCommitPointIsToldNotSavedAndSavedAgainUnderItsNumber) {
    auto w = Open();
    ASSERT_EQ(w->txtRefNum->text(), "PR0000001A");
    EnterTypedCashLine(*w);
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    int previewed = 0;
    driver.then([&previewed](QDialog&) { ++previewed; });

    disk.ArmAt(dbtest::Fault::IoError, &CommitBegins);
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(disk.Fired());
    disk.Disarm();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(
        QStringLiteral("Temporary receipt PR0000001A was not saved: it is not on file, and its number is still free.")))
        << boxes.prompts()[0].toStdString();
    EXPECT_EQ(previewed, 0);
    EXPECT_EQ(w->LastSavedNumber, "");
    EXPECT_EQ(w->txtRefNum->text(), "PR0000001A");
    EXPECT_EQ(w->txtTotalAmount->text(), "750.00");
    EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'PR0000001A'")), "0");

    boxes.clear();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_EQ(previewed, 1);
    EXPECT_EQ(w->LastSavedNumber, "PR0000001A");
    EXPECT_EQ(w->txtRefNum->text(), "PR0000002A");
    EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 2);
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) from billing..tbCashORMaster where RefNum = 'PR0000001A'")),
              "750.0");
}

}  // namespace
