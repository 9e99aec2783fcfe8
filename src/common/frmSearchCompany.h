#pragma once

// The company-account list: the pick-list interface over a two-column list ("Company",
// "Code"); returns the code of the selected account.

#include "common/PlainPickListWindow.h"

class QCheckBox;
class QLabel;
class QTreeWidget;

class frmSearchCompany : public PlainPickListWindow {
    Q_OBJECT
public:
    explicit frmSearchCompany(QWidget* parent = nullptr);

    QString SearchCaption;
    QString Query;
    QString Criteria;

    bool Show();
    void RefreshList();
    int ListedRows() const;

    QTreeWidget* lvwDispWindow = nullptr;
    QLabel* lblTotalCap = nullptr;
    QLabel* lblTotal = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QLabel* lblHelpTip = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void select() override;
};
