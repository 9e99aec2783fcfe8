// or_save_bench [Google Benchmark options]
// The whole save of a ten-line assessment receipt (ten laboratory items of one out-patient
// assessment) through the OR save, the temporary receipt's (PR) save and the manual receipt's
// save, each against the same rows written by the same statements run raw through SQLite's C
// API (prepared once, bound per row) in one transaction, on the same demo data folder. Each
// iteration pays a new assessment with a new receipt number; the assessment's rows are made
// outside the timing. Goal: each save at most 1.2 times its raw run.

#include "OrSaveSupport.h"
#include "RawDatabase.h"

#include "entry/pending/PendingSaves.h"
#include "entry/common/save/ReceiptKindSave.h"
#include "entry/common/save/ReceiptReadBack.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

// Times receipt saves in pairs over one shared scratch data folder: a save by the program's own
// code, and a raw run that writes the matching rows through statements cached in Raw. Every
// iteration adds an assessment of kItems items while the clock is paused, then writes its receipt
// while the clock runs. Receipt and assessment counters are function statics, because the library
// may call a benchmark function several times and the rows of earlier calls are still in the
// folder. Each pair must use the same item count, or its two times can't be compared.
constexpr int kItems = 10;

// Holds the data folder and the program's three connections to it. The temporary directory is
// declared first, so it is destroyed last: members go in reverse order, and the connections are
// gone before the directory is removed.
struct Folder {
    QTemporaryDir dir;
    QString connectionString;
    // The saves write through one connection, the OR save also takes one for its lookups, and the
    // untimed assessment rows go through setup, so preparing data doesn't touch the connections
    // being measured.
    db::Connection save, lookups, setup;
    Folder() {
        connectionString = orsave::DemoFolder(dir.path() + QStringLiteral("/data"));
        // All three connections open the same folder with the same default database, so rows added
        // through setup are the ones the saves work on.
        for (db::Connection* c : {&save, &lookups, &setup}) {
            c->Open(connectionString);
            c->SetDefaultDatabase(QStringLiteral("BILLING"));
        }
    }
};
// Built on the first call and shared by all benchmarks of the run. Each benchmark calls it before
// its timing loop, so the cost of making the demo data is in no result.
Folder& TheFolder() {
    static Folder folder;
    return folder;
}

// The plain OR save, without a pending record. The receipt number for the next iteration comes
// from the save's own result, so the loop follows the program's numbering instead of counting
// beside it.
void BM_OrSave_TenLineAssessment(benchmark::State& state) {
    Folder& f = TheFolder();
    // Static so that a repeated call of this function goes on from the last number. The OR
    // benchmarks start at 1, 300000, 500000 and 700000, which keeps their receipt numbers apart in
    // the one database.
    static double counter = 1;
    static int assessment = 0;
    for (auto _ : state) {
        // From here to ResumeTiming the clock stands still: adding the assessment writes rows of
        // its own, which are not part of paying it.
        state.PauseTiming();
        const orsave::Assessment a =
            orsave::AddAssessment(f.setup, QStringLiteral("BA%1").arg(++assessment, 7, 10, QLatin1Char('0')), kItems);
        entry::ReceiptSaveInput in = orsave::ReceiptFor(a, counter);
        state.ResumeTiming();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, f.save, f.lookups, {});
        // A save that was refused or failed does less work than a whole one, so its time must not
        // enter the average. The benchmark stops with both texts, the database error and the
        // refusal, in its message.
        if (r.status != entry::ReceiptSaveResult::Saved) {
            state.SkipWithError(("save failed: " + r.error.Description.toStdString() + r.refusal.toStdString()).c_str());
            return;
        }
        counter = r.counters.NextORNumber;
    }
}
// Real time is used because a save spends part of its time waiting for the disk, which processor
// time would leave out. The raw runs are registered the same way, so the ratios compare like with
// like.
BENCHMARK(BM_OrSave_TenLineAssessment)->Unit(benchmark::kMillisecond)->UseRealTime();

