#pragma once

// The per-doctor payment reports: which document each dialog opens, with which values, and
// the values of its two subreports ("WithoutBankAccount", "WithBankAccount").

#include "platform/db/Variant.h"

#include <QString>

#include <vector>

namespace doctors {

enum class PerDoctorDialog { SortedPerOR, DoctorsCopy, PerDoctorPerOR };

// What View derives from the dialog (dates "MM/dd/yyyy"; collector and doctor "" for all).
struct PerDoctorChoice {
    QString startDate;
    QString endDate;
    QString collector;
    QString taxCriterion;  // "W" with tax, "O" without
    QString doctor;
    bool perDoctor = false;
    QString formType;      // frmSortedPerOR: "A" or "B"
};

// What the report helpers are given.
struct PerDoctorRequest {
    QString file;  // the document's file name
    std::vector<db::Variant> values;
    std::vector<db::Variant> withoutBankAccount;  // empty: no subreports
    std::vector<db::Variant> withBankAccount;
    QString caption;
    bool groupTree = false;
};

// hospitalName, hospitalAddress, employeeName: the report texts; share2: the hospital's share.
PerDoctorRequest BuildPerDoctorRequest(PerDoctorDialog dialog, const PerDoctorChoice& choice,
                                       const QString& hospitalName, const QString& hospitalAddress,
                                       const QString& employeeName, double share2);

}  // namespace doctors
