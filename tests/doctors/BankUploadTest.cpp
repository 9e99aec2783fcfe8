// The bank upload window: the DV batch number, the doctors' report for the bank with its text
// file (pinned by a golden file, its amounts against the database), the upload under a batch
// in one transaction, the refund-voucher batch, the withholding flag, the look-ups and their
// pick list, and the two batch report dialogs; a batch whose commit fails on the test disk read
// back.

#include "doctors/BankUpload.h"
#include "platform/runtime/Clock.h"
#include "doctors/DoctorRefund.h"
#include "doctors/RefundVouchers.h"
#include "doctors/VoucherBatch.h"
#include "doctors/clsDoctor.h"
#include "doctors/clsOR.h"
#include "doctors/clsRefundVoucher.h"
#include "doctors/frmDVNumber.h"
#include "doctors/frmReportProfVoucher.h"
#include "doctors/frmSearchVoucher.h"
#include "doctors/frmUnionBank.h"

#include "common/frmSearch.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/StatementLog.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/ui/MsgBox.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/viewers/frmReportViewer.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/FaultyDisk.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/KeyedAt.h"
#include "support/RecordsAtBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace doctors;

namespace {

// The number that year 2026, month 12 and batch 1 make: four digits of year, two of month, four of
// batch. Tests that type the batch as "1" compare with this constant, so they rely on the padding
// to 0001 as well.
const QString kBatch = QStringLiteral("2026120001");

// Fixture for the window tests: the demo database with five fees of November 2025 added, a session
// filled in, and a private copy of the report documents. Message boxes are answered from boxes_,
// pick lists are driven through windows_. A test queues its answers before the click that needs
// them, because the box opens and is answered inside that click.
class BankUploadTest : public support::DemoDatabaseTest {
protected:
    // A day counted back from the demo's day, as the statements write it.
    QString DaysBack(int daysAgo) const {
        // Month first with two digits for day and month, the same form the pinned statements use.
        // The value is compared and sent as text, so another format would break the comparisons
        // with DateIssue.
        return demo_.Day().addDays(-daysAgo).toString(QStringLiteral("MM/dd/yyyy"));
    }
    // The base set-up runs first; the session values, the folder under dir_ and the inserted rows
    // are then laid over what it prepared. The fees are fixed November 2025 dates, so the expected
    // totals do not move with the day the test runs.
    void SetUp() override {
        support::DemoDatabaseTest::SetUp();
        session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
        session::Current().HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        session::Current().CollectionDate = QDate(2025, 11, 28);
        session::Current().CashierName = QStringLiteral("Maria S. Dela Cruz");
        // The documents are copied beside the test, where their exports are written.
        folder_ = dir_.filePath(QStringLiteral("Reports_DEMO"));
        // The folder has to exist before the loop, since QFile::copy creates no directories. It
        // also returns false when the target exists already, so the assertion would stop a set-up
        // that ran over an old copy.
        QDir().mkpath(folder_);
        for (const char* file : {"PerDoctorsReport_UB.rpt", "PerDoctorsReport_UB_Summary.rpt", "PerDoctorsReport_WO.rpt",
                                 "PerDoctorsReportUploaded_UB.rpt", "rptPostedRefundVoucher.rpt",
                                 "ReportDoctorsProfessionalFeeVoucher.rpt"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO/") + QLatin1String(file),
                                    folder_ + QLatin1Char('/') + QLatin1String(file)));
        // Exports are written next to the document, so pointing the session at the copy keeps the
        // text files out of the source tree and lets ExportFile find them.
        session::Current().ReportFolder = folder_;
        // November 2025's fees: a doctor without a bank code whose name is not plain ASCII, a
        // large fee, Dr. O'Brien, a cancelled receipt and a fee without tax.
        Exec("insert into build_file..tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Department, DoctorCode, "
             "WithHoldingTax, VatRate) values ('D900', 'PEÑA', 'JOSÉ', 'IBAÑEZ', 'SURGERY', NULL, 10, 12)");
        // Net of tax the first three fees are 1,234,567.89 - 123,456.79 = 1,111,111.10, 5,000 -
        // 750 = 4,250.00 and 2,500.50 - 250.05 = 2,250.45, together 1,117,611.55. The tests expect
        // three lines with this total. A change to an amount here also changes the golden file and
        // the totals written out below.
        Fee("OR800001A", "2025-11-03", "1001", "24001", "DELA CRUZ, JUAN S.", "D001", 1234567.89, 123456.79, "");
        Fee("OR800002A", "2025-11-10", "1001", "000103B", "REYES, MARIO P.", "D002", 5000, 750, "");
        Fee("OR800003A", "2025-11-17", "2001", "24002", "MUÑOZ, ANA L.", "D900", 2500.5, 250.05, "");
        // Cancelled by status "C" and taxed, so its status is what keeps it out of the three
        // uploaded lines.
        Fee("OR800004A", "2025-11-24", "1001", "24001", "DELA CRUZ, JUAN S.", "D002", 700, 105, "C");
        // Not cancelled, but its withheld tax is 0, so a run with the option "W" leaves it out.
        // Together with the cancelled receipt it makes the difference between five fees on file
        // and three uploaded.
        Fee("OR800005A", "2025-11-28", "1001", "24002", "MENDOZA, CARLOS V.", "D003", 1500, 0, "");
    }
    // Deletes the windows a test left behind, so that the next test's Viewer() cannot find an old
    // one. They are gathered first and deleted afterwards through QPointer: if deleting one window
    // takes another with it, that pointer turns null and the delete does nothing. Dialogs declared
    // as locals in a test body are gone before this runs.
    void TearDown() override {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmReportViewer*>(w) || qobject_cast<frmUnionBank*>(w) || qobject_cast<frmDVNumber*>(w))
                windows.emplace_back(w);
        for (const QPointer<QWidget>& w : windows) delete w.data();
    }
    // Reads the literal as UTF-8, which names such as PEÑA need. The text is sent as it stands, so
    // an apostrophe inside a value has to be doubled by the caller, as in 'DR. O''BRIEN, PATRICK'.
    static void Exec(const char* sql) { session::Current().Db.Execute(QString::fromUtf8(sql)); }
    // Writes a fee as two rows, the receipt and the doctor's fee line, joined by the receipt
    // number. The arguments are put between quotes without doubling apostrophes, so none may
    // contain one; Dr. O'Brien is therefore named by D002. Only the payer is read as UTF-8.
    // TaxRate is a fixed 10 whatever tax is passed.
    static void Fee(const char* receipt, const char* day, const char* user, const char* patient, const char* payer,
                    const char* doctor, double amount, double tax, const char* status) {
        // The order of the arg calls matters: a call with several strings fills the lowest free
        // markers in one pass, here %1 and %2, the amount then takes %3, and the last call %4 to
        // %7. The 'f' format with two decimals keeps a large amount such as 1234567890 from being
        // written with an exponent.
        session::Current().Db.Execute(
            QStringLiteral("insert into billing..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, "
                           "IDNum, PaymentFrom, Status) values ('%1', '%2 10:00:00', '%2', %3, %3, '%4', '%5', '%6', '%7')")
                .arg(QLatin1String(receipt), QLatin1String(day))
                .arg(amount, 0, 'f', 2)
                .arg(QLatin1String(user), QLatin1String(patient), QString::fromUtf8(payer), QLatin1String(status)));
        session::Current().Db.Execute(
            QStringLiteral("insert into billing..tbCashDoctorFee (RefNum, TransDate, DoctorID, Amount, TaxRate, "
                           "WithheldTax, UserID, IDNum) values ('%1', '%2', '%3', %4, 10, %5, '%6', '%7')")
                .arg(QLatin1String(receipt), QLatin1String(day), QLatin1String(doctor))
                .arg(amount, 0, 'f', 2)
                .arg(tax, 0, 'f', 2)
                .arg(QLatin1String(user), QLatin1String(patient)));
    }
    // Opens a new window and points window_ at it; an earlier one is not closed here but left to
    // itself or to TearDown. As a QPointer, window_ becomes null if the window is deleted, so a
    // test can ask about it after a click that closes it.
    frmUnionBank* Window() {
        window_ = new frmUnionBank(ReportInputs::FromShared());
        window_->show();
        return window_;
    }
    // The report tab set for November 2025, all encoders, with tax, the DV number typed.
    frmUnionBank* November(const QString& year, const QString& month, const QString& batch) {
        // The encoder and tax options are left as the window opens with them, which the upload
        // statement shows as '' for the encoder and 'W' for the tax. Empty strings for the DV
        // number suit the tests that view the report, as the number is needed for an upload but
        // not for viewing.
        frmUnionBank* w = Window();
        w->dtpReportDate[0]->setDate(QDate(2025, 11, 1));
        w->dtpReportDate[1]->setDate(QDate(2025, 11, 30));
        w->txtYear->setText(year);
        w->txtMonth->setText(month);
        w->txtBatch->setText(batch);
        return w;
    }
    static QStringList Prompts(const ui::ScriptedBoxes& boxes) { return boxes.prompts(); }
    // Returns the first visible viewer in Qt's list of top-level windows, or null. With two open
    // at once it is not settled which one comes back, so a test that opens viewers in a loop
    // deletes each before the next.
    static frmReportViewer* Viewer() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmReportViewer*>(w); v && v->isVisible()) return v;
        return nullptr;
    }
    // The page content is checked by exporting the viewer's document to a PDF and reading the text
    // back. The same out.pdf is used on every call, so the returned string is what to keep, not
    // the file.
    QString Rendered(frmReportViewer* viewer) {
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        viewer->Document()->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf);
    }
    // Builds the expected name with the function the window's export is tested against, so it
    // holds today's date: on 13 December 2026 PerDoctorsReport_UB.rpt gives
    // PerDoctorsReport_UB12132026.txt.
    QString ExportFile(const QString& document) const {
        return BankExportPath(folder_ + QLatin1Char('/') + document, rt::Today());
    }
    // The net amounts of the detail lines of a text export (lines that begin with a receipt).
    static double NetSum(const QByteArray& text) {
        // Sums the last column of the lines that begin with a receipt number, so headings and
        // total lines do not count twice.
        double sum = 0;
        // The greedy middle runs up to the last space, because the captured amount cannot contain
        // one. A line with "123,456.79 1,111,111.10" at its end therefore gives 1,111,111.10 and
        // not the tax before it.
        static const QRegularExpression line(QStringLiteral("^OR\\d{6}A .* ([-0-9,]+\\.\\d\\d)$"));
        for (const QByteArray& l : text.split('\n')) {
            // Trimming takes off a carriage return or padding at the end, which would otherwise
            // keep the pattern's end anchor from matching.
            const QRegularExpressionMatch m = line.match(QString::fromUtf8(l).trimmed());
            if (m.hasMatch()) sum += m.captured(1).remove(u',').toDouble();
        }
        return sum;
    }

    // The copied report folder, without a closing slash; ExportFile and the copy loop add it
    // themselves.
    QString folder_;
    // Holds the scripted answers and a record of the boxes shown. Tests clear it between steps so
    // that sizes and indexes count from the latest click; new answers are queued after the clear,
    // not before.
    ui::ScriptedBoxes boxes_;
    // Runs a handler, chosen by the window's name, when a modal pick list opens. The handler has
    // to be set before the look-up is called, because the look-up does not return until the list
    // is closed.
    ModalDriver windows_;
    QPointer<frmUnionBank> window_;
};

}  // namespace

