/*
 * Gives the benchmarks one shared view of a prepared data folder: a connection, a bare SQLite
 * handle and samples of its keys, built on first use. SetHospitalFolder has to run before the
 * others, because readiness, handles and samples are function-local statics that read the folder
 * once and keep the result. The samples go through HospitalRaw, are thinned by a filter and
 * shuffled with fixed seeds, so runs on the same set use the same keys in the same order.
 */
#include "BenchData.h"

#include "HospitalDataGenerator.h"
#include "RawDatabase.h"
#include "SeededRandom.h"

#include "platform/db/Connection.h"
#include "platform/db/embedded/DataFolder.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace bench_data {

namespace {

QString& Folder() {
    static QString folder;
    return folder;
}

// The selected column must not be null, since its text pointer goes straight into a std::string.
std::vector<std::string> Column(const char* sql) {
    RawDatabase& raw = HospitalRaw();
    sqlite3_stmt* stmt = raw.Prepare(sql);
    std::vector<std::string> out;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return out;
}

std::vector<std::string> Shuffled(std::vector<std::string> keys, std::uint64_t seed) {
    SeededRandom random(seed);
    for (std::size_t i = keys.size(); i > 1; --i) std::swap(keys[i - 1], keys[random.Below(i)]);
    return keys;
}

}  // namespace

void SetHospitalFolder(const QString& folder) { Folder() = folder; }
const QString& HospitalFolder() { return Folder(); }

bool HospitalReady() {
    static const bool ready = [] {
        // Any complete set will do (a smaller one too); its marker says what it holds.
        return !Folder().isEmpty() && db::embedded::IsDataFolder(Folder()) &&
               QFileInfo::exists(HospitalDataGenerator::MarkerFile(Folder()));
    }();
    return ready;
}

db::Connection& HospitalConnection() {
    static db::Connection connection = [] {
        db::Connection c;
        c.Open(db::EmbeddedConnectionString(Folder()));
        return c;
    }();
    return connection;
}

RawDatabase& HospitalRaw() {
    static RawDatabase raw(Folder());
    return raw;
}

const std::vector<std::string>& ReceiptNumbers() {
    // Rows 7, 57, 107 and so on: one in fifty, so 1,000,000 rows give 20,000 keys.
    static const std::vector<std::string> keys =
        Shuffled(Column("select RefNum from billing.tbCashORMaster where rowid % 50 = 7"), 1);
    return keys;
}

const std::vector<std::string>& HospitalNumbers() {
    static const std::vector<std::string> keys =
        Shuffled(Column("select HospNum from patient_data.tbMaster where rowid % 10 = 3"), 2);
    return keys;
}

const std::vector<std::string>& CollectionDates() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all = Column("select distinct CutOffDate from billing.tbCashORMaster order by 1");
        std::vector<std::string> some;
        // Dates 5, 17, 29 and so on; 730 dates give 61.
        for (std::size_t i = 5; i < all.size(); i += 12) some.push_back(all[i]);
        return Shuffled(std::move(some), 3);
    }();
    return keys;
}

QString NewScratchFolder() {
    static std::vector<std::unique_ptr<QTemporaryDir>> made;  // removed at exit
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) throw std::runtime_error("Cannot make a temporary folder.");
    // A subfolder, so the data folder itself does not exist until CreateDatabase runs.
    const QString folder = dir->filePath(QStringLiteral("data"));
    db::embedded::CreateDatabase(folder, false);
    made.push_back(std::move(dir));
    return folder;
}

}  // namespace bench_data
