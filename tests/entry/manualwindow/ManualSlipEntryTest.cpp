// Slips typed into the manual window's slip field, on the demo hospital's slips, through the
// shared slip controller on the manual loader profile: each kind of slip loaded (the statements
// sent, the line and items it becomes, the preset discounts, a pharmacy assessment's class and
// percent, a package's locked discount and loyalty bases), the refusals, the payee and manual-slip
// questions, "." lines, the bills' "MD" and "HB", a company payment's admission, the payor name
// as a slip and F1, Edit and the two Remove Line commands, and two receipts in a row.

#include "../orsave/OrSaveFixture.h"
#include "../PayorKeys.h"
#include "../ReceiptWindowTest.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/slips/SlipController.h"
#include "entry/manual/frmManualOREntry.h"
#include "platform/db/StatementLog.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

rt::Currency Amt(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

// The patient search of a company payment's admission number: the listing kind and the
// criteria asked for are kept; the patient "chosen" is the one given.
class PatientPick : public suite::PatientSearch {
public:
    QStringList asked;
    bool found = true;
    suite::PatientRecordType patient;
    bool PatientListing(const QString& criteria, int list) override {
        asked << QString::number(list) + QLatin1Char(':') + criteria;
        if (!found) return false;
        (list == ListInpatients ? Inpatient : Outpatient) = patient;
        return true;
    }
};

// Takes the first row of a pick list.
ModalDriver::Step PickFirst() {
    return [](QDialog& w) {
        QLineEdit* box = w.findChild<QLineEdit*>(QStringLiteral("txtSearchStr"));
        if (!box) box = w.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Return);
    };
}

class ManualSlipEntry : public entrytest::WindowTest<frmManualOREntry, OrSaveTest> {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        session::Session& s = session::Current();
        s.NextManualORNumber = 1;
        s.ManualORSuffix = QStringLiteral("M");
        patients_ = std::make_shared<PatientPick>();
        s.PatientLookup = patients_;
    }

    // A pharmacy assessment of one out-patient: the items given as (revenue, item, amount,
    // class, percent), in order.
    void Assessment(const QString& number, const std::vector<std::tuple<QString, QString, int, QString, QString>>& items) {
        for (const auto& [revenue, item, amount, cls, percent] : items)
            demo_.Open().Execute(
                QStringLiteral("insert into billing..tbCashAssessment (RefNum, TransDate, ExpiryDate, IDNum, HospNum, "
                               "PatientName, DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, "
                               "DiscountName, DiscountType, DRCR, LGRP, RWith, LocationID, AccountCode, CreditTrans, "
                               "RecordStatus) values ('%1', '2026-12-12 08:00:00', '2099-12-31 00:00:00', '000103B', "
                               "'000103', 'REYES, MARIO P.', 'PH', '%2', '%3', '%3', 1, %4, "
                               "'%5', '%6', 'D', 'PHA', 'Y', '%7', '4100', 'N', '')")
                    .arg(number, revenue, item)
                    .arg(amount)
                    .arg(cls, percent, revenue == QLatin1String("PH") ? QStringLiteral("PHA") : QString()));
    }

    std::shared_ptr<PatientPick> patients_;
};

