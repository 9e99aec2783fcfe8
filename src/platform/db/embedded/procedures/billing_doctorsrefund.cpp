// Procedures of the doctors' refund window: the fee lines waiting to be refunded, the refund
// vouchers issued, the numbering of a fee line on a voucher and the voucher counter.
//   billing..sp_Bill_xDoctorsReport          pending fee lines of a date range
//   billing..sp_Bill_DoctorsRefundByOrder    voucher lines of a date range
//   Billing..spCash_UpdateVoucherNo          one fee line numbered on a voucher
//   Billing..spCash_UpdatNextVoucher         the last voucher number used
//   Billing..spCash_RecallVoucherNo          a range of vouchers recalled (their fees pending again)
//   Billing..spCash_ReleaseVoucherNo         a range of vouchers released on a date
//   Billing..spCash_ChangeVoucherDate        a range of vouchers re-dated
//   Billing..spCash_SaveDocRefundtoBank      one doctor's row of the bank copy
//   Billing..sp_Report_BankDoctorRefunds_Disk  the bank copy's rows of an upload date
//
// A fee line is one row of tbCashDoctorFee that is owed to its doctor (billing.vwDoctorFeeOwed:
// its receipt not cancelled, its line not taken back, an applied temporary receipt's fee left
// to its OR); it is pending while no voucher line (tbBillRefundVoucher) that was not recalled
// names it and it is not paid otherwise (billing.vwDoctorFeePaid). The case type and the PHIC portion come from the fee line of the patient's bill,
// the VAT and capital-stock rates from the doctor.

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

#include <QRegularExpression>

