// Company payments through the temporary-receipt window on the demo hospital: the paying company
// from the company list, each line's patient by admission number or by last name, the account
// check and the bill, the hospital-bill and doctors'-fee lines, and the save: each line's rows
// with its own patient's room and hospital number, the printed receipt (its PDF read back) and
// the day's reports. Also the slip entry's patient search on its own, and the hospital bill of a
// lump sum.
//
// With DROVANEL_PR_SAVE_PICTURES naming a folder, the window with the company's lines and the
// printed receipt are left there as pictures.

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/common/slips/SlipController.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/db/StatementLog.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class PrCompanyTest : public entrytest::PrWindowTest {
protected:
    void SetUp() override {
        entrytest::PrWindowTest::SetUp();
        demo_.BindSearchComponents();
        auto& s = session::Current();
        SetDemoPrSession(s);
        SetDemoCashierShift(s);
        SetDemoHospital(s);
        s.share2 = 0;
        entry::FeeLines().clear();
    }

    std::unique_ptr<frmTemporaryReceipt> Open(const QString& paymentCode) {
        auto w = entrytest::OpenWindow<frmTemporaryReceipt>();
        Choose(*w, paymentCode);
        return w;
    }

    // The ID number or the account number typed and left: its look-up runs as the field's check.
    static bool Leave(frmTemporaryReceipt& w, QLineEdit* field, const QString& text) {
        field->setEnabled(true);
        field->setFocus();
        field->setText(text);
        ui::FocusGuard* guard = ui::FocusGuard::install(&w);
        if (!guard->allowLeave(field, w.txtChargeSlip)) return false;
        // Left: the focus goes nowhere in particular, so no later move checks the field again.
        guard->setEnabled(false);
        field->clearFocus();
        guard->setEnabled(true);
        return true;
    }

    // The hospital-bill code typed on the line, then its amount and discount.
    static void EnterBill(frmTemporaryReceipt& w, const char* amount, const char* discount) {
        w.txtTransCode->setText(QStringLiteral("HB"));
        ASSERT_TRUE(w.txtTransCode_Validate());
        w.txtGrossAmount->setText(QString::fromLatin1(amount));
        ASSERT_TRUE(w.txtGrossAmount_Validate());
        w.txtTotalDiscount->setText(QString::fromLatin1(discount));
        ASSERT_TRUE(w.ValidateTotalDiscount());
    }

    // The first row of the search window opened is picked.
    static void PickFirstRow(ModalDriver& driver) {
        driver.then([](QDialog& d) {
            QLineEdit* box = d.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
            ASSERT_TRUE(box);
            QTest::keyClick(box, Qt::Key_Return);
        });
    }

    QString ReadPdf(QDialog& dialog, const QString& name) {
        auto* viewer = qobject_cast<frmReportViewervbModal*>(&dialog);
        if (!viewer) {
            ADD_FAILURE() << "not the receipt viewer";
            return {};
        }
        const QString pdf = dir_.path() + u'/' + name + QStringLiteral(".pdf");
        viewer->Document()->ExportTo(pdf, 0);
        const QString pictures = qEnvironmentVariable("DROVANEL_PR_SAVE_PICTURES");
        if (!pictures.isEmpty()) {
            QDir().mkpath(pictures);
            viewer->resize(900, 700);
            QCoreApplication::processEvents();
            viewer->grab().save(pictures + u'/' + name + QStringLiteral("-viewer.png"));
        }
        return PdfText(pdf).simplified();
    }

    QString Render(const ReportRequest& q, const ReportInputs& in) {
        OpenReport(q.Database, reportcommands::ReportPath(in, q.File), q.Values);
        for (const auto& sub : q.Subreports) SetSubreportParams(sub.Name, sub.Values);
        const QString pdf = dir_.filePath(QStringLiteral("report.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf).simplified();
    }

    static QString Column(const QString& sql) {
        QStringList out;
        for (db::Recordset rs = session::Current().Db.Execute(sql); !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).Text();
        return out.join(QLatin1Char(','));
    }
};

}  // namespace

TEST_F(PrCompanyTest, ACompanyPaysTwoPatientsBillsAndAFeeEachLineUnderItsOwnPatient) {
    auto w = Open(QStringLiteral("COMPANY PAYMENT"));
    ui::ScriptedBoxes boxes;
    ModalDriver driver;

    // The company, by its code: class "Q", so the hospital bill's code is "PB"; the slip field
    // waits for a patient.
    ASSERT_TRUE(Leave(*w, w->txtIDNum, QStringLiteral("C001")));
    EXPECT_EQ(w->txtPatientName->text(), "MEDILINK HEALTH PLAN INC.");
    EXPECT_EQ(w->CompanyClass, "Q");
    EXPECT_EQ(w->txtTransCode->text(), "PB");
    EXPECT_EQ(w->txtChargeSlip->text(), "");

    // The first patient by admission number: no question, the company's own account, the
    // particulars with the admission date, the bill; the line's code typed as "HB".
    {
        db::StatementLog log;
        ASSERT_TRUE(TypeSlip(*w, QStringLiteral("24001")));
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_TRUE(log.Texts().contains("Billing..spCash_GetOtherInfo '24001'"));
    }
    EXPECT_EQ(w->txtChargeSlip->text(), "24001");
    EXPECT_TRUE(w->txtParticulars->text().startsWith("DELA CRUZ, JUAN (")) << w->txtParticulars->text().toStdString();
    EXPECT_FALSE(w->txtParticulars->text().contains(" - "));
    EXPECT_FALSE(w->txtTotalHospbill->text().isEmpty());
    EXPECT_TRUE(w->txtTransCode->isEnabled());
    EXPECT_TRUE(w->txtTotalDiscount->isEnabled());
    EXPECT_FALSE(w->txtPatientName->isEnabled());
    EnterBill(*w, "1,000.00", "50");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "24001");
    EXPECT_EQ(w->PaymentLines().line(0).Code, "CP");
    EXPECT_EQ(w->PaymentLines().line(0).Net, rt::Currency::FromCents(95000));
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    ASSERT_EQ(w->CurrentRow, 1);

    // The second by last name: the question, the in-patients listed and the first picked; its
    // account is not the company's and is taken all the same. Discharged: both dates.
    boxes.answer(ui::vbYes);  // Search Inpatient?
    boxes.answer(ui::vbYes);  // the account differs
    PickFirstRow(driver);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("MENDOZA")));
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(boxes.prompts()[0], "Search Inpatient?");
    EXPECT_TRUE(boxes.prompts()[1].startsWith("Patient account is different from company payment."));
    EXPECT_EQ(driver.opened(), std::vector<QString>{QStringLiteral("In-Patients")});
    EXPECT_EQ(w->txtChargeSlip->text(), "24002");
    EXPECT_TRUE(w->txtParticulars->text().startsWith("MENDOZA, CARLOS (")) << w->txtParticulars->text().toStdString();
    EXPECT_TRUE(w->txtParticulars->text().contains(" - "));
    EnterBill(*w, "600", "");
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    ASSERT_EQ(w->CurrentRow, 2);

    // The first patient's doctor's fee through the company: "MD" as the code, the fee dialog
    // accepted (Dr. Santos's 4,000.00 less 1,000.00 credited: 3,000.00; 950.00 + 600.00 +
    // 3,000.00 = 4,550.00). The last patient looked up is now the first again.
    boxes.clear();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("24001")));
    driver.On(QStringLiteral("frmPF"), [](QWidget* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdAccept")), Qt::LeftButton);
    });
    w->txtTransCode->setText(QStringLiteral("MD"));
    EXPECT_FALSE(w->txtTransCode_Validate());  // the focus stays, the fee lines are written
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    const entry::PaymentLine fee = w->PaymentLines().line(2);
    EXPECT_EQ(fee.Reference, "24001");
    EXPECT_EQ(fee.Code, "FP");
    EXPECT_EQ(fee.ItemID, "D001");
    EXPECT_EQ(fee.Amount, rt::Currency::FromCents(300000));
    EXPECT_EQ(w->txtTotalAmount->text(), "4,550.00");

    const QString pictures = qEnvironmentVariable("DROVANEL_PR_SAVE_PICTURES");
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        w->grab().save(pictures + QStringLiteral("/pr-company-window.png"));
    }

    // Paid by check, saved and printed.
    w->txtCheckAmount->setText(QStringLiteral("4,550.00"));
    w->txtCheckNum->setText(QStringLiteral("CHK3550"));
    w->txtDraweeBank->setText(QStringLiteral("METRO BANK"));
    w->ShowFigures();
    QString text;
    driver.then([&](QDialog& d) { text = ReadPdf(d, QStringLiteral("pr-company")); });
    db::StatementLog log;
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->LastSavedNumber, "PR0000001A");

    // Each line's rows under its own patient's room and hospital number, though the last
    // patient looked up was 24001: the first the discount rows, the payment and the receivable
    // of the net; the fee's rows of type "P".
    QStringList rows;
    for (const QString& t : log.Texts())
        if (t.startsWith(QLatin1String("billing..spCash_SavePayment_Discount"))) rows << t;
    ASSERT_EQ(rows.size(), 8) << rows.join('\n').toStdString();
    EXPECT_EQ(Column(QStringLiteral(
                  "select IDNum + ':' + isnull(EntryType, '') + ':' + RoomID + ':' + Hospnum + ':' + DrCr + ':' + "
                  "Code + ':' + cast(Amount as text) from billing..tbCashPaymentDiscount where RefNum = 'PR0000001A' "
                  "order by PaymentDiscountID")),
              "24001::301:CASH:C::-50.0,24001:DS:301:000101:C::50.0,24001::301:CASH:C:CP:1000.0,"
              "24001:AR:301:000101:C:CP:950.0,24002::205:CASH:C:CP:600.0,24002:AR:205:000107:C:CP:600.0,"
              "24001::301:CASH:P:FP:3000.0,24001:AR:301:000101:P:FP:3000.0");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashPaymentDiscount where RefNum = "
                                    "'PR0000001A' and Hospnum = 'CASH'")),
              "4550");
    EXPECT_EQ(Column(QStringLiteral("select Description from billing..tbCashChargeSlips where RefNum = 'PR0000001A' "
                                    "order by LineID")),
              "24001;,24001;24002;,24001;24002;24001;");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as text) + ':' + PrintType from billing..tbCashORMaster "
                                    "where RefNum = 'PR0000001A'")),
              "4550.0:V");

    // The printed receipt: each line under its patient at its net, no room.
    for (const char* expected : {"PR0000001A", "MEDILINK HEALTH PLAN INC.", "24001", "950.00", "24002", "600.00",
                                 "3,000.00", "4,550.00", "Four Thousand Five Hundred Fifty Pesos Only"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("301"))) << text.toStdString();

    // The day's reports list it at the amount its rows add up to.
    ReportInputs in;
    in.site.SiteCode = QStringLiteral("DEMO");
    in.HospitalName = session::Current().HospitalName;
    in.HospitalAddress = session::Current().HospitalAddress;
    in.ReportFolder = session::Current().ReportFolder;
    in.CollectorID = QStringLiteral("1001");
    in.EmployeeName = QStringLiteral("Maria S. Dela Cruz");
    in.Connection = session::Current().Db;
    const QDate day(2026, 12, 12);
    const reportcommands::Period dates =
        frmSelectPeriod::Compute(frmSelectPeriod::Kind::DateRange, day, day, 0, {});
    reportcommands::ReportDate reportDate;
    reportDate.SelectedDate = reportDate.EndDate = QStringLiteral("12/12/2026");
    reportcommands::DateShift dateShift;
    dateShift.SelectedDate = dateShift.EndDate = QStringLiteral("12/12/2026");
    const QString outstanding = Render(*reportcommands::PeriodCommand("mnuReportOutstandingTR", dates, in), in);
    for (const char* expected : {"OUTSTANDING TEMPORARY RECEIPTS", "PR0000001A", "4,550.00"})
        EXPECT_TRUE(outstanding.contains(QLatin1String(expected))) << expected << "\n" << outstanding.toStdString();
    const QString payments = Render(*reportcommands::ReportDateCommand("mnuListOfPayments", reportDate, in), in);
    for (const char* expected : {"LIST OF PAYMENTS", "PR0000001A", "4,550.00"})
        EXPECT_TRUE(payments.contains(QLatin1String(expected))) << expected << "\n" << payments.toStdString();
    const QString daily = Render(*reportcommands::DailyCollection("mnuDailyCollectionAll", dateShift, in), in);
    EXPECT_TRUE(daily.contains(QStringLiteral("4,550.00"))) << daily.toStdString();
}

