// The manual window's line figures as a cashier types them: the Sub Total is shown, never
// typed, and the total of charges counts the rows the save posts (a line whose slip was
// emptied and its amount typed again is in both or in neither).

#include "../orsave/OrSaveFixture.h"
#include "../PrintedFolder.h"
#include "../ReceiptWindowTest.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/manual/frmManualOREntry.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The revenue listing: the code typed is the revenue chosen.
class MedicalRecords : public suite::PatientSearch {
public:
    bool SearchListing(int list, QString& criteria) override {
        if (list != ListRevenues || criteria.isEmpty()) return false;
        Revenue.RevenueID = criteria;
        Revenue.Revenue = QStringLiteral("MEDICAL RECORDS");
        Revenue.GroupCode = QStringLiteral("O");
        return true;
    }
};

class ManualLineTotals : public entrytest::WindowTest<frmManualOREntry, OrSaveTest> {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        session::Session& s = session::Current();
        SetDemoManualSeries(s);
        s.PatientLookup = std::make_shared<MedicalRecords>();
        s.DirectPrint = true;
        entrytest::PrintIntoFolder(dir_);
    }
    void TearDown() override { entrytest::StopPrintingIntoFolder(); }

    // A box clicked into, emptied and typed into as the cashier does.
    static void Retype(QLineEdit* box, const QString& text) {
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // A typed line: its slip, its amount, its revenue through the transaction code.
    static void TypeLine(frmManualOREntry& w, const QString& slip, const QString& amount) {
        w.txtChargeSlip->setText(slip);
        w.txtGrossAmount->setText(amount);
        w.txtTransCode->setEnabled(true);
        w.txtTransCode->setText(QStringLiteral("MR"));
        ASSERT_TRUE(w.txtTransCode_Validate());
        ASSERT_TRUE(w.txtGrossAmount_Validate());
    }
    static void Pay(frmManualOREntry& w, const QString& cash) {
        w.txtCashAmount->setText(cash);
        ASSERT_TRUE(w.txtCashAmount_Validate());
        w.txtTotalPayment->setText(cash);
        w.txtCashTendered->setText(cash);
    }
    static QString Master(const char* column, const char* refNum) {
        return Scalar(QStringLiteral("select cast(%1 as text) from billing..tbCashORMaster where RefNum = '%2'")
                          .arg(QLatin1String(column), QLatin1String(refNum)));
    }
};

}  // namespace

TEST_F(ManualLineTotals, TheSubTotalIsShownNeverTyped) {
    ui::ScriptedBoxes early;
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    TypeLine(*w, QStringLiteral("S1"), QStringLiteral("1000"));
    EXPECT_EQ(w->txtNetAmount->text(), "1,000.00");
    // 10 typed into the Sub Total: the box does not take it, the line keeps its net.
    Retype(w->txtNetAmount, QStringLiteral("10"));
    EXPECT_TRUE(w->txtNetAmount->isReadOnly());
    EXPECT_EQ(w->txtNetAmount->text(), "1,000.00");
    EXPECT_EQ(w->PaymentLines().line(0).Net, rt::Currency::FromCents(100000));
    EXPECT_EQ(w->txtTotalAmount->text(), "1,000.00");
    // A text put there by the program is shown and still not written into the line.
    w->txtNetAmount->setText(QStringLiteral("10"));
    EXPECT_EQ(w->PaymentLines().line(0).Net, rt::Currency::FromCents(100000));

    EXPECT_TRUE(early.shown().empty()) << early.prompts().join(QLatin1Char('\n')).toStdString();
    Pay(*w, QStringLiteral("1,000.00"));
    ui::ScriptedBoxes boxes;
    w->cmdSave->click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")});
    // Was: master 10.0, cash 1000.0, the line's net 10.0.
    EXPECT_EQ(Master("Amount", "OR00001M"), "1000.0");
    EXPECT_EQ(Master("CashAmount", "OR00001M"), "1000.0");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as text) + '|' + cast(NetAmount as text) from "
                                    "billing..tbCashChargeSlips where RefNum = 'OR00001M'")),
              "1000.0|1000.0");
}

TEST_F(ManualLineTotals, ALineWhoseSlipWasEmptiedCountsInTheTotalAsInTheSave) {
    ui::ScriptedBoxes early;
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    TypeLine(*w, QStringLiteral("S1"), QStringLiteral("300"));
    w->cmdNext->click();
    TypeLine(*w, QStringLiteral("S2"), QStringLiteral("200"));
    ASSERT_EQ(w->txtTotalAmount->text(), "500.00");

    // The second line back in the fields, its slip emptied and its amount typed again.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(1, 1));
    w->cmdEdit->click();
    ASSERT_EQ(w->CurrentRow, 1);
    Retype(w->txtChargeSlip, QString());
    w->txtGrossAmount->setEnabled(true);
    Retype(w->txtGrossAmount, QStringLiteral("200"));
    ASSERT_EQ(w->PaymentLines().line(1).Reference, "");
    // The total still counts the 200.00 the save posts (it showed 300.00).
    EXPECT_EQ(w->txtTotalAmount->text(), "500.00");
    EXPECT_EQ(w->PaymentLines().line(1).Net, rt::Currency::FromCents(20000));

    EXPECT_TRUE(early.shown().empty()) << early.prompts().join(QLatin1Char('\n')).toStdString();
    // 300.00 paid against the 500.00: refused, nothing written (it saved master 500, cash 300).
    Pay(*w, QStringLiteral("300.00"));
    {
        ui::ScriptedBoxes boxes;
        w->cmdSave->click();
        EXPECT_FALSE(boxes.shown().empty());
        EXPECT_TRUE(w->LastSaved.isEmpty());
        EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR00001M")), 0);
    }
    // The whole 500.00 paid: master, cash and the two lines agree.
    Pay(*w, QStringLiteral("500.00"));
    ui::ScriptedBoxes boxes;
    w->cmdSave->click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")});
    EXPECT_EQ(Master("Amount", "OR00001M"), "500.0");
    EXPECT_EQ(Master("CashAmount", "OR00001M"), "500.0");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(NetAmount) as text) from billing..tbCashChargeSlips "
                                    "where RefNum = 'OR00001M'")),
              "500.0");
}

