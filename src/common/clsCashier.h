#pragma once

// Employees (collectors) by employee ID or the first letters of the last name, with the pick
// list "EMPLOYEES"; and the writer of remarks on a cashier's open log-in row.

#include <QString>

class clsCashier {
public:
    bool Found() const { return Found_; }
    void setFound(bool value) { Found_ = value; }
    QString Description() const { return Description_; }
    void setDescription(const QString& value) { Description_ = value; }
    QString Code() const { return Code_; }
    void setCode(const QString& value) { Code_ = value; }

    // True when the text gave one employee (exact ID, else the pick list on last names).
    bool Validate(const QString& text);
    // Silent exact look-up by employee ID: sets Found, and Code and Description when found.
    void Search(const QString& criteria);
    // Appends the remarks to the remarks of the employee's open log-in row.
    void Update_LogFile(const QString& employeeID, const QString& remarks);

private:
    // Statements by mode: 0 list, 1 exact, 2 count, 3 search.
    static QString BuildStatement(int mode, const QString& criteria);

    bool Found_ = false;
    QString Description_;
    QString Code_;
};
