#pragma once

// The reprint window ("Select Receipt"): the cashier types the number of an issued receipt
// (an OR or a PR); leaving the box checks that it is on file and not cancelled; View logs
// the reprint and opens the receipt in the modal report viewer, from which it is printed.
// The window stays open for the next receipt. The main window's "Receipt Reprinting" shows
// chkLogo before it shows the window modally.

#include "receipts/printing/ReceiptReprint.h"

#include "receipts/printing/ReceiptNumberWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class frmReceiptEntry : public ReceiptNumberWindow {
    Q_OBJECT
public:
    explicit frmReceiptEntry(QWidget* parent = nullptr);

    // The check that runs when the focus leaves the receipt box; false keeps it there.
    bool txtReceipt_Validate();
    void cmdView_Click();
    void cmdClose_Click();

    const ReceiptReprint& Reprint() const { return reprint_; }

    QLineEdit* txtReceipt = nullptr;
    QCheckBox* chkLogo = nullptr;
    QLabel* Picture2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReceiptReprint reprint_;
};