TEST_F(PrCompanyTest, AClassOnACompanyLineGivesItsDiscountAndGoesWithItsRows) {
    auto w = Open(QStringLiteral("COMPANY PAYMENT"));
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    ASSERT_TRUE(Leave(*w, w->txtIDNum, QStringLiteral("C001")));
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("24001")));
    EnterBill(*w, "1,000.00", "");
    // The class chosen with a percent of 20: the typed line's 20 %, the class on the line.
    w->txtPercent->setText(QStringLiteral("20"));
    ASSERT_TRUE(w->txtPercent_Validate());
    w->cboClass->setCurrentIndex(w->cboClass->findText(QStringLiteral("SD-SENIOR CITIZEN DISCOUNT")));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    const entry::PaymentLine line = w->PaymentLines().line(0);
    EXPECT_EQ(line.DiscCode, "SD");
    EXPECT_EQ(line.DiscAmount, rt::Currency::FromCents(20000));
    EXPECT_EQ(w->txtTotalAmount->text(), "800.00");

    w->txtCheckAmount->setText(QStringLiteral("800.00"));
    w->txtCheckNum->setText(QStringLiteral("CHK800"));
    w->ShowFigures();
    driver.then([](QDialog& d) { d.reject(); });  // the printed receipt is not looked at here
    db::StatementLog log;
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    QStringList rows;
    for (const QString& t : log.Texts())
        if (t.startsWith(QLatin1String("billing..spCash_SavePayment_Discount"))) rows << t;
    ASSERT_EQ(rows.size(), 4) << rows.join('\n').toStdString();
    // The discount rows carry the class as their code; the payment and receivable rows carry it
    // beside their "CP".
    EXPECT_TRUE(rows[0].contains("'-200', '1001', 'C', 'CHK800', '', 'CASH', '', '12/12/2026', 'CASH', 'SD', '', 'O'"))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains("'200', '1001', 'C', 'CHK800', 'DS', '000101', '', '12/12/2026', '24001', 'SD'"))
        << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains("'CASH', 'CP', '', 'O', 'PR0000001A', '', '',  1.00, 'SD', 0.00, 'V'"))
        << rows[2].toStdString();
    EXPECT_TRUE(rows[3].contains("'800', '1001', 'C', 'CHK800', 'AR', '000101'")) << rows[3].toStdString();
    EXPECT_TRUE(rows[3].contains("'24001', 'CP', '', 'I', 'PR0000001A', '', '',  1.00, 'SD', 0.00, 'V'"))
        << rows[3].toStdString();
}

