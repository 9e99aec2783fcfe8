// The manual window's figures after each step a cashier keys: they are the receipt's as it
// stands after the step, whatever the step before left on the screen.

#include "../orsave/OrSaveFixture.h"
#include "../PrintedFolder.h"
#include "../ReceiptWindowTest.h"

#include "entry/manual/frmManualOREntry.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

class ManualFigures : public entrytest::WindowTest<frmManualOREntry, OrSaveTest> {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        session::Session& s = session::Current();
        SetDemoManualSeries(s);
        s.PatientLookup = std::make_shared<entrytest::TypedRevenues>();
        s.DirectPrint = true;
        entrytest::PrintIntoFolder(dir_);
    }
    void TearDown() override { entrytest::StopPrintingIntoFolder(); }
    static QString FocusName() { return entrytest::FocusNameNow(); }
    static void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { entrytest::PressOnFocus(key, mods); }
    static void Type(const QString& text) { entrytest::TypeOnFocus(text); }
    static void Click(QWidget* box) { entrytest::ClickOn(box); }
    static void ClickTab(frmManualOREntry& w, int tab) { entrytest::ClickTab(*w.SSTab1, tab); }
    // From the window opened to a slip loaded, by the keys: Enter through the payment code and
    // the payor to the slip box, `slip` typed and Enter (the payee's name taken by the Yes the
    // `boxes` answer); its charges shown are `total`.
    static void KeySlip(frmManualOREntry& w, const ui::ScriptedBoxes& boxes, const QString& slip, const char* total) {
        Press(Qt::Key_Return);
        Press(Qt::Key_Return);
        ASSERT_EQ(FocusName(), "txtChargeSlip");
        Type(slip);
        Press(Qt::Key_Return);
        ASSERT_EQ(w.txtTotalAmount->text(), total) << boxes.prompts().join('|').toStdString();
    }
};

}  // namespace

// AS0000012 (LIPID PROFILE 1,200.00, CHEST PA AND LATERAL 750.00, CEFUROXIME 588.00:
// 2,538.00) less a discount of 100.00, Next; the cash proposed 2,438.00, 2,500 tendered (change
// 62.00). LIPID PROFILE removed on the Detail tab: by hand the charges are 2,538.00 - 1,200.00 -
// 100.00 = 1,238.00, the cash proposed follows them, Total Payment 1,238.00 and the change
// 2,500.00 - 1,238.00 = 1,262.00; Alt+S saves it. (Change stayed 62.00 and Total Payment
// 2,438.00, and Alt+S was refused by the totals message.)
TEST_F(ManualFigures, RemovingAnItemLeavesNoFigureOfTheReceiptBefore) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // the payee's name taken from the assessment
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeySlip(*w, boxes, QStringLiteral("AS0000012"), "2,538.00"));
    ASSERT_EQ(FocusName(), "txtParticulars");
    Click(w->txtTotalDiscount);
    ASSERT_EQ(FocusName(), "txtTotalDiscount") << boxes.prompts().join('|').toStdString();
    Type(QStringLiteral("100"));
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "cmdNext");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtCashAmount");
    EXPECT_EQ(w->txtCashAmount->text(), "2438.00");
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtCashTendered");
    Type(QStringLiteral("2500"));
    Press(Qt::Key_Tab);
    ASSERT_EQ(w->txtChange->text(), "62.00");

    ClickTab(*w, 1);
    ASSERT_EQ(w->ItemLines().line(0).Description, "LIPID PROFILE");
    const QRect lipid = w->grdPentry->visualRect(w->ItemLines().index(0, 1));
    QTest::mouseClick(w->grdPentry->viewport(), Qt::LeftButton, {}, lipid.center());
    Press(Qt::Key_L, Qt::AltModifier);
    ASSERT_EQ(w->ItemLines().lineCount(), 2);

    EXPECT_EQ(w->txtTotalAmount->text(), "1,238.00");
    EXPECT_EQ(w->txtCashAmount->text(), "1238.00");
    EXPECT_EQ(w->txtTotalPayment->text(), "1,238.00");
    EXPECT_EQ(w->txtChange->text(), "1,262.00");
    boxes.clear();
    Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")}) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as text) + '|' + cast(CashAmount as text) + '|' + "
                                    "cast(ChangeAmount as text) from billing..tbCashORMaster where RefNum = 'OR00001M'")),
              "1238.0|1238.0|1262.0");
}

