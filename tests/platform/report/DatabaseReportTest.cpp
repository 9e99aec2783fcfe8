// The collection report over the embedded engine: the query runs on a connection, the
// table's location and the parameters reach the statement, and the PDF shows the sums.

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/db/StatementLog.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"

#include "ReportTestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using report::ReportDocument;

// Builds a small billing database in a temporary folder, points the fixture report at it and
// checks what the report reads from it. SetUp creates the table, inserts four receipts, fills the
// two parameters and hands the document its connection, but it does not log the table on. Each
// test does that itself before ExportTo or PageCount, since a document refuses to query a table
// that is not logged on. Results are judged from the text of the PDF, the log of statements or the
// error raised.
class DatabaseReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = dir_.filePath(QStringLiteral("data"));
        db::embedded::CreateDatabaseFrom(
            folder_,
            [](const QString& database) {
                // The callback is asked for a script by database name. The comparison is
                // case-sensitive, and any name but "billing" gets an empty script and so no table.
                if (database != QLatin1String("billing")) return QString();
                return QStringLiteral(
                    "create table tbCollection (RefNum varchar(20) collate nocase primary key, "
                    "Cashier varchar(20) collate nocase, Amount money, Discount money, TransDate datetime);");
            },
            {});
        conn_.Open(db::EmbeddedConnectionString(folder_));
        // Three receipts fall on 15 March and one on the 14th; the 999 would stand out in any sum
        // that wrongly included it.
        const char* rows[][4] = {
            {"OR000001", "ANA", "150.25", "2024-03-15"}, {"OR000002", "ANA", "49.75", "2024-03-15"},
            {"OR000003", "O'NEIL", "300", "2024-03-15"}, {"OR000004", "ANA", "999", "2024-03-14"},
        };
        // db::Quote makes the text values into SQL literals, which the apostrophe in O'NEIL
        // requires. The amount goes in bare, as a number.
        for (const auto& r : rows)
            conn_.Execute(QStringLiteral("insert into billing..tbCollection values (%1, %2, %3, 1.5, %4)")
                              .arg(db::Quote(r[0]), db::Quote(r[1]), r[2], db::Quote(r[3])));

        doc_ = ReportDocument::Open(QStringLiteral(DROVANEL_SOURCE_DIR "/tests/fixtures/reports/Collection.rpt"));
        doc_->ParameterFields()[0].AddCurrentValue(db::Variant(QStringLiteral("03/15/2024")));
        // With "ALL" the report covers both cashiers, as the totals below show.
        doc_->ParameterFields()[1].AddCurrentValue(db::Variant(QStringLiteral("ALL")));
        doc_->SetConnection(conn_);
    }

    // Declared first and so destroyed last: the document and the connection are gone before the
    // folder with the database files is removed.
    QTemporaryDir dir_;
    QString folder_;
    db::Connection conn_;
    std::shared_ptr<ReportDocument> doc_;
};

TEST_F(DatabaseReportTest, RendersTheRowsOfItsQuery) {
    doc_->Tables()[0].SetLogOnInfo(QStringLiteral("local"), QStringLiteral("Billing"), QString(), QString());
    const QString pdf = dir_.filePath(QStringLiteral("db.pdf"));
    doc_->ExportTo(pdf, report::ExportOptions::FormatPdf);
    const QString text = reporttest::PdfText(pdf);
    // 150.25 + 49.75 = 200.00 over 2 receipts; with O'NEIL's 300 the grand total is 500.00. The
    // pattern leaves the width of the gaps open, as it depends on how text is read back from the
    // PDF.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total ANA\\s+200.00\\s+2"))));  // not the 14th's receipt
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total O'NEIL\\s+300.00\\s+1"))));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Grand Total\\s+500.00"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
}

TEST_F(DatabaseReportTest, APageCountedReportRunsItsQueryOnceAndDrawsTheRowsItCounted) {
    // "Page N of M" lays the report out twice; the second layout reads the rows of the first.
    doc_->Tables()[0].SetLogOnInfo(QStringLiteral("local"), QStringLiteral("Billing"), QString(), QString());
    const QString pdf = dir_.filePath(QStringLiteral("once.pdf"));
    // Created after SetUp, whose inserts also name tbCollection and would spoil the count if they
    // were logged.
    db::StatementLog log;
    doc_->ExportTo(pdf, report::ExportOptions::FormatPdf);
    int queries = 0;
    for (const QString& text : log.Texts())
        if (text.contains(QStringLiteral("tbCollection"), Qt::CaseInsensitive)) ++queries;
    EXPECT_EQ(queries, 1);
    const QString text = reporttest::PdfText(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Grand Total\\s+500.00"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));

    // Each export is a run of its own: rows written since the last one are read.
    conn_.Execute(QStringLiteral("insert into billing..tbCollection values ('OR000005', 'ANA', 25, 1.5, '2024-03-15')"));
    const QString again = dir_.filePath(QStringLiteral("again.pdf"));
    doc_->ExportTo(again, report::ExportOptions::FormatPdf);
    EXPECT_TRUE(reporttest::PdfText(again).contains(QRegularExpression(QStringLiteral("Grand Total\\s+525.00"))));
}

TEST_F(DatabaseReportTest, ARelocatedTableIsReadFromItsNewDatabase) {
    // The table does not exist in the inventory database: the engine's failure comes back.
    doc_->Tables()[0].SetLocation(QStringLiteral("Inventory.dbo.tbCollection"));
    // The table has both a location and a log-on, so the document's own checks pass and the query
    // reaches the engine. The engine's DbError must come through as that type, not as a
    // ReportError.
    doc_->Tables()[0].SetLogOnInfo(QStringLiteral("local"), QStringLiteral("Inventory"), QString(), QString());
    EXPECT_THROW(doc_->PageCount(), db::DbError);
}

TEST_F(DatabaseReportTest, WithoutAConnectionTheMessageNamesTheDocument) {
    // A second document, because SetUp has already given doc_ a connection of its own.
    auto doc = ReportDocument::Open(QStringLiteral(DROVANEL_SOURCE_DIR "/tests/fixtures/reports/Collection.rpt"));
    // Without the log-on, that would be the fault reported in place of the missing connection.
    doc->Tables()[0].SetLogOnInfo(QString(), QStringLiteral("Billing"), QString(), QString());
    // The provider is static and shared by documents, so it is cleared first to make sure none is
    // in place.
    ReportDocument::SetConnectionProvider(nullptr);
    try {
        doc->PageCount();
        FAIL();
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Report document \"Collection.rpt\": has no database connection to read its data from"));
    }
    db::Connection conn = conn_;
    // The lambda holds its own copy of the connection. The same document that just failed must now
    // succeed, so the failed attempt may not leave it unusable.
    ReportDocument::SetConnectionProvider([conn] { return conn; });
    EXPECT_EQ(doc->PageCount(), 1);
    // Cleared again so that later tests do not pick up this connection.
    ReportDocument::SetConnectionProvider(nullptr);
}

}  // namespace
