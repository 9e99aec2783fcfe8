#pragma once

// A regular patient by admission number, with the list "Regular Patients" when the number
// does not give exactly one patient and the list is allowed.

#include <QString>

class clsRegularPatientSearch {
public:
    // True when one patient was found or picked; its fields are then in the properties.
    bool ValidatePatient(const QString& code, bool allowList);

    QString HospitalNumber() const { return HospitalNumber_; }
    QString LastName() const { return LastName_; }
    QString FirstName() const { return FirstName_; }
    QString MiddleName() const { return MiddleName_; }
    QString Sex() const { return Sex_; }
    QString BirthDate() const { return BirthDate_; }
    QString Age() const { return Age_; }
    QString HouseStreet() const { return HouseStreet_; }
    QString Barangay() const { return Barangay_; }
    QString Town() const { return Town_; }
    QString Province() const { return Province_; }
    QString CivilStatus() const { return CivilStatus_; }

private:
    QString HospitalNumber_, LastName_, FirstName_, MiddleName_, Sex_, BirthDate_, Age_;
    QString HouseStreet_, Barangay_, Town_, Province_, CivilStatus_;
};
