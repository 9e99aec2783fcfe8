#pragma once

// "Doctors Utilization of Ancillary Services": the use of the ancillary services over a
// period, for one revenue centre or for all, for in-patients or out-patients, on one of three
// documents. The window stays open after each report.

#include "platform/ui/ControlArray.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace suite { class PatientSearch; }

class frmDoctorsReport : public QWidget {
    Q_OBJECT
public:
    explicit frmDoctorsReport(QWidget* parent = nullptr);

    // Kept in capitals; "PERSECTION" names the report in the title label.
    void SetReportType(const QString& type);
    // The revenue-centre look-up (the session's patient-search component unless set).
    suite::PatientSearch* Lookup = nullptr;

    QLabel* lblReportName = nullptr;
    ui::ControlArray<QRadioButton> optReportType;   // 0 Per Section, 1 All Section, 2 grouped by dept.
    QLineEdit* txtRevenue = nullptr;
    QDateEdit* dtpRepDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    ui::ControlArray<QRadioButton> optPatientType;  // 0 In-Patient, 1 Out-Patient
    ui::ControlArray<QPushButton> cmdReport;        // 0 Show, 1 Exit

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LookUpRevenue();
    void Show();

    QString reportType_;
};
