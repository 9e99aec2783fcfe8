#pragma once

// The voucher-range dialog of the refund window in its three modes, carried by the caption of
// its OK button: "Recall" (the vouchers' fees become pending again), "Release" (released on a
// date) and "Change" (re-dated). The range is checked (two voucher numbers, the start not
// after the end); the command runs in a transaction on the given connection, and the dialog
// says how many vouchers changed. A refusal of the database (a released voucher, one paid
// through the bank) is shown and the dialog stays open.

#include "platform/db/Connection.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRecallVoucherNo : public QDialog {
    Q_OBJECT
public:
    frmRecallVoucherNo(const QString& startNumber, const db::Connection& connection, QWidget* parent = nullptr);

    QLineEdit* txtStartVoucherNo = nullptr;
    QLineEdit* txtEndVoucherNo = nullptr;
    QLabel* lblRelease = nullptr;
    QDateEdit* DTPickerRelease = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdhelp = nullptr;

    // The vouchers the last OK changed.
    int Changed() const { return changed_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString Mode() const;
    void Proceed();
    QString NothingChanged(const QString& start, const QString& end, const QString& mode);

    db::Connection connection_;
    int changed_ = 0;
};
