// The receipt print job: lines and their merging, the print table, the shares of the
// printing window's payment lines, and the printed receipt read back from its PDF.

#include "PrintingFixture.h"

#include "receipts/ORStyles.h"
#include "receipts/printing/ReceiptShareSource.h"
#include "receipts/printing/clsReceiptPrinting.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"

#include <sqlite3.h>

#include <map>

namespace {

using rt::CCur;

// The printing window's payment code and the shares of its payment-line rows.
class FakeShares : public ReceiptShareSource {
public:
    // The default lets the shares be read; a test that wants them left out puts another code here.
    QString code = QStringLiteral("IN - IN-PATIENT");
    std::map<int, std::pair<double, double>> rows;
    // Notes each row the job asks for, found or not, so that a test can tell "not asked" from
    // "asked and not found". It is mutable because the asking method is const.
    mutable std::vector<int> asked;

    QString PaymentCodeText() const override { return code; }
    bool PaymentLineShares(int row, rt::Currency* hospital, rt::Currency* doctor) const override {
        asked.push_back(row);
        auto it = rows.find(row);
        // For a row that is not in the map, the two amounts are left untouched and false tells the
        // caller not to use them.
        if (it == rows.end()) return false;
        *hospital = CCur(it->second.first);
        *doctor = CCur(it->second.second);
        return true;
    }
};

// Adds a line with only the values a test cares about; discount and the other amounts are 0. The
// default kRowOfLine states no payment line, in which case the shares are read from the row with
// the print line's own number.
void Add(clsReceiptPrinting& job, const QString& code, const QString& ref, const QString& description,
         double amount, const QString& receipt = QStringLiteral("OR000101A"), double quantity = 1,
         const QString& group = QString(), int row = clsReceiptPrinting::kRowOfLine) {
    job.AddDetail(code, ref, description, CCur(amount), receipt, quantity, CCur(0), group, CCur(0),
                  CCur(0), CCur(0), row);
}

// One row of the print table, in the order in which DumpRows fills it.
struct DumpRow {
    int line;
    QString item;
    QString description;
    double quantity;
    double amount;
    QString receipt;
    QString words;
    QString cash, check, card;
    QString reference;
    double hospitalShare;
    double doctorShareTax;
    QString pwdid;
};

class ReceiptPrintJob : public PrintingFixture {
protected:
    // Reads a cashier's rows in DumpID order and not by line number, so a test sees the rows in
    // the order of their IDs even where the line numbers have gaps.
    std::vector<DumpRow> DumpRows(const QString& user = QStringLiteral("1001")) {
        std::vector<DumpRow> rows;
        db::Recordset rs = Query(QStringLiteral("select * from billing..tbCashDumpOR where UserID = '") + user +
                                 QStringLiteral("' order by DumpID"));
        while (!rs.Eof()) {
            // The values are matched to the fields of DumpRow by position, so a field added to or
            // moved in the struct must be added or moved here as well.
            rows.push_back({int(rs.Integer("LineNumber")), rs.Text("ItemCode"), rs.Text("Description"),
                            rs.Number("Quantity"), rs.Number("Amount"), rs.Text("ReceiptNo"),
                            rs.Text("AmountInWords"), rs.Text("CashMode"), rs.Text("CheckMode"),
                            rs.Text("CardMode"), rs.Text("Reference"), rs.Number("HospitalShare"),
                            rs.Number("DoctorShareTax"), rs.Text("PWDID")});
            rs.MoveNext();
        }
        return rows;
    }

