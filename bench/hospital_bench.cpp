// Look-ups on the hospital-size data set (200,000 patients, 1,000,000 receipts), through
// Connection/Recordset with the program's statement texts, each beside the same statement
// through SQLite's C API:
//   - a receipt by number, every field the receipt class reads;
//   - a patient by hospital number;
//   - a day's receipts: every receipt of one collection date, as a day's report reads them;
//   - a month per revenue: the per-revenue summary's statement over November 2025 (about
//     40,000 receipts), its groups read; beside the same statement through the C API, and, for
//     reference, the month's lines with their receipts and their slips' items read straight from
//     the tables;
//   - the per-revenue summary whole: its document opened, its statement run, laid out and
//     written to PDF, against the same statement through the C API (what the document adds to
//     its rows: the report engine, the page count's second layout, the PDF);
//   - the month per revenue with its days' sums stored (the steady state: each day is stored by
//     the first document that reads it and stays stored until a row of it is written): the
//     document's statement over the stored sums, beside the same through the C API;
//   - the month's days stored once, from nothing (what the first document of a month pays),
//     beside the month's live sums grouped by day through the C API (what the store reads).

#include "BenchData.h"
#include "RawDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "reports/sums/DayRevenueSums.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

bool NeedHospital(benchmark::State& state) {
    if (bench_data::HospitalReady()) return true;
    state.SkipWithError("no hospital data set (run bench/make-hospital-data and pass --data=<folder>)");
    return false;
}

std::vector<QString> AsQStrings(const std::vector<std::string>& keys) {
    std::vector<QString> out;
    for (const std::string& k : keys) out.push_back(QString::fromStdString(k));
    return out;
}

// Reads every column of the current row as its own type, as a caller of the C API would.
void TouchRow(sqlite3_stmt* stmt) {
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(stmt, c)); break;
        case SQLITE_NULL: break;
        default: benchmark::DoNotOptimize(sqlite3_column_text(stmt, c)); break;
        }
    }
}

// "2025-03-14" in the program's form, "03/14/2025".
QString ProgramDate(const std::string& iso) {
    return QString::fromStdString(iso.substr(5, 2) + '/' + iso.substr(8, 2) + '/' + iso.substr(0, 4));
}

// The fields the receipt class reads from a receipt row, by name.
const QString kReceiptFields[] = {
    QStringLiteral("RefNum"),      QStringLiteral("TransDate"),   QStringLiteral("CutOffDate"),
    QStringLiteral("Amount"),      QStringLiteral("CashAmount"),  QStringLiteral("CardAmount"),
    QStringLiteral("CheckNum"),    QStringLiteral("Bank"),        QStringLiteral("CheckAmount"),
    QStringLiteral("PMO"),         QStringLiteral("PMOAmount"),   QStringLiteral("UserID"),
    QStringLiteral("IDNum"),       QStringLiteral("Hospnum"),     QStringLiteral("PaymentFrom"),
    QStringLiteral("PaymentType"), QStringLiteral("PrintType"),   QStringLiteral("PaymentFor"),
    QStringLiteral("Status"),      QStringLiteral("CancelDate"),  QStringLiteral("Shift"),
    QStringLiteral("PrincipalOR"), QStringLiteral("Batch"),
};

void BM_Hospital_ReceiptByNumber(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    db::Connection& connection = bench_data::HospitalConnection();
    static const std::vector<QString> keys = AsQStrings(bench_data::ReceiptNumbers());
    std::size_t i = 0;
    for (auto _ : state) {
        db::Recordset rs = connection.Execute(QStringLiteral("select * from BILLING..tbCashORMaster where RefNum = ") +
                                              db::Quote(keys[i++ % keys.size()]));
        if (rs.Eof()) {
            state.SkipWithError("a sampled receipt was not found");
            break;
        }
        for (const QString& field : kReceiptFields) benchmark::DoNotOptimize(rs.Fields(field).Text());
    }
}
BENCHMARK(BM_Hospital_ReceiptByNumber)->Unit(benchmark::kMicrosecond);

// One look-up by key through SQLite's C API done as well as it can be: prepared once, each
// new key bound to it.
void RawLookUp(benchmark::State& state, const std::string& prefix, const std::vector<std::string>& keys) {
    RawDatabase& raw = bench_data::HospitalRaw();
    sqlite3_stmt* stmt = raw.Prepare(prefix + "?");
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i++ % keys.size()];
        sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) TouchRow(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}