// Covers how the typed parts become one number: blanks around them are trimmed, the month is
// padded to two digits and the batch to four.
TEST(DvBatchTest, TheThreeBoxesMakeOneTenDigitNumber) {
    struct Case {
        const char* year;
        const char* month;
        const char* batch;
        const char* number;  // "" refused
    };
    // Plainly joined, 2026 + 1 + 12 and 2026 + 11 + 2 would both read 2026112. With padding they
    // become 2026010012 and 2026110002. The refused rows try a two-digit year, a month outside 1
    // to 12, batch zero, a letter in the month and an empty batch.
    const Case cases[] = {
        {"2026", "12", "1", "2026120001"},
        {" 2026", "1 ", "12", "2026010012"},  // no longer the same as 2026 + 11 + 2
        {"2026", "11", "2", "2026110002"},
        {"2026", "01", "0001", "2026010001"},
        {"26", "12", "1", ""},
        {"2026", "13", "1", ""},
        {"2026", "0", "1", ""},
        {"2026", "12", "0", ""},
        {"2026", "1A", "1", ""},
        {"2026", "12", "", ""},
    };
    for (const Case& c : cases) {
        QString why;
        const auto dv = ParseDvBatch(QLatin1String(c.year), QLatin1String(c.month), QLatin1String(c.batch), &why);
        // An empty expected number marks a refusal, and a refusal must also fill in the reason,
        // which is what the cashier is shown. The assertion comes before the result is
        // dereferenced.
        if (*c.number) {
            ASSERT_TRUE(dv) << c.year << "/" << c.month << "/" << c.batch;
            EXPECT_EQ(dv->Number(), QLatin1String(c.number));
        } else {
            EXPECT_FALSE(dv) << c.year << "/" << c.month << "/" << c.batch;
            EXPECT_FALSE(why.isEmpty());
        }
    }
    // The number typed whole, as in the two batch report dialogs, goes through a parser of its
    // own, which also trims blanks.
    EXPECT_EQ(ParseDvBatchNumber(QStringLiteral(" 2026120001 "))->Number(), kBatch);
    // In turn nine digits, month 13, batch 0000, dashes and nothing. "2026-12-01" is ten
    // characters long, so a check of the length alone would let it through.
    for (const char* bad : {"202612001", "2026130001", "2026120000", "2026-12-01", ""})
        EXPECT_FALSE(ParseDvBatchNumber(QLatin1String(bad))) << bad;
}

