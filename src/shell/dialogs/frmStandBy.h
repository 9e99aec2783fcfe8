#pragma once

// The stand-by lock: "STAND BY MODE" and the button cmdOK "&Unlock". The workstation stays
// locked until a user logs in again through a new user component, which then becomes
// session::Current().CurrentUser; the shared connection, the collector, the rights and the shift
// settings stay as they were. A failed or cancelled log-in leaves this same window up for
// another try; neither Escape nor the close box ends the lock. It covers the window that
// opened it, so the work on the screen is hidden while the workstation is locked.

#include <QDialog>

class QLabel;
class QPushButton;

class frmStandBy : public QDialog {
    Q_OBJECT
public:
    explicit frmStandBy(QWidget* parent = nullptr);

    QLabel* vkLabel1 = nullptr;
    QPushButton* cmdOK = nullptr;

    // True once a log-in has succeeded.
    bool Unlocked() const { return unlocked_; }

    void cmdOK_Click();

public slots:
    // Escape: the lock stays.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool unlocked_ = false;
};
