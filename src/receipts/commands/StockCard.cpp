/*
 * Turns one receipt item into the text of one stored-procedure call for the stock card or the
 * out-patient slip. The two stock-card commands fill a StockCardLine, which StockCardValues lays
 * out by position and QuotedList then quotes; the save command adds two values of its own in
 * between. The package and slip builders quote value by value instead, because some of their
 * values go bare. Nothing is kept between calls. The server time has to be read before a
 * stock-card command is built, and the save command also queries the database while it builds.
 */
#include "receipts/commands/StockCard.h"

#include "receipts/commands/CommandValues.h"

#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"

#include <QStringList>

#include <cmath>

namespace StockCard {
namespace {

using CommandValues::Quoted;

// The quantity carded: its absolute value, negative when the amount is below zero (a return).
double SignedQuantity(double quantity, rt::Currency amount) {
    // The sign the caller gives the quantity is dropped and the amount alone decides: quantity -3
    // with amount 150 gives 3, quantity 2 with amount -50 gives -2. A zero amount leaves the
    // quantity positive.
    const double q = std::fabs(quantity);
    return amount < rt::Currency() ? -q : q;
}

// Each value quoted, joined by a comma without a blank.
QString QuotedList(const QStringList& values) {
    // Expects raw values, since quoting happens here and only here: a value that had already been
    // through Quoted would have its apostrophes doubled again. Empty values keep their place, so
    // A, O'B and an empty text become 'A','O''B',''.
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString& v : values) quoted << Quoted(v);
    return quoted.join(QLatin1Char(','));
}

// What differs between the stock-card lines of the two stock-card commands; the rest of
// their first 25 values is the same.
struct StockCardLine {
    // One field fills both places, so the two cannot drift apart. The posting command stores the
    // "PH" or "CS" of LocationCode here, the save command the looked-up revenue as it stands.
    QString location;  // values 1 and 6
    // "CASH" for the posting command, empty for the save command.
    QString transType;
    QString paymentType;
    QString itemCode;
    // Written to the minute only; seconds are lost in StockCardTime.
    QDateTime serverTime;
    QString document;  // the receipt or document number
    double quantity = 0;
    // Written with its own sign, and also decides the sign of the quantity.
    rt::Currency amount;
    QString userID;
    QString discountCode;
    QString locationID;
    QString slipNumber;
};

// The 25 values of a stock-card line, in the commands' order (not yet quoted).
QStringList StockCardValues(const StockCardLine& line) {
    // The procedures receive these by position, without names, so the order is the contract: the
    // empty texts hold places, and leaving one out would shift each later value into the wrong
    // parameter. For a return of quantity 2 and amount -50, value 8 is -2 and value 10 is -50.
    return {
        line.location,                                                       // 1
        line.transType,                                                         // 2
        line.paymentType,                                                    // 3
        line.itemCode,                                                       // 4
        StockCardTime(line.serverTime),                                      // 5
        line.location,                                                       // 6
        line.document,                                                       // 7
        CommandValues::Number(SignedQuantity(line.quantity, line.amount)),   // 8
        QStringLiteral("0"),                                                 // 9
        CommandValues::Amount(line.amount),                                  // 10
        line.userID,                                                         // 11
        QString(),                                                           // 12
        line.discountCode,                                                   // 13
        QStringLiteral("D"),                                                 // 14
        QString(),                                                           // 15
        line.locationID,                                                     // 16
        QString(),                                                           // 17
        QStringLiteral("OPD"),                                               // 18
        QString(),                                                           // 19
        line.slipNumber,                                                     // 20
        QStringLiteral("O"),                                                 // 21
        QStringLiteral("0"),                                                 // 22
        QStringLiteral("1"),                                                 // 23
        QString(),                                                           // 24
        QStringLiteral("0"),                                                 // 25
    };
}

}  // namespace

QString LocationCode(const QString& revenue) {
    if (revenue == QLatin1String("PH") || revenue == QLatin1String("PC")) {
        return QStringLiteral("PH");
    }
    // An empty code, or "ph" in small letters, also ends here; no input is refused.
    return QStringLiteral("CS");
}

QDateTime ServerTime(db::Connection connection) {
    db::Recordset rs = connection.Execute(QStringLiteral("select getdate()"));
    // Without a row the result is an invalid QDateTime rather than an error, and it passes through
    // to the caller. The field is read before the recordset is closed.
    QDateTime now = rs.Eof() ? QDateTime() : rs.Fields(0).Date();
    rs.Close();
    return now;
}

