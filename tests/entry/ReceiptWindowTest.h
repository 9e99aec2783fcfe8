#pragma once

// What the tests of the three receipt windows (OR, temporary receipt, manual OR) share: the
// window opened as the cashier sees it, the payment code chosen, a field typed into and left,
// the writes among the statements sent.

#include "entry/common/lines/PaymentLine.h"
#include "entry/common/slips/SlipLoading.h"
#include "platform/db/StatementLog.h"
#include "platform/runtime/AmountReader.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"
#include "support/DemoDatabase.h"
#include "support/Desktop.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

class frmDataEntry;
class frmTemporaryReceipt;
class frmManualOREntry;

namespace entrytest {

// How each window kind opens in its tests: its size, and whether its tests enable the slip
// field before typing into it (the temporary receipt's stays disabled until the code allows).
template <class W>
struct WindowKind;
template <>
struct WindowKind<frmDataEntry> {
    static constexpr int width = 1000;
    static constexpr int height = 620;
    static constexpr bool enableSlipField = false;
};
template <>
struct WindowKind<frmTemporaryReceipt> {
    static constexpr int width = 1100;
    static constexpr int height = 680;
    static constexpr bool enableSlipField = true;
};
template <>
struct WindowKind<frmManualOREntry> {
    static constexpr int width = 1100;
    static constexpr int height = 700;
    static constexpr bool enableSlipField = true;
};

// The window created, sized, shown and made the active window.
template <class W>
std::unique_ptr<W> OpenWindow() {
    auto w = std::make_unique<W>();
    w->resize(WindowKind<W>::width, WindowKind<W>::height);
    // Active as the window manager sees it too (the display's focus given), not on Qt's side
    // alone: a manager's activation still on its way would move the focus after the test's
    // first key.
    EXPECT_TRUE(support::ShowActive(*w));
    return w;
}

// The payment code's entry chosen in the list, its click run as the cashier's choice runs it.
template <class W>
void ChoosePaymentCode(W& w, const QString& entry) {
    w.cboPaymentCode->setCurrentIndex(w.cboPaymentCode->findText(entry));
    w.cboPaymentCode_Click();
}

// The charges of a receipt: one typed line of `amount` on the window's first row (its figures
// follow it, as the cashier's typing would make them).
template <class W>
void ChargeLine(W& w, const QString& amount) {
    entry::PaymentLine line = w.PaymentLines().line(0);
    line.Reference = QStringLiteral("S1");
    line.Code = QStringLiteral("MR");
    line.Amount = rt::ParseAmount(amount);
    w.PaymentLines().setLine(0, line);
}

// Runs the field's check as the focus leaving it for `next` would; true when it may be left.
inline bool LeaveField(QWidget& window, QWidget* field, QWidget* next) {
    return ui::FocusGuard::install(&window)->allowLeave(field, next);
}

// The text typed into the field, then the field left for `next`; true when the entry may go on.
inline bool TypeAndLeave(QWidget& window, QLineEdit* field, const QString& text, QWidget* next) {
    field->setFocus();
    field->setText(text);
    return LeaveField(window, field, next);
}

// Reset with a payor typed: the window asks first; No keeps the entry (the payor stays), then
// Yes (answered from `boxes`, the caller's, which it leaves in place) empties it, asking once.
template <class W>
void ResetAnsweringNoThenYes(W& w, const QString& payor, ui::ScriptedBoxes& boxes) {
    {
        ui::ScriptedBoxes no;
        no.answer(ui::vbNo);
        w.cmdReset_Click();
        ASSERT_EQ(no.shown().size(), 1u);
        EXPECT_TRUE(no.shown()[0].prompt.startsWith("Do you want to ignore the data entry made on the screen?"));
        EXPECT_EQ(w.txtPatientName->text(), payor);
    }
    boxes.answer(ui::vbYes);
    w.cmdReset_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
}

// The box clicked into as the cashier does (the field left is checked first), emptied with
// Ctrl+A and Delete, and the text typed.
inline void ClickAndType(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// A box clicked, and what the click sets going done.
inline void ClickOn(QWidget* box) {
    QTest::mouseClick(box, Qt::LeftButton);
    QApplication::processEvents();
}

// A tab of the window's tabs clicked, and what the click sets going done.
inline void ClickTab(QTabWidget& tabs, int tab) {
    QTabBar* bar = tabs.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QApplication::processEvents();
}

// A key pressed where the focus is, and what it sets going done (an access key's click too).
inline void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    support::LetAccessKeyClicksFinish();
    QApplication::processEvents();
}

// The text typed where the focus is, over a box's text.
inline void TypeOnFocus(const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) box->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// The name of the widget that has the focus.
inline QString FocusNameNow() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("(none)");
}

// The revenue listing of the code-search component: the code typed is the revenue chosen, a
// debit revenue of the out-patient group named `name`.
class TypedRevenues : public suite::PatientSearch {
public:
    explicit TypedRevenues(QString name = QStringLiteral("MEDICAL RECORDS")) : name_(std::move(name)) {}
    bool SearchListing(int list, QString& criteria) override {
        if (list != ListRevenues || criteria.isEmpty()) return false;
        Revenue.RevenueID = criteria;
        Revenue.Revenue = name_;
        Revenue.GroupCode = QStringLiteral("O");
        return true;
    }

private:
    QString name_;
};

