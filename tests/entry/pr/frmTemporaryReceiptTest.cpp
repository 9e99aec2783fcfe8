#include "entry/pr/frmTemporaryReceipt.h"

#include "platform/db/StatementLog.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "../ReceiptWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using entry::PaymentField;

namespace {

class PrWindowTest : public entrytest::PrWindowTest {
protected:
    void SetUp() override {
        entrytest::PrWindowTest::SetUp();
        auto& s = session::Current();
        s.site.SiteCode = QStringLiteral("DEMO");
        s.site.IsAllowMDEntryValidate = false;
        s.NextORNumber = 1;
        s.ORSuffix = QStringLiteral("A");
        s.NextPRNumber = 1;
        s.CashierName = QStringLiteral("Maria S. Dela Cruz");
        s.PrincipalOR = QStringLiteral("PO0000001");
        s.CollectionDate = QDate(2026, 12, 12);
        s.RemitDate = QDate(2026, 12, 13);
        s.ShiftName = QStringLiteral("MORNING");
        s.BatchNo = QStringLiteral("2");
        s.ServerDate = QStringLiteral("12/12/2026 08:00:00");
    }

    // A typed cash line: slip, code, particulars and amount.
    static void TypeLine(frmTemporaryReceipt& w, const QString& slip, const QString& amount) {
        w.txtChargeSlip->setText(slip);
        w.txtTransCode->setEnabled(true);
        w.txtTransCode->setText(QStringLiteral("MC"));
        w.txtParticulars->setText(QStringLiteral("MEDICAL CERTIFICATE ") + slip);
        w.txtGrossAmount->setEnabled(true);
        w.txtGrossAmount->setText(amount);
    }
};

}  // namespace

TEST_F(PrWindowTest, OpensWithItsListsHeaderCashSetUpAndTheNextFreeNumber) {
    ui::ScriptedBoxes boxes;
    db::StatementLog log;
    auto w = Open();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(w->windowTitle(), "Temporary Receipt Entry");
    EXPECT_EQ(w->txtRefNum->text(), "PR0000001A");
    EXPECT_TRUE(w->txtRefNum->isReadOnly());
    ASSERT_EQ(w->cboPaymentCode->count(), 6);
    EXPECT_EQ(w->cboPaymentCode->itemText(1), "DEPOSIT/PARTIAL PAYMENT");
    EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    // The list shows CASH TRANS and the fields are those of CASH TRANS.
    EXPECT_EQ(w->txtIDNum->text(), "CASH");
    EXPECT_FALSE(w->txtIDNum->isEnabled());
    EXPECT_EQ(w->txtPatientName->text(), "CASH");
    EXPECT_EQ(session::Current().CurrentPaymentCode, "CA");
    EXPECT_EQ(w->txtCollector->text(), "Maria S. Dela Cruz");
    EXPECT_EQ(w->txtCollectionDate->text(), "12/12/2026");
    EXPECT_EQ(w->txtRemitDate->text(), "12/13/2026");
    EXPECT_EQ(w->txtPrincipalOR->text(), "PO0000001");
    EXPECT_EQ(w->txtShift->text(), "MORNING");
    EXPECT_TRUE(w->optBatch2->isChecked());
    EXPECT_TRUE(w->optNone->isChecked());
    // Every card on file, the inactive AMERICAN EXPRESS too, after the blank entry (the
    // inactive one was left out).
    EXPECT_EQ(w->cboCard->itemText(0), "");
    EXPECT_EQ(w->cboCard->count(), 6);
    EXPECT_EQ(w->cboCard->itemText(3), "AMERICAN EXPRESS");
    EXPECT_EQ(w->cboClass->itemText(0), "");
    EXPECT_GE(w->cboClass->count(), 2);
    EXPECT_EQ(w->PaymentLines().columnCount(), 25);
    EXPECT_EQ(w->ItemLines().columnCount(), 34);
    EXPECT_EQ(w->dtpCheckDate->date(), QDate(2026, 12, 12));
    EXPECT_EQ(WritesIn(log), 0);

    // The batch option writes the shift's batch.
    w->optBatch1->setChecked(true);
    EXPECT_EQ(session::Current().BatchNo, "1");
}

// The window opens with the focus in the payment code, where Enter goes on to the ID: the PR
// number box is shown only and takes no key.
TEST_F(PrWindowTest, OpensWithTheFocusInThePaymentCode) {
    auto w = Open();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->cboPaymentCode);
    QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), w->cboPaymentCode);
    EXPECT_NE(QApplication::focusWidget(), w->txtRefNum);
}

