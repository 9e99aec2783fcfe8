#pragma once

#include "platform/db/embedded/EmbeddedDatabase.h"
#include "platform/db/embedded/Procedure.h"

#include <optional>

namespace db::embedded {

// What one procedure call sees: its values, the engine to run statements on, and the result
// set and output parameters it leaves for the caller.
class ProcedureCallContext final : public ProcedureContext {
public:
    ProcedureCallContext(EmbeddedDatabase& db, QString name, std::vector<Variant> args,
                         std::vector<QString> argNames);

    const QString& Name() const override { return name_; }
    int ArgCount() const override { return int(args_.size()); }
    const Variant& Arg(int index) const override;
    long Exec(const QString& sql, const std::vector<Variant>& params) override;
    void ExecLast(const QString& sql, std::vector<Variant> params) override;
    Rows Query(const QString& sql, const std::vector<Variant>& params) override;
    qint64 LastInsertRowId() const override;
    void SetResult(Rows rows) override;
    void SetOutput(const QString& name, const Variant& value) override;
    Variant Input(const QString& name) const override;
    QDateTime Now() const override;
    QString HostName() const override;
    [[noreturn]] void Fail(long number, const QString& description) override;

    // The call is all or nothing. Called by a transaction's holder (a save), its writes go
    // under a savepoint opened at its first write, so a call that only reads, or fails before
    // writing, costs none. A call of its own is a transaction of its own begun at its first
    // write: a call that only reads takes no write lock and writes nothing; one that writes
    // after reading is run again from its start with the writers' lock taken first
    // (EmbeddedDatabase::WriteAfterReads; writeFirst). Commit() runs the call's last statement
    // (ExecLast), then keeps the writes; a context destroyed without it takes them back. A
    // last statement that is the call's only write runs without a savepoint.
    void Begin(bool writeFirst = false);
    void Commit();

    // The call's values as given (for running the call again).
    const std::vector<Variant>& Args() const { return args_; }
    const std::vector<QString>& ArgNames() const { return argNames_; }

    const std::optional<Rows>& Result() const { return result_; }
    std::optional<Rows>& Result() { return result_; }
    // The output value set under a name (with or without "@", any case).
    std::optional<Variant> Output(const QString& name) const;

private:
    void RefuseAfterLast() const;

    EmbeddedDatabase& db_;
    QString name_;
    std::vector<Variant> args_;
    std::vector<QString> argNames_;
    std::optional<Rows> result_;
    std::vector<std::pair<QString, Variant>> outputs_;
    mutable QDateTime now_;  // the server's time, read once per call
    bool lazy_ = false;      // the savepoint waits for the first write
    bool hasLast_ = false;   // ExecLast was called: lastSql_ runs at Commit()
    QString lastSql_;
    std::vector<Variant> lastParams_;
    std::optional<EmbeddedDatabase::AtomicScope> atomic_;
};

}  // namespace db::embedded
