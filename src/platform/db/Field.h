#pragma once

#include "platform/db/Variant.h"

namespace db {

// One column of the current row of a recordset.
class Field {
public:
    Field() = default;
    Field(QString name, Variant value) : name_(std::move(name)), value_(std::move(value)) {}

    const QString& Name() const { return name_; }
    const Variant& Value() const { return value_; }
    bool IsNull() const { return value_.isNull(); }

    // Null reads as "" / 0 / false / invalid date.
    QString Text() const { return value_.toText(); }
    double Number() const { return value_.toNumber(); }
    qint64 Integer() const { return value_.toInteger(); }
    bool Bool() const { return value_.toBool(); }
    QDateTime Date() const { return value_.toDateTime(); }

private:
    QString name_;
    Variant value_;
};

}  // namespace db
