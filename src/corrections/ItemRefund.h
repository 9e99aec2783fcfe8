#pragma once

// The refund of single items of one of the cashier's own official receipts of the collection
// date, as plain functions: the receipt check, the commands, and the posting.
//
// The posting is one transaction on the window's own connection. Per item: a negative cash
// transaction (walk-in, with its discount on a row of its own) or a negative payment row under
// the adjustment number, the stock card that takes back what the sale carded, and the item
// revoked (the reversal record refuses an item refunded before); per slip the refunded
// amounts netted off the receipt's lines and, for a registered payor, its rows A, B and C;
// last the receipt's amount and cash lowered by the refund. Nothing is posted for an empty
// list.

#include "corrections/CorrectionRules.h"

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QDate>
#include <QString>

#include <vector>

class clsOfficialReceipt;

namespace corrections {

// One row of the refund grid, columns 1 to 15 as the grid shows them (amounts in the regional
// number form).
struct RefundItemLine {
    QString chargeSlip;     // 1
    QString description;    // 2
    QString amount;         // 3
    QString discount;       // 4
    QString net;            // 5
    QString assessID;       // 6
    QString revenueID;      // 7
    QString itemID;         // 8
    QString discountType;   // 9
    QString idNum;          // 10
    QString quantity;       // 11
    QString sourceID;       // 12
    QString requestDocID;   // 13
    QString referenceCode;  // 14
    QString locationID;     // 15

    bool IsWalkIn() const { return idNum == QLatin1String("CASH"); }
};

class ItemRefund {
public:
    // A number as typed: a numeric text becomes "OR" and the number with seven digits
    // ("901" -> "OR0000901"); any other text is used as typed.
    static QString Completed(const QString& typed);

    enum class Check { Accepted, NotOnFile, NotOwn, Reported };
    // Not on file; another cashier's; reported under another collection date than `collectionDate`.
    static Check CheckReceipt(const clsOfficialReceipt& receipt, const QString& employeeCode, const QDate& collectionDate);
    // "The receipt is not on file.", "You are only allowed to adjust your own receipts.",
    // "The receipt is already reported."
    static QString RefusalText(Check check);

    // The receipt number with every "OR" turned to "AS".
    static QString AdjustmentNumber(const QString& number);
    // "BILLING..spCash_RevokePaidItem '<assessment>','<receipt>'".
    static QString RevokeCommand(const QString& assessID, const QString& number, const QDate& collectionDate = QDate());
    // "BILLING..spCash_DeductChargeSlips '<receipt>','<slip>','<amount>','<discount>','<net>'", amounts "0.00".
    static QString DeductSlipCommand(const QString& number, const QString& slip, rt::Currency amount, rt::Currency discount,
                                     rt::Currency net,
                                     const QDate& collectionDate = QDate());
    // "BILLING..spCash_DeductORMaster '<receipt>','<total>','<collection date>'", the total
    // "0.00"; without a collection date, the procedure dates the refund now.
    static QString DeductReceiptCommand(const QString& number, rt::Currency total, const QDate& collectionDate = QDate());

    struct Posting {
        QString number;        // the receipt shown
        QString payor;         // the payor box
        QString payMode;       // the receipt's payment mode
        QString employeeCode;  // the cashier
        QDate collectionDate;  // the shift's collection date
        std::vector<RefundItemLine> lines;  // the grid's rows (a row without slip is skipped)
    };
    // The total refunded: the nets of the listed rows.
    static rt::Currency Total(const std::vector<RefundItemLine>& lines);
    // "No item is listed for refund." for a posting without any listed row, else empty.
    static QString Refusal(const Posting& posting);
    static CorrectionOutcome Post(const Posting& posting, db::Connection own);
};

}  // namespace corrections
