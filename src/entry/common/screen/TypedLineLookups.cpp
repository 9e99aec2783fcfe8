/*
 * Answers small yes-or-no questions for typed receipt lines from the database and builds one
 * search statement as text for the caller to run; only the item look-up handles a database error
 * itself.
 */
#include "entry/common/screen/TypedLineLookups.h"

#include "common/clsRevenue.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DbErrorBox.h"

namespace entry::shared {

bool FindTypedItem(clsRevenue& revenue, TypedItemLookup lookup, const QString& transCode, const QString& itemCode) {
    try {
        // Every lookup value other than Doctor takes the exam branch, so None must be ruled out by
        // the caller.
        return lookup == TypedItemLookup::Doctor ? revenue.ValidateDoctor(itemCode)
                                                 : revenue.ValidateExams(transCode, itemCode, QStringLiteral("A"));
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
}

bool GetPatientBillingDates(db::Connection& db, const QString& idNum) {
    db::Recordset rs = db.Execute(QStringLiteral("Select DcrDate, BillingDate from Patient_data..tbPatient where IDNum = ") +
                                  db::Quote(idNum));
    if (rs.Eof()) return false;
    // One filled date is enough; an unknown ID and a patient with both dates blank give the same
    // false.
    return !rs.Text(QStringLiteral("DcrDate")).isEmpty() || !rs.Text(QStringLiteral("BillingDate")).isEmpty();
}

bool CountPatientCompanies(db::Connection& db, const QString& idNum) {
    db::Recordset rs = db.Execute(
        QStringLiteral("Select count(AccountNum) as CompanyCount from Billing..tbVexaMultipleCompany where IDNum = ") +
        db::Quote(idNum.trimmed()));
    // Exactly one account gives false, two give true.
    return !rs.Eof() && rs.Number(QStringLiteral("CompanyCount")) > 1;
}

QString ProfessionalChargesSearch(const QString& slip, const QString& idNum) {
    return QStringLiteral("billing..spCash_SearchProfCharges ") + db::Quote(slip) + QStringLiteral(",'','','1', ") +
           db::Quote(idNum);
}

}  // namespace entry::shared
