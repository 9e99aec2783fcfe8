#pragma once

// The debit-card ledger as the receipt save writes it: a card's balance is the sum of its
// movements (Billing..tbCashDebitDeposit), and a payment never takes it below zero. The check
// reads the rows inside the save's transaction, after the payment's movement is written, so a
// payment another desk committed meanwhile counts: two desks cannot overdraw one card.

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>

namespace entry {

// Raises db::DbError (the save rolls back) when the card's balance, read on the save's
// connection, is below zero: the message names the card, what it held and the payment.
void CheckDebitCardBalance(db::Connection& save, const QString& cardNumber, rt::Currency payment);

}  // namespace entry