// Total Payment follows each keystroke of the cash amount, and the tender's amount boxes take an
// amount's characters only: "5", "50", "500" show 5.00, 50.00, 500.00; letters are refused as typed.
TEST_F(PrWindowTest, TotalPaymentFollowsTheCashAmountAsItIsTyped) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    w->txtCashAmount->setFocus();
    QApplication::processEvents();
    w->txtCashAmount->selectAll();
    const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_5, "5.00"}, {Qt::Key_0, "50.00"}, {Qt::Key_0, "500.00"},
                                                    {Qt::Key_P, "500.00"}, {Qt::Key_R, "500.00"}};
    for (const auto& [key, total] : keys) {
        QTest::keyClick(w->txtCashAmount, key);
        EXPECT_EQ(w->txtTotalPayment->text(), QString::fromLatin1(total)) << w->txtCashAmount->text().toStdString();
    }
    EXPECT_EQ(w->txtCashAmount->text(), "500");
    for (QLineEdit* box : {w->txtCheckAmount, w->txtCardAmount, w->txtCashTendered}) {
        box->clear();
        QTest::keyClicks(box, QStringLiteral("1A,2B00.5X"));
        EXPECT_EQ(box->text(), "1,200.5") << box->objectName().toStdString();
    }
    EXPECT_EQ(QApplication::focusWidget(), w->txtCashAmount);
}

TEST_F(PrWindowTest, ANumberOnFileIsReportedAndSkipped) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into BILLING..tbCashORMaster (RefNum, UserID) values ('PR0000001A', '1001')"));
    ui::ScriptedBoxes boxes;
    auto w = Open();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith("PR0000001A was already used by "));
    EXPECT_EQ(w->txtRefNum->text(), "PR0000002A");
    EXPECT_EQ(session::Current().NextPRNumber, 2);
}

TEST_F(PrWindowTest, AFailingConnectionIsReportedAndTheWindowStaysUsable) {
    session::Current().Db = db::Connection();
    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmTemporaryReceipt> w;
    ASSERT_NO_THROW(w = std::make_unique<frmTemporaryReceipt>());
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_TRUE(boxes.shown().front().prompt.startsWith("Error "));
    EXPECT_EQ(w->cboCard->count(), 1);  // the blank entry
    EXPECT_EQ(w->cboPaymentCode->count(), 6);
    EXPECT_EQ(w->txtRefNum->text(), "PR0000001A");
}

TEST_F(PrWindowTest, EachPaymentCodeArrangesItsFields) {
    auto w = Open();
    Choose(*w, "COMPANY PAYMENT");
    EXPECT_EQ(w->lblAdmission->text(), "Company Code");
    EXPECT_EQ(w->lblChargeSlip->text(), "Admission No.");
    EXPECT_TRUE(w->txtGrossAmount->isEnabled());
    EXPECT_FALSE(w->txtTransCode->isEnabled());
    EXPECT_TRUE(w->cboClass->isEnabled());
    // Another code sets the labels back.
    Choose(*w, "INPATIENT-BILL");
    EXPECT_EQ(w->lblAdmission->text(), "Admission No.");
    EXPECT_EQ(w->lblChargeSlip->text(), "Charge Slip");
    EXPECT_TRUE(w->txtAccountNum->isEnabled());
    EXPECT_FALSE(w->fraDiscounts->isEnabled());
    EXPECT_FALSE(w->cboClass->isEnabled());
    // Cash leaves the class box as the bill left it, and the tab where it is.
    w->SSTab1->setCurrentIndex(0);
    Choose(*w, "CASH TRANS");
    EXPECT_FALSE(w->cboClass->isEnabled());
    EXPECT_TRUE(w->fraDiscounts->isEnabled());
    EXPECT_FALSE(w->txtAccountNum->isEnabled());
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    Choose(*w, "LUMP SUM (COMPANY)");
    EXPECT_EQ(w->txtParticulars->text(), "VARIOUS PATIENTS");
    EXPECT_FALSE(w->txtPatientName->isEnabled());
    EXPECT_FALSE(w->cmdNext->isEnabled());
    EXPECT_EQ(session::Current().CurrentPaymentCode, "LU");
    Choose(*w, "DEPOSIT/PARTIAL PAYMENT");
    EXPECT_FALSE(w->txtChargeSlip->isEnabled());
    EXPECT_EQ(w->txtParticulars->text(), "");
    EXPECT_EQ(session::Current().CurrentPaymentCode, "DE");
}

