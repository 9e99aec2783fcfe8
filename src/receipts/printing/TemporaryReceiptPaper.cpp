#include "receipts/printing/TemporaryReceiptPaper.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "receipts/commands/CommandValues.h"

namespace {

// A column as text, null as "".
QString PaperText(const db::Recordset& rs, const QString& column) {
    const db::Field f = rs.Fields(column);
    return f.IsNull() ? QString() : f.Text();
}

// A date column in the workstation's short-date form (with `dayOnly`, its day without the time);
// a text that reads as no date as it is.
QString PaperDate(const db::Recordset& rs, const QString& column, bool dayOnly = false) {
    const db::Field f = rs.Fields(column);
    if (f.IsNull()) return QString();
    const QDateTime value = f.Date();
    if (!value.isValid()) return f.Text();
    return CommandValues::DateText(dayOnly ? QDateTime(value.date(), QTime(0, 0)) : value);
}

}  // namespace

TemporaryReceiptPaper ReadTemporaryReceiptPaper(db::Connection connection, const QString& number) {
    TemporaryReceiptPaper paper;
    QString idNum;
    {
        db::Recordset rs = connection.Execute(
            QStringLiteral("Select isnull(IDNum,'') as IDNum, isnull(PaymentFrom,'') as PaymentFrom, "
                           "isnull(PrintType,'') as PrintType, isnull(PaymentFor,'') as PaymentFor, "
                           "isnull(CutOffDate,TransDate) as CollectionDate "
                           "from Billing..tbCashORMaster where RefNum = ") +
            db::Quote(number.trimmed()));
        if (rs.Eof()) return paper;
        idNum = PaperText(rs, QStringLiteral("IDNum")).trimmed();
        // The list is kept with its apostrophes written as backquotes.
        paper.PaymentOf = PaperText(rs, QStringLiteral("PaymentFor")).replace(QLatin1Char('`'), QLatin1Char('\''));
        // The payment code's letter (kept in PrintType; PaymentType holds the patient's kind):
        // a deposit or a bill of a patient names the payor after the list.
        const QString code = PaperText(rs, QStringLiteral("PrintType")).trimmed().toUpper();
        if (code == QLatin1String("D") || code == QLatin1String("O") || code == QLatin1String("I"))
            paper.PaymentOf += QStringLiteral(" of ") + PaperText(rs, QStringLiteral("PaymentFrom"));
        paper.PaymentOf = paper.PaymentOf.left(255);
        paper.TransDate = PaperDate(rs, QStringLiteral("CollectionDate"), /*dayOnly=*/true);
        rs.Close();
    }
    if (idNum.isEmpty()) return paper;
    db::Recordset rs = connection.Execute(QStringLiteral("Billing..spCash_GetOtherInfo ") + db::Quote(idNum));
    if (!rs.Eof()) {
        paper.RoomID = PaperText(rs, QStringLiteral("RoomID"));
        paper.Hospnum = PaperText(rs, QStringLiteral("Hospnum"));
        paper.Address = PaperText(rs, QStringLiteral("Address"));
        paper.DcrDate = PaperDate(rs, QStringLiteral("DcrDate"));
    }
    rs.Close();
    return paper;
}

void SetTemporaryReceiptPaper(ReceiptHeader& header, const TemporaryReceiptPaper& paper) {
    header.RoomID = paper.RoomID;
    header.Hospnum = paper.Hospnum;
    header.Address = paper.Address;
    header.DcrDate = paper.DcrDate;
    header.PaymentOf = paper.PaymentOf;
    header.TransDate = paper.TransDate;
    // The paper says what the receipt pays once, under "In payment of".
    header.Particulars.clear();
}