// Pins the exact text of the statements without a database, odd spacing included. The values with
// an apostrophe show that it is doubled: O'1 goes out as 'O''1'.
TEST(BankUploadTextsTest, StatementsAndDocuments) {
    BankReportChoice c{QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("O'1"), QStringLiteral("W"),
                       DvBatch{QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("0001")}};
    // The DV number travels to the procedure as its three parts, already padded, whereas the
    // table's Batch column is searched by the joined ten digits.
    EXPECT_EQ(UploadStatement(c), QStringLiteral("Billing..spCash_UpLoadDoctorsReport_UB '12/01/2026', '12/31/2026' , "
                                                 "'O''1','W', '2026', '12', '0001'"));
    EXPECT_EQ(ExistingBatchStatement(kBatch), QStringLiteral("select * from tbDoctorsReportUB where Batch = '2026120001'"));
    EXPECT_EQ(DeleteBatchStatement(kBatch), QStringLiteral("Delete tbDoctorsReportUB where Batch = '2026120001'"));
    EXPECT_EQ(CollectorCheckStatement(QStringLiteral("O'1")), QStringLiteral("BILLING..spCash_CollectorValidate 'O''1'"));
    // The .rpt ending is replaced by the date as month, day and year and by .txt. The folder and
    // its backslashes stay as given.
    EXPECT_EQ(BankExportPath(QStringLiteral("C:\\Cashier\\Reports_DEMO\\PerDoctorsReport_UB.rpt"), QDate(2026, 12, 13)),
              QStringLiteral("C:\\Cashier\\Reports_DEMO\\PerDoctorsReport_UB12132026.txt"));

    // The document by the report kind and the VAT box; the one without VAT gets the values of
    // its subreports in the summary run too.
    struct Doc {
        // "1" is the report per doctor and "2" its summary.
        const char* strReport;
        bool vat;
        const char* file;
        bool subreports;
    };
    // With VAT off both kinds lead to the same document, so the kind decides the file only when
    // VAT is on. Whether subreport values are filled follows the document: both
    // PerDoctorsReport_UB.rpt and PerDoctorsReport_WO.rpt get them, the summary does not.
    for (const Doc& d : {Doc{"1", true, "PerDoctorsReport_UB.rpt", true}, Doc{"2", true, "PerDoctorsReport_UB_Summary.rpt", false},
                         Doc{"1", false, "PerDoctorsReport_WO.rpt", true}, Doc{"2", false, "PerDoctorsReport_WO.rpt", true}}) {
        const BankReportRequest r = BuildBankReportRequest(QLatin1String(d.strReport), d.vat, c, QStringLiteral("H"),
                                                           QStringLiteral("A"), QStringLiteral("Maria"));
        EXPECT_EQ(r.file, QLatin1String(d.file));
        // The positions matter, as the document takes its values by order: the tax option is at
        // index 6 and the DV number's year, month and batch at 7 to 9. The assertion on the size
        // protects the indexing that follows.
        ASSERT_EQ(r.values.size(), 10u);
        EXPECT_EQ(r.values[6].toText(), QStringLiteral("W"));
        EXPECT_EQ(r.values[7].toText() + r.values[8].toText() + r.values[9].toText(), kBatch);
        // The two subreports take nine values each, with the tax option last at index 8. The
        // summary document gets empty lists.
        EXPECT_EQ(r.withoutBankAccount.size(), d.subreports ? 9u : 0u) << d.file << d.strReport;
        EXPECT_EQ(r.withBankAccount.size(), d.subreports ? 9u : 0u);
        if (d.subreports) EXPECT_EQ(r.withoutBankAccount[8].toText(), QStringLiteral("W"));
    }

    // Every value quoted; amounts to the centavo and rates as numbers.
    BatchVoucher v{QStringLiteral("RF00000001"), QStringLiteral("DR. O'BRIEN, PATRICK"), QStringLiteral("D002"),
                   QStringLiteral("24001"), QStringLiteral("C'01"), rt::Currency::FromUnits(39933049), rt::Currency::FromCents(66964),
                   15, 12, QStringLiteral("12/10/2026")};
    // The refund of 39933049 units of a ten-thousandth is 3,993.3049; to the centavo that is
    // 3,993.30, written as 3993.3 without the closing zero. The withheld 66964 cents come out as
    // 669.64. The account number C'01 shows the doubled apostrophe.
    EXPECT_EQ(RefundVoucherInsertStatement(v, kBatch),
              QStringLiteral("Insert into Billing..tbRefundVoucher  ( VoucherNum, DoctorID, IDNum,  RefundAmount, AccountNum,  "
                             "WTaxAmount, WTaxRate, VATRate, DateIssue, BatchNo )  values('RF00000001',  'D002',  '24001',  "
                             "3993.3,  'C''01',  669.64,  15,  12,  '12/10/2026',  '2026120001')"));
    EXPECT_EQ(ProcessedVoucherStatement(QStringLiteral("RF'1")),
              QStringLiteral("Select * from Billing..tbRefundVoucher where VoucherNum = 'RF''1'"));
    // The patient number decides which table is updated: 24002 goes to tbBillDailyBill, 000103B to
    // the out-patients' tbBillOpDailyOut. The last argument is whether tax is withheld, so false
    // writes '0' and true writes '1'.
    EXPECT_EQ(WithholdingFlagStatement({QStringLiteral("24002"), QStringLiteral("OR900012A"), QStringLiteral("D003")}, false),
              QStringLiteral("Update Billing..tbBillDailyBill set WTaxYN = '0' where IDNum = '24002' and Refnum = "
                             "'OR900012A' and ItemID = 'D003'"));
    EXPECT_EQ(WithholdingFlagStatement({QStringLiteral("000103B"), QStringLiteral("OR'1"), QStringLiteral("D002")}, true),
              QStringLiteral("Update Billing..tbBillOpDailyOut set WTaxYN = '1' where IDNum = '000103B' and Refnum = "
                             "'OR''1' and ItemID = 'D002'"));
    // The mode goes first and is quoted like the text searched for.
    EXPECT_EQ(BuildSearchCommand(QStringLiteral("sp_Search_OR"), 1, QStringLiteral("OR'9")),
              QStringLiteral("sp_Search_OR '1','OR''9'"));
    EXPECT_EQ(BuildSearchCommand(QStringLiteral("sp_Search_Voucher"), 0, QStringLiteral("##")),
              QStringLiteral("sp_Search_Voucher '0','##'"));
    // The first argument picks the query: 0 lists doctors by the beginning of the last name, 2
    // counts them by the same condition, and 3 finds one by its exact bank code.
    EXPECT_EQ(BuildDoctorQuery(0, QStringLiteral("##")),
              QStringLiteral("select isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + isnull(Middlename,'') as "
                             "DoctorName, isnull(DoctorID,'') as DoctorID, isnull(DoctorCode,'') as DoctorCode  from "
                             "Build_File..tbCoDoctor where LastName like '##%' order by Department"));
    EXPECT_EQ(BuildDoctorQuery(2, QStringLiteral("O'B")),
              QStringLiteral("select Count(*) RecCount from Build_File..tbCoDoctor where LastName like 'O''B%'"));
    // The second condition keeps an empty search text from matching doctors whose bank code is
    // blank.
    EXPECT_EQ(BuildDoctorQuery(3, QStringLiteral("BK-1002")),
              QStringLiteral("select isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + isnull(Middlename,'') as "
                             "DoctorName, isnull(DoctorID,'') as DoctorID, isnull(DoctorCode,'') as DoctorCode from "
                             "Build_File..tbCoDoctor where DoctorCode = 'BK-1002' and isnull(doctorcode,'') <> ''"));
}

// Takes one set of fees through the outcomes of an upload in order: new batch, overwrite, cancel,
// fees held by another batch, empty period. Each step builds on the rows left by the one before,
// so the steps cannot be reordered.
TEST_F(BankUploadTest, BatchUploadedWithItsCountThenOverItselfInOneTransaction) {
    frmUnionBank* w = November(QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("1"));
    // Started after the window is filled in, so that the log holds what the click sends.
    db::StatementLog log;
    w->cmdUpload->click();
    EXPECT_EQ(boxes_.shown().back().prompt,
              QStringLiteral("Data Successfully Uploaded!\n\n3 fee lines uploaded under batch 2026120001."));
    // Both endings are accepted: a window deleted on closing leaves window_ null, one that is
    // merely closed is hidden.
    EXPECT_TRUE(window_.isNull() || !window_->isVisible());  // closed after the upload
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbDoctorsReportUB where Batch = '2026120001'")),
              QStringLiteral("3"));
    // The uploaded net is compared with the fees themselves, both worked out by the server:
    // 1,117,611.55 on either side.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Net) from billing..tbDoctorsReportUB")),
              Scalar(QStringLiteral("select sum(Amount - WithheldTax) from billing..tbCashDoctorFee where RefNum in "
                                    "('OR800001A', 'OR800002A', 'OR800003A')")));
    EXPECT_TRUE(log.Texts().contains(
        QStringLiteral("Billing..spCash_UpLoadDoctorsReport_UB '11/01/2025', '11/30/2025' , '','W', '2026', '12', '0001'")));

    // Again over itself: asked, then the delete and the upload in one transaction on one connection.
    log.Clear();
    // The old records are dropped before the answer is queued, so the question is box 0 and the
    // success message box 1.
    boxes_.clear();
    boxes_.answer(ui::vbOK);
    w = November(QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("0001"));
    w->cmdUpload->click();
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("There is an existing Record for Batch 2026120001. Do you want to "
                                                       "overwrite the existing record(s)?"));
    EXPECT_EQ(boxes_.shown()[1].prompt,
              QStringLiteral("Data Successfully Uploaded!\n\n3 fee lines uploaded under batch 2026120001."));
    std::vector<db::StatementLog::Entry> steps;
    // Keeps the transaction marks and the two statements that change the batch; the look for an
    // existing batch and other reads are left out. A rollback has a kind other than Statement too,
    // so it would appear here and spoil the count of four.
    for (const auto& e : log.Entries())
        if (e.kind != db::StatementLog::Entry::Statement || e.text.startsWith(QLatin1String("Delete")) ||
            e.text.startsWith(QLatin1String("Billing..spCash_UpLoad")))
            steps.push_back(e);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, db::StatementLog::Entry::Begin);
    EXPECT_EQ(steps[1].text, QStringLiteral("Delete tbDoctorsReportUB where Batch = '2026120001'"));
    EXPECT_TRUE(steps[2].text.startsWith(QLatin1String("Billing..spCash_UpLoadDoctorsReport_UB")));
    EXPECT_EQ(steps[3].kind, db::StatementLog::Entry::Commit);
    // A delete sent on another connection would stand outside the transaction and would not be
    // undone if the upload failed.
    for (const auto& e : steps) EXPECT_EQ(e.connection, steps[0].connection);
    // Still three rows and not six: the second upload replaced the first.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbDoctorsReportUB")), QStringLiteral("3"));

    // Cancel on the question: nothing more.
    boxes_.clear();
    boxes_.answer(ui::vbCancel);
    w = November(QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("1"));
    w->cmdUpload->click();
    EXPECT_EQ(boxes_.shown().size(), 1u);
    w->close();

    // The same fees under another batch: refused, naming the batch that has them.
    boxes_.clear();
    w = November(QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("2"));
    w->cmdUpload->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    // One fee may stand in one batch, so the number is refused even though batch 2 itself is free.
    // The figure in brackets is how many of the fees batch 2026120001 holds.
    EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith(
        QStringLiteral("There is an error encountered while uploading. Please try again.\n\n")));
    EXPECT_TRUE(boxes_.shown()[0].prompt.contains(QStringLiteral("2026120001 (3)"))) << boxes_.shown()[0].prompt.toStdString();
    // After a refusal the window stays open with its entries, so the cashier can correct them. The
    // next step relies on this and goes on using the same window.
    EXPECT_TRUE(w->isVisible());

    // A period without fees uploads nothing and says so; the window stays open.
    boxes_.clear();
    w->dtpReportDate[0]->setDate(QDate(2020, 1, 1));
    w->dtpReportDate[1]->setDate(QDate(2020, 1, 31));
    w->cmdUpload->click();
    // The window still holds batch 2 from the refused upload, hence 2026120002 in the message. The
    // count below shows that the batch uploaded earlier was not touched.
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("No doctors' fees were found for the period and options "
                                                           "given: nothing was uploaded under batch 2026120002."));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbDoctorsReportUB")), QStringLiteral("3"));
}

