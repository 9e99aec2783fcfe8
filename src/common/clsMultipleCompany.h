#pragma once

// One of a patient's company accounts, picked from the list "Companies".

#include <QString>

class clsMultipleCompany {
public:
    QString AccountNum() const { return AccountNum_; }
    void setAccountNum(const QString& value) { AccountNum_ = value; }
    QString Company() const { return Company_; }
    void setCompany(const QString& value) { Company_ = value; }

    // True when the cashier picked an account; an account the company table does not hold
    // reads as "PERSONAL".
    bool Validate(const QString& text);

private:
    QString AccountNum_;
    QString Company_;
};
