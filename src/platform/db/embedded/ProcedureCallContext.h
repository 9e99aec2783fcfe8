#pragma once

#include "platform/db/embedded/Procedure.h"

#include <optional>

namespace db::embedded {

class EmbeddedDatabase;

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
    Rows Query(const QString& sql, const std::vector<Variant>& params) override;
    qint64 LastInsertRowId() const override;
    void SetResult(Rows rows) override;
    void SetOutput(const QString& name, const Variant& value) override;
    Variant Input(const QString& name) const override;
    QDateTime Now() const override;
    QString HostName() const override;
    [[noreturn]] void Fail(long number, const QString& description) override;

    const std::optional<Rows>& Result() const { return result_; }
    std::optional<Rows>& Result() { return result_; }
    // The output value set under a name (with or without "@", any case).
    std::optional<Variant> Output(const QString& name) const;

private:
    EmbeddedDatabase& db_;
    QString name_;
    std::vector<Variant> args_;
    std::vector<QString> argNames_;
    std::optional<Rows> result_;
    std::vector<std::pair<QString, Variant>> outputs_;
};

}  // namespace db::embedded