QString StockCardTime(const QDateTime& serverTime) {
    // The first "mm" is the month and the one after "hh" the minutes. The hour runs on the
    // twelve-hour clock, so the AM/PM mark is needed to tell 08:05 in the morning from 20:05.
    return rt::Format(serverTime, QStringLiteral("mm/dd/yyyy hh:mmAM/PM"));
}

QString GetStockCardRevenueID(const QString& code, db::Connection connection) {
    db::Recordset rs = connection.Execute(
        QStringLiteral("Billing..spCash_GetStockCardRevenueID ") + db::Quote(code));
    // This default stands only when there is no row at all. A returned row replaces it, even when
    // its RevenueID text is empty.
    QString revenue = QStringLiteral("PH");
    if (!rs.Eof()) revenue = rs.Text(QStringLiteral("RevenueID"));
    rs.Close();
    return revenue;
}

QString BuildDrugStockCardCommand(const QString& revenue, const QString& itemCode,
                                  const QString& receiptNumber, double quantity, rt::Currency amount,
                                  const QString& userID, const QString& locationID,
                                  const QString& discountCode, const QString& paymentType,
                                  const QString& slipNumber, const QDateTime& serverTime) {
    // Narrows the revenue to the two location codes, so a revenue "PC" is carded with 'PH' as
    // values 1 and 6.
    const QString location = LocationCode(revenue);
    // The named initializers must follow the declaration order of StockCardLine, as C++ requires;
    // moving a field there means moving it here and in the save command too.
    return QStringLiteral("INVENTORY..Drug_AppendStockCard ") + QuotedList(StockCardValues({
        .location = location,
        .transType = QStringLiteral("CASH"),
        .paymentType = paymentType,
        .itemCode = itemCode,
        .serverTime = serverTime,
        .document = receiptNumber,
        .quantity = quantity,
        .amount = amount,
        .userID = userID,
        .discountCode = discountCode,
        .locationID = locationID,
        .slipNumber = slipNumber,
    }));
}

QString BuildSaveToStockCardCommand(const QString& revenueCode, const QString& itemCode,
                                    const QString& documentNumber, double quantity,
                                    rt::Currency amount, const QString& /*callerEmployeeCode*/,
                                    const QString& locationID, const QString& discountCode,
                                    const QString& paymentType, bool discounted,
                                    const QString& slipNumber, rt::Currency itemDiscount,
                                    const QDateTime& serverTime,
                                    const QString& userEmployeeCode,
                                    db::Connection connection) {
    // A database round trip in the middle of building, so the connection must be usable at this
    // point and an error leaves no command text. The result is not passed through LocationCode: a
    // looked-up "PC" is written as 'PC', where the posting command would write 'PH'.
    const QString revenue = GetStockCardRevenueID(revenueCode, connection);
    QStringList values = StockCardValues({
        .location = revenue,
        .transType = QString(),
        .paymentType = paymentType,
        .itemCode = itemCode,
        .serverTime = serverTime,
        .document = documentNumber,
        .quantity = quantity,
        .amount = amount,
        .userID = userEmployeeCode,
        .discountCode = discountCode,
        .locationID = locationID,
        .slipNumber = slipNumber,
    });
    // Appended after the shared 25 and before quoting, so both are quoted like the rest. A
    // discounted item with a discount of 12.5 ends the command with '1','12.50'.
    values << (discounted ? QStringLiteral("1") : QStringLiteral("0"))  // 26
           << CommandValues::Fixed2(itemDiscount);                       // 27
    return QStringLiteral("BILLING..spCash_SaveToStockCard ") + QuotedList(values);
}

