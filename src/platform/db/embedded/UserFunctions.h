#pragma once

// The hospital database's own scalar functions (dbo.fn_...) that the program's statements call,
// as the embedded engine answers them.

#include <QString>

#include <optional>
#include <vector>

namespace db::embedded {

class UserFunctions {
public:
    // The SQLite expression of a call of the function `name` (without database and schema,
    // any case) with its arguments already translated. Nothing when the engine has no such
    // function; a DbError naming it when the number of arguments is wrong.
    static std::optional<QString> Expression(const QString& name, const std::vector<QString>& args, int position);
};

}  // namespace db::embedded
