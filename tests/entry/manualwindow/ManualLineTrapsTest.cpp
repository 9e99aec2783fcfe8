// The manual window's line traps, by the cashier's keys: an amount typed again below what is
// taken off its line, a percent that follows the amount, a payment code changed while a slip's
// line is on the screen, a deposit typed into the charges total, and a second line without a
// slip ("." on the payor ".") taking its amount.

#include "../orsave/OrSaveFixture.h"
#include "../ReceiptWindowTest.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/manual/frmManualOREntry.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

rt::Currency TrapAmt(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

// The revenue listing (the code typed is the revenue chosen); the in-patient listing gives
// admission 24001.
class TrapLookups : public entrytest::TypedRevenues {
public:
    bool PatientListing(const QString&, int list) override {
        suite::PatientRecordType& r = list == ListInpatients ? Inpatient : Outpatient;
        r.IDNumber = QStringLiteral("24001");
        r.LastName = QStringLiteral("DELA CRUZ");
        r.FirstName = QStringLiteral("JUAN S.");
        return true;
    }
};

// The company listing: the account on file, C001, is the company chosen.
class TrapCompanies : public suite::CodeSearch {
public:
    bool SearchListing(int list, QString&) override {
        if (list != ListCompanies) return false;
        CompanyRecord = {QStringLiteral("C001"), QStringLiteral("ACME HEALTH PLAN"), QStringLiteral("A")};
        return true;
    }
};

class ManualLineTraps : public entrytest::WindowTest<frmManualOREntry, OrSaveTest> {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        session::Session& s = session::Current();
        SetDemoManualSeries(s);
        s.PatientLookup = std::make_shared<TrapLookups>();
        s.CodeLookup = std::make_shared<TrapCompanies>();
    }

    static void ClickAndType(QLineEdit* box, const QString& text) { entrytest::ClickAndType(box, text); }
    static void Press(Qt::Key key) { entrytest::PressOnFocus(key); }

    // Payor ".", then a typed line: slip "S1" (a manual slip), revenue "MR", its amount.
    static void TypedLine(frmManualOREntry& w, ui::ScriptedBoxes& boxes, const QString& slip, const QString& amount) {
        ClickAndType(w.txtChargeSlip, slip);
        boxes.answer(ui::vbYes);  // "Is this a manual charge slip?"
        Press(Qt::Key_Tab);
        ClickAndType(w.txtTransCode, QStringLiteral("MR"));
        Press(Qt::Key_Tab);
        ClickAndType(w.txtGrossAmount, amount);
        Press(Qt::Key_Tab);
    }
};

}  // namespace

// A line of 1,000.00 less a typed discount of 500.00, its amount typed again as 300: refused
// while the discount is above it (it netted 300 - 500 = -200.00 and a second line of 1,000.00
// saved the receipt for 800.00), and the 1,000.00 put back; 600 stands, netting 100.00.
TEST_F(ManualLineTraps, AnAmountBelowItsTypedDiscountIsRefused) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ClickAndType(w->txtPatientName, QStringLiteral("."));
    TypedLine(*w, boxes, QStringLiteral("S1"), QStringLiteral("1000"));
    ASSERT_EQ(w->PaymentLines().line(0).Amount, TrapAmt("1000")) << boxes.prompts().join('|').toStdString();
    ClickAndType(w->txtTotalDiscount, QStringLiteral("500"));
    Press(Qt::Key_Tab);
    ASSERT_EQ(w->PaymentLines().line(0).DiscAmount, TrapAmt("500"));
    ASSERT_EQ(w->txtTotalAmount->text(), "500.00");

    // Each refused amount is put back: the box, the line and the total read what stood before
    // it, 1,000.00 less 500.00 = 500.00 (after 300 they read 300.00 - 500.00 = -200.00).
    const std::pair<const char*, const char*> refused[] = {
        {"300", "Amount must not be less than the discount and withholding tax of the line (500.00)."},
        {"ABC", "Amount entered is not a valid number."},
        {"0", "Amount must not be equal or less than zero."},
    };
    for (const auto& [typed, message] : refused) {
        boxes.clear();
        ClickAndType(w->txtGrossAmount, QString::fromLatin1(typed));
        Press(Qt::Key_Tab);
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromLatin1(message)}) << typed;
        EXPECT_EQ(QApplication::focusWidget(), w->txtGrossAmount) << typed;
        EXPECT_EQ(w->txtGrossAmount->text(), "1000") << typed;
        EXPECT_EQ(w->PaymentLines().line(0).Amount, TrapAmt("1000")) << typed;
        EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, TrapAmt("500")) << typed;
        EXPECT_EQ(w->PaymentLines().line(0).Net, TrapAmt("500")) << typed;
        EXPECT_EQ(w->txtNetAmount->text(), "500.00") << typed;
        EXPECT_EQ(w->txtTotalAmount->text(), "500.00") << typed;
    }

    boxes.clear();
    ClickAndType(w->txtGrossAmount, QStringLiteral("600"));
    Press(Qt::Key_Tab);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, TrapAmt("500"));
    // 600.00 - 500.00
    EXPECT_EQ(w->PaymentLines().line(0).Net, TrapAmt("100"));
    EXPECT_EQ(w->txtTotalAmount->text(), "100.00");
}

