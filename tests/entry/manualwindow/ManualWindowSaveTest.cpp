// The manual window's Save on the demo database: two manual receipts in a row, the first a
// typed line paying the temporary receipts PR0000101 and PR0000102 (posted to it, and the day's
// report counting their money once), each printed (the PDF read back) and the window ready for
// the next; at site AZU the receipt prints on its manual document; a save the database refuses
// leaves the entry on the screen and nothing written.
//
// With DROVANEL_MANUAL_SAVE_PICTURES naming a folder, the window before the save and the
// printed receipt's PDF are left there.

#include "ManualPrintedSaveFixture.h"
#include "../CountedBoxes.h"
#include "../ReceiptWindowTest.h"
#include "DayCollections.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/manual/frmManualOREntry.h"
#include "platform/db/StatementLog.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/PrintSettings.h"
#include "platform/report/ReportDocument.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/MsgBox.h"
#include "entry/common/save/ReceiptInvariants.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "support/Desktop.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

namespace {

// The revenue listing: the code typed is the revenue chosen.
class RevenueList : public suite::PatientSearch {
public:
    bool SearchListing(int list, QString& criteria) override {
        if (list != ListRevenues || criteria.isEmpty()) return false;
        Revenue.RevenueID = criteria;
        Revenue.Revenue = criteria == QLatin1String("MR") ? QStringLiteral("MEDICAL RECORDS") : QStringLiteral("REFUND");
        Revenue.AccountCode = criteria == QLatin1String("RF") ? QStringLiteral("C") : QString();
        Revenue.GroupCode = QStringLiteral("O");
        return true;
    }
};

using entrytest::Amounts;
using entrytest::LineWith;

class ManualWindowSave : public entrytest::WindowTest<frmManualOREntry, ManualPrintedSaveTest> {
protected:
    void SetUp() override {
        ManualPrintedSaveTest::SetUp();
        session::Session& s = session::Current();
        s.PatientLookup = std::make_shared<RevenueList>();
        // The temporary receipts were taken on the same day.
        s.Db.Execute(QStringLiteral("update billing..tbCashORMaster set TransDate = '2026-12-12 07:30:00', "
                                    "CutOffDate = '2026-12-12' where RefNum in ('PR0000101', 'PR0000102')"));
    }

    // A typed line: its slip reference, its revenue through the transaction code, its amount.
    static void TypeLine(frmManualOREntry& w, const QString& reference, const QString& code, const QString& amount) {
        w.txtChargeSlip->setText(reference);
        w.txtGrossAmount->setText(amount);
        w.txtTransCode->setEnabled(true);
        w.txtTransCode->setText(code);
        ASSERT_TRUE(w.txtTransCode_Validate());
    }
    static void Pay(frmManualOREntry& w, const QString& cash, const QString& tendered) {
        w.txtCashAmount->setText(cash);
        ASSERT_TRUE(w.txtCashAmount_Validate());
        w.txtCashTendered->setText(tendered);
    }

    QStringList PrintedFiles() const {
        QStringList files = QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
        for (QString& f : files) f = printFolder_ + u'/' + f;
        return files;
    }

