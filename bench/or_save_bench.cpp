// or_save_bench [Google Benchmark options]
// The whole save of a ten-line assessment receipt (ten laboratory items of one out-patient
// assessment) through the OR save, against the same rows written by the same statements run
// raw through SQLite's C API (prepared once, bound per row) in one transaction, on the same
// demo data folder. Each iteration pays a new assessment with a new receipt number; the
// assessment's rows are made outside the timing. Goal: the save at most 1.2 times the raw run.

#include "OrSaveSupport.h"
#include "RawDatabase.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kItems = 10;

struct Folder {
    QTemporaryDir dir;
    QString connectionString;
    db::Connection save, lookups, setup;
    Folder() {
        connectionString = orsave::DemoFolder(dir.path() + QStringLiteral("/data"));
        for (db::Connection* c : {&save, &lookups, &setup}) {
            c->Open(connectionString);
            c->SetDefaultDatabase(QStringLiteral("BILLING"));
        }
    }
};
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void BM_OrSave_TenLineAssessment(benchmark::State& state) {
    Folder& f = TheFolder();
    static double counter = 1;
    static int assessment = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const orsave::Assessment a =
            orsave::AddAssessment(f.setup, QStringLiteral("BA%1").arg(++assessment, 7, 10, QLatin1Char('0')), kItems);
        entry::ReceiptSaveInput in = orsave::ReceiptFor(a, counter);
        state.ResumeTiming();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, f.save, f.lookups, {});
        if (r.status != entry::ReceiptSaveResult::Saved) {
            state.SkipWithError(("save failed: " + r.error.Description.toStdString() + r.refusal.toStdString()).c_str());
            return;
        }
        counter = r.counters.NextORNumber;
    }
}
BENCHMARK(BM_OrSave_TenLineAssessment)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The same rows through the C API --------------------------------------------------------

using Value = std::variant<std::monostate, std::string, double>;

class Raw {
public:
    explicit Raw(const QString& folder) : db_(folder) {}
    ~Raw() {
        for (sqlite3_stmt* s : cache_) sqlite3_finalize(s);
    }
    sqlite3_stmt* Statement(int slot, const std::string& sql) {
        if (slot >= static_cast<int>(cache_.size())) cache_.resize(slot + 1, nullptr);
        if (!cache_[slot]) cache_[slot] = db_.Prepare(sql);
        return cache_[slot];
    }
    // Runs a cached statement with its values; the first row's first column as text ("" without).
    std::string Run(int slot, const std::string& sql, const std::vector<Value>& values) {
        sqlite3_stmt* s = Statement(slot, sql);
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            const Value& v = values[i];
            if (const auto* t = std::get_if<std::string>(&v))
                sqlite3_bind_text(s, i + 1, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
            else if (const auto* d = std::get_if<double>(&v))
                sqlite3_bind_double(s, i + 1, *d);
            else
                sqlite3_bind_null(s, i + 1);
        }
        std::string first;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            if (first.empty() && sqlite3_column_text(s, 0)) first = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_.get()));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return first;
    }
    void Exec(const char* sql) { db_.Exec(sql); }

private:
    RawDatabase db_;
    std::vector<sqlite3_stmt*> cache_;
};

std::string Now() { return QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(); }

