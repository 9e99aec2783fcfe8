/*
 * Answers questions about a receipt number or patient ID by looking for matching rows in the
 * billing and receipt tables; nothing is written here.
 */
#include "entry/or/EntryLookups.h"

#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "receipts/clsOfficialReceipt.h"
#include "common/SharedHelpers.h"

namespace entry::orwindow {

namespace {

bool HasRow(db::Connection& db, const QString& sql) { return !db.Execute(sql).Eof(); }

}  // namespace

// True only for a number that a bill carries and the receipt master does not: one found in both
// gives false. The master is queried only after a bill row is found.
bool IsReceiptUsedByBilling(db::Connection& db, const QString& number) {
    const QString n = db::Quote(number);
    const bool inBill =
        HasRow(db, QStringLiteral("select RefNum from Billing..tbBillDailyBill where RefNum = %1").arg(n))
        || HasRow(db, QStringLiteral("select RefNum from Billing..tbBillOPDailyOut where RefNum = %1").arg(n));
    return inBill && !FindReceipt(db, number);
}

// The form of the ID picks the table: a numeric one such as 1234 is sought in the daily bills, one
// such as A1234 in the outpatient table.
bool HasOverDepositRefundLine(db::Connection& db, const QString& idNum) {
    const QString table = rt::IsNumeric(idNum) ? QStringLiteral("Billing..tbBillDailyBill")
                                               : QStringLiteral("Billing..tbBillOPDailyOut");
    return HasRow(db, QStringLiteral("select IDNum from %1 where IDNum = %2 and RevenueID = 'PO'")
                          .arg(table, db::Quote(idNum)));
}

bool FindReceipt(db::Connection& db, const QString& number) {
    return HasRow(db, QStringLiteral("select RefNum from Billing..tbCashORMaster where RefNum = %1")
                          .arg(db::Quote(number)));
}

bool FindReceiptByPORef(db::Connection& db, const QString& number) {
    return HasRow(db, QStringLiteral("select RefNum from Billing..tbCashORMaster where PORefNum = %1")
                          .arg(db::Quote(number)));
}

// ReceiptFound is tested before any field is read, so an unknown number gives nullopt, not a
// receipt with empty fields.
std::optional<UsedReceipt> RetrieveUsedReceipt(db::Connection& db, const QString& number) {
    clsOfficialReceipt receipt(db);
    receipt.RetrieveReceipt(number);
    if (!receipt.ReceiptFound()) return std::nullopt;
    return UsedReceipt{receipt.RefNum(), GetEmployeeName(receipt.UserID())};
}

}  // namespace entry::orwindow
