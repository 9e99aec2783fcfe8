// The temporary-receipt window in the state a step leaves it, by the keys a cashier presses:
// the line boxes after Remove Line, the payor box after a slip typed there was refused, and a
// typed cash amount after a slip is added.

#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/ModalDriver.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

class PrAfterRefusals : public entrytest::PrWindowTest {
protected:
    void SetUp() override {
        entrytest::PrWindowTest::SetUp();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
        s.NextPRNumber = 1;
        s.CashierName = QStringLiteral("Maria S. Dela Cruz");
        s.CollectionDate = QDate(2026, 12, 12);
    }
    static QString FocusName() { return entrytest::FocusNameNow(); }
    static void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { entrytest::PressOnFocus(key, mods); }
    static void Type(const QString& text) { entrytest::TypeOnFocus(text); }
    // CASH TRANS, Enter to the payor, the slip typed there and Enter (the payee's name taken).
    void SlipInPayor(const QString& slip) {
        ASSERT_EQ(FocusName(), "cboPaymentCode");
        Press(Qt::Key_Return);
        ASSERT_EQ(FocusName(), "txtPatientName");
        Type(slip);
        Press(Qt::Key_Return);
    }
    // A card chosen by its first letter from Approval's Shift+Tab, its approval and `amount` typed.
    static void CardPays(frmTemporaryReceipt& w, const QString& amount) {
        QTest::mouseClick(w.txtApproval, Qt::LeftButton);
        QApplication::processEvents();
        Press(Qt::Key_Backtab);
        ASSERT_EQ(FocusName(), "cboCard");
        Type(QStringLiteral("v"));
        ASSERT_FALSE(w.cboCard->currentText().isEmpty());
        entrytest::ClickAndType(w.txtApproval, QStringLiteral("A7731"));
        entrytest::ClickAndType(w.txtCardAmount, amount);
    }
    static void RemoveRow(frmTemporaryReceipt& w, int row) {
        QTest::mouseClick(w.grdSlips->viewport(), Qt::LeftButton, {},
                          w.grdSlips->visualRect(w.PaymentLines().index(row, 1)).center());
        QApplication::processEvents();
        Press(Qt::Key_L, Qt::AltModifier);
    }
    // AS0000012 (2,538.00) typed in the payor, the payee's name taken, its only line removed.
    void OnlyLineRemoved(frmTemporaryReceipt& w, ui::ScriptedBoxes& boxes) {
        boxes.answer(ui::vbYes);
        SlipInPayor(QStringLiteral("AS0000012"));
        ASSERT_EQ(w.txtTotalAmount->text(), "2,538.00") << boxes.prompts().join('|').toStdString();
        boxes.clear();
        RemoveRow(w, 0);
    }
};

// AS0000012 (2,538.00) typed in the payor, its only line removed: no charges, and the line
// boxes hold nothing of it (the Item Amount kept 2,538.00 and the slip box its number).
// AS0000011 (FBS 250.00 + UA 400.00 = 650.00) then typed in the slip box is the receipt's one
// line, asked nothing about a line before it.
TEST_F(PrAfterRefusals, RemovingTheOnlyLineLeavesItsBoxesEmpty) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(OnlyLineRemoved(*w, boxes));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtTotalAmount->text(), "");
    EXPECT_EQ(w->txtGrossAmount->text(), "");
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(w->txtParticulars->text(), "");
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    boxes.answer(ui::vbYes);
    Type(QStringLiteral("AS0000011"));
    Press(Qt::Key_Return);
    for (const QString& p : boxes.prompts()) EXPECT_FALSE(p.contains(QLatin1String("Replace"))) << p.toStdString();
    EXPECT_EQ(w->txtTotalAmount->text(), "650.00");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
    int items = 0;
    for (const entry::ItemLine& l : w->ItemLines().lines())
        if (!l.IsBlank()) ++items;
    EXPECT_EQ(items, 2);
}

