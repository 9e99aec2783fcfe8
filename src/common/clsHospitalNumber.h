#pragma once

// Out-patients by hospital number (or name): one search; anything found goes through the
// pick list "Out-Patients".

#include <QString>

class clsHospitalNumber {
public:
    bool Validate(const QString& text);

    QString Code() const { return Code_; }
    QString PatientName() const { return PatientName_; }
    QString HospNo() const { return HospNo_; }

private:
    QString Code_;
    QString PatientName_;
    QString HospNo_;
};