// A card amount of 100.00 on a line of 1,000.00: Shift+Tab goes back and Tab goes on through
// the tab order, Enter goes on to the cash amount (every way out of the card amount led to the
// cash, so the card's own boxes before it were out of reach going back).
TEST_F(ManualLineTraps, TheCardAmountIsLeftEveryWayAndEnterGoesOnToTheCash) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ClickAndType(w->txtPatientName, QStringLiteral("."));
    TypedLine(*w, boxes, QStringLiteral("S1"), QStringLiteral("1000"));
    ASSERT_EQ(w->PaymentLines().line(0).Amount, TrapAmt("1000")) << boxes.prompts().join('|').toStdString();
    w->cboCard->setCurrentIndex(1);  // the card the card amount is paid by
    // Enter on the next line's empty slip box ends the lines on the tender's page.
    for (int i = 0; i < 6 && QApplication::focusWidget() != w->txtCashAmount; ++i) {
        Press(Qt::Key_Return);
        QApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), w->txtCashAmount);
    boxes.clear();

    const std::pair<Qt::Key, const char*> ways[] = {{Qt::Key_Backtab, "Shift+Tab"}, {Qt::Key_Tab, "Tab"}};
    for (const auto& [key, name] : ways) {
        ClickAndType(w->txtCardAmount, QStringLiteral("100"));
        Press(key);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), w->txtCardAmount) << name;
        EXPECT_NE(QApplication::focusWidget(), w->txtCashAmount) << name;
        EXPECT_EQ(w->txtCardAmount->text(), "100.00") << name;
    }
    ClickAndType(w->txtCardAmount, QStringLiteral("100"));
    Press(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == static_cast<QWidget*>(w->txtCashAmount); }, 5000)) << "never: QApplication::focusWidget() == static_cast<QWidget*>(w->txtCashAmount)";
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
}