namespace db::embedded {
namespace {

using namespace args;

constexpr long kRefundRefused = 50000;

bool IsVoucherNumberText(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^RF[0-9]{8}$"));
    return form.match(text).hasMatch();
}

// The pending fee lines with everything the window lists and a voucher keeps; `where` adds
// conditions on the columns of `fee`.
QString PendingFeeSelect(const QString& where) {
    return QStringLiteral(
        "with fee as ("
        " select f.FeeID, f.RefNum, f.TransDate, f.DoctorID, ifnull(f.Amount, 0) as Amount,"
        "  f.TaxRate, ifnull(f.WithheldTax, 0) as WithheldTax,"
        "  coalesce(nullif(trim(f.IDNum), ''),"
        "   (select cs.IDNum from billing.tbCashChargeSlips cs where cs.RefNum = f.RefNum and cs.ItemID = f.DoctorID"
        "    order by cs.LineID limit 1), m.IDNum) as IDNum,"
        "  (select ifnull(cs.DiscountAmount, 0) from billing.tbCashChargeSlips cs"
        "    where cs.RefNum = f.RefNum and cs.ItemID = f.DoctorID order by cs.LineID limit 1) as PFDiscount,"
        "  m.PaymentFrom"
        " from billing.vwDoctorFeeOwed f left join billing.tbCashORMaster m on m.RefNum = f.RefNum"
        " where not exists (select 1 from billing.tbBillRefundVoucher v where v.FeeID = f.FeeID and v.RecallDate is null)"
        "  and not exists (select 1 from billing.vwDoctorFeePaid p where p.FeeID = f.FeeID)"
        "), bill as ("
        " select IDNum, ItemID, Amount, CaseType, PHICPF, LineID, 0 as Side from billing.tbBillDailyBill"
        "  where RevenueID = 'MD' and DRCR = 'P' and ifnull(RecordStatus, '') <> 'C'"
        " union all"
        " select IDNum, ItemID, Amount, CaseType, PHICPF, LineID, 1 from billing.tbBillOPDailyOut"
        "  where RevenueID = 'MD' and DRCR = 'P' and ifnull(RecordStatus, '') <> 'C'"
        ")"
        " select fee.FeeID, fee.RefNum, fee.TransDate, fee.IDNum,"
        "  coalesce("
        "   (select ifnull(pm.LastName, '') || ', ' || ifnull(pm.FirstName, '') ||"
        "      case when ifnull(pm.MiddleName, '') = '' then '' else ' ' || substr(pm.MiddleName, 1, 1) || '.' end"
        "    from patient_data.tbPatient p join patient_data.tbMaster pm on pm.HospNum = p.HospNum where p.IDNum = fee.IDNum),"
        "   (select ifnull(pm.LastName, '') || ', ' || ifnull(pm.FirstName, '') ||"
        "      case when ifnull(pm.MiddleName, '') = '' then '' else ' ' || substr(pm.MiddleName, 1, 1) || '.' end"
        "    from patient_data.tbOutpatient o join patient_data.tbMaster pm on pm.HospNum = o.HospNum where o.IDNum = fee.IDNum),"
        "   fee.PaymentFrom, '') as PxName,"
        "  fee.Amount, fee.WithheldTax as WithHoldingTax, fee.Amount - fee.WithheldTax as NetAmount,"
        "  (select b.CaseType from bill b where b.IDNum = fee.IDNum and b.ItemID = fee.DoctorID"
        "    order by b.Side, b.LineID desc limit 1) as PatientClass,"
        "  ifnull((select b.PHICPF from bill b where b.IDNum = fee.IDNum and b.ItemID = fee.DoctorID"
        "    order by b.Side, b.LineID desc limit 1), 0) as PHICPF,"
        "  ifnull((select b.Amount from bill b where b.IDNum = fee.IDNum and b.ItemID = fee.DoctorID"
        "    order by b.Side, b.LineID desc limit 1), fee.Amount) as PFFee,"
        "  ifnull(fee.PFDiscount, 0) as PFDiscount,"
        "  'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') as DoctorName,"
        "  fee.DoctorID as ItemID,"
        "  ifnull(d.VatRate, 0) / 100.0 as VatRate,"
        "  ifnull(fee.TaxRate, ifnull(d.WithHoldingTax, 0)) / 100.0 as WTaxRate,"
        "  ifnull(d.CapitalStock, 0) as CapitalStock"
        " from fee left join build_file.tbCoDoctor d on d.DoctorID = fee.DoctorID"
        " where ") + where;
}

// billing..sp_Bill_xDoctorsReport 'start', 'end', 'doctor', 'patient': the pending fee lines
// collected from start to end (an empty doctor or patient: all), in date and entry order.
void XDoctorsReport(ProcedureContext& ctx) {
    const Variant start = Day(ctx, 0);
    const Variant end = Day(ctx, 1);
    const QString doctor = ctx.Text(2).trimmed();
    const QString patient = ctx.Text(3).trimmed();
    ctx.SetResult(ctx.Query(
        PendingFeeSelect(QStringLiteral("date(fee.TransDate) between ? and ? and (? = '' or fee.DoctorID = ?)"
                                        " and (? = '' or fee.IDNum = ?) order by date(fee.TransDate), fee.FeeID")),
        {start, end, Variant(doctor), Variant(doctor), Variant(patient), Variant(patient)}));
}

// billing..sp_Bill_DoctorsRefundByOrder 'start', 'end', 'doctor', 'patient', 'kind': the voucher
// lines dated from start to end that were not recalled and whose fee is still owed (an empty
// doctor or patient: all); kind "V" in voucher order; "D" (the bank copy's) by doctor and
// voucher, only the vouchers whose fee is not paid or on its way already (released, paid by a
// bank copy, in a DV batch or uploaded). A released voucher has its release date in voucherdater.
void DoctorsRefundByOrder(ProcedureContext& ctx) {
    const Variant start = Day(ctx, 0);
    const Variant end = Day(ctx, 1);
    const QString doctor = ctx.Text(2).trimmed();
    const QString patient = ctx.Text(3).trimmed();
    const QString kind = ctx.Text(4).trimmed().toUpper();
    const QString order = kind == QLatin1String("D") ? QStringLiteral(" order by v.DoctorID, v.VoucherNum")
                                                     : QStringLiteral(" order by v.VoucherNum");
    ctx.SetResult(ctx.Query(
        QStringLiteral(
            "select v.VoucherID, v.VoucherDate, v.VoucherNum as VoucherNo, v.BankDate,"
            " 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') as DoctorName,"
            " coalesce("
            "  (select ifnull(pm.LastName, '') || ', ' || ifnull(pm.FirstName, '') ||"
            "     case when ifnull(pm.MiddleName, '') = '' then '' else ' ' || substr(pm.MiddleName, 1, 1) || '.' end"
            "   from patient_data.tbPatient p join patient_data.tbMaster pm on pm.HospNum = p.HospNum where p.IDNum = v.IDNum),"
            "  (select ifnull(pm.LastName, '') || ', ' || ifnull(pm.FirstName, '') ||"
            "     case when ifnull(pm.MiddleName, '') = '' then '' else ' ' || substr(pm.MiddleName, 1, 1) || '.' end"
            "   from patient_data.tbOutpatient o join patient_data.tbMaster pm on pm.HospNum = o.HospNum where o.IDNum = v.IDNum),"
            "  (select m.PaymentFrom from billing.tbCashORMaster m where m.RefNum = v.RefNum), '') as PxName,"
            " v.IDNum, v.RefNum, v.TransDate, v.PF as pf, v.PFDiscount as pfdiscount, v.PFFee, v.PHICPF,"
            " v.VatRate as vat, v.WTaxRate as WithHoldingTax, v.CapitalStock as capitalstock, v.CaseType,"
            " v.DoctorID as ItemID, v.ReleaseDate as voucherdater, d.LastName, d.FirstName,"
            " d.BankAccount"
            " from billing.tbBillRefundVoucher v left join build_file.tbCoDoctor d on d.DoctorID = v.DoctorID"
            " where v.RecallDate is null and date(v.VoucherDate) between ? and ?"
            " and v.FeeID not in (select o.FeeID from billing.vwDoctorFeeVoid o)"
            " and (? = '' or v.DoctorID = ?) and (? = '' or v.IDNum = ?)") +
            (kind == QLatin1String("D")
                 ? QStringLiteral(" and not exists (select 1 from billing.vwDoctorFeePaid p where p.FeeID = v.FeeID)")
                 : QString()) +
            order,
        {start, end, Variant(doctor), Variant(doctor), Variant(patient), Variant(patient)}));
}

// Billing..spCash_UpdateVoucherNo 'voucher', 'date', 'date', 'patient', 'doctor', 'process date':
// numbers one pending fee line of that doctor for that patient collected on that date, the
// oldest first. Refused when the number is not "RF" and eight digits or is used already, and
// when no such line is left.
void UpdateVoucherNo(ProcedureContext& ctx) {
    ExpectArgs(ctx, 6);
    const QString voucher = ctx.Text(0).trimmed().toUpper();
    if (!IsVoucherNumberText(voucher))
        ctx.Fail(kRefundRefused, QStringLiteral("\"%1\" is not a refund voucher number (RF and eight digits).")
                                     .arg(ctx.Text(0)));
    const Variant day = Day(ctx, 1);
    const Variant processDate = Day(ctx, 5);
    if (day.isNull() || processDate.isNull())
        ctx.Fail(kMissingParameter, QStringLiteral("The fee's date and the process date are needed."));
    if (!ctx.Query(QStringLiteral("select 1 from billing.tbBillRefundVoucher where VoucherNum = ?"), {Variant(voucher)})
             .empty())
        ctx.Fail(kRefundRefused, QStringLiteral("Refund voucher %1 is already used.").arg(voucher));
    const QString patient = ctx.Text(3).trimmed();
    const QString doctor = ctx.Text(4).trimmed();
    const Rows line = ctx.Query(
        PendingFeeSelect(QStringLiteral("date(fee.TransDate) = ? and fee.IDNum = ? and fee.DoctorID = ?"
                                        " order by fee.FeeID limit 1")),
        {day, Variant(patient), Variant(doctor)});
    if (line.empty())
        ctx.Fail(kRefundRefused,
                 QStringLiteral("No fee of doctor %1 for patient %2 collected on %3 is left to number on %4.")
                     .arg(doctor, patient, ctx.Text(1).trimmed(), voucher));
    auto at = [&](const char* column) { return line.at(0, QLatin1String(column)); };
    Insert(ctx, QStringLiteral("billing.tbBillRefundVoucher"),
           {"VoucherNum", "FeeID", "RefNum", "TransDate", "IDNum", "DoctorID", "PF", "PFDiscount", "PFFee", "PHICPF",
            "CaseType", "VatRate", "WTaxRate", "CapitalStock", "VoucherDate", "CreatedAt", "HostName"},
           {Variant(voucher), at("FeeID"), at("RefNum"), at("TransDate"), at("IDNum"), at("ItemID"), at("Amount"),
            at("PFDiscount"), at("PFFee"), at("PHICPF"), at("PatientClass"), at("VatRate"), at("WTaxRate"),
            at("CapitalStock"), processDate, Variant(ctx.Now()), Variant(ctx.HostName())});
}

// Billing..spCash_UpdatNextVoucher 'voucher': the last voucher number used. Refused when it is
// not "RF" and eight digits, or when it lies below a number already issued.
void UpdateNextVoucher(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const QString voucher = ctx.Text(0).trimmed().toUpper();
    if (!IsVoucherNumberText(voucher))
        ctx.Fail(kRefundRefused, QStringLiteral("\"%1\" is not a refund voucher number (RF and eight digits).")
                                     .arg(ctx.Text(0)));
    const Rows highest = ctx.Query(QStringLiteral("select max(VoucherNum) as Highest from billing.tbBillRefundVoucher"));
    const QString issued = highest.empty() ? QString() : highest.at(0, QStringLiteral("Highest")).toText();
    if (!issued.isEmpty() && voucher < issued.toUpper())
        ctx.Fail(kRefundRefused,
                 QStringLiteral("Voucher number %1 lies below %2, which is already issued.").arg(voucher, issued));
    ctx.Exec(QStringLiteral("insert into billing.tbCashNextVoucher (RowID, NextVoucherNo, UpdatedAt, HostName) "
                            "values (1, ?, ?, ?) on conflict (RowID) do update set NextVoucherNo = excluded.NextVoucherNo, "
                            "UpdatedAt = excluded.UpdatedAt, HostName = excluded.HostName"),
             {Variant(voucher), Variant(ctx.Now()), Variant(ctx.HostName())});
}

// The vouchers of a range ("RF" and eight digits each, the start not after the end) that were
// not recalled; the call is refused for a range of another form, and when the fee of a voucher
// of it is paid or on its way to be (billing.vwDoctorFeePaid: released, paid by a bank copy,
// or posted in a DV batch, under this number or an earlier one of the same fee), naming them:
// nothing of it is changed then.
Rows VouchersOfRange(ProcedureContext& ctx, const char* what) {
    const QString start = ctx.Text(0).trimmed().toUpper();
    const QString end = ctx.Text(1).trimmed().toUpper();
    if (!IsVoucherNumberText(start) || !IsVoucherNumberText(end))
        ctx.Fail(kRefundRefused, QStringLiteral("A voucher range is two refund voucher numbers (RF and eight digits)."));
    if (start > end)
        ctx.Fail(kRefundRefused, QStringLiteral("The range %1 to %2 ends before it starts.").arg(start, end));
    const Variant from(start), to(end);
    const Rows rows = ctx.Query(
        QStringLiteral("select VoucherNum from billing.tbBillRefundVoucher"
                       " where VoucherNum between ? and ? and RecallDate is null order by VoucherNum"),
        {from, to});
    const Rows paid = ctx.Query(
        QStringLiteral("select v.VoucherNum, p.VoucherNum as PaidAs, p.ReleaseDate, p.BankDate, p.BatchNo, p.UploadBatch"
                       " from billing.tbBillRefundVoucher v join billing.vwDoctorFeePaid p on p.FeeID = v.FeeID"
                       " where v.VoucherNum between ? and ? and v.RecallDate is null order by v.VoucherNum, p.VoucherNum"),
        {from, to});
    QStringList released, banked, batched, uploaded;
    for (std::size_t i = 0; i < paid.size(); ++i) {
        const QString number = paid.at(i, QStringLiteral("VoucherNum")).toText();
        const QString as = paid.at(i, QStringLiteral("PaidAs")).toText();
        if (!paid.at(i, QStringLiteral("UploadBatch")).isNull())
            uploaded << QStringLiteral("%1 (batch %2)").arg(number, paid.at(i, QStringLiteral("UploadBatch")).toText());
        else if (!paid.at(i, QStringLiteral("BatchNo")).isNull())
            batched << (as.compare(number, Qt::CaseInsensitive) == 0
                            ? QStringLiteral("%1 (batch %2)").arg(number, paid.at(i, QStringLiteral("BatchNo")).toText())
                            : QStringLiteral("%1 (its fee in batch %2 as %3)")
                                  .arg(number, paid.at(i, QStringLiteral("BatchNo")).toText(), as));
        else if (!paid.at(i, QStringLiteral("ReleaseDate")).isNull())
            released << number;
        else
            banked << number;
    }
    if (!released.isEmpty())
        ctx.Fail(kRefundRefused, QStringLiteral("Released already, so nothing was %1: %2.")
                                     .arg(QLatin1String(what), released.join(QStringLiteral(", "))));
    if (!banked.isEmpty())
        ctx.Fail(kRefundRefused, QStringLiteral("Paid through the bank already, so nothing was %1: %2.")
                                     .arg(QLatin1String(what), banked.join(QStringLiteral(", "))));
    if (!batched.isEmpty())
        ctx.Fail(kRefundRefused, QStringLiteral("Posted in a DV batch already, so nothing was %1: %2.")
                                     .arg(QLatin1String(what), batched.join(QStringLiteral(", "))));
    if (!uploaded.isEmpty())
        ctx.Fail(kRefundRefused, QStringLiteral("Uploaded for the bank already, so nothing was %1: %2.")
                                     .arg(QLatin1String(what), uploaded.join(QStringLiteral(", "))));
    return rows;
}

// A voucher whose fee is no longer owed (its receipt cancelled or its line given back to the
// patient) is not released or re-dated: it pays nobody. It may still be recalled.
void RefuseFeesNoLongerOwed(ProcedureContext& ctx, const Rows& rows, const char* what) {
    QStringList gone;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!ctx.Query(QStringLiteral("select 1 from billing.tbBillRefundVoucher v join billing.vwDoctorFeeVoid o "
                                      "on o.FeeID = v.FeeID where v.VoucherNum = ?"),
                       {rows.at(i, QStringLiteral("VoucherNum"))})
                 .empty())
            gone << rows.at(i, QStringLiteral("VoucherNum")).toText();
    if (!gone.isEmpty())
        ctx.Fail(kRefundRefused, QStringLiteral("The fee is no longer owed to the doctor (its receipt was cancelled or "
                                                "its line given back), so nothing was %1: %2.")
                                     .arg(QLatin1String(what), gone.join(QStringLiteral(", "))));
}

// The count of vouchers changed, the call's result (column Changed).
void ChangedResult(ProcedureContext& ctx, std::size_t changed) {
    Rows result;
    result.columns = QStringList{QStringLiteral("Changed")};
    result.rows.push_back({Variant(static_cast<qint64>(changed))});
    ctx.SetResult(std::move(result));
}

void UpdateRange(ProcedureContext& ctx, const Rows& rows, const QString& set, const Variant& value) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        ctx.Exec(QStringLiteral("update billing.tbBillRefundVoucher set ") + set +
                     QStringLiteral(" where VoucherNum = ? and RecallDate is null"),
                 {value, rows.at(i, QStringLiteral("VoucherNum"))});
    ChangedResult(ctx, rows.size());
}

