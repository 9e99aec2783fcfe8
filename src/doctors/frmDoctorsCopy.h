#pragma once

// The per-doctor payment dialog of the doctor's copy (at a hospital with a share of doctors' fees) or the list of payments per doctor.

#include "doctors/PerDoctorReportDialog.h"

class frmDoctorsCopy : public PerDoctorReportDialog {
    Q_OBJECT
public:
    frmDoctorsCopy(const ReportInputs& inputs, double share2, QWidget* parent = nullptr)
        : PerDoctorReportDialog(doctors::PerDoctorDialog::DoctorsCopy, QStringLiteral("frmDoctorsCopy"), inputs, share2, parent) {}
};
