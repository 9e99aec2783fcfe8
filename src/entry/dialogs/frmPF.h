#pragma once

// "Professional Fees": the cashier confirms the doctors' fees a receipt is about to collect,
// how much of each is paid now and the withholding tax on it. The receipt-entry windows set
// the four inputs, show it and read the accepted lines:
//
//     frmPF& dialog = frmPF::Instance();
//     dialog.IDNum = id; dialog.AccountNum = account; dialog.PatientName = payor;
//     dialog.Query = feeSearch;          // rows: DeptCode, ItemCode, Description, GrossAmount
//     dialog.OnReceipt = feeOnReceipt;   // fees on the receipt's lines already, left out
//     dialog.Show();
//     if (dialog.Valid) for (const entry::FeeLine& l : entry::FeeLines()) ...
//
// The dialog writes nothing to the database.

#include "entry/common/lines/FeeLines.h"
#include "platform/runtime/Currency.h"

#include <QDialog>
#include <QString>

#include <functional>

#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The doctor's default withholding rate as a whole number ("" for none, zero, or any failure).
QString GetDoctorDefaultWithheld(const QString& doctorID);

class frmPF : public QDialog {
    Q_OBJECT
public:
    explicit frmPF(QWidget* parent = nullptr);

    // The one dialog of the run, created on first use.
    static frmPF& Instance();

    QString IDNum;
    QString AccountNum;
    QString PatientName;
    QString Query;
    // A fee already on a line of the receipt on screen (by department and doctor): not
    // offered again. Unset offers every fee the query finds.
    std::function<bool(const QString& deptCode, const QString& doctorID)> OnReceipt;
    bool Valid = false;

    // Loads the fee lines of Query and shows the dialog modally.
    void Show();

    // The grid's rows as their cells read.
    std::vector<entry::FeeGridRow> Rows() const;

    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QLineEdit* txtAccountNum = nullptr;
    QTableWidget* grdEntry = nullptr;
    QLineEdit* txtTotal = nullptr;
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdCancel = nullptr;

    enum Column { ColLead, ColDeptCode, ColItemCode, ColDescription, ColAmount, ColTaxWithheld, ColTaxRate,
                  ColWithheldTax, ColumnCount };

private:
    void InitFeeGrid();
    void LoadFeeLines();
    void RecomputeFeeTotal();
    void CellChanged(QTableWidgetItem* item);
    // Leaving the grid from a Tax Rate cell: the rate must be a number of at most 100.
    bool grdEntry_Validate();
    // After Enter committed a cell: the next cell taking an entry (along the row, then the next
    // rows), opened for typing; after the last one, Accept.
    void MoveToNextCell();
    void cmdAccept_Click();

    rt::Currency ActualPF;
    std::vector<rt::Currency> openedAmounts_;  // each row's fee as loaded
    bool filling_ = false;
};
