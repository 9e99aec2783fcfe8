// The credit-card report: its preparation commands, the batch look-up and pick list, the
// export, and the report shown.

#include "ReportWindowsFixture.h"
#include "support/PdfText.h"
#include "platform/report/ExportOptions.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include "platform/report/ReportViewer.h"

#include "platform/report/ReportDocument.h"
#include "reports/viewers/frmReportViewer.h"
#include "reports/windows/CardReport.h"
#include "reports/windows/frmCCReport.h"
#include "reports/windows/frmSearchBatch.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

using namespace reportwin;

// Checks the credit-card report from the command texts up to the window driven by mouse and keys.
// The window tests save receipts, queue answers for the message boxes and pick lists, press View,
// then compare the statements sent, the boxes shown and the viewer left open. Answers are queued
// before the action that needs them, because the boxes and lists open and close inside that
// action. A StatementLog is made just before the action too, so that its first text is the
// preparation command. The last two tests send keys through the X server and are skipped off the
// desktop run.
TEST(CardReportCommands, TextsOfTheFourPreparations) {
    const QDate from(2017, 8, 1), to(2017, 8, 31);
    EXPECT_EQ(CardReportCommand(CardReportKind::Daily, from, to, 1, QStringLiteral("VI"), QString()),
              QStringLiteral("BILLING..spCash_ReportCreditCard_Daily '08/01/2017', '08/31/2017', 1, 'VI'"));
    // The quote inside the card is doubled for SQL, its trailing blank is kept, and the date basis
    // 0 is passed on as given.
    EXPECT_EQ(CardReportCommand(CardReportKind::Daily, from, to, 0, QStringLiteral("V'I "), QString()),
              QStringLiteral("BILLING..spCash_ReportCreditCard_Daily '08/01/2017', '08/31/2017', 0, 'V''I '"));
    // A reprint is identified by its batch number alone: the dates and the basis given here do not
    // reach the command.
    EXPECT_EQ(CardReportCommand(CardReportKind::Batch, from, to, 1, QString(), QStringLiteral("0005")),
              QStringLiteral("BILLING..spCash_ReportCreditCard_Batch '0005'"));
    EXPECT_EQ(CardReportCommand(CardReportKind::Preview, from, to, 1, QString(), QString()),
              QStringLiteral("BILLING..spCash_ReportCreditCard_Preview"));
    EXPECT_EQ(CardReportCommand(CardReportKind::Final, from, to, 1, QString(), QString()),
              QStringLiteral("BILLING..spCash_ReportCreditCard_Final"));
    // The run's time goes into the name with each part padded to two digits, so 14:05:09 becomes
    // 14.05.09 and names sort by time.
    EXPECT_EQ(CardExportFile(QStringLiteral("/home/cashier/Documents"), QDateTime(QDate(2017, 8, 31), QTime(14, 5, 9))),
              QStringLiteral("/home/cashier/Documents/ReportCreditCardTrans.2017.08.31.14.05.09.xlsx"));
    // Unlike the command text, the heading values are tidied: the hospital name is put in capitals
    // and the card name loses its outer blanks.
    const auto values = CardReportValues(from, to, 0, QStringLiteral("Drovanel General Hospital"), QStringLiteral("Lipa"),
                                         QStringLiteral(" VISA "));
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values[0].toText(), QStringLiteral("08/01/2017"));
    EXPECT_EQ(values[1].toText(), QStringLiteral("DROVANEL GENERAL HOSPITAL"));
    EXPECT_EQ(values[3].toText(), QString());
    EXPECT_EQ(values[4].toText(), QStringLiteral("08/31/2017"));
    EXPECT_EQ(values[5].toNumber(), 0);
    EXPECT_EQ(values[6].toText(), QStringLiteral("VISA"));
}