TEST_F(PrWindowTest, NextEditAndRemoveWorkOnTheGridLines) {
    auto w = Open();
    auto& lines = w->PaymentLines();
    TypeLine(*w, "MC1", "100");
    EXPECT_EQ(lines.text(0, PaymentField::Reference), "MC1");
    EXPECT_EQ(lines.text(0, PaymentField::Amount), "100.00");
    w->cmdNext_Click();
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(lines.text(0, PaymentField::Reference), "MC1");  // the line entered keeps its cells
    TypeLine(*w, "MC2", "250");
    EXPECT_EQ(w->txtTotalAmount->text(), "350.00");

    // Edit Line brings the first line back, with the general option for its discount.
    lines.setText(0, PaymentField::DiscAmount, "10");
    w->grdSlips->setCurrentIndex(lines.index(0, 1));
    w->cmdEdit_Click();
    EXPECT_EQ(w->CurrentRow, 0);
    EXPECT_EQ(w->txtChargeSlip->text(), "MC1");
    EXPECT_EQ(w->txtParticulars->text(), "MEDICAL CERTIFICATE MC1");
    EXPECT_TRUE(w->optGeneral->isChecked());
    lines.setText(0, PaymentField::DiscCode, "CF");
    w->cmdEdit_Click();
    EXPECT_TRUE(w->optSenior->isChecked());

    // Remove Line removes the line, and a filled cash amount follows the new total.
    w->txtCashAmount->setText("350.00");
    w->cmdRemove_Click();
    EXPECT_EQ(lines.text(0, PaymentField::Reference), "MC2");
    EXPECT_EQ(w->txtCashAmount->text(), w->txtTotalAmount->text());
    // The only line is emptied, not removed.
    while (lines.lineCount() > 1) lines.removeLine(lines.lineCount() - 1);
    w->grdSlips->setCurrentIndex(lines.index(0, 1));
    w->cmdRemove_Click();
    ASSERT_EQ(lines.lineCount(), 1);
    EXPECT_TRUE(lines.line(0).IsBlank());
}

TEST_F(PrWindowTest, NextRefusesItemsOtherThanDoctorsFeesWhenTheSiteSaysSo) {
    session::Current().site.IsAllowMDEntryValidate = true;
    auto w = Open();
    entry::ItemLine fee;
    fee.DeptCode = "MD";
    w->ItemLines().setLine(0, fee);
    ui::ScriptedBoxes boxes;
    w->cmdNext_Click();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(w->CurrentRow, 1);
    entry::ItemLine lab;
    lab.DeptCode = "LB";
    w->ItemLines().appendLine(lab);
    w->cmdNext_Click();
    EXPECT_EQ(boxes.prompts(), QStringList{"Cannot Proceed! Please use Data Entry for non-Professional Fee."});
    EXPECT_EQ(w->CurrentRow, 1);
}