QString BuildAddPackageToStockCardCommand(const QString& itemCode, const QString& receiptNumber,
                                          const QString& patientID, const QString& departmentCode,
                                          const QString& locationID,
                                          const QString& referenceNumber,
                                          const QString& assessUserID, bool flag) {
    // The department code is mapped directly, without the revenue lookup of the save command,
    // which is why this builder needs no connection.
    const QString location = LocationCode(departmentCode);
    // Values are quoted one at a time here because 13, 15 and 20 must stay bare; QuotedList would
    // put apostrophes around those as well. The flag in value 21 is quoted although it is also a 0
    // or 1.
    const QStringList values = {
        Quoted(itemCode),                  // 1
        Quoted(location),                  // 2
        Quoted(QString()),                 // 3
        Quoted(patientID),                 // 4
        Quoted(location),                  // 5
        Quoted(receiptNumber),             // 6
        Quoted(assessUserID),              // 7
        Quoted(referenceNumber),           // 8
        Quoted(QStringLiteral("D")),       // 9
        Quoted(QString()),                 // 10
        Quoted(locationID),                // 11
        Quoted(QString()),                 // 12
        QStringLiteral("0"),               // 13
        Quoted(QString()),                 // 14
        QStringLiteral("0"),               // 15
        Quoted(QString()),                 // 16
        Quoted(QString()),                 // 17
        Quoted(QStringLiteral("OPD")),     // 18
        Quoted(QString()),                 // 19
        QStringLiteral("1"),               // 20
        Quoted(flag ? QStringLiteral("1") : QStringLiteral("0")),  // 21
    };
    // A plain join, as the entries already carry their apostrophes.
    return QStringLiteral("BILLING..spCash_AddPackageToStockcard2 ") +
           values.join(QStringLiteral(", "));
}

QString BuildSaveOPDTransSlipCommand(const QString& code, const QString& receiptNumber,
                                     const QString& itemID, double quantity,
                                     const QString& drCr, const QString& payorName,
                                     rt::Currency amount, const QString& userID,
                                     const QDateTime& transDate, const QString& referenceNumber,
                                     short value11, const QString& slipNumber,
                                     const QString& paymentLetter, const QString& value14,
                                     const QString& value15, rt::Currency net,
                                     const QString& value17, bool value18) {
    const QString comma = QStringLiteral(",");
    const QString commaBlank = QStringLiteral(", ");
    // Built piece by piece because the separator changes from value to value and two values go
    // bare, which a single join could not express.
    QString text = QStringLiteral("billing..spCash_SaveOPDTrans_Slip ");
    // Capitals are made before quoting, on the raw code.
    text += Quoted(code.toUpper()) + commaBlank;                          // 1
    text += Quoted(receiptNumber) + commaBlank;                           // 2
    text += Quoted(itemID) + commaBlank;                                  // 3
    // The stock-card sign rule does not apply here: quantity -2 with amount 100 is written as
    // '-2'.
    text += Quoted(CommandValues::Number(quantity)) + commaBlank;         // 4
    text += Quoted(drCr) + commaBlank;                                    // 5
    text += Quoted(payorName) + commaBlank;                               // 6
    text += Quoted(CommandValues::Amount(amount)) + commaBlank;           // 7
    text += Quoted(userID) + commaBlank;                                  // 8
    // The date in the fixed form "MM/dd/yyyy" whatever the workstation's short-date form,
    // with the time of day when it is not midnight.
    QString date = transDate.isValid() ? rt::Format(transDate.date(), QStringLiteral("MM/dd/yyyy")) : QString();
    // 12 January 2026 at 20:30:15 gives "01/12/2026 20:30:15", and at midnight only "01/12/2026".
    // The validity test is repeated so that an invalid date stays an empty text instead of gaining
    // a stray blank. The comparison includes milliseconds, so half a second past midnight still
    // adds " 00:00:00".
    if (transDate.isValid() && transDate.time() != QTime(0, 0))
        date += QLatin1Char(' ') + transDate.time().toString(QStringLiteral("HH:mm:ss"));
    text += Quoted(date) + commaBlank;                                    // 9
    text += Quoted(referenceNumber) + commaBlank;                         // 10
    text += Quoted(QString::number(value11)) + comma;                     // 11
    text += Quoted(slipNumber) + comma;                                   // 12
    text += Quoted(paymentLetter) + commaBlank;                           // 13
    text += Quoted(value14) + comma;                                      // 14
    text += Quoted(value15) + commaBlank;                                 // 15
    // Can go bare because Amount never groups digits: 1234.5 stays 1234.5, with no comma that
    // would read as a separator.
    text += CommandValues::Amount(net) + commaBlank;                      // 16
    text += CommandValues::BareNumberText(value17) + commaBlank;          // 17
    // Last value, so no separator follows.
    text += Quoted(CommandValues::Flag(value18));                         // 18
    return text;
}

}  // namespace StockCard
