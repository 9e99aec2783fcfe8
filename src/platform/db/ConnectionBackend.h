#pragma once

#include "platform/db/Command.h"
#include "platform/db/ResultSet.h"
#include "platform/db/RowWriter.h"

#include <memory>

namespace db::detail {

class ConnectionImpl;

// The rows of one statement, read forward one at a time.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    virtual const std::vector<QString>& Columns() const = 0;
    // The next row's values; false after the last.
    virtual bool Next(std::vector<Variant>& row) = 0;
};

// One open connection to a database engine: the embedded engine or ODBC.
class ConnectionBackend {
public:
    virtual ~ConnectionBackend() = default;

    virtual bool IsEmbedded() const = 0;
    // Ends the connection; a transaction it left open is rolled back.
    virtual void Close() = 0;

    virtual ResultSet Execute(const QString& text, long* recordsAffected) = 0;
    // With `updatable`, a text over one table also gives a writer for its rows (left null
    // when the text is not of that form).
    virtual ResultSet Query(const QString& text, bool updatable,
                            std::unique_ptr<RowWriter>* writer) = 0;
    // Runs one statement and reads its rows forward, one at a time, as they come from the
    // engine. The default reads the whole result first (for texts that cannot stream).
    virtual std::unique_ptr<RowCursor> OpenCursor(const QString& text);
    // Calls a procedure with the Command's parameters; output values are written back.
    virtual ResultSet CallProcedure(const QString& name, std::vector<Command::Param>& params) = 0;

    virtual void BeginTrans() = 0;
    // Begins only when the data can be written at once; false with nothing begun otherwise.
    // The default begins as BeginTrans does (a server takes its locks statement by statement).
    virtual bool TryBeginTrans() {
        BeginTrans();
        return true;
    }
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    virtual int TransactionLevel() const = 0;

    virtual void SetCommandTimeout(int seconds) = 0;
    // The database unqualified names resolve in. The embedded engine keeps "billing".
    virtual void SetDefaultDatabase(const QString&) {}
    // The current database as the engine reports it ("" when it does not).
    virtual QString CurrentDatabase() const { return QString(); }
};

}  // namespace db::detail
