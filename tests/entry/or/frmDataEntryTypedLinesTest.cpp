// The OR window's typed lines on the demo database: each payment code's road from the first
// field to a complete payment line, the fee dialog, and the temporary receipts applied.

#include "common/clsAssess.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/dialogs/frmPF.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "common/ctlGrid.h"
#include "entry/or/frmDataEntry.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/QStringPrinter.h"
#include "support/ModalDriver.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using entry::PaymentField;
using rt::Currency;

namespace {

Currency C(double v) { return Currency::FromDouble(v); }

class TypedLinesTest : public entrytest::OrWindowTest {
protected:
    void SetUp() override {
        entrytest::OrWindowTest::SetUp();
        demo_.BindSearchComponents();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
        s.share2 = 0;
        s.CollectionDate = QDate(2026, 12, 12);
        entry::FeeLines().clear();
    }

    static const entry::PaymentLine& Line(frmDataEntry& w, int row) { return w.PaymentLines().line(row); }
};

}  // namespace

TEST_F(TypedLinesTest, DepositOfAnOutPatientTakesTheDepositSettings) {
    auto w = Open();
    Choose(*w, "DEPOSIT");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);  // not an in-patient deposit
    db::StatementLog log;
    w->txtIDNum->setText("000102B");
    ASSERT_TRUE(w->txtIDNum_Validate());
    EXPECT_EQ(boxes.prompts(), QStringList{"In Patient Deposit?"});
    EXPECT_EQ(w->txtIDNum->text(), "000102B");
    EXPECT_EQ(w->txtPatientName->text(), "SANTOS, ANA");
    EXPECT_EQ(w->txtAccountCode->text(), "3");
    EXPECT_EQ(w->txtTransCode->text(), "DE");
    EXPECT_EQ(w->txtParticulars->text(), "DEPOSIT");
    EXPECT_FALSE(w->txtTransCode->isEnabled());
    EXPECT_FALSE(w->cmdNext->isEnabled());
    EXPECT_EQ(w->txtCreditLimit->text(), "OPEN");
    EXPECT_TRUE(log.Texts().contains("Billing..spCash_GetOtherInfo '000102B'"));
    EXPECT_TRUE(log.Texts().contains(
        "Select count(AccountNum) as CompanyCount from Billing..tbVexaMultipleCompany where IDNum = '000102B'"));

    // The amount: zero is refused, 1500 becomes the receipt's total and the line's amount.
    w->txtGrossAmount->setText("0");
    EXPECT_FALSE(w->txtGrossAmount_Validate());
    EXPECT_EQ(boxes.prompts().last(), "Total Payment must not be Zero or less than Zero.");
    w->txtGrossAmount->setText("1500");
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    EXPECT_EQ(w->txtTotalAmount->text(), "1,500.00");
    EXPECT_EQ(w->txtNetAmount->text(), "1,500.00");
    EXPECT_EQ(Line(*w, 0).Amount, C(1500));
    EXPECT_EQ(Line(*w, 0).Net, C(1500));
    EXPECT_EQ(Line(*w, 0).Code, "DE");
    EXPECT_EQ(Line(*w, 0).Description, "DEPOSIT");
    EXPECT_EQ(Line(*w, 0).RefNo, "3");
}

// A deposit's 1,500.00 typed, and the cashier clicks into the TR box to apply a PR: the focus
// stays there and the PR number goes into it (the lost focus of the amount sent it to Cash
// Amount, which took the letters). A click on the frame's caption "TR #" goes to the box too.
// Cash Amount takes an amount's characters only, and Total Payment follows each keystroke:
// 1,000.00 while "1000" is in the box, 100.00 after a Backspace; letters change nothing.
TEST_F(TypedLinesTest, AClickOnTheTRBoxKeepsTheFocusThereAndCashAmountTakesOnlyAnAmount) {
    auto w = Open();
    Choose(*w, "DEPOSIT");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);  // not an in-patient deposit
    w->txtIDNum->setText("000102B");
    ASSERT_TRUE(w->txtIDNum_Validate());
    w->txtGrossAmount->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(w->txtGrossAmount, QStringLiteral("1500"));
    QTest::mouseClick(w->txtSearch, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->txtSearch) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtTotalAmount->text(), "1,500.00");
    QTest::keyClicks(w->txtSearch, QStringLiteral("PR0000001A"));
    EXPECT_EQ(w->txtSearch->text(), "PR0000001A");
    EXPECT_EQ(w->txtCashAmount->text(), "");
    w->txtSearch->clear();

    // The caption of the frame.
    w->txtGrossAmount->setFocus();
    QApplication::processEvents();
    auto* frame = w->txtSearch->parentWidget();
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(12, 4));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), w->txtSearch);

    // The cash amount, typed over its proposal.
    w->txtCashAmount->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(w->txtCashAmount, QStringLiteral("1000"));
    EXPECT_EQ(w->txtCashAmount->text(), "1000");
    EXPECT_EQ(w->txtTotalPayment->text(), "1,000.00");
    QTest::keyClick(w->txtCashAmount, Qt::Key_Backspace);
    EXPECT_EQ(w->txtTotalPayment->text(), "100.00");
    QTest::keyClicks(w->txtCashAmount, QStringLiteral("PRA"));
    EXPECT_EQ(w->txtCashAmount->text(), "100");
    EXPECT_EQ(w->txtTotalPayment->text(), "100.00");
    EXPECT_EQ(QApplication::focusWidget(), w->txtCashAmount);
}

TEST_F(TypedLinesTest, DepositOnABilledAdmissionGoesBackToThePaymentCode) {
    auto w = Open();
    Choose(*w, "DEPOSIT");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    db::StatementLog log;
    w->txtIDNum->setText("24002");
    EXPECT_FALSE(w->txtIDNum_Validate());
    EXPECT_EQ(boxes.prompts().last(), "The Account is already billed. Please use Payment Code: INPATIENT-BILL");
    EXPECT_EQ(boxes.shown().back().title, "MESSAGE");
    EXPECT_EQ(w->cboPaymentCode->currentIndex(), 0);
    EXPECT_TRUE(w->txtIDNum->text().isEmpty());
    EXPECT_TRUE(log.Texts().contains("Select DcrDate, BillingDate from Patient_data..tbPatient where IDNum = '24002'"));
}

