#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <memory>
#include <vector>

namespace db {

namespace detail { class ConnectionImpl; }

// A connection to the hospital's databases. "Driver=embedded;Data Source=<folder>" opens the
// embedded engine on that folder; any other string goes to ODBC as it stands.
// Copies refer to the same open connection, as object references do.
class Connection {
public:
    enum StateValue { StateClosed = 0, StateOpen = 1 };

    Connection();
    ~Connection();
    Connection(const Connection&);
    Connection& operator=(const Connection&);

    void Open(const QString& connectionString);
    void Close();
    int State() const;  // StateClosed or StateOpen
    bool IsOpen() const { return State() == StateOpen; }
    bool IsEmbedded() const;

    QString ConnectionString() const;
    // The database unqualified names resolve in ("billing" unless set). Over ODBC it is made
    // the connection's current database when the connection opens (unless the connection
    // string names its own and none was set) and at once when set on an open connection;
    // the embedded engine resolves them in "billing".
    QString DefaultDatabase() const;
    void SetDefaultDatabase(const QString& database);
    // Seconds a statement may run before it is cancelled and fails with a DbError (default
    // 30; 0: no limit). On the embedded engine: how long a statement waits for another
    // program's write lock.
    int CommandTimeout() const;
    void SetCommandTimeout(int seconds);
    int ConnectionTimeout() const;
    void SetConnectionTimeout(int seconds);

    // Runs one statement or procedure call. A statement that returns rows gives them; any
    // other gives a closed recordset. recordsAffected, when given, receives the count of rows
    // changed. Raises DbError on failure and records it in Errors().
    Recordset Execute(const QString& text, long* recordsAffected = nullptr);

    // Transactions nest: an inner BeginTrans starts a savepoint.
    void BeginTrans();
    // Begins a transaction only when the data can be written at once, without waiting: false,
    // nothing begun, while another program on the data folder is saving or another connection
    // of this program holds a transaction. Over ODBC it begins as BeginTrans does.
    bool TryBeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int TransactionLevel() const;

    // The failures of the last call (empty after a call that succeeded).
    const std::vector<ErrorInfo>& Errors() const;
    void ClearErrors();

    // For the data layer itself.
    const std::shared_ptr<detail::ConnectionImpl>& impl() const { return impl_; }

private:
    std::shared_ptr<detail::ConnectionImpl> impl_;
};

// "Driver=embedded;Data Source=<folder>"; a folder holding ";", "{" or "}" is written as
// "{...}" with "}}" for "}".
QString EmbeddedConnectionString(const QString& folder);

}  // namespace db
