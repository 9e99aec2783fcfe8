// The rights layout of the user-rights window: the save command's text and flag positions,
// the "Check All" ranges, and every right box saved alone through the save procedure landing
// in its own column only.

#include "shell/dialogs/UserRightsLayout.h"

#include "../DemoDatabaseFixture.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using L = UserRightsLayout;

// Checks the layout tables and statement builders of UserRightsLayout, first as plain text, then
// through the database. OnlyBoxes makes the flag array for a page by giving L::Flags a test that
// says yes for the listed boxes alone, and SaveCommand turns that array and a form type into the
// call. The last test runs the call and reads the row back with LoadStatement, so flag order,
// procedure and column names have to agree.
std::array<int, L::kFlagCount> OnlyBoxes(int page, const QSet<int>& boxes) {
    return L::Flags(page, [&](int box) { return boxes.contains(box); });
}

TEST(UserRightsLayout, SaveCommandPutsTheFormTypeAfterFlag28) {
    // Only "Reports" ticked on the cashier page: flag 2 is 1, the rest 0.
    const QString text = L::SaveCommand(QStringLiteral("1001"), OnlyBoxes(L::Cashier, {7}), L::FormTypeCode(L::Cashier));
    // "0,1," and the 26 zeros added below make 28 flags; then comes the quoted form type '1', then
    // seven more zeros.
    QString expected = QStringLiteral("BILLING..spBilling_SaveUserSettingsCash'1001',0,1,");
    for (int i = 0; i < 26; ++i) expected += QStringLiteral("0,");
    expected += QStringLiteral("'1',0,0,0,0,0,0,0");
    EXPECT_EQ(text, expected);

    // The user ID is quoted; an apostrophe cannot end it early.
    const QString quoted = L::SaveCommand(QStringLiteral("O'NEIL"), OnlyBoxes(L::Vexa, {}), QStringLiteral("3"));
    // O'NEIL becomes 'O''NEIL', which SQL reads as one literal holding a single apostrophe.
    EXPECT_TRUE(quoted.startsWith(QStringLiteral("BILLING..spBilling_SaveUserSettingsCash'O''NEIL',0,")));
    EXPECT_TRUE(quoted.contains(QStringLiteral(",'3',0,0,0,0,0,0,0")));
}

TEST(UserRightsLayout, EachPageSendsEachOfItsBoxesOnceAndZeroElsewhere) {
    for (int page = 0; page < L::kPageCount; ++page) {
        SCOPED_TRACE(page);
        const std::array<int, L::kFlagCount> boxes = L::FlagBoxes(page);
        QSet<int> rights;
        for (const L::RightBox& b : L::RightBoxes(page)) rights.insert(b.Box);
        QSet<int> sent;
        for (int box : boxes) {
            // A negative entry marks a flag position with no box on this page; such a position is
            // sent as 0.
            if (box < 0) continue;
            EXPECT_TRUE(rights.contains(box)) << "box " << box << " is not on the page";
            EXPECT_FALSE(sent.contains(box)) << "box " << box << " is sent twice";
            sent.insert(box);
        }
        // The loop catches stray and repeated boxes; this comparison also catches a right box that
        // no position sends.
        EXPECT_EQ(sent, rights);
        // The array counts from 0, so index 28 is position 29.
        EXPECT_EQ(boxes[28], -1);  // positions 29 and 30 carry 0 on every page
        EXPECT_EQ(boxes[29], -1);
    }
    EXPECT_EQ(L::RightBoxes(L::Cashier).size(), 13u);
    EXPECT_EQ(L::RightBoxes(L::Billing).size(), 16u);
    EXPECT_EQ(L::RightBoxes(L::Vexa).size(), 15u);
}

TEST(UserRightsLayout, FormTypesDepartmentsAndCheckAllRanges) {
    EXPECT_EQ(L::PageOf(QStringLiteral("cashier")), L::Cashier);
    EXPECT_EQ(L::PageOf(QStringLiteral("Billing")), L::Billing);
    EXPECT_EQ(L::PageOf(QStringLiteral("VEXA")), L::Vexa);
    // An unknown form type gives -1, whereas DepartmentCode below falls back to "7", the same code
    // as VEXA.
    EXPECT_EQ(L::PageOf(QStringLiteral("PAYROLL")), -1);
    EXPECT_EQ(L::DepartmentCode(QStringLiteral("Cashier")), QStringLiteral("47"));
    EXPECT_EQ(L::DepartmentCode(QStringLiteral("BILLING")), QStringLiteral("2"));
    EXPECT_EQ(L::DepartmentCode(QStringLiteral("VEXA")), QStringLiteral("7"));
    EXPECT_EQ(L::DepartmentCode(QStringLiteral("other")), QStringLiteral("7"));

    // Ten boxes against the 13 right boxes of the cashier page: "Check All" there does not tick
    // every right.
    EXPECT_EQ(L::CheckAllRange(L::Cashier), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 42, 43}));
    EXPECT_EQ(L::CheckAllRange(L::Billing).size(), 16u);
    EXPECT_EQ(L::CheckAllRange(L::Vexa).front(), 27);
    EXPECT_EQ(L::CheckAllRange(L::Vexa).back(), 41);
    // The search text keeps its outer spaces, and its apostrophe is doubled.
    EXPECT_EQ(L::SearchCommand(QStringLiteral("47"), QStringLiteral(" D'A ")),
              QStringLiteral("BILLING..spBilling_SearchFinancialUsers '47',' D''A '"));
}

class UserRightsSave : public DemoDatabaseTest {};

// Every right box saved alone sets exactly the column its page loads into that box.
TEST_F(UserRightsSave, EveryBoxSavedAloneLandsInItsOwnColumn) {
    // Columns are gathered from all pages, so a flag that lands in another page's column is
    // noticed too.
    QStringList allColumns;
    for (int page = 0; page < L::kPageCount; ++page)
        for (const L::RightBox& b : L::RightBoxes(page))
            if (!allColumns.contains(QLatin1String(b.Column))) allColumns << QLatin1String(b.Column);
    // The pages have 13 + 16 + 15 = 44 boxes but only 33 distinct columns, because some columns
    // serve more than one page.
    ASSERT_EQ(allColumns.size(), 33);

    for (int page = 0; page < L::kPageCount; ++page) {
        const QString formType = L::FormTypeCode(page);
        for (const L::RightBox& b : L::RightBoxes(page)) {
            SCOPED_TRACE(QStringLiteral("page %1 box %2 %3").arg(page).arg(b.Box).arg(QLatin1String(b.Column)).toStdString());
            // Each save sends every flag, so it must also set the previous box's column back to 0;
            // a leftover 1 would fail the comparison below.
            session::Current().Db.Execute(L::SaveCommand(QStringLiteral("7007"), OnlyBoxes(page, {b.Box}), formType));
            db::Recordset rs = session::Current().Db.Execute(L::LoadStatement(QStringLiteral("7007"), formType));
            ASSERT_FALSE(rs.Eof());
            for (const QString& column : allColumns)
                EXPECT_EQ(rs.Integer(column), column == QLatin1String(b.Column) ? 1 : 0) << column.toStdString();
        }
    }
    // One row per user and form type.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from BILLING..tbFinancialUserSettings where UserID = '7007'")),
              QStringLiteral("3"));
}

}  // namespace