// Two kinds of failure: one that happens inside the transaction, after the old batch is deleted,
// and those caught in the window before the batch table is read.
TEST_F(BankUploadTest, AFailedUploadKeepsTheOldBatchAndBadInputIsRefused) {
    frmUnionBank* w = November(QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("1"));
    w->cmdUpload->click();
    ASSERT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbDoctorsReportUB")), QStringLiteral("3"));
    // The row count alone could not tell kept rows from rows deleted and uploaded anew, as both
    // give 3. The lowest UploadID shows that the rows are still the old ones.
    const QString first = Scalar(QStringLiteral("select min(UploadID) from billing..tbDoctorsReportUB"));
    // A fee without an amount in the period makes the upload fail after the delete.
    Exec("update billing..tbCashDoctorFee set Amount = NULL where RefNum = 'OR800002A'");
    boxes_.clear();
    // Answers the overwrite question with OK, so that the delete is really sent before the upload
    // fails.
    boxes_.answer(ui::vbOK);
    w = November(QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("1"));
    w->cmdUpload->click();
    EXPECT_TRUE(boxes_.shown().back().prompt.contains(QStringLiteral("OR800002A has no amount on file")))
        << boxes_.shown().back().prompt.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbDoctorsReportUB where Batch = '2026120001'")),
              QStringLiteral("3"));
    EXPECT_EQ(Scalar(QStringLiteral("select min(UploadID) from billing..tbDoctorsReportUB")), first);

    // Refused before anything is sent: empty or malformed DV numbers, an empty encoder, a
    // period that ends before it starts.
    struct Case {
        // Spoils one entry of a window that November() filled in correctly, so the message can
        // come from that entry alone.
        std::function<void(frmUnionBank*)> set;
        QString message;
    };
    const Case cases[] = {
        {[](frmUnionBank* u) { u->txtBatch->clear(); }, QStringLiteral("Check values provided in DV Number(YEAR, MONTH, BATCH)!")},
        {[](frmUnionBank* u) { u->txtMonth->setText(QStringLiteral("13")); },
         QStringLiteral("The DV number's month must be a month from 1 to 12.")},
        {[](frmUnionBank* u) {
             // The option for a single encoder is clicked first and the box emptied afterwards, so
             // nothing the click may put into the box is left.
             u->optReportOption[1]->click();
             u->txtCollectorID->clear();
         },
         QStringLiteral("Please enter the encoder, or choose All Encoders.")},
        {[](frmUnionBank* u) { u->dtpReportDate[1]->setDate(QDate(2025, 10, 1)); },
         QStringLiteral("The report's last day is before its first day.")},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        // Batch 5 is not on file, so no overwrite question can come before the refusal.
        frmUnionBank* u = November(QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("5"));
        c.set(u);
        db::StatementLog log;
        u->cmdUpload->click();
        ASSERT_FALSE(boxes_.shown().empty());
        EXPECT_EQ(boxes_.shown().back().prompt, c.message);
        // The look for an existing batch and the delete both name this table. Its absence shows
        // that the refusal came before either of them.
        for (const QString& text : log.Texts()) EXPECT_FALSE(text.contains(QLatin1String("tbDoctorsReportUB"))) << text.toStdString();
        u->close();
    }
}