    // Gives a job that is ready for lines. Connect also clears the cashier's rows in the print
    // table, so a second job made in the same test would remove what the first one saved.
    std::unique_ptr<clsReceiptPrinting> NewJob() {
        auto job = std::make_unique<clsReceiptPrinting>();
        job->Connect(session::Current().Db);
        job->SetUserID(QStringLiteral("1001"));
        return job;
    }
};

// --- Adding lines -----------------------------------------------------------------------

struct MergeCase {
    // Describes the second line added after a first one of CBC, AS0001, group G1 and 850.50. A
    // merge shows twice: one line fewer, and a first amount of 950.5, which is 850.5 plus the
    // second line's 100.
    const char* name;
    bool byCodeOnly;  // IsNotAllowORPrintDetailed
    const char* code;
    const char* ref;
    const char* group;
    int lines;        // lines after the second AddDetail, the starting line included
    double firstAmount;
};

class AddDetailMerge : public ReceiptPrintJob, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(AddDetailMerge, MergesByCodeReferenceAndGroup) {
    const MergeCase& c = GetParam();
    session::Current().site.IsNotAllowORPrintDetailed = c.byCodeOnly;
    clsReceiptPrinting job;
    Add(job, QStringLiteral("CBC"), QStringLiteral("AS0001"), QStringLiteral("COMPLETE BLOOD COUNT"), 850.5,
        QStringLiteral("OR000101A"), 1, QStringLiteral("G1"));
    // The second line differs from the first in text, receipt, quantity and discount, so that any
    // of these taken over in a merge would be seen below.
    job.AddDetail(QString::fromLatin1(c.code), QString::fromLatin1(c.ref), QStringLiteral("SECOND"), CCur(100),
                  QStringLiteral("OR000999A"), 3, CCur(5), QString::fromLatin1(c.group), CCur(1), CCur(2), CCur(3));
    ASSERT_EQ(int(job.Lines().size()), c.lines);
    const ReceiptPrintLine& first = job.Lines()[1];
    EXPECT_EQ(first.Amount, CCur(c.firstAmount));
    // A merge adds the amount only: the first line keeps its own texts and numbers.
    EXPECT_EQ(first.Description, QStringLiteral("COMPLETE BLOOD COUNT"));
    EXPECT_EQ(first.ReceiptNo, QStringLiteral("OR000101A"));
    EXPECT_EQ(first.Quantity, 1);
    EXPECT_EQ(first.LineDiscount, CCur(0));
}

// IsNotAllowORPrintDetailed drops only the group from the comparison: with it set, G1 and G2
// merge, but another reference still keeps lines apart. Codes are compared exactly, so cbc and
// "CBC " with a trailing blank are other codes than CBC.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddDetailMerge,
    ::testing::Values(
        MergeCase{"DetailedKeepsOtherGroupApart", false, "CBC", "AS0001", "G2", 3, 850.5},
        MergeCase{"DetailedMergesSameGroup", false, "CBC", "AS0001", "G1", 2, 950.5},
        MergeCase{"ByCodeOnlyMergesOtherGroup", true, "CBC", "AS0001", "G2", 2, 950.5},
        MergeCase{"OtherReferenceStaysApart", true, "CBC", "AS0002", "G1", 3, 850.5},
        MergeCase{"CodeComparedWithCase", true, "cbc", "AS0001", "G1", 3, 850.5},
        MergeCase{"BlanksCount", true, "CBC ", "AS0001", "G1", 3, 850.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReceiptPrintJob, LineWithoutCodesMergesIntoTheStartingLineAndIsWrittenAsLineZero) {
    auto job = NewJob();
    Add(*job, QString(), QString(), QStringLiteral("MISCELLANEOUS"), 75);
    Add(*job, QStringLiteral("ECG"), QStringLiteral("AS0004"), QStringLiteral("ELECTROCARDIOGRAM"), 600);
    ASSERT_EQ(job->Lines().size(), 2u);
    EXPECT_EQ(job->Lines()[0].Amount, CCur(75));
    EXPECT_TRUE(job->Lines()[0].Description.isEmpty());  // the starting line keeps its empty texts
    job->SaveBuffer();
    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 0);
    EXPECT_EQ(rows[0].amount, 75);
    EXPECT_EQ(rows[1].line, 1);
}

// --- Writing the print table ----------------------------------------------------------------

TEST_F(ReceiptPrintJob, ConnectClearsOnlyTheCashiersRows) {
    // Puts one row each for cashiers 1001 and 2001 into the table, so the test can tell a clearing
    // by user from one that empties the whole table.
    Query(QStringLiteral("billing..spCash_SaveDumpTableWOPA '1001', '1', 'X', 'OLD', '1.00', '5.00','OR1',"
                         "'Five Pesos', '', '', '','','0.00', 0, 0, 0, 0 , 0,0,''"));
    Query(QStringLiteral("billing..spCash_SaveDumpTableWOPA '2001', '1', 'X', 'OTHER', '1.00', '5.00','OR2',"
                         "'Five Pesos', '', '', '','','0.00', 0, 0, 0, 0 , 0,0,''"));
    clsReceiptPrinting job;
    // No user ID is set on this job, yet the rows cleared are those of 1001, the cashier who is
    // logged in.
    job.Connect(session::Current().Db);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from billing..tbCashDumpOR where UserID = '1001'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from billing..tbCashDumpOR where UserID = '2001'")), 1);
}

TEST_F(ReceiptPrintJob, WritesEveryNonZeroLineWithTheTotalInWords) {
    auto job = NewJob();
    job->SetPWDID(QStringLiteral("SC-4217-0101"));
    job->AddDetail(QStringLiteral("CBC"), QStringLiteral("AS0001"), QStringLiteral("COMPLETE BLOOD COUNT"),
                   CCur(850.5), QStringLiteral("OR000101A"), 2, CCur(12.25), QString(), CCur(0), CCur(0), CCur(0));
    // This line of 0 takes number 2 in the job, which is why the rows written further down are 1,
    // 3 and 4.
    Add(*job, QStringLiteral("XR"), QStringLiteral("AS0002"), QStringLiteral("CANCELLED LINE"), 0);
    Add(*job, QStringLiteral("UA"), QStringLiteral("AS0001"), QStringLiteral("URINALYSIS"), 400);
    Add(*job, QStringLiteral("ECG"), QStringLiteral("AS0004"), QStringLiteral("ELECTROCARDIOGRAM"), 0.25);
    job->SaveBuffer();

    const QString words = QStringLiteral("One Thousand Two Hundred Fifty Pesos And Seventy-five Centavos");
    // 850.50 + 0 + 400 + 0.25 = 1250.75. The words are made from this sum and written into every
    // row; the closing "Only" is not part of them.
    EXPECT_DOUBLE_EQ(job->BufferTotal(), 1250.75);
    EXPECT_EQ(job->BufferWords(), words);
    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 3u);
    // The zero line is neither written nor counted; the numbers keep the gap.
    EXPECT_EQ(rows[0].line, 1);
    EXPECT_EQ(rows[1].line, 3);
    EXPECT_EQ(rows[2].line, 4);
    EXPECT_EQ(rows[0].item, QStringLiteral("CBC"));
    EXPECT_EQ(rows[0].description, QStringLiteral("COMPLETE BLOOD COUNT"));
    EXPECT_EQ(rows[0].quantity, 2);
    EXPECT_EQ(rows[0].amount, 850.5);
    EXPECT_EQ(rows[0].receipt, QStringLiteral("OR000101A"));
    EXPECT_EQ(rows[0].reference, QStringLiteral("AS0001"));
    EXPECT_EQ(rows[0].pwdid, QStringLiteral("SC-4217-0101"));
    for (const DumpRow& r : rows) EXPECT_EQ(r.words, words);
    // DumpRow holds no discount, so the first line's 12.25 is looked for in the table itself.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from billing..tbCashDumpOR where Discount = 12.25")), 1);
}

