// The temporary-receipt window's line entry on the demo database: the item amount (a credit
// line negated, a deposit setting the total), the payment-code keys, the item removal, the
// discounts and their refusals, the company codes, the revenue and item codes, and the
// doctors' fee lines.

#include "entry/pr/frmTemporaryReceipt.h"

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
#include <QStatusBar>
#include <QTableView>
#include <QTest>

using entry::PaymentField;
using rt::Currency;

namespace {

Currency C(double v) { return Currency::FromDouble(v); }

class PrLinesTest : public entrytest::PrWindowTest {
protected:
    void SetUp() override {
        entrytest::PrWindowTest::SetUp();
        demo_.BindSearchComponents();
        SetDemoPrSession(session::Current());
        entry::FeeLines().clear();
    }

    static entry::PaymentLine Typed(const char* ref, double amount) {
        entry::PaymentLine l;
        l.Reference = QString::fromLatin1(ref);
        l.Amount = C(amount);
        l.Net = C(amount);
        return l;
    }
    static const entry::PaymentLine& Line(frmTemporaryReceipt& w, int row) { return w.PaymentLines().line(row); }
};

}  // namespace

TEST_F(PrLinesTest, TheItemAmountWritesItsLineAndADepositSetsTheTotal) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    // A credit revenue on a cash line is kept negative; a debit one as typed.
    entry::PaymentLine credit = Typed("S1", 0);
    credit.DrCr = QStringLiteral("C");
    w->PaymentLines().setLine(0, credit);
    w->txtGrossAmount->setEnabled(true);
    w->txtGrossAmount->setText(QStringLiteral("1500.00"));
    EXPECT_EQ(Line(*w, 0).Amount, C(-1500));
    EXPECT_EQ(w->txtTotalAmount->text(), "-1,500.00");
    credit.DrCr = QStringLiteral("D");
    w->PaymentLines().setLine(0, credit);
    w->txtGrossAmount->setText(QStringLiteral("1,500.00"));
    EXPECT_EQ(Line(*w, 0).Amount, C(1500));
    EXPECT_TRUE(w->txtGrossAmount_Validate());
    EXPECT_EQ(w->txtTotalAmount->text(), "1,500.00");
    struct Refusal { const char* code; const char* typed; const char* message; } const refusals[] = {
        {"CASH TRANS", "0", "Amount must not be equal or less than zero."},
        {"CASH TRANS", "ABC", "Amount entered is not a valid number."},
        {"DEPOSIT/PARTIAL PAYMENT", "0", "Total Payment must not be Zero or less than Zero."},
        {"LUMP SUM (COMPANY)", "X", "Invalid entry for Total Payment."},
    };
    for (const Refusal& r : refusals) {
        Choose(*w, QString::fromLatin1(r.code));
        w->txtGrossAmount->setEnabled(true);
        w->txtGrossAmount->setText(QString::fromLatin1(r.typed));
        boxes.clear();
        EXPECT_FALSE(w->txtGrossAmount_Validate()) << r.code << " " << r.typed;
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromLatin1(r.message)}) << r.code << " " << r.typed;
    }
    // A deposit: the total and the net are the amount, the line too.
    Choose(*w, QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
    w->PaymentLines().setLine(0, Typed("24001", 0));
    w->txtChange->setText(QStringLiteral("5.00"));
    w->txtGrossAmount->setEnabled(true);
    w->txtGrossAmount->setText(QStringLiteral("2500"));
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    EXPECT_EQ(w->txtTotalAmount->text(), "2,500.00");
    EXPECT_EQ(w->txtNetAmount->text(), "2,500.00");
    EXPECT_EQ(w->txtChange->text(), "");
    EXPECT_EQ(Line(*w, 0).Amount, C(2500));
    EXPECT_EQ(Line(*w, 0).Net, C(2500));
    // The total field: refused at 0 or less; a deposit's line takes it.
    w->txtTotalAmount->setText(QStringLiteral("-5"));
    boxes.clear();
    EXPECT_FALSE(w->txtTotalAmount_Validate());
    EXPECT_EQ(boxes.prompts(), QStringList{"Total Payment must not be Zero or less than Zero."});
    w->txtTotalAmount->setText(QStringLiteral("3000"));
    EXPECT_TRUE(w->txtTotalAmount_Validate());
    EXPECT_EQ(w->txtTotalAmount->text(), "3,000.00");
    EXPECT_EQ(Line(*w, 0).Amount, C(3000));
}

