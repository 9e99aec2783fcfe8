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
#include "../DiscountRefusalKeys.h"
#include "../TypedLineKeys.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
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
    // The keys of a typed line of 850.50 (S1001 confirmed as a manual slip, LB/CBC) and
    // PR0000102 (250.50) applied by a click on TR #; `next`: the line taken by Next first.
    static support::XKeys& TypedLineWithTheReceiptApplied(support::XKeys& keys, const frmManualOREntry& w, bool next) {
        entrytest::TypedLineKeys(keys, "S1001", "LB", "CBC", false)
            .until("the particulars", FocusIn("txtParticulars"))
            .key("Return")
            .until("the amount", FocusIn("txtGrossAmount"));
        if (next) keys.key("alt+n").until("the next line's slip box", FocusIn("txtChargeSlip"));
        return keys.click("txtSearch")
            .until("TR #", FocusIn("txtSearch"))
            .type("PR0000102")
            .key("Return")
            .until("the receipt applied", [&w] { return w.txtTRAmount->text() == QLatin1String("250.50"); })
            .quiet();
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
    entrytest::TypedLineKeys(keys, "CS8120", "XR", "CXR-PA", false)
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
    EXPECT_EQ(w->txtTransCode->text().toStdString(), "XR");
    EXPECT_EQ(w->txtParticulars->text().toStdString(), exam.toStdString());
    ASSERT_GE(w->PaymentLines().lineCount(), 1);
    EXPECT_EQ(w->PaymentLines().line(0).Description.toStdString(), exam.toStdString());
}

// A typed line of 850.50 (S1001, LB/CBC) and PR0000102 (250.50) applied; then each step that
// would leave the receipts applied above what is left to pay is refused at the step, with the
// add's own words, and the box keeps the cashier: the Item Amount typed down to 200 (250.50
// against 200.00; the amount goes back to 850.50), a check of 700 (850.50 - 700.00 leaves
// 150.50), a card of 700 (the same; asked before the card itself), a Total Discount of 700 (850.50 - 700.00
// leaves 150.50; the box empty again, as it came). Each was taken and only the save refused the receipt.
TEST_F(ManualBoxesTest, AStepThatLeavesTheTemporaryReceiptsAboveTheChargesIsRefusedThere) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    struct Case {
        const char* box;
        const char* typed;
        const char* said;
        const char* kept;  // the box's text after the refusal (the item's rate as it came)
    };
    const Case cases[] = {
        {"txtGrossAmount", "200",
         "The temporary receipts applied would come to 250.50, more than the Total Amount Of Charges of 200.00. The "
         "amount was not taken.",
         "850.5"},
        {"txtCheckAmount", "700",
         "The temporary receipts applied would come to 250.50, more than the 150.50 the Total Amount Of Charges of "
         "850.50 leaves after check and card. The check amount was not taken.",
         "700.00"},
        {"txtCardAmount", "700",
         "The temporary receipts applied would come to 250.50, more than the 150.50 the Total Amount Of Charges of "
         "850.50 leaves after check and card. The card amount was not taken.",
         "700.00"},
        {"txtTotalDiscount", "700",
         "The temporary receipts applied would come to 250.50, more than the Total Amount Of Charges of 150.50. The "
         "discount was not taken.",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);  // a manual charge slip
        auto w = Open();
        support::XKeys line;
        TypedLineWithTheReceiptApplied(line, *w, false);
        ASSERT_EQ(line.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                          << "; said " << boxes.prompts().join('|').toStdString();
        ASSERT_EQ(w->txtTotalAmount->text(), "850.50");
        boxes.clear();
        support::XKeys step;
        step.click(QLatin1String(c.box))
            .until(QLatin1String(c.box), FocusIn(c.box))
            .key("ctrl+a")
            .type(QLatin1String(c.typed))
            .key("Tab")
            .until("the refusal", [&boxes] { return !boxes.prompts().isEmpty(); })
            .quiet();
        EXPECT_EQ(step.Play().toStdString(), "") << "the focus is in " << support::XKeys::FocusName().toStdString();
        EXPECT_EQ(boxes.prompts().join('|').toStdString(), c.said);
        EXPECT_EQ(support::XKeys::FocusName().toStdString(), c.box);
        EXPECT_EQ(w->findChild<QLineEdit*>(QLatin1String(c.box))->text().toStdString(), c.kept);
        EXPECT_EQ(w->txtTRAmount->text().toStdString(), "250.50");
        // The box is left back the way the cashier came, for the receipt to be changed elsewhere.
        support::XKeys back;
        back.key("shift+Tab").until("the box before", [&c] { return support::XKeys::FocusName() != QLatin1String(c.box); }).quiet();
        EXPECT_EQ(back.Play().toStdString(), "");
    }
}

