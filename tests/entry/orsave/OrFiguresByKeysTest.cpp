// The OR window by the cashier's keys, in the state each step leaves: the figures after an item
// is removed, Next pressed from the item amount, the fee dialog cancelled, the tender's boxes
// after a refusal, and a company account refused on a deposit.

#include "OrWindowKeys.h"
#include "OrWindowSaveFixture.h"

#include "entry/dialogs/frmPatientsAccount.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/or/frmDataEntry.h"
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
#include <QTest>

namespace {

class OrFiguresByKeys : public OrWindowSaveTest, protected OrWindowKeys {
protected:
    void SetUp() override {
        OrWindowSaveTest::SetUp();
        demo_.BindSearchComponents();
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { entrytest::PressOnFocus(key, mods); }
    static void Typed(const QString& text) { entrytest::TypeOnFocus(text); }
    // CASH TRANS for the patient of hospital number `hospitalNumber` (picked in the list), and
    // LB/CBC keyed up to its Item Amount at quantity `quantity` ("" where the site keys none).
    std::unique_ptr<frmDataEntry> KeyItemToAmount(ModalDriver& windows, const QString& hospitalNumber,
                                                  const QString& quantity) {
        auto w = Open();
        KeyPatientByHospitalNumber(*w, windows, hospitalNumber);
        Key(*w, "txtTransCode", QStringLiteral("LB"));
        Key(*w, "txtParticulars");
        Key(*w, "txtItemCode", QStringLiteral("CBC"));
        if (!quantity.isEmpty()) Key(*w, "txtQty", quantity);
        Key(*w, "txtAccountCode", QStringLiteral("7"));
        EXPECT_EQ(FocusName(), "txtGrossAmount");
        return w;
    }
    // CASH TRANS: Enter from the payment code on to the slip box, `slip` typed there and Enter.
    void CashTransSlipInSlipBox(frmDataEntry& w, const QString& slip) {
        Key(w, "cboPaymentCode");
        for (int i = 0; i < 4 && FocusName() != QLatin1String("txtChargeSlip"); ++i) Key(w, qPrintable(FocusName()));
        Key(w, "txtChargeSlip", slip);
    }
    // AS0000012's third item, CEFUROXIME 500MG TABLET, removed on the Detail tab: the tab and the
    // item clicked, Alt+L.
    static void RemoveCefuroxime(frmDataEntry& w) {
        QTabBar* tabs = w.SSTab1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QApplication::processEvents();
        ASSERT_EQ(w.ItemLines().line(2).Description, "CEFUROXIME 500MG TABLET");
        QTest::mouseClick(w.grdPentry->viewport(), Qt::LeftButton, {},
                          w.grdPentry->visualRect(w.ItemLines().index(2, 1)).center());
        Press(Qt::Key_L, Qt::AltModifier);
    }
    // Remove Line of line `row` on the Slips tab: the tab and the row clicked, Alt+L.
    static void RemoveSlipsLine(frmDataEntry& w, int row) {
        QTabBar* tabs = w.SSTab1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QTest::mouseClick(w.grdSlips->viewport(), Qt::LeftButton, {},
                          w.grdSlips->visualRect(w.PaymentLines().index(row, 1)).center());
        Press(Qt::Key_L, Qt::AltModifier);
    }
    // COMPANY PAYMENT for C001, admission 24001 in the slip box ("Search Inpatient?" Yes), and
    // Shift+Tab back from Particulars to Trans. Code.
    void CompanyAdmissionBackToTransCode(frmDataEntry& w, ui::ScriptedBoxes& boxes) {
        QTest::keyClick(w.cboPaymentCode, Qt::Key_V);
        ASSERT_EQ(w.cboPaymentCode->currentText(), "COMPANY PAYMENT");
        Key(w, "cboPaymentCode");
        Key(w, "txtIDNum", QStringLiteral("C001"));
        Key(w, "txtAccountNum");
        Key(w, "txtPatientName");
        boxes.answer(ui::vbYes);  // "Search Inpatient?"
        Key(w, "txtChargeSlip", QStringLiteral("I24001"));
        ASSERT_EQ(FocusName(), "txtParticulars");
        Press(Qt::Key_Backtab);
        ASSERT_EQ(FocusName(), "txtTransCode");
    }
};

}  // namespace

// GARPU, CASH TRANS for hospital number 000105, LB/CBC at quantity 3: Item Amount 3 x 850.50 =
// 2,551.50. Alt+N from the Item Amount: the item is taken and the next item's Trans. Code has
// the focus, without a word (the box emptied by Next was checked: "Amount entered is not a
// valid number." and the focus held in it, and going back to Trans. Code popped an empty list
// and "Invalid Code").
TEST_F(OrFiguresByKeys, NextFromTheItemAmountGoesOnToTheNextItem) {
    session::Current().site.SiteCode = QStringLiteral("GARPU");
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = KeyItemToAmount(windows, QStringLiteral("000105"), QStringLiteral("3"));
    ASSERT_EQ(w->txtGrossAmount->text(), "2,551.50");
    Press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(FocusName(), "txtTransCode");
    EXPECT_EQ(w->txtGrossAmount->text(), "");
    EXPECT_EQ(w->ItemLines().line(0).GrossAmount, rt::Currency::FromCents(255150));
    EXPECT_EQ(w->txtTotalAmount->text(), "2,551.50");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(windows.Seen().count(QStringLiteral("frmSearch")), 1);
}

// The cash tendered below the cash amount (800 against 850.50) is refused with its message;
// then Shift+Tab, and a click on Cash Amount, go back to the cash amount without a word (each
// was refused until the tendered box was emptied). The save checks the tender again: F2 with
// 800 tendered is refused and takes the cashier back to the tendered box.
TEST_F(OrFiguresByKeys, ARefusedTenderedLetsTheCashierBackToTheCash) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = KeyItemToAmount(windows, QStringLiteral("000102"), QString());
    Key(*w, "txtGrossAmount");
    for (int i = 0; i < 4 && FocusName() != QLatin1String("cmdNext"); ++i) Key(*w, qPrintable(FocusName()));
    Key(*w, "cmdNext");
    Key(*w, "txtTransCode");
    ASSERT_EQ(FocusName(), "txtCashAmount");
    ASSERT_EQ(w->txtCashAmount->text(), "850.50");
    Key(*w, "txtCashAmount");
    const QString refusal = QStringLiteral("Cash Tendered must not be lesser than the Cash Amount.");
    for (const char* way : {"Shift+Tab", "click"}) {
        SCOPED_TRACE(way);
        boxes.clear();
        ASSERT_EQ(FocusName(), "txtCashTendered");
        Typed(QStringLiteral("800"));
        Press(Qt::Key_Tab);
        ASSERT_EQ(boxes.prompts(), QStringList{refusal});
        ASSERT_EQ(FocusName(), "txtCashTendered");
        boxes.clear();
        if (QLatin1String(way) == QLatin1String("click")) {
            QTest::mouseClick(w->txtCashAmount, Qt::LeftButton);
            QApplication::processEvents();
        } else {
            Press(Qt::Key_Backtab);
        }
        EXPECT_EQ(FocusName(), "txtCashAmount");
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(w->txtChange->text(), "");
        Press(Qt::Key_Tab);
    }
    boxes.clear();
    Press(Qt::Key_F2);
    EXPECT_EQ(boxes.prompts(), QStringList{refusal});
    EXPECT_EQ(FocusName(), "txtCashTendered");
    EXPECT_TRUE(saver_.LastSaved().isEmpty());
}

