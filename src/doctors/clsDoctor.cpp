/*
 * Looks up doctors in Build_File..tbCoDoctor and copies the row found into a clsDoctor.
 * BuildDoctorQuery makes the statement for a numbered mode; Validate hands that builder to the
 * shared stepwise look-up, while Search runs the exact-code mode itself.
 */
#include "doctors/clsDoctor.h"

#include "common/modLookup.h"
#include "platform/db/SqlText.h"

namespace doctors {

QString BuildDoctorQuery(int mode, const QString& text) {
    const QString t = mode == 0 && text == QLatin1String("##") ? text : db::Escape(text);
    // Each name part goes through isnull because one null would turn the whole joined name into
    // null.
    const QString columns = QStringLiteral(
        "select isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + isnull(Middlename,'') as DoctorName, "
        "isnull(DoctorID,'') as DoctorID, isnull(DoctorCode,'') as DoctorCode");
    switch (mode) {
    case 0:
        return columns + QStringLiteral(" ") + QStringLiteral(" from Build_File..tbCoDoctor where LastName like '") + t +
               QStringLiteral("%' order by Department");
    case 1: return QStringLiteral("select * from Build_File..tbCoDoctor where DoctorID = '") + t + QStringLiteral("'");
    // Counts with the same prefix condition as mode 0, so the two must change together.
    case 2:
        return QStringLiteral("select Count(*) RecCount from Build_File..tbCoDoctor where LastName like '") + t +
               QStringLiteral("%'");
    default:
        // The second condition stops an empty text from matching doctors stored with an empty
        // code.
        return columns + QStringLiteral(" from Build_File..tbCoDoctor where DoctorCode = '") + t +
               QStringLiteral("' and isnull(doctorcode,'') <> ''");
    }
}

}  // namespace doctors

namespace {

void CopyDoctor(clsDoctor& d, const db::Recordset& rs) {
    // Code takes the DoctorID column; the doctor's code goes to DoctorCode.
    d.Code = rs.Text(QStringLiteral("DoctorID"));
    d.Description = rs.Text(QStringLiteral("DoctorName"));
    d.DoctorCode = rs.Text(QStringLiteral("DoctorCode"));
}

}  // namespace

bool clsDoctor::Validate(const QString& criteria) {
    return modLookup::ValidateInSteps(&doctors::BuildDoctorQuery, QStringLiteral("DOCTORS"), criteria,
                                      [this](const db::Recordset& rs) { CopyDoctor(*this, rs); });
}

void clsDoctor::Search(const QString& bankCode) {
    db::Recordset rs = modLookup::Open(doctors::BuildDoctorQuery(3, bankCode));
    // Without a match only Found changes, and the fields keep their earlier values.
    Found = !rs.Eof();
    if (Found) CopyDoctor(*this, rs);
}