// AS0000011 paid on a first receipt up to its tender (Next, Tab on the empty slip: the lines
// end and the discount boxes close), then Reset: the next receipt's discount boxes are open
// as on a window opened afresh. A typed line whose class is picked by Down and Enter opens
// Percent and Total Discount and goes on to Percent; Enter on the empty class closes them. (After
// the first tender Percent stayed grey on every receipt until the program was started again.)
TEST_F(ManualFigures, TheDiscountBoxesOpenAgainForTheNextReceiptAndByTheClassBox) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    auto w = Open();
    auto open = [&w] {
        return QStringList{QString::number(w->cboClass->isEnabled()), QString::number(w->txtPercent->isEnabled()),
                           QString::number(w->txtTotalDiscount->isEnabled())}
            .join(u' ');
    };
    const QString fresh = open();
    ASSERT_EQ(fresh, "1 1 1");
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    Type(QStringLiteral("AS0000011"));
    Press(Qt::Key_Tab);
    Press(Qt::Key_N, Qt::AltModifier);
    Press(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "txtCashAmount");
    EXPECT_EQ(open(), "0 0 0");
    boxes.answer(ui::vbYes);  // the entry dropped
    Press(Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(FocusName(), "cboPaymentCode");
    EXPECT_EQ(open(), fresh);

    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    Type(QStringLiteral("S1"));
    boxes.answer(ui::vbYes);  // a manual charge slip
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtTransCode");
    Type(QStringLiteral("MR"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtGrossAmount");
    Type(QStringLiteral("500"));
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "cboClass") << boxes.prompts().join('|').toStdString();
    Press(Qt::Key_Down);
    ASSERT_TRUE(w->cboClass->currentText().startsWith(QLatin1String("CF"))) << w->cboClass->currentText().toStdString();
    Press(Qt::Key_Return);
    EXPECT_EQ(FocusName(), "txtPercent");
    EXPECT_EQ(open(), "1 1 1");

    // No class, Enter: Percent and Total Discount close, the entry goes on past them.
    Press(Qt::Key_Backtab);
    ASSERT_EQ(FocusName(), "cboClass") << boxes.prompts().join('|').toStdString();
    Press(Qt::Key_Home);
    ASSERT_EQ(w->cboClass->currentText(), "");
    Press(Qt::Key_Return);
    EXPECT_EQ(open(), "1 0 0");
    EXPECT_NE(FocusName(), "txtPercent");
    EXPECT_TRUE(boxes.prompts().filter(QStringLiteral("Invalid")).isEmpty()) << boxes.prompts().join('|').toStdString();
}

// AS0000012 (2,538.00) loaded; its cash 2,538.00 proposed and 2,000 tendered: refused ("Cash
// Tendered must not be lesser than the Cash Amount."). A click on Total Discount, a box before
// the tender, then takes the cashier there without a word (it was refused, the message said
// again, until the tendered was emptied); the save still refuses the tendered below the cash.
TEST_F(ManualFigures, ARefusedTenderedLetsTheCashierBackToTheLine) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // the payee's name taken from the assessment
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeySlip(*w, boxes, QStringLiteral("AS0000012"), "2,538.00"));
    Click(w->txtCashAmount);
    ASSERT_EQ(FocusName(), "txtCashAmount");
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtCashTendered");
    boxes.clear();
    Type(QStringLiteral("2000"));
    Press(Qt::Key_Tab);
    const QStringList refusal{QStringLiteral("Cash Tendered must not be lesser than the Cash Amount.")};
    ASSERT_EQ(boxes.prompts(), refusal);
    ASSERT_EQ(FocusName(), "txtCashTendered");
    boxes.clear();
    Click(w->txtTotalDiscount);
    EXPECT_EQ(FocusName(), "txtTotalDiscount");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtChange->text(), "");
    Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(w->LastSaved.isEmpty());
    EXPECT_TRUE(boxes.prompts().contains(refusal.first())) << boxes.prompts().join('|').toStdString();
}

