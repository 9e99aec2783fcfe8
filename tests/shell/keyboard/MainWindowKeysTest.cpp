// The main window's access keys as a cashier presses them on a desktop, with the entry
// windows open inside it: a key belongs to one command, and a field that cannot take the focus
// does not hold a key that the rest of the screen needs.

#include "../DemoDatabaseFixture.h"
#include "support/AccessKeys.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/XKeys.h"

#include "corrections/frmORDetailedCancellation.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/viewers/frmReportViewer.h"
#include "session/Session.h"
#include "shell/frmMainCashier.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

class MainWindowKeysTest : public DemoDatabaseTest {};

QMenu* VisibleMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) return menu;
    return nullptr;
}

// The PR window inside the main window, a line entered by keys and the tender reached, where its
// "&Percent" box is closed: Alt+P on the keyboard opens the menu "&Payment Entry"; the closed
// box does not hold the key.
TEST_F(MainWindowKeysTest, AltPReachesThePaymentEntryMenuPastAClosedPercentBox) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ui::ScriptedBoxes boxes;
    for (int i = 0; i < 4; ++i) boxes.answer(ui::vbYes);
    ModalDriver dialogs;
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    window.tlbCashier_ButtonClick(QStringLiteral("TEMPORARY"));
    QMdiSubWindow* frame = window.ChildWindow(QStringLiteral("frmTemporaryReceipt"));
    ASSERT_NE(frame, nullptr);
    auto* pr = qobject_cast<frmTemporaryReceipt*>(frame->widget());
    ASSERT_NE(pr, nullptr);
    ASSERT_TRUE(support::BackTo(window));
    const auto focusName = [] {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(none)");
    };

    // The payor, a slip, Next, an empty slip: the tender, where the box is closed.
    const auto key = [&](const char* at, const QString& typed) {
        ASSERT_EQ(focusName(), QLatin1String(at));
        if (!typed.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        support::LetAccessKeyClicksFinish();
        ASSERT_TRUE(support::BackTo(window));
    };
    pr->cboPaymentCode->setFocus();
    ASSERT_NO_FATAL_FAILURE(key("cboPaymentCode", {}));
    ASSERT_NO_FATAL_FAILURE(key("txtPatientName", QStringLiteral("DELA CRUZ, JUAN")));
    ASSERT_NO_FATAL_FAILURE(key("txtChargeSlip", QStringLiteral("AS0000001")));
    ASSERT_NO_FATAL_FAILURE(key("txtParticulars", {}));
    ASSERT_NO_FATAL_FAILURE(key("cboClass", {}));
    ASSERT_NO_FATAL_FAILURE(key("cmdNext", {}));
    ASSERT_NO_FATAL_FAILURE(key("txtChargeSlip", {}));
    ASSERT_EQ(focusName(), "txtCashAmount");
    ASSERT_FALSE(pr->txtPercent->isEnabled());

    // Alt+P on the keyboard.
    support::XKeys keys;
    keys.key("alt+p").until("a menu open", [] { return VisibleMenu() != nullptr; });
    (void)keys.Play();
    QMenu* menu = VisibleMenu();
    ASSERT_NE(menu, nullptr) << "Alt+P opened no menu; the focus is in " << focusName().toStdString();
    EXPECT_EQ(menu, window.Item(QStringLiteral("mnuCash"))->menu());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000)) << "never: !menu->isVisible()";
    EXPECT_TRUE(dialogs.Seen().isEmpty()) << dialogs.Seen().join(u'|').toStdString();
}

