// The report window of the menu commands by the keys a cashier presses: the pages scroll by
// Page Down, Home, End and Ctrl+End; "&More" opens the export panel with the focus on its first
// button, Tab walks it, Enter exports and the panel closes; Esc closes the panel, then the
// window; a print dialog cancelled leaves the report open.

#include "ReportWindowsFixture.h"

#include "platform/report/PrintSettings.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "reports/viewers/CommonDialog.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include <QFileInfo>
#include <QFrame>
#include <QGraphicsView>
#include <QMainWindow>
#include <QMdiArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Three pages, each a section a page tall.
std::shared_ptr<report::ReportDocument> ThreePages() {
    // One section each for the report header, the detail and the footer, all 700 high, so no two
    // share a page and the tests can count on exactly three pages. The definition names no table,
    // so the document opens without a logon.
    const QByteArray json = R"J({
        "title": "Three pages",
        "reportHeader": { "height": 700, "elements": [ { "text": "FIRST PAGE", "width": 200 } ] },
        "detail": { "height": 700, "elements": [ { "text": "SECOND PAGE", "width": 200 } ] },
        "reportFooter": { "height": 700, "elements": [ { "text": "THIRD PAGE", "width": 200 } ] } })J";
    return report::ReportDocument::FromJson(json, QStringLiteral("ThreePages.rpt"));
}

class ViewerKeysTest : public ReportWindowsTest {
protected:
    // The base fixture is set up first, then the MDI area is registered, because
    // frmReportViewer::Show takes no parent and has to find its host through SetMdiArea.
    void SetUp() override {
        ReportWindowsTest::SetUp();
        host_.resize(1000, 700);
        // The main window takes ownership of area_ here, which is why nothing deletes it in this
        // class.
        host_.setCentralWidget(area_);
        frmReportViewer::SetMdiArea(area_);
        // The lambda reads answer_ when a dialog asks, not now, so a test can fill it in after
        // SetUp. It captures this, so it must not outlive the test.
        previous_ = CommonDialog::SetScriptedAnswerer([this](const CommonDialog&) { return answer_; });
    }
    // Both registrations are static and would outlast the test: the answerer points at this
    // fixture, and the area dies with host_. They are taken back before the base fixture is torn
    // down.
    void TearDown() override {
        CommonDialog::SetScriptedAnswerer(previous_);
        frmReportViewer::SetMdiArea(nullptr);
        report::PrintSettings::RedirectToFolder(QString());
        ReportWindowsTest::TearDown();
    }
    // The report window on the document, as ShowCurrentReport opens it, with the keyboard.
    QPointer<frmReportViewer> Open() {
        // The viewer is constructed without a document, so the session must hold the report before
        // the window is made.
        session::Current().CurrentReport = ThreePages();
        auto* viewer = new frmReportViewer();
        viewer->setWindowTitle(QStringLiteral("Daily Collection Report"));
        viewer->Show();
        // EXPECT and not ASSERT, since ASSERT works only in functions that return void.
        EXPECT_TRUE(support::ShowActive(host_));
        // Returned as a QPointer, which turns null once the window is deleted; the tests recognise
        // a closed window by that.
        return viewer;
    }
    static QScrollBar* Bar(frmReportViewer* viewer) {
        return viewer->CRViewer1->findChild<QGraphicsView*>()->verticalScrollBar();
    }

    QMainWindow host_;
    QMdiArea* area_ = new QMdiArea;
    QString answer_;
    CommonDialog::Answerer previous_;
};