TEST_F(ManualSlipEntry, AnAssessmentIsLoadedWithItsStatementsItemsAndPresetDiscounts) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    db::StatementLog log;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    // A payor of "." is replaced without a question.
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->txtPatientName->text(), "SANTOS, ANA L.");
    EXPECT_EQ(log.Texts(), (QStringList{"BILLING..spCash_AssessStatus 'AS0000012'",
                                        "BILLING..spCash_LoadAssessment 'AS0000012'",
                                        "BILLING..spCash_ItemName 'LB','LIPID'",
                                        "BILLING..spCash_ItemName 'XR','CXR-PAL'",
                                        "BILLING..spCash_ItemName 'PH','CEFU500'"}));

    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(line.SlipMark, "*");
    EXPECT_EQ(line.Reference, "AS0000012");
    EXPECT_EQ(line.Code, "");
    EXPECT_EQ(line.Description, "LIPID PROFILE AS0000012");
    EXPECT_EQ(line.Amount, Amt("2538"));
    EXPECT_EQ(line.RefNo, "4020");
    EXPECT_EQ(line.FromCharge, "");
    EXPECT_EQ(line.IDNum, "000102B");
    EXPECT_EQ(line.SourceID, "LB");
    EXPECT_EQ(line.CreditTrans, "N");
    // The manual grid has no item, checker or card column a slip writes.
    EXPECT_EQ(line.ItemID, "");
    EXPECT_EQ(line.Checker, "");
    EXPECT_EQ(line.CardNum, "");
    // The last item is a pharmacy item without a class: no class, percent 0.
    EXPECT_EQ(line.MSS, "");
    EXPECT_EQ(line.DiscCode, "");
    EXPECT_EQ(line.Percent, "0");
    EXPECT_EQ(line.DiscAmount, rt::Currency());
    EXPECT_EQ(line.Net, Amt("2538"));
    // Loyalty off: the bases are not written.
    EXPECT_EQ(line.HospitalShare, rt::Currency());

    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000012", "AS0000012", "AS0000012"}));
    // 20 % preset on each item (a located one of any amount, the others up to 2,500.00).
    EXPECT_EQ(w->ItemLines().line(0).LoaderDiscount, Amt("240"));
    EXPECT_EQ(w->ItemLines().line(1).LoaderDiscount, Amt("150"));
    EXPECT_EQ(w->ItemLines().line(2).LoaderDiscount, Amt("117.6"));
    EXPECT_EQ(w->ItemLines().line(2).Quantity, 14);

    EXPECT_EQ(w->txtParticulars->text(), "LIPID PROFILE AS0000012");
    EXPECT_EQ(w->txtGrossAmount->text(), "2,538.00");
    EXPECT_EQ(w->txtIDNum->text(), "000102B");
    EXPECT_EQ(w->txtAccountCode->text(), "4020");
    EXPECT_TRUE(w->txtTransCode->isEnabled());
    EXPECT_FALSE(w->txtGrossAmount->isEnabled());
    EXPECT_FALSE(w->txtItemCode->isEnabled());
    EXPECT_EQ(w->txtTotalAmount->text(), "2,538.00");
}

TEST_F(ManualSlipEntry, AChargeSlipTakesNoClassOrPercentTheAssessmentBeforeLeft) {
    Assessment(QStringLiteral("PH0000091"), {{"LB", "FBS", 250, "", ""},
                                             {"PH", "IBU400", 100, "SD-SENIOR CITIZEN DISCOUNT", "20"}});
    // The last item decides: a pharmacy item before a laboratory item gives no class.
    Assessment(QStringLiteral("PH0000092"), {{"PH", "IBU400", 100, "SD-SENIOR CITIZEN DISCOUNT", "20"},
                                             {"LB", "FBS", 250, "", ""}});
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // payee questions
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("PH0000091")));
    {
        const entry::PaymentLine& line = w->PaymentLines().line(0);
        EXPECT_EQ(line.MSS, "SD-SENIOR CITIZEN DISCOUNT");
        EXPECT_EQ(line.DiscCode, "SD");
        EXPECT_EQ(line.Percent, "20");
        EXPECT_EQ(w->txtPercent->text(), "20");
        EXPECT_EQ(w->cboClass->currentText(), "SD-SENIOR CITIZEN DISCOUNT");
        // The class shows, but a pharmacy line takes its items' own discounts, and neither item
        // of the assessment carries one: no discount.
        EXPECT_EQ(line.DiscAmount, rt::Currency());
        EXPECT_EQ(w->txtTotalDiscount->text(), "0.00");
    }

    db::StatementLog log;
    w->cmdNext_Click();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("CS0000011")));
    EXPECT_EQ(log.Texts().mid(0, 3), (QStringList{"BILLING..spCash_AssessStatus 'CS0000011'",
                                                  "BILLING..spCash_ChargeStatus 'CS0000011'",
                                                  "BILLING..spCash_LoadChargeSlip 'CS0000011'"}));
    const entry::PaymentLine& slip = w->PaymentLines().line(1);
    EXPECT_EQ(slip.Reference, "CS0000011");
    EXPECT_EQ(slip.Description, "SKULL X-RAY CS0000011");
    EXPECT_EQ(slip.FromCharge, "Y");
    EXPECT_EQ(slip.CreditTrans, "N");
    EXPECT_EQ(slip.OriginalSlip, "");
    EXPECT_EQ(slip.IDNum, "24001");
    EXPECT_EQ(slip.Amount, Amt("1300"));
    EXPECT_EQ(slip.MSS, "");
    EXPECT_EQ(slip.DiscCode, "");
    EXPECT_EQ(slip.Percent, "0");
    EXPECT_EQ(slip.DiscAmount, rt::Currency());
    EXPECT_EQ(w->txtPercent->text(), "0");
    EXPECT_EQ(w->cboClass->currentText(), "");
    // The charge slip's items keep the preset discount.
    EXPECT_EQ(w->ItemLines().line(2).LoaderDiscount, Amt("164"));

    w->cmdNext_Click();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("PH0000092")));
    EXPECT_EQ(w->PaymentLines().line(2).MSS, "");
    EXPECT_EQ(w->PaymentLines().line(2).Percent, "0");
    EXPECT_EQ(ItemSlips(*w), (QStringList{"PH0000091", "PH0000091", "CS0000011", "CS0000011", "PH0000092",
                                          "PH0000092"}));
}