// AS0000012 (2,538.00) loaded, LIPID PROFILE (1,200.00) removed on the Detail tab: 1,338.00.
// The slip box clicked and left again by Tab loads nothing again: two items, 1,338.00 (the
// slip was loaded again and the item removed came back).
TEST_F(ManualFigures, ASlipBoxLeftAgainKeepsItsLineAsItStands) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // the payee's name taken from the assessment
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeySlip(*w, boxes, QStringLiteral("AS0000012"), "2,538.00"));
    ClickTab(*w, 1);
    ASSERT_EQ(w->ItemLines().line(0).Description, "LIPID PROFILE");
    QTest::mouseClick(w->grdPentry->viewport(), Qt::LeftButton, {}, w->grdPentry->visualRect(w->ItemLines().index(0, 1)).center());
    Press(Qt::Key_L, Qt::AltModifier);
    ASSERT_EQ(w->txtTotalAmount->text(), "1,338.00");
    boxes.clear();
    Click(w->txtChargeSlip);
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000012");
    Press(Qt::Key_Tab);
    EXPECT_NE(FocusName(), "txtChargeSlip");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->ItemLines().lineCount(), 2);
    EXPECT_EQ(w->txtTotalAmount->text(), "1,338.00");
}

// AS0000012 (2,538.00) with nothing tendered; CHEST PA AND LATERAL (750.00) removed on the
// Detail tab: the charges are 2,538.00 - 750.00 = 1,788.00 and the focus is on Next. The
// tender stays as the cashier left it, empty: Alt+S is refused by the totals message and
// nothing is on file. (The focus passed through the TR number on its way back to the Slips
// tab; its check, left empty, proposed the cash and filled the cash tendered with it, and
// Alt+S saved a receipt of 1,788.00 tendered 1,788.00 that the cashier had never tendered.)
TEST_F(ManualFigures, RemovingAnItemTendersNothing) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // the payee's name taken from the assessment
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeySlip(*w, boxes, QStringLiteral("AS0000012"), "2,538.00"));

    ClickTab(*w, 1);
    ASSERT_EQ(w->ItemLines().line(1).Description, "CHEST PA AND LATERAL");
    const QRect chest = w->grdPentry->visualRect(w->ItemLines().index(1, 1));
    QTest::mouseClick(w->grdPentry->viewport(), Qt::LeftButton, {}, chest.center());
    Press(Qt::Key_L, Qt::AltModifier);
    ASSERT_EQ(w->ItemLines().lineCount(), 2);

    EXPECT_EQ(FocusName(), "cmdNext");
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->txtTotalAmount->text(), "1,788.00");
    EXPECT_EQ(w->txtCashAmount->text(), "");
    EXPECT_EQ(w->txtCashTendered->text(), "");
    EXPECT_EQ(w->txtTotalPayment->text(), "");
    EXPECT_TRUE(w->grdTR->isEnabled());
    boxes.clear();
    Press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Total Payment should not be greater or lesser than Total Amount Of Charges")});
    EXPECT_TRUE(w->LastSaved.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR00001M'")), "0");
}

