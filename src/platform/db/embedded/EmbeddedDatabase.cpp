#include "platform/db/embedded/EmbeddedDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/OrderedFileSystem.h"
#include "platform/db/embedded/SqliteError.h"
#include "platform/db/embedded/SqliteValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <climits>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace db::embedded {

namespace {

std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

QHash<QString, std::weak_ptr<EmbeddedDatabase>>& Registry() {
    static QHash<QString, std::weak_ptr<EmbeddedDatabase>> r;
    return r;
}

constexpr int kDefaultBusySeconds = 30;

quint32 BigEndian32(const unsigned char* b) {
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

void RemoveUnnamedCommitRecords(sqlite3_vfs* vfs, const QString& folder);

std::int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whether another program holds the folder's writers' lock (see EmbeddedDatabase).
bool AnotherProgramWrites(const QString& folder) {
    const int fd = ::open(folder.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);  // gives the lock back when it was taken
    return held;
}

// The translators made in this process, by the definitions of the folder's tables their column
// tables were built from (see Attach). A few schemas at most: a program opens one folder, a
// test program folders of its one schema and now and then one of an earlier version; past a
// handful they are dropped (a folder open keeps its own) and made again as needed.
struct Translators {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<Translator>> bySchema;
};

Translators& TranslatorsMade() {
    static Translators made;
    return made;
}

std::shared_ptr<Translator> SharedTranslator(const QString& schema) {
    Translators& made = TranslatorsMade();
    std::lock_guard lock(made.mutex);
    return made.bySchema.value(schema);
}

std::shared_ptr<Translator> KeepTranslator(const QString& schema, std::shared_ptr<Translator> translator) {
    constexpr qsizetype kSchemasKept = 8;
    Translators& made = TranslatorsMade();
    std::lock_guard lock(made.mutex);
    if (const auto kept = made.bySchema.value(schema)) return kept;  // another thread's, made meanwhile
    if (made.bySchema.size() >= kSchemasKept) made.bySchema.clear();
    made.bySchema.insert(schema, translator);
    return translator;
}

// A statement taken from the cache goes back to it however the run ends.
struct StatementLease {
    StatementCache& cache;
    PreparedStatement* statement;
    ~StatementLease() { cache.Release(statement); }
};

// Without TZ, the C library looks at the system's time-zone file again at every local-time
// conversion (a file-system call each time a date is read or written, more than a look-up
// costs). Naming that same file once in TZ gives the same zone, read once.
void SettleTimeZone() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
            qputenv("TZ", ":/etc/localtime");
    });
#endif
}

}  // namespace

std::shared_ptr<EmbeddedDatabase> EmbeddedDatabase::Open(const QString& folder) {
    if (folder.trimmed().isEmpty())
        ThrowEngineError(errc::kDataFolder, QStringLiteral("The connection names no data folder."));
    QFileInfo info(folder);
    if (!info.isDir()) {
        ThrowEngineError(errc::kDataFolder,
                         QStringLiteral("The data folder \"%1\" does not exist.").arg(folder));
    }
    const QString key = info.canonicalFilePath();
    SettleTimeZone();
    std::lock_guard lock(RegistryMutex());
    auto& registry = Registry();
    if (auto existing = registry.value(key).lock()) return existing;
    // An opening that meets another program's commit (a file locked, or a journal or commit
    // record it is finishing at that moment) waits and opens again, as a statement waits for a
    // lock: while another program holds the folder's writers' lock, up to the wait allowed for
    // locks; otherwise a few times, briefly (a file that cannot be opened at all is named at
    // once).
    const std::int64_t since = SteadyMilliseconds();
    for (int attempt = 0;; ++attempt) {
        try {
            // Every file there and a database; a folder of an earlier schema brought up to date.
            UpgradeDataFolder(key);
            std::shared_ptr<EmbeddedDatabase> db(new EmbeddedDatabase(key));
            db->Attach();
            registry.insert(key, db);
            db->registered_ = true;
            return db;
        } catch (const DbError& e) {
            const int primary = int(e.Number() & 0xff);
            if (primary != SQLITE_CANTOPEN && primary != SQLITE_BUSY && primary != SQLITE_LOCKED) throw;
            const bool otherWriting = AnotherProgramWrites(key);
            if (SteadyMilliseconds() - since >= std::int64_t(kDefaultBusySeconds) * 1000 || (!otherWriting && attempt >= 5))
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(otherWriting ? 5 : 20));
        }
    }
}

EmbeddedDatabase::EmbeddedDatabase(QString folder) : folder_(std::move(folder)) {}

EmbeddedDatabase::~EmbeddedDatabase() {
    if (registered_) {
        std::lock_guard lock(RegistryMutex());
        auto& registry = Registry();
        auto it = registry.find(folder_);
        if (it != registry.end() && it.value().expired()) registry.erase(it);
    }
    cache_.reset();
    atomicStatements_.clear();  // finalized before the handle closes
    db_.reset();
    if (gateFd_ >= 0) ::close(gateFd_);  // gives back the writers' lock with it
}

