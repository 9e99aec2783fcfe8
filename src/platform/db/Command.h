#pragma once

#include "platform/db/Connection.h"

#include <vector>

namespace db {

enum class ParameterDirection { Input, Output, InputOutput, ReturnValue };

// A stored-procedure call with named input and output parameters:
//   Command cmd(Db);
//   cmd.SetCommandText("billing..spCash_PrincipalORSummary");
//   cmd.AddParameter("@PrincipalOR", ParameterDirection::Input, Variant::Type::Text, "OR000123");
//   cmd.AddParameter("@Total", ParameterDirection::Output, Variant::Type::Double);
//   cmd.Execute();
//   double total = cmd.Parameter("@Total").toNumber();
// Parameter names are compared without regard to case, with or without the leading "@".
class Command {
public:
    Command() = default;
    explicit Command(const Connection& connection) : connection_(connection) {}

    void SetActiveConnection(const Connection& connection) { connection_ = connection; }
    const Connection& ActiveConnection() const { return connection_; }
    void SetCommandText(const QString& procedureName) { text_ = procedureName; }
    const QString& CommandText() const { return text_; }

    void AddParameter(const QString& name, ParameterDirection direction, Variant::Type type,
                      const Variant& value = Variant());
    void SetParameter(const QString& name, const Variant& value);
    Variant Parameter(const QString& name) const;  // DbError when there is no such parameter

    // Calls the procedure; output parameters are read back afterwards. A result set the
    // procedure returns is the recordset.
    Recordset Execute();

    struct Param {
        QString name;
        ParameterDirection direction;
        Variant::Type type;
        Variant value;
    };
    const std::vector<Param>& Parameters() const { return params_; }
    std::vector<Param>& Parameters() { return params_; }

private:
    Connection connection_;
    QString text_;
    std::vector<Param> params_;
};

}  // namespace db
