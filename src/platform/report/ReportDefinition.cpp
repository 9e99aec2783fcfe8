/*
 * Gives the word for a parameter type that ParameterField puts in its error messages, falling back
 * to "text".
 */
#include "platform/report/ReportDefinition.h"

namespace report {

const char* ParameterTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Text: return "text";
    case ParameterType::Number: return "number";
    case ParameterType::Date: return "date";
    case ParameterType::DateTime: return "date-time";
    }
    return "text";
}

}  // namespace report
