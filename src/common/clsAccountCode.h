#pragma once

// Account (payment) codes: the exact code, else the pick list "Account Codes".

#include <QString>

class clsAccountCode {
public:
    // True when the text (a code or the first letters of a name) gave one record.
    bool Validate(const QString& text);

    QString Code() const { return Code_; }
    QString AccountName() const { return AccountName_; }
    QString AccountCode() const { return AccountCode_; }
    QString RevenueID() const { return RevenueID_; }
    bool WithSubCode() const { return WithSubCode_; }
    void setWithSubCode(bool value) { WithSubCode_ = value; }

private:
    QString Code_;
    QString AccountName_;
    QString AccountCode_;
    QString RevenueID_;
    bool WithSubCode_ = false;
};
