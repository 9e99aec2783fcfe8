/*
 * Fills the shared session from the database during start-up: hospital settings, server date and
 * cash options. Each loader runs one query and uses its first row, but they differ when there is
 * none: LoadHospitalInfo() blanks the names, LoadServerDate() turns to the workstation's date, and
 * LoadCashOptions() keeps the defaults it set beforehand. The site code read with the hospital row
 * also decides the report folder.
 */
#include "shell/helpers/StartupLoaders.h"
#include "platform/runtime/Clock.h"

#include "platform/db/Recordset.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/AppInfo.h"
#include "session/Session.h"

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
    session::Session& S = session::Current();
    session::Site& site = S.site;
    db::Recordset rs;
    rs.Open(QStringLiteral("select Left(Host_Name(), 20) [TerminalID], * from patient_data..tbHospitalInfo"), S.Db);
    if (rs.Eof()) {
        // Only these fields are blanked without a row. CollectorID, share2 and the site fields
        // keep what they held, so ReportFolder below is then built from the earlier SiteCode.
        S.HospitalName.clear();
        S.HospitalAddress.clear();
        S.UserEmployeeCode.clear();
        S.MTSServerName.clear();
        S.FinanceOfficer.clear();
        S.Bookkeeper.clear();
        S.Administrator.clear();
        S.HeadCashier.clear();
    } else {
        auto text = [&](const char* column) { return rs.Text(QLatin1String(column)); };
        auto flag = [&](const char* column) { return rs.Bool(QLatin1String(column)); };
        S.HospitalName = text("Company");
        S.HospitalAddress = text("Address1");
        S.UserEmployeeCode = employeeCode;
        S.CollectorID = employeeCode;
        S.MTSServerName = text("MTSServerName");
        S.FinanceOfficer = text("FinanceOfficer");
        S.Bookkeeper = text("Bookkeeper");
        S.Administrator = text("Administrator");
        S.HeadCashier = text("HeadCashier");
        S.ReceivablePassword = text("ReceivablePassword");
        site.SiteCode = text("ClientName");
        site.isSepORVAT = flag("isSepORVAT");
        site.isQuenbarOR = flag("isQuenbarOR");
        site.isLoyaltyCard = flag("isLoyaltyCard");
        site.isAllowedDefaultProcess = TextFlag(rs, QStringLiteral("isAllowedDefaultProcess"));
        site.IsAllowMDEntryValidate = flag("IsAllowMDEntryValidate");
        site.isAllowChargeSlip = flag("isAllowChargeSlip");
        site.IsNotAllowORPrintDetailed = flag("IsNotAllowORPrintDetailed");
        S.share2 = rs.Number(QStringLiteral("share2"));
        site.IsAllowDebitCard = flag("IsAllowDebitCard");
        site.isAllowMDRPSeniorNoDiscount = flag("isAllowMDRPSeniorNoDiscount");
        site.IsAllowClinicSystemSetup = flag("IsAllowClinicSystemSetup");
        site.isAllowPORefNum = flag("isAllowPORefNum");
        site.isAllowCashierSuperVisorRights = flag("isAllowCashierSuperVisorRights");
        site.isAllowLumpsumSeparate = flag("isAllowLumpsumSeparate");
    }
    rs.Close();
    // Must follow the reading of SiteCode: with "GARPU" the folder ends in "/Reports_GARPU".
    S.ReportFolder = ReportFolderFor(site.SiteCode);
}

void LoadServerDate() {
    // The user component's connection is preferred; the shared one serves when no user component
    // is set.
    const db::Connection& connection =
        session::Current().CurrentUser ? session::Current().CurrentUser->SQLConnection() : session::Current().Db;
    db::Recordset rs;
    // GetDate() is selected from a table, so it comes back once per row there and not at all when
    // the table is empty.
    rs.Open(QStringLiteral("Select GetDate() As CurDate from patient_Data..tbHospitalInfo"), connection);
    if (rs.Eof()) {
        session::Current().ServerDate = rt::Today().toString(QStringLiteral("MM/dd/yyyy"));
    } else {
        const QDateTime now = rs.Date(QStringLiteral("CurDate"));
        // ServerDate can take three forms: "07/04/2024 02:05:09 PM" from a valid date, the
        // column's own text when it does not read as a date, and the date alone without a row.
        // Code that parses it has to allow for the missing time.
        session::Current().ServerDate = now.isValid() ? now.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"))
                                            : rs.Text(QStringLiteral("CurDate"));
    }
    rs.Close();
}

