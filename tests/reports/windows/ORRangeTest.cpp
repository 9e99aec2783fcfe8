// The OR-range report window: its checks, keys and report.

#include "ReportWindowsFixture.h"

#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "support/AccessKeys.h"
#include "support/Desktop.h"
#include "support/PdfText.h"
#include "platform/report/ReportViewer.h"
#include "reports/viewers/frmReportViewer.h"
#include "reports/windows/ORRange.h"
#include "reports/windows/frmReportByORRange.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

// Checks how a pair of typed receipt numbers is validated, edited and turned into the cash report.
// The table calls the validation directly; the window tests work on the shared window, passing the
// range through its two boxes to the Generate button, which ends in either a message box or a
// viewer. Parameters 0 and 1 of the viewer's document hold the completed bounds. The session's
// suffix is set before the range is generated, because bounds typed without one receive it there.
TEST(ORRangeChecks, MessagesSuffixesAndWideNumbers) {
    struct Case {
        const char* first;
        const char* last;
        // Empty when the range is accepted.
        const char* message;
        // The box the message is about, 1 for the first and 2 for the second; 0 goes with an
        // accepted range.
        int box;
    };
    // A bare "OR" counts as empty, just like no text at all. Bounds are compared as numbers, so
    // OR0099 to OR100 is 99 to 100 and passes, equal bounds pass too, and 120 to 100 is refused at
    // box 1. When the two suffixes differ, the second box is named.
    const Case cases[] = {
        {"OR", "OR000100", "Starting OR should not be empty.", 1},
        {"", "OR000100", "Starting OR should not be empty.", 1},
        {"OR000100", "OR", "Ending OR should not be empty.", 2},
        {"ORX12", "OR000100", "Please check the OR format.", 1},
        {"OR000100", "OR1A2", "Please check the OR format.", 2},
        {"OR1A", "OR3V", "Please check the OR format.", 2},  // two series
        {"OR1A", "OR000003", "", 0},                          // the suffix on one bound is enough
        {"OR000120", "OR000100", "Starting range should not be greater than the ending range.", 1},
        {"OR000100", "OR000100", "", 0},
        {"OR0099", "OR100", "", 0},
        {"OR2147483648", "OR2147483649", "", 0},          // beyond 32 bits
        {"OR99999999999999999999", "OR100000000000000000000", "Please check the OR format.", 1},  // beyond 18 digits
        {"900003", "OR900008", "Please check the OR format.", 1},  // no prefix: not the number after "90"
        {"OR900003", "900008", "Please check the OR format.", 2},
    };
    // The cases share the same two checks, so both bounds are printed to tell which row failed.
    for (const Case& c : cases) {
        const auto r = reportwin::ValidateOrRange(QString::fromLatin1(c.first), QString::fromLatin1(c.last));
        EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.first << " " << c.last;
        EXPECT_EQ(r.box, c.box) << c.first << " " << c.last;
    }
}

// TEST_F takes the fixture's name as the suite's name; the empty subclass gives these tests a
// suite of their own on the common setup.
class ORRangeWindowTest : public ReportWindowsTest {};