// The Sub Total shows the line's net and takes no typing: 10 typed into it after a line of
// 1,000.00 leaves the box, the line's net and the total at 1,000.00.
TEST_F(PrLinesTest, TheSubTotalIsShownNeverTyped) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    w->PaymentLines().setLine(0, Typed("S1", 0));
    w->txtGrossAmount->setEnabled(true);
    w->txtGrossAmount->setText(QStringLiteral("1000"));
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    ASSERT_EQ(w->txtNetAmount->text(), "1,000.00");
    w->txtNetAmount->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(w->txtNetAmount, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtNetAmount, QStringLiteral("10"));
    EXPECT_TRUE(w->txtNetAmount->isReadOnly());
    EXPECT_EQ(w->txtNetAmount->text(), "1,000.00");
    EXPECT_EQ(Line(*w, 0).Net, C(1000));
    EXPECT_EQ(w->txtTotalAmount->text(), "1,000.00");
    // Put there by the program, a text is shown and still not written into the line.
    w->txtNetAmount->setText(QStringLiteral("10"));
    EXPECT_EQ(Line(*w, 0).Net, C(1000));
}

TEST_F(PrLinesTest, ThePaymentCodeKeysChooseTheFirstFourCodes) {
    auto w = Open();
    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_O);
    EXPECT_EQ(w->cboPaymentCode->currentText(), "OPD-BILL");
    EXPECT_EQ(session::Current().CurrentPaymentCode, "OP");
    QTest::keyClick(w->cboPaymentCode, Qt::Key_D);
    EXPECT_EQ(w->cboPaymentCode->currentText(), "DEPOSIT/PARTIAL PAYMENT");
    QTest::keyClick(w->cboPaymentCode, Qt::Key_C);
    EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    EXPECT_TRUE(w->sbarMessage->currentMessage().startsWith("[C] Cash Transactions"));
}

TEST_F(PrLinesTest, RemovingAnItemDeductsItFromItsSlipLine) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    entry::PaymentLine slip = Typed("CS1", 850);
    slip.SlipMark = QStringLiteral("*");
    slip.DiscAmount = C(85);
    w->PaymentLines().setLine(0, slip);
    w->PaymentLines().appendLine(Typed("S2", 100));
    entry::ItemLine a, b;
    a.SlipReference = b.SlipReference = QStringLiteral("CS1");
    a.GrossAmount = C(100);
    a.ItemDiscount = C(10);
    b.GrossAmount = C(750);
    b.ItemDiscount = C(75);
    w->ItemLines().setLine(0, a);
    w->ItemLines().appendLine(b);
    w->CurrentRow = 1;
    w->ShowFigures();
    EXPECT_EQ(w->txtTotalAmount->text(), "865.00");
    w->txtCashAmount->setText(QStringLiteral("865.00"));
    w->txtCashTendered->setText(QStringLiteral("1,000.00"));

    w->grdPentry->setCurrentIndex(w->ItemLines().index(0, 1));
    w->cmdRemoveDetail_Click();
    EXPECT_EQ(Line(*w, 0).Amount, C(750));
    EXPECT_EQ(Line(*w, 0).DiscAmount, C(75));
    EXPECT_EQ(Line(*w, 0).Net, C(675));
    EXPECT_EQ(w->CurrentRow, 0);
    EXPECT_EQ(w->txtTotalAmount->text(), "775.00");
    EXPECT_EQ(w->txtCashAmount->text(), "775.00");
    EXPECT_EQ(w->txtChange->text(), "225.00");
    EXPECT_EQ(w->ItemLines().lineCount(), 1);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();

    // An item of a slip no line carries: nothing deducted, the current line kept.
    entry::ItemLine stray = w->ItemLines().line(0);
    stray.SlipReference = QStringLiteral("NOSUCH");
    w->ItemLines().setLine(0, stray);
    w->CurrentRow = 1;
    w->grdPentry->setCurrentIndex(w->ItemLines().index(0, 1));
    w->cmdRemoveDetail_Click();
    EXPECT_EQ(w->CurrentRow, 1);
    // The only item is emptied, not removed.
    EXPECT_EQ(w->ItemLines().lineCount(), 1);
    EXPECT_TRUE(w->ItemLines().line(0).IsBlank());
    EXPECT_EQ(w->txtTotalAmount->text(), "775.00");
}

