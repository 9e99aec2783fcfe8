#pragma once

// "User Settings Password": the receivables password gate in front of the cashier module's
// user-rights window. Enter compares the typed text (exactly, with case) with
// session::Current().ReceivablePassword; a match closes the gate and shows frmUserSettings modally for
// "CASHIER", a mismatch says "Invalid Password!" and empties the box. With no password set
// in the hospital settings the gate never opens.

#include <QDialog>

#include <functional>

class QLineEdit;

class frmUserPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmUserPassword(QWidget* parent = nullptr);

    QLineEdit* txtPassword = nullptr;

    // Handed on to the settings window it opens.
    std::function<void(const QString& userId, const QString& formType)> ApplyMenuRights;

    // Whether the typed text opens the gate.
    static bool PasswordMatches(const QString& typed);

    // Enter in the password box.
    void txtPassword_Enter();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
