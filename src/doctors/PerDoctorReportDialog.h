#pragma once

// The design the three per-doctor payment dialogs share: a date range, all encoders or one
// (checked against the collector procedure), in the doctor dialogs "Per Doctor" (shown at the
// site FOLU) with its doctor look-up, the shift frame (shown, disabled: no report takes a
// shift), and with or without tax. View reads the options as they stand, refuses "Per Encoder"
// without an encoder, opens the report and leaves it in a modeless viewer.

#include "doctors/PerDoctorReports.h"
#include "reports/dialogs/ReportDialogSupport.h"

#include <array>
#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PerDoctorReportDialog : public reportdialogs::ReportDialog {
    Q_OBJECT
public:
    // Never written but by Cancel (emptied).
    QString StartDate, EndDate, SelectedCollector, Shift, ShiftName;
    QString SelectedDoctor;  // the doctor dialogs: set by View
    QString FormType;        // frmSortedPerOR: "A" or "B"

    std::array<QDateEdit*, 2> dtpReportDate{};
    std::array<QRadioButton*, 3> optReportOption{};  // All Encoders, Per Encoder, Per Doctor
    QLineEdit* txtCollectorID = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QLineEdit* txtDoctorName = nullptr;
    std::array<QRadioButton*, 2> optShift{};
    QComboBox* cmbShift = nullptr;
    std::array<QRadioButton*, 2> optOptions{};  // With Tax, Without Tax
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

    // What View derives from the controls.
    doctors::PerDoctorChoice Choice() const;

protected:
    PerDoctorReportDialog(doctors::PerDoctorDialog kind, const QString& name, const ReportInputs& inputs,
                          double share2, QWidget* parent);
    void View() override;
    void Cancel() override;

private:
    void Proceed();

    doctors::PerDoctorDialog kind_;
    double share2_ = 0;
    std::vector<QString> shiftCodes_;
};
