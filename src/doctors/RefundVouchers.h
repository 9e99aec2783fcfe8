#pragma once

// Refund voucher numbers ("RF" and eight digits), the counter of the last number used, the
// statements of the refund window's lists, and the save that numbers tagged fee lines: every
// line and the counter in one transaction, so two workstations never take the same numbers
// and a save that fails leaves no number used.

#include "entry/pending/UnsettledSaves.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace doctors {

constexpr qint64 kLastVoucherNumber = 99999999;

// "RF" and n written with eight digits.
QString VoucherNumber(qint64 n);
// The number of a voucher number in its form ("RF" and eight digits, any capitals, blanks
// around ignored); nothing for any other text.
std::optional<qint64> ParseVoucherNumber(const QString& text);
// The counter as stored: its right-most eight characters read as a number (their leading
// digits; 0 when they start with none), as the counter has always been read back.
qint64 CounterValue(const QString& stored);

// Statement texts.
QString CounterQuery();        // "SELECT NextVoucherNo FROM billing..tbCashNextVoucher"
QString HighestIssuedQuery();  // the highest voucher number on file
QString PendingLoadText(const QString& start, const QString& end, const QString& doctor, const QString& patient);
QString ProcessedLoadText(const QString& start, const QString& end, const QString& doctor, const QString& kind);
QString UpdateVoucherNoText(const QString& voucher, const QString& transDate, const QString& idNum,
                            const QString& doctor, const QString& processDate);
QString UpdateNextVoucherText(const QString& voucher);
// The range commands: "Billing..spCash_RecallVoucherNo 'start', 'end' ", and the release and
// change of date with the date as third value.
QString RecallVoucherText(const QString& start, const QString& end);
QString ReleaseVoucherText(const QString& start, const QString& end, const QString& date);
QString ChangeVoucherDateText(const QString& start, const QString& end, const QString& date);
// Why a voucher range is refused ("" when it is two voucher numbers, the start not after
// the end).
QString VoucherRangeRefusal(const QString& start, const QString& end);

// The stored counter ("" without a row) and the highest number issued (0 without one).
QString ReadCounter(const db::Connection& connection);
qint64 HighestIssued(const db::Connection& connection);
// The last voucher number used: the counter, or the highest number issued when that is
// higher (a counter typed lower by hand, or on file in another form, never makes a number
// come round again).
qint64 LastVoucherNumber(const db::Connection& connection);

// Why a new counter typed by hand is refused ("" when it is accepted).
QString NewCounterRefusal(const QString& typed, qint64 highestIssued);

// A numbering the voucher range cannot hold.
class VoucherRangeExhausted : public std::runtime_error {
public:
    VoucherRangeExhausted() : std::runtime_error("refund voucher numbers exhausted") {}
};

// One tagged pending line: its transaction date ("MM/dd/yyyy"), patient and doctor.
struct TaggedFeeLine {
    QString transDate;
    QString idNum;
    QString doctorID;
};

// Numbers the lines in order from the last number used, stores each with its number and the
// process date ("MM/dd/yyyy"), then the counter, in one transaction on the connection; returns
// the numbers given. Raises db::DbError (nothing stored) or VoucherRangeExhausted. A failure of
// the commit itself finds `atCommit` holding the numbers given (it may be on file: KeptVoucherNumbers).
QStringList SaveVoucherNumbers(db::Connection& save, const std::vector<TaggedFeeLine>& lines,
                               const QString& processDate, QStringList* atCommit = nullptr);

// The read-back of numbered vouchers: each voucher row under its number.
entry::PendingSave KeptVoucherNumbers(const QStringList& numbers);

}  // namespace doctors
