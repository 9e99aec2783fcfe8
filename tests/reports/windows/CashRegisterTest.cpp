// The daily cash register: its command texts and checks, and the window computed from
// receipts saved through the receipt save command, saved, read back and reloaded.

#include "ReportWindowsFixture.h"

#include "platform/report/ReportViewer.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include "reports/viewers/frmReportViewer.h"
#include "reports/windows/CashRegister.h"
#include "reports/windows/frmRegister.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QDateEdit>
#include <QRadioButton>
#include <QTest>

using namespace reportwin;

namespace {

// Checks the daily cash register at two levels. The first tests call the command, total and check
// functions on plain arrays of box texts, starting from the balanced set made here: 1,500.00 +
// 250.00 collected equals 1,000.00 + 500.00 + 250.00 in the breakdown. The later ones open the
// window over a day of saved receipts and follow the figures from the summary into the boxes,
// through Save into the table and back on reopening. Both levels use the same box numbers, so a
// box that moves changes the arrays, the window tests and the command texts together. The window
// is one shared modeless instance, so opening it for another key reloads it.
RegisterBoxes FilledBoxes() {
    RegisterBoxes b;
    b.fill(QStringLiteral("0.00"));
    b[0] = QStringLiteral("1,500.00");
    b[1] = QStringLiteral("250.00");
    b[3] = QStringLiteral("1,000.00");
    b[4] = QStringLiteral("500.00");
    b[5] = QStringLiteral("250.00");
    b[10] = QString();
    b[11] = QString();
    b[12] = QString();
    b[19] = QString();
    return b;
}

}  // namespace