// COMPANY PAYMENT for C001, admission 24001 in the slip box ("Search Inpatient?" Yes), Shift+Tab
// back to Trans. Code, "MD": the fee dialog lists the admission's fees; Esc there leaves the
// focus in Trans. Code, emptied, for the code to be typed again (it landed in Particulars).
TEST_F(OrFiguresByKeys, TheFeeDialogCancelledLeavesTheFocusInTransCode) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmPF"), [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(CompanyAdmissionBackToTransCode(*w, boxes));
    boxes.clear();
    Key(*w, "txtTransCode", QStringLiteral("MD"));
    EXPECT_EQ(windows.Seen(), QStringList{"frmPF"});
    EXPECT_EQ(FocusName(), "txtTransCode");
    EXPECT_TRUE(w->txtTransCode->isEnabled());
    EXPECT_EQ(w->txtTransCode->text(), "");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    // Shift+Tab from the emptied code goes back without a word (the company code's message
    // held the cashier in the box).
    Press(Qt::Key_Backtab);
    EXPECT_NE(FocusName(), "txtTransCode");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
}

// The same fee dialog left by Esc, then Reset (Alt+R, Yes): the line's boxes are open or closed
// as in a window opened afresh (Percent stayed open). Trans. Code and W/Tax are closed by the
// reset for the next receipt and are not compared.
TEST_F(OrFiguresByKeys, ResetAfterTheFeeDialogCancelledLeavesTheBoxesAsAFreshWindow) {
    const std::vector<const char*> names = {"cboClass",       "txtPercent",     "txtTotalDiscount", "txtNetAmount",
                                            "txtGrossAmount", "txtParticulars", "txtItemCode"};
    auto enabled = [&names](frmDataEntry& w) {
        QStringList out;
        for (const char* n : names)
            out << QStringLiteral("%1 %2").arg(QLatin1String(n), w.findChild<QWidget*>(QLatin1String(n))->isEnabled()
                                                                   ? QStringLiteral("open")
                                                                   : QStringLiteral("closed"));
        return out;
    };
    QStringList fresh;
    {
        auto first = Open();
        fresh = enabled(*first);
    }
    ASSERT_TRUE(fresh.contains("txtPercent closed")) << fresh.join('|').toStdString();
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmPF"), [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(CompanyAdmissionBackToTransCode(*w, boxes));
    Key(*w, "txtTransCode", QStringLiteral("MD"));
    ASSERT_EQ(windows.Seen(), QStringList{"frmPF"});
    ASSERT_EQ(FocusName(), "txtTransCode");
    boxes.clear();
    boxes.answer(ui::vbYes);  // the entry dropped
    Press(Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->cboPaymentCode->currentIndex(), 0);
    EXPECT_EQ(enabled(*w), fresh);
}