void EmbeddedDatabase::Attach() {
    for (const QString& name : DatabaseNames()) {
        const QString file = DatabaseFile(folder_, name);
        if (!QFileInfo::exists(file)) {
            ThrowEngineError(errc::kDataFolder,
                             QStringLiteral("The data folder \"%1\" has no database \"%2\" (%3).")
                                 .arg(folder_, name, QFileInfo(file).fileName()));
        }
    }
    // The main database is a file of the folder that holds no table. A commit that writes to
    // several database files then goes through SQLite's commit record beside it
    // ("commit.db-mj..."), which makes it all-or-nothing across the files, after a kill or a
    // power loss as well; with an in-memory main database, or with write-ahead logs, each file
    // would commit on its own.
    const QString mainFile = CommitFile(folder_);
    // Through the file system that keeps the end of a commit across files in order (see
    // OrderedFileSystem.h); the attached files go through it as well.
    int rc = OpenSqlite(mainFile.toUtf8(),
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        OrderedFileSystemName(), db_);
    if (rc != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_.get()))
                                        : QString::fromUtf8(sqlite3_errstr(rc));
        ThrowEngineError(rc, QStringLiteral("The file %1 of the data folder \"%2\" cannot be opened or "
                                            "created: %3").arg(QFileInfo(mainFile).fileName(), folder_, message));
    }
    sqlite3_extended_result_codes(db_.get(), 1);
    // A journal left to finish (a program ended while its commit's end was not yet durable):
    // the folder is synced before the reads below finish it, so that no journal is emptied
    // while the removal of the commit record it names may still be lost. (Should that sync
    // fail, the reads finish the journals as the engine alone would.)
    for (const QFileInfo& journal :
         QDir(folder_).entryInfoList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden)) {
        if (journal.size() == 0) continue;
        if (sqlite3_vfs* vfs = sqlite3_vfs_find(OrderedFileSystemName())) SyncFolder(vfs, folder_);
        break;
    }
    cache_ = std::make_unique<StatementCache>(db_.get());
    SetBusyTimeout(kDefaultBusySeconds);
    try {
        Run(QStringLiteral("SELECT count(*) FROM main.sqlite_master"), {});
        if (sqlite3_db_readonly(db_.get(), "main") == 1) {
            ThrowEngineError(SQLITE_READONLY,
                             QStringLiteral("it can only be read (the folder or the file is read-only)"));
        }
    } catch (const DbError& e) {
        ThrowEngineError(e.Number(), QStringLiteral("The file %1 of the data folder \"%2\" cannot be used: %3")
                                         .arg(QFileInfo(mainFile).fileName(), folder_, e.Description()));
    }
    for (const QString& name : DatabaseNames()) {
        // mode=rw: a missing file is an error, never a new empty database.
        QString uri = QUrl::fromLocalFile(DatabaseFile(folder_, name)).toString(QUrl::FullyEncoded)
                      + QStringLiteral("?mode=rw");
        try {
            Run(QStringLiteral("ATTACH DATABASE ? AS %1").arg(name), {Variant(uri)});
            // A rollback journal (a file of an earlier version, kept in write-ahead mode, has its
            // log written into it here), emptied and synced at each commit: fewer syncs than
            // removing it, and a commit of this file alone is on disk when it returns.
            const detail::ResultSet mode = Run(QStringLiteral("PRAGMA %1.journal_mode=TRUNCATE").arg(name), {});
            const QString journal = mode.rows.size() == 1 ? mode.rows.Value(0, 0).toText() : QString();
            if (journal.compare(QLatin1String("truncate"), Qt::CaseInsensitive) != 0) {
                ThrowEngineError(SQLITE_BUSY,
                                 QStringLiteral("another program has it open with a write-ahead log (an "
                                                "earlier version of this program?); close it first"));
            }
            Run(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(name), {});
            Run(QStringLiteral("PRAGMA %1.cache_size=-%2").arg(name).arg(kPageCacheKiB), {});
            // Reads the file's schema now: a damaged file is named here, not at a later look-up.
            Run(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(name), {});
            if (sqlite3_db_readonly(db_.get(), name.toUtf8().constData()) == 1) {
                ThrowEngineError(SQLITE_READONLY,
                                 QStringLiteral("it can only be read (the folder or the file is read-only)"));
            }
        } catch (const DbError& e) {
            ThrowEngineError(e.Number(), QStringLiteral("The database file %1 of the data folder \"%2\" "
                                                        "cannot be used: %3")
                                             .arg(QFileInfo(DatabaseFile(folder_, name)).fileName(),
                                                  folder_, e.Description()));
        }
    }
    RegisterDialectFunctions(db_.get());

    // What each column is declared as, so that the translator keeps a date-form text written
    // into (or compared with) a text column as it is. The table, and so every translation,
    // follows from the tables' definitions alone, as the engine keeps them: the folders of one
    // schema opened in a process (a copy of the demo folder for each test) share one
    // translator, its column table built and its texts translated once. A definition changed
    // since (a column added) makes another text, so another translator.
    QString schema;
    for (const QString& name : DatabaseNames()) {
        const detail::ResultSet tables = Run(
            QStringLiteral("SELECT group_concat(name || char(31) || sql, char(30)) FROM "
                           "(SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' ORDER BY name)").arg(name), {});
        schema += name + QChar(29);
        if (tables.rows.size() == 1) schema += tables.rows.Value(0, 0).toText();
        schema += QChar(29);
    }
    translator_ = SharedTranslator(schema);
    if (!translator_) {
        auto built = std::make_shared<ColumnKinds>();
        for (const QString& name : DatabaseNames()) {
            const detail::ResultSet columns = Run(
                QStringLiteral("SELECT lower(m.name), lower(p.name), upper(p.type) FROM %1.sqlite_master m "
                               "JOIN pragma_table_info(m.name, '%1') p WHERE m.type = 'table'").arg(name), {});
            for (std::size_t row = 0; row < columns.rows.size(); ++row) {
                const QString type = columns.rows.Value(row, 2).toText();
                const int kind = type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME"))
                                     ? ColumnKinds::Date
                                 : type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))
                                         || type.contains(QLatin1String("CLOB"))
                                     ? ColumnKinds::Text
                                     : ColumnKinds::Unknown;
                const QString column = columns.rows.Value(row, 1).toText();
                built->byTableColumn.insert(name + u'.' + columns.rows.Value(row, 0).toText() + u'.' + column, kind);
                const auto known = built->byColumn.constFind(column);
                if (known == built->byColumn.constEnd())
                    built->byColumn.insert(column, kind);
                else if (known.value() != kind)
                    built->byColumn.insert(column, -1);  // tables disagree: not known
            }
        }
        auto translator = std::make_shared<Translator>();
        translator->SetColumnKinds(std::move(built));
        translator_ = KeepTranslator(schema, std::move(translator));
    }

    // The writers' lock: an advisory lock on the folder itself. It is taken by flock(), which
    // does not mix with the engine's own record locks on the files, and it goes with the
    // process (a kill gives it back).
    gateFd_ = ::open(folder_.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (gateFd_ < 0) {
        ThrowEngineError(SQLITE_CANTOPEN,
                         QStringLiteral("The data folder \"%1\" cannot be opened for its writers' lock.").arg(folder_));
    }
    // The journals a kill or a power loss left are finished by the reads above; commit records
    // that no journal names are removed now, while no other program is committing (another
    // program saving leaves them to the next opening).
    sqlite3_vfs* vfs = nullptr;
    if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK && vfs && TryWritersLock()) {
        RemoveUnnamedCommitRecords(vfs, folder_);
        RemoveLeftSyncFiles(vfs, folder_);
        ReleaseWritersLock();
    }
}

EmbeddedDatabase::Counts EmbeddedDatabase::WorkCounts() {
    std::lock_guard lock(mutex_);
    const Translator::Counts t = translator_ ? translator_->TranslationCounts() : Translator::Counts{};
    return {t.translated, t.shared, cache_ ? cache_->PreparedCount() : 0, boundCalls_};
}

