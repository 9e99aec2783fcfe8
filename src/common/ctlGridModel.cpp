/*
 * Keeps the grid's texts as one string list per row, with a settings record per column, and shows
 * both to a Qt table view. Headings are ordinary cells in row 0 and column 0, so a write there is
 * announced twice: as changed data and as changed header data. Each row list and the settings list
 * must be as long as the column count, because cells are indexed by it without a further check per
 * row. Row and column counts change between Qt's begin and end calls, and the stepping and
 * inserting methods add rows through the same resize as the host. Column setters throw on a bad
 * column, while the readers fall back to a default.
 */
#include "common/ctlGridModel.h"

#include "platform/runtime/Runtime.h"

#include <stdexcept>

ctlGridModel::ctlGridModel(QObject* parent) : QAbstractTableModel(parent) {
    cols_ = 3;
    columns_.resize(cols_);
    cells_.resize(2);
    // Resizing the outer vector gives rows with no texts at all, so each one is filled with empty
    // strings up to the column count.
    for (QStringList& row : cells_) row = QStringList(QVector<QString>(cols_));
}

void ctlGridModel::setRows(int rows) {
    if (rows < 1) throw std::out_of_range("ctlGrid: a grid keeps at least its heading row");
    const int old = Rows();
    if (rows > old) {
        // The range Qt wants is inclusive: growing from 2 rows to 5 announces rows 2 to 4. An
        // unchanged count announces nothing.
        beginInsertRows({}, old, rows - 1);
        cells_.resize(rows);
        for (int r = old; r < rows; ++r) cells_[r] = QStringList(QVector<QString>(cols_));
        endInsertRows();
    } else if (rows < old) {
        beginRemoveRows({}, rows, old - 1);
        cells_.resize(rows);
        endRemoveRows();
    }
}

void ctlGridModel::setCols(int cols) {
    if (cols < 1) throw std::out_of_range("ctlGrid: a grid keeps at least its fixed column");
    const int old = cols_;
    if (cols > old) {
        beginInsertColumns({}, old, cols - 1);
        cols_ = cols;
        // Rows and settings are widened before the end call, because the view may read the new
        // columns as soon as it is told of them.
        for (QStringList& row : cells_)
            while (row.size() < cols) row.append(QString());
        columns_.resize(cols);
        endInsertColumns();
    } else if (cols < old) {
        beginRemoveColumns({}, cols, old - 1);
        cols_ = cols;
        for (QStringList& row : cells_) row.erase(row.begin() + cols, row.end());
        columns_.resize(cols);
        endRemoveColumns();
    }
    // The view reads the headings from row 0; a new column count changes what it shows.
    emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

void ctlGridModel::checkCell(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= cols_)
        throw std::out_of_range("ctlGrid: cell outside the grid");
}

void ctlGridModel::checkColumn(int col) const {
    if (col < 0 || col >= static_cast<int>(columns_.size()))
        throw std::out_of_range("ctlGrid: column outside the grid");
}

QString ctlGridModel::GetText(int row, int col) const {
    checkCell(row, col);
    return cells_[row][col];
}

// Cell (0, 0) can be read because the row and column counts never drop below 1. Writing "#" there
// numbers no existing rows by itself; a number appears when a row is next written with SetText, or
// for all data rows after a removal.
bool ctlGridModel::RowNumbering() const { return !cells_.isEmpty() && cells_[0][0] == QLatin1String("#"); }

void ctlGridModel::emitCellChanged(int row, int col) {
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
    if (row == 0) emit headerDataChanged(Qt::Horizontal, col, col);
    if (col == 0) emit headerDataChanged(Qt::Vertical, row, row);
}

void ctlGridModel::setCellText(int row, int col, const QString& text) {
    checkCell(row, col);
    cells_[row][col] = text;
    emitCellChanged(row, col);
}

