// The manual-receipt window on the demo hospital: its number, payment codes, payor look-ups,
// temporary receipts applied, tender and reset.

#include "entry/manual/frmManualOREntry.h"

#include "platform/db/StatementLog.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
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
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using entry::PaymentField;

namespace {

// The patient list: the ID typed is the patient chosen, in-patient or out-patient alike.
class PatientsList : public suite::PatientSearch {
public:
    bool PatientListing(const QString& criteria, int list) override {
        lists.push_back(list);
        if (criteria.isEmpty()) return false;
        suite::PatientRecordType r;
        r.IDNumber = criteria;
        r.LastName = QStringLiteral("DELA CRUZ");
        r.FirstName = QStringLiteral("JUAN");
        Inpatient = r;
        Outpatient = r;
        return true;
    }
    std::vector<int> lists;
};

// The company list: any text chooses the company of class `companyClass`.
class CompaniesList : public suite::CodeSearch {
public:
    bool SearchListing(int list, QString& criteria) override {
        lists.push_back(list);
        if (criteria == QLatin1String("NONE")) return false;
        CompanyRecord = {QStringLiteral("C001"), QStringLiteral("ACME HEALTH PLAN"), companyClass};
        return true;
    }
    QString companyClass = QStringLiteral("Q");
    std::vector<int> lists;
};

class ManualWindowTest : public entrytest::ManualWindowTest {
protected:
    void SetUp() override {
        entrytest::ManualWindowTest::SetUp();
        auto& s = session::Current();
        s.site.SiteCode = QStringLiteral("DEMO");
        s.NextORNumber = 1;
        s.ORSuffix = QStringLiteral("A");
        s.NextManualORNumber = 1;
        s.ManualORSuffix = QStringLiteral("M");
        s.CashierName = QStringLiteral("Maria S. Dela Cruz");
        s.CollectionDate = QDate(2026, 12, 12);
        s.ShiftName = QStringLiteral("MORNING");
        s.BatchNo = QStringLiteral("3");
        s.ServerDate = QStringLiteral("12/12/2026 08:00:00");
        patients_ = std::make_shared<PatientsList>();
        companies_ = std::make_shared<CompaniesList>();
        s.PatientLookup = patients_;
        s.CodeLookup = companies_;
    }

    static void OnFile(const QString& number) {
        session::Current().Db.Execute(QStringLiteral(
            "insert into BILLING..tbCashORMaster (RefNum, UserID) values ('%1', '1001')").arg(number));
    }

    std::shared_ptr<PatientsList> patients_;
    std::shared_ptr<CompaniesList> companies_;
};

}  // namespace

