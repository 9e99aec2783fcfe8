#pragma once

// The date-range dialog: a start and an end date, all shifts or one, all encoders or one.
// Cancel empties only the start date.

#include "reports/dialogs/ReportDialogSupport.h"

#include <array>

class QDateEdit;
class QRadioButton;

class frmReportDateRangeShift : public reportdialogs::ReportDialog {
    Q_OBJECT
public:
    struct Results {
        QString StartDate;  // empty after Cancel
        QString EndDate;
        QString SelectedCollector;
        QString Shift;
        QString ShiftName;
    };
    static Results& Result();

    explicit frmReportDateRangeShift(const ReportInputs& inputs, QWidget* parent = nullptr);

    std::array<QDateEdit*, 2> dtpReportDate{};
    std::array<QRadioButton*, 2> optShift{};
    QComboBox* cmbShift = nullptr;
    std::array<QRadioButton*, 2> optReportOption{};
    QLineEdit* txtCollectorID = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void View() override;
    void Cancel() override;

private:
    std::vector<QString> shiftCodes_;
};
