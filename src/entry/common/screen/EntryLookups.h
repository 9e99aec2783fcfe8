#pragma once

// The single-value look-ups the OR window's receipt-number field and save checks make, on the
// connection given. Typed texts reach the statements only quoted.

#include "entry/common/save/ReceiptSeries.h"
#include "platform/db/Connection.h"

#include <QString>

#include <optional>

namespace entry::shared {

// The number stands as a reference number in the in-patient or out-patient bill lines and no
// receipt on file has it.
bool IsReceiptUsedByBilling(db::Connection& db, const QString& number);
// The patient's bill has an over-deposit refund line (revenue "PO"): the in-patient bill for
// a numeric ID number, else the out-patient bill.
bool HasOverDepositRefundLine(db::Connection& db, const QString& idNum);
bool FindReceipt(db::Connection& db, const QString& number);
bool FindReceiptByPORef(db::Connection& db, const QString& number);
// The receipt on file with that number, under any of the forms its series may store it in
// (receipts::ReceiptsOnFile), with the name of the cashier who issued it.
std::optional<UsedReceipt> RetrieveUsedReceipt(db::Connection& db, const QString& number);

}  // namespace entry::shared
