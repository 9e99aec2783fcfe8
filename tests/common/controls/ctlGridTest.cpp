#include "common/GridHasDuplicate.h"
#include "common/ctlGrid.h"
#include "support/AccessKeys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A host window with a field before and after the grid. The grid has "#" numbering, an
// upper-case code with a browse button, a locked description, an unsigned quantity with blank
// validation and a signed amount; one data row. Every event is recorded by name.
class GridFlow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        before = new QLineEdit(window.get());
        grid = new ctlGrid(window.get());
        after = new QLineEdit(window.get());
        layout->addWidget(before);
        layout->addWidget(grid, 1);
        layout->addWidget(after);
        window->resize(700, 260);

        grid->setCols(5);
        grid->setRows(2);
        const char* headings[] = {"#", "Code", "Description", "Qty", "Amount"};
        for (int c = 0; c < 5; ++c) grid->SetText(0, c, headings[c]);
        grid->SetColumnFilter(1, ctlGridModel::FilterUpperCase);
        grid->SetColumnBrowse(1, true);
        grid->SetColumnLock(2, true);
        grid->SetColumnFilter(3, ctlGridModel::FilterUnsigned);
        grid->ValidateBlank(3, true);
        grid->SetColumnFilter(4, ctlGridModel::FilterSigned);

        QObject::connect(grid, &ctlGrid::ValidateEntry, grid, [this](bool& cancel) {
            events << QStringLiteral("ValidateEntry");
            validatedTexts << grid->TextEntry();
            if (refuseEntry && refuseEntry(grid->TextEntry())) cancel = true;
        });
        QObject::connect(grid, &ctlGrid::Browse, grid, [this] {
            events << QStringLiteral("Browse");
            if (onBrowse) onBrowse();
        });
        QObject::connect(grid, &ctlGrid::AfterValidate, grid, [this] {
            events << QStringLiteral("AfterValidate");
            if (onAfterValidate) onAfterValidate();
        });
        QObject::connect(grid, &ctlGrid::FocusEntry, grid, [this] { events << QStringLiteral("FocusEntry"); });
        QObject::connect(grid, &ctlGrid::KeyDownF1, grid, [this] { events << QStringLiteral("KeyDownF1"); });
        QObject::connect(grid, &ctlGrid::EnterCell, grid, [this](bool& cancel) {
            events << QStringLiteral("EnterCell");
            if (refuseCell && refuseCell(grid->Row(), grid->Col())) cancel = true;
        });

        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        before->setFocus();
        QApplication::processEvents();
        events.clear();
    }

    void TearDown() override { window.reset(); }

    // Gives the grid the focus (its first focus opens an entry on the current cell).
    void enterGrid() {
        grid->grdGrid()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    void type(const QString& text) { QTest::keyClicks(focus(), text); }
    void enter() { QTest::keyClick(focus(), Qt::Key_Return); }
    QPoint cellCentre(int row, int col) const {
        return grid->grdGrid()->visualRect(grid->model().index(row, col)).center();
    }
    void at(int row, int col) const {
        EXPECT_EQ(grid->Row(), row);
        EXPECT_EQ(grid->Col(), col);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
    ctlGrid* grid = nullptr;
    QStringList events;
    QStringList validatedTexts;
    std::function<bool(const QString&)> refuseEntry;
    std::function<bool(int, int)> refuseCell;
    std::function<void()> onBrowse;
    std::function<void()> onAfterValidate;
};

TEST_F(GridFlow, EnterWalksTheOpenCellsFiltersKeysAndAppendsARow) {
    enterGrid();
    EXPECT_EQ(focus(), grid->txtEntry());
    at(1, 1);

    type("lab-12");  // upper-case column
    EXPECT_EQ(grid->TextEntry(), "LAB-12");
    enter();  // the first commit of the grid's life is not refused
    EXPECT_EQ(grid->GetText(1, 1), "LAB-12");
    at(1, 3);  // over the locked description
    EXPECT_EQ(focus(), grid->txtEntry());
    EXPECT_EQ(grid->TextEntry(), "");

    type("-1.2.5a");  // unsigned number: no minus, one point, no letters
    EXPECT_EQ(grid->TextEntry(), "1.25");
    enter();
    EXPECT_EQ(grid->GetText(1, 3), "1.25");
    at(1, 4);

    type("-1234.5");
    enter();  // the last cell of the last row: a new row, column 1
    EXPECT_EQ(grid->GetText(1, 4), "-1,234.50");
    EXPECT_EQ(grid->Rows(), 3);
    at(2, 1);
    EXPECT_EQ(focus(), grid->txtEntry());
    EXPECT_TRUE(grid->txtEntry()->isVisible());
    EXPECT_EQ(grid->GetText(2, 0), "");  // an appended row is not numbered
    EXPECT_EQ(grid->GetText(1, 0), "");  // nor are rows the editor wrote
}

TEST_F(GridFlow, EventsOfOpeningAndOfAnEnterComeInTheGridsOrder) {
    enterGrid();
    EXPECT_EQ(events, QStringList({"EnterCell", "FocusEntry"}));
    events.clear();
    type("x");
    enter();
    EXPECT_EQ(events, QStringList({"ValidateEntry", "AfterValidate",  // the commit
                                   "EnterCell",                       // the move
                                   "EnterCell", "FocusEntry"}));      // the new entry
}

TEST_F(GridFlow, ARefusedEntryKeepsTheEditorAndItsText) {
    refuseEntry = [](const QString& text) { return text == QLatin1String("BAD"); };
    enterGrid();
    grid->SetText(1, 1, "OLD");
    type("bad");
    enter();
    EXPECT_EQ(events.mid(2), QStringList({"ValidateEntry"}));
    EXPECT_EQ(grid->GetText(1, 1), "OLD");
    EXPECT_EQ(grid->TextEntry(), "BAD");
    EXPECT_EQ(focus(), grid->txtEntry());
    at(1, 1);

    // Leaving by Tab is refused the same way; then a good entry goes through.
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), grid->txtEntry());
    EXPECT_EQ(grid->GetText(1, 1), "OLD");
    QTest::keyClick(focus(), Qt::Key_Backspace);
    type("L");
    enter();
    EXPECT_EQ(grid->GetText(1, 1), "BAL");
    at(1, 3);
}

