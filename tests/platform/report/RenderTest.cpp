// The collection report of tests/fixtures/reports rendered to PDF and read back, and a long
// report streamed.

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/runtime/Runtime.h"

#include "ReportTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using report::ReportDocument;
using reporttest::Row;

// One group of the report: rows is the number of receipts made for it, and the order of the list
// is the order of the groups in the data.
struct Cashier {
    QString name;
    int rows;
};

// Rows of the fixture: per cashier its receipts, amount 100 + n * 0.25, discount 1.50.
std::vector<Row> CollectionRows(const std::vector<Cashier>& cashiers, std::map<QString, qint64>* centsByCashier) {
    std::vector<Row> rows;
    // Runs on from one cashier to the next, so receipt numbers stay unique. With ANA's 40 rows
    // first, BEN starts at n = 40, which is OR000140 with an amount of 110.00.
    int n = 0;
    for (const Cashier& c : cashiers) {
        for (int i = 0; i < c.rows; ++i, ++n) {
            // Expected sums are kept in whole cents so that adding them up loses nothing. They are
            // added to what the map already holds, so a caller passes an empty map.
            const qint64 cents = 10000 + 25 * n;
            (*centsByCashier)[c.name] += cents;
            rows.push_back({db::Variant(c.name), db::Variant(QStringLiteral("OR%1").arg(100 + n, 6, 10, QLatin1Char('0'))),
                            db::Variant(cents / 100.0), db::Variant(1.5)});
        }
    }
    return rows;
}

// Writes an expected sum the way the report prints it: 419500 cents become "4,195.00".
QString Money(qint64 cents) { return rt::Format(cents / 100.0, QStringLiteral("#,##0.00")); }

// Gives each test a freshly opened document with its heading text and both parameters set, but no
// rows: a test that renders sets its own data source first. Output files go into a temporary
// directory that is removed with the fixture.
class CollectionReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc_ = ReportDocument::Open(QStringLiteral(DROVANEL_SOURCE_DIR "/tests/fixtures/reports/Collection.rpt"));
        doc_->SetText(QStringLiteral("HospitalName"), QStringLiteral("DEMO GENERAL HOSPITAL"));
        // Parameters are reached by position: 0 is the date, 1 the collector. Both values are
        // texts.
        doc_->ParameterFields()[0].AddCurrentValue(db::Variant(QStringLiteral("03/15/2024")));
        doc_->ParameterFields()[1].AddCurrentValue(db::Variant(QStringLiteral("JUAN DELA CRUZ")));
    }
    std::shared_ptr<ReportDocument> doc_;
    QTemporaryDir dir_;
};

TEST_F(CollectionReportTest, PdfHoldsTheParametersGroupSumsAndPageNumbers) {
    std::map<QString, qint64> cents;
    const std::vector<Cashier> cashiers = {{"ANA", 40}, {"BEN", 50}, {"CARLO", 30}};
    // The column names must stand in the order in which CollectionRows fills each row, since a row
    // carries values only.
    doc_->SetDataSource(std::make_shared<reporttest::FixtureSource>(
        QStringList{"Cashier", "RefNum", "Amount", "Discount"}, CollectionRows(cashiers, &cents)));
    const QString pdf = dir_.filePath(QStringLiteral("collection.pdf"));
    doc_->ExportTo(pdf, report::ExportOptions::FormatPdf);

    const QString text = reporttest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("DEMO GENERAL HOSPITAL")));
    // The text keeps the page's layout, so the gap between two fields is a run of blanks of no
    // fixed length, matched by \s+.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Date: 03/15/2024\\s+Collector: JUAN DELA CRUZ")))) << text.left(400).toStdString();
    qint64 grand = 0;
    // The two-argument arg fills %1 and %2 together, and the next one fills %3. The amount is
    // escaped because its point would match any character, and \b keeps a count of 40 from
    // matching 400. BEN's 50 rows, n = 40 to 89, give 5000 + 0.25 * 3225 = 5,806.25.
    for (const Cashier& c : cashiers) {
        // "Total ANA    4,195.00    40": the group's own sum and count, not a running total.
        const QRegularExpression line(QStringLiteral("Total %1\\s+%2\\s+%3\\b")
                                          .arg(c.name, QRegularExpression::escape(Money(cents[c.name])))
                                          .arg(c.rows));
        EXPECT_TRUE(text.contains(line)) << c.name.toStdString() << " expected " << Money(cents[c.name]).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Cashier: ") + c.name));
        grand += cents[c.name];
    }
    // The three groups add up to 120 * 100 + 0.25 * 7140 = 13,785.00.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Grand Total\\s+%1").arg(QRegularExpression::escape(Money(grand))))));
    // Net = amount - discount, through a formula: the first receipt is 100.00 - 1.50.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("OR000100\\s+100.00\\s+98.50"))));

    const int pages = reporttest::PdfPages(pdf);
    EXPECT_EQ(pages, 3);
    // Each footer needs the total as well as its own number, so the first page can be right only
    // if the pages were counted before it was written.
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages))) << p;
    // The document's own count must agree with the number of pages found in the written file.
    EXPECT_EQ(doc_->PageCount(), pages);
}

