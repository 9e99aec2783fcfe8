/*
 * Builds statements from typed keys, runs them on the caller's connection and turns the first row
 * into a struct or a yes/no. A look-up that finds no row answers nullopt or false. Database errors
 * are not caught here, so callers must handle them.
 */
#include "entry/or/TypedLineLookups.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace entry::orwindow {

std::optional<PatientOtherInfo> GetPatientOtherInfo(db::Connection& db, const QString& idNum) {
    db::Recordset rs = db.Execute(QStringLiteral("Billing..spCash_GetOtherInfo ") + db::Quote(idNum));
    if (rs.Eof()) return std::nullopt;
    PatientOtherInfo info;
    info.RoomID = rs.Text(QStringLiteral("RoomID"));
    info.Hospnum = rs.Text(QStringLiteral("Hospnum"));
    info.Address = rs.Text(QStringLiteral("Address"));
    info.Company = rs.Text(QStringLiteral("Company"));
    info.DcrDate = rs.Text(QStringLiteral("DcrDate"));
    info.CreditLimit = rs.Number(QStringLiteral("CreditLimit"));
    info.AccountNum = rs.Text(QStringLiteral("AccountNum"));
    return info;
}

bool GetPatientBillingDates(db::Connection& db, const QString& idNum) {
    db::Recordset rs = db.Execute(QStringLiteral("Select DcrDate, BillingDate from Patient_data..tbPatient where IDNum = ") +
                                  db::Quote(idNum));
    if (rs.Eof()) return false;
    // Either date is enough. False means both are blank or, from the check above, that the
    // admission has no row; the caller cannot tell which.
    return !rs.Text(QStringLiteral("DcrDate")).isEmpty() || !rs.Text(QStringLiteral("BillingDate")).isEmpty();
}

// Answers yes or no, not the count: one account gives false, two give true. The number is trimmed
// here, unlike in the other look-ups.
bool CountPatientCompanies(db::Connection& db, const QString& idNum) {
    db::Recordset rs = db.Execute(
        QStringLiteral("Select count(AccountNum) as CompanyCount from Billing..tbVexaMultipleCompany where IDNum = ") +
        db::Quote(idNum.trimmed()));
    return !rs.Eof() && rs.Number(QStringLiteral("CompanyCount")) > 1;
}

std::optional<TemporaryReceipt> LoadTemporaryReceipt(db::Connection& db, const QString& number) {
    db::Recordset rs = db.Execute(QStringLiteral("billing..sp_Cash_LoadORNumber ") + db::Quote(number));
    if (rs.Eof()) return std::nullopt;
    // Filled by position: reference, amount, status, as TemporaryReceipt declares them.
    return TemporaryReceipt{rs.Text(QStringLiteral("RefNum")), rs.Number(QStringLiteral("Amount")),
                            rs.Text(QStringLiteral("Status"))};
}

// Only builds the text; the caller runs it. The arguments are positional: the slip, two empty
// ones, '1', then the patient's number.
QString ProfessionalChargesSearch(const QString& slip, const QString& idNum) {
    return QStringLiteral("billing..spCash_SearchProfCharges ") + db::Quote(slip) + QStringLiteral(",'','','1', ") +
           db::Quote(idNum);
}

}  // namespace entry::orwindow