TEST_F(PrLinesTest, PercentTypedDiscountAndClassRatesAreTakenAndTheirRefusalsSaid) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    w->PaymentLines().setLine(0, Typed("S1", 1000));
    w->ShowFigures();
    // 15 % of a typed line.
    w->txtPercent->setText(QStringLiteral("15"));
    ASSERT_TRUE(w->txtPercent_Validate());
    EXPECT_EQ(w->txtTotalDiscount->text(), "150.00");
    EXPECT_EQ(Line(*w, 0).DiscAmount, C(150));
    EXPECT_EQ(Line(*w, 0).Net, C(850));
    EXPECT_EQ(w->txtTotalAmount->text(), "850.00");
    // A half percent is a whole one.
    w->txtPercent->setText(QStringLiteral("12.5"));
    ASSERT_TRUE(w->txtPercent_Validate());
    EXPECT_EQ(w->txtPercent->text(), "12");
    EXPECT_EQ(Line(*w, 0).DiscAmount, C(120));
    // Refused: not a number, negative, above 100, beyond a whole number's range.
    struct Case { const char* typed; const char* message; } const cases[] = {
        {"X", "Invalid entry."},
        {"-5", "Invalid entry."},
        {"101", "Discount must not be greater than 100 percent."},
        {"40000", "Discount must not be greater than 100 percent."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        w->txtPercent->setText(QString::fromLatin1(c.typed));
        EXPECT_FALSE(w->txtPercent_Validate()) << c.typed;
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromLatin1(c.message)}) << c.typed;
    }
    // After the 100 % refusal the line has no percent and no discount.
    EXPECT_EQ(Line(*w, 0).Percent, "");
    EXPECT_EQ(Line(*w, 0).DiscAmount, Currency());
    EXPECT_EQ(w->txtTotalAmount->text(), "1,000.00");

    // A typed discount: above the amount or negative refused; blank is 0.00.
    for (const char* typed : {"1,000.01", "-1"}) {
        boxes.clear();
        w->txtTotalDiscount->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(w->ValidateTotalDiscount()) << typed;
        EXPECT_EQ(boxes.prompts(),
                  QStringList{"The discount must not be negative nor greater than the amount of the line."});
    }
    w->txtTotalDiscount->setText(QStringLiteral("250"));
    ASSERT_TRUE(w->ValidateTotalDiscount());
    EXPECT_EQ(w->txtTotalDiscount->text(), "250.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "750.00");
    w->txtTotalDiscount->clear();
    ASSERT_TRUE(w->ValidateTotalDiscount());
    EXPECT_EQ(w->txtTotalDiscount->text(), "0.00");

    // A class: its rates on a slip line; a typed line takes its percent of the amount.
    w->txtPercent->setText(QStringLiteral("10"));
    ASSERT_TRUE(w->txtPercent_Validate());
    w->cboClass->setCurrentIndex(w->cboClass->findText(QStringLiteral("SD-SENIOR CITIZEN DISCOUNT")));
    ASSERT_GT(w->cboClass->currentIndex(), 0);
    EXPECT_EQ(Line(*w, 0).MSS, "SD-SENIOR CITIZEN DISCOUNT");
    EXPECT_EQ(Line(*w, 0).DiscCode, "SD");
    EXPECT_EQ(Line(*w, 0).DiscAmount, C(100));
    EXPECT_EQ(w->txtTotalAmount->text(), "900.00");
}