TEST_F(ManualSlipEntry, APackageLocksTheDiscountAndSetsTheLoyaltyBases) {
    session::Current().site.isLoyaltyCard = true;
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000013")));
    EXPECT_EQ(w->PaymentLines().line(0).PackageCode, "EXEC-1");
    // The package's amount is both loyalty bases of the slip.
    EXPECT_EQ(w->Slips().loaded.header.SlipPatientLoyaltyBase, Amt("3500"));
    EXPECT_EQ(w->Slips().loaded.header.SlipDoctorLoyaltyBase, Amt("3500"));
    EXPECT_FALSE(w->cboClass->isEnabled());
    EXPECT_FALSE(w->txtPercent->isEnabled());
    EXPECT_FALSE(w->txtTotalDiscount->isEnabled());
    // The payment code chosen again frees the discount.
    Choose(*w, QStringLiteral("CASH TRANS"));
    EXPECT_TRUE(w->txtTotalDiscount->isEnabled());

    // Without a package the bases add up the flagged items: AS0000011's two tests for the
    // patient, none for the doctor; nothing is locked.
    w->cmdNext_Click();
    boxes.answer(ui::vbYes);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_EQ(w->Slips().loaded.header.SlipPatientLoyaltyBase, Amt("650"));
    EXPECT_EQ(w->Slips().loaded.header.SlipDoctorLoyaltyBase, rt::Currency());
    EXPECT_TRUE(w->cboClass->isEnabled());
}

TEST_F(ManualSlipEntry, RefusedSlipsShowTheirMessages) {
    ExpectSlipsRefusedWithTheirMessages();
}

TEST_F(ManualSlipEntry, ThePayeeQuestionCancelledTakesTheItemsAwayAndNoKeepsThePayor) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("CASH"));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbCancel);
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_EQ(boxes.prompts(), QStringList{"Change Payee Name from [CASH] to [VILLANUEVA, JOSE R.]?"});
    EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "");
    EXPECT_TRUE(ItemSlips(*w).isEmpty());
    boxes.answer(ui::vbNo);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_EQ(w->txtPatientName->text(), "CASH");
    EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "*");
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000011", "AS0000011"}));
    // The name equal to the slip's patient asks nothing.
    w->txtPatientName->setText(QStringLiteral("VILLANUEVA, JOSE R."));
    boxes.clear();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(ManualSlipEntry, DotLinesAreNumberedByRowAndASlipOnTwoLinesIsRefused) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    db::StatementLog log;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral(".")));
    EXPECT_EQ(w->txtChargeSlip->text(), ".1");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, ".1");
    EXPECT_TRUE(w->txtTransCode->isEnabled());
    EXPECT_TRUE(w->txtItemCode->isEnabled());
    EXPECT_TRUE(log.Texts().isEmpty());
    w->cmdNext_Click();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral(".")));
    EXPECT_EQ(w->PaymentLines().line(1).Reference, ".2");
    w->cmdNext_Click();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    w->cmdNext_Click();
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("AS0000012")));
    EXPECT_EQ(boxes.prompts(), QStringList{"Charge Slip is already entered at line number 3."});
    // An empty slip field with more than one line ends the line entry: the tender begins.
    boxes.clear();
    w->txtCashAmount->setEnabled(false);
    EXPECT_TRUE(TypeSlip(*w, QString()));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_TRUE(w->txtCashAmount->isEnabled());
    EXPECT_FALSE(w->txtTransCode->isEnabled());
    EXPECT_FALSE(w->txtGrossAmount->isEnabled());
}

