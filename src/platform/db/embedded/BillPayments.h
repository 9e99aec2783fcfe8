#pragma once

// What the cashier's receipts have paid on a patient's bill, the one rule every reader of a
// bill follows (the bill's total, the unpaid doctors' fees offered at the window, the bill's
// lines for the patient balance): the payment rows of the in-patient, out-patient and lump-sum
// bill receipts (payment types I, O, L) and of the deposits and partial payments taken at the
// window (D, P) that name the patient as payor, read through the live rule
// (billing.vwCashLivePayment: a receipt cancelled later gives its payment back, a temporary
// receipt posted to an OR leaves its money to the OR, a line taken back by a correction is
// offset by that correction's negative rows). The hospital part is DrCr "C", a doctor's fee
// "P" under the doctor's ID. The rows of an over-deposit refund ("DO", "PO") write bill lines
// of their own and are read from there.

#include "platform/db/embedded/Procedure.h"

#include <QString>

namespace db::embedded {

// The receipts' payments on the bill of `id` (an admission or an out-patient visit), one row
// per receipt, part and item, in the order the receipts were made. Columns: TransDate, RefNum,
// PrintType, DrCr ("C" or "P"), ItemID, Amount. A non-empty `account` keeps only the rows of
// that account (the caller decides whether the bill is read per account).
Rows ReceiptPaymentsOnBill(ProcedureContext& ctx, const QString& id, const QString& account);

}  // namespace db::embedded