// AS0000012 in the payor, Next, AS0000011 on line 2; line 2 removed: the boxes show line 1
// (AS0000012, 2,538.00) as Edit Line does, and the charges are 2,538.00. AS0000003 (1,500.00)
// typed after Next goes on line 2 (asked nothing of replacing line 1): 4,038.00.
TEST_F(PrAfterRefusals, RemovingTheLastLineShowsTheLineNowCurrent) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    auto w = Open();
    SlipInPayor(QStringLiteral("AS0000012"));
    ASSERT_EQ(w->txtTotalAmount->text(), "2,538.00") << boxes.prompts().join('|').toStdString();
    Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    boxes.answer(ui::vbNo);  // the payor stays
    Type(QStringLiteral("AS0000011"));
    Press(Qt::Key_Return);
    ASSERT_EQ(w->txtTotalAmount->text(), "3,188.00") << boxes.prompts().join('|').toStdString();
    boxes.clear();
    RemoveRow(*w, 1);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtTotalAmount->text(), "2,538.00");
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000012");
    EXPECT_EQ(w->txtGrossAmount->text(), "2538.00");  // as Edit Line shows it
    Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    EXPECT_EQ(w->txtGrossAmount->text(), "");
    boxes.answer(ui::vbNo);
    Type(QStringLiteral("AS0000003"));
    Press(Qt::Key_Return);
    for (const QString& p : boxes.prompts()) EXPECT_FALSE(p.contains(QLatin1String("Replace"))) << p.toStdString();
    EXPECT_EQ(w->txtTotalAmount->text(), "4,038.00");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000012");
    EXPECT_EQ(w->PaymentLines().line(1).Reference, "AS0000003");
}

// A paid slip (AS0000004) typed in the payor is refused once, its box shown and closed as on
// the desktop, and keeps the cashier in the box; Shift+Tab then goes back to the payment code,
// saying nothing again (it said the message again and held the box). Back in the payor,
// another slip typed over it (AS0000011, 650.00) is loaded.
TEST_F(PrAfterRefusals, APaidSlipInThePayorIsToldOnceAndLetsTheCashierBack) {
    auto w = Open();
    {
        ModalDriver modals;  // each box shown, then closed
        SlipInPayor(QStringLiteral("AS0000004"));
        EXPECT_EQ(modals.Texts(), QStringList{"This slip is already marked as paid. Please type another slip."});
        ASSERT_EQ(FocusName(), "txtPatientName");
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(modals.Count(), 1) << modals.Texts().join('|').toStdString();
        EXPECT_EQ(FocusName(), "cboPaymentCode");
    }
    ui::ScriptedBoxes boxes;
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtPatientName");
    boxes.answer(ui::vbYes);
    Type(QStringLiteral("AS0000011"));
    Press(Qt::Key_Return);
    EXPECT_EQ(w->txtTotalAmount->text(), "650.00") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
}