TEST_F(ManualSlipEntry, BillsTakeExactlyHBOrMDAndMDPicksTheProfessionalFee) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    auto w = Open();
    Choose(*w, QStringLiteral("INPATIENT-BILL"));
    w->txtIDNum->setText(QStringLiteral("24001"));
    w->txtParticulars->setText(QStringLiteral("AS TYPED"));
    ui::ScriptedBoxes boxes;
    // A reference that only begins with "HB", and any other text: refused without a message,
    // and nothing of a hospital-bill line is written.
    for (const char* refused : {"HB123", "AS0000012"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(TypeSlip(*w, QString::fromLatin1(refused)));
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_EQ(w->txtAccountCode->text(), "");
        EXPECT_EQ(w->txtTransCode->text(), "");
        EXPECT_EQ(w->txtParticulars->text(), "AS TYPED");
        EXPECT_EQ(w->PaymentLines().line(0).Code, "");
    }
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("HB")));
    EXPECT_EQ(w->txtAccountCode->text(), "2");
    EXPECT_EQ(w->txtTransCode->text(), "PY");
    EXPECT_FALSE(w->txtTransCode->isEnabled());
    EXPECT_TRUE(w->txtGrossAmount->isEnabled());
    EXPECT_EQ(w->txtParticulars->text(), "HOSPITAL BILL ");
    EXPECT_EQ(w->PaymentLines().line(0).Code, "PY");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "HB");

    // "MD": the patient's fee picked, then the withholding question.
    w->cmdNext_Click();
    ModalDriver windows;
    windows.then(PickFirst());
    boxes.answer(ui::vbYes);
    db::StatementLog log;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("MD")));
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("List of Professional Fees")});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, "Tax already withheld??");
    EXPECT_EQ(boxes.shown()[0].title, "Verification");
    EXPECT_TRUE(log.Texts().contains(QStringLiteral("Billing..spCash_SearchProfCharges '24001','D002','MD','2', ''")))
        << log.Texts().join(QLatin1Char('\n')).toStdString();
    const entry::PaymentLine& fee = w->PaymentLines().line(1);
    EXPECT_EQ(fee.Code, "FP");
    EXPECT_EQ(fee.Reference, "MDD002");
    EXPECT_EQ(fee.ItemID, "D002");
    EXPECT_EQ(fee.SourceID, "MD");
    EXPECT_EQ(fee.WTaxFlag, "Y");
    EXPECT_EQ(fee.ReservedFlag, "N");
    EXPECT_GT(fee.Amount, rt::Currency());
    EXPECT_EQ(w->txtChargeSlip->text(), "MDD002");
    EXPECT_EQ(w->txtAccountCode->text(), "8");
    EXPECT_EQ(w->txtParticulars->text(), fee.Description);
    EXPECT_TRUE(w->LineWTaxFlag);
    EXPECT_TRUE(w->txtWTax->isEnabled());
    EXPECT_FALSE(w->txtTransCode->isEnabled());
    EXPECT_FALSE(w->txtItemCode->isEnabled());
    EXPECT_TRUE(w->txtGrossAmount->isEnabled());
}

