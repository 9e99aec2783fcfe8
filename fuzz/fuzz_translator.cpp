// Feeds arbitrary text to the statement translator and the call-text parser. A text may be
// refused only with a DbError; whatever the translator gives is prepared, and run a little,
// on SQLite with the dialect functions: SQLite may refuse it, nothing may crash or hang.

#include "platform/db/DbError.h"
#include "platform/db/embedded/Translator.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

namespace {

using db::embedded::Translation;
using db::embedded::Translator;

constexpr const char* kSchema = R"SQL(
CREATE TABLE billing.tbCashORMaster (RefNum TEXT COLLATE NOCASE PRIMARY KEY, TransDate DATETIME, IDNum TEXT COLLATE NOCASE,
  Amount REAL, Status TEXT COLLATE NOCASE);
INSERT INTO billing.tbCashORMaster VALUES ('OR000123A', '2024-03-15 09:15:00', '12345', 1500, NULL),
  ('OR000124A', '2024-03-14', 'P001', 250.5, 'C');
CREATE TABLE billing.tbCashAssessment (RefNum TEXT COLLATE NOCASE, IDNum TEXT COLLATE NOCASE, TransDate DATETIME,
  Recordstatus TEXT COLLATE NOCASE, Discount REAL);
INSERT INTO billing.tbCashAssessment VALUES ('CS100', 'P001', '2024-03-15 08:00:00', NULL, 20);
CREATE TABLE build_file.tbCoDoctor (DoctorID TEXT COLLATE NOCASE, LastName TEXT COLLATE NOCASE, FirstName TEXT COLLATE NOCASE,
  WithHoldingTax REAL);
INSERT INTO build_file.tbCoDoctor VALUES ('D001', 'Santos', 'Maria', 10);
CREATE TABLE build_file.tbCoRevenueCode (RevenueID TEXT COLLATE NOCASE, ItemName TEXT COLLATE NOCASE, DRCR TEXT COLLATE NOCASE);
INSERT INTO build_file.tbCoRevenueCode VALUES ('XR', 'X-Ray', 'D');
CREATE TABLE patient_data.tbMaster (HospNum TEXT COLLATE NOCASE, LastName TEXT COLLATE NOCASE, BirthDate DATETIME);
INSERT INTO patient_data.tbMaster VALUES ('H001', 'Dela Cruz', '1964-03-16');
CREATE TABLE patient_data.tbHospitalInfo (Company TEXT COLLATE NOCASE);
INSERT INTO patient_data.tbHospitalInfo VALUES ('Demo Hospital');
)SQL";

int gBudget = 0;

// Stops a statement that runs too long.
int Progress(void*)
{
    return --gBudget < 0 ? 1 : 0;
}

sqlite3* Engine()
{
    static sqlite3* handle = [] {
        sqlite3* h = nullptr;
        sqlite3_open(":memory:", &h);
        for (const char* name : {"billing", "build_file", "patient_data", "password", "inventory", "station", "accounting"}) {
            const QByteArray attach = QByteArray("ATTACH DATABASE ':memory:' AS ") + name;
            sqlite3_exec(h, attach.constData(), nullptr, nullptr, nullptr);
        }
        db::embedded::DialectEnvironment environment;
        environment.now = [] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); };
        environment.hostName = [] { return QStringLiteral("FUZZ-PC"); };
        db::embedded::RegisterDialectFunctions(h, environment);
        sqlite3_exec(h, kSchema, nullptr, nullptr, nullptr);
        sqlite3_limit(h, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_progress_handler(h, 100, Progress, nullptr);
        return h;
    }();
    return handle;
}

void RunOnEngine(const Translation& t)
{
    if (t.kind != Translation::Kind::Statement) return;
    sqlite3* h = Engine();
    const QByteArray sql = t.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    gBudget = 2000;
    if (sqlite3_prepare_v2(h, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) return;
    for (int rows = 0; rows < 50 && sqlite3_step(stmt) == SQLITE_ROW; ++rows) {
    }
    sqlite3_finalize(stmt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Translator cached(64);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::vector<Translation> translations;
    try {
        translations = Translator::TranslateUncached(text);
    } catch (const db::DbError&) {
        // The cache must refuse the same text the same way.
        try {
            cached.Translate(text);
        } catch (const db::DbError&) {
            return 0;
        }
        __builtin_trap();
    }
    if (cached.Translate(text)->size() != translations.size()) __builtin_trap();
    sqlite3* h = Engine();
    sqlite3_exec(h, "SAVEPOINT fuzz", nullptr, nullptr, nullptr);
    for (const Translation& t : translations) RunOnEngine(t);
    sqlite3_exec(h, "ROLLBACK TO fuzz; RELEASE fuzz", nullptr, nullptr, nullptr);
    return 0;
}