TEST_F(GridFlow, BlankEntriesAreValidatedOnlyWhereTheColumnAsksForIt) {
    enterGrid();
    grid->SetText(1, 1, "X");
    grid->ShowEntry();
    EXPECT_EQ(grid->TextEntry(), "X");
    QTest::keyClick(focus(), Qt::Key_Backspace);
    events.clear();
    enter();  // code column: no blank validation, the cell is emptied
    EXPECT_EQ(events.first(), "AfterValidate");
    EXPECT_EQ(grid->GetText(1, 1), "");
    at(1, 3);

    events.clear();
    enter();  // quantity column validates a blank entry too
    EXPECT_EQ(events.first(), "ValidateEntry");
    EXPECT_EQ(validatedTexts.last(), "");
    at(1, 4);
}

TEST_F(GridFlow, EnterCellRefusalsMoveOnAndAllRefusedStopsTheMove) {
    refuseCell = [](int, int col) { return col == 3; };
    enterGrid();
    type("a");
    enter();
    at(1, 4);  // column 3 refused: on to column 4
    EXPECT_TRUE(grid->txtEntry()->isVisible());

    // Now every cell refuses: the move ends where it began and adds no rows.
    refuseCell = [](int, int) { return true; };
    type("7");
    enter();
    EXPECT_EQ(grid->GetText(1, 4), "7.00");
    EXPECT_EQ(grid->Rows(), 2);
    at(1, 4);
    EXPECT_FALSE(grid->txtEntry()->isVisible());
    EXPECT_LT(events.count("EnterCell"), 20);
}

TEST_F(GridFlow, WithEveryColumnLockedEnterGoesNowhere) {
    enterGrid();
    for (int c = 1; c < 5; ++c) grid->SetColumnLock(c, true);
    type("a");
    enter();
    EXPECT_EQ(grid->GetText(1, 1), "A");
    EXPECT_EQ(grid->Rows(), 2);
    at(1, 1);
    EXPECT_FALSE(grid->txtEntry()->isVisible());  // the reopened entry is on a locked column
}

TEST_F(GridFlow, AfterValidateChoosesTheNextColumn) {
    onAfterValidate = [this] {
        if (grid->Col() == 1) grid->SetNextColumn(4);
    };
    enterGrid();
    type("a");
    enter();
    at(1, 4);
}

TEST_F(GridFlow, ShowEntryOnALockedColumnRaisesItsEventsButShowsNoEditor) {
    enterGrid();
    grid->setCol(2);
    events.clear();
    grid->ShowEntry();
    EXPECT_EQ(events, QStringList({"EnterCell", "FocusEntry"}));
    EXPECT_FALSE(grid->txtEntry()->isVisible());
    EXPECT_FALSE(grid->cmdEntry()->isVisible());
}