TEST_F(ManualSlipEntry, ACompanyLineFindsTheAdmissionAndAsksAboutTheAccount) {
    auto w = Open();
    Choose(*w, QStringLiteral("COMPANY PAYMENT"));
    w->txtIDNum->setText(QStringLiteral("C999"));
    patients_->patient.IDNumber = QStringLiteral("24001");
    patients_->patient.LastName = QStringLiteral("DELA CRUZ");
    patients_->patient.FirstName = QStringLiteral("JUAN S.");
    patients_->patient.AdmDate = QStringLiteral("12/01/2026");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    db::StatementLog log;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("24001")));
    // An all-digit number: the in-patients, no question.
    EXPECT_EQ(patients_->asked, QStringList{"104:24001"});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(
        QStringLiteral("Patient account is different from company payment. Do you wish to continue?")));
    EXPECT_EQ(boxes.shown()[0].title, "Message");
    EXPECT_TRUE(log.Texts().contains(QStringLiteral("Billing..spCash_GetOtherInfo '24001'")));
    EXPECT_EQ(w->txtChargeSlip->text(), "24001");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "24001");
    EXPECT_EQ(w->txtParticulars->text(), "DELA CRUZ, JUAN S. (12/01/2026)");
    EXPECT_TRUE(w->txtTransCode->isEnabled());
    EXPECT_FALSE(w->txtPatientName->isEnabled());
    // The patient's hospital bill is shown.
    EXPECT_GT(entry::ParseAmount(w->txtTotalHospbill->text()), rt::Currency()) << w->txtTotalHospbill->text().toStdString();

    // A number beginning with a digit and ending in B: the out-patients; No to the account
    // question empties the slip and the particulars.
    patients_->asked.clear();
    patients_->patient.IDNumber = QStringLiteral("000102B");
    boxes.clear();
    boxes.answer(ui::vbNo);
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("000102B")));
    EXPECT_EQ(patients_->asked, QStringList{"105:000102B"});
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(w->txtParticulars->text(), "");

    // A name: the cashier is asked which list.
    patients_->asked.clear();
    patients_->patient.IDNumber = QStringLiteral("24001");
    boxes.clear();
    boxes.answer(ui::vbNo);   // Search Inpatient?
    boxes.answer(ui::vbYes);  // the account
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("DELA CRUZ")));
    EXPECT_EQ(boxes.prompts().first(), "Search Inpatient?");
    EXPECT_EQ(patients_->asked, QStringList{"105:DELA CRUZ"});
}

TEST_F(ManualSlipEntry, ThePayorNameIsTriedAsASlipAndF1ListsEveryPendingAssessment) {
    auto w = Open();
    ASSERT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    ui::ScriptedBoxes boxes;
    w->txtPatientName->setText(QStringLiteral("AS0000011"));
    ASSERT_TRUE(w->txtPatientName_Validate());
    // The payor box held the slip's number: the payee is the slip's, unasked.
    EXPECT_EQ(boxes.prompts(), QStringList{});
    EXPECT_EQ(w->txtPatientName->text(), "VILLANUEVA, JOSE R.");
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000011");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000011", "AS0000011"}));
    // Leaving the slip field does not load it again.
    db::StatementLog log;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join(QLatin1Char('\n')).toStdString();

    // An ordinary name stands, without the manual-slip question.
    boxes.clear();
    w->txtPatientName->setText(QStringLiteral("REYES"));
    ASSERT_TRUE(w->txtPatientName_Validate());
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(w->txtPatientName->text(), "REYES");
    EXPECT_EQ(w->Slips().payorSlipText, "");

    // F1 in the payor name empties it and lists every payor's pending assessments.
    db::StatementLog f1;
    ModalDriver windows;
    QString nameWhileListed = QStringLiteral("unset");
    QLineEdit* payor = w->txtPatientName;
    windows.then([&nameWhileListed, payor, pick = PickFirst()](QDialog& d) {
        nameWhileListed = payor->text();
        pick(d);
    });
    w->txtPatientName->setFocus();
    QTest::keyClick(w->txtPatientName, Qt::Key_F1);
    EXPECT_EQ(nameWhileListed, "");
    EXPECT_TRUE(f1.Texts().contains(QStringLiteral("billing..spCash_SearchAssess '2',''")))
        << f1.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Assessment Entries")});

    // F1 in the slip field lists those of the payor's first three letters, and the pick is
    // entered as the line.
    w->cmdNext_Click();
    w->txtPatientName->setText(QStringLiteral("SANTOS, ANA L."));
    db::StatementLog slipF1;
    windows.then(PickFirst());
    boxes.clear();
    w->txtChargeSlip->setFocus();
    QTest::keyClick(w->txtChargeSlip, Qt::Key_F1);
    EXPECT_TRUE(slipF1.Texts().contains(QStringLiteral("billing..spCash_SearchAssess '2','SAN'")))
        << slipF1.Texts().join(QLatin1Char('\n')).toStdString();
    const QString picked = w->txtChargeSlip->text();
    EXPECT_FALSE(picked.isEmpty());
    EXPECT_EQ(w->PaymentLines().line(w->CurrentRow).Reference, picked);
    EXPECT_EQ(w->PaymentLines().line(w->CurrentRow).SlipMark, "*") << boxes.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ItemSlips(*w).contains(picked));
    EXPECT_EQ(w->focusWidget(), w->txtParticulars);
}

