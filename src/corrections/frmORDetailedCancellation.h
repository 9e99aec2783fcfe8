#pragma once

// "OR Detailed Cancellation": single lines of an official receipt adjusted. The cashier types
// the OR number (checked when the focus leaves it: not empty, not cancelled, on file), ticks
// lines of its list ("Select All" ticks them all; a heading click sorts by that column) and
// presses "&Adjust tagged items": the tagged lines are posted in one transaction on the
// window's own connection (ItemAdjustment) with the supervisor who opened the window, said
// after the commit, and the window closes. Only the receipt whose lines are listed is posted:
// a number typed over it is checked first, and posts nothing unless it lists its own lines.
// The window opens a connection of its own once and leaves the shared connection as it is.

#include "corrections/ItemAdjustment.h"

#include "platform/db/Connection.h"

#include "corrections/CorrectionRules.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmORDetailedCancellation : public QDialog {
    Q_OBJECT
public:
    // `supervisorID`: the supervisor whose password allowed the adjustment.
    explicit frmORDetailedCancellation(const QString& supervisorID, QWidget* parent = nullptr);
    ~frmORDetailedCancellation() override;

    bool txtORNumber_Validate();
    void LoadDetails();
    void chkSelectAll_Click();
    void grdDetails_ColumnClick(int column);
    void cmdCancel_Click();
    void cmdClose_Click();
    // The list's rows as the posting reads them (cells, VAT flag, tick).
    std::vector<corrections::AdjustmentLine> Lines() const;
    db::Connection OwnConnection() const { return own_; }

    QLineEdit* txtORNumber = nullptr;
    QLineEdit* txtReceivedFrom = nullptr;
    QTreeWidget* grdDetails = nullptr;
    QCheckBox* chkSelectAll = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void InitDetailGrid();

    QString supervisorID_;
    QString loaded_;  // the number as typed whose lines are listed ("" when none)
    db::Connection own_;
    // An adjustment whose commit failed, until its read-back answers.
    corrections::CorrectionReadBack readBack_{QStringLiteral("ItemAdjustment")};
    Qt::SortOrder order_ = Qt::AscendingOrder;
};
