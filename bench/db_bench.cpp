// The data layer against SQLite's C API alone, measured in one run so their ratios hold:
//   - a cached translation of a repeated text, against using the text as it is;
//   - a receipt look-up through Connection/Recordset, against the same statement through the
//     C API on the same files (both with a new receipt number every time);
//   - a procedure call that inserts a row, against a prepared insert of the same row;
//   - and, to show where the data layer's time goes, the cost of its date handling per value.

#include "BenchData.h"
#include "RawDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/embedded/Translator.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const QString kReceiptLookup = QStringLiteral("select * from BILLING..tbCashORMaster where RefNum = 'OR0012345A'");

// The value between apostrophes with inner ones doubled, for the statements the raw side builds.
std::string Quoted(const std::string& value) {
    std::string out = "'";
    for (char c : value) {
        out += c;
        if (c == '\'') out += '\'';
    }
    out += '\'';
    return out;
}

const std::vector<QString>& ReceiptKeys() {
    static const std::vector<QString> keys = [] {
        std::vector<QString> out;
        for (const std::string& k : bench_data::ReceiptNumbers()) out.push_back(QString::fromStdString(k));
        return out;
    }();
    return keys;
}

bool NeedHospital(benchmark::State& state) {
    if (bench_data::HospitalReady()) return true;
    state.SkipWithError("no hospital data set (run bench/make-hospital-data and pass --data=<folder>)");
    return false;
}

// Positions of the receipt columns the look-ups read.
struct ReceiptColumns {
    int refNum = -1, amount = -1, payor = -1, transDate = -1, user = -1;
};

const ReceiptColumns& Columns() {
    static const ReceiptColumns columns = [] {
        ReceiptColumns out;
        sqlite3_stmt* probe = bench_data::HospitalRaw().Prepare("select * from billing.tbCashORMaster where 0");
        for (int c = 0; c < sqlite3_column_count(probe); ++c) {
            const std::string name = sqlite3_column_name(probe, c);
            if (name == "RefNum") out.refNum = c;
            if (name == "Amount") out.amount = c;
            if (name == "PaymentFrom") out.payor = c;
            if (name == "TransDate") out.transDate = c;
            if (name == "UserID") out.user = c;
        }
        sqlite3_finalize(probe);
        return out;
    }();
    return columns;
}

void ReadReceipt(sqlite3_stmt* stmt, const ReceiptColumns& col) {
    benchmark::DoNotOptimize(sqlite3_column_text(stmt, col.refNum));
    benchmark::DoNotOptimize(sqlite3_column_double(stmt, col.amount));
    benchmark::DoNotOptimize(sqlite3_column_text(stmt, col.payor));
    benchmark::DoNotOptimize(sqlite3_column_text(stmt, col.transDate));
    benchmark::DoNotOptimize(sqlite3_column_text(stmt, col.user));
}

// ---- Translation ------------------------------------------------------------------------

