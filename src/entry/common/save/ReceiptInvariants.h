#pragma once

// The invariants of a data folder's receipts, checked over what is on file (the tests, the day
// tests of each receipt kind and the OR-save stress tool run it after their saves):
//  - every receipt has lines, and its master's amount is the sum of its lines' nets;
//  - the master's cash, check and card, with what a debit card paid of it, add up to its amount (or to its amount less its
//    withholding rows, where a site keeps the gross before withholding in the master); none is
//    below zero; cash tendered is not below the cash, and the change is the cash tendered less
//    the cash (none when no cash was tendered), the cash of temporary receipts applied left out
//    of both (it was tendered on them); a receipt with no cash of its own has no cash tendered
//    and no change;
//  - the card-master row of a receipt, one at most, carries the master's card amount;
//  - a company payment's rows against cash add up to what its tender pays;
//  - reversals net to what they reverse: no line is taken back beyond its net, a reversal
//    names its line's receipt, and the lines of a cancelled receipt are taken back whole;
//  - a number is used once in its series (the same prefix, digits and suffix);
//  - every doctor's fee row has its receipt's payment row of the doctor's fee line.
// A receipt that was a temporary receipt posted to an official one is built by its postings
// and left out of the tender check.

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>
#include <QStringList>

namespace entry {

// A receipt master's tender as on file.
struct MasterTender {
    rt::Currency cash, check, card, tendered, change;
    // The cash of temporary receipts applied that the cash carries: taken on them, not tendered
    // with this receipt.
    rt::Currency carriedCash;
    // A receipt on file, which a correction may have lowered: what it gave back of a check was
    // handed out in cash, its cash below zero by at most the check. A receipt being saved never.
    bool onFile = false;
};
// What is wrong with a master's tender taken alone: a mode of payment below zero, cash
// tendered below the receipt's own cash (its cash less the cash carried), a change that is not
// the cash tendered less that cash (none when no cash was tendered), a cash tendered or a change
// with none of its own cash. Empty when nothing is; the
// save's own check and the checker share it.
QString TenderBreach(const MasterTender& m);

// Every breach found, one text each naming the receipt and the figures; empty when all hold.
// `refNumLike` narrows the receipts to the numbers matching the pattern ("%" for any run of
// characters, as in SQL); empty checks every receipt on file.
QStringList CheckReceiptInvariants(db::Connection& connection, const QString& refNumLike = QString());

}  // namespace entry
