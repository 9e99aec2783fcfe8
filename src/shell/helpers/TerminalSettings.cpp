/*
 * Reads what the shift-start dialog needs from the billing tables, works out its starting values,
 * checks the cashier's entries and then puts them into force. Loaded rows and the server's clock
 * pass through functions that pick the day, shift and principal OR from their arguments. The input
 * check must pass before the confirmation, which indexes the shift list and turns unreadable
 * numbers into 0 without a message. The confirmation fills the shared session first, builds the
 * terminal command from it and then writes the rows. A snapshot of the session, taken beforehand,
 * is put back when one of those writes or the commit fails.
 */
#include "shell/helpers/TerminalSettings.h"

#include "platform/runtime/ReceiptNumber.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/suite/clsCurrentUser.h"
#include "receipts/commands/CommandBuilders.h"
#include "common/SharedHelpers.h"
#include "session/ReceiptCounter.h"
#include "session/Session.h"

#include <algorithm>

namespace {

// The empty connection is static because a reference to it is returned: without a current user the
// caller still gets an object that outlives the call.
const db::Connection& SettingsConnection() {
    static const db::Connection none;
    return session::Current().CurrentUser ? session::Current().CurrentUser->SQLConnection() : none;
}

// Empty without a current user. Confirm uses this code for the terminal command as well as for the
// UserID of the principal-OR row.
QString UserEmployeeCode() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeCode() : QString();
}

// The shared values the confirmation writes, so that a failed confirmation can put them back.
struct ShiftState {
    // Capture fills these fields by position, so their order here must match its braced list.
    // Neighbours often share a type, and two swapped entries would still compile and then restore
    // each other's values.
    session::ReceiptCounter ORFrom, ORTo;
    QString ORSuffix, ManualORSuffix, VatORSuffix, QuenbarORSuffix;
    session::ReceiptCounter NextORNumber, NextVatORNumber, NextQuenbarORNumber, NextPRNumber;
    session::ReceiptCounter NextDiagnosticNumber, NextManualORNumber;
    QString CashierName, PrincipalOR;
    QDate RemitDate, CollectionDate;
    QString ReceiptType, BatchNo, ShiftNum, ShiftName;

    // Must run before the first assignment to the session, or the new values would be saved as the
    // old ones. A further session value written by Confirm needs a field here, an entry in this
    // list and a line in Restore, or a failed confirmation leaves it changed.
    static ShiftState Capture() {
        const session::Session& M = session::Current();
        return {M.ORFrom, M.ORTo, M.ORSuffix, M.ManualORSuffix, M.VatORSuffix,
                M.QuenbarORSuffix, M.NextORNumber, M.NextVatORNumber, M.NextQuenbarORNumber,
                M.NextPRNumber, M.NextDiagnosticNumber, M.NextManualORNumber, M.CashierName,
                M.PrincipalOR, M.RemitDate, M.CollectionDate, M.ReceiptType, M.BatchNo,
                M.ShiftNum, M.ShiftName};
    }
    // Writes the fields back one by one, leaving session values outside this snapshot as they are,
    // such as the connection and the site flags.
    void Restore() const {
        session::Current().ORFrom = ORFrom;
        session::Current().ORTo = ORTo;
        session::Current().ORSuffix = ORSuffix;
        session::Current().ManualORSuffix = ManualORSuffix;
        session::Current().VatORSuffix = VatORSuffix;
        session::Current().QuenbarORSuffix = QuenbarORSuffix;
        session::Current().NextORNumber = NextORNumber;
        session::Current().NextVatORNumber = NextVatORNumber;
        session::Current().NextQuenbarORNumber = NextQuenbarORNumber;
        session::Current().NextPRNumber = NextPRNumber;
        session::Current().NextDiagnosticNumber = NextDiagnosticNumber;
        session::Current().NextManualORNumber = NextManualORNumber;
        session::Current().CashierName = CashierName;
        session::Current().PrincipalOR = PrincipalOR;
        session::Current().RemitDate = RemitDate;
        session::Current().CollectionDate = CollectionDate;
        session::Current().ReceiptType = ReceiptType;
        session::Current().BatchNo = BatchNo;
        session::Current().ShiftNum = ShiftNum;
        session::Current().ShiftName = ShiftName;
    }
};

}  // namespace

