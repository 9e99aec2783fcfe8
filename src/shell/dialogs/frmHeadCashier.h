#pragma once

// "Update Head Cashier": names the head cashier of the cash options. It opens with the
// current head cashier (session::Current().HeadCashierID) and its name; Proceed writes the code into
// every cash-options row and into session::Current().HeadCashierID. Cancel changes nothing.

#include "shell/dialogs/CollectorCodeDialog.h"

class frmHeadCashier : public CollectorCodeDialog {
    Q_OBJECT
public:
    explicit frmHeadCashier(QWidget* parent = nullptr);

protected:
    void Proceed(const QString& code) override;
};