// A company line of 1,000.00 with 800.00 withheld, then a discount typed: 250.00 is refused
// while the withholding leaves only 200.00 (it netted 1,000.00 - 250.00 - 800.00 = -50.00), the
// box and the total read what stood before; 200.00 takes what is left. A percent typed next is
// held to the same.
TEST_F(ManualLineTraps, ACompanyLinesDiscountStaysWithinWhatItsWithholdingLeaves) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QStringLiteral("COMPANY PAYMENT")));
    w->cboPaymentCode_Click();
    w->txtIDNum->setText(QStringLiteral("ACME"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    w->txtChargeSlip->setText(QStringLiteral("24001"));
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText(QStringLiteral("HB"));
    ASSERT_TRUE(w->txtTransCode_Validate());
    w->txtGrossAmount->setText(QStringLiteral("1000"));
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    w->txtWTax->setEnabled(true);
    ClickAndType(w->txtWTax, QStringLiteral("800"));
    Press(Qt::Key_Tab);
    ASSERT_EQ(w->txtTotalAmount->text(), "200.00") << boxes.prompts().join('|').toStdString();

    w->txtTotalDiscount->setEnabled(true);
    ClickAndType(w->txtTotalDiscount, QStringLiteral("250"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(boxes.prompts(), QStringList{"The discount must not be greater than the amount of the line less its "
                                           "withholding tax (200.00)."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtTotalDiscount);
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, rt::Currency());
    EXPECT_EQ(w->txtTotalAmount->text(), "200.00");

    boxes.clear();
    ClickAndType(w->txtTotalDiscount, QStringLiteral("200"));
    Press(Qt::Key_Tab);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, TrapAmt("200"));
    EXPECT_EQ(w->txtTotalAmount->text(), "0.00");

    // A percent is held to the same. 10 % is 100.00 and stands (net 1,000.00 - 100.00 - 800.00
    // = 100.00); 30 % is 300.00, above the 200.00 left: refused, the box keeps the focus, the
    // box and the line keep 10 % and its 100.00 (it netted 1,000.00 - 300.00 - 800.00 = -100.00).
    w->txtPercent->setEnabled(true);
    ClickAndType(w->txtPercent, QStringLiteral("10"));
    Press(Qt::Key_Tab);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->PaymentLines().line(0).DiscAmount, TrapAmt("100"));
    ASSERT_EQ(w->txtTotalAmount->text(), "100.00");

    ClickAndType(w->txtPercent, QStringLiteral("30"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(boxes.prompts(), QStringList{"The discount must not be greater than the amount of the line less its "
                                           "withholding tax (200.00)."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtPercent);
    EXPECT_EQ(w->txtPercent->text(), "10");
    EXPECT_EQ(w->PaymentLines().line(0).Percent, "10");
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, TrapAmt("100"));
    EXPECT_EQ(w->txtTotalDiscount->text(), "100.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "100.00");
}

// A percent of 50 % on 1,000.00 (500.00), the amount typed again as 300: the discount follows,
// 50 % of 300.00 = 150.00, net 150.00 (it stayed 500.00, netting -200.00).
TEST_F(ManualLineTraps, APercentIsTakenAgainOfTheAmountTypedAgain) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ClickAndType(w->txtPatientName, QStringLiteral("."));
    TypedLine(*w, boxes, QStringLiteral("S1"), QStringLiteral("1000"));
    ClickAndType(w->txtPercent, QStringLiteral("50"));
    Press(Qt::Key_Tab);
    ASSERT_EQ(w->PaymentLines().line(0).DiscAmount, TrapAmt("500")) << boxes.prompts().join('|').toStdString();
    boxes.clear();

    ClickAndType(w->txtGrossAmount, QStringLiteral("300"));
    Press(Qt::Key_Tab);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, TrapAmt("150"));
    EXPECT_EQ(w->PaymentLines().line(0).Net, TrapAmt("150"));
    EXPECT_EQ(w->txtTotalDiscount->text(), "150.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "150.00");
}

// AS0000001 (1,250.50) loaded on the payor ".", then O, I or D pressed in the payment code:
// refused while the slip's line is on the screen (OR00001M was saved with an empty payor and
// ID, the assessment left unpaid); the code stays CASH TRANS and the line stays the slip's.
TEST_F(ManualLineTraps, ThePaymentCodeStaysWhileASlipsLineIsOnTheScreen) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ClickAndType(w->txtPatientName, QStringLiteral("."));
    ClickAndType(w->txtChargeSlip, QStringLiteral("AS0000001"));
    Press(Qt::Key_Tab);
    ASSERT_EQ(w->PaymentLines().line(0).SlipMark, "*") << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->PaymentLines().line(0).Amount, TrapAmt("1250.50"));
    for (const Qt::Key key : {Qt::Key_O, Qt::Key_I, Qt::Key_D}) {
        boxes.clear();
        QTest::mouseClick(w->cboPaymentCode, Qt::LeftButton);
        QApplication::processEvents();
        // The list the click opened is closed again.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        w->cboPaymentCode->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(w->cboPaymentCode, key);
        EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS") << key;
        EXPECT_EQ(boxes.prompts().size(), 1) << key;
        EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "*");
        EXPECT_EQ(w->txtTotalAmount->text(), "1,250.50");
    }
}