// F2 saves in the PR window as in the OR window: on an empty receipt it runs the save, whose
// first check speaks (F2 did nothing, only Alt+S saved); with the slip keyed and the cash
// tendered reached, F2 saves it: one more temporary receipt on file.
TEST_F(MainWindowKeysTest, F2SavesTheTemporaryReceipt) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ui::ScriptedBoxes boxes;
    ModalDriver dialogs;
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    window.tlbCashier_ButtonClick(QStringLiteral("TEMPORARY"));
    QMdiSubWindow* frame = window.ChildWindow(QStringLiteral("frmTemporaryReceipt"));
    ASSERT_NE(frame, nullptr);
    auto* pr = qobject_cast<frmTemporaryReceipt*>(frame->widget());
    ASSERT_NE(pr, nullptr);
    ASSERT_TRUE(support::BackTo(window));

    support::XKeys empty;
    empty.key("F2").until("the save's check said", [&boxes] { return !boxes.prompts().isEmpty(); });
    EXPECT_EQ(empty.Play(), QString());
    ASSERT_TRUE(support::BackTo(window));

    for (int i = 0; i < 4; ++i) boxes.answer(ui::vbYes);
    const QString temporaryReceipts = QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum like 'PR%'");
    const int before = Scalar(temporaryReceipts).toInt();
    pr->cboPaymentCode->setFocus();
    support::XKeys keys;
    keys.key("Return")
        .until("the payor", [] { return support::XKeys::FocusName() == QLatin1String("txtPatientName"); })
        .type("DELA CRUZ, JUAN").key("Return")
        .until("the slip", [] { return support::XKeys::FocusName() == QLatin1String("txtChargeSlip"); })
        .type("AS0000001").key("Return")
        .until("the slip loaded", [] { return support::XKeys::FocusName() == QLatin1String("txtParticulars"); })
        .key("Return Return Return")
        .until("the next slip", [] { return support::XKeys::FocusName() == QLatin1String("txtChargeSlip"); })
        .key("Return")
        .until("the tender", [] { return support::XKeys::FocusName() == QLatin1String("txtCashAmount"); })
        .key("Return")
        .until("the cash tendered", [] { return support::XKeys::FocusName() == QLatin1String("txtCashTendered"); })
        .key("F2")
        .until("the receipt saved", [before, temporaryReceipts] { return Scalar(temporaryReceipts).toInt() == before + 1; });
    EXPECT_EQ(keys.Play(), QString()) << boxes.prompts().join(u'|').toStdString();
}

// The PR window inside the main window with its "&Percent" box open (a discount class chosen on
// the line): Alt+P is the window's Percent, the open window's control winning over the menus
// marked P, at each press (the presses used to take turns with the menus).
TEST_F(MainWindowKeysTest, AltPReachesAnOpenPercentBoxAtEachPress) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ui::ScriptedBoxes boxes;
    for (int i = 0; i < 4; ++i) boxes.answer(ui::vbYes);
    ModalDriver dialogs;
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    window.tlbCashier_ButtonClick(QStringLiteral("TEMPORARY"));
    QMdiSubWindow* frame = window.ChildWindow(QStringLiteral("frmTemporaryReceipt"));
    ASSERT_NE(frame, nullptr);
    auto* pr = qobject_cast<frmTemporaryReceipt*>(frame->widget());
    ASSERT_NE(pr, nullptr);
    ASSERT_TRUE(support::BackTo(window));
    const auto at = [](const char* field) { return [field] { return support::XKeys::FocusName() == QLatin1String(field); }; };

    // The payor, a slip, its particulars; a class chosen opens the percent.
    support::XKeys keys;
    keys.until("the payment code", at("cboPaymentCode")).key("Return")
        .until("the payor", at("txtPatientName")).type("DELA CRUZ, JUAN").key("Return")
        .until("the slip", at("txtChargeSlip")).type("AS0000001").key("Return")
        .until("the particulars", at("txtParticulars")).key("Return")
        .until("the class", at("cboClass")).key("Down").key("Return")
        .until("the percent open", [pr] { return pr->txtPercent->isEnabled(); })
        .until("the focus on from the class", [] { return support::XKeys::FocusName() != QLatin1String("cboClass"); });
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    // From the box after the percent, Alt+P twice.
    if (support::XKeys::FocusName() == QLatin1String("txtPercent")) {
        support::XKeys tab;
        tab.key("Tab").until("the focus out of the percent",
                             [] { return support::XKeys::FocusName() != QLatin1String("txtPercent"); });
        ASSERT_EQ(tab.Play(), QString());
    }
    const QString from = support::XKeys::FocusName();
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        support::XKeys alt;
        alt.key("alt+p").until("the percent", at("txtPercent"));
        EXPECT_EQ(alt.Play(), QString()) << "from " << from.toStdString() << ", the focus is in "
                                         << support::XKeys::FocusName().toStdString();
        EXPECT_EQ(VisibleMenu(), nullptr);
        if (QMenu* menu = VisibleMenu()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000)) << "never: !menu->isVisible()";
        }
        support::XKeys back;
        back.key("Tab").until("the focus out of the percent",
                              [] { return support::XKeys::FocusName() != QLatin1String("txtPercent"); });
        ASSERT_EQ(back.Play(), QString());
    }
}

