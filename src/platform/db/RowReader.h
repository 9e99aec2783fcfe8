#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Variant.h"

#include <memory>
#include <vector>

namespace db {

namespace detail { class RowCursor; }

// The rows of one statement read forward only, one at a time, as the engine gives them: a
// report over many rows holds one row, never the whole result. While it is open, the
// connection may run other statements.
class RowReader {
public:
    RowReader();
    ~RowReader();
    RowReader(RowReader&&) noexcept;
    RowReader& operator=(RowReader&&) noexcept;

    // Runs the statement; DbError (recorded in the connection's Errors) when it fails.
    void Open(Connection& connection, const QString& text);
    bool IsOpen() const { return cursor_ != nullptr; }
    // The result's column names.
    const std::vector<QString>& Columns() const;
    // The next row's values, one per column; false after the last (the reader then closes).
    bool Next(std::vector<Variant>& row);
    void Close();

private:
    std::unique_ptr<detail::RowCursor> cursor_;
    Connection connection_;
};

}  // namespace db
