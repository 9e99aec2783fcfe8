#pragma once

// Other-charge revenue codes: the exact code, else the pick list "Other Charges".

#include <QString>

class clsOtherCharges {
public:
    // True when the text (a code or the first letters of a name) gave one record.
    bool Validate(const QString& text);

    QString RevenueID() const { return RevenueID_; }
    QString Revenue() const { return Revenue_; }
    QString WithItems() const { return WithItems_; }
    QString AccountCode() const { return AccountCode_; }
    QString GroupCode() const { return GroupCode_; }

private:
    QString RevenueID_;
    QString Revenue_;
    QString WithItems_;
    QString AccountCode_;
    QString GroupCode_;
};
