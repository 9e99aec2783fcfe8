/*
 * Looks an account code up by stored procedure and copies the chosen record into the object
 * through a callback.
 */
#include "common/clsAccountCode.h"

#include "common/modLookup.h"

bool clsAccountCode::Validate(const QString& text) {
    return modLookup::ValidateByProcedure(
        QStringLiteral("billing..spCash_SearchAccountCodes"), QStringLiteral("Account Codes"), text,
        [this](const db::Recordset& rs) {
            // Code_ holds PaymentID; the AccountCode column goes to AccountCode_, so the two can
            // differ.
            Code_ = rs.Text(QStringLiteral("PaymentID"));
            AccountName_ = rs.Text(QStringLiteral("PaymentDesc"));
            AccountCode_ = rs.Text(QStringLiteral("AccountCode"));
            RevenueID_ = rs.Text(QStringLiteral("RevenueID"));
            WithSubCode_ = rs.Bool(QStringLiteral("WithSubCode"));  // null reads as false
        });
}
