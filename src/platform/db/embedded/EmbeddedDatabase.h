#pragma once

#include "platform/db/ConnectionBackend.h"
#include "platform/db/ResultSet.h"
#include "platform/db/embedded/SqliteHandles.h"
#include "platform/db/embedded/SqliteValues.h"
#include "platform/db/embedded/StatementCache.h"
#include "platform/db/embedded/Translator.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db::embedded {

// The one SQLite handle of a data folder within this process: the folder's commit file as its
// main database (it holds no table) with the seven database files attached under their names
// ("billing" first, so names without a database resolve there), each with a rollback journal.
// A transaction that writes to several files commits in all of them or in none, also after a
// kill or a power loss. Every Connection on the folder shares it.
//
// Locks. A statement that only reads takes the shared lock of each file it reads for as long
// as it runs, and writes nothing. A write takes the write lock of the file it writes when it
// first writes there, so a commit journals, syncs and locks only the files written (one file:
// no commit record across files). Programs that write to one folder go one at a time through
// the folder's writers' lock (an advisory lock on the folder itself, no file of its own):
// a transaction takes it when it begins, a call or a group of statements of its own when it
// first writes, a lone statement for its run. A reader never takes it, so it never holds up a
// save, and a writer holding it never finds another writer's lock on a file it reads.
//
// Transactions on the shared handle: one connection at a time holds the transaction (its
// outermost level a deferred BEGIN under the writers' lock, its nested levels savepoints).
// Another connection's BeginTrans while it is open is refused: nested inside it, that
// connection's commit would not reach the disk and the holder's rollback would take its work
// along. A statement of a connection without a transaction of its own runs inside the open one
// (it is kept or rolled back with it). When the engine rolls the transaction back itself (a
// full disk, an I/O error), the holder's further statements are refused until its
// RollbackTrans, which is then quiet.
//
// The end of a commit. A commit returns once it is durable: for a commit across files, once the
// removal of its commit record is synced with the folder (the file system it is opened through
// syncs again a folder whose sync failed, and empties no journal of the folder until one
// succeeds; see OrderedFileSystem.h); for a commit of one file, once the emptying of its
// journal is synced (a failed sync made again the same way). While the end of the last commit
// is not durable (its syncs failed), every statement outside a transaction and every begin
// first makes it durable: a statement that cannot fails as not known (errc::kOutcomeUnknown,
// nothing run), so that no read-back reports on file what a power loss would take back; a
// begin that cannot fails with nothing begun. A COMMIT that fails after the engine ended the
// transaction has what it left finished as at a program's start where the disk lets it, then
// its outcome read from the files' rollback journals, its commit record and the files' change
// counters, and reports what is on file: done (returns), not done (the engine's error), or,
// when that cannot be read or its end (the record's removal, the journal's emptying) cannot be
// made durable, not known (errc::kOutcomeUnknown).
// Nothing further begins from a commit whose end is not vouched for: after a commit across
// files each journal it wrote must be empty (a size read), and after one that failed every
// journal of the folder; one that is not is finished as at a program's start, and while it
// cannot be, a transaction is refused (DbError, nothing begun). After a failed commit the
// handle's pages are read again from the files.
class EmbeddedDatabase {
public:
    // The shared handle of a folder, opened on first use. DbError when the folder or one of
    // its database files is missing or cannot be opened.
    static std::shared_ptr<EmbeddedDatabase> Open(const QString& folder);
    ~EmbeddedDatabase();
    EmbeddedDatabase(const EmbeddedDatabase&) = delete;
    EmbeddedDatabase& operator=(const EmbeddedDatabase&) = delete;

    sqlite3* Handle() const { return db_.get(); }
    const QString& Folder() const { return folder_; }
    std::recursive_mutex& Mutex() { return mutex_; }
    // Shared by the folders of one schema opened in the process (see Attach).
    Translator& SqlTranslator() { return *translator_; }

    // Runs one statement of SQLite's dialect with "?" parameters. A statement with result
    // columns gives its rows; `changes` receives the rows changed by any other.
    detail::ResultSet Run(const QString& sql, const std::vector<Variant>& params, long* changes = nullptr);
    // The same with values made ready to bind (a look-up's, bound straight from its text).
    detail::ResultSet RunBound(const QString& sql, const BoundValues& values, long* changes = nullptr);
    // Runs one statement without result columns (an insert), its `count` values bound onto it
    // by bind(stmt, context), which gives false to run nothing. For a caller holding Mutex().
    // False when nothing ran (bind gave up, or the text does not prepare, has result columns
    // or takes another count of values: the caller then runs it the long way, which names any
    // fault); DbError when the statement fails, as Run.
    using BindFn = bool (*)(sqlite3_stmt* stmt, void* context);
    bool RunBinding(const QString& sql, int count, BindFn bind, void* context);
    // Runs one statement with result columns and reads its rows one at a time (the cursor
    // keeps the database open).
    static std::unique_ptr<detail::RowCursor> OpenCursor(const std::shared_ptr<EmbeddedDatabase>& db,
                                                         const QString& sql, const std::vector<Variant>& params);