TEST_F(GridFlow, BrowseButtonSitsAtTheCellsRightEndAndReopensTheEntry) {
    onBrowse = [this] { grid->SetText(grid->Row(), 1, "PICKED"); };
    enterGrid();
    QPushButton* browse = grid->cmdEntry();
    ASSERT_TRUE(browse->isVisible());
    const QRect editor = grid->txtEntry()->geometry();
    EXPECT_EQ(browse->geometry().left(), editor.right() + 1);
    EXPECT_EQ(browse->height(), editor.height());
    EXPECT_EQ(editor.width() + browse->width(), grid->grdGrid()->columnWidth(1));

    type("abc");
    events.clear();
    QTest::mouseClick(browse, Qt::LeftButton);
    // Leaving the editor for the button commits the entry; then the pick list; then the entry
    // opens again on the cell, showing what the host wrote.
    EXPECT_EQ(events, QStringList({"ValidateEntry", "AfterValidate", "Browse", "EnterCell", "FocusEntry"}));
    EXPECT_EQ(grid->GetText(1, 1), "PICKED");
    EXPECT_EQ(grid->TextEntry(), "PICKED");
    EXPECT_EQ(focus(), grid->txtEntry());
    EXPECT_EQ(grid->GetText(1, 0), "1");  // SetText numbered the row
}

TEST_F(GridFlow, ClickingAnotherCellCommitsUnlessRefused) {
    grid->setRows(3);
    enterGrid();
    type("a");
    QTest::mouseClick(grid->grdGrid()->viewport(), Qt::LeftButton, {}, cellCentre(2, 4));
    EXPECT_EQ(grid->GetText(1, 1), "A");
    at(2, 4);
    EXPECT_EQ(focus(), grid->txtEntry());

    refuseEntry = [](const QString&) { return true; };
    type("9");
    QTest::mouseClick(grid->grdGrid()->viewport(), Qt::LeftButton, {}, cellCentre(1, 3));
    at(2, 4);  // the click did not go through
    EXPECT_EQ(focus(), grid->txtEntry());
    EXPECT_EQ(grid->TextEntry(), "9");
    EXPECT_EQ(grid->GetText(2, 4), "");
}

TEST_F(GridFlow, LeavingTheControlCommitsAndHidesTheEditor) {
    enterGrid();
    type("q");
    after->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(grid->GetText(1, 1), "Q");
    EXPECT_FALSE(grid->txtEntry()->isVisible());
    EXPECT_FALSE(grid->cmdEntry()->isVisible());
    EXPECT_EQ(focus(), after);
}

TEST_F(GridFlow, KeysOnTheGridOpenTheEntryAndF1GoesToTheHost) {
    enterGrid();
    type("a");
    enter();
    at(1, 3);
    // Leave the editor for the grid itself: the entry is committed, no move follows.
    grid->grdGrid()->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(focus(), grid->grdGrid());
    grid->SetText(1, 3, "4");
    // A key pressed on the grid opens the entry; the key itself is not typed.
    QTest::keyClick(focus(), Qt::Key_X);
    EXPECT_EQ(focus(), grid->txtEntry());
    EXPECT_EQ(grid->TextEntry(), "4");
    at(1, 3);
    QTest::keyClick(focus(), Qt::Key_F1);
    EXPECT_EQ(events.last(), "KeyDownF1");
    EXPECT_EQ(grid->TextEntry(), "4");
}

TEST_F(GridFlow, RowOperationsHideTheEditor) {
    enterGrid();
    ASSERT_TRUE(grid->txtEntry()->isVisible());
    grid->InsertRow(1);
    EXPECT_FALSE(grid->txtEntry()->isVisible());
    EXPECT_EQ(grid->Rows(), 3);
    grid->ShowEntry();
    grid->RemoveRow(1);
    EXPECT_FALSE(grid->txtEntry()->isVisible());
    EXPECT_EQ(grid->Rows(), 2);
}

