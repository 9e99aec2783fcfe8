/*
 * Opens a database connection on one of two backends, embedded or ODBC, and forwards statements,
 * transactions and settings to it. The state lives in a shared ConnectionImpl, and having a
 * backend there is what counts as open. Timeouts and the default database can be set before Open,
 * which hands them to the backend it creates. Statements are logged before they run, transaction
 * steps only after they succeed.
 */
#include "platform/db/Connection.h"
#include "platform/db/StatementLog.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/db/odbc/OdbcConnection.h"

namespace db {

using detail::ConnectionImpl;

Connection::Connection() : impl_(std::make_shared<ConnectionImpl>()) {}
Connection::~Connection() = default;
// A copy shares the same impl_, so opening, closing or changing a setting through one copy shows
// in the others.
Connection::Connection(const Connection&) = default;
Connection& Connection::operator=(const Connection&) = default;

void Connection::Open(const QString& connectionString) {
    impl_->Guard(errc::kSourceConnection, [&] {
        if (impl_->backend) {
            throw DbError(errc::kObjectOpen, QString::fromLatin1(errc::kSourceConnection),
                          QStringLiteral("Operation is not allowed when the object is open."));
        }
        // The embedded backend gets only the folder and the command timeout; the connection
        // timeout and default database go to ODBC alone.
        if (auto folder = detail::EmbeddedFolder(connectionString)) {
            impl_->backend = embedded::OpenEmbeddedConnection(*folder, impl_->commandTimeout);
        } else {
            // The default database takes effect unless the string names its own and the
            // caller set none.
            const bool apply = impl_->defaultDatabaseSet || !detail::NamesDatabase(connectionString);
            // After SetDefaultDatabase("billing"), "billing" is passed even if the string names
            // another database. Without that call, a string naming its own gets an empty default
            // here.
            impl_->backend = odbc::OpenOdbcConnection(connectionString, impl_->connectionTimeout,
                                                      impl_->commandTimeout,
                                                      apply ? impl_->defaultDatabase : QString());
        }
        // Reached only when the backend opened, so a failed Open keeps the previous string.
        impl_->connectionString = connectionString;
    });
}

void Connection::Close() {
    if (!impl_->backend) return;
    // The backend is taken out of the shared state first, so every copy reads as closed even if
    // the backend's own Close throws.
    auto backend = std::move(impl_->backend);
    impl_->errors.clear();
    backend->Close();
}

int Connection::State() const { return impl_->backend ? StateOpen : StateClosed; }

bool Connection::IsEmbedded() const { return impl_->backend && impl_->backend->IsEmbedded(); }

QString Connection::ConnectionString() const { return impl_->connectionString; }
QString Connection::DefaultDatabase() const {
    if (impl_->backend) {
        // The backend's current database wins over the stored default, which answers only when
        // closed or when the backend reports none.
        const QString current = impl_->backend->CurrentDatabase();
        if (!current.isEmpty()) return current;
    }
    return impl_->defaultDatabase;
}

void Connection::SetDefaultDatabase(const QString& database) {
    impl_->Guard(errc::kSourceConnection, [&] {
        // The open backend switches first; if that throws, the stored default stays as it was. An
        // empty name is stored but not sent.
        if (impl_->backend && !database.isEmpty()) impl_->backend->SetDefaultDatabase(database);
        impl_->defaultDatabase = database;
        impl_->defaultDatabaseSet = true;
    });
}
int Connection::CommandTimeout() const { return impl_->commandTimeout; }

void Connection::SetCommandTimeout(int seconds) {
    // Negative values become 0, so -5 is kept as 0. An open backend gets the new value at once.
    impl_->commandTimeout = seconds < 0 ? 0 : seconds;
    if (impl_->backend) impl_->backend->SetCommandTimeout(impl_->commandTimeout);
}

int Connection::ConnectionTimeout() const { return impl_->connectionTimeout; }
// Open is what passes this on, so a change made while connected waits for the next ODBC open.
void Connection::SetConnectionTimeout(int seconds) { impl_->connectionTimeout = seconds < 0 ? 0 : seconds; }

Recordset Connection::Execute(const QString& text, long* recordsAffected) {
    return impl_->Guard(errc::kSourceConnection, [&] {
        auto& backend = impl_->Backend(errc::kSourceConnection);
        LogStatement(impl_.get(), text);
        auto result = backend.Execute(text, recordsAffected);
        auto rs = std::make_shared<detail::RecordsetImpl>();
        // A statement that returns no columns gives a Recordset with nothing loaded; its row count
        // can come back through recordsAffected.
        if (result.hasColumns) rs->LoadFresh(std::move(result));
        return Recordset(std::move(rs));
    });
}

void Connection::BeginTrans() {
    impl_->Guard(errc::kSourceConnection,
                 [&] {
                     impl_->Backend(errc::kSourceConnection).BeginTrans();
                     LogTransaction(impl_.get(), StatementLog::Entry::Begin);
                 });
}

bool Connection::TryBeginTrans() {
    bool begun = false;
    impl_->Guard(errc::kSourceConnection,
                 [&] {
                     begun = impl_->Backend(errc::kSourceConnection).TryBeginTrans();
                     // False means this call began no transaction, so no Begin is logged and the
                     // caller has none of its own to commit or roll back.
                     if (begun) LogTransaction(impl_.get(), StatementLog::Entry::Begin);
                 });
    return begun;
}

void Connection::CommitTrans() {
    impl_->Guard(errc::kSourceConnection,
                 [&] {
                     impl_->Backend(errc::kSourceConnection).CommitTrans();
                     // A commit that throws never gets here, so the log shows only commits the
                     // backend completed.
                     LogTransaction(impl_.get(), StatementLog::Entry::Commit);
                 });
}

void Connection::RollbackTrans() {
    impl_->Guard(errc::kSourceConnection,
                 [&] {
                     impl_->Backend(errc::kSourceConnection).RollbackTrans();
                     LogTransaction(impl_.get(), StatementLog::Entry::Rollback);
                 });
}

int Connection::TransactionLevel() const {
    return impl_->backend ? impl_->backend->TransactionLevel() : 0;
}

// The reference is to the shared list, which Close and ClearErrors empty; copy it to keep the
// errors longer.
const std::vector<ErrorInfo>& Connection::Errors() const { return impl_->errors; }
void Connection::ClearErrors() { impl_->errors.clear(); }

QString EmbeddedConnectionString(const QString& folder) {
    QString value = folder;
    if (value.contains(u';') || value.contains(u'{') || value.contains(u'}') || value.startsWith(u' ')
        || value.endsWith(u' ')) {
        // Inner braces are doubled before the outer pair is added, or the closing one would be
        // doubled too: "a}b" becomes "{a}}b}", and "a;b" becomes "{a;b}".
        value.replace(u'}', QStringLiteral("}}"));
        value = u'{' + value + u'}';
    }
    return QStringLiteral("Driver=embedded;Data Source=") + value;
}

}  // namespace db