TEST_F(ManualSlipEntry, EditAndRemoveLinesAndItems) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    w->cmdNext_Click();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_EQ(w->txtTotalAmount->text(), "3,188.00");

    // Edit: the first line back in the fields.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdEdit->click();
    EXPECT_EQ(w->CurrentRow, 0);
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000012");
    EXPECT_EQ(w->txtParticulars->text(), "LIPID PROFILE AS0000012");
    EXPECT_EQ(entry::ParseAmount(w->txtGrossAmount->text()), Amt("2538"));
    EXPECT_EQ(w->txtPercent->text(), "0");
    EXPECT_EQ(w->txtWTax->text(), "");

    // An item of the second slip removed from the Detail tab: its line is reduced and becomes
    // the current line.
    w->SSTab1->setCurrentIndex(1);
    w->grdPentry->setCurrentIndex(w->ItemLines().index(3, 1));
    ASSERT_EQ(w->ItemLines().line(3).SlipReference, "AS0000011");
    w->cmdRemoveDetail->click();
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->PaymentLines().line(1).Amount, Amt("400"));
    EXPECT_EQ(w->PaymentLines().line(1).Net, Amt("400"));
    EXPECT_EQ(w->txtTotalAmount->text(), "2,938.00");
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);

    // An item of no line's slip: the current line stays.
    entry::ItemLine loose;
    loose.DeptCode = QStringLiteral("LB");
    loose.GrossAmount = Amt("10");
    w->ItemLines().setLine(w->ItemLines().appendLine(), loose);
    w->CurrentRow = 0;
    w->grdPentry->setCurrentIndex(w->ItemLines().index(w->ItemLines().lineCount() - 1, 1));
    w->cmdRemoveDetail->click();
    EXPECT_EQ(w->CurrentRow, 0);
    EXPECT_EQ(w->txtTotalAmount->text(), "2,938.00");

    // Remove Line: the first line and its items go.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdRemove->click();
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000011"}));
    EXPECT_EQ(w->PaymentLines().lineCount(), 1);
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
    EXPECT_EQ(w->txtTotalAmount->text(), "400.00");
    // The only line removed: the whole row emptied, its slip mark too.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdRemove->click();
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
    EXPECT_TRUE(ItemSlips(*w).isEmpty());
    EXPECT_EQ(w->txtTotalAmount->text(), "");  // no line left: as on a window opened afresh
}

TEST_F(ManualSlipEntry, TwoReceiptsInARowShareNothingOfTheirSlips) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    // The first: the payor name is the assessment's number.
    w->txtPatientName->setText(QStringLiteral("AS0000011"));
    ASSERT_TRUE(w->txtPatientName_Validate());
    ASSERT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
    w->txtCashAmount->setText(QStringLiteral("650.00"));
    ASSERT_TRUE(w->txtCashAmount_Validate());
    w->txtTotalPayment->setText(QStringLiteral("650.00"));
    w->txtCashTendered->setText(QStringLiteral("650.00"));
    boxes.clear();
    w->cmdSave_Click();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")}) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAssessment where RefNum = 'AS0000011' and "
                                    "RecordStatus = 'P'")),
              "2");

    // The second: nothing of the first is left for it.
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
    EXPECT_TRUE(ItemSlips(*w).isEmpty());
    EXPECT_EQ(w->Slips().payorSlipText, "");
    EXPECT_EQ(w->Slips().loaded.header.SlipNumber, "");
    // The paid assessment typed again is checked, not taken for the payor's slip.
    w->txtPatientName->setText(QStringLiteral("."));
    boxes.clear();
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_EQ(boxes.prompts(), QStringList{entry::slipmsg::kAssessmentPaid});
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000012", "AS0000012", "AS0000012"}));
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000012");
    EXPECT_EQ(w->txtTotalAmount->text(), "2,538.00");
}

}  // namespace

// The payor's look-ups keyed in: the manual window takes the account on file as it stands, so
// the out-patient charged to a company keeps that company's account (C003) with no refusal.
TEST_F(ManualSlipEntry, ThePayorsLookUpsByKeys) {
    demo_.BindSearchComponents();
    entrytest::KeyThePayorLookUps<frmManualOREntry>([this] { return Open(); }, "txtPatientName", false);
}

