#pragma once

// Payment types by exact code, without a pick list or a message.

#include <QString>

class clsReference {
public:
    QString Description() const { return Description_; }
    void setDescription(const QString& value) { Description_ = value; }
    QString AccountCode() const { return AccountCode_; }
    void setAccountCode(const QString& value) { AccountCode_ = value; }
    QString ReferenceCode() const { return ReferenceCode_; }
    void setReferenceCode(const QString& value) { ReferenceCode_ = value; }

    bool Validate(const QString& code);

private:
    QString Description_;
    QString AccountCode_;
    QString ReferenceCode_;
};
