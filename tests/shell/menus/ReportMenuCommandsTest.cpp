// The Reports menu's commands from the main window: each opens its parameter dialog, prepared
// as the command wants it; View shows the report in a new window inside the main window,
// Cancel shows nothing.

#include "shell/frmMainCashier.h"

#include "../DemoDatabaseFixture.h"
#include "support/ModalDriver.h"

#include "platform/ui/MsgBox.h"
#include "reports/dialogs/frmReportDate.h"
#include "reports/dialogs/frmReportDateShift.h"
#include "reports/dialogs/frmReportRangeORShift.h"
#include "session/Session.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Sets the shared session values the menu commands work from. A test then registers a handler for
// each dialog it expects and only afterwards triggers the menu item, because the handler has to be
// waiting when the dialog opens. Results are read from the captions inside the window, the
// driver's list of dialogs and the recorded message boxes.
class ReportMenuCommandsTest : public DemoDatabaseTest {
protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        // Set after the base SetUp, so these values hold whatever the base put there.
        session::Current().site.SiteCode = QStringLiteral("DEMO");
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        session::Current().CollectionDate = QDate(2026, 3, 10);
        // The range dialog shows this number padded to six digits: 56 becomes "OR000056".
        session::Current().NextORNumber = 56;
        session::Current().CollectorID = QStringLiteral("1001");
    }
    // Titles come in the order the windows were created, the default of subWindowList, and one
    // caption may occur twice.
    static QStringList Captions(const frmMainCashier& window) {
        QStringList captions;
        for (QMdiSubWindow* sub : window.mdiArea->subWindowList()) captions << sub->windowTitle();
        return captions;
    }
    ui::ScriptedBoxes boxes_;
};

TEST_F(ReportMenuCommandsTest, SummaryShowsItsDialogThenANewReportWindowEachTime) {
    frmMainCashier window;
    window.show();
    ModalDriver driver;
    bool endHidden = false;
    // One handler for each of the two triggers below. Both write endHidden, so the check after
    // them speaks for the last dialog.
    for (int i = 0; i < 2; ++i)
        driver.On("frmReportDateShift", [&endHidden](QWidget* w) {
            auto* d = static_cast<frmReportDateShift*>(w);
            endHidden = d->dtpEndDate->isHidden() && d->chkWithOD->isHidden();  // the demo site shows neither
            d->cmdView->click();
        });
    window.Item(QStringLiteral("mnuDailyCollectionAll"))->trigger();
    window.Item(QStringLiteral("mnuDailyCollectionAll"))->trigger();
    Settle();
    EXPECT_TRUE(endHidden);
    // Two equal captions show that the second trigger added a window instead of reusing the first.
    EXPECT_EQ(Captions(window), (QStringList{"Daily Collection Report", "Daily Collection Report"}));
    EXPECT_EQ(frmReportDateShift::Result().SelectedDate, QStringLiteral("03/10/2026"));
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    window.mdiArea->closeAllSubWindows();
    Settle();
}

TEST_F(ReportMenuCommandsTest, CancelShowsNothing) {
    frmMainCashier window;
    window.show();
    ModalDriver driver;
    driver.On("frmReportDate", [](QWidget* w) { static_cast<frmReportDate*>(w)->cmdCancel->click(); });
    driver.On("frmReportRangeORShift", [](QWidget* w) {
        auto* d = static_cast<frmReportRangeORShift*>(w);
        EXPECT_EQ(d->txtStartORNonVat->text(), QStringLiteral("OR000056"));
        d->txtEndORNonVat->clear();  // one bound left empty: nothing is shown
        d->cmdView->click();
    });
    window.Item(QStringLiteral("mnuListOfPayments"))->trigger();
    window.Item(QStringLiteral("mnuDailyORRange"))->trigger();
    Settle();
    // Without this check the empty window list would also pass if neither command had opened its
    // dialog.
    EXPECT_EQ(driver.Seen(), (QStringList{"frmReportDate", "frmReportRangeORShift"}));
    EXPECT_TRUE(Captions(window).isEmpty());
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReportMenuCommandsTest, ListOfPaymentsOffersItsWorkbookAfterShowing) {
    frmMainCashier window;
    window.show();
    ModalDriver driver;
    driver.On("frmReportDate", [](QWidget* w) { static_cast<frmReportDate*>(w)->cmdView->click(); });
    // Queued before the trigger, since the question comes up while the command runs. The site is
    // DEMO here too, where the summary command shows no box, so the offer belongs to this command.
    boxes_.answer(ui::vbNo);
    window.Item(QStringLiteral("mnuListOfPayments"))->trigger();
    Settle();
    EXPECT_EQ(Captions(window), QStringList{"List of Payments"});
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("Do you wish to export the report?"));
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Export Report to Disk"));
    window.mdiArea->closeAllSubWindows();
    Settle();
}

}  // namespace