TEST_F(CollectionReportTest, AGroupHeaderIsNeverLeftAloneAtTheFootOfAPage) {
    // ANA's 50 lines and footer end just where BEN's header would still fit on page 1 but
    // BEN's first line would not: the header moves to page 2 with that line.
    std::map<QString, qint64> cents;
    // The sums collected here are not checked; the map is passed only because CollectionRows fills
    // one. BEN's first receipt has n = 50 and so the number OR000150.
    doc_->SetDataSource(std::make_shared<reporttest::FixtureSource>(
        QStringList{"Cashier", "RefNum", "Amount", "Discount"}, CollectionRows({{"ANA", 50}, {"BEN", 3}}, &cents)));
    const QString pdf = dir_.filePath(QStringLiteral("keep.pdf"));
    doc_->ExportTo(pdf, report::ExportOptions::FormatPdf);
    const QString text = reporttest::PdfText(pdf);
    // A form feed ends each page in the extracted text, so element 0 is page 1 and element 1 is
    // page 2. The size is asserted first because pages[1] would otherwise be out of range.
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Cashier: BEN")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Cashier: BEN")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("OR000150")));
}

TEST_F(CollectionReportTest, AHundredThousandRowsStreamThroughOnceAPass) {
    // The rows are made one at a time and never held: the renderer reads each once per pass
    // (one pass counts the pages for "Page n of m", one writes).
    const long count = 100000;
    // Dividing by 10000 gives ten cashiers, C00 to C09, whose rows already lie together in group
    // order. The test keeps its own pointer to the source so that it can read the counters after
    // the export.
    auto source = std::make_shared<reporttest::GeneratedSource>(
        QStringList{"Cashier", "RefNum", "Amount", "Discount"}, count, [](long i) {
            return Row{db::Variant(QStringLiteral("C%1").arg(i / 10000, 2, 10, QLatin1Char('0'))),
                       db::Variant(QStringLiteral("OR%1").arg(i, 7, 10, QLatin1Char('0'))),
                       db::Variant(double(i % 100) + 0.25), db::Variant(0.0)};
        });
    doc_->SetDataSource(source);
    const QString txt = dir_.filePath(QStringLiteral("long.txt"));
    doc_->ExportTo(txt, report::ExportOptions::FormatText);
    EXPECT_EQ(source->opens, 2);
    // A pass makes one call per row and a last one that returns false, so two passes make 200,002
    // calls. Reading a row again, or asking once more after the end, would change the count.
    EXPECT_EQ(source->calls, 2 * (count + 1));

    // Opened without the Text flag, so the bytes arrive untranslated and the patterns below can
    // ask for \r\n. They also use " +" instead of \s+, which could run over a line end.
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Each cashier's 10,000 receipts: 100 * (0.25 + ... + 99.25) = 497,500.00.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Total C\\d\\d +497,500.00 +10000\r\n"))), 10);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Grand Total +4,975,000.00\r\n"))));
    // The last row, i = 99999, must have reached the file too.
    EXPECT_TRUE(text.contains(QStringLiteral("OR0099999")));
}