TEST_F(TypedLinesTest, InPatientBillRefusesACompanyAccountAndComparesTheBill) {
    auto w = Open();
    Choose(*w, "INPATIENT-BILL");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    // The picker offers the patient's own account first; a company account is refused.
    QString offered;
    driver.On("frmPatientsAccount", [&offered](QWidget* d) {
        auto* picker = static_cast<frmPatientsAccount*>(d);
        offered = picker->grdCompanyAccount->GetText(1, 1);
        picker->grdCompanyAccount->setRow(2);
        QTest::mouseClick(picker->cmdSelect, Qt::LeftButton);
    });
    w->txtIDNum->setText("24001");
    EXPECT_FALSE(w->txtIDNum_Validate());
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_EQ(boxes.prompts().first(),
              "Please verify your entry for Patient's Account\r\nThis type of Transaction is for PERSONAL payment only.");
    EXPECT_EQ(offered, "INDIVIDUAL");
    EXPECT_FALSE(w->OtherInfoLoaded);
    // The bill is shown all the same; an in-patient bill leaves the item amount alone.
    EXPECT_FALSE(w->txtTotalHospbill->text().isEmpty());

    // The patient's own account is a personal payment.
    boxes.clear();
    driver.On("frmPatientsAccount", [](QWidget* d) {
        QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
    });
    Choose(*w, "INPATIENT-BILL");
    w->txtIDNum->setText("24001");
    EXPECT_TRUE(w->txtIDNum_Validate()) << boxes.prompts().join('\n').toStdString();
    EXPECT_TRUE(w->OtherInfoLoaded);
    EXPECT_EQ(w->txtAccountNum->text(), "INDIVIDUAL");
    // Leaving the account box with the personal account searches no company (the company
    // search used to open, and the cashier's next keys went into its filter).
    const qsizetype seen = driver.Seen().size();
    EXPECT_TRUE(w->txtAccountNum_Validate()) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(driver.Seen().size(), seen);
    EXPECT_EQ(w->txtAccountNum->text(), "INDIVIDUAL");

    // The item amount against the bill.
    boxes.clear();
    w->HospitalBillOnly.clear();
    w->txtGrossAmount->setText("100");
    EXPECT_FALSE(w->txtGrossAmount_Validate());
    EXPECT_EQ(boxes.prompts().last(),
              "The Total Hospital Bill is zero. Please validate your entry before proceeding.");
    w->HospitalBillOnly = "1,000.00";
    w->txtGrossAmount->setText("1000.01");
    boxes.answer(ui::vbNo);
    EXPECT_FALSE(w->txtGrossAmount_Validate());
    EXPECT_EQ(boxes.shown().back().title, "Verification");
    w->txtGrossAmount->setText("1000");
    EXPECT_TRUE(w->txtGrossAmount_Validate());
}

TEST_F(TypedLinesTest, OpdBillFillsTheBillAndTheItemAmount) {
    auto w = Open();
    Choose(*w, "OPD-BILL");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // the pending assessment of today is left for later
    db::StatementLog log;
    w->txtIDNum->setText("000103B");
    ASSERT_TRUE(w->txtIDNum_Validate());
    EXPECT_EQ(boxes.prompts(),
              QStringList{"This patient currently has a pending Cash Assessment. Do you wish to proceed?"});
    EXPECT_TRUE(log.Texts().contains(
        "Select * from Billing..tbCashAssessment where IDNum = '000103B' and LEN(ISNULL(Recordstatus, '')) = 0 and "
        "convert(varchar(10),TransDate,101) = convert(varchar(10),getdate(),101)"));
    EXPECT_EQ(w->txtPatientName->text(), "REYES, MARIO");
    EXPECT_FALSE(w->txtTotalHospbill->text().isEmpty());
    EXPECT_EQ(w->txtGrossAmount->text(), w->txtTotalHospbill->text());
    // The OPD road sets no deposit field.
    EXPECT_TRUE(w->cmdNext->isEnabled());
}

TEST_F(TypedLinesTest, CompanyPaymentHospitalBillAndDoctorsSearch) {
    auto w = Open();
    Choose(*w, "COMPANY PAYMENT");
    ui::ScriptedBoxes boxes;
    w->txtIDNum->setText("C001");
    ASSERT_TRUE(w->txtIDNum_Validate());
    EXPECT_EQ(w->txtPatientName->text(), "MEDILINK HEALTH PLAN INC.");
    EXPECT_EQ(w->CompanyClass, "Q");
    EXPECT_EQ(w->txtTransCode->text(), "PB");
    EXPECT_TRUE(w->txtChargeSlip->text().isEmpty());

    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText("HB");
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(w->txtTransCode->text(), "CP");
    EXPECT_FALSE(w->txtItemCode->isEnabled());
    EXPECT_TRUE(w->txtParticulars->text().isEmpty());

    w->txtTransCode->setText("XX");
    EXPECT_FALSE(w->txtTransCode_Validate());
    EXPECT_EQ(boxes.prompts().last(), "Please type HB for Hospital Bill or MD for Professional Fee.");

    // MD: the doctors' fees of the admission, confirmed in the fee dialog, become "FP" lines.
    ModalDriver driver;
    driver.On("frmPF", [](QWidget* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);
    });
    db::StatementLog log;
    w->txtChargeSlip->setText("24001");
    w->txtTransCode->setText("MD");
    EXPECT_FALSE(w->txtTransCode_Validate());
    EXPECT_TRUE(log.Texts().contains("billing..spCash_SearchProfCharges '24001','','','1', 'C001'"));
    ASSERT_EQ(entry::FeeLines().size(), 1u);
    EXPECT_EQ(Line(*w, 0).Code, "FP");
    EXPECT_EQ(Line(*w, 0).Reference, "24001");
    EXPECT_EQ(Line(*w, 0).ItemID, "D001");
    // Dr. Santos's 4,000.00 on C001 less the 1,000.00 credited on C001 (the fee receipts name no
    // account).
    EXPECT_EQ(Line(*w, 0).Amount, C(3000));
    EXPECT_EQ(Line(*w, 0).WTaxFlag, "Y");
    EXPECT_EQ(Line(*w, 0).ReservedFlag, "Y");
    // The tax the dialog's line withheld (none on this fee), written formatted.
    EXPECT_EQ(Line(*w, 0).WTaxPercent, "0.00");
    EXPECT_EQ(Line(*w, 0).Net, C(3000));
    EXPECT_EQ(Line(*w, 0).SourceID, "MD");
    EXPECT_TRUE(w->txtWTax->isEnabled());
    EXPECT_EQ(Line(*w, 0).Description, "DR. SANTOS, RICARDO");
    EXPECT_EQ(w->CurrentPaymentRow, 1);
    EXPECT_TRUE(w->txtTransCode->text().isEmpty());
    EXPECT_FALSE(w->txtTransCode->isEnabled());
    EXPECT_EQ(w->txtTotalAmount->text(), "3,000.00");
}