    // Transactions of the connections (owner: the connection).
    // Begins a transaction (a savepoint inside the owner's own). Without `wait`, begins nothing and
    // gives false while another program holds the writers' lock or another connection of this
    // process a transaction; with it, waits for the lock and raises DbError on a conflict.
    bool Begin(const void* owner, bool wait = true);
    void Commit(const void* owner);
    void Rollback(const void* owner);
    // Rolls back every transaction the owner still has open (a connection closing).
    void RollbackAll(const void* owner);
    int Level(const void* owner) const;
    // DbError when the owner's transaction was rolled back by the engine and the owner has
    // not rolled it back yet: no statement of it may run outside the transaction it began.
    void CheckUsable(const void* owner) const;

    // What the engine did so far: texts translated, texts that shared an earlier translation,
    // statements prepared, procedure calls whose values were bound straight from their text.
    struct Counts {
        std::size_t translated = 0;
        std::size_t sharedTranslations = 0;
        std::size_t prepared = 0;
        std::size_t boundCalls = 0;
    };
    Counts WorkCounts();
    void CountBoundCall() { ++boundCalls_; }

    // How long a statement waits for another process's write lock.
    void SetBusyTimeout(int seconds);

    // True while a transaction is open on the handle (a connection's, or an all-or-nothing
    // group's own).
    bool InTransaction() const;
    // The same for a caller holding Mutex().
    bool InTransactionHeld() const;
    // True when CheckUsable would refuse the owner's statements (the caller holds Mutex()).
    bool RefusedHeld(const void* owner) const { return aborted_ && owner_ == owner; }

    // Thrown (never a std::exception, so nothing on the way turns it into an error) when a
    // group of statements of its own writes after it has read without the writers' lock: what
    // it read may be stale by the time it has the lock. Its caller runs the whole group again
    // with the lock taken first (AtomicScope with writeFirst). Nothing has been written then.
    struct WriteAfterReads {};

    // Makes a group of statements all-or-nothing: inside a transaction a savepoint, outside
    // one a transaction of its own begun at its first write (its reads before that run each on
    // its own, taking no write lock: a group that only reads writes nothing). A first write
    // after reads throws WriteAfterReads; writeFirst takes the writers' lock and begins at
    // once. Rolled back unless Commit() is called.
    class AtomicScope {
    public:
        explicit AtomicScope(EmbeddedDatabase& db, bool writeFirst = false);
        ~AtomicScope();
        void Commit();
        AtomicScope(const AtomicScope&) = delete;
        AtomicScope& operator=(const AtomicScope&) = delete;

    private:
        EmbeddedDatabase& db_;
        int depth_ = -1;  // the savepoint's depth; -1 for a transaction of its own
        bool own_ = false;
        bool done_ = false;
    };

