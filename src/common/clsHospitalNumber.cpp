/*
 * Runs one stored-procedure search through the shared pick-list helper and keeps the row it
 * delivers.
 */
#include "common/clsHospitalNumber.h"

#include "common/modLookup.h"
#include "platform/db/SqlText.h"

bool clsHospitalNumber::Validate(const QString& text) {
    // One builder makes the first statement and is also passed to the helper, so the text is
    // escaped the same way in both.
    const auto search = [](const QString& t) {
        return QStringLiteral("billing..spCash_SearchHospitalNumber '") + db::Escape(t) +
               QStringLiteral("'");
    };
    return modLookup::ValidateThroughList(
        search(text), QStringLiteral("Out-Patients"), text,
        QStringLiteral("billing..spCash_SearchHospitalNumber '##'"), search,
        QStringLiteral("HospNo"), [this](const db::Recordset& rs) {
            Code_ = rs.Text(QStringLiteral("HospNo"));
            HospNo_ = rs.Text(QStringLiteral("HospNo"));
            PatientName_ = rs.Text(QStringLiteral("Patient Name"));
        });
}
