#pragma once

// "Price Inquiry": the cashier picks a department (a revenue code), then types exam or item
// codes one after the other and sees each one's name and its price for room class A. It
// touches no receipt, takes no inputs, returns nothing and writes nothing. The OR window's
// F4 calls Show(); every showing starts with empty boxes.

#include "common/clsRevenue.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPriceInquiry : public QDialog {
    Q_OBJECT
public:
    explicit frmPriceInquiry(QWidget* parent = nullptr);

    // The one dialog of the run, created on first use.
    static frmPriceInquiry& Instance();

    // Empties the boxes and labels and shows the dialog modally; returns when it closes.
    void Show();

    QLabel* Label1 = nullptr;
    QLineEdit* txtTransCode = nullptr;
    QPushButton* cmdTransactionCode = nullptr;
    QLabel* lblRevenue = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtItemCode = nullptr;
    QPushButton* cmdItemCode = nullptr;
    QFrame* frameExam = nullptr;
    QLabel* lblItem = nullptr;
    QLabel* lblPrice = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void done(int result) override;

private:
    // The look-ups that run as the focus leaves each box; false keeps the focus in the box.
    bool txtTransCode_Validate();
    bool txtItemCode_Validate();

    clsRevenue revenue_;
};
