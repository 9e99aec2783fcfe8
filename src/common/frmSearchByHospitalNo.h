#pragma once

// Patients by hospital number: the cashier types the first digits of a hospital number (or
// the first letters of a last name) and the list shows the patients with their admissions
// as he types; Select returns the hospital number of the chosen row.

#include "common/PlainPickListWindow.h"

class QTableView;
class QStandardItemModel;

class frmSearchByHospitalNo : public PlainPickListWindow {
    Q_OBJECT
public:
    explicit frmSearchByHospitalNo(QWidget* parent = nullptr);

    bool Show();
    // Refills the list for the search box's text.
    void Fill();
    int ListedRows() const;

    QTableView* grdDispWindow = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void select() override;

private:
    QStandardItemModel* model_ = nullptr;
    int rows_ = 0;
};
