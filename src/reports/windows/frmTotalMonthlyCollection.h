#pragma once

// "Total Monthly Collection": the total collection report of one month. Leaving the month
// picker fills in the receipts used in that month, which the cashier may edit; "View Report"
// previews "ReportTotalMonthlyCollection.rpt". A failing database call is shown and the
// window stays.

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

class frmTotalMonthlyCollection : public QDialog {
    Q_OBJECT
public:
    explicit frmTotalMonthlyCollection(QWidget* parent = nullptr);

    // The first day of the picked month, "MM/01/yyyy"; "" after Cancel.
    QString SelectedDate;

    QDateEdit* dtpReportDate = nullptr;
    QLineEdit* txtReceipt = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    QString FirstOfMonth() const;
    bool LoadReceipts();
    void View();
};
