#pragma once

// "Update Voucher Number": the last refund voucher number used, set by hand. It accepts only
// a voucher number ("RF" and eight digits) not below the highest number issued, so no number
// is ever given twice.

#include "platform/db/Connection.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmUpdateNextVoucherNo : public QDialog {
    Q_OBJECT
public:
    // The counter is read and written on the connection (the shared one unless given).
    explicit frmUpdateNextVoucherNo(QWidget* parent = nullptr, const db::Connection* connection = nullptr);

    QLineEdit* txtVoucherNo = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdhelp = nullptr;

    // The counter as it was when the dialog opened ("" without one).
    const QString& LoadedValue() const { return loaded_; }

private:
    void SaveCounter();

    db::Connection connection_;
    QString loaded_;
};