TEST_F(PrCompanyTest, ThePatientSearchAsksOnlyForANameAndARefusedAccountEmptiesTheLine) {
    auto w = Open(QStringLiteral("COMPANY PAYMENT"));
    ModalDriver driver;  // a list opened is cancelled
    ASSERT_TRUE(Leave(*w, w->txtIDNum, QStringLiteral("C001")));

    // An out-patient's number: no question; its account is not the company's, and not taken:
    // the slip and the particulars are emptied, the entry refused.
    {
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbNo);
        EXPECT_FALSE(TypeSlip(*w, QStringLiteral("000103B")));
        ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join('|').toStdString();
        EXPECT_TRUE(boxes.prompts()[0].startsWith("Patient account is different from company payment."));
        EXPECT_EQ(w->txtChargeSlip->text(), "");
        EXPECT_EQ(w->txtParticulars->text(), "");
    }
    // A name: the question; none picked from the list and the text no admission: refused.
    {
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbNo);
        EXPECT_FALSE(TypeSlip(*w, QStringLiteral("NOBODY")));
        EXPECT_EQ(boxes.prompts(), QStringList{"Search Inpatient?"});
        EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo);
        EXPECT_EQ(driver.opened(), std::vector<QString>{QStringLiteral("Out-Patients")});
        EXPECT_EQ(w->txtChargeSlip->text(), "");
    }
}

