#pragma once

// The access-code dialog ("Access Code Entry"): a supervisor's user ID and access code,
// accepted when the access check knows them and the user holds the supervisor right of the
// cashier module. The result is session::Current().SupervisorID (and SupervisorName): the accepted user
// ID, or empty. The keyboard drives it: Enter in the ID moves on, Enter in the code checks,
// Escape cancels (its two buttons do the same); apostrophes never reach either box.

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmTransaction_UserValidation : public QDialog {
    Q_OBJECT
public:
    explicit frmTransaction_UserValidation(QWidget* parent = nullptr);

    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtAccessCode = nullptr;
    QPushButton* cmdOK = nullptr;      // "&OK": checks the pair, as Enter in the code does
    QPushButton* cmdCancel = nullptr;  // "&Cancel": as Escape

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ValidateUserAccess();
    void Check();
};
