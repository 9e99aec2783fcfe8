// Procedures of the doctors' bank upload window: the look-ups of the receipts' doctors' fee
// lines and of the refund vouchers, and the upload of a period's doctors' report under a
// disbursement-voucher batch number.
//   sp_Search_OR 'mode','criteria'          a receipt's doctor's fee line on a patient's bill
//   sp_Search_Voucher 'mode','criteria'     a refund voucher (not recalled) with its refund
//   Billing..spCash_UpLoadDoctorsReport_UB  the period's fee lines into tbDoctorsReportUB
//
// The look-ups' modes: "1" the exact code, "2" the count of codes that begin with the text,
// "0" the listing of those codes (the code in the first column).

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"
#include "platform/runtime/DoctorRefundRule.h"
#include "platform/runtime/Runtime.h"


#include <cmath>

namespace db::embedded {
namespace {

using namespace args;

constexpr long kUploadRefused = 50000;

QString LookUpMode(ProcedureContext& ctx) {
    const QString mode = ctx.Text(0).trimmed();
    if (mode != QLatin1String("0") && mode != QLatin1String("1") && mode != QLatin1String("2"))
        ctx.Fail(kUploadRefused, QStringLiteral("\"%1\" is not a look-up mode (0, 1 or 2).").arg(ctx.Text(0)));
    return mode;
}

// The count of a mode "2" look-up.
void CountResult(ProcedureContext& ctx, const Rows& rows) {
    Rows result;
    result.columns = QStringList{QStringLiteral("RecCount")};
    result.rows.push_back({Variant(static_cast<qint64>(rows.size()))});
    ctx.SetResult(std::move(result));
}

// The doctors' fee lines of the patients' bills paid by a receipt: the lines of a doctor
// whose reference is the receipt's number, in- and out-patients alike.
const QString kOrLines = QStringLiteral(
    "with line as ("
    " select IDNum, TransDate, ItemID, Amount, RefNum, WTaxYN, LineID, 0 as Side from billing.tbBillDailyBill"
    "  where ifnull(RecordStatus, '') <> 'C'"
    " union all"
    " select IDNum, TransDate, ItemID, Amount, RefNum, WTaxYN, LineID, 1 from billing.tbBillOPDailyOut"
    "  where ifnull(RecordStatus, '') <> 'C')"
    " select line.RefNum, 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') as DoctorName,"
    "  line.IDNum, line.Amount, strftime('%m/%d/%Y', line.TransDate) as TransDate, line.ItemID as DoctorID,"
    "  case when trim(ifnull(line.WTaxYN, '')) = '1' then 1 else 0 end as WTaxYN"
    " from line join build_file.tbCoDoctor d on d.DoctorID = line.ItemID");

// sp_Search_OR 'mode', 'criteria'.
void SearchOR(ProcedureContext& ctx) {
    ExpectArgs(ctx, 2);
    const QString mode = LookUpMode(ctx);
    const QString criteria = ctx.Text(1).trimmed();
    if (mode == QLatin1String("1")) {
        ctx.SetResult(ctx.Query(kOrLines + QStringLiteral(" where line.RefNum = ? order by line.Side, line.LineID"),
                                {Variant(criteria)}));
        return;
    }
    // The typed text begins the code; its wildcard characters stand for themselves only.
    const Rows rows = ctx.Query(kOrLines + QStringLiteral(" where line.RefNum like ? || '%'"
                                                          " order by line.RefNum, line.Side, line.LineID"),
                                {Variant(QString(criteria).remove(u'%').remove(u'_'))});
    if (mode == QLatin1String("2")) {
        CountResult(ctx, rows);
        return;
    }
    ctx.SetResult(rows);
}

// A voucher's refund: the one computation of the refund window (platform/runtime's
// DoctorRefundRule), the refund to the centavo and the tax withheld shown to the centavo.
struct Refund {
    double net = 0;
    double tax = 0;
};

double Centavo(double value) { return std::round(value * 100.0) / 100.0; }

Refund VoucherRefund(const Rows& rows, std::size_t i) {
    auto number = [&](const char* column) { return rows.at(i, QLatin1String(column)).toNumber(); };
    rt::DoctorRefundInputs in;
    in.IDNum = rows.at(i, QStringLiteral("IDNum")).toText();
    in.pf = number("PF");
    in.pfdiscount = number("PFDiscount");
    in.PFFee = number("PFFee");
    in.PHICPF = number("PHICPF");
    in.vat = number("VatFraction");
    in.WithHoldingTax = number("WTaxFraction");
    in.capitalstock = number("CapitalStock");
    const QString caseType = rows.at(i, QStringLiteral("CaseType")).toText();
    const rt::DoctorRefundAmounts a =
        rt::ComputeDoctorRefund(in, caseType.isEmpty() ? QStringLiteral("Private Case") : caseType);
    return {rt::FromCents(a.NetCents), rt::FromCents(rt::ToCents(a.WithholdingTax))};
}

// sp_Search_Voucher 'mode', 'criteria'.
void SearchVoucher(ProcedureContext& ctx) {
    ExpectArgs(ctx, 2);
    const QString mode = LookUpMode(ctx);
    const QString criteria = ctx.Text(1).trimmed();
    const QString select = QStringLiteral(
        "select v.VoucherNum, 'DR. ' || ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') as DoctorName,"
        " v.IDNum, v.DoctorID, strftime('%m/%d/%Y', v.VoucherDate) as IssuedDate,"
        " (select b.AccountNum from billing.tbBillDailyBill b where b.IDNum = v.IDNum and b.ItemID = v.DoctorID"
        "   and b.RevenueID = 'MD' order by b.LineID desc limit 1) as BillAccount,"
        " (select b.AccountNum from billing.tbBillOPDailyOut b where b.IDNum = v.IDNum and b.ItemID = v.DoctorID"
        "   and b.RevenueID = 'MD' order by b.LineID desc limit 1) as OpAccount,"
        " ifnull(v.PF, 0) as PF, ifnull(v.PFDiscount, 0) as PFDiscount, ifnull(v.PFFee, 0) as PFFee,"
        " ifnull(v.PHICPF, 0) as PHICPF, v.CaseType, ifnull(v.VatRate, 0) as VatFraction,"
        " ifnull(v.WTaxRate, 0) as WTaxFraction, ifnull(v.CapitalStock, 0) as CapitalStock"
        " from billing.tbBillRefundVoucher v left join build_file.tbCoDoctor d on d.DoctorID = v.DoctorID"
        " where v.RecallDate is null and ");
    const Rows found = mode == QLatin1String("1")
                           ? ctx.Query(select + QStringLiteral("v.VoucherNum = ?"), {Variant(criteria)})
                           : ctx.Query(select + QStringLiteral("v.VoucherNum like ? || '%' order by v.VoucherNum"),
                                       {Variant(QString(criteria).remove(u'%').remove(u'_'))});
    if (mode == QLatin1String("2")) {
        CountResult(ctx, found);
        return;
    }
    Rows result;
    if (mode == QLatin1String("0"))
        result.columns = QStringList{QStringLiteral("VoucherNum"), QStringLiteral("DoctorName"), QStringLiteral("IDNum"),
                                     QStringLiteral("RefundAmount"), QStringLiteral("IssuedDate")};
    else
        result.columns = QStringList{QStringLiteral("VoucherNum"), QStringLiteral("DoctorName"), QStringLiteral("IDNum"),
                                     QStringLiteral("DoctorID"), QStringLiteral("IssuedDate"), QStringLiteral("AccountNum"),
                                     QStringLiteral("RefundAmount"), QStringLiteral("WTaxAmount"), QStringLiteral("WTaxRate"),
                                     QStringLiteral("VatRate")};
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Refund refund = VoucherRefund(found, i);
        auto at = [&](const char* column) { return found.at(i, QLatin1String(column)); };
        if (mode == QLatin1String("0")) {
            result.rows.push_back({at("VoucherNum"), at("DoctorName"), at("IDNum"), Variant(refund.net), at("IssuedDate")});
            continue;
        }
        const Variant account = at("BillAccount").isNull() ? at("OpAccount") : at("BillAccount");
        result.rows.push_back({at("VoucherNum"), at("DoctorName"), at("IDNum"), at("DoctorID"), at("IssuedDate"), account,
                               Variant(refund.net), Variant(refund.tax),
                               Variant(std::round(at("WTaxFraction").toNumber() * 10000.0) / 100.0),
                               Variant(std::round(at("VatFraction").toNumber() * 10000.0) / 100.0)});
    }
    ctx.SetResult(std::move(result));
}

bool AllDigitsOf(const QString& text, int count) {
    if (text.size() != count) return false;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127) return false;
    return true;
}