// Adds a small set of card receipts to the common report-window fixture, and a count of the rows a
// preparation leaves for the report.
class CardReportWindowTest : public ReportWindowsTest {
protected:
    // Two VISA receipts (1500 on 03/16 and 640 on 03/10), one MASTERCARD receipt of 820.75 on
    // 03/16 that is partly cash, and a cash receipt. The different dates and cards let a test see
    // whether the period and the card filter work.
    void SaveCards() {
        SaveReceipt(QStringLiteral("OR000301"), QStringLiteral("03/16/2026"), 0, 0, 1500, QStringLiteral("1001"), 0,
                    QStringLiteral("O"), QStringLiteral("VISA"));
        SaveReceipt(QStringLiteral("OR000302"), QStringLiteral("03/16/2026"), 100, 0, 820.75, QStringLiteral("1001"), 0,
                    QStringLiteral("O"), QStringLiteral("MASTERCARD"));
        SaveReceipt(QStringLiteral("OR000303"), QStringLiteral("03/10/2026"), 0, 0, 640, QStringLiteral("1001"), 0,
                    QStringLiteral("O"), QStringLiteral("VISA"));
        // Cash only, so it must not turn up in a card report.
        SaveReceipt(QStringLiteral("OR000304"), QStringLiteral("03/16/2026"), 300, 0, 0);
    }
    QString Prepared() {
        // The count comes back as text, so it is compared with text such as "2".
        return Scalar(QStringLiteral("select count(*) from billing..tbCashCardReport"));
    }
};

TEST_F(CardReportWindowTest, DailyRunForOneCardExportsAndShowsTheReport) {
    SaveCards();
    frmCCReport w;
    w.ExportFolder = dir_.filePath(QStringLiteral("Documents"));
    w.show();
    EXPECT_TRUE(w.optDaily->isChecked());
    EXPECT_TRUE(w.optCollection->isChecked());
    EXPECT_TRUE(w.txtPrintDate->text().isEmpty());
    EXPECT_EQ(w.dtpReportDate[0]->date(), QDate(2026, 3, 16));
    // Moving the start back to 03/01 brings the VISA receipt of 03/10 into the period; from 03/16
    // on only one would count.
    w.dtpReportDate[0]->setDate(QDate(2026, 3, 1));

    windows_.then([](QDialog& list) {  // the card pick list: the first of the cards beginning "VI"
        // The key goes to the list's focused child, or to the dialog itself when no child has the
        // focus.
        QTest::keyClick(list.focusWidget() ? list.focusWidget() : &list, Qt::Key_Return);
    });
    w.txtCardID->setFocus();
    QTest::keyClicks(w.txtCardID, QStringLiteral("VI"));
    // Enter looks up the typed beginning of the name. The list opens and closes within this call,
    // so the next lines can read the card chosen.
    QTest::keyClick(w.txtCardID, Qt::Key_Return);
    EXPECT_EQ(w.txtCardID->text(), QStringLiteral("01"));
    EXPECT_EQ(w.txtCardName->text(), QStringLiteral("VISA"));

    boxes_.answer(ui::vbYes);
    db::StatementLog sent;
    w.cmdView->click();
    // The command carries the card's code 01, not the typed VI, and the basis 1 that goes with the
    // collection choice.
    EXPECT_EQ(sent.Texts().value(0),
              QStringLiteral("BILLING..spCash_ReportCreditCard_Daily '03/01/2026', '03/16/2026', 1, '01'"));
    EXPECT_EQ(w.SelectedDate(), QStringLiteral("03/01/2026"));
    // OR000301 and OR000303 count; the MASTERCARD receipt has the right date but the wrong card.
    EXPECT_EQ(Prepared(), QStringLiteral("2"));  // the two VISA receipts of the period
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("Do you want to export the file?"));
    const QString prefix = QStringLiteral("Report was successfully exported to ");
    ASSERT_TRUE(boxes_.shown()[1].prompt.startsWith(prefix));
    // The file name holds the time of the run, which the test cannot know beforehand, so it is
    // taken from the message.
    const QString file = boxes_.shown()[1].prompt.mid(prefix.size());
    EXPECT_TRUE(file.startsWith(w.ExportFolder + QStringLiteral("/ReportCreditCardTrans."))) << file.toStdString();
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_FALSE(w.isVisible());
    // The request window has closed itself, and the modeless viewer stays open on its own.
    const auto viewers = Visible<frmReportViewer>();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers.front()->windowTitle(), QStringLiteral("Credit Card Transactions"));
    EXPECT_TRUE(viewers.front()->CRViewer1->LastError().isEmpty()) << viewers.front()->CRViewer1->LastError().toStdString();
    EXPECT_GE(viewers.front()->CRViewer1->PageCount(), 1);
}

