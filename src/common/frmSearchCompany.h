#pragma once

// The company-account list: the pick-list interface over a two-column list ("Company",
// "Code"); returns the code of the selected account.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QCheckBox;

class frmSearchCompany : public QDialog {
    Q_OBJECT
public:
    explicit frmSearchCompany(QWidget* parent = nullptr);

    QString SearchCaption;
    QString Query;
    QString Criteria;
    QString ResultCode;
    bool Valid = false;

    bool Show();
    void RefreshList();
    int ListedRows() const;

    QLabel* lblTitle = nullptr;
    QLabel* lblSTitle = nullptr;
    QLabel* lblHospital = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTreeWidget* lvwDispWindow = nullptr;
    QLabel* lblTotalCap = nullptr;
    QLabel* lblTotal = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QLabel* lblHelpTip = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select();
};