// Every key is followed by a named condition on the scroll bar, so a key that does nothing is
// reported under its own step. Play gives an empty string when the whole script went through.
TEST_F(ViewerKeysTest, PagesScrollByPageDownHomeEndAndCtrlEnd) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    QPointer<frmReportViewer> viewer = Open();
    ASSERT_EQ(viewer->CRViewer1->PageCount(), 3);
    QScrollBar* bar = Bar(viewer);
    // With a maximum of 0 the top and the foot would be the same value, and the checks for Home
    // and End would hold without any scrolling.
    ASSERT_GT(bar->maximum(), 0);
    const int top = bar->value();
    support::XKeys keys;
    // focusWidget is null until a widget has the keyboard, and isAncestorOf answers false for
    // null, so this condition holds back the first key until the window can receive it.
    keys.until("the report window has the keyboard", [&viewer] { return viewer->isAncestorOf(QApplication::focusWidget()); })
        .key("Next")
        .until("Page Down scrolled down", [bar, top] { return bar->value() > top; })
        .key("ctrl+End")
        .until("Ctrl+End at the foot of the last page", [bar] { return bar->value() == bar->maximum(); })
        .key("Home")
        .until("Home at the top of the first page", [bar] { return bar->value() == bar->minimum(); })
        .key("End")
        .until("End at the foot again", [bar] { return bar->value() == bar->maximum(); });
    EXPECT_EQ(keys.Play(), QString());
    EXPECT_EQ(viewer->CRViewer1->CurrentPage(), 3);
    EXPECT_TRUE(viewer->CRViewer1->KeysHint().contains(QStringLiteral("Esc: close")));
}

TEST_F(ViewerKeysTest, ThePanelsExportsByKeysThenEscClosesTheWindow) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    // The file name and the answer to the message box are set before the keys are played, because
    // both dialogs come up in the middle of the script.
    answer_ = dir_.filePath(QStringLiteral("collection.xlsx"));
    boxes_.answer(ui::vbOK);
    QPointer<frmReportViewer> viewer = Open();
    // Builds a condition for one widget; the pointer is only compared with the focus, each time
    // the condition is checked.
    const auto focusIs = [](QWidget* w) { return [w] { return QApplication::focusWidget() == w; }; };
    support::XKeys keys;
    // The panel is opened twice: once to export, which closes it and returns the focus to the
    // pages, and once to show that the first Esc closes only the panel and the second the window.
    keys.until("the report window has the keyboard", [&viewer] { return viewer->isAncestorOf(QApplication::focusWidget()); })
        .key("alt+m")
        .until("the panel open on its first button", focusIs(viewer->imgPrint))
        .key("Tab")
        .until("Tab on the tabular export", focusIs(viewer->imgExcel))
        .key("Return")
        .until("exported, the panel closed", [&viewer] { return !viewer->pctMore->isVisible(); })
        .until("the keys back in the pages", [&viewer] { return viewer->CRViewer1->isAncestorOf(QApplication::focusWidget()); })
        .key("alt+m")
        .until("the panel open again", focusIs(viewer->imgPrint))
        .key("Escape")
        .until("Esc closed the panel, the focus on More", focusIs(viewer->cmdMore))
        .key("Escape")
        .until("Esc closed the window", [&viewer] { return !viewer; });
    EXPECT_EQ(keys.Play(), QString());
    // QFileInfo gives size 0 for a missing file too, so this one check covers both no file and an
    // empty one.
    EXPECT_GT(QFileInfo(answer_).size(), 0);
    ASSERT_EQ(boxes_.prompts().size(), 1);
    EXPECT_EQ(boxes_.prompts()[0], QStringLiteral("Report was successfully exported to ") + answer_);
}

// Print's dialog cancelled (the driver cancels it, as Esc does): nothing printed, the report
// stays open (it used to close). Alt+C then closes it: the window's "&Close".
TEST_F(ViewerKeysTest, APrintDialogCancelledKeepsTheReportAndAltCClosesIt) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    report::PrintSettings::RedirectToFolder(QString());
    QPointer<frmReportViewer> viewer = Open();
    support::XKeys keys;
    // Both halves are needed: the count alone would already hold while the dialog is still up, and
    // the lack of a modal window alone would hold before it appears.
    keys.until("the report window has the keyboard", [&viewer] { return viewer->isAncestorOf(QApplication::focusWidget()); })
        .key("alt+p")
        .until("the print dialog came and went", [this] { return windows_.Count() == 1 && !QApplication::activeModalWidget(); });
    EXPECT_EQ(keys.Play(), QString());
    ASSERT_TRUE(viewer) << "the report closed with the print cancelled";
    EXPECT_TRUE(viewer->isVisible());
    // A second script, so that the checks above run between the two key presses, while the report
    // must still be open.
    support::XKeys close;
    close.until("the report window active", [&viewer] { return viewer->isAncestorOf(QApplication::focusWidget()); })
        .key("alt+c")
        .until("Alt+C closed the window", [&viewer] { return !viewer; });
    EXPECT_EQ(close.Play(), QString());
}

}  // namespace
