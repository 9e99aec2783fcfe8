#pragma once

// The process-wide state of the cashier's workstation: the components and the shared
// connection, the hospital's settings and feature flags, the cash options, the shift and
// receipt-series settings of the logged-in cashier, the print settings, the open report and
// the few results one window leaves for another. Start-up and the shift-start dialog fill
// most of it; every window reads it directly. Everything runs on the one GUI thread.

#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace suite { class clsCurrentUser; class CodeSearch; class PatientSearch; }
namespace report { class ReportDocument; }

namespace Module1 {

// One professional-fee line accepted in the professional-fee dialog.
struct FeeLine {
    QString DeptCode;
    QString ItemCode;
    QString Description;
    double Amount = 0;
    QString TaxWithheld;
    QString TaxRate;
    double WithheldTax = 0;
};

// Components and connection.
inline std::shared_ptr<suite::clsCurrentUser> CurrentUser;
inline db::Connection Db;  // the shared connection; default database "BILLING"
inline std::shared_ptr<suite::CodeSearch> CodeLookup;
inline std::shared_ptr<suite::PatientSearch> PatientLookup;

// Hospital settings and feature flags (patient_data..tbHospitalInfo).
inline QString HospitalName;
inline QString HospitalAddress;
inline QString SiteCode;
inline QString MTSServerName;
inline QString FinanceOfficer;
inline QString ReceivablePassword;
inline double share2 = 0;
inline bool isSepORVAT = false;
inline bool isQuenbarOR = false;
inline bool isLoyaltyCard = false;
inline bool isAllowedDefaultProcess = false;
inline bool IsAllowMDEntryValidate = false;
inline bool isAllowChargeSlip = false;
inline bool IsNotAllowORPrintDetailed = false;
inline bool IsAllowDebitCard = false;
inline bool isAllowMDRPSeniorNoDiscount = false;
inline bool IsAllowClinicSystemSetup = false;
inline bool isAllowPORefNum = false;
inline bool isAllowCashierSuperVisorRights = false;
inline bool isAllowLumpsumSeparate = false;
inline QString ReportFolder;
inline QString Bookkeeper;
inline QString Administrator;
inline QString HeadCashier;

// Cash options (billing..tbCashOptions).
inline QString HeadCashierID;
inline bool Discount = true;
inline QString ReadingRevenue;
inline QString ReadingItem;
inline bool SaveReading = false;
inline QString ReadingItemName;
inline double ReadingPercent = 0;
inline bool ShiftReports = false;
inline bool AcctgReports = false;
inline short MaxReceiptEntries = 10;
inline QString CashReceiptStyle = QStringLiteral("A");
inline QString PaymentReceiptStyle = QStringLiteral("A");
inline QString ItemizedReceiptStyle;
inline QString PackageReceiptStyle;
inline short RowLimit = 10;
inline bool IncludePF = true;
inline bool ViewReceipt = false;
inline double NextTransNum = 0;
inline QString UserEmployeeCode;
inline QString PasswordDeptCode;
inline QString SupervisorName;

// Shift and receipt-series settings (the shift-start dialog).
inline QDate CollectionDate;
inline QDate RemitDate;
inline QString ShiftNum;
inline QString ShiftName;
inline QString CashierName;
inline QString BatchNo;
inline QString PrincipalOR;
inline QString ReceiptType;
inline double ORFrom = 0;
inline double ORTo = 0;
inline double NextORNumber = 0;
inline QString ORSuffix;
inline double NextVatORNumber = 0;
inline QString VatORSuffix;
inline double NextQuenbarORNumber = 0;
inline QString QuenbarORSuffix;
inline double NextManualORNumber = 0;
inline QString ManualORSuffix;
inline double NextPRNumber = 0;
inline double NextDiagnosticNumber = 0;

// Print settings (per-user settings "Printing" and "PrinterName").
inline bool DirectPrint = true;
inline QString PrinterModel;

// Report state.
inline std::shared_ptr<report::ReportDocument> CurrentReport;
inline QString ExportFileName;
inline bool PerDoctorOption = false;

// Results that cross windows.
inline QString CurrentPaymentCode;
inline QString SupervisorID;
inline QString ReceiptTIN;
inline QString ReceiptBusiness;
inline QString ReceiptPWDID;
inline std::vector<FeeLine> FeeLines;

// Other values.
inline QString ServerDate;  // the server's date and time at start-up, as text
inline QString CollectorID;
inline bool CheckCardMaster = false;

}  // namespace Module1
