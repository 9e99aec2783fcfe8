#pragma once

// "Search Listing" of the credit-card report batches: the opener sets SearchCaption, Query
// ("##" stands for the criteria) and Criteria, shows it modally and reads Valid and
// ResultCode (the batch number of the picked row). The list is filled once per showing.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmSearchBatch : public QDialog {
    Q_OBJECT
public:
    explicit frmSearchBatch(QWidget* parent = nullptr);

    QString SearchCaption;
    QString Query;
    QString Criteria;
    QString ResultCode;
    bool Valid = false;

    // Fills the list, shows the window modally; returns Valid.
    bool Show();

    QLabel* lblTitle = nullptr;
    QLabel* lblHospital = nullptr;
    QLineEdit* txtSearchStr1 = nullptr;
    QCheckBox* chkAutoSearch = nullptr;
    QTreeWidget* lvwList = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillBatchList();
    void Select();
};
