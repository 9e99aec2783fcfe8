/*
 * Finds one patient by a direct query or, failing that, through a pick list and a second query.
 * Both paths leave rs on the accepted row, and the shared block at the end copies it into the
 * members. A false return happens before that block, so the previous patient's fields stay.
 */
#include "common/clsRegularPatientSearch.h"

#include "common/frmPatientList.h"
#include "common/modLookup.h"
#include "platform/db/SqlText.h"

bool clsRegularPatientSearch::ValidatePatient(const QString& code, bool allowList) {
    db::Recordset rs = modLookup::Open(QStringLiteral("BILLING..spGlobal_RegularPatients '','1', '") +
                                       db::Escape(code) + QStringLiteral("'"));
    // No row and several rows are treated alike: neither identifies one patient. With allowList
    // false the look-up ends here without showing a window.
    if (rs.RecordCount() != 1) {
        if (!allowList) return false;
        frmPatientList list;
        list.ListCaption = QStringLiteral("Regular Patients");
        list.CurrentCaption.clear();
        list.PatientRecord = code;
        list.PatientQuery = QStringLiteral("BILLING..spGlobal_RegularPatients '#1','#2','#3'");
        if (!list.Show()) return false;
        const QString picked = list.ResultCode;
        // The list returns only a code, so the full row is read again into the same rs that the
        // field copies below use.
        rs = modLookup::Open(QStringLiteral("BILLING..spGlobal_RegularPatients '0','1', '") +
                             db::Escape(picked) + QStringLiteral("'"));
        // Only the picked patient counts; a list and a look-up that disagree find nothing.
        while (!rs.Eof() && rs.Text(QStringLiteral("IDNum")).compare(picked, Qt::CaseInsensitive) != 0)
            rs.MoveNext();
        if (rs.Eof()) return false;
    }
    HospitalNumber_ = rs.Text(QStringLiteral("Hospnum"));
    LastName_ = rs.Text(QStringLiteral("LastName"));
    FirstName_ = rs.Text(QStringLiteral("FirstName"));
    MiddleName_ = rs.Text(QStringLiteral("MiddleName"));
    Sex_ = rs.Text(QStringLiteral("Sex"));
    BirthDate_ = rs.Text(QStringLiteral("BirthDate"));
    Age_ = rs.Text(QStringLiteral("Age"));
    HouseStreet_ = rs.Text(QStringLiteral("HouseStreet"));
    Barangay_ = rs.Text(QStringLiteral("Barangay"));
    Town_ = rs.Text(QStringLiteral("Town"));
    Province_ = rs.Text(QStringLiteral("Province"));
    CivilStatus_ = rs.Text(QStringLiteral("CivilStatus"));
    // A blank or null civil status becomes "1", so callers never get an empty one after a
    // successful look-up.
    if (CivilStatus_.isEmpty()) CivilStatus_ = QStringLiteral("1");
    return true;
}