// A typed line of 850.50 (S1001, LB/CBC) taken by Next and PR0000102 (250.50) applied; its
// line's removal refused (250.50 against the 0.00 it would leave). AS0000011 then typed in the
// slip box is a line of its own: two lines, 850.50 + 650.00 = 1,500.50. (The refused removal
// had made the clicked line the one the boxes write to: AS0000011 took S1001's place, and the
// receipt read 650.00.)
TEST_F(ManualBoxesTest, ASlipTypedAfterARefusedRemovalIsALineOfItsOwn) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // a manual charge slip
    auto w = Open();
    support::XKeys line;
    TypedLineWithTheReceiptApplied(line, *w, true);
    ASSERT_EQ(line.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                      << "; said " << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->txtTotalAmount->text(), "850.50");
    boxes.clear();
    boxes.answer(ui::vbOK);   // the refusal
    boxes.answer(ui::vbYes);  // the slip's payee
    support::XKeys removal;
    removal.click("grdSlips")
        .until("the grid", FocusIn("grdSlips"))
        .key("ctrl+Home")
        .key("alt+l")
        .until("the refusal", [&boxes] { return !boxes.prompts().isEmpty(); })
        .click("txtChargeSlip")
        .until("the slip box", FocusIn("txtChargeSlip"))
        .type("AS0000011")
        .key("Return")
        .until("the slip loaded",
               [&w] {
                   for (const auto& item : w->ItemLines().lines())
                       if (item.SlipReference == QLatin1String("AS0000011")) return true;
                   return false;
               })
        .quiet();
    EXPECT_EQ(removal.Play().toStdString(), "") << "the focus is in " << support::XKeys::FocusName().toStdString();
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_EQ(boxes.prompts().first().toStdString(),
              "The temporary receipts applied would come to 250.50, more than the Total Amount Of Charges of 0.00. The "
              "line was not removed.");
    QStringList lines;
    for (const auto& l : w->PaymentLines().lines())
        if (!l.IsBlank()) lines << l.Reference + QLatin1Char(' ') + l.Amount.ShownText();
    EXPECT_EQ(lines.join(QStringLiteral(", ")).toStdString(), "S1001 850.50, AS0000011 650.00");
    EXPECT_EQ(w->txtTotalAmount->text().toStdString(), "1,500.50");
}

// A typed line of 850.50 (S1001, LB/CBC) and PR0000102 (250.50) applied; the class ED chosen
// and a percent of 80 typed (850.50 x 80 % = 680.40 off leaves 170.10), or, with 80 % typed
// and its discount typed down to 0.00 before the receipt was applied, another class chosen
// (PD: the percent taken again, 680.40). Each way is refused where it is taken, in the words of
// a Total Discount refused, and the receipt is as it was (the next way is played on it): the
// percent (empty, or 80), the class ED, Total Discount 0.00, the charges 850.50 and the cash
// 600.00 (850.50 - 250.50). Each was taken and only the save refused the receipt.
TEST_F(ManualBoxesTest, AClassOrPercentThatLeavesTheTemporaryReceiptsAboveTheChargesIsRefusedThere) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    const entrytest::DiscountSetUp setUps[] = {
        entrytest::PercentLeftSetUp(),
        {true, "cboClass", "80", {{"the next class by Down", "Down"}, {"the next class picked in the list", "list"}}},
    };
    for (const entrytest::DiscountSetUp& u : setUps) {
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);  // a manual charge slip
        auto w = Open();
        support::XKeys line;
        // Item Amount, Tab to the class; Down twice: ED-EMPLOYEE DISCOUNT (no percent: 0.00 off);
        // Enter opens Percent.
        const auto toPercent = [&w](support::XKeys& keys) -> support::XKeys& {
            return keys.click("txtGrossAmount")
                .until("the amount", FocusIn("txtGrossAmount"))
                .key("Tab")
                .until("the class", FocusIn("cboClass"))
                .key("Down")
                .key("Down")
                .until("ED", [&w] { return w->cboClass->currentText().startsWith(QLatin1String("ED")); })
                .key("Return")
                .until("the percent", FocusIn("txtPercent"));
        };
        if (!u.classPicked) {
            TypedLineWithTheReceiptApplied(line, *w, false);
            toPercent(line).quiet();
        } else {
            entrytest::TypedLineKeys(line, "S1001", "LB", "CBC", false)
                .until("the particulars", FocusIn("txtParticulars"))
                .key("Return")
                .until("the amount", FocusIn("txtGrossAmount"));
            toPercent(line)
                .type("80")
                .key("Tab")
                .until("Total Discount", FocusIn("txtTotalDiscount"))
                .key("ctrl+a")
                .type("0")
                .key("Tab")
                .until("the discount taken", [&w] { return w->txtTotalAmount->text() == QLatin1String("850.50"); })
                .click("txtSearch")
                .until("TR #", FocusIn("txtSearch"))
                .type("PR0000102")
                .key("Return")
                .until("the receipt applied", [&w] { return w->txtTRAmount->text() == QLatin1String("250.50"); })
                .quiet();
        }
        ASSERT_EQ(line.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                          << "; said " << boxes.prompts().join('|').toStdString();
        ASSERT_EQ(w->txtTotalAmount->text(), "850.50");
        ASSERT_EQ(w->txtTRAmount->text(), "250.50");
        entrytest::PlayRefusedDiscountWays(*w, boxes, u, [&w, &u](support::XKeys& step, const QString& keys) {
            if (!u.classPicked) {
                step.key(keys);
                return;
            }
            // The class box is reached by a click, which opens its list (Item Amount, the way by
            // Tab, takes its percent again as it is left, and is refused itself).
            step.click("cboClass").until("the list", [&w] { return w->cboClass->view()->isVisible(); });
            if (keys == QLatin1String("list")) step.key("Down").key("Return");
            else step.key("Escape").until("the list closed", [&w] { return !w->cboClass->view()->isVisible(); }).key(keys);
        });
    }
}
