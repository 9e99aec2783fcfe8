/*
 * Reads a statement's rows forward, one at a time, through a cursor opened by the connection's
 * backend. Open lets go of any earlier cursor, keeps the connection and logs the text before
 * opening; opening and reading both run inside the connection's Guard.
 * ConnectionBackend::OpenCursor here executes the statement whole and hands out the kept rows.
 */
#include "platform/db/RowReader.h"

#include "platform/db/ConnectionBackend.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/StatementLog.h"

namespace db {

namespace detail {

namespace {

// A result read whole, handed out row by row.
class ResultCursor final : public RowCursor {
public:
    explicit ResultCursor(ResultSet result) : result_(std::move(result)) {}
    const std::vector<QString>& Columns() const override { return result_.columns; }
    bool Next(std::vector<Variant>& row) override {
        if (next_ >= result_.rows.size()) return false;
        row = result_.rows.Row(next_++);
        return true;
    }

private:
    ResultSet result_;
    std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<RowCursor> ConnectionBackend::OpenCursor(const QString& text) {
    return std::make_unique<ResultCursor>(Execute(text, nullptr));
}

}  // namespace detail

// Defined here because the header only declares RowCursor, and unique_ptr needs the full type to
// delete one.
RowReader::RowReader() = default;
RowReader::~RowReader() = default;
RowReader::RowReader(RowReader&&) noexcept = default;
RowReader& RowReader::operator=(RowReader&&) noexcept = default;

void RowReader::Open(Connection& connection, const QString& text) {
    Close();
    connection_ = connection;
    auto& impl = *connection_.impl();
    LogStatement(&impl, text);
    // If opening throws, cursor_ is still null from Close(), so IsOpen() is false.
    cursor_ = impl.Guard(errc::kSourceRecordset, [&] { return impl.Backend(errc::kSourceRecordset).OpenCursor(text); });
}

const std::vector<QString>& RowReader::Columns() const {
    static const std::vector<QString> none;
    return cursor_ ? cursor_->Columns() : none;
}

bool RowReader::Next(std::vector<Variant>& row) {
    if (!cursor_) return false;
    auto& impl = *connection_.impl();
    const bool more = impl.Guard(errc::kSourceRecordset, [&] { return cursor_->Next(row); });
    // Letting the cursor go makes later calls return false and Columns() give the empty list.
    if (!more) cursor_.reset();
    return more;
}

void RowReader::Close() { cursor_.reset(); }

}  // namespace db
