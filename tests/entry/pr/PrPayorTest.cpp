// The temporary-receipt window's payor block on the demo hospital's patients: the deposit line
// of an in-patient or out-patient, the account a personal payment takes (the refusal of a
// company account, the accounts dialog of a patient with several companies), the credit limit
// and the bill, a patient with no account on file, the payor name's reminder, F1 and slip,
// and the doctor list of "MD" on a cash payment.

#include "common/ctlGrid.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/common/slips/SlipController.h"
#include "entry/common/slips/SlipLoading.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "receipts/printing/ReceiptReprint.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/db/StatementLog.h"
#include "platform/report/ReportDocument.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "../DemoReceiptSession.h"
#include "../PayorKeys.h"
#include "../ReceiptWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The demo hospital's patient list, and an admission it lists that has no account on file.
class PatientsWithAStray : public suite::PatientSearch {
public:
    bool PatientListing(const QString& criteria, int list) override {
        if (criteria != QLatin1String("99999")) return suite::PatientSearch::PatientListing(criteria, list);
        suite::PatientRecordType r;
        r.IDNumber = criteria;
        r.LastName = QStringLiteral("GARCIA");
        r.FirstName = QStringLiteral("LUIS");
        Inpatient = r;
        Outpatient = r;
        return true;
    }
};

class PrPayorTest : public entrytest::PrWindowTest {
protected:
    void SetUp() override {
        entrytest::PrWindowTest::SetUp();
        demo_.BindSearchComponents();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
        s.share2 = 0;
        s.NextPRNumber = 1;
        s.CashierName = QStringLiteral("Maria S. Dela Cruz");
        s.PrincipalOR = QStringLiteral("PO0000001");
        s.CollectionDate = QDate(2026, 12, 12);
    }

    // The session of a save that is printed: the OR range up to 5000, shift 1 remitted on 13
    // December, the demo hospital and its documents, printed directly (a temporary receipt is
    // previewed all the same).
    static void SetPrintingSession() {
        session::Session& s = session::Current();
        s.ORTo = 5000;
        s.ShiftNum = QStringLiteral("1");
        s.RemitDate = QDate(2026, 12, 13);
        s.HospitalName = QStringLiteral("Drovanel General Hospital");
        s.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR) + QStringLiteral("/reports/Reports_DEMO");
        s.DirectPrint = true;
    }

    // The receipt the viewer previews, exported into `dir` as `file` and read back as text.
    static void ReadPreviewInto(ModalDriver& driver, QTemporaryDir& dir, QString& text, const QString& file) {
        driver.then([&dir, &text, file](QDialog& dialog) {
            auto* viewer = qobject_cast<frmReportViewervbModal*>(&dialog);
            ASSERT_TRUE(viewer);
            const QString pdf = dir.path() + u'/' + file;
            viewer->Document()->ExportTo(pdf, 0);
            text = FlatPdfText(pdf);
        });
    }

    // The accounts dialog: the account of the grid's row `row` (1 the first) selected.
    static ModalDriver::Handler SelectAccount(int row, QString* admission = nullptr, QString* first = nullptr) {
        return [row, admission, first](QWidget* d) {
            auto* picker = static_cast<frmPatientsAccount*>(d);
            if (admission) *admission = picker->AdmissionNum;
            if (first) *first = picker->grdCompanyAccount->GetText(1, 1);
            picker->grdCompanyAccount->setRow(row);
            QTest::mouseClick(picker->cmdSelect, Qt::LeftButton);
        };
    }

    // The pick list's search box (the assessments' or the doctors').
    static QLineEdit* SearchBox(QDialog& d) {
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("txtSearchStr"));
        if (!box) box = d.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        if (!box) box = d.findChild<QLineEdit*>();
        return box;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// The deposit line.