// The match is case-sensitive and only at the front: "OR0001234" gives "0001234", while
// "or0001234" comes back whole. The limit of 15 characters applies only when a prefix was removed.
QString TerminalSettings::StripPrefix(const QString& number, const QString& prefix) {
    if (number.startsWith(prefix)) return number.mid(prefix.size(), 15);
    return number;
}

// A cashier without a row gets the default TerminalRow, with Found false and every text empty.
// RowProblem accepts such a row.
TerminalRow TerminalSettings::LoadTerminalRow(const QString& employeeCode) {
    TerminalRow row;
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from billing..tbCashReceiptTerminal where TerminalID = ")
                + db::Quote(employeeCode),
            session::Current().Db);
    if (rs.Eof()) {
        rs.Close();
        return row;
    }
    auto text = [&](const char* name) { return rs.Text(QLatin1String(name)); };
    const QString OR = QStringLiteral("OR");
    row.Found = true;
    row.ORFrom = text("ORFrom");
    row.ORTo = text("ORTo");
    row.ORNumber = StripPrefix(text("ORNumber"), OR);
    row.ORNumberV = StripPrefix(text("ORNumberV"), OR);
    row.PRNumber = StripPrefix(text("PRNumber"), QStringLiteral("PR"));
    row.DiagnosticNumber = StripPrefix(text("DiagnosticNumber"), OR);
    // The columns of the optional series are read only at sites with the flag on. Elsewhere the
    // fields stay empty, which RowProblem skips as a counter not in use.
    if (session::Current().site.isSepORVAT) row.SuffixV = text("SuffixV");
    if (session::Current().site.isQuenbarOR) {
        row.ORNumberQuen = StripPrefix(text("ORNumberQuen"), OR);
        row.suffixQuen = text("suffixQuen");
    }
    row.Suffix = text("Suffix");
    row.ManualSuffix = text("ManualSuffix");
    row.PrinORNumber = text("PrinORNumber");
    row.Batch = text("Batch");
    row.Shift = text("Shift");
    row.ReceiptType = text("ReceiptType");
    row.ManualORNumber = StripPrefix(text("ManualORNumber"), OR);
    rs.Close();
    return row;
}

// The order set by the query matters beyond display: DefaultShiftIndex and StartingShiftIndex
// return positions in this list, and Confirm looks the chosen shift up by such a position.
std::vector<ShiftRow> TerminalSettings::LoadShifts() {
    std::vector<ShiftRow> shifts;
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"), SettingsConnection(),
            db::CursorType::Static);
    while (!rs.Eof()) {
        shifts.push_back({rs.Text(QStringLiteral("Shiftnum")),
                          static_cast<short>(rs.Integer(QStringLiteral("BeginHour"))),
                          rs.Text(QStringLiteral("ShiftSched"))});
        rs.MoveNext();
    }
    rs.Close();
    return shifts;
}

// The loop does not stop at the first match, so a later shift that has begun replaces an earlier
// one. With begin hours 6, 14 and 22, hour 15 passes 6 and 14 and gives index 1. Hour 3 passes
// none and keeps the starting choice, index 2, the night shift.
int TerminalSettings::DefaultShiftIndex(const std::vector<short>& beginHours, int serverHour) {
    int choice = static_cast<int>(beginHours.size()) - 1;
    for (int i = 0; i < static_cast<int>(beginHours.size()); ++i) {
        if (serverHour >= beginHours[i]) choice = i;
    }
    return choice;
}

