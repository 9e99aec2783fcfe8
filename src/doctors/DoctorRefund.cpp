/*
 * Fills in an empty case type as "Private Case" and picks the form letter by the test of
 * rt::IsPrivateDoctorCase.
 */
#include "doctors/DoctorRefund.h"

namespace doctors {

QString CaseTypeOf(const QString& rowCaseType) {
    return rowCaseType.isEmpty() ? QStringLiteral("Private Case") : rowCaseType;
}

bool IsPrivateCase(const QString& caseType) { return rt::IsPrivateDoctorCase(caseType); }

QString CaseLetter(const QString& caseType) {
    return IsPrivateCase(caseType) ? QStringLiteral("P") : QStringLiteral("H");
}

}  // namespace doctors