// AS0000011 (650.00); the TR number left empty by Enter ends the list (its grid greys), the
// cash 650.00 is proposed and 650.00 tendered by Enter; Alt+S saves OR00001M. The next
// receipt's list is as the window opened it: empty, and not grey.
TEST_F(ManualFigures, TheNextReceiptsTemporaryReceiptListIsAsTheWindowOpenedIt) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    auto w = Open();
    ASSERT_TRUE(w->grdTR->isEnabled());
    ASSERT_NO_FATAL_FAILURE(KeySlip(*w, boxes, QStringLiteral("AS0000011"), "650.00"));
    Click(w->txtSearch);
    ASSERT_EQ(FocusName(), "txtSearch") << boxes.prompts().join('|').toStdString();
    Press(Qt::Key_Return);
    EXPECT_FALSE(w->grdTR->isEnabled());
    ASSERT_EQ(FocusName(), "txtCashAmount") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtCashAmount->text(), "650.00");
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtCashTendered");
    Press(Qt::Key_Return);
    boxes.clear();
    Press(Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")}) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select cast(CashAmount as text) + '|' + cast(CashTendered as text) from "
                                    "billing..tbCashORMaster where RefNum = 'OR00001M'")),
              "650.0|650.0");
    EXPECT_EQ(FocusName(), "cboPaymentCode");
    EXPECT_EQ(w->grdTR->rowCount(), 0);
    EXPECT_TRUE(w->grdTR->isEnabled());
}

// AS0000011 (650.00, Percent showing 0) less a Total Discount of 100.00 typed, Tab; Shift+Tab
// twice back to Percent, left unchanged by a click on Cash Amount: the discount stays, the
// charges 650.00 - 100.00 = 550.00 and the cash proposed 550.00. (The percent 0 was taken
// again on leaving and the typed discount went: charges 650.00.)
TEST_F(ManualFigures, PercentPassedThroughUnchangedKeepsTheTypedDiscount) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeySlip(*w, boxes, QStringLiteral("AS0000011"), "650.00"));
    boxes.clear();
    Click(w->txtTotalDiscount);
    ASSERT_EQ(FocusName(), "txtTotalDiscount");
    Type(QStringLiteral("100"));
    Press(Qt::Key_Tab);
    ASSERT_EQ(w->txtTotalAmount->text(), "550.00");
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(FocusName(), "txtPercent");
    ASSERT_EQ(w->txtPercent->text(), "0");
    Click(w->txtCashAmount);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(FocusName(), "txtCashAmount");
    EXPECT_EQ(w->txtTotalDiscount->text(), "100.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "550.00");
    EXPECT_EQ(w->txtCashAmount->text(), "550.00");
}

// AS0000012 (2,538.00): 2,000 tendered against the cash 2,538.00 is refused; Alt+N, the access
// key of Next, then goes back to the lines as a click on Next does: no message, the focus in
// the next line's slip box. (The tendered's message was said again and the focus kept.)
TEST_F(ManualFigures, NextByItsAccessKeyLeavesARefusedTendered) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeySlip(*w, boxes, QStringLiteral("AS0000012"), "2,538.00"));
    Click(w->txtCashAmount);
    Press(Qt::Key_Return);
    ASSERT_EQ(FocusName(), "txtCashTendered");
    boxes.clear();
    Type(QStringLiteral("2000"));
    Press(Qt::Key_Tab);
    ASSERT_EQ(boxes.prompts(), QStringList{QStringLiteral("Cash Tendered must not be lesser than the Cash Amount.")});
    ASSERT_EQ(FocusName(), "txtCashTendered");
    boxes.clear();
    Press(Qt::Key_N, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(FocusName(), "txtChargeSlip");
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(w->txtTotalAmount->text(), "2,538.00");
}

