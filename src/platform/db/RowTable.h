#pragma once

#include "platform/db/DateTextCache.h"
#include "platform/db/Variant.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace db::detail {

// The rows of one result, kept compactly: each value as the engine gave it (a whole number,
// a double, or the UTF-8 bytes of a text in one buffer shared by the whole result), with the
// Variant made only when a value is read. A text in a column declared as a date reads as a
// date-time when it is one. Rows given as Variants (procedure results, changed rows) are
// kept as they are.
class RowTable {
public:
    RowTable() = default;
    explicit RowTable(int columns) : columns_(columns < 0 ? 0 : columns) {}
    // The buffers of a result let go are kept for the next result read on the same thread: a
    // day's receipts fill a megabyte, and memory fresh from the system costs a page fault per
    // page written.
    ~RowTable();
    RowTable(const RowTable&) = default;
    RowTable& operator=(const RowTable&) = default;
    RowTable(RowTable&&) noexcept = default;
    RowTable& operator=(RowTable&& other) noexcept;
    void swap(RowTable& other) noexcept;

    int ColumnCount() const { return columns_; }
    std::size_t size() const { return rows_; }
    bool empty() const { return rows_ == 0; }

    // Which of the statement's columns read their texts as date-times (by position, shared by
    // the results of one statement).
    void SetDateColumns(std::shared_ptr<const std::vector<bool>> dateColumns);

    Variant Value(std::size_t row, int column) const;
    // Value(row, column).toText(), toNumber() and toDateTime(), without making the Variant
    // where the value is kept as the engine gave it.
    QString Text(std::size_t row, int column) const;
    double Number(std::size_t row, int column) const;
    QDateTime Date(std::size_t row, int column) const;
    std::vector<Variant> Row(std::size_t row) const;

    // Rows given as values; a row with fewer values than columns reads null in the others.
    void AppendRow(std::vector<Variant> values);
    void SetRow(std::size_t row, std::vector<Variant> values);

    // Fills one new row of the table (below).
    class RowFiller;

    // Leaves out the first column (a column the backend read for itself).
    void DropFirstColumn();

    void Reserve(std::size_t rows);
    // Drops every row (the columns and date columns stay).
    void Clear();

private:
    enum class Kind : std::uint8_t { Null, Integer, Double, Text, Stored };
    struct Cell {
        union {
            qint64 integer;
            double number;
            struct {
                std::uint32_t offset;  // into text_, or the index into stored_
                std::uint32_t bytes;
            } text;
        };
        Kind kind;  // Cell{} is null
    };

    // A short text copied by whole words, overlapping where its length is not a multiple of
    // theirs (most values of a row are short); a long one by memcpy.
    static void CopyBytes(char* to, const char* from, std::size_t bytes) {
        if (bytes <= 16) {
            if (bytes >= 8) {
                Copy<8>(to, from);
                Copy<8>(to + bytes - 8, from + bytes - 8);
            } else if (bytes >= 4) {
                Copy<4>(to, from);
                Copy<4>(to + bytes - 4, from + bytes - 4);
            } else if (bytes > 0) {
                to[0] = from[0];
                to[bytes / 2] = from[bytes / 2];
                to[bytes - 1] = from[bytes - 1];
            }
        } else if (bytes <= 32) {
            Copy<16>(to, from);
            Copy<16>(to + bytes - 16, from + bytes - 16);
        } else if (bytes <= 64) {
            Copy<32>(to, from);
            Copy<32>(to + bytes - 32, from + bytes - 32);
        } else {
            std::memcpy(to, from, bytes);
        }
    }
    template <std::size_t N>
    static void Copy(char* to, const char* from) {
        char block[N];
        std::memcpy(block, from, N);
        std::memcpy(to, block, N);
    }

