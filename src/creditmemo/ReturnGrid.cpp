/*
 * Holds the layout of the return list, fills its rows from a recordset, and works out what a
 * returned quantity is worth. ReturnLineOf makes a row of texts, CheckReturnedQuantity judges a
 * typed quantity against it, and ShowReturnedAmounts writes the matching share into the visible
 * amount cells. That share is always taken from separate base or what-is-left columns, so the
 * visible cells can be overwritten repeatedly. The cells are the only store: numbers are formatted
 * into them and parsed back out.
 */
#include "creditmemo/ReturnGrid.h"

#include "entry/amounts/EntryAmounts.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/AmountReader.h"
#include "platform/runtime/ProRated.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace creditmemo {

// Headings go by position, so a new column must take the same place here, in the widths and in the
// column constants.
QStringList ReturnGridHeadings() {
    return {QString(),          QStringLiteral("OR #"),        QStringLiteral("REV. ID"),   QStringLiteral("CHARGESLIP #"),
            QStringLiteral("ITEMID"), QStringLiteral("DESCRIPTION"), QStringLiteral("QTY. REC."), QStringLiteral("QTY. RET."),
            QStringLiteral("AMOUNT"), QStringLiteral("DISCOUNT"),    QStringLiteral("NET AMOUNT"), QStringLiteral("IDNUM"),
            QStringLiteral("HOSPNUM"), QStringLiteral("DRCR"),       QStringLiteral("TRANSTYPE"), QStringLiteral("AR CODE"),
            QStringLiteral("ROOMID"), QStringLiteral("DISC. REV."),  QStringLiteral("DISC. DESC."), QStringLiteral("REPORT DATE"),
            QStringLiteral("PX TYPE"), QStringLiteral("SUM. CODE"),  QStringLiteral("DOC. ID"),   QStringLiteral("TAX"),
            QStringLiteral("PFTAKEN"), QStringLiteral("VTAX"),       QStringLiteral("ACCT. #"),   QStringLiteral("CASHIDNUM"),
            QString(),                QStringLiteral("LGRP"),        QStringLiteral("USERID"),    QStringLiteral("STATUS"),
            QString(),                QString(),                     QString(),
            QString(),                QString(),                     QString()};
}

int ReturnGridWidth(int column) {
    static const int widths[kReturnColumns] = {200,  1200, 800, 1100, 1000, 4000, 1000, 1000, 1500, 1500, 1500, 1000,
                                               1000, 500,  0,   0,    500,  0,    1500, 0,    0,    500,  1000, 0,
                                               0,    0,    2000, 0,   -1,   0,    1000, 1000, 0,    0,    0,
                                               0,    0,    0};
    return column >= 0 && column < kReturnColumns ? widths[column] : 0;
}