// OR Cancellation over the main window: Alt+C, pressed on the keyboard, is the window's "&Close"
// (its "Cancel &OR" takes O) and nothing else: the main window's
// "&Calculator" is not run as well (it was, once the window had closed).
TEST_F(MainWindowKeysTest, AltCInTheOrCancellationClosesItAndDoesNothingElse) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    int calculator = 0;
    QObject::connect(window.Item(QStringLiteral("mnuCalculator")), &QAction::triggered, [&calculator] { ++calculator; });
    // The OR window open, as at the start of a day.
    window.tlbCashier_ButtonClick(QStringLiteral("ENTRY"));
    ASSERT_NE(window.DataEntryWindow(), nullptr);
    ASSERT_TRUE(support::BackTo(window));
    bool closed = false;
    QTimer::singleShot(0, &window, [&window, &closed] {
        window.tlbCashier_ButtonMenuClick(QStringLiteral("CANCELOR"));
        closed = true;
    });
    support::XKeys keys;
    keys.until("OR Cancellation active", [] {
            QWidget* w = QApplication::activeWindow();
            return w && w->objectName() == QLatin1String("frmORDisplay");
        })
        .key("alt+c")
        .until("OR Cancellation closed", [&closed] { return closed; });
    ASSERT_EQ(keys.Play(), QString());
    // The main window active again and settled: what the key set going has run.
    ASSERT_TRUE(support::BackTo(window));
    EXPECT_EQ(calculator, 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->objectName() == QLatin1String("frmCalculator"));
}