TEST_F(TypedLinesTest, ACompanyLinesPatientIsSearchedWithoutTheSlipPrefix) {
    auto w = Open();
    Choose(*w, "COMPANY PAYMENT");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    w->txtIDNum->setText("C001");
    w->txtChargeSlip->setText("I24001");
    ASSERT_TRUE(w->SearchPatientForSlip("I"));
    EXPECT_EQ(w->txtChargeSlip->text(), "24001");
    EXPECT_TRUE(w->txtParticulars->text().startsWith("DELA CRUZ, JUAN ("));
    EXPECT_TRUE(w->txtParticulars->text().endsWith(")"));
    EXPECT_FALSE(w->txtParticulars->text().contains(" - "));
    EXPECT_TRUE(w->txtTransCode->isEnabled());
    EXPECT_TRUE(w->cmdNext->isEnabled());
    // An out-patient's number after the prefix "O".
    w->txtChargeSlip->setText("O000103B");
    ASSERT_TRUE(w->SearchPatientForSlip("O"));
    EXPECT_EQ(w->txtChargeSlip->text(), "000103B");
}

TEST_F(TypedLinesTest, LumpSumLinesWriteTheLineBeingEntered) {
    session::Current().site.isAllowLumpsumSeparate = true;
    auto w = Open();
    Choose(*w, "LUMP SUM (COMPANY)");
    ui::ScriptedBoxes boxes;
    // A first line, then a second one being entered while the grid's selection is on the first.
    w->PaymentLines().setText(0, PaymentField::Reference, "C002");
    w->CurrentPaymentRow = w->PaymentLines().appendLine();
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->txtChargeSlip->setText("C002");
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText("WT");
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(Line(*w, 1).DrCr, "C");
    EXPECT_EQ(Line(*w, 1).Reference, "C002");
    EXPECT_EQ(w->txtParticulars->text(), "WITHHOLDING TAX");
    EXPECT_TRUE(Line(*w, 0).DrCr.isEmpty());
    w->txtGrossAmount->setText("150.50");
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    EXPECT_EQ(Line(*w, 1).Amount, C(-150.5));

    w->txtTransCode->setText("MD");
    EXPECT_FALSE(w->txtTransCode_Validate());
    EXPECT_EQ(boxes.prompts().last(), "Please type HB for Hospital Bill or FP for Professional Fee.");
}

TEST_F(TypedLinesTest, CashRevenueLineWithItemCodeAndSubCode) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;  // a search window that no step takes is cancelled
    w->txtChargeSlip->setText("LB");
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText("LB");
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(Line(*w, 0).Code, "LB");
    EXPECT_EQ(Line(*w, 0).SourceID, "LB");
    EXPECT_FALSE(Line(*w, 0).Description.isEmpty());

    // An exam code sets its own rate; a refused one leaves no rate behind it.
    w->txtItemCode->setText("CBC");
    ASSERT_TRUE(w->txtItemCode_Validate());
    EXPECT_EQ(w->txtItemCode->text(), "CBC");
    EXPECT_EQ(w->ItemUnitRate, C(850.5));
    EXPECT_EQ(w->txtGrossAmount->text(), "850.5");
    EXPECT_EQ(Line(*w, 0).ItemID, "CBC");
    EXPECT_EQ(Line(*w, 0).Amount, C(850.5));
    w->txtQty->setText("3");
    ASSERT_TRUE(w->txtQty_Validate());
    EXPECT_EQ(w->txtGrossAmount->text(), "2,551.50");
    w->txtItemCode->setText("NOSUCH");
    EXPECT_FALSE(w->txtItemCode_Validate());
    EXPECT_EQ(boxes.prompts().last(), "Invalid Code");
    EXPECT_EQ(w->ItemUnitRate, Currency());
    EXPECT_EQ(Line(*w, 0).ItemID, "NOSUCH");
    ASSERT_TRUE(w->txtQty_Validate());
    EXPECT_EQ(w->txtGrossAmount->text(), "0.00");
    w->txtQty->setText("0");
    EXPECT_FALSE(w->txtQty_Validate());
    EXPECT_EQ(boxes.prompts().last(), "Quantity must not be Zero or less than Zero.");

    // A line whose account code has sub-codes offers the section's other revenues.
    entry::PaymentLine line = Line(*w, 0);
    line.DefaultCode = "LB";
    line.WithSubCode = "Y";
    w->PaymentLines().setLine(0, line);
    driver.On("SearchWindow", [](QWidget* d) {
        QTest::keyClick(d->findChild<QWidget*>("grdList"), Qt::Key_Return);
    });
    w->txtTransCode->setText("LB");
    ASSERT_TRUE(w->txtTransCode_Validate());
    // The refused exam code's search window, then the other revenues.
    EXPECT_EQ(driver.Seen(), (QStringList{"SearchWindow", "SearchWindow"}));
}