    QString DayReport() { return entrytest::DayCollections(dir_, QStringLiteral("day.pdf")); }
};

// The manual series at its end, OR99999999M, said once and the next series (letter N) taken:
// OR00001N (entrytest::ExpectSeriesEndSaidOnceThenTheNext).
TEST_F(ManualWindowSave, TheSeriesEndIsSaidOnceAndTheNextSeriesIsTaken) {
    entrytest::ExpectSeriesEndSaidOnceThenTheNext(
        {&session::Session::NextManualORNumber, &session::Session::ManualORSuffix, "OR99999999M", "N", "OR00001N"},
        [this] { return Open(); });
}

// No line yet, temporary receipts typed by keys in "TR #": 104 finds PR0000104, posted, and the
// message names it so (it said "PR104 is already posted."); the focus stays. 101 (500.00) would
// pay more than the charges (none yet): refused at its add, the focus stays, nothing listed.
// Enter on the emptied box ends the list: Cash Amount proposes 0.00, Cash Tendered stays empty
// (no receipt applied tenders nothing), and Enter goes on.
TEST_F(ManualWindowSave, TemporaryReceiptsAboveTheChargesAreRefusedAtTheirAdd) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto focusOn = [](QWidget* box) { return QTest::qWaitFor([box] { return QApplication::focusWidget() == box; }); };
    w->txtSearch->setFocus();
    ASSERT_TRUE(focusOn(w->txtSearch));
    QTest::keyClicks(w->txtSearch, QStringLiteral("104"));
    QTest::keyClick(w->txtSearch, Qt::Key_Return);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("PR0000104 is already posted.")});
    EXPECT_TRUE(focusOn(w->txtSearch));
    EXPECT_EQ(w->grdTR->rowCount(), 0);

    boxes.clear();
    w->txtSearch->selectAll();
    QTest::keyClicks(w->txtSearch, QStringLiteral("101"));
    QTest::keyClick(w->txtSearch, Qt::Key_Return);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The temporary receipts applied would come to 500.00, more "
                                                          "than the Total Amount Of Charges of 0.00. PR0000101 was not "
                                                          "added.")});
    EXPECT_EQ(w->grdTR->rowCount(), 0);
    ASSERT_TRUE(focusOn(w->txtSearch));
    EXPECT_EQ(w->txtSearch->text(), "PR0000101");
    boxes.clear();
    QTest::keyClick(w->txtSearch, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->txtSearch, Qt::Key_Delete);
    QTest::keyClick(w->txtSearch, Qt::Key_Return);
    ASSERT_TRUE(focusOn(w->txtCashAmount));
    EXPECT_EQ(w->txtCashAmount->text(), "0.00");
    EXPECT_EQ(w->txtCashTendered->text(), "");
    QTest::keyClick(w->txtCashAmount, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() != "txtCashAmount"; }));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ManualWindowSave, TwoManualReceiptsInARowTheFirstPayingTwoTemporaryReceipts) {
    // The day's collections before: the temporary receipts' money is in them.
    const std::vector<double> before = Amounts(LineWith(DayReport(), QStringLiteral("GRAND TOTAL")));
    ASSERT_GE(before.size(), 5u);
    auto w = Open();
    ASSERT_EQ(w->txtRefNum->text(), "OR00001M");
    ASSERT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");

    // The first: a typed line of 750.50 paid by the two temporary receipts.
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    TypeLine(*w, QStringLiteral("S1"), QStringLiteral("MR"), QStringLiteral("750.50"));
    EXPECT_EQ(w->PaymentLines().line(0).Code, "MR");
    EXPECT_EQ(w->PaymentLines().line(0).DrCr, "D");
    EXPECT_EQ(w->txtParticulars->text(), "MEDICAL RECORDS S1");
    EXPECT_EQ(w->txtTotalAmount->text(), "750.50");
    for (const char* pr : {"PR0000101", "PR0000102"}) {
        w->txtSearch->setText(QString::fromLatin1(pr));
        ASSERT_TRUE(w->txtSearch_Validate()) << pr;
    }
    ASSERT_EQ(w->grdTR->rowCount(), 2);
    EXPECT_EQ(entry::ParseAmount(w->txtTRAmount->text()), rt::Currency::FromCents(75050));
    // The receipts pay it all: no cash is taken on the receipt itself.
    Pay(*w, QStringLiteral("0.00"), QString());
    EXPECT_EQ(w->txtTotalPayment->text(), "750.50");

    const QString pictures = qEnvironmentVariable("DROVANEL_MANUAL_SAVE_PICTURES");
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        QCoreApplication::processEvents();
        w->grab().save(pictures + QStringLiteral("/manual-window-before-save.png"));
    }
    ui::ScriptedBoxes boxes;
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")});
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR00001M")), 1);
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR00001M")), 1);
    EXPECT_EQ(Rows(QStringLiteral("tbCashOPDTransSlip"), QStringLiteral("OR00001M")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select ReceiptKind from billing..tbCashORMaster where RefNum = 'OR00001M'")), "1");
    EXPECT_EQ(Column(QStringLiteral("select PRNumber + '|' + RefNum from billing..tbCashCancelledPR order by PRNumber")),
              "PR0000101|OR00001M,PR0000102|OR00001M");
    EXPECT_EQ(Column(QStringLiteral("select RefNum + Status from billing..tbCashORMaster where RefNum in "
                                    "('PR0000101', 'PR0000102') order by RefNum")),
              "PR0000101P,PR0000102P");
    EXPECT_EQ(Scalar(QStringLiteral("select ltrim(rtrim(ManualORNumber)) from billing..tbCashReceiptTerminal "
                                    "where TerminalID = '1001'")),
              "2");
    EXPECT_EQ(w->SaveConnection.TransactionLevel(), 0);
    // Ready for the next receipt.
    EXPECT_EQ(w->txtRefNum->text(), "OR00002M");
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
    EXPECT_EQ(w->grdTR->rowCount(), 0);
    EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    EXPECT_EQ(QApplication::focusWidget(), w->cboPaymentCode);

    // The printed receipt: its number, payor, line and amounts; no TIN of an earlier receipt.
    QStringList printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1);
    const QString text = PdfText(printed.first());
    for (const char* expected : {"OR00001M", "12/12/2026", "DELA CRUZ, JUAN S.", "MEDICAL RECORDS", "750.50"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // Elsewhere a manual receipt prints on the computerized receipt's document.
    EXPECT_FALSE(text.contains(QStringLiteral("Manual Receipt")));
    for (const char* absent : {"TIN-OLD-123", "OLD BUSINESS STYLE", "PWD-OLD-9"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent;
    if (!pictures.isEmpty()) QFile::copy(printed.first(), pictures + QStringLiteral("/manual-receipt.pdf"));

    // The second: a credit revenue on a cash transaction is a negative line; with a positive
    // one the receipt pays 200.00. The tendered box skipped, the save stops there and takes the
    // cashier to it (the receipt was saved with nothing tendered); the exact cash typed, no change.
    w->txtPatientName->setText(QStringLiteral("REYES, MARIO P."));
    TypeLine(*w, QStringLiteral("S2"), QStringLiteral("MR"), QStringLiteral("300.00"));
    w->cmdNext_Click();
    TypeLine(*w, QStringLiteral("S3"), QStringLiteral("RF"), QStringLiteral("100.00"));
    EXPECT_EQ(w->PaymentLines().line(1).Amount, -rt::Currency::FromCents(10000));
    EXPECT_EQ(w->txtTotalAmount->text(), "200.00");
    Pay(*w, QStringLiteral("200.00"), QString());
    w->cmdSave_Click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Invalid entry for Cash Tendered.")});
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR00002M'")), "0");
    EXPECT_EQ(QApplication::focusWidget(), w->txtCashTendered);
    boxes.clear();
    QTest::keyClicks(w->txtCashTendered, QStringLiteral("200"));
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00002M")});
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as text) + '|' + cast(ChangeAmount as text) from "
                                    "billing..tbCashORMaster where RefNum = 'OR00002M'")),
              "200.0|0.0");
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR00002M")), 2);
    EXPECT_EQ(w->txtRefNum->text(), "OR00003M");
    EXPECT_DOUBLE_EQ(session::Current().NextManualORNumber, 3);
    printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 2);

    // The day's report: the temporary receipts are out of the collections (posted to the
    // manual receipt, which counts their money), the manual receipts in; their money is
    // counted once.
    const QString day = DayReport();
    const QString grand = LineWith(day, QStringLiteral("GRAND TOTAL"));
    const std::vector<double> amounts = Amounts(grand);
    ASSERT_GE(amounts.size(), 5u) << day.toStdString();
    // 750.50 of the temporary receipts out, the manual receipts' 750.50 and 200.00 in.
    EXPECT_DOUBLE_EQ(amounts.back(), before.back() - 750.50 + 950.50) << grand.toStdString();
    EXPECT_FALSE(LineWith(day, QStringLiteral("OR00001M")).contains(QStringLiteral("CANCELLED"))) << day.toStdString();
    EXPECT_FALSE(LineWith(day, QStringLiteral("OR00002M")).isEmpty()) << day.toStdString();
    EXPECT_TRUE(LineWith(day, QStringLiteral("PR0000101")).isEmpty()) << day.toStdString();
    EXPECT_TRUE(LineWith(day, QStringLiteral("PR0000102")).isEmpty()) << day.toStdString();
    EXPECT_TRUE(day.contains(QStringLiteral("Cancelled: 0 (0.00, not in the totals)"))) << day.toStdString();
}