// Individual Adjustment by keys alone, from the main window: Alt+F and I open it (after the
// supervisor's password); a number not on file is said and the number box is one Shift+Tab
// away; the OR number typed and Enter land in the receipt's list of lines;
// Down, Space and Alt+A take a line back. By hand: the demo's OR900008A holds the lab line of
// 300.00 and the pharmacy line of 250.00 (550.00), listed in that order; the pharmacy line
// taken back leaves 300.00, with the supervisor 2001 on the reversal.
TEST_F(MainWindowKeysTest, IndividualAdjustmentIsReachedAndWorkedByKeysFromTheMainWindow) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    session::Session& s = session::Current();
    s.CollectionDate = demo_.Day();
    s.UserEmployeeCode = QStringLiteral("1001");
    s.CollectorID = QStringLiteral("1001");
    s.CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Jose R. Reyes"), QStringLiteral("AS"));
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    // The OR window open, as at the start of a day.
    window.tlbCashier_ButtonClick(QStringLiteral("ENTRY"));
    ASSERT_NE(window.DataEntryWindow(), nullptr);
    ASSERT_TRUE(support::BackTo(window));

    const auto activeIs = [](const char* name) {
        return [name] {
            QWidget* w = QApplication::activeWindow();
            return w && w->objectName() == QLatin1String(name);
        };
    };
    const auto at = [](const char* field) { return [field] { return support::XKeys::FocusName() == QLatin1String(field); }; };
    // A message box saying `text` is the active window (the keys reach it).
    const auto box = [](const char* text) {
        return [text] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeWindow());
            return b && b->text() == QLatin1String(text);
        };
    };
    const auto adjustment = [&window]() -> frmORDetailedCancellation* {
        QMdiSubWindow* frame = window.ChildWindow(QStringLiteral("frmORDetailedCancellation"));
        return frame ? qobject_cast<frmORDetailedCancellation*>(frame->widget()) : nullptr;
    };
    const auto current = [&adjustment] {
        frmORDetailedCancellation* w = adjustment();
        QTreeWidgetItem* row = w ? w->grdDetails->currentItem() : nullptr;
        return row ? row->text(1) : QString();
    };

    // The File menu's item opens the supervisor's password; the password opens the window.
    support::XKeys keys;
    keys.key("alt+f")
        .until("the File menu open", [&window] { return VisibleMenu() == window.Item(QStringLiteral("mnuFile"))->menu(); })
        .key("i")
        .until("the supervisor's password", activeIs("frmPassword"))
        .until("the user ID", at("txtUserID"))
        .type("2001").key("Return")
        .until("the password", at("txtPassword"))
        .type("supervisor").key("Return")
        .until("the number box of the window", at("txtORNumber"))
        // A number not on file first: said, and the number box keeps the keyboard (the focus
        // went on to the payor box).
        .type("OR777777A").key("Return")
        .until("the number refused", box("Receipt OR777777A not found on file."))
        .keyUntil("Return", "the refusal answered", [] { return !QApplication::activeModalWidget(); })
        .until("the number box again", at("txtORNumber"))
        .key("ctrl+a").type("or900008a").key("Return")
        .until("the list of lines", at("grdDetails"));
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    frmORDetailedCancellation* w = adjustment();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtORNumber->text(), QStringLiteral("OR900008A"));
    EXPECT_EQ(w->txtReceivedFrom->text(), QStringLiteral("MENDOZA, CARLO B."));
    ASSERT_EQ(w->grdDetails->topLevelItemCount(), 2);
    EXPECT_EQ(current(), QStringLiteral("LB"));

    // The pharmacy line ticked by keys and taken back.
    keys.key("Down")
        .until("the pharmacy line", [&current] { return current() == QLatin1String("PH"); })
        .key("space")
        .until("the pharmacy line ticked", [&adjustment] {
            frmORDetailedCancellation* a = adjustment();
            return a && a->grdDetails->currentItem()->checkState(0) == Qt::Checked;
        })
        .key("alt+a")
        .until("the question", box("Are you sure you want to adjust these item(s)?"))
        .keyUntil("Return", "the question answered OK",
                  [&box] { return !box("Are you sure you want to adjust these item(s)?")(); })
        .until("the adjustment said", box("OR has been Adjusted."))
        .keyUntil("Return", "the window closed", [&window] {
            return !window.ChildWindow(QStringLiteral("frmORDetailedCancellation")) && !QApplication::activeModalWidget();
        });
    ASSERT_EQ(keys.Play(), QString());
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'OR900008A'"))
                         .toDouble(),
                     300.0);
    EXPECT_EQ(Scalar(QStringLiteral("select SupervisorID from billing..tbCashReversal where RefNum = 'OR900008A'")),
              QStringLiteral("2001"));
}

// A letter that the open window, the menu bar and the toolbar share does one thing at the first
// press: the window's own control before the menu bar, the menu bar before the toolbar. A report
// window inside the main window: Alt+P is its "&Print" at once (it prints and closes); it used to
// open a menu, Print only taking the focus at a later press.
TEST_F(MainWindowKeysTest, AltPInAReportWindowPrintsAtTheFirstPress) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ModalDriver dialogs;
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    auto* viewer = new frmReportViewer();
    QPointer<frmReportViewer> shown(viewer);
    int printed = 0;
    QObject::connect(viewer->cmdPrint, &QPushButton::clicked, [&printed] { ++printed; });
    viewer->Show();
    ASSERT_TRUE(support::BackTo(window));

    support::XKeys keys;
    keys.until("the report window has the focus", [&shown] { return shown && shown->isAncestorOf(QApplication::focusWidget()); })
        .key("alt+p")
        .until("the report printed and closed", [&shown] { return !shown; });
    ASSERT_EQ(keys.Play(), QString()) << (VisibleMenu() ? VisibleMenu()->objectName().toStdString() : "no menu");
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(VisibleMenu(), nullptr);
    EXPECT_TRUE(dialogs.Seen().isEmpty()) << dialogs.Seen().join(u'|').toStdString();
}

