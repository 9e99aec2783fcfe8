#include "shell/helpers/StartupLoaders.h"

#include "platform/db/Recordset.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/AppInfo.h"
#include "shell/state/Module1.h"

#include <QDateTime>

namespace {

// A truth value kept as text ("True", "False", "1", "0"); empty or null is off.
bool TextFlag(const db::Recordset& rs, const QString& column) {
    return rs.Fields(column).Value().toBool();
}

}  // namespace

QString ReportFolderFor(const QString& siteCode) {
    return ui::AppPath() + QStringLiteral("/Reports_") + siteCode;
}

void LoadHospitalInfo(const QString& employeeCode) {
    using namespace Module1;
    db::Recordset rs;
    rs.Open(QStringLiteral("select Left(Host_Name(), 20) [TerminalID], * from patient_data..tbHospitalInfo"), Db);
    if (rs.Eof()) {
        HospitalName.clear();
        HospitalAddress.clear();
        UserEmployeeCode.clear();
        MTSServerName.clear();
        FinanceOfficer.clear();
        Bookkeeper.clear();
        Administrator.clear();
        HeadCashier.clear();
    } else {
        auto text = [&](const char* column) { return rs.Text(QLatin1String(column)); };
        auto flag = [&](const char* column) { return rs.Bool(QLatin1String(column)); };
        HospitalName = text("Company");
        HospitalAddress = text("Address1");
        UserEmployeeCode = employeeCode;
        CollectorID = employeeCode;
        MTSServerName = text("MTSServerName");
        FinanceOfficer = text("FinanceOfficer");
        Bookkeeper = text("Bookkeeper");
        Administrator = text("Administrator");
        HeadCashier = text("HeadCashier");
        ReceivablePassword = text("ReceivablePassword");
        SiteCode = text("ClientName");
        isSepORVAT = flag("isSepORVAT");
        isQuenbarOR = flag("isQuenbarOR");
        isLoyaltyCard = flag("isLoyaltyCard");
        isAllowedDefaultProcess = TextFlag(rs, QStringLiteral("isAllowedDefaultProcess"));
        IsAllowMDEntryValidate = flag("IsAllowMDEntryValidate");
        isAllowChargeSlip = flag("isAllowChargeSlip");
        IsNotAllowORPrintDetailed = flag("IsNotAllowORPrintDetailed");
        share2 = rs.Number(QStringLiteral("share2"));
        IsAllowDebitCard = flag("IsAllowDebitCard");
        isAllowMDRPSeniorNoDiscount = flag("isAllowMDRPSeniorNoDiscount");
        IsAllowClinicSystemSetup = flag("IsAllowClinicSystemSetup");
        isAllowPORefNum = flag("isAllowPORefNum");
        isAllowCashierSuperVisorRights = flag("isAllowCashierSuperVisorRights");
        isAllowLumpsumSeparate = flag("isAllowLumpsumSeparate");
    }
    rs.Close();
    ReportFolder = ReportFolderFor(SiteCode);
}

void LoadServerDate() {
    const db::Connection& connection =
        Module1::CurrentUser ? Module1::CurrentUser->SQLConnection() : Module1::Db;
    db::Recordset rs;
    rs.Open(QStringLiteral("Select GetDate() As CurDate from patient_Data..tbHospitalInfo"), connection);
    if (rs.Eof()) {
        Module1::ServerDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    } else {
        const QDateTime now = rs.Date(QStringLiteral("CurDate"));
        Module1::ServerDate = now.isValid() ? now.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                                            : rs.Text(QStringLiteral("CurDate"));
    }
    rs.Close();
}

void LoadCashOptions() {
    using namespace Module1;
    SaveReading = false;
    ReadingRevenue.clear();
    ReadingItem.clear();
    ReadingItemName.clear();
    ReadingPercent = 0;
    ShiftReports = false;
    AcctgReports = false;
    MaxReceiptEntries = 10;
    CashReceiptStyle = QStringLiteral("A");
    PaymentReceiptStyle = QStringLiteral("A");
    RowLimit = 10;
    IncludePF = true;
    Discount = true;
    ViewReceipt = false;
    HeadCashierID.clear();
    NextTransNum = 0;

    db::Recordset rs;
    rs.Open(QStringLiteral("select * from billing..tbCashOptions"), Db);
    if (!rs.Eof()) {
        auto text = [&](const char* column) { return rs.Text(QLatin1String(column)); };
        auto flag = [&](const char* column) { return rs.Bool(QLatin1String(column)); };
        auto number = [&](const char* column) { return rs.Number(QLatin1String(column)); };
        HeadCashierID = text("HeadCashierID");
        SaveReading = text("SaveReading") == QLatin1String("Y");
        ReadingRevenue = text("ReadingRevenue");
        ReadingItem = text("ReadingItem");
        ReadingPercent = number("ReadingPercent") * 0.01;
        ShiftReports = flag("ShiftReports");
        AcctgReports = flag("AcctgReports");
        MaxReceiptEntries = static_cast<short>(number("MaxReceiptEntries"));
        CashReceiptStyle = text("CashReceiptStyle");
        PaymentReceiptStyle = text("PaymentReceiptStyle");
        ItemizedReceiptStyle = text("ItemizedReceiptStyle");
        PackageReceiptStyle = text("PackageReceiptStyle");
        RowLimit = static_cast<short>(number("RowLimit"));
        IncludePF = flag("IncludePF");
        Discount = flag("Discount");
        ViewReceipt = flag("ViewReceipt");
        if (CodeLookup && !ReadingItem.isEmpty()) {
            CodeLookup->SearchMode = false;
            CodeLookup->OtherSectionID = ReadingRevenue;
            ReadingItemName = CodeLookup->SearchListing(suite::CodeSearch::ListOtherRevenues, ReadingItem)
                                  ? CodeLookup->OtherRevenueRecord.OtherRevenue
                                  : QString();
            CodeLookup->SearchMode = true;
        }
        NextTransNum = number("TransNum");
    }
    rs.Close();
    NextTransNum = NextTransNum + 1;
}