TEST_F(ManualWindowTest, OpensWithItsListsHeaderCashSetUpAndOR00001M) {
    ui::ScriptedBoxes boxes;
    db::StatementLog log;
    auto w = Open();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(w->windowTitle(), "Manual OR Data Entry");
    EXPECT_EQ(w->lblORNum->text(), "Manual OR #");
    EXPECT_EQ(w->txtRefNum->text(), "OR00001M");
    EXPECT_TRUE(w->txtRefNum->isReadOnly());
    EXPECT_EQ(w->txtRefNum->focusPolicy(), Qt::ClickFocus);
    ASSERT_EQ(w->cboPaymentCode->count(), 7);
    EXPECT_EQ(w->cboPaymentCode->itemText(6), "LUMP SUM (COMPANY)");
    EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    // The list shows CASH TRANS and the fields are those of CASH TRANS.
    EXPECT_EQ(w->txtIDNum->text(), "CASH");
    EXPECT_FALSE(w->txtIDNum->isEnabled());
    EXPECT_FALSE(w->txtAccountNum->isEnabled());
    EXPECT_EQ(w->txtPatientName->text(), "CASH");
    EXPECT_EQ(session::Current().CurrentPaymentCode, "CA");
    EXPECT_EQ(w->txtCollector->text(), "Maria S. Dela Cruz");
    EXPECT_EQ(w->txtCollectionDate->text(), "12/12/2026");
    EXPECT_EQ(w->txtShift->text(), "MORNING");
    EXPECT_EQ(w->txtCreditLimit->text(), "OPEN");
    EXPECT_EQ(session::Current().BatchNo, "2");  // any batch but "1" is batch 2
    // No series or batch options, no principal OR; the account code is hidden; the TR frame
    // and the withholding box are there.
    EXPECT_EQ(w->optVat, nullptr);
    EXPECT_EQ(w->optBatch1, nullptr);
    EXPECT_EQ(w->txtPrincipalOR, nullptr);
    ASSERT_NE(w->txtAccountCode, nullptr);
    EXPECT_FALSE(w->txtAccountCode->isVisible());
    ASSERT_NE(w->txtSearch, nullptr);
    EXPECT_TRUE(w->txtSearch->isVisible());
    ASSERT_NE(w->txtWTax, nullptr);
    EXPECT_TRUE(w->txtWTax->isVisible());
    // Every card on file, the inactive one too, after the blank entry.
    EXPECT_EQ(w->cboCard->itemText(0), "");
    EXPECT_EQ(w->cboCard->count(), 6);
    EXPECT_EQ(w->cboCard->itemText(3), "AMERICAN EXPRESS");
    EXPECT_TRUE(log.Texts().contains("select * from BUILD_FILE..tbCoCard order by CardID"));
    EXPECT_EQ(w->cboClass->itemText(0), "");
    EXPECT_GE(w->cboClass->count(), 2);
    EXPECT_EQ(w->PaymentLines().columnCount(), 32);
    EXPECT_EQ(w->ItemLines().columnCount(), 34);
    EXPECT_EQ(w->dtpCheckDate->date(), QDate(2026, 12, 12));
    EXPECT_EQ(w->dtpCardDate->date(), QDate(2026, 12, 12));
    EXPECT_TRUE(w->SaveConnection.IsOpen());
    EXPECT_EQ(WritesIn(log), 0);
}

TEST_F(ManualWindowTest, ANumberOnFileNamesItsCashierAndTheNextIsOffered) {
    OnFile("OR00001M");
    ui::ScriptedBoxes boxes;
    auto w = Open();
    EXPECT_EQ(boxes.prompts(), QStringList{"OR00001M was already used by Maria S. Dela Cruz"});
    EXPECT_EQ(w->txtRefNum->text(), "OR00002M");
    EXPECT_EQ(session::Current().NextManualORNumber, 2);

    // Leaving the field: the number is read by the series' rule; no digit is cut when the
    // suffix is missing.
    boxes.clear();
    w->txtRefNum->setText("OR12");
    EXPECT_TRUE(w->txtRefNum_Validate());
    EXPECT_EQ(w->txtRefNum->text(), "OR00012M");
    EXPECT_EQ(session::Current().NextManualORNumber, 12);
    EXPECT_TRUE(boxes.shown().empty());

    // A number on file is refused, and the next free one stands in its place: the cashier is
    // not trapped in a field that cannot be typed into.
    OnFile("OR00002M");
    w->txtRefNum->setText("OR1M");
    EXPECT_FALSE(w->txtRefNum_Validate());
    EXPECT_EQ(boxes.prompts(), QStringList({"OR00001M was already used.",
                                            "OR00002M was already used by Maria S. Dela Cruz"}));
    EXPECT_EQ(w->txtRefNum->text(), "OR00003M");
    EXPECT_EQ(session::Current().NextManualORNumber, 3);
    boxes.clear();
    EXPECT_TRUE(w->txtRefNum_Validate());
    EXPECT_TRUE(boxes.shown().empty());

    // An empty field clicked into is filled from the counter without a look-up.
    w->txtRefNum->clear();
    w->txtRefNum_GotFocus();
    EXPECT_EQ(w->txtRefNum->text(), "OR00003M");
}

TEST_F(ManualWindowTest, AFailingConnectionIsReportedAndTheWindowStaysUsable) {
    session::Current().Db = db::Connection();
    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmManualOREntry> w;
    ASSERT_NO_THROW(w = std::make_unique<frmManualOREntry>());
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_TRUE(boxes.shown().front().prompt.startsWith("Error "));
    EXPECT_EQ(w->cboCard->count(), 1);  // the blank entry
    EXPECT_EQ(w->cboClass->count(), 1);
    EXPECT_EQ(w->cboPaymentCode->count(), 7);
    EXPECT_EQ(w->txtRefNum->text(), "OR00001M");
}