// The starting line alone, still 0, counts as no line: no row is written, and the words stay empty
// and do not say zero pesos.
TEST_F(ReceiptPrintJob, AJobWithoutLinesWritesNothing) {
    auto job = NewJob();
    job->SaveBuffer();
    EXPECT_TRUE(DumpRows().empty());
    EXPECT_EQ(job->BufferTotal(), 0);
    EXPECT_TRUE(job->BufferWords().isEmpty());
}

// SaveBuffer adds its rows to those already there and does not replace them. A caller that wants
// each line once on the receipt must save once after Connect.
TEST_F(ReceiptPrintJob, SavingTwiceWritesTheRowsTwice) {
    auto job = NewJob();
    Add(*job, QStringLiteral("CBC"), QStringLiteral("AS0001"), QStringLiteral("COMPLETE BLOOD COUNT"), 850.5);
    job->SaveBuffer();
    job->SaveBuffer();
    EXPECT_EQ(DumpRows().size(), 2u);
}

TEST_F(ReceiptPrintJob, ApostrophesBecomeBackquotesExceptInTheReference) {
    auto job = NewJob();
    job->SetPayor(QStringLiteral("O'BRIEN, PATRICK"));
    // The payor is changed as soon as it is set, so the getter already gives the back quote. The
    // line's texts are checked below as they arrive in the table.
    EXPECT_EQ(job->Payor(), QStringLiteral("O`BRIEN, PATRICK"));
    Add(*job, QStringLiteral("MM'1"), QStringLiteral("SLIP'7"), QStringLiteral("MOTHER'S MILK"), 120,
        QStringLiteral("OR'1"));
    job->SaveBuffer();
    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].item, QStringLiteral("MM`1"));
    EXPECT_EQ(rows[0].description, QStringLiteral("MOTHER`S MILK"));
    EXPECT_EQ(rows[0].receipt, QStringLiteral("OR`1"));
    // The reference keeps its apostrophe, so it still equals the reference that the charge was
    // given.
    EXPECT_EQ(rows[0].reference, QStringLiteral("SLIP'7"));
}

TEST_F(ReceiptPrintJob, AtSiteQ4TOEveryRowCarriesTheItemIDAndIsLogged) {
    // Set before the job is made, so the whole job runs under this site's rules.
    session::Current().site.SiteCode = QStringLiteral("Q4TO");
    auto job = NewJob();
    job->SetItemID(QStringLiteral("PKG-01"));
    job->SetReceiptNum(QStringLiteral("OR000101A"));
    Add(*job, QStringLiteral("CBC"), QStringLiteral("AS0001"), QStringLiteral("COMPLETE BLOOD COUNT"), 850.5);
    Add(*job, QStringLiteral("UA"), QStringLiteral("AS0001"), QStringLiteral("URINALYSIS"), 400);
    Add(*job, QStringLiteral("XR"), QStringLiteral("AS0002"), QStringLiteral("ZERO"), 0);
    job->SaveBuffer();
    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 2u);
    // The item ID set on the job stands in place of each line's own code, CBC and UA alike.
    for (const DumpRow& r : rows) EXPECT_EQ(r.item, QStringLiteral("PKG-01"));
    // The log gets one row for each line written, so two and not three: the line of 0 is neither
    // written nor logged.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from billing..tbCashReprintLog "
                                   "where RefNum = 'OR000101A' and UserID = '1001'")),
              2);
}