TEST_F(PrLinesTest, CompanyCodesTakeHospitalBillOrTheDoctorsSearch) {
    auto w = Open();
    Choose(*w, QStringLiteral("COMPANY PAYMENT"));
    ui::ScriptedBoxes boxes;
    for (const char* typed : {" HB ", "CP"}) {
        w->txtTransCode->setEnabled(true);
        w->txtTransCode->setText(QString::fromLatin1(typed));
        EXPECT_TRUE(w->txtTransCode_Validate()) << typed;
        EXPECT_EQ(w->txtTransCode->text(), "CP");
        EXPECT_FALSE(w->txtItemCode->isEnabled());
        EXPECT_TRUE(w->txtGrossAmount->isEnabled());
    }
    // "PB", the code the window writes for a class-Q company, is kept as written.
    w->txtTransCode->setText(QStringLiteral("PB"));
    EXPECT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(w->txtTransCode->text(), "PB");
    for (const char* typed : {"FP", "XX"}) {
        boxes.clear();
        w->txtTransCode->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(w->txtTransCode_Validate()) << typed;
        EXPECT_EQ(boxes.prompts(), QStringList{"Please type HB for Hospital Bill or MD for Professional Fee."});
    }
    // A patient without unpaid fees.
    boxes.clear();
    w->txtChargeSlip->setText(QStringLiteral("000102B"));
    w->txtTransCode->setText(QStringLiteral("MD"));
    EXPECT_FALSE(w->txtTransCode_Validate());
    EXPECT_EQ(boxes.prompts(), QStringList{"No professional fees found."});
    EXPECT_EQ(w->txtTransCode->text(), "");
    EXPECT_TRUE(w->txtTransCode->isEnabled());
}

TEST_F(PrLinesTest, ARevenueAndItsItemCodeFillTheLineAndADoctorLeavesTheAmountAlone) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    w->txtChargeSlip->setText(QStringLiteral("S1"));
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText(QStringLiteral("LB"));
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(Line(*w, 0).Code, "LB");
    EXPECT_EQ(Line(*w, 0).SourceID, "LB");
    // The revenue's account code is the line's debit/credit kind; "D" when it has none.
    EXPECT_EQ(Line(*w, 0).DrCr, "4020");
    EXPECT_TRUE(w->txtParticulars->text().endsWith(" S1"));
    w->txtGrossAmount->setEnabled(true);
    w->txtItemCode->setText(QStringLiteral("CBC"));
    ASSERT_TRUE(w->txtItemCode_Validate());
    EXPECT_EQ(w->txtGrossAmount->text(), "850.5");
    EXPECT_EQ(Line(*w, 0).ItemID, "CBC");
    EXPECT_EQ(Line(*w, 0).Amount, C(850.5));
    w->txtItemCode->setText(QStringLiteral("NOSUCH"));
    EXPECT_FALSE(w->txtItemCode_Validate());
    EXPECT_EQ(boxes.prompts().last(), "Invalid Code");
    EXPECT_EQ(Line(*w, 0).ItemID, "NOSUCH");

    // A doctor's code after the exam: the exam's rate does not come back as the fee.
    w->RevenueAccountCode = QStringLiteral("P");
    w->txtGrossAmount->setText(QStringLiteral("1,200.00"));
    w->txtItemCode->setText(QStringLiteral("D001"));
    ASSERT_TRUE(w->txtItemCode_Validate());
    EXPECT_EQ(w->txtGrossAmount->text(), "1,200.00");
    EXPECT_TRUE(w->txtParticulars->text().startsWith("DR. ")) << w->txtParticulars->text().toStdString();
    EXPECT_EQ(Line(*w, 0).WTaxFlag, "N");
    EXPECT_EQ(Line(*w, 0).ReservedFlag, "N");
}

