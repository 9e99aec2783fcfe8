/*
 * Turns refund voucher numbers into text and back, builds the stored procedure calls around them,
 * and gives new numbers to tagged fee lines. A new number starts from the higher of the stored
 * counter and the highest voucher on file. The save holds the counter row, reads that maximum,
 * numbers the lines, stores the new counter, writes a pending record and commits, in that order.
 * The statement builders only return text; running it is left to the caller.
 */
#include "doctors/RefundVouchers.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"

#include <QRegularExpression>

namespace doctors {

namespace {

QString E(const QString& value) { return db::Escape(value); }

}  // namespace

// Pads with zeros to eight digits, so 125 becomes RF00000125. The width is a minimum: a number
// above kLastVoucherNumber would come out with nine digits, which ParseVoucherNumber rejects.
QString VoucherNumber(qint64 n) { return QStringLiteral("RF%1").arg(n, 8, 10, QLatin1Char('0')); }

std::optional<qint64> ParseVoucherNumber(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^RF([0-9]{8})$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toLongLong();
}

// Lenient where ParseVoucherNumber is strict: RF00000125 gives 125 and 0000012A gives 12, but
// RF125 is shorter than eight characters, keeps its R in front and gives 0.
qint64 CounterValue(const QString& stored) {
    const QString tail = stored.right(8);
    qint64 n = 0;
    for (const QChar c : tail) {
        if (!c.isDigit()) break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

QString CounterQuery() { return QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher"); }

// A maximum over text equals the numeric maximum here because the numbers share one prefix and a
// fixed, zero-padded width.
QString HighestIssuedQuery() {
    return QStringLiteral("SELECT max(VoucherNum) AS Highest FROM billing..tbBillRefundVoucher");
}

QString PendingLoadText(const QString& start, const QString& end, const QString& doctor, const QString& patient) {
    return QStringLiteral("billing..sp_Bill_xDoctorsReport '") + E(start) + QStringLiteral("','") + E(end) +
           QStringLiteral("','") + E(doctor) + QStringLiteral("','") + E(patient) + QStringLiteral("'");
}

// The fourth argument is always sent as an empty text; kind is the fifth.
QString ProcessedLoadText(const QString& start, const QString& end, const QString& doctor, const QString& kind) {
    return QStringLiteral("billing..sp_Bill_DoctorsRefundByOrder '") + E(start) + QStringLiteral("','") + E(end) +
           QStringLiteral("','") + E(doctor) + QStringLiteral("','','") + E(kind) + QStringLiteral("'");
}

QString UpdateVoucherNoText(const QString& voucher, const QString& transDate, const QString& idNum,
                            const QString& doctor, const QString& processDate) {
    const QString sep = QStringLiteral("', '");
    // The transaction date is sent twice, as second and third argument, so the line's patient and
    // doctor come fourth and fifth.
    return QStringLiteral("Billing..spCash_UpdateVoucherNo '") + E(voucher) + sep + E(transDate) + sep + E(transDate) +
           sep + E(idNum) + sep + E(doctor) + sep + E(processDate) + QStringLiteral("' ");
}

QString UpdateNextVoucherText(const QString& voucher) {
    return QStringLiteral("Billing..spCash_UpdatNextVoucher '") + E(voucher) + QStringLiteral("' ");
}

QString RecallVoucherText(const QString& start, const QString& end) {
    return QStringLiteral("Billing..spCash_RecallVoucherNo '") + E(start) + QStringLiteral("', '") + E(end) +
           QStringLiteral("' ");
}

QString ReleaseVoucherText(const QString& start, const QString& end, const QString& date) {
    return QStringLiteral("Billing..spCash_ReleaseVoucherNo '") + E(start) + QStringLiteral("', '") + E(end) +
           QStringLiteral("', '") + E(date) + QStringLiteral("' ");
}

QString ChangeVoucherDateText(const QString& start, const QString& end, const QString& date) {
    return QStringLiteral("Billing..spCash_ChangeVoucherDate '") + E(start) + QStringLiteral("', '") + E(end) +
           QStringLiteral("', '") + E(date) + QStringLiteral("' ");
}

QString VoucherRangeRefusal(const QString& start, const QString& end) {
    const std::optional<qint64> first = ParseVoucherNumber(start);
    const std::optional<qint64> last = ParseVoucherNumber(end);
    // Both texts must parse before they are compared, since the comparison below dereferences
    // them. Equal numbers pass, which makes a range of one voucher valid.
    if (!first || !last)
        return QStringLiteral("Type the first and the last voucher number of the range, each RF followed by eight "
                              "digits (RF00000125).");
    if (*first > *last) return QStringLiteral("The starting number must not be after the ending number.");
    return {};
}

QString ReadCounter(const db::Connection& connection) {
    db::Recordset rs;
    rs.Open(CounterQuery(), connection, db::CursorType::Dynamic, db::LockType::Optimistic);
    const QString value = rs.Eof() ? QString() : rs.Text(QStringLiteral("NextVoucherNo"));
    rs.Close();
    return value;
}

qint64 HighestIssued(const db::Connection& connection) {
    db::Recordset rs;
    rs.Open(HighestIssuedQuery(), connection);
    const QString value = rs.Eof() ? QString() : rs.Text(QStringLiteral("Highest"));
    rs.Close();
    // Anything not in the voucher form counts as 0, so LastVoucherNumber then rests on the counter
    // alone.
    return ParseVoucherNumber(value).value_or(0);
}

qint64 LastVoucherNumber(const db::Connection& connection) {
    // With the counter at RF00000100 and RF00000125 on file this gives 125, and the next voucher
    // is 126.
    return std::max(CounterValue(ReadCounter(connection)), HighestIssued(connection));
}

QString NewCounterRefusal(const QString& typed, qint64 highestIssued) {
    const std::optional<qint64> n = ParseVoucherNumber(typed);
    if (!n) return QStringLiteral("The last voucher number must be RF followed by eight digits (RF00000125).");
    // Equality is allowed because numbering continues one above the counter: with 125 issued,
    // RF00000125 is accepted and RF00000124 refused.
    if (*n < highestIssued)
        return QStringLiteral("The last voucher number cannot be set below %1, which is already issued.")
            .arg(VoucherNumber(highestIssued));
    return {};
}

entry::PendingSave KeptVoucherNumbers(const QStringList& numbers) {
    entry::PendingSave k;
    k.kind = QStringLiteral("Refund voucher batch");
    k.reads = entry::PendingKind::RefundVoucher;
    for (const QString& n : numbers) k.rows.push_back({n, rt::Currency()});
    // The range text is set for two or more numbers only, which also keeps first() and last() away
    // from an empty list.
    if (numbers.size() > 1) k.shown = numbers.first() + QStringLiteral(" to ") + numbers.last();
    return k;
}

QStringList SaveVoucherNumbers(db::Connection& save, const std::vector<TaggedFeeLine>& lines,
                               const QString& processDate, QStringList* atCommit) {
    QStringList numbers;
    // Without this return, numbers.last() further down would be called on an empty list.
    if (lines.empty()) return numbers;
    db::Transaction transaction(save);
    // Taking the counter row first keeps a second workstation's save waiting on a server
    // until this one ends.
    save.Execute(QStringLiteral("UPDATE billing..tbCashNextVoucher SET NextVoucherNo = NextVoucherNo"));
    // Must stay after the update above: a number read before the counter row is held could already
    // be taken by another save.
    qint64 n = LastVoucherNumber(save);
    // Checked for the whole batch before any line is stored. From 99999998 one line still fits,
    // while two would reach 100000000 and throw.
    if (n + static_cast<qint64>(lines.size()) > kLastVoucherNumber) throw VoucherRangeExhausted();
    for (const TaggedFeeLine& line : lines) {
        const QString number = VoucherNumber(++n);
        save.Execute(UpdateVoucherNoText(number, line.transDate, line.idNum, line.doctorID, processDate));
        numbers << number;
    }
    save.Execute(UpdateNextVoucherText(numbers.last()));
    // Its pending record first, for the window's save: nothing commits without it.
    entry::WriteBeforeCommit(KeptVoucherNumbers(numbers));
    // Filled just before the commit and cleared after it, so numbers left in atCommit mean the
    // failure came from the commit or the step right after it, when the vouchers may already be on
    // file. An earlier failure leaves atCommit untouched.
    if (atCommit) *atCommit = numbers;
    transaction.Commit();
    entry::pending::PendingScope::Committed();
    if (atCommit) atCommit->clear();
    return numbers;
}

}  // namespace doctors
