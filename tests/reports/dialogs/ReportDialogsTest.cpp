// The report parameter dialogs on the demo database: their opening state, site layouts and
// shift lists, the collector check, and their results after View and after Cancel.

#include "platform/db/DbError.h"
#include "support/AccessKeys.h"
#include "support/DemoDatabase.h"
#include "session/Session.h"

#include "platform/ui/MsgBox.h"
#include "reports/dialogs/frmReportDate.h"
#include "reports/dialogs/frmReportDateRangeShift.h"
#include "reports/dialogs/frmReportDateShift.h"
#include "reports/dialogs/frmReportRangeORShift.h"
#include "reports/dialogs/frmSelectPeriod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

namespace {

using support::DemoDatabaseTest;

using namespace reportdialogs;

// Gives each test a demo database, a set of report inputs and a recorder for message boxes. The
// dialogs leave their outcome in a static Result() that outlives them, so a test can read it after
// closing one dialog and see what a later Cancel empties and what it keeps.
class ReportDialogsTest : public DemoDatabaseTest {
protected:
    // The base class goes first, because the connection taken from the session below has to be
    // there already.
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        in_.site.SiteCode = QStringLiteral("DEMO");
        in_.CollectionDate = QDate(2024, 3, 15);
        // The server's clock is deliberately on another day than the collection date, so a dialog
        // that opens on the wrong one of the two is noticed.
        in_.ServerDate = QDateTime(QDate(2024, 3, 31), QTime(10, 0));
        in_.EmployeeCode = QStringLiteral("1001");
        in_.CashierName = QStringLiteral("Maria S. Dela Cruz");
        in_.ShiftNum = QStringLiteral("2");
        in_.Connection = session::Current().Db;
        // Stands in for the employee look-up. Its answer repeats the trimmed ID, so a test can
        // tell that a name in the dialog came through this function and for which ID.
        in_.EmployeeNameOf = [](const QString& id) { return QStringLiteral("Name of ") + id.trimmed(); };
    }
    // Returns a copy, so one test can open dialogs for several sites while in_ stays at DEMO.
    ReportInputs At(const char* site) const {
        ReportInputs in = in_;
        in.site.SiteCode = QLatin1String(site);
        return in;
    }
    static QStringList Entries(QComboBox* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
        return out;
    }
    ReportInputs in_;
    // Records the message boxes raised during a test. The list grows until clear() is called, so
    // the counts in the tests are running totals.
    ui::ScriptedBoxes boxes_;
};

