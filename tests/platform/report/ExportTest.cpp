// The exports read back: the workbook cell by cell, the plain and rich text, and the
// export options.

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"

#include "ReportTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using report::ExportOptions;
using report::ReportDocument;
using reporttest::Row;

// Exports one small collection report in several formats and reads the files back to compare their
// contents. Rows built here go through a fixture source in place of a database, so the expected
// figures can be worked out by hand: the discount is 1.5 throughout, which makes Net the amount
// less 1.5. ReportExportTest sets up the document and a temporary folder; its tests then call
// ExportTo with a path and format, or fill in the document's ExportOptions and call Export. The
// last test builds its own document to follow a linked subreport.
Row Receipt(const char* cashier, const char* refNum, double amount) {
    return {db::Variant(QString::fromUtf8(cashier)), db::Variant(QString::fromUtf8(refNum)), db::Variant(amount),
            db::Variant(1.5)};
}

// Opened without text mode, so the "\r\n" line ends stay as the export wrote them and the tests
// can split on them. If the file cannot be opened, the failure is recorded and the text comes back
// empty.
QString ReadText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

class ReportExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc_ = ReportDocument::Open(QStringLiteral(DROVANEL_SOURCE_DIR "/tests/fixtures/reports/Collection.rpt"));
        doc_->SetText(QStringLiteral("HospitalName"), QStringLiteral("DEMO GENERAL HOSPITAL"));
        doc_->ParameterFields()[0].AddCurrentValue(db::Variant(QStringLiteral("03/15/2024")));
        doc_->ParameterFields()[1].AddCurrentValue(db::Variant(QStringLiteral("JUAN DELA CRUZ")));
        // The column names must stand in the order in which Receipt fills a row. The totals follow
        // from these three amounts: ANA 100 + 100.25 = 200.25, BEN 100.5, together 300.75.
        doc_->SetDataSource(std::make_shared<reporttest::FixtureSource>(
            QStringList{"Cashier", "RefNum", "Amount", "Discount"},
            std::vector<Row>{Receipt("ANA", "OR000100", 100), Receipt("ANA", "OR000101", 100.25),
                             Receipt("BEN", "OR000102", 100.5)}));
    }
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    std::shared_ptr<ReportDocument> doc_;
    QTemporaryDir dir_;
};

TEST_F(ReportExportTest, WorkbookLaidOutLikeThePagesHoldsNumbersAsNumbers) {
    const QString xls = Path("Cashier Report 03152024.xls");  // a ".xls" name gets a real workbook
    doc_->ExportTo(xls, ExportOptions::FormatExcel80);
    const QMap<QString, QString> cells = reporttest::SheetCells(xls);
    // Numbers are stored unformatted: B5 is "100" and not "100.00", and C5 is 100 - 1.5 = 98.5. In
    // the total rows column C holds the number of receipts, so C7 is 2. Comparing the whole map
    // also catches cells that should not be there.
    const QMap<QString, QString> expected = {
        {"A1", "DEMO GENERAL HOSPITAL"},
        {"A2", "Date: 03/15/2024   Collector: JUAN DELA CRUZ"},
        {"A3", "OR Number"}, {"B3", "Amount"}, {"C3", "Net"},
        {"A4", "Cashier: ANA"},
        {"A5", "OR000100"}, {"B5", "100"}, {"C5", "98.5"},
        {"A6", "OR000101"}, {"B6", "100.25"}, {"C6", "98.75"},
        {"A7", "Total ANA"}, {"B7", "200.25"}, {"C7", "2"},
        {"A8", "Cashier: BEN"},
        {"A9", "OR000102"}, {"B9", "100.5"}, {"C9", "99"},
        {"A10", "Total BEN"}, {"B10", "100.5"}, {"C10", "1"},
        {"A11", "Grand Total"}, {"B11", "300.75"},
    };
    EXPECT_EQ(cells, expected);  // no page footer ("Page 1 of 1") and nothing else
    // The two decimals come from the cell's number format, so the cell can still be calculated
    // with. The receipt count in C7 carries no format.
    EXPECT_EQ(reporttest::CellNumberFormat(xls, QStringLiteral("B5")), QStringLiteral("#,##0.00"));
    EXPECT_EQ(reporttest::CellNumberFormat(xls, QStringLiteral("C7")), QString());
}

