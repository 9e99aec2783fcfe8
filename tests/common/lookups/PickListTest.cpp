// The pick lists on the offscreen platform, driven with keys as a cashier would drive them.

#include "LookupTestSupport.h"

#include "common/PickListWindow.h"
#include "common/frmAssess.h"
#include "common/frmReceiptDetails.h"
#include "common/frmSearch.h"
#include "support/ModalDriver.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using lookuptest::Child;
using lookuptest::Key;
using lookuptest::LookupDatabase;
using lookuptest::Type;

namespace {

TEST(PickListStatement, EveryMarkTakesTheCriteriaWithItsApostrophesDoubled) {
    struct Case {
        const char* query;
        const char* criteria;
        const char* expected;
    };
    // A query without the mark comes back unchanged, and one with two marks has both filled. In
    // the last row the doubled criteria lands between the query's own quotes, so the result begins
    // with three apostrophes: one that opens the value and two that stand for the typed one.
    const Case cases[] = {
        {"billing..spCash_SearchAccountCodes '0','##'", "AB", "billing..spCash_SearchAccountCodes '0','AB'"},
        {"select * from t where a like '##%' or b like '##%'", "X", "select * from t where a like 'X%' or b like 'X%'"},
        {"billing..spCash_SearchAssess '0',''", "AB", "billing..spCash_SearchAssess '0',''"},
        {"billing..spCash_SearchHospitalNumber '##'", "D'ANGELO", "billing..spCash_SearchHospitalNumber 'D''ANGELO'"},
        {"x '##'", "' or '1'='1", "x ''' or ''1''=''1'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickListWindow::Statement(QString::fromUtf8(c.query), QString::fromUtf8(c.criteria)),
                  QString::fromUtf8(c.expected));
}

class PickList : public ::testing::Test {
protected:
    // The row counts in the tests below rest on the demo rows loaded here.
    LookupDatabase data{true};
    ModalDriver windows;
    ui::ScriptedBoxes boxes;
};

TEST_F(PickList, TypingNarrowsTheListAndEnterPicksTheTopRow) {
    frmSearch list;
    list.SearchCaption = QStringLiteral("Account Codes");
    list.Criteria = QString();
    list.Query = QStringLiteral("billing..spCash_SearchAccountCodes '0','##'");
    std::vector<int> listed;
    QString shownAtOpening;
    windows.then([&](QDialog& w) {
        auto& pick = static_cast<frmSearch&>(w);
        auto* box = Child<QLineEdit>(w, "txtSearchStr");
        listed.push_back(pick.ListedRows());
        shownAtOpening = box->text();
        EXPECT_TRUE(box->hasFocus());
        // The opening text is selected, so the first typed letter replaces it. Otherwise p would
        // be added to CASH ASSESSMENT and the list would come up empty.
        EXPECT_EQ(box->selectedText(), box->text());
        Type(box, QStringLiteral("p"));
        listed.push_back(pick.ListedRows());
        EXPECT_EQ(box->text(), QStringLiteral("P"));  // typed letters become capitals
        Type(box, QStringLiteral("r"));
        listed.push_back(pick.ListedRows());
        EXPECT_EQ(Child<QLabel>(w, "lblTotal")->text(), QStringLiteral("1"));
        Key(box, Qt::Key_Return);
    });
    EXPECT_TRUE(list.Show());
    // Eight accounts at opening, two for P and one for PR; the list is searched again after each
    // letter.
    EXPECT_EQ(listed, (std::vector<int>{8, 2, 1}));
    EXPECT_EQ(shownAtOpening, QStringLiteral("CASH ASSESSMENT"));  // the first row's display text
    EXPECT_EQ(list.ResultCode, QStringLiteral("8"));
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Account Codes")});
}

TEST_F(PickList, AnApostropheInTheTypedTextFindsOnlyWhatMatchesAndBreaksNothing) {
    frmSearch list;
    list.SearchCaption = QStringLiteral("Doctors");
    // The first column is what the cashier sees and the second is the code handed back, so a
    // statement given to frmSearch has to select them in this order.
    list.Query = QStringLiteral(
        "select LastName + ', ' + FirstName as Doctor, DoctorID from build_file..tbCoDoctor "
        "where LastName like '##%' order by LastName");
    std::vector<int> listed;
    windows.then([&](QDialog& w) {
        auto& pick = static_cast<frmSearch&>(w);
        auto* box = Child<QLineEdit>(w, "txtSearchStr");
        box->clear();
        Type(box, QStringLiteral("O'"));
        listed.push_back(pick.ListedRows());
        Type(box, QStringLiteral("X"));
        listed.push_back(pick.ListedRows());
        Key(box, Qt::Key_Backspace);
        listed.push_back(pick.ListedRows());
        Key(box, Qt::Key_Return);
    });
    EXPECT_TRUE(list.Show());
    // O' finds one doctor, O'X none, and Backspace runs the search again and brings the doctor
    // back.
    EXPECT_EQ(listed, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(list.ResultCode, QStringLiteral("D002"));
    // A statement the database refused would have shown a message, so no box means that the lone
    // apostrophe was accepted at each keystroke.
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PickList, ArrowsAndHomeChangeNoTextAndRunNothing) {
    frmSearch list;
    list.SearchCaption = QStringLiteral("Cards");
    list.Query = QStringLiteral("select Card, CardID from Build_File..tbCoCard where Card like '##' + '%'");
    int refreshes = 0;
    windows.then([&](QDialog& w) {
        auto& pick = static_cast<frmSearch&>(w);
        auto* box = Child<QLineEdit>(w, "txtSearchStr");
        auto* grid = Child<QTableView>(w, "grdDispWindow");
        // Connected inside the step, after the list was filled for opening, so that first filling
        // is not counted. A model reset stands for one run of the statement.
        QObject::connect(grid->model(), &QAbstractItemModel::modelReset, [&] { ++refreshes; });
        Key(box, Qt::Key_Home);
        Key(box, Qt::Key_Right);
        Key(box, Qt::Key_End);
        Key(box, Qt::Key_Left);
        EXPECT_EQ(refreshes, 0);
        // The cursor keys have undone the opening selection. Selecting again lets m replace the
        // whole text in one change, which gives exactly one refresh.
        box->selectAll();
        Type(box, QStringLiteral("m"));
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(pick.ListedRows(), 1);
        Key(w.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::Key_Space);
    });
    EXPECT_FALSE(list.Show());
}

TEST_F(PickList, EnterAfterScrollingPicksTheRowAtTheTopOfTheVisibleList) {
    frmSearch list;
    list.SearchCaption = QStringLiteral("Exams");
    list.Query = QStringLiteral(
        "select ItemName, ItemID from billing..tbBillExamlisting where ItemName like '##%' order by ItemName");
    QString top;
    windows.then([&](QDialog& w) {
        auto* box = Child<QLineEdit>(w, "txtSearchStr");
        auto* grid = Child<QTableView>(w, "grdDispWindow");
        auto& pick = static_cast<frmSearch&>(w);
        // There must be more rows than fit in the window, or scrolling to the bottom would move
        // nothing and row 0 would stay on top.
        ASSERT_GT(pick.ListedRows(), 15);
        grid->scrollToBottom();
        // Lets the scroll take effect before the row at the upper edge is read.
        QApplication::processEvents();
        const int row = grid->rowAt(0);
        ASSERT_GT(row, 0);
        // CellText counts rows from 0 and columns from 1, so column 2 is ItemID, the code that a
        // pick returns.
        top = pick.CellText(row, 2);
        // The highlight stays on row 0 while another row is at the top of the view. Only because
        // the two differ does the result show which of them Enter takes.
        EXPECT_EQ(pick.CurrentRow(), 0);  // the highlighted row is still the first
        box->setFocus();
        Key(box, Qt::Key_Return);
    });
    EXPECT_TRUE(list.Show());
    EXPECT_EQ(list.ResultCode, top);
}

TEST_F(PickList, DownArrowGoesToTheListWhoseRowsShowInTheSearchBox) {
    frmSearch list;
    list.SearchCaption = QStringLiteral("Account Codes");
    list.Query = QStringLiteral("billing..spCash_SearchAccountCodes '0','##'");
    windows.then([&](QDialog& w) {
        auto* box = Child<QLineEdit>(w, "txtSearchStr");
        auto* grid = Child<QTableView>(w, "grdDispWindow");
        // The first Down only moves the focus to the grid, with the first row current. The three
        // that follow reach the fourth row, and the search box shows its text each time.
        Key(box, Qt::Key_Down);
        EXPECT_TRUE(grid->hasFocus());
        Key(grid, Qt::Key_Down);
        Key(grid, Qt::Key_Down);
        Key(grid, Qt::Key_Down);
        EXPECT_EQ(box->text(), QStringLiteral("DEPOSIT"));  // the fourth row by name
        Key(grid, Qt::Key_Return);
    });
    EXPECT_TRUE(list.Show());
    EXPECT_EQ(list.ResultCode, QStringLiteral("3"));
}

TEST_F(PickList, CancelAfterAnEarlierPickReturnsNothing) {
    frmSearch list;
    list.SearchCaption = QStringLiteral("Account Codes");
    list.Query = QStringLiteral("billing..spCash_SearchAccountCodes '0','##'");
    windows.then([](QDialog& w) { Key(Child<QLineEdit>(w, "txtSearchStr"), Qt::Key_Return); });
    ASSERT_TRUE(list.Show());
    ASSERT_TRUE(list.Valid);
    // The same window object is shown again after a good pick. Show must reset Valid, or the
    // cancelled showing would look like the earlier pick.
    windows.then([](QDialog& w) { Key(Child<QLineEdit>(w, "txtSearchStr"), Qt::Key_Escape); });
    EXPECT_FALSE(list.Show());
    EXPECT_FALSE(list.Valid);
    // Closing the window by its frame counts as a cancel, just as Escape does.
    windows.then([](QDialog& w) { w.close(); });
    EXPECT_FALSE(list.Show());
}

TEST_F(PickList, AStatementWithoutRowsLeavesSelectDisabledAndEnterDoesNothing) {
    frmSearch list;
    list.SearchCaption = QStringLiteral("Account Codes");
    list.Criteria = QStringLiteral("ZZZ");
    list.Query = QStringLiteral("billing..spCash_SearchAccountCodes '0','##'");
    windows.then([](QDialog& w) {
        EXPECT_FALSE(Child<QPushButton>(w, "cmdSelect")->isEnabled());
        // Enter is tried in the search box and in the grid, since both can pick a row; with no
        // rows neither may close the window.
        Key(Child<QLineEdit>(w, "txtSearchStr"), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        Key(Child<QTableView>(w, "grdDispWindow"), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_FALSE(list.Show());
}

TEST_F(PickList, ARefusedStatementIsReportedAndTheListStaysUsable) {
    frmSearch list;
    list.SearchCaption = QStringLiteral("Broken");
    list.Query = QStringLiteral("select Nothing from billing..tbNoSuchTable where x = '##'");
    windows.then([](QDialog& w) {
        EXPECT_EQ(static_cast<frmSearch&>(w).ListedRows(), 0);
        Key(Child<QLineEdit>(w, "txtSearchStr"), Qt::Key_Escape);
    });
    EXPECT_FALSE(list.Show());
    // One box for one failed run. The list still opens, empty, so the cashier can leave it with
    // Escape.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].style & 0x70, int(ui::vbCritical));
}

TEST_F(PickList, AutoSearchOffWaitsForEnterBeforeRunningTheTypedText) {
    frmSearch list;
    list.SearchCaption = QStringLiteral("Account Codes");
    list.Query = QStringLiteral("billing..spCash_SearchAccountCodes '0','##'");
    windows.then([](QDialog& w) {
        auto& pick = static_cast<frmSearch&>(w);
        auto* box = Child<QLineEdit>(w, "txtSearchStr");
        // Without the tick, typing leaves the eight rows as they are, and Enter has two meanings:
        // it runs a text not yet searched, and picks once the list matches the text.
        Child<QCheckBox>(w, "chkAutoSearch")->setChecked(false);
        box->clear();
        Type(box, QStringLiteral("DEP"));
        EXPECT_EQ(pick.ListedRows(), 8);
        Key(box, Qt::Key_Return);  // runs the search
        EXPECT_EQ(pick.ListedRows(), 1);
        EXPECT_TRUE(w.isVisible());
        Key(box, Qt::Key_Return);  // picks
    });
    EXPECT_TRUE(list.Show());
    EXPECT_EQ(list.ResultCode, QStringLiteral("3"));
}

TEST_F(PickList, AssessmentListRefusesARowWithoutRevenueCodeAndReturnsBothCodes) {
    // The name starts with AAA so that this row sorts to the top, where Enter will hit it. Its
    // revenue code is three blanks, which must be treated like an empty one.
    data.Exec(QStringLiteral(
        "insert into billing..tbCashAssessment (RefNum, TransDate, IDNum, PatientName, RevenueID, "
        "ItemID, Amount, RecordStatus) values ('AS0000009', getdate(), '000110B', 'AAA, NO REVENUE', "
        "'   ', 'X', 10, '')"));
    frmAssess list;
    list.SearchCaption = QStringLiteral("Assessment Entries");
    list.Query = QStringLiteral("billing..spCash_SearchAssess '0','##'");
    windows.then([&](QDialog& w) {
        auto& pick = static_cast<frmAssess&>(w);
        auto* box = Child<QLineEdit>(w, "txtSearchStr");
        EXPECT_EQ(Child<QLabel>(w, "lblTotal")->text(), QString::number(pick.ListedRows()));
        EXPECT_EQ(box->text(), QStringLiteral("AAA, NO REVENUE"));  // column 3
        Key(box, Qt::Key_Return);  // the first row has only blanks for its revenue code
        EXPECT_TRUE(w.isVisible());
        // The refusal shows the message but keeps the list open with Valid still false, so the
        // cashier can choose another entry in the same showing.
        EXPECT_FALSE(pick.Valid);
        box->clear();
        Type(box, QStringLiteral("REYES"));
        Key(box, Qt::Key_Return);
    });
    EXPECT_TRUE(list.Show());
    EXPECT_EQ(list.ResultCode, QStringLiteral("AS0000002"));
    // This list hands back a second code besides ResultCode; both must come from the picked row,
    // here REYES and not the refused one.
    EXPECT_EQ(list.RevenueCode, QStringLiteral("XR"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt,
              QStringLiteral("Can't process assessments with no revenue code.\nPlease consult EDP!"));
    EXPECT_EQ(boxes.shown()[0].style & 0x70, int(ui::vbCritical));
}

TEST_F(PickList, ReceiptDetailsFormatsNumericAmountsAndReturnsTheHiddenCode) {
    frmReceiptDetails list;
    list.SearchCaption = QStringLiteral("Receipt Items");
    list.Criteria = QStringLiteral("0");
    // The statement gives a single row made of constants. The amount is a text holding a number,
    // the discount a text that is no number and the net a true number, and the last column repeats
    // the criteria to show what the statement was run with.
    list.Query = QStringLiteral(
        "select 'L7' as Code, 'LB' as Dept, 'COMPLETE BLOOD COUNT' as Description, "
        "'1234.5' as Amount, 'n/a' as Discount, 850 as Net, '##' as Criteria");
    QStringList cells;
    windows.then([&](QDialog& w) {
        auto& pick = static_cast<frmReceiptDetails&>(w);
        for (int c = 3; c <= 7; ++c) cells << pick.CellText(0, c);
        auto* box = Child<QLineEdit>(w, "txtSearchStr");
        Type(box, QStringLiteral("zz"));
        EXPECT_EQ(pick.ListedRows(), 1);  // typing does not run the statement again
        // Still 0, the criteria of the opening run; had typing searched again, the mark would have
        // been filled with the typed text.
        EXPECT_EQ(pick.CellText(0, 7), QStringLiteral("0"));
        Key(box, Qt::Key_Return);
    });
    EXPECT_TRUE(list.Show());
    // Amounts that can be read as numbers get separators and two decimals, so 1234.5 becomes
    // 1,234.50, while n/a is left alone. The criteria column is not an amount, so its 0 stays 0
    // and does not turn into 0.00.
    EXPECT_EQ(cells, (QStringList{"COMPLETE BLOOD COUNT", "1,234.50", "n/a", "850.00", "0"}));
    // Here the code comes from the first column, unlike frmSearch, which takes it from the second.
    EXPECT_EQ(list.ResultCode, QStringLiteral("L7"));
}

}  // namespace