// Blank, lettered and infinite input all read as 0, and "1,250" reads as 1250. A caller for whom
// blank differs from zero must test the text itself, as is done for the status.
double CellNumber(const QString& text) {
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

rt::Currency CellAmount(const QString& text) { return rt::ParseAmount(text); }

// With the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double WholeQuantity(double value) { return std::nearbyint(value); }

QString AmountText(rt::Currency value) { return entry::DisplayAmount(value); }

// The status cell holds how many items can still be returned, and a blank one sets no such limit
// on an accepted quantity. With 10 received and a status of 6, 6 is accepted, while 7 is refused
// with 4 named as previously returned and 6 offered as the correction. Whole numbers are not
// enforced here; CreditMemoProcessing::Check does that.
QuantityCheck CheckReturnedQuantity(const QString& received, const QString& returned, const QString& status) {
    QuantityCheck c;
    const double rec = CellNumber(received), ret = CellNumber(returned);
    const bool noStatus = status.trimmed().isEmpty();
    const double st = CellNumber(status);
    auto whole = [](double v) { return rt::NumberText(WholeQuantity(v)); };
    if (ret != 0 && ret <= rec && (noStatus || ret <= st) && ret <= 32767 && WholeQuantity(rec) > 0 && ret > 0) {
        c.accepted = true;
        return c;
    }
    if (ret <= 0) {
        c.message = QStringLiteral("INVALID ENTRY. ZERO QUANTITY IS NOT ALLOWED.");
        c.backToItem = true;
    } else if (!noStatus && st < ret && st != 0) {
        c.message = QStringLiteral("INVALID ENTRY. THERE ARE ") + rt::NumberText(rec - st) +
                    QStringLiteral(" PREVIOUSLY RETURNED ITEM(S). QUANTITY TO BE RETURNED SHOULD BE LESSER THAN EQUAL TO ") +
                    rt::NumberText(st) + QStringLiteral(".");
        c.correctedTo = whole(st);
    } else if (st == 0) {
        c.message = QStringLiteral("INVALID ENTRY. ALL ITEMS HAS BEEN RETURNED.");
        c.backToItem = true;
    } else {
        // Above what was issued (a line with nothing received included, and anything beyond
        // the largest quantity a line holds).
        c.message = QStringLiteral("INVALID ENTRY. QUANTITY RETURNED IS GREATER THAN QUANTITY ISSUED.");
        if (WholeQuantity(rec) > 0 && rec <= 32767) c.correctedTo = whole(rec);
        else c.backToItem = true;
    }
    return c;
}

std::optional<ProRated> ProRate(const QStringList& row, double returned) {
    // A line's quantities are whole numbers within a line's range (CheckReturnedQuantity).
    constexpr double kMostUnits = 1e14;
    const double r = std::min(WholeQuantity(CellNumber(row.value(colQtyRec))), kMostUnits);
    const double t = std::clamp(WholeQuantity(returned), -kMostUnits, kMostUnits);
    // Nothing received means there is nothing to divide by, so no share exists.
    if (r <= 0) return std::nullopt;
    const QString status = row.value(colStatus).trimmed();
    const double left = status.isEmpty() ? r : WholeQuantity(CellNumber(status));
    // The return that uses up the line takes exactly what is left instead of a computed share.
    // 100.00 over 3 items cannot be split into equal cents, so the last return has to absorb the
    // difference for the parts to add up to the whole.
    if (t > 0 && t >= left && !row.value(colNetLeft).trimmed().isEmpty()) {
        auto rest = [&](int column) { return CellAmount(row.value(column)).RoundedAsShown(); };
        return ProRated{rest(colAmountLeft), rest(colDiscountLeft), rest(colNetLeft)};
    }
    // A plain share of the original amount: 1 of 3 items with a base of 90.00 gives 30.00.
    // Starting from the visible cell would shrink it at each change, to 10.00 the next time.
    auto part = [&](int column) {
        return rt::ProRated(CellAmount(row.value(column)), t, r);
    };
    return ProRated{part(colAmountBase), part(colDiscountBase), part(colNetBase)};
}

// The row is padded first because writing by index needs the cell to exist. Without a share the
// three cells are blanked, not set to zero, and Check refuses a blank discount or net.
void ShowReturnedAmounts(QStringList& row, double returned) {
    while (row.size() < kReturnColumns) row << QString();
    const std::optional<ProRated> part = ProRate(row, returned);
    row[colAmount] = part ? AmountText(part->amount) : QString();
    row[colDiscount] = part ? AmountText(part->discount) : QString();
    row[colNet] = part ? AmountText(part->net) : QString();
}

// Reads the record the recordset stands on and does not move it. Columns without an entry in the
// table stay empty.
QStringList ReturnLineOf(const db::Recordset& rs) {
    // Each column of the line and the field it is read from, a text or an amount.
    struct Field {
        int column;
        const char* name;
        bool amount;
    };
    static constexpr Field kFields[] = {
        {colORNumber, "ORNumber", false},         {colRevenue, "RevenueID", false},
        {colChargeSlip, "ChargeSlip", false},     {colItem, "ItemID", false},
        {colDescription, "Item Description", false}, {colQtyRec, "QuantityRec", false},
        {colQtyRet, "Quantity", false},           {colAmount, "Amount", true},
        {colDiscount, "Discount", true},          {colNet, "Net Amount", true},
        {colIDNum, "IDNum", false},               {colHospNum, "Hospnum", false},
        {colDrCr, "DRCR", false},                 {colTransType, "TransType", false},
        {colARCode, "ARCode", false},             {colRoom, "RoomID", false},
        {colDiscRevenue, "Disc. Revenue", false}, {colDiscDesc, "Disc. Desc.", false},
        {colReportDate, "ReportDate", false},     {colPxType, "PxType", false},
        {colSummaryCode, "SummaryCode", false},   {colDocID, "RequestDocID", false},
        {colTax, "TaxWithHeld", false},           {colPFTaken, "PFTaken", false},
        {colVTax, "VTax", false},                 {colAccount, "AccountNum", false},
        {colCashID, "CashIDNum", false},          {colLGRP, "LGRP", false},
        {colUserID, "UserID", false},             {colStatus, "Status", false},
        {colAmountBase, "AmountOrig", true},      {colDiscountBase, "DiscountOrig", true},
        {colNetBase, "Net AmountOrig", true},
        // What is left of the item, only in a list that gives it (more than 37 fields).
        {colAmountLeft, "AmountLeft", true},      {colDiscountLeft, "DiscountLeft", true},
        {colNetLeft, "Net AmountLeft", true},
    };
    constexpr int kFieldsWithoutWhatIsLeft = 37;
    const bool withWhatIsLeft = rs.FieldCount() > kFieldsWithoutWhatIsLeft;
    QStringList row(kReturnColumns);
    for (const Field& f : kFields) {
        // Asks for the what-is-left fields only where the list has them; otherwise their cells
        // stay blank, which sends ProRate to the plain share. The comparison also covers any
        // column numbered after these.
        if (f.column >= colAmountLeft && !withWhatIsLeft) continue;
        const QString name = QString::fromLatin1(f.name);
        row[f.column] = f.amount ? AmountText(rt::CCur(rs.Number(name))) : rs.Text(name);
    }
    return row;
}

}  // namespace creditmemo