// Date and hour come from one statement on the server, so the workstation's own clock plays no
// part in choosing the day or shift. Without a row the result keeps a null date and hour 0.
TerminalSettings::ServerClock TerminalSettings::LoadServerHour() {
    ServerClock clock;
    db::Recordset rs;
    rs.Open(QStringLiteral("select getdate() ServerDate, datepart(hour, getdate()) ServerHour"),
            SettingsConnection());
    if (!rs.Eof()) {
        clock.Now = rs.Date(QStringLiteral("ServerDate"));
        clock.Hour = static_cast<int>(rs.Integer(QStringLiteral("ServerHour")));
    }
    rs.Close();
    return clock;
}

TerminalSettings::PrincipalORInfo TerminalSettings::LoadPrincipalOR(const QString& principalOR,
                                                                    const QDate& serverDate) {
    PrincipalORInfo info;
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from BILLING..tbCashPrincipalOR where PrincipalOR = ")
                + db::Quote(principalOR),
            session::Current().Db);
    // Set before the row is looked at, so a missing row and a row with a null ReportDate both end
    // up with the server's date.
    info.ReportDate = serverDate;
    if (!rs.Eof()) {
        info.Found = true;
        if (!rs.IsNull(QStringLiteral("ReportDate")))
            info.ReportDate = rs.Date(QStringLiteral("ReportDate")).date();
        if (!rs.IsNull(QStringLiteral("RemitDate")))
            info.RemitDate = rs.Date(QStringLiteral("RemitDate")).date();
        info.Shift = rs.Text(QStringLiteral("Shift"));
    }
    rs.Close();
    // Comes after the report date is final, because the default counts from it: a row dated March
    // 10 without a remittance date gives March 11. It covers the missing row too.
    if (!info.RemitDate.isValid()) info.RemitDate = info.ReportDate.addDays(1);
    return info;
}

// With a server date of March 10, a row of March 12 starts on March 12, and a row of March 9
// starts on March 9 only for the night shift. A row of March 8 gives way to March 10. An invalid
// date on either side also yields the server date, passed on as it is.
QDate TerminalSettings::StartingCollectionDate(const PrincipalORInfo& principal, const QDate& serverDate,
                                               bool nightShift, bool dateChangeable) {
    if (!dateChangeable || !principal.Found || !principal.ReportDate.isValid() || !serverDate.isValid())
        return serverDate;
    if (principal.ReportDate >= serverDate) return principal.ReportDate;
    if (nightShift && principal.ReportDate == serverDate.addDays(-1)) return principal.ReportDate;
    return serverDate;
}

// The row's shift counts only while its day is the one the dialog starts on, so call this with the
// result of StartingCollectionDate. Both shift codes are trimmed before the comparison, so padding
// blanks do not hide a match, and a shift no longer in the table falls back to the default.
int TerminalSettings::StartingShiftIndex(const PrincipalORInfo& principal, const QDate& startDay,
                                          const std::vector<ShiftRow>& shifts, int defaultIndex, bool dateChangeable) {
    if (!dateChangeable || !principal.Found || !startDay.isValid() || principal.ReportDate != startDay)
        return defaultIndex;
    const QString shift = principal.Shift.trimmed();
    // Without this test a blank shift in the row would match a shift whose own code is blank.
    if (shift.isEmpty()) return defaultIndex;
    for (std::size_t i = 0; i < shifts.size(); ++i)
        if (shifts[i].Shiftnum.trimmed() == shift) return static_cast<int>(i);
    return defaultIndex;
}