// The keys a cashier presses past a refused field: Alt+N past a discount of 1,500.00 on a
// line of 1,000.00 kept the line at a net of -500.00; Alt+S past cash tendered below the cash,
// or past a negative cash amount, saved. Each check now runs first, once, and the focus stays.
TEST_F(ManualWindowSave, AltNAndAltSWaitForTheDiscountAndTheCash) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    TypeLine(*w, QStringLiteral("S1"), QStringLiteral("MR"), QStringLiteral("1000"));
    ASSERT_EQ(w->PaymentLines().line(0).Amount, rt::Currency::FromCents(100000));
    const int lines = w->PaymentLines().lineCount();

    ui::ScriptedBoxes boxes;
    w->txtTotalDiscount->setEnabled(true);
    w->txtTotalDiscount->setFocus();
    w->txtTotalDiscount->selectAll();
    QTest::keyClicks(w->txtTotalDiscount, QStringLiteral("1500"));
    QTest::keyClick(w->txtTotalDiscount, Qt::Key_N, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("The discount must not be negative nor greater than the amount of the line.")});
    EXPECT_EQ(QApplication::focusWidget(), w->txtTotalDiscount);
    EXPECT_EQ(w->PaymentLines().lineCount(), lines);
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, rt::Currency());
    EXPECT_EQ(w->PaymentLines().line(0).Net, rt::Currency::FromCents(100000));
    w->txtTotalDiscount->clear();
    ASSERT_TRUE(ui::FocusGuard::install(w.get())->allowLeave(w->txtTotalDiscount, w->txtCashAmount));

    // Cash 1,000.00, tendered 900.00, Alt+S: refused, nothing saved.
    Pay(*w, QStringLiteral("1000"), QStringLiteral("1000"));
    boxes.clear();
    w->txtCashTendered->setFocus();
    w->txtCashTendered->selectAll();
    QTest::keyClicks(w->txtCashTendered, QStringLiteral("900"));
    QTest::keyClick(w->txtCashTendered, Qt::Key_S, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w->txtCashTendered);
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR00001M")), 0);

    // A cash amount of -100.00, Alt+S: "Cash Amount must not be less than Zero.", nothing saved.
    w->txtCashTendered->setText(QStringLiteral("1000"));
    ASSERT_TRUE(ui::FocusGuard::install(w.get())->allowLeave(w->txtCashTendered, w->txtCashAmount));
    boxes.clear();
    w->txtCashAmount->setFocus();
    w->txtCashAmount->selectAll();
    QTest::keyClicks(w->txtCashAmount, QStringLiteral("-100"));
    QTest::keyClick(w->txtCashAmount, Qt::Key_S, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Cash Amount must not be less than Zero.")});
    EXPECT_EQ(QApplication::focusWidget(), w->txtCashAmount);
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR00001M")), 0);
}

