#pragma once

// Credit-card types by the first letters of their name: anything found goes through the
// pick list "CREDIT CARD".

#include <QString>

class clsCard {
public:
    bool Validate(const QString& text);

    QString Code() const { return Code_; }
    QString CardName() const { return CardName_; }

private:
    QString Code_;
    QString CardName_;
};