// Alt+C in a report window inside the main window is the report's "&Close": the report closes
// and the keyboard stays in the program (it reached the menu bar's "&Calculator", which started
// the desktop's calculator and took the keyboard away).
TEST_F(MainWindowKeysTest, AltCInAReportWindowClosesItNotTheCalculator) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ModalDriver dialogs;
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    auto* viewer = new frmReportViewer();
    QPointer<frmReportViewer> shown(viewer);
    viewer->Show();
    ASSERT_TRUE(support::BackTo(window));

    support::XKeys keys;
    keys.until("the report window has the focus", [&shown] { return shown && shown->isAncestorOf(QApplication::focusWidget()); })
        .key("alt+c")
        .until("the report closed", [&shown] { return !shown; });
    ASSERT_EQ(keys.Play(), QString());
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("frmCalculator")), nullptr);
    EXPECT_TRUE(dialogs.Seen().isEmpty()) << dialogs.Seen().join(u'|').toStdString();
}

// No window open inside the main window: Alt+P opens "&Payment Entry" every time (the presses
// used to take turns with Reports, which carried P too); the toolbar's "Re&print" loses P to
// it. Reports has its own key: Alt+T opens it (Alt+R and Alt+O did nothing, Reports was reached
// only by Right from Payment Entry). The toolbar's "&Data Entry", whose letter nothing else
// has, opens the OR window by Alt+D (it did nothing). Nothing else is run: no dialog.
TEST_F(MainWindowKeysTest, AltPOpensPaymentEntryAltTReportsAndAltDIsTheToolbarsDataEntry) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ModalDriver dialogs;
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    const auto menuIs = [&window](const char* name) {
        return [&window, name] { return VisibleMenu() == window.Item(QLatin1String(name))->menu(); };
    };

    support::XKeys menus;
    menus.key("alt+p")
        .until("Payment Entry open", menuIs("mnuCash"))
        .key("Escape").key("Escape")
        .until("the menu closed", [] { return VisibleMenu() == nullptr; })
        .key("alt+p")
        .until("Payment Entry open again", menuIs("mnuCash"))
        .key("Right")
        .until("Reports open", menuIs("mnuReports"))
        .key("Escape").key("Escape")
        .until("the menu closed", [] { return VisibleMenu() == nullptr; })
        .key("alt+t")
        .until("Reports open by its own key", menuIs("mnuReports"))
        .key("Escape").key("Escape")
        .until("the menu closed", [] { return VisibleMenu() == nullptr; });
    EXPECT_EQ(menus.Play(), QString()) << (VisibleMenu() ? VisibleMenu()->objectName().toStdString() : "no menu");

    ASSERT_EQ(window.DataEntryWindow(), nullptr);
    support::XKeys data;
    data.key("alt+d").until("the OR window open", [&window] { return window.DataEntryWindow() != nullptr; });
    EXPECT_EQ(data.Play(), QString());
    EXPECT_EQ(VisibleMenu(), nullptr);
    EXPECT_TRUE(dialogs.Seen().isEmpty()) << dialogs.Seen().join(u'|').toStdString();
}

// The OR window open inside the main window: Alt+R is its "&Reset" (the menu bar's R is no key:
// "Repor&ts" is T), once, and nothing else happens.
TEST_F(MainWindowKeysTest, AltRInTheOrWindowIsItsResetAndNothingElse) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ModalDriver dialogs;
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    window.tlbCashier_ButtonClick(QStringLiteral("ENTRY"));
    ASSERT_NE(window.DataEntryWindow(), nullptr);
    ASSERT_TRUE(support::BackTo(window));
    auto* reset = window.DataEntryWindow()->widget()->findChild<QPushButton*>(QStringLiteral("cmdReset"));
    ASSERT_NE(reset, nullptr);
    int resets = 0;
    QObject::connect(reset, &QPushButton::clicked, [&resets] { ++resets; });

    support::XKeys keys;
    keys.until("the OR window has the focus",
               [&window] { return window.DataEntryWindow()->isAncestorOf(QApplication::focusWidget()); })
        .key("alt+r")
        .until("Reset pressed", [&resets] { return resets > 0; });
    ASSERT_EQ(keys.Play(), QString());
    support::Settle();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(VisibleMenu(), nullptr);
    EXPECT_TRUE(dialogs.Seen().isEmpty()) << dialogs.Seen().join(u'|').toStdString();
    ASSERT_NE(window.DataEntryWindow(), nullptr);
    EXPECT_TRUE(window.DataEntryWindow()->isAncestorOf(QApplication::focusWidget()));
}

}  // namespace
