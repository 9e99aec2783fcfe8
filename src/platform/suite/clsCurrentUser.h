#pragma once

// The suite's user component: its own log-in dialog, the user's identity and rights, and the
// open database connection that becomes the program's shared connection.
//
// Calling order: set PasswordDeptCode and hwndParentForm, call ShowMain, read Connected();
// the other members are used only after it is true.
//
// The connection comes from the per-user settings (section "Database", key
// "ConnectionString"); when none is set, the embedded demo database is created on first use
// and opened, and the log-in dialog says so and shows the demo log-in.

#include "platform/db/Connection.h"

#include <QString>

class QWidget;

namespace suite {

class clsCurrentUser {
public:
    clsCurrentUser();
    ~clsCurrentUser();
    clsCurrentUser(const clsCurrentUser&) = delete;
    clsCurrentUser& operator=(const clsCurrentUser&) = delete;

    // Set before ShowMain: the department whose employees may log in (besides "00"), and the
    // window that owns the log-in dialog.
    QString PasswordDeptCode;
    QWidget* hwndParentForm = nullptr;

    // Shows the log-in dialog modally; returns when it closes.
    void ShowMain();

    // True when a user logged in and the connection is open.
    bool Connected() const { return connected_ && connection_.IsOpen(); }
    const db::Connection& SQLConnection() const { return connection_; }
    const QString& EmployeeCode() const { return employeeCode_; }
    const QString& EmployeeName() const { return employeeName_; }
    // The user's right letters, e.g. "AS".
    const QString& UserRights() const { return userRights_; }
    // Whether the user holds the right letter (compared without regard to case).
    bool Have_Rights(const QString& right) const;
    // Whether the user may edit the financial user settings (the supervisor right of the
    // user's cashier rights row).
    bool CheckUserSettings() const { return canEditUserSettings_; }
    // Log-on of the report tables.
    const QString& ServerName() const { return serverName_; }
    const QString& UserID() const { return userId_; }
    const QString& ServerPassword() const { return serverPassword_; }

    // --- The log-in itself (the dialog calls these; tests call them directly) ---

    // How many wrong log-ins the dialog allows before it gives up.
    static constexpr int kMaxAttempts = 3;

    // The connection string in the per-user settings, or "" when none is set.
    static QString ConfiguredConnectionString();

    // Opens the configured database, or the embedded demo database when none is configured.
    // False, with the reason in *error, when it cannot be opened.
    bool OpenConnection(QString* error = nullptr);
    // Opens the given connection string (used by OpenConnection and by tests).
    bool OpenConnection(const QString& connectionString, bool demo, QString* error = nullptr);
    bool IsDemoDatabase() const { return demo_; }

    // Checks the typed user ID and password (both trimmed) against the employee table.
    // Accepted: the identity and rights are loaded and Connected() becomes true. Refused:
    // nothing changes. The ID never reaches a statement unescaped.
    bool LogIn(const QString& userId, const QString& password);

    // The employee's log-in row of the cashier module (billing..tbBilling_UserLogin), to which
    // the corrections append their remarks: a log-in opens one (closing any the employee left
    // open), a log-out closes it. Kept by the embedded engine, whose tables are the program's
    // own; on a hospital's server the suite keeps these rows.
    void RecordLogOut();

    // Takes an identity without the log-in check (tests that need a logged-in user).
    void SetIdentity(const QString& employeeCode, const QString& employeeName,
                     const QString& rights);

    // The demo hospital's log-in, shown on the dialog when the demo database is open.
    static QString DemoUserID();
    static QString DemoPassword();

private:
    void LoadRights();
    void RecordLogIn();

    db::Connection connection_;
    bool connected_ = false;
    bool demo_ = false;
    bool canEditUserSettings_ = false;
    QString employeeCode_;
    QString employeeName_;
    QString userRights_;
    QString serverName_;
    QString userId_;
    QString serverPassword_;
};

}  // namespace suite