// Follows one report through its text file: first written, then left alone, then impossible to
// write, and last compared with the report made from the uploaded rows.
TEST_F(BankUploadTest, TheBankFileEqualsTheGoldenFileAndSumsToTheDatabase) {
    frmUnionBank* w = November(QString(), QString(), QString());
    w->strReport = QStringLiteral("1");
    // Queued before the click, since the question whether to export is asked while the report
    // opens.
    boxes_.answer(ui::vbYes);  // export
    w->cmdView->click();
    frmReportViewer* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("List of Payments - Per Doctor"));
    const QString file = ExportFile(QStringLiteral("PerDoctorsReport_UB.rpt"));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << file.toStdString();
    const QByteArray bytes = text.readAll();
    text.close();
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(file));
    QFile golden(QStringLiteral(DROVANEL_SOURCE_DIR "/tests/doctors/golden/PerDoctorsReport_UB.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray expected = golden.readAll();
    // The whole file is compared byte for byte, so layout, encoding and line ends count as well. A
    // wanted change to the document or to the fees in SetUp needs a new golden file.
    EXPECT_EQ(bytes, expected) << bytes.toStdString();
    // Its lines' amounts are the database's, to the centavo.
    const double fees = Scalar(QStringLiteral("select sum(Amount - WithheldTax) from billing..tbCashDoctorFee where "
                                              "RefNum in ('OR800001A', 'OR800002A', 'OR800003A')"))
                            .toDouble();
    // Both sums are turned into whole centavos before comparing, since sums of doubles can differ
    // in the last binary digits: 1,117,611.55 becomes 111761155.
    EXPECT_EQ(qRound64(NetSum(bytes) * 100), qRound64(fees * 100));
    EXPECT_TRUE(bytes.contains("1,111,111.10"));
    EXPECT_TRUE(bytes.contains("DR. O'BRIEN, PATRICK"));
    EXPECT_TRUE(bytes.contains(QStringLiteral("DR. PEÑA, JOSÉ").toUtf8()));

    // The same day's second export asks before replacing the file; No leaves it.
    boxes_.clear();
    // Cut to ten bytes, the file is marked: had the export replaced it, the size checked below
    // would no longer be 10.
    QFile::resize(file, 10);
    // Two questions in order: Yes to exporting, No to replacing the file. strReport is not set on
    // this window, which opens with the same document.
    boxes_.answer(ui::vbYes);
    boxes_.answer(ui::vbNo);
    w = November(QString(), QString(), QString());
    w->cmdView->click();
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_TRUE(boxes_.shown()[1].prompt.contains(QStringLiteral("exists already"))) << boxes_.shown()[1].prompt.toStdString();
    EXPECT_EQ(QFileInfo(file).size(), 10);

    // A file that cannot be written is said, with its cause (a folder stands in its place).
    boxes_.clear();
    // The file must go first, because mkpath cannot make a folder where a file stands. A folder of
    // that name exists, so the replace question still comes, but it cannot be opened for writing.
    // That makes three boxes: export, replace, error.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    boxes_.answer(ui::vbYes);
    boxes_.answer(ui::vbYes);
    w = November(QString(), QString(), QString());
    w->cmdView->click();
    ASSERT_EQ(boxes_.shown().size(), 3u);
    EXPECT_TRUE(boxes_.shown()[2].prompt.contains(QStringLiteral("could not be written"))) << boxes_.shown()[2].prompt.toStdString();
    EXPECT_TRUE(QFileInfo(file).isDir());

    // After the upload, the uploaded report of the batch gives the same amounts.
    boxes_.clear();
    // The uploaded report reads the rows of tbDoctorsReportUB, so the batch has to be uploaded
    // before it is viewed. Its file has another name and is not hindered by the folder made above.
    November(QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("1"))->cmdUpload->click();
    frmDVNumber dv(ReportInputs::FromShared());
    // 1 selects the report of uploaded fees, 2 the posted refund vouchers.
    dv.ReportVoucherType = 1;
    dv.show();
    dv.txtBatch->setText(kBatch);
    boxes_.answer(ui::vbYes);
    dv.cmdView->click();
    QFile uploaded(ExportFile(QStringLiteral("PerDoctorsReportUploaded_UB.rpt")));
    ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(qRound64(NetSum(uploaded.readAll()) * 100),
              qRound64(Scalar(QStringLiteral("select sum(Net) from billing..tbDoctorsReportUB where Batch = '2026120001'"))
                           .toDouble() *
                       100));
}

TEST_F(BankUploadTest, TheSummaryAndTheReportWithoutVatRenderTheirTotals) {
    // Both passes ask for the summary; the VAT box makes the difference between the summary
    // document and the one without VAT.
    for (const auto& [strReport, vat] : {std::pair{"2", true}, std::pair{"2", false}}) {
        boxes_.clear();
        boxes_.answer(ui::vbNo);
        frmUnionBank* w = November(QString(), QString(), QString());
        w->strReport = QLatin1String(strReport);
        w->chkVat->setChecked(vat);
        w->cmdView->click();
        frmReportViewer* viewer = Viewer();
        ASSERT_NE(viewer, nullptr);
        const QString text = Rendered(viewer);
        // 1,111,111.10 + 4,250.00 + 2,250.45, the three taxed fees net of tax. Both documents have
        // to reach the same total.
        EXPECT_TRUE(text.contains(QStringLiteral("1,117,611.55"))) << text.toStdString();  // the grand total net
        // Without VAT both subreports are filled in the summary run too.
        EXPECT_EQ(text.contains(QStringLiteral("WITHOUT BANK ACCOUNT")), !vat);
        EXPECT_FALSE(QFile::exists(ExportFile(QStringLiteral("PerDoctorsReport_WO.rpt"))));
        // Viewer() returns the first visible viewer, so this one has to go before the second pass
        // opens its own.
        delete viewer;
    }
}

TEST_F(BankUploadTest, AFieldWiderThanItsBoxRefusesTheTextExport) {
    // A fee of a billion does not fit its column of the bank file.
    Fee("OR800009A", "2025-11-29", "1001", "24001", "DELA CRUZ, JUAN S.", "D001", 1234567890, 10, "");
    boxes_.answer(ui::vbYes);
    frmUnionBank* w = November(QString(), QString(), QString());
    w->cmdView->click();
    // At least the export question and the refusal; the refusal is the last one.
    ASSERT_GE(boxes_.shown().size(), 2u);
    EXPECT_TRUE(boxes_.shown().back().prompt.contains(QStringLiteral("does not fit its box")))
        << boxes_.shown().back().prompt.toStdString();
    // The refusal must leave no file behind, since a shortened amount or a half-written file could
    // be sent to the bank.
    EXPECT_FALSE(QFile::exists(ExportFile(QStringLiteral("PerDoctorsReport_UB.rpt"))));
}

namespace {

// Adds three refund vouchers, RF00000001 to RF00000003, to the November fixture, together with a
// connection of the test's own.
class VoucherBatchTest : public BankUploadTest {
protected:
    void SetUp() override {
        BankUploadTest::SetUp();
        session::Current().site.SiteCode = QStringLiteral("WENTAF");
        // A connection apart from the session's, so that a test can post a voucher behind the
        // window's back as another workstation would.
        save_ = demo_.Open();
        // Each entry gives the fee's day, the patient and the doctor; the last argument is the day
        // of issue, which the look-up returns as DateIssue. The numbers are given out in this
        // order, so RF00000003 is the voucher of D003, Dr. Lim.
        numbers_ = SaveVoucherNumbers(save_,
                                      {{DaysBack(4), QStringLiteral("24001"), QStringLiteral("D001")},
                                       {DaysBack(3), QStringLiteral("24001"), QStringLiteral("D002")},
                                       {DaysBack(2), QStringLiteral("24002"), QStringLiteral("D003")}},
                                      DaysBack(0));
    }
    // Goes the cashier's way: type the number, look it up, add it. A refusal shows up in boxes_
    // and in an unchanged row count, so callers check those after the call.
    void Add(frmUnionBank* w, const QString& voucher) {
        w->txtVoucherNum->setText(voucher);
        w->cmdVoucherID->click();
        w->cmdAdd->click();
    }
    db::Connection save_;
    QStringList numbers_;
};

}  // namespace

// A private-case fee of 1,000.55 with 10 % withheld: 100.055 withheld and 900.495 due, to the
// centavo 100.06 and 900.50 (half away from zero), by the look-up as by the refund window. The
// look-up used to round its own way and gave 100.05 and 900.49.
TEST_F(BankUploadTest, TheVoucherLookUpAndTheRefundWindowComputeOneRefund) {
    // Discount, PHIC share, VAT and capital stock are zero, so withholding is the one thing that
    // changes the fee. The rate is stored as a fraction, 0.10 for 10 %.
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbBillRefundVoucher (VoucherNum, FeeID, RefNum, IDNum, DoctorID, PF, PFDiscount, PFFee, PHICPF, "
        "CaseType, VatRate, WTaxRate, CapitalStock, VoucherDate) values ('RF00000077', 9077, 'OR800077A', '24001', 'D001', "
        "1000.55, 0, 1000.55, 0, 'Private Case', 0, 0.10, 0, '2026-12-01')"));
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral("billing..sp_Search_Voucher '1', 'RF00000077'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(qRound64(rs.Number(QStringLiteral("RefundAmount")) * 100), 90050);
    // Tax and refund are rounded each from its own unrounded value, so 100.06 + 900.50 is
    // 1,000.56, a centavo above the fee. Taking the rounded tax from the fee would give 900.49
    // instead.
    EXPECT_EQ(qRound64(rs.Number(QStringLiteral("WTaxAmount")) * 100), 10006);
    // Only the inputs that are not zero in the row are set; the others keep their defaults.
    RefundInputs in;
    in.IDNum = QStringLiteral("24001");
    in.pf = 1000.55;
    in.PFFee = 1000.55;
    in.WithHoldingTax = 0.10;
    EXPECT_EQ(ComputeDoctorRefund(in, QStringLiteral("Private Case")).NetCents, 90050);
}

// Checks the procedure's figures against the refund window's calculation for the three vouchers,
// then the ways a look-up can end: one match, several, none.
TEST_F(VoucherBatchTest, TheLookUpGivesTheRefundOfTheRefundWindow) {
    ASSERT_EQ(numbers_.size(), 3);
    for (const QString& number : numbers_) {
        clsRefundVoucher v;
        ASSERT_TRUE(v.Validate(number));
        db::Recordset rs;
        // The raw voucher row is read past the class, so that the calculation below starts from
        // the stored inputs and not from figures the look-up has worked out.
        rs.Open(QStringLiteral("select * from billing..tbBillRefundVoucher where VoucherNum = '%1'").arg(number),
                session::Current().Db);
        RefundInputs in;
        in.IDNum = rs.Text(QStringLiteral("IDNum"));
        in.pf = rs.Number(QStringLiteral("PF"));
        in.pfdiscount = rs.Number(QStringLiteral("PFDiscount"));
        in.PFFee = rs.Number(QStringLiteral("PFFee"));
        in.PHICPF = rs.Number(QStringLiteral("PHICPF"));
        in.vat = rs.Number(QStringLiteral("VatRate"));
        in.WithHoldingTax = rs.Number(QStringLiteral("WTaxRate"));
        in.capitalstock = rs.Number(QStringLiteral("CapitalStock"));
        const RefundAmounts a = ComputeDoctorRefund(in, CaseTypeOf(rs.Text(QStringLiteral("CaseType"))));
        // Compared in whole centavos, as RefundAmount is a double and NetCents is already a count
        // of cents.
        EXPECT_EQ(qRound64(v.RefundAmount * 100), a.NetCents) << number.toStdString();
        EXPECT_EQ(qRound64(v.WTaxAmount * 100), qRound64(a.WithholdingTax * 100));
        EXPECT_EQ(v.VoucherNum, number);
        EXPECT_FALSE(v.Found);  // only Search sets it
    }
    clsRefundVoucher o;
    ASSERT_TRUE(o.Validate(QStringLiteral("RF00000002")));
    EXPECT_EQ(o.Doctor, QStringLiteral("DR. O'BRIEN, PATRICK"));
    EXPECT_EQ(o.VatRate, 12);
    // The class gives rates as percentages, 15 for 15 %, while the calculation takes fractions
    // such as 0.10.
    EXPECT_EQ(o.WTaxRate, 15);
    EXPECT_EQ(o.DateIssue, DaysBack(0));
    // Several candidates: the pick list, titled by what it lists, with the hospital's name; the
    // list follows the typing.
    QString title, hospital;
    int listed = 0;
    windows_.On(QStringLiteral("frmSearchVoucher"), [&](QWidget* d) {
        auto* list = static_cast<frmSearchVoucher*>(d);
        title = list->windowTitle();
        hospital = list->lblHospital->text();
        listed = list->ListedRows();
        // Rows count from zero, so index 2 is the third voucher, RF00000003. The row is made
        // current before Select is clicked, since Select takes the current one.
        list->grdDispWindow->setCurrentIndex(list->grdDispWindow->model()->index(2, 0));
        list->cmdSelect->click();
    });
    clsRefundVoucher picked;
    // Nine characters that begin all three numbers, so the look-up cannot settle on one and opens
    // the list.
    ASSERT_TRUE(picked.Validate(QStringLiteral("RF0000000")));
    EXPECT_EQ(title, QStringLiteral("Refund Vouchers"));
    EXPECT_EQ(hospital, QStringLiteral("Drovanel General Hospital"));
    EXPECT_EQ(listed, 3);
    EXPECT_EQ(picked.VoucherNum, QStringLiteral("RF00000003"));
    // Nothing by that text: the message, false, the properties as they were.
    boxes_.clear();
    EXPECT_FALSE(picked.Validate(QStringLiteral("RX'1")));
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("Item does not exists."));
    EXPECT_EQ(picked.VoucherNum, QStringLiteral("RF00000003"));
    // Search goes straight to an exact number without a pick list and reports through Found,
    // whereas Validate reports through its return value.
    picked.Search(QStringLiteral("RF00000001"));
    EXPECT_TRUE(picked.Found);
    EXPECT_EQ(picked.VoucherNum, QStringLiteral("RF00000001"));
}