TEST_F(CardReportWindowTest, FinalClosesABatchThatCanBeReprintedFromThePickList) {
    SaveCards();
    {
        // The inner block ends this window's life before the second one is made, so the second has
        // to read the final run from the database.
        frmCCReport w;
        w.optFinal->setChecked(true);
        boxes_.answer(ui::vbNo);
        db::StatementLog sent;
        w.cmdView->click();
        EXPECT_EQ(sent.Texts().value(0), QStringLiteral("BILLING..spCash_ReportCreditCard_Final"));
        EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Do you want to export the file?")});
        EXPECT_EQ(Visible<frmReportViewer>().size(), 1u);  // declined export, the report still shows
    }
    // The database also holds card receipts other than those saved here, so the expected number is
    // counted, not written down. isnull is needed because a null Status compared with 'C' is
    // neither true nor false, and the row would drop out.
    const QString cardReceipts = Scalar(QStringLiteral(
        "select count(*) from billing..tbCashORMaster where CardAmount <> 0 and isnull(Status, '') <> 'C'"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCardBatchLine where Batch = '0001'")),
              cardReceipts);

    frmCCReport w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_FALSE(w.txtPrintDate->text().isEmpty());  // the final run's time
    std::vector<QString> listed;
    // The handler notes the batch number of each row, in column 1, before choosing. The cast
    // relies on the next dialog being the batch list. The vector it fills is declared outside, as
    // it is read after the list has closed.
    windows_.then([&](QDialog& d) {
        auto& list = static_cast<frmSearchBatch&>(d);
        for (int i = 0; i < list.lvwList->topLevelItemCount(); ++i) listed.push_back(list.lvwList->topLevelItem(i)->text(1));
        list.cmdSelect->click();
    });
    w.txtBatch->setFocus();
    // 9 is not a batch on file, so leaving the box opens the pick list instead of accepting the
    // text.
    QTest::keyClicks(w.txtBatch, QStringLiteral("9"));
    QTest::keyClick(w.txtBatch, Qt::Key_Tab);
    EXPECT_EQ(windows_.opened(), std::vector<QString>{QStringLiteral("Search Listing")});
    EXPECT_EQ(listed, std::vector<QString>{QStringLiteral("0001")});
    EXPECT_EQ(w.txtBatch->text(), QStringLiteral("0001"));
    EXPECT_FALSE(w.txtReportDate->text().isEmpty());
    // Picking a batch also selects the reprint, so View needs no further choice.
    EXPECT_TRUE(w.optBatch->isChecked());

    boxes_.clear();
    boxes_.answer(ui::vbNo);
    db::StatementLog sent;
    w.cmdView->click();
    EXPECT_EQ(sent.Texts().value(0), QStringLiteral("BILLING..spCash_ReportCreditCard_Batch '0001'"));
    // The reprint prepares as many rows as the final run closed.
    EXPECT_EQ(Prepared(), cardReceipts);
}

// A batch is headed by its number and the collection dates of its sales, not by the date boxes:
// the final run made on 03/16 with the boxes on that day closes the sales of 03/10 (OR000303)
// and 03/16 (OR000301, OR000302), the demo's card sales being closed in an earlier batch. A
// period's run keeps its period.
TEST_F(CardReportWindowTest, ABatchIsHeadedByTheDaysOfItsSales) {
    SaveCards();
    // Closes the other card receipts in batch 0000, so the final run takes only those saved here
    // and becomes batch 0001. The pattern spares OR000300 to OR000309.
    session::Current().Db.Execute(QStringLiteral("insert into billing..tbCashCardBatchLine (Batch, RefNum) select '0000', RefNum "
                                                 "from billing..tbCashORMaster where CardAmount <> 0 and RefNum not like 'OR00030%'"));
    // Exports the current report and returns its whole text, not just the heading. simplified()
    // turns line breaks and runs of blanks into single blanks, so a phrase is found even where the
    // page breaks it. Each call overwrites the same file, so it must be read before the next run.
    const auto heading = [this] {
        const QString pdf = dir_.filePath(QStringLiteral("card.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf).simplified();
    };
    {
        frmCCReport w;
        w.optFinal->setChecked(true);
        boxes_.answer(ui::vbNo);
        w.cmdView->click();
        const QString text = heading();
        // The first and last sale dates make the range, though the date boxes were left on 03/16.
        EXPECT_TRUE(text.contains(QStringLiteral("Batch 0001: sales collected 03/10/2026 to 03/16/2026"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Period:"))) << text.toStdString();
    }
    // A new window starts on the daily run, so the receipts already closed in a batch are now
    // headed by the period in the boxes.
    frmCCReport w;
    w.dtpReportDate[0]->setDate(QDate(2026, 3, 1));
    boxes_.clear();
    boxes_.answer(ui::vbNo);
    w.cmdView->click();
    const QString text = heading();
    EXPECT_TRUE(text.contains(QStringLiteral("Period: 03/01/2026 to 03/16/2026 by collection date"))) << text.toStdString();
}

// With no batch on file there is nothing to list, so a typed number brings a message in place of
// the pick list, and the focus returns to the box for another try.
TEST_F(CardReportWindowTest, EmptyBatchTableKeepsTheFocusInTheBatchBox) {
    frmCCReport w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.txtBatch->setFocus();
    QTest::keyClicks(w.txtBatch, QStringLiteral("0005"));
    QTest::keyClick(w.txtBatch, Qt::Key_Tab);
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Item does not exists.")});
    EXPECT_TRUE(w.txtBatch->hasFocus());
}

TEST_F(CardReportWindowTest, FailedExportIsReportedWithoutSuccessAndTheReportStillShows) {
    SaveCards();
    QFile blocker(dir_.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    frmCCReport w;
    // A folder cannot be made beneath a plain file, whatever the user's rights, so the export is
    // bound to fail.
    w.ExportFolder = blocker.fileName() + QStringLiteral("/Documents");  // under a file: cannot be written
    boxes_.answer(ui::vbYes);
    w.cmdView->click();
    // The question comes first, then the error; a third box would mean that success was announced
    // as well.
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[1].style & ui::vbCritical, ui::vbCritical);
    for (const QString& p : boxes_.prompts()) EXPECT_FALSE(p.startsWith(QStringLiteral("Report was successfully")));
    EXPECT_EQ(Visible<frmReportViewer>().size(), 1u);
}

TEST_F(CardReportWindowTest, FailingPreparationIsShownAndTheWindowStays) {
    frmCCReport w;
    w.show();
    // The copy shares its connection with the session: closing it here makes the window's own
    // statement fail.
    db::Connection shared = session::Current().Db;
    shared.Close();
    w.cmdView->click();
    // One box only: the preparation fails before the export question is reached, and no viewer
    // opens.
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Visible<frmReportViewer>().empty());
}

// The period's date boxes take typed digits however the focus reaches them: Enter or Tab from
// the date basis, or a click on the box's text. "03012026" types March 1, 2026 into the
// from-date, "03152026" March 15, 2026 into the to-date, and Enter goes on to the card box.
// (A click left the cursor inside the month, where no digit fits, and only the arrow keys
// changed the date.)
TEST_F(CardReportWindowTest, TheDateBoxesTakeTypedDigits) {
    enum class Way { Enter, Tab, Click };
    for (const Way way : {Way::Enter, Way::Tab, Way::Click}) {
        // A failure names the way by its number: 0 for Enter, 1 for Tab, 2 for a click.
        SCOPED_TRACE(int(way));
        frmCCReport w;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Moves the focus to the box in the way under test. A click goes straight to the box and
        // ignores the starting widget; the keys are pressed on that widget and rely on the
        // window's own focus order.
        auto reach = [&](QWidget* from, QDateEdit* box) {
            if (way == Way::Click) {
                // On the month's second digit, as a cashier clicks into the text.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->fontMetrics().horizontalAdvance(QStringLiteral("0")) + 5,
                                                                   box->height() / 2));
            } else {
                from->setFocus();
                QTest::keyClick(from, way == Way::Enter ? Qt::Key_Return : Qt::Key_Tab);
            }
            // Lets events queued by the focus change run before digits are typed.
            QApplication::processEvents();
        };
        reach(w.optCollection, w.dtpReportDate[0]);
        // An assertion, not an expectation: the keys that follow go to the focused widget, and
        // with another one focused they would prove nothing.
        ASSERT_EQ(QApplication::focusWidget(), w.dtpReportDate[0]);
        // The eight digits fill month, day and year in turn, so the box must start at the month
        // and move on by itself after 03 and after 01.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("03012026"));
        EXPECT_EQ(w.dtpReportDate[0]->date(), QDate(2026, 3, 1));
        reach(w.dtpReportDate[0], w.dtpReportDate[1]);
        ASSERT_EQ(QApplication::focusWidget(), w.dtpReportDate[1]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("03152026"));
        EXPECT_EQ(w.dtpReportDate[1]->date(), QDate(2026, 3, 15));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), w.txtCardID);
        // Closes this window before the next pass opens and activates its own.
        w.reject();
    }
}

// By keys: "..." (Space on it) opens the batch list; Enter in its search box picks the marked
// batch, which selects Reprint Batch with the batch and its date (it left Daily Report selected,
// so View printed the day's report); View (Alt+V) then reprints that batch.
TEST_F(CardReportWindowTest, ABatchPickedThroughTheListByKeysIsReprinted) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    SaveCards();
    // Makes batch 0001 by the procedure itself, so no window or export question comes before the
    // steps under test.
    session::Current().Db.Execute(QStringLiteral("BILLING..spCash_ReportCreditCard_Final"));
    frmCCReport w;
    ASSERT_TRUE(support::ShowActive(w));
    w.cmdBatch->setFocus();
    // Registered before the keys are played, because the list opens in the middle of the outer
    // script and needs its own keys while it is up.
    windows_.On(QStringLiteral("frmSearchBatch"), [](QWidget* d) {
        auto* list = static_cast<frmSearchBatch*>(d);
        list->txtSearchStr1->setFocus();
        support::XKeys keys;
        // Each until waits for its condition before the next key is sent, so Return cannot arrive
        // before the search box has the keyboard.
        keys.until("the search box has the keyboard", [list] { return list->txtSearchStr1->hasFocus(); })
            .key("Return")
            .until("the list closed", [list] { return !list->isVisible(); });
        EXPECT_EQ(keys.Play(), QString());
    });
    boxes_.answer(ui::vbNo);  // the export
    db::StatementLog sent;
    support::XKeys keys;
    // Alt+V waits for both the batch text and the radio button; sent earlier, it could reach the
    // list or view the daily report. Play returns an empty text when each step was met.
    keys.until("\"...\" has the keyboard", [&w] { return w.cmdBatch->hasFocus(); })
        .key("space")
        .until("the batch picked", [&w] { return w.txtBatch->text() == QLatin1String("0001"); })
        .until("Reprint Batch selected", [&w] { return w.optBatch->isChecked(); })
        .key("alt+v")
        .until("the report viewed", [&w] { return !w.isVisible(); });
    EXPECT_EQ(keys.Play(), QString());
    EXPECT_EQ(windows_.Count(QStringLiteral("Search Listing")), 1);
    EXPECT_FALSE(w.txtReportDate->text().isEmpty());
    // The log began after the final run above, so the reprint must be the only preparation in it.
    EXPECT_EQ(StartingWith(sent, QStringLiteral("BILLING..spCash_ReportCreditCard")),
              QStringList{QStringLiteral("BILLING..spCash_ReportCreditCard_Batch '0001'")});
}