    const Cell& At(std::size_t row, int column) const {
        return cells_[row * std::size_t(stride_) + std::size_t(skip_ + column)];
    }
    Variant TextValue(const Cell& cell, int column) const;
    bool IsDateColumn(int column) const { return IsDatePosition(std::size_t(skip_ + column)); }
    bool IsDatePosition(std::size_t physical) const {
        return dateColumns_ && physical < dateColumns_->size() && (*dateColumns_)[physical];
    }
    void Recycle();
    void TakeSpareBuffers();
    // The cell of a value given as a Variant (null, or its place in stored_).
    Cell StoredCell(Variant value);
    // Makes the next row's cells (not filled in) for a RowFiller.
    void StartRow() {
        if (stride_ == 0) stride_ = skip_ + columns_;
        if (rows_ == 0) TakeSpareBuffers();
        const std::size_t at = cells_.size();
        cells_.resize(at + std::size_t(stride_));
        fill_ = cells_.data() + at;
        ++rows_;
    }
    // A text at fill_ with more bytes than the texts' buffer has room for.
    void PutTextGrowing(const char* utf8, std::size_t bytes);

    int columns_ = 0;  // columns read by callers
    int stride_ = 0;   // cells per row (columns_ plus those left out in front)
    int skip_ = 0;     // columns left out in front
    std::size_t rows_ = 0;
    // Cells made without being filled with zeros: a row's are all written once made.
    template <typename T>
    struct Unfilled : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = Unfilled<U>;
        };
        Unfilled() = default;
        template <typename U>
        Unfilled(const Unfilled<U>&) noexcept {}
        template <typename U>
        void construct(U* p) noexcept {
            ::new (static_cast<void*>(p)) U;
        }
        template <typename U, typename... Args>
        void construct(U* p, Args&&... args) {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };
    std::vector<Cell, Unfilled<Cell>> cells_;
    Cell* fill_ = nullptr;           // the next cell of the row being filled
    std::string text_;               // UTF-8 of every text value, one after the other
    std::size_t textUsed_ = 0;       // bytes of text_ in use; text_ is grown ahead (at most to
                                     // what a cell's offset holds), its size the room there is
    std::vector<Variant> stored_;    // values given as Variants
    std::shared_ptr<const std::vector<bool>> dateColumns_;  // by position in a row's cells
};

// Fills one new row of the table: one Put per cell, in column order (cells left without one
// are null). What it wrote is the table's when it goes. It works on copies of
// the table's positions, which stay in registers across the engine's calls in between.
class RowTable::RowFiller {
public:
    explicit RowFiller(RowTable& table) : table_(table) {
        table.StartRow();
        Load();
        end_ = cell_ + table.stride_;
    }
    // Cells without a Put are null.
    ~RowFiller() {
        while (cell_ < end_) PutNull();
        Store();
    }
    RowFiller(const RowFiller&) = delete;
    RowFiller& operator=(const RowFiller&) = delete;

    // How many cells the row has: never more Puts than that.
    int Cells() const { return table_.stride_; }
    void PutNull() {
        cell_->kind = Kind::Null;
        ++cell_;
    }
    void PutInteger(qint64 value) {
        cell_->kind = Kind::Integer;
        cell_->integer = value;
        ++cell_;
    }
    void PutDouble(double value) {
        cell_->kind = Kind::Double;
        cell_->number = value;
        ++cell_;
    }
    // The text's UTF-8 bytes, copied into the buffer of the result's texts.
    void PutText(const char* utf8, std::size_t bytes) {
        if (bytes > room_) {
            Store();
            table_.PutTextGrowing(utf8, bytes);
            Load();
            return;
        }
        CopyBytes(text_ + used_, utf8, bytes);
        cell_->kind = Kind::Text;
        cell_->text.offset = std::uint32_t(used_);
        cell_->text.bytes = std::uint32_t(bytes);
        ++cell_;
        used_ += bytes;
        room_ -= bytes;
    }

private:
    void Load() {
        cell_ = table_.fill_;
        text_ = table_.text_.data();
        used_ = table_.textUsed_;
        room_ = table_.text_.size() - used_;
    }
    void Store() {
        table_.fill_ = cell_;
        table_.textUsed_ = used_;
    }
    RowTable& table_;
    Cell* cell_ = nullptr;
    Cell* end_ = nullptr;
    char* text_ = nullptr;
    std::size_t used_ = 0;
    std::size_t room_ = 0;
};

}  // namespace db::detail