// A company line of 500.00 less 50.00 and a withholding of 20.00 nets 430.00; the payment code
// then changed to cash: the line's net and the total follow the code (450.00, no withholding
// off a cash payment), and the receipt saved takes 450.00 for the 450.00 its rows post (the
// net used to stay 430.00 beside rows of 450.00).
TEST_F(ManualLineTotals, ThePaymentCodeChangedMidEntryLeavesNoStaleNet) {
    class Companies : public suite::CodeSearch {
    public:
        bool SearchListing(int list, QString&) override {
            if (list != ListCompanies) return false;
            CompanyRecord = {QStringLiteral("C001"), QStringLiteral("ACME HEALTH PLAN"), QStringLiteral("A")};
            return true;
        }
    };
    session::Current().CodeLookup = std::make_shared<Companies>();
    ui::ScriptedBoxes early;
    auto w = Open();
    w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QStringLiteral("COMPANY PAYMENT")));
    w->cboPaymentCode_Click();
    w->txtIDNum->setText(QStringLiteral("ACME"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    w->txtChargeSlip->setText(QStringLiteral("24001"));
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText(QStringLiteral("HB"));
    ASSERT_TRUE(w->txtTransCode_Validate());
    w->txtGrossAmount->setText(QStringLiteral("500"));
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    w->txtParticulars->setText(QStringLiteral("HOSPITAL BILL OF DELA CRUZ, JUAN"));
    w->txtTotalDiscount->setText(QStringLiteral("50"));
    ASSERT_TRUE(w->ValidateTotalDiscount());
    w->txtWTax->setText(QStringLiteral("20"));
    ASSERT_TRUE(w->txtWTax_Validate());
    ASSERT_EQ(w->txtTotalAmount->text(), "430.00");
    ASSERT_EQ(w->PaymentLines().line(0).Net, rt::Currency::FromCents(43000));

    // The cashier goes back to the payment code and presses C: cash.
    w->cboPaymentCode->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_C);
    ASSERT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    EXPECT_EQ(w->PaymentLines().line(0).Net, rt::Currency::FromCents(45000));
    EXPECT_EQ(w->txtTotalAmount->text(), "450.00");
    EXPECT_TRUE(early.shown().empty()) << early.prompts().join(QLatin1Char('\n')).toStdString();

    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    Pay(*w, QStringLiteral("450.00"));
    ui::ScriptedBoxes boxes;
    w->cmdSave->click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")});
    EXPECT_EQ(Master("Amount", "OR00001M"), "450.0");
    EXPECT_EQ(Master("CashAmount", "OR00001M"), "450.0");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(NetAmount) as text) from billing..tbCashChargeSlips "
                                    "where RefNum = 'OR00001M'")),
              "450.0");
}

// A line of 400.00, its discount typed into Total Discount: 40, Tab, taken (net 360.00). Then
// 500 typed over it, Tab: refused, as above the line's amount, and the discount last taken is
// put back, in the box, the line and the totals, as a refused amount is put back. (The box
// kept 500 and the line counted no discount at all: net and total 400.00.) The focus stays in
// the box; 30 typed, Tab: taken (net 370.00).
TEST_F(ManualLineTotals, ARefusedDiscountPutsTheLastTakenBack) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    TypeLine(*w, QStringLiteral("S1"), QStringLiteral("400"));
    ASSERT_TRUE(w->txtTotalDiscount->isEnabled());
    Retype(w->txtTotalDiscount, QStringLiteral("40"));
    QTest::keyClick(w->txtTotalDiscount, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, rt::Currency::FromCents(4000));
    EXPECT_EQ(w->txtTotalAmount->text(), "360.00");

    Retype(w->txtTotalDiscount, QStringLiteral("500"));
    QTest::keyClick(w->txtTotalDiscount, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(boxes.prompts(),
              QStringList{"The discount must not be negative nor greater than the amount of the line."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtTotalDiscount);
    EXPECT_EQ(w->txtTotalDiscount->text(), "40.00");
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, rt::Currency::FromCents(4000));
    EXPECT_EQ(w->PaymentLines().line(0).Net, rt::Currency::FromCents(36000));
    EXPECT_EQ(w->txtNetAmount->text(), "360.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "360.00");

    boxes.clear();
    Retype(w->txtTotalDiscount, QStringLiteral("30"));
    QTest::keyClick(w->txtTotalDiscount, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(QApplication::focusWidget(), w->txtTotalDiscount);
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, rt::Currency::FromCents(3000));
    EXPECT_EQ(w->txtTotalAmount->text(), "370.00");
}