// An item amount the box refuses, typed and Enter pressed: the message, and neither the line
// nor the totals hold it (0.005, 0.994 and -100 used to be in the line as typed, the totals
// showing 0.01, 0.99 and -100.00). An accepted amount then goes in as usual.
TEST_F(TypedLinesTest, ARefusedItemAmountReachesNeitherTheLineNorTheTotals) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    w->txtChargeSlip->setText("LB");
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText("LB");
    ASSERT_TRUE(w->txtTransCode_Validate());
    w->txtGrossAmount->setEnabled(true);
    for (const char* typed : {"0.005", "0.994", "-100"}) {
        SCOPED_TRACE(typed);
        boxes.clear();
        w->txtGrossAmount->setFocus();
        w->txtGrossAmount->clear();
        QTest::keyClicks(w->txtGrossAmount, QString::fromLatin1(typed));
        QTest::keyClick(w->txtGrossAmount, Qt::Key_Return);
        EXPECT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), w->txtGrossAmount);
        EXPECT_EQ(Line(*w, 0).Amount, Currency());
        EXPECT_EQ(Line(*w, 0).Net, Currency());
        EXPECT_EQ(entry::ParseAmount(w->txtTotalAmount->text()), Currency()) << w->txtTotalAmount->text().toStdString();
    }
    boxes.clear();
    w->txtGrossAmount->clear();
    QTest::keyClicks(w->txtGrossAmount, QStringLiteral("1500"));
    QTest::keyClick(w->txtGrossAmount, Qt::Key_Return);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(Line(*w, 0).Amount, C(1500));
    EXPECT_EQ(entry::ParseAmount(w->txtTotalAmount->text()), C(1500));
}

TEST_F(TypedLinesTest, HospitalNumberCashItemsAddEachAmountOnce) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    // A hospital number that is not on file: the mode stays off and the focus stays.
    w->txtAccountNum->setText("999999");
    EXPECT_FALSE(w->txtAccountNum_Validate());
    EXPECT_FALSE(w->HospitalNumberCashMode);
    EXPECT_TRUE(w->txtAccountNum->text().isEmpty());
    // The patients found are offered in the pick list; the cashier takes the first.
    driver.then([](QDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>("txtSearchStr"), Qt::Key_Return); });
    w->txtAccountNum->setText("000102");
    ASSERT_TRUE(w->txtAccountNum_Validate());
    EXPECT_EQ(w->txtAccountNum->text(), "000102");
    EXPECT_TRUE(w->HospitalNumberCashMode);
    EXPECT_FALSE(w->txtPatientName->text().isEmpty());
    EXPECT_EQ(w->txtChargeSlip->text(), "CASH");
    EXPECT_FALSE(w->txtChargeSlip->isEnabled());
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);

    // The first item: the payment line and the item line.
    w->txtTransCode->setText("LB");
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(Line(*w, 0).Code, "LB");
    EXPECT_EQ(w->ItemLines().line(0).SlipMark, "*");
    EXPECT_EQ(w->ItemLines().line(0).DeptCode, "LB");
    EXPECT_EQ(w->ItemLines().line(0).RefNo, "CASH");
    w->txtItemCode->setText("CBC");
    ASSERT_TRUE(w->txtItemCode_Validate());
    EXPECT_EQ(w->ItemLines().line(0).ItemCode, "CBC");
    EXPECT_EQ(w->ItemLines().line(0).GrossAmount, C(850.5));
    EXPECT_EQ(Line(*w, 0).ItemID, "CBC");

    // A second item typed keystroke by keystroke: the total holds the first item once and
    // this one as it stands, also once the total shows digit grouping.
    w->ItemLines().setText(0, entry::ItemField::GrossAmount, "1,200.00");
    w->CurrentPaymentRow = w->ItemLines().appendLine();
    w->txtGrossAmount->setEnabled(true);
    w->txtGrossAmount->clear();
    w->txtGrossAmount->setFocus();
    QTest::keyClicks(w->txtGrossAmount, "300");
    EXPECT_EQ(w->txtTotalAmount->text(), "1,500.00");
    EXPECT_EQ(w->txtNetAmount->text(), "300.00");
    // Only the first item writes the payment line.
    EXPECT_EQ(Line(*w, 0).ItemID, "CBC");
    w->txtTransCode->setText("XR");
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(Line(*w, 0).Code, "LB");
    EXPECT_EQ(w->ItemLines().line(1).DeptCode, "XR");
    // An empty code on a later item ends the line entry.
    w->txtTransCode->clear();
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_FALSE(w->txtTransCode->isEnabled());
    EXPECT_TRUE(w->txtCashAmount->isEnabled());
}

TEST_F(TypedLinesTest, APayorIsRequiredAndAWalkInTakesItsCodeAgain) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    w->txtPatientName->clear();
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(w->txtPatientName_Validate());
    EXPECT_EQ(boxes.prompts().last(), "Please type the payor's name.");
    boxes.answer(ui::vbCancel);
    EXPECT_TRUE(w->txtPatientName_Validate());

    QStringList tried;
    w->PayorSlipLoader = [&tried](const QString& t) {
        tried << t;
        return true;
    };
    w->txtPatientName->setText("CASH");
    w->txtTransCode->setText("MC");
    w->PaymentLines().setText(0, PaymentField::Code, "");
    EXPECT_TRUE(w->txtPatientName_Validate());
    EXPECT_EQ(Line(*w, 0).Code, "MC");
    // Any other cash payor is tried as a slip first.
    w->txtPatientName->setText("DELA CRUZ, JUAN");
    EXPECT_TRUE(w->txtPatientName_Validate());
    EXPECT_EQ(tried, QStringList{"DELA CRUZ, JUAN"});
}

