#pragma once

// "Daily Summary": the daily cash collection report of one report date, for all encoders or
// one collector, with the beginning balance and (but at "NAVET") the A/R collections and the
// expenses typed in. Show previews the site's document and closes the window.

#include "platform/ui/ControlArray.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmDailyCashSummary : public QWidget {
    Q_OBJECT
public:
    explicit frmDailyCashSummary(QWidget* parent = nullptr);

    // The collector the report is for: the trimmed ID with "Per Encoder", else "".
    QString CollectorFilter() const;

    QDateEdit* dtReportDate = nullptr;
    ui::ControlArray<QRadioButton> optReportOption;  // 0 All Encoders, 1 Per Encoder
    QLineEdit* txtCollectorID = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    QLineEdit* txtEncoder = nullptr;
    QLineEdit* mskBalance = nullptr;
    QLineEdit* mskAR = nullptr;
    QLineEdit* mskExpenses = nullptr;
    ui::ControlArray<QLabel> lblBalance;
    ui::ControlArray<QPushButton> cmdReport;  // 0 Show, 1 Exit

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show();
};
