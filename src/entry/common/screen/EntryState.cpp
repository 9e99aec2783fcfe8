/*
 * Reads and writes single values of the current session object, fetched anew through S() on each
 * call, so nothing is cached here and a write shows in the next read. The counters come out as a
 * copy: changes to it take effect once WriteSeries is called.
 */
#include "entry/common/screen/EntryState.h"
#include "platform/runtime/Clock.h"

#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

namespace entry::shared {

namespace {
session::Session& S() { return session::Current(); }
}  // namespace

session::Site CurrentSite() { return S().site; }

SeriesCounters ReadSeries() {
    SeriesCounters c;
    c.NextORNumber = S().NextORNumber;
    c.ORSuffix = S().ORSuffix;
    c.NextVatORNumber = S().NextVatORNumber;
    c.VatORSuffix = S().VatORSuffix;
    c.NextQuenbarORNumber = S().NextQuenbarORNumber;
    c.QuenbarORSuffix = S().QuenbarORSuffix;
    return c;
}

// The counters alone go back; the suffixes ReadSeries also fills in are not written, so a suffix
// changed in `c` is dropped.
void WriteSeries(const SeriesCounters& c) {
    S().NextORNumber = c.NextORNumber;
    S().NextVatORNumber = c.NextVatORNumber;
    S().NextQuenbarORNumber = c.NextQuenbarORNumber;
}

session::ReceiptCounter ReadNextPRNumber() { return S().NextPRNumber; }
void WriteNextPRNumber(session::ReceiptCounter next) { S().NextPRNumber = next; }

session::ReceiptCounter ReadNextManualORNumber() { return S().NextManualORNumber; }
void WriteNextManualORNumber(session::ReceiptCounter next) { S().NextManualORNumber = next; }
QString ManualORSuffix() { return S().ManualORSuffix; }

ShiftHeader ReadShiftHeader() {
    // Filled by position: the order must match ShiftHeader's fields, as two swapped strings would
    // still compile.
    return {S().CashierName, S().PrincipalOR, S().CollectionDate, S().ShiftName, S().RemitDate};
}

QString BatchNo() { return S().BatchNo; }
void SetBatchNo(const QString& batch) { S().BatchNo = batch; }

bool DiscountOption() { return S().Discount; }

QDate ServerDate() {
    const QDateTime d = rt::ToDate(S().ServerDate);
    // An invalid session date falls back to rt::Today().
    return d.isValid() ? d.date() : rt::Today();
}

db::Connection SharedConnection() { return S().Db; }

db::Connection UserConnection() {
    // Without a current user the shared connection stands in.
    if (S().CurrentUser) return S().CurrentUser->SQLConnection();
    return S().Db;
}

QString EmployeeCode() { return S().CurrentUser ? S().CurrentUser->EmployeeCode() : QString(); }

void SetCurrentPaymentCode(const QString& code) { S().CurrentPaymentCode = code; }
QString CurrentPaymentCode() { return S().CurrentPaymentCode; }

}  // namespace entry::shared
