#include "platform/ui/DbErrorBox.h"

#include "platform/ui/MsgBox.h"

namespace ui {

QString DbErrorText(const db::DbError& error, const QString& lead) {
    const QString text = QStringLiteral("Error %1 (%2):\n%3").arg(error.Number()).arg(error.Source(), error.Description());
    return lead.isEmpty() ? text : lead + QStringLiteral("\n\n") + text;
}

void DbErrorBox(const db::DbError& error, const QString& lead, const QString& title) {
    MsgBox(DbErrorText(error, lead), vbCritical, title);
}

}  // namespace ui
