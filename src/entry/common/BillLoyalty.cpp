/*
 * Decides whether a receipt paid on a hospital bill earns loyalty points: ReadBillLoyalty fetches
 * the bill's figures, HospitalLinesTotal adds up what the receipt pays, and EarnedBillPoints
 * compares the two.
 */
#include "entry/common/BillLoyalty.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace entry {

std::optional<BillLoyalty> ReadBillLoyalty(db::Connection& db, const QString& idNum) {
    db::Recordset rs =
        db.Execute(QStringLiteral("BILLING..sp_VEXA_ComputeHospitalBill_Loyalty ") + db::Quote(idNum));
    if (rs.Eof()) return std::nullopt;
    BillLoyalty bill;
    bill.services = rt::Currency::FromDouble(rs.Number(QStringLiteral("Services")));
    bill.loyalty = rt::Currency::FromDouble(rs.Number(QStringLiteral("Loyalty")));
    bill.discount = rt::Currency::FromDouble(rs.Number(QStringLiteral("Discount")));
    rs.Close();
    return bill;
}

rt::Currency HospitalLinesTotal(const std::vector<PaymentLine>& lines) {
    rt::Currency total;
    for (const PaymentLine& l : lines)
        if (l.Code != QLatin1String("FP") && l.Code != QLatin1String("MD")) total += l.Amount;
    return total;
}

std::optional<rt::Currency> EarnedBillPoints(const BillLoyalty& bill, rt::Currency hospitalLines) {
    // Paying exactly what is owed is enough: with services of 5,000.00, lines of 5,000.00 earn the
    // whole base and 4,999.99 earn nothing; there are no partial points.
    if (bill.discount == rt::Currency() && hospitalLines >= bill.services && bill.loyalty > rt::Currency())
        return bill.loyalty;
    return std::nullopt;
}

}  // namespace entry
