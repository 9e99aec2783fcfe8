#pragma once

// What a stored procedure of the embedded engine sees. Each procedure is a C++ function
// registered under its qualified name; it receives the call's values by position and runs
// its statements (SQLite's own dialect, schema-qualified: "billing.tbCashORMaster") with
// bound parameters inside the caller's transaction.
//
// A file of procedures (procedures/<database>_<area>.cpp) defines one function
//     void RegisterProcedures_<file name without .cpp>(db::embedded::ProcedureRegistry& r)
// which the build finds and calls; in it:
//     r.Add("billing..spCash_SaveOR_Master", &SaveORMaster);

#include "platform/db/Command.h"
#include "platform/db/Variant.h"
#include "platform/db/embedded/InsertProcedure.h"

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace db::embedded {

// Rows of one statement run inside a procedure, held in memory.
struct Rows {
    QStringList columns;
    std::vector<std::vector<Variant>> rows;

    bool empty() const { return rows.empty(); }
    std::size_t size() const { return rows.size(); }
    // Value of a column of a row by name, case-insensitive; DbError when the column is missing.
    const Variant& at(std::size_t row, const QString& column) const;
};

class ProcedureContext {
public:
    virtual ~ProcedureContext() = default;

    // The qualified name the procedure was called by, as registered.
    virtual const QString& Name() const = 0;

    // The call's values by position (0-based). A value the call left out reads as null.
    virtual int ArgCount() const = 0;
    virtual const Variant& Arg(int index) const = 0;
    QString Text(int index) const { return Arg(index).toText(); }
    double Number(int index) const { return Arg(index).toNumber(); }

    // Runs a statement with "?" parameters; returns the number of rows changed.
    virtual long Exec(const QString& sql, const std::vector<Variant>& params = {}) = 0;
    // Runs a statement as the call's last one, once the procedure has returned without
    // failing (its values are made now, so a value that does not convert still fails the call
    // before anything is written). A call whose one write this is needs no savepoint of its
    // own: one statement is all or nothing by itself. Nothing runs after it in the call: a
    // later Exec, Query or ExecLast fails the call.
    virtual void ExecLast(const QString& sql, std::vector<Variant> params) = 0;
    // Runs a query with "?" parameters and returns its rows.
    virtual Rows Query(const QString& sql, const std::vector<Variant>& params = {}) = 0;
    virtual qint64 LastInsertRowId() const = 0;

    // The call's result set: the recordset the caller receives.
    virtual void SetResult(Rows rows) = 0;
    // Output parameters, by name, for calls made through Command.
    virtual void SetOutput(const QString& name, const Variant& value) = 0;
    // Input parameters of a Command call by name ("" / null when not given).
    virtual Variant Input(const QString& name) const = 0;

    // The server's clock and the caller's machine name, as getdate() and host_name() give.
    virtual QDateTime Now() const = 0;
    virtual QString HostName() const = 0;

    // Stops the procedure with a database error (number, description); the caller's
    // transaction sees the failure like any statement error.
    [[noreturn]] virtual void Fail(long number, const QString& description) = 0;
};

using ProcedureFn = std::function<void(ProcedureContext&)>;

class ProcedureRegistry {
public:
    // name: "database..procedure" (any case). A call may also name it "database.dbo.procedure",
    // or without the database when it is the connection's default.
    virtual void Add(const QString& qualifiedName, ProcedureFn fn) = 0;
    // A procedure that inserts one row from its values (InsertProcedure.h).
    virtual void AddInsert(const QString& qualifiedName, InsertProcedure insert);
    virtual ~ProcedureRegistry() = default;
};

}  // namespace db::embedded