// AS0000011 (650.00) loaded; a click straight into Cash Tendered, past Cash Amount: the cash is
// proposed on the way (650.00), 1000 typed, Tab: Change 350.00, and Alt+S saves 650.00 cash,
// 1,000.00 tendered and 350.00 change. (Cash Amount stayed empty and Change read 1,000.00.)
TEST_F(ManualFigures, AClickPastCashAmountIntoCashTenderedProposesTheCashFirst) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeySlip(*w, boxes, QStringLiteral("AS0000011"), "650.00"));
    boxes.clear();
    Click(w->txtCashTendered);
    ASSERT_EQ(FocusName(), "txtCashTendered") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtCashAmount->text(), "650.00");
    Type(QStringLiteral("1000"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(w->txtChange->text(), "350.00");
    Press(Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")}) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select cast(CashAmount as text) + '|' + cast(CashTendered as text) + '|' + "
                                    "cast(ChangeAmount as text) from billing..tbCashORMaster where RefNum = 'OR00001M'")),
              "650.0|1000.0|350.0");
}

// AS0000011 (FBS 250.00 + UA 400.00 = 650.00) loaded, PR0000102 (250.50) applied in "TR #".
// UA removed on the Detail tab would leave 250.00, below the temporary receipt: refused with the
// rule's message, both items kept. Remove Line on the only line would leave charges of nothing:
// refused the same way, the line kept, the charges 650.00 and the cash proposed 650.00 - 250.50
// = 399.50. (The line went: Total Payment 250.50 on an empty receipt, and a 200.00 line typed
// after it left the receipt refused only at the save.) Taken off the list, the temporary
// receipt lets the line go.
TEST_F(ManualFigures, ALineIsNotRemovedFromUnderTheTemporaryReceiptsApplied) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeySlip(*w, boxes, QStringLiteral("AS0000011"), "650.00"));
    Click(w->txtSearch);
    ASSERT_EQ(FocusName(), "txtSearch");
    Type(QStringLiteral("PR0000102"));
    Press(Qt::Key_Return);
    ASSERT_EQ(w->txtTRAmount->text(), "250.50") << boxes.prompts().join('|').toStdString();

    ClickTab(*w, 1);
    int ua = -1;
    for (int r = 0; r < w->ItemLines().lineCount(); ++r)
        if (w->ItemLines().line(r).GrossAmount == rt::Currency::FromCents(40000)) ua = r;
    ASSERT_GE(ua, 0);
    QTest::mouseClick(w->grdPentry->viewport(), Qt::LeftButton, {},
                      w->grdPentry->visualRect(w->ItemLines().index(ua, 1)).center());
    boxes.clear();
    Press(Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The temporary receipts applied would come to 250.50, more "
                                                          "than the Total Amount Of Charges of 250.00. The item was not "
                                                          "removed.")});
    EXPECT_EQ(w->ItemLines().lineCount(), 2);
    EXPECT_EQ(w->txtTotalAmount->text(), "650.00");
    ClickTab(*w, 0);

    boxes.clear();
    QTest::mouseClick(w->grdSlips->viewport(), Qt::LeftButton, {},
                      w->grdSlips->visualRect(w->PaymentLines().index(0, 1)).center());
    QApplication::processEvents();
    Click(w->cmdRemove);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The temporary receipts applied would come to 250.50, more "
                                                          "than the Total Amount Of Charges of 0.00. The line was not "
                                                          "removed.")});
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
    EXPECT_EQ(w->txtTotalAmount->text(), "650.00");
    Click(w->txtCashAmount);
    EXPECT_EQ(w->txtCashAmount->text(), "399.50");

    boxes.clear();
    boxes.answer(ui::vbYes);  // taken off the list
    Click(w->txtSearch);
    Type(QStringLiteral("PR0000102"));
    Press(Qt::Key_Return);
    ASSERT_EQ(w->txtTRAmount->text(), "") << boxes.prompts().join('|').toStdString();
    QTest::mouseClick(w->grdSlips->viewport(), Qt::LeftButton, {},
                      w->grdSlips->visualRect(w->PaymentLines().index(0, 1)).center());
    QApplication::processEvents();
    boxes.clear();
    Click(w->cmdRemove);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtTotalAmount->text(), "");
}