// The inserts, updates and deletes among the statements the log recorded.
inline int WritesIn(const db::StatementLog& log) {
    int writes = 0;
    for (const QString& t : log.Texts()) {
        const QString s = t.trimmed().toLower();
        if (s.startsWith("insert") || s.startsWith("update") || s.startsWith("delete")) ++writes;
    }
    return writes;
}

// A fixture for the tests of one receipt window: the demo database (or the given fixture's
// set-up) and the window's common steps.
template <class W, class Base = support::DemoDatabaseTest>
class WindowTest : public Base {
protected:
    std::unique_ptr<W> Open() { return OpenWindow<W>(); }

    static void Choose(W& w, const QString& entry) { ChoosePaymentCode(w, entry); }

    // Types the number into the slip field and leaves it, as Tab would; true when it may go on.
    static bool TypeSlip(W& w, const QString& slip) {
        if (WindowKind<W>::enableSlipField) w.txtChargeSlip->setEnabled(true);
        return TypeAndLeave(w, w.txtChargeSlip, slip, w.txtParticulars);
    }

    // Runs the field's check as the focus leaving it would.
    static bool Leave(W& w, QWidget* field) { return LeaveField(w, field, w.cmdSave); }

    static int WritesIn(const db::StatementLog& log) { return entrytest::WritesIn(log); }

    // The slips of the item lines, blank lines left out.
    static QStringList ItemSlips(W& w) {
        QStringList out;
        for (const auto& l : w.ItemLines().lines())
            if (!l.IsBlank()) out << l.SlipReference;
        return out;
    }

    // The slips every receipt window refuses, typed on the first line of a window opened with
    // the payor ".": each refused with its messages (acknowledged; a manual-slip question after
    // them answered No, which leaves Item Code shut), its line left unmarked and no item taken.
    // Then the blank first line, whose slip is asked for, and X123, a number on no record, taken
    // as a manual slip by Yes: the cashier completes the line by hand.
    void ExpectSlipsRefusedWithTheirMessages() {
        struct Case {
            const char* slip;
            QStringList prompts;
        };
        const Case cases[] = {
            {"AS0000014", {"This slip was revoked by the cost center. Please instruct the patient to secure a new slip."}},
            {"AS0000015", {entry::slipmsg::kExpired}},
            {"AS0000004", {entry::slipmsg::kAssessmentPaid}},
            // An assessment in no state (put on file below): nothing of the slip before is copied.
            {"AS0000099", {entry::slipmsg::kUnknownStatus}},
            // A paid charge slip goes on to the manual-slip question.
            {"CS0000013", {entry::slipmsg::kChargePaid, entry::slipmsg::kManualSlip}},
            // A number on no record: the manual-slip question only.
            {"X123", {entry::slipmsg::kManualSlip}},
        };
        this->demo_.Open().Execute(QStringLiteral("insert into billing..tbCashAssessment (RefNum, RevenueID, ItemID, Amount, "
                                                  "RecordStatus) values ('AS0000099', 'LB', 'CBC', 100, 'H')"));
        auto w = Open();
        w->txtPatientName->setText(QStringLiteral("."));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.slip);
            ui::ScriptedBoxes boxes;
            if (c.prompts.size() > 1) boxes.answer(ui::vbOK);
            boxes.answer(ui::vbNo);
            EXPECT_FALSE(TypeSlip(*w, QString::fromLatin1(c.slip)));
            EXPECT_EQ(boxes.prompts(), c.prompts);
            EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "");
            EXPECT_TRUE(ItemSlips(*w).isEmpty());
            if (c.prompts.last() == entry::slipmsg::kManualSlip) EXPECT_FALSE(w->txtItemCode->isEnabled());
        }
        {
            SCOPED_TRACE("the blank first line");
            ui::ScriptedBoxes boxes;
            EXPECT_FALSE(TypeSlip(*w, QString()));
            EXPECT_EQ(boxes.prompts(), QStringList{"Please enter the charge slip to be paid."});
        }
        {
            SCOPED_TRACE("X123 taken as a manual slip");
            ui::ScriptedBoxes boxes;
            boxes.answer(ui::vbYes);
            EXPECT_TRUE(TypeSlip(*w, QStringLiteral("X123")));
            EXPECT_EQ(boxes.prompts(), QStringList{entry::slipmsg::kManualSlip});
            EXPECT_EQ(w->PaymentLines().line(0).Reference, "X123");
            EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "");
            EXPECT_TRUE(w->txtItemCode->isEnabled());
            EXPECT_TRUE(w->txtGrossAmount->isEnabled());
            EXPECT_TRUE(w->txtTransCode->isEnabled());
        }
    }
};

using OrWindowTest = WindowTest<frmDataEntry>;
using PrWindowTest = WindowTest<frmTemporaryReceipt>;
using ManualWindowTest = WindowTest<frmManualOREntry>;

}  // namespace entrytest