// CASH TRANS for DELA CRUZ, JUAN: two manual charge slips, each confirmed as manual, XR/CXR-PA
// (480.00) on S1001 and LB/CBC (850.50) on S1002: 1,330.50. S1001's line removed on the Slips
// tab: the boxes show S1002's line, and a click on the payor box from its slip box asks
// nothing (it asked "Charge Slip not found on computer records. Is this a manual charge
// slip?" again for the line confirmed already). A manual slip typed on a new line is asked for.
TEST_F(OrFiguresByKeys, AManualSlipConfirmedIsNotAskedForAgain) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    Key(*w, "cboPaymentCode");
    Key(*w, "txtAccountNum");
    Key(*w, "txtPatientName", QStringLiteral("DELA CRUZ, JUAN"));
    const auto manualLine = [&](const QString& slip, const QString& code, const QString& item) {
        boxes.answer(ui::vbYes);
        Key(*w, "txtChargeSlip", slip);
        Key(*w, "txtTransCode", code);
        Key(*w, "txtParticulars");
        Key(*w, "txtItemCode", item);
        Key(*w, "txtAccountCode", QStringLiteral("7"));
        ASSERT_EQ(FocusName(), "txtGrossAmount");
        Press(Qt::Key_N, Qt::AltModifier);
        ASSERT_EQ(FocusName(), "txtChargeSlip");
    };
    manualLine(QStringLiteral("S1001"), QStringLiteral("XR"), QStringLiteral("CXR-PA"));
    manualLine(QStringLiteral("S1002"), QStringLiteral("LB"), QStringLiteral("CBC"));
    ASSERT_EQ(w->txtTotalAmount->text(), "1,330.50");
    ASSERT_EQ(boxes.prompts().count(QStringLiteral("Charge Slip not found on computer records. Is this a manual charge slip?")), 2)
        << boxes.prompts().join('|').toStdString();
    RemoveSlipsLine(*w, 0);
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    EXPECT_EQ(w->txtChargeSlip->text(), "S1002");
    EXPECT_EQ(w->txtTotalAmount->text(), "850.50");
    boxes.clear();
    QTest::mouseClick(w->txtPatientName, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(FocusName(), "txtPatientName");
    EXPECT_EQ(w->txtTotalAmount->text(), "850.50");
    // S1001 typed again on a new line is a slip the records do not hold: asked for.
    w->txtChargeSlip->setFocus();
    QApplication::processEvents();
    Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    boxes.answer(ui::vbYes);
    Key(*w, "txtChargeSlip", QStringLiteral("S1001"));
    EXPECT_EQ(boxes.prompts(), QStringList{"Charge Slip not found on computer records. Is this a manual charge slip?"});
    EXPECT_EQ(FocusName(), "txtTransCode");
}

