/*
 * Checks the grid's data on its own, without a widget. Row 0 holds the headings and column 0 the
 * row numbers, so data starts at cell (1, 1). The tests follow an entry from the characters a
 * column lets in, through the format in which it is stored, to the next cell to edit, and then add
 * and remove rows and columns. Each starts from the grid that setUpLines builds, in a model of its
 * own, so no state passes between them.
 */
#include "common/ctlGridModel.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Filter = ctlGridModel::Filter;

// A grid as the hosts set one up: "#" numbering, a code, a locked description, a quantity,
// an amount and a date.
void setUpLines(ctlGridModel& m) {
    // The count must come first, because setting the lock or filter of a column that does not
    // exist throws. Four rows are the heading and three data rows.
    m.setCols(6);
    m.setRows(4);
    const char* headings[] = {"#", "Code", "Description", "Qty", "Amount", "Date"};
    for (int c = 0; c < 6; ++c) m.SetText(0, c, headings[c]);
    m.SetColumnFilter(1, Filter::FilterUpperCase);
    m.SetColumnLock(2, true);
    m.SetColumnFilter(3, Filter::FilterUnsigned);
    m.SetColumnFilter(4, Filter::FilterSigned);
    m.SetColumnFilter(5, Filter::FilterDate);
}

TEST(ctlGridModel, KeyFilterPerColumn) {
    ctlGridModel m;
    setUpLines(m);
    m.setCols(7);
    m.SetColumnFilter(6, 9);  // an unknown filter filters nothing
    const struct {
        int col;
        QChar typed;
        // What the editor already holds, which matters for the decimal point: it is refused after
        // 1.5 and accepted after 15.
        const char* editor;
        QChar expected;  // null: refused
    } cases[] = {
        {1, u'a', "", u'A'},       {1, u'-', "", u'-'},       {3, u'-', "", QChar()},
        {3, u'+', "", u'+'},       {3, u'7', "12", u'7'},     {3, u'a', "", QChar()},
        {4, u'-', "", u'-'},       {4, u'+', "", u'+'},       {4, u'e', "", QChar()},
        {3, u'.', "1.5", QChar()}, {4, u'.', "1.5", QChar()}, {3, u'.', "15", u'.'},
        {3, u' ', "", u' '},       {4, u' ', "1.", u' '},     {5, u' ', "", u' '},
        {5, u'/', "1", u'/'},      {5, u'-', "1", QChar()},   {5, u'9', "", u'9'},
        {3, QChar(8), "12", QChar(8)},  // Backspace passes everywhere
        {6, u'x', "", u'x'},       {0, u'x', "", u'x'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << " char " << QString(c.typed).toStdString()
                                        << " editor '" << c.editor << "'");
        EXPECT_EQ(m.FilterChar(c.col, c.typed, QString::fromLatin1(c.editor)), c.expected);
    }
}