void EmbeddedDatabase::SetBusyTimeout(int seconds) {
    std::lock_guard lock(mutex_);
    long long ms = seconds <= 0 ? 24LL * 3600 * 1000 : seconds * 1000LL;
    busyMs_ = int(std::min<long long>(ms, INT_MAX));
    sqlite3_busy_handler(db_.get(), &EmbeddedDatabase::BusyWait, this);
}

namespace {

std::int64_t SteadyMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How long a wait for a lock sleeps before it looks again: short, so that a reader finds the
// moment between two commits of a program saving back to back, and a commit finds the moment
// a reader's statement ends (the engine's own default sleeps up to 100 ms at a time, and a
// reader could miss the gaps between commits for seconds).
void PauseBeforeRetry(int count) {
    std::this_thread::sleep_for(std::chrono::microseconds(count < 20 ? 250 : 1000));
}

}  // namespace

int EmbeddedDatabase::BusyWait(void* self, int count) {
    auto* db = static_cast<EmbeddedDatabase*>(self);
    const std::int64_t now = SteadyMicroseconds();
    if (count == 0) db->busySince_ = now;
    if (now - db->busySince_ >= std::int64_t(db->busyMs_) * 1000) return 0;
    PauseBeforeRetry(count);
    return 1;
}

bool EmbeddedDatabase::HoldsWritersLock() const {
    std::lock_guard lock(mutex_);
    return gateHeld_;
}

bool EmbeddedDatabase::TryWritersLock() {
    if (gateHeld_) return true;
    if (::flock(gateFd_, LOCK_EX | LOCK_NB) == 0) {
        gateHeld_ = true;
        return true;
    }
    return false;
}

void EmbeddedDatabase::WaitWritersLock() {
    if (TryWritersLock()) return;
    const std::int64_t since = SteadyMicroseconds();
    for (int count = 0;; ++count) {
        if (SteadyMicroseconds() - since >= std::int64_t(busyMs_) * 1000) {
            ThrowEngineError(SQLITE_BUSY,
                             QStringLiteral("database is locked: another program has been writing to the data "
                                            "folder \"%1\" for longer than the wait allowed (%2 s)")
                                 .arg(folder_)
                                 .arg(busyMs_ / 1000));
        }
        PauseBeforeRetry(count);
        if (TryWritersLock()) return;
    }
}

void EmbeddedDatabase::ReleaseWritersLock() {
    if (!gateHeld_) return;
    ::flock(gateFd_, LOCK_UN);
    gateHeld_ = false;
}

void EmbeddedDatabase::BeginOwnWrite() {
    if (own_ != Own::Pending) return;
    if (ownReads_ > 0) throw WriteAfterReads{};
    WaitWritersLock();
    own_ = Own::Begun;
    try {
        VouchBeforeBegin();
        Control(QStringLiteral("BEGIN"));
    } catch (...) {
        own_ = Own::Pending;
        ReleaseWritersLock();
        throw;
    }
}

bool EmbeddedDatabase::BeforeWrite() {
    if (gateFd_ < 0) return false;  // opening the folder
    if (own_ == Own::Pending) {
        BeginOwnWrite();
        return false;
    }
    if (gateHeld_) return false;
    if (sqlite3_get_autocommit(db_.get())) {
        // A statement on its own: the lock for its run (it holds no other lock meanwhile).
        WaitWritersLock();
        try {
            VouchBeforeBegin();
        } catch (...) {
            ReleaseWritersLock();
            throw;
        }
        return true;
    }
    // Inside a transaction begun without the lock (none of ours is): only without waiting,
    // as a wait while holding read locks could wait for a writer that waits for them.
    if (!TryWritersLock()) {
        ThrowEngineError(SQLITE_BUSY, QStringLiteral("database is locked: another program is writing to the data "
                                                     "folder \"%1\"").arg(folder_));
    }
    return false;
}

void EmbeddedDatabase::NoteWrittenFiles() {
    // One file that a statement changed rows in is enough: the commit reaches every file or
    // none, and a file with changed rows has its counter moved on by it. After that, a write
    // costs nothing more here.
    if (outcomeFileNoted_ || sqlite3_get_autocommit(db_.get())) return;
    static const std::vector<QByteArray> names = [] {
        std::vector<QByteArray> latin;
        for (const QString& name : DatabaseNames()) latin.push_back(name.toLatin1());
        return latin;
    }();
    const bool changed = sqlite3_changes64(db_.get()) > 0;
    for (int i = 0; i < int(names.size()); ++i) {
        if (notedMask_ & (1u << i)) continue;
        const QByteArray& name = names[std::size_t(i)];
        if (sqlite3_txn_state(db_.get(), name.constData()) != SQLITE_TXN_WRITE) continue;
        // The file's change counter (bytes 24-27 of its header) as on disk: the commit writes
        // it one higher. Nothing of this transaction is on disk yet.
        sqlite3_file* file = nullptr;
        unsigned char bytes[4] = {0, 0, 0, 0};
        if (sqlite3_file_control(db_.get(), name.constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
            || !file->pMethods || file->pMethods->xRead(file, bytes, 4, 24) != SQLITE_OK)
            continue;  // not known: this file does not tell the outcome
        notedMask_ |= 1u << i;
        written_.push_back({i, BigEndian32(bytes), changed});
        if (changed) outcomeFileNoted_ = true;
    }
}

void EmbeddedDatabase::EndOfWrite() {
    written_.clear();
    notedMask_ = 0;
    outcomeFileNoted_ = false;
    ReleaseWritersLock();
}

namespace {

// The last bytes of a rollback journal that names the commit record of a commit across files:
// the record's path, its length and checksum (big-endian), then these eight bytes.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// A journal opened through the engine's file system (read-only unless told), closed with it.
class JournalFile {
public:
    JournalFile(sqlite3_vfs* vfs, const QByteArray& path, int flags = SQLITE_OPEN_READONLY) : path_(path) {
        file_ = static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile));
        if (!file_) return;
        std::memset(file_, 0, std::size_t(vfs->szOsFile));
        int out = 0;
        open_ = vfs->xOpen(vfs, path_.constData(), file_, flags | SQLITE_OPEN_MAIN_JOURNAL, &out) == SQLITE_OK;
    }
    ~JournalFile() {
        if (file_ && file_->pMethods) file_->pMethods->xClose(file_);
        sqlite3_free(file_);
    }
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    bool IsOpen() const { return open_; }
    bool Size(sqlite3_int64& size) const { return file_->pMethods->xFileSize(file_, &size) == SQLITE_OK; }
    bool Read(void* into, int length, sqlite3_int64 at) const {
        return file_->pMethods->xRead(file_, into, length, at) == SQLITE_OK;
    }

private:
    QByteArray path_;  // the file system keeps the pointer while the file is open
    sqlite3_file* file_ = nullptr;
    bool open_ = false;
};

