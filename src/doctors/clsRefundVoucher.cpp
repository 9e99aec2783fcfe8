/*
 * Reads a refund voucher from sp_Search_Voucher, silently through Search or by way of the pick
 * list through Validate. Both end in CopyVoucher, and both first require the refund and the tax
 * withheld to be on file, so a row that fails leaves the properties of the voucher read before.
 */
#include "doctors/clsRefundVoucher.h"

#include "common/modLookup.h"
#include "doctors/frmSearchVoucher.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"

namespace {

const QString kVoucherProcedure = QStringLiteral("sp_Search_Voucher");

// A missing rate reads as none; a missing amount makes the row unusable (Usable).
void CopyVoucher(clsRefundVoucher& v, const db::Recordset& rs) {
    v.VatRate = rs.Number(QStringLiteral("VatRate"));
    v.WTaxRate = rs.Number(QStringLiteral("WTaxRate"));
    v.WTaxAmount = rs.Number(QStringLiteral("WTaxAmount"));
    v.AccountNum = rs.Text(QStringLiteral("AccountNum"));
    v.RefundAmount = rs.Number(QStringLiteral("RefundAmount"));
    v.IDNum = rs.Text(QStringLiteral("IDNum"));
    v.Doctor = rs.Text(QStringLiteral("DoctorName"));
    v.VoucherNum = rs.Text(QStringLiteral("VoucherNum"));
    v.DoctorID = rs.Text(QStringLiteral("DoctorID"));
    v.DateIssue = rs.Text(QStringLiteral("IssuedDate"));
}

bool VoucherUsable(const db::Recordset& rs) {
    // Only null counts as missing: a WTaxAmount of 0 passes, while a refund of 500 with a null
    // WTaxAmount is refused.
    if (!rs.IsNull(QStringLiteral("RefundAmount")) && !rs.IsNull(QStringLiteral("WTaxAmount"))) return true;
    ui::MsgBox(QStringLiteral("Voucher %1 has no refund amount on file.").arg(rs.Text(QStringLiteral("VoucherNum"))),
               ui::vbExclamation, ui::AppTitle());
    return false;
}

}  // namespace

void clsRefundVoucher::Search(const QString& criteria) {
    db::Recordset rs = modLookup::Open(doctors::BuildSearchCommand(kVoucherProcedure, 1, criteria));
    // The same test as VoucherUsable, written out here because that one shows a message and Search
    // stays silent.
    Found = !rs.Eof() && !rs.IsNull(QStringLiteral("RefundAmount")) && !rs.IsNull(QStringLiteral("WTaxAmount"));
    if (Found) CopyVoucher(*this, rs);
}

bool clsRefundVoucher::Validate(const QString& criteria) {
    return doctors::ValidateThroughVoucherList(kVoucherProcedure, QStringLiteral("Refund Vouchers"), criteria,
                                               [this](const db::Recordset& rs) {
                                                   // Judged before the copy, so that a refusal reaches
                                                   // the caller with nothing changed.
                                                   if (!VoucherUsable(rs)) return false;
                                                   CopyVoucher(*this, rs);
                                                   return true;
                                               });
}
