#pragma once

// A receipt's doctor's fee line on a patient's bill, found by the receipt's number
// (sp_Search_OR): the bank upload window's tax-withheld tab reads it.

#include <QString>

class clsOR {
public:
    bool WTaxYN = false;  // tax is withheld from the doctor's fee ("1" on the bill line)
    bool Found = false;   // set by Search only
    bool Active = false;
    double Amount = 0;
    QString IDNum;
    QString Doctor;
    QString ORNum;
    QString DoctorID;
    QString DateIssue;

    // The line of the receipt named exactly, with no pick list and no message.
    void Search(const QString& criteria);
    // The receipt named or, through the pick list, begun by the text; "Item does not exists."
    // when none. A line without an amount on file is refused with a message. False leaves the
    // properties as they were.
    bool Validate(const QString& criteria);
};