TEST_F(ManualWindowTest, EachPaymentCodeArrangesItsFields) {
    auto w = Open();
    // The codes in this order: each leaves what it does not set as the one before left it.
    const std::optional<bool> left;
    struct Case {
        QString entry;
        QString admission, chargeSlip;
        bool idNum, patientName, slip, transCode, discounts, next, itemCode, wtax;
        std::optional<bool> accountNum, gross;
    };
    const Case cases[] = {
        {"DEPOSIT", "Admission No.", "Charge Slip", true, false, false, false, false, false, false, false, true, left},
        {"INPATIENT-BILL", "Admission No.", "Charge Slip", true, true, true, true, false, true, false, false, false,
         left},
        {"OPD-BILL", "Admission No.", "Charge Slip", true, true, true, true, true, true, false, false, false, left},
        {"COMPANY PAYMENT", "Company Code", "Admission No.", true, true, true, false, true, true, false, true, left,
         true},
        {"LUMP SUM (COMPANY)", "Company Code", "Charge Slip", true, false, false, false, false, false, false, false,
         true, true},
        {"CASH TRANS", "Admission No.", "Charge Slip", false, true, true, true, true, true, true, false, false, left},
    };
    bool accountNumBefore = w->txtAccountNum->isEnabled();
    bool grossBefore = w->txtGrossAmount->isEnabled();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        Choose(*w, c.entry);
        EXPECT_EQ(session::Current().CurrentPaymentCode, c.entry.left(2));
        EXPECT_EQ(w->lblAdmission->text(), c.admission);
        EXPECT_EQ(w->lblChargeSlip->text(), c.chargeSlip);
        EXPECT_EQ(w->txtIDNum->isEnabled(), c.idNum);
        EXPECT_EQ(w->txtAccountNum->isEnabled(), c.accountNum.value_or(accountNumBefore));
        EXPECT_EQ(w->txtPatientName->isEnabled(), c.patientName);
        EXPECT_EQ(w->txtChargeSlip->isEnabled(), c.slip);
        EXPECT_EQ(w->txtTransCode->isEnabled(), c.transCode);
        EXPECT_EQ(w->fraDiscounts->isEnabled(), c.discounts);
        EXPECT_EQ(w->cmdNext->isEnabled(), c.next);
        EXPECT_EQ(w->txtItemCode->isEnabled(), c.itemCode);
        EXPECT_EQ(w->txtGrossAmount->isEnabled(), c.gross.value_or(grossBefore));
        EXPECT_EQ(w->txtWTax->isEnabled(), c.wtax);
        EXPECT_FALSE(w->txtTotalAmount->isEnabled());
        accountNumBefore = w->txtAccountNum->isEnabled();
        grossBefore = w->txtGrossAmount->isEnabled();
    }
    Choose(*w, "LUMP SUM (COMPANY)");
    EXPECT_EQ(w->txtParticulars->text(), "VARIOUS PATIENTS");

    // The keys of the list: V is the company payment; L chooses nothing.
    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_V);
    EXPECT_EQ(w->cboPaymentCode->currentText(), "COMPANY PAYMENT");
    EXPECT_EQ(w->lblAdmission->text(), "Company Code");
    EXPECT_TRUE(w->sbarMessage->currentMessage().startsWith("[C] Cash Transactions"));
    QTest::keyClick(w->cboPaymentCode, Qt::Key_D);
    EXPECT_EQ(w->cboPaymentCode->currentText(), "DEPOSIT");
}

