/*
 * Answers questions about one receipt number or one patient's bill by running a select on the
 * caller's connection. The yes-or-no look-ups build their statement and pass it to a shared row
 * test. The look-up of a used receipt goes further: it finds the stored form of the number, then
 * loads that receipt and its cashier's name. No database error is caught here, so it reaches the
 * caller.
 */
#include "entry/common/screen/EntryLookups.h"
#include "receipts/ReceiptOnFile.h"

#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "receipts/clsOfficialReceipt.h"
#include "common/SharedHelpers.h"

namespace entry::shared {

namespace {

// Only the presence of a first row counts; no column is read.
bool HasRow(db::Connection& db, const QString& sql) { return !db.Execute(sql).Eof(); }

}  // namespace

// The inner select yields the number once for each bill table that has it, and the outer condition
// drops it again when a receipt on file carries it. A number both billed and receipted therefore
// gives false.
bool IsReceiptUsedByBilling(db::Connection& db, const QString& number) {
    const QString n = db::Quote(number);
    return HasRow(db, QStringLiteral("Select RefNum from (Select top 1 Refnum  from Billing..tbBillDailyBill where RefNum = ")
                          + n + QStringLiteral(" UNION ALL Select top 1 Refnum  from Billing..tbBillOPDailyOut where RefNum = ")
                          + n + QStringLiteral(")z where Refnum not in (Select RefNum from Billing..tbCashORMaster where RefNum = ")
                          + n + QStringLiteral(")"));
}

bool HasOverDepositRefundLine(db::Connection& db, const QString& idNum) {
    const QString table = rt::IsNumeric(idNum) ? QStringLiteral("Billing..tbBillDailyBill")
                                               : QStringLiteral("Billing..tbBillOPDailyOut");
    return HasRow(db, QStringLiteral("Select Top 1 * from %1 where IDNum = %2 and RevenueID = 'PO'")
                          .arg(table, db::Quote(idNum)));
}

bool FindReceipt(db::Connection& db, const QString& number) {
    return HasRow(db, QStringLiteral("Select * from Billing..tbCashORMaster where RefNum = ") + db::Quote(number));
}

bool FindReceiptByPORef(db::Connection& db, const QString& number) {
    return HasRow(db, QStringLiteral("Select * from Billing..tbCashORMaster where PORefNum = ") + db::Quote(number));
}

std::optional<UsedReceipt> RetrieveUsedReceipt(db::Connection& db, const QString& number) {
    // Used under any of the forms its series may have stored it in (OR000009A is used when
    // OR0000009A is on file).
    const QStringList onFile = receipts::ReceiptsOnFile(db, number);
    // When several stored forms are on file, the first one listed is the one reported.
    if (onFile.isEmpty()) return std::nullopt;
    clsOfficialReceipt receipt(db);
    receipt.RetrieveReceipt(onFile.front());
    if (!receipt.ReceiptFound()) return std::nullopt;
    return UsedReceipt{receipt.RefNum(), GetEmployeeName(receipt.UserID(), db)};
}

}  // namespace entry::shared