TEST_F(TypedLinesTest, AccountCodeFillsTheLineAndTheParticulars) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    w->txtChargeSlip->setText("MISC");
    w->txtTransCode->setEnabled(true);
    w->txtAccountCode->setText("8");
    ASSERT_TRUE(w->txtAccountCode_Validate());
    EXPECT_EQ(w->txtParticulars->text(), "PROFESSIONAL FEES MISC");
    EXPECT_EQ(w->txtTransCode->text(), "MD");
    EXPECT_EQ(Line(*w, 0).RefNo, "8");
    EXPECT_EQ(Line(*w, 0).DefaultCode, "MD");
    EXPECT_EQ(Line(*w, 0).WithSubCode, "Y");
    // Codes 2, 4, 5, 6 and 7 leave the particulars there (they read "BN ").
    w->txtAccountCode->setText("4");
    ASSERT_TRUE(w->txtAccountCode_Validate());
    EXPECT_EQ(w->txtParticulars->text(), "PROFESSIONAL FEES MISC");
    EXPECT_EQ(Line(*w, 0).WithSubCode, "N");
    w->txtAccountCode->setText("99");
    EXPECT_FALSE(w->txtAccountCode_Validate());
}

TEST_F(TypedLinesTest, TheSeriesFollowsMembershipOfTheVatRevenues) {
    session::Current().site.isSepORVAT = true;
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    // "LB" is inside "LBX" as text but is not one of the VAT revenues.
    w->VatRevenueCodes = "PH,LBX";
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText("LB");
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_TRUE(w->optNonVat->isChecked());
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    w->txtTransCode->setText("PH");
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_TRUE(w->optVat->isChecked());
    EXPECT_EQ(w->txtRefNum->text(), "OR000001V");
}

TEST_F(TypedLinesTest, ADoctorCodeTakesNoEarlierRate) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    w->txtTransCode->setText("LB");
    w->txtItemCode->setText("CBC");
    ASSERT_TRUE(w->txtItemCode_Validate());
    EXPECT_EQ(w->ItemUnitRate, C(850.5));
    w->RevenueAccountCode = "P";
    w->txtItemCode->setText("D001");
    ASSERT_TRUE(w->txtItemCode_Validate());
    EXPECT_EQ(w->txtParticulars->text(), "DR. SANTOS, RICARDO");
    EXPECT_EQ(w->ItemUnitRate, Currency());
    EXPECT_TRUE(w->txtWTax->isEnabled());
    EXPECT_EQ(Line(*w, 0).WTaxFlag, "N");
    EXPECT_EQ(Line(*w, 0).ReservedFlag, "N");
    EXPECT_EQ(Line(*w, 0).ItemID, "D001");
    // A revenue that is neither with items nor an exam revenue takes no item code.
    w->RevenueAccountCode = "D";
    w->txtTransCode->setText("MC");
    w->txtItemCode->setText("ANY");
    ASSERT_TRUE(w->txtItemCode_Validate());
    EXPECT_TRUE(w->txtItemCode->text().isEmpty());
    EXPECT_TRUE(Line(*w, 0).ItemID.isEmpty());
}

TEST_F(TypedLinesTest, TemporaryReceiptsAppliedWithTheirRefusals) {
    auto w = Open();
    entrytest::ChargeLine(*w, "1,000.00");
    ui::ScriptedBoxes boxes;
    db::StatementLog log;
    w->txtSearch->setText("0000101");
    ASSERT_TRUE(w->txtSearch_Validate());
    EXPECT_TRUE(log.Texts().contains("billing..sp_Cash_LoadORNumber 'PR0000101'"));
    w->txtSearch->setText("PR0000102");
    ASSERT_TRUE(w->txtSearch_Validate());
    ASSERT_EQ(w->grdTR->rowCount(), 2);
    EXPECT_EQ(w->grdTR->item(0, 0)->text(), "PR0000101");
    EXPECT_EQ(w->grdTR->item(0, 1)->text(), "500.00");
    EXPECT_EQ(w->grdTR->item(1, 1)->text(), "250.50");
    EXPECT_EQ(w->txtTRAmount->text(), "750.50");
    // The cash tendered is proposed afresh from the cash amount when it is entered.
    EXPECT_EQ(w->txtCashTendered->text(), "");
    EXPECT_TRUE(boxes.shown().empty());

    w->txtSearch->setText("PR0000101");
    EXPECT_TRUE(w->txtSearch_Validate());
    // Typed again, the receipt may be taken off the list; No (the default) keeps it.
    EXPECT_EQ(boxes.prompts().last(), "PR # already added. Take PR0000101 off the list?");
    EXPECT_EQ(w->txtTRAmount->text(), "750.50");
    EXPECT_TRUE(w->txtSearch->text().isEmpty());

    struct Refused {
        const char* typed;
        const char* message;
    };
    for (const Refused& r : {Refused{"PR0000103", "PR0000103 is already cancelled."},
                             Refused{"0000104", "PR0000104 is already posted."},
                             Refused{"9999", "Receipt PR9999 is not on file."}}) {
        w->txtSearch->setText(r.typed);
        EXPECT_FALSE(w->txtSearch_Validate()) << r.typed;
        EXPECT_EQ(boxes.prompts().last(), r.message);
    }
    EXPECT_EQ(w->grdTR->rowCount(), 2);

    // A typed or pasted apostrophe reaches the look-up only quoted.
    log.Clear();
    w->txtSearch->setText("PR0'1");
    EXPECT_FALSE(w->txtSearch_Validate());
    EXPECT_EQ(log.Texts(), QStringList{"billing..sp_Cash_LoadORNumber 'PR0''1'"});

    // Done: the cash amount is what the charges take beyond the receipts (1,000.00 - 750.50).
    w->txtSearch->clear();
    ASSERT_TRUE(w->txtSearch_Validate());
    EXPECT_EQ(w->txtCashAmount->text(), "249.50");
    EXPECT_FALSE(w->grdTR->isEnabled());
}

