/*
 * Checks and converts a value before storing it as the field's current value. The constructor
 * sends the default through the same path and then moves it aside, so a bad default throws while
 * the field is being built. CurrentValue chooses between the two by hasValue_, which therefore has
 * to change together with value_.
 */
#include "platform/report/ParameterField.h"

#include "platform/report/Expression.h"
#include "platform/report/ReportError.h"
#include "platform/runtime/Runtime.h"

namespace report {

namespace {

using VT = db::Variant::Type;

}  // namespace

ParameterField::ParameterField(QString document, const ParameterDef& def)
    : document_(std::move(document)), name_(def.name), type_(def.type) {
    if (!def.defaultValue.isNull()) {
        // The document's default goes through the same check as a value set by the program.
        AddCurrentValue(def.defaultValue);
        // Keep the converted default, then undo the set, so that HasCurrentValue stays false until
        // the program gives a value.
        default_ = value_;
        value_ = db::Variant();
        hasValue_ = false;
    }
}

void ParameterField::AddCurrentValue(const db::Variant& value) {
    // Throws every time, so the conversions after a call see only input that passed the check.
    auto refuse = [&](const QString& why) {
        throw ReportError(document_,
                          QStringLiteral("parameter field \"%1\" (%2)").arg(name_, QLatin1String(ParameterTypeName(type_))),
                          QStringLiteral("cannot take the value \"%1\": %2").arg(DefaultText(value), why));
    };
    db::Variant accepted = value;
    switch (type_) {
    case ParameterType::Text: break;
    case ParameterType::Number:
        if (value.type() == VT::Text) {
            if (!rt::IsNumeric(value.toText())) refuse(QStringLiteral("it is not a number"));
            accepted = db::Variant(rt::ToDouble(value.toText()));
        } else if (value.type() == VT::DateTime) {
            refuse(QStringLiteral("it is a date, not a number"));
        }
        break;
    case ParameterType::Date:
    case ParameterType::DateTime:
        if (value.type() == VT::Text) {
            const QDateTime dt = rt::ToDate(value.toText());
            if (!dt.isValid()) refuse(QStringLiteral("it is not a date"));
            accepted = db::Variant(dt);
        } else if (value.type() == VT::Integer || value.type() == VT::Double) {
            refuse(QStringLiteral("it is a number, not a date"));
        } else if (value.type() == VT::DateTime && !value.toDateTime().isValid()) {
            refuse(QStringLiteral("it is not a date"));
        }
        // A Date field drops the time of day: 2024-03-05 14:30 is stored as 2024-03-05. A DateTime
        // field keeps it.
        if (type_ == ParameterType::Date && accepted.type() == VT::DateTime)
            accepted = db::Variant(accepted.toDateTime().date());
        break;
    }
    // Stored only after every check, so a refused value leaves the earlier one in place.
    value_ = accepted;
    hasValue_ = true;
}

void ParameterField::ClearCurrentValues() {
    value_ = db::Variant();
    hasValue_ = false;
}

}  // namespace report
