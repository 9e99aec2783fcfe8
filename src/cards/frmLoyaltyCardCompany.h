#pragma once

// "Loyalty Card" for company-account patients: the cashier picks an admission (or an
// out-patient registration), the window checks that it is billed to a company and computes
// the points its bill earns, the cashier names the patient's loyalty card, and Save credits
// the card once for that admission, in one transaction on the shared connection.
//
// Save posts only what this showing checked: the admission that passed the company check
// (the hospital number and billing class of its own look-up, never those of an earlier one),
// a card on file, points above zero, and an admission not credited before.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class XPButton;
namespace suite { class PatientSearch; }

class frmLoyaltyCardCompany : public QDialog {
    Q_OBJECT
public:
    // lookup: the patient-search component (the program's own when null).
    explicit frmLoyaltyCardCompany(QWidget* parent = nullptr, suite::PatientSearch* lookup = nullptr);

    QComboBox* cboPaymentCode = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QLineEdit* txtAccountNum = nullptr;
    QLineEdit* txtAccountName = nullptr;
    QCheckBox* chkWithCard = nullptr;
    QLineEdit* txtCardNo = nullptr;
    QLineEdit* txtCardHolder = nullptr;
    QLineEdit* txtAmount = nullptr;
    XPButton* cmdAccept = nullptr;
    XPButton* cmdReject = nullptr;

    // Leaving the Admission No. and Card No. boxes; false keeps the focus there.
    bool txtIDNum_Validate();
    bool txtCardNo_Validate();
    void cmdAccept_Click();

private:
    bool CheckCompanyAccount(bool inpatient);
    void LoadPatientOtherInfo(const QString& id);

    suite::PatientSearch* lookup_ = nullptr;
    QString hospnum_;      // of the last other-information look-up of this showing
    QString billingClass_;
    QString checkedId_;    // the admission that passed the company check
};
