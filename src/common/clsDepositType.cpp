/*
 * Builds the SQL for deposit types and copies the chosen row into Code_ and Description_. Validate
 * hands BuildStatement to the shared look-up helper together with a callback that stores the row,
 * while Search runs one statement itself and reports through Found_.
 */
#include "common/clsDepositType.h"

#include "common/modLookup.h"
#include "platform/db/SqlText.h"

QString clsDepositType::BuildStatement(int mode, const QString& criteria) {
    // Every mode puts the criteria between quotes, so it is escaped once here, before any branch
    // uses it.
    const QString c = db::Escape(criteria);
    switch (mode) {
    case 0:
        return QStringLiteral("select isnull(Description,'') as Description, isnull(Code,'') as Code ") +
               QStringLiteral(" from Build_File..tbCoDepositType where Description like '") + c +
               QStringLiteral("%' order by Description");
    case 1:
        return QStringLiteral("select * from Build_File..tbCoDepositType where Code = '") + c +
               QStringLiteral("'");
    // The same description prefix as mode 0, so the count matches the rows that the list would
    // show.
    case 2:
        return QStringLiteral("select Count(*) as RecCount from Build_File..tbCoDepositType where Description like '") +
               c + QStringLiteral("%'");
    // Mode 3, and any number not named above. Rows with a blank code are left out, so empty
    // criteria find nothing.
    default:
        return QStringLiteral("select isnull(Description,'') as Description, isnull(Code,'') as Code") +
               QStringLiteral(" from Build_File..tbCoDepositType where Code = '") + c +
               QStringLiteral("' and isnull(Code,'') <> ''");
    }
}

bool clsDepositType::Validate(const QString& text) {
    return modLookup::ValidateInSteps(&clsDepositType::BuildStatement, QStringLiteral("DEPOSIT TYPE"),
                                      text, [this](const db::Recordset& rs) {
                                          Code_ = rs.Text(QStringLiteral("Code"));
                                          Description_ = rs.Text(QStringLiteral("Description"));
                                      });
}

void clsDepositType::Search(const QString& criteria) {
    db::Recordset rs = modLookup::Open(BuildStatement(3, criteria));
    // Without a row, Code_ and Description_ keep their earlier values, so test Found() before
    // reading them.
    Found_ = !rs.Eof();
    if (Found_) {
        Code_ = rs.Text(QStringLiteral("Code"));
        Description_ = rs.Text(QStringLiteral("Description"));
    }
}