TEST_F(PrLinesTest, FeeLinesAreOneLineEachAndARefusedNextStopsThem) {
    auto w = Open();
    Choose(*w, QStringLiteral("OPD-BILL"));
    auto fee = [](const char* dept, const char* item, double amount, const char* withheld) {
        entry::FeeLine f;
        f.DeptCode = QString::fromLatin1(dept);
        f.ItemCode = QString::fromLatin1(item);
        f.Description = QStringLiteral("DR. ") + f.ItemCode;
        f.Amount = C(amount);
        f.TaxWithheld = QString::fromLatin1(withheld);
        return f;
    };
    const std::vector<entry::FeeLine> fees = {fee("05", "123", 1500, "Y"), fee("MD", "D001", 800, "N"),
                                              fee("MD", "D002", 700, "N")};
    EXPECT_EQ(w->AddFeeLines(fees, entry::FeeLineSource::PatientSlip, QStringLiteral("000103B")), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(Line(*w, r).Code, "FP") << r;
        EXPECT_EQ(Line(*w, r).RefNo, "8") << r;
        EXPECT_EQ(Line(*w, r).Text(PaymentField::DiscAmount), "0.00") << r;
        EXPECT_EQ(Line(*w, r).ReservedFlag, "N") << r;
    }
    EXPECT_EQ(Line(*w, 0).Reference, "05123");
    EXPECT_EQ(Line(*w, 0).Amount, C(1500));
    EXPECT_EQ(Line(*w, 0).WTaxFlag, "Y");
    EXPECT_EQ(Line(*w, 1).WTaxFlag, "N");
    EXPECT_EQ(w->CurrentRow, 3);
    EXPECT_TRUE(Line(*w, 3).IsBlank());
    EXPECT_EQ(w->txtTotalAmount->text(), "3,000.00");

    // From a company's search: the patient's ID, both marks "Y".
    auto w2 = Open();
    Choose(*w2, QStringLiteral("COMPANY PAYMENT"));
    EXPECT_EQ(w2->AddFeeLines({fees[1]}, entry::FeeLineSource::CompanySearch, QStringLiteral("000103B")), 1);
    EXPECT_EQ(Line(*w2, 0).Reference, "000103B");
    EXPECT_EQ(Line(*w2, 0).WTaxFlag, "Y");
    EXPECT_EQ(Line(*w2, 0).ReservedFlag, "Y");

    // Only doctors' fees are taken and an item of another department is on the receipt: the
    // first fee stays on its line, the others are not written over it.
    session::Current().site.IsAllowMDEntryValidate = true;
    auto w3 = Open();
    Choose(*w3, QStringLiteral("OPD-BILL"));
    entry::ItemLine lab;
    lab.DeptCode = QStringLiteral("LB");
    lab.ItemCode = QStringLiteral("CBC");
    w3->ItemLines().setLine(0, lab);
    ui::ScriptedBoxes boxes;
    EXPECT_EQ(w3->AddFeeLines(fees, entry::FeeLineSource::PatientSlip, QStringLiteral("000103B")), 1);
    EXPECT_EQ(boxes.prompts(), (QStringList{"Cannot Proceed! Please use Data Entry for non-Professional Fee.",
                                            "2 of the 3 doctors' fees were not added."}));
    EXPECT_EQ(Line(*w3, 0).Reference, "05123");
    EXPECT_EQ(w3->CurrentRow, 0);
}
