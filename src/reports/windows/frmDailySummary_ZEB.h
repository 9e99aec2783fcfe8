#pragma once

// "Daily Summary" of the site "ZEB": the beginning balance and the deposit only, both
// required, on "DailyReportSummary.rpt" with its parameters set by name. Both amounts are
// read as amounts (a typed "12,500.00" is 12500).

#include "platform/ui/ControlArray.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDailySummary_ZEB : public QWidget {
    Q_OBJECT
public:
    explicit frmDailySummary_ZEB(QWidget* parent = nullptr);

    QDateEdit* dtReportDate = nullptr;
    QLineEdit* mskBalance = nullptr;
    QLineEdit* mskDeposit = nullptr;
    QLineEdit* txtEncoder = nullptr;
    ui::ControlArray<QLabel> lblBalance;
    ui::ControlArray<QPushButton> cmdReport;  // 0 Show, 1 Exit

private:
    void Show();
};
