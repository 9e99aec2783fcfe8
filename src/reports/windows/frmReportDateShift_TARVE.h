#pragma once

// The date-range, collector and shift dialog of the site TARVE. The opener shows it modally
// and reads its results; an empty SelectedDate means it was cancelled.

#include "platform/ui/ControlArray.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmReportDateShift_TARVE : public QDialog {
    Q_OBJECT
public:
    explicit frmReportDateShift_TARVE(QWidget* parent = nullptr);

    // Results: kept after the dialog closes; Cancel empties only SelectedDate.
    QString SelectedDate;
    QString EndDate;
    QString SelectedCollector;
    QString Shift;
    QString ShiftName;
    bool Card = false;
    bool Detailed = false;

    QDateEdit* dtpReportDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    ui::ControlArray<QRadioButton> optReportOption;  // 0 All Encoders, 1 Per Encoder
    QLineEdit* txtCollectorID = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    ui::ControlArray<QRadioButton> optShift;  // 0 All Shifts, 1 Specific Shift
    QComboBox* cmbShift = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void reject() override;

private:
    void View();
    std::vector<QString> shiftCodes_;
};