namespace {

// The statement passed in must name its count column N, since the value is read by that name.
qint64 CountOf(const QString& sql) {
    db::Recordset rs;
    rs.Open(sql, session::Current().Db);
    const qint64 n = rs.Eof() ? 0 : rs.Integer(QStringLiteral("N"));
    rs.Close();
    return n;
}

// A principal OR on file: its row, or a receipt carrying it.
bool PrincipalORUsed(const QString& number) {
    // Both tables are asked, because a receipt may carry a number that has no principal-OR row.
    // The second count runs only when the first finds nothing.
    return CountOf(QStringLiteral("select count(*) as N from BILLING..tbCashPrincipalOR where PrincipalOR = ") +
                   db::Quote(number)) > 0 ||
           CountOf(QStringLiteral("select count(*) as N from BILLING..tbCashORMaster where PrincipalOR = ") +
                   db::Quote(number)) > 0;
}

}  // namespace

// Pass the day the dialog really offers: the note appears only when it differs from the row's day.
// The caller finds out beforehand whether receipts carry the principal OR, as
// PrincipalORHoldsReceipts does, so no query is run here.
QString TerminalSettings::DayNotKeptNote(const PrincipalORInfo& principal, const QDate& offered, bool dateChangeable,
                                         bool dayHoldsReceipts) {
    if (!dateChangeable || !principal.Found || !principal.ReportDate.isValid() || !offered.isValid() ||
        principal.ReportDate == offered || !dayHoldsReceipts)
        return QString();
    const QString form = QStringLiteral("MM/dd/yyyy");
    // The first date stands twice in the text, and this form of arg fills both places with it.
    return QStringLiteral("The collection date of your shift, %1, cannot be kept: the date offered is %2. The "
                          "receipts of %1 stay on that day.")
        .arg(principal.ReportDate.toString(form), offered.toString(form));
}

// The number is trimmed as in PrincipalORForDay, so the note to the cashier and the later
// confirmation ask about the same receipts.
bool TerminalSettings::PrincipalORHoldsReceipts(const QString& principalOR) {
    return CountOf(QStringLiteral("select count(*) as N from BILLING..tbCashORMaster where PrincipalOR = ") +
                   db::Quote(principalOR.trimmed())) > 0;
}

// Moves on to another number only when the row exists, has a day other than the requested one, and
// receipts carry it. In the earlier exits the argument itself is returned, not its trimmed copy:
// Confirm compares the result with what it passed in, and a difference in blanks alone would look
// like a newly opened principal OR.
QString TerminalSettings::PrincipalORForDay(const QString& principalOR, const QDate& day) {
    // An empty principal OR (a cashier with no terminal row yet) is a row of its own too: once
    // receipts carry it, its day is theirs (later log-ins dated it again).
    const QString number = principalOR.trimmed();
    if (!day.isValid()) return principalOR;
    QDate rowDay;
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("select ReportDate from BILLING..tbCashPrincipalOR where PrincipalOR = ") +
                    db::Quote(number),
                session::Current().Db);
        if (!rs.Eof() && !rs.IsNull(QStringLiteral("ReportDate"))) rowDay = rs.Date(QStringLiteral("ReportDate")).date();
        rs.Close();
    }
    // An invalid rowDay means no row, or one without a date, so there is no earlier day to
    // protect.
    if (!rowDay.isValid() || rowDay == day) return principalOR;
    if (CountOf(QStringLiteral("select count(*) as N from BILLING..tbCashORMaster where PrincipalOR = ") +
                db::Quote(number)) == 0)
        return principalOR;  // no receipt carries it yet: the row takes the new day
    // The number's trailing digits counted on, as wide as they were.
    // An empty one starts the principal ORs' own form, PO and seven digits.
    const QString from = number.isEmpty() ? QStringLiteral("PO0000000") : number;
    // Counts the digits at the end, stopping at the first other character or the start of the
    // text. "PO0000001" has 7, which leaves the prefix "PO" and the value 1; with width 7 the
    // first candidate is "PO0000002".
    qsizetype digits = 0;
    while (digits < from.size() && from.at(from.size() - 1 - digits).isDigit()) ++digits;
    const QString prefix = from.left(from.size() - digits);
    qint64 value = digits > 0 ? from.right(digits).toLongLong() : 0;
    // At least 1, for a number that ends in no digit: "ABC" is followed by "ABC1".
    const int width = static_cast<int>(std::max<qsizetype>(digits, 1));
    for (int tries = 0; tries < 100000; ++tries) {
        ++value;
        // The width is a minimum, so a full number grows by a digit: "PO9999999" is followed by
        // "PO10000000". Only the counted part goes through arg, so a percent sign in the prefix is
        // left alone.
        const QString next = prefix + QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
        if (!PrincipalORUsed(next)) return next;
    }
    return principalOR;
}

