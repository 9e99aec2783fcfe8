/*
 * Lets the cashier pick one item of a receipt and holds its fields for the caller. Validate asks
 * one stored procedure three times, by mode: "2" counts the items, "0" feeds the pick list and "1"
 * loads the item picked.
 */
#include "corrections/clsReceiptDetails.h"

#include "common/frmReceiptDetails.h"
#include "common/modLookup.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

// Escapes the receipt number alone. Mode and value go in as they stand, so the caller escapes a
// value that is not a constant, as Validate does with the picked code.
QString clsReceiptDetails::Command(const QString& mode, const QString& receiptNumber, const QString& value) {
    return QStringLiteral("billing..spCash_SearchReceiptDetails '") + mode + QStringLiteral("','") +
           db::Escape(receiptNumber) + QStringLiteral("','") + value + QLatin1Char('\'');
}

bool clsReceiptDetails::Validate(const QString& receiptNumber) {
    long count = 0;
    {
        db::Recordset rs = modLookup::Open(Command(QStringLiteral("2"), receiptNumber, QStringLiteral("0")));
        // No row leaves the count at zero, which takes the same way out as a count of zero.
        if (!rs.Eof()) count = static_cast<long>(rs.Number(QStringLiteral("RecCount")));
    }
    if (count <= 0) {
        modLookup::ItemNotFound();
        return false;
    }
    frmReceiptDetails list;
    list.SearchCaption = QStringLiteral("Receipt Items");
    list.CountCaption = modLookup::CountCaptionOf(list.SearchCaption);
    list.Criteria = QStringLiteral("0");
    list.Query = Command(QStringLiteral("0"), receiptNumber, QStringLiteral("##"));
    if (!list.Show()) return false;
    db::Recordset rs = modLookup::Open(Command(QStringLiteral("1"), receiptNumber, db::Escape(list.ResultCode)));
    // The item may have gone meanwhile (refunded from another desk): nothing is taken then.
    if (rs.Eof()) {
        modLookup::ItemNotFound();
        return false;
    }
    auto text = [&rs](const char* c) { return rs.Text(QString::fromLatin1(c)); };
    auto amount = [&rs](const char* c) { return rt::CCur(rs.Number(QString::fromLatin1(c))); };
    // The former item is replaced field by field from here, so a new check belongs above this
    // point.
    AssessID = text("AssessID");
    ChargeSlip = text("ChargeSlip");
    RevenueID = text("RevenueID");
    ItemID = text("ItemID");
    ExamName = text("ExamName");
    Amount = amount("Amount");
    DiscountType = text("DiscountType");
    DiscountAmount = amount("DiscountAmount");
    NetAmount = amount("NetAmount");
    IDNum = text("IDNum");
    Quantity = static_cast<float>(rs.Number(QStringLiteral("Quantity")));
    SourceID = text("SourceID");
    RequestDocID = text("RequestDocID");
    ReferenceCode = text("ReferenceCode");
    LocationID = text("LocationID");
    rs.Close();
    return true;
}
