#include "common/clsDiscountCode.h"

#include "common/modLookup.h"

bool clsDiscountCode::Validate(const QString& text) {
    return modLookup::ValidateByProcedure(
        QStringLiteral("billing..spCash_SearchDiscountCodes"), QStringLiteral("Discount Codes"), text,
        [this](const db::Recordset& rs) {
            // A null RevenueID or Revenue reads as an empty text, like the other columns.
            RevenueID_ = rs.Text(QStringLiteral("RevenueID"));
            Revenue_ = rs.Text(QStringLiteral("Revenue"));
            WithItems_ = rs.Text(QStringLiteral("WithItems"));
            AccountCode_ = rs.Text(QStringLiteral("AccountCode"));
            GroupCode_ = rs.Text(QStringLiteral("GroupCode"));
        });
}
