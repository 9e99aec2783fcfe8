#pragma once

// Patients by hospital number: the cashier types the first digits of a hospital number (or
// the first letters of a last name) and the list shows the patients with their admissions
// as he types; Select returns the hospital number of the chosen row.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QStandardItemModel;

class frmSearchByHospitalNo : public QDialog {
    Q_OBJECT
public:
    explicit frmSearchByHospitalNo(QWidget* parent = nullptr);

    QString ResultCode;
    bool Valid = false;

    bool Show();
    // Refills the list for the search box's text.
    void Fill();
    int ListedRows() const;

    QLabel* lblTitle = nullptr;
    QLabel* lblSTitle = nullptr;
    QLabel* lblHospital = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTableView* grdDispWindow = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select();

    QStandardItemModel* model_ = nullptr;
    int rows_ = 0;
};
