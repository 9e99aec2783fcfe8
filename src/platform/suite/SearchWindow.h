#pragma once

// The search window of the code-search and patient-search components: the cashier types part
// of a name or a code, the list shows the matches at once (re-run on every change of the
// text), the arrow and page keys move through the list without leaving the search box, Enter
// or a double-click picks the highlighted row and Esc closes the window without a pick.

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

#include "platform/suite/ListModel.h"

namespace suite {

class SearchWindow : public QDialog {
    Q_OBJECT
public:
    // Lists the rows for the typed text; the first column of its rows is the code returned.
    using Listing = std::function<ListRows(const QString& text)>;

    SearchWindow(const QString& title, const QString& hospital, Listing listing,
                 QWidget* parent = nullptr);
    ~SearchWindow() override;

    // Widths in pixels of the listed columns, in order; 0 hides a column.
    void setColumnWidths(const QList<int>& widths);
    // Columns whose values are amounts, shown right-aligned.
    void setAmountColumns(const QList<int>& columns);

    // Shows the window modally, first listing the rows for the given text. True when the
    // cashier picked a row, whose cells are then in Chosen().
    bool Pick(const QString& text);
    const QStringList& Chosen() const { return chosen_; }
    QString ChosenCode() const { return chosen_.value(0); }

    // For the window's own use and its tests.
    void Refresh();
    int ListedRows() const;
    int CurrentRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveCurrent(int delta);
    void setCurrent(int row);
    void pickCurrent();
    void applyWidths();

    Listing listing_;
    ListModel* model_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblHospital_ = nullptr;
    QLineEdit* txtSearch_ = nullptr;
    QTableView* grdList_ = nullptr;
    QLabel* lblCount_ = nullptr;
    QLabel* lblHelpTip_ = nullptr;
    QPushButton* cmdSelect_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QList<int> widths_;
    QList<int> amountColumns_;
    QStringList chosen_;
};

}  // namespace suite
