#pragma once

// The date, shift and month dialog of the daily collection reports: a report date (and an
// end date a command may show), all encoders or one, all shifts or one, three option boxes
// and, at site "SOLVIT", a lower panel with a month range and five weekly figures. The
// results stay after the window closes until the next View or Cancel; Cancel empties only
// the date.

#include "reports/dialogs/ReportDialogSupport.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

class frmReportDateShift : public reportdialogs::ReportDialog {
    Q_OBJECT
public:
    struct Results {
        QString SelectedDate;  // "MM/dd/yyyy"; empty after Cancel
        QString EndDate;
        QString SelectedCollector;
        QString Shift;
        QString ShiftName;
        bool Card = false;
        bool Detailed = false;
        bool withOD = false;
        QString StartMonth;
        QString EndMonth;
        double Week1 = 0, Week2 = 0, Week3 = 0, Week4 = 0;
        QString Week5, Week6, Week7, Week8, Week9;
        double Week10 = 0;
    };
    // The results of the last View or Cancel (process-wide, as the one dialog keeps them).
    static Results& Result();

    explicit frmReportDateShift(const ReportInputs& inputs, QWidget* parent = nullptr);

    QDateEdit* dtpReportDate = nullptr;
    QLabel* lblTo = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    std::array<QRadioButton*, 2> optReportOption{};  // "All Encoders", "Per Encoder"
    QLineEdit* txtCollectorID = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    std::array<QRadioButton*, 2> optShift{};  // "All Shifts", "Specific Shift"
    QComboBox* cmbShift = nullptr;
    QCheckBox* chkDetail = nullptr;
    QCheckBox* chkCard = nullptr;
    QCheckBox* chkWithOD = nullptr;
    QFrame* fraMonth = nullptr;  // the lower panel
    QDateEdit* dtpMonthStart = nullptr;
    QDateEdit* dtpMonthEnd = nullptr;
    std::array<QLineEdit*, 5> txtWeek1{};  // the week texts of rows 1 to 5
    std::array<QLineEdit*, 5> txtWeek{};   // the figures of rows 1 to 5
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

    const std::vector<QString>& ShiftCodes() const { return shiftCodes_; }

protected:
    void View() override;
    void Cancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QString> shiftCodes_;
};
