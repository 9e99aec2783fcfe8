#pragma once

// The save's own check of what it wrote, run by every receipt save inside its transaction
// just before the commit. For each receipt of the save it reads back the master row, the
// receipt lines, the card-master row and (for a company payment) the receivable rows, and
// holds them against the figures the save worked out from the lines (SavedReceipt):
//  - the receipt has lines: none of a cut is empty;
//  - no line is of 0.00 (one without an amount pays for nothing);
//  - no line takes off more than it has: no discount above its amount, no debit line netting
//    below zero (nor a credit line above it);
//  - the master's amount is the sum of its lines' nets, and each line's net is what its
//    routine posts by the kind's rule (amount less discount less withholding);
//  - the master's cash, check and card add up to what the receipt is owed (the amount, less
//    the withholding a site's rule keeps in the master);
//  - no amount of the tender is below zero, cash tendered is not below the cash, and the
//    change is the cash tendered less the cash (none when no cash was tendered);
//  - the card-master row carries the receipt's own card amount (none without one);
//  - a company payment's receivable rows add up to its lines' receivable, none below zero.
// The first that fails is told in a message that names the receipt and the two figures; the
// save then refuses: it rolls back, takes no number and writes nothing.

#include "entry/common/save/ReceiptSave.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QString>

#include <vector>

namespace entry {

// An empty text when every receipt holds; otherwise the refusal.
QString CheckSavedReceipts(db::Connection& save, const std::vector<SavedReceipt>& receipts);

// The refusal's title.
QString SaveGuardTitle();

// Commits the save's transaction, its pending record (its receipts and what it gives back, as
// `result` holds them) written first for the window's save (PendingSaves.h): a failure to
// write it raises db::DbError, and nothing is committed. When the commit itself fails, `result` becomes the failure,
// marked as failed at the commit (everything before it written: the save may be on file), and
// false is given back; the caller then puts in what the save gives back once committed, for
// its read-back (ReceiptReadBack.h).
bool CommitSave(db::Transaction& transaction, ReceiptSaveResult& result);

}  // namespace entry
