#pragma once

// Upper-cases what the cashier types, as the system's search boxes do.

#include <QValidator>

namespace suite {

class UpperCaseValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace suite