TEST_F(ManualWindowSave, AtSiteAZUTheReceiptPrintsOnTheManualDocument) {
    session::Current().site.SiteCode = QStringLiteral("AZU");
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    TypeLine(*w, QStringLiteral("S1"), QStringLiteral("MR"), QStringLiteral("150.00"));
    Pay(*w, QStringLiteral("150.00"), QStringLiteral("200.00"));
    ui::ScriptedBoxes boxes;
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")});
    const QStringList printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1);
    const QString text = PdfText(printed.first());
    EXPECT_TRUE(text.contains(QStringLiteral("Manual Receipt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("OR00001M"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("50.00"))) << text.toStdString();
}

TEST_F(ManualWindowSave, ASaveTheDatabaseRefusesLeavesTheEntryAndNothingWritten) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    TypeLine(*w, QStringLiteral("S1"), QStringLiteral("MR"), QStringLiteral("750.50"));
    w->txtSearch->setText(QStringLiteral("PR0000101"));
    ASSERT_TRUE(w->txtSearch_Validate());
    // PR0000101 pays 500.00 of it: 250.50 in cash.
    Pay(*w, QStringLiteral("250.50"), QStringLiteral("250.50"));
    EXPECT_EQ(w->txtTotalPayment->text(), "750.50");
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger refuse before insert on tbCashORMaster "
                                                     "begin select raise(abort, 'refused here'); end;"));
    ui::ScriptedBoxes boxes;
    w->cmdSave_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.prompts().join(QString()).contains(QStringLiteral("was not saved"))) << boxes.prompts().join(QString()).toStdString();
    EXPECT_TRUE(w->LastSaved.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR00001M")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledPR")), "0");
    EXPECT_DOUBLE_EQ(session::Current().NextManualORNumber, 1);
    // The entry stays.
    EXPECT_EQ(w->txtRefNum->text(), "OR00001M");
    EXPECT_EQ(w->PaymentLines().line(0).Code, "MR");
    EXPECT_EQ(w->grdTR->rowCount(), 1);
    EXPECT_TRUE(PrintedFiles().isEmpty());
}

