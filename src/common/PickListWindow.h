#pragma once

// The design shared by the pick lists (frmSearch, frmAssess, frmReceiptDetails and their
// siblings): the opener sets SearchCaption, Criteria and Query, shows the window modally and
// reads Valid and, when true, ResultCode. The window runs Query on the shared connection with
// every "##" replaced by the criteria, lists the rows, runs it again as the cashier types,
// and hands back the chosen row's code.
//
// The list's columns are the statement's result columns; "column n" below counts them from 1
// (grid column n; the narrow heading column in front of the rows is column 0).

#include <QDialog>
#include <QList>
#include <QPair>
#include <QSize>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace suite { class ListModel; }

class PickListWindow : public QDialog {
    Q_OBJECT
public:
    // Inputs, set before every opening.
    QString SearchCaption;
    QString Query;     // "##" stands for the criteria
    QString Criteria;  // what the statement is first run with; typing replaces it
    QString CountCaption;  // the caption of the row count; empty keeps the window's own

    // Outputs, meaningful only when Valid is true after the opening that just ended.
    QString ResultCode;
    bool Valid = false;

    // How a window of the family is laid out and behaves.
    struct Design {
        QString name;
        QSize clientTwips;
        int displayColumn = 1;  // shown in the search box
        int resultColumn = 2;   // returned as ResultCode
        QList<QPair<int, int>> widthsTwips;  // grid column, width (0 hides)
        QString countCaption = QStringLiteral("Total Patients Listed:");
        bool typingRuns = true;        // every typed change runs the statement again
        bool upperCase = true;         // typed characters become capitals
        bool selectAllOnFocus = true;  // the search box selects its text on focus
    };

    // Runs the opening steps, waits modally for Select or Cancel, and returns Valid.
    bool Show();

    // The statement run for a criteria: Query with every "##" replaced by the criteria with
    // its apostrophes doubled, so a typed apostrophe finds nothing and alters nothing.
    static QString Statement(const QString& query, const QString& criteria);

    // Runs the statement and refills the list.
    void RefreshList();

    // For the windows' users and tests.
    int ListedRows() const;
    int CurrentRow() const;  // 0-based list row, -1 when none
    QString CellText(int row, int column) const;  // row 0-based, column counted from 1

protected:

    PickListWindow(Design design, QWidget* parent);

    // Whether the row may be picked (frmAssess refuses rows without a revenue code).
    virtual bool acceptRow(int row);
    // After ResultCode is set from the picked row.
    virtual void afterPick(int row);
    // After the list is refilled.
    virtual void afterRefresh();

    suite::ListModel* model() const { return model_; }
    // The row along the bottom (help tip, legend, AutoSearch); a legend goes before AutoSearch.
    void addLegend(QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public:
    // Controls, with the system's names.
    QLabel* lblTitle = nullptr;
    QLabel* lblSTitle = nullptr;
    QLabel* imgTitle = nullptr;
    QLabel* lblHospital = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* fraDispWinFrame = nullptr;
    QTableView* grdDispWindow = nullptr;
    QLabel* lblTotalCap = nullptr;
    QLabel* lblTotal = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QLabel* lblHelpTip = nullptr;
    QLabel* imgHelpTip = nullptr;

private:
    void select();
    void cancel();
    void setCurrentRow(int row, bool showInSearchBox);
    int topVisibleRow() const;
    void applyWidths();
    void onTextEdited();

    Design design_;
    suite::ListModel* model_ = nullptr;
    QHBoxLayout* bottomRow_ = nullptr;
    bool refreshing_ = false;
    bool pendingTyped_ = false;  // typed while automatic search was off
};