// The OR save as the window makes it: its pending record written durably just before the
// commit and removed once the cashier is told (the record's folder is in the scratch folder,
// on the data folder's disk).
void BM_OrSave_TenLineAssessment_WithRecord(benchmark::State& state) {
    Folder& f = TheFolder();
    static double counter = 300000;
    static int assessment = 0;
    // Made once, outside the loop; only arming it for a receipt is timed.
    const entry::PendingReceiptSlot unsettled(QStringLiteral("OR"));
    for (auto _ : state) {
        state.PauseTiming();
        const orsave::Assessment a =
            orsave::AddAssessment(f.setup, QStringLiteral("BP%1").arg(++assessment, 7, 10, QLatin1Char('0')), kItems);
        entry::ReceiptSaveInput in = orsave::ReceiptFor(a, counter);
        state.ResumeTiming();
        // Declared outside the block below, because the result is still needed after the pending
        // scope has ended.
        entry::ReceiptSaveResult r;
        {
            // The scope has to be alive for the whole save, and it ends at the closing brace,
            // before Told is called. Moving either call across that brace changes the order of
            // steps being measured.
            const entry::pending::PendingScope keep = unsettled.Arm(in.user, f.connectionString);
            r = entry::SaveOfficialReceipt(in, f.save, f.lookups, {});
        }
        // Runs with the clock still on, so the work after the save counts as part of the time, as
        // the second folder sync does in the matching raw run.
        entry::pending::Told();
        if (r.status != entry::ReceiptSaveResult::Saved) {
            state.SkipWithError(("save failed: " + r.error.Description.toStdString() + r.refusal.toStdString()).c_str());
            return;
        }
        counter = r.counters.NextORNumber;
    }
}
BENCHMARK(BM_OrSave_TenLineAssessment_WithRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same assessment paid by a temporary receipt (PR0000001S on) and by a manual receipt
// (OR00001M on), each through its save.
entry::ReceiptSaveInput AsKind(entry::ReceiptSaveInput in, entry::ReceiptKind kind, double counter) {
    // The receipt number and the terminal's next number of that kind are set from the same
    // counter, so the input is consistent: the terminal says that this very number is the next
    // one.
    if (kind == entry::ReceiptKind::Temporary) {
        in.receiptNumber = orsave::TemporaryNumber(counter);
        in.terminal.NextPRNumber = counter;
    } else {
        in.receiptNumber = orsave::ManualNumber(counter);
        in.terminal.NextManualORNumber = counter;
        in.terminal.ManualORSuffix = QStringLiteral("M");
    }
    return in;
}

// Common body of the temporary and manual save benchmarks. Both go through SaveReceiptOfKind and
// differ in the description, the numbering and the assessment prefix.
void KindSave(benchmark::State& state, entry::ReceiptKind kind, const char* assessments) {
    Folder& f = TheFolder();
    const entry::SaveDescription description =
        kind == entry::ReceiptKind::Temporary ? entry::TemporarySaveDescription() : entry::ManualSaveDescription();
    // These statics are shared by both benchmarks, since both run this one function. Index 0
    // belongs to the temporary receipt and index 1 to the manual one, so each kind keeps its own
    // sequence.
    static int assessment[2] = {0, 0};
    static double counter[2] = {1, 1};
    const int k = kind == entry::ReceiptKind::Temporary ? 0 : 1;
    for (auto _ : state) {
        state.PauseTiming();
        const orsave::Assessment a = orsave::AddAssessment(
            f.setup, QString::fromLatin1(assessments) + QStringLiteral("%1").arg(++assessment[k], 7, 10, QLatin1Char('0')),
            kItems);
        // The 1 given to ReceiptFor is only a starting value: AsKind replaces the receipt number
        // in either branch.
        const entry::ReceiptSaveInput in = AsKind(orsave::ReceiptFor(a, 1), kind, counter[k]);
        state.ResumeTiming();
        const entry::ReceiptSaveResult r = entry::SaveReceiptOfKind(description, in, f.save, {});
        if (r.status != entry::ReceiptSaveResult::Saved) {
            state.SkipWithError(("save failed: " + r.error.Description.toStdString() + r.refusal.toStdString()).c_str());
            return;
        }
        // Counted here, not taken from the result as in the OR benchmarks. It is reached only
        // after a successful save, so a number is passed over only once it has been used.
        counter[k] += 1;
    }
}

void BM_PrSave_TenLineAssessment(benchmark::State& state) { KindSave(state, entry::ReceiptKind::Temporary, "BT"); }
BENCHMARK(BM_PrSave_TenLineAssessment)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ManualSave_TenLineAssessment(benchmark::State& state) { KindSave(state, entry::ReceiptKind::Manual, "BM"); }
BENCHMARK(BM_ManualSave_TenLineAssessment)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The same rows through the C API --------------------------------------------------------

using Value = std::variant<std::monostate, std::string, double>;

// A connection of its own with a cache of prepared statements, found by slot number. A statement
// is prepared on its first use and afterwards only bound, stepped and reset, which keeps the cost
// of parsing SQL out of nearly all iterations.
class Raw {
public:
    explicit Raw(const QString& folder) : db_(folder) {}
    // The destructor's body runs before the members are destroyed, so the statements are finalized
    // while db_ still exists, the order SQLite asks for. Slots that were never used hold null,
    // which sqlite3_finalize accepts and ignores.
    ~Raw() {
        for (sqlite3_stmt* s : cache_) sqlite3_finalize(s);
    }
    // The SQL text matters only the first time a slot is used; later calls get the cached
    // statement whatever text they pass. Within one Raw object a slot must therefore always stand
    // for the same statement.
    sqlite3_stmt* Statement(int slot, const std::string& sql) {
        // Growing fills the gaps with null. With slot 20 used first, the cache gets 21 entries,
        // and slots 0 to 19 are prepared when their turn comes.
        if (slot >= static_cast<int>(cache_.size())) cache_.resize(slot + 1, nullptr);
        if (!cache_[slot]) cache_[slot] = db_.Prepare(sql);
        return cache_[slot];
    }
    // Runs a cached statement with its values; the first row's first column as text ("" without).
    std::string Run(int slot, const std::string& sql, const std::vector<Value>& values) {
        // Values are bound by position, so their order must follow the question marks of the SQL.
        // SQLite numbers parameters from 1, hence the i + 1 below.
        sqlite3_stmt* s = Statement(slot, sql);
        for (int i = 0; i < static_cast<int>(values.size()); ++i) {
            const Value& v = values[i];
            // Text and numbers are bound by their type, and monostate becomes NULL. An empty
            // string is bound as empty text, not as NULL, which matters where a later statement
            // compares the column with an empty string.
            if (const auto* t = std::get_if<std::string>(&v))
                sqlite3_bind_text(s, i + 1, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
            else if (const auto* d = std::get_if<double>(&v))
                sqlite3_bind_double(s, i + 1, *d);
            else
                sqlite3_bind_null(s, i + 1);
        }
        std::string first;
        int rc;
        // Steps through all rows, even though only one text is kept, so that a select does its
        // full work. The null test is needed because a NULL column gives a null pointer, which
        // can't be assigned to a std::string. Inserts and updates go straight to SQLITE_DONE and
        // return "".
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            if (first.empty() && sqlite3_column_text(s, 0)) first = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // Anything but SQLITE_DONE after the last row is an error, such as a broken constraint or
        // a locked database. Throwing keeps a failed statement from passing as a fast one.
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_.get()));
        // A stepped statement must be reset before new values can be bound to it. The reset leaves
        // the old bindings in place, so they are cleared separately.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return first;
    }
    // For BEGIN and COMMIT, which take no values and have no slot.
    void Exec(const char* sql) { db_.Exec(sql); }

private:
    // Declared before the cache because the cached statements belong to this connection.
    RawDatabase db_;
    std::vector<sqlite3_stmt*> cache_;
};

