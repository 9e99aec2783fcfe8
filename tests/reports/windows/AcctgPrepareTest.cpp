// The accounting preparation: the booked-batch check on leaving the date and on Process,
// in the preparation command's date form, and the preparation read back.

#include "ReportWindowsFixture.h"

#include "reports/windows/frmAcctgPrepare.h"
#include "support/AccessKeys.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

class AcctgPrepareTest : public ReportWindowsTest {};

TEST_F(AcctgPrepareTest, PreparesTheDayBeforeTheCollectionDate) {
    SaveReceipt(QStringLiteral("OR000101"), QStringLiteral("03/15/2026"), 500, 0, 0);
    frmAcctgPrepare w;
    EXPECT_EQ(w.dtpReportDate->date(), QDate(2026, 3, 15));
    db::StatementLog sent;
    w.cmdProcess->click();
    EXPECT_EQ(sent.Texts(), (QStringList{QStringLiteral("select * from accounting..tbAcctgLink where BatchDate = "
                                                        "'03/15/2026' and BatchType = 'CR'"),
                                         QStringLiteral("Billing..spAcctg_CashReceipts '03/15/2026'")}));
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Report date has been processed.")});
    EXPECT_EQ(Scalar(QStringLiteral("select RefNum from accounting..tbAcctgCashReceipts")), QStringLiteral("OR000101"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from accounting..tbAcctgLink where Status is null")), QStringLiteral("1"));
    // Not yet booked: it may be prepared again.
    frmAcctgPrepare again;
    boxes_.clear();
    again.cmdProcess->click();
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Report date has been processed.")});
}

TEST_F(AcctgPrepareTest, BookedDateIsRefusedOnLeavingAndOnProcess) {
    frmAcctgPrepare w;
    w.cmdProcess->click();  // prepared once
    session::Current().Db.Execute(QStringLiteral("update accounting..tbAcctgLink set Status = 'P'"));
    boxes_.clear();
    db::StatementLog sent;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.dtpReportDate->setFocus();
    QTest::keyClick(w.dtpReportDate, Qt::Key_Tab);
    EXPECT_EQ(boxes_.prompts(),
              QStringList{QStringLiteral("Cannot proceed because this report has already been entered in the books.")});
    EXPECT_TRUE(w.dtpReportDate->hasFocus());
    boxes_.clear();
    w.cmdProcess->click();  // pressed from code, with the focus anywhere: checked again
    EXPECT_EQ(boxes_.prompts(),
              QStringList{QStringLiteral("Cannot proceed because this report has already been entered in the books.")});
    EXPECT_TRUE(StartingWith(sent, QStringLiteral("Billing..spAcctg_CashReceipts")).isEmpty());
    EXPECT_TRUE(w.isVisible());
    // Exit from the refused date closes the window without a word.
    boxes_.clear();
    w.dtpReportDate->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}
