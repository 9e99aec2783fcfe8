/*
 * Finds employees in the password master table and adds remarks to a cashier's open login record.
 * Validate and Search share the statements of BuildStatement and fill the same two fields;
 * Update_LogFile works apart from them, on its employeeID argument alone.
 */
#include "common/clsCashier.h"

#include "common/modLookup.h"
#include "platform/db/SqlText.h"

namespace {

// In SQL Server, joining a null to a string normally gives null, so without isnull one missing
// name part would blank the whole UserName.
const QString kSelectList = QStringLiteral(
    "select isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + isnull(Middlename,'') as "
    "UserName, isnull(EmployeeID,'') as EmployeeID");

}  // namespace

QString clsCashier::BuildStatement(int mode, const QString& criteria) {
    // "##" (the pick list's place for the criteria) passes unchanged.
    const QString c = db::Escape(criteria);
    // Mode 0 lists by the start of the last name, 2 counts the same matches, and any other value
    // looks for one exact EmployeeID. The conditions of 0 and 2 must stay alike, or the count will
    // not fit the list.
    switch (mode) {
    case 0:
        return kSelectList + QStringLiteral(" from Password..tbPasswordMaster where LastName like '") +
               c + QStringLiteral("%' order by LastName");
    case 2:
        return QStringLiteral("select Count(*) RecCount from Password..tbPasswordMaster where LastName like '") +
               c + QStringLiteral("%'");
    default:
        return kSelectList + QStringLiteral(" from Password..tbPasswordMaster where EmployeeID = '") +
               c + QStringLiteral("'");
    }
}

bool clsCashier::Validate(const QString& text) {
    return modLookup::ValidateInSteps(&clsCashier::BuildStatement, QStringLiteral("EMPLOYEES"), text,
                                      [this](const db::Recordset& rs) {
                                          Code_ = rs.Text(QStringLiteral("EmployeeID"));
                                          Description_ = rs.Text(QStringLiteral("UserName"));
                                      });
}

void clsCashier::Search(const QString& criteria) {
    // Mode 3 has no case of its own and takes the default, the exact EmployeeID.
    db::Recordset rs = modLookup::Open(BuildStatement(3, criteria));
    Found_ = !rs.Eof();
    if (Found_) {
        Code_ = rs.Text(QStringLiteral("EmployeeID"));
        Description_ = rs.Text(QStringLiteral("UserName"));
    }
}

void clsCashier::Update_LogFile(const QString& employeeID, const QString& remarks) {
    db::Connection connection = modLookup::UserConnection();
    QString text;
    {
        db::Recordset rs = connection.Execute(
            QStringLiteral("Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = '") +
            db::Escape(employeeID) + QStringLiteral("' and LogOutDate is null;"));
        // The new remarks follow the stored ones with nothing between them: "A" and "B" give "AB",
        // so a separator must come with the argument.
        if (!rs.Eof()) text = rs.Text(QStringLiteral("Remarks")) + remarks;
    }
    // Escaped after joining, because remarks read back from the table may themselves contain
    // quotes.
    connection.Execute(QStringLiteral("Billing..sp_Billing_UpdateLogRemarks '") + db::Escape(employeeID) +
                       QStringLiteral("', '") + db::Escape(text) + QStringLiteral("','CASHIER'"));
}
