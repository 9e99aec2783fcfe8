#pragma once

// A doctor of Build_File..tbCoDoctor, found by ID (or, through the doctors' pick list, by
// the first letters of the last name) or by the doctor's bank code.

#include <QString>

class clsDoctor {
public:
    bool Found = false;  // set by Search only
    QString Description;  // the doctor's name
    QString Code;         // the doctor's ID
    QString DoctorCode;   // the doctor's bank code

    bool Validate(const QString& criteria);
    // By bank code; no pick list, no message.
    void Search(const QString& bankCode);
};

namespace doctors {

// The doctor statements: 0 the pick list's listing by last name, 1 by ID, 2 the count by last
// name, 3 by bank code. The text is spliced with its apostrophes doubled.
QString BuildDoctorQuery(int mode, const QString& text);

}  // namespace doctors