// Billing..spCash_RecallVoucherNo 'start', 'end'.
void RecallVoucherNo(ProcedureContext& ctx) {
    ExpectArgs(ctx, 2);
    UpdateRange(ctx, VouchersOfRange(ctx, "recalled"), QStringLiteral("RecallDate = ?"), Variant(ctx.Now()));
}

// Billing..spCash_ReleaseVoucherNo 'start', 'end', 'release date'.
void ReleaseVoucherNo(ProcedureContext& ctx) {
    ExpectArgs(ctx, 3);
    const Variant day = Day(ctx, 2);
    if (day.isNull()) ctx.Fail(kMissingParameter, QStringLiteral("The release date is needed."));
    const Rows rows = VouchersOfRange(ctx, "released");
    RefuseFeesNoLongerOwed(ctx, rows, "released");
    UpdateRange(ctx, rows, QStringLiteral("ReleaseDate = ?"), day);
}

// Billing..spCash_ChangeVoucherDate 'start', 'end', 'new date'.
void ChangeVoucherDate(ProcedureContext& ctx) {
    ExpectArgs(ctx, 3);
    const Variant day = Day(ctx, 2);
    if (day.isNull()) ctx.Fail(kMissingParameter, QStringLiteral("The new voucher date is needed."));
    const Rows rows = VouchersOfRange(ctx, "re-dated");
    RefuseFeesNoLongerOwed(ctx, rows, "re-dated");
    UpdateRange(ctx, rows, QStringLiteral("VoucherDate = ?"), day);
}

