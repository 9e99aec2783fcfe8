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

    StatementWatchdog watchdog_;

    QString name_;
    bool open_ = false;
    bool sqlServer_ = false;
    int level_ = 0;
    int commandTimeout_ = 30;
};

}  // namespace db::odbc
