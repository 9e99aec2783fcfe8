#pragma once

// The shared state of the running workstation: the user component and the shared
// connection, the search components, the hospital row (with its Site), the cash options, the
// shift and receipt-series values of the logged-in cashier, the print settings, the open
// report and the few results one window leaves for another.
//
// `main` creates one Session before the main window and destroys it after the window,
// before it returns, so every component and connection is released while the database
// layer still stands. Windows read it through Current(); plain code is given the values it
// needs as arguments. Everything runs on the one GUI thread.

#include "platform/db/Connection.h"
#include "session/ReceiptCounter.h"
#include "session/Site.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace suite { class clsCurrentUser; class CodeSearch; class PatientSearch; }
namespace report { class ReportDocument; }

namespace session {

class Session {
public:
    // Becomes the current session; the one current before it (if any) returns when this one
    // is destroyed.
    Session();
    // Releases, in this order: the open report, the search components, the shared
    // connection, the user component (and with the last reference its connection).
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Components and connection.
    std::shared_ptr<suite::clsCurrentUser> CurrentUser;
    db::Connection Db;  // the shared connection; default database "BILLING"
    std::shared_ptr<suite::CodeSearch> CodeLookup;
    std::shared_ptr<suite::PatientSearch> PatientLookup;

    // Hospital row (patient_data..tbHospitalInfo): the site and its flags, and the settings.
    Site site;
    QString HospitalName;
    QString HospitalAddress;
    QString MTSServerName;
    QString FinanceOfficer;
    QString ReceivablePassword;
    double share2 = 0;
    QString ReportFolder;
    QString Bookkeeper;
    QString Administrator;
    QString HeadCashier;

    // Cash options (billing..tbCashOptions).
    QString HeadCashierID;
    bool Discount = true;
    QString ReadingRevenue;
    QString ReadingItem;
    bool SaveReading = false;
    QString ReadingItemName;
    double ReadingPercent = 0;
    bool ShiftReports = false;
    bool AcctgReports = false;
    short MaxReceiptEntries = 10;
    QString CashReceiptStyle = QStringLiteral("A");
    QString PaymentReceiptStyle = QStringLiteral("A");
    QString ItemizedReceiptStyle;
    QString PackageReceiptStyle;
    short RowLimit = 10;
    bool IncludePF = true;
    bool ViewReceipt = false;
    double NextTransNum = 0;
    QString UserEmployeeCode;
    QString PasswordDeptCode;
    QString SupervisorName;

    // Shift and receipt-series settings (the shift-start dialog). The counters are whole
    // numbers within the series' range (ReceiptCounter.h).
    QDate CollectionDate;
    QDate RemitDate;
    QString ShiftNum;
    QString ShiftName;
    QString CashierName;
    QString BatchNo;
    QString PrincipalOR;
    QString ReceiptType;
    ReceiptCounter ORFrom = 0;
    ReceiptCounter ORTo = 0;
    ReceiptCounter NextORNumber = 0;
    QString ORSuffix;
    ReceiptCounter NextVatORNumber = 0;
    QString VatORSuffix;
    ReceiptCounter NextQuenbarORNumber = 0;
    QString QuenbarORSuffix;
    ReceiptCounter NextManualORNumber = 0;
    QString ManualORSuffix;
    ReceiptCounter NextPRNumber = 0;
    ReceiptCounter NextDiagnosticNumber = 0;

    // Print settings (per-user settings "Printing" and "PrinterName").
    bool DirectPrint = true;
    QString PrinterModel;

    // Report state.
    std::shared_ptr<report::ReportDocument> CurrentReport;
    QString ExportFileName;
    bool PerDoctorOption = false;

    // Results that cross windows.
    QString CurrentPaymentCode;
    QString SupervisorID;
    // A receipt's TIN, business style and PWD ID are not kept here: they travel with the
    // receipt's save input and its print job only.

    // Other values.
    QString ServerDate;  // the server's date and time at start-up, as text
    QString CollectorID;
    bool CheckCardMaster = false;

private:
    Session* previous_ = nullptr;
};

// The current session. Calling it while none exists is a programming fault and ends the
// program with a message.
Session& Current();
// Whether a session exists.
bool HasCurrent();

}  // namespace session
