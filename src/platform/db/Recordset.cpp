/*
 * Walks a statement's rows held in memory and, when the lock type asks for it, writes changes back
 * through a RowWriter. Open runs the text under the connection's Guard and loads the result; the
 * position is an index plus a before-first flag. SetField or AddNew starts an edit in a side
 * buffer, which field reads then use, and Update passes it to the writer before changing the rows
 * held here. Moving the position writes a pending edit first, so unwanted changes need
 * CancelUpdate before the move.
 */
#include "platform/db/Recordset.h"
#include "platform/db/StatementLog.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/RecordsetImpl.h"

namespace db {

using detail::RecordsetImpl;

namespace {

[[noreturn]] void Fail(long number, const QString& description) {
    throw DbError(number, QString::fromLatin1(errc::kSourceRecordset), description);
}

[[noreturn]] void FailClosed() {
    Fail(errc::kObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

[[noreturn]] void FailNoCurrent() {
    Fail(errc::kNoCurrentRecord,
         QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                        "Requested operation requires a current record."));
}

[[noreturn]] void FailMissingColumn(const QString& name) {
    Fail(errc::kItemNotFound,
         QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                        "name or ordinal: %1.").arg(name));
}

[[noreturn]] void FailNotUpdatable() {
    Fail(errc::kNotUpdatable,
         QStringLiteral("Current Recordset does not support updating. This may be a limitation "
                        "of the provider, or of the selected locktype."));
}

// Gives a const reference even to the methods that change the recordset; they cast it away, which
// is sound because impl_ points to a non-const object.
const RecordsetImpl& OpenImpl(const std::shared_ptr<RecordsetImpl>& impl) {
    if (!impl->open) FailClosed();
    return *impl;
}

// False before the first row, past the last one and for an empty result.
bool AtRow(const RecordsetImpl& r) { return !r.beforeFirst && r.pos < r.rows.size(); }

}  // namespace

Recordset::Recordset() : impl_(std::make_shared<RecordsetImpl>()) {}
Recordset::~Recordset() = default;
Recordset::Recordset(const Recordset&) = default;
Recordset& Recordset::operator=(const Recordset&) = default;
// A null argument is replaced by a fresh object, so the other methods can use impl_ without a null
// check.
Recordset::Recordset(std::shared_ptr<RecordsetImpl> impl) : impl_(std::move(impl)) {
    if (!impl_) impl_ = std::make_shared<RecordsetImpl>();
}

void Recordset::Open(const QString& text, const Connection& connection, CursorType cursor,
                     LockType lock) {
    // Done before the connection is checked, so a failed Open does not leave the previous result
    // in place.
    impl_->Reset();
    const auto& conn = connection.impl();
    // Checked outside Guard, because without a ConnectionImpl there is no error list to record the
    // failure in.
    if (!conn) {
        Fail(errc::kConnectionInvalid,
             QStringLiteral("The connection cannot be used to perform this operation. It is "
                            "either closed or invalid in this context."));
    }
    const bool updatable = lock != LockType::ReadOnly;
    conn->Guard(errc::kSourceRecordset, [&] {
        auto& backend = conn->Backend(errc::kSourceRecordset);
        std::unique_ptr<detail::RowWriter> writer;
        LogStatement(conn.get(), text);
        detail::ResultSet result = backend.Query(text, updatable, updatable ? &writer : nullptr);
        if (!result.hasColumns) {
            // A statement without rows still runs; the recordset stays closed.
            return;
        }
        impl_->Load(std::move(result));
        impl_->writer = std::move(writer);
        // Kept only with a writer, since Update needs the connection again; a read-only recordset
        // does not hold on to it.
        if (impl_->writer) impl_->connection = conn;
    });
}

void Recordset::Close() { impl_->Reset(); }

bool Recordset::IsOpen() const { return impl_->open; }

bool Recordset::Eof() const {
    const auto& r = OpenImpl(impl_);
    return r.rows.empty() || r.pos >= r.rows.size();
}

bool Recordset::Bof() const {
    const auto& r = OpenImpl(impl_);
    return r.rows.empty() || r.beforeFirst;
}

void Recordset::MoveNext() {
    auto& r = const_cast<RecordsetImpl&>(OpenImpl(impl_));
    // If this write fails, the exception leaves before the position moves. After AddNew on 3 rows,
    // Update puts the position on the new row 3 and the step below takes it to 4, which is Eof.
    if (r.editMode != RecordsetImpl::EditMode::None) Update();
    // Stepping off the last row is allowed, a further step is not: with 2 rows the position goes
    // from 1 to 2, and the next call raises kNoCurrentRecord.
    if (r.pos >= r.rows.size()) FailNoCurrent();
    r.beforeFirst = false;
    ++r.pos;
}

void Recordset::MoveFirst() {
    auto& r = const_cast<RecordsetImpl&>(OpenImpl(impl_));
    if (r.editMode != RecordsetImpl::EditMode::None) Update();
    r.pos = 0;
    // An empty result raises nothing here; Bof and Eof are then both true.
    r.beforeFirst = r.rows.empty();
}

long Recordset::RecordCount() const { return long(OpenImpl(impl_).rows.size()); }

int Recordset::FieldCount() const { return int(OpenImpl(impl_).columns.size()); }

QString Recordset::FieldName(int index) const {
    const auto& r = OpenImpl(impl_);
    if (index < 0 || index >= int(r.columns.size())) FailMissingColumn(QString::number(index));
    return r.columns[index];
}

bool Recordset::HasField(const QString& name) const {
    return OpenImpl(impl_).ColumnIndex(name) >= 0;
}

Field Recordset::Fields(const QString& name) const {
    const auto& r = OpenImpl(impl_);
    const int index = r.ColumnIndex(name);
    if (index < 0) FailMissingColumn(name);
    return Fields(index);
}

Field Recordset::Fields(int index) const {
    const auto& r = OpenImpl(impl_);
    if (index < 0 || index >= int(r.columns.size())) FailMissingColumn(QString::number(index));
    // Tested before AtRow, because a row begun by AddNew can be read while there is no current
    // row, as in an empty result. Columns not yet set read as a default Variant.
    if (r.editMode != RecordsetImpl::EditMode::None)
        return Field(r.columns[index], r.editValues[index]);
    if (!AtRow(r)) FailNoCurrent();
    return Field(r.columns[index], r.rows.Value(r.pos, index));
}

namespace {

// The value of the named column in the current row (or the row being edited): edited(value)
// for a value being edited, kept(rows, row, column) for one as read.
template <typename Edited, typename Kept>
auto ReadField(const RecordsetImpl& r, const QString& name, Edited edited, Kept kept) {
    const int index = r.ColumnIndex(name);
    if (index < 0) FailMissingColumn(name);
    if (r.editMode != RecordsetImpl::EditMode::None) return edited(r.editValues[std::size_t(index)]);
    if (!AtRow(r)) FailNoCurrent();
    return kept(r.rows, r.pos, index);
}

}  // namespace

QString Recordset::Text(const QString& name) const {
    return ReadField(
        OpenImpl(impl_), name, [](const Variant& v) { return v.toText(); },
        [](const detail::RowTable& rows, std::size_t row, int column) { return rows.Text(row, column); });
}

double Recordset::Number(const QString& name) const {
    return ReadField(
        OpenImpl(impl_), name, [](const Variant& v) { return v.toNumber(); },
        [](const detail::RowTable& rows, std::size_t row, int column) { return rows.Number(row, column); });
}

QDateTime Recordset::Date(const QString& name) const {
    return ReadField(
        OpenImpl(impl_), name, [](const Variant& v) { return v.toDateTime(); },
        [](const detail::RowTable& rows, std::size_t row, int column) { return rows.Date(row, column); });
}

bool Recordset::IsUpdatable() const { return impl_->open && impl_->writer != nullptr; }

void Recordset::AddNew() {
    auto& r = const_cast<RecordsetImpl&>(OpenImpl(impl_));
    if (!r.writer) FailNotUpdatable();
    // A pending edit is written before the buffers are reused; if that fails, the earlier edit
    // stays pending and no new row is started.
    if (r.editMode != RecordsetImpl::EditMode::None) Update();
    r.editMode = RecordsetImpl::EditMode::AddNew;
    r.editValues.assign(r.columns.size(), Variant());
    r.changed.assign(r.columns.size(), false);
}

void Recordset::SetField(const QString& name, const Variant& value) {
    auto& r = const_cast<RecordsetImpl&>(OpenImpl(impl_));
    if (!r.writer) FailNotUpdatable();
    const int index = r.ColumnIndex(name);
    if (index < 0) FailMissingColumn(name);
    // Only the first SetField of an edit copies the current row; later calls add to the same copy.
    // After AddNew this block is skipped, so the values go to the new row.
    if (r.editMode == RecordsetImpl::EditMode::None) {
        if (!AtRow(r)) FailNoCurrent();
        r.editMode = RecordsetImpl::EditMode::Edit;
        r.editValues = r.rows.Row(r.pos);
        r.changed.assign(r.columns.size(), false);
    }
    r.editValues[index] = value;
    // Marked even when the value equals the old one. The flags let the writer tell a column set to
    // Null from one left alone.
    r.changed[index] = true;
}

void Recordset::Update() {
    auto& r = const_cast<RecordsetImpl&>(OpenImpl(impl_));
    if (r.editMode == RecordsetImpl::EditMode::None) return;
    if (!r.writer || !r.connection) FailNotUpdatable();
    // A failure in here skips the clean-up after the Guard call, so the edit stays pending: Update
    // can be called again, or CancelUpdate drops it.
    r.connection->Guard(errc::kSourceRecordset, [&] {
        // The connection may have been closed since Open, and that leaves the recordset with a
        // writer but no backend.
        if (!r.connection->backend) FailClosed();
        if (r.editMode == RecordsetImpl::EditMode::Edit) {
            bool any = false;
            for (bool c : r.changed) any = any || c;
            // The writer gets the row as read beside the new values, so the kept row must not be
            // replaced until this call has returned.
            if (any) r.writer->UpdateRow(r.pos, r.columns, r.rows.Row(r.pos), r.editValues, r.changed);
            r.rows.SetRow(r.pos, std::move(r.editValues));
        } else {
            // The size before appending is the index the new row will get: with 3 rows the writer
            // is told 3, and AppendRow then puts the row there.
            r.writer->InsertRow(r.rows.size(), r.columns, r.editValues, r.changed);
            r.rows.AppendRow(std::move(r.editValues));
            r.pos = r.rows.size() - 1;
            r.beforeFirst = false;
        }
    });
    r.editMode = RecordsetImpl::EditMode::None;
    r.editValues.clear();
    r.changed.clear();
}

// Does not go through OpenImpl, so it raises nothing on a closed recordset or when no edit is
// pending. The position stays where it was before the edit.
void Recordset::CancelUpdate() {
    auto& r = *impl_;
    r.editMode = RecordsetImpl::EditMode::None;
    r.editValues.clear();
    r.changed.clear();
}

}  // namespace db