TEST_F(ManualWindowTest, PatientsAndCompaniesAreLookedUpAndNothingOfThePreviousPayorStays) {
    auto w = Open();
    db::StatementLog log;
    Choose(*w, "INPATIENT-BILL");
    w->txtIDNum->setText("24001");
    EXPECT_TRUE(w->txtIDNum_Validate());
    EXPECT_EQ(patients_->lists, std::vector<int>{104});
    EXPECT_EQ(w->txtPatientName->text(), "DELA CRUZ, JUAN");
    EXPECT_EQ(w->PatientHospnum, "000101");
    EXPECT_EQ(w->PatientRoomID, "301");
    EXPECT_EQ(w->txtAccountNum->text(), "C001");
    EXPECT_FALSE(w->txtAccountName->text().isEmpty());
    EXPECT_FALSE(w->txtCreditLimit->text().isEmpty());
    EXPECT_FALSE(w->txtTotalHospbill->text().isEmpty());
    EXPECT_TRUE(log.Texts().contains("Billing..spCash_GetOtherInfo '24001'"));

    // An admission without an account: the previous patient's account is not kept.
    w->txtIDNum->setText("99999");
    EXPECT_TRUE(w->txtIDNum_Validate());
    EXPECT_EQ(w->PatientHospnum, "");
    EXPECT_EQ(w->PatientRoomID, "");
    EXPECT_EQ(w->txtAccountNum->text(), "");
    EXPECT_EQ(w->txtAccountName->text(), "");
    EXPECT_EQ(w->txtCreditLimit->text(), "");

    // A deposit: "In Patient Deposit?" Yes searches in-patients, No out-patients; both set it up.
    for (const ui::MsgBoxResult answer : {ui::vbYes, ui::vbNo}) {
        Choose(*w, "PARTIAL PAYMENT");
        patients_->lists.clear();
        ui::ScriptedBoxes boxes;
        boxes.answer(answer);
        w->txtIDNum->setText("24001");
        EXPECT_TRUE(w->txtIDNum_Validate());
        EXPECT_EQ(boxes.prompts(), QStringList{"In Patient Deposit?"});
        EXPECT_EQ(patients_->lists, std::vector<int>{answer == ui::vbYes ? 104 : 105});
        EXPECT_EQ(w->txtTransCode->text(), "PP");
        EXPECT_EQ(w->txtParticulars->text(), "PARTIAL PAYMENT");
        EXPECT_EQ(w->txtAccountCode->text(), "3");
        EXPECT_TRUE(w->txtTotalAmount->isEnabled());
        EXPECT_FALSE(w->txtTotalAmount->isReadOnly());
        EXPECT_FALSE(w->cmdNext->isEnabled());
    }

    // Companies: class Q gives PB, another CP; the lump sum's company is its slip as well.
    Choose(*w, "COMPANY PAYMENT");
    w->txtIDNum->setText("ACME");
    EXPECT_TRUE(w->txtIDNum_Validate());
    EXPECT_EQ(w->txtIDNum->text(), "C001");
    EXPECT_EQ(w->txtPatientName->text(), "ACME HEALTH PLAN");
    EXPECT_EQ(w->txtTransCode->text(), "PB");
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    companies_->companyClass = "A";
    Choose(*w, "LUMP SUM (COMPANY)");
    w->txtIDNum->setText("ACME");
    EXPECT_TRUE(w->txtIDNum_Validate());
    EXPECT_EQ(w->txtTransCode->text(), "CP");
    EXPECT_EQ(w->txtChargeSlip->text(), "C001");
    w->txtIDNum->setText("NONE");
    EXPECT_FALSE(w->txtIDNum_Validate());
    EXPECT_EQ(w->CompanyClass, "");

    // The account field: a name searches the companies; none found keeps the focus.
    w->txtAccountNum->setText("ACME");
    EXPECT_TRUE(w->txtAccountNum_Validate());
    EXPECT_EQ(w->txtAccountNum->text(), "C001");
    EXPECT_EQ(w->txtAccountName->text(), "ACME HEALTH PLAN");
    w->txtAccountNum->setText("NONE");
    EXPECT_FALSE(w->txtAccountNum_Validate());
    EXPECT_EQ(w->txtAccountName->text(), "");
    EXPECT_EQ(WritesIn(log), 0);
}