void BM_Hospital_ReceiptByNumber_RawSqlite(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    RawLookUp(state, "select * from billing.tbCashORMaster where RefNum = ", bench_data::ReceiptNumbers());
}
BENCHMARK(BM_Hospital_ReceiptByNumber_RawSqlite)->Unit(benchmark::kMicrosecond);

void BM_Hospital_PatientByHospitalNumber(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    db::Connection& connection = bench_data::HospitalConnection();
    static const std::vector<QString> keys = AsQStrings(bench_data::HospitalNumbers());
    std::size_t i = 0;
    for (auto _ : state) {
        db::Recordset rs = connection.Execute(QStringLiteral("select * from patient_data..tbMaster where HospNum = ") +
                                              db::Quote(keys[i++ % keys.size()]));
        if (rs.Eof()) {
            state.SkipWithError("a sampled patient was not found");
            break;
        }
        for (int c = 0; c < rs.FieldCount(); ++c) benchmark::DoNotOptimize(rs.Fields(rs.FieldName(c)).Text());
    }
}
BENCHMARK(BM_Hospital_PatientByHospitalNumber)->Unit(benchmark::kMicrosecond);

void BM_Hospital_PatientByHospitalNumber_RawSqlite(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    RawLookUp(state, "select * from patient_data.tbMaster where HospNum = ", bench_data::HospitalNumbers());
}
BENCHMARK(BM_Hospital_PatientByHospitalNumber_RawSqlite)->Unit(benchmark::kMicrosecond);

