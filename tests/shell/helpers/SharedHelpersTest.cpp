// The shared helper functions: typed amounts, out-patient IDs, key codes and receipt types as
// tables; the employee-name forms, the revenue location and the company-account check on the
// demo hospital's database, with IDs that try to change the statement.

#include "common/SharedHelpers.h"

#include "../DemoDatabaseFixture.h"

#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Checks the shared helpers in two groups: text, key, file and grid helpers run on plain values,
// and the later tests run on the demo database, reading its rows or inserting their own through
// session::Current().Db first. Table cases print their input on failure, so the broken row is
// named. Where a message box may appear, its answer is scripted before the call.
TEST(SharedHelpers, ToAmountReadsNumbersAndGivesZeroForAnythingElse) {
    const struct { const char* text; double value; } cases[] = {
        {"1,234.50", 1234.5}, {"abc", 0}, {"", 0}, {"12", 12}, {" 12 ", 12}, {"-20.25", -20.25},
        {"12abc", 0}, {"1.5e2", 150},
    };
    // A text counts as a whole or not at all: "12abc" gives 0, not 12, while group commas, outer
    // blanks, a sign and an exponent are read. A result of 0 therefore cannot tell a typed zero
    // from unreadable text.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ToAmount(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_DOUBLE_EQ(ToAmountTrimmed(QStringLiteral(" 12 ")), 12);
    EXPECT_DOUBLE_EQ(ToAmountTrimmed(QStringLiteral("  1,000.10")), 1000.1);
}

TEST(SharedHelpers, OutpatientIDs) {
    const struct { const char* id; bool outpatient; } cases[] = {
        {"", false}, {"12345B", true}, {"T12345", true}, {"T", false}, {"TB", false},
        {"12345", false}, {"B", false}, {"000102B", true}, {"A123B", false},
    };
    // One marker letter goes with digits, T in front or B behind. The marker without digits fails,
    // and so does another letter among them, as in "A123B".
    for (const auto& c : cases) EXPECT_EQ(IsOutpatientIDNum(QString::fromLatin1(c.id)), c.outpatient) << c.id;
}

TEST(SharedHelpers, UpperKeyAsciiTurnsLettersUpAndApostrophesIntoBackquotes) {
    const struct { short in; short out; } cases[] = {
        {'q', 'Q'}, {'a', 'A'}, {'z', 'Z'}, {'\'', '`'}, {'Q', 'Q'}, {'5', '5'}, {233, 233}, {8, 8},
    };
    // Codes outside a to z and the apostrophe pass through unchanged, including 8, the backspace,
    // so editing keys keep working.
    for (const auto& c : cases) EXPECT_EQ(UpperKeyAscii(c.in), c.out) << c.in;
}

TEST(SharedHelpers, ReceiptTypeCodesAndTheSwitchedOffCardMasterCheck) {
    EXPECT_EQ(ReceiptTypeCode(0), QStringLiteral("A"));
    EXPECT_EQ(ReceiptTypeCode(1), QStringLiteral("B"));
    // An index outside the two known types gives an empty code instead of falling back to one of
    // them.
    EXPECT_EQ(ReceiptTypeCode(2), QString());
    EXPECT_EQ(ReceiptTypeCode(-1), QString());
    EXPECT_TRUE(HasCardMaster(QString()));
    EXPECT_TRUE(HasCardMaster(QStringLiteral("000101")));
}

TEST(SharedHelpers, FileExistsOnlyForFiles) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("OR.rpt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(FileExists(file.fileName()));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("missing.rpt"))));
    // The directory does exist, so this fails if the helper merely asks whether the path is there.
    EXPECT_FALSE(FileExists(dir.path()));
}