// Billing..spCash_SaveDocRefundtoBank 'upload date', 'doctor', 'name', 'last name', 'first name',
// 'account', 'total', 'start', 'end': one doctor's row of the bank copy; its number is the
// call's result (BankRowID). Refused without an account, or for a total not above zero.
void SaveDocRefundToBank(ProcedureContext& ctx) {
    ExpectArgs(ctx, 9);
    const QString doctor = ctx.Text(1).trimmed();
    if (doctor.isEmpty()) ctx.Fail(kMissingParameter, QStringLiteral("The doctor of the bank row is missing."));
    if (ctx.Text(5).trimmed().isEmpty())
        ctx.Fail(kRefundRefused, QStringLiteral("Doctor %1 has no bank account on file.").arg(doctor));
    const Variant total = Number(ctx, 6);
    if (total.toNumber() <= 0)
        ctx.Fail(kRefundRefused, QStringLiteral("The refund of doctor %1 is not above zero.").arg(doctor));
    Insert(ctx, QStringLiteral("billing.tbCashDocRefundBank"),
           {"UploadDate", "DoctorID", "DoctorName", "LastName", "FirstName", "BankAccount", "Amount", "StartDate",
            "EndDate", "CreatedAt", "HostName"},
           {Day(ctx, 0), Variant(doctor), Text(ctx, 2), Text(ctx, 3), Text(ctx, 4), Variant(ctx.Text(5).trimmed()),
            total, Day(ctx, 7), Day(ctx, 8), Variant(ctx.Now()), Variant(ctx.HostName())});
    Rows result;
    result.columns = QStringList{QStringLiteral("BankRowID")};
    result.rows.push_back({Variant(ctx.LastInsertRowId())});
    ctx.SetResult(std::move(result));
}

