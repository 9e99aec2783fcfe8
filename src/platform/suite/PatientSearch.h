#pragma once

// The patient-search component (PatientLookup): modal listings of in-patients (admissions),
// out-patients (visits) and employees, and of the revenue codes. A listing leaves the chosen
// row in its record.
//
// The cashier types part of a last name ("LAST, FIRST" narrows by first name too) or the
// first digits of an admission, visit or hospital number; a criteria that is exactly one ID
// number is taken without opening the window.

#include "platform/db/Connection.h"

#include <QString>

namespace suite {

// One patient (an admission or an out-patient visit) or employee. Dates are "MM/dd/yyyy",
// times "hh:mm AM"; what does not apply is "".
struct PatientRecordType {
    QString IDNumber;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString HospitalNumber;
    QString AccountNum;
    QString RoomID;
    QString BillingDate;
    QString AdmDate;
    QString AdmTime;
    QString DcrDate;
    QString DcrTime;
};

struct ListRows;

// The admissions (in-patients) or out-patient visits the list shows for a typed text, as its
// window reads them again at each keystroke: at most 200, the dates as "MM/dd/yyyy".
ListRows PatientListRows(const db::Connection& connection, bool inpatients, const QString& text);

struct RevenueRecordType {
    QString RevenueID;
    QString Revenue;
    QString AccountCode;
    QString GroupCode;
};

class PatientSearch {
public:
    enum : int {
        ListRevenues = 101,
        ListInpatients = 104,
        ListOutpatients = 105,
        ListEmployees = 106,
    };

    PatientSearch();
    virtual ~PatientSearch();

    // Configuration, set at start-up.
    QString Hospital;  // the hospital's name, shown in the search windows
    db::Connection InitConnection;

    void Initialize_Classes();

    // Lets the cashier choose a patient or employee of the list (104, 105, 106); true when one
    // was chosen, which is then in Inpatient, Outpatient or Employee.
    virtual bool PatientListing(const QString& criteria, int list);
    bool PatientListing(int list, const QString& criteria) { return PatientListing(criteria, list); }

    // Lets the cashier choose a revenue code (101); true when one was chosen, then in Revenue.
    virtual bool SearchListing(int list, QString& criteria);
    bool SearchListing(int list, const QString& criteria);

    PatientRecordType Inpatient;
    PatientRecordType Outpatient;
    PatientRecordType Employee;
    RevenueRecordType Revenue;

private:
    bool Initialized_ = false;
};

}  // namespace suite
