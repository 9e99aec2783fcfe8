/*
 * Looks up which fees carried by a receipt already have a payment row and, if there are some,
 * fails the running procedure with one message naming them all. The query first pairs each fee
 * with its carrier line, either its own or the matching line of the receipt it was posted to, then
 * keeps those with a payment row. Each row found becomes one phrase of that message.
 */
#include "platform/db/embedded/DoctorFees.h"

#include "platform/db/Variant.h"

#include <QStringList>

namespace db::embedded {

namespace {

// The fees of a receipt's lines, each with the line of the receipt that carries it: the fee's
// own line, or for a temporary receipt posted by TR Posting the OR's copy of it; those that
// are paid or on their way, with how.
const char* const kPaidFeesOfReceipt =
    "with carried as ("
    " select o.FeeID, o.DoctorID, o.Amount, o.LineID as CarrierLine, o.RefNum as Carrier from billing.vwDoctorFeeOwed o"
    " union all"
    " select o.FeeID, o.DoctorID, o.Amount, c.LineID, c.RefNum from billing.vwDoctorFeeOwed o"
    "  join billing.tbCashReversal p on p.LineID = o.LineID and upper(ifnull(p.DocType, '')) = 'POSTED'"
    "  join billing.tbCashChargeSlips c on c.RefNum = p.DocNumber and c.ItemID = o.DoctorID"
    "   and abs(ifnull(c.NetAmount, 0) + ifnull(p.Amount, 0)) < 0.005 and c.RefNum <> o.RefNum)"
    " select carried.DoctorID, carried.Amount, p.VoucherNum, p.ReleaseDate, p.BankDate, p.BatchNo, p.UploadBatch"
    " from carried join billing.vwDoctorFeePaid p on p.FeeID = carried.FeeID"
    " where carried.Carrier = ? and (? <= 0 or carried.CarrierLine = ?)"
    " order by carried.FeeID, p.VoucherNum";

// Falls back to the value's own text when it does not read as a date, so the message still shows
// what is stored.
QString DayText(const Variant& value) {
    const QDateTime when = value.toDateTime();
    return when.isValid() ? when.date().toString(QStringLiteral("MM/dd/yyyy")) : value.toText();
}

}  // namespace

void RefuseGivingBackAPaidFee(ProcedureContext& ctx, const QString& refNum, qint64 lineID, const QString& what) {
    const Variant line(lineID);
    const Rows paid = ctx.Query(QLatin1String(kPaidFeesOfReceipt), {Variant(refNum), line, line});
    if (paid.empty()) return;
    QStringList fees;
    for (std::size_t i = 0; i < paid.size(); ++i) {
        auto at = [&](const char* column) { return paid.at(i, QLatin1String(column)); };
        QString how;
        // The first filled column decides, so the order matters: a row with both BatchNo and
        // BankDate is described by its batch, and the release date is used only when the other
        // three are null.
        if (!at("UploadBatch").isNull())
            how = QStringLiteral("uploaded for the bank in DV batch %1").arg(at("UploadBatch").toText());
        else if (!at("BatchNo").isNull())
            how = QStringLiteral("refund voucher %1, in DV batch %2").arg(at("VoucherNum").toText(), at("BatchNo").toText());
        else if (!at("BankDate").isNull())
            how = QStringLiteral("refund voucher %1, paid through the bank on %2")
                      .arg(at("VoucherNum").toText(), DayText(at("BankDate")));
        else
            how = QStringLiteral("refund voucher %1, released on %2")
                      .arg(at("VoucherNum").toText(), DayText(at("ReleaseDate")));
        fees << QStringLiteral("the fee of doctor %1 (%2) is paid or on its way to the doctor: %3")
                    .arg(at("DoctorID").toText(), QString::number(at("Amount").toNumber(), 'f', 2), how);
    }
    // Both texts go in through one arg call, so a percent sign and digit inside a fee's phrase is
    // not taken for a placeholder.
    ctx.Fail(50000, QStringLiteral("Nothing was %1: %2.")
                        .arg(what, fees.join(QStringLiteral("; "))));
}

}  // namespace db::embedded
