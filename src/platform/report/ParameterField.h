#pragma once

#include "platform/db/Variant.h"
#include "platform/report/ReportDefinition.h"

#include <QString>

namespace report {

// One parameter field of a report document: its name, its value type and its current value.
// A value the type cannot take (a number field given "abc", a date field given a text that
// is no date) is refused with a ReportError naming the document, the field and the value.
class ParameterField {
public:
    ParameterField(QString document, const ParameterDef& def);

    const QString& Name() const { return name_; }
    ParameterType ValueType() const { return type_; }
    bool IsDateType() const { return type_ == ParameterType::Date || type_ == ParameterType::DateTime; }

    // Sets the current value (replacing an earlier one). Text fields keep the value as given;
    // number fields take numbers and numeric texts; date and date-time fields take dates and
    // texts that read as dates ("MM/dd/yyyy", ISO 8601).
    void AddCurrentValue(const db::Variant& value);
    void ClearCurrentValues();
    bool HasCurrentValue() const { return hasValue_; }
    // The current value, else the document's default, else null.
    db::Variant CurrentValue() const { return hasValue_ ? value_ : default_; }
    bool HasDefaultValue() const { return !default_.isNull(); }

private:
    QString document_;
    QString name_;
    ParameterType type_;
    db::Variant default_;
    db::Variant value_;
    bool hasValue_ = false;
};

}  // namespace report
