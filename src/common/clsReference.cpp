/*
 * Looks up one payment type and copies its row into the members.
 */
#include "common/clsReference.h"

#include "common/modLookup.h"
#include "platform/db/SqlText.h"

bool clsReference::Validate(const QString& code) {
    db::Recordset rs = modLookup::Open(
        QStringLiteral("SELECT * FROM BUILD_FILE..tbCoPaymentType WHERE PaymentID = '") + db::Escape(code) +
        QStringLiteral("'"));
    // An unknown code leaves the members from the last successful look-up, so use them only after
    // true.
    if (rs.Eof()) return false;
    ReferenceCode_ = rs.Text(QStringLiteral("PaymentID"));
    AccountCode_ = rs.Text(QStringLiteral("AccountCode"));
    Description_ = rs.Text(QStringLiteral("PaymentDesc"));
    return true;
}