// --- Shares of the printing window's payment lines ----------------------------------------

TEST_F(ReceiptPrintJob, SharesStayWithTheirLineAfterAMerge) {
    FakeShares window;
    window.rows = {{1, {100, 10}}, {2, {200, 20}}, {3, {350, 35}}};
    auto job = NewJob();
    job->SetShareSource(&window);
    // Payment lines 1 and 2 print as one line; payment line 3 becomes print line 2.
    Add(*job, QStringLiteral("D001"), QStringLiteral("PF24001A"), QStringLiteral("DR. SANTOS"), 3000,
        QStringLiteral("OR000101A"), 1, QString(), 1);
    Add(*job, QStringLiteral("D001"), QStringLiteral("PF24001A"), QStringLiteral("DR. SANTOS"), 1000,
        QStringLiteral("OR000101A"), 1, QString(), 2);
    Add(*job, QStringLiteral("D002"), QStringLiteral("PF24001B"), QStringLiteral("DR. O'BRIEN"), 5000,
        QStringLiteral("OR000101A"), 1, QString(), 3);
    job->SaveBuffer();
    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].amount, 4000);
    // The shares of merged payment lines are added like their amounts: 100 + 200 = 300 for the
    // hospital, and 10 + 20 = 30 in the row below.
    EXPECT_EQ(rows[0].hospitalShare, 300);
    EXPECT_EQ(rows[0].doctorShareTax, 30);
    EXPECT_EQ(rows[1].hospitalShare, 350);
    EXPECT_EQ(rows[1].doctorShareTax, 35);
}

TEST_F(ReceiptPrintJob, APaymentLineOfSeveralPrintLinesGivesItsSharesOnce) {
    FakeShares window;
    window.rows = {{1, {150, 15}}};
    auto job = NewJob();
    job->SetShareSource(&window);
    Add(*job, QStringLiteral("PARA500"), QStringLiteral("CS0001"), QStringLiteral("PARACETAMOL"), 35,
        QStringLiteral("OR000101A"), 10, QString(), 1);
    Add(*job, QStringLiteral("AMOX500"), QStringLiteral("CS0001"), QStringLiteral("AMOXICILLIN"), 262.5,
        QStringLiteral("OR000101A"), 21, QString(), 1);
    job->SaveBuffer();
    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].hospitalShare, 150);
    EXPECT_EQ(rows[1].hospitalShare, 0);
    EXPECT_EQ(rows[1].doctorShareTax, 0);
}

TEST_F(ReceiptPrintJob, WithoutAStatedPaymentLineTheRowOfTheLinesNumberIsRead) {
    FakeShares window;
    window.rows = {{1, {11, 1}}, {2, {22, 2}}};
    auto job = NewJob();
    job->SetShareSource(&window);
    Add(*job, QStringLiteral("A"), QStringLiteral("R1"), QStringLiteral("FIRST"), 10);
    Add(*job, QStringLiteral("B"), QStringLiteral("R2"), QStringLiteral("SECOND"), 20);
    job->SaveBuffer();
    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].hospitalShare, 11);
    EXPECT_EQ(rows[1].hospitalShare, 22);
}

// One reason why a receipt carries no shares: its number, the window's payment code, or no window
// at all.
struct NoShareCase {
    const char* name;
    const char* paymentCode;
    const char* receipt;
    bool withWindow;
};

class NoShares : public ReceiptPrintJob, public ::testing::WithParamInterface<NoShareCase> {};

TEST_P(NoShares, LinesCarryZeroShares) {
    const NoShareCase& c = GetParam();
    FakeShares window;
    window.code = QString::fromLatin1(c.paymentCode);
    // The row asked for does exist, so a share of 0 can only come from the case's condition and
    // not from a missing row.
    window.rows = {{1, {100, 10}}};
    auto job = NewJob();
    if (c.withWindow) job->SetShareSource(&window);
    Add(*job, QStringLiteral("D001"), QStringLiteral("PF1"), QStringLiteral("DR. SANTOS"), 3000,
        QString::fromLatin1(c.receipt), 1, QString(), 1);
    job->SaveBuffer();
    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].hospitalShare, 0);
    EXPECT_EQ(rows[0].doctorShareTax, 0);
    // The job must not even ask the window. For the case without a window this holds by itself, as
    // the job was never given one.
    EXPECT_TRUE(window.asked.empty());
}