// Follows the batch tab from listing to printing. The posted batch is then used to show both
// checks against paying twice: when a voucher is added and again when the list is saved.
TEST_F(VoucherBatchTest, TwoVouchersBatchedPrintedAndAThirdRefusedAsProcessed) {
    frmUnionBank* w = Window();
    w->SSTab1->setCurrentIndex(1);
    Add(w, QStringLiteral("RF00000001"));
    Add(w, QStringLiteral("RF00000002"));
    Add(w, QStringLiteral("RF00000002"));
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("The entered Voucher is already added in the list!"));
    // The grid keeps an empty row at its end, so its count is one more than the vouchers listed;
    // an empty list counts 1. The repeated RF00000002 adds nothing.
    ASSERT_EQ(w->grdDetails->rowCount(), 3);  // two vouchers and the empty row
    EXPECT_EQ(w->grdDetails->item(1, 1)->text(), QStringLiteral("RF00000002"));
    EXPECT_EQ(w->grdDetails->horizontalHeaderItem(5)->text(), QStringLiteral("Total Refund"));
    w->txtRefundYear->setText(QStringLiteral("2026"));
    w->txtRefundMonth->setText(QStringLiteral("12"));
    w->txtRefundBatch->setText(QStringLiteral("1"));
    db::StatementLog log;
    w->cmdSave->click();
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("Data successfully saved!\n\n2 vouchers posted in batch 2026120001."));
    // After a save the window goes back to its first tab and empties the list, so the same
    // vouchers cannot be saved again by a second click.
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->grdDetails->rowCount(), 1);
    QStringList inserts;
    int begins = 0, commits = 0;
    for (const auto& e : log.Entries()) {
        // A comparison counts as 0 or 1, so these add up the entries of each kind. One begin and
        // one commit around two inserts mean the batch is posted whole or not at all.
        begins += e.kind == db::StatementLog::Entry::Begin;
        commits += e.kind == db::StatementLog::Entry::Commit;
        if (e.text.startsWith(QLatin1String("Insert into Billing..tbRefundVoucher"))) inserts << e.text;
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(commits, 1);
    ASSERT_EQ(inserts.size(), 2);
    clsRefundVoucher first;
    first.Search(QStringLiteral("RF00000001"));
    // The expected text is built from a fresh look-up of the voucher, so the test shows that what
    // was looked up is what was posted, rounding included.
    EXPECT_EQ(inserts[0], RefundVoucherInsertStatement({first.VoucherNum, first.Doctor, first.DoctorID, first.IDNum,
                                                        first.AccountNum, rt::CCur(first.RefundAmount), rt::CCur(first.WTaxAmount),
                                                        first.WTaxRate, first.VatRate, first.DateIssue},
                                                       kBatch));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbRefundVoucher where BatchNo = '2026120001'")),
              QStringLiteral("2"));

    // A third attempt with a voucher of the batch is refused as processed.
    Add(w, QStringLiteral("RF00000001"));
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("The entered Voucher has already been processed!"));
    EXPECT_EQ(w->grdDetails->rowCount(), 1);

    // Listed here while another workstation posts it: the save checks again and posts nothing.
    // (Typed over the boxes of another voucher, it is looked up before it is added.)
    w->txtVoucherNum->setText(QStringLiteral("RF00000001"));
    w->cmdVoucherID->click();
    w->txtVoucherNum->setText(QStringLiteral("RF00000003"));
    w->cmdAdd->click();
    ASSERT_EQ(w->grdDetails->rowCount(), 2);
    EXPECT_EQ(w->grdDetails->item(0, 2)->text(), QStringLiteral("DR. LIM, GRACE"));
    clsRefundVoucher third;
    third.Search(QStringLiteral("RF00000003"));
    // Stands for the other workstation: RF00000003 is posted in batch 2 over the test's own
    // connection while the window still lists it as free.
    SaveRefundVoucherBatch(save_, {{third.VoucherNum, third.Doctor, third.DoctorID, third.IDNum, third.AccountNum,
                                    rt::CCur(third.RefundAmount), rt::CCur(third.WTaxAmount), third.WTaxRate, third.VatRate, third.DateIssue}},
                           QStringLiteral("2026120002"));
    w->txtRefundYear->setText(QStringLiteral("2026"));
    w->txtRefundMonth->setText(QStringLiteral("12"));
    w->txtRefundBatch->setText(QStringLiteral("3"));
    w->cmdSave->click();
    EXPECT_EQ(boxes_.shown().back().prompt,
              QStringLiteral("Entries not saved.\nAlready processed, so nothing was saved: RF00000003."));
    // One voucher processed elsewhere stops the whole batch, so nothing may stand under batch 3.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbRefundVoucher where BatchNo = '2026120003'")),
              QStringLiteral("0"));
    EXPECT_EQ(w->grdDetails->rowCount(), 2);  // the list stays

    // Printed by the batch report in its posted-voucher mode.
    boxes_.clear();
    boxes_.answer(ui::vbNo);
    frmDVNumber dv(ReportInputs::FromShared());
    dv.ReportVoucherType = 2;
    dv.show();
    // A number with dashes and a short batch is not completed or guessed at; the dialog asks for
    // the ten digits. The same dialog then accepts the right number.
    dv.txtBatch->setText(QStringLiteral("2026-12-1"));
    dv.cmdView->click();
    EXPECT_TRUE(boxes_.shown().back().prompt.startsWith(QStringLiteral("A batch number is ten digits")));
    dv.txtBatch->setText(kBatch);
    dv.cmdView->click();
    frmReportViewer* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("List of Payments - Per Doctor (UPLOADED)"));
    const QString text = Rendered(viewer);
    EXPECT_TRUE(text.contains(QStringLiteral("RF00000001")) && text.contains(QStringLiteral("RF00000002")));
    // RF00000003 was posted in batch 2, so its absence shows that the report is limited to the
    // batch asked for.
    EXPECT_FALSE(text.contains(QStringLiteral("RF00000003")));
    const double total =
        Scalar(QStringLiteral("select sum(RefundAmount) from billing..tbRefundVoucher where BatchNo = '2026120001'")).toDouble();
    // The English locale writes groups with commas and a decimal point, as the report prints the
    // total.
    EXPECT_TRUE(text.contains(QLocale(QLocale::English).toString(total, 'f', 2))) << text.toStdString();
}

TEST_F(VoucherBatchTest, AReleasedVoucherIsNotListedForABatch) {
    // RF00000002 is named as both first and second number, so that voucher alone is released.
    session::Current().Db.Execute(QStringLiteral("Billing..spCash_ReleaseVoucherNo 'RF00000002', 'RF00000002', '%1'")
                                      .arg(DaysBack(0)));
    frmUnionBank* w = Window();
    w->SSTab1->setCurrentIndex(1);
    Add(w, QStringLiteral("RF00000002"));
    EXPECT_EQ(boxes_.shown().back().prompt,
              QStringLiteral("The entered Voucher cannot be paid in a batch: RF00000002 is released already."));
    EXPECT_EQ(w->grdDetails->rowCount(), 1);  // the empty row only
    // A refused voucher leaves the list usable: another one can be added right after it.
    Add(w, QStringLiteral("RF00000001"));
    EXPECT_EQ(w->grdDetails->rowCount(), 2);
}