// Every receipt of one collection date, the day given in the program's date form; the rows
// are walked and a day's report's fields read. `columns` is the select list.
void DayThroughConnection(benchmark::State& state, const QString& columns) {
    db::Connection& connection = bench_data::HospitalConnection();
    static const std::vector<QString> days = [] {
        std::vector<QString> out;
        for (const std::string& d : bench_data::CollectionDates()) out.push_back(ProgramDate(d));
        return out;
    }();
    const QString prefix = QStringLiteral("select ") + columns +
                           QStringLiteral(" from BILLING..tbCashORMaster where CutOffDate = ");
    std::size_t i = 0;
    long rows = 0;
    for (auto _ : state) {
        db::Recordset rs = connection.Execute(prefix + db::Quote(days[i++ % days.size()]));
        double total = 0;
        while (!rs.Eof()) {
            benchmark::DoNotOptimize(rs.Text(QStringLiteral("RefNum")));
            benchmark::DoNotOptimize(rs.Text(QStringLiteral("UserID")));
            benchmark::DoNotOptimize(rs.Text(QStringLiteral("Status")));
            total += rs.Number(QStringLiteral("Amount"));
            ++rows;
            rs.MoveNext();
        }
        benchmark::DoNotOptimize(total);
    }
    if (rows == 0) state.SkipWithError("no receipts on the sampled days");
    state.counters["rows_per_day"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// The same day through SQLite's C API; `amountColumn` is the position of Amount in `columns`.
void DayThroughRawSqlite(benchmark::State& state, const std::string& columns, int amountColumn) {
    RawDatabase& raw = bench_data::HospitalRaw();
    const auto& days = bench_data::CollectionDates();
    // Prepared once, each day bound to it.
    sqlite3_stmt* stmt = raw.Prepare("select " + columns + " from billing.tbCashORMaster where CutOffDate = ?");
    std::size_t i = 0;
    long rows = 0;
    for (auto _ : state) {
        const std::string& day = days[i++ % days.size()];
        sqlite3_bind_text(stmt, 1, day.data(), int(day.size()), SQLITE_STATIC);
        double total = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            TouchRow(stmt);
            total += sqlite3_column_double(stmt, amountColumn);
            ++rows;
        }
        sqlite3_reset(stmt);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_finalize(stmt);
    state.counters["rows_per_day"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void BM_Hospital_DayReceipts(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    DayThroughConnection(state, QStringLiteral("*"));
}
BENCHMARK(BM_Hospital_DayReceipts)->Unit(benchmark::kMicrosecond);

void BM_Hospital_DayReceipts_RawSqlite(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    DayThroughRawSqlite(state, "*", 3);
}
BENCHMARK(BM_Hospital_DayReceipts_RawSqlite)->Unit(benchmark::kMicrosecond);

// For reference: the same day read with only the columns a day's total needs (no dates).
const char kReportColumns[] = "RefNum, UserID, Amount, Status";

void BM_Hospital_DayReceipts_ReportColumns(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    DayThroughConnection(state, QString::fromLatin1(kReportColumns));
}
BENCHMARK(BM_Hospital_DayReceipts_ReportColumns)->Unit(benchmark::kMicrosecond);

void BM_Hospital_DayReceipts_ReportColumns_RawSqlite(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    DayThroughRawSqlite(state, kReportColumns, 2);
}
BENCHMARK(BM_Hospital_DayReceipts_ReportColumns_RawSqlite)->Unit(benchmark::kMicrosecond);

// The month per revenue: the statement of the daily cash report per revenue (its document's
// query, the month's dates and no collector or shift given), every group read.
const QString kMonthPerRevenue = QStringLiteral(
    "select l.RevenueID as RevenueID, "
    "case when l.Part = 1 then 'LESS: TEMPORARY RECEIPTS OF EARLIER DAYS' else isnull((select max(r.ItemName) "
    "from build_file..tbCoRevenueCode r where r.RevenueID = l.RevenueID), l.RevenueID) end as Revenue, "
    "count(distinct l.RefNum) as Receipts, sum(isnull(l.Gross, 0)) as Gross, sum(isnull(l.Discount, 0)) as Discount, "
    "sum(isnull(l.Net, 0)) as Net, l.Part as Part "
    "from Billing.dbo.vwCashDayRevenue l "
    "where l.CutOffDate >= '11/01/2025' and l.CutOffDate < dateadd(day, 1, '11/30/2025') "
    "and (isnull('', '') = '' or l.UserID = '') and (isnull('', '') = '' or l.Shift = '') "
    "group by l.Part, l.RevenueID order by l.Part, l.RevenueID");

// The same statement in SQLite's own words.
const char kMonthPerRevenueRaw[] =
    "select l.RevenueID as RevenueID, "
    "case when l.Part = 1 then 'LESS: TEMPORARY RECEIPTS OF EARLIER DAYS' else ifnull((select max(r.ItemName) "
    "from build_file.tbCoRevenueCode r where r.RevenueID = l.RevenueID), l.RevenueID) end as Revenue, "
    "count(distinct l.RefNum) as Receipts, total(l.Gross) as Gross, total(l.Discount) as Discount, "
    "total(l.Net) as Net, l.Part as Part "
    "from billing.vwCashDayRevenue l "
    "where l.CutOffDate >= '2025-11-01' and l.CutOffDate < '2025-12-01' "
    "group by l.Part, l.RevenueID order by l.Part, l.RevenueID";

// Runs a month's per-revenue statement through the data layer, every group read.
void MonthGroups(benchmark::State& state, const QString& statement) {
    db::Connection& connection = bench_data::HospitalConnection();
    long groups = 0;
    for (auto _ : state) {
        db::Recordset rs = connection.Execute(statement);
        double net = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++groups) {
            benchmark::DoNotOptimize(rs.Text(QStringLiteral("Revenue")));
            benchmark::DoNotOptimize(rs.Number(QStringLiteral("Receipts")));
            net += rs.Number(QStringLiteral("Net"));
        }
        benchmark::DoNotOptimize(net);
    }
    if (groups == 0) state.SkipWithError("no receipts in the month");
    state.counters["groups"] = benchmark::Counter(double(groups), benchmark::Counter::kAvgIterations);
}

void BM_Hospital_MonthPerRevenue(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    MonthGroups(state, kMonthPerRevenue);
}
BENCHMARK(BM_Hospital_MonthPerRevenue)->Unit(benchmark::kMillisecond);

// Runs `sql` through the C API (prepared once) and reads every column of every row.
void RawRows(benchmark::State& state, const char* sql) {
    RawDatabase& raw = bench_data::HospitalRaw();
    sqlite3_stmt* stmt = raw.Prepare(sql);
    long rows = 0;
    for (auto _ : state) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            TouchRow(stmt);
            ++rows;
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void BM_Hospital_MonthPerRevenue_RawSqlite(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    RawRows(state, kMonthPerRevenueRaw);
}
BENCHMARK(BM_Hospital_MonthPerRevenue_RawSqlite)->Unit(benchmark::kMillisecond);

// The per-revenue summary as the Daily Cash Report with SUMMARY ticked prints it for November
// 2025: the demo site's document opened afresh each time, its tables on the hospital folder, its
// eight values (hospital, address, from, collector, shift, collector ID, shift name, to) given,
// laid out (twice: it prints its page count) and written to PDF.
void BM_Hospital_MonthPerRevenueDocument(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    db::Connection& connection = bench_data::HospitalConnection();
    const QDate first(2025, 11, 1), last(2025, 11, 30);
    const QString output =
        QDir::temp().filePath(QStringLiteral("db_bench_per_revenue-%1.pdf").arg(QCoreApplication::applicationPid()));
    const std::vector<db::Variant> values = {
        db::Variant(QStringLiteral("DROVANEL GENERAL HOSPITAL")), db::Variant(QStringLiteral("145 Mabini Street, Lipa City")),
        db::Variant(QDateTime(QDate(2025, 11, 1), QTime(0, 0))),  db::Variant(QString()), db::Variant(QString()),
        db::Variant(QString()), db::Variant(QString()), db::Variant(QDateTime(QDate(2025, 11, 30), QTime(0, 0)))};
    std::shared_ptr<report::ReportDocument> doc;
    for (auto _ : state) {
        // As its command runs it: the month's days not stored are stored first (after the first
        // run, none: the steady state).
        if (reportsums::StoreDayRevenueSums(connection, first, last) != reportsums::DaysRead::Stored) {
            state.SkipWithError("the month's days could not be stored");
            break;
        }
        doc = report::ReportDocument::Open(QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO/DailySummary_PerRevenue.rpt"));
        for (report::DatabaseTable& table : doc->Tables()) table.SetLogOnInfo(QString(), QStringLiteral("Billing"), QString(), QString());
        doc->SetConnection(connection);
        reportsums::ReadStoredSums(*doc);
        std::vector<report::ParameterField>& fields = doc->ParameterFields();
        for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i) fields[i].AddCurrentValue(values[i]);
        doc->ExportTo(output, report::ExportOptions::FormatPdf);
    }
    QFile::remove(output);
    // Counted once more outside the timing (a layout of its own, its statement run again).
    const int pages = doc ? doc->PageCount() : 0;
    if (pages == 0) state.SkipWithError("the document printed no page");
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Hospital_MonthPerRevenueDocument)->Unit(benchmark::kMillisecond);

// The month per revenue over its days' stored sums: the document's statement as its command runs
// it once the month's days are stored (read from the stored sums alone), the days stored first.
const QString kMonthPerRevenueStored = QStringLiteral(
    "select l.RevenueID as RevenueID, "
    "case when l.Part = 1 then 'LESS: TEMPORARY RECEIPTS OF EARLIER DAYS' else isnull((select max(r.ItemName) "
    "from build_file..tbCoRevenueCode r where r.RevenueID = l.RevenueID), l.RevenueName) end as Revenue, "
    "count(distinct l.RefNum) + sum(l.Receipts) as Receipts, sum(isnull(l.Gross, 0)) as Gross, "
    "sum(isnull(l.Discount, 0)) as Discount, sum(isnull(l.Net, 0)) as Net, l.Part as Part "
    "from Billing.dbo.vwCashDayRevenueStored l "
    "where l.CutOffDate >= '11/01/2025' and l.CutOffDate < dateadd(day, 1, '11/30/2025') "
    "and (isnull('', '') = '' or l.UserID = '') and (isnull('', '') = '' or l.Shift = '') "
    "group by l.Part, l.RevenueID order by l.Part, l.RevenueID");

const char kMonthPerRevenueStoredRaw[] =
    "select l.RevenueID as RevenueID, "
    "case when l.Part = 1 then 'LESS: TEMPORARY RECEIPTS OF EARLIER DAYS' else ifnull((select max(r.ItemName) "
    "from build_file.tbCoRevenueCode r where r.RevenueID = l.RevenueID), l.RevenueName) end as Revenue, "
    "count(distinct l.RefNum) + total(l.Receipts) as Receipts, total(l.Gross) as Gross, total(l.Discount) as Discount, "
    "total(l.Net) as Net, l.Part as Part "
    "from billing.vwCashDayRevenueStored l "
    "where l.CutOffDate >= '2025-11-01' and l.CutOffDate < '2025-12-01' "
    "group by l.Part, l.RevenueID order by l.Part, l.RevenueID";

// Stores the month's days not stored yet (once per process: the steady state afterwards).
bool MonthStored(benchmark::State& state) {
    static const bool stored = reportsums::StoreDayRevenueSums(bench_data::HospitalConnection(), QDate(2025, 11, 1),
                                                                QDate(2025, 11, 30)) == reportsums::DaysRead::Stored;
    if (!stored) state.SkipWithError("the month's days could not be stored");
    return stored;
}

void BM_Hospital_MonthPerRevenueStored(benchmark::State& state) {
    if (!NeedHospital(state) || !MonthStored(state)) return;
    MonthGroups(state, kMonthPerRevenueStored);
}
BENCHMARK(BM_Hospital_MonthPerRevenueStored)->Unit(benchmark::kMillisecond);

void BM_Hospital_MonthPerRevenueStored_RawSqlite(benchmark::State& state) {
    if (!NeedHospital(state) || !MonthStored(state)) return;
    RawRows(state, kMonthPerRevenueStoredRaw);
}
BENCHMARK(BM_Hospital_MonthPerRevenueStored_RawSqlite)->Unit(benchmark::kMillisecond);

// The month's thirty days stored from nothing, in one transaction as a document's command
// stores them (the days' stored rows dropped before each run, outside the timing).
void BM_Hospital_MonthDaysStored(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    db::Connection& connection = bench_data::HospitalConnection();
    for (auto _ : state) {
        state.PauseTiming();
        connection.Execute(QStringLiteral("delete from billing..tbCashDayRevenueDay where CutOffDate >= '11/01/2025' "
                                          "and CutOffDate < '12/01/2025'"));
        state.ResumeTiming();
        if (reportsums::StoreDayRevenueSums(connection, QDate(2025, 11, 1), QDate(2025, 11, 30)) != reportsums::DaysRead::Stored) {
            state.SkipWithError("the month's days could not be stored");
            break;
        }
    }
}
BENCHMARK(BM_Hospital_MonthDaysStored)->Unit(benchmark::kMillisecond);

// What the store reads: the month's live sums by day, collector, shift, part and revenue
// through the C API.
void BM_Hospital_MonthDaysStored_RawSqlite(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    RawRows(state, "select date(CutOffDate), UserID, Shift, Part, RevenueID, RevenueName, count(distinct RefNum), "
                   "total(Gross), total(Discount), total(CardDiscount), total(DoctorShareTax), total(Net) "
                   "from billing.vwCashDayRevenue where CutOffDate >= '2025-11-01' and CutOffDate < '2025-12-01' "
                   "group by date(CutOffDate), UserID, Shift, Part, RevenueID, RevenueName");
}
BENCHMARK(BM_Hospital_MonthDaysStored_RawSqlite)->Unit(benchmark::kMillisecond);

// For reference: the month's lines with their receipts' collector and shift, and a loaded slip's
// line with its items, read straight from the tables, no rule of the day applied (the least any
// per-revenue statement reads).
void BM_Hospital_MonthLines_RawSqlite(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    RawRows(state, "select l.TransCode, l.RefNum, l.Amount, l.DiscountAmount, l.NetAmount, m.UserID, m.Shift, "
                   "p.Code, p.Amount, p.NetAmount "
                   "from billing.tbCashORMaster m join billing.tbCashChargeSlips l on l.RefNum = m.RefNum "
                   "left join billing.tbCashPaymentDiscount p on p.RefNum = l.RefNum and p.SlipNum = l.Reference "
                   "and ifnull(p.ItemID, '') <> '' and ifnull(p.Amount, 0) > 0 and ifnull(p.Remarks, '') not like 'TAKEN BACK%' "
                   "where m.CutOffDate >= '2025-11-01' and m.CutOffDate < '2025-12-01'");
}
BENCHMARK(BM_Hospital_MonthLines_RawSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
