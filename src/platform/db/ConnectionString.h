#pragma once

#include <QString>

#include <optional>

namespace db::detail {

// The data folder of an embedded connection string ("Driver=embedded;Data Source=<folder>",
// keys in any case, a value may be enclosed in braces with "}}" for "}"); nothing for any other string.
std::optional<QString> EmbeddedFolder(const QString& connectionString);

// True when an ODBC connection string names its database ("Database=..." or
// "Initial Catalog=...", keys in any case).
bool NamesDatabase(const QString& connectionString);

}  // namespace db::detail