TEST_F(ManualWindowTest, TheDemoTemporaryReceiptsAreAppliedAndTheirTotalOffered) {
    auto w = Open();
    entrytest::ChargeLine(*w, "1,000.00");
    ui::ScriptedBoxes boxes;
    // Leaving the empty field with nothing listed goes on to the cash amount, which proposes
    // the charges; nothing empties it.
    EXPECT_TRUE(w->txtSearch_Validate());
    EXPECT_EQ(w->txtCashAmount->text(), "1000.00");

    w->txtSearch->setText("0000101");
    EXPECT_TRUE(w->txtSearch_Validate());
    w->txtSearch->setText("PR0000102");
    EXPECT_TRUE(w->txtSearch_Validate());
    ASSERT_EQ(w->grdTR->rowCount(), 2);
    EXPECT_EQ(w->grdTR->item(0, 0)->text(), "PR0000101");
    EXPECT_EQ(w->grdTR->item(0, 1)->text(), "500.00");
    EXPECT_EQ(w->grdTR->item(1, 0)->text(), "PR0000102");
    EXPECT_EQ(w->txtTRAmount->text(), "750.50");
    // The receipts' total counts in the total payment, and the cash amount proposed before
    // them is proposed again beyond them (1,000.00 - 750.50 = 249.50): the total payment stays
    // 1,000.00 (it read 1,750.50, the stale 1,000.00 and the receipts). The cash tendered
    // follows the cash amount proposed (it was emptied).
    EXPECT_EQ(w->txtCashAmount->text(), "249.50");
    EXPECT_EQ(w->txtTotalPayment->text(), "1,000.00");
    EXPECT_EQ(w->txtCashTendered->text(), "249.50");
    EXPECT_EQ(w->txtSearch->text(), "");
    EXPECT_TRUE(boxes.shown().empty());

    struct Refusal {
        QString typed;
        QString message;
        QString title;
        bool keeps;
    };
    const Refusal refusals[] = {
        {"PR0000103", "PR0000103 is already cancelled.", "Manual OR Data Entry", true},
        {"PR0000104", "PR0000104 is already posted.", "Manual OR Data Entry", true},
        {"9999999", "Receipt PR9999999 is not on file.", "", true},
        {"PR0000101", "PR # already added. Take PR0000101 off the list?", "", false},  // No: kept
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.typed.toStdString());
        boxes.clear();
        w->txtSearch->setText(r.typed);
        EXPECT_EQ(w->txtSearch_Validate(), !r.keeps);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, r.message);
        if (!r.title.isEmpty()) EXPECT_EQ(boxes.shown()[0].title, r.title);
        EXPECT_EQ(w->grdTR->rowCount(), 2);
        EXPECT_EQ(w->txtTRAmount->text(), "750.50");
    }
    // Done: the cash amount is what the charges take beyond the receipts (1,000.00 - 750.50),
    // and the cash tendered proposes it.
    w->txtSearch->clear();
    EXPECT_TRUE(w->txtSearch_Validate());
    EXPECT_EQ(w->txtCashAmount->text(), "249.50");
    EXPECT_FALSE(w->grdTR->isEnabled());
    w->txtCashTendered->clear();
    w->txtCashTendered_GotFocus();
    EXPECT_EQ(w->txtCashTendered->text(), "249.50");
}

TEST_F(ManualWindowTest, EnterAddsATemporaryReceiptAndStaysReadyForTheNext) {
    auto w = Open();
    entrytest::ChargeLine(*w, "1,000.00");  // charges the receipts may pay
    ui::ScriptedBoxes boxes;
    w->txtSearch->setFocus();
    QTest::keyClicks(w->txtSearch, "0000101");
    QTest::keyClick(w->txtSearch, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == static_cast<QWidget*>(w->txtSearch); }, 5000)) << "never: QApplication::focusWidget() == static_cast<QWidget*>(w->txtSearch)";
    ASSERT_EQ(w->grdTR->rowCount(), 1);
    EXPECT_EQ(w->grdTR->item(0, 0)->text(), "PR0000101");
    // The Add button checks what the field holds.
    QTest::keyClicks(w->txtSearch, "0000102");
    w->cmdSearch->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->grdTR->rowCount() == 2; }, 5000)) << "never: w->grdTR->rowCount() == 2";
    EXPECT_EQ(w->txtTRAmount->text(), "750.50");
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(" | ").toStdString();
}

