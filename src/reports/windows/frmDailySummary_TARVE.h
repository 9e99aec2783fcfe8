#pragma once

// "Daily Summary" of the site TARVE: the daily cashier's report of a date range and a
// collector, with the beginning balance, the deposit and the credit-card amounts typed in,
// the in-patient collection of the range read from the database, on "CashierReport.rpt"
// with its parameters set by name. "All Encoders" reports every collector (an empty
// collector reaches the query); "Per Encoder" the collector in the ID box, trimmed.

#include "platform/ui/ControlArray.h"
#include "reports/windows/CashierAmounts.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmDailySummary_TARVE : public QWidget {
    Q_OBJECT
public:
    explicit frmDailySummary_TARVE(QWidget* parent = nullptr);

    // The in-patient query of the window's dates and collector.
    QString InpatientQuery() const;
    QString Collector() const;

    QDateEdit* dtReportDateStart = nullptr;
    QDateEdit* dtReportDateEnd = nullptr;
    ui::ControlArray<QRadioButton> optReportOption;  // 0 All Encoders, 1 Per Encoder
    QLineEdit* txtCollectorID = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    ui::ControlArray<QRadioButton> optShift;  // 0 All Shifts, 1 Specific Shift
    QComboBox* cmbShift = nullptr;
    QLineEdit* mskBalance = nullptr;
    QLineEdit* mskUncollectedCC = nullptr;
    QLineEdit* mskCollectedCC = nullptr;
    QLineEdit* mskDeposit = nullptr;
    QLineEdit* txtEncoder = nullptr;
    ui::ControlArray<QLabel> lblBalance;
    ui::ControlArray<QPushButton> cmdReport;  // 0 Show, 1 Exit

private:
    reportwin::CashierAmountBoxes amounts_;
    void Show();
};
