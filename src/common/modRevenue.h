#pragma once

#include <QString>

namespace modRevenue {

// True when the code is exactly one of the nine examination departments that have their own
// exam lists ("XR", "LB", "US", "CT", "AU", "PT", "NU", "PA", "HS"); the case must match.
bool IsExamRevenue(const QString& code);

}  // namespace modRevenue

using modRevenue::IsExamRevenue;
