/*
 * Builds the SQL texts of the side dialogs by joining fixed pieces with escaped values; nothing is
 * sent from here, the dialogs run the texts themselves. The functions share no state.
 */
#include "entry/dialogs/SideDialogStatements.h"

#include "platform/db/SqlText.h"

namespace SideDialogStatements {

QString GetPharmaDiscount(const QString& idNum) {
    return QStringLiteral("Billing..spCash_GetPharmaDiscount '") + db::Escape(idNum) + QStringLiteral("'");
}

// All three values go as quoted text, the amount included: 12, 150.5 and 7 give '12', '150.5',
// '7', in the order the procedure is called with.
QString SaveCashCardDiscount(const QString& idNum, const QString& amount, const QString& employeeCode) {
    return QStringLiteral("Billing..spCash_SaveCashCardDiscount '") + db::Escape(idNum) + QStringLiteral("', '") +
           db::Escape(amount) + QStringLiteral("', '") + db::Escape(employeeCode) + QStringLiteral("'");
}

QString ViewCompany(const QString& search) {
    return QStringLiteral("Billing..Cash_ViewCompany '") + db::Escape(search) + QStringLiteral("'");
}

QString LoadPatientMultipleAccount(const QString& admissionNum) {
    return QStringLiteral("Billing..Cashier_LoadPatientMultipleAccount '") + db::Escape(admissionNum) +
           QStringLiteral("'");
}

// The left join keeps the patient's row even when no address row has the patient's Zipcode.
QString PatientAddress(const QString& hospnum) {
    return QStringLiteral("Select A.HouseStreet + ', ' + B.Town + ', ' + B.Province as Address from "
                          "Patient_data..tbmaster A") +
           QStringLiteral(" left join Build_file..tbcoAddress B") + QStringLiteral(" on A.Zipcode = B.Zipcode") +
           QStringLiteral(" where hospnum = '") + db::Escape(hospnum) + QStringLiteral("'");
}

}  // namespace SideDialogStatements
