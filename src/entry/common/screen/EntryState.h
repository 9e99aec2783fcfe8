#pragma once

// The one place where the receipt-entry windows read and write the program's shared state: the
// site and its flags, the cashier's series counters, the shift header, the shared connection
// and the few values other windows read. Everything else in the windows goes through these.

#include "session/Site.h"
#include "entry/common/save/ReceiptSeries.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

namespace entry::shared {

session::Site CurrentSite();

SeriesCounters ReadSeries();
void WriteSeries(const SeriesCounters& counters);

// The temporary-receipt counter of the shift.
session::ReceiptCounter ReadNextPRNumber();
void WriteNextPRNumber(session::ReceiptCounter next);

// The cashier's manual series: its counter and the terminal's suffix.
session::ReceiptCounter ReadNextManualORNumber();
void WriteNextManualORNumber(session::ReceiptCounter next);
QString ManualORSuffix();

struct ShiftHeader {
    QString CashierName;
    QString PrincipalOR;
    QDate CollectionDate;
    QString ShiftName;
    QDate RemitDate;
};
ShiftHeader ReadShiftHeader();

QString BatchNo();
void SetBatchNo(const QString& batch);

// The cash option `Discount`.
bool DiscountOption();
// The server's date read at start-up.
QDate ServerDate();

db::Connection SharedConnection();
// The user component's own connection (the patient check of the pharmacy-discount key).
db::Connection UserConnection();
QString EmployeeCode();

void SetCurrentPaymentCode(const QString& code);
QString CurrentPaymentCode();

}  // namespace entry::shared