// Stops at the first problem and returns its message, in the order suffix, series numbers, shift.
// Confirm relies on this check having passed.
QString TerminalSettings::InputsValid(const TerminalEntries& e) {
    const QString& suffix = e.ORSuffix;
    // The comparison is by character code, so a lower-case "a", which sorts after "Z", is refused,
    // as is a digit, which sorts before "A".
    if (!suffix.isEmpty()
        && (QString::compare(suffix, QStringLiteral("A"), Qt::CaseSensitive) < 0
            || QString::compare(suffix, QStringLiteral("Z"), Qt::CaseSensitive) > 0)) {
        return QStringLiteral("Suffix must be a letter or blank.");
    }
    // Every series number the confirmation writes is one its series holds (an empty box is 0).
    // The terminal row takes the OR and manual numbers as plain numbers, without "OR".
    const struct { const QString* text; const char* caption; const char* prefix; bool plain; } numbers[] = {
        {&e.ORNumber, "OR Number", "OR", true},
        {&e.VatORNumber, "OR Number (V)", "OR", false},
        {&e.QuenbarORNumber, "OR Number (Quenbar)", "OR", false},
        {&e.PRNumber, "PR Number", "PR", false},
        {&e.ManualORNumber, "Manual OR #", "OR", true},
        {&e.DiagnosticNumber, "Diagnostic #", "OR", false},
    };
    for (const auto& n : numbers) {
        const QString t = n.text->trimmed();
        if (t.isEmpty()) continue;
        // Tested before the general reading so that the cashier is told about the prefix itself.
        // Lower-case "or" counts as the prefix too.
        if (n.plain && t.startsWith(QStringLiteral("OR"), Qt::CaseInsensitive))
            return QStringLiteral("%1 must be typed without the \"OR\" prefix, digits only.")
                .arg(QLatin1String(n.caption));
        // The plain entries are read with no series prefix allowed, the others with their own
        // prefix.
        const session::ReceiptNumberReading reading = session::ReadReceiptNumber(
            t, {n.plain ? QString() : QLatin1String(n.prefix), QString()}, QLatin1String(n.caption));
        if (!reading.ok()) return reading.message;
    }
    // Tested before the index, since asking the cashier to choose a shift would be no help when
    // the list is empty.
    if (e.Shifts.empty())
        return QStringLiteral("No shift can be chosen: the shift table (billing..tbCashShift) "
                              "has no rows. Please contact the MIS Department.");
    // The entries start with index -1, meaning nothing chosen. After this test the index is a
    // valid position for the lookup in Confirm.
    if (e.ShiftIndex < 0 || e.ShiftIndex >= static_cast<int>(e.Shifts.size()))
        return QStringLiteral("Please choose the shift.");
    return QString();
}

session::ReceiptCounter TerminalSettings::SeriesNumber(const QString& text, const QString& prefix) {
    // The caption is left empty because it serves the reading's message, which is dropped here.
    const session::ReceiptNumberReading reading = session::ReadReceiptNumber(text, {prefix, QString()}, QString());
    return reading.ok() ? reading.number : 0;
}

namespace {

// 100000000, written with or without leading zeros: the counter after the series' last number.
bool UsedUpCounter(const QString& text) {
    // Zeros are removed while more than one character is left, so "0100000000" becomes "100000000"
    // and matches, while "000" ends as "0" and does not.
    QString digits = text;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    return digits == QString::number(session::kLastReceiptNumber + 1);
}

}  // namespace