TEST_F(ORRangeWindowTest, KeysKeepThePrefixDigitsAndASuffix) {
    frmReportByORRange* w = frmReportByORRange::ShowShared();
    w->activateWindow();
    // A widget reports the focus only while its window is active, so the focus checks below depend
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->txtRange1->hasFocus());
    // The spaces and the hyphen are dropped and the digits follow the prefix already in the box:
    // "OR" becomes "OR123".
    QTest::keyClicks(w->txtRange1, QStringLiteral("1 -2 3"));
    EXPECT_EQ(w->txtRange1->text(), QStringLiteral("OR123"));
    // Position 2 lies just behind "OR". Backspace there would take the R and is refused, while
    // Delete takes the digit to the right and leaves "OR23".
    w->txtRange1->setCursorPosition(2);
    QTest::keyClick(w->txtRange1, Qt::Key_Backspace);
    EXPECT_EQ(w->txtRange1->text(), QStringLiteral("OR123"));
    QTest::keyClick(w->txtRange1, Qt::Key_Delete);
    EXPECT_EQ(w->txtRange1->text(), QStringLiteral("OR23"));
    // Position 1 lies inside the prefix, where Delete would take the R, so nothing changes.
    w->txtRange1->setCursorPosition(1);
    QTest::keyClick(w->txtRange1, Qt::Key_Delete);
    EXPECT_EQ(w->txtRange1->text(), QStringLiteral("OR23"));
    // Return only moves on, from the first box to the second and from there to the button; it does
    // not yet generate.
    QTest::keyClick(w->txtRange1, Qt::Key_Return);
    EXPECT_TRUE(w->txtRange2->hasFocus());
    QTest::keyClick(w->txtRange2, Qt::Key_Return);
    EXPECT_TRUE(w->cmdGenerate->hasFocus());
    EXPECT_EQ(frmReportByORRange::ShowShared(), w);  // one instance, brought forward
    // The series suffix: letters after the number, in capitals; no digit after it.
    w->txtRange2->setText(QStringLiteral("OR23"));
    w->txtRange2->setCursorPosition(4);
    QTest::keyClicks(w->txtRange2, QStringLiteral("v9"));
    EXPECT_EQ(w->txtRange2->text(), QStringLiteral("OR23V"));
    // Between the prefix and the digits a letter is refused, since a suffix may only follow the
    // number.
    w->txtRange2->setCursorPosition(2);
    QTest::keyClicks(w->txtRange2, QStringLiteral("b"));
    EXPECT_EQ(w->txtRange2->text(), QStringLiteral("OR23V"));
}