// A company line of 5,000.00 less a discount of 500.00 and a withholding tax of 250.00, entered
// through the window: the six rows of the company posting, the receipt printed for the net
// 4,250.00, and the day's collections up by that much.
TEST_F(ManualWindowSave, ACompanyLineLessDiscountAndWithholdingPostsSixRowsAndPrintsItsNet) {
    class Companies : public suite::CodeSearch {
    public:
        bool SearchListing(int list, QString&) override {
            if (list != ListCompanies) return false;
            CompanyRecord = {QStringLiteral("C001"), QStringLiteral("ACME HEALTH PLAN"), QStringLiteral("A")};
            return true;
        }
    };
    session::Current().CodeLookup = std::make_shared<Companies>();
    const std::vector<double> before = Amounts(LineWith(DayReport(), QStringLiteral("GRAND TOTAL")));
    ASSERT_GE(before.size(), 5u);
    auto w = Open();
    w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QStringLiteral("COMPANY PAYMENT")));
    w->cboPaymentCode_Click();
    w->txtIDNum->setText(QStringLiteral("ACME"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    // The admission the company pays for, its hospital bill.
    w->txtChargeSlip->setText(QStringLiteral("24001"));
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText(QStringLiteral("HB"));
    ASSERT_TRUE(w->txtTransCode_Validate());
    w->txtGrossAmount->setText(QStringLiteral("5000"));
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    w->txtParticulars->setText(QStringLiteral("HOSPITAL BILL OF DELA CRUZ, JUAN"));
    w->txtTotalDiscount->setText(QStringLiteral("500"));
    ASSERT_TRUE(w->ValidateTotalDiscount());
    w->txtWTax->setText(QStringLiteral("250"));
    ASSERT_TRUE(w->txtWTax_Validate());
    EXPECT_EQ(w->txtNetAmount->text(), "4,250.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "4,250.00");
    EXPECT_EQ(w->PaymentLines().line(0).Code, "CP");
    Pay(*w, QStringLiteral("4,250.00"), QStringLiteral("4,300.00"));
    const QString pictures = qEnvironmentVariable("DROVANEL_MANUAL_SAVE_PICTURES");
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        QCoreApplication::processEvents();
        w->grab().save(pictures + QStringLiteral("/manual-company-line.png"));
    }

    // Clicked: the focus leaves the line fields for the button first.
    QCoreApplication::processEvents();
    w->cmdSave->setFocus(Qt::MouseFocusReason);
    ui::ScriptedBoxes boxes;
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")});
    // Discount offset and row, withholding offset and row, the cash row and the receivable at
    // the net; the patient's rows carry the admission.
    EXPECT_EQ(Column(QStringLiteral("select EntryType + '|' + cast(Amount as text) + '|' + PayorID + '|' + Code from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'OR00001M' order by rowid")),
              "|-500.0|CASH|,DS|500.0|24001|,|-250.0|CASH|WT,WT|250.0|24001|WT,|5000.0|CASH|CP,AR|4250.0|24001|CP");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as text) from billing..tbCashORMaster where RefNum = 'OR00001M'")),
              "4250.0");
    const QStringList printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1);
    const QString text = PdfText(printed.first());
    EXPECT_TRUE(text.contains(QStringLiteral("4,250.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("5,000.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ACME HEALTH PLAN"))) << text.toStdString();

    // The day's collections: up by the net the receipt took.
    const std::vector<double> after = Amounts(LineWith(DayReport(), QStringLiteral("GRAND TOTAL")));
    ASSERT_GE(after.size(), 5u);
    EXPECT_DOUBLE_EQ(after.back(), before.back() + 4250.00);
}

// A doctor's fee paid by the company: "MD" picks the admission's unpaid fee (Dr. O'Brien,
// 5,000.00) into the whole line, the doctor's withholding of 500.00 typed: the fee rows (debit
// code "P", withholding under code 66) and the receipt printed for 4,500.00.
TEST_F(ManualWindowSave, ACompanyPaysOneProfessionalFeePickedFromTheListLessItsWithholding) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    class Companies : public suite::CodeSearch {
    public:
        bool SearchListing(int list, QString&) override {
            if (list != ListCompanies) return false;
            CompanyRecord = {QStringLiteral("C001"), QStringLiteral("ACME HEALTH PLAN"), QStringLiteral("A")};
            return true;
        }
    };
    session::Current().CodeLookup = std::make_shared<Companies>();
    auto w = Open();
    w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QStringLiteral("COMPANY PAYMENT")));
    w->cboPaymentCode_Click();
    w->txtIDNum->setText(QStringLiteral("ACME"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    w->txtAccountNum->clear();
    w->txtChargeSlip->setText(QStringLiteral("24001"));
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText(QStringLiteral("MD"));
    ModalDriver windows;
    windows.then([](QDialog& list) {
        QTest::keyClick(list.findChild<QLineEdit*>(QStringLiteral("txtSearchStr")), Qt::Key_Return);
    });
    ASSERT_TRUE(w->txtTransCode_Validate());
    EXPECT_EQ(w->PaymentLines().line(0).Code, "FP");
    w->txtWTax->setText(QStringLiteral("500"));
    ASSERT_TRUE(w->txtWTax_Validate());
    EXPECT_EQ(w->txtTotalAmount->text(), "4,500.00");
    Pay(*w, QStringLiteral("4,500.00"), QStringLiteral("4,500.00"));
    QCoreApplication::processEvents();
    w->cmdSave->setFocus(Qt::MouseFocusReason);
    ui::ScriptedBoxes boxes;
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")});
    EXPECT_EQ(Column(QStringLiteral("select EntryType + '|' + cast(Amount as text) + '|' + DrCr + '|' + Code + '|' + "
                                    "ItemID from billing..tbCashPaymentDiscount where RefNum = 'OR00001M' order by rowid")),
              "|-500.0|P|66|D002,WT|500.0|P|66|D002,|5000.0|P|FP|D002,AR|4500.0|P|FP|D002");
    const QStringList printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1);
    const QString text = PdfText(printed.first());
    EXPECT_TRUE(text.contains(QStringLiteral("4,500.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("BRIEN, PATRICK"))) << text.toStdString();
}

// A number on file, answered "No" to the next number: nothing is saved, the typed number stays,
// and the change box still reads the change of the tender on the screen, 800.00 - 750.50 =
// 49.50 (a figure the program put there by hand is not left standing).
TEST_F(ManualWindowSave, NoToTheNextNumberKeepsTheEntryAndItsChange) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashORMaster (RefNum, UserID, Amount) values ('OR00001M', '1001', 0)"));
    ui::ScriptedBoxes opening;  // the window tells of the used number as it opens
    auto w = Open();
    w->txtRefNum->setText(QStringLiteral("OR00001M"));
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    TypeLine(*w, QStringLiteral("S1"), QStringLiteral("MR"), QStringLiteral("750.50"));
    Pay(*w, QStringLiteral("750.50"), QStringLiteral("800.00"));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);
    w->cmdSave_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.contains(QStringLiteral("Do you want to proceed to the next OR?")));
    EXPECT_TRUE(w->LastSaved.isEmpty());
    EXPECT_EQ(w->txtRefNum->text(), "OR00001M");
    EXPECT_EQ(w->txtChange->text(), "49.50");
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR00001M")), 0);
}

