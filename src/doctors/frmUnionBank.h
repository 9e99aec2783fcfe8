#pragma once

// "Update Report Period": the doctors' report for the bank with its text export and its upload
// under a DV batch number (tab "DOCTOR'S REPORT"), the batch of refund vouchers (tab "REFUND
// VOUCHERS") and the withholding-tax flag of one receipt's doctor's fee line (tab "UPDATE TAX
// WITHHELD STATUS"). Its writes run in one transaction each on the window's own connection.

#include "doctors/BankUpload.h"
#include "doctors/VoucherBatch.h"
#include "platform/db/Connection.h"
#include "reports/dialogs/ReportInputs.h"

#include <QWidget>

#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

class frmUnionBank : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strReport MEMBER strReport)
public:
    explicit frmUnionBank(const ReportInputs& inputs, QWidget* parent = nullptr);
    ~frmUnionBank() override;

    QString strReport = QStringLiteral("1");  // "1" detailed, "2" summary

    // The steps of the commands.
    void Clear_All();
    void Initialize_Grid();
    void Clear_Refund();
    bool Check_Upload();
    bool Upload_Data();
    bool Validate_Voucher();

    // The vouchers listed (rows with a voucher number).
    std::vector<doctors::BatchVoucher> ListedVouchers() const;

    QTabWidget* SSTab1 = nullptr;
    // Tab "DOCTOR'S REPORT".
    QDateEdit* dtpReportDate[2] = {};
    QRadioButton* optOptions[2] = {};
    QRadioButton* optReportOption[2] = {};
    QLineEdit* txtCollectorID = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    QLineEdit* txtYear = nullptr;
    QLineEdit* txtMonth = nullptr;
    QLineEdit* txtBatch = nullptr;
    QCheckBox* chkVat = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdViewUpload = nullptr;
    QPushButton* cmdUpload = nullptr;
    // Tab "REFUND VOUCHERS".
    QLineEdit* txtVoucherNum = nullptr;
    QPushButton* cmdVoucherID = nullptr;
    QLineEdit* txtDoctor = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtAccountNum = nullptr;
    QLineEdit* txtRefundAmt = nullptr;
    QLineEdit* txtWTax = nullptr;
    QLineEdit* txtWRate = nullptr;
    QLineEdit* txtVRate = nullptr;
    QLineEdit* txtDoctorID = nullptr;
    QLineEdit* txtDateIssue = nullptr;
    QLineEdit* txtRefundYear = nullptr;
    QLineEdit* txtRefundMonth = nullptr;
    QLineEdit* txtRefundBatch = nullptr;
    QTableWidget* grdDetails = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdSave = nullptr;
    // Tab "UPDATE TAX WITHHELD STATUS".
    QLineEdit* txtOR = nullptr;
    QPushButton* cmdOR = nullptr;
    QLineEdit* txtORDate = nullptr;
    QLineEdit* txtORDoctorID = nullptr;
    QLineEdit* txtORDoctor = nullptr;
    QLineEdit* txtORAmount = nullptr;
    QLineEdit* txtORIDNum = nullptr;
    QCheckBox* chkWTax = nullptr;
    QPushButton* cmdClear = nullptr;

private:
    QWidget* BuildReportTab();
    QWidget* BuildVoucherTab();
    QWidget* BuildTaxTab();
    bool CheckCollector();
    // The period, encoder and tax option; refused with a message when they do not make one.
    std::optional<doctors::BankReportChoice> Choice(bool needBatch);
    void ViewReport();
    void UploadReport();
    void ViewUploaded();
    bool LookUpVoucher();
    void AddVoucher();
    void RemoveVoucher();
    void SaveVouchers();
    void ResetRefundBatch();
    bool LookUpOR();
    void FlagClicked(bool excluded);
    void ClearOR();

    ReportInputs inputs_;
    db::Connection save_;
    // A batch whose commit failed, until it is read back (kept in the settings store as well).
    entry::PendingSlot unsettled_{QStringLiteral("DVBatch")};
    doctors::BankReportChoice upload_;  // the values Check_Upload and Upload_Data work on
    bool overwrite_ = false;
    long uploaded_ = 0;
    std::vector<doctors::BatchVoucher> vouchers_;  // the listed vouchers, in list order
    QString shownVoucher_;                         // the voucher the boxes show
    doctors::FeeLineKey orLine_;                   // the fee line the tax tab shows
    bool orLoaded_ = false;
};