// No batch on file and nothing typed in the batch box: New Batch (Final) by Alt+F and View by
// Alt+V are reached at the first press, with no message (each said "Item does not exists." and
// left the focus in the box, again and again).
TEST_F(CardReportWindowTest, AnEmptyBatchBoxIsLeftByKeysWithNoBatchOnFile) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmCCReport w;
    ASSERT_TRUE(support::ShowActive(w));
    w.txtBatch->setFocus();
    boxes_.answer(ui::vbNo);  // the export
    db::StatementLog sent;
    support::XKeys keys;
    // Alt+F has to take the focus out of the empty box. A look-up there would bring a message and
    // hold the focus, and the wait for the final choice would not be met.
    keys.until("the batch box has the keyboard", [&w] { return w.txtBatch->hasFocus(); })
        .key("alt+f")
        .until("New Batch (Final) chosen", [&w] { return w.optFinal->isChecked(); })
        .key("alt+v")
        .until("the report viewed", [&w] { return !w.isVisible(); });
    EXPECT_EQ(keys.Play(), QString());
    // The export question is the only box, which shows that the empty batch box raised no message
    // on the way.
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Do you want to export the file?")});
    EXPECT_EQ(StartingWith(sent, QStringLiteral("BILLING..spCash_ReportCreditCard")),
              QStringList{QStringLiteral("BILLING..spCash_ReportCreditCard_Final")});
}