// DEPOSIT for admission 24001 (an in-patient deposit), its company account picked in the
// account list: refused ("for PERSONAL payment only") and back at the payment code. Nothing of
// the patient refused stays: DEPOSIT chosen again shows no payor and no amount (DELA CRUZ and
// the bill's 1,701.25 stayed on the screen).
TEST_F(OrFiguresByKeys, ARefusedDepositAccountLeavesNothingOfThePatient) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
        auto* pick = static_cast<frmPatientsAccount*>(d);
        QTest::keyClick(pick->focusWidget(), Qt::Key_End);  // the company's account, the last
        QTest::mouseClick(pick->cmdSelect, Qt::LeftButton);
    });
    auto w = Open();
    Choose(*w, QStringLiteral("D"));
    ASSERT_EQ(w->cboPaymentCode->currentText(), "DEPOSIT");
    boxes.answer(ui::vbYes);  // an in-patient deposit
    Key(*w, "txtIDNum", QStringLiteral("24001"));
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join('|').toStdString();
    EXPECT_TRUE(boxes.prompts()[1].contains(QStringLiteral("PERSONAL payment only")));
    ASSERT_EQ(FocusName(), "cboPaymentCode");
    Choose(*w, QStringLiteral("D"));
    EXPECT_EQ(w->cboPaymentCode->currentText(), "DEPOSIT");
    EXPECT_EQ(w->txtPatientName->text(), "");
    EXPECT_EQ(w->txtIDNum->text(), "");
    EXPECT_EQ(w->txtGrossAmount->text(), "");
    EXPECT_EQ(w->txtTotalAmount->text(), "");
    EXPECT_EQ(w->PaymentLines().line(0).Amount, rt::Currency());
}

// CASH TRANS, AS0000012 typed in the slip box (LIPID PROFILE 1,200.00, CHEST PA AND LATERAL
// 750.00, CEFUROXIME 588.00: 2,538.00). CEFUROXIME removed on the Detail tab: by hand 2,538.00
// - 588.00 = 1,950.00 is the line's Item Amount, its Sub Total and the charges (the Item Amount
// kept 2,538.00).
TEST_F(OrFiguresByKeys, RemovingAnItemShowsTheLineItLeaves) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    ModalDriver windows;
    auto w = Open();
    CashTransSlipInSlipBox(*w, QStringLiteral("AS0000012"));
    ASSERT_EQ(w->txtTotalAmount->text(), "2,538.00") << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->txtGrossAmount->text(), "2,538.00");
    ASSERT_NO_FATAL_FAILURE(RemoveCefuroxime(*w));
    ASSERT_EQ(w->ItemLines().lineCount(), 2);
    EXPECT_EQ(w->txtGrossAmount->text(), "1,950.00");
    EXPECT_EQ(w->txtNetAmount->text(), "1,950.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "1,950.00");
}

