/*
 * Compares the code with a fixed list, entry by entry, so an empty code matches none.
 */
#include "common/modRevenue.h"

namespace modRevenue {

bool IsExamRevenue(const QString& code) {
    static const char* const kExams[] = {"XR", "LB", "US", "CT", "AU", "PT", "NU", "PA", "HS"};
    for (const char* exam : kExams)
        if (code == QLatin1String(exam)) return true;
    return false;
}

}  // namespace modRevenue
