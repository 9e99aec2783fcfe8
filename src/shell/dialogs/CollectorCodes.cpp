/*
 * Builds the collector check and the head-cashier update as SQL text with the code quoted, and
 * runs them on the session's shared connection.
 */
#include "shell/dialogs/CollectorCodes.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "session/Session.h"

QString CollectorCodes::ValidateCommand(const QString& code) {
    return QStringLiteral("BILLING..spCash_CollectorValidate ") + db::Quote(code);
}

bool CollectorCodes::Exists(const QString& code) {
    db::Recordset rs;
    rs.Open(ValidateCommand(code), session::Current().Db);
    // The presence of a row is the whole answer; no column is read. Eof is taken before the
    // recordset is closed.
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

QString CollectorCodes::HeadCashierUpdate(const QString& code) {
    return QStringLiteral("update BILLING..tbCashOptions set HeadCashierID = ") + db::Quote(code);
}

void CollectorCodes::UpdateHeadCashier(const QString& code) {
    session::Current().Db.Execute(HeadCashierUpdate(code));
}