// A button of the host pressed by its access key while a cell is typed: the entry is
// checked and written first, and a refused entry stops the button and keeps the editor.
TEST_F(GridFlow, AnAccessKeyCommitsTheCellBeforeTheButtonRuns) {
    auto* cmdGo = new QPushButton("&Go", window.get());
    window->layout()->addWidget(cmdGo);
    QString cellWhenPressed = "not pressed";
    QObject::connect(cmdGo, &QPushButton::clicked, [&] { cellWhenPressed = grid->GetText(1, 3); });
    refuseEntry = [](const QString& text) { return text == "7"; };
    enterGrid();
    enter();  // code left blank, on to the quantity
    at(1, 3);

    type("7");
    QTest::keyClick(focus(), Qt::Key_G, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(cellWhenPressed, "not pressed");
    EXPECT_EQ(focus(), grid->txtEntry());
    EXPECT_EQ(grid->TextEntry(), "7");
    EXPECT_EQ(grid->GetText(1, 3), "");

    grid->setTextEntry("");
    type("3");
    QTest::keyClick(focus(), Qt::Key_G, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(cellWhenPressed, "3.00");
    EXPECT_EQ(grid->TextEntry(), "3.00");  // the editor shows what was written
    // leaving the editor later writes the same again, not an empty cell
    after->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(grid->GetText(1, 3), "3.00");
}

// A push button of the host that takes the focus, clicked while a refused entry is typed
// ("BAD"): the editor keeps the focus and its text, the cell stays empty, and the button's
// action does not run (it used to run once). Clicked again after a good entry, it runs.
TEST_F(GridFlow, AClickOnAFocusableButtonWaitsForTheCell) {
    auto* cmdGo = new QPushButton("Go", window.get());
    cmdGo->setFocusPolicy(Qt::StrongFocus);
    window->layout()->addWidget(cmdGo);
    QApplication::processEvents();
    int pressed = 0;
    QObject::connect(cmdGo, &QPushButton::clicked, [&] { ++pressed; });
    refuseEntry = [](const QString& text) { return text == QLatin1String("BAD"); };
    enterGrid();
    type("bad");
    const auto click = [&] {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          cmdGo->mapTo(window.get(), cmdGo->rect().center()));
        QApplication::processEvents();
    };
    click();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(focus(), grid->txtEntry());
    EXPECT_EQ(grid->TextEntry(), "BAD");
    EXPECT_EQ(grid->GetText(1, 1), "");
    // The same click delivered straight to the button.
    QTest::mouseClick(cmdGo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(focus(), grid->txtEntry());
    EXPECT_EQ(grid->GetText(1, 1), "");

    QTest::keyClick(focus(), Qt::Key_Backspace);
    type("L");
    click();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(grid->GetText(1, 1), "BAL");
}

TEST(ctlGrid, AGridEmptiedAndFilledAgainEditsFromRowOne) {
    ctlGrid grid;
    grid.setCols(3);
    grid.setRows(4);
    grid.setRow(3);
    grid.setCol(2);
    grid.setRows(1);  // the host clears its lines
    EXPECT_EQ(grid.Row(), 0);
    grid.setRows(3);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 2);
    grid.setCols(2);
    EXPECT_EQ(grid.Col(), 1);
}

TEST(ctlGrid, SizesAndPositionsAreInTwips) {
    ctlGrid grid;
    grid.resize(500, 200);
    grid.setCols(4);
    grid.setRows(30);
    grid.SetColWidth(1, 1500);
    grid.SetColWidth(0, 450);
    const double tpp = 1440.0 / grid.logicalDpiX();
    EXPECT_NEAR(grid.GetColWidth(1), 1500, tpp);
    EXPECT_NEAR(grid.GetColWidth(0), 450, tpp);
    EXPECT_NEAR(grid.ColPos(2) - grid.ColPos(1), 1500, 2 * tpp);
    EXPECT_GT(grid.RowPos(2), grid.RowPos(1));
    EXPECT_GT(grid.CellHeight(), 0);
    grid.show();
    QApplication::processEvents();
    EXPECT_TRUE(grid.RowIsVisible(1));
    EXPECT_FALSE(grid.RowIsVisible(29));
    EXPECT_TRUE(grid.Enabled());
    grid.setEnabled(false);
    EXPECT_FALSE(grid.Enabled());
}

TEST(ctlGrid, FormatStringSetsHeadingsAlignmentsAndColumns) {
    ctlGrid grid;
    grid.setFormatString("#|<Code|^Qty|>Amount");
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.GetText(0, 0), "#");
    EXPECT_EQ(grid.GetText(0, 3), "Amount");
    EXPECT_EQ(grid.model().ColumnAlign(2), ctlGridModel::Align::Center);
    EXPECT_EQ(grid.model().ColumnAlign(3), ctlGridModel::Align::Right);
    EXPECT_EQ(grid.FormatString(), "#|<Code|^Qty|>Amount");
    grid.SetColumnLock(3, true);  // the settings cover the new columns
}

TEST(GridHasDuplicate, ComparesTrimmedTextOfOtherRows) {
    ctlGrid grid;
    grid.setCols(3);
    grid.setRows(5);
    const char* codes[] = {"", "OR0001", " OR0002 ", "or0003", "OR0004"};
    for (int r = 1; r < 5; ++r) grid.SetText(r, 1, codes[r]);
    grid.setRow(2);
    const struct {
        const char* value;
        int firstRow;
        bool expected;
    } cases[] = {
        {"OR0001", 1, true},   {"OR0001", 2, false},  // before the first row given
        {"OR0002", 1, false},                         // only on the current row
        {"OR0003", 1, false},                         // case counts
        {"  OR0004", 1, true}, {"OR0004", 9, false},  // beyond the last row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GridHasDuplicate(grid, 1, c.value, c.firstRow), c.expected);
    }
}

}  // namespace
