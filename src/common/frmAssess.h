#pragma once

// The list of pending cash assessments and unpaid professional fees: returns column 2 of the
// chosen row as ResultCode and column 1 as RevenueCode, shows column 3 in its search box, and
// refuses a row whose column 4 (the revenue code) is blank. Rows of emergency-room patients
// (a column "ERPatient" holding "*") are marked with a red "*".

#include "common/PickListWindow.h"

class QLabel;

class frmAssess : public PickListWindow {
    Q_OBJECT
public:
    explicit frmAssess(QWidget* parent = nullptr);

    QString RevenueCode;  // out: column 1 of the chosen row

    QLabel* Label1 = nullptr;  // "ER PATIENT"
    QLabel* Label2 = nullptr;  // "*"

protected:
    bool acceptRow(int row) override;
    void afterPick(int row) override;
    void afterRefresh() override;
};