// The raw statement: the text is used as it stands, with no look-up at all.
void BM_Translate_None(benchmark::State& state) {
    const QString text = kReceiptLookup;
    for (auto _ : state) {
        const QString& used = text;
        benchmark::DoNotOptimize(used.constData());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Translate_None);

// A text translated before: hashing it and finding it in the translator's cache.
void BM_Translate_Cached(benchmark::State& state) {
    db::embedded::Translator translator;
    const QString text = kReceiptLookup;
    translator.Translate(text);
    for (auto _ : state) {
        auto translation = translator.Translate(text);
        benchmark::DoNotOptimize(translation.get());
    }
}
BENCHMARK(BM_Translate_Cached);

// For comparison: what a text costs the first time (tokenized and translated).
void BM_Translate_Uncached(benchmark::State& state) {
    const QString text = kReceiptLookup;
    for (auto _ : state) {
        auto translation = db::embedded::Translator::TranslateUncached(text);
        benchmark::DoNotOptimize(translation.data());
    }
}
BENCHMARK(BM_Translate_Uncached);

// ---- A receipt looked up by number ------------------------------------------------------------

// Before each measured run, untimed, each side looks up the last receipts of the sample (keys
// the run itself does not reach): the engine's page cache of its handle then holds the
// receipt table's inner pages, whatever ran on that handle before. The two sides have handles
// of their own, and other benchmarks use them unequally (the pick lists run on the data
// layer's only), so without this a side's figure depended on what ran before it.
constexpr std::size_t kWarmUpKeys = 1000;

template <typename LookUp>
void WarmUp(std::size_t keyCount, LookUp lookUp) {
    for (std::size_t k = keyCount > kWarmUpKeys ? keyCount - kWarmUpKeys : 0; k < keyCount; ++k) lookUp(k);
}

// What a look-up through the data layer reads of its row: the five fields, by name, as the
// receipt class reads them; the same without the date; or nothing.
enum class FieldsRead { Five, AllButTheDate, None };

void ReadFields(const db::Recordset& rs, FieldsRead read) {
    if (read == FieldsRead::None) return;
    benchmark::DoNotOptimize(rs.Text(QStringLiteral("RefNum")));
    benchmark::DoNotOptimize(rs.Number(QStringLiteral("Amount")));
    benchmark::DoNotOptimize(rs.Text(QStringLiteral("PaymentFrom")));
    if (read == FieldsRead::Five) benchmark::DoNotOptimize(rs.Date(QStringLiteral("TransDate")));
    benchmark::DoNotOptimize(rs.Text(QStringLiteral("UserID")));
}

// A receipt looked up through the data layer as the receipt class does it: a new number
// spliced into the text each time.
db::Recordset LookUpThroughLayer(db::Connection& connection, const QString& key) {
    return connection.Execute(QStringLiteral("select * from BILLING..tbCashORMaster where RefNum = ") + db::Quote(key));
}

void LookUpsThroughLayer(benchmark::State& state, FieldsRead read) {
    if (!NeedHospital(state)) return;
    db::Connection& connection = bench_data::HospitalConnection();
    const auto& keys = ReceiptKeys();
    WarmUp(keys.size(), [&](std::size_t k) { benchmark::DoNotOptimize(LookUpThroughLayer(connection, keys[k]).Eof()); });
    std::size_t i = 0;
    long found = 0;
    for (auto _ : state) {
        const db::Recordset rs = LookUpThroughLayer(connection, keys[i++ % keys.size()]);
        if (!rs.Eof()) {
            ++found;
            ReadFields(rs, read);
        }
    }
    if (found != long(state.iterations())) state.SkipWithError("a sampled receipt was not found");
}

// Through the data layer, a few of the row's fields read by name.
void BM_Lookup_Connection(benchmark::State& state) { LookUpsThroughLayer(state, FieldsRead::Five); }
BENCHMARK(BM_Lookup_Connection);

// The same look-up through SQLite's C API done as well as it can be: the statement prepared
// once, each new number bound to it, the same columns read.
void BM_Lookup_RawSqlite(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    RawDatabase& raw = bench_data::HospitalRaw();
    const auto& keys = bench_data::ReceiptNumbers();
    const ReceiptColumns& col = Columns();
    sqlite3_stmt* stmt = raw.Prepare("select * from billing.tbCashORMaster where RefNum = ?");
    WarmUp(keys.size(), [&](std::size_t k) {
        sqlite3_bind_text(stmt, 1, keys[k].data(), int(keys[k].size()), SQLITE_STATIC);
        benchmark::DoNotOptimize(sqlite3_step(stmt));
        sqlite3_reset(stmt);
    });
    std::size_t i = 0;
    long found = 0;
    for (auto _ : state) {
        const std::string& key = keys[i++ % keys.size()];
        sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            ++found;
            ReadReceipt(stmt, col);
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    if (found != long(state.iterations())) state.SkipWithError("a sampled receipt was not found");
}

// For reference: the raw side as the program's texts would be without the engine's cache,
// the text with its number prepared afresh each time.
void BM_Lookup_RawSqlite_Unprepared(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    RawDatabase& raw = bench_data::HospitalRaw();
    const auto& keys = bench_data::ReceiptNumbers();
    const ReceiptColumns& col = Columns();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string sql = "select * from billing.tbCashORMaster where RefNum = " + Quoted(keys[i++ % keys.size()]);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(raw.get(), sql.c_str(), int(sql.size()), &stmt, nullptr);
        if (sqlite3_step(stmt) == SQLITE_ROW) ReadReceipt(stmt, col);
        sqlite3_finalize(stmt);
    }
}
BENCHMARK(BM_Lookup_RawSqlite_Unprepared);
BENCHMARK(BM_Lookup_RawSqlite);

// Two references beside the look-up, to show where its ratio comes from. The data layer's
// look-up keeps the whole row of "select *" (39 columns) and reads five fields of it; the C
// API above reads only those five, as pointers into the engine's own memory.
//   - The data layer running the same look-ups without reading a field: the statement, its
//     text and the row kept, nothing asked of it.
void BM_Lookup_Connection_NoFields(benchmark::State& state) { LookUpsThroughLayer(state, FieldsRead::None); }
BENCHMARK(BM_Lookup_Connection_NoFields);

//   - The C API keeping the whole row as the data layer does, the cheapest way it offers: each
//     column's value taken once, its type read, its number or its text's bytes copied out
//     before the statement is reset.
void BM_Lookup_RawSqlite_EveryColumn(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    RawDatabase& raw = bench_data::HospitalRaw();
    const auto& keys = bench_data::ReceiptNumbers();
    sqlite3_stmt* stmt = raw.Prepare("select * from billing.tbCashORMaster where RefNum = ?");
    const int columns = sqlite3_column_count(stmt);
    struct Value {
        int type = SQLITE_NULL;
        sqlite3_int64 integer = 0;
        double number = 0;
        std::size_t offset = 0, bytes = 0;  // a text's place in the row's bytes
    };
    std::vector<Value> row(static_cast<std::size_t>(columns));
    std::vector<char> bytes(64 * 1024);
    auto keep = [&] {
        std::size_t used = 0;
        for (int c = 0; c < columns; ++c) {
            Value& v = row[std::size_t(c)];
            sqlite3_value* value = sqlite3_column_value(stmt, c);  // one call into the engine a column
            v.type = sqlite3_value_type(value);
            if (v.type == SQLITE_INTEGER) {
                v.integer = sqlite3_value_int64(value);
            } else if (v.type == SQLITE_FLOAT) {
                v.number = sqlite3_value_double(value);
            } else if (v.type != SQLITE_NULL) {
                const unsigned char* text = sqlite3_value_text(value);
                const std::size_t n = std::size_t(sqlite3_value_bytes(value));
                if (used + n > bytes.size()) bytes.resize(2 * (used + n));
                if (n > 0) std::memcpy(bytes.data() + used, text, n);
                v.offset = used;
                v.bytes = n;
                used += n;
            }
        }
        benchmark::DoNotOptimize(row.data());
        benchmark::DoNotOptimize(bytes.data());
    };
    WarmUp(keys.size(), [&](std::size_t k) {
        sqlite3_bind_text(stmt, 1, keys[k].data(), int(keys[k].size()), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW) keep();
        sqlite3_reset(stmt);
    });
    std::size_t i = 0;
    long found = 0;
    for (auto _ : state) {
        const std::string& key = keys[i++ % keys.size()];
        sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++found;
            keep();
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    if (found != long(state.iterations())) state.SkipWithError("a sampled receipt was not found");
}
BENCHMARK(BM_Lookup_RawSqlite_EveryColumn);

// The look-up's ratio measured so that a shared machine's changes of speed fall on both sides
// alike: the two take turns on blocks of the same 16 receipt numbers (the data layer first in
// one block, the C API first in the next), each side's half of a block timed by the clock. The
// figure is the median of the blocks' ratios. Arg 0 reads the five fields as the look-up above
// does; arg 1 the same without the date (a local date-time made from its text); arg 2 no field.
void BM_Lookup_Alternating(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    const FieldsRead read = state.range(0) == 0   ? FieldsRead::Five
                            : state.range(0) == 1 ? FieldsRead::AllButTheDate
                                                  : FieldsRead::None;
    db::Connection& connection = bench_data::HospitalConnection();
    const auto& layerKeys = ReceiptKeys();
    RawDatabase& raw = bench_data::HospitalRaw();
    const auto& keys = bench_data::ReceiptNumbers();
    const ReceiptColumns& col = Columns();
    sqlite3_stmt* stmt = raw.Prepare("select * from billing.tbCashORMaster where RefNum = ?");
    long missing = 0;
    auto throughLayer = [&](std::size_t k) {
        const db::Recordset rs = LookUpThroughLayer(connection, layerKeys[k]);
        if (rs.Eof())
            ++missing;
        else
            ReadFields(rs, read);
    };
    auto throughCApi = [&](std::size_t k) {
        sqlite3_bind_text(stmt, 1, keys[k].data(), int(keys[k].size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            ReadReceipt(stmt, col);
        else
            ++missing;
        sqlite3_reset(stmt);
    };
    WarmUp(keys.size(), throughLayer);
    WarmUp(keys.size(), throughCApi);
    missing = 0;

    constexpr std::size_t kBlock = 16;
    const std::size_t starts = keys.size() > kWarmUpKeys + kBlock ? keys.size() - kWarmUpKeys - kBlock : 1;
    std::vector<double> ratios;
    ratios.reserve(std::size_t(state.max_iterations));
    double layerSeconds = 0, apiSeconds = 0;
    std::size_t first = 0;
    for (auto _ : state) {
        auto timed = [&](auto& side) {
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t k = first; k < first + kBlock && k < keys.size(); ++k) side(k);
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        double layer = 0, api = 0;
        if (ratios.size() % 2 == 0) {
            layer = timed(throughLayer);
            api = timed(throughCApi);
        } else {
            api = timed(throughCApi);
            layer = timed(throughLayer);
        }
        layerSeconds += layer;
        apiSeconds += api;
        ratios.push_back(layer / api);
        first = (first + kBlock) % starts;
    }
    sqlite3_finalize(stmt);
    if (missing != 0) {
        state.SkipWithError("a sampled receipt was not found");
        return;
    }
    std::sort(ratios.begin(), ratios.end());
    const double lookUps = double(ratios.size() * kBlock);
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["data_layer_us"] = 1e6 * layerSeconds / lookUps;
    state.counters["c_api_us"] = 1e6 * apiSeconds / lookUps;
}
BENCHMARK(BM_Lookup_Alternating)->Arg(0)->Arg(1)->Arg(2)->Iterations(1000)->Unit(benchmark::kMillisecond);

// For comparison, the cached paths: the same text again and again through the data layer
// (translation and prepared statement both cached) ...
void BM_Lookup_Connection_SameText(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    db::Connection& connection = bench_data::HospitalConnection();
    const QString text = QStringLiteral("select * from BILLING..tbCashORMaster where RefNum = ") + db::Quote(ReceiptKeys()[0]);
    for (auto _ : state) {
        const db::Recordset rs = connection.Execute(text);
        ReadFields(rs, FieldsRead::Five);
    }
}
BENCHMARK(BM_Lookup_Connection_SameText);

// ... and one statement prepared once, the same number bound each time, through the C API.
void BM_Lookup_RawSqlite_Prepared(benchmark::State& state) {
    if (!NeedHospital(state)) return;
    RawDatabase& raw = bench_data::HospitalRaw();
    const auto& keys = bench_data::ReceiptNumbers();
    const ReceiptColumns& col = Columns();
    sqlite3_stmt* stmt = raw.Prepare("select * from billing.tbCashORMaster where RefNum = ?");
    const std::string& key = keys[0];
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) ReadReceipt(stmt, col);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
}
BENCHMARK(BM_Lookup_RawSqlite_Prepared);

// ---- A procedure call that inserts a row ------------------------------------------------------
// A walk-in cash transaction (billing..spCash_SaveToCashTrans2, 17 values), into a scratch data
// folder. "in_transaction": the calls run inside the caller's transaction, as a save's postings
// do (committed every 5,000 rows, outside the timing); "committed_each": every call is its own
// transaction, made durable (synchronous=FULL) before the next.

constexpr int kRowsPerCommit = 5000;

// A value between apostrophes appended to a call's text, as the program's save builders append
// theirs (no text of its own made for a value without apostrophes).
void AppendQuoted(QString& out, const QString& value) {
    if (value.contains(u'\'')) {
        out += db::Quote(value);
        return;
    }
    out += u'\'';
    out += value;
    out += u'\'';
}

// The call's text for row n, written as the program's save builders write theirs: one text
// made large enough at once, each value appended in its place. The new receipt number is made
// as the raw side makes its own (the number is the benchmark's, not the program's call
// building), then given as the program holds one.
QString CashTransCall(long n) {
    char refNumText[32];
    std::snprintf(refNumText, sizeof refNumText, "OR%07ldA", n);
    const QString refNum = QString::fromLatin1(refNumText);
    const QString assessId = QString::number(n);
    QString call;
    call.reserve(192);
    call += u"BILLING..spCash_SaveToCashTrans2 'LB', ";
    AppendQuoted(call, refNum);
    call += u", '01/15/2026', '850.50', '1', '1101', 'LB0004', 'LB', 'RQ00012', ";
    AppendQuoted(call, assessId);
    call += u", '4020', '', '850.50', '0012345B', '0', '0', '0'";
    return call;
}

void BM_ProcedureInsert(benchmark::State& state, bool inTransaction) {
    db::Connection connection;
    connection.Open(db::EmbeddedConnectionString(bench_data::NewScratchFolder()));
    if (inTransaction) connection.BeginTrans();
    long n = 0;
    for (auto _ : state) {
        ++n;
        connection.Execute(CashTransCall(n));
        if (inTransaction && n % kRowsPerCommit == 0) {
            state.PauseTiming();
            connection.CommitTrans();
            connection.BeginTrans();
            state.ResumeTiming();
        }
    }
    if (inTransaction) connection.CommitTrans();
    db::Recordset count = connection.Execute(QStringLiteral("select count(*) as N from billing..tbCashTrans"));
    if (count.Integer(QStringLiteral("N")) != n) state.SkipWithError("rows went missing");
    connection.Close();
}
BENCHMARK_CAPTURE(BM_ProcedureInsert, in_transaction, true);
BENCHMARK_CAPTURE(BM_ProcedureInsert, committed_each, false);

// The same row through one prepared insert, the values bound as their types: the date as the
// procedure stores it (the ISO text of the day at midnight).
void BM_RawInsert(benchmark::State& state, bool inTransaction) {
    RawDatabase raw(bench_data::NewScratchFolder());
    sqlite3_stmt* stmt = raw.Prepare(
        "insert into billing.tbCashTrans (DeptCode, RefNum, TransDate, Amount, Quantity, UserID, ItemID, "
        "DepartmentID, RequestDocID, AssessID, AccountCode, DiscountCode, NetAmount, IDNum, WTaxPercent, "
        "IsInpatient, DebitDeposit, PostedDate) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "datetime('now', 'localtime'))");
    auto text = [stmt](int index, const char* value) { sqlite3_bind_text(stmt, index, value, -1, SQLITE_STATIC); };
    if (inTransaction) raw.Exec("BEGIN IMMEDIATE");
    long n = 0;
    char refNum[32];
    char assessId[32];
    for (auto _ : state) {
        ++n;
        std::snprintf(refNum, sizeof refNum, "OR%07ldA", n);
        std::snprintf(assessId, sizeof assessId, "%ld", n);
        text(1, "LB");
        text(2, refNum);
        text(3, "2026-01-15 00:00:00");
        sqlite3_bind_double(stmt, 4, 850.5);
        sqlite3_bind_double(stmt, 5, 1);
        text(6, "1101");
        text(7, "LB0004");
        text(8, "LB");
        text(9, "RQ00012");
        text(10, assessId);
        text(11, "4020");
        text(12, "");
        sqlite3_bind_double(stmt, 13, 850.5);
        text(14, "0012345B");
        text(15, "0");
        text(16, "0");
        sqlite3_bind_int(stmt, 17, 0);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(raw.get()));
            break;
        }
        sqlite3_reset(stmt);
        if (inTransaction && n % kRowsPerCommit == 0) {
            state.PauseTiming();
            raw.Exec("COMMIT");
            raw.Exec("BEGIN IMMEDIATE");
            state.ResumeTiming();
        }
    }
    if (inTransaction) raw.Exec("COMMIT");
    sqlite3_finalize(stmt);
}
BENCHMARK_CAPTURE(BM_RawInsert, in_transaction, true);
BENCHMARK_CAPTURE(BM_RawInsert, committed_each, false);

// ---- Where the time goes: the data layer's date handling, per value ----------------------------
// Every DATETIME value read is made a QDateTime in local time, and every procedure call stamps
// the server's time and stores dates as ISO text. Measured with the engine started (a data
// folder open), as the program runs: opening one may settle process-wide settings.

void StartEngine() {
    static db::Connection connection = [] {
        db::Connection c;
        c.Open(db::EmbeddedConnectionString(bench_data::NewScratchFolder()));
        return c;
    }();
}

void BM_Cost_ReadDateValue(benchmark::State& state) {
    StartEngine();
    const QString text = QStringLiteral("2025-03-14 10:22:31");
    for (auto _ : state) benchmark::DoNotOptimize(db::Variant::ParseDateTime(text));
}
BENCHMARK(BM_Cost_ReadDateValue);

void BM_Cost_CurrentDateTime(benchmark::State& state) {
    StartEngine();
    for (auto _ : state) benchmark::DoNotOptimize(QDateTime::currentDateTime());
}
BENCHMARK(BM_Cost_CurrentDateTime);

void BM_Cost_DateToIsoText(benchmark::State& state) {
    StartEngine();
    const QDateTime value = db::Variant::ParseDateTime(u"2025-03-14 10:22:31");
    for (auto _ : state) benchmark::DoNotOptimize(db::Variant::IsoText(value));
}
BENCHMARK(BM_Cost_DateToIsoText);

// The procedure insert's call text written for one row (its part of BM_ProcedureInsert).
void BM_Cost_CallText(benchmark::State& state) {
    long n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(CashTransCall(++n));
}
BENCHMARK(BM_Cost_CallText);

}  // namespace
