/*
 * Checks a supervisor's credentials by asking the database whether a matching row exists.
 * GetPassword() looks for the id and password under fixed department and right codes, while
 * ValidateUserAccess() passes id and access code to a stored procedure and then also requires
 * HasSupervisorRights(). Passwords and codes are scrambled first, because the comparison is made
 * on the scrambled form. The credential queries use the user component's connection, the rights
 * query the session's shared one.
 */
#include "shell/helpers/SupervisorCheck.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/suite/modEncryption.h"
#include "session/Session.h"

namespace {

const db::Connection& UserConnection() {
    // A static object, so that a reference can be returned when there is no user component.
    static const db::Connection none;
    return session::Current().CurrentUser ? session::Current().CurrentUser->SQLConnection() : none;
}

}  // namespace

bool SupervisorCheck::GetPassword(const QString& userId, const QString& password) {
    const QString scrambled =
        suite::EncryptDecrypt(QStringLiteral("E"), QLatin1String(suite::kEncryptionKey), password);
    const QString sql = QStringLiteral("Select EmployeeId, Password ")
                        + QStringLiteral("from password..tbpasswordmain ")
                        + QStringLiteral("where departmentid in ('47','00') ")
                        + QStringLiteral("and Right_Code1 = 'A' and Right_Code2 = 'S' ")
                        + QStringLiteral("and Employeeid = '") + db::Escape(userId)
                        + QStringLiteral("' and Password = '") + db::Escape(scrambled)
                        + QStringLiteral("'");
    db::Recordset rs;
    rs.Open(sql, UserConnection());
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

bool SupervisorCheck::ValidateUserAccess(const QString& userId, const QString& accessCode,
                                         QString* supervisorName) {
    // Id, code and scrambled code are all trimmed here, whereas GetPassword() uses its input as
    // given.
    const QString u = userId.trimmed();
    const QString c = accessCode.trimmed();
    const QString s =
        suite::EncryptDecrypt(QStringLiteral("E"), QLatin1String(suite::kEncryptionKey), c).trimmed();
    db::Recordset rs;
    rs.Open(QStringLiteral("Billing..spCash_CheckUserAccess '") + db::Escape(u) + QStringLiteral("','")
                + db::Escape(s) + QStringLiteral("'"),
            UserConnection());
    const bool known = !rs.Eof();
    QString name;
    if (known) {
        // The name is read before Close(), while the row is still at hand.
        name = rs.Text(QStringLiteral("LastName")) + QStringLiteral(", ")
               + rs.Text(QStringLiteral("FirstName")) + QLatin1Char(' ')
               + rs.Text(QStringLiteral("MiddleName"));
    }
    rs.Close();
    // The rights query runs only for a known user.
    const bool accepted = known && HasSupervisorRights(u);
    // A refusal empties the caller's name, so none is left from an earlier check.
    if (supervisorName) *supervisorName = accepted ? name : QString();
    return accepted;
}

bool SupervisorCheck::HasSupervisorRights(const QString& userId) {
    db::Recordset rs;
    rs.Open(QStringLiteral("Select SupervisorRights")
                + QStringLiteral(" from Billing..tbFinancialUserSettings ")
                + QStringLiteral(" where UserID = '") + db::Escape(userId)
                + QStringLiteral("' and FormType = '1' and SupervisorRights = '1'"),
            session::Current().Db);
    // The conditions are all in the query, so a row's existence is the answer; a null
    // SupervisorRights does not match.
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}