// Local time to the second in ISO form, such as 2026-12-12T09:30:00. It is called for each row
// that needs it, so making the timestamp is part of the raw time.
std::string Now() { return QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(); }

// Writes one OR with all its rows in a single transaction: five kinds of statement and an update
// per item, then the charge slip, the terminal's counter and the master row. The selects' results
// are not used; they are there because the save being compared pays for them too.
void RawReceipt(Raw& raw, const orsave::Assessment& a, double counter) {
    const std::string refNum = orsave::ReceiptNumber(counter).toStdString();
    const std::string slip = a.refNum.toStdString();
    // IMMEDIATE takes the write lock at the start, so waiting for another writer would happen here
    // and not in the middle of the rows.
    raw.Exec("BEGIN IMMEDIATE");
    for (int i = 0; i < a.assessIDs.size(); ++i) {
        const std::string id = a.assessIDs[i].toStdString();
        // Items are named LAB0 to LAB9 for ten lines, and each one has an amount of 100.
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
        // Reads back the newest communication row of the assessment, normally the one inserted
        // just above, before the department log row is written.
        raw.Run(2,
                "select RefNum, DeptCode, ItemID, PaymentFrom from billing.tbCashCommunication where AssessID = ? "
                "order by CommunicationID desc limit 1",
                {id});
        raw.Run(3,
                "insert into billing.tbCashDepartmentLog (Logbook, AssessID, RefNum, DeptCode, ItemID, PaymentFrom, "
                "PostedDate) values (?, ?, ?, ?, ?, ?, ?)",
                {std::string("LABORATORY"), id, refNum, std::string("LB"), item, std::string("SANTOS, ANA L."), Now()});
        // The assessment's state is read before the update below marks it as paid.
        raw.Run(4, "select RecordStatus, ORNumber from billing.tbCashAssessment where AssessID = ?", {id});
        raw.Run(5, "update billing.tbCashAssessment set RecordStatus = 'P', ORNumber = ?, PaidDate = ? where AssessID = ?",
                {refNum, Now(), id});
    }
    // The sum of the lines at 100 each: ten items give 1000. The charge slip and the master row
    // both use it.
    const double total = 100.0 * a.assessIDs.size();
    raw.Run(6,
            "insert into billing.tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode, "
            "DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, "
            "DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount, CardDiscountPercent, TransDate) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {refNum, slip, std::string("LB"), std::string(), total, std::string(), 0.0, 0.0, total, std::string(),
             std::string("PO0000001"), std::string("1001"), std::string("LABORATORY"), std::string(), std::string(),
             std::string(), std::string(), std::string("000102B"), std::string("LB"), 0.0, 0.0, 0.0, Now()});
    // Finds the charge slip inserted just above by receipt, item and amount. The item is empty
    // text in both statements; a NULL there would match nothing, since a comparison with NULL is
    // never true.
    raw.Run(7,
            "update billing.tbCashChargeSlips set HospitalShare = ?, DoctorShareTax = ? where RefNum = ? and ItemID = ? "
            "and Amount = ?",
            {std::string("0.00"), std::string("0.00"), refNum, std::string(), total});
    // If the terminal already has a row, only ORNumber and UpdatedAt change, and the other values
    // serve just a first insert. The cast to long gives a whole number as text: for counter 500000
    // the row gets "500001", without the decimals that to_string gives a double.
    raw.Run(8,
            "insert into billing.tbCashReceiptTerminal (TerminalID, ORFrom, ORTo, ORNumber, Suffix, PrinORNumber, Batch, "
            "CashierName, ReceiptType, PRNumber, DiagnosticNumber, ManualORNumber, ManualSuffix, ORNumberV, SuffixV, "
            "Shift, UpdatedAt, UpdatedFrom) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) on conflict "
            "(TerminalID) do update set ORNumber = excluded.ORNumber, UpdatedAt = excluded.UpdatedAt",
            {std::string("1001"), 1.0, 999999.0, std::to_string(static_cast<long>(counter) + 1), std::string("S"),
             std::string("PO0000001"), std::string("1"), std::string("Maria S. Dela Cruz"), std::string(),
             std::string("0"), std::string("0"), std::string("0"), std::string(), std::string("1"), std::string("V"),
             std::monostate(), Now(), std::string("bench")});
    // Looks for an existing receipt of this number before the master row is inserted.
    raw.Run(9, "select 1 from billing.tbCashORMaster where RefNum = ?", {refNum});
    // The amounts agree with each other: for a total of 1000 the cash tendered is 1050 and the
    // change 50.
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
    // All rows of the receipt become visible to other connections together here. The commit is
    // inside the timing, as it is in the program's save.
    raw.Exec("COMMIT");
}

