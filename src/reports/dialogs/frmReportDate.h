#pragma once

// The report date dialog: a report date, an end date and end time (shown at site "WENTAF"),
// all encoders, one encoder or one shift. Cancel empties only the date.

#include "reports/dialogs/ReportDialogSupport.h"

#include <array>

class QDateEdit;
class QLabel;
class QRadioButton;
class QTimeEdit;

class frmReportDate : public reportdialogs::ReportDialog {
    Q_OBJECT
public:
    struct Results {
        QString EndDate;
        QString EndTime;
        QString SelectedDate;  // empty after Cancel
        QString SelectedCollector;
        QString Shift;
        QString ShiftName;
    };
    static Results& Result();

    // The end time as the reports take it: midnight "23:59:59.99", noon "12:00:00", any other
    // time "HH:mm" on the 24-hour clock.
    static QString EndTimeText(const QTime& time);

    explicit frmReportDate(const ReportInputs& inputs, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QDateEdit* dtpReportDate = nullptr;
    QLabel* Label2 = nullptr;  // "to"
    QDateEdit* dtpEndDate = nullptr;
    QTimeEdit* dtpEndTime = nullptr;
    std::array<QRadioButton*, 3> optReportOption{};  // "All Encoders", "Per Encoder", "Per Shift"
    QComboBox* cmbShift = nullptr;
    QLineEdit* txtCollectorID = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void View() override;
    void Cancel() override;

private:
    void OptionClicked();
    std::vector<QString> shiftCodes_;
};
