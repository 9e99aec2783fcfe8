/*
 * Turns a database error into the text the cashier reads and shows it in a message box. The text
 * takes one of three shapes: a rule's refusal gives the lead, if there is one, and the rule's
 * words; a fault without a lead gives the bare error lines; a fault with a lead adds advice and
 * details. The same refusal test picks the text and the icon, so the two agree. No state is kept
 * between calls.
 */
#include "platform/ui/DbErrorBox.h"

#include "platform/ui/MsgBox.h"

#include "platform/db/ErrorCodes.h"

namespace ui {

QString OutcomeUnknownText() {
    return QStringLiteral("Not known whether it was saved: look the receipt up before saving again.");
}

namespace {

// A server's message reaches the program behind the names of the driver and the server that
// passed it on ("[Driver][ODBC Driver][SQL Server]Nothing was ..."): the
// cashier reads the words after them.
QString RuleWords(const QString& description) {
    QString words = description.trimmed();
    // Each turn drops one bracketed name: "[A][B]Nothing was" ends as "Nothing was". A bracket
    // that never closes ends the loop and stays in the text.
    while (words.startsWith(QLatin1Char('['))) {
        const qsizetype end = words.indexOf(QLatin1Char(']'));
        if (end < 0) break;
        words = words.mid(end + 1).trimmed();
    }
    return words.isEmpty() ? description : words;
}

}  // namespace

bool IsNumberTaken(const db::ErrorInfo& error) { return error.Number == 2627 || error.Number == 2601; }

QString FailureAdvice(const db::ErrorInfo& error) {
    const long n = error.Number;
    // The engine's failures carry SQLite's extended result code: its primary code in the low byte.
    const bool engine = error.Source == QLatin1String(db::errc::kSourceEngine);
    // The low byte counts only up to 28: 778 is 3 * 256 + 10, so primary is 10. Otherwise primary
    // is -1, which matches none of the tests below.
    const long primary = engine && n > 0 && n < 65536 && (n & 0xFF) <= 28 ? (n & 0xFF) : -1;
    if (IsNumberTaken(error))
        return QStringLiteral("Its number was used meanwhile by another save (another copy of the program, or another "
                              "workstation). Try again.");
    // The server's numbers are compared only when the source is not the engine, whose extended
    // codes share the same range.
    if (primary == 13 || (!engine && (n == 1105 || n == 9002)))
        return QStringLiteral("The disk is full. Free space on it (or call the system administrator), then try again.");
    if (primary == 10)
        return QStringLiteral("The disk could not be read or written. Call the system administrator before trying again.");
    if (primary == 8)
        return QStringLiteral("The data folder cannot be written to. Call the system administrator.");
    if (primary == 5 || primary == 6 || n == db::errc::kCommandTimeout || (!engine && n == 1205))
        return QStringLiteral("Another save was using the data. Wait a moment, then try again.");
    if (primary == 11 || primary == 26)
        return QStringLiteral("The data folder is damaged. Save nothing more and call the system administrator.");
    if (primary == 14 || n == db::errc::kConnectionInvalid || n == db::errc::kObjectClosed)
        return QStringLiteral("The data could not be reached. Try again; if it fails again, call the system "
                              "administrator.");
    return QStringLiteral("Try again; if it fails again, call the system administrator.");
}

QString DbErrorLines(const db::ErrorInfo& error) {
    // One call fills in both texts, so a "%3" inside the source is not taken for a placeholder.
    return QStringLiteral("Error %1 (%2):\n%3").arg(error.Number).arg(error.Source, error.Description);
}

QString DbErrorPart(const db::ErrorInfo& error) {
    if (error.Description.isEmpty() && error.Number == 0) return QString();
    return QStringLiteral("\n\n") + FailureAdvice(error) + QStringLiteral("\n\n") + DetailText() + DbErrorLines(error);
}

QString DetailText() { return QStringLiteral("Details for the system administrator:\n"); }

bool IsRuleRefusal(const db::DbError& error) {
    // A blank description leaves no words to show, so the error is then treated as a fault.
    return error.Number() == db::errc::kProcedureFailed && !RuleWords(error.Description()).trimmed().isEmpty();
}

QString DbErrorText(const db::DbError& error, const QString& given) {
    // An unknown outcome replaces even an empty lead.
    const QString lead = error.Number() == db::errc::kOutcomeUnknown ? OutcomeUnknownText() : given;
    if (IsRuleRefusal(error)) {
        const QString words = RuleWords(error.Description());
        return lead.isEmpty() ? words : lead + QStringLiteral("\n\n") + words;
    }
    // A fault after what became of the work: what to do, then the engine's words as a detail.
    if (lead.isEmpty()) return DbErrorLines(error.Info());
    return lead + DbErrorPart(error.Info());
}

void DbErrorBox(const db::DbError& error, const QString& lead, const QString& title) {
    MsgBox(DbErrorText(error, lead), IsRuleRefusal(error) ? vbExclamation : vbCritical, title);
}

}  // namespace ui
