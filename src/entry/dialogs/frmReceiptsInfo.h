#pragma once

// "Receipts Info": the payor's TIN, business style and OSCA/PWD ID for the receipt being
// saved. The OR save shows it for every receipt:
//
//     frmReceiptsInfo& info = frmReceiptsInfo::Instance();
//     info.Hospnum = patientHospnum;
//     info.DiscountType = assessmentDiscountType.isEmpty() ? entryDiscountClass : assessmentDiscountType;
//     if (!info.Show()) return refused;        // Accept is false: nothing is saved
//     tin = info.TIN; business = info.Business; pwdId = info.PWDID; address = info.Address;
//
// A receipt of discount type "20", or "CF" outside site PUXO, needs an OSCA/PWD ID. The
// dialog never writes to the database; it reads the patient's address on acceptance.

#include <QDialog>
#include <QString>

class QLineEdit;
class XPButton;

class frmReceiptsInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmReceiptsInfo(QWidget* parent = nullptr);

    // The one dialog of the run, created on first use.
    static frmReceiptsInfo& Instance();

    // In.
    QString Hospnum;       // hospital number of the receipt's patient (address look-up)
    QString DiscountType;  // discount type of the receipt (decides whether the ID is needed)
    // Out: set together when the cashier accepts; kept as they were otherwise.
    QString TIN;
    QString Business;
    QString PWDID;
    QString Address;       // "" when the patient has no complete address on file
    bool Accept = false;   // false at every showing until the cashier accepts

    // Loads the dialog (empty boxes, Accept false) and shows it modally; returns Accept.
    bool Show();

    QLineEdit* txtTIN = nullptr;
    QLineEdit* txtBusiness = nullptr;
    QLineEdit* txtPWDID = nullptr;
    QLineEdit* txtPWD = nullptr;  // hidden: holds the discount type
    XPButton* cmdAccept = nullptr;
    XPButton* cmdCancel = nullptr;

private:
    void cmdAccept_Click();
};

// The patient's address (street, town and province) read on the shared connection: "" when
// the patient has no row or a part of the address is missing. DbError when the database
// refuses the statement.
QString GetPatientAddress(const QString& hospnum);
