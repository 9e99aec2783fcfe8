/*
 * Keeps a result's rows as one flat run of small cells, with the texts' bytes in a shared buffer
 * and values given as Variants in stored_. Readers find a cell by row and column and build the
 * value from its kind, while the append and text functions add cells at the end. Cells refer to
 * texts and stored values by offset or index, so those buffers can grow without the cells being
 * changed. Large enough cell and text buffers pass through a per-thread list of spares when a
 * table is destroyed or assigned over, and the first row of a later table picks one up.
 */
#include "platform/db/RowTable.h"

#include <algorithm>
#include <limits>

namespace db::detail {

namespace {

// Buffers of results let go on this thread, kept for the next results (a few, none huge; a
// larger one takes the place of the smallest when there is no room).
constexpr std::size_t kSpareCount = 4;
constexpr std::size_t kSpareMinBytes = 256;
constexpr std::size_t kSpareMaxBytes = std::size_t(16) << 20;

// One list for each buffer type on each thread, so no locking is needed.
template <typename Buffer>
std::vector<Buffer>& Spares() {
    thread_local std::vector<Buffer> spares;
    return spares;
}

// A buffer whose size is its room (the texts') keeps its size: it is written again without
// being filled first.
template <typename Buffer>
void GiveBack(Buffer& buffer, std::size_t bytes, bool keepSize = false) {
    if (bytes < kSpareMinBytes || bytes > kSpareMaxBytes) return;
    auto& spares = Spares<Buffer>();
    if (spares.size() >= kSpareCount) {
        auto smallest = std::min_element(spares.begin(), spares.end(), [](const Buffer& a, const Buffer& b) {
            return a.capacity() < b.capacity();
        });
        // Capacities are in elements here, not bytes. With spares of 1000, 4000, 8000 and 9000, a
        // buffer of 2000 replaces the 1000, and one of 500 is left with its owner.
        if (smallest->capacity() >= buffer.capacity()) return;
        spares.erase(smallest);
    }
    if (!keepSize) buffer.clear();
    spares.push_back(std::move(buffer));
}

// Looks only at the spare given back last, and takes it only when the buffer is empty and the
// spare has more room; otherwise the buffer stays as it is.
template <typename Buffer>
void TakeSpare(Buffer& buffer) {
    auto& spares = Spares<Buffer>();
    if (!buffer.empty() || spares.empty() || spares.back().capacity() <= buffer.capacity()) return;
    buffer = std::move(spares.back());
    spares.pop_back();
}

// The text of UTF-8 bytes, as QString::fromUtf8 makes it: most texts are plain ASCII, whose
// units are their bytes.
QString TextOf(const char* utf8, std::size_t bytes) {
    if (bytes == 0) return QString::fromUtf8(utf8, 0);
    QString text(qsizetype(bytes), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A byte of 0x80 or more belongs to a longer sequence, so the units written so far are
        // dropped and the whole text is decoded from its start.
        if (c >= 0x80) return QString::fromUtf8(utf8, qsizetype(bytes));
        out[i] = c;
    }
    return text;
}

}  // namespace

RowTable::~RowTable() { Recycle(); }

RowTable& RowTable::operator=(RowTable&& other) noexcept {
    if (this == &other) return *this;
    // Our own buffers must go to the spares before the moves below replace them.
    Recycle();
    columns_ = other.columns_;
    stride_ = other.stride_;
    skip_ = other.skip_;
    rows_ = other.rows_;
    cells_ = std::move(other.cells_);
    text_ = std::move(other.text_);
    textUsed_ = other.textUsed_;
    other.textUsed_ = 0;
    fill_ = other.fill_;
    stored_ = std::move(other.stored_);
    dateColumns_ = std::move(other.dateColumns_);
    other.rows_ = 0;
    return *this;
}

void RowTable::swap(RowTable& other) noexcept {
    std::swap(columns_, other.columns_);
    std::swap(stride_, other.stride_);
    std::swap(skip_, other.skip_);
    std::swap(rows_, other.rows_);
    cells_.swap(other.cells_);
    std::swap(fill_, other.fill_);
    text_.swap(other.text_);
    std::swap(textUsed_, other.textUsed_);
    stored_.swap(other.stored_);
    dateColumns_.swap(other.dateColumns_);
}

// Leaves rows_ and stored_ as they are, so it suits only a table about to be destroyed or
// overwritten.
void RowTable::Recycle() {
    GiveBack(cells_, cells_.capacity() * sizeof(Cell));
    GiveBack(text_, text_.capacity(), /*keepSize=*/true);
    textUsed_ = 0;
}

// Called by StartRow while the table has no rows. A spare text_ arrives with its old size, which
// RowFiller counts as room, while textUsed_ says how much really holds text.
void RowTable::TakeSpareBuffers() {
    TakeSpare(cells_);
    if (text_.empty()) TakeSpare(text_);  // a buffer kept by Clear() is used again
}

void RowTable::SetDateColumns(std::shared_ptr<const std::vector<bool>> dateColumns) {
    dateColumns_ = std::move(dateColumns);
}

Variant RowTable::TextValue(const Cell& cell, int column) const {
    const char* utf8 = text_.data() + cell.text.offset;
    if (IsDateColumn(column)) {
        QDateTime dt = DateTextCache::Get(utf8, qsizetype(cell.text.bytes));
        // A text that is no valid date falls through and reads as plain text.
        if (dt.isValid()) return Variant(dt);
    }
    return Variant(TextOf(utf8, cell.text.bytes));
}

Variant RowTable::Value(std::size_t row, int column) const {
    const Cell& cell = At(row, column);
    switch (cell.kind) {
    case Kind::Null: return Variant();
    case Kind::Integer: return Variant(cell.integer);
    case Kind::Double: return Variant(cell.number);
    case Kind::Text: return TextValue(cell, column);
    // For a stored value, offset is an index into stored_, not a position in text_.
    case Kind::Stored: return stored_[cell.text.offset];
    }
    return Variant();
}

// A text in a date column goes through Value, since its text is that of the date-time made from it
// and not the bytes the engine gave.
QString RowTable::Text(std::size_t row, int column) const {
    const Cell& cell = At(row, column);
    if (cell.kind == Kind::Text && !IsDateColumn(column))
        return TextOf(text_.data() + cell.text.offset, cell.text.bytes);
    if (cell.kind == Kind::Null) return QString();
    return Value(row, column).toText();
}

double RowTable::Number(std::size_t row, int column) const {
    const Cell& cell = At(row, column);
    switch (cell.kind) {
    case Kind::Null: return 0;
    case Kind::Integer: return double(cell.integer);
    case Kind::Double: return cell.number;
    case Kind::Text:
    case Kind::Stored: break;
    }
    return Value(row, column).toNumber();
}

QDateTime RowTable::Date(std::size_t row, int column) const {
    const Cell& cell = At(row, column);
    if (cell.kind == Kind::Text && IsDateColumn(column)) {
        QDateTime dt = DateTextCache::Get(text_.data() + cell.text.offset, qsizetype(cell.text.bytes));
        if (dt.isValid()) return dt;
    }
    if (cell.kind == Kind::Null) return QDateTime();
    return Value(row, column).toDateTime();
}

std::vector<Variant> RowTable::Row(std::size_t row) const {
    std::vector<Variant> values;
    values.reserve(std::size_t(columns_));
    for (int c = 0; c < columns_; ++c) values.push_back(Value(row, c));
    return values;
}

// A null takes no place in stored_: Cell{} already is one. For other values the index is read
// before the push, so it is that of the new entry.
RowTable::Cell RowTable::StoredCell(Variant value) {
    Cell cell{};
    if (value.isNull()) return cell;
    cell.kind = Kind::Stored;
    cell.text.offset = std::uint32_t(stored_.size());
    cell.text.bytes = 0;
    stored_.push_back(std::move(value));
    return cell;
}

void RowTable::AppendRow(std::vector<Variant> values) {
    // A table made without a column count takes it from its first row; later rows are cut or
    // padded with nulls to that width.
    if (rows_ == 0 && stride_ == 0 && columns_ == 0) columns_ = int(values.size());
    if (stride_ == 0) stride_ = skip_ + columns_;
    cells_.reserve(cells_.size() + std::size_t(stride_));
    // Columns left out in front still need their cells, or At would look in the wrong place.
    for (int c = 0; c < skip_; ++c) cells_.push_back(Cell{});
    for (int c = 0; c < columns_; ++c)
        cells_.push_back(StoredCell(std::size_t(c) < values.size() ? std::move(values[std::size_t(c)]) : Variant()));
    ++rows_;
}

// Replaces only the columns callers see. What the old cells pointed at in text_ or stored_ stays
// there unused until the table is cleared or let go.
void RowTable::SetRow(std::size_t row, std::vector<Variant> values) {
    // The changed row goes to the end of the cells, then takes the place of the old one.
    const std::size_t start = cells_.size();
    for (int c = 0; c < columns_; ++c)
        cells_.push_back(StoredCell(std::size_t(c) < values.size() ? std::move(values[std::size_t(c)]) : Variant()));
    // With stride_ 4 and skip_ 1, row 2 starts at cell 2 * 4 + 1 = 9. An index is used because the
    // pushes above may have moved the cells.
    const std::size_t at = row * std::size_t(stride_) + std::size_t(skip_);
    for (int c = 0; c < columns_; ++c) cells_[at + std::size_t(c)] = cells_[start + std::size_t(c)];
    cells_.resize(start);
}

void RowTable::PutTextGrowing(const char* utf8, std::size_t bytes) {
    constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
    // The first test keeps kLimit - bytes from wrapping, and the subtraction avoids a sum that
    // could overflow.
    if (bytes > kLimit || textUsed_ > kLimit - bytes) {
        // Beyond what a cell can point at: kept as a value of its own.
        QString text = QString::fromUtf8(utf8, qsizetype(bytes));
        // The cell's position within its row, counting columns left out in front: cell 9 with
        // stride_ 4 is position 1.
        const std::size_t physical = std::size_t(fill_ - cells_.data()) % std::size_t(stride_);
        if (IsDatePosition(physical)) {
            // Parsed now, because a stored value is later returned as it is, without a look at the
            // date columns.
            QDateTime dt = Variant::ParseDateTime(text);
            if (dt.isValid()) {
                *fill_++ = StoredCell(Variant(dt));
                return;
            }
        }
        *fill_++ = StoredCell(Variant(std::move(text)));
        return;
    }
    // Room for this text and as much again as there is (at least a page's worth).
    const std::size_t needed = textUsed_ + bytes;
    // With 4096 bytes of room, 4000 used and a text of 200, needed is 4200 and the buffer grows to
    // 8192. The bytes may move, so RowFiller loads its pointer again after this call.
    text_.resize(std::min(kLimit, std::max({needed, 2 * text_.size(), std::size_t(4096)})));
    std::memcpy(text_.data() + textUsed_, utf8, bytes);
    fill_->kind = Kind::Text;
    fill_->text.offset = std::uint32_t(textUsed_);
    fill_->text.bytes = std::uint32_t(bytes);
    ++fill_;
    textUsed_ += bytes;
}

// Moves no cells. With 4 columns, stride_ stays 4 while skip_ becomes 1 and columns_ 3, so column
// 0 now reads the second cell of each row. Date flags still match, as they are looked up with
// skip_ added.
void RowTable::DropFirstColumn() {
    if (columns_ == 0) return;
    // Fixed before columns_ shrinks, so rows added later keep the cell for the dropped column.
    if (stride_ == 0) stride_ = skip_ + columns_;
    ++skip_;
    --columns_;
}

// The buffers keep their room, and text_ even its size, so filling again can start without new
// memory.
void RowTable::Clear() {
    cells_.clear();
    textUsed_ = 0;
    stored_.clear();
    rows_ = 0;
}

void RowTable::Reserve(std::size_t rows) { cells_.reserve(rows * std::size_t(skip_ + columns_)); }

}  // namespace db::detail
