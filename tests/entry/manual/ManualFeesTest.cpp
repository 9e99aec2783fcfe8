// The manual window's company codes, doctors' fees, withholding tax, discounts and loyalty
// points on the demo hospital: the window's own behaviour, driven through its fields, the fee
// pick list and the redemption dialog, with the statements it sends recorded.

#include "entry/dialogs/frmLoyaltyCardRedeem.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/manual/frmManualOREntry.h"

#include "platform/db/StatementLog.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "../ReceiptWindowTest.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using entry::PaymentField;

namespace {

rt::Currency Money(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

// The revenue listing: the code typed is the revenue chosen; "PF" is a doctors' revenue (its
// debit/credit code "P"), the others debits.
class FeesRevenueList : public suite::PatientSearch {
public:
    bool SearchListing(int list, QString& criteria) override {
        if (list != ListRevenues || criteria.trimmed().isEmpty()) return false;
        Revenue.RevenueID = criteria.trimmed();
        Revenue.Revenue = criteria.trimmed() == QLatin1String("PF") ? QStringLiteral("PROFESSIONAL FEE")
                                                                   : QStringLiteral("REVENUE ") + criteria.trimmed();
        Revenue.AccountCode = criteria.trimmed() == QLatin1String("PF") ? QStringLiteral("P") : QString();
        Revenue.GroupCode = QStringLiteral("O");
        return true;
    }
};

// The code listings: any company is ACME of class "A"; the doctors D001 and D002; a chest
// X-ray at 480.00 for room class A.
class FeesCodeList : public suite::CodeSearch {
public:
    bool SearchListing(int list, QString& criteria) override {
        lists.push_back(list);
        if (list == ListCompanies) {
            CompanyRecord = {QStringLiteral("C001"), QStringLiteral("ACME HEALTH PLAN"), QStringLiteral("A")};
            return true;
        }
        if (list == ListDoctors) {
            if (criteria == QLatin1String("D001")) DoctorRecord = {criteria, QStringLiteral("SANTOS"), QStringLiteral("RICARDO")};
            else if (criteria == QLatin1String("D002")) DoctorRecord = {criteria, QStringLiteral("O'BRIEN"), QStringLiteral("PATRICK")};
            else return false;
            return true;
        }
        if (list == ListXRay && criteria == QLatin1String("CXR-PA")) {
            XRayExamRecord.ResultCode = criteria;
            XRayExamRecord.XRayExam = QStringLiteral("CHEST PA");
            XRayExamRecord.RateA = 480;
            return true;
        }
        return false;
    }
    std::vector<int> lists;
};

class ManualFeesWindowTest : public entrytest::ManualWindowTest {
protected:
    void SetUp() override {
        entrytest::ManualWindowTest::SetUp();
        auto& s = session::Current();
        s.site.SiteCode = QStringLiteral("DEMO");
        s.site.isLoyaltyCard = false;
        s.NextManualORNumber = 1;
        s.ManualORSuffix = QStringLiteral("M");
        s.CashierName = QStringLiteral("Maria S. Dela Cruz");
        s.CollectionDate = QDate(2026, 12, 12);
        s.ServerDate = QStringLiteral("12/12/2026 08:00:00");
        s.PatientLookup = std::make_shared<FeesRevenueList>();
        codes_ = std::make_shared<FeesCodeList>();
        s.CodeLookup = codes_;
    }

    // A company payment of ACME for admission 24001, the transaction code open.
    std::unique_ptr<frmManualOREntry> CompanyPayment() {
        auto w = Open();
        Choose(*w, QStringLiteral("COMPANY PAYMENT"));
        w->txtIDNum->setText(QStringLiteral("ACME"));
        EXPECT_TRUE(w->txtIDNum_Validate());
        w->txtAccountNum->clear();
        w->txtChargeSlip->setText(QStringLiteral("24001"));
        w->txtTransCode->setEnabled(true);
        return w;
    }

    // The fee pick list answers Enter: its first fee (the demo's Dr. O'Brien, 5,000.00).
    static void PickFirstFee(ModalDriver& windows) {
        windows.then([](QDialog& list) {
            QTest::keyClick(list.findChild<QLineEdit*>(QStringLiteral("txtSearchStr")), Qt::Key_Return);
        });
    }

    std::shared_ptr<FeesCodeList> codes_;
};

TEST_F(ManualFeesWindowTest, ACompanyPaymentTakesTheHospitalBillOrOneProfessionalFee) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    auto w = CompanyPayment();
    auto& lines = w->PaymentLines();
    EXPECT_EQ(w->txtTransCode->text(), "CP");  // the company look-up's code for class A
    w->txtTransCode->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->sbarMessage->currentMessage() == QStringLiteral("HB = HOSPITAL BILL | MD = DOCTORS PAYMENT"); }, 5000)) << "never: w->sbarMessage->currentMessage() == QStringLiteral('HB = HOSPITAL BILL | MD = DOCTORS PAYMENT')";

    // Leaving the code box: "HB" is stored as "CP"; the "CP" or "PB" the window wrote is the
    // hospital bill as it stands; anything else is refused and keeps the focus.
    struct Case {
        const char* typed;
        bool accepted;
        const char* shown;
    };
    const Case cases[] = {{"CP", true, "CP"}, {"HB", true, "CP"}, {"PB", true, "PB"}, {"XX", false, "XX"},
                          {"FP", false, "FP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::ScriptedBoxes boxes;
        w->txtItemCode->setEnabled(true);
        w->txtTransCode->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(w->txtTransCode_Validate(), c.accepted);
        EXPECT_EQ(w->txtTransCode->text(), c.shown);
        EXPECT_EQ(lines.line(0).Code, c.shown);
        if (c.accepted) {
            EXPECT_TRUE(boxes.shown().empty());
            EXPECT_FALSE(w->txtItemCode->isEnabled());
            EXPECT_TRUE(w->txtGrossAmount->isEnabled());
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == static_cast<QWidget*>(w->txtGrossAmount); }, 5000)) << "never: QApplication::focusWidget() == static_cast<QWidget*>(w->txtGrossAmount)";
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.shown()[0].prompt, "Please type HB for Hospital Bill or MD for Professional Fee.");
            EXPECT_EQ(boxes.shown()[0].style & 0x70, int(ui::vbCritical));
        }
    }

    // "MD": the patient's fee picked from the list, read again by mode '2', is the whole line.
    db::StatementLog log;
    ModalDriver windows;
    PickFirstFee(windows);
    ui::ScriptedBoxes boxes;
    w->txtTransCode->setText(QStringLiteral("MD"));
    EXPECT_TRUE(w->txtTransCode_Validate());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(windows.pending(), 0);
    EXPECT_TRUE(log.Texts().contains("Billing..spCash_SearchProfCharges '24001','D002','MD','2', ''"))
        << log.Texts().join("\n").toStdString();
    const entry::PaymentLine fee = lines.line(0);
    EXPECT_EQ(fee.Reference, "24001");
    EXPECT_EQ(fee.Code, "FP");
    EXPECT_EQ(fee.Description, "DR. O'BRIEN, PATRICK");
    EXPECT_EQ(fee.ItemID, "D002");
    EXPECT_EQ(fee.SourceID, "MD");
    EXPECT_EQ(fee.RefNo, "8");
    EXPECT_EQ(fee.DrCr, "P");
    EXPECT_EQ(fee.Amount, Money("5000"));
    EXPECT_EQ(fee.Net, Money("5000"));
    EXPECT_EQ(fee.DiscAmount, rt::Currency());
    EXPECT_EQ(fee.WTaxFlag, "Y");
    EXPECT_EQ(fee.ReservedFlag, "Y");
    EXPECT_EQ(w->txtTransCode->text(), "FP");
    EXPECT_EQ(w->txtAccountCode->text(), "8");
    EXPECT_EQ(w->txtGrossAmount->text(), "5,000.00");
    EXPECT_EQ(w->txtNetAmount->text(), "5,000.00");
    EXPECT_EQ(w->txtParticulars->text(), "DR. O'BRIEN, PATRICK");
    EXPECT_EQ(w->txtItemCode->text(), "D002");
    EXPECT_FALSE(w->txtItemCode->isEnabled());
    EXPECT_TRUE(w->txtWTax->isEnabled());
    EXPECT_EQ(w->LineDrCr, "P");
    EXPECT_EQ(w->txtTotalAmount->text(), "5,000.00");
    // Left again with the "FP" the window wrote: the fee line stays, nothing asked.
    EXPECT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(lines.line(0), fee);
    EXPECT_EQ(windows.Seen().size(), 1);

    // The list cancelled: the code is emptied and stays open, nothing written into the line.
    lines.setLine(0, entry::PaymentLine{});
    lines.setText(0, PaymentField::Reference, QStringLiteral("24001"));
    windows.then([](QDialog& list) { list.reject(); });
    w->txtTransCode->setText(QStringLiteral("MD"));
    EXPECT_FALSE(w->txtTransCode_Validate());
    EXPECT_EQ(w->txtTransCode->text(), "");
    EXPECT_TRUE(w->txtTransCode->isEnabled());
    EXPECT_EQ(lines.line(0).Amount, rt::Currency());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ManualFeesWindowTest, TheCompanyLinesNetIsItsAmountLessDiscountLessWithholdingAndTheBoxesCheckThem) {
    auto w = CompanyPayment();
    auto& lines = w->PaymentLines();
    w->txtTransCode->setText(QStringLiteral("HB"));
    ASSERT_TRUE(w->txtTransCode_Validate());
    w->txtGrossAmount->setText(QStringLiteral("5000"));
    ASSERT_TRUE(w->txtGrossAmount_Validate());

    ui::ScriptedBoxes boxes;
    // The discount: above the amount, negative or no number is refused (focus kept).
    struct Refusal {
        QLineEdit* box;
        const char* typed;
        const char* message;
    };
    const Refusal refusals[] = {
        {w->txtTotalDiscount, "5,000.01", "The discount must not be negative nor greater than the amount of the line."},
        {w->txtTotalDiscount, "-1", "The discount must not be negative nor greater than the amount of the line."},
        {w->txtTotalDiscount, "ABC", "Invalid entry for discount. Please check your entry."},
        {w->txtPercent, "-5", "Invalid entry."},
        {w->txtPercent, "101", "Discount must not be greater than 100 percent."},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.typed);
        boxes.clear();
        r.box->setText(QString::fromLatin1(r.typed));
        const bool left = r.box == w->txtPercent ? w->txtPercent_Validate() : w->ValidateTotalDiscount();
        EXPECT_FALSE(left);
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromLatin1(r.message)});
    }
    // A percent of 10 gives 500.00; a discount typed as 500 is the same.
    boxes.clear();
    w->txtPercent->setText(QStringLiteral("10"));
    EXPECT_TRUE(w->txtPercent_Validate());
    EXPECT_EQ(w->txtTotalDiscount->text(), "500.00");
    w->txtTotalDiscount->setText(QStringLiteral("500"));
    EXPECT_TRUE(w->ValidateTotalDiscount());
    EXPECT_EQ(w->txtTotalDiscount->text(), "500.00");
    EXPECT_EQ(lines.line(0).DiscAmount, Money("500"));
    EXPECT_EQ(w->txtNetAmount->text(), "4,500.00");

    // The withholding tax: at most the amount less the discount; no number or negative refused.
    const struct {
        const char* typed;
        const char* message;
        int icon;
    } taxes[] = {
        {"4,500.01", "Withholding tax must not be greater than Gross Amount!", ui::vbCritical},
        {"-250", "Invalid entry for withholding tax.", ui::vbExclamation},
        {"X", "Invalid entry for withholding tax.", ui::vbExclamation},
    };
    for (const auto& t : taxes) {
        SCOPED_TRACE(t.typed);
        boxes.clear();
        w->txtWTax->setText(QString::fromLatin1(t.typed));
        EXPECT_FALSE(w->txtWTax_Validate());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, t.message);
        EXPECT_EQ(boxes.shown()[0].style & 0x70, t.icon);
    }
    boxes.clear();
    w->txtWTax->setText(QStringLiteral("250"));
    EXPECT_TRUE(w->txtWTax_Validate());
    EXPECT_TRUE(boxes.shown().empty());
    // 5,000.00 - 500.00 - 250.00.
    EXPECT_EQ(lines.line(0).Net, Money("4250"));
    EXPECT_EQ(w->txtNetAmount->text(), "4,250.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "4,250.00");
    // On a doctors' slip the tax is a percent: above 100 is refused before the amount check.
    w->txtChargeSlip->setText(QStringLiteral("MD0001"));
    w->txtWTax->setText(QStringLiteral("150"));
    EXPECT_FALSE(w->txtWTax_Validate());
    EXPECT_EQ(boxes.prompts().last(), "Withholding tax must not be greater than 100!");
}