// What a database file's rollback journal says of the commit that left it, read without a
// write: nothing to undo (missing, empty, or its first byte zero, as the engine tells a journal
// to play back); to undo, with the commit record it names (empty: none).
struct JournalState {
    bool read = false;  // false: the journal could not be read
    bool toUndo = false;
    QByteArray record;
};

JournalState ReadJournal(sqlite3_vfs* vfs, const QByteArray& path) {
    JournalState j;
    int exists = 0;
    if (vfs->xAccess(vfs, path.constData(), SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK) return j;
    if (!exists) {
        j.read = true;
        return j;
    }
    const JournalFile file(vfs, path);
    sqlite3_int64 size = 0;
    if (!file.IsOpen() || !file.Size(size)) return j;
    if (size == 0) {
        j.read = true;
        return j;
    }
    unsigned char first = 0;
    if (!file.Read(&first, 1, 0)) return j;
    j.read = true;
    j.toUndo = first != 0;
    if (size < 16) return j;
    unsigned char tail[16];
    if (!file.Read(tail, 16, size - 16)) return JournalState{};
    const quint32 length = BigEndian32(tail);
    if (std::memcmp(tail + 8, kJournalMagic, 8) != 0 || length == 0 || length > 4096 ||
        sqlite3_int64(length) > size - 16)
        return j;
    QByteArray name(qsizetype(length), '\0');
    if (!file.Read(name.data(), int(length), size - 16 - length)) return JournalState{};
    // The checksum is the sum of the name's bytes, as the engine adds them up (as signed or
    // unsigned characters, by the machine that wrote it).
    quint32 asSigned = 0, asUnsigned = 0;
    for (const char c : std::as_const(name)) {
        asSigned += quint32(qint32(static_cast<signed char>(c)));
        asUnsigned += quint32(static_cast<unsigned char>(c));
    }
    const quint32 sum = BigEndian32(tail + 4);
    if (sum == asSigned || sum == asUnsigned) j.record = name;
    return j;
}

// Removes the folder's commit records that no journal to undo names: those a commit across
// files left when the process was killed or the power failed before it had named its record in
// a journal, or before it had removed a record that it no longer needed (the engine removes a
// record itself only while it finishes a journal that names it), and those named only by a
// journal with nothing to undo. A record a journal to undo names is kept: the journal's next
// reader needs it to undo that commit. The caller holds the writers'
// lock, so that no commit of another program is naming its new record meanwhile. A journal
// that cannot be read keeps every record.
void RemoveUnnamedCommitRecords(sqlite3_vfs* vfs, const QString& folder) {
    const QDir dir(folder);
    const QStringList records =
        dir.entryList({QFileInfo(CommitFile(folder)).fileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden);
    if (records.isEmpty()) return;
    QSet<QString> named;
    for (const QString& journal : dir.entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden)) {
        const JournalState j = ReadJournal(vfs, QFile::encodeName(dir.filePath(journal)));
        if (!j.read) return;
        // A journal with nothing to undo (its first byte zero) is never played back: the record
        // its tail still names is of no use to anyone.
        if (j.toUndo && !j.record.isEmpty()) named.insert(QFileInfo(QFile::decodeName(j.record)).fileName());
    }
    for (const QString& record : records) {
        if (named.contains(record)) continue;
        // Left for the next opening when it cannot be removed now.
        vfs->xDelete(vfs, QFile::encodeName(dir.filePath(record)).constData(), 0);
    }
}

}  // namespace

