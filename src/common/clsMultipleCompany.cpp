/*
 * Shows the company list for the given text, then looks the picked account up in the company table
 * to fill AccountNum_ and Company_.
 */
#include "common/clsMultipleCompany.h"

#include "common/frmSearchCompany.h"
#include "common/modLookup.h"
#include "platform/db/SqlText.h"

bool clsMultipleCompany::Validate(const QString& text) {
    frmSearchCompany list;
    list.SearchCaption = QStringLiteral("Companies");
    list.Criteria.clear();
    list.Query = QStringLiteral("billing..spCash_SearchMultipleCompany '") + db::Escape(text) +
                 QStringLiteral("'");
    // Leaving the list without a pick returns before any member changes, so the previous account
    // stays.
    if (!list.Show()) return false;
    const QString code = list.ResultCode;
    db::Recordset rs = modLookup::Open(
        QStringLiteral("select * from BUILD_FILE..tbCoCompany where AccountNum = '") + db::Escape(code) +
        QStringLiteral("'"));
    // An account without a company row still counts as a valid pick: it keeps the picked code.
    if (rs.Eof()) {
        AccountNum_ = code;
        Company_ = QStringLiteral("PERSONAL");
    } else {
        AccountNum_ = rs.Text(QStringLiteral("AccountNum"));
        Company_ = rs.Text(QStringLiteral("Company"));
    }
    return true;
}
