// The cash position window: its loads, net cash, checks and the save read back.

#include "ReportWindowsFixture.h"

#include "platform/report/ReportViewer.h"
#include "reports/viewers/frmReport.h"
#include "reports/windows/frmCashPosition.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Drives the cash position window against the test database: receipts are saved, the window is
// opened for a date, its boxes are filled in, and the save is checked in the command sent, the
// stored row and a reopened window. Net cash is the forwarded balance plus the receipts less the
// checks, and a day's stored net cash becomes the next day's balance. The last two tests hold the
// refusals: text that is no number, and an amount or a net cash beyond the largest. Receipts have
// to be saved before the window opens, since it loads them on opening.
class CashPositionTest : public ReportWindowsTest {
protected:
    // Waits for the window to be active because the tests depend on focus: an amount is checked
    // and formatted when Tab leaves its box, and hasFocus() is true only in an active window. A
    // failed wait is recorded, but the window is still returned.
    frmCashPosition* Open(const QString& date) {
        auto* w = new frmCashPosition(date);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }
};

TEST_F(CashPositionTest, LoadsTheDaysReceiptsSavesAndForwardsTheNetCash) {
    SaveReceipt(QStringLiteral("OR000101"), QStringLiteral("03/16/2026"), 1000, 0, 0);
    SaveReceipt(QStringLiteral("OR000102"), QStringLiteral("03/16/2026"), 234.5, 0, 0);
    // The log starts after the receipts are saved, so its first three texts are the window's own
    // loads, in their order.
    db::StatementLog sent;
    frmCashPosition* w = Open(QStringLiteral("03/16/2026"));
    EXPECT_EQ(sent.Texts().mid(0, 3),
              (QStringList{QStringLiteral("BILLING..spCash_ForwardedBalance '03/16/2026'"),
                           QStringLiteral("BILLING..spCash_CashPositionReceiptSeries '03/16/2026'"),
                           QStringLiteral("BILLING..spCash_LoadCashPosition '03/16/2026'")}));
    EXPECT_EQ(w->txtBalance->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->txtReceiptSeries->text(), QStringLiteral("OR000101 - OR000102"));
    EXPECT_EQ(w->txtReceiptAmount->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(w->txtNetCash->text(), QStringLiteral("1,234.50"));

    // The receipt amount changed: the net cash follows and the save sends it.
    w->txtReceiptAmount->setText(QStringLiteral("1300"));
    // No box is left here: the change of text alone recomputes the net cash, 0.00 + 1,300.00.
    EXPECT_EQ(w->txtNetCash->text(), QStringLiteral("1,300.00"));
    w->txtBalance->setFocus();
    w->txtBalance->selectAll();
    QTest::keyClicks(w->txtBalance, QStringLiteral("1234.5"));
    QTest::keyClick(w->txtBalance, Qt::Key_Tab);
    EXPECT_EQ(w->txtBalance->text(), QStringLiteral("1,234.50"));
    w->txtCheckSeries->setText(QStringLiteral("CHK 1001-1002"));
    w->txtCheckAmount->setText(QStringLiteral("2,000"));
    w->txtNotes->setPlainText(QStringLiteral("Cashier's note"));
    // 1,234.50 forwarded + 1,300.00 received - 2,000.00 in checks = 534.50.
    EXPECT_EQ(w->txtNetCash->text(), QStringLiteral("534.50"));

    sent.Clear();
    bool shown = false;
    QString error;
    // Set before the click because the report is modal and opens inside cmdSave->click(). The
    // error is copied out in the handler, while the viewer is sure to exist.
    OnNextModalWindow([&](QDialog& d) {
        auto* report = qobject_cast<frmReport*>(&d);
        shown = report != nullptr && d.windowTitle() == QStringLiteral("Cash Position Report");
        if (report) error = report->crvReport->LastError();
    });
    w->cmdSave->click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Amounts go with two decimals and without grouping commas, which would split them into
    // several values; the quote in the note is doubled to stay inside its SQL text.
    EXPECT_EQ(StartingWith(sent, QStringLiteral("BILLING..spCash_UpdatePosition")),
              QStringList{QStringLiteral("BILLING..spCash_UpdatePosition '03/16/2026',1234.50,'OR000101 - OR000102',"
                                         "1300.00,'','CHK 1001-1002',2000.00,'Cashier''s note',534.50")});
    // Read without a date, as this save left the table's only row. The value comes back as a
    // number, so 534.50 reads 534.5.
    EXPECT_EQ(Scalar(QStringLiteral("select NetCash from billing..tbCashPosition")), QStringLiteral("534.5"));
    EXPECT_EQ(Scalar(QStringLiteral("select Notes from billing..tbCashPosition")), QStringLiteral("Cashier's note"));

    // The next day forwards the net cash; the stored texts load with their date.
    frmCashPosition* next = Open(QStringLiteral("03/17/2026"));
    EXPECT_EQ(next->txtBalance->text(), QStringLiteral("534.50"));
    frmCashPosition* again = Open(QStringLiteral("03/16/2026"));
    EXPECT_EQ(again->txtReceiptAmount->text(), QStringLiteral("1,300.00"));
    EXPECT_EQ(again->txtCheckSeries->text(), QStringLiteral("CHK 1001-1002"));
    EXPECT_EQ(again->txtBalance->text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(again->txtNetCash->text(), QStringLiteral("534.50"));
}

// The day's receipts of several series: one range per series, each by number (OR999999A before
// OR1000000A), the VAT series and the temporary receipts apart; the amount is all of them:
// 100 + 200 + 300 + 400 + 50 = 1,050.00.
TEST_F(CashPositionTest, TheDaysReceiptsAreOneRangePerSeries) {
    // Saved out of order on purpose. Compared as text, OR1000000A would come before OR999999A,
    // since "1" sorts before "9".
    SaveReceipt(QStringLiteral("OR999999A"), QStringLiteral("03/16/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("OR000007V"), QStringLiteral("03/16/2026"), 200, 0, 0);
    SaveReceipt(QStringLiteral("OR1000000A"), QStringLiteral("03/16/2026"), 300, 0, 0);
    SaveReceipt(QStringLiteral("PR0000004A"), QStringLiteral("03/16/2026"), 400, 0, 0);
    SaveReceipt(QStringLiteral("OR000005V"), QStringLiteral("03/16/2026"), 50, 0, 0);
    // If the date were not respected, this one would start the first range at OR000001A and raise
    // the amount to 2,049.00.
    SaveReceipt(QStringLiteral("OR000001A"), QStringLiteral("03/17/2026"), 999, 0, 0);  // the next day's
    frmCashPosition* w = Open(QStringLiteral("03/16/2026"));
    // A series with one receipt still shows as a range, from that number to itself.
    EXPECT_EQ(w->txtReceiptSeries->text(), QStringLiteral("OR999999A - OR1000000A; OR000005V - OR000007V; PR0000004A - PR0000004A"));
    EXPECT_EQ(w->txtReceiptAmount->text(), QStringLiteral("1,050.00"));
}

TEST_F(CashPositionTest, AmountThatIsNoNumberIsRefused) {
    frmCashPosition* w = Open(QStringLiteral("03/16/2026"));
    w->txtCheckAmount->setFocus();
    w->txtCheckAmount->setText(QStringLiteral("12x"));
    QTest::keyClick(w->txtCheckAmount, Qt::Key_Tab);
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Invalid entry!")});
    EXPECT_TRUE(w->txtCheckAmount->hasFocus());
    boxes_.clear();
    w->txtReceiptAmount->setText(QString());  // set by the program: caught on Save
    // click() moves no focus, so the check made on leaving a box does not run and the save has to
    // look for itself. The check amount still reads 12x as well.
    w->cmdSave->click();
    EXPECT_TRUE(boxes_.prompts().contains(QStringLiteral("Invalid entry!")));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashPosition")), QStringLiteral("0"));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(CashPositionTest, AnAmountBeyondTheLargestIsRefusedAndTheNetCashNeverWraps) {
    SaveReceipt(QStringLiteral("OR000101"), QStringLiteral("03/16/2026"), 1234.5, 0, 0);
    frmCashPosition* w = Open(QStringLiteral("03/16/2026"));
    EXPECT_EQ(w->txtReceiptAmount->text(), QStringLiteral("1,234.50"));
    w->txtBalance->setFocus();
    w->txtBalance->selectAll();
    QTest::keyClicks(w->txtBalance, QStringLiteral("99999999999999999999"));
    // While it is typed the balance is no amount and counts 0.
    EXPECT_EQ(w->txtNetCash->text(), QStringLiteral("1,234.50"));
    QTest::keyClick(w->txtBalance, Qt::Key_Tab);
    EXPECT_EQ(boxes_.prompts(),
              QStringList{QStringLiteral("The amount is too large. The largest amount is 9,999,999,999,999.99.")});
    EXPECT_TRUE(w->txtBalance->hasFocus());

    // The largest amount is taken, but with the receipts beside it the net cash is beyond it:
    // no net cash is shown and the save is refused.
    boxes_.clear();
    w->txtBalance->selectAll();
    QTest::keyClicks(w->txtBalance, QStringLiteral("9999999999999.99"));
    QTest::keyClick(w->txtBalance, Qt::Key_Tab);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(w->txtBalance->text(), QStringLiteral("9,999,999,999,999.99"));
    // 9,999,999,999,999.99 + 1,234.50 = 10,000,000,001,234.49, so the box is left empty rather
    // than showing a wrong figure.
    EXPECT_EQ(w->txtNetCash->text(), QString());
    w->cmdSave->click();
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("The net cash (forwarded balance, plus receipts, less "
                                                           "disbursements) is beyond the largest amount, "
                                                           "9,999,999,999,999.99.")});
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashPosition")), QStringLiteral("0"));

    // Less 1,234.50 of disbursements it is the largest amount again, and is saved.
    w->txtCheckAmount->setFocus();
    w->txtCheckAmount->selectAll();
    QTest::keyClicks(w->txtCheckAmount, QStringLiteral("1,234.50"));
    QTest::keyClick(w->txtCheckAmount, Qt::Key_Tab);
    EXPECT_EQ(w->txtNetCash->text(), QStringLiteral("9,999,999,999,999.99"));
    // Reads the command text without clicking Save. The net cash is the last value, and taking
    // what follows the last comma works only because the amount has no grouping commas.
    EXPECT_EQ(w->UpdatePositionCommand().section(QLatin1Char(','), -1), QStringLiteral("9999999999999.99"));
}
