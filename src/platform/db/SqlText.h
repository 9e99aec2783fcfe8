#pragma once

#include <QString>

namespace db {

// Every value spliced into a statement text goes through one of these, so that a name like
// O'Brien neither breaks nor alters the statement.

// The value with every apostrophe doubled, without surrounding apostrophes.
QString Escape(const QString& value);
// The value between apostrophes, every inner apostrophe doubled: O'Brien -> 'O''Brien'.
QString Quote(const QString& value);

}  // namespace db