TEST_F(ManualWindowTest, TheTenderRefusesANegativeCashAmountAndAShortTender) {
    db::StatementLog log;
    auto w = Open();
    Choose(*w, "DEPOSIT");
    entrytest::ChargeLine(*w, "1,000.00");  // the deposit's line
    w->cboCard->setCurrentIndex(1);  // the card the card amount is paid by
    w->txtCheckAmount->setText("300.00");
    w->txtCardAmount->setText("200.00");
    w->txtCashAmount_GotFocus();
    EXPECT_EQ(w->txtCashAmount->text(), "500.00");
    EXPECT_TRUE(w->txtCashAmount_Validate());
    EXPECT_EQ(w->txtTotalPayment->text(), "1,000.00");

    // Check and card above the charges: the negative cash amount proposed is refused, and so
    // is a text that is no amount.
    w->txtCheckAmount->setText("900.00");
    w->txtCashAmount_GotFocus();
    EXPECT_EQ(w->txtCashAmount->text(), "-100.00");
    {
        ui::ScriptedBoxes boxes;
        EXPECT_FALSE(w->txtCashAmount_Validate());
        w->txtCashAmount->setText("ABC");
        EXPECT_FALSE(w->txtCashAmount_Validate());
        EXPECT_EQ(boxes.prompts(),
                  QStringList({"Cash Amount must not be less than Zero.", "Invalid entry for Cash Amount."}));
    }
    w->txtCheckAmount->setText("300.00");
    w->txtCashAmount_GotFocus();
    EXPECT_TRUE(w->txtCashAmount_Validate());

    // Tendered: proposed as the cash amount; less than it is refused; the change.
    w->txtCashTendered->clear();
    w->txtCashTendered_GotFocus();
    EXPECT_EQ(w->txtCashTendered->text(), "500.00");
    {
        ui::ScriptedBoxes boxes;
        w->txtCashTendered->setText("400");
        EXPECT_FALSE(w->txtCashTendered_Validate());
        EXPECT_EQ(boxes.prompts(), QStringList{"Cash Tendered must not be lesser than the Cash Amount."});
    }
    w->txtCashTendered->setText("1000");
    EXPECT_TRUE(w->txtCashTendered_Validate());
    EXPECT_EQ(w->txtCashTendered->text(), "1,000.00");
    EXPECT_EQ(w->txtChange->text(), "500.00");

    // The check and card amounts are checked; an accepted card amount moves on to the cash.
    {
        ui::ScriptedBoxes boxes;
        w->txtCheckAmount->setText("0");
        EXPECT_FALSE(w->txtCheckAmount_Validate());
        EXPECT_EQ(boxes.prompts(), QStringList{"Total Payment must not be Zero or less than Zero."});
    }
    w->txtCardAmount->setFocus();
    w->txtCardAmount->setText("200");
    {
        ui::ScriptedBoxes boxes;
        QTest::keyClick(w->txtCardAmount, Qt::Key_Return);  // Enter leaves it for the cash
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    }
    EXPECT_EQ(w->txtCardAmount->text(), "200.00");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == static_cast<QWidget*>(w->txtCashAmount); }, 5000)) << "never: QApplication::focusWidget() == static_cast<QWidget*>(w->txtCashAmount)";
    EXPECT_EQ(WritesIn(log), 0);
}