TEST_F(TypedLinesTest, PatientFeeLinesWithTheHospitalShareAndTheDoctorsTax) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    session::Current().share2 = 20;
    auto w = Open();
    Choose(*w, "INPATIENT-BILL");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // D002 (listed first) with the doctor's share
    boxes.answer(ui::vbNo);   // D001 without
    ModalDriver driver;
    driver.On("frmPF", [](QWidget* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);
    });
    db::StatementLog log;
    ASSERT_TRUE(w->AddPatientFeeLines("24001", "", "DELA CRUZ, JUAN",
                                      "billing..spCash_SearchProfCharges '24001','','','1', ''"));
    EXPECT_EQ(boxes.prompts(), (QStringList{"With Doctor's share?", "With Doctor's share?"}));
    EXPECT_TRUE(log.Texts().contains("billing..spCash_GetDoctorsDefaultWithheld 'D001'"));
    EXPECT_TRUE(log.Texts().contains("select isnull(CommonCode,'')CommonCode from Build_file..TbcoDoctor where Doctorid = 'D002'"));
    EXPECT_TRUE(log.Texts().contains("Select WithHoldingTax from build_file..tbcodoctor where Doctorid = 'D002'"));
    ASSERT_GE(w->PaymentLines().lineCount(), 3);
    // D002 carries VAT (a common code): 5000 less the hospital's 1000 and the VAT part 536,
    // at 15%.
    const entry::PaymentLine& first = Line(*w, 0);
    EXPECT_EQ(first.Reference, "MDD002");
    EXPECT_EQ(first.Code, "FP");
    EXPECT_EQ(first.Amount, C(5000));
    EXPECT_EQ(first.WTaxFlag, "Y");
    EXPECT_EQ(first.ReservedFlag, "N");
    EXPECT_EQ(first.WTaxPercent, "15");
    EXPECT_EQ(first.HospitalShare, C(1000));
    EXPECT_EQ(first.DoctorShareTax, C(519.6));
    EXPECT_EQ(first.ShareFlag, "Y");
    // D001 without the share: its own 4000 less the 1000 credited, 3000 at 10%; the first line's
    // share does not carry over.
    const entry::PaymentLine& second = Line(*w, 1);
    EXPECT_EQ(second.Reference, "MDD001");
    EXPECT_EQ(second.Amount, C(3000));
    EXPECT_EQ(second.HospitalShare, Currency());
    EXPECT_EQ(second.DoctorShareTax, C(300));
    EXPECT_EQ(second.ShareFlag, "N");
    EXPECT_EQ(w->CurrentPaymentRow, 2);
}

TEST_F(TypedLinesTest, FeeDialogRefusesWhatExceedsTheFeeAndNegativeAmounts) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    ui::ScriptedBoxes boxes;
    frmPF& dialog = frmPF::Instance();
    dialog.IDNum = "24001";
    dialog.AccountNum = "";
    dialog.PatientName = "DELA CRUZ, JUAN";
    dialog.Query = "billing..spCash_SearchProfCharges '24001','','','1', ''";
    entry::FeeLines() = {entry::FeeLine{"MD", "OLD", "OLD LINE", C(1), "N", "", Currency()}};
    ModalDriver driver;
    driver.On("frmPF", [&boxes](QWidget* d) {
        auto* pf = static_cast<frmPF*>(d);
        // D002's 5,000.00 and D001's 3,000.00 (4,000.00 less 1,000.00 credited).
        EXPECT_EQ(pf->txtTotal->text(), "8,000.00");
        EXPECT_EQ(pf->grdEntry->item(0, frmPF::ColTaxRate)->text(), "15");
        EXPECT_EQ(pf->grdEntry->item(1, frmPF::ColTaxRate)->text(), "10");
        // Raising one line above the total is refused.
        pf->grdEntry->item(1, frmPF::ColAmount)->setText("3500");
        EXPECT_EQ(pf->txtTotal->text(), "8,500.00");
        QTest::mouseClick(pf->cmdAccept, Qt::LeftButton);
        EXPECT_EQ(boxes.prompts().last(),
                  "The total amount is greater than the actual PF.\nPlease verify your entry before proceeding!");
        // Lowering the other below zero brings the total back but is refused all the same.
        pf->grdEntry->item(0, frmPF::ColAmount)->setText("-500");
        EXPECT_EQ(pf->txtTotal->text(), "3,000.00");
        QTest::mouseClick(pf->cmdAccept, Qt::LeftButton);
        EXPECT_TRUE(boxes.prompts().last().startsWith("The amount of a professional fee must not be less than zero."));
        // A rate is taken as typed and checked when the focus leaves the grid from its cell,
        // for either button.
        pf->grdEntry->setCurrentCell(1, frmPF::ColTaxRate);
        pf->grdEntry->item(1, frmPF::ColTaxRate)->setText("150");
        EXPECT_EQ(pf->grdEntry->item(1, frmPF::ColTaxRate)->text(), "150");
        pf->grdEntry->setFocus();
        const qsizetype shown = boxes.prompts().size();
        QTest::mouseClick(pf->cmdAccept, Qt::LeftButton);
        ASSERT_EQ(boxes.prompts().size(), shown + 1);
        EXPECT_EQ(boxes.prompts().last(), "Withholding tax must not be greater than 100!");
        EXPECT_EQ(QApplication::focusWidget(), pf->grdEntry);
        pf->grdEntry->item(1, frmPF::ColTaxRate)->setText("");
        QTest::mouseClick(pf->cmdCancel, Qt::LeftButton);
        EXPECT_EQ(boxes.prompts().last(), "Invalid entry for withholding tax.");
        ASSERT_TRUE(pf->isVisible());
        pf->grdEntry->item(1, frmPF::ColTaxRate)->setText("100");
        QTest::mouseClick(pf->cmdCancel, Qt::LeftButton);
    });
    dialog.Show();
    EXPECT_FALSE(dialog.Valid);
    ASSERT_EQ(entry::FeeLines().size(), 1u);
    EXPECT_EQ(entry::FeeLines()[0].ItemCode, "OLD");
}

