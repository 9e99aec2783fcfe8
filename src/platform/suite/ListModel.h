#pragma once

// The rows of one statement as a read-only table for the look-up windows: the result's
// column names as headings, every value as text (a null reads as ""), and an optional mark
// per row shown in the narrow heading column in front of the rows.

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <vector>

namespace db { class Recordset; }

namespace suite {

// Headings and rows of a listing, every value as text.
struct ListRows {
    QStringList headings;
    std::vector<QStringList> rows;
};

class ListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ListModel(QObject* parent = nullptr);

    // The recordset's column names and rows, read from its current row to the end (a null
    // reads as "").
    static ListRows Read(db::Recordset& rows);

    // Replaces headings and rows with the recordset's.
    void load(db::Recordset& rows);
    void setRows(ListRows rows);
    void setRows(QStringList headings, std::vector<QStringList> rows);
    void clear();

    const QStringList& headings() const { return headings_; }
    int rows() const { return static_cast<int>(rows_.size()); }
    int columns() const { return static_cast<int>(headings_.size()); }
    // Text of a cell (0-based row and column); "" outside the table.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    // Index of the column with that heading (case-insensitive), -1 when none.
    int column(const QString& heading) const;

    // Mark shown in the heading cell of a row (e.g. "*"), in the given colour.
    void setRowMark(int row, const QString& mark);
    void setMarkColor(const QColor& color) { markColor_ = color; }
    void setRightAligned(int column, bool right);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headings_;
    std::vector<QStringList> rows_;
    std::vector<QString> marks_;
    std::vector<bool> rightAligned_;
    QColor markColor_;
};

}  // namespace suite