void ctlGridModel::SetText(int row, int col, const QString& text) {
    checkCell(row, col);
    cells_[row][col] = text;
    emitCellChanged(row, col);
    // The number is written last, so it wins over text meant for column 0: SetText(3, 0, "x")
    // leaves "3" there. Row 0 is left out, which keeps the "#" itself.
    if (row > 0 && RowNumbering()) {
        cells_[row][0] = QString::number(row);
        emitCellChanged(row, 0);
    }
}

// The lock, browse, blank and filter setters emit no signal, since the view is never given these
// settings.
void ctlGridModel::SetColumnLock(int col, bool locked) {
    checkColumn(col);
    columns_[col].locked = locked;
}

void ctlGridModel::SetColumnBrowse(int col, bool browse) {
    checkColumn(col);
    columns_[col].browse = browse;
}

void ctlGridModel::ValidateBlank(int col, bool validate) {
    checkColumn(col);
    columns_[col].validateBlank = validate;
}

void ctlGridModel::SetColumnFilter(int col, int filter) {
    checkColumn(col);
    columns_[col].filter = filter;
}

bool ctlGridModel::ColumnLocked(int col) const {
    return col >= 0 && col < columns_.size() && columns_[col].locked;
}
bool ctlGridModel::ColumnBrowse(int col) const {
    return col >= 0 && col < columns_.size() && columns_[col].browse;
}
bool ctlGridModel::ColumnValidateBlank(int col) const {
    return col >= 0 && col < columns_.size() && columns_[col].validateBlank;
}
int ctlGridModel::ColumnFilter(int col) const {
    return col >= 0 && col < columns_.size() ? columns_[col].filter : FilterNone;
}

bool ctlGridModel::HasEditableColumn() const {
    for (int c = 1; c < cols_; ++c)
        if (!ColumnLocked(c)) return true;
    return false;
}

QChar ctlGridModel::FilterChar(int col, QChar typed, const QString& editorText) const {
    if (typed.unicode() <= 32) return typed;  // space, Backspace and control characters
    auto oneOf = [&](const char* allowed) {
        if (!QLatin1String(allowed).contains(typed)) return false;
        // One decimal point per number, whatever part of the text is selected.
        return typed != u'.' || !editorText.contains(u'.');
    };
    // Characters are checked one by one, not by position, so a sign passes anywhere in the text;
    // whether the whole is a number or a date is decided in FormatEntry. An unknown filter number
    // acts as no filter.
    switch (ColumnFilter(col)) {
    case FilterUpperCase: return typed.toUpper();
    case FilterSigned: return oneOf("1234567890.+-") ? typed : QChar();
    case FilterUnsigned: return oneOf("1234567890.+") ? typed : QChar();
    case FilterDate: return QLatin1String("1234567890/").contains(typed) ? typed : QChar();
    default: return typed;
    }
}

QString ctlGridModel::FormatEntry(int col, const QString& text) const {
    const int filter = ColumnFilter(col);
    if ((filter == FilterSigned || filter == FilterUnsigned) && !text.isEmpty() && rt::IsNumeric(text))
        return rt::FormatNumber(rt::ToDouble(text));
    if (filter == FilterDate && rt::IsDate(text)) return rt::ToDate(text).date().toString(QStringLiteral("MM/dd/yyyy"));
    return text;
}

ctlGridModel::Cell ctlGridModel::NextEditableCell(Cell from, int* appended) {
    if (appended) *appended = 0;
    // Without this check the loop below would append rows forever when all columns are locked.
    if (!HasEditableColumn()) return from;
    int row = from.row;
    int col = from.col;
    // The step comes before the test, so the start cell itself is not the answer even if it is
    // editable. With 4 columns, column 2 locked and 2 rows, (1, 1) leads to (1, 3), and (1, 3)
    // appends row 2 and leads to (2, 1). One wrap is enough to find an editable column, so at most
    // one row is added.
    do {
        if (col >= cols_ - 1) {
            if (row >= Rows() - 1) {
                setRows(Rows() + 1);
                if (appended) ++*appended;
            }
            ++row;
            col = 1;
        } else {
            ++col;
        }
    } while (ColumnLocked(col));
    return {row, col};
}