// CASH TRANS, AS0000001 typed in the slip box (CBC 850.50, URINALYSIS 400.00: 1,250.50), then
// Remove Line on the Slips tab: no line is left, so no Item Amount, Sub Total nor charges
// (the Item Amount kept 1,250.50). Then Shift+Tab from the slip box to the payor's name, F2: the
// save says the charges are nothing and leaves the cashier where she was; Tab goes on to the slip
// box. (The row the removal left kept its slip mark, which the save took for a line without an
// amount: "Amount entered is not a valid number." and the cashier held in the empty Item Amount,
// Tab saying it again.)
TEST_F(OrFiguresByKeys, RemovingTheOnlyLineLeavesNoFigureOfIt) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    auto w = Open();
    CashTransSlipInSlipBox(*w, QStringLiteral("AS0000001"));
    ASSERT_EQ(w->txtGrossAmount->text(), "1,250.50") << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->txtTotalAmount->text(), "1,250.50");
    RemoveSlipsLine(*w, 0);
    ASSERT_FALSE(w->PaymentLines().line(0).IsLine());
    EXPECT_EQ(w->txtGrossAmount->text(), "");
    EXPECT_EQ(w->txtNetAmount->text(), "");
    EXPECT_EQ(w->txtTotalAmount->text(), "");
    EXPECT_EQ(w->ItemLines().line(0).SlipReference, "");
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    Press(Qt::Key_Backtab);
    ASSERT_EQ(FocusName(), "txtAccountName");
    boxes.clear();
    Press(Qt::Key_F2);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("Total Amount of Charges is Zero.\nPlease check your entry before proceeding!")});
    EXPECT_EQ(FocusName(), "txtAccountName");
    boxes.clear();
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "txtChargeSlip");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtGrossAmount->text(), "");
}

// CASH TRANS, AS0000001 (1,250.50), No to the payee question. Total Discount 100 is taken:
// Sub Total 1,250.50 - 100.00 = 1,150.50. Then 1,300.00, above the line's amount, is refused:
// the box shows again the 100.00 the line holds, with the focus, and the Sub Total stays
// 1,150.50 (the box kept 1,300.00 while the Sub Total counted 100.00).
TEST_F(OrFiguresByKeys, ADiscountAboveTheLinePutsBackTheOneTaken) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);
    auto w = Open();
    CashTransSlipInSlipBox(*w, QStringLiteral("AS0000001"));
    ASSERT_EQ(w->txtGrossAmount->text(), "1,250.50") << boxes.prompts().join('|').toStdString();
    ASSERT_TRUE(w->txtTotalDiscount->isEnabled());
    QTest::mouseClick(w->txtTotalDiscount, Qt::LeftButton);
    ASSERT_EQ(FocusName(), "txtTotalDiscount");
    Key(*w, "txtTotalDiscount", QStringLiteral("100"));
    ASSERT_EQ(w->txtNetAmount->text(), "1,150.50");
    QTest::mouseClick(w->txtTotalDiscount, Qt::LeftButton);
    boxes.clear();
    Key(*w, "txtTotalDiscount", QStringLiteral("1300"));
    EXPECT_EQ(boxes.prompts(), QStringList{"The discount must not be negative nor greater than the amount of the line."});
    EXPECT_EQ(FocusName(), "txtTotalDiscount");
    EXPECT_EQ(w->txtTotalDiscount->text(), "100.00");
    EXPECT_EQ(w->txtNetAmount->text(), "1,150.50");
    EXPECT_EQ(w->txtTotalAmount->text(), "1,150.50");
}