// Takes the row as LoadTerminalRow gives it, with the prefixes already removed. The first column
// that cannot be read decides the message.
QString TerminalSettings::RowProblem(const TerminalRow& row, const QString& employeeCode) {
    if (!row.Found) return QString();
    // The last field marks the counters that may stand one past the end of their series. The range
    // columns ORFrom and ORTo are not marked, so 100000000 in either of them stops the shift
    // start.
    const struct { const QString* text; const char* column; bool next; } counters[] = {
        {&row.ORFrom, "ORFrom", false},           {&row.ORTo, "ORTo", false},
        {&row.ORNumber, "ORNumber", true},       {&row.ORNumberV, "ORNumberV", true},
        {&row.ORNumberQuen, "ORNumberQuen", true}, {&row.PRNumber, "PRNumber", true},
        {&row.ManualORNumber, "ManualORNumber", true}, {&row.DiagnosticNumber, "DiagnosticNumber", true},
    };
    for (const auto& c : counters) {
        const QString t = c.text->trimmed();
        // No prefix is allowed in this reading, so one that StripPrefix left in place is not
        // accepted as part of the number.
        if (t.isEmpty() || session::ReadReceiptNumber(t, {}, QString()).ok()) continue;
        // One past the last number: a series used up by an earlier version of the program,
        // which counted on past the end. The dialog opens so the cashier sets the next series
        // (its input check refuses the number itself).
        if (c.next && UsedUpCounter(t)) continue;
        return QStringLiteral("The receipt terminal row of %1 holds %2 = \"%3\", a number its series cannot hold "
                              "(whole numbers from 0 to 99,999,999). The shift cannot start with it; please "
                              "contact the MIS Department to correct the row.")
            .arg(employeeCode, QLatin1String(c.column), t);
    }
    return QString();
}