// Billing..sp_Report_BankDoctorRefunds_Disk 'upload date': the bank copy's rows of that date,
// marked as taken by the disk copy; they are its result.
void BankDoctorRefundsDisk(ProcedureContext& ctx) {
    const Variant day = Day(ctx, 0);
    ctx.Exec(QStringLiteral("update billing.tbCashDocRefundBank set DiskCopyAt = ? where date(UploadDate) = ?"),
             {Variant(ctx.Now()), day});
    ctx.SetResult(ctx.Query(QStringLiteral("select BankRowID, UploadDate, DoctorID, LastName, FirstName, BankAccount, "
                                           "Amount from billing.tbCashDocRefundBank where date(UploadDate) = ? "
                                           "order by LastName, FirstName, DoctorID"),
                            {day}));
}

}  // namespace

void RegisterProcedures_billing_doctorsrefund(ProcedureRegistry& r) {
    r.Add(QStringLiteral("billing..sp_Bill_xDoctorsReport"), &XDoctorsReport);
    r.Add(QStringLiteral("billing..sp_Bill_DoctorsRefundByOrder"), &DoctorsRefundByOrder);
    r.Add(QStringLiteral("Billing..spCash_UpdateVoucherNo"), &UpdateVoucherNo);
    r.Add(QStringLiteral("Billing..spCash_UpdatNextVoucher"), &UpdateNextVoucher);
    r.Add(QStringLiteral("Billing..spCash_RecallVoucherNo"), &RecallVoucherNo);
    r.Add(QStringLiteral("Billing..spCash_ReleaseVoucherNo"), &ReleaseVoucherNo);
    r.Add(QStringLiteral("Billing..spCash_ChangeVoucherDate"), &ChangeVoucherDate);
    r.Add(QStringLiteral("Billing..spCash_SaveDocRefundtoBank"), &SaveDocRefundToBank);
    r.Add(QStringLiteral("Billing..sp_Report_BankDoctorRefunds_Disk"), &BankDoctorRefundsDisk);
}

}  // namespace db::embedded