TEST(ctlGridModel, CommittedEntriesAreStoredInTheColumnsFormat) {
    ctlGridModel m;
    setUpLines(m);
    const struct {
        int col;
        const char* typed;
        // Numbers get two decimals and grouped thousands, dates two-digit days and months. Text
        // that is not a full number or a real date, such as a lone minus or 2/30/2024, comes back
        // as typed.
        const char* stored;
    } cases[] = {
        {4, "1234.5", "1,234.50"},    {3, "+5", "5.00"},          {4, "-0.5", "-0.50"},
        {4, "-", "-"},                {3, ".", "."},              {3, "", ""},
        {5, "1/2/2024", "01/02/2024"}, {5, "12/31/2023", "12/31/2023"},
        {5, "2/30/2024", "2/30/2024"}, {5, "12", "12"},           {1, "ABC 12", "ABC 12"},
        {2, "1234.5", "1234.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(m.FormatEntry(c.col, QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored));
    }
}

TEST(ctlGridModel, NextEditableCellSkipsLockedColumnsAndAppendsAtTheEnd) {
    ctlGridModel m;
    setUpLines(m);
    const struct {
        int row, col;
        int nextRow, nextCol;
        int appended;
    } cases[] = {
        {1, 1, 1, 3, 0},  // over the locked description
        {1, 3, 1, 4, 0},
        {1, 5, 2, 1, 0},  // wraps to column 1 of the next row
        {3, 5, 4, 1, 1},  // the end of the last row adds a row
        {1, 9, 2, 1, 0},  // a start beyond the last column counts as the last column
        {2, 0, 2, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        // A fresh model for each case, since a move past the last row changes the row count.
        ctlGridModel g;
        setUpLines(g);
        int appended = -1;
        const auto next = g.NextEditableCell({c.row, c.col}, &appended);
        EXPECT_EQ(next.row, c.nextRow);
        EXPECT_EQ(next.col, c.nextCol);
        EXPECT_EQ(appended, c.appended);
        EXPECT_EQ(g.Rows(), 4 + c.appended);
    }
    // Every column after the current one locked: on to the first open column of the next row.
    m.SetColumnLock(4, true);
    m.SetColumnLock(5, true);
    const auto next = m.NextEditableCell({1, 3});
    EXPECT_EQ(next.row, 2);
    EXPECT_EQ(next.col, 1);
}

TEST(ctlGridModel, NoEditableColumnMeansNoMoveAndNoNewRows) {
    ctlGridModel m;
    setUpLines(m);
    // Column 0 is left unlocked, yet it does not count as a place to edit, so the search ends
    // where it began instead of adding rows in which nothing is open either.
    for (int c = 1; c < 6; ++c) m.SetColumnLock(c, true);
    int appended = -1;
    const auto next = m.NextEditableCell({3, 5}, &appended);
    EXPECT_EQ(next.row, 3);
    EXPECT_EQ(next.col, 5);
    EXPECT_EQ(appended, 0);
    EXPECT_EQ(m.Rows(), 4);
}

TEST(ctlGridModel, SetTextNumbersRowsOnlyUnderAHashHeading) {
    ctlGridModel m;
    setUpLines(m);
    // Writing a cell puts the row's index into column 0 as well, here 2, as long as the heading
    // there is #.
    m.SetText(2, 3, "5");
    EXPECT_EQ(m.GetText(2, 0), "2");
    EXPECT_EQ(m.GetText(1, 0), "");  // rows not written keep their column 0
    m.setCellText(3, 3, "1");         // a committed entry numbers nothing
    EXPECT_EQ(m.GetText(3, 0), "");

    m.SetText(0, 0, "No.");
    m.SetText(3, 1, "X");
    EXPECT_EQ(m.GetText(3, 0), "");
}

TEST(ctlGridModel, RemoveRowRenumbersOrBlanksTheLastRow) {
    ctlGridModel m;
    setUpLines(m);
    for (int r = 1; r <= 3; ++r) m.SetText(r, 1, QStringLiteral("C%1").arg(r));
    // The text moves up while the numbers fit the new rows: C2 goes to row 1, which reads 1.
    m.RemoveRow(1);
    ASSERT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.GetText(1, 1), "C2");
    EXPECT_EQ(m.GetText(1, 0), "1");
    EXPECT_EQ(m.GetText(2, 1), "C3");
    EXPECT_EQ(m.GetText(2, 0), "2");

    // The last row stays, blanked from column 1 on; its number stays too.
    m.RemoveRow(2);
    ASSERT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.GetText(2, 1), "");
    EXPECT_EQ(m.GetText(2, 0), "2");

    // Row 0 is the heading and the rows now end at 2, so both calls fall outside the data.
    EXPECT_THROW(m.RemoveRow(0), std::out_of_range);
    EXPECT_THROW(m.RemoveRow(3), std::out_of_range);
}

TEST(ctlGridModel, InsertRowMovesRowsDownAndLeavesTheNewLastRowUnnumbered) {
    ctlGridModel m;
    setUpLines(m);
    for (int r = 1; r <= 3; ++r) m.SetText(r, 1, QStringLiteral("C%1").arg(r));
    // The count goes from 4 to 5, and C2 and C3 move from rows 2 and 3 to 3 and 4. Row 4 has no
    // number until SetText writes to it.
    m.InsertRow(2);
    ASSERT_EQ(m.Rows(), 5);
    EXPECT_EQ(m.GetText(1, 1), "C1");
    EXPECT_EQ(m.GetText(2, 1), "");
    EXPECT_EQ(m.GetText(3, 1), "C2");
    EXPECT_EQ(m.GetText(4, 1), "C3");
    EXPECT_EQ(m.GetText(2, 0), "2");  // column 0 does not move
    EXPECT_EQ(m.GetText(3, 0), "3");
    EXPECT_EQ(m.GetText(4, 0), "");
}

TEST(ctlGridModel, ColumnSettingsFollowTheColumnCountAndRefuseOtherColumns) {
    ctlGridModel m;
    setUpLines(m);
    EXPECT_THROW(m.SetColumnLock(6, true), std::out_of_range);
    EXPECT_THROW(m.SetColumnBrowse(-1, true), std::out_of_range);
    EXPECT_THROW(m.SetColumnFilter(6, 1), std::out_of_range);
    EXPECT_THROW(m.ValidateBlank(6, true), std::out_of_range);

    m.setCols(3);  // keeps the remaining settings
    EXPECT_TRUE(m.ColumnLocked(2));
    EXPECT_EQ(m.ColumnFilter(1), Filter::FilterUpperCase);
    // Column 4 had the signed filter before the cut to three columns; the cut dropped it, so it
    // does not return.
    m.setCols(5);  // new columns start plain
    EXPECT_FALSE(m.ColumnLocked(3));
    EXPECT_EQ(m.ColumnFilter(4), Filter::FilterNone);
    EXPECT_EQ(m.GetText(1, 4), "");
    EXPECT_THROW(m.setCols(0), std::out_of_range);
    EXPECT_THROW(m.setRows(0), std::out_of_range);
}

}  // namespace