// AS0000002 (CHEST PA 480.00) typed in the payor; a check or a card pays 380.00 of it and the
// cash is typed over the window's proposal of the whole charges: what they leave, 100.00 (in
// the last case 50.00, a figure of the cashier's own), tendered as it is. Next, AS0000001 (CBC
// 850.50, URINALYSIS 400.00: 1,250.50) on line 2, its payee not taken: the charges are
// 1,730.50, and the cash typed to pay what they left pays what they leave now, by hand 1,730.50
// - 380.00 = 1,350.50, the Total Payment 1,730.50 and no change (100.00 tendered is short of
// it). The cash of the cashier's own figure stays 50.00: Total Payment 430.00, change 0.00.
// (The typed cash stayed 100.00, below the charges less the check or card.)
TEST_F(PrAfterRefusals, ATypedCashPaysWhatTheChargesLeaveAfterASlipIsAdded) {
    struct Case {
        bool card;  // else a check
        const char* cash;
        const char* cashAfter;
        const char* payment;
        const char* change;
    };
    const Case cases[] = {
        {false, "100.00", "1350.50", "1,730.50", ""},
        {true, "100.00", "1350.50", "1,730.50", ""},
        {false, "50.00", "50.00", "430.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card ? "card " : "check ") + c.cash);
        ui::ScriptedBoxes boxes;
        auto w = Open();
        SlipInPayor(QStringLiteral("AS0000002"));
        ASSERT_EQ(w->txtTotalAmount->text(), "480.00") << boxes.prompts().join('|').toStdString();
        if (c.card) {
            ASSERT_NO_FATAL_FAILURE(CardPays(*w, QStringLiteral("380.00")));
        } else {
            entrytest::ClickAndType(w->txtDraweeBank, QStringLiteral("METROBANK"));
            entrytest::ClickAndType(w->txtCheckNum, QStringLiteral("0012345"));
            entrytest::ClickAndType(w->txtCheckAmount, QStringLiteral("380.00"));
        }
        QTest::mouseClick(w->txtCashAmount, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(FocusName(), "txtCashAmount");
        ASSERT_EQ(w->txtCashAmount->text(), "480.00");  // the whole charges proposed
        Type(QLatin1String(c.cash));
        Press(Qt::Key_Return);
        ASSERT_EQ(FocusName(), "txtCashTendered");
        Type(QLatin1String(c.cash));
        Press(Qt::Key_Return);
        ASSERT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        Press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(FocusName(), "txtChargeSlip");
        boxes.answer(ui::vbNo);  // the payor stays
        Type(QStringLiteral("AS0000001"));
        Press(Qt::Key_Return);
        ASSERT_EQ(w->txtTotalAmount->text(), "1,730.50") << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(w->txtCashAmount->text(), c.cashAfter);
        EXPECT_EQ(w->txtTotalPayment->text(), c.payment);
        EXPECT_EQ(w->txtChange->text(), c.change);
    }
}

// AS0000002 (480.00) typed in the payor, the cash proposed (the whole charges, 480.00) and
// 480.00 tendered; then a card pays 130.00 of it: the cash pays what the card leaves, by hand
// 480.00 - 130.00 = 350.00, the Total Payment stays 480.00 and the change is 480.00 - 350.00 =
// 130.00 (the cash stayed 480.00 beside the card: a Total Payment of 610.00 the save refuses).
TEST_F(PrAfterRefusals, ACardAfterTheCashLeavesTheCashWhatTheCardDoesNotPay) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    SlipInPayor(QStringLiteral("AS0000002"));
    ASSERT_EQ(w->txtTotalAmount->text(), "480.00") << boxes.prompts().join('|').toStdString();
    QTest::mouseClick(w->txtCashAmount, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(w->txtCashAmount->text(), "480.00");
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtCashTendered");
    Type(QStringLiteral("480.00"));
    Press(Qt::Key_Return);
    ASSERT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    ASSERT_NO_FATAL_FAILURE(CardPays(*w, QStringLiteral("130.00")));
    Press(Qt::Key_Backtab);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtCashAmount->text(), "350.00");
    EXPECT_EQ(w->txtTotalPayment->text(), "480.00");
    EXPECT_EQ(w->txtChange->text(), "130.00");
}

// AS0000012 typed in the payor, its only line removed (the row keeps only its slip mark),
// Shift+Tab back to the payor and Alt+S: the save is refused for the charges of nothing, the
// payor keeping the cashier (the emptied row was taken for a line without an amount: "Amount
// entered is not a valid number." and an empty Item Amount that refused to be left). AS0000011
// (650.00) typed in the payor then loads.
TEST_F(PrAfterRefusals, TheSaveAfterTheOnlyLineWasRemovedSaysTheChargesAreZero) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(OnlyLineRemoved(*w, boxes));
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    Press(Qt::Key_Backtab);
    ASSERT_EQ(FocusName(), "txtPatientName");
    Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Total Amount of Charges is Zero.\nPlease check your entry before proceeding!")});
    ASSERT_EQ(FocusName(), "txtPatientName");
    boxes.answer(ui::vbYes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    Type(QStringLiteral("AS0000011"));
    Press(Qt::Key_Return);
    EXPECT_EQ(w->txtTotalAmount->text(), "650.00") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
}

}  // namespace