// CASH TRANS, AS0000001 loaded (the focus in Particulars), Shift+Tab back to Trans. Code and
// Alt+N, or Tab on: the code box, left as it was, is not checked as if typed. No code list
// opens, nothing is said, and the slip's line keeps its code and particulars (the revenue list
// opened, and a code picked there rewrote the slip's line).
TEST_F(OrFiguresByKeys, TransCodeGoneBackThroughOnASlipsLineIsNotCheckedAgain) {
    for (const char* way : {"Alt+N", "Tab"}) {
        SCOPED_TRACE(way);
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbNo);
        ModalDriver windows;
        windows.On(QStringLiteral("frmSearch"), [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
        auto w = Open();
        CashTransSlipInSlipBox(*w, QStringLiteral("AS0000001"));
        ASSERT_EQ(FocusName(), "txtParticulars") << boxes.prompts().join('|').toStdString();
        const entry::PaymentLine loaded = w->PaymentLines().line(0);
        Press(Qt::Key_Backtab);
        ASSERT_EQ(FocusName(), "txtTransCode");
        boxes.clear();
        if (QLatin1String(way) == QLatin1String("Tab")) {
            Press(Qt::Key_Tab);
            EXPECT_EQ(FocusName(), "txtParticulars");
        } else {
            Press(Qt::Key_N, Qt::AltModifier);
            EXPECT_EQ(FocusName(), "txtChargeSlip");
            EXPECT_EQ(w->CurrentPaymentRow, 1);
        }
        EXPECT_TRUE(windows.Seen().isEmpty()) << windows.Seen().join('|').toStdString();
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(w->PaymentLines().line(0), loaded);
        EXPECT_EQ(w->txtTotalAmount->text(), "1,250.50");
    }
}

// CASH TRANS, AS0000011 (650.00) on line 1, Next, AS0000001 (1,250.50) on line 2; line 2
// removed on the Slips tab. The line boxes show line 1, now current (its slip, its 650.00), and
// a click on the payor box from the slip box loads nothing: no question, line 1 as it was, the
// charges 650.00 (the slip box kept AS0000001, and leaving it loaded the slip removed again).
TEST_F(OrFiguresByKeys, AfterRemoveLineTheBoxesShowTheLineLeftCurrent) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);
    auto w = Open();
    CashTransSlipInSlipBox(*w, QStringLiteral("AS0000011"));
    ASSERT_EQ(w->txtTotalAmount->text(), "650.00") << boxes.prompts().join('|').toStdString();
    Press(Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    boxes.answer(ui::vbNo);
    Key(*w, "txtChargeSlip", QStringLiteral("AS0000001"));
    ASSERT_EQ(w->txtTotalAmount->text(), "1,900.50") << boxes.prompts().join('|').toStdString();
    const entry::PaymentLine first = w->PaymentLines().line(0);
    RemoveSlipsLine(*w, 1);
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000011");
    EXPECT_EQ(w->txtGrossAmount->text(), "650.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "650.00");
    boxes.clear();
    QTest::mouseClick(w->txtPatientName, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(FocusName(), "txtPatientName");
    EXPECT_EQ(w->PaymentLines().line(0), first);
    EXPECT_FALSE(w->PaymentLines().lineCount() > 1 && w->PaymentLines().line(1).IsLine());
    EXPECT_EQ(w->txtTotalAmount->text(), "650.00");
}

// CASH TRANS, AS0000012 in the slip box (LIPID PROFILE 1,200.00, CHEST PA AND LATERAL 750.00,
// CEFUROXIME 588.00: 2,538.00), a check typed where the case has one, the cash proposed and a
// cash tendered below it refused ("Cash Tendered must not be lesser than the Cash Amount.").
// Shift+Tab back to the cash, CEFUROXIME removed on the Detail tab: the charges are 1,950.00,
// the cash what they leave beyond the check, and nothing is said again; a tendered that now
// covers the cash gives its change, one still below it stays to be typed again, the Change
// empty. By hand: 2,000 - 1,950.00 = 50.00; 1,950.00 - 538.00 = 1,412.00 and 1,900 - 1,412.00 =
// 488.00. (The removal said the refusal again, and took the cash as the whole charges with a
// check paying a part.)
TEST_F(OrFiguresByKeys, RemovingAnItemAfterARefusedTenderedSaysNothingAgain) {
    struct Case {
        const char* check;     // "" without one
        const char* proposed;  // the cash proposed with the whole slip
        const char* tendered;
        const char* cash;      // after the removal
        const char* tenderedAfter;
        const char* change;
    };
    const Case cases[] = {
        {"", "2538.00", "2000", "1950.00", "2,000.00", "50.00"},
        {"", "2538.00", "1900", "1950.00", "1900", ""},
        {"538.00", "2000.00", "1900", "1412.00", "1,900.00", "488.00"},
        // The cash proposed and nothing tendered yet: the removal says nothing of the empty
        // tendered box ("Invalid entry for Cash Tendered." was said).
        {"", "2538.00", "", "1950.00", "", ""},
    };
    const QString refusal = QStringLiteral("Cash Tendered must not be lesser than the Cash Amount.");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.check) + " / " + c.tendered);
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);
        ModalDriver windows;
        auto w = Open();
        CashTransSlipInSlipBox(*w, QStringLiteral("AS0000012"));
        ASSERT_EQ(w->txtTotalAmount->text(), "2,538.00") << boxes.prompts().join('|').toStdString();
        if (*c.check) entrytest::ClickAndType(w->txtCheckAmount, QLatin1String(c.check));
        QTest::mouseClick(w->txtCashAmount, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(FocusName(), "txtCashAmount");
        ASSERT_EQ(w->txtCashAmount->text(), c.proposed);
        if (*c.tendered) {
            Key(*w, "txtCashAmount");
            boxes.clear();
            Key(*w, "txtCashTendered", QLatin1String(c.tendered));
            ASSERT_EQ(boxes.prompts(), QStringList{refusal});
            Press(Qt::Key_Backtab);
            ASSERT_EQ(FocusName(), "txtCashAmount");
        }
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(RemoveCefuroxime(*w));
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(w->txtTotalAmount->text(), "1,950.00");
        EXPECT_EQ(w->txtCashAmount->text(), c.cash);
        EXPECT_EQ(w->txtCashTendered->text(), c.tenderedAfter);
        EXPECT_EQ(w->txtChange->text(), c.change);
        EXPECT_EQ(w->txtTotalPayment->text(), "1,950.00");
    }
}