// D002's 5,000.00 lowered to 4,500.00 and D001's 3,000.00 raised to 3,500.00 by keys: the
// total stays 8,000.00, but D001 would be paid 500.00 above his fee. Refused; the lines stay as
// typed, and Cancel delivers nothing.
TEST_F(TypedLinesTest, FeeDialogRefusesALineRaisedAboveItsOwnFee) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    ui::ScriptedBoxes boxes;
    frmPF& dialog = frmPF::Instance();
    dialog.IDNum = "24001";
    dialog.AccountNum = "";
    dialog.PatientName = "DELA CRUZ, JUAN";
    dialog.Query = "billing..spCash_SearchProfCharges '24001','','','1', ''";
    entry::FeeLines().clear();
    ModalDriver driver;
    driver.On("frmPF", [&boxes](QWidget* d) {
        auto* pf = static_cast<frmPF*>(d);
        const auto type = [pf](int row, const QString& amount) {
            pf->grdEntry->setFocus();
            pf->grdEntry->setCurrentCell(row, frmPF::ColAmount);
            QTest::keyClick(pf->grdEntry, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            ASSERT_NE(editor, pf->grdEntry);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, amount);
            QTest::keyClick(editor, Qt::Key_Tab);
        };
        ASSERT_EQ(pf->grdEntry->item(0, frmPF::ColItemCode)->text(), "D002");
        type(0, "4500");
        type(1, "3500");
        EXPECT_EQ(pf->grdEntry->item(1, frmPF::ColAmount)->text(), "3,500.00");
        EXPECT_EQ(pf->txtTotal->text(), "8,000.00");
        pf->cmdAccept->setFocus();
        QTest::keyClick(pf->cmdAccept, Qt::Key_Space);
        ASSERT_FALSE(boxes.prompts().isEmpty());
        EXPECT_EQ(boxes.prompts().last(), "The amount for " + pf->grdEntry->item(1, frmPF::ColDescription)->text().trimmed() +
                                              " must not be greater than the fee of 3,000.00.\n"
                                              "Please verify your entry before proceeding!");
        ASSERT_TRUE(pf->isVisible());
        QTest::mouseClick(pf->cmdCancel, Qt::LeftButton);
    });
    dialog.Show();
    EXPECT_FALSE(dialog.Valid);
    EXPECT_TRUE(entry::FeeLines().empty());
}

// Enter in a cell's editor commits the entry at once (the total follows) and moves on to the
// next cell that takes an entry, opening it: Amount, Tax W/Held?, Tax Rate, WithHeld Tax, then
// the next fee's Amount. After the last fee's last cell the cashier is on Accept.
TEST_F(TypedLinesTest, FeeDialogEnterCommitsTheCellAndMovesOn) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    ui::ScriptedBoxes boxes;
    frmPF& dialog = frmPF::Instance();
    dialog.IDNum = "24001";
    dialog.AccountNum = "";
    dialog.PatientName = "DELA CRUZ, JUAN";
    dialog.Query = "billing..spCash_SearchProfCharges '24001','','','1', ''";
    entry::FeeLines().clear();
    ModalDriver driver;
    driver.On("frmPF", [](QWidget* d) {
        auto* pf = static_cast<frmPF*>(d);
        const auto editing = [pf](int row, int column) {
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return box && pf->grdEntry->viewport()->isAncestorOf(box) && pf->grdEntry->currentRow() == row &&
                   pf->grdEntry->currentColumn() == column;
        };
        const auto cell = [pf](int row, int column) { return pf->grdEntry->item(row, column)->text(); };
        // Keys go where the focus is, as the keyboard's do.
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, m);
        };
        const auto type = [&](const QString& text) {
            key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), text);
            key(Qt::Key_Return);
        };
        pf->grdEntry->setFocus();
        pf->grdEntry->setCurrentCell(0, frmPF::ColAmount);
        key(Qt::Key_F2);
        // D002's 5,000.00 lowered to 4,500.00: the cell and the total read it at once, and the
        // next cell is open for its entry.
        type("4500");
        EXPECT_EQ(cell(0, frmPF::ColAmount), "4,500.00");
        EXPECT_EQ(pf->txtTotal->text(), "7,500.00");
        ASSERT_TRUE(editing(0, frmPF::ColTaxWithheld));
        type("n");
        ASSERT_TRUE(editing(0, frmPF::ColTaxRate));
        type("12");
        ASSERT_TRUE(editing(0, frmPF::ColWithheldTax));
        key(Qt::Key_Return);
        // D001's 3,000.00 lowered to 2,000.00.
        ASSERT_TRUE(editing(1, frmPF::ColAmount));
        type("2000");
        ASSERT_TRUE(editing(1, frmPF::ColTaxWithheld));
        key(Qt::Key_Return);
        ASSERT_TRUE(editing(1, frmPF::ColTaxRate));
        key(Qt::Key_Return);
        ASSERT_TRUE(editing(1, frmPF::ColWithheldTax));
        type("200");
        EXPECT_EQ(QApplication::focusWidget(), pf->cmdAccept);
        EXPECT_EQ(pf->txtTotal->text(), "6,500.00");
        EXPECT_EQ(cell(0, frmPF::ColTaxWithheld), "N");
        EXPECT_EQ(cell(1, frmPF::ColWithheldTax), "200");
        QTest::keyClick(pf->cmdAccept, Qt::Key_Space);
    });
    dialog.Show();
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_TRUE(dialog.Valid);
    ASSERT_EQ(entry::FeeLines().size(), 2u);
    EXPECT_EQ(entry::FeeLines()[0].Amount, C(4500));
    EXPECT_EQ(entry::FeeLines()[0].TaxWithheld, "N");
    EXPECT_EQ(entry::FeeLines()[0].TaxRate, "12");
    EXPECT_EQ(entry::FeeLines()[1].Amount, C(2000));
    EXPECT_EQ(entry::FeeLines()[1].TaxRate, "10");
    EXPECT_EQ(entry::FeeLines()[1].WithheldTax, C(200));
}

