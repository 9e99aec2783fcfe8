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
    while (words.startsWith(QLatin1Char('['))) {
        const qsizetype end = words.indexOf(QLatin1Char(']'));
        if (end < 0) break;
        words = words.mid(end + 1).trimmed();
    }
    return words.isEmpty() ? description : words;
}

}  // namespace

QString DbErrorLines(const db::ErrorInfo& error) {
    return QStringLiteral("Error %1 (%2):\n%3").arg(error.Number).arg(error.Source, error.Description);
}

QString DbErrorPart(const db::ErrorInfo& error) {
    if (error.Description.isEmpty() && error.Number == 0) return QString();
    return QStringLiteral("\n\n") + DbErrorLines(error);
}

bool IsRuleRefusal(const db::DbError& error) {
    return error.Number() == db::errc::kProcedureFailed && !RuleWords(error.Description()).trimmed().isEmpty();
}

QString DbErrorText(const db::DbError& error, const QString& given) {
    const QString lead = error.Number() == db::errc::kOutcomeUnknown ? OutcomeUnknownText() : given;
    const QString text = IsRuleRefusal(error)
                             ? RuleWords(error.Description())
                             : DbErrorLines(error.Info());
    return lead.isEmpty() ? text : lead + QStringLiteral("\n\n") + text;
}

void DbErrorBox(const db::DbError& error, const QString& lead, const QString& title) {
    MsgBox(DbErrorText(error, lead), IsRuleRefusal(error) ? vbExclamation : vbCritical, title);
}

}  // namespace ui