// Descriptions, remarks and other amounts get distinct values here, so that a value sent in the
// wrong place shows in the text.
TEST(CashRegisterCommands, SaveSendsTwentySixValuesInTheirForms) {
    RegisterBoxes b = FilledBoxes();
    b[7] = QStringLiteral("1,234.50");
    b[8] = QStringLiteral("100");
    b[9] = QStringLiteral("56.25");
    b[10] = QStringLiteral("St. Luke's refund");
    b[13] = QStringLiteral("20.10");
    b[18] = QStringLiteral("75");
    b[19] = QStringLiteral("Bank closed");
    b[20] = QStringLiteral("5,000.00");
    const QString text = SaveCashRegisterCommand({QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1")},
                                                 b, QStringLiteral("OR000101 - OR000103"), QStringLiteral(" - "),
                                                 QStringLiteral("1001"));
    // Numbers lose their grouping commas and trailing zeros: "1,234.50" goes as 1234.5 and "20.10"
    // as 20.1. Each description goes just before its amount, box 10 with 13, then 11 with 14 and
    // 12 with 15, not in box order. The totals in boxes 2, 6, 16, 17 and 24 are not sent. The
    // comparison is exact, down to the blank after "1500,".
    EXPECT_EQ(text, QStringLiteral("Billing..spCash_SaveDailyCashRegister '03/16/2026','1001','1',1500, 250,"
                                   "'OR000101 - OR000103',' - ',1000,500,250,1234.5,100,56.25,'St. Luke''s refund',20.1,"
                                   "'',0,'',0,75,'Bank closed',5000,0,0,0,'1001',0"));
    // The date is padded to two digits, 3/16 to 03/16, and an empty user or shift is still sent,
    // as ''.
    EXPECT_EQ(LoadCashRegisterCommand({QStringLiteral("3/16/2026"), QString(), QString()}),
              QStringLiteral("BILLING..spCash_LoadCashRegister '03/16/2026','',''"));
    // The summary takes two dates, and the register's single day fills both.
    EXPECT_EQ(RegisterSummaryCommand({QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("2")}),
              QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary '03/16/2026','03/16/2026','1001','2'"));
}

// The totals are sums in the money type: exact in cents however many amounts, where sums of
// doubles drift (0.10 + 0.20 is not 0.30 in double).
TEST(CashRegisterCommands, TotalsAreExactSumsOfTheAmounts) {
    // Boxes not set below stay empty, and an empty box counts 0 in the totals.
    RegisterBoxes b;
    b[0] = QStringLiteral("0.10");
    b[1] = QStringLiteral("0.20");
    b[3] = QStringLiteral("1,000,000.10");
    b[4] = QStringLiteral("0.20");
    b[5] = QStringLiteral("0.05");
    b[8] = QStringLiteral("100.00");
    // The rate keeps its third decimal: 100 x 56.125 = 5,612.50. Rounded to cents first, 56.13
    // would give 5,613.00.
    b[9] = QStringLiteral("56.125");
    EXPECT_EQ(TotalA(b), rt::Currency::FromCents(30));
    EXPECT_EQ(TotalB(b), rt::Currency::FromCents(100000035));
    EXPECT_EQ(DollarsInPesos(b), rt::Currency::FromCents(561250));
    for (int i : {7, 13, 14, 15}) b[size_t(i)] = QStringLiteral("0.10");
    // Box 16 is taken as its text stands: 4 x 0.10 + 0.30 = 0.70. The dollars and rate still in
    // boxes 8 and 9 would come to 5,612.50, so the total does not multiply them again.
    b[16] = QStringLiteral("0.30");
    EXPECT_EQ(DepositsTotal(b), rt::Currency::FromCents(70));
    for (int i : {20, 21, 22}) b[size_t(i)] = QStringLiteral("0.10");
    EXPECT_EQ(RevolvingFundTotal(b), rt::Currency::FromCents(30));
}

TEST(CashRegisterCommands, ChecksRefuseInTheirOrder) {
    // One edit to a balanced register and the refusal it should bring. The focus is the number of
    // the box to go to, or -1 when no single box is at fault; it is not looked at when the message
    // is empty.
    struct Case {
        const char* name;
        std::function<void(RegisterBoxes&)> edit;
        const char* message;  // "" when the register may be saved
        int focus;
    };
    // Blanks alone do not count as remarks. A description and its amount need each other, and
    // whichever is missing, the focus goes to the amount: box 14 for an amount without a
    // description, box 15 for the description in box 12. Negative amounts ask for neither remarks
    // nor a description.
    const Case cases[] = {
        {"complete", [](RegisterBoxes&) {}, "", 0},
        {"no collection", [](RegisterBoxes& b) { b[0] = b[1] = QStringLiteral(".00"); }, "There is no Data to save.", -1},
        {"no breakdown", [](RegisterBoxes& b) { b[3] = b[4] = b[5] = QStringLiteral("0"); }, "There is no Data to save.", -1},
        {"undeposited without reasons", [](RegisterBoxes& b) { b[18] = QStringLiteral("10"); b[19] = QStringLiteral("   "); },
         "Please enter remarks.", 19},
        {"negative undeposited passes", [](RegisterBoxes& b) { b[18] = QStringLiteral("-10"); }, "", 0},
        {"dollars without rate", [](RegisterBoxes& b) { b[8] = QStringLiteral("100"); }, "Please enter dollar rate.", 9},
        {"other amount without description", [](RegisterBoxes& b) { b[14] = QStringLiteral("5"); },
         "Please enter both amount and remarks.", 14},
        {"other description without amount", [](RegisterBoxes& b) { b[12] = QStringLiteral("FARE"); },
         "Please enter both amount and remarks.", 15},
        {"negative other without description passes", [](RegisterBoxes& b) { b[13] = QStringLiteral("-5"); }, "", 0},
        {"amount that is no number", [](RegisterBoxes& b) { b[21] = QStringLiteral("12x"); }, "Please enter a valid amount.", 21},
        {"no number comes before no data", [](RegisterBoxes& b) { b[0] = QStringLiteral("0"); b[7] = QStringLiteral("abc"); },
         "Please enter a valid amount.", 7},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one edit cannot cause the next case's refusal.
        RegisterBoxes b = FilledBoxes();
        c.edit(b);
        const auto refusal = CheckRegister(b);
        if (QString::fromLatin1(c.message).isEmpty()) {
            EXPECT_FALSE(refusal.has_value()) << c.name;
        } else {
            // Has to stop the test here: the next lines read the refusal, which must not be done
            // when there is none.
            ASSERT_TRUE(refusal.has_value()) << c.name;
            EXPECT_EQ(refusal->message, QString::fromLatin1(c.message)) << c.name;
            EXPECT_EQ(refusal->focus, c.focus) << c.name;
        }
    }
}

// Gives the window tests one known day of receipts, so that they share the same expected figures,
// and the means to read and type into a box by its number.
class CashRegisterWindowTest : public ReportWindowsTest {
protected:
    // A day of the demo cashier: three printed receipts (cash, check, card), one manual, one
    // cancelled, one of another collector, one of the day before.
    void SaveDay() {
        // The three amounts are cash, check and card. For user 1001 the printed receipts come to
        // 1,200.50 + 3,000.00 + (100.00 + 899.25) = 5,199.75, and the cash, with the manual
        // receipt, to 1,200.50 + 100.00 + 450.00 = 1,750.50.
        SaveReceipt(QStringLiteral("OR000101"), QStringLiteral("03/16/2026"), 1200.50, 0, 0);
        SaveReceipt(QStringLiteral("OR000102"), QStringLiteral("03/16/2026"), 0, 3000, 0);
        SaveReceipt(QStringLiteral("OR000103"), QStringLiteral("03/16/2026"), 100, 0, 899.25);
        SaveReceipt(QStringLiteral("MR000501"), QStringLiteral("03/16/2026"), 450, 0, 0, QStringLiteral("1001"), 1);
        // Saved like the others and cancelled afterwards. It must count neither in the amounts nor
        // in the range, which would otherwise end at OR000104.
        SaveReceipt(QStringLiteral("OR000104"), QStringLiteral("03/16/2026"), 999, 0, 0);
        session::Current().Db.Execute(QStringLiteral("update billing..tbCashORMaster set Status = 'C' where RefNum = 'OR000104'"));
        // Left out of user 1001's register, but counted when the register is opened for 2001 or
        // for all encoders.
        SaveReceipt(QStringLiteral("OR000900"), QStringLiteral("03/16/2026"), 777, 0, 0, QStringLiteral("2001"));
        SaveReceipt(QStringLiteral("OR000099"), QStringLiteral("03/15/2026"), 555, 0, 0);
    }
    static QString Box(frmRegister* w, int i) { return w->txtAmount[i]->text(); }
    // Enters the text by keys, as a user does. selectAll() makes the typing replace the old figure
    // instead of adding to it, and Return ends the entry.
    static void Type(frmRegister* w, int i, const QString& text) {
        w->txtAmount[i]->setFocus();
        w->txtAmount[i]->selectAll();
        QTest::keyClicks(w->txtAmount[i], text);
        QTest::keyClick(w->txtAmount[i], Qt::Key_Return);
    }
};

TEST_F(CashRegisterWindowTest, ComputedFromReceiptsSavedAndReloadedUnchanged) {
    SaveDay();
    // Started after the receipts are saved, so that texts 0 and 1 are the window's: first the look
    // for a stored register, then the summary of the receipts.
    db::StatementLog sent;
    frmRegister* w = frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1"));
    EXPECT_EQ(sent.Texts().value(0), QStringLiteral("BILLING..spCash_LoadCashRegister '03/16/2026','1001','1'"));
    EXPECT_EQ(sent.Texts().value(1),
              QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary '03/16/2026','03/16/2026','1001','1'"));
    // No question and no warning: nothing is stored for this key yet, and there are receipts to
    // show.
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(Box(w, 0), QStringLiteral("5,199.75"));  // the three printed receipts
    EXPECT_EQ(Box(w, 1), QStringLiteral("450.00"));
    EXPECT_EQ(Box(w, 2), QStringLiteral("5,649.75"));
    EXPECT_EQ(Box(w, 3), QStringLiteral("1,750.50"));
    EXPECT_EQ(Box(w, 4), QStringLiteral("3,000.00"));
    EXPECT_EQ(Box(w, 5), QStringLiteral("899.25"));
    // The breakdown, 1,750.50 + 3,000.00 + 899.25, comes to the same 5,649.75 as printed plus
    // manual in box 2.
    EXPECT_EQ(Box(w, 6), QStringLiteral("5,649.75"));
    EXPECT_EQ(w->PrintedRange(), QStringLiteral("OR000101 - OR000103"));
    EXPECT_EQ(w->ManualRange(), QStringLiteral("MR000501 - MR000501"));
    EXPECT_EQ(w->Label1[0]->text(), QStringLiteral("Printed: OR000101 - OR000103"));
    EXPECT_TRUE(w->cmdSave->isEnabled());
    // Recompute is offered only on a register that was already stored; it shows when this one is
    // opened again below.
    EXPECT_FALSE(w->cmdRecompute->isVisible());

    Type(w, 7, QStringLiteral("1,000"));
    Type(w, 8, QStringLiteral("10"));
    Type(w, 9, QStringLiteral("56.5"));
    // 10 dollars x 56.5 = 565.00.
    EXPECT_EQ(Box(w, 16), QStringLiteral("565.00"));
    Type(w, 10, QStringLiteral("O'NEIL TRANSFER"));
    Type(w, 13, QStringLiteral("35"));
    // 1,000.00 direct to bank + 565.00 in dollars + 35.00 other = 1,600.00. The 200.00 undeposited
    // entered next is no part of it.
    EXPECT_EQ(Box(w, 17), QStringLiteral("1,600.00"));
    Type(w, 18, QStringLiteral("200"));
    w->txtAmount[19]->setText(QStringLiteral("Armored car late"));
    Type(w, 20, QStringLiteral("2000"));
    Type(w, 23, QStringLiteral("150.75"));
    EXPECT_EQ(Box(w, 24), QStringLiteral("2,150.75"));

    sent.Clear();
    w->cmdSave->click();
    // Exactly one save for one click. The test stops otherwise, as front() on an empty list is not
    // allowed.
    ASSERT_EQ(StartingWith(sent, QStringLiteral("Billing..spCash_SaveDailyCashRegister")).size(), 1);
    EXPECT_EQ(StartingWith(sent, QStringLiteral("Billing..spCash_SaveDailyCashRegister")).front(),
              QStringLiteral("Billing..spCash_SaveDailyCashRegister '03/16/2026','1001','1',5199.75, 450,"
                             "'OR000101 - OR000103','MR000501 - MR000501',1750.5,3000,899.25,1000,10,56.5,"
                             "'O''NEIL TRANSFER',35,'',0,'',0,200,'Armored car late',2000,0,0,150.75,'1001',0"));
    EXPECT_EQ(boxes_.prompts().value(0), QStringLiteral("Data has been successfully saved."));
    // Saving gives up the shared instance, so from here the test reads the report viewer and the
    // table and no longer uses w.
    EXPECT_EQ(frmRegister::Instance(), nullptr);
    const auto viewers = Visible<frmReportViewer>();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers.front()->windowTitle(), QStringLiteral("Daily Cash Register Report"));
    EXPECT_TRUE(viewers.front()->CRViewer1->LastError().isEmpty()) << viewers.front()->CRViewer1->LastError().toStdString();
    EXPECT_GE(viewers.front()->CRViewer1->PageCount(), 1);

    // Reads the columns by name, to show that each value of the long positional command landed in
    // its own column.
    db::Recordset row = session::Current().Db.Execute(QStringLiteral(
        "select * from billing..tbCashRegister where UserID = '1001' and Shift = '1'"));
    ASSERT_FALSE(row.Eof());
    EXPECT_DOUBLE_EQ(row.Number(QStringLiteral("PrintedAmt")), 5199.75);
    EXPECT_DOUBLE_EQ(row.Number(QStringLiteral("ManualAmt")), 450);
    EXPECT_DOUBLE_EQ(row.Number(QStringLiteral("CashAmt")), 1750.5);
    EXPECT_DOUBLE_EQ(row.Number(QStringLiteral("ChecksAmt")), 3000);
    EXPECT_DOUBLE_EQ(row.Number(QStringLiteral("CardAmt")), 899.25);
    EXPECT_DOUBLE_EQ(row.Number(QStringLiteral("BankAmt")), 1000);
    EXPECT_DOUBLE_EQ(row.Number(QStringLiteral("DollarRate")), 56.5);
    EXPECT_EQ(row.Text(QStringLiteral("BankOtherA")), QStringLiteral("O'NEIL TRANSFER"));
    EXPECT_EQ(row.Text(QStringLiteral("Remarks")), QStringLiteral("Armored car late"));
    EXPECT_DOUBLE_EQ(row.Number(QStringLiteral("Unliquidated")), 150.75);
    EXPECT_EQ(row.Text(QStringLiteral("PreparedBy")), QStringLiteral("1001"));
    row.Close();

    // Opened again: the stored register is offered and, taken for editing, shows unchanged.
    boxes_.clear();
    // Queued before the window opens, because the question is asked while ShowFor is still
    // loading. Yes takes the stored register for editing.
    boxes_.answer(ui::vbYes);
    frmRegister* again = frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1"));
    EXPECT_EQ(boxes_.prompts().value(0),
              QStringLiteral("The Report Date you entered has already been reported.\nDo you wish to edit?"));
    EXPECT_TRUE(again->cmdRecompute->isVisible());
    // The figures come back formatted, "10" as 10.00 and "56.5" as 56.50, while the descriptions
    // and remarks stay plain text. The totals were not part of the save command, yet must show the
    // same: 565.00 in box 16, 1,600.00 in box 17 and 2,150.75 in box 24.
    const QStringList expected = {"5,199.75", "450.00", "5,649.75", "1,750.50", "3,000.00", "899.25", "5,649.75",
                                  "1,000.00", "10.00", "56.50", "O'NEIL TRANSFER", "", "", "35.00", "0.00", "0.00",
                                  "565.00", "1,600.00", "200.00", "Armored car late", "2,000.00", "0.00", "0.00",
                                  "150.75", "2,150.75"};
    for (int i = 0; i < 25; ++i) EXPECT_EQ(Box(again, i), expected[i]) << "box " << i;
    EXPECT_EQ(again->PrintedRange(), QStringLiteral("OR000101 - OR000103"));

    // Saved again as it stands: the same figures.
    boxes_.clear();
    again->cmdSave->click();
    // Still one row: a second save for the same date, user and shift replaces the stored register
    // instead of adding another.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRegister")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select BankOtherAmtA from billing..tbCashRegister")), QStringLiteral("35"));
}

TEST_F(CashRegisterWindowTest, AmountThatIsNoNumberIsRefusedNotSavedAsZero) {
    SaveDay();
    frmRegister* w = frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1"));
    // The middle character is the letter O, not a zero. The text is set directly, so it is the
    // save that has to catch it.
    w->txtAmount[21]->setText(QStringLiteral("1O0"));
    w->cmdSave->click();
    // The boxes are read by index next, so the test must stop here if none was shown.
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("Please enter a valid amount."));
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Important"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRegister")), QStringLiteral("0"));
}

