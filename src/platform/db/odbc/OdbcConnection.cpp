/*
 * Puts the connection backend interface in front of one shared OdbcSession, which does the ODBC
 * work. Session() is the gate for calls that need a live link: after Close() they throw
 * kObjectClosed, while TransactionLevel and CurrentDatabase answer 0 and an empty text. Query adds
 * a row writer when the text parses as a select from a single table. OpenCursor hands on the
 * shared pointer itself, so a cursor can hold the session beside this object.
 */
#include "platform/db/odbc/OdbcConnection.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/SingleTableSelect.h"
#include "platform/db/odbc/OdbcRowWriter.h"
#include "platform/db/odbc/OdbcSession.h"

namespace db::odbc {

std::unique_ptr<detail::ConnectionBackend> OpenOdbcConnection(const QString& connectionString,
                                                              int connectionTimeout,
                                                              int commandTimeout,
                                                              const QString& defaultDatabase) {
    auto session = std::make_shared<OdbcSession>(connectionString, connectionTimeout, commandTimeout,
                                                 defaultDatabase);
    return std::make_unique<OdbcConnection>(std::move(session));
}

OdbcConnection::OdbcConnection(std::shared_ptr<OdbcSession> session) : session_(std::move(session)) {}

OdbcConnection::~OdbcConnection() { Close(); }

// The session is closed outright, because a cursor may still share it and dropping this pointer
// alone would leave the link open. A second call finds the pointer empty and does nothing, so the
// destructor may follow an explicit Close.
void OdbcConnection::Close() {
    if (!session_) return;
    session_->Close();
    session_.reset();
}

OdbcSession& OdbcConnection::Session() const {
    if (!session_) {
        throw DbError(errc::kObjectClosed, QString::fromLatin1(errc::kSourceConnection),
                      QStringLiteral("Operation is not allowed when the object is closed."));
    }
    return *session_;
}

detail::ResultSet OdbcConnection::Execute(const QString& text, long* recordsAffected) {
    return Session().Execute(text, {}, recordsAffected);
}

detail::ResultSet OdbcConnection::Query(const QString& text, bool updatable,
                                        std::unique_ptr<detail::RowWriter>* writer) {
    detail::ResultSet result = Session().Execute(text, {}, nullptr);
    // From here to the last return, *writer is set only if all conditions hold; otherwise it keeps
    // what the caller put there.
    if (!updatable || !writer || !result.hasColumns) return result;
    auto target = detail::SingleTableSelect::Parse(text);
    if (!target) return result;
    *writer = std::make_unique<OdbcRowWriter>(session_, target->tableText, target->tableParts);
    return result;
}

std::unique_ptr<detail::RowCursor> OdbcConnection::OpenCursor(const QString& text) {
    // Called only for its check: a closed connection throws here, before OpenCursor would
    // dereference an empty pointer.
    Session();
    return OdbcSession::OpenCursor(session_, text);
}

detail::ResultSet OdbcConnection::CallProcedure(const QString& name,
                                                std::vector<Command::Param>& params) {
    return Session().CallProcedure(name, params);
}

void OdbcConnection::BeginTrans() { Session().BeginTrans(); }
void OdbcConnection::CommitTrans() { Session().CommitTrans(); }
void OdbcConnection::RollbackTrans() { Session().RollbackTrans(); }
int OdbcConnection::TransactionLevel() const { return session_ ? session_->TransactionLevel() : 0; }
void OdbcConnection::SetCommandTimeout(int seconds) { Session().SetCommandTimeout(seconds); }
void OdbcConnection::SetDefaultDatabase(const QString& database) { Session().SetCurrentDatabase(database); }
QString OdbcConnection::CurrentDatabase() const { return session_ ? session_->CurrentDatabase() : QString(); }

}  // namespace db::odbc
