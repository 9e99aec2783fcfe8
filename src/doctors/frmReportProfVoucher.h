#pragma once

// "Doctors Professional Fees Voucher": the doctors' professional-fee voucher of a period, a DV
// batch number and a DV date.

#include "reports/dialogs/ReportInputs.h"

#include <QDialog>

#include <vector>

#include "platform/db/Variant.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

class frmReportProfVoucher : public QDialog {
    Q_OBJECT
public:
    explicit frmReportProfVoucher(const ReportInputs& inputs, QWidget* parent = nullptr);

    // The four values of the document: first and last day, the batch number, the DV date.
    std::vector<db::Variant> Values() const;

    QDateEdit* dtpReportDate[2] = {};
    QDateEdit* dtpDVDate = nullptr;
    QLineEdit* txtBatchNumber = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void View();

    ReportInputs inputs_;
};