TEST_F(TypedLinesTest, FeeDialogDeliversARateCellLeftEmptyInsideTheGrid) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    ui::ScriptedBoxes boxes;
    frmPF& dialog = frmPF::Instance();
    dialog.IDNum = "24001";
    dialog.AccountNum = "";
    dialog.PatientName = "DELA CRUZ, JUAN";
    dialog.Query = "billing..spCash_SearchProfCharges '24001','','','1', ''";
    ModalDriver driver;
    driver.On("frmPF", [](QWidget* d) {
        auto* pf = static_cast<frmPF*>(d);
        pf->grdEntry->setCurrentCell(0, frmPF::ColTaxRate);
        pf->grdEntry->item(0, frmPF::ColTaxRate)->setText("");
        // The cashier moves on inside the grid, then accepts.
        pf->grdEntry->setCurrentCell(0, frmPF::ColAmount);
        pf->grdEntry->setFocus();
        QTest::mouseClick(pf->cmdAccept, Qt::LeftButton);
    });
    dialog.Show();
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_TRUE(dialog.Valid);
    ASSERT_GE(entry::FeeLines().size(), 2u);
    EXPECT_TRUE(entry::FeeLines()[0].TaxRate.isEmpty());
    EXPECT_EQ(entry::FeeLines()[1].TaxRate, "10");
}

TEST_F(TypedLinesTest, LookedUpTextsReachStatementsQuoted) {
    auto w = Open();
    db::StatementLog log;
    w->txtIDNum->setText("24'001");
    EXPECT_FALSE(w->CountPatientCompanies());
    EXPECT_EQ(log.Texts(), QStringList{"Select count(AccountNum) as CompanyCount from Billing..tbVexaMultipleCompany "
                                       "where IDNum = '24''001'"});
}

TEST_F(TypedLinesTest, WithLoyaltyCardsATypedLineKeepsItsAmountAndEarnsOnIt) {
    session::Current().site.isLoyaltyCard = true;
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    w->txtChargeSlip->setText("LB");
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText("LB");
    ASSERT_TRUE(w->txtTransCode_Validate());
    // A credit line earning the patient's points only.
    entry::PaymentLine line = Line(*w, 0);
    line.DrCr = "C";
    line.ShareFlag = "Y";
    line.DoctorLoyaltyFlag = "N";
    line.DoctorShareTax = C(9);
    w->PaymentLines().setLine(0, line);

    // Each change: the amount as typed, and the bases by the flags.
    w->txtGrossAmount->setText("150.50");
    EXPECT_EQ(Line(*w, 0).Amount, C(150.5));
    EXPECT_EQ(Line(*w, 0).HospitalShare, C(150.5));
    EXPECT_EQ(Line(*w, 0).DoctorShareTax, Currency());
    // The check: the positive formatted amount in the line and in the box.
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    EXPECT_EQ(w->txtGrossAmount->text(), "150.50");
    EXPECT_EQ(Line(*w, 0).Amount, C(150.5));
    EXPECT_EQ(Line(*w, 0).HospitalShare, C(150.5));
    EXPECT_EQ(Line(*w, 0).DoctorShareTax, Currency());
    EXPECT_EQ(w->txtTotalAmount->text(), "150.50");

}

TEST_F(TypedLinesTest, WithLoyaltyCardsADepositEarnsOnItsTotal) {
    session::Current().site.isLoyaltyCard = true;
    auto w = Open();
    Choose(*w, "DEPOSIT");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);
    w->txtIDNum->setText("000102B");
    ASSERT_TRUE(w->txtIDNum_Validate());
    entry::PaymentLine line = Line(*w, 0);
    line.ShareFlag = "N";
    line.DoctorLoyaltyFlag = "Y";
    w->PaymentLines().setLine(0, line);
    w->txtGrossAmount->setText("1500");
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    EXPECT_EQ(w->txtTotalAmount->text(), "1,500.00");
    EXPECT_EQ(Line(*w, 0).Amount, C(1500));
    EXPECT_EQ(Line(*w, 0).HospitalShare, Currency());
    EXPECT_EQ(Line(*w, 0).DoctorShareTax, C(1500));
}

TEST_F(TypedLinesTest, EnterInThePRTotalGoesToTheCashAmount) {
    auto w = Open();
    ASSERT_TRUE(w->txtCashAmount->isVisible());
    w->txtTRAmount->setEnabled(true);
    w->txtTRAmount->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->txtTRAmount);
    QTest::keyClick(w->txtTRAmount, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->txtCashAmount);

    // Without a visible cash amount the focus stays: Enter is not a Tab here.
    w->txtCashAmount->setVisible(false);
    w->txtTRAmount->setFocus();
    QTest::keyClick(w->txtTRAmount, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->txtTRAmount);
}

TEST_F(TypedLinesTest, TheQuantityIsSelectedWholeOnEntering) {
    session::Current().site.SiteCode = QStringLiteral("GARPU");
    auto w = Open();
    ASSERT_TRUE(w->txtQty->isVisible());
    w->txtQty->setText("12");
    w->txtQty->setCursorPosition(1);
    w->txtQty->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w->txtQty);
    EXPECT_EQ(w->txtQty->selectedText(), "12");
    EXPECT_EQ(w->txtQty->selectionStart(), 0);
}

TEST_F(TypedLinesTest, F1InThePayorListsEveryPendingAssessment) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    w->txtPatientName->setEnabled(true);
    w->txtPatientName->setText(QStringLiteral("SANTOS"));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    ModalDriver windows;
    QString firstOffered;
    QLineEdit* payor = w->txtPatientName;
    windows.then([&firstOffered, payor](QDialog& d) {
        // The payor box is emptied and the list starts from every payor's assessments.
        EXPECT_TRUE(payor->text().isEmpty());
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("txtSearchStr"));
        if (!box) box = d.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        ASSERT_NE(box, nullptr);
        firstOffered = box->text();
        box->clear();
        QTest::keyClicks(box, QStringLiteral("SANTOS"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    w->txtPatientName->setFocus();
    QTest::keyClick(w->txtPatientName, Qt::Key_F1);
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Assessment Entries")});
    ASSERT_TRUE(w->PendingAssessments);
    EXPECT_TRUE(w->PendingAssessments->PatientName.isEmpty());
    EXPECT_FALSE(firstOffered.startsWith("SANTOS")) << firstOffered.toStdString();
    EXPECT_FALSE(w->txtChargeSlip->text().isEmpty());
    EXPECT_TRUE(w->txtChargeSlip->isVisible());
    EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "*");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, w->txtChargeSlip->text());
    EXPECT_EQ(w->focusWidget(), w->txtParticulars);
}
