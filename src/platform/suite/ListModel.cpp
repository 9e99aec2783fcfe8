/*
 * Holds a listing as plain text and serves it to a Qt table view. New contents go through the
 * two-argument setRows, where load, clear and the other setRows end up too, and which swaps
 * everything inside one model reset. From then on marks_ has one entry per row, which headerData
 * relies on when it indexes it. Single cells, row marks and column alignment can be changed
 * afterwards; the next setRows replaces the cells and marks.
 */
#include "platform/suite/ListModel.h"

#include "platform/db/Recordset.h"

#include <QFont>

namespace suite {

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent), markColor_(192, 0, 0) {}

// Leaves the recordset at its end. One that is not open gives a result with neither headings nor
// rows.
ListRows ListModel::Read(db::Recordset& rs) {
    ListRows out;
    if (!rs.IsOpen()) return out;
    const int n = rs.FieldCount();
    for (int i = 0; i < n; ++i) out.headings << rs.FieldName(i);
    while (!rs.Eof()) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row << rs.Fields(i).Text();
        out.rows.push_back(std::move(row));
        rs.MoveNext();
    }
    return out;
}

void ListModel::load(db::Recordset& rs) { setRows(Read(rs)); }

void ListModel::setRows(ListRows rows) {
    setRows(std::move(rows.headings), std::move(rows.rows));
}

void ListModel::setRows(QStringList headings, std::vector<QStringList> rows) {
    beginResetModel();
    headings_ = std::move(headings);
    rows_ = std::move(rows);
    marks_.assign(rows_.size(), QString());
    // Flags of columns that still exist survive a new listing. With flags for columns 0 to 4 and
    // three new headings, those of 3 and 4 are dropped and start as false if a later listing is
    // wider.
    rightAligned_.resize(headings_.size(), false);
    endResetModel();
}

// Hands setRows a copy of the present headings, so the columns stay while the rows go.
void ListModel::clear() { setRows(headings_, {}); }

QString ListModel::text(int row, int column) const {
    if (row < 0 || row >= rows() || column < 0) return {};
    const QStringList& r = rows_[static_cast<std::size_t>(row)];
    // A row may hold fewer texts than there are headings; the missing ones read as empty.
    return column < r.size() ? r.at(column) : QString();
}

void ListModel::setText(int row, int column, const QString& text) {
    if (row < 0 || row >= rows() || column < 0 || column >= columns()) return;
    // A short row is filled up first: writing column 3 of a row with two texts adds entries 2 and
    // 3, then sets the latter.
    QStringList& r = rows_[static_cast<std::size_t>(row)];
    while (r.size() <= column) r << QString();
    r[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

int ListModel::column(const QString& heading) const {
    for (int i = 0; i < headings_.size(); ++i)
        if (headings_.at(i).compare(heading, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void ListModel::setRowMark(int row, const QString& mark) {
    if (row < 0 || row >= rows()) return;
    marks_[static_cast<std::size_t>(row)] = mark;
    emit headerDataChanged(Qt::Vertical, row, row);
}

// Accepts a column that is not there yet by growing the flags, but the next setRows cuts them back
// to the number of headings.
void ListModel::setRightAligned(int column, bool right) {
    if (column < 0) return;
    if (static_cast<std::size_t>(column) >= rightAligned_.size())
        rightAligned_.resize(static_cast<std::size_t>(column) + 1, false);
    rightAligned_[static_cast<std::size_t>(column)] = right;
}

// A valid parent means a cell, and cells of a flat table have no children, so the count is 0
// there.
int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns();
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const auto c = static_cast<std::size_t>(index.column());
        const bool right = c < rightAligned_.size() && rightAligned_[c];
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < columns())
            return headings_.at(section);
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    if (section < 0 || section >= rows()) return {};
    const QString& mark = marks_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return mark;
    if (role == Qt::ForegroundRole && !mark.isEmpty()) return markColor_;
    if (role == Qt::FontRole && !mark.isEmpty()) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

}  // namespace suite