TEST_F(ManualWindowTest, NextBringsBackAFilledRowAndTwoReceiptsInARowShareNothing) {
    auto w = Open();
    auto& lines = w->PaymentLines();
    w->txtChargeSlip->setText("MC1");
    w->txtParticulars->setText("MEDICAL CERTIFICATE");
    w->txtGrossAmount->setEnabled(true);
    w->txtGrossAmount->setText("100");
    w->txtWTax->setText("2");
    EXPECT_EQ(lines.text(0, PaymentField::Reference), "MC1");
    EXPECT_EQ(lines.text(0, PaymentField::WTaxPercent), "2");
    w->cmdNext_Click();
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(lines.text(0, PaymentField::Reference), "MC1");
    // Back on the first row, Next brings the filled second row back through Edit.
    w->txtChargeSlip->setText("MC2");
    w->grdSlips->setCurrentIndex(lines.index(0, 1));
    w->CurrentRow = 0;
    w->cmdNext_Click();
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->txtChargeSlip->text(), "MC2");

    // The first receipt's payor, tender, temporary receipts and dates.
    Choose(*w, "OPD-BILL");
    w->txtPatientName->setText("JUAN DELA CRUZ");
    w->txtCashAmount->setText("100.00");
    w->txtCashTendered->setText("500");
    EXPECT_TRUE(w->txtCashTendered_Validate());
    EXPECT_EQ(w->txtChange->text(), "400.00");
    w->txtTotalAmount->setText("1,000.00");  // charges the temporary receipt may pay
    w->txtSearch->setText("PR0000101");
    EXPECT_TRUE(w->txtSearch_Validate());
    w->PatientHospnum = "000101";
    w->dtpCheckDate->setDate(QDate(2026, 12, 20));
    // Activation keeps the date the cashier set.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w.get(), &activate);
    EXPECT_EQ(w->dtpCheckDate->date(), QDate(2026, 12, 20));
    ui::ScriptedBoxes boxes;
    entrytest::ResetAnsweringNoThenYes(*w, "JUAN DELA CRUZ", boxes);
    if (HasFatalFailure()) return;
    // Nothing of the first receipt reaches the second.
    EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    EXPECT_EQ(session::Current().CurrentPaymentCode, "CA");
    EXPECT_EQ(w->txtPatientName->text(), "CASH");
    EXPECT_FALSE(w->txtAccountNum->isEnabled());
    for (QLineEdit* b : {w->txtChargeSlip, w->txtParticulars, w->txtGrossAmount, w->txtTotalAmount, w->txtCashAmount,
                         w->txtCashTendered, w->txtChange, w->txtTotalPayment, w->txtTRAmount, w->txtSearch,
                         w->txtTotalHospbill})
        EXPECT_EQ(b->text(), "") << b->objectName().toStdString();
    EXPECT_EQ(w->grdTR->rowCount(), 0);
    EXPECT_EQ(w->PatientHospnum, "");
    EXPECT_EQ(w->txtCreditLimit->text(), "OPEN");
    EXPECT_EQ(w->dtpCheckDate->date(), QDate(2026, 12, 12));
    ASSERT_EQ(lines.lineCount(), 1);
    EXPECT_TRUE(lines.line(0).IsBlank());
    EXPECT_EQ(w->CurrentRow, 0);
    EXPECT_EQ(w->txtRefNum->text(), "OR00001M");
    // With an empty payor the reset goes ahead without asking.
    w->txtPatientName->clear();
    boxes.clear();
    w->cmdReset_Click();
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ManualWindowTest, TypedTextIsUpperCaseWithoutApostrophesAndEnterMovesOn) {
    auto w = Open();
    Choose(*w, "OPD-BILL");
    w->txtPatientName->clear();
    w->txtPatientName->setFocus();
    QTest::keyClicks(w->txtPatientName, "o'brien");
    EXPECT_EQ(w->txtPatientName->text(), "OBRIEN");
    QTest::keyClick(w->txtPatientName, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtPatientName));

    // The particulars are added to: entered, the caret stands after the text, nothing selected.
    // (The line has its reference, so the slip field the Enter reached may be left empty.)
    w->PaymentLines().setText(0, PaymentField::Reference, "HB");
    w->txtParticulars->setText("CONSULTATION");
    w->txtParticulars->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->txtParticulars->hasSelectedText(); }, 5000)) << "never: !w->txtParticulars->hasSelectedText()";
    EXPECT_EQ(w->txtParticulars->cursorPosition(), 12);
    QTest::keyClicks(w->txtParticulars, " fee");
    EXPECT_EQ(w->txtParticulars->text(), "CONSULTATION FEE");
    EXPECT_EQ(w->PaymentLines().text(0, PaymentField::Description), "CONSULTATION FEE");
}
