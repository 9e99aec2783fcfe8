#pragma once

// The user component's log-in dialog: user ID and password, checked against the employee
// table; a bounded number of tries; on the demo database it says so and shows the demo
// log-in. A wrong entry is answered with one message that does not tell which field was
// wrong.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace suite {

class clsCurrentUser;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    frmLogin(clsCurrentUser& user, QWidget* parent = nullptr);

    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* lblDemo = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    int FailedAttempts() const { return failed_; }

private:
    void cmdOK_Click();

    clsCurrentUser& user_;
    int failed_ = 0;
};

}  // namespace suite