void LoadCashOptions() {
    session::Session& S = session::Current();
    // These defaults last only when the table has no row. With a row, the fields read below are
    // overwritten even by a null column, so a null MaxReceiptEntries gives 0 and not 10.
    S.SaveReading = false;
    S.ReadingRevenue.clear();
    S.ReadingItem.clear();
    S.ReadingItemName.clear();
    S.ReadingPercent = 0;
    S.ShiftReports = false;
    S.AcctgReports = false;
    S.MaxReceiptEntries = 10;
    S.CashReceiptStyle = QStringLiteral("A");
    S.PaymentReceiptStyle = QStringLiteral("A");
    S.RowLimit = 10;
    S.IncludePF = true;
    S.Discount = true;
    S.ViewReceipt = false;
    S.HeadCashierID.clear();
    S.NextTransNum = 0;

    db::Recordset rs;
    rs.Open(QStringLiteral("select * from billing..tbCashOptions"), S.Db);
    if (!rs.Eof()) {
        auto text = [&](const char* column) { return rs.Text(QLatin1String(column)); };
        auto flag = [&](const char* column) { return rs.Bool(QLatin1String(column)); };
        auto number = [&](const char* column) { return rs.Number(QLatin1String(column)); };
        S.HeadCashierID = text("HeadCashierID");
        // Only a capital "Y" turns this on; "y" or "1" leaves it off.
        S.SaveReading = text("SaveReading") == QLatin1String("Y");
        S.ReadingRevenue = text("ReadingRevenue");
        S.ReadingItem = text("ReadingItem");
        // Stored as a whole percentage and kept as a fraction: 12 becomes 0.12.
        S.ReadingPercent = number("ReadingPercent") * 0.01;
        S.ShiftReports = flag("ShiftReports");
        S.AcctgReports = flag("AcctgReports");
        S.MaxReceiptEntries = static_cast<short>(number("MaxReceiptEntries"));
        S.CashReceiptStyle = text("CashReceiptStyle");
        S.PaymentReceiptStyle = text("PaymentReceiptStyle");
        S.ItemizedReceiptStyle = text("ItemizedReceiptStyle");
        S.PackageReceiptStyle = text("PackageReceiptStyle");
        S.RowLimit = static_cast<short>(number("RowLimit"));
        S.IncludePF = flag("IncludePF");
        S.Discount = flag("Discount");
        S.ViewReceipt = flag("ViewReceipt");
        if (S.CodeLookup && !S.ReadingItem.isEmpty()) {
            // SearchMode and OtherSectionID have to be set before SearchListing() runs. The name
            // is taken from OtherRevenueRecord only when the search succeeds, and is empty
            // otherwise. Afterwards SearchMode is left on, whatever it was before, and
            // OtherSectionID stays at ReadingRevenue.
            S.CodeLookup->SearchMode = false;
            S.CodeLookup->OtherSectionID = S.ReadingRevenue;
            S.ReadingItemName = S.CodeLookup->SearchListing(suite::CodeSearch::ListOtherRevenues, S.ReadingItem)
                                  ? S.CodeLookup->OtherRevenueRecord.OtherRevenue
                                  : QString();
            S.CodeLookup->SearchMode = true;
        }
        S.NextTransNum = number("TransNum");
    }
    rs.Close();
    // Runs with or without a row: a stored 41 gives 42, no row gives 1. The new number lives in
    // the session only; nothing is written back here.
    S.NextTransNum = S.NextTransNum + 1;
}