namespace {

class PrTender : public PrAfterRefusals {
protected:
    // AS0000011 (650.00) typed in the payor, the payee's name taken.
    void Slip650(frmTemporaryReceipt& w, ui::ScriptedBoxes& boxes) {
        boxes.answer(ui::vbYes);
        SlipInPayor(QStringLiteral("AS0000011"));
        ASSERT_EQ(w.txtTotalAmount->text(), "650.00") << boxes.prompts().join('|').toStdString();
        boxes.clear();
    }
};

}  // namespace

// AS0000011 (650.00): a click into the empty Cash Amount proposes 650.00, all of it selected:
// 650 typed over it is 650 (it was left unselected, and 650 typed made 650650.00). A click
// straight into Cash Tendered, past the empty Cash Amount, proposes the cash on the way: 1000
// typed, Tab: Change 350.00 (Cash Amount stayed empty and Change read 1,000.00).
TEST_F(PrTender, AClickIntoTheTenderFindsTheCashProposedAndSelected) {
    for (const bool pastCash : {false, true}) {
        SCOPED_TRACE(pastCash ? "into Cash Tendered" : "into Cash Amount");
        ui::ScriptedBoxes boxes;
        auto w = Open();
        ASSERT_NO_FATAL_FAILURE(Slip650(*w, boxes));
        QLineEdit* box = pastCash ? w->txtCashTendered : w->txtCashAmount;
        QTest::mouseClick(box, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(FocusName(), box->objectName()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(w->txtCashAmount->text(), "650.00");
        EXPECT_EQ(box->selectedText(), box->text());
        if (pastCash) {
            Type(QStringLiteral("1000"));
            Press(Qt::Key_Tab);
            EXPECT_EQ(w->txtCashTendered->text(), "1,000.00");
            EXPECT_EQ(w->txtChange->text(), "350.00");
        } else {
            Type(QStringLiteral("650"));
            EXPECT_EQ(w->txtCashAmount->text(), "650");
        }
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    }
}

// COMPANY PAYMENT for C001 (a class-Q company), admission 24001 typed in the slip box: the
// window writes "PB" in Trans. Code itself. The box left by Tab keeps it, asking nothing, and
// the line is a hospital bill of code PB. (Tab refused the code the window wrote: "Please type
// HB for Hospital Bill or MD for Professional Fee.")
TEST_F(PrTender, TheHospitalBillCodeTheWindowWritesIsKept) {
    demo_.BindSearchComponents();
    ui::ScriptedBoxes boxes;
    auto w = Open();
    Choose(*w, QStringLiteral("COMPANY PAYMENT"));
    QTest::mouseClick(w->txtIDNum, Qt::LeftButton);
    QApplication::processEvents();
    Type(QStringLiteral("C001"));
    Press(Qt::Key_Return);
    ASSERT_EQ(w->txtPatientName->text(), "MEDILINK HEALTH PLAN INC.") << boxes.prompts().join('|').toStdString();
    QTest::mouseClick(w->txtChargeSlip, Qt::LeftButton);
    QApplication::processEvents();
    Type(QStringLiteral("24001"));
    Press(Qt::Key_Return);
    ASSERT_EQ(w->txtTransCode->text(), "PB") << boxes.prompts().join('|').toStdString();
    QTest::mouseClick(w->txtTransCode, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(FocusName(), "txtTransCode") << boxes.prompts().join('|').toStdString();
    boxes.clear();
    Press(Qt::Key_Tab);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_NE(FocusName(), "txtTransCode");
    EXPECT_EQ(w->PaymentLines().line(0).Code, "PB");
}
