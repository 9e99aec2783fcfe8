#pragma once

// "Print Doctors Refund Summary" with a doctor choice: a range of refund dates (the end not
// before the start), all doctors or one (looked up by code or name), house or private cases.
// No command opens it. Cancel leaves the start date empty.

#include "platform/ui/ControlArray.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmReportDateRangeRefund : public QDialog {
    Q_OBJECT
public:
    // Both pickers start at the collection date.
    explicit frmReportDateRangeRefund(const QDate& collectionDate, QWidget* parent = nullptr);

    QString SelectedStartDate;
    QString SelectedEndDate;
    QString SelectedDoctor;
    QString SelectedCaseType;  // "H" or "P"

    ui::ControlArray<QDateEdit> dtpReportDate;
    ui::ControlArray<QRadioButton> optOptionDoctors;   // 0 All Doctors, 1 Per Doctor
    QLineEdit* txtDoctorID = nullptr;
    QLineEdit* txtDoctorName = nullptr;
    ui::ControlArray<QRadioButton> optOptionCaseType;  // 1 House Case, 2 Private Case
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void reject() override;

private:
    void View();
};