void RawReceipt(Raw& raw, const orsave::Assessment& a, double counter) {
    const std::string refNum = orsave::ReceiptNumber(counter).toStdString();
    const std::string slip = a.refNum.toStdString();
    raw.Exec("BEGIN IMMEDIATE");
    for (int i = 0; i < a.assessIDs.size(); ++i) {
        const std::string id = a.assessIDs[i].toStdString();
        const std::string item = "LAB" + std::to_string(i);
        raw.Run(0,
                "insert into billing.tbCashCommunication (DeptCode, RefNum, PaymentFrom, Amount, Quantity, AssessUserID, "
                "ItemID, SourceID, RequestDocID, AssessID, Hospnum, DiscountType, NetAmount, TransDate) values "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {std::string("LB"), refNum, std::string("SANTOS, ANA L."), 100.0, 1.0, std::string("3001"), item,
                 std::string("LB"), std::string("D001"), id, std::string("000102"), std::string(), 100.0, Now()});
        raw.Run(1,
                "insert into billing.tbCashPaymentDiscount (PaymentFrom, RoomID, Remarks, Amount, UserID, DrCr, CheckNum, "
                "EntryType, Hospnum, AccountRef, TransDate, PayorID, Code, ItemID, PatientType, RefNum, SourceID, SlipNum, "
                "Quantity, DiscountCode, NetAmount, PaymentCode, PackageCode, IDNum, WTaxFlag, PFFlag, WTaxPercent, "
                "AccountNum, Reserved29, Reserved30, ShareFlag, DebitDeposit, PostedDate) values (?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {std::string("SANTOS, ANA L."), std::string(), std::string(), 100.0, std::string("1001"),
                 std::string("D"), std::string(), std::string(), std::string("000102"), std::string(),
                 std::string("2026-12-12T00:00:00"), std::string("CASH"), std::string("LB"), item, std::string("O"),
                 refNum, std::string(), slip, 1.0, std::string(), 100.0, std::string("C"), std::string(),
                 std::string("000102B"), std::string("N"), std::string("N"), std::string(), std::string(),
                 std::string(), std::string(), std::string(), 0.0, Now()});
        raw.Run(2,
                "select RefNum, DeptCode, ItemID, PaymentFrom from billing.tbCashCommunication where AssessID = ? "
                "order by CommunicationID desc limit 1",
                {id});
        raw.Run(3,
                "insert into billing.tbCashDepartmentLog (Logbook, AssessID, RefNum, DeptCode, ItemID, PaymentFrom, "
                "PostedDate) values (?, ?, ?, ?, ?, ?, ?)",
                {std::string("LABORATORY"), id, refNum, std::string("LB"), item, std::string("SANTOS, ANA L."), Now()});
        raw.Run(4, "select RecordStatus, ORNumber from billing.tbCashAssessment where AssessID = ?", {id});
        raw.Run(5, "update billing.tbCashAssessment set RecordStatus = 'P', ORNumber = ?, PaidDate = ? where AssessID = ?",
                {refNum, Now(), id});
    }
    const double total = 100.0 * a.assessIDs.size();
    raw.Run(6,
            "insert into billing.tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode, "
            "DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, "
            "DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount, CardDiscountPercent, TransDate) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {refNum, slip, std::string("LB"), std::string(), total, std::string(), 0.0, 0.0, total, std::string(),
             std::string("PO0000001"), std::string("1001"), std::string("LABORATORY"), std::string(), std::string(),
             std::string(), std::string(), std::string("000102B"), std::string("LB"), 0.0, 0.0, 0.0, Now()});
    raw.Run(7,
            "update billing.tbCashChargeSlips set HospitalShare = ?, DoctorShareTax = ? where RefNum = ? and ItemID = ? "
            "and Amount = ?",
            {std::string("0.00"), std::string("0.00"), refNum, std::string(), total});
    raw.Run(8,
            "insert into billing.tbCashReceiptTerminal (TerminalID, ORFrom, ORTo, ORNumber, Suffix, PrinORNumber, Batch, "
            "CashierName, ReceiptType, PRNumber, DiagnosticNumber, ManualORNumber, ManualSuffix, ORNumberV, SuffixV, "
            "Shift, UpdatedAt, UpdatedFrom) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) on conflict "
            "(TerminalID) do update set ORNumber = excluded.ORNumber, UpdatedAt = excluded.UpdatedAt",
            {std::string("1001"), 1.0, 999999.0, std::to_string(static_cast<long>(counter) + 1), std::string("S"),
             std::string("PO0000001"), std::string("1"), std::string("Maria S. Dela Cruz"), std::string(),
             std::string("0"), std::string("0"), std::string("0"), std::string(), std::string("1"), std::string("V"),
             std::monostate(), Now(), std::string("bench")});
    raw.Run(9, "select 1 from billing.tbCashORMaster where RefNum = ?", {refNum});
    raw.Run(10,
            "insert into billing.tbCashORMaster (RefNum, CutOffDate, Amount, CashAmount, CheckNum, Bank, CheckAmount, PMO, "
            "PMOAmount, UserID, IDNum, Hospnum, PaymentFrom, PaymentType, PrintType, PaymentFor, Shift, PrincipalOR, "
            "Batch, CollectorID, Particulars, TransCode, CheckDate, Card, ApprovalNum, CardDate, CardAmount, "
            "CashTendered, ChangeAmount, ReceiptKind, BankCode, Tin, BusinessStyle, PWDID, TransDate, HostName) values "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {refNum, std::string("2026-12-12"), total, total, std::string(), std::string(), 0.0, std::string(), 0.0,
             std::string("1001"), std::string("000102B"), std::string(), std::string("SANTOS, ANA L."),
             std::string("O"), std::string("C"), slip, std::string("1"), std::string("PO0000001"), std::string("1"),
             std::string("1001"), std::string("LABORATORY"), std::string("LB"), std::string("12/12/2026"),
             std::string(), std::string(), std::string("12/12/2026"), 0.0, total + 50, 50.0, 0.0, std::monostate(),
             std::string(), std::string(), std::string(), Now(), std::string("bench")});
    raw.Exec("COMMIT");
}

void BM_OrSave_TenLineAssessment_RawSqlite(benchmark::State& state) {
    Folder& f = TheFolder();
    static Raw raw(f.dir.path() + QStringLiteral("/data"));
    static double counter = 500000;
    static int assessment = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const orsave::Assessment a =
            orsave::AddAssessment(f.setup, QStringLiteral("RA%1").arg(++assessment, 7, 10, QLatin1Char('0')), kItems);
        state.ResumeTiming();
        RawReceipt(raw, a, counter);
        counter += 1;
    }
}
BENCHMARK(BM_OrSave_TenLineAssessment_RawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
