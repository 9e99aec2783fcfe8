#pragma once

// The cells and column settings behind the editable grid (ctlGrid). Row 0 holds the column
// headings and column 0 the row headings (the fixed row and column); the data cells start at
// row 1, column 1. Row and column numbers count from 0 and include the fixed ones, as the
// grid's callers use them.
//
// The model is shown by a table view with the fixed row as its horizontal header and the
// fixed column as its vertical header; both are hidden as ordinary rows and columns.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

class ctlGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Key filters of the editor, per column.
    enum Filter : int { FilterNone = 0, FilterUpperCase = 1, FilterSigned = 2, FilterUnsigned = 3, FilterDate = 4 };

    // A new grid has the design shape: the heading row and one data row, three columns.
    explicit ctlGridModel(QObject* parent = nullptr);

    // Row and column counts, the fixed row and column included. Both are at least 1;
    // anything smaller throws std::out_of_range. Changing the column count keeps the settings
    // of the columns that remain; new columns start unlocked, without browse, without blank
    // validation and without a filter. New rows are empty.
    int Rows() const { return static_cast<int>(cells_.size()); }
    void setRows(int rows);
    int Cols() const { return cols_; }
    void setCols(int cols);

    // The text of a cell; throws std::out_of_range outside the grid.
    QString GetText(int row, int col) const;
    // Writes a cell. With row numbering on ("#" in the heading cell of column 0) and a row
    // above 0, also writes the row's number into its column 0.
    void SetText(int row, int col, const QString& text);
    bool RowNumbering() const;
    // Writes a cell and nothing else (no row number): how a committed entry is stored.
    void setCellText(int row, int col, const QString& text);

    // Per-column settings; a column outside 0 .. Cols() - 1 throws std::out_of_range and
    // changes nothing.
    void SetColumnLock(int col, bool locked);
    void SetColumnBrowse(int col, bool browse);
    void ValidateBlank(int col, bool validate);
    void SetColumnFilter(int col, int filter);
    // Reading a setting outside the columns gives false / no filter.
    bool ColumnLocked(int col) const;
    bool ColumnBrowse(int col) const;
    bool ColumnValidateBlank(int col) const;
    int ColumnFilter(int col) const;
    // True when at least one of the columns 1 .. Cols() - 1 can be edited.
    bool HasEditableColumn() const;

    // The key filter of a column applied to one typed character, with the editor's current
    // text: the character to insert (upper-cased in an upper-case column), or a null QChar
    // when the character is refused. Space and control characters always pass.
    QChar FilterChar(int col, QChar typed, const QString& editorText) const;
    // The text stored in a cell of the column for a committed entry: numbers in number
    // columns in the regional number format ("1,234.50"), dates in date columns as
    // "MM/dd/yyyy"; anything else, and text that does not convert, exactly as typed.
    QString FormatEntry(int col, const QString& text) const;

    // The next cell after (row, col) in reading order whose column is not locked, wrapping to
    // column 1 of the next row; passing the end of the last row appends an empty row (counted
    // in *appended). A start column at or beyond the last column counts as the last column.
    // With no editable column the position is returned unchanged.
    struct Cell {
        int row = 0;
        int col = 0;
    };
    Cell NextEditableCell(Cell from, int* appended = nullptr);

    // Removes row r (1 .. Rows() - 1); the last row is blanked (columns 1 and up) instead of
    // removed. With row numbering on, column 0 is renumbered after a removal.
    void RemoveRow(int row);
    // Inserts an empty row at r (1 .. Rows()): adds a row at the end and moves columns 1 and
    // up of rows r and below one row down. Column 0 stays where it is (the new last row's
    // column 0 is empty).
    void InsertRow(int row);

    // Alignment of a column's cells and heading; set by the format string.
    enum class Align { General, Left, Center, Right };
    void setColumnAlign(int col, Align align);
    Align ColumnAlign(int col) const;

    // QAbstractTableModel: every cell of the grid, the fixed row and column included; the
    // fixed row and column are also given as header data.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct ColumnSettings {
        bool locked = false;
        bool browse = false;
        bool validateBlank = false;
        int filter = FilterNone;
        Align align = Align::General;
    };
    void checkCell(int row, int col) const;
    void checkColumn(int col) const;
    void emitCellChanged(int row, int col);
    Qt::Alignment alignmentOf(int row, int col) const;

    int cols_ = 0;
    QVector<QStringList> cells_;  // rows of cols_ texts
    QVector<ColumnSettings> columns_;
};