TEST_F(PrPayorTest, ADepositOfAnInPatientOrAnOutPatientIsAlwaysAPartialPaymentOnAccountCode3) {
    struct Case {
        ui::MsgBoxResult answer;
        const char* id;
        const char* payor;
        const char* account;
    };
    const Case cases[] = {
        {ui::vbYes, "24004", "AQUINO, BENIGNO", "000109"},
        {ui::vbNo, "000102B", "SANTOS, ANA", "000102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto w = Open();
        Choose(*w, QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
        ui::ScriptedBoxes boxes;
        boxes.answer(c.answer);
        db::StatementLog log;
        w->txtIDNum->setText(QString::fromLatin1(c.id));
        ASSERT_TRUE(w->txtIDNum_Validate()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(boxes.prompts(), QStringList{"In Patient Deposit?"});
        EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo | ui::vbQuestion);
        EXPECT_TRUE(log.Texts().contains(QStringLiteral("Billing..spCash_GetOtherInfo '%1'").arg(c.id)));
        EXPECT_TRUE(log.Texts().contains(
            QStringLiteral("Select count(AccountNum) as CompanyCount from Billing..tbVexaMultipleCompany where IDNum = '%1'")
                .arg(c.id)));

        EXPECT_EQ(w->txtPatientName->text(), c.payor);
        EXPECT_EQ(w->txtAccountNum->text(), c.account);
        EXPECT_TRUE(w->PatientAccepted);
        EXPECT_EQ(w->CurrentHospnum, c.account);
        EXPECT_EQ(w->txtCreditLimit->text(), "OPEN");
        // The deposit line.
        EXPECT_EQ(w->txtAccountCode->text(), "3");
        EXPECT_EQ(w->txtTransCode->text(), "PP");
        EXPECT_EQ(w->txtParticulars->text(), "PARTIAL PAYMENT");
        EXPECT_EQ(w->txtChargeSlip->text(), "");
        for (QWidget* closed : {static_cast<QWidget*>(w->txtChargeSlip), static_cast<QWidget*>(w->txtAccountCode),
                                static_cast<QWidget*>(w->txtTransCode), static_cast<QWidget*>(w->txtPatientName),
                                static_cast<QWidget*>(w->fraDiscounts), static_cast<QWidget*>(w->cmdNext)})
            EXPECT_FALSE(closed->isEnabled()) << closed->objectName().toStdString();
        EXPECT_TRUE(w->txtIDNum->isEnabled());
        EXPECT_TRUE(w->txtAccountNum->isEnabled());
        EXPECT_TRUE(w->txtTotalAmount->isEnabled());
        EXPECT_FALSE(w->txtTotalAmount->isReadOnly());
        const entry::PaymentLine& line = w->PaymentLines().line(0);
        EXPECT_EQ(line.Code, "PP");
        EXPECT_EQ(line.Description, "PARTIAL PAYMENT");
        EXPECT_EQ(line.RefNo, "3");

        // The deposit's amount is typed as the total and becomes the line's.
        w->txtTotalAmount->setText(QStringLiteral("3000"));
        ASSERT_TRUE(w->txtTotalAmount_Validate());
        EXPECT_EQ(w->PaymentLines().line(0).Amount, rt::Currency::FromDouble(3000));
        EXPECT_EQ(w->txtTotalAmount->text(), "3,000.00");
    }
}

// The deposit line the look-up set up, saved and printed: the partial payment under the
// patient's admission, with the room the account gave.
TEST_F(PrPayorTest, ADepositTakenThroughTheLookUpIsSavedUnderThePatientAndPrintedWithTheRoom) {
    SetPrintingSession();
    auto w = Open();
    Choose(*w, QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    w->txtIDNum->setText(QStringLiteral("24004"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    w->txtTotalAmount->setText(QStringLiteral("3000"));
    ASSERT_TRUE(w->txtTotalAmount_Validate());
    w->txtCashAmount->setText(QStringLiteral("3,000.00"));
    w->txtCashTendered->setText(QStringLiteral("3,000.00"));
    w->ShowFigures();

    QTemporaryDir dir;
    ModalDriver driver;
    QString text;
    ReadPreviewInto(driver, dir, text, QStringLiteral("deposit.pdf"));
    boxes.clear();
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->LastSavedNumber, "PR0000001A");
    EXPECT_EQ(Scalar(QStringLiteral("select Code + ':' + IDNum from billing..tbCashPaymentDiscount "
                                    "where RefNum = 'PR0000001A'")),
              "PP:24004");
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashPaymentDiscount where RefNum = 'PR0000001A'")),
              "3000");
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentFrom from billing..tbCashORMaster where RefNum = 'PR0000001A'")),
              "AQUINO, BENIGNO");
    for (const char* expected : {"PR0000001A", "AQUINO, BENIGNO", "PARTIAL PAYMENT", "3,000.00", "Adm. #: 24004",
                                 "Hospital No.: 000109", "Room: 312", "Address: 88 Quezon Avenue",
                                 "Three Thousand Pesos Only"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
}

// 24001 is billed to MEDILINK HEALTH PLAN INC. and has several accounts: the cashier takes
// INDIVIDUAL in the accounts dialog by Enter, and the PR of 500.00 is a temporary receipt on
// paper, received from the patient; the company of the admission is not printed as its payor.
TEST_F(PrPayorTest, APartialPaymentOnThePatientsOwnAccountPrintsAsATemporaryReceiptFromThePatient) {
    SetPrintingSession();
    auto w = Open();
    Choose(*w, QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // an in-patient's deposit
    ModalDriver driver;
    driver.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
    });
    w->txtIDNum->setText(QStringLiteral("24001"));
    ASSERT_TRUE(w->txtIDNum_Validate()) << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->txtAccountNum->text(), "INDIVIDUAL");
    ASSERT_EQ(w->txtAccountName->text(), "MEDILINK HEALTH PLAN INC.");
    const QString patient = w->txtPatientName->text();
    ASSERT_FALSE(patient.isEmpty());
    w->txtTotalAmount->setText(QStringLiteral("500"));
    ASSERT_TRUE(w->txtTotalAmount_Validate());
    w->txtCashAmount->setText(QStringLiteral("500.00"));
    w->txtCashTendered->setText(QStringLiteral("500.00"));
    w->ShowFigures();

    QTemporaryDir dir;
    QString text;
    ReadPreviewInto(driver, dir, text, QStringLiteral("pr.pdf"));
    boxes.clear();
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->LastSavedNumber, "PR0000001A");
    for (const QString& expected : {QStringLiteral("TEMPORARY RECEIPT"), QStringLiteral("PR0000001A"),
                                    QStringLiteral("Received from: ") + patient, QStringLiteral("500.00")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\nin: " << text.toStdString();
    for (const char* absent : {"OFFICIAL RECEIPT", "MEDILINK"})
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent << "\nin: " << text.toStdString();
    // Its reprint: the same document, from the same payor.
    ReceiptReprint reprint;
    ASSERT_EQ(reprint.CheckReceipt(QStringLiteral("PR0000001A")), QString());
    const std::unique_ptr<clsReceiptPrinting> job = reprint.PrepareView(QStringLiteral("PR0000001A"), false);
    EXPECT_EQ(job->ORType(), "TR");
    EXPECT_TRUE(job->Payor().startsWith(patient)) << job->Payor().toStdString();
}

// An in-patient chosen for a deposit gets the deposit line even when the accounts dialog's
// account is refused; the cashier is sent back to the payment code with a fresh number.
TEST_F(PrPayorTest, AnInPatientsDepositKeepsItsLineWhenTheAccountIsRefused) {
    auto w = Open();
    Choose(*w, QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
    w->txtRefNum->setText(QStringLiteral("X"));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    ModalDriver driver;
    driver.On(QStringLiteral("frmPatientsAccount"), SelectAccount(2));
    w->txtIDNum->setText(QStringLiteral("24001"));
    EXPECT_TRUE(w->txtIDNum_Validate());
    EXPECT_EQ(driver.Seen(), QStringList{"frmPatientsAccount"});
    EXPECT_EQ(boxes.prompts(), (QStringList{"In Patient Deposit?", entry::kPersonalPaymentOnly}));
    EXPECT_FALSE(w->PatientAccepted);
    EXPECT_EQ(w->txtRefNum->text(), "PR0000001A");
    EXPECT_EQ(w->txtTransCode->text(), "PP");
    EXPECT_EQ(w->txtAccountCode->text(), "3");
}

// ---------------------------------------------------------------------------------------
// The account a personal payment takes.

TEST_F(PrPayorTest, ABillPaymentTakesOnlyThePatientsOwnAccountAndShowsTheCreditLimitAndTheBill) {
    demo_.Open().Execute(QStringLiteral("update patient_data..tbPatient set CreditLimit = 5000 where IDNum = '24004'"));
    auto w = Open();
    // The patient's own account.
    Choose(*w, QStringLiteral("INPATIENT-BILL"));
    ui::ScriptedBoxes boxes;
    w->txtIDNum->setText(QStringLiteral("24004"));
    ASSERT_TRUE(w->txtIDNum_Validate()) << boxes.prompts().join('|').toStdString();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(w->PatientAccepted);
    EXPECT_EQ(w->txtAccountNum->text(), "000109");
    EXPECT_EQ(w->txtCreditLimit->text(), "5000.00");
    EXPECT_EQ(w->CurrentRoomID, "312");
    EXPECT_FALSE(w->txtTotalHospbill->text().isEmpty());
    // Leaving the account number as the patient's own shows the bill again.
    w->txtTotalHospbill->clear();
    EXPECT_TRUE(w->txtAccountNum_Validate());
    EXPECT_FALSE(w->txtTotalHospbill->text().isEmpty());
    // Another number changes nothing.
    w->txtTotalHospbill->clear();
    w->txtAccountNum->setText(QStringLiteral("123456"));
    EXPECT_TRUE(w->txtAccountNum_Validate());
    EXPECT_TRUE(w->txtTotalHospbill->text().isEmpty());

    // An out-patient charged to one company: a company account on a personal payment.
    w->txtRefNum->setText(QStringLiteral("X"));
    Choose(*w, QStringLiteral("OPD-BILL"));
    w->cboPaymentCode->setEnabled(false);
    w->txtIDNum->setFocus();
    w->txtIDNum->setText(QStringLiteral("000105B"));
    EXPECT_FALSE(ui::FocusGuard::install(w.get())->allowLeave(w->txtIDNum, w->txtPatientName));
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(boxes.shown()[0].prompt,
              "Please verify your entry for Patient's Account\r\nThis type of Transaction is for PERSONAL payment only.");
    EXPECT_EQ(boxes.shown()[0].style, ui::vbExclamation);
    EXPECT_EQ(boxes.shown()[0].title, "Message Alert!");
    EXPECT_FALSE(w->PatientAccepted);
    // Back to the payment code with the next free number.
    EXPECT_EQ(w->txtRefNum->text(), "PR0000001A");
    EXPECT_TRUE(w->cboPaymentCode->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->cboPaymentCode);
    EXPECT_TRUE(w->txtGrossAmount->isEnabled());
    EXPECT_EQ(w->txtAccountNum->text(), "");
    EXPECT_EQ(w->txtAccountName->text(), "SAN ROQUE ELECTRIC COOPERATIVE");
}

TEST_F(PrPayorTest, APatientWithSeveralCompaniesPicksTheAccountInTheDialogOnEveryCodeButCash) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    QString admission, first;
    // A company account is refused.
    driver.On(QStringLiteral("frmPatientsAccount"), SelectAccount(2, &admission, &first));
    Choose(*w, QStringLiteral("INPATIENT-BILL"));
    w->txtIDNum->setText(QStringLiteral("24001"));
    EXPECT_FALSE(w->txtIDNum_Validate());
    EXPECT_EQ(admission, "24001");
    EXPECT_EQ(first, "INDIVIDUAL");
    EXPECT_EQ(boxes.prompts(), QStringList{entry::kPersonalPaymentOnly});
    EXPECT_FALSE(w->PatientAccepted);
    // The patient's own: taken.
    boxes.clear();
    driver.On(QStringLiteral("frmPatientsAccount"), SelectAccount(1));
    Choose(*w, QStringLiteral("INPATIENT-BILL"));
    w->txtIDNum->setText(QStringLiteral("24001"));
    EXPECT_TRUE(w->txtIDNum_Validate()) << boxes.prompts().join('|').toStdString();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(w->PatientAccepted);
    EXPECT_EQ(w->txtAccountNum->text(), "INDIVIDUAL");
    EXPECT_EQ(driver.Seen(), (QStringList{"frmPatientsAccount", "frmPatientsAccount"}));
    // Leaving the account taken: "INDIVIDUAL" is no company's name to search.
    EXPECT_TRUE(w->txtAccountNum_Validate());
    EXPECT_EQ(driver.Seen().size(), 2);
    EXPECT_EQ(w->txtAccountNum->text(), "INDIVIDUAL");

    // A cash payment asks no count and shows no dialog: the hospital number is the account.
    Choose(*w, QStringLiteral("CASH TRANS"));
    db::StatementLog log;
    EXPECT_TRUE(w->LoadPatientOtherInfo(QStringLiteral("24001")));
    EXPECT_EQ(w->txtAccountNum->text(), "000101");
    EXPECT_TRUE(w->PatientAccepted);
    EXPECT_EQ(driver.Seen().size(), 2);
    for (const QString& t : log.Texts()) EXPECT_FALSE(t.contains(QLatin1String("tbVexaMultipleCompany"))) << t.toStdString();
}

// The account details not on file: the patient chosen is not taken, and nothing of the patient
// before stays in the window to be printed.
TEST_F(PrPayorTest, APatientWithNoAccountOnFileIsNotTakenAndThePreviousPatientsValuesGo) {
    auto patients = std::make_shared<PatientsWithAStray>();
    patients->Hospital = session::Current().HospitalName;
    patients->Initialize_Classes();
    patients->InitConnection = session::Current().Db;
    session::Current().PatientLookup = patients;

    auto w = Open();
    Choose(*w, QStringLiteral("INPATIENT-BILL"));
    ui::ScriptedBoxes boxes;
    w->txtIDNum->setText(QStringLiteral("24004"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    ASSERT_TRUE(w->PatientAccepted);
    ASSERT_EQ(w->CurrentRoomID, "312");

    db::StatementLog log;
    w->txtIDNum->setText(QStringLiteral("99999"));
    EXPECT_FALSE(w->txtIDNum_Validate());
    EXPECT_TRUE(log.Texts().contains("Billing..spCash_GetOtherInfo '99999'"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, "The account of 99999 was not found. Please verify the patient's number.");
    EXPECT_EQ(boxes.shown()[0].title, "Message Alert!");
    EXPECT_FALSE(w->PatientAccepted);
    for (const QString* kept : {&w->CurrentRoomID, &w->CurrentHospnum, &w->CurrentAddress, &w->CurrentCompany,
                                &w->CurrentDcrDate})
        EXPECT_EQ(*kept, "");
    EXPECT_EQ(w->txtAccountNum->text(), "");
    EXPECT_EQ(w->txtAccountName->text(), "");
    EXPECT_EQ(w->txtCreditLimit->text(), "");

    // Nor is a deposit taken for it.
    Choose(*w, QStringLiteral("DEPOSIT/PARTIAL PAYMENT"));
    boxes.clear();
    boxes.answer(ui::vbYes);
    w->txtIDNum->setText(QStringLiteral("99999"));
    EXPECT_FALSE(w->txtIDNum_Validate());
    EXPECT_EQ(w->txtTransCode->text(), "");
    EXPECT_EQ(w->txtAccountCode->text(), "");
}

// The ID number of a company payment and a company account typed by code go to the company
// look-ups.
TEST_F(PrPayorTest, TheIDAndTheAccountFieldsHandCompaniesToTheCompanyLookUps) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    Choose(*w, QStringLiteral("COMPANY PAYMENT"));
    w->txtIDNum->setText(QStringLiteral("C001"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    EXPECT_EQ(w->txtPatientName->text(), "MEDILINK HEALTH PLAN INC.");
    EXPECT_EQ(w->CompanyClass, "Q");
    EXPECT_EQ(w->txtTransCode->text(), "PB");
    // The account number left empty on a company payment: no bill, no amount.
    w->txtAccountNum->clear();
    ASSERT_TRUE(w->txtAccountNum_Validate());
    EXPECT_EQ(w->txtTotalHospbill->text(), "0");
    EXPECT_EQ(w->txtGrossAmount->text(), "0");

    Choose(*w, QStringLiteral("INPATIENT-BILL"));
    w->txtIDNum->setText(QStringLiteral("24004"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    w->txtAccountNum->setText(QStringLiteral("C001"));
    ASSERT_TRUE(w->txtAccountNum_Validate());
    EXPECT_EQ(w->txtAccountName->text(), "MEDILINK HEALTH PLAN INC.");
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('|').toStdString();
}

// ---------------------------------------------------------------------------------------
// The payor name.

TEST_F(PrPayorTest, AnEmptyPayorIsRemindedOKKeepsTheFocusCancelLetsItGo) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("  "));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbOK);
    EXPECT_FALSE(w->txtPatientName_Validate());
    boxes.answer(ui::vbCancel);
    EXPECT_TRUE(w->txtPatientName_Validate());
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].prompt, "Please type the payor's name.");
    EXPECT_EQ(boxes.shown()[0].style, ui::vbOKCancel | ui::vbExclamation);
}

TEST_F(PrPayorTest, OnACashPaymentThePayorTypedAsASlipNumberLoadsThatSlip) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    db::StatementLog log;
    // A person's name loads nothing and leaves the slip field alone.
    w->txtPatientName->setText(QStringLiteral("O'NEIL, ROSE"));
    EXPECT_TRUE(w->txtPatientName_Validate());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(w->Slips().payorSlipText, "");
    ASSERT_FALSE(log.Texts().isEmpty());
    EXPECT_EQ(log.Texts()[0], "BILLING..spCash_AssessStatus 'O''NEIL, ROSE'");

    // A slip number: loaded, then copied into the slip field.
    log.Clear();
    w->txtPatientName->setText(QStringLiteral("AS0000012"));
    ASSERT_TRUE(w->txtPatientName_Validate());
    // The payor box held the slip's number: the payee is the slip's, unasked.
    EXPECT_EQ(boxes.prompts(), QStringList{});
    EXPECT_EQ(log.Texts().mid(0, 2), (QStringList{"BILLING..spCash_AssessStatus 'AS0000012'",
                                                  "BILLING..spCash_LoadAssessment 'AS0000012'"}));
    EXPECT_EQ(w->txtPatientName->text(), "SANTOS, ANA L.");
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000012");
    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(line.SlipMark, "*");
    EXPECT_EQ(line.Reference, "AS0000012");
    EXPECT_EQ(line.Description, "AS0000012 LIPID PROFILE");
    // Leaving the slip field does not load it again.
    log.Clear();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    for (const QString& t : log.Texts()) EXPECT_FALSE(t.contains(QLatin1String("AS0000012"))) << t.toStdString();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('|').toStdString();

    // A slip refused keeps the focus in the payor.
    auto other = Open();
    boxes.clear();
    other->txtPatientName->setText(QStringLiteral("AS0000014"));
    EXPECT_FALSE(other->txtPatientName_Validate());
    EXPECT_EQ(boxes.prompts(), QStringList{"This slip was revoked by the cost center. Please instruct the patient to "
                                           "secure a new slip."});
    EXPECT_EQ(other->txtChargeSlip->text(), "");
    // Not on a cash payment: the name is a name.
    Choose(*other, QStringLiteral("OPD-BILL"));
    boxes.clear();
    log.Clear();
    other->txtPatientName->setText(QStringLiteral("AS0000012"));
    EXPECT_TRUE(other->txtPatientName_Validate());
    EXPECT_TRUE(log.Texts().isEmpty());
    EXPECT_EQ(other->txtChargeSlip->text(), "");
}

// F1 in the payor empties the name and lists every payor's pending assessments, whatever had
// been typed; the pick is entered as the line's slip and names the payor.
TEST_F(PrPayorTest, F1InThePayorEmptiesTheNameAndListsEveryPendingAssessment) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    ModalDriver windows;
    QString nameWhileListed = QStringLiteral("unset");
    QLineEdit* payor = w->txtPatientName;
    windows.then([&nameWhileListed, payor](QDialog& d) {
        QLineEdit* box = SearchBox(d);
        ASSERT_NE(box, nullptr);
        nameWhileListed = payor->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    db::StatementLog log;
    w->txtPatientName->setFocus();
    QTest::keyClicks(w->txtPatientName, QStringLiteral("SANTOS"));
    QTest::keyClick(w->txtPatientName, Qt::Key_F1);
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Assessment Entries")});
    EXPECT_EQ(nameWhileListed, "");
    EXPECT_TRUE(log.Texts().contains(QStringLiteral("billing..spCash_SearchAssess '2',''")))
        << log.Texts().join(QLatin1Char('\n')).toStdString();
    // A cancelled list leaves the name emptied and no slip.
    EXPECT_EQ(w->txtPatientName->text(), "");
    EXPECT_EQ(w->txtChargeSlip->text(), "");

    // Another name typed and F1: SANTOS's assessment found in the whole list, picked, and it
    // names the payor.
    windows.then([](QDialog& d) {
        QLineEdit* box = SearchBox(d);
        ASSERT_NE(box, nullptr);
        box->clear();
        QTest::keyClicks(box, QStringLiteral("SANTOS"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    w->txtPatientName->setFocus();
    QTest::keyClicks(w->txtPatientName, QStringLiteral("REYES"));
    QTest::keyClick(w->txtPatientName, Qt::Key_F1);
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000001");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000001");
    EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "*");
    EXPECT_EQ(w->txtPatientName->text(), "SANTOS, ANA L.");
    EXPECT_EQ(w->focusWidget(), w->txtParticulars);
}

// ---------------------------------------------------------------------------------------
// "MD" on a cash payment.

TEST_F(PrPayorTest, MDPicksTheDoctorWhenTheHospitalSharesDoctorsFees) {
    session::Current().share2 = 30;
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    {
    ModalDriver windows;
    windows.then([](QDialog& d) {
        QLineEdit* box = SearchBox(d);
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, QStringLiteral("LIM"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("MD")));
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Doctors")});
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(line.Reference, "MDD003");
    EXPECT_EQ(line.Description, "DR. LIM, GRACE");
    EXPECT_EQ(line.Code, "FP");
    EXPECT_EQ(line.ItemID, "D003");
    EXPECT_EQ(line.RefNo, "8");
    EXPECT_EQ(w->txtChargeSlip->text(), "MDD003");
    EXPECT_EQ(w->txtItemCode->text(), "D003");
    EXPECT_EQ(w->txtParticulars->text(), "DR. LIM, GRACE");
    EXPECT_FALSE(w->txtTransCode->isEnabled());
    EXPECT_FALSE(w->txtItemCode->isEnabled());
    EXPECT_FALSE(w->txtPercent->isEnabled());
    EXPECT_TRUE(w->txtGrossAmount->isEnabled());
    EXPECT_TRUE(w->txtParticulars->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->txtParticulars);
    }

    // The list cancelled, or no share: "MD" is a slip number like any other.
    for (double share : {30.0, 0.0}) {
        SCOPED_TRACE(share);
        session::Current().share2 = share;
        auto other = Open();
        other->txtPatientName->setText(QStringLiteral("."));
        ModalDriver cancel;
        cancel.then([](QDialog&) {});  // left open: cancelled
        boxes.clear();
        boxes.answer(ui::vbNo);
        EXPECT_FALSE(TypeSlip(*other, QStringLiteral("MD")));
        EXPECT_EQ(boxes.prompts(), QStringList{entry::slipmsg::kManualSlip});
        EXPECT_EQ(cancel.Seen().size(), share != 0 ? 1 : 0);
    }
}

// A search of the pending assessments that fails is reported; the window stays as it was and
// goes on (the error does not escape the key's handler).
TEST_F(PrPayorTest, AFailedSearchOfThePendingAssessmentsIsReportedAndTheEntryStays) {
    auto w = Open();
    // The look-ups' connection unopened: the search fails.
    const db::Connection opened = session::Current().Db;
    session::Current().Db = db::Connection();
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbOK);
    boxes.answer(ui::vbCancel);
    boxes.answer(ui::vbOK);
    w->txtPatientName->setFocus();
    w->txtPatientName->setText(QStringLiteral("SANTOS"));
    QTest::keyClick(w->txtPatientName, Qt::Key_F1);
    // F1 in the payor emptied the name before its search: leaving it reminds of the name
    // (Cancel lets the focus go).
    EXPECT_EQ(w->txtPatientName->text(), "");
    w->txtChargeSlip->setEnabled(true);
    w->txtChargeSlip->setFocus();
    QTest::keyClick(w->txtChargeSlip, Qt::Key_F1);
    ASSERT_EQ(boxes.shown().size(), 3u) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(boxes.shown()[0].style & 0x70, ui::vbCritical) << boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(boxes.shown()[1].prompt, "Please type the payor's name.");
    EXPECT_EQ(boxes.shown()[2].style & 0x70, ui::vbCritical) << boxes.shown()[2].prompt.toStdString();
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "");
    session::Current().Db = opened;
}

// The payor's look-ups keyed in, as in the OR window: the in-patient's own account, the
// out-patient charged to a company refused on a bill payment, the company's code.
TEST_F(PrPayorTest, ThePayorsLookUpsByKeys) {
    entrytest::KeyThePayorLookUps<frmTemporaryReceipt>([this] { return Open(); }, "txtAccountNum", true);
}