// The table the pages show: the page header's headings (not the columns' names), each group's
// heading, its lines and its total, the grand total; the report header's titles left out.
TEST_F(ReportExportTest, TabularWorkbookIsThePagesTableWithItsGroupsAndTotals) {
    const QString xlsx = Path("detail.xlsx");
    doc_->ExportTo(xlsx, ExportOptions::FormatExcel80Tabular);
    // The same table as in the page-like workbook, moved up two rows because the hospital name and
    // the date line are gone: the headings move from row 3 to row 1 and the grand total from row
    // 11 to row 9.
    const QMap<QString, QString> expected = {
        {"A1", "OR Number"}, {"B1", "Amount"}, {"C1", "Net"},
        {"A2", "Cashier: ANA"},
        {"A3", "OR000100"},  {"B3", "100"},    {"C3", "98.5"},
        {"A4", "OR000101"},  {"B4", "100.25"}, {"C4", "98.75"},
        {"A5", "Total ANA"}, {"B5", "200.25"}, {"C5", "2"},
        {"A6", "Cashier: BEN"},
        {"A7", "OR000102"},  {"B7", "100.5"},  {"C7", "99"},
        {"A8", "Total BEN"}, {"B8", "100.5"},  {"C8", "1"},
        {"A9", "Grand Total"}, {"B9", "300.75"},
    };
    EXPECT_EQ(reporttest::SheetCells(xlsx), expected);
}

TEST_F(ReportExportTest, PlainTextPutsFieldsAtTheirColumns) {
    const QString txt = Path("collection.txt");
    doc_->ExportTo(txt, ExportOptions::FormatText);
    const QStringList lines = ReadText(txt).split(QStringLiteral("\r\n"));
    // Fields at x / 7.2 points: OR number at column 0, amounts right-aligned to columns 55
    // and 71; the page footer is not written.
    EXPECT_TRUE(lines.contains(QStringLiteral("OR000100") + QString(41, u' ') + QStringLiteral("100.00") +
                               QString(11, u' ') + QStringLiteral("98.50")))
        << ReadText(txt).toStdString();
    // The headings share the right edges of their columns: 9 + 40 + 6 = 55 for Amount, then 13 + 3
    // more makes 71 for Net.
    EXPECT_TRUE(lines.contains(QStringLiteral("OR Number") + QString(40, u' ') + QStringLiteral("Amount") +
                               QString(13, u' ') + QStringLiteral("Net")));
    EXPECT_TRUE(lines.contains(QRegularExpression(QStringLiteral("^Total ANA +200.25 +2$"))));
    EXPECT_TRUE(lines.contains(QRegularExpression(QStringLiteral("^ +DEMO GENERAL HOSPITAL$"))));
    EXPECT_FALSE(ReadText(txt).contains(QStringLiteral("Page 1")));

    // The further Boolean option off: plain values instead of the document's formats.
    doc_->GetExportOptions().UseReportFormats = false;
    doc_->ExportTo(txt, ExportOptions::FormatText);
    EXPECT_TRUE(ReadText(txt).split(QStringLiteral("\r\n")).contains(QRegularExpression(QStringLiteral("^OR000100 +100 +98.5$"))));
}

TEST_F(ReportExportTest, RichTextHasThePageSizeFontsAndTabStops) {
    const QString rtf = Path("collection.rtf");
    doc_->ExportTo(rtf, ExportOptions::FormatRichText);
    const QString text = ReadText(rtf);
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\\rtf1")));
    // A twip is a twentieth of a point: 612 x 20 = 12240 and 792 x 20 = 15840.
    EXPECT_TRUE(text.contains(QStringLiteral("\\paperw12240\\paperh15840")));  // Letter in twips
    EXPECT_TRUE(text.contains(QStringLiteral("{\\f0\\fnil Arial;}")));
    // 400 x 20 = 8000 twips; \tqr makes it a right-aligned tab stop, so the amounts line up at
    // their right edge.
    EXPECT_TRUE(text.contains(QStringLiteral("\\tqr\\tx8000")));  // right edge of the amounts: 400 pt
    // RTF gives font sizes in half points, so \fs18 is 9 points.
    EXPECT_TRUE(text.contains(QStringLiteral("{\\f0\\fs18\\b Total ANA}")));
    EXPECT_TRUE(text.contains(QStringLiteral(" 200.25}")));
    EXPECT_TRUE(text.trimmed().endsWith(u'}'));
}

