/*
 * Runs the two stored procedures of the inquiry and copies their rows into plain structs. Search
 * gives the receipts, and Details takes one receipt number and gives its lines; each reads its
 * recordset to the end and closes it before returning. No rows means an empty vector.
 */
#include "corrections/ReceiptInquiry.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace corrections {

QString ReceiptInquiry::ListCommand(const QDate& collectionDate, const QString& search, bool includePast) {
    return QStringLiteral("BILLING..spCash_InquiryList ") + db::Quote(collectionDate.toString(QStringLiteral("MM/dd/yyyy"))) +
           QLatin1Char(',') + db::Quote(search) + QLatin1Char(',') +
           (includePast ? QStringLiteral("'1'") : QStringLiteral("'0'"));
}

QString ReceiptInquiry::DetailCommand(const QString& receipt) {
    return QStringLiteral("BILLING..spCash_InquiryDetail ") + db::Quote(receipt);
}

std::vector<ReceiptInquiry::Issued> ReceiptInquiry::Search(db::Connection connection, const QDate& collectionDate,
                                                           const QString& search, bool includePast) {
    std::vector<Issued> out;
    db::Recordset rs = connection.Execute(ListCommand(collectionDate, search, includePast));
    // Values are filled in by position, so their order has to follow the members of Issued; as all
    // of them are texts, a swap would still compile. The report date stays the text the recordset
    // gives.
    for (; !rs.Eof(); rs.MoveNext())
        out.push_back({rs.Text(QStringLiteral("Receipt #")), rs.Text(QStringLiteral("Payment From")),
                       rs.Text(QStringLiteral("Report Date")), rs.Text(QStringLiteral("Status")),
                       rs.Text(QStringLiteral("Cashier")), rs.Text(QStringLiteral("Shift"))});
    rs.Close();
    return out;
}

std::vector<ReceiptInquiry::Line> ReceiptInquiry::Details(db::Connection connection, const QString& receipt) {
    std::vector<Line> out;
    db::Recordset rs = connection.Execute(DetailCommand(receipt));
    // Amount is read as a number and converted to currency, unlike the two texts before it.
    for (; !rs.Eof(); rs.MoveNext())
        out.push_back({rs.Text(QStringLiteral("Code")), rs.Text(QStringLiteral("Description")),
                       rt::CCur(rs.Number(QStringLiteral("Amount")))});
    rs.Close();
    return out;
}

}  // namespace corrections
