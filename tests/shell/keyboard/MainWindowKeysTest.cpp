// The main window's access keys as a cashier presses them on a desktop, with the entry
// windows open inside it: a key belongs to one command, and a field that cannot take the focus
// does not hold a key that the rest of the screen needs.

#include "../DemoDatabaseFixture.h"
#include "support/AccessKeys.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/XKeys.h"

#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/ui/MsgBox.h"
#include "shell/frmMainCashier.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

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
    QTRY_VERIFY(!menu->isVisible());
    EXPECT_TRUE(dialogs.Seen().isEmpty()) << dialogs.Seen().join(u'|').toStdString();
}

// OR Cancellation over the main window: Alt+C, pressed on the keyboard, is the window's "&Close"
// (its "&Cancel OR" closed until a receipt is loaded) and nothing else: the main window's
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
    QTest::qWait(500);
    EXPECT_EQ(calculator, 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->objectName() == QLatin1String("frmCalculator"));
}

}  // namespace
