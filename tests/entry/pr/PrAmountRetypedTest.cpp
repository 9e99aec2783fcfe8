// The temporary-receipt window's line amount typed again after its percent, by the cashier's
// keys: the percent is taken of the new amount, and the receipt saved pays what its line nets.

#include "entry/pr/frmTemporaryReceipt.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/FeeLines.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

rt::Currency RetypedAmt(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

class PrAmountRetyped : public entrytest::PrWindowTest {
protected:
    void SetUp() override {
        entrytest::PrWindowTest::SetUp();
        demo_.BindSearchComponents();
        SetDemoPrSession(session::Current());
        entry::FeeLines().clear();
    }

    static void ClickAndType(QLineEdit* box, const QString& text) { entrytest::ClickAndType(box, text); }
    static void Tab() { entrytest::PressOnFocus(Qt::Key_Tab); }

    // Payor ".", slip MC0001 taken as a manual charge slip, code MC and amount 1000, each left
    // with Tab.
    static void TypeSlipLineOf1000(frmTemporaryReceipt& w, ui::ScriptedBoxes& boxes) {
        ClickAndType(w.txtPatientName, QStringLiteral("."));
        w.txtChargeSlip->setEnabled(true);
        ClickAndType(w.txtChargeSlip, QStringLiteral("MC0001"));
        boxes.answer(ui::vbYes);  // "Is this a manual charge slip?"
        Tab();
        ClickAndType(w.txtTransCode, QStringLiteral("MC"));
        Tab();
        ClickAndType(w.txtGrossAmount, QStringLiteral("1000"));
        Tab();
    }
};

}  // namespace

// Payor ".", slip MC0001 (a manual charge slip), code MC, amount 1000, percent 15: discount
// 150.00, net 850.00. The amount typed again as 500: 15 % of 500.00 = 75.00, net 425.00 (the
// line kept 150.00 and PR0000001A was saved at 500 - 150 = 350); as 100: 15.00, net 85.00 (it
// netted -50.00).
TEST_F(PrAmountRetyped, APercentIsTakenAgainOfTheNewAmount) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    TypeSlipLineOf1000(*w, boxes);
    ClickAndType(w->txtPercent, QStringLiteral("15"));
    Tab();
    const entry::PaymentLine& line = w->PaymentLines().line(0);
    ASSERT_EQ(line.DiscAmount, RetypedAmt("150")) << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(line.Net, RetypedAmt("850"));

    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"500", "75", "425", "425.00"},
        {"100", "15", "85", "85.00"},
    };
    for (const auto& [typed, discount, net, total] : cases) {
        boxes.clear();
        ClickAndType(w->txtGrossAmount, QString::fromLatin1(typed));
        Tab();
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, RetypedAmt(discount)) << typed;
        EXPECT_EQ(w->PaymentLines().line(0).Net, RetypedAmt(net)) << typed;
        EXPECT_EQ(w->txtTotalDiscount->text(), entry::DisplayAmount(RetypedAmt(discount))) << typed;
        EXPECT_EQ(w->txtTotalAmount->text(), QString::fromLatin1(total)) << typed;
    }
}

// The same line less a typed discount of 500.00, its amount typed again as 300: refused while
// the discount is above it, and the 1,000.00 put back: the box, the line and the total read
// 1,000.00 less 500.00 = 500.00 again (they read 300.00 - 500.00 = -200.00).
TEST_F(PrAmountRetyped, AnAmountRefusedBelowItsDiscountIsPutBack) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    TypeSlipLineOf1000(*w, boxes);
    ClickAndType(w->txtTotalDiscount, QStringLiteral("500"));
    Tab();
    ASSERT_EQ(w->PaymentLines().line(0).DiscAmount, RetypedAmt("500")) << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->txtTotalAmount->text(), "500.00");
    boxes.clear();

    ClickAndType(w->txtGrossAmount, QStringLiteral("300"));
    Tab();
    EXPECT_EQ(boxes.prompts(),
              QStringList{"Amount must not be less than the discount and withholding tax of the line (500.00)."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtGrossAmount);
    EXPECT_EQ(w->txtGrossAmount->text(), "1000");
    EXPECT_EQ(w->PaymentLines().line(0).Amount, RetypedAmt("1000"));
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, RetypedAmt("500"));
    EXPECT_EQ(w->PaymentLines().line(0).Net, RetypedAmt("500"));
    EXPECT_EQ(w->txtTotalAmount->text(), "500.00");
}

// The same line less a typed discount of 200.00, then 1200 typed as its discount: refused, and
// the box shows the 200.00 the line still takes off, so the Sub Total under it reads
// 1,000.00 - 200.00 = 800.00 (the box kept 1200 over a Sub Total of 800.00).
TEST_F(PrAmountRetyped, ADiscountRefusedAboveItsLineLeavesTheLinesOwnInTheBox) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    TypeSlipLineOf1000(*w, boxes);
    ClickAndType(w->txtTotalDiscount, QStringLiteral("200"));
    Tab();
    ASSERT_EQ(w->PaymentLines().line(0).DiscAmount, RetypedAmt("200")) << boxes.prompts().join('|').toStdString();
    boxes.clear();

    ClickAndType(w->txtTotalDiscount, QStringLiteral("1200"));
    Tab();
    EXPECT_EQ(boxes.prompts(), QStringList{"The discount must not be negative nor greater than the amount of the line."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtTotalDiscount);
    EXPECT_EQ(w->txtTotalDiscount->text(), "200.00");
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, RetypedAmt("200"));
    EXPECT_EQ(w->txtNetAmount->text(), "800.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "800.00");
}

// A line of 1,000.00 and a card amount of 100 typed: Enter goes on to the cash amount (it went
// on in the tab order, into the line's account code);
// Tab and Shift+Tab go on through the tab order, the card amount kept as 100.00; Tab does not
// go back into the line's account code (it did, whose check then held the cashier there).
TEST_F(PrAmountRetyped, EnterInTheCardAmountGoesOnToTheCashAndTabFollowsTheTabOrder) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    TypeSlipLineOf1000(*w, boxes);
    ASSERT_EQ(w->txtTotalAmount->text(), "1,000.00") << boxes.prompts().join('|').toStdString();
    boxes.clear();
    w->cboCard->setCurrentIndex(1);  // the card the amount is paid by

    const std::pair<Qt::Key, const char*> ways[] = {{Qt::Key_Backtab, "Shift+Tab"}, {Qt::Key_Tab, "Tab"}};
    for (const auto& [key, name] : ways) {
        ClickAndType(w->txtCardAmount, QStringLiteral("100"));
        entrytest::PressOnFocus(key);
        EXPECT_NE(QApplication::focusWidget(), w->txtCardAmount) << name;
        EXPECT_NE(QApplication::focusWidget(), w->txtCashAmount) << name;
        EXPECT_NE(QApplication::focusWidget(), w->txtAccountCode) << name;
        EXPECT_EQ(w->txtCardAmount->text(), "100.00") << name;
    }
    ClickAndType(w->txtCardAmount, QStringLiteral("100"));
    entrytest::PressOnFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->txtCashAmount);
    EXPECT_EQ(w->txtCardAmount->text(), "100.00");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
}
