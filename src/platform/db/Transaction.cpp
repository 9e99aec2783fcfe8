/*
 * Ties a connection's transaction to a scope: open_ records whether an end is still owed, and
 * Commit, Rollback and the destructor all act on it.
 */
#include "platform/db/Transaction.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/ErrorCodes.h"

namespace db {

Transaction::Transaction(Connection& connection) : connection_(connection) {
    connection_.BeginTrans();
    open_ = true;
}

Transaction::Transaction(Connection& connection, IfFree) : connection_(connection) {
    open_ = connection_.TryBeginTrans();
}

Transaction::~Transaction() {
    if (!open_) return;
    // The failure that ended the scope stays in the connection's error list for the caller.
    const std::vector<ErrorInfo> errors = connection_.Errors();
    // An exception leaving the destructor while another unwinds would end the program, so a failed
    // rollback is dropped.
    try {
        connection_.RollbackTrans();
    } catch (const std::exception&) {
    }
    connection_.impl()->errors = errors;
}

void Transaction::Commit() {
    if (!open_) {
        const DbError error(errc::kNoTransaction, QString::fromLatin1(errc::kSourceConnection),
                            QStringLiteral("No transaction is active: this transaction has ended."));
        connection_.impl()->RecordFailure(error.Info());
        throw error;
    }
    connection_.CommitTrans();
    open_ = false;
}

void Transaction::Rollback() {
    if (!open_) return;
    // Cleared before the call, so that the destructor does not repeat a rollback that failed.
    open_ = false;
    connection_.RollbackTrans();
}

}  // namespace db