// The check box means the opposite of the stored flag: ticked excludes the line from withholding
// and stores '0', unticked stores '1'.
TEST_F(VoucherBatchTest, TheWithholdingFlagToggledReadBackAndRefusedOnARefundedLine) {
    frmUnionBank* w = Window();
    w->SSTab1->setCurrentIndex(2);
    db::StatementLog log;
    w->txtOR->setText(QStringLiteral("OR900012A"));
    w->cmdOR->click();
    EXPECT_EQ(w->txtORDoctorID->text(), QStringLiteral("D003"));
    EXPECT_EQ(w->txtORIDNum->text(), QStringLiteral("24002"));
    EXPECT_EQ(w->txtORAmount->text(), QStringLiteral("1500"));
    // "1" on the line: tax is withheld, so the exclusion is not ticked; showing it wrote nothing.
    EXPECT_FALSE(w->chkWTax->isChecked());
    // Setting the box from the loaded line can fire the same signals as a click by the cashier, so
    // loading has to be kept apart from a change, or it would write the flag back.
    for (const QString& t : log.Texts()) EXPECT_FALSE(t.startsWith(QLatin1String("Update"))) << t.toStdString();

    w->chkWTax->click();  // exclude
    EXPECT_TRUE(log.Texts().contains(WithholdingFlagStatement({QStringLiteral("24002"), QStringLiteral("OR900012A"),
                                                                QStringLiteral("D003")},
                                                               false)));
    // Read through a new look-up, so the check is on the stored flag and not on the window's
    // state.
    clsOR line;
    line.Search(QStringLiteral("OR900012A"));
    EXPECT_TRUE(line.Found);
    EXPECT_FALSE(line.WTaxYN);
    w->chkWTax->click();  // withheld again
    line.Search(QStringLiteral("OR900012A"));
    EXPECT_TRUE(line.WTaxYN);
    EXPECT_EQ(Scalar(QStringLiteral("select WTaxYN from billing..tbBillDailyBill where RefNum = 'OR900012A' and ItemID = 'D003'")),
              QStringLiteral("1"));

    // "Tag New Entry" clears the boxes and writes nothing.
    log.Clear();
    // Emptying the boxes may also change the tick; written back, that would alter the flag of the
    // line just shown.
    w->cmdClear->click();
    EXPECT_TRUE(w->txtOR->text().isEmpty());
    EXPECT_FALSE(w->chkWTax->isChecked());
    for (const QString& t : log.Texts()) EXPECT_FALSE(t.startsWith(QLatin1String("Update"))) << t.toStdString();

    // The fee of that line refunded on a voucher: the flag is refused and stays.
    Exec("insert into billing..tbCashDoctorFee (RefNum, TransDate, DoctorID, Amount, TaxRate, WithheldTax, UserID, IDNum) "
         "values ('OR900012A', dateadd(day, -1, convert(date, getdate())), 'D003', 1500, 10, 150, '1001', '24002')");
    ASSERT_EQ(SaveVoucherNumbers(save_, {{DaysBack(1), QStringLiteral("24002"), QStringLiteral("D003")}}, DaysBack(0)).size(), 1);
    w->txtOR->setText(QStringLiteral("OR900012A"));
    w->cmdOR->click();
    boxes_.clear();
    w->chkWTax->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(boxes_.shown()[0].prompt.contains(QStringLiteral("is on a refund voucher already")))
        << boxes_.shown()[0].prompt.toStdString();
    // The click ticks the box before the refusal comes, so it has to be set back, or the window
    // would show an exclusion the database does not have.
    EXPECT_FALSE(w->chkWTax->isChecked());
    EXPECT_EQ(Scalar(QStringLiteral("select WTaxYN from billing..tbBillDailyBill where RefNum = 'OR900012A' and ItemID = 'D003'")),
              QStringLiteral("1"));

    // An out-patient's line lives in the out-patients' table; no line there: refused.
    EXPECT_THROW(SetWithholdingFlag(save_, {QStringLiteral("000103B"), QStringLiteral("OR900104A"), QStringLiteral("D002")}, false),
                 db::DbError);
    Exec("insert into billing..tbBillOPDailyOut (IDNum, TransDate, RevenueID, ItemID, Description, Amount, DRCR, RefNum, "
         "WTaxYN, RecordStatus) values ('000103B', getdate(), 'PF', 'D002', 'DR. O''BRIEN, PATRICK', 700, 'P', "
         "'OR900104A', '1', '')");
    SetWithholdingFlag(save_, {QStringLiteral("000103B"), QStringLiteral("OR900104A"), QStringLiteral("D002")}, false);
    EXPECT_EQ(Scalar(QStringLiteral("select WTaxYN from billing..tbBillOPDailyOut where RefNum = 'OR900104A'")),
              QStringLiteral("0"));
}

TEST_F(BankUploadTest, TheProfessionalFeeVoucherReportForAPeriodAndBatch) {
    // The voucher report is printed for an uploaded batch, so the upload comes first.
    November(QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("1"))->cmdUpload->click();
    frmReportProfVoucher dialog(ReportInputs::FromShared());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Doctors Professional Fees Voucher"));
    dialog.dtpReportDate[0]->setDate(QDate(2025, 11, 1));
    // The first half of the month holds the fees of the 3rd and the 10th. The one of D900 on the
    // 17th is outside it, which is why PEÑA must not appear although it is in the batch.
    dialog.dtpReportDate[1]->setDate(QDate(2025, 11, 15));
    dialog.dtpDVDate->setDate(QDate(2026, 12, 5));
    // Seven digits, as if the parts had been joined without padding; refused before a viewer
    // opens.
    dialog.txtBatchNumber->setText(QStringLiteral("2026121"));
    dialog.cmdView->click();
    EXPECT_TRUE(boxes_.shown().back().prompt.startsWith(QStringLiteral("A batch number is ten digits")));
    dialog.txtBatchNumber->setText(kBatch);
    // The batch number is the third of the values handed to the document.
    EXPECT_EQ(dialog.Values()[2].toText(), kBatch);
    dialog.cmdView->click();
    frmReportViewer* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Doctors Professional Fee Voucher"));
    const QString text = Rendered(viewer);
    // The two doctors paid in the first half of the month, each on a voucher of its own.
    EXPECT_TRUE(text.contains(QStringLiteral("DV No. 2026120001")));
    EXPECT_TRUE(text.contains(QStringLiteral("DV Date: 12/05/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,111,111.10")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pay to: DR. O'BRIEN, PATRICK")));
    // The fee of 5,000 less 750 withheld.
    EXPECT_TRUE(text.contains(QStringLiteral("4,250.00")));
    EXPECT_FALSE(text.contains(QStringLiteral("PEÑA")));
    // One page for each of the two doctors' vouchers.
    EXPECT_EQ(viewer->Document()->PageCount(), 2);
}

// The same text box takes a doctor's ID, the beginning of a last name or a bank code, so the class
// has to tell them apart. Here the name comes back as last, first and middle, without the "DR."
// the vouchers carry.
TEST_F(BankUploadTest, TheDoctorLookUpByIdNameAndBankCode) {
    clsDoctor d;
    ASSERT_TRUE(d.Validate(QStringLiteral("D002")));
    EXPECT_EQ(d.Code, QStringLiteral("D002"));
    EXPECT_EQ(d.Description, QStringLiteral("O'BRIEN, PATRICK LUNA"));
    EXPECT_EQ(d.DoctorCode, QStringLiteral("BK-1002"));
    // Found belongs to Search; Validate succeeds without setting it.
    EXPECT_FALSE(d.Found);
    // By the first letters of a last name with an apostrophe: the doctors' pick list.
    QString caption;
    windows_.On(QStringLiteral("frmSearch"), [&](QWidget* w) {
        auto* list = static_cast<frmSearch*>(w);
        caption = list->windowTitle();
        // No row is chosen, so Select takes the one the list opens on, which is Dr. O'Brien.
        list->cmdSelect->click();
    });
    clsDoctor o;
    ASSERT_TRUE(o.Validate(QStringLiteral("O'B")));
    EXPECT_EQ(caption, QStringLiteral("DOCTORS"));
    EXPECT_EQ(o.Code, QStringLiteral("D002"));
    o.Search(QStringLiteral("BK-1003"));
    EXPECT_TRUE(o.Found);
    EXPECT_EQ(o.Code, QStringLiteral("D003"));
    // The object found D003 just before; a search without a match has to set Found back, or the
    // caller would go on with the old doctor.
    o.Search(QStringLiteral("BK-9"));
    EXPECT_FALSE(o.Found);
    EXPECT_FALSE(o.Validate(QStringLiteral("ZZ")));
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("Item does not exists."));
}

TEST_F(VoucherBatchTest, TheReceiptLookUpItsPickListAndRowsWithoutAnAmountOrRate) {
    QString title;
    windows_.On(QStringLiteral("frmSearchVoucher"), [&](QWidget* d) {
        auto* list = static_cast<frmSearchVoucher*>(d);
        title = list->windowTitle();
        EXPECT_EQ(list->ListedRows(), 2);  // OR900011A and OR900012A
        // The second row is OR900012A, the receipt used for the checks below.
        list->grdDispWindow->setCurrentIndex(list->grdDispWindow->model()->index(1, 0));
        list->cmdSelect->click();
    });
    clsOR line;
    // Six characters that both demo receipts begin with; the fixture's own start with OR8 and do
    // not match.
    ASSERT_TRUE(line.Validate(QStringLiteral("OR9000")));
    EXPECT_EQ(title, QStringLiteral("Official Receipts"));
    EXPECT_EQ(line.ORNum, QStringLiteral("OR900012A"));
    EXPECT_EQ(line.Doctor, QStringLiteral("DR. LIM, GRACE"));
    EXPECT_TRUE(line.WTaxYN);
    // A line without an amount is refused with a message; the properties stay.
    Exec("update billing..tbBillDailyBill set Amount = NULL where RefNum = 'OR900012A' and ItemID = 'D003'");
    boxes_.clear();
    EXPECT_FALSE(line.Validate(QStringLiteral("OR900012A")));
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("The fee line of D003 on receipt OR900012A has no amount on file."));
    // Still the amount of the line picked before: a failed look-up changes nothing. A missing
    // amount is refused and not read as zero, since zero would look like a real fee.
    EXPECT_EQ(line.Amount, 1500);
    line.Search(QStringLiteral("OR900012A"));
    EXPECT_FALSE(line.Found);
    // A voucher whose rate is missing reads none.
    Exec("update billing..tbBillRefundVoucher set VatRate = NULL where VoucherNum = 'RF00000002'");
    clsRefundVoucher v;
    ASSERT_TRUE(v.Validate(QStringLiteral("RF00000002")));
    // A missing rate is treated unlike a missing amount: it counts as 0 and the refund is still
    // worked out.
    EXPECT_EQ(v.VatRate, 0);
    EXPECT_GT(v.RefundAmount, 0);
}