TEST_F(ManualFeesWindowTest, ADoctorsCodeFillsTheWithholdingTaxAndLeavesTheAmountToTheCashier) {
    db::StatementLog log;
    auto w = Open();
    auto& lines = w->PaymentLines();
    // An X-ray exam first: the look-up keeps its rate of 480.00.
    w->txtChargeSlip->setText(QStringLiteral("S1"));
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText(QStringLiteral("XR"));
    ASSERT_TRUE(w->txtTransCode_Validate());
    w->txtItemCode->setText(QStringLiteral("CXR-PA"));
    ASSERT_TRUE(w->txtItemCode_Validate());
    EXPECT_EQ(w->txtGrossAmount->text(), "480");
    w->cmdNext_Click();

    // The doctors' revenue, then the doctor: the amount stays as the cashier left it (empty),
    // not the exam's rate; the tax is the database's for the doctor.
    w->txtChargeSlip->setText(QStringLiteral("S2"));
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText(QStringLiteral("PF"));
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(w->LineDrCr, "P");
    w->txtItemCode->setText(QStringLiteral("D001"));
    ui::ScriptedBoxes boxes;
    EXPECT_TRUE(w->txtItemCode_Validate());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(w->txtGrossAmount->text(), "");
    EXPECT_EQ(w->txtParticulars->text(), "DR. SANTOS, RICARDO");
    EXPECT_TRUE(log.Texts().contains("Select Billing.dbo.fn_GetWithHoldingTax('D001') as WTax"))
        << log.Texts().join("\n").toStdString();
    EXPECT_EQ(entry::ParseAmount(w->txtWTax->text()), Money("10"));
    EXPECT_TRUE(w->txtWTax->isEnabled());
    EXPECT_FALSE(w->LineWTaxFlag);
    const entry::PaymentLine doctor = lines.line(1);
    EXPECT_EQ(doctor.ItemID, "D001");
    EXPECT_EQ(doctor.WTaxFlag, "N");
    EXPECT_EQ(doctor.ReservedFlag, "N");
    EXPECT_EQ(entry::ParseAmount(doctor.WTaxPercent), Money("10"));
    // The cashier types the fee; off a company payment the tax does not lower the net.
    w->txtGrossAmount->setText(QStringLiteral("1500"));
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    EXPECT_TRUE(w->txtWTax_Validate());
    EXPECT_EQ(w->txtNetAmount->text(), "1,500.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "1,980.00");

    // An unknown doctor: "Invalid Code", and the line keeps the code as typed.
    w->txtItemCode->setText(QStringLiteral("D999"));
    EXPECT_FALSE(w->txtItemCode_Validate());
    EXPECT_EQ(boxes.prompts(), QStringList{"Invalid Code"});
    EXPECT_EQ(lines.line(1).ItemID, "D999");
}

TEST_F(ManualFeesWindowTest, SocialServiceRatesApplyToEverySlipLineAndAPercentToATypedOne) {
    // The employees' class with social-service rates of 0.5 for procedures, 0.25 for supplies.
    session::Current().Db.Execute(QStringLiteral("insert into billing..tbMSSClassification (Type, Procedures2, "
                                                 "Supplies2) values ('ED-EMPLOYEE DISCOUNT', 0.5, 0.25)"));
    auto w = Open();
    auto& lines = w->PaymentLines();
    const int classA = w->cboClass->findText(QStringLiteral("ED-EMPLOYEE DISCOUNT"));
    ASSERT_GT(classA, 0);
    // A laboratory slip line: a procedure of 500.00 (no stock location) and a supply of 300.00;
    // the rates as stored: 250.00 + 75.00.
    entry::PaymentLine slip;
    slip.SlipMark = QStringLiteral("*");
    slip.Reference = QStringLiteral("LB0000009");
    slip.Amount = Money("1000");
    lines.setLine(0, slip);
    entry::ItemLine procedure;
    procedure.SlipReference = slip.Reference;
    procedure.DeptCode = QStringLiteral("LB");
    procedure.ItemCode = QStringLiteral("CBC");
    procedure.GrossAmount = Money("500");
    procedure.QFSProc = QStringLiteral("Y");
    entry::ItemLine supply = procedure;
    supply.ItemCode = QStringLiteral("SYR");
    supply.GrossAmount = Money("300");
    supply.QFSProc.clear();
    entry::ItemLine doctor = procedure;
    doctor.DeptCode = QStringLiteral("MD");
    doctor.ItemCode = QStringLiteral("D001");
    doctor.GrossAmount = Money("200");
    w->ItemLines().setLine(0, procedure);
    w->ItemLines().appendLine(supply);
    w->ItemLines().appendLine(doctor);
    ui::ScriptedBoxes boxes;
    w->cboClass->setCurrentIndex(classA);
    EXPECT_EQ(w->txtTotalDiscount->text(), "325.00");
    EXPECT_EQ(lines.line(0).DiscAmount, Money("325"));
    EXPECT_EQ(lines.line(0).DiscCode, "ED");
    EXPECT_EQ(lines.line(0).MSS, "ED-EMPLOYEE DISCOUNT");
    EXPECT_EQ(w->ItemLines().line(2).ItemDiscount, rt::Currency());
    EXPECT_EQ(w->txtNetAmount->text(), "675.00");

    // A typed line under the same class: its whole percent of the amount (12.5 is 12).
    w->cmdNext_Click();
    w->txtChargeSlip->setText(QStringLiteral("S1"));
    w->txtGrossAmount->setEnabled(true);
    w->txtGrossAmount->setText(QStringLiteral("1000"));
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    w->txtPercent->setText(QStringLiteral("12.5"));
    ASSERT_TRUE(w->txtPercent_Validate());
    EXPECT_EQ(w->txtTotalDiscount->text(), "120.00");
    w->cboClass->setCurrentIndex(classA);
    EXPECT_EQ(w->txtTotalDiscount->text(), "120.00");
    EXPECT_EQ(lines.line(1).Net, Money("880"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(" | ").toStdString();
}

TEST_F(ManualFeesWindowTest, APharmacySlipsItemsTakeTheirAssessmentsDiscountByTheLinesReference) {
    // The pharmacy assessment's own discounts of two items.
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashAssessment (RefNum, TransDate, IDNum, PatientName, RevenueID, ItemID, Amount, "
        "Discount, RecordStatus) values ('PH0000031', getdate(), 'CASH', 'REYES, ANA', 'PH', 'AMOX500', 1000, 150, ''), "
        "('PH0000031', getdate(), 'CASH', 'REYES, ANA', 'PH', 'PARA', 200, 12.5, '')"));
    auto w = Open();
    auto& lines = w->PaymentLines();
    entry::PaymentLine slip;
    slip.SlipMark = QStringLiteral("*");
    slip.Reference = QStringLiteral("PH0000031");
    slip.Amount = Money("1200");
    lines.setLine(0, slip);
    entry::ItemLine amox;
    amox.SlipReference = slip.Reference;
    amox.DeptCode = QStringLiteral("PH");
    amox.ItemCode = QStringLiteral("AMOX500");
    amox.GrossAmount = Money("1000");
    entry::ItemLine para = amox;
    para.ItemCode = QStringLiteral("PARA");
    para.GrossAmount = Money("200");
    w->ItemLines().setLine(0, amox);
    w->ItemLines().appendLine(para);
    // The slip box holds another slip: the items are still read by the line's reference.
    w->txtChargeSlip->setText(QStringLiteral("LB0000002"));
    lines.setText(0, PaymentField::Reference, QStringLiteral("PH0000031"));
    db::StatementLog log;
    w->txtPercent->setText(QStringLiteral("5"));
    ASSERT_TRUE(w->txtPercent_Validate());
    EXPECT_EQ(w->txtTotalDiscount->text(), "162.50");
    EXPECT_TRUE(log.Texts().contains(
        "Select Discount from billing..tbcashassessment where refnum = 'PH0000031' and ItemID = 'AMOX500'"))
        << log.Texts().join("\n").toStdString();
    EXPECT_EQ(w->txtNetAmount->text(), "1,037.50");
}

TEST_F(ManualFeesWindowTest, ARedemptionPreparesTheRedeemedPointsLineAndKeepsEachCardWhereItBelongs) {
    session::Current().site.isLoyaltyCard = true;
    db::StatementLog log;
    auto w = Open();
    auto& lines = w->PaymentLines();
    // A typed X-ray line: the revenue earns the patient's points, so its base is its net.
    w->txtChargeSlip->setText(QStringLiteral("S1"));
    w->txtTransCode->setEnabled(true);
    w->txtGrossAmount->setEnabled(true);
    w->txtGrossAmount->setText(QStringLiteral("2,000.00"));
    w->txtTransCode->setText(QStringLiteral("XR"));
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_TRUE(log.Texts().contains(
        "select dbo.fn_RevenueForLoyaltyPoints('XR') as WithLoyalty from PATIENT_DATA..tbHospitalInfo"));
    EXPECT_EQ(lines.line(0).ShareFlag, "Y");
    w->txtPercent->setText(QStringLiteral("10"));
    ASSERT_TRUE(w->txtPercent_Validate());
    EXPECT_EQ(lines.line(0).HospitalShare, Money("1800"));  // the patient's base: 2,000.00 - 200.00
    EXPECT_EQ(lines.line(0).DoctorShareTax, rt::Currency());  // typed lines earn no doctors' points
    // A revenue without the flag earns nothing.
    w->cmdNext_Click();
    w->txtChargeSlip->setText(QStringLiteral("S2"));
    w->txtTransCode->setEnabled(true);
    w->txtGrossAmount->setEnabled(true);
    w->txtGrossAmount->setText(QStringLiteral("300"));
    w->txtTransCode->setText(QStringLiteral("MC"));
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(lines.line(1).ShareFlag, "N");
    EXPECT_EQ(lines.line(1).HospitalShare, rt::Currency());
    w->cmdNext_Click();

    // "VR": the dialog gets the patient's base as the limit, nothing used yet and no card.
    ModalDriver windows;
    windows.On(QStringLiteral("frmLoyaltyCardRedeem"), [](QWidget* dialog) {
        auto& d = static_cast<frmLoyaltyCardRedeem&>(*dialog);
        EXPECT_EQ(d.ChargeSlip, Money("1800"));
        EXPECT_EQ(d.UsedPoints, rt::Currency());
        EXPECT_EQ(d.CardNo, "");
        // The demo patient 000101's card holds 2,000.00 points.
        d.chkWithCard->setChecked(true);
        d.txtCardNo->setText(QStringLiteral("000101"));
        EXPECT_TRUE(ui::FocusGuard::install(&d)->allowLeave(d.txtCardNo, d.txtAmount));
        EXPECT_EQ(d.txtAmount->text(), "1800");  // the limit, whole
        d.txtAmount->setText(QStringLiteral("1,234.40"));
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    // Typed in the slip field and left with Enter; the first line's discount does not stand in
    // the way on the manual receipt.
    w->txtChargeSlip->setEnabled(true);
    w->txtChargeSlip->setFocus();
    QTest::keyClicks(w->txtChargeSlip, "vr");
    QTest::keyClick(w->txtChargeSlip, Qt::Key_Return);
    EXPECT_EQ(windows.Seen(), QStringList{"frmLoyaltyCardRedeem"});
    EXPECT_EQ(w->LoyaltyCardNo, "000101");
    EXPECT_EQ(w->txtTransCode->text(), "VR");
    EXPECT_EQ(w->txtGrossAmount->text(), "-1234.4");
    EXPECT_EQ(w->txtParticulars->text(), "REDEEMED POINTS (VR): 1,234.40");
    EXPECT_TRUE(w->txtGrossAmount->isReadOnly());
    EXPECT_TRUE(w->txtTotalDiscount->isReadOnly());
    // The focus went on from the slip field by the cashier's Enter.
    QCoreApplication::processEvents();
    EXPECT_NE(w->focusWidget(), static_cast<QWidget*>(w->txtChargeSlip));
    entry::PaymentLine redeemed = lines.line(2);
    EXPECT_EQ(redeemed.Reference, "VR");
    EXPECT_EQ(redeemed.Code, "VR");
    EXPECT_EQ(redeemed.Amount, Money("-1234.40"));
    EXPECT_EQ(redeemed.RedeemCardNo, "");  // the patient's card is the receipt's
    // The locked amount is the points' own: leaving it checks nothing.
    EXPECT_TRUE(w->txtGrossAmount_Validate());
    // The line entry cleared: the next line types its amount and discount again.
    w->cmdNext_Click();
    EXPECT_FALSE(w->txtGrossAmount->isReadOnly());
    EXPECT_FALSE(w->txtTotalDiscount->isReadOnly());

    // A second "VR" on the same receipt counts the points of the first; refused, it changes
    // neither card and leaves no line.
    windows.On(QStringLiteral("frmLoyaltyCardRedeem"), [](QWidget* dialog) {
        auto& d = static_cast<frmLoyaltyCardRedeem&>(*dialog);
        EXPECT_EQ(d.UsedPoints, Money("1234.40"));
        EXPECT_EQ(d.CardNo, "000101");
        QTest::mouseClick(d.cmdReject, Qt::LeftButton);
    });
    w->txtChargeSlip->setText(QStringLiteral("VR"));
    EXPECT_FALSE(w->EnterRedemptionLine(QStringLiteral("VR")));
    EXPECT_EQ(w->LoyaltyCardNo, "000101");
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(lines.line(3).Amount, rt::Currency());

    // "DL": the doctor's account goes on its own line; the receipt keeps the patient's card.
    lines.setText(0, PaymentField::DoctorShareTax, QStringLiteral("600"));
    windows.On(QStringLiteral("frmLoyaltyCardRedeem"), [](QWidget* dialog) {
        auto& d = static_cast<frmLoyaltyCardRedeem&>(*dialog);
        EXPECT_EQ(d.ChargeSlip, Money("600"));
        EXPECT_EQ(d.CardNo, "");
        d.chkWithCard->setChecked(true);
        d.txtCardNo->setText(QStringLiteral("D001"));
        EXPECT_TRUE(ui::FocusGuard::install(&d)->allowLeave(d.txtCardNo, d.txtAmount));
        d.txtAmount->setText(QStringLiteral("500"));
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    w->txtChargeSlip->setText(QStringLiteral("DL"));
    EXPECT_TRUE(w->EnterRedemptionLine(QStringLiteral("DL")));
    EXPECT_EQ(w->LoyaltyCardNo, "000101");
    EXPECT_EQ(lines.line(3).RedeemCardNo, "D001");
    EXPECT_EQ(lines.line(3).Amount, Money("-500"));
    EXPECT_EQ(w->txtParticulars->text(), "REDEEMED POINTS (DL): 500.00");
    // With DROVANEL_MANUAL_SAVE_PICTURES naming a folder, the window with its redemption lines.
    const QString pictures = qEnvironmentVariable("DROVANEL_MANUAL_SAVE_PICTURES");
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        QCoreApplication::processEvents();
        w->grab().save(pictures + QStringLiteral("/manual-redemption-lines.png"));
    }

    // The receipt abandoned: the next receipt starts without the card.
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    w->cmdReset_Click();
    EXPECT_EQ(w->LoyaltyCardNo, "");
    EXPECT_FALSE(w->txtGrossAmount->isReadOnly());
}

}  // namespace