TEST(SharedHelpers, GridSelectionColoursFollowTheHighlightFlagAndLeaveAnEmptyGridAlone) {
    QTableWidget grid(2, 2);
    // Expected colours come from the running application's palette, so the test holds under any
    // desktop theme.
    const QPalette system = QApplication::palette();
    SetGridSelectionColors(&grid, true);
    EXPECT_EQ(grid.palette().color(QPalette::Highlight), system.color(QPalette::ToolTipBase));
    EXPECT_EQ(grid.palette().color(QPalette::HighlightedText), system.color(QPalette::Text));
    SetGridSelectionColors(&grid, false);
    EXPECT_EQ(grid.palette().color(QPalette::Highlight), system.color(QPalette::Base));

    QTableWidget empty(0, 2);
    // The untouched grid's own colour is the reference, because an empty grid must keep whatever
    // it had.
    const QColor before = empty.palette().color(QPalette::Highlight);
    SetGridSelectionColors(&empty, true);
    EXPECT_EQ(empty.palette().color(QPalette::Highlight), before);
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so the database tests need their
// own.
class SharedHelpersDb : public DemoDatabaseTest {};

TEST_F(SharedHelpersDb, EmployeeNameAndInitials) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into PASSWORD..tbPasswordMain (EmployeeID, FirstName, MiddleName, LastName) "
        "values ('3001', 'ALPHA', 'beta', 'GAMMA DELTA'), ('3002', 'ALPHA', '', 'GAMMA DELTA'), "
        "('O''B', 'Sean', '', 'O''BRIEN')"));
    // Each word is recapitalised and the middle name cut to an initial with a full stop; without a
    // middle name, no extra blank or stop remains.
    EXPECT_EQ(GetEmployeeName(QStringLiteral("3001")), QStringLiteral("Alpha B. Gamma Delta"));
    EXPECT_EQ(GetEmployeeName(QStringLiteral("3002")), QStringLiteral("Alpha Gamma Delta"));
    EXPECT_EQ(GetEmployeeName(QStringLiteral("1001")), QStringLiteral("Maria S. Dela Cruz"));
    // Initials keep the stored case, hence the small b from "beta", and a two-word last name gives
    // one letter.
    EXPECT_EQ(GetEmployeeInitials(QStringLiteral("3001")), QStringLiteral("AbG"));
    EXPECT_EQ(GetEmployeeInitials(QStringLiteral("3002")), QStringLiteral("AG"));
    // The doubled quote in the insert stores the ID O'B, which must be found as typed. Only a
    // blank starts a new capital, so the letter after the apostrophe turns small.
    EXPECT_EQ(GetEmployeeName(QStringLiteral("O'B")), QStringLiteral("Sean O'brien"));
    for (const char* id : {"9999", "", "' or '1'='1", "1001' --"}) {
        EXPECT_EQ(GetEmployeeName(QString::fromLatin1(id)), QString()) << id;
        EXPECT_EQ(GetEmployeeInitials(QString::fromLatin1(id)), QString()) << id;
    }
}

TEST_F(SharedHelpersDb, RevenueLocation) {
    EXPECT_EQ(GetRevenueLocation(QStringLiteral("LB")), QStringLiteral("LAB"));
    EXPECT_EQ(GetRevenueLocation(QStringLiteral("NOPE")), QString());
    EXPECT_EQ(GetRevenueLocation(QStringLiteral("' or '1'='1")), QString());
}

TEST_F(SharedHelpersDb, CompanyAccountIsConfirmedOnlyWhenItDiffers) {
    ui::ScriptedBoxes boxes;
    EXPECT_TRUE(ConfirmCompanyAccount(QStringLiteral("24001"), QStringLiteral("C001")));
    EXPECT_FALSE(ConfirmCompanyAccount(QStringLiteral("99999"), QStringLiteral("C001")));
    EXPECT_FALSE(ConfirmCompanyAccount(QStringLiteral("' or '1'='1"), QStringLiteral("C001")));
    // Equal accounts and unknown patients are both settled without a question, the first accepted
    // and the second refused.
    EXPECT_TRUE(boxes.shown().empty());

    // The answer has to be waiting before the call that asks; the result then follows it.
    boxes.answer(ui::vbNo);
    EXPECT_FALSE(ConfirmCompanyAccount(QStringLiteral("24001"), QStringLiteral("C002")));
    boxes.answer(ui::vbYes);
    EXPECT_TRUE(ConfirmCompanyAccount(QStringLiteral("24001"), QStringLiteral("c001")));  // case counts
    ASSERT_EQ(boxes.shown().size(), 2u);
    const ui::ShownBox& box = boxes.shown().front();
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral(
        "Patient account is different from company payment. Do you wish to continue?\n (")));
    EXPECT_EQ(box.title, QStringLiteral("Message"));
    // The second button, No, is the default, so a stray Enter does not accept the different
    // account.
    EXPECT_EQ(box.style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
}

}  // namespace