TEST_F(CollectionReportTest, PromptingForParametersStopsOnAFieldWithoutValue) {
    // The fixture's document already has both parameters set, so this test opens its own and
    // leaves the collector without a value.
    auto doc = ReportDocument::Open(QStringLiteral(DROVANEL_SOURCE_DIR "/tests/fixtures/reports/Collection.rpt"));
    doc->SetDataSource(std::make_shared<reporttest::FixtureSource>(QStringList{"Cashier", "RefNum", "Amount", "Discount"},
                                                                   std::vector<Row>{}));
    doc->ParameterFields()[0].AddCurrentValue(db::Variant(QStringLiteral("03/15/2024")));
    EXPECT_GE(doc->PageCount(), 1);  // off: the collector reads as no value
    doc->SetEnableParameterPrompting(true);
    try {
        // The pages were already counted above without an error, so this call has to look at the
        // parameters again now that prompting is on.
        doc->PageCount();
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Report document \"Collection.rpt\", parameter field \"Collector\": has no value"));
    }
}

TEST_F(CollectionReportTest, TheQueryReadsTheTablesWhereTheyAreLocatedWithQuotedValues) {
    // Taken by reference: the changes below must land in the document's own table, because
    // QueryText reads the location from there.
    report::DatabaseTable& table = doc_->Tables()[0];
    table.SetLocation(QStringLiteral("Inventory.dbo.tbCollection"));
    table.SetLogOnInfo(QStringLiteral("HOSPSRV"), QStringLiteral("Inventory"), QStringLiteral("cashier"), QStringLiteral("secret"));
    doc_->ParameterFields()[1].AddCurrentValue(db::Variant(QStringLiteral("O'Brien")));
    // The table's new location replaces the one from the file, and the date arrives as a quoted
    // text. The collector's value does not show up, as this query filters on the date alone.
    EXPECT_EQ(doc_->QueryText(),
              QStringLiteral("select Cashier, RefNum, Amount, Discount from Inventory.dbo.tbCollection\n"
                             "where TransDate = '03/15/2024' order by Cashier, RefNum"));

    // Braces inside a quoted text are left as they stand, while {tbCashORMaster} is found by the
    // last part of the table's location and replaced by the whole of it.
    auto named = ReportDocument::FromJson(QByteArray(R"J({
        "tables": [ { "location": "Billing.dbo.tbCashORMaster" } ],
        "parameters": [ { "name": "Payor" } ],
        "query": "select '{not a table}' as Brace, Payor from {tbCashORMaster} where Payor = {?Payor}" })J"),
                                          QStringLiteral("Payor.rpt"));
    named->Tables()[0].SetLogOnInfo(QString(), QStringLiteral("Billing"), QString(), QString());
    // Both single quotes in the value must come out doubled, so that the whole of it, with its
    // semicolon and dashes, stays one text inside the query.
    named->ParameterFields()[0].AddCurrentValue(db::Variant(QStringLiteral("O'Brien'; drop table x --")));
    EXPECT_EQ(named->QueryText(),
              QStringLiteral("select '{not a table}' as Brace, Payor from Billing.dbo.tbCashORMaster "
                             "where Payor = 'O''Brien''; drop table x --'"));
}

}  // namespace

