#pragma once

#include "platform/db/ResultSet.h"
#include "platform/db/Command.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <vector>

class QSqlQuery;

namespace db::odbc {

// One ODBC connection through Qt SQL's ODBC driver: statements go to the server as written.
// Shared by the connection and the updatable recordsets opened on it.
class OdbcSession {
public:
    // Opens the connection string as it stands. DbError when the driver refuses it.
    OdbcSession(const QString& connectionString, int connectionTimeout, int commandTimeout);
    ~OdbcSession();
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;

    bool IsOpen() const { return open_; }
    void Close();

    detail::ResultSet Execute(const QString& text, const std::vector<Variant>& params,
                              long* recordsAffected);
    detail::ResultSet CallProcedure(const QString& name, std::vector<Command::Param>& params);

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int TransactionLevel() const { return level_; }
    void SetCommandTimeout(int seconds) { commandTimeout_ = seconds; }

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

    QString name_;
    bool open_ = false;
    bool sqlServer_ = false;
    int level_ = 0;
    int commandTimeout_ = 30;
};

}  // namespace db::odbc
