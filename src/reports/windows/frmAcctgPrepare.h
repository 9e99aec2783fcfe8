#pragma once

// "Prepare Data for Accounting": hands one report date of the collections over to the
// accounting cash receipts book. A date whose cash-receipts batch has been entered in the
// books is refused, when the date picker is left and again when Process is pressed, with the
// date written as the preparation command writes it.

#include <QDialog>

class QDateEdit;
class QPushButton;

class frmAcctgPrepare : public QDialog {
    Q_OBJECT
public:
    explicit frmAcctgPrepare(QWidget* parent = nullptr);

    // The link check: true when the date's cash-receipts batch has been entered in the books.
    bool IsCashReceiptsBooked();
    // Billing..spAcctg_CashReceipts 'mm/dd/yyyy'.
    static QString PrepareCommand(const QDate& date);
    // The link check's statement for a date.
    static QString LinkQuery(const QDate& date);

    QDateEdit* dtpReportDate = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    bool CheckDate();
    void Process();
};