// The functions tested here work on plain rows and texts, so no fixture and no database are
// needed.
TEST(ShiftListTest, AShiftOverMidnightIsSplitOnlyWhereTheRuleSaysSo) {
    // Each row holds number, name, start hour and end hour. The three cases are an end after the
    // start (6 to 14), an end before it (22 to 6) and an end equal to it (8 to 8).
    const std::vector<ShiftRow> rows = {{"1", "6:00 AM - 2:00 PM", 6, 14}, {"3", "10:00 PM - 6:00 AM", 22, 6}, {"4", "ALL DAY", 8, 8}};
    EXPECT_EQ(ShiftEntries(rows, false),
              (std::vector<ShiftEntry>{{"6:00 AM - 2:00 PM", "1"}, {"10:00 PM - 6:00 AM", "3"}, {"ALL DAY", "4"}}));
    // With the rule on, a shift whose end hour is not later than its start hour becomes two
    // entries, coded P and A in place of its own number. Equal hours count as passing midnight, so
    // ALL DAY is split too, and the codes P and A then occur twice in the list.
    EXPECT_EQ(ShiftEntries(rows, true),
              (std::vector<ShiftEntry>{{"6:00 AM - 2:00 PM", "1"},
                                       {"10:00 PM - 6:00 AM (PM)", "P"},
                                       {"10:00 PM - 6:00 AM (AM)", "A"},
                                       {"ALL DAY (PM)", "P"},
                                       {"ALL DAY (AM)", "A"}}));
    EXPECT_EQ(ShiftListStatement(), QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"));
    EXPECT_EQ(CollectorCheckStatement(QStringLiteral("1001")), QStringLiteral("BILLING..spCash_CollectorValidate '1001'"));
    // The apostrophe is doubled to stay inside the SQL text, while the trailing blank is kept: the
    // statement does not trim its argument.
    EXPECT_EQ(CollectorCheckStatement(QStringLiteral("O'BRIEN ")), QStringLiteral("BILLING..spCash_CollectorValidate 'O''BRIEN '"));
}

TEST_F(ReportDialogsTest, DateShiftDialogOpensWithTheShiftsDefaultsAndTheSitesLayout) {
    // For DEMO the night shift stays one entry, and the parts that only some sites or commands use
    // start out hidden.
    frmReportDateShift demo(in_);
    EXPECT_EQ(demo.windowTitle(), QStringLiteral("Report Date and Shift"));
    EXPECT_EQ(demo.dtpReportDate->date(), QDate(2024, 3, 15));
    EXPECT_EQ(demo.dtpMonthEnd->date(), QDate(2024, 3, 15));
    EXPECT_EQ(demo.txtCollectorID->text(), QStringLiteral("1001"));
    EXPECT_EQ(demo.txtCollectorName->text(), QStringLiteral("Maria S. Dela Cruz"));
    EXPECT_TRUE(demo.optReportOption[1]->isChecked());
    EXPECT_TRUE(demo.optShift[0]->isChecked());
    EXPECT_EQ(Entries(demo.cmbShift), (QStringList{"6:00 AM - 2:00 PM", "2:00 PM - 10:00 PM", "10:00 PM - 6:00 AM"}));
    EXPECT_EQ(demo.cmbShift->currentIndex(), 0);
    // The first shift is selected, but the list stays disabled as long as the first shift option
    // is checked.
    EXPECT_FALSE(demo.cmbShift->isEnabled());
    EXPECT_FALSE(demo.chkCard->isChecked());
    // These dialogs are never shown, so isVisible() would be false for every widget in them.
    // isHidden() tells whether the widget itself was hidden.
    EXPECT_TRUE(demo.chkCard->isHidden());
    EXPECT_TRUE(demo.chkWithOD->isHidden());
    EXPECT_TRUE(demo.dtpEndDate->isHidden());
    EXPECT_TRUE(demo.fraMonth->isHidden());

    frmReportDateShift yut(At("YUT"));
    EXPECT_TRUE(yut.chkCard->isChecked());  // hidden until a command shows it, but ticked
    // The two day shifts are skipped; only the shift from 22 to 6 is split at this site.
    EXPECT_EQ(Entries(yut.cmbShift).mid(2), (QStringList{"10:00 PM - 6:00 AM (PM)", "10:00 PM - 6:00 AM (AM)"}));
    // The codes stand in the order of the list entries, so the position chosen in the list also
    // finds the code: position 2 is P, position 3 is A.
    EXPECT_EQ(yut.ShiftCodes(), (std::vector<QString>{"1", "2", "P", "A"}));

    frmReportDateShift solvit(At("SOLVIT"));
    EXPECT_FALSE(solvit.fraMonth->isHidden());
}

// The three blocks cover a full set of entries, the two "All" choices, and a Cancel that follows a
// View. Each block closes its dialogs before the next begins, and the last one relies on values
// its own first dialog left behind.
TEST_F(ReportDialogsTest, DateShiftDialogResultsAfterViewAndAfterCancel) {
    {
        frmReportDateShift d(At("SOLVIT"));
        // Typed key by key, so the box can drop the letter and 12.5 remains. The next box is
        // filled by setText() without key presses, which lets a malformed number get as far as the
        // conversion.
        QTest::keyClicks(d.txtWeek[0], QStringLiteral("12a.5"));  // letters are dropped
        d.txtWeek[1]->setText(QStringLiteral("1.2.3"));            // no number: 0
        // click() is used rather than setChecked() so that the dialog reacts as it does to a user,
        // here by enabling the shift list.
        d.optShift[1]->click();
        EXPECT_TRUE(d.cmbShift->isEnabled());
        d.cmbShift->setCurrentIndex(1);
        d.txtCollectorID->setText(QStringLiteral("  2001 "));
        d.chkDetail->setChecked(true);
        d.cmdView->click();
        const auto& r = frmReportDateShift::Result();
        EXPECT_EQ(r.SelectedDate, QStringLiteral("03/15/2024"));
        EXPECT_EQ(r.EndDate, QStringLiteral("03/15/2024"));
        // The blanks typed around the collector are gone from the result.
        EXPECT_EQ(r.SelectedCollector, QStringLiteral("2001"));
        // List position 1 yields both the code 2 and the name shown for it.
        EXPECT_EQ(r.Shift, QStringLiteral("2"));
        EXPECT_EQ(r.ShiftName, QStringLiteral("2:00 PM - 10:00 PM"));
        EXPECT_TRUE(r.Detailed);
        EXPECT_FALSE(r.Card);
        EXPECT_DOUBLE_EQ(r.Week1, 12.5);
        EXPECT_DOUBLE_EQ(r.Week2, 0);
        // Unlike Week1 and Week2, which are amounts, these two fields hold the captions of the
        // weeks.
        EXPECT_EQ(r.Week5, QStringLiteral("1st Week"));
        EXPECT_EQ(r.Week9, QStringLiteral("5th Week"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    {
        // "All Encoders" and "All Shifts": empty collector and shift whatever the boxes show.
        frmReportDateShift d(in_);
        // The shift option needs no click, because "All Shifts" is checked when the dialog opens.
        // The list still has its first entry selected, yet the result must not carry it.
        d.optReportOption[0]->click();
        EXPECT_FALSE(d.txtCollectorID->isEnabled());
        d.cmdView->click();
        EXPECT_TRUE(frmReportDateShift::Result().SelectedCollector.isEmpty());
        EXPECT_TRUE(frmReportDateShift::Result().Shift.isEmpty());
        EXPECT_TRUE(frmReportDateShift::Result().ShiftName.isEmpty());
    }
    {
        // View first fills the result, so the Cancel of the second dialog has something to empty
        // or to keep.
        frmReportDateShift d(in_);
        d.txtCollectorID->setText(QStringLiteral("2001"));
        d.cmdView->click();
        frmReportDateShift again(in_);
        again.cmdCancel->click();
        // An empty date is how a cancelled dialog shows in the result; the collector alone would
        // not tell, since it survives from the earlier View.
        EXPECT_TRUE(frmReportDateShift::Result().SelectedDate.isEmpty());
        EXPECT_EQ(frmReportDateShift::Result().SelectedCollector, QStringLiteral("2001"));  // kept
        EXPECT_EQ(again.result(), QDialog::Rejected);
    }
}

// A database failure in the collector's name look-up is shown in the error box; the dialog
// stays with the focus in the collector box.
TEST_F(ReportDialogsTest, ADatabaseFailureOfTheNameLookUpIsShownAndTheDialogStays) {
    // The return type is written out because a body that only throws would be deduced as void and
    // would not fit a function that returns a QString. It is set before the dialog is built from
    // in_.
    in_.EmployeeNameOf = [](const QString&) -> QString {
        throw db::DbError(-2147467259, QStringLiteral("Microsoft OLE DB Provider for SQL Server"),
                          QStringLiteral("General network error."));
    };
    frmReportDate d(in_);
    d.show();
    d.txtCollectorID->setFocus();
    // 2001 is a collector on file in the demo database, so the check lets it pass and the failing
    // look-up is reached.
    d.txtCollectorID->setText(QStringLiteral("2001"));
    d.cmdView->click();
    // Stops the test here if no box was raised, since the next line reads the first one.
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(boxes_.shown()[0].prompt.contains(QStringLiteral("General network error."))) << boxes_.shown()[0].prompt.toStdString();
    EXPECT_TRUE(d.isVisible());
    // The dialog's own focusWidget() remembers the box even when the window is not the active one,
    // so this test need not wait for activation.
    EXPECT_EQ(d.focusWidget(), d.txtCollectorID);
}

TEST_F(ReportDialogsTest, TheCollectorCheckRefusesAnUnknownCollectorAndNamesAKnownOne) {
    frmReportDate d(in_);
    d.show();
    d.activateWindow();
    // The Tab keys below are sent to the application's focus widget, which exists only while a
    // window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.txtCollectorID->setFocus();
    // Selects the preset 1001 so that the typed digits replace it instead of being added to it.
    QTest::keyClick(d.txtCollectorID, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d.txtCollectorID, QStringLiteral("9999"));
    EXPECT_TRUE(d.txtCollectorName->text().isEmpty());  // a change empties the name
    // Each Tab out of the box is refused with the message, the focus kept in the box.
    for (int i = 1; i <= 2; ++i) {
        // The second round shows that a refusal leaves the check armed: after i tries there are
        // exactly i equal messages.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(boxes_.prompts(), QStringList(i, QStringLiteral("Collector not found on file.")));
        EXPECT_EQ(QApplication::focusWidget(), d.txtCollectorID);
    }
    boxes_.clear();
    d.cmdView->click();  // the check runs first and refuses
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("Collector not found on file."));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), d.txtCollectorID);

    // A known collector passes: the count of boxes stays at 1, View fills in the name and the
    // dialog closes.
    d.txtCollectorID->setText(QStringLiteral("2001"));
    d.cmdView->click();
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(d.txtCollectorName->text(), QStringLiteral("Name of 2001"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(frmReportDate::Result().SelectedCollector, QStringLiteral("2001"));

    // An empty box is not checked here; the month-and-collector picker checks it too.
    frmReportDate empty(in_);
    empty.show();
    empty.txtCollectorID->setFocus();
    empty.txtCollectorID->clear();
    empty.cmdView->click();
    // Still the one box from before, so leaving the collector empty raised none and the dialog
    // went on to an empty result.
    EXPECT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(frmReportDate::Result().SelectedCollector.isEmpty());

    frmSelectPeriod month(frmSelectPeriod::Kind::MonthCollector, in_);
    month.show();
    month.txtCollectorID->setFocus();
    month.txtCollectorID->clear();
    month.cmdView->click();
    // The second box comes from this picker, which refuses an empty collector and stays open until
    // 1001 is entered.
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_TRUE(month.isVisible());
    month.txtCollectorID->setText(QStringLiteral("1001"));
    month.cmdView->click();
    EXPECT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(frmSelectPeriod::Result(frmSelectPeriod::Kind::MonthCollector).SelectedCollector, QStringLiteral("1001"));
}

TEST_F(ReportDialogsTest, ReportDateDialogOptionsSiteLayoutAndEndTime) {
    frmReportDate demo(in_);
    // The session's collection date (the server's clock is on another day), as the other
    // report dialogs open.
    EXPECT_EQ(demo.dtpReportDate->date(), in_.CollectionDate);
    // Guards the check above it: if both dates fell on the same day, that check could not tell
    // which one the dialog uses.
    EXPECT_NE(in_.CollectionDate, in_.ServerDate.date());
    EXPECT_TRUE(demo.dtpEndDate->isHidden());
    EXPECT_FALSE(demo.cmbShift->isEnabled());
    // The third option picks by shift: it enables the shift list and disables the collector box.
    // The collector therefore comes back empty below, although the dialog was opened with 1001.
    demo.optReportOption[2]->click();
    EXPECT_TRUE(demo.cmbShift->isEnabled());
    EXPECT_FALSE(demo.txtCollectorID->isEnabled());
    // Position 2 is the night shift, which is not split for DEMO and so keeps its code 3.
    demo.cmbShift->setCurrentIndex(2);
    demo.cmdView->click();
    auto r = frmReportDate::Result();
    EXPECT_EQ(r.SelectedDate, in_.CollectionDate.toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(r.Shift, QStringLiteral("3"));
    EXPECT_EQ(r.ShiftName, QStringLiteral("10:00 PM - 6:00 AM"));
    EXPECT_TRUE(r.SelectedCollector.isEmpty());
    // Where the site has no box for an end time, the end of the day is returned.
    EXPECT_EQ(r.EndTime, QStringLiteral("23:59:59.99"));

    // This site's layout shows the end date and time, and the time entered is returned as hours
    // and minutes. The options are left as they open, so the preset collector 1001 is returned
    // too.
    frmReportDate wentaf(At("WENTAF"));
    EXPECT_FALSE(wentaf.dtpEndDate->isHidden());
    EXPECT_FALSE(wentaf.dtpEndTime->isHidden());
    EXPECT_FALSE(wentaf.Label2->isHidden());
    wentaf.dtpEndTime->setTime(QTime(20, 5));
    wentaf.cmdView->click();
    EXPECT_EQ(frmReportDate::Result().EndTime, QStringLiteral("20:05"));
    EXPECT_EQ(frmReportDate::Result().SelectedCollector, QStringLiteral("1001"));

    frmReportDate cancel(in_);
    cancel.cmdCancel->click();
    EXPECT_TRUE(frmReportDate::Result().SelectedDate.isEmpty());
    // The time is the one left by the dialog before, which shows that Cancel empties the date but
    // does not reset the end time.
    EXPECT_EQ(frmReportDate::Result().EndTime, QStringLiteral("20:05"));
}

TEST_F(ReportDialogsTest, OrRangeDialogCancelEmptiesTheBoundsAndTheCollector) {
    frmReportRangeORShift d(in_);
    // Three bounds have a valid form, with a closing V for the VAT numbers and without it for the
    // others, so only the fourth can be the cause of the refusal.
    d.txtStartORVat->setText(QStringLiteral("OR01234V"));
    d.txtEndORVat->setText(QStringLiteral("OR01240V"));
    d.txtStartORNonVat->setText(QStringLiteral("OR00056"));
    d.txtEndORNonVat->setText(QStringLiteral("any text"));
    d.optShift[1]->click();
    // A bound that is no receipt number is refused and the dialog stays.
    d.cmdView->click();
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Please check the OR format.")});
    EXPECT_TRUE(d.txtEndORNonVat->hasFocus() || !d.isVisible());
    // The result is still 0, so View has not accepted the dialog.
    EXPECT_EQ(d.result(), 0);
    // Neither leading zeros nor a fixed count of digits is required: OR70 passes as OR00056 does.
    d.txtEndORNonVat->setText(QStringLiteral("OR70"));
    d.cmdView->click();
    auto r = frmReportRangeORShift::Result();
    EXPECT_EQ(r.SelectedEndORNonVat, QStringLiteral("OR70"));
    EXPECT_EQ(r.SelectedCollector, QStringLiteral("1001"));
    EXPECT_EQ(r.Shift, QStringLiteral("1"));

    frmReportRangeORShift c(in_);
    c.cmdCancel->click();
    // Result() is read anew into r, which is a copy and would otherwise still show the values of
    // the View. The shift keeps its 1 while the bounds and the collector are emptied.
    r = frmReportRangeORShift::Result();
    EXPECT_TRUE(r.SelectedStartORVat.isEmpty() && r.SelectedEndORVat.isEmpty() && r.SelectedStartORNonVat.isEmpty()
                && r.SelectedEndORNonVat.isEmpty() && r.SelectedCollector.isEmpty());
    EXPECT_EQ(r.Shift, QStringLiteral("1"));
}

// A range typed without "OR" (the boxes selected whole, the numbers typed over them) is
// refused as any bound of the wrong form is, the focus on that bound and the dialog open; with
// the prefix the same numbers are taken.
TEST_F(ReportDialogsTest, OrRangeDialogRefusesABoundTypedWithoutItsPrefix) {
    frmReportRangeORShift d(in_);
    // All four bounds start out valid, so each refusal below comes from the two numbers that are
    // typed over.
    d.txtStartORVat->setText(QStringLiteral("OR01234V"));
    d.txtEndORVat->setText(QStringLiteral("OR01240V"));
    d.txtStartORNonVat->setText(QStringLiteral("OR00056"));
    d.txtEndORNonVat->setText(QStringLiteral("OR00056"));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Enters a range by keys alone: select all and type over the first box, Return to move on to
    // the second, the same there, then Alt+V for View. A click made by an access key finishes only
    // after a short delay, so the helper waits for it before the test looks at the dialog.
    const auto typeRange = [&d](const QString& first, const QString& last) {
        d.txtStartORNonVat->setFocus();
        QTest::keyClick(d.txtStartORNonVat, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.txtStartORNonVat, first);
        QTest::keyClick(d.txtStartORNonVat, Qt::Key_Return);
        EXPECT_TRUE(d.txtEndORNonVat->hasFocus());
        QTest::keyClick(d.txtEndORNonVat, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.txtEndORNonVat, last);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    };
    typeRange(QStringLiteral("900003"), QStringLiteral("900008"));
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Please check the OR format.")});
    EXPECT_TRUE(d.isVisible());
    // Both bounds lack the prefix, but only one message appears and the focus goes to the first,
    // so the check stops at the first bound it refuses.
    EXPECT_TRUE(d.txtStartORNonVat->hasFocus());
    boxes_.clear();
    // With the start corrected, the same check gets as far as the end and puts the focus there.
    typeRange(QStringLiteral("OR900003"), QStringLiteral("900008"));
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Please check the OR format.")});
    EXPECT_TRUE(d.txtEndORNonVat->hasFocus());
    boxes_.clear();
    typeRange(QStringLiteral("OR900003"), QStringLiteral("OR900008"));
    // The dialog has closed without a message, and the result keeps the prefix as typed.
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(frmReportRangeORShift::Result().SelectedStartORNonVat, QStringLiteral("OR900003"));
    EXPECT_EQ(frmReportRangeORShift::Result().SelectedEndORNonVat, QStringLiteral("OR900008"));
}

TEST_F(ReportDialogsTest, DateRangeDialogPreselectsTheCashiersShift) {
    struct Case {
        const char* shiftNum;
        int selected;
    };
    // Only the shift 2 names an entry of the list, the one at position 1. A blank, a letter, a
    // number past the last shift and 0 all leave the list without a selection, which is -1.
    for (const Case& c : {Case{"2", 1}, Case{"", -1}, Case{"X", -1}, Case{"7", -1}, Case{"0", -1}}) {
        ReportInputs in = in_;
        in.ShiftNum = QLatin1String(c.shiftNum);
        frmReportDateRangeShift d(in);
        EXPECT_EQ(d.cmbShift->currentIndex(), c.selected) << c.shiftNum;
        EXPECT_TRUE(d.optReportOption[0]->isChecked());
        // Choosing by shift does not select an entry by itself, so without a preselection the
        // shift in the result stays empty.
        d.optShift[1]->click();
        d.dtpReportDate[0]->setDate(QDate(2024, 3, 31));  // an end before the start is kept
        d.cmdView->click();
        const auto& r = frmReportDateRangeShift::Result();
        EXPECT_EQ(r.StartDate, QStringLiteral("03/31/2024"));
        // The end is the collection date the dialog opened with. It is neither moved nor swapped
        // when the start is set to a later day.
        EXPECT_EQ(r.EndDate, QStringLiteral("03/15/2024"));
        EXPECT_EQ(r.Shift, c.selected < 0 ? QString() : QStringLiteral("2"));
        EXPECT_TRUE(r.SelectedCollector.isEmpty());
    }
    frmReportDateRangeShift c(in_);
    c.cmdCancel->click();
    EXPECT_TRUE(frmReportDateRangeShift::Result().StartDate.isEmpty());
    // Left over from the last round of the loop: Cancel empties the start date and keeps the end
    // date.
    EXPECT_EQ(frmReportDateRangeShift::Result().EndDate, QStringLiteral("03/15/2024"));
}

// The pickers by keys: the 3rd quarter of 2023; February of a leap year; a month's collector
// typed with blanks around it.
TEST_F(ReportDialogsTest, PeriodPickersByKeys) {
    using K = frmSelectPeriod::Kind;
    // Returns whether the window became active instead of asserting it, because gtest's ASSERT
    // macros can be used only in functions that return void.
    const auto show = [](QDialog& d) {
        d.show();
        d.activateWindow();
        return QTest::qWaitForWindowActive(&d);
    };
    const auto view = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    };
    frmSelectPeriod quarter(K::Quarter, in_);
    ASSERT_TRUE(show(quarter));
    quarter.cboQuarter->setFocus();
    // The picker opens on the 1st quarter, since the server date is in March, so two steps down
    // reach the 3rd.
    QTest::keyClick(quarter.cboQuarter, Qt::Key_Down);
    QTest::keyClick(quarter.cboQuarter, Qt::Key_Down);
    QTest::keyClick(quarter.cboQuarter, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), quarter.dtpReportDate);
    // The date box takes the four digits as the year, and together with the quarter this gives 1
    // July to 30 September 2023.
    QTest::keyClicks(quarter.dtpReportDate, QStringLiteral("2023"));
    view();
    EXPECT_FALSE(quarter.isVisible());
    EXPECT_EQ(frmSelectPeriod::Result(K::Quarter).SelectedQuarter, QStringLiteral("3"));
    EXPECT_EQ(frmSelectPeriod::Result(K::Quarter).StartDate, QStringLiteral("07/01/2023"));
    EXPECT_EQ(frmSelectPeriod::Result(K::Quarter).EndDate, QStringLiteral("09/30/2023"));

    frmSelectPeriod month(K::Month, in_);
    ASSERT_TRUE(show(month));
    month.dtpReportDate->setFocus();
    // The digits fill the month first and then the year. The result starts on the first of the
    // month, and 2024 being a leap year, it ends on the 29th.
    QTest::keyClicks(month.dtpReportDate, QStringLiteral("022024"));
    view();
    EXPECT_EQ(frmSelectPeriod::Result(K::Month).SelectedDate, QStringLiteral("02/01/2024"));
    EXPECT_EQ(frmSelectPeriod::Result(K::Month).EndDate, QStringLiteral("02/29/2024"));

    frmSelectPeriod collector(K::MonthCollector, in_);
    ASSERT_TRUE(show(collector));
    collector.txtCollectorID->setFocus();
    QTest::keyClick(collector.txtCollectorID, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(collector.txtCollectorID, QStringLiteral("1001 "));
    view();
    // The trailing blank does not make the collector unknown to the check, and it is trimmed from
    // the result.
    EXPECT_EQ(boxes_.prompts(), QStringList());
    EXPECT_EQ(frmSelectPeriod::Result(K::MonthCollector).SelectedCollector, QStringLiteral("1001"));
}

TEST_F(ReportDialogsTest, PeriodPickersComputeTheirPeriodsAndCancelAsTheirTableSays) {
    using K = frmSelectPeriod::Kind;
    // One row of input and expected output for Compute(). The quarter counts from 0, so 2 stands
    // for the 3rd, July to September; the kinds without a quarter pass 0. An empty expected text
    // means that the kind leaves that field empty.
    struct Case {
        K kind;
        QDate date;
        int quarter;
        const char *selected, *start, *end, *q;
    };
    const Case cases[] = {
        {K::Date, {2024, 3, 15}, 0, "03/15/2024", "", "", ""},
        {K::Quarter, {2023, 1, 1}, 2, "", "07/01/2023", "09/30/2023", "3"},
        {K::Year, {2023, 6, 1}, 0, "2023", "01/01/2023", "12/31/2023", ""},
        {K::Month, {2024, 2, 10}, 0, "02/01/2024", "02/01/2024", "02/29/2024", ""},
        {K::Month, {2023, 4, 30}, 0, "04/01/2023", "04/01/2023", "04/30/2023", ""},
        {K::MonthCollector, {2024, 2, 10}, 0, "02/01/2024", "", "", ""},
    };
    for (const Case& c : cases) {
        // Compute() needs no open dialog, so the date rules are tested apart from the widgets. A
        // month is widened from whatever day was picked: 10 February 2024 gives the 1st to the
        // 29th, and 30 April 2023 gives the 1st to the 30th.
        const auto r = frmSelectPeriod::Compute(c.kind, c.date, {}, c.quarter, QString());
        EXPECT_EQ(r.SelectedDate, QLatin1String(c.selected));
        EXPECT_EQ(r.StartDate, QLatin1String(c.start));
        EXPECT_EQ(r.EndDate, QLatin1String(c.end));
        EXPECT_EQ(r.SelectedQuarter, QLatin1String(c.q));
    }
    EXPECT_EQ(frmSelectPeriod::Compute(K::MonthCollector, QDate(2024, 2, 10), {}, 0, QStringLiteral(" 1001 ")).SelectedCollector,
              QStringLiteral("1001"));
    // The quarter that holds the server date (31 March at 10:00) is preselected.
    frmSelectPeriod quarter(K::Quarter, in_);
    EXPECT_EQ(quarter.windowTitle(), QStringLiteral("Select Quarter"));
    EXPECT_EQ(quarter.cboQuarter->currentText(), QStringLiteral("1st"));
    // View without any change returns the preselected quarter, which ends on 31 March.
    quarter.cmdView->click();
    EXPECT_EQ(frmSelectPeriod::Result(K::Quarter).EndDate, QStringLiteral("03/31/2024"));

    // Month: Cancel empties the date and keeps the range; Year: Cancel empties all three.
    frmSelectPeriod month(K::Month, in_);
    // As in the dialogs above, a View comes first so that the Cancel of a second picker has values
    // to act on.
    month.cmdView->click();
    frmSelectPeriod monthAgain(K::Month, in_);
    monthAgain.cmdCancel->click();
    EXPECT_TRUE(frmSelectPeriod::Result(K::Month).SelectedDate.isEmpty());
    EXPECT_EQ(frmSelectPeriod::Result(K::Month).EndDate, QStringLiteral("03/31/2024"));
    frmSelectPeriod year(K::Year, in_);
    year.cmdView->click();
    frmSelectPeriod yearAgain(K::Year, in_);
    yearAgain.cmdCancel->click();
    EXPECT_TRUE(frmSelectPeriod::Result(K::Year).StartDate.isEmpty());
    EXPECT_TRUE(frmSelectPeriod::Result(K::Year).EndDate.isEmpty());

    // The range picker starts at the collection date and returns a reversed range as chosen.
    frmSelectPeriod range(K::DateRange, in_);
    // The collection date, 15 March, and not the server's 31 March.
    EXPECT_EQ(range.dtpReportDate->date(), QDate(2024, 3, 15));
    // Sets the end two weeks before the start; both dates must come back unswapped.
    range.dtpEndDate->setDate(QDate(2024, 3, 1));
    range.cmdView->click();
    EXPECT_EQ(frmSelectPeriod::Result(K::DateRange).EndDate, QStringLiteral("03/01/2024"));
    EXPECT_EQ(frmSelectPeriod::Result(K::DateRange).StartDate, QStringLiteral("03/15/2024"));
}

}  // namespace
