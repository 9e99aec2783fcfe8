#pragma once

// The Qt item model behind a receipt window's payment-lines or item-lines grid: typed lines
// (PaymentLine or ItemLine) shown through the window's column map. The grid only displays;
// the window's code and the plain functions over the lines change them through this model.
//
// Rows are numbered from 0 here; the grid's heading is the model's header, so data row r of
// the grid as the window's Parts count it (1 = the first line) is model row r - 1. Like the
// grids it stands behind, the model never has fewer than one row: it starts with one empty
// row, and removing the only row empties it.

#include "entry/common/lines/ColumnMap.h"
#include "entry/amounts/EntryAmounts.h"

#include <QAbstractTableModel>

#include <functional>

#include <vector>

namespace entry {

enum LineRoles {
    // The currency value of an amount column (rt::Currency); invalid for other columns.
    AmountRole = Qt::UserRole + 1,
};

template <typename Line, typename Field>
class LineModel : public QAbstractTableModel {
public:
    explicit LineModel(ColumnMap<Field> map, QObject* parent = nullptr)
        : QAbstractTableModel(parent), map_(std::move(map)), lines_(1) {}

    const ColumnMap<Field>& columns() const { return map_; }
    // What a cell's background, foreground and font roles answer, from its line and field.
    using Decoration = std::function<QVariant(const Line&, Field, int role)>;
    void setDecoration(Decoration decoration) {
        decoration_ = std::move(decoration);
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    // A new map (the item grid's widths follow the cash options); the lines stay.
    void setColumns(ColumnMap<Field> map) {
        beginResetModel();
        map_ = std::move(map);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(map_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
            return {};
        const Line& line = lines_[static_cast<std::size_t>(index.row())];
        const Field f = map_[static_cast<std::size_t>(index.column())].field;
        switch (role) {
        case Qt::DisplayRole:
            if (Line::IsAmount(f) && !line.IsBlank()) return DisplayAmount(line.AmountOf(f));
            return line.Text(f);
        case Qt::EditRole:
            return line.Text(f);
        case AmountRole:
            if (Line::IsAmount(f)) return QVariant::fromValue(line.AmountOf(f));
            return {};
        case Qt::TextAlignmentRole:
            if (Line::IsAmount(f)) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole:
            // A cell's looks are the window's: colours and fonts are not this model's to know.
            if (decoration_) return decoration_(line, f, role);
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) {
            if (section < 0 || section >= columnCount()) return {};
            return map_[static_cast<std::size_t>(section)].heading;
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // The lines.
    int lineCount() const { return static_cast<int>(lines_.size()); }
    const Line& line(int row) const { return lines_.at(static_cast<std::size_t>(row)); }
    const std::vector<Line>& lines() const { return lines_; }
    void setLine(int row, Line line) {
        lines_.at(static_cast<std::size_t>(row)) = std::move(line);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    // A cell by column number, as the Parts' code reads and writes the grids.
    QString text(int row, int column) const {
        return line(row).Text(map_.at(static_cast<std::size_t>(column)).field);
    }
    void setText(int row, int column, const QString& text) {
        Line l = line(row);
        l.SetText(map_.at(static_cast<std::size_t>(column)).field, text);
        setLine(row, std::move(l));
    }
    // A field of a row.
    QString text(int row, Field field) const { return line(row).Text(field); }
    void setText(int row, Field field, const QString& text) {
        Line l = line(row);
        l.SetText(field, text);
        setLine(row, std::move(l));
    }

    // An empty row at the end; returns its row.
    int appendLine(Line line = Line{}) {
        const int row = lineCount();
        beginInsertRows(QModelIndex(), row, row);
        lines_.push_back(std::move(line));
        endInsertRows();
        return row;
    }
    // Removes a row; the only row is emptied instead.
    void removeLine(int row) {
        if (lineCount() == 1) {
            setLine(0, Line{});
            return;
        }
        beginRemoveRows(QModelIndex(), row, row);
        lines_.erase(lines_.begin() + row);
        endRemoveRows();
    }
    // Back to one empty row.
    void clear() {
        beginResetModel();
        lines_.assign(1, Line{});
        endResetModel();
    }

private:
    ColumnMap<Field> map_;
    std::vector<Line> lines_;
    Decoration decoration_;
};

}  // namespace entry
