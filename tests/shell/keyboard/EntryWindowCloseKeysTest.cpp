// The three receipt windows (OR, temporary receipt, manual receipt) inside the main window are
// left by Esc and Ctrl+F4, as every other child window is; with nothing typed they close at
// once, and a receipt being typed is not dropped without the cashier's Yes, whichever way the
// window is closed (its title bar's close included).

#include "../DemoDatabaseFixture.h"
#include "support/Desktop.h"
#include "support/QStringPrinter.h"
#include "support/XKeys.h"

#include "entry/common/screen/ReceiptWindowBase.h"
#include "platform/ui/MsgBox.h"
#include "shell/frmMainCashier.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

namespace {

class EntryWindowCloseKeysTest : public DemoDatabaseTest {};

const QString kQuestion = QStringLiteral("The receipt being entered has not been saved.\nClose it?");

struct EntryWindowCase {
    const char* name;
    std::function<QMdiSubWindow*(frmMainCashier&)> open;
};

TEST_F(EntryWindowCloseKeysTest, EscAndCtrlF4LeaveTheWindowAskingFirstWhenAReceiptIsBeingTyped) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    const EntryWindowCase cases[] = {
        {"OR",
         [](frmMainCashier& w) {
             w.tlbCashier_ButtonClick(QStringLiteral("ENTRY"));
             return w.DataEntryWindow();
         }},
        {"temporary receipt",
         [](frmMainCashier& w) {
             w.tlbCashier_ButtonClick(QStringLiteral("TEMPORARY"));
             return w.ChildWindow(QStringLiteral("frmTemporaryReceipt"));
         }},
        {"manual receipt",
         [](frmMainCashier& w) {
             w.Item(QStringLiteral("mnuManualEntry"))->trigger();
             return w.ChildWindow(QStringLiteral("frmManualOREntry"));
         }},
    };
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    for (const EntryWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScriptedBoxes boxes;
        const auto open = [&]() -> QPointer<QMdiSubWindow> {
            QPointer<QMdiSubWindow> frame = c.open(window);
            EXPECT_TRUE(support::BackTo(window));
            return frame;
        };
        const auto gone = [](const QPointer<QMdiSubWindow>& frame) { return [frame] { return !frame || frame->isHidden(); }; };
        const auto asked = [&boxes](std::size_t times) { return [&boxes, times] { return boxes.shown().size() == times; }; };
        // The payor typed by keys into its box.
        const auto typePayor = [&](QMdiSubWindow* frame) {
            auto* entry = dynamic_cast<entry::screen::ReceiptWindowBase*>(frame->widget());
            ASSERT_NE(entry, nullptr);
            ASSERT_TRUE(entry->txtPatientName->isEnabled());
            entry->txtPatientName->setFocus();
            support::XKeys keys;
            keys.until("the payor box", [] { return support::XKeys::FocusName() == QLatin1String("txtPatientName"); })
                .type("CRUZ");
            ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
            ASSERT_EQ(entry->txtPatientName->text(), QStringLiteral("CRUZ"));
        };

        // Nothing typed: Esc closes the window at once, with no question.
        QPointer<QMdiSubWindow> frame = open();
        ASSERT_NE(frame, nullptr);
        support::XKeys esc;
        esc.key("Escape").until("the window closed", gone(frame));
        ASSERT_EQ(esc.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
        EXPECT_TRUE(boxes.shown().empty());

        // A payor typed: Esc asks, and No keeps the window and what was typed; the title bar's
        // close (the frame's close) asks the same; Ctrl+F4 asks again and Yes closes it.
        frame = open();
        ASSERT_NE(frame, nullptr);
        ASSERT_NO_FATAL_FAILURE(typePayor(frame));
        boxes.answer(ui::vbNo);
        support::XKeys keys;
        keys.key("Escape")
            .until("the question", asked(1))
            .until("the payor box again", [] { return support::XKeys::FocusName() == QLatin1String("txtPatientName"); });
        ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
        boxes.answer(ui::vbNo);
        EXPECT_FALSE(frame->close());
        ASSERT_EQ(boxes.shown().size(), 2u);
        ASSERT_TRUE(frame && frame->isVisible());
        auto* entry = dynamic_cast<entry::screen::ReceiptWindowBase*>(frame->widget());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->txtPatientName->text(), QStringLiteral("CRUZ"));
        boxes.answer(ui::vbYes);
        ASSERT_TRUE(support::BackTo(window));
        entry->txtPatientName->setFocus();
        support::XKeys closing;
        closing.until("the payor box", [] { return support::XKeys::FocusName() == QLatin1String("txtPatientName"); })
            .key("ctrl+F4")
            .until("the window closed", gone(frame));
        ASSERT_EQ(closing.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
        ASSERT_EQ(boxes.shown().size(), 3u);
        for (const ui::ShownBox& b : boxes.shown()) {
            EXPECT_EQ(b.prompt, kQuestion);
            EXPECT_EQ(b.title, QStringLiteral("Verification"));
        }
    }
}

}  // namespace