TEST_F(CashRegisterWindowTest, OpenedAgainForAnotherKeyReloadsBeforeAnySave) {
    SaveDay();
    // Gives 2001 a second receipt, so that its register has a real range and a sum of its own:
    // 777.00 + 300.00 = 1,077.00.
    SaveReceipt(QStringLiteral("OR000201"), QStringLiteral("03/16/2026"), 300, 0, 0, QStringLiteral("2001"));
    frmRegister* first = frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1"));
    // An entry left unsaved under user 1001. If it stayed in the box, it would be saved under user
    // 2001 below.
    first->txtAmount[20]->setText(QStringLiteral("9,999.00"));
    frmRegister* second = frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("2001"), QStringLiteral("1"));
    EXPECT_EQ(first, second);  // one modeless instance
    EXPECT_EQ(second->Key().UserID, QStringLiteral("2001"));
    EXPECT_EQ(second->txtAmount[0]->text(), QStringLiteral("1,077.00"));  // OR000201 and OR000900
    EXPECT_EQ(second->txtAmount[20]->text(), QStringLiteral("0.00"));
    // The range runs from the lowest to the highest number; the numbers between them need not have
    // been used.
    EXPECT_EQ(second->PrintedRange(), QStringLiteral("OR000201 - OR000900"));
    // The save must go under the new key only: one amount for 2001 and no row for 1001.
    second->cmdSave->click();
    EXPECT_EQ(Scalar(QStringLiteral("select PrintedAmt from billing..tbCashRegister where UserID = '2001'")),
              QStringLiteral("1077"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRegister where UserID = '1001'")),
              QStringLiteral("0"));
}

