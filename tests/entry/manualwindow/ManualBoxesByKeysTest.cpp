// The manual window's boxes gone back through by the cashier's keys, through the X server:
// what a line took stays as it was.

#include "entry/manual/frmManualOREntry.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/Desktop.h"
#include "support/XKeys.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"

#include <QApplication>
#include <QLineEdit>

namespace {

class ManualBoxesTest : public entrytest::WindowTest<frmManualOREntry> {
protected:
    void SetUp() override {
        entrytest::WindowTest<frmManualOREntry>::SetUp();
        demo_.BindSearchComponents();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
        SetDemoManualSeries(s);
        s.CollectionDate = QDate(2026, 12, 12);
    }
    static std::function<bool()> FocusIn(const char* name) {
        return [name] { return support::XKeys::FocusName() == QLatin1String(name); };
    }
};

}  // namespace

// Slip CS8120 typed as a manual slip, X-RAY's CXR-PA as its item: Particulars shows the exam.
// Shift+Tab back through the item and Trans. Code to the slip box leaves the code as it was,
// and Particulars and the line keep the exam. (Leaving the code again looked it up anew and
// wrote the revenue's name and the slip, "X-RAY CS8120", over the exam, and that was saved.)
TEST_F(ManualBoxesTest, GoingBackThroughAnUnchangedCodeKeepsTheParticulars) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // a manual charge slip
    auto w = Open();
    support::XKeys keys;
    keys.until("the payment code", FocusIn("cboPaymentCode"))
        .keyUntil("Return", "the payor", FocusIn("txtPatientName"))
        .type("DELA CRUZ, JUAN")
        .keyUntil("Return", "the slip box", FocusIn("txtChargeSlip"))
        .type("CS8120")
        .key("Return")
        .until("the code", FocusIn("txtTransCode"))
        .type("XR")
        .key("Return")
        .until("the item", FocusIn("txtItemCode"))
        .type("CXR-PA")
        .key("Return")
        .until("the particulars", FocusIn("txtParticulars"))
        .quiet();
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                      << "; said " << boxes.prompts().join('|').toStdString();
    const QString exam = w->txtParticulars->text();
    ASSERT_FALSE(exam.isEmpty());
    ASSERT_NE(exam, "X-RAY CS8120");
    support::XKeys back;
    back.key("shift+Tab")
        .until("the item", FocusIn("txtItemCode"))
        .key("shift+Tab")
        .until("the code", FocusIn("txtTransCode"))
        .key("shift+Tab")
        .until("the slip box", FocusIn("txtChargeSlip"))
        .quiet();
    ASSERT_EQ(back.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                      << "; said " << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtTransCode->text(), "XR");
    EXPECT_EQ(w->txtParticulars->text(), exam);
    ASSERT_GE(w->PaymentLines().lineCount(), 1);
    EXPECT_EQ(w->PaymentLines().line(0).Description, exam);
}