// Ordinary keys over a selection: Tab and Shift+Tab select a box whole, Ctrl+A, Shift+Home
// and the selection of the prefix alone; what is typed, deleted or cut replaces the digits
// only, the prefix stays. The range typed so, Enter, Enter: the report of OR900003A to
// OR900008A. Back in the window from the report, the focus is in the first box, the caret at
// its end, and a digit typed lands there.
TEST_F(ORRangeWindowTest, ThePrefixStaysWhateverIsSelectedAndTheFirstBoxTakesTheFocusBack) {
    // The bounds are typed without a suffix below; this is the "A" found at their end in the
    // report.
    session::Current().ORSuffix = QStringLiteral("A");
    frmReportByORRange* w = frmReportByORRange::ShowShared();
    ASSERT_TRUE(support::ShowActive(*w));
    QLineEdit* one = w->txtRange1;
    QLineEdit* two = w->txtRange2;
    ASSERT_TRUE(one->hasFocus());
    QTest::keyClicks(one, QStringLiteral("12"));
    QTest::keyClick(one, Qt::Key_Tab);
    QTest::keyClick(two, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(one->hasFocus());
    ASSERT_EQ(one->selectedText(), QStringLiteral("OR12"));  // Shift+Tab selects the box whole

    // The steps run in order on one box, each starting from the text the step before left there.
    // Adding, removing or moving one changes what the later ones should expect.
    struct Step {
        std::function<void()> keys;
        const char* text;  // the box's text after the keys
    };
    const auto all = [one] { QTest::keyClick(one, Qt::Key_A, Qt::ControlModifier); };
    // Home puts the caret at position 0 and two Shift+Right steps select exactly "OR". Deleting
    // that selection changes nothing, and a digit typed over it goes in after the prefix: "OR678"
    // becomes "OR1678".
    const auto prefixOnly = [one] {
        QTest::keyClick(one, Qt::Key_Home);
        QTest::keyClick(one, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(one, Qt::Key_Right, Qt::ShiftModifier);
    };
    const Step steps[] = {
        {[one] { QTest::keyClicks(one, QStringLiteral("5")); }, "OR5"},  // over the whole box
        {[&] { all(); QTest::keyClick(one, Qt::Key_Delete); }, "OR"},
        {[one] { QTest::keyClicks(one, QStringLiteral("345")); }, "OR345"},
        {[&] { all(); QTest::keyClick(one, Qt::Key_Backspace); }, "OR"},
        {[one] { QTest::keyClicks(one, QStringLiteral("678")); }, "OR678"},
        {[&] { prefixOnly(); QTest::keyClick(one, Qt::Key_Delete); }, "OR678"},
        {[&] { prefixOnly(); QTest::keyClick(one, Qt::Key_Backspace); }, "OR678"},
        {[&] { prefixOnly(); QTest::keyClicks(one, QStringLiteral("1")); }, "OR1678"},  // after the prefix
        {[one] {
             // From "OR1678" the caret ends up before the 8, and Shift+Home selects "OR167". The 9
             // replaces only the selected digits 167, which gives "OR98".
             QTest::keyClick(one, Qt::Key_End);
             QTest::keyClick(one, Qt::Key_Left);
             QTest::keyClick(one, Qt::Key_Home, Qt::ShiftModifier);
             QTest::keyClicks(one, QStringLiteral("9"));
         }, "OR98"},
        {[&] { all(); QTest::keyClick(one, Qt::Key_X, Qt::ControlModifier); }, "OR"},
        {[one] {
             // "OR55" is a single word, so Ctrl+Backspace would reach into the prefix. It is
             // refused as a whole and the digits stay, unlike deleting a full selection, which
             // clears the digits and leaves "OR".
             QTest::keyClicks(one, QStringLiteral("55"));
             QTest::keyClick(one, Qt::Key_Backspace, Qt::ControlModifier);  // a word back: the prefix is in it
         }, "OR55"},
        {[&] { all(); QTest::keyClick(one, Qt::Key_Delete); }, "OR"},
    };
    // The last step leaves the bare prefix, from which the walk below starts.
    for (const Step& step : steps) {
        step.keys();
        EXPECT_EQ(one->text(), QLatin1String(step.text));
    }

    // The walk: Tab, Shift+Tab, the range typed over the selections, Enter, Enter.
    QTest::keyClick(one, Qt::Key_Tab);
    QTest::keyClick(two, Qt::Key_Tab, Qt::ShiftModifier);
    // Coming back by Shift+Tab has selected the box whole, so these digits replace its content
    // rather than being added to it.
    QTest::keyClicks(one, QStringLiteral("900003"));
    QTest::keyClick(one, Qt::Key_Tab);
    QTest::keyClicks(two, QStringLiteral("900008"));
    EXPECT_EQ(one->text(), QStringLiteral("OR900003"));
    EXPECT_EQ(two->text(), QStringLiteral("OR900008"));
    // This Return moves the focus to the button, and the next one presses it.
    QTest::keyClick(two, Qt::Key_Return);
    ASSERT_TRUE(w->cmdGenerate->hasFocus());
    QTest::keyClick(w->cmdGenerate, Qt::Key_Return);
    support::LetAccessKeyClicksFinish();
    // A refused range would show a message instead of a report, so the prompts are printed when
    // this fails.
    EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().join(u'|').toStdString();
    const auto viewers = Visible<frmReportViewer>();
    ASSERT_EQ(viewers.size(), 1u);
    const auto& doc = viewers[0]->CRViewer1->ReportSource();
    ASSERT_TRUE(doc);
    // The digits were typed bare; the session's suffix is added on the way to the report, while
    // the boxes keep their text without it.
    EXPECT_EQ(doc->ParameterFields()[0].CurrentValue().toText(), QStringLiteral("OR900003A"));
    EXPECT_EQ(doc->ParameterFields()[1].CurrentValue().toText(), QStringLiteral("OR900008A"));

    // The report window takes the desk; back in the range window the first box has the focus.
    ASSERT_TRUE(support::ShowActive(*viewers[0]));
    // The button had the focus last, yet on return the first box gets it. Its text is not
    // selected, unlike after Shift+Tab: the 4 is appended and gives "OR9000034", where a full
    // selection would have been replaced and left "OR4".
    ASSERT_TRUE(support::BackTo(*w));
    EXPECT_TRUE(one->hasFocus());
    EXPECT_EQ(one->cursorPosition(), one->text().size());
    EXPECT_FALSE(one->hasSelectedText());
    // Sent to whichever widget has the focus, not to the box by name, so the text check also
    // proves where typing really lands.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    EXPECT_EQ(one->text(), QStringLiteral("OR9000034"));
}

// Receipts OR000001A to OR000003A, the VAT series' OR000002V and OR000004A: the range typed
// without suffix, in any width, counts the three receipts of the cashier's series.
TEST_F(ORRangeWindowTest, GenerateReportsTheRangeByNumberAndStaysOpen) {
    session::Current().ORSuffix = QStringLiteral("A");
    // The amounts are cash, check and card. Over the three receipts in range they add up to 100 +
    // 50 = 150 cash, 150 check and 300 card, 600 in total, which is the line searched for in the
    // PDF.
    SaveReceipt(QStringLiteral("OR000001A"), QStringLiteral("03/16/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("OR000002A"), QStringLiteral("03/16/2026"), 50, 150, 0);
    SaveReceipt(QStringLiteral("OR000003A"), QStringLiteral("03/16/2026"), 0, 0, 300);
    // Number 2 lies within 1 to 3 but belongs to the other series; the receipt after it has the
    // right series but number 4. Each would be counted if only half of the condition were applied.
    SaveReceipt(QStringLiteral("OR000002V"), QStringLiteral("03/16/2026"), 400, 0, 0);
    SaveReceipt(QStringLiteral("OR000004A"), QStringLiteral("03/16/2026"), 800, 0, 0);
    frmReportByORRange* w = frmReportByORRange::ShowShared();
    // A trailing blank, short numbers and a suffix on one bound only. All three pairs have to
    // arrive as the same bounds: "OR1" is padded to six digits and given the suffix, "OR000001A".
    const std::pair<const char*, const char*> ranges[] = {{"OR000001 ", "OR000003"}, {"OR1", "OR3"}, {"OR1A", "OR3"}};
    for (const auto& [first, last] : ranges) {
        w->txtRange1->setText(QLatin1String(first));
        w->txtRange2->setText(QLatin1String(last));
        w->cmdGenerate->click();
        EXPECT_TRUE(boxes_.shown().empty()) << first;
        EXPECT_TRUE(w->isVisible());
        const auto viewers = Visible<frmReportViewer>();
        ASSERT_EQ(viewers.size(), 1u);
        EXPECT_EQ(viewers[0]->windowTitle(), QStringLiteral("Daily Cash Report by OR Range"));
        EXPECT_TRUE(viewers[0]->CRViewer1->LastError().isEmpty()) << viewers[0]->CRViewer1->LastError().toStdString();
        const auto& doc = viewers[0]->CRViewer1->ReportSource();
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->ParameterFields()[0].CurrentValue().toText(), QStringLiteral("OR000001A"));
        EXPECT_EQ(doc->ParameterFields()[1].CurrentValue().toText(), QStringLiteral("OR000003A"));
        EXPECT_EQ(doc->ParameterFields()[2].CurrentValue().toText(), QStringLiteral("Maria S. Dela Cruz"));
        // Every round writes to the same path, so the text read is that of the latest export.
        const QString pdf = dir_.filePath(QStringLiteral("range.pdf"));
        // The parameters show only what was asked for. The exported text shows which receipts the
        // report really selected and how it added them up.
        doc->ExportTo(pdf, report::ExportOptions::FormatPdf);
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Official Receipts OR000001A to OR000003A"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Receipts: 3"))) << first;
        for (const char* out : {"OR000002V", "OR000004A"}) EXPECT_FALSE(text.contains(QLatin1String(out))) << first;
        // cash, check, card, debit card and total of the range
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("150.00 +150.00 +300.00 +0.00 +600.00")))) << text.toStdString();
        // Closed in each round, so that the next round's single viewer is its own and the refused
        // range at the end can expect none.
        viewers[0]->close();
        QApplication::processEvents();
    }

    // No message was shown in the rounds above, so the list of prompts holds this refusal alone.
    w->txtRange1->setText(QStringLiteral("OR000120"));
    w->txtRange2->setText(QStringLiteral("OR000100"));
    w->cmdGenerate->click();
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Starting range should not be greater than the ending range.")});
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Message"));
    EXPECT_TRUE(Visible<frmReportViewer>().empty());
}

