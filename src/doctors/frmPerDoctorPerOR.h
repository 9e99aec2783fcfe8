#pragma once

// The per-doctor payment dialog of the list of payments per doctor.

#include "doctors/PerDoctorReportDialog.h"

class frmPerDoctorPerOR : public PerDoctorReportDialog {
    Q_OBJECT
public:
    frmPerDoctorPerOR(const ReportInputs& inputs, double share2, QWidget* parent = nullptr)
        : PerDoctorReportDialog(doctors::PerDoctorDialog::PerDoctorPerOR, QStringLiteral("frmPerDoctorPerOR"), inputs, share2, parent) {}
};
