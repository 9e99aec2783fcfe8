// Rendering a collection report of 10,000 and 100,000 rows to PDF (groups with sums, page
// numbers "Page n of m", so the rows are read twice: once to count the pages). The rows are
// made one at a time, as a forward-only recordset gives them; run the program under
// /usr/bin/time -v to see that the peak memory does not grow with the rows.

#include "platform/db/Connection.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/report/QueryRowSource.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/RowSource.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

namespace {

const char* kDocument = R"J({
  "title": "Collection Report",
  "page": { "size": "Letter", "margins": 36 },
  "parameters": [ { "name": "ReportDate", "type": "date" } ],
  "texts": { "HospitalName": "" },
  "formulas": { "Net": "{Amount} - {Discount}" },
  "reportHeader": { "height": 40, "elements": [
    { "value": "{$HospitalName}", "width": 540, "height": 14, "align": "center", "font": { "size": 12, "bold": true } },
    { "value": "\"Date: \" & ToText({?ReportDate}, \"MM/dd/yyyy\")", "y": 20, "width": 540 } ] },
  "pageHeader": { "height": 16, "elements": [
    { "text": "OR Number", "width": 100, "font": { "bold": true } },
    { "text": "Payor", "x": 110, "width": 180, "font": { "bold": true } },
    { "text": "Amount", "x": 300, "width": 100, "align": "right", "font": { "bold": true } },
    { "text": "Net", "x": 420, "width": 100, "align": "right", "font": { "bold": true } } ] },
  "groups": [ { "name": "Cashier", "by": "{Cashier}",
    "header": { "height": 14, "elements": [ { "value": "\"Cashier: \" & {Cashier}", "width": 300 } ] },
    "footer": { "height": 16, "elements": [
      { "value": "\"Total \" & {Cashier}", "width": 200, "font": { "bold": true } },
      { "value": "Sum({Amount})", "format": "#,##0.00", "x": 300, "width": 100, "align": "right" },
      { "value": "Sum({@Net})", "format": "#,##0.00", "x": 420, "width": 100, "align": "right" } ] } } ],
  "detail": { "height": 12, "elements": [
    { "value": "{RefNum}", "width": 100 },
    { "value": "{Payor}", "x": 110, "width": 180 },
    { "value": "{Amount}", "format": "#,##0.00", "x": 300, "width": 100, "align": "right" },
    { "value": "{@Net}", "format": "#,##0.00", "x": 420, "width": 100, "align": "right" } ] },
  "reportFooter": { "height": 16, "elements": [
    { "text": "Grand Total", "width": 200, "font": { "bold": true } },
    { "value": "Sum({Amount})", "format": "#,##0.00", "x": 300, "width": 100, "align": "right" } ] },
  "pageFooter": { "height": 14, "elements": [
    { "value": "\"Page \" & ToText(PageNumber) & \" of \" & ToText(TotalPages)", "width": 540, "align": "center" } ] }
})J";

class Rows : public report::RowSource {
public:
    explicit Rows(long count) : count_(count) {}
    void Open() override { next_ = 0; }
    QStringList Columns() const override { return {"Cashier", "RefNum", "Payor", "Amount", "Discount"}; }
    bool Next(std::vector<db::Variant>& row) override {
        if (next_ >= count_) return false;
        const long i = next_++;
        row = {db::Variant(QStringLiteral("CASHIER %1").arg(i / 1000)),
               db::Variant(QStringLiteral("OR%1").arg(i, 7, 10, QLatin1Char('0'))),
               db::Variant(QStringLiteral("PAYOR NUMBER %1").arg(i % 997)), db::Variant(100.0 + (i % 500) * 0.25),
               db::Variant(1.5)};
        return true;
    }

private:
    long count_;
    long next_ = 0;
};

// Renders the report of range(0) rows to PDF, the way an export or a print does.
void BM_RenderReportToPdf(benchmark::State& state) {
    const long rows = long(state.range(0));
    const QString output = QDir::temp().filePath(QStringLiteral("report_render_bench.pdf"));
    auto doc = report::ReportDocument::FromJson(QByteArray(kDocument), QStringLiteral("Timing.rpt"));
    doc->SetText(QStringLiteral("HospitalName"), QStringLiteral("DEMO GENERAL HOSPITAL"));
    doc->ParameterFields()[0].AddCurrentValue(db::Variant(QStringLiteral("03/15/2024")));
    doc->SetDataSource(std::make_shared<Rows>(rows));
    for (auto _ : state) doc->ExportTo(output, report::ExportOptions::FormatPdf);
    state.counters["pages"] = doc->PageCount();
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    QFile::remove(output);
}
BENCHMARK(BM_RenderReportToPdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same report over range(0) receipts read from an embedded data folder, as the program
// prints it: the rows streamed from the engine by the report's data query. "peak_MB" is the
// process's peak resident memory (run this benchmark alone to read it for the report).
void BM_RenderDatabaseReportToPdf(benchmark::State& state) {
    const long rows = long(state.range(0));
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    db::embedded::CreateDatabase(folder, false);
    {
        sqlite3* raw = nullptr;
        sqlite3_open(db::embedded::DatabaseFile(folder, QStringLiteral("billing")).toUtf8().constData(), &raw);
        const QByteArray fill = QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
            "insert into tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, UserID, PaymentFrom, Status) "
            "select printf('OR%07dA', i), '2024-03-15 09:00:00', '2024-03-15', 100.0 + (i % 500) * 0.25, "
            "printf('CASHIER %d', i / 1000), printf('PAYOR NUMBER %d', i % 997), '' from n")
                                    .arg(rows - 1)
                                    .toUtf8();
        sqlite3_exec(raw, fill.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    db::Connection connection;
    connection.Open(db::EmbeddedConnectionString(folder));
    const QString output = QDir::temp().filePath(QStringLiteral("report_render_bench_db.pdf"));
    auto doc = report::ReportDocument::FromJson(QByteArray(kDocument), QStringLiteral("Timing.rpt"));
    doc->SetText(QStringLiteral("HospitalName"), QStringLiteral("DEMO GENERAL HOSPITAL"));
    doc->ParameterFields()[0].AddCurrentValue(db::Variant(QStringLiteral("03/15/2024")));
    doc->SetDataSource(std::make_shared<report::QueryRowSource>(
        connection, QStringLiteral("select UserID as Cashier, RefNum, PaymentFrom as Payor, Amount, 1.5 as Discount "
                                   "from BILLING..tbCashORMaster order by UserID, RefNum")));
    for (auto _ : state) doc->ExportTo(output, report::ExportOptions::FormatPdf);
    state.counters["pages"] = doc->PageCount();
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    QFile::remove(output);
}
BENCHMARK(BM_RenderDatabaseReportToPdf)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// A GUI application (offscreen) for the fonts and the PDF writer, then the benchmarks.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