void TerminalSettings::Confirm(const TerminalEntries& e) {
    const ShiftState before = ShiftState::Capture();
    const QString OR = QStringLiteral("OR");
    // An index of -1 would become a huge position and make at() throw. That happens before the
    // session is touched, so there would be nothing to put back.
    const ShiftRow& shift = e.Shifts.at(static_cast<std::size_t>(e.ShiftIndex));
    // A day's principal-OR row that receipts carry keeps its day: another day opens the next
    // principal OR, remitted the day after.
    const QString principalOR = PrincipalORForDay(e.PrincipalOR, e.CollectionDate);
    // True only when PrincipalORForDay had to move to another number. The remittance date typed
    // for the old principal OR then no longer applies: a collection date of March 10 gives March
    // 11.
    const bool opened = principalOR != e.PrincipalOR;
    const QDate remitDate = opened ? e.CollectionDate.addDays(1) : e.RemitDate;

    // From here on the session holds the new values although nothing is stored yet. The order
    // matters, as the command below is filled from these values.
    session::Current().ORFrom = SeriesNumber(e.ORFromText, QString());
    session::Current().ORTo = SeriesNumber(e.ORToText, QString());
    session::Current().ORSuffix = e.ORSuffix;
    session::Current().ManualORSuffix = e.ManualSuffix;
    session::Current().VatORSuffix = e.VatSuffix.trimmed();
    session::Current().QuenbarORSuffix = e.QuenbarSuffix.trimmed();
    session::Current().NextORNumber = SeriesNumber(e.ORNumber, OR);
    session::Current().NextVatORNumber = SeriesNumber(e.VatORNumber, OR);
    session::Current().NextQuenbarORNumber = SeriesNumber(e.QuenbarORNumber, OR);
    session::Current().NextPRNumber = SeriesNumber(e.PRNumber, QStringLiteral("PR"));
    session::Current().NextDiagnosticNumber = SeriesNumber(e.DiagnosticNumber, OR);
    session::Current().NextManualORNumber = SeriesNumber(e.ManualORNumber, OR);
    session::Current().CashierName = e.Cashier;
    session::Current().PrincipalOR = principalOR;
    session::Current().RemitDate = remitDate;
    session::Current().ReceiptType = ReceiptTypeCode(e.ReceiptTypeIndex);
    session::Current().BatchNo = e.Batch1 ? QStringLiteral("1") : QStringLiteral("2");
    session::Current().ShiftNum = shift.Shiftnum;
    session::Current().ShiftName = shift.ShiftSched;

    // Mostly filled from the session just set, so the terminal row and the running program get the
    // same numbers, after the same reading and trimming.
    UpdateTerminalArgs t;
    t.ORFrom = session::Current().ORFrom;
    t.ORTo = session::Current().ORTo;
    t.NextORNumber = session::Current().NextORNumber;
    t.UserCode = UserEmployeeCode();
    t.ORSuffix = e.ORSuffix;
    // The PR and diagnostic numbers go to the row as typed, their blanks taken out and in
    // capitals ("pr 56" is PR56), so that the next shift start reads them by their prefix.
    const auto asTyped = [](const QString& typed) {
        const QString text = rt::CompactReceiptText(typed).toUpper();
        // An empty box is stored as "0", the value SeriesNumber gives the session for it.
        return text.isEmpty() ? QStringLiteral("0") : text;
    };
    t.NextPRNumber = asTyped(e.PRNumber);
    t.NextDiagnosticNumber = asTyped(e.DiagnosticNumber);
    t.NextManualORNumber = session::Current().NextManualORNumber;
    t.ManualORSuffix = session::Current().ManualORSuffix;
    t.NextVatORNumber = session::Current().NextVatORNumber;
    t.VatORSuffix = session::Current().VatORSuffix;
    t.Shift = session::Current().ShiftNum;
    t.EmployeeCode = UserEmployeeCode();
    t.PrincipalOR = session::Current().PrincipalOR;
    t.BatchNo = session::Current().BatchNo;
    t.CashierName = session::Current().CashierName;
    t.ReceiptType = session::Current().ReceiptType;
    // This only builds the statement; it is run inside the try block below.
    const QString command = BuildUpdateTerminalCommand(t);

    session::Current().CollectionDate = e.CollectionDate;

    db::Connection& dbc = session::Current().Db;
    dbc.BeginTrans();
    try {
        db::Connection userConnection = SettingsConnection();
        userConnection.Execute(command);
        db::Recordset rs;
        rs.Open(QStringLiteral("select * from BILLING..tbCashPrincipalOR where PrincipalOR = ")
                    + db::Quote(principalOR),
                dbc, db::CursorType::Dynamic, db::LockType::Optimistic);
        // A new principal OR gets a new row, a known one is overwritten. The fields are set the
        // same way in both cases, so the key is written even when it is already there.
        if (rs.Eof()) rs.AddNew();
        rs.SetField(QStringLiteral("PrincipalOR"), principalOR);
        rs.SetField(QStringLiteral("ReportDate"), session::Current().CollectionDate);
        rs.SetField(QStringLiteral("UserID"), UserEmployeeCode());
        rs.SetField(QStringLiteral("RemitDate"), remitDate);
        rs.SetField(QStringLiteral("Shift"), session::Current().ShiftNum);
        rs.Update();
        rs.Close();
        // Kept inside the try block so that a failing commit also rolls back and restores the
        // session.
        dbc.CommitTrans();
    } catch (...) {
        // A rollback may fail as well, for instance on a lost connection. Its error is swallowed
        // so that the session is still restored and the caller sees the first failure, not this
        // one.
        try {
            dbc.RollbackTrans();
        } catch (...) {
        }
        before.Restore();
        // Rethrows the original exception with its type intact, so the caller can still show the
        // database's own message.
        throw;
    }
}