// The raw counterpart of the plain OR save. The assessments are still added through the setup
// connection, outside the timing.
void BM_OrSave_TenLineAssessment_RawSqlite(benchmark::State& state) {
    Folder& f = TheFolder();
    // Static, so the prepared statements outlive a repeated call. It is constructed after
    // TheFolder has returned, and statics are destroyed in reverse order, so it closes before the
    // folder is removed.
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

// The raw rows with a record file beside them as the save keeps one, by plain system calls: a
// new file written and synced, renamed, its folder synced before the commit; the file removed
// and its folder synced after it.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The raw counterpart of the save with a pending record. The file steps and the transaction are
// all timed, since the record's syncs are a real part of what the cashier waits for.
void BM_OrSave_TenLineAssessment_WithRecord_RawSqlite(benchmark::State& state) {
    Folder& f = TheFolder();
    static Raw raw(f.dir.path() + QStringLiteral("/data"));
    static double counter = 700000;
    static int assessment = 0;
    const std::string folder = (f.dir.path() + QStringLiteral("/raw-records")).toStdString();
    ::mkdir(folder.c_str(), 0700);
    // The record is written under the .new name and then renamed. A rename within one folder
    // replaces the name in a single step, so the final name never shows a half-written record.
    const std::string file = folder + "/OR_record.json", fresh = file + ".new";
    // 400 bytes of filler; only the size of the record counts for the timing, not its content.
    const std::string record(400, 'r');
    for (auto _ : state) {
        state.PauseTiming();
        const orsave::Assessment a =
            orsave::AddAssessment(f.setup, QStringLiteral("RP%1").arg(++assessment, 7, 10, QLatin1Char('0')), kItems);
        state.ResumeTiming();
        // After the rename no .new file is left, so each iteration creates the file again. O_TRUNC
        // empties one that remained from an interrupted run of these steps.
        const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The tests run from left to right and stop at the first failure, so nothing is written
        // without an open file. A short write counts as a failure too.
        if (fd < 0 || ::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) || ::fsync(fd) != 0) {
            state.SkipWithError("the record could not be written");
            return;
        }
        ::close(fd);
        ::rename(fresh.c_str(), file.c_str());
        // Comes before the transaction, so that the record is on disk under its final name by the
        // time the receipt is committed.
        SyncFolder(folder);
        RawReceipt(raw, a, counter);
        ::unlink(file.c_str());
        // Makes the removal lasting too; without it the old record could reappear after a power
        // cut.
        SyncFolder(folder);
        counter += 1;
    }
}
BENCHMARK(BM_OrSave_TenLineAssessment_WithRecord_RawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rows of a temporary or manual receipt's save of the same assessment, by the statements
// the save runs (the OR's, and before them the user's print rows cleared, the terminal row
// written whole, the doctors' fees of the receipt given its day).
void RawKindReceipt(Raw& raw, const orsave::Assessment& a, entry::ReceiptKind kind, double counter) {
    const bool temporary = kind == entry::ReceiptKind::Temporary;
    const std::string refNum =
        (temporary ? orsave::TemporaryNumber(counter) : orsave::ManualNumber(counter)).toStdString();
    const std::string slip = a.refNum.toStdString();
    raw.Exec("BEGIN IMMEDIATE");
    raw.Run(20, "delete from billing.tbCashDumpOR where UserID = ?", {std::string("1001")});
    for (int i = 0; i < a.assessIDs.size(); ++i) {
        const std::string id = a.assessIDs[i].toStdString();
        const std::string item = "LAB" + std::to_string(i);
        raw.Run(0,
                "insert into billing.tbCashCommunication (DeptCode, RefNum, PaymentFrom, Amount, Quantity, AssessUserID, "
                "ItemID, SourceID, RequestDocID, AssessID, Hospnum, DiscountType, NetAmount, TransDate) values "
                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {std::string("LB"), refNum, std::string("SANTOS, ANA L."), 100.0, 1.0, std::string("3001"), item,
                 std::string("LB"), std::string("D001"), id, std::string("000102"), std::string(), 100.0, Now()});
        // Same statement as for the OR, but the hospital number is empty for a temporary receipt
        // and the date has a space where the OR's has a T.
        raw.Run(1,
                "insert into billing.tbCashPaymentDiscount (PaymentFrom, RoomID, Remarks, Amount, UserID, DrCr, CheckNum, "
                "EntryType, Hospnum, AccountRef, TransDate, PayorID, Code, ItemID, PatientType, RefNum, SourceID, SlipNum, "
                "Quantity, DiscountCode, NetAmount, PaymentCode, PackageCode, IDNum, WTaxFlag, PFFlag, WTaxPercent, "
                "AccountNum, Reserved29, Reserved30, ShareFlag, DebitDeposit, PostedDate) values (?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {std::string("SANTOS, ANA L."), std::string(), std::string(), 100.0, std::string("1001"),
                 std::string("D"), std::string(), std::string(), std::string(temporary ? "" : "000102"), std::string(),
                 std::string("2026-12-12 00:00:00"), std::string("CASH"), std::string("LB"), item, std::string("O"),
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
    // The number after this receipt: counter 5000000 gives "5000001". It goes into PRNumber for a
    // temporary receipt and into ManualORNumber for a manual one, and the other of the two gets
    // "0".
    const std::string next = std::to_string(static_cast<long>(counter) + 1);
    // Unlike slot 8, a conflict here rewrites the whole row from the new values. Shift is the
    // exception: it is bound as NULL, and coalesce then keeps the shift already stored.
    raw.Run(21,
            "insert into billing.tbCashReceiptTerminal (TerminalID, ORFrom, ORTo, ORNumber, Suffix, PrinORNumber, Batch, "
            "CashierName, ReceiptType, PRNumber, DiagnosticNumber, ManualORNumber, ManualSuffix, ORNumberV, SuffixV, "
            "Shift, UpdatedAt, UpdatedFrom) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) on conflict "
            "(TerminalID) do update set ORFrom = excluded.ORFrom, ORTo = excluded.ORTo, ORNumber = excluded.ORNumber, "
            "Suffix = excluded.Suffix, PrinORNumber = excluded.PrinORNumber, Batch = excluded.Batch, CashierName = "
            "excluded.CashierName, ReceiptType = excluded.ReceiptType, PRNumber = excluded.PRNumber, DiagnosticNumber = "
            "excluded.DiagnosticNumber, ManualORNumber = excluded.ManualORNumber, ManualSuffix = excluded.ManualSuffix, "
            "ORNumberV = excluded.ORNumberV, SuffixV = excluded.SuffixV, Shift = coalesce(excluded.Shift, "
            "tbCashReceiptTerminal.Shift), UpdatedAt = excluded.UpdatedAt, UpdatedFrom = excluded.UpdatedFrom",
            {std::string("1001"), 1.0, 999999.0, std::string("1"), std::string("S"), std::string("PO0000001"),
             std::string("1"), std::string("Maria S. Dela Cruz"), std::string(), std::string(temporary ? next : "0"),
             std::string("0"), std::string(temporary ? "0" : next), std::string(temporary ? "" : "M"), std::string("0"),
             std::string(), std::monostate(), Now(), std::string("bench")});
    raw.Run(9, "select 1 from billing.tbCashORMaster where RefNum = ?", {refNum});
    // The kind shows in two values: Particulars is empty for a temporary receipt, and ReceiptKind
    // is 0 for a temporary and 1 for a manual one.
    raw.Run(10,
            "insert into billing.tbCashORMaster (RefNum, CutOffDate, Amount, CashAmount, CheckNum, Bank, CheckAmount, PMO, "
            "PMOAmount, UserID, IDNum, Hospnum, PaymentFrom, PaymentType, PrintType, PaymentFor, Shift, PrincipalOR, "
            "Batch, CollectorID, Particulars, TransCode, CheckDate, Card, ApprovalNum, CardDate, CardAmount, "
            "CashTendered, ChangeAmount, ReceiptKind, BankCode, Tin, BusinessStyle, PWDID, TransDate, HostName) values "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {refNum, std::string("2026-12-12"), total, total, std::string(), std::string(), 0.0, std::string(), 0.0,
             std::string("1001"), std::string("000102B"), std::string(), std::string("SANTOS, ANA L."),
             std::string("O"), std::string("C"), slip, std::string("1"), std::string("PO0000001"), std::string("1"),
             std::string("1001"), std::string(temporary ? "" : "LABORATORY"), std::string("LB"),
             std::string("12/12/2026"), std::string(), std::string(), std::string("12/12/2026"), 0.0, total + 50, 50.0,
             temporary ? 0.0 : 1.0, std::monostate(), std::string(), std::string(), std::string(), Now(),
             std::string("bench")});
    // Touches only fees of this receipt that have no date yet. Nothing above adds fee rows, so
    // what is measured is mainly the search for them.
    raw.Run(22, "update billing.tbCashDoctorFee set TransDate = ? where RefNum = ? and TransDate is null",
            {std::string("2026-12-12"), refNum});
    raw.Exec("COMMIT");
}

// Common body of the two raw runs, built like KindSave with index 0 for temporary and 1 for
// manual.
void RawKindSave(benchmark::State& state, entry::ReceiptKind kind, const char* assessments) {
    Folder& f = TheFolder();
    // One object serves both kinds. That works because the SQL of each slot is the same for both;
    // only the bound values depend on the kind.
    static Raw raw(f.dir.path() + QStringLiteral("/data"));
    static int assessment[2] = {0, 0};
    // Starts far above KindSave, which begins at 1 for both kinds in the same database. The manual
    // start is smaller because its number has five digits, as in OR00001M, against seven in
    // PR0000001S: 50000 leaves room up to 99999.
    static double counter[2] = {5000000, 50000};
    const int k = kind == entry::ReceiptKind::Temporary ? 0 : 1;
    for (auto _ : state) {
        state.PauseTiming();
        const orsave::Assessment a = orsave::AddAssessment(
            f.setup, QString::fromLatin1(assessments) + QStringLiteral("%1").arg(++assessment[k], 7, 10, QLatin1Char('0')),
            kItems);
        state.ResumeTiming();
        RawKindReceipt(raw, a, kind, counter[k]);
        counter[k] += 1;
    }
}

void BM_PrSave_TenLineAssessment_RawSqlite(benchmark::State& state) {
    RawKindSave(state, entry::ReceiptKind::Temporary, "RT");
}
BENCHMARK(BM_PrSave_TenLineAssessment_RawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ManualSave_TenLineAssessment_RawSqlite(benchmark::State& state) {
    RawKindSave(state, entry::ReceiptKind::Manual, "RM");
}
BENCHMARK(BM_ManualSave_TenLineAssessment_RawSqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The benchmarks registered above run from here, after the settings folder and the Qt application
// are in place. The data folder is made later, by the first benchmark that asks for it.
int main(int argc, char** argv) {
    // The pending records go beside the per-user settings: here a scratch folder of the run,
    // on the same disk as the data folder.
    QTemporaryDir config;
    // Has to come before anything looks up the settings folder, or the records of this run would
    // go to the user's real one. The scratch folder is removed when main returns.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    // Takes the library's own options out of argc and argv, such as the filter that picks which
    // benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