// The company line of 5,000.00 less 500.00 and 250.00 withheld (4,250.00 paid in cash); the
// withholding then retyped as 300 in its box and Save pressed by its mnemonic (Alt+S), which
// does not leave the box. The receipt is never stored with the old 4,250.00 beside rows of
// 4,200.00: the cash typed to pay the charges pays what they leave now, 5,000.00 - 500.00 -
// 300.00 = 4,200.00, and the receipt is stored as shown, the 4,250.00 tendered giving 50.00
// change.
TEST_F(ManualWindowSave, WithholdingRetypedAndSavedByItsMnemonicIsNeverStoredBesideTheOldTotal) {
    class Companies : public suite::CodeSearch {
    public:
        bool SearchListing(int list, QString&) override {
            if (list != ListCompanies) return false;
            CompanyRecord = {QStringLiteral("C001"), QStringLiteral("ACME HEALTH PLAN"), QStringLiteral("A")};
            return true;
        }
    };
    session::Current().CodeLookup = std::make_shared<Companies>();
    auto w = Open();
    w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QStringLiteral("COMPANY PAYMENT")));
    w->cboPaymentCode_Click();
    w->txtIDNum->setText(QStringLiteral("ACME"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    w->txtChargeSlip->setText(QStringLiteral("24001"));
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setText(QStringLiteral("HB"));
    ASSERT_TRUE(w->txtTransCode_Validate());
    w->txtGrossAmount->setText(QStringLiteral("5000"));
    ASSERT_TRUE(w->txtGrossAmount_Validate());
    w->txtParticulars->setText(QStringLiteral("HOSPITAL BILL OF DELA CRUZ, JUAN"));
    w->txtTotalDiscount->setText(QStringLiteral("500"));
    ASSERT_TRUE(w->ValidateTotalDiscount());
    w->txtWTax->setText(QStringLiteral("250"));
    ASSERT_TRUE(w->txtWTax_Validate());
    Pay(*w, QStringLiteral("4,250.00"), QStringLiteral("4,250.00"));

    w->activateWindow();
    w->txtWTax->setFocus();
    QApplication::processEvents();
    w->txtWTax->selectAll();
    QTest::keyClicks(w->txtWTax, QStringLiteral("300"));
    ui::ScriptedBoxes boxes;
    // The mnemonic presses the button where the focus is: the withholding box is not left.
    w->cmdSave->click();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as text) + '|' + cast(CashAmount as text) + '|' + "
                                    "cast(ChangeAmount as text) from billing..tbCashORMaster where RefNum = 'OR00001M'")),
              "4200.0|4200.0|50.0");
    const QStringList breaches = entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR0%"));
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
