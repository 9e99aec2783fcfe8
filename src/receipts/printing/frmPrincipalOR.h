#pragma once

// The principal-OR summary window ("Principal O.R."): shows the shift's principal OR, and
// View previews that principal OR's summary ("\OR_SERIES.rpt") with the remittance and
// collection dates of its principal-OR row. No menu opens it; it stands ready for a caller.

#include "receipts/printing/ReceiptNumberWindow.h"

class QLineEdit;

class frmPrincipalOR : public ReceiptNumberWindow {
    Q_OBJECT
public:
    explicit frmPrincipalOR(QWidget* parent = nullptr);

    void cmdView_Click();
    void cmdClose_Click();

    // The two dates of the principal OR's row ("MM/dd/yyyy"), both "" when it has no row.
    struct Dates {
        QString CollectionDate;  // ReportDate
        QString RemittanceDate;  // RemitDate
    };
    static Dates ReadDates(const QString& principalOR);

    QLineEdit* txtPrincipalOR = nullptr;
};