namespace {

// Exports the document as text and reads the file back. A file that cannot be opened gives an
// empty string, which fails the callers' checks for expected text but would pass a check that some
// text is absent.
QString TextOf(ReportDocument& doc, const QString& path) {
    doc.ExportTo(path, report::ExportOptions::FormatText);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// Two documents opened from one file, their queries' columns in another order each, run in
// turn: each run reads its own rows' columns (a name resolved for one query never reaches the
// other's run).
TEST(OpenedAgain, TwoDocumentsOfOneFileRunInTurnEachOnItsOwnColumns) {
    QTemporaryDir dir;
    const QString file = QStringLiteral(DROVANEL_SOURCE_DIR "/tests/fixtures/reports/Collection.rpt");
    auto first = ReportDocument::Open(file);
    auto second = ReportDocument::Open(file);
    first->SetDataSource(std::make_shared<reporttest::FixtureSource>(
        QStringList{"Cashier", "RefNum", "Amount", "Discount"},
        std::vector<Row>{{db::Variant(QStringLiteral("ANA")), db::Variant(QStringLiteral("OR000101")), db::Variant(250.0),
                          db::Variant(10.0)}}));
    // The same four columns in reverse order. Read with the first document's positions, Amount at
    // index 2 would yield the text OR000202 instead of 80.00.
    second->SetDataSource(std::make_shared<reporttest::FixtureSource>(
        QStringList{"Discount", "Amount", "RefNum", "Cashier"},
        std::vector<Row>{{db::Variant(2.5), db::Variant(80.0), db::Variant(QStringLiteral("OR000202")),
                          db::Variant(QStringLiteral("BEN"))}}));
    // The second round runs the first document after the second has run, so a column position
    // carried over in either direction would show.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const QString a = TextOf(*first, dir.filePath(QStringLiteral("a.txt")));
        const QString b = TextOf(*second, dir.filePath(QStringLiteral("b.txt")));
        // 250.00 less 10.00 is 240.00; 80.00 less 2.50 is 77.50.
        EXPECT_TRUE(a.contains(QRegularExpression(QStringLiteral("OR000101\\s+250.00\\s+240.00")))) << a.toStdString();
        EXPECT_TRUE(a.contains(QStringLiteral("Cashier: ANA"))) << a.toStdString();
        EXPECT_TRUE(b.contains(QRegularExpression(QStringLiteral("OR000202\\s+80.00\\s+77.50")))) << b.toStdString();
        EXPECT_TRUE(b.contains(QStringLiteral("Cashier: BEN"))) << b.toStdString();
    }
}

// A document file changed on disk is read anew at its next opening; one opened before keeps
// what it read.
TEST(OpenedAgain, AFileChangedOnDiskIsReadAnewAtItsNextOpening) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Notice.rpt"));
    // The assertion returns from the lambda only, not from the test. The file is closed when the
    // lambda ends, so the whole content is on disk before the next Open.
    auto write = [&](const char* heading) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(R"J({ "reportHeader": { "height": 14, "elements": [ { "text": ")J") + heading +
                R"J(", "width": 300 } ] } })J");
    };
    write("FIRST NOTICE");
    auto before = ReportDocument::Open(path);
    EXPECT_TRUE(TextOf(*before, dir.filePath(QStringLiteral("1.txt"))).contains(QStringLiteral("FIRST NOTICE")));
    // This heading is one character longer, so the two contents differ in size even when both are
    // written within the same tick of the file clock.
    write("SECOND NOTICE");
    auto after = ReportDocument::Open(path);
    const QString changed = TextOf(*after, dir.filePath(QStringLiteral("2.txt")));
    EXPECT_TRUE(changed.contains(QStringLiteral("SECOND NOTICE"))) << changed.toStdString();
    EXPECT_FALSE(changed.contains(QStringLiteral("FIRST NOTICE")));
    // Rendered again after the change: the earlier document must work from what it read at its
    // opening and not go back to the disk.
    EXPECT_TRUE(TextOf(*before, dir.filePath(QStringLiteral("3.txt"))).contains(QStringLiteral("FIRST NOTICE")));
}

}  // namespace
