#pragma once

// The per-doctor payment dialog of Sorted Per Official Receipt (FormType "A"), or by doctor ("B").

#include "doctors/PerDoctorReportDialog.h"

class frmSortedPerOR : public PerDoctorReportDialog {
    Q_OBJECT
public:
    frmSortedPerOR(const ReportInputs& inputs, double share2, QWidget* parent = nullptr)
        : PerDoctorReportDialog(doctors::PerDoctorDialog::SortedPerOR, QStringLiteral("frmSortedPerOR"), inputs, share2, parent) {}
};
