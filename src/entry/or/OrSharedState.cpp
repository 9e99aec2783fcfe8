/*
 * Copies values between the Module1 globals and the plain structs and values the receipt window
 * works with. Nothing is cached: each call sees the globals as they stand at that moment, and a
 * returned struct is a snapshot. Changing the series counters therefore takes a read, a change to
 * the copy and a write back.
 */
#include "entry/or/OrSharedState.h"

#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "shell/state/Module1.h"

namespace entry::orwindow {

EntrySite CurrentSite() {
    EntrySite s;
    s.SiteCode = Module1::SiteCode;
    s.isSepORVAT = Module1::isSepORVAT;
    s.isQuenbarOR = Module1::isQuenbarOR;
    s.isLoyaltyCard = Module1::isLoyaltyCard;
    s.isAllowedDefaultProcess = Module1::isAllowedDefaultProcess;
    s.IsAllowMDEntryValidate = Module1::IsAllowMDEntryValidate;
    s.IsAllowDebitCard = Module1::IsAllowDebitCard;
    s.IsAllowClinicSystemSetup = Module1::IsAllowClinicSystemSetup;
    s.isAllowPORefNum = Module1::isAllowPORefNum;
    s.isAllowLumpsumSeparate = Module1::isAllowLumpsumSeparate;
    return s;
}

SeriesCounters ReadSeries() {
    SeriesCounters c;
    c.NextORNumber = Module1::NextORNumber;
    c.ORSuffix = Module1::ORSuffix;
    c.NextVatORNumber = Module1::NextVatORNumber;
    c.VatORSuffix = Module1::VatORSuffix;
    c.NextQuenbarORNumber = Module1::NextQuenbarORNumber;
    c.QuenbarORSuffix = Module1::QuenbarORSuffix;
    return c;
}

// Stores the three numbers but not the suffixes, so a suffix changed in c is dropped. All three
// are overwritten together: start from ReadSeries, or advancing one series resets the other two.
void WriteSeries(const SeriesCounters& c) {
    Module1::NextORNumber = c.NextORNumber;
    Module1::NextVatORNumber = c.NextVatORNumber;
    Module1::NextQuenbarORNumber = c.NextQuenbarORNumber;
}

ShiftHeader ReadShiftHeader() {
    // Filled by position, so the order must match the fields of ShiftHeader.
    return {Module1::CashierName, Module1::PrincipalOR, Module1::CollectionDate, Module1::ShiftName,
            Module1::RemitDate};
}

QString BatchNo() { return Module1::BatchNo; }
void SetBatchNo(const QString& batch) { Module1::BatchNo = batch; }

bool DiscountOption() { return Module1::Discount; }

QDate ServerDate() {
    const QDateTime d = rt::ToDate(Module1::ServerDate);
    // Without a valid server date, this computer's own date stands in.
    return d.isValid() ? d.date() : QDate::currentDate();
}

db::Connection SharedConnection() { return Module1::Db; }

db::Connection UserConnection() {
    // With no current user set, the shared connection serves instead.
    if (Module1::CurrentUser) return Module1::CurrentUser->SQLConnection();
    return Module1::Db;
}

QString EmployeeCode() {
    return Module1::CurrentUser ? Module1::CurrentUser->EmployeeCode() : QString();
}

void SetCurrentPaymentCode(const QString& code) { Module1::CurrentPaymentCode = code; }
QString CurrentPaymentCode() { return Module1::CurrentPaymentCode; }

}  // namespace entry::orwindow