// A voucher whose fee on file is beyond the largest amount: its refund shown is read by the
// entry windows' reader and refused, nothing listed; a voucher within it is listed as shown.
TEST_F(VoucherBatchTest, ARefundBeyondTheLargestAmountIsNotListed) {
    // A 1 followed by 20 zeros, far beyond the largest amount of 9,999,999,999,999.99, and both
    // the fee and the net fee are set, so the refund stays beyond it too.
    Exec("update billing..tbBillRefundVoucher set PF = 100000000000000000000, PFFee = 100000000000000000000 "
         "where VoucherNum = 'RF00000001'");
    frmUnionBank* w = Window();
    w->SSTab1->setCurrentIndex(1);
    Add(w, QStringLiteral("RF00000001"));
    EXPECT_EQ(boxes_.shown().back().prompt,
              QStringLiteral("The amount is too large. The largest amount is 9,999,999,999,999.99."));
    EXPECT_EQ(w->grdDetails->rowCount(), 1);  // the empty row only
    // The refusal does not block the list: the next voucher is added as usual.
    Add(w, QStringLiteral("RF00000002"));
    EXPECT_EQ(w->grdDetails->rowCount(), 2);
}

namespace {

// The batch window on the test disk.
class VoucherBatchReadBack : protected dbtest::DiskFirst, public VoucherBatchTest {};

}  // namespace

// RF00000001 and RF00000002 posted in batch 2026120001, the commit point passed, then the disk
// fails and cannot be read: not known; Save again while it fails posts nothing; once the disk is
// back Save reads both on file under the batch and says so; the next batch posts RF00000003 alone.
TEST_F(VoucherBatchReadBack, ABatchWhoseAnswerIsLostIsNotPostedAgainAndIsToldSavedOnceRead) {
    frmUnionBank* w = Window();
    w->SSTab1->setCurrentIndex(1);
    Add(w, QStringLiteral("RF00000001"));
    Add(w, QStringLiteral("RF00000002"));
    w->txtRefundYear->setText(QStringLiteral("2026"));
    w->txtRefundMonth->setText(QStringLiteral("12"));
    w->txtRefundBatch->setText(QStringLiteral("1"));

    // Armed after both vouchers are listed, so that the look-ups work and the fault meets the
    // save. The write at the commit point is done and then reported as failed, so the batch is on
    // file while the window receives an error.
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    boxes_.clear();
    w->cmdSave->click();
    // Shows that the fault was really met; otherwise the messages below would prove nothing.
    EXPECT_TRUE(disk.Fired());
    ASSERT_FALSE(boxes_.prompts().isEmpty());
    EXPECT_TRUE(boxes_.prompts().last().startsWith(
        QStringLiteral("Not known whether disbursement batch 2026120001 was saved: it cannot be read back now.")))
        << boxes_.prompts().join(u'\n').toStdString();

    boxes_.clear();
    // The disk still fails, so the earlier save has to be settled first. The single box shows that
    // the window stops at that question and does not try to post again.
    w->cmdSave->click();
    ASSERT_EQ(boxes_.prompts().size(), 1) << boxes_.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes_.prompts()[0].startsWith(QStringLiteral("Not known whether disbursement batch 2026120001")));

    disk.Disarm();
    boxes_.clear();
    w->cmdSave->click();
    ASSERT_EQ(boxes_.prompts().size(), 1) << boxes_.prompts().join(u'\n').toStdString();
    // 6,112.36 is the refund of the two vouchers together. The message comes from reading the
    // batch back, not from a second posting.
    EXPECT_EQ(boxes_.prompts()[0], QStringLiteral("Disbursement batch 2026120001 for 6,112.36 is already saved. Do not key it again."));
    // The window ends as after an ordinary save, ready for the next batch.
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbRefundVoucher where BatchNo = '2026120001'")),
              QStringLiteral("2"));

    // The next batch: posted at once, nothing of the first with it.
    w->SSTab1->setCurrentIndex(1);
    Add(w, QStringLiteral("RF00000003"));
    w->txtRefundYear->setText(QStringLiteral("2026"));
    w->txtRefundMonth->setText(QStringLiteral("12"));
    w->txtRefundBatch->setText(QStringLiteral("2"));
    boxes_.clear();
    w->cmdSave->click();
    EXPECT_EQ(boxes_.prompts().join(u'\n'),
              QStringLiteral("Data successfully saved!\n\n1 voucher posted in batch 2026120002."));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbRefundVoucher where BatchNo = '2026120002'")),
              QStringLiteral("1"));
    // Counted across all batches: a second posting of the first two vouchers, under whatever
    // number, would show here.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbRefundVoucher where VoucherNum in ('RF00000001', "
                                    "'RF00000002')")),
              QStringLiteral("2"));
}

// A batch posted: its record stays until the cashier has answered "Data successfully saved!".
// The program killed while the box is up: the window opened again says the batch is already
// saved, and its vouchers are in it once.
TEST_F(VoucherBatchReadBack, ABatchKilledBeforeItsAnswerIsReadIsToldSavedWhenTheWindowOpensAgain) {
    frmUnionBank* w = Window();
    w->SSTab1->setCurrentIndex(1);
    Add(w, QStringLiteral("RF00000001"));
    Add(w, QStringLiteral("RF00000002"));
    w->txtRefundYear->setText(QStringLiteral("2026"));
    w->txtRefundMonth->setText(QStringLiteral("12"));
    w->txtRefundBatch->setText(QStringLiteral("1"));
    // Taken before the save, as the time to look for in the later message; KeyedAt puts <time> in
    // its place so that the text can be compared.
    const QDateTime keyed = rt::Now();
    {
        // Keeps a copy of the pending records as they are while the success box is up, a moment
        // the test could not reach otherwise, since the box is answered inside the click.
        support::RecordsAtBox atBox(boxes_, QStringLiteral("Data successfully saved!"));
        boxes_.clear();
        w->cmdSave->click();
        EXPECT_EQ(boxes_.prompts().join(u'\n'), QStringLiteral("Data successfully saved!\n\n2 vouchers posted in batch 2026120001."));
        ASSERT_TRUE(atBox.Seen());
        ASSERT_EQ(atBox.Held().size(), 1);
        EXPECT_TRUE(atBox.Held()[0].contains(QStringLiteral("RF00000002"))) << atBox.Held()[0].toStdString();
        // With the box answered the record has done its work and is removed.
        EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
        // Puts the record back as it was while the box was up, the state a program killed at that
        // moment would leave on the disk.
        atBox.PutBack();
    }
    // The old window goes first, so that the one opened next has nothing to start from but the
    // database and the record.
    delete w;
    boxes_.clear();
    // Opening the window is enough to have the left record read; no button is pressed before the
    // message.
    Window();
    ASSERT_EQ(boxes_.prompts().size(), 1) << boxes_.prompts().join(u'\n').toStdString();
    EXPECT_EQ(support::KeyedAt(boxes_.prompts()[0], keyed),
              QStringLiteral("Disbursement batch 2026120001 for 6,112.36, keyed at <time>, is already saved. Do not key it again."));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbRefundVoucher where BatchNo = '2026120001'")),
              QStringLiteral("2"));
    // Once the cashier has been told, the record is gone, so the message does not come back at the
    // next opening.
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
}