EmbeddedDatabase::Outcome EmbeddedDatabase::FileOutcome(const Written& w) {
    const QByteArray name = DatabaseNames()[w.index].toLatin1();
    sqlite3_vfs* vfs = nullptr;
    if (sqlite3_file_control(db_.get(), name.constData(), SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs)
        return Outcome::Unknown;
    const char* dbFile = sqlite3_db_filename(db_.get(), name.constData());
    if (!dbFile || !*dbFile) return Outcome::Unknown;
    const QByteArray journal = QByteArray(dbFile) + "-journal";
    // Another program opening the folder may finish a journal meanwhile (undo it, or empty it
    // after a commit): read again when the journal changed under the reading.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const JournalState j = ReadJournal(vfs, journal);
        if (!j.read) return Outcome::Unknown;
        if (j.toUndo && !j.record.isEmpty()) {
            // The commit across files passed its commit point when it removed its record: the
            // next reader then only empties the journal. With the record still there, the
            // next reader undoes the commit in every file.
            int exists = 0;
            if (vfs->xAccess(vfs, j.record.constData(), SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK)
                return Outcome::Unknown;
            if (exists) return Outcome::NotOnFile;
            // Gone: removed by the commit, unless another reader undid this journal and then
            // removed the record; it empties the journal first.
            const JournalState again = ReadJournal(vfs, journal);
            if (!again.read) return Outcome::Unknown;
            if (again.toUndo && again.record == j.record) return Outcome::OnFile;
            continue;
        }
        // Without a record (a commit of one file, or one that failed before naming it here),
        // a journal to undo is undone by the next reader.
        if (j.toUndo) return Outcome::NotOnFile;
        // Nothing to undo: the file holds what it holds. The commit writes its change counter
        // (bytes 24-27 of its header) one higher.
        sqlite3_file* file = nullptr;
        unsigned char bytes[4] = {0, 0, 0, 0};
        if (sqlite3_file_control(db_.get(), name.constData(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
            !file->pMethods || file->pMethods->xRead(file, bytes, 4, 24) != SQLITE_OK)
            return Outcome::Unknown;
        if (BigEndian32(bytes) == w.counter) return w.changed ? Outcome::NotOnFile : Outcome::Nothing;
        // On file as long as the journal stays empty: a commit of this file alone is made by the
        // emptying of its journal, which a power loss takes back unless it was synced. An
        // emptying whose sync failed (twice: the file system makes a failed one again at once)
        // is synced now; a journal that cannot be synced leaves the outcome open. (The file
        // system is asked, not the journal's presence: a look-up takes an empty file for none.)
        // A commit across files passed its point with the removal of its record instead.
        if (commitFiles_ <= 1 && !JournalEmptyingDurable(vfs, journal)) return Outcome::Unknown;
        return Outcome::OnFile;
    }
    return Outcome::Unknown;
}

unsigned EmbeddedDatabase::WritingMask() const {
    static const std::vector<QByteArray> names = [] {
        std::vector<QByteArray> latin;
        for (const QString& name : DatabaseNames()) latin.push_back(name.toLatin1());
        return latin;
    }();
    unsigned mask = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sqlite3_txn_state(db_.get(), names[i].constData()) == SQLITE_TXN_WRITE) mask |= 1u << i;
    return mask;
}

bool EmbeddedDatabase::JournalsEmpty(unsigned mask) {
    const QStringList& names = DatabaseNames();
    for (int i = 0; i < int(names.size()); ++i) {
        if (!(mask & (1u << i))) continue;
        const QByteArray latin = names[i].toLatin1();
        sqlite3_vfs* vfs = nullptr;
        const char* dbFile = sqlite3_db_filename(db_.get(), latin.constData());
        if (sqlite3_file_control(db_.get(), latin.constData(), SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs ||
            !dbFile || !*dbFile)
            return false;
        const QByteArray journal = QByteArray(dbFile) + "-journal";
        int exists = 0;
        if (vfs->xAccess(vfs, journal.constData(), SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK) return false;
        if (!exists) continue;
        const JournalFile file(vfs, journal);
        sqlite3_int64 size = -1;
        if (!file.IsOpen() || !file.Size(size) || size != 0) return false;
    }
    return true;
}

void EmbeddedDatabase::FinishJournalsAsAtStart(unsigned mask) {
    sqlite3_vfs* vfs = nullptr;
    if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs) return;
    SqliteDb freshDb;
    if (OpenSqlite(CommitFile(folder_).toUtf8(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                   vfs->zName, freshDb) != SQLITE_OK)
        return;
    sqlite3* const fresh = freshDb.get();
    sqlite3_busy_timeout(fresh, busyMs_);
    auto number = [fresh](const QByteArray& sql) {
        SqliteStatement stmt;
        qint64 value = -1;
        if (PrepareSqlite(fresh, sql, stmt) == SQLITE_OK && sqlite3_step(stmt.get()) == SQLITE_ROW)
            value = sqlite3_column_int64(stmt.get(), 0);
        return value;
    };
    const QStringList& names = DatabaseNames();
    for (int i = 0; i < int(names.size()); ++i) {
        if (!(mask & (1u << i))) continue;
        const QString uri = QUrl::fromLocalFile(DatabaseFile(folder_, names[i])).toString(QUrl::FullyEncoded) +
                            QStringLiteral("?mode=rw");
        // Emptied, as every journal of the folder is, never removed; synced. The first read
        // finishes a journal to play back (undone, or emptied after a commit whose record is
        // gone).
        const QByteArray setUp = QStringLiteral("ATTACH DATABASE '%1' AS %2; PRAGMA %2.journal_mode=TRUNCATE; "
                                                "PRAGMA %2.synchronous=FULL;")
                                     .arg(QString(uri).replace(u'\'', QStringLiteral("''")), names[i])
                                     .toUtf8();
        if (sqlite3_exec(fresh, setUp.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) continue;
        const QByteArray latin = names[i].toLatin1();
        const qint64 version = number("PRAGMA " + latin + ".user_version");
        if (version < 0 || JournalsEmpty(1u << i)) continue;
        // A journal left that is not to be played back (a transaction that failed before its
        // journal was complete, or an emptying that failed) is emptied by the engine itself at
        // the end of a write of its own, rolled back: its journal is written from the start, is
        // never one to play back (it is never synced) and is cut at the rollback. The next
        // transaction then starts from an empty journal, so none of it can end in the tail of
        // an older one.
        const QByteArray write = "BEGIN; PRAGMA " + latin + ".user_version = " + QByteArray::number(version) +
                                 "; ROLLBACK;";
        if (sqlite3_exec(fresh, write.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(fresh, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void EmbeddedDatabase::VouchForLastCommit() {
    if (!unvouched_) return;
    if (!JournalsEmpty(unvouched_)) {
        unsigned left = 0;
        for (int i = 0; i < int(DatabaseNames().size()); ++i)
            if ((unvouched_ & (1u << i)) && !JournalsEmpty(1u << i)) left |= 1u << i;
        FinishJournalsAsAtStart(left);
        if (!JournalsEmpty(unvouched_)) {
            ThrowEngineError(SQLITE_IOERR,
                             QStringLiteral("disk I/O error: the journal that the last commit left in the data folder "
                                            "\"%1\" cannot be finished yet (the disk fails); nothing was begun")
                                 .arg(folder_));
        }
    }
    unvouched_ = 0;
}

bool EmbeddedDatabase::CommitEndDurable() {
    if (!CommitEndPending(folder_)) return true;
    sqlite3_vfs* vfs = nullptr;
    return sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK && vfs &&
           MakeCommitEndDurable(vfs, folder_);
}

void EmbeddedDatabase::VouchBeforeBegin() {
    if (!CommitEndDurable()) {
        ThrowEngineError(SQLITE_IOERR,
                         QStringLiteral("disk I/O error: the end of the last commit in the data folder \"%1\" cannot be "
                                        "made durable yet (the disk fails); nothing was begun")
                             .arg(folder_));
    }
    VouchForLastCommit();
}

void EmbeddedDatabase::VouchBeforeStatement() {
    // Inside a transaction the end of the last commit was vouched for when it began; while the
    // folder is being opened there is none yet.
    if (gateFd_ < 0 || depth_ > 0 || !sqlite3_get_autocommit(db_.get()) || CommitEndDurable()) return;
    ThrowEngineError(errc::kOutcomeUnknown,
                     QStringLiteral("disk I/O error: the end of the last commit in the data folder \"%1\" is not yet "
                                    "durable and cannot be made so while the disk fails, so whether that commit is on "
                                    "file is not known; the statement was not run")
                         .arg(folder_));
}

void EmbeddedDatabase::ForgetEmptyings(unsigned mask) {
    const QStringList& names = DatabaseNames();
    for (int i = 0; i < int(names.size()); ++i) {
        if (!(mask & (1u << i))) continue;
        const char* dbFile = sqlite3_db_filename(db_.get(), names[i].toLatin1().constData());
        if (dbFile && *dbFile) ForgetJournalEmptying(QByteArray(dbFile) + "-journal");
    }
}

EmbeddedDatabase::Outcome EmbeddedDatabase::CommitOutcome() {
    // The commit reaches every file or none: one file that tells is enough, and two that tell
    // apart leave it unknown.
    bool onFile = false, notOnFile = false, unknown = false;
    for (const Written& w : written_) {
        switch (FileOutcome(w)) {
        case Outcome::OnFile: onFile = true; break;
        case Outcome::NotOnFile: notOnFile = true; break;
        case Outcome::Unknown: unknown = true; break;
        case Outcome::Nothing: break;
        }
    }
    if (onFile == notOnFile) return onFile || unknown ? Outcome::Unknown : Outcome::NotOnFile;
    if (!onFile) return Outcome::NotOnFile;
    // On file only once the removal of its commit record is durable: a removal whose folder
    // sync failed is synced now, or the outcome stays open (a power loss would bring the record
    // back, and the commit would be undone).
    if (FolderSyncPending(folder_)) {
        sqlite3_vfs* vfs = nullptr;
        if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs ||
            !SyncFolder(vfs, folder_))
            return Outcome::Unknown;
    }
    return Outcome::OnFile;
}

void EmbeddedDatabase::CommitOutermost() {
    const unsigned mask = WritingMask();
    commitFiles_ = std::popcount(mask);
    try {
        // Returns once the commit is on disk (synchronous=FULL; the removal of a commit
        // record across files synced with its folder, see OrderedFileSystem.h).
        Control(QStringLiteral("COMMIT"));
    } catch (const DbError& failed) {
        // Still open (busy): the caller may commit again or roll back.
        if (!sqlite3_get_autocommit(db_.get())) throw;
        // Whatever the commit left is finished before anything more is begun.
        unvouched_ = (1u << DatabaseNames().size()) - 1;
        // The pages the handle keeps in memory are read again from the files: a commit that
        // failed part-way (a journal's write failing as it names the commit record) can leave
        // pages of it there, marked unchanged, and the next commit would write them.
        sqlite3_db_release_memory(db_.get());
        // The engine ended the transaction. When the failing step came after the commit point
        // (the removal of the commit record, the emptying of the journal), the rows are on
        // file though COMMIT failed: the outcome is read from what the commit left (its
        // journals, its record, the files' change counters), writing nothing but the syncs that
        // make an outcome on file durable, so that a disk that still fails does not hide it. A
        // failure reported for a commit on file would have the caller save it again.
        // What it left is finished first as at a program's start where the disk lets it (the
        // outcome is then read from the files themselves); otherwise from the journals.
        try {
            VouchForLastCommit();
        } catch (const DbError&) {
            // Tried again before the next transaction begins.
        }
        const Outcome outcome = written_.empty() ? Outcome::NotOnFile : CommitOutcome();
        if (outcome == Outcome::Unknown) {
            EndOfWrite();
            ThrowEngineError(errc::kOutcomeUnknown,
                             QStringLiteral("%1 (whether the transaction is on file could not be read: the files "
                                            "of the data folder \"%2\" cannot be read or synced while the disk fails)")
                                 .arg(failed.Description(), folder_));
        }
        if (outcome == Outcome::NotOnFile) {
            EndOfWrite();
            throw;
        }
        if (commitFiles_ > 1) ForgetEmptyings(mask);
        aborted_ = false;
        abortCause_.clear();
        EndOfWrite();
        return;
    }
    // A commit across files has passed its commit point; the engine empties its journals after
    // it, and ignores a failure there. Each must be empty before the next transaction writes
    // a journal of its own over one (a size read); an emptying not synced is no commit point
    // here (a journal that a power loss brings back names a record that is gone).
    if (commitFiles_ > 1) ForgetEmptyings(mask);
    if (commitFiles_ > 1 && !JournalsEmpty(mask)) {
        unvouched_ |= mask;
        try {
            VouchForLastCommit();
        } catch (const DbError&) {
            // Tried again before the next transaction begins.
        }
    }
    EndOfWrite();
}

detail::ResultSet EmbeddedDatabase::Run(const QString& sql, const std::vector<Variant>& params,
                                long* changes) {
    std::string boundText;  // the UTF-8 of the bound values; outlives the statement's run
    return RunWith(sql, params.size(), [&](sqlite3_stmt* stmt) { BindValues(stmt, params, boundText); }, changes);
}

detail::ResultSet EmbeddedDatabase::RunBound(const QString& sql, const BoundValues& values, long* changes) {
    return RunWith(sql, values.size(), [&](sqlite3_stmt* stmt) { values.Bind(stmt); }, changes);
}

// Around one statement's run: a statement that writes gets the writers' lock (and its group
// of its own begun) first, and the files it wrote are noted for the commit; a statement that
// reads, in a group of its own not begun yet, is counted as one of its reads.
class EmbeddedDatabase::WriteGuard {
public:
    WriteGuard(EmbeddedDatabase& db, sqlite3_stmt* stmt) : db_(db), writes_(!sqlite3_stmt_readonly(stmt)) {
        if (writes_)
            alone_ = db_.BeforeWrite();
        else if (db_.own_ == Own::Pending)
            ++db_.ownReads_;
    }
    ~WriteGuard() {
        if (!writes_) return;
        if (alone_)
            db_.EndOfWrite();
        else if (db_.gateHeld_)
            db_.NoteWrittenFiles();
    }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

private:
    EmbeddedDatabase& db_;
    bool writes_;
    bool alone_ = false;
};

bool EmbeddedDatabase::RunBinding(const QString& sql, int count, BindFn bind, void* context) {
    VouchBeforeStatement();
    PreparedStatement* statement = nullptr;
    try {
        statement = cache_->Acquire(sql);
    } catch (const DbError&) {
        return false;
    }
    if (!statement) return false;
    const StatementLease lease{*cache_, statement};
    sqlite3_stmt* stmt = statement->stmt;
    if (!statement->columns.empty() || sqlite3_bind_parameter_count(stmt) != count || !bind(stmt, context)) return false;
    const WriteGuard guard(*this, stmt);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) StepFailed(stmt, rc);
    return true;
}

void EmbeddedDatabase::StepFailed(sqlite3_stmt* stmt, int rc) {
    // The message before reset, then bring the transaction state in line with the engine.
    try {
        ThrowSqliteError(db_.get(), rc);
    } catch (const DbError& e) {
        sqlite3_reset(stmt);
        AfterFailure();
        const int primary = int(e.Number() & 0xff);
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
            ThrowEngineError(e.Number(), QStringLiteral("%1: a database file of the data folder \"%2\" is "
                                                        "damaged. Restore the folder from its last copy.")
                                             .arg(e.Description(), folder_));
        }
        throw;
    }
}

template <typename Bind>
detail::ResultSet EmbeddedDatabase::RunWith(const QString& sql, std::size_t given, const Bind& bind, long* changes,
                                            bool vouch) {
    std::lock_guard lock(mutex_);
    if (vouch) VouchBeforeStatement();
    detail::ResultSet result;
    PreparedStatement* statement = cache_->Acquire(sql);
    if (!statement) {
        if (changes) *changes = 0;
        return result;
    }
    const StatementLease lease{*cache_, statement};

    sqlite3_stmt* stmt = statement->stmt;
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != int(given)) {
        ThrowEngineError(SQLITE_RANGE,
                         QStringLiteral("The statement takes %1 values, %2 were given: %3")
                             .arg(expected)
                             .arg(given)
                             .arg(sql.left(200)));
    }
    bind(stmt);
    const WriteGuard guard(*this, stmt);
    const int columnCount = int(statement->columns.size());
    if (columnCount > 0) {
        result.hasColumns = true;
        result.columns = statement->columns;
        result.rows = detail::RowTable(columnCount);
        result.rows.SetDateColumns(statement->dateColumns);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (columnCount == 0) continue;
        ReadRow(stmt, columnCount, result.rows);
    }
    if (rc != SQLITE_DONE) StepFailed(stmt, rc);
    if (changes) *changes = columnCount > 0 ? -1 : long(sqlite3_changes64(db_.get()));
    return result;
}

class EmbeddedCursor final : public detail::RowCursor {
public:
    EmbeddedCursor(std::shared_ptr<EmbeddedDatabase> db, PreparedStatement* statement)
        : db_(std::move(db)), statement_(statement), row_(int(statement->columns.size())) {
        row_.SetDateColumns(statement->dateColumns);
    }
    ~EmbeddedCursor() override {
        std::lock_guard lock(db_->mutex_);
        db_->cache_->Release(statement_);
    }
    EmbeddedCursor(const EmbeddedCursor&) = delete;
    EmbeddedCursor& operator=(const EmbeddedCursor&) = delete;

    void Bind(const std::vector<Variant>& params) { BindValues(statement_->stmt, params, arena_); }
    const std::vector<QString>& Columns() const override { return statement_->columns; }

    bool Next(std::vector<Variant>& row) override {
        if (done_) return false;
        std::lock_guard lock(db_->mutex_);
        const int rc = sqlite3_step(statement_->stmt);
        if (rc == SQLITE_ROW) {
            row_.Clear();
            ReadRow(statement_->stmt, row_.ColumnCount(), row_);
            row = row_.Row(0);
            return true;
        }
        done_ = true;
        if (rc == SQLITE_DONE) return false;
        try {
            ThrowSqliteError(db_->db_.get(), rc);
        } catch (...) {
            sqlite3_reset(statement_->stmt);
            db_->AfterFailure();
            throw;
        }
    }

private:
    std::shared_ptr<EmbeddedDatabase> db_;
    PreparedStatement* statement_;
    std::string arena_;  // the bound texts, for as long as the statement runs
    detail::RowTable row_;
    bool done_ = false;
};

std::unique_ptr<detail::RowCursor> EmbeddedDatabase::OpenCursor(const std::shared_ptr<EmbeddedDatabase>& db,
                                                                const QString& sql,
                                                                const std::vector<Variant>& params) {
    std::lock_guard lock(db->mutex_);
    db->VouchBeforeStatement();
    PreparedStatement* statement = db->cache_->Acquire(sql);
    if (!statement) return nullptr;
    auto cursor = std::make_unique<EmbeddedCursor>(db, statement);
    const int expected = sqlite3_bind_parameter_count(statement->stmt);
    if (expected != int(params.size())) {
        ThrowEngineError(SQLITE_RANGE, QStringLiteral("The statement takes %1 values, %2 were given: %3")
                                           .arg(expected)
                                           .arg(params.size())
                                           .arg(sql.left(200)));
    }
    cursor->Bind(params);
    return cursor;
}

void EmbeddedDatabase::Control(const QString& sql) {
    try {
        // Not held up by an end of a commit not yet durable: a transaction's own statements
        // (its begin vouches for that end itself).
        RunWith(sql, 0, [](sqlite3_stmt*) {}, nullptr, false);
    } catch (...) {
        AfterFailure();
        throw;
    }
}

void EmbeddedDatabase::AfterFailure() {
    // Some failures (a full disk, an I/O error) make SQLite roll the whole transaction back.
    // The writers' lock stays until the transaction's end is seen by its holder (a failed
    // commit reads its outcome back under it).
    if (!sqlite3_get_autocommit(db_.get())) return;
    // What the ended transaction left of its journals is finished before the next begins, and
    // the pages the handle keeps in memory are read again from the files (a commit that failed
    // part-way may leave pages of it there, which the next commit would write).
    // (Only a write's: a statement that only reads writes no journal.)
    if (depth_ > 0 || own_ == Own::Begun || gateHeld_) {
        unvouched_ = (1u << DatabaseNames().size()) - 1;
        sqlite3_db_release_memory(db_.get());
    }
    if (depth_ > 0 && !aborted_) {
        aborted_ = true;
        abortCause_ = QString::fromUtf8(sqlite3_errmsg(db_.get()));
    }
}

QString EmbeddedDatabase::SavepointName(int level) const {
    return QStringLiteral("drovanel_t%1").arg(level);
}

void EmbeddedDatabase::ThrowAborted(const QString& action) const {
    ThrowEngineError(errc::kTransactionAborted,
                     QStringLiteral("%1: the transaction was rolled back by the database engine "
                                    "after a failure (%2); nothing of it was saved. Roll it back "
                                    "before going on.")
                         .arg(action, abortCause_));
}

int EmbeddedDatabase::Level(const void* owner) const {
    std::lock_guard lock(mutex_);
    return owner_ == owner ? depth_ : 0;
}

void EmbeddedDatabase::CheckUsable(const void* owner) const {
    std::lock_guard lock(mutex_);
    if (aborted_ && owner_ == owner) ThrowAborted(QStringLiteral("The statement was not run"));
}

bool EmbeddedDatabase::Begin(const void* owner, bool wait) {
    std::lock_guard lock(mutex_);
    if (atomicDepth_ > 0) {
        ThrowEngineError(SQLITE_MISUSE,
                         QStringLiteral("A transaction cannot start inside a procedure call."));
    }
    if (depth_ > 0 && owner_ != owner) {
        if (!wait) return false;
        ThrowEngineError(errc::kTransactionConflict,
                         QStringLiteral("Another connection on this data folder has a transaction "
                                        "open. A transaction begun inside it would be committed "
                                        "only with it and rolled back with it, so it is not "
                                        "begun: finish the other transaction first."));
    }
    if (aborted_) ThrowAborted(QStringLiteral("No new transaction was begun"));
    if (depth_ == 0) {
        if (!sqlite3_get_autocommit(db_.get())) {
            ThrowEngineError(SQLITE_MISUSE, QStringLiteral("A transaction is already open."));
        }
        // The writers' lock first, holding no other lock: a save reads and then writes, and
        // no other program's writer may commit in between. Each file's own write lock comes
        // with its first write.
        if (wait)
            WaitWritersLock();
        else if (!TryWritersLock())
            return false;
        try {
            VouchBeforeBegin();
            Control(QStringLiteral("BEGIN"));
        } catch (...) {
            EndOfWrite();
            throw;
        }
        owner_ = owner;
    } else {
        Control(QStringLiteral("SAVEPOINT ") + SavepointName(depth_));
    }
    ++depth_;
    return true;
}

void EmbeddedDatabase::Commit(const void* owner) {
    std::lock_guard lock(mutex_);
    if (depth_ == 0 || owner_ != owner) {
        ThrowEngineError(errc::kNoTransaction,
                         QStringLiteral("No transaction is active: CommitTrans without BeginTrans."));
    }
    if (aborted_) ThrowAborted(QStringLiteral("The transaction was not committed"));
    if (depth_ == 1) {
        // When it fails, the engine may have rolled the transaction back (then marked
        // aborted) or kept it open; a failure after the commit point is no failure.
        CommitOutermost();
        depth_ = 0;
        owner_ = nullptr;
    } else {
        Control(QStringLiteral("RELEASE ") + SavepointName(depth_ - 1));
        --depth_;
    }
}

void EmbeddedDatabase::Rollback(const void* owner) {
    std::lock_guard lock(mutex_);
    if (depth_ == 0 || owner_ != owner) {
        ThrowEngineError(errc::kNoTransaction,
                         QStringLiteral("No transaction is active: RollbackTrans without BeginTrans."));
    }
    if (aborted_) {
        // The engine has rolled everything back already: each level's rollback is quiet.
        if (--depth_ == 0) {
            aborted_ = false;
            abortCause_.clear();
            owner_ = nullptr;
            EndOfWrite();
        }
        return;
    }
    if (depth_ == 1) {
        depth_ = 0;
        owner_ = nullptr;
        try {
            if (!sqlite3_get_autocommit(db_.get())) Control(QStringLiteral("ROLLBACK"));
        } catch (...) {
            if (sqlite3_get_autocommit(db_.get())) EndOfWrite();
            throw;
        }
        EndOfWrite();
    } else {
        const QString name = SavepointName(depth_ - 1);
        --depth_;
        Control(QStringLiteral("ROLLBACK TO ") + name);
        Control(QStringLiteral("RELEASE ") + name);
    }
}

void EmbeddedDatabase::RollbackAll(const void* owner) {
    std::lock_guard lock(mutex_);
    if (depth_ == 0 || owner_ != owner) return;
    const bool open = !aborted_;
    depth_ = 0;
    owner_ = nullptr;
    aborted_ = false;
    abortCause_.clear();
    if (open) {
        try {
            if (!sqlite3_get_autocommit(db_.get())) Control(QStringLiteral("ROLLBACK"));
        } catch (const std::exception&) {
            // Closing goes on; SQLite rolls back what is left when the handle closes.
        }
    }
    if (sqlite3_get_autocommit(db_.get())) EndOfWrite();
}

bool EmbeddedDatabase::InTransaction() const {
    std::lock_guard lock(mutex_);
    return InTransactionHeld();
}

bool EmbeddedDatabase::InTransactionHeld() const {
    return depth_ > 0 || atomicDepth_ > 0 || !sqlite3_get_autocommit(db_.get());
}

void EmbeddedDatabase::Step(int depth, AtomicStep step) {
    if (atomicStatements_.size() <= std::size_t(depth)) atomicStatements_.resize(std::size_t(depth) + 1);
    SqliteStatement& held = atomicStatements_[std::size_t(depth)][std::size_t(step)];
    if (!held) {
        const QByteArray name = "drovanel_a" + QByteArray::number(depth);
        const QByteArray sql = step == AtomicStep::Savepoint ? "SAVEPOINT " + name
                               : step == AtomicStep::Release ? "RELEASE " + name
                                                             : "ROLLBACK TO " + name;
        sqlite3_stmt* prepared = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), sql.constData(), int(sql.size()) + 1, SQLITE_PREPARE_PERSISTENT,
                                          &prepared, nullptr);
        held.reset(prepared);
        if (rc != SQLITE_OK) {
            held.reset();
            ThrowSqliteError(db_.get(), rc);
        }
    }
    sqlite3_stmt* const statement = held.get();
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_reset(statement);
        return;
    }
    try {
        ThrowSqliteError(db_.get(), rc);
    } catch (...) {
        sqlite3_reset(statement);
        AfterFailure();
        throw;
    }
}

EmbeddedDatabase::AtomicScope::AtomicScope(EmbeddedDatabase& db, bool writeFirst) : db_(db) {
    db_.mutex_.lock();
    try {
        if (db_.depth_ == 0 && db_.atomicDepth_ == 0 && sqlite3_get_autocommit(db_.db_.get())) {
            // A group of its own: begun at its first write (at once with writeFirst).
            own_ = true;
            db_.own_ = Own::Pending;
            db_.ownReads_ = 0;
            if (writeFirst) db_.BeginOwnWrite();
        } else {
            // A savepoint is a write's: a group of its own not begun yet begins now.
            db_.BeginOwnWrite();
            db_.Step(db_.atomicDepth_, AtomicStep::Savepoint);
            depth_ = db_.atomicDepth_;
        }
        ++db_.atomicDepth_;
    } catch (...) {
        if (own_) db_.own_ = Own::None;
        db_.mutex_.unlock();
        throw;
    }
}

void EmbeddedDatabase::AtomicScope::Commit() {
    if (done_) return;
    if (own_) {
        if (db_.own_ == Own::Begun) db_.CommitOutermost();
        db_.own_ = Own::None;
    } else {
        db_.Step(depth_, AtomicStep::Release);
    }
    done_ = true;
}

EmbeddedDatabase::AtomicScope::~AtomicScope() {
    if (!done_) {
        try {
            if (own_) {
                if (db_.own_ == Own::Begun && !sqlite3_get_autocommit(db_.db_.get()))
                    db_.Control(QStringLiteral("ROLLBACK"));
            } else if (!sqlite3_get_autocommit(db_.db_.get())) {
                db_.Step(depth_, AtomicStep::RollbackTo);
                db_.Step(depth_, AtomicStep::Release);
            }
        } catch (const std::exception&) {
        }
    }
    if (own_) {
        db_.own_ = Own::None;
        db_.ownReads_ = 0;
        if (sqlite3_get_autocommit(db_.db_.get())) db_.EndOfWrite();
    }
    --db_.atomicDepth_;
    db_.mutex_.unlock();
}

}  // namespace db::embedded
