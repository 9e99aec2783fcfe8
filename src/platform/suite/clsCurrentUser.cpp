/*
 * Opens the program's database connection, checks a user against the employee table and keeps that
 * user's identity and rights for the rest of the program. ShowMain opens the connection if none is
 * open and runs the log-in dialog, which calls LogIn. LogIn looks up the ID with the scrambled
 * password, fills the identity fields, then calls LoadRights and RecordLogIn, which both work from
 * the employee code just stored. Connected() needs two things at once: the flag LogIn sets and a
 * connection that is still open.
 */
#include "platform/suite/clsCurrentUser.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/embedded/DemoDatabase.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/frmLogin.h"
#include "platform/suite/modEncryption.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/Settings.h"
#include "platform/ui/ModalDialog.h"

#include <QDir>
#include <QWidget>

namespace suite {

namespace {

// The value of one key of a connection string ("Key=value;..."), keys in any case.
QString ConnectionValue(const QString& connectionString, std::initializer_list<const char*> keys) {
    // The parts are tried in the order of the string, not of the keys: "Data Source=A;Server=B"
    // gives "A" for the server keys. A part without "=" is skipped, and no match gives "".
    for (const QString& part : connectionString.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString name = part.left(eq).trimmed();
        for (const char* key : keys) {
            if (name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0) {
                QString value = part.mid(eq + 1).trimmed();
                if (value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}')))
                    value = value.mid(1, value.size() - 2);
                return value;
            }
        }
    }
    return QString();
}

}  // namespace

clsCurrentUser::clsCurrentUser() = default;
clsCurrentUser::~clsCurrentUser() = default;

// The right is looked for as a substring of the joined letters. The empty check is needed because
// every string contains the empty one, so an empty right would otherwise be granted to everybody.
bool clsCurrentUser::Have_Rights(const QString& right) const {
    return !right.isEmpty() && userRights_.contains(right, Qt::CaseInsensitive);
}

QString clsCurrentUser::DemoUserID() { return QStringLiteral("1001"); }
QString clsCurrentUser::DemoPassword() { return QStringLiteral("cashier"); }

QString clsCurrentUser::ConfiguredConnectionString() {
    return ui::GetSetting(ui::AppTitle(), QStringLiteral("Database"),
                          QStringLiteral("ConnectionString"), QString())
        .trimmed();
}

bool clsCurrentUser::OpenConnection(QString* error) {
    const QString configured = ConfiguredConnectionString();
    // A configured database that fails to open is reported as such; the demo database is not used
    // in its place.
    if (!configured.isEmpty()) return OpenConnection(configured, false, error);
    QString demo;
    // A folder that holds entries already is opened (and upgraded), never created: its
    // refusal names it as the data folder it is.
    const QString folder = db::embedded::DefaultDemoFolder();
    // Taken before the demo database is ensured, since creating it can put entries into the
    // folder. Hidden and system entries count too, so a folder holding only those is still named
    // as existing in the error text.
    const bool existing = QDir(folder).exists()
                          && !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    try {
        demo = db::embedded::EnsureDemoDatabase();
    } catch (const db::DbError& e) {
        if (error) {
            *error = existing ? QStringLiteral("The data folder \"%1\" could not be opened: %2")
                                    .arg(QDir::toNativeSeparators(folder), e.Description())
                              : QStringLiteral("The demo database could not be created: %1").arg(e.Description());
        }
        return false;
    }
    return OpenConnection(demo, true, error);
}

bool clsCurrentUser::OpenConnection(const QString& connectionString, bool demo, QString* error) {
    try {
        // The old connection is closed first, so when the new one fails to open none is left open.
        if (connection_.IsOpen()) connection_.Close();
        connection_.Open(connectionString);
    } catch (const db::DbError& e) {
        if (error) *error = ui::DbErrorText(e);
        return false;
    }
    // Reached only after a successful open. A newly opened database has no logged-in user yet, so
    // the flag is dropped until LogIn sets it again.
    demo_ = demo;
    connected_ = false;
    serverName_ = ConnectionValue(connectionString, {"Server", "Data Source", "Servername"});
    userId_ = ConnectionValue(connectionString, {"UID", "User ID"});
    serverPassword_ = ConnectionValue(connectionString, {"PWD", "Password"});
    return true;
}

bool clsCurrentUser::LogIn(const QString& userId, const QString& password) {
    if (!connection_.IsOpen()) return false;
    const QString id = userId.trimmed();
    // The table holds scrambled passwords, so the typed one is scrambled the same way and the two
    // scrambled forms are compared in the query.
    const QString scrambled =
        EncryptDecrypt(QStringLiteral("E"), QLatin1String(kEncryptionKey), password.trimmed());
    if (id.isEmpty()) return false;
    QString sql = QStringLiteral("select * from password..tbPasswordMain where EmployeeID = ")
                  + db::Quote(id) + QStringLiteral(" and Password = ") + db::Quote(scrambled);
    // Without a department code the condition is left out and employees of every department match;
    // with one, only that department and "00" do.
    if (!PasswordDeptCode.isEmpty()) {
        sql += QStringLiteral(" and DepartmentID in (") + db::Quote(PasswordDeptCode)
               + QStringLiteral(", '00')");
    }
    db::Recordset rs;
    rs.Open(sql, connection_);
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    // The code is taken from the row found, not from what was typed; LoadRights and RecordLogIn
    // use it as their key.
    employeeCode_ = rs.Text(QStringLiteral("EmployeeID"));
    const QString first = rt::ProperCase(rs.Text(QStringLiteral("FirstName")));
    const QString middle = rs.Text(QStringLiteral("MiddleName"));
    const QString last = rt::ProperCase(rs.Text(QStringLiteral("LastName")));
    // First name JUAN, middle name santos and last name CRUZ give "Juan S. Cruz"; with no middle
    // name, "Juan Cruz".
    employeeName_ = middle.isEmpty()
                        ? first + QLatin1Char(' ') + last
                        : first + QLatin1Char(' ') + middle.left(1).toUpper() + QStringLiteral(". ") + last;
    QString rights = rs.Text(QStringLiteral("Right_Code1"));
    rights += rs.Text(QStringLiteral("Right_Code2"));
    rights += rs.Text(QStringLiteral("Right_Code3"));
    // The three columns act as one run of letters, so blanks inside or between them are dropped:
    // "A S " and "B" become "ASB".
    userRights_ = rights.remove(QLatin1Char(' '));
    rs.Close();
    LoadRights();
    // Set only after the rights are loaded: an error thrown there leaves before this line.
    connected_ = true;
    RecordLogIn();
    return true;
}

void clsCurrentUser::RecordLogIn() {
    if (!connection_.IsEmbedded()) return;
    const QString id = db::Quote(employeeCode_);
    // Open rows are closed before the new one is added, so after a log-in the employee has a
    // single open cashier row, even when the last session ended without a log-out.
    connection_.Execute(QStringLiteral("update Billing..tbBilling_UserLogin set LogOutDate = getdate() "
                                       "where EmployeeID = ") + id +
                        QStringLiteral(" and Module = 'CASHIER' and LogOutDate is null"));
    connection_.Execute(QStringLiteral("insert into Billing..tbBilling_UserLogin "
                                       "(EmployeeID, Module, LogInDate, HostName) values (") + id +
                        QStringLiteral(", 'CASHIER', getdate(), host_name())"));
}

// Finds the row by its missing log-out date, so a second call matches nothing and keeps the first
// date.
void clsCurrentUser::RecordLogOut() {
    if (!connected_ || !connection_.IsOpen() || !connection_.IsEmbedded()) return;
    connection_.Execute(QStringLiteral("update Billing..tbBilling_UserLogin set LogOutDate = getdate() "
                                       "where EmployeeID = ") + db::Quote(employeeCode_) +
                        QStringLiteral(" and Module = 'CASHIER' and LogOutDate is null"));
}

// Opens no connection and leaves the supervisor flag as it was, so Connected() is still false
// until a connection is open.
void clsCurrentUser::SetIdentity(const QString& employeeCode, const QString& employeeName,
                                 const QString& rights) {
    employeeCode_ = employeeCode;
    employeeName_ = employeeName;
    userRights_ = rights;
    connected_ = true;
}

void clsCurrentUser::LoadRights() {
    db::Recordset rs;
    rs.Open(QStringLiteral("select SupervisorRights from BILLING..tbFinancialUserSettings where UserID = ")
                + db::Quote(employeeCode_) + QStringLiteral(" and FormType = '1'"),
            connection_);
    // No settings row means no supervisor right; the end check comes first so that the column is
    // read only when there is a row.
    canEditUserSettings_ = !rs.Eof() && rs.Bool(QStringLiteral("SupervisorRights"));
    rs.Close();
}

void clsCurrentUser::ShowMain() {
    // Showing the dialog again ends the earlier log-in at once, even if the user then cancels.
    connected_ = false;
    if (!connection_.IsOpen()) {
        QString error;
        if (!OpenConnection(&error)) {
            ui::MsgBox(QStringLiteral("The database cannot be opened.\n\n") + error, ui::vbCritical,
                       QStringLiteral("Log In"));
            return;
        }
    }
    // A hidden window is not used as the parent; the dialog then stands on its own.
    QWidget* parent = (hwndParentForm && hwndParentForm->isVisible()) ? hwndParentForm : nullptr;
    frmLogin dialog(*this, parent);
    ui::ExecModal(dialog);
    // LogIn sets the flag before it writes the log-in row. If that write throws, the dialog stays
    // open with the flag already set, and cancelling it must not leave the user connected.
    if (dialog.result() != QDialog::Accepted) connected_ = false;
}

}  // namespace suite