// Each row changes one thing against a receipt that does carry shares: a number starting with PR,
// the payment code OP, or a missing window.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoShares,
    ::testing::Values(NoShareCase{"TemporaryReceipt", "IN - IN-PATIENT", "PR0000001A", true},
                      NoShareCase{"OutPatientPaymentCode", "OP - OUT-PATIENT", "OR000101A", true},
                      NoShareCase{"WindowClosed", "IN - IN-PATIENT", "OR000101A", false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- More lines than the old print table held ---------------------------------------------

TEST_F(ReceiptPrintJob, AReceiptOfMoreThanAHundredLinesIsWrittenAndPrintedWhole) {
    auto job = NewJob();
    FakeShares window;
    // Row i has the share i, so the 150 expected on the last line proves that the last row was
    // read and not an earlier one.
    for (int i = 1; i <= 150; ++i) window.rows[i] = {double(i), 0};
    job->SetShareSource(&window);
    // Every item has its own code and reference, CS0001 to CS0150, so no two lines merge. At 10
    // each, the 150 lines make the 1500 in the words and in the total.
    for (int i = 1; i <= 150; ++i)
        Add(*job, QStringLiteral("ITEM%1").arg(i), QStringLiteral("CS%1").arg(i, 4, 10, QLatin1Char('0')),
            QStringLiteral("SUPPLY ITEM NUMBER %1").arg(i), 10);
    job->SaveBuffer();
    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 150u);
    EXPECT_EQ(rows.back().line, 150);
    EXPECT_EQ(rows.back().hospitalShare, 150);
    EXPECT_EQ(job->BufferWords(), QStringLiteral("One Thousand Five Hundred Pesos"));

    job->SetReceiptNum(QStringLiteral("OR000150A"));
    job->SetPayor(QStringLiteral("BULK SUPPLIES INC."));
    job->SetTotalAmount(rt::CCur(1500));
    job->SetCashAmount(rt::CCur(1500));
    job->SetDirectPrint(true);
    job->PrintReceipt();
    ASSERT_EQ(PrintedFiles().size(), 1);
    const QString pdf = PrintedFiles().first();
    EXPECT_GT(PdfPages(pdf), 1);
    const QString text = PdfText(pdf);
    // The blank after the 1 matters: without it the text would also be found in item 10 or 100,
    // and the test would pass with the first line missing.
    EXPECT_TRUE(text.contains(QStringLiteral("SUPPLY ITEM NUMBER 1 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("SUPPLY ITEM NUMBER 150")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,500.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("One Thousand Five Hundred Pesos Only")));
    // The continuation mark belongs to a receipt that runs over to a further page, which the page
    // count above requires.
    EXPECT_TRUE(text.contains(QStringLiteral("(continued)")));
}

// --- Printing --------------------------------------------------------------------------

TEST_F(ReceiptPrintJob, PrintedReceiptShowsItsNumberPayorLinesTotalWordsAndCashier) {
    auto job = NewJob();
    // This source has no rows and answers false for each one asked, so the receipt must print
    // without any shares to read.
    FakeShares window;
    job->SetShareSource(&window);
    Add(*job, QStringLiteral("CBC"), QStringLiteral("AS0000001"), QStringLiteral("COMPLETE BLOOD COUNT"), 850.5);
    Add(*job, QStringLiteral("UA"), QStringLiteral("AS0000001"), QStringLiteral("URINALYSIS"), 400);
    // Two charges for one examination print as one line.
    Add(*job, QStringLiteral("CXR-PA"), QStringLiteral("AS0000002"), QStringLiteral("CHEST PA"), 300);
    // Same code and reference as the line before, so 180 joins its 300 and the receipt shows CHEST
    // PA 480.00. The total is 850.50 + 400 + 480 = 1730.50, and 2000 tendered leaves 269.50.
    Add(*job, QStringLiteral("CXR-PA"), QStringLiteral("AS0000002"), QStringLiteral("CHEST PA (READING)"), 180);
    job->SaveBuffer();

    job->SetReceiptNum(QStringLiteral("OR000101A"));
    job->SetPayor(QStringLiteral("SANTOS, ANA L."));
    job->SetHospnum(QStringLiteral("000102"));
    job->SetAddress(QStringLiteral("45 Rizal Avenue, Poblacion"));
    job->SetPaymentOf(QStringLiteral("LABORATORY AND X-RAY"));
    job->SetCashier(QStringLiteral("Maria S. Dela Cruz"));
    job->SetTransDate(QStringLiteral("01/15/2026"));
    job->SetTotalAmount(rt::CCur(1730.5));
    job->SetCashAmount(rt::CCur(1730.5));
    job->SetCashTendered(rt::CCur(2000));
    job->SetChangeAmount(rt::CCur(269.5));
    job->SetCashMode(QStringLiteral("*"));
    job->SetDirectPrint(true);
    job->PrintReceipt();

    // A direct print leaves no current report in the session. After PrepareReceipt alone the
    // report does stay there, and other tests read their parameters from it.
    EXPECT_FALSE(session::Current().CurrentReport);  // printed directly and released
    ASSERT_EQ(PrintedFiles().size(), 1);
    const QString text = PdfText(PrintedFiles().first());
    for (const char* expected :
         {"DROVANEL GENERAL HOSPITAL", "OFFICIAL RECEIPT", "OR000101A", "01/15/2026", "SANTOS, ANA L.",
          "45 Rizal Avenue, Poblacion", "LABORATORY AND X-RAY", "COMPLETE BLOOD COUNT 850.50",
          "URINALYSIS 400.00", "CHEST PA 480.00", "TOTAL 1,730.50",
          "One Thousand Seven Hundred Thirty Pesos And Fifty Centavos Only", "Cash 1,730.50",
          "Cash Tendered 2,000.00", "Change 269.50", "Maria S. Dela Cruz"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
    // The merged charge's own text is dropped, because a merge keeps the description of the first
    // line.
    EXPECT_FALSE(text.contains(QStringLiteral("CHEST PA (READING)")));
}

TEST_F(ReceiptPrintJob, MarksSetAfterTheRowsWereWrittenArePrinted) {
    auto job = NewJob();
    Add(*job, QStringLiteral("CBC"), QStringLiteral("AS0001"), QStringLiteral("COMPLETE BLOOD COUNT"), 850.5);
    Add(*job, QStringLiteral("UA"), QStringLiteral("AS0001"), QStringLiteral("URINALYSIS"), 400);
    job->SaveBuffer();  // as the saves call it: before the header values are set
    job->SetCashMode(QStringLiteral("*"));
    job->SetCreditCardMode(QStringLiteral("*"));
    job->SetReceiptNum(QStringLiteral("OR000101A"));
    // PrepareReceipt brings the marks set since the save into the rows already written. There must
    // still be two rows afterwards, with their words unchanged, so the marks replace the rows and
    // do not add to them.
    job->PrepareReceipt();
    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 2u);
    for (const DumpRow& r : rows) {
        EXPECT_EQ(r.cash, QStringLiteral("*"));
        EXPECT_EQ(r.check, QString());
        EXPECT_EQ(r.card, QStringLiteral("*"));
        EXPECT_EQ(r.words, QStringLiteral("One Thousand Two Hundred Fifty Pesos And Fifty Centavos"));
    }
}

// The rewrite of the marks is one step: when a row is refused part-way, the rows stay as
// they were written, and the failure reaches the caller.
TEST_F(ReceiptPrintJob, AMarkRewriteThatFailsPartWayLeavesTheRowsAsTheyWere) {
    auto job = NewJob();
    Add(*job, QStringLiteral("CBC"), QStringLiteral("AS0001"), QStringLiteral("COMPLETE BLOOD COUNT"), 850.5);
    Add(*job, QStringLiteral("UA"), QStringLiteral("AS0001"), QStringLiteral("URINALYSIS"), 400);
    job->SaveBuffer();
    {
        // The second row, written again with its cash mark, is refused by the database.
        sqlite3* raw = nullptr;
        // The trigger is set through a connection of its own, straight into the data file that the
        // job's connection works on.
        ASSERT_EQ(sqlite3_open((folder_ + QStringLiteral("/billing.db")).toUtf8().constData(), &raw), SQLITE_OK);
        char* error = nullptr;
        // The trigger refuses only the UA row, and only with a cash mark. The CBC row is therefore
        // accepted first, and the failure comes when half of the rewrite is done.
        const int rc = sqlite3_exec(raw,
                                    "create trigger RefuseMarkedUrinalysis before insert on tbCashDumpOR "
                                    "when new.ItemCode = 'UA' and new.CashMode = '*' "
                                    "begin select raise(abort, 'refused'); end",
                                    nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        // Closed before the job goes on, so this second connection holds nothing on the file while
        // the rows are rewritten.
        sqlite3_close(raw);
    }
    job->SetCashMode(QStringLiteral("*"));
    job->SetReceiptNum(QStringLiteral("OR000101A"));
    EXPECT_THROW(job->PrepareReceipt(), db::DbError);

    const auto rows = DumpRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].item, QStringLiteral("CBC"));
    EXPECT_EQ(rows[1].item, QStringLiteral("UA"));
    // The CBC row had already been written again with its mark when UA was refused, so an empty
    // mark here shows that this step was taken back.
    for (const DumpRow& r : rows) EXPECT_EQ(r.cash, QString()) << r.item.toStdString();
    // No transaction may be left open after the failure, or the cashier's later work on the shared
    // connection would become part of it.
    EXPECT_EQ(session::Current().Db.TransactionLevel(), 0);
}

// The value of a parameter field of a document by name.
db::Variant ParameterValue(report::ReportDocument& doc, const QString& name) {
    report::ParameterField* field = doc.ParameterFieldByName(name);
    if (!field) {
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and an empty value goes back to the caller's comparison.
        ADD_FAILURE() << "no parameter field " << name.toStdString();
        return {};
    }
    return field->CurrentValue();
}

TEST_F(ReceiptPrintJob, TheThirtyParametersAndTheTwoSubreportsAreFilled) {
    // The job has no discount type set on it; the SD expected as parameter 26 comes from this row,
    // found by the receipt number.
    Query(QStringLiteral("insert into billing..tbCashCommunication (DeptCode, RefNum, DiscountType) "
                         "values ('LB', 'OR000101A', 'SD')"));
    auto job = NewJob();
    job->SetTIN(QStringLiteral("123-456-789"));
    job->SetBusiness(QStringLiteral("RETAIL"));
    job->SetPWDID(QStringLiteral("PWD-77"));
    job->SetReceiptNum(QStringLiteral("OR000101A"));
    job->SetRoomID(QStringLiteral("301"));
    job->SetHospnum(QStringLiteral("000101"));
    job->SetPayor(QStringLiteral("DELA CRUZ, JUAN S."));
    job->SetTotalAmount(rt::CCur(4500));
    job->SetCashier(QStringLiteral("Maria S. Dela Cruz"));
    job->SetCompany(QStringLiteral("ACME"));
    job->SetDcrDate(QStringLiteral("01/20/2026"));
    job->SetPaymentOf(QStringLiteral("HOSPITAL BILL"));
    job->SetCheckerID(QStringLiteral("3005"));
    job->SetAssessUserID(QStringLiteral("3001"));
    job->SetAssessNum(QStringLiteral("AS0000009"));
    job->SetParticulars(QStringLiteral("PARTIAL"));
    job->SetBank(QStringLiteral("BANK OF LIPA"));
    job->SetCheckNo(QStringLiteral("CHK-1"));
    job->SetCheckAmount(rt::CCur(1000));
    job->SetCard(QStringLiteral("VISA"));
    job->SetApprovalNumber(QStringLiteral("AP-9"));
    job->SetCardAmount(rt::CCur(500));
    job->SetTransDate(QStringLiteral("01/20/2026"));
    job->SetCashTendered(rt::CCur(3000));
    job->SetChangeAmount(rt::CCur(0));
    job->SetCashAmount(rt::CCur(3000));
    // The header values must be set before this call, which fills the document with them and
    // leaves it as the session's current report.
    EXPECT_EQ(job->PrepareReceipt(), QStringLiteral("\\OR.rpt"));

    report::ReportDocument& doc = *session::Current().CurrentReport;
    const std::vector<report::ParameterField>& fields = doc.ParameterFields();
    ASSERT_EQ(fields.size(), 30u);
    // The parameters are checked by position, so their order in the document is part of the rule.
    // The amounts fit together: 3000 cash, 1000 check and 500 card make the total of 4500. The
    // 1001 is the user ID from NewJob.
    const std::vector<db::Variant> expected = {
        "OR000101A", "301", "000101", "DELA CRUZ, JUAN S.", "", 4500.0, "Maria S. Dela Cruz", "ACME",
        "01/20/2026", "HOSPITAL BILL", "3005", "3001", "1001", "AS0000009", "PARTIAL", "BANK OF LIPA", "CHK-1",
        1000.0, "VISA", "AP-9", 500.0, "01/20/2026", 3000.0, 0.0, 3000.0, "SD", "123-456-789", "RETAIL",
        "PWD-77", ""};
    // The values are compared as text, so a number and its printed form count as equal; the
    // message counts from 1, as the parameters do.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(fields[i].CurrentValue().toText(), expected[i].toText()) << "parameter " << i + 1;

    auto payment = doc.OpenSubreport(QStringLiteral("PaymentSummary"));
    // Then what a debit card paid of the receipt, and the temporary receipts applied to it, their
    // amount and numbers (none here).
    const std::vector<QString> paymentValues = {"3000", "1000", "CHK-1", "4500", "VISA", "AP-9", "500",
                                                "BANK OF LIPA", "0", "0", ""};
    // The sizes are compared first, so that the loop does not read past the subreport's last
    // field.
    ASSERT_EQ(payment->ParameterFields().size(), paymentValues.size());
    for (size_t i = 0; i < paymentValues.size(); ++i)
        EXPECT_EQ(payment->ParameterFields()[i].CurrentValue().toText(), paymentValues[i]) << "payment value " << i + 1;
    EXPECT_EQ(ParameterValue(*doc.OpenSubreport(QStringLiteral("Particulars")), QStringLiteral("UserID")).toText(),
              QStringLiteral("1001"));
    // No line was added or saved in this test, so these words come from the total amount of 4500
    // and not from the print table.
    EXPECT_EQ(doc.Text(QStringLiteral("AmountInWords")), QStringLiteral("Four Thousand Five Hundred Pesos"));
}

TEST_F(ReceiptPrintJob, AtSitesReadingTheMasterRowItsDateAndAccountArePrinted) {
    session::Current().site.SiteCode = QStringLiteral("SUNE");
    Query(QStringLiteral("insert into billing..tbCashORMaster (RefNum, TransDate, Amount, IDNum, UserID) "
                         "values ('OR000200A', '2026-02-03 14:05:00', 500, 'C001', '1001')"));
    auto job = NewJob();
    job->SetReceiptNum(QStringLiteral("OR000200A"));
    // A date far from the master row's, so that the check below shows which of the two was
    // printed.
    job->SetTransDate(QStringLiteral("01/01/2000"));
    job->PrepareReceipt();
    report::ReportDocument& doc = *session::Current().CurrentReport;
    EXPECT_EQ(ParameterValue(doc, QStringLiteral("TransDate")).toText(), QStringLiteral("2/3/2026 2:05:00 PM"));
    EXPECT_EQ(ParameterValue(doc, QStringLiteral("AccountID")).toText(), QStringLiteral("C001"));
    // An empty address is the company's of that account.
    EXPECT_EQ(ParameterValue(doc, QStringLiteral("Address")).toText(), job->GetCAddress(QStringLiteral("C001")));
    // Together with the comparison above, this makes sure that the address was really found and
    // that two empty texts were not compared.
    EXPECT_FALSE(job->Address().isEmpty());
}

TEST_F(ReceiptPrintJob, WithoutAMasterRowTheCallersDateStays) {
    session::Current().site.isAllowedDefaultProcess = true;
    auto job = NewJob();
    // No master row is added for this number. The date given by the caller must then be printed,
    // and the account stays empty; neither may come from another receipt.
    job->SetReceiptNum(QStringLiteral("OR000999A"));
    job->SetTransDate(QStringLiteral("02/03/2026"));
    job->PrepareReceipt();
    EXPECT_EQ(ParameterValue(*session::Current().CurrentReport, QStringLiteral("TransDate")).toText(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(ParameterValue(*session::Current().CurrentReport, QStringLiteral("AccountID")).toText(), QString());
}

TEST_F(ReceiptPrintJob, CompanyAddressAndDiscountTypeLookUps) {
    clsReceiptPrinting job;
    // Reads the street and town straight from the tables, so the expected address follows the demo
    // data and is not written out here.
    db::Recordset company = Query(QStringLiteral(
        "select a.HouseStreet as Street, b.Town as Town from build_file..tbCoCompany a "
        "left join build_file..tbcoAddress b on a.ZipCode = b.ZipCode where a.AccountNum = 'C001'"));
    ASSERT_FALSE(company.Eof());
    // The address is the street, a comma with a blank, and the town. The job is not connected in
    // this test, and the look-ups still answer.
    EXPECT_EQ(job.GetCAddress(QStringLiteral("C001")),
              company.Text("Street") + QStringLiteral(", ") + company.Text("Town"));
    EXPECT_EQ(job.GetCAddress(QStringLiteral("NOSUCH")), QString());
    EXPECT_EQ(job.GetCAddress(QStringLiteral("C'001")), QString());  // escaped, simply not found
    EXPECT_EQ(job.GetCAddress(QString()), QString());

    // The row exists but its discount type is null, which must read as an empty text, just like a
    // number that is not found.
    Query(QStringLiteral("insert into billing..tbCashCommunication (DeptCode, RefNum, DiscountType) "
                         "values ('LB', 'OR000300A', null)"));
    EXPECT_EQ(job.GetDiscountType(QStringLiteral("OR000300A")), QString());
    EXPECT_EQ(job.GetDiscountType(QStringLiteral("OR'300A")), QString());
}

TEST_F(ReceiptPrintJob, AMissingDocumentIsReportedWithItsPath) {
    // The folder is not created, so the document cannot be found and PrepareReceipt has to say
    // where it looked.
    session::Current().ReportFolder = dir_.path() + QStringLiteral("/nowhere");
    auto job = NewJob();
    try {
        job->PrepareReceipt();
        // Reached only when no error was thrown; without this line the test would pass although
        // the document is missing.
        FAIL() << "no error";
    } catch (const report::ReportError& e) {
        // The message names the document without the leading backslash that the chosen name
        // carries, and gives the folder in full.
        EXPECT_EQ(e.Message(), QStringLiteral("The report document OR.rpt was not found. It was looked for in ") + dir_.path() +
                                  QStringLiteral("/nowhere."));
    }
}

}  // namespace