    // What this process holds of the folder's locks (for tests): the writers' lock.
    bool HoldsWritersLock() const;

private:
    friend class EmbeddedCursor;
    explicit EmbeddedDatabase(QString folder);
    void Attach();
    void Control(const QString& sql);
    void AfterFailure();
    // A step's failure: the statement reset, the transaction state brought in line, the
    // engine's error raised.
    [[noreturn]] void StepFailed(sqlite3_stmt* stmt, int rc);
    QString SavepointName(int level) const;
    [[noreturn]] void ThrowAborted(const QString& action) const;
    // The savepoint statements of the all-or-nothing groups at one depth, prepared once and
    // stepped directly: every procedure call that writes inside a transaction runs two.
    enum class AtomicStep { Savepoint, Release, RollbackTo };
    void Step(int depth, AtomicStep step);
    class WriteGuard;
    // The writers' lock of the folder (see the class comment).
    bool TryWritersLock();
    void WaitWritersLock();
    void ReleaseWritersLock();
    // Before a statement that writes: the writers' lock and the transaction it needs. True
    // when the lock is taken for this statement alone (released after its run).
    bool BeforeWrite();
    // A group of its own, not begun yet, writes: the lock, then BEGIN (or WriteAfterReads).
    void BeginOwnWrite();
    // After a statement that wrote inside a transaction: the change counter of each file that
    // it brought into the transaction's writes, as it stands on disk before the commit.
    void NoteWrittenFiles();
    // The end of a transaction that may have written: the lock given back, the counters gone.
    void EndOfWrite();
    // The outermost COMMIT, its outcome read back from the files when it fails after the
    // engine ended the transaction. Returns normally when the transaction is on file.
    void CommitOutermost();
    // After a failed COMMIT that ended the transaction, what it left: on file, not on file
    // (undone, or to be undone by the next reader), or not known (the files cannot be read,
    // or they tell apart). Read without a write. Per written file: Nothing when it does not tell
    // (unchanged and its counter where it was).
    enum class Outcome { OnFile, NotOnFile, Unknown, Nothing };
    struct Written;
    Outcome CommitOutcome();
    Outcome FileOutcome(const Written& w);
    // The end of the last commit, vouched for before anything more is begun: after a commit
    // across files, or a failed COMMIT, each journal of the folder must be empty (a size read,
    // no sync). One that is not is finished as a program started afresh finishes it (a handle
    // of its own reads the file: the engine undoes it, or empties it after a commit whose
    // record is gone), and read again. Called holding the writers' lock before anything is
    // written; DbError (nothing begun) while a journal cannot be finished.
    void VouchForLastCommit();
    // True when every rollback journal of the written files (mask over DatabaseNames()) is
    // missing or empty; false also when one cannot be read.
    bool JournalsEmpty(unsigned mask);
    // A fresh handle on the folder reads each file of the mask: its journal is finished as at a
    // program's start.
    void FinishJournalsAsAtStart(unsigned mask);
    // The files the open transaction writes (a mask over DatabaseNames()).
    unsigned WritingMask() const;
    static int BusyWait(void* self, int count);
    // The end of the last commit made durable where it is not yet (see the class comment):
    // true when it is (or was). A commit of one file ends with the sync of its emptied journal,
    // one across files with the sync of the folder after its record's removal.
    bool CommitEndDurable();
    // Before a transaction (or a group of its own) begins: the end of the last commit made
    // durable (DbError, nothing begun, while it cannot be), then vouched for.
    void VouchBeforeBegin();
    // Before a statement runs outside a transaction: the same, its failure an outcome not
    // known (errc::kOutcomeUnknown), the statement not run.
    void VouchBeforeStatement();
    // The journals of the files of the mask: their emptying is no commit point (a commit
    // across files).
    void ForgetEmptyings(unsigned mask);
    // Runs one statement, its values bound by bind(stmt) (given: how many); with `vouch` the
    // end of the last commit is vouched for first (VouchBeforeStatement).
    template <typename Bind>
    detail::ResultSet RunWith(const QString& sql, std::size_t given, const Bind& bind, long* changes, bool vouch = true);

    QString folder_;
    SqliteDb db_;
    mutable std::recursive_mutex mutex_;
    std::unique_ptr<StatementCache> cache_;
    std::shared_ptr<Translator> translator_;

    const void* owner_ = nullptr;  // the connection holding the transaction
    int depth_ = 0;                // its levels (1: BEGIN, more: savepoints)
    bool aborted_ = false;         // rolled back by the engine, not yet by its owner
    QString abortCause_;
    bool registered_ = false;
    std::size_t boundCalls_ = 0;
    int atomicDepth_ = 0;
    // A group of statements of its own (AtomicScope outside a transaction): not yet begun
    // (its reads so far counted), begun at its first write, or none.
    enum class Own { None, Pending, Begun };
    Own own_ = Own::None;
    int ownReads_ = 0;
    int gateFd_ = -1;         // the folder, opened for its advisory writers' lock
    bool gateHeld_ = false;
    int busyMs_ = 30000;
    std::int64_t busySince_ = 0;
    // Per database file written in the open transaction: its change counter before the commit.
    struct Written {
        int index;  // in DatabaseNames()
        quint32 counter;
        bool changed;  // noted by a statement that changed rows
    };
    std::vector<Written> written_;
    unsigned notedMask_ = 0;
    bool outcomeFileNoted_ = false;  // a file noted by a statement that changed rows
    // Files of the last commit whose journals are still to be found empty before anything is
    // begun (a mask over DatabaseNames()); all of them after a failed COMMIT.
    unsigned unvouched_ = 0;
    int commitFiles_ = 0;  // files written by the commit under way
    std::vector<std::array<SqliteStatement, 3>> atomicStatements_;  // by depth
};

}  // namespace db::embedded
