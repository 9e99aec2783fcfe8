#pragma once

// The doctors' refund forms and summaries: which document, with which values, and the direct
// printing of a range of vouchers (only the vouchers on file, each as a document of its own,
// in the number of copies asked).

#include "platform/db/Connection.h"
#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace doctors {

// "DoctorsRefundHouseCase2.rpt" for "H", "DoctorsRefundPrivateCase2.rpt" otherwise.
QString RefundFormFile(const QString& caseLetter);
// The viewer's caption: "Doctors Refund Report" with "House Case" or "Private Case" appended.
QString RefundFormCaption(const QString& caseLetter);
// The form's values: first and last voucher number, the doctor's code ("" all), the case.
std::vector<db::Variant> RefundFormValues(const QString& first, const QString& last, const QString& doctor,
                                          const QString& caseLetter);
// The summaries' values: start and end date, "", the case ("" all, "P" or "H"), the kind.
std::vector<db::Variant> RefundSummaryValues(const QString& start, const QString& end, const QString& caseLetter,
                                             const QString& kind);
// The vouchers of the range on file (not recalled), for the doctor ("" all) and the case
// letter, in number order.
QStringList VouchersOfForm(const db::Connection& connection, const QString& first, const QString& last,
                           const QString& doctor, const QString& caseLetter);
// The document's full path in the report folder, as found there; "" when it is not there.
QString ExistingDocument(const QString& reportFolder, const QString& file);

// Prints each voucher of the range on file as a document of its own, `copies` times, without a
// dialog; returns the vouchers printed. Raises report::ReportError, db::DbError.
QStringList PrintRefundFormDirect(const QString& documentPath, const db::Connection& connection, const QString& first,
                                  const QString& last, const QString& doctor, const QString& caseLetter, short copies);

}  // namespace doctors