// Payor ".", AS0000012 typed and Tab (the focus in Particulars), Shift+Tab back to Trans. Code
// and Alt+N, or Tab on, or a click on the Slips tab's grid: the code box, left as it was, is not
// checked as if typed. No code list opens, nothing is said, and the slip's line keeps its
// particulars (the revenue list opened, and a code picked there rewrote the slip's line).
TEST_F(ManualSlipEntry, TransCodeGoneBackThroughOnASlipsLineIsNotCheckedAgain) {
    demo_.BindSearchComponents();
    for (const char* way : {"Alt+N", "Tab", "click"}) {
        SCOPED_TRACE(way);
        ui::ScriptedBoxes boxes;
        ModalDriver windows;
        windows.On(QStringLiteral("frmSearch"), [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
        auto w = Open();
        entrytest::ClickAndType(w->txtPatientName, QStringLiteral("."));
        entrytest::ClickAndType(w->txtChargeSlip, QStringLiteral("AS0000012"));
        entrytest::PressOnFocus(Qt::Key_Tab);
        ASSERT_EQ(entrytest::FocusNameNow(), "txtParticulars") << boxes.prompts().join('|').toStdString();
        const entry::PaymentLine loaded = w->PaymentLines().line(0);
        ASSERT_EQ(loaded.Description, "LIPID PROFILE AS0000012");
        entrytest::PressOnFocus(Qt::Key_Backtab);
        ASSERT_EQ(entrytest::FocusNameNow(), "txtTransCode");
        boxes.clear();
        const QLatin1String how(way);
        if (how == QLatin1String("Tab")) {
            entrytest::PressOnFocus(Qt::Key_Tab);
            EXPECT_EQ(entrytest::FocusNameNow(), "txtParticulars");
        } else if (how == QLatin1String("click")) {
            QTest::mouseClick(w->grdSlips->viewport(), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), w->grdSlips);
        } else {
            entrytest::PressOnFocus(Qt::Key_N, Qt::AltModifier);
            EXPECT_EQ(entrytest::FocusNameNow(), "txtChargeSlip");
            EXPECT_EQ(w->CurrentRow, 1);
        }
        EXPECT_TRUE(windows.Seen().isEmpty()) << windows.Seen().join('|').toStdString();
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(w->PaymentLines().line(0), loaded);
        EXPECT_EQ(w->txtTotalAmount->text(), "2,538.00");
    }
}

// A paid slip (AS0000004) typed in the payor is refused once, its box shown and closed as on
// the desktop, and keeps the cashier in the box; Shift+Tab then goes back to the payment code
// saying nothing again (it said the message again and held the box). Back in the payor,
// another slip typed over it (AS0000011: FBS 250.00 + URINALYSIS 400.00 = 650.00) is loaded.
TEST_F(ManualSlipEntry, APaidSlipInThePayorIsToldOnceAndLetsTheCashierBack) {
    auto w = Open();
    {
        ModalDriver modals;  // each box shown, then closed
        ASSERT_EQ(entrytest::FocusNameNow(), "cboPaymentCode");
        entrytest::PressOnFocus(Qt::Key_Return);
        ASSERT_EQ(entrytest::FocusNameNow(), "txtPatientName");
        entrytest::TypeOnFocus(QStringLiteral("AS0000004"));
        entrytest::PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(modals.Texts(), QStringList{"This slip is already marked as paid. Please type another slip."});
        ASSERT_EQ(entrytest::FocusNameNow(), "txtPatientName");
        entrytest::PressOnFocus(Qt::Key_Backtab);
        EXPECT_EQ(modals.Count(), 1) << modals.Texts().join('|').toStdString();
        EXPECT_EQ(entrytest::FocusNameNow(), "cboPaymentCode");
    }
    ui::ScriptedBoxes boxes;
    entrytest::PressOnFocus(Qt::Key_Return);
    ASSERT_EQ(entrytest::FocusNameNow(), "txtPatientName");
    entrytest::TypeOnFocus(QStringLiteral("AS0000011"));
    entrytest::PressOnFocus(Qt::Key_Return);
    EXPECT_EQ(w->txtTotalAmount->text(), "650.00") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
}
