#pragma once

// The supervisor password dialog: the user ID and password of an employee of department
// "47" or "00" holding the right codes "A" and "S". The opener shows it modally and reads
// OKCharge (and VerifyID) afterwards. A wrong entry may be tried again.

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    short GetForm = 0;        // kept for the opener; no effect on the dialog
    bool OKCharge = false;    // true when the last check in this dialog was accepted
    QString VerifyID;         // the accepted user ID, empty otherwise

    // The database check of a user ID and password.
    bool GetPassword(const QString& userId, const QString& password);

    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdEnter = nullptr;

    void cmdEnter_Click();

protected:
    void showEvent(QShowEvent* event) override;
};
