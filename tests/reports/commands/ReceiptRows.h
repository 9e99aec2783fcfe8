/*
 * Gives the report tests receipts with known amounts. A ReceiptRow is filled from a braced list;
 * SaveReceipt turns it into two inserts, the master row and then a single charge line with the
 * same number, amount and status.
 */
#pragma once

// Receipts written the way the receipt save leaves them: one master row per receipt with its
// payment modes, and its lines with their revenue codes.

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"

#include <QString>

// New members belong at the end, since the tests fill them by position; those left out keep their
// defaults.
struct ReceiptRow {
    QString RefNum;
    QString Cashier;       // employee code
    QString Shift;         // "1", "2", ...
    QString Day;           // "yyyy-MM-dd"
    QString Time;          // "hh:mm:ss"
    double Cash = 0;
    double Check = 0;
    double Card = 0;
    QString Revenue = QStringLiteral("LB");
    bool Cancelled = false;
    QString Payor = QStringLiteral("SANTOS, ANA L.");

    // A mixed tender adds up: cash 50.00 and check 150.00 give 200.00.
    double Amount() const { return Cash + Check + Card; }
};

inline void SaveReceipt(db::Connection c, const ReceiptRow& r) {
    // Two decimals, a point and no grouping, as SQL reads numbers: 1250.5 becomes 1250.50.
    auto n = [](double v) { return QString::number(v, 'f', 2); };
    const QString when = r.Day + QLatin1Char(' ') + r.Time;
    // %9 stands twice, making the cashier both UserID and CollectorID. The first arg call fills %1
    // to %9, the second %10 to %17. Check and card details stay empty when their amount is zero,
    // and CancelDate is the receipt's own time or a bare NULL.
    c.Execute(QStringLiteral(
                  "insert into billing..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, Bank, "
                  "CheckAmount, PMO, PMOAmount, UserID, IDNum, PaymentFrom, PaymentType, PrintType, PaymentFor, Shift, "
                  "CollectorID, TransCode, Card, ApprovalNum, CardAmount, Status, CancelDate) values (%1, %2, %3, %4, %5, %6, "
                  "%7, %8, '', 0, %9, 'CASH', %10, 'O', 'C', 'LABORATORY', %11, %9, %12, %13, %14, %15, %16, %17)")
                  .arg(db::Quote(r.RefNum), db::Quote(when), db::Quote(r.Day), n(r.Amount()), n(r.Cash),
                       db::Quote(r.Check ? QStringLiteral("0012345") : QString()),
                       db::Quote(r.Check ? QStringLiteral("METROBANK") : QString()), n(r.Check), db::Quote(r.Cashier))
                  .arg(db::Quote(r.Payor), db::Quote(r.Shift), db::Quote(r.Revenue),
                       db::Quote(r.Card ? QStringLiteral("VISA") : QString()),
                       db::Quote(r.Card ? QStringLiteral("445566") : QString()), n(r.Card),
                       db::Quote(r.Cancelled ? QStringLiteral("C") : QString()),
                       r.Cancelled ? db::Quote(when) : QStringLiteral("NULL")));
    // %3 stands twice: with a discount of 0, the net equals the full amount.
    c.Execute(QStringLiteral("insert into billing..tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, "
                             "DiscountAmount, NetAmount, UserID, Description, TransDate, Status) values (%1, 'SL0001', %2, "
                             "'ITEM1', %3, 0, %3, %4, 'ITEM', %5, %6)")
                  .arg(db::Quote(r.RefNum), db::Quote(r.Revenue), n(r.Amount()), db::Quote(r.Cashier),
                       db::Quote(r.Day + QLatin1Char(' ') + r.Time),
                       db::Quote(r.Cancelled ? QStringLiteral("C") : QString())));
}
