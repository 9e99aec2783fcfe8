#pragma once

// "Enter Batch Number": prints what is stored under a DV batch number, the uploaded doctors'
// report (ReportVoucherType 1) or the refund vouchers posted in the batch (any other type),
// and offers the text export of the bank report.

#include "reports/dialogs/ReportInputs.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmDVNumber : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ReportVoucherType MEMBER ReportVoucherType)
public:
    explicit frmDVNumber(const ReportInputs& inputs, QWidget* parent = nullptr);

    int ReportVoucherType = 1;

    // The document of the type: "PerDoctorsReportUploaded_UB.rpt" or "rptPostedRefundVoucher.rpt".
    QString DocumentFile() const;

    QLineEdit* txtBatch = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void View();

    ReportInputs inputs_;
};