// A deposit typed into "Total Amount Of Charges": D, admission 24001 (Yes to "In Patient
// Deposit?"), 2500 and Tab gives 2,500.00 and a line of 2,500.00 / 2,500.00 (the box kept
// "2500" and the line 0 / 0); "ABC", "0" and "-5" are refused with their messages.
TEST_F(ManualLineTraps, ADepositTypedIntoTheChargesTotalIsTheLine) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    w->cboPaymentCode->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->cboPaymentCode, Qt::Key_D);
    ASSERT_EQ(w->cboPaymentCode->currentText(), "DEPOSIT");
    boxes.answer(ui::vbYes);  // "In Patient Deposit?"
    ClickAndType(w->txtIDNum, QStringLiteral("24001"));
    Press(Qt::Key_Tab);
    ASSERT_TRUE(w->txtTotalAmount->isEnabled()) << boxes.prompts().join('|').toStdString();
    ASSERT_FALSE(w->txtTotalAmount->isReadOnly());

    const std::pair<const char*, const char*> refused[] = {
        {"ABC", "Invalid entry for Total Payment."},
        {"0", "Total Payment must not be Zero or less than Zero."},
        {"-5", "Total Payment must not be Zero or less than Zero."},
    };
    for (const auto& [typed, message] : refused) {
        boxes.clear();
        ClickAndType(w->txtTotalAmount, QString::fromLatin1(typed));
        Press(Qt::Key_Tab);
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromLatin1(message)}) << typed;
        EXPECT_EQ(QApplication::focusWidget(), w->txtTotalAmount) << typed;
    }
    boxes.clear();
    ClickAndType(w->txtTotalAmount, QStringLiteral("2500"));
    Press(Qt::Key_Tab);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtTotalAmount->text(), "2,500.00");
    EXPECT_EQ(w->PaymentLines().line(0).Amount, TrapAmt("2500"));
    EXPECT_EQ(w->PaymentLines().line(0).Net, TrapAmt("2500"));
}

// Two lines without a slip on the payor ".": the second (".2", after Next) takes its amount as
// the first does (its Item Amount stayed disabled and took nothing).
TEST_F(ManualLineTraps, ASecondLineWithoutASlipTakesItsAmount) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ClickAndType(w->txtPatientName, QStringLiteral("."));
    for (const char* amount : {"100", "250"}) {
        ClickAndType(w->txtChargeSlip, QStringLiteral("."));
        Press(Qt::Key_Tab);
        ClickAndType(w->txtTransCode, QStringLiteral("MR"));
        Press(Qt::Key_Tab);
        EXPECT_TRUE(w->txtGrossAmount->isEnabled()) << amount;
        ClickAndType(w->txtGrossAmount, QString::fromLatin1(amount));
        Press(Qt::Key_Tab);
        // Alt+N: Next, the button's click coming after its short animation.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    }
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).Reference, ".1");
    EXPECT_EQ(w->PaymentLines().line(1).Reference, ".2");
    EXPECT_EQ(w->PaymentLines().line(0).Amount, TrapAmt("100"));
    EXPECT_EQ(w->PaymentLines().line(1).Amount, TrapAmt("250"));
    // 100.00 + 250.00
    EXPECT_EQ(w->txtTotalAmount->text(), "350.00");
}

// Shift+Tab goes back to the box before in the walk that Tab and Enter go on: from the slip
// box to the payor (it went on to Trans. Code, where "FBS" typed for the payor's box went).
// The payor ".", the slip "." (no slip) and the code "MR" typed, Tab after each, and Shift+Tab
// from where the walk stands.
TEST_F(ManualLineTraps, ShiftTabGoesBackToTheBoxBefore) {
    const struct {
        int typed;  // 1: the payor, 2: and the slip, 3: and the code, 4: and Tab on from the code
        const char* from;
        const char* back;
    } cases[] = {
        {1, "txtPatientName", "cboPaymentCode"},
        {2, "txtChargeSlip", "txtPatientName"},
        {3, "txtTransCode", "txtChargeSlip"},
        {4, "txtItemCode", "txtTransCode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        auto w = Open();
        ui::ScriptedBoxes boxes;
        ClickAndType(w->txtPatientName, QStringLiteral("."));
        if (c.typed >= 2) {
            Press(Qt::Key_Tab);
            ClickAndType(w->txtChargeSlip, QStringLiteral("."));
        }
        if (c.typed >= 3) {
            Press(Qt::Key_Tab);
            ClickAndType(w->txtTransCode, QStringLiteral("MR"));
        }
        if (c.typed >= 4) Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.from));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.back))
            << boxes.prompts().join('|').toStdString();
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    }
}
