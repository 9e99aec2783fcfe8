/*
 * Rewrites the edited text in upper case and accepts all of it.
 */
#include "platform/suite/UpperCaseValidator.h"

namespace suite {

QValidator::State UpperCaseValidator::validate(QString& input, int&) const {
    input = input.toUpper();
    return Acceptable;
}

}  // namespace suite
