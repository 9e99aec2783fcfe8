#pragma once

// The editable grid: a read-only grid (`grdGrid`) with a one-line editor box (`txtEntry`)
// laid over the current cell and an optional browse button (`cmdEntry`, "...") at the right
// end of the cell. The host sets up the columns (lock, browse, blank validation, key filter);
// the grid moves the editor on with Enter, skipping locked columns, wrapping rows and adding a
// row at the end. Row 0 holds the headings and column 0 the row headings; with "#" in the
// heading cell of column 0, column 0 carries row numbers.
//
// Positions and sizes are in twips (1/1440 inch), as the hosts lay out their windows.
//
// The events are signals raised in the grid's own order; those with a cancel flag pass it by
// reference and must be connected directly (the default for objects of the one GUI thread).

#include "common/ctlGridModel.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;

class ctlGrid : public QWidget {
    Q_OBJECT
public:
    explicit ctlGrid(QWidget* parent = nullptr);
    ~ctlGrid() override;

    // Opens the editor on the current cell; an empty text shows the cell's own text.
    void ShowEntry(const QString& text = QString());

    int Cols() const;
    void setCols(int cols);  // also sizes the per-column settings
    int GetColWidth(int col) const;
    void SetColWidth(int col, int twips);
    QString GetText(int row, int col) const;
    void SetText(int row, int col, const QString& text);
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    QString TextEntry() const;
    void setTextEntry(const QString& text);
    void SetColumnBrowse(int col, bool browse);
    void SetColumnLock(int col, bool locked);
    void SetColumnFilter(int col, int filter);
    int Rows() const;
    void setRows(int rows);
    void Refresh();
    int CellHeight() const;
    bool RowIsVisible(int row) const;
    int ColPos(int col) const;
    int RowPos(int row) const;
    // Column headings and alignments in one text: "<Code|^Qty|>Amount" (< left, ^ centre,
    // > right, "|" between columns), optionally ";" and the row headings. Sets the column
    // count (and rows, when row headings are given), the headings and the widths.
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString& format);
    void ValidateBlank(int col, bool validate);
    void RemoveRow(int row);
    // The grid's enabled state; QWidget::setEnabled enables or disables the grid, the editor
    // and the browse button together.
    bool Enabled() const;
    void SetNextColumn(int col);
    void InsertRow(int row);
    // Whether the entry being committed was ended with Enter (for AfterValidate: the cashier
    // confirmed the cell, rather than leaving it or finishing it for an action).
    bool CommittedByEnter() const { return lastKeyAscii_ == 13; }
    // Whether a cell is being edited (the editor shown and holding the focus).
    bool Editing() const;
    // Ends the cell's edit without writing: what was typed is dropped, the cell keeps its
    // text and the grid takes the focus.
    void CancelEntry();

    // The cells and column settings, for code that works on the grid's contents.
    ctlGridModel& model() { return *model_; }
    const ctlGridModel& model() const { return *model_; }

    // The inner widgets (for the host's tab order and for tests).
    QTableView* grdGrid() const { return grdGrid_; }
    QLineEdit* txtEntry() const { return txtEntry_; }
    QPushButton* cmdEntry() const { return cmdEntry_; }

signals:
    // The editor is being left with an entry to write (not empty, or empty in a column with
    // blank validation). Set cancel to refuse it: the editor keeps the focus and its text.
    void ValidateEntry(bool& cancel);
    // The browse button was clicked; the editor is reopened on the current cell afterwards.
    void Browse();
    // The entry was written into the current cell; the automatic move (after Enter) follows.
    void AfterValidate();
    // An entry is being opened on the current cell (also on a locked column).
    void FocusEntry();
    // F1 was pressed in the editor.
    void KeyDownF1();
    // An entry is about to open on the current cell, or the automatic move reached it. Set
    // cancel to refuse the cell.
    void EnterCell(bool& cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool editorKeyPress(QKeyEvent* event);
    void editorFocusIn(QFocusEvent* event);
    void editorFocusOut(QFocusEvent* event);
    // Enter, or a character typed, opens the entry on the current cell; the arrows, Home, End
    // and the page keys move the current cell over the columns that are shown.
    bool gridKeyPress(QKeyEvent* event);
    bool MoveByKey(int key);
    bool ColumnShown(int col) const;
    void gridFocusIn(QFocusEvent* event);
    void focusLeft(QFocusEvent* event);
    void gridClicked();
    void browseClicked();
    // Writes the editor's entry into the current cell; false when the host refused it.
    bool Commit();
    // Ends the entry being typed before an action of the window; false when refused.
    bool FinishEntry();
    void openFromGrid();
    void MoveToNextCell();
    void hideEntry();
    void syncView();
    void setCurrent(int row, int col);
    QRect cellRect(int row, int col) const;  // in the grid view's coordinates
    bool ownsFocus(const QWidget* widget) const;

    ctlGridModel* model_ = nullptr;
    QLineEdit* txtEntry_ = nullptr;
    QTableView* grdGrid_ = nullptr;
    QPushButton* cmdEntry_ = nullptr;
    QWidget* corner_ = nullptr;

    int row_ = 1;
    int col_ = 1;
    QString formatString_;

    bool firstFocus_ = true;      // the first focus of the grid opens an entry
    bool advancePending_ = false; // an entry was committed with Enter: move on first
    int lastKeyAscii_ = 0;        // the last character typed into the editor
    int nextColumn_ = -1;         // the column forced on the next move, or -1
    bool noCommit_ = false;       // the editor's focus changes made by the grid itself
    bool noOpen_ = false;         // the grid's focus changes made by the grid itself
    bool committing_ = false;     // a commit is running (the host may show a message box)
    bool refused_ = false;        // the last commit was refused and the editor kept the focus
};
