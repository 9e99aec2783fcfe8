#pragma once

// "Advance Deposit Entry": requests for money deposited for a patient. The cashier picks the
// patient, types the payment type and amount and saves the request (then its deposit form is
// shown); a request picked from the list gets the official receipt of its money (Update OR
// Number) or, while it has none, is revoked; Print Report lists the deposits of a period.
//
// Every write is one transaction on the user component's connection. The OR number is checked
// at Save and at Update alike: on no other deposit, and an official receipt on file that is
// not cancelled. Revoke judges the stored request, not the box. The amount must be a plain
// number above zero.

#include "entry/pending/UnsettledSaves.h"
#include "platform/runtime/Currency.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class XPButton;
namespace suite { class PatientSearch; }

class frmAdvanceDeposit : public QDialog {
    Q_OBJECT
public:
    // lookup: the patient-search component (the program's own when null).
    explicit frmAdvanceDeposit(QWidget* parent = nullptr, suite::PatientSearch* lookup = nullptr);

    QComboBox* cboPatientType = nullptr;
    QLineEdit* txtSearch = nullptr;
    XPButton* cmdSearch = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QLineEdit* txtPaymentType = nullptr;
    QLineEdit* txtAmount = nullptr;
    QLineEdit* txtORNumber = nullptr;
    QLineEdit* txtRequestNum = nullptr;
    QDateEdit* dtpReportDate = nullptr;
    QLineEdit* txtSearchPatientList = nullptr;
    XPButton* cmdSearchPatientList = nullptr;
    QCheckBox* chkStatus = nullptr;
    QTableWidget* grdDetails = nullptr;
    QDateEdit* txtStartDate = nullptr;
    QDateEdit* txtEndDate = nullptr;
    XPButton* cmdSave = nullptr;
    XPButton* cmdUpdateOR = nullptr;
    XPButton* cmdRevoke = nullptr;
    XPButton* cmdReport = nullptr;
    XPButton* cmdClose = nullptr;

    void cmdSearch_Click();
    void cmdSave_Click();
    void grdDetails_Click(int row);
    void cmdUpdateOR_Click();
    void cmdRevoke_Click();
    void cmdSearchPatientList_Click();
    void cmdReport_Click();

private:
    // The deposit's save, its commit read back when it fails (KeepAndReadBack); true when the
    // deposit is on file.
    bool SaveDeposit(rt::Currency amount);

    suite::PatientSearch* lookup_ = nullptr;
    // A deposit whose commit failed, until it is read back (kept in the settings store as well).
    entry::PendingSlot unsettled_{QStringLiteral("AdvanceDeposit")};
};
