/*
 * Each method builds one procedure call and passes it to FirstValue, which reduces the result to a
 * single text. The methods differ in the procedure, the column read and the text that stands for
 * null. No state is kept between calls.
 */
#include "common/clsMain.h"

#include "common/modLookup.h"
#include "platform/db/SqlText.h"
#include "session/Session.h"

namespace {

// The first row's column as text: nullText when the column is null, "" when there is no row.
QString FirstValue(const QString& command, const QString& column, const QString& nullText) {
    db::Recordset rs = modLookup::Open(command);
    // The row test comes before the null test, because a column can be read only on a current row.
    // For a bill, no row gives "" and a null column gives "0", so callers can tell the two apart.
    if (rs.Eof()) return {};
    if (rs.IsNull(column)) return nullText;
    return rs.Text(column);
}

}  // namespace

QString clsMain::GetPatientHospitalBill(const QString& idNumber, const QString& accountNumber) {
    // Both names end with the opening quote of the first argument; the statement below continues
    // directly with the escaped number.
    const QString procedure = session::Current().site.HasOwnHospitalBillProcedure()
                                  ? QStringLiteral("billing..spCash_ComputeHospitalBill_VAP'")
                                  : QStringLiteral("billing..spCash_ComputeHospitalBill'");
    return FirstValue(procedure + db::Escape(idNumber) + QStringLiteral("','") +
                          db::Escape(accountNumber) + QStringLiteral("'"),
                      QStringLiteral("Total Hospital Bill"), QStringLiteral("0"));
}

QString clsMain::GetPayMentMode(const QString& referenceNumber) {
    // The null text is an empty string here, so a null mode and an unknown receipt look the same
    // to the caller.
    return FirstValue(QStringLiteral("billing..spCash_GetPayMode'") + db::Escape(referenceNumber) +
                          QStringLiteral("'"),
                      QStringLiteral("CashType"), QString());
}

QString clsMain::GetPatientHospitalBillOnly(const QString& idNumber) {
    return FirstValue(QStringLiteral("billing..sp_VEXA_ComputeHospitalBillComplete'") +
                          db::Escape(idNumber) + QStringLiteral("'"),
                      QStringLiteral("HospitalBillSummarized"), QStringLiteral("0"));
}

QString clsMain::GetPatientHospBillOnly(const QString& idNumber) {
    return FirstValue(QStringLiteral("billing..spCash_ComputeHospitalBillOnly'") + db::Escape(idNumber) +
                          QStringLiteral("'"),
                      QStringLiteral("Total Hospital Bill"), QStringLiteral("0"));
}