TEST_F(PrWindowTest, ResetAsksOnlyWithAPayorAndTheNextReceiptStartsEmpty) {
    auto w = Open();
    Choose(*w, "OPD-BILL");
    w->txtPatientName->setText("JUAN DELA CRUZ");
    TypeLine(*w, "OP1", "750");
    w->txtCashAmount->setText("750.00");
    w->txtCheckAmount->setText("100.00");
    ui::ScriptedBoxes boxes;
    entrytest::ResetAnsweringNoThenYes(*w, "JUAN DELA CRUZ", boxes);
    if (HasFatalFailure()) return;
    // Nothing of the first receipt reaches the second.
    EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    EXPECT_EQ(session::Current().CurrentPaymentCode, "CA");
    EXPECT_EQ(w->txtPatientName->text(), "CASH");
    EXPECT_FALSE(w->txtAccountNum->isEnabled());
    for (QLineEdit* b : {w->txtChargeSlip, w->txtParticulars, w->txtGrossAmount, w->txtTotalAmount, w->txtCashAmount,
                         w->txtCheckAmount, w->txtTotalPayment, w->txtChange})
        EXPECT_EQ(b->text(), "") << b->objectName().toStdString();
    ASSERT_EQ(w->PaymentLines().lineCount(), 1);
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
    EXPECT_EQ(w->CurrentRow, 0);
    EXPECT_EQ(w->txtRefNum->text(), "PR0000001A");
    // A payor of "CASH" is typed: the reset asks; an empty one resets at once.
    w->txtPatientName->clear();
    boxes.clear();
    w->cmdReset_Click();
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PrWindowTest, TheTenderProposesChecksAndGivesTheChange) {
    db::StatementLog log;
    auto w = Open();
    TypeLine(*w, "MC1", "750");
    w->txtCheckAmount->setText("100");
    // The cash amount proposed is the whole total of charges; the tendered the cash amount.
    w->txtCashAmount->clear();
    w->txtCashAmount_GotFocus();
    EXPECT_EQ(w->txtCashAmount->text(), "750.00");
    w->txtCashTendered_GotFocus();
    EXPECT_EQ(w->txtCashTendered->text(), "750.00");
    w->txtCashTendered->setText("1000");
    EXPECT_TRUE(w->txtCashTendered_Validate());
    EXPECT_EQ(w->txtCashTendered->text(), "1,000.00");
    EXPECT_EQ(w->txtChange->text(), "250.00");
    // Less than the cash amount is refused, with the OR window's message.
    {
        ui::ScriptedBoxes boxes;
        w->txtCashTendered->setText("500");
        EXPECT_FALSE(w->txtCashTendered_Validate());
        EXPECT_EQ(boxes.prompts(), QStringList{"Cash Tendered must not be lesser than the Cash Amount."});
        // No change is shown for a tendered below the cash amount (the last one's was left).
        EXPECT_EQ(w->txtChange->text(), "");
    }
    // The check and card amounts: checked, rewritten, and the total payment follows each change.
    struct Case {
        QString typed;
        bool ok;
        QString message;
        QString text;
    };
    const Case cases[] = {
        {"ABC", false, "Invalid entry for Total Payment.", "ABC"},
        {"0", false, "Total Payment must not be Zero or less than Zero.", "0"},
        {"-5", false, "Total Payment must not be Zero or less than Zero.", "-5"},
        {"1500", true, "", "1,500.00"},
        {"", true, "", ""},
    };
    for (QLineEdit* box : {w->txtCheckAmount, w->txtCardAmount}) {
        for (const Case& c : cases) {
            SCOPED_TRACE((box->objectName() + " " + c.typed).toStdString());
            ui::ScriptedBoxes boxes;
            box->setText(c.typed);
            const bool ok = box == w->txtCheckAmount ? w->txtCheckAmount_Validate() : w->txtCardAmount_Validate();
            EXPECT_EQ(ok, c.ok);
            EXPECT_EQ(boxes.prompts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
            EXPECT_EQ(box->text(), c.text);
        }
        box->setText("100");
    }
    w->txtCashAmount->setText("750.00");
    w->ShowFigures();
    EXPECT_EQ(w->txtTotalPayment->text(), "950.00");
    w->txtCardAmount->setText("200");
    EXPECT_EQ(w->txtTotalPayment->text(), "1,050.00");
    EXPECT_EQ(WritesIn(log), 0);
}

TEST_F(PrWindowTest, ADateSetForACheckBeingTypedSurvivesActivation) {
    auto w = Open();
    w->dtpCheckDate->setDate(QDate(2026, 12, 20));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.get(), &activate);
    EXPECT_EQ(w->dtpCheckDate->date(), QDate(2026, 12, 12));  // no amount typed: the server date
    w->dtpCheckDate->setDate(QDate(2026, 12, 20));
    w->txtCheckAmount->setText("500.00");
    QApplication::sendEvent(w.get(), &activate);
    EXPECT_EQ(w->dtpCheckDate->date(), QDate(2026, 12, 20));
}

TEST_F(PrWindowTest, EnterInTheCodeListGoesToTheFirstOpenFieldOfTheCode) {
    auto w = Open();
    const std::pair<const char*, const char*> cases[] = {
        {"CASH TRANS", "txtPatientName"},        // the ID and account numbers are closed
        {"DEPOSIT/PARTIAL PAYMENT", "txtIDNum"},
        {"LUMP SUM (COMPANY)", "txtIDNum"},
    };
    for (const auto& [entry, field] : cases) {
        SCOPED_TRACE(entry);
        w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QLatin1String(entry)));
        w->cboPaymentCode->setFocus();
        QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(field));
    }
}

// Shift+Tab goes back to the box before in the walk that Tab and Enter go on: from the slip
// box to the payor (it went on to Trans. Code, where "FBS" typed for the payor's box went).
// The payor "." typed, and a manual slip "S1" after Tab.
TEST_F(PrWindowTest, ShiftTabGoesBackToTheBoxBefore) {
    const struct {
        int typed;  // 1: the payor, 2: and the slip
        const char* from;
        const char* back;
    } cases[] = {
        {1, "txtPatientName", "cboPaymentCode"},
        {2, "txtChargeSlip", "txtPatientName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        auto w = Open();
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);  // "Is this a manual charge slip?"
        entrytest::ClickAndType(w->txtPatientName, QStringLiteral("."));
        if (c.typed >= 2) {
            entrytest::PressOnFocus(Qt::Key_Tab);
            entrytest::ClickAndType(w->txtChargeSlip, QStringLiteral("S1"));
        }
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.from));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.back))
            << boxes.prompts().join('|').toStdString();
    }
}