TEST_F(PrCompanyTest, TheCompanyAndTheAccountAreFoundByNameAndNothingPickedKeepsTheFocus) {
    auto w = Open(QStringLiteral("COMPANY PAYMENT"));
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    // The company by its name: the list opened, the first picked; class "C" gives "CP".
    PickFirstRow(driver);
    ASSERT_TRUE(Leave(*w, w->txtIDNum, QStringLiteral("BATANGAS RURAL")));
    EXPECT_EQ(driver.opened(), std::vector<QString>{QStringLiteral("Companies")});
    EXPECT_EQ(w->txtIDNum->text(), "C002");
    EXPECT_EQ(w->txtPatientName->text(), "BATANGAS RURAL BANK");
    EXPECT_EQ(w->CompanyClass, "C");
    EXPECT_EQ(w->txtTransCode->text(), "CP");

    // The account number by a company's name: its code and name, and the bill on that account:
    // admission 24001's lines charged to C001, room 4,500.00 + blood count 850.50 + ceftriaxone
    // 2,350.75 = 7,701.25, and Dr. Santos's fee 4,000.00 less the 1,000.00 paid on it: 10,701.25.
    PickFirstRow(driver);
    w->txtIDNum->setText(QStringLiteral("24001"));
    ASSERT_TRUE(Leave(*w, w->txtAccountNum, QStringLiteral("MEDILINK")));
    EXPECT_EQ(w->txtAccountNum->text(), "C001");
    EXPECT_EQ(w->txtAccountName->text(), "MEDILINK HEALTH PLAN INC.");
    EXPECT_EQ(w->txtTotalHospbill->text(), "10,701.25");

    // Nothing picked: false, and the company's class is forgotten.
    EXPECT_FALSE(Leave(*w, w->txtIDNum, QStringLiteral("NO SUCH COMPANY")));
    EXPECT_EQ(w->CompanyClass, "");
    EXPECT_FALSE(Leave(*w, w->txtAccountNum, QStringLiteral("NO SUCH COMPANY")));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
}

