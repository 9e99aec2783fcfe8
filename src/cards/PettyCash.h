#pragma once

// A petty-cash refund voucher as plain values, its amounts and checks, the statements of its
// save and the save itself: one transaction on the given connection in which the number is
// checked and claimed (the header row, under a unique key), then every line is sent as a
// refund-voucher command and a charge command with its revenue's debit/credit flag. A failure
// anywhere leaves nothing saved.

#include "entry/pending/UnsettledSaves.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Currency.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace pettycash {

struct Line {
    QString revenueID;
    QString itemID;
    QString debit;   // the cells' texts
    QString credit;
    bool revenueChecked = false;  // chosen from the revenue list
    bool itemChecked = false;     // validated against the revenue
};

struct Voucher {
    QString payeeType;    // "I", "O", "E", "D" or "T"
    QString idNum;
    QString hospNum;
    QString payeeName;    // the name field (the description for "T")
    QString number;       // the petty-cash number
    std::vector<Line> lines;  // the rows with a revenue code, in grid order
    QString commission;   // the header fields' texts
    QString withholding;
    QString employee;
    QString shift;
    QDate collectionDate;
};

// An amount typed into a cell or header field, read by the entry windows' one strict reader
// (two decimals at most, commas only between groups of three, its largest amount); the
// empty text is 0. None for "1-2", "+", ".", "10.005", "99999999999999999" and the like.
std::optional<rt::Currency> ParseAmount(const QString& text, bool signedAllowed = false);
// Why a typed amount is refused ("" when it is taken): "Please enter an amount.", or the
// reader's message for an amount too large.
QString AmountRefusal(const QString& text);
// "0.00" form of an amount.
QString Fixed2(rt::Currency amount);
// The shortest decimal form the commands carry: 300.00 -> "300", 12.50 -> "12.5", -150 -> "-150".
QString AmountForm(rt::Currency amount);

// A line's total (debit less credit); none when either is not an amount.
std::optional<rt::Currency> LineTotal(const Line& line);
// The gross amount: the sum of the lines' totals (lines that are no amounts count 0).
rt::Currency Gross(const std::vector<Line>& lines);
// The net amount: gross less commission and withholding (texts that are no amounts count 0).
rt::Currency Net(rt::Currency gross, const QString& commission, const QString& withholding);

// Why the voucher cannot be saved ("" when it can): a line whose codes were not checked or
// whose amounts are not numbers, no line at all, a gross amount not above zero, a commission
// or withholding that is no amount, a net below zero.
QString Problem(const Voucher& v);

QString ExistingNumberQuery(const QString& number);
QString RefundVoucherCommand(const Voucher& v, const Line& line);
QString DrCrQuery(const QString& revenueID);
QString SaveChargesCommand(const Voucher& v, const Line& line, const QString& drCr);
QString HeaderCommand(const Voucher& v);

struct SaveResult {
    enum Status { Saved, NumberUsed, Refused, Failed } status = Failed;
    QString message;        // for NumberUsed and Refused
    db::DbError error{0, QString(), QString()};  // for Failed
    // Failed at the commit itself, everything before it written: the voucher may be on file,
    // and is read back (KeptVoucher) before anything is saved again.
    bool failedAtCommit = false;
};
// Saves the voucher in one transaction on `save`; the flags are read on `lookups`.
SaveResult Save(db::Connection& save, db::Connection& lookups, const Voucher& v);

// The voucher's read-back: its header row under its number, written by its cashier for its net.
entry::PendingSave KeptVoucher(const Voucher& v);

}  // namespace pettycash