// Billing..spCash_UpLoadDoctorsReport_UB 'from', 'to', 'collector', 'tax option', 'year',
// 'month', 'batch': the fee lines collected from `from` to `to` that are owed to their doctors
// (billing.vwDoctorFeeOwed) and not paid or on their way by a voucher already (released, paid
// by a bank copy or in a DV batch: billing.vwDoctorFeePaid) (one encoder's receipts, or all for
// an empty collector), with tax withheld ("W") or without ("O"), into
// the upload table under the batch year + month + batch ("2026" "12" "0001"). Refused for a
// batch of another form, a period that ends before it starts, and when a fee line of the
// period is in another batch already (naming it). The result: the count uploaded (Uploaded).
void UploadDoctorsReportUB(ProcedureContext& ctx) {
    ExpectArgs(ctx, 7);
    const Variant from = Day(ctx, 0);
    const Variant to = Day(ctx, 1);
    if (from.isNull() || to.isNull()) ctx.Fail(kMissingParameter, QStringLiteral("The period's two dates are needed."));
    if (from.toText() > to.toText())
        ctx.Fail(kUploadRefused, QStringLiteral("The period %1 to %2 ends before it starts.")
                                     .arg(ctx.Text(0).trimmed(), ctx.Text(1).trimmed()));
    const QString collector = ctx.Text(2).trimmed();
    const QString tax = ctx.Text(3).trimmed().toUpper();
    if (tax != QLatin1String("W") && tax != QLatin1String("O"))
        ctx.Fail(kUploadRefused, QStringLiteral("\"%1\" is not a tax option (W or O).").arg(ctx.Text(3)));
    const QString year = ctx.Text(4).trimmed();
    const QString month = ctx.Text(5).trimmed();
    const QString sequence = ctx.Text(6).trimmed();
    if (!AllDigitsOf(year, 4) || !AllDigitsOf(month, 2) || month.toInt() < 1 || month.toInt() > 12 || !AllDigitsOf(sequence, 4) ||
        sequence.toInt() < 1)
        ctx.Fail(kUploadRefused, QStringLiteral("\"%1\", \"%2\", \"%3\" is not a DV number (a year of 4 digits, "
                                                "a month of 2 and a batch of 4).")
                                     .arg(ctx.Text(4), ctx.Text(5), ctx.Text(6)));
    const QString batch = year + month + sequence;
    const QString receipts = QStringLiteral(
        " from billing.vwDoctorFeeOwed f join billing.tbCashORMaster m on m.RefNum = f.RefNum");
    const QString where = QStringLiteral(
        " where date(f.TransDate) between ? and ?"
        " and not exists (select 1 from billing.vwDoctorFeePaid p where p.FeeID = f.FeeID and p.UploadBatch is null)"
        " and (? = '' or m.UserID = ?)"
        " and ((? = 'W' and ifnull(f.WithheldTax, 0) <> 0) or (? = 'O' and ifnull(f.WithheldTax, 0) = 0))");
    const std::vector<Variant> values{from, to, Variant(collector), Variant(collector), Variant(tax), Variant(tax)};
    const Rows taken = ctx.Query(
        QStringLiteral("select u.Batch, count(*) as Lines") + receipts +
            QStringLiteral(" join billing.tbDoctorsReportUB u on u.FeeID = f.FeeID") + where +
            QStringLiteral(" group by u.Batch order by u.Batch"),
        values);
    if (!taken.empty()) {
        QStringList named;
        for (std::size_t i = 0; i < taken.size(); ++i)
            named << QStringLiteral("%1 (%2)").arg(taken.at(i, QStringLiteral("Batch")).toText(),
                                                   taken.at(i, QStringLiteral("Lines")).toText());
        ctx.Fail(kUploadRefused, QStringLiteral("Fees of this period are uploaded under another batch already: %1. "
                                                "Nothing was uploaded under batch %2.")
                                     .arg(named.join(QStringLiteral(", ")), batch));
    }
    const Rows rows = ctx.Query(
        QStringLiteral("select f.FeeID, f.RefNum, f.TransDate, f.DoctorID,"
                       " ifnull(d.LastName, '') || ', ' || ifnull(d.FirstName, '') as DoctorName,"
                       " ifnull(d.DoctorCode, '') as DoctorCode, ifnull(f.IDNum, ifnull(m.IDNum, '')) as IDNum,"
                       " ifnull(m.PaymentFrom, '') as PaymentFrom, f.Amount, ifnull(f.WithheldTax, 0) as Tax,"
                       " ifnull(d.VatRate, 0) as VatRate") +
            receipts + QStringLiteral(" left join build_file.tbCoDoctor d on d.DoctorID = f.DoctorID") + where +
            QStringLiteral(" order by f.FeeID"),
        values);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto at = [&](const char* column) { return rows.at(i, QLatin1String(column)); };
        if (at("Amount").isNull())
            ctx.Fail(kUploadRefused, QStringLiteral("The fee of doctor %1 on receipt %2 has no amount on file: "
                                                    "nothing was uploaded.")
                                         .arg(at("DoctorID").toText(), at("RefNum").toText()));
        const double amount = Centavo(at("Amount").toNumber());
        const double taxAmount = Centavo(at("Tax").toNumber());
        const double rate = at("VatRate").toNumber();
        Insert(ctx, QStringLiteral("billing.tbDoctorsReportUB"),
               {"Batch", "FeeID", "RefNum", "TransDate", "DoctorID", "DoctorName", "DoctorCode", "IDNum", "PaymentFrom",
                "Amount", "Vat", "Tax", "Net", "TaxCriterion", "Collector", "StartDate", "EndDate", "UploadedAt",
                "HostName"},
               {Variant(batch), at("FeeID"), at("RefNum"), at("TransDate"), at("DoctorID"), at("DoctorName"),
                at("DoctorCode"), at("IDNum"), at("PaymentFrom"), Variant(amount),
                Variant(rate == 0 ? 0.0 : Centavo(amount * rate / (100 + rate))), Variant(taxAmount),
                Variant(Centavo(amount - taxAmount)), Variant(tax), Variant(collector), from, to, Variant(ctx.Now()),
                Variant(ctx.HostName())});
    }
    Rows result;
    result.columns = QStringList{QStringLiteral("Uploaded"), QStringLiteral("Batch")};
    result.rows.push_back({Variant(static_cast<qint64>(rows.size())), Variant(batch)});
    ctx.SetResult(std::move(result));
}

}  // namespace

void RegisterProcedures_billing_bankupload(ProcedureRegistry& r) {
    r.Add(QStringLiteral("billing..sp_Search_OR"), &SearchOR);
    r.Add(QStringLiteral("billing..sp_Search_Voucher"), &SearchVoucher);
    r.Add(QStringLiteral("Billing..spCash_UpLoadDoctorsReport_UB"), &UploadDoctorsReportUB);
}

}  // namespace db::embedded