TEST_F(PrCompanyTest, AHospitalBillOnALumpSumTakesItsCodeFromTheCompanysClass) {
    struct Case {
        const char* companyClass;
        const char* code;
    } const cases[] = {{"Q", "PB"}, {"A", "CP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.companyClass);
        session::Current().Db.Execute(QStringLiteral("update build_file..tbCoCompany set Class = '%1' where "
                                                     "AccountNum = 'C001'")
                                          .arg(QLatin1String(c.companyClass)));
        auto w = Open(QStringLiteral("LUMP SUM (COMPANY)"));
        ui::ScriptedBoxes boxes;
        ASSERT_TRUE(Leave(*w, w->txtIDNum, QStringLiteral("C001")));
        EXPECT_EQ(w->txtChargeSlip->text(), "C001");  // a lump sum's slip is the company
        ASSERT_TRUE(TypeSlip(*w, QStringLiteral("HB2026")));
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(w->txtTransCode->text(), QLatin1String(c.code));
        EXPECT_FALSE(w->txtTransCode->isEnabled());
        EXPECT_EQ(w->txtAccountCode->text(), "2");
        EXPECT_EQ(w->txtParticulars->text(), "HOSPITAL BILL ");
        EXPECT_TRUE(w->txtGrossAmount->isEnabled());
        EXPECT_EQ(w->PaymentLines().line(0).Reference, "HB2026");
        EXPECT_EQ(w->PaymentLines().line(0).Code, QLatin1String(c.code));
    }
}

TEST(CompanyPatientSearch, TheSlipTextsFormSaysWhichPatientsAndAnEmptyBillShowsNothing) {
    EXPECT_EQ(entry::CompanyPatientSearchKind(QStringLiteral("24001")), "I");
    EXPECT_EQ(entry::CompanyPatientSearchKind(QStringLiteral("12345B")), "O");
    EXPECT_EQ(entry::CompanyPatientSearchKind(QStringLiteral("B12345")), "");
    EXPECT_EQ(entry::CompanyPatientSearchKind(QStringLiteral("DELA CRUZ")), "");
    EXPECT_EQ(entry::CompanyPatientSearchKind(QStringLiteral("12345C")), "");
    EXPECT_EQ(entry::HospitalBillDisplay(QString()), "");
    EXPECT_EQ(entry::HospitalBillDisplay(QStringLiteral("  ")), "");
    EXPECT_EQ(entry::HospitalBillDisplay(QStringLiteral("9701.25")), "9,701.25");
    EXPECT_EQ(entry::HospitalBillDisplay(QStringLiteral("0")), "0.00");
}
