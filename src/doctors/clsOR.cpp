/*
 * Fills the properties of a receipt's fee line from sp_Search_OR by two routes that share
 * CopyLine. Search builds the statement in mode 1 and copies the row without a message; Validate
 * gives ValidateThroughVoucherList a callback that judges the row and copies it. Both test the
 * amount before they copy, so a refused row does not overwrite part of the earlier line.
 */
#include "doctors/clsOR.h"

#include "common/modLookup.h"
#include "doctors/frmSearchVoucher.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"

namespace {

const QString kORProcedure = QStringLiteral("sp_Search_OR");

void CopyLine(clsOR& o, const db::Recordset& rs) {
    // Trimming lets a padded "1 " count as withheld; an empty field, "0" or "Y" gives false.
    o.WTaxYN = rs.Text(QStringLiteral("WTaxYN")).trimmed() == QLatin1String("1");
    o.Amount = rs.Number(QStringLiteral("Amount"));
    o.IDNum = rs.Text(QStringLiteral("IDNum"));
    o.Doctor = rs.Text(QStringLiteral("DoctorName"));
    o.ORNum = rs.Text(QStringLiteral("RefNum"));
    o.DoctorID = rs.Text(QStringLiteral("DoctorID"));
    o.DateIssue = rs.Text(QStringLiteral("TransDate"));
}

// A line whose amount is missing cannot be shown or flagged.
bool LineUsable(const db::Recordset& rs) {
    if (!rs.IsNull(QStringLiteral("Amount"))) return true;
    ui::MsgBox(QStringLiteral("The fee line of %1 on receipt %2 has no amount on file.")
                   .arg(rs.Text(QStringLiteral("DoctorID")), rs.Text(QStringLiteral("RefNum"))),
               ui::vbExclamation, ui::AppTitle());
    return false;
}

}  // namespace

void clsOR::Search(const QString& criteria) {
    db::Recordset rs = modLookup::Open(doctors::BuildSearchCommand(kORProcedure, 1, criteria));
    // Eof comes first because an empty result has no row to ask for its amount.
    Found = !rs.Eof() && !rs.IsNull(QStringLiteral("Amount"));
    if (Found) CopyLine(*this, rs);
}

bool clsOR::Validate(const QString& criteria) {
    return doctors::ValidateThroughVoucherList(kORProcedure, QStringLiteral("Official Receipts"), criteria,
                                               [this](const db::Recordset& rs) {
                                                   if (!LineUsable(rs)) return false;
                                                   CopyLine(*this, rs);
                                                   return true;
                                               });
}
