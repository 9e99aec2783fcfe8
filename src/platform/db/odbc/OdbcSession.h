#pragma once

#include "platform/db/ConnectionBackend.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Command.h"
#include "platform/db/odbc/StatementWatchdog.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QSqlQuery;

namespace db::odbc {

// One ODBC connection through Qt SQL's ODBC driver: statements go to the server as written.
// Shared by the connection and the updatable recordsets opened on it.
class OdbcSession {
public:
    // Opens the connection string as it stands; with a default database, makes it the
    // connection's current database (the catalog unqualified names resolve in). DbError when
    // the driver refuses either.
    OdbcSession(const QString& connectionString, int connectionTimeout, int commandTimeout,
                const QString& defaultDatabase = QString());
    ~OdbcSession();
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;

    bool IsOpen() const { return open_; }
    void Close();

    detail::ResultSet Execute(const QString& text, const std::vector<Variant>& params,
                              long* recordsAffected);
    detail::ResultSet CallProcedure(const QString& name, std::vector<Command::Param>& params);
    // Runs a statement and reads its rows forward, one at a time (the cursor keeps the session).
    static std::unique_ptr<detail::RowCursor> OpenCursor(const std::shared_ptr<OdbcSession>& session,
                                                         const QString& text);

    void BeginTrans();
    // Commits; the outermost commit's failure is a DbError of one of two kinds. Where the
    // driver says the transaction certainly did not commit (it was rolled back, or the
    // connection was gone before the COMMIT was sent), a plain one: the caller rolls back.
    // Where the server may have committed (the connection lost during the COMMIT, or any
    // other failure of it), errc::kOutcomeUnknown: the transaction has ended either way, and
    // what the save wrote is to be read back once the connection returns.
    void CommitTrans();
    void RollbackTrans();
    int TransactionLevel() const { return level_; }
    // Every statement and call is cancelled, and fails with a DbError, once it has run this
    // long (0: no limit). The driver is also given it as the statement's own timeout.
    void SetCommandTimeout(int seconds) { commandTimeout_ = seconds; }
    int CommandTimeout() const { return commandTimeout_; }
    // Makes the database the connection's current one.
    void SetCurrentDatabase(const QString& database);
    // The connection's current database as the driver reports it ("" when it does not).
    QString CurrentDatabase() const;

    // Quotes a column name for the server.
    QString QuoteName(const QString& name) const;
    // The key columns of a table ("billing..tbX"), as the driver reports them; empty if none.
    QStringList PrimaryKey(const QString& table) const;

    // The tests' seam at the next outermost commit of any session (taken by that commit):
    // BeforeCommit, the connection is found lost before the COMMIT is sent (the server rolls
    // the transaction back); AfterCommit, the COMMIT reaches the driver and the server, and
    // then the connection is lost before its answer is read. Either way the connection stays
    // lost until it is opened again.
    enum class CommitLoss { None, BeforeCommit, AfterCommit };
    static void SetCommitLossForTests(CommitLoss loss);

    static QVariant ToQVariant(const Variant& value, Variant::Type type = Variant::Type::Text);
    static Variant FromQVariant(const QVariant& value);

private:
    QSqlDatabase Database() const;
    [[noreturn]] void Fail(const class QSqlError& error, const QString& fallback) const;
    void ExecControl(const QString& sql);
    QString SavepointName() const;
    void ReadRows(QSqlQuery& query, detail::ResultSet& result);
    // Runs a prepared query under the command timeout; false when the driver reports failure.
    bool ExecuteTimed(QSqlQuery& query);
    void* ConnectionHandle() const;
    // The connection as lost: closed under the session, every later call failing.
    void LoseConnection();

    StatementWatchdog watchdog_;

    QString name_;
    bool open_ = false;
    bool sqlServer_ = false;
    int level_ = 0;
    int commandTimeout_ = 30;
};

}  // namespace db::odbc