TEST_F(ReportExportTest, ExportFollowsItsOptionsAndRefusesWhatItCannotWrite) {
    ExportOptions& options = doc_->GetExportOptions();
    options.DiskFileName = Path("by-name.xls");
    // The format is now taken from the ending of DiskFileName. It stays set for the PDF below,
    // where the name alone changes.
    options.FormatType = ExportOptions::FormatByFileName;
    doc_->Export();
    EXPECT_EQ(reporttest::SheetCells(options.DiskFileName).value("A11"), QStringLiteral("Grand Total"));

    options.DiskFileName = Path("report.pdf");
    doc_->Export();
    EXPECT_EQ(reporttest::PdfPages(options.DiskFileName), 1);

    // Each case is meant to fail for one reason. The first gets as far as judging the file name's
    // ending. The last three repeat the missing folder for different kinds of file, since the
    // export must not create the folder and must report the failure whichever kind it writes.
    struct Refused {
        QString file;
        int destination;
        int format;
        QString message;
    } cases[] = {
        {Path("report.doc"), 1, 0, QStringLiteral("does not end in .pdf, .xls, .xlsx, .rtf or .txt")},
        {Path("report.txt"), 2, 8, QStringLiteral("destination 2 is not a disk file")},
        {QString(), 1, 8, QStringLiteral("no file name was given")},
        {Path("report.txt"), 1, 99, QStringLiteral("format 99 is not one the export writes")},
        {Path("missing-folder/report.pdf"), 1, 31, QStringLiteral("could not be written")},
        {Path("missing-folder/report.xlsx"), 1, 29, QStringLiteral("could not be written")},
        {Path("missing-folder/report.txt"), 1, 8, QStringLiteral("could not be written")},
    };
    // All three options are set again on every pass, so nothing from the previous case carries
    // over.
    for (const Refused& r : cases) {
        options.DiskFileName = r.file;
        options.DestinationType = r.destination;
        options.FormatType = r.format;
        try {
            doc_->Export();
            ADD_FAILURE() << "exported " << r.file.toStdString();
        } catch (const report::ReportError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Report document \"Collection.rpt\", export: ")))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(r.message)) << e.Message().toStdString();
        }
    }
}

TEST(ReportSubreportTest, LinkedSubreportPrintsBelowItsSectionWithTheLinkedValue) {
    // The link passes the Cashier of the current main row to the subreport's parameter of the same
    // name. The subreport stands at x 36, and 36 / 7.2 = 5 gives the five blanks before its lines
    // in the text file.
    auto doc = ReportDocument::FromJson(QByteArray(R"J({
        "detail": { "height": 12, "elements": [
            { "value": "\"Cashier \" & {Cashier}", "width": 200 },
            { "type": "subreport", "subreport": "RECEIPTS", "x": 36, "links": { "Cashier": "{Cashier}" } } ] },
        "subreports": [ {
            "name": "RECEIPTS",
            "parameters": [ { "name": "Cashier" } ],
            "detail": { "height": 12, "elements": [ { "value": "{?Cashier} & \": \" & {RefNum}", "width": 200 } ] },
            "reportFooter": { "height": 12, "elements": [
                { "value": "\"Receipts \" & ToText(Count({RefNum}))", "width": 200 } ] } } ] })J"),
                                        QStringLiteral("Linked.rpt"));
    doc->SetDataSource(std::make_shared<reporttest::FixtureSource>(
        QStringList{"Cashier"}, std::vector<Row>{{db::Variant(QStringLiteral("ANA"))}, {db::Variant(QStringLiteral("BEN"))}}));
    auto sub = doc->OpenSubreport(QStringLiteral("receipts"));
    // The name is matched without regard to case, and both calls must return the same object.
    // Otherwise the data source set on sub would not be the one used when the main report is
    // exported.
    EXPECT_EQ(sub.get(), doc->OpenSubreport(QStringLiteral("RECEIPTS")).get());
    // The source knows nothing of the link and returns both receipts whichever cashier is current.
    sub->SetDataSource(std::make_shared<reporttest::FixtureSource>(
        QStringList{"RefNum"}, std::vector<Row>{{db::Variant(QStringLiteral("OR1"))}, {db::Variant(QStringLiteral("OR2"))}}));
    QTemporaryDir dir;
    const QString txt = dir.filePath(QStringLiteral("linked.txt"));
    doc->ExportTo(txt, ExportOptions::FormatText);
    // The subreport runs once for each main row, from the first receipt again, and its count
    // starts over: 2 under BEN, not 4.
    EXPECT_EQ(ReadText(txt), QStringLiteral("Cashier ANA\r\n     ANA: OR1\r\n     ANA: OR2\r\n     Receipts 2\r\n"
                                            "Cashier BEN\r\n     BEN: OR1\r\n     BEN: OR2\r\n     Receipts 2\r\n"));
    EXPECT_THROW(doc->OpenSubreport(QStringLiteral("NONE")), report::ReportError);
}

}  // namespace