TEST_F(CashRegisterWindowTest, NoDataAndRecomputeMessages) {
    // No receipt is saved for this day. The window still opens, with zeros in place of figures,
    // but Save stays disabled so that an empty register cannot be stored.
    frmRegister* w = frmRegister::ShowFor(QStringLiteral("03/17/2026"), QString(), QString());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("No data found on the report date entered."));
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Warning!!!"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_EQ(w->txtAmount[0]->text(), QStringLiteral("0.00"));
}

TEST_F(CashRegisterWindowTest, DatabaseFailureOnSaveIsShownAndTheFiguresStay) {
    SaveDay();
    frmRegister* w = frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1"));
    // Closing this copy closes the session's connection as well. It is done after the window has
    // loaded, so that only the save fails.
    db::Connection shared = session::Current().Db;
    shared.Close();
    w->cmdSave->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith(QStringLiteral("Error "))) << boxes_.shown()[0].prompt.toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtAmount[0]->text(), QStringLiteral("5,199.75"));
    // The report is not opened after a failed save, and the window stays with its figures, so
    // nothing typed is lost.
    EXPECT_TRUE(Visible<frmReportViewer>().empty());
}

TEST_F(CashRegisterWindowTest, MissingDocumentStillLeavesTheRegisterSaved) {
    SaveDay();
    // Points to a folder inside the test's own directory that holds no report document.
    session::Current().ReportFolder = dir_.filePath(QStringLiteral("none"));
    frmRegister* w = frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1"));
    w->cmdSave->click();
    // Two boxes in their order: the message that the data was saved, then the one about the
    // missing document. The row is stored before the report is looked for, so the missing report
    // does not undo the save.
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[1].prompt, QStringLiteral("The report document DailyRegisterReport.rpt was not found. It was looked for in ") +
                                            session::Current().ReportFolder + ".");
    EXPECT_EQ(boxes_.shown()[1].title, QStringLiteral("Message"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRegister")), QStringLiteral("1"));
}

TEST_F(CashRegisterWindowTest, CommandWithAllEncodersAndAllShiftsSendsThemEmpty) {
    SaveDay();
    // The dialog's View, once it shows (its Cancel would empty the date, so it is not closed otherwise).
    windows_.then([](QDialog& dialog) {
        for (QRadioButton* option : dialog.findChildren<QRadioButton*>())
            if (option->text() == QStringLiteral("All Encoders") || option->text() == QStringLiteral("All Shifts"))
                option->setChecked(true);
        if (auto* date = dialog.findChild<QDateEdit*>(QStringLiteral("dtpReportDate"))) date->setDate(QDate(2026, 3, 16));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdView"))->click();
    });
    db::StatementLog sent;
    frmRegister::RunCashRegisterSummary(nullptr);
    ASSERT_NE(frmRegister::Instance(), nullptr);
    // "All" is kept in the key as an empty user and an empty shift, and both go to the summary as
    // ''.
    EXPECT_EQ(frmRegister::Instance()->Key(), (RegisterKey{QStringLiteral("03/16/2026"), QString(), QString()}));
    EXPECT_EQ(StartingWith(sent, QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary")),
              QStringList{QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary '03/16/2026','03/16/2026','',''")});
    // 5,199.75 of user 1001 + 777.00 of user 2001 = 5,976.75; the cancelled receipt and the one of
    // the day before stay out.
    EXPECT_EQ(frmRegister::Instance()->txtAmount[0]->text(), QStringLiteral("5,976.75"));  // every collector
}

TEST_F(CashRegisterWindowTest, AnAmountBeyondTheLargestIsRefusedNotSaved) {
    SaveDay();
    frmRegister* w = frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1"));
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    // The focus is checked after the refusal, and hasFocus() is true only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Type(w, 7, QStringLiteral("99999999999999999999"));  // "Direct to Bank (EPS):"
    // No wrapped total: a text the strict reader refuses counts 0 until it is mended.
    EXPECT_EQ(Box(w, 17), QStringLiteral("0.00"));
    // Drops whatever was shown during the typing, so that the single box expected next is the one
    // from Save.
    boxes_.clear();
    w->cmdSave->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("The amount is too large. The largest amount is 9,999,999,999,999.99."));
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Important"));
    EXPECT_TRUE(w->txtAmount[7]->hasFocus());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRegister")), QStringLiteral("0"));

    // The largest amount itself is taken; with 5,000.00 beside it the deposits' total is not.
    Type(w, 7, QStringLiteral("9,999,999,999,999.99"));
    // The largest amount alone is a valid total: the limit itself is included.
    EXPECT_EQ(Box(w, 17), QStringLiteral("9,999,999,999,999.99"));
    // The description comes first: 5,000.00 in box 13 without one would be refused for the missing
    // remarks, not for the total.
    Type(w, 10, QStringLiteral("FARE"));
    Type(w, 13, QStringLiteral("5000"));
    boxes_.clear();
    w->cmdSave->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    // 9,999,999,999,999.99 + 5,000.00 = 10,000,000,004,999.99. Each amount is allowed alone, so
    // the total needs a check of its own, and the focus goes to box 7, the first of the deposits.
    EXPECT_EQ(boxes_.shown()[0].prompt,
              QStringLiteral("The total of deposits is beyond the largest amount, 9,999,999,999,999.99."));
    EXPECT_TRUE(w->txtAmount[7]->hasFocus());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRegister")), QStringLiteral("0"));
}

TEST_F(CashRegisterWindowTest, ThePrintedRangeNamesOfficialReceiptsOnly) {
    SaveDay();
    // A temporary receipt of the same cashier, day and shift: "PR" sorts after every "OR".
    SaveReceipt(QStringLiteral("PR0800102"), QStringLiteral("03/16/2026"), 80, 0, 0);
    frmRegister* w = frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PrintedRange(), QStringLiteral("OR000101 - OR000103"));
    EXPECT_EQ(w->Label1[0]->text(), QStringLiteral("Printed: OR000101 - OR000103"));
    EXPECT_EQ(w->ManualRange(), QStringLiteral("MR000501 - MR000501"));
}

// The register on a 1280 x 1024 screen, opened over a window low on it: its frame fits the
// screen, and the keys leave it: Esc
// from an amount box, and "Close"'s key Alt+C, each close it.
TEST_F(CashRegisterWindowTest, FitsTheScreenAndEscOrAltCClosesIt) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    SaveDay();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // On a taller screen the fit would prove little, so the test stops instead of passing there.
    ASSERT_LE(screen.height(), 1024);
    // The opener low on the screen: the register opened over it.
    QWidget opener;
    // Starts at 760 and ends at 960, so a register placed level with its top would run off the
    // bottom of the screen unless it is moved up.
    opener.setGeometry(0, 760, 1200, 200);
    ASSERT_TRUE(support::ShowActive(opener));
    // Each key closes the register, so each turn opens a new one over the same opener.
    for (const char* key : {"Escape", "alt+c"}) {
        SCOPED_TRACE(key);
        frmRegister* w =
            frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1"), &opener);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(support::ShowActive(*w));
        // frameGeometry() includes the title bar and borders, which geometry() leaves out; they
        // have to fit as well.
        EXPECT_TRUE(screen.contains(w->frameGeometry())) << w->frameGeometry().bottom() << " below " << screen.bottom();
        w->txtAmount[7]->setFocus();
        support::XKeys keys;
        // The steps are only put together here and run in Play(). The key waits until the amount
        // box really has the focus, as a key sent earlier could go to another window. The last
        // step waits for the instance to be gone, and an empty result means that no step failed.
        keys.until("an amount box", [] { return support::XKeys::FocusName() == QLatin1String("txtAmount7"); })
            .key(QString::fromLatin1(key))
            .until("the register closed", [] { return frmRegister::Instance() == nullptr; });
        EXPECT_EQ(keys.Play(), QString());
    }
}