// A paid slip (AS0000004) typed in the payor is refused once, its box shown and closed as on
// the desktop, and keeps the cashier in the box; Shift+Tab then goes back to the box before it
// saying nothing again (it said the message again and held the box). Back in the payor, another
// slip typed over it (AS0000011: FBS 250.00 + URINALYSIS 400.00 = 650.00) is loaded.
TEST_F(OrFiguresByKeys, APaidSlipInThePayorIsToldOnceAndLetsTheCashierBack) {
    auto w = Open();
    {
        ModalDriver modals;  // each box shown, then closed
        Key(*w, "cboPaymentCode");
        Key(*w, "txtAccountNum");
        ASSERT_EQ(FocusName(), "txtPatientName");
        Typed(QStringLiteral("AS0000004"));
        Press(Qt::Key_Return);
        EXPECT_EQ(modals.Texts(), QStringList{"This slip is already marked as paid. Please type another slip."});
        ASSERT_EQ(FocusName(), "txtPatientName");
        Press(Qt::Key_Backtab);
        EXPECT_EQ(modals.Count(), 1) << modals.Texts().join('|').toStdString();
        EXPECT_EQ(FocusName(), "txtAccountNum");
    }
    ui::ScriptedBoxes boxes;
    Key(*w, "txtAccountNum");
    ASSERT_EQ(FocusName(), "txtPatientName");
    Typed(QStringLiteral("AS0000011"));
    Press(Qt::Key_Return);
    EXPECT_EQ(w->txtTotalAmount->text(), "650.00") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
}
