#pragma once

// Deposit types by code or the first letters of their description, with the pick list
// "DEPOSIT TYPE".

#include <QString>

class clsDepositType {
public:
    bool Found() const { return Found_; }
    void setFound(bool value) { Found_ = value; }
    QString Description() const { return Description_; }
    void setDescription(const QString& value) { Description_ = value; }
    QString Code() const { return Code_; }
    void setCode(const QString& value) { Code_ = value; }

    bool Validate(const QString& text);
    // Silent exact look-up by code: sets Found, and Code and Description when found.
    void Search(const QString& criteria);

private:
    // Statements by mode: 0 list, 1 exact, 2 count, 3 search.
    static QString BuildStatement(int mode, const QString& criteria);

    bool Found_ = false;
    QString Description_;
    QString Code_;
};