// The range typed, Enter through both boxes, Enter on "&Generate": the report is shown, as it is
// by Space (Enter did nothing there). Enter on "E&xit" closes the window.
TEST_F(ORRangeWindowTest, EnterOnGenerateProducesTheReportAndOnExitCloses) {
    session::Current().ORSuffix = QStringLiteral("A");
    SaveReceipt(QStringLiteral("OR000001A"), QStringLiteral("03/16/2026"), 100, 0, 0);
    SaveReceipt(QStringLiteral("OR000002A"), QStringLiteral("03/16/2026"), 50, 150, 0);
    frmReportByORRange* w = frmReportByORRange::ShowShared();
    ASSERT_TRUE(support::ShowActive(*w));
    // Key_Return is the main keyboard's key and Key_Enter the keypad's; Qt reports them
    // separately, so both are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        w->txtRange1->setFocus();
        // Each round starts from the bare prefix, so the typed 1 gives "OR1" and the report
        // receives "OR000001A".
        w->txtRange1->setText(QStringLiteral("OR"));
        w->txtRange2->setText(QStringLiteral("OR"));
        QTest::keyClicks(w->txtRange1, QStringLiteral("1"));
        QTest::keyClick(w->txtRange1, Qt::Key_Return);
        QTest::keyClicks(w->txtRange2, QStringLiteral("2"));
        QTest::keyClick(w->txtRange2, Qt::Key_Return);
        ASSERT_TRUE(w->cmdGenerate->hasFocus());
        QTest::keyClick(w->cmdGenerate, key);
        support::LetAccessKeyClicksFinish();
        EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().join(u'|').toStdString();
        const auto viewers = Visible<frmReportViewer>();
        ASSERT_EQ(viewers.size(), 1u);
        const auto& doc = viewers[0]->CRViewer1->ReportSource();
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->ParameterFields()[0].CurrentValue().toText(), QStringLiteral("OR000001A"));
        EXPECT_EQ(doc->ParameterFields()[1].CurrentValue().toText(), QStringLiteral("OR000002A"));
        viewers[0]->close();
        QApplication::processEvents();
        // The viewer had come to the front; the window must be active again before the next round
        // looks at its focus.
        ASSERT_TRUE(support::BackTo(*w));
    }
    w->cmdExit->setFocus();
    // Closing may delete the window. The guarded pointer then becomes null, whereas the raw one
    // could no longer be used.
    const QPointer<frmReportByORRange> window(w);
    QTest::keyClick(w->cmdExit, Qt::Key_Return);
    support::LetAccessKeyClicksFinish();
    EXPECT_TRUE(!window || !window->isVisible());  // closed (and deleted)
}

TEST_F(ORRangeWindowTest, MissingDocumentIsShownAndTheWindowStays) {
    session::Current().ReportFolder = dir_.filePath(QStringLiteral("none"));
    frmReportByORRange* w = frmReportByORRange::ShowShared();
    // A valid range, so the single message can only concern the document.
    w->txtRange1->setText(QStringLiteral("OR1"));
    w->txtRange2->setText(QStringLiteral("OR2"));
    w->cmdGenerate->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    // Only the beginning is compared, because the folder that was searched follows it.
    EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith(QStringLiteral("The report document CashierReport_byORRange.rpt was not found. It was looked for in ")));
    EXPECT_TRUE(w->isVisible());
}
