#include "entry/pending/ReadBackAnswers.h"

#include "entry/amounts/EntryAmounts.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Clock.h"

namespace entry {

void ReadReopening(db::Connection& connection, const std::function<void(db::Connection&)>& read) {
    if (connection.IsOpen()) {
        try {
            read(connection);
            return;
        } catch (const db::DbError&) {
            // Read again on a connection opened afresh: the link may have been lost with the
            // commit's answer.
        }
    }
    const QString text = connection.ConnectionString();
    connection.Close();
    connection.Open(text);
    read(connection);
}

namespace {

// " of DELA CRUZ, JUAN for 1,500.50, keyed at 10:42 AM," (what is known of it), or "".
QString Described(const SaveSeen& seen) {
    QString text;
    if (!seen.payor.trimmed().isEmpty()) text += QStringLiteral(" of ") + seen.payor.trimmed();
    if (seen.amount > rt::Currency()) text += QStringLiteral(" for ") + DisplayAmount(seen.amount);
    if (seen.at.isValid()) {
        text += QStringLiteral(", keyed at ") + seen.at.toString(QStringLiteral("hh:mm AP"));
        if (seen.at.date() != rt::Now().date()) text += QStringLiteral(" on ") + seen.at.toString(QStringLiteral("MM/dd/yyyy"));
    }
    // Keyed by another copy of the program: not by the one telling, whose cashier may not know it.
    if (seen.elsewhere)
        text += (seen.at.isValid() ? QStringLiteral(" in") : QStringLiteral(", keyed in")) +
                QStringLiteral(" another copy of the program, since closed");
    return text.isEmpty() ? text : text + (seen.at.isValid() || seen.elsewhere ? QStringLiteral(",") : QString());
}

}  // namespace

QString SavedAfterAllText(const QString& kind, const QString& number, const SaveSeen& seen) {
    return QStringLiteral("%1 %2%3 is already saved. Do not key it again%4.")
        .arg(kind, number, Described(seen),
             seen.receipt ? QStringLiteral("; reprint it from Receipt Reprinting if it was not printed") : QString());
}

QString NotSavedAfterAllText(const QString& kind, const QString& number, bool entryOnScreen, const SaveSeen& seen) {
    return QStringLiteral("%1 %2%3 was not saved: it is not on file, and its number is still free. Nothing of it was "
                          "written; %4")
        .arg(kind, number, entryOnScreen ? QString() : Described(seen),
             entryOnScreen ? QStringLiteral("the entry stays on the screen to be saved again.")
                           : QStringLiteral("key it again if it is still to be saved."));
}

QString SaveNotKnownText(const QString& kind, const QString& number) {
    return QStringLiteral("Not known whether %1 %2 was saved: it cannot be read back now. Look it up before saving "
                          "again; Save reads it back first and saves nothing until it can.")
        .arg(kind.toLower(), number);
}

}  // namespace entry
