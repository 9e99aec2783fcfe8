#include "platform/ui/DbErrorBox.h"

#include "platform/ui/MsgBox.h"

#include "platform/db/ErrorCodes.h"

namespace ui {

QString OutcomeUnknownText() {
    return QStringLiteral("Not known whether it was saved: look the receipt up before saving again.");
}

QString DbErrorText(const db::DbError& error, const QString& given) {
    const QString lead = error.Number() == db::errc::kOutcomeUnknown ? OutcomeUnknownText() : given;
    const QString text = QStringLiteral("Error %1 (%2):\n%3").arg(error.Number()).arg(error.Source(), error.Description());
    return lead.isEmpty() ? text : lead + QStringLiteral("\n\n") + text;
}

void DbErrorBox(const db::DbError& error, const QString& lead, const QString& title) {
    MsgBox(DbErrorText(error, lead), vbCritical, title);
}

}  // namespace ui