void ctlGridModel::RemoveRow(int row) {
    if (row < 1 || row >= Rows()) throw std::out_of_range("ctlGrid: row outside the data rows");
    // Blanking keeps the last row in place for entry, along with its column 0 text.
    if (row == Rows() - 1) {
        for (int c = 1; c < cols_; ++c) cells_[row][c].clear();
        if (cols_ > 1) emit dataChanged(index(row, 1), index(row, cols_ - 1));
        return;
    }
    beginRemoveRows({}, row, row);
    cells_.removeAt(row);
    endRemoveRows();
    // The removed row was not the last, so at least one data row remains and the ranges below are
    // valid.
    if (RowNumbering()) {
        for (int r = 1; r < Rows(); ++r) cells_[r][0] = QString::number(r);
        emit dataChanged(index(1, 0), index(Rows() - 1, 0));
        emit headerDataChanged(Qt::Vertical, 1, Rows() - 1);
    }
}

void ctlGridModel::InsertRow(int row) {
    if (row < 1 || row > Rows()) throw std::out_of_range("ctlGrid: row outside the data rows");
    setRows(Rows() + 1);
    const int last = Rows() - 1;
    // Copies from the bottom up, so no row is overwritten before it has moved. With rows 0 to 3,
    // InsertRow(2) adds row 4, copies 3 to 4 and 2 to 3, then clears 2. The view sees an appended
    // row and changed texts, so a selection stays at its row number.
    for (int r = last - 1; r >= row; --r)
        for (int c = 1; c < cols_; ++c) cells_[r + 1][c] = cells_[r][c];
    for (int c = 1; c < cols_; ++c) cells_[row][c].clear();
    if (cols_ > 1) emit dataChanged(index(row, 1), index(last, cols_ - 1));
}

void ctlGridModel::setColumnAlign(int col, Align align) {
    checkColumn(col);
    columns_[col].align = align;
    if (cols_ > 0 && Rows() > 0) emit dataChanged(index(0, col), index(Rows() - 1, col));
    emit headerDataChanged(Qt::Horizontal, col, col);
}

ctlGridModel::Align ctlGridModel::ColumnAlign(int col) const {
    return col >= 0 && col < columns_.size() ? columns_[col].align : Align::General;
}

Qt::Alignment ctlGridModel::alignmentOf(int row, int col) const {
    switch (ColumnAlign(col)) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::General: break;
    }
    // General alignment: numbers to the right, text to the left.
    if (row > 0 && rt::IsNumeric(cells_[row][col])) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A valid parent is a cell, and cells of a flat table have no children.
int ctlGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows(); }

int ctlGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant ctlGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Rows() || index.column() >= cols_) return {};
    if (role == Qt::DisplayRole) return cells_[index.row()][index.column()];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(index.row(), index.column()));
    return {};
}

QVariant ctlGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= cols_ || cells_.isEmpty()) return {};
        if (role == Qt::DisplayRole) return cells_[0][section];
        if (role == Qt::TextAlignmentRole) {
            const Qt::Alignment a = ColumnAlign(section) == Align::General ? (Qt::AlignLeft | Qt::AlignVCenter)
                                                                          : alignmentOf(0, section);
            return QVariant::fromValue(a);
        }
        return {};
    }
    if (section < 0 || section >= Rows()) return {};
    if (role == Qt::DisplayRole) return cells_[section][0];
    // With general alignment, row numbers stand to the right while the column's heading stays
    // left.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(section, 0));
    return {};
}

Qt::ItemFlags ctlGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Without the editable flag the view opens no editor of its own; entry goes through the grid's
    // editor box.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
