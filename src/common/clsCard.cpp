/*
 * Finds a card type by the start of its name, using one query for the typed text and the same
 * query with ## for the list.
 */
#include "common/clsCard.h"

#include "common/modLookup.h"
#include "platform/db/SqlText.h"

bool clsCard::Validate(const QString& text) {
    return modLookup::ValidateThroughList(
        QStringLiteral("Select Card, CardID from Build_File..tbCoCard where Card like '") +
            db::Escape(text) + QStringLiteral("' + '%' "),
        QStringLiteral("CREDIT CARD"), text,
        QStringLiteral("Select Card, CardID from Build_File..tbCoCard where Card like '") +
            QStringLiteral("##") + QStringLiteral("' + '%' "),
        [](const QString& code) {
            // The picked row is read again by CardID, since a name prefix can match several cards.
            return QStringLiteral("Select Card, CardID from Build_File..tbCoCard where CardID = '") +
                   db::Escape(code) + QStringLiteral("'");
        },
        QStringLiteral("CardID"), [this](const db::Recordset& rs) {
            Code_ = rs.Text(QStringLiteral("CardID"));
            CardName_ = rs.Text(QStringLiteral("Card"));
        });
}
