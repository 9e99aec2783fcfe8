/*
 * Chooses the document, caption and values of a refund form or summary, and prints a range of
 * vouchers without a dialog. The value lists are positional, so their order has to stay the one
 * the document expects. Direct printing runs from the voucher query to one opened report for each
 * number found, and nothing is kept between calls.
 */
#include "doctors/RefundForms.h"

#include "doctors/DoctorRefund.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/report/DocumentPath.h"
#include "reports/viewers/ReportHelpers.h"

namespace doctors {

QString RefundFormFile(const QString& caseLetter) {
    return caseLetter == QLatin1String("H") ? QStringLiteral("DoctorsRefundHouseCase2.rpt")
                                            : QStringLiteral("DoctorsRefundPrivateCase2.rpt");
}

QString RefundFormCaption(const QString& caseLetter) {
    return QStringLiteral("Doctors Refund Report") +
           (caseLetter == QLatin1String("H") ? QStringLiteral("House Case") : QStringLiteral("Private Case"));
}

std::vector<db::Variant> RefundFormValues(const QString& first, const QString& last, const QString& doctor,
                                          const QString& caseLetter) {
    return {db::Variant(first), db::Variant(last), db::Variant(doctor), db::Variant(caseLetter)};
}

std::vector<db::Variant> RefundSummaryValues(const QString& start, const QString& end, const QString& caseLetter,
                                             const QString& kind) {
    return {db::Variant(start), db::Variant(end), db::Variant(QString()), db::Variant(caseLetter), db::Variant(kind)};
}

QStringList VouchersOfForm(const db::Connection& connection, const QString& first, const QString& last,
                           const QString& doctor, const QString& caseLetter) {
    // The bounds are compared as quoted text, which agrees with number order as long as both are
    // RF with eight zero-padded digits.
    QString sql = QStringLiteral("select VoucherNum, CaseType from billing..tbBillRefundVoucher where RecallDate is null "
                                 "and VoucherNum >= ") +
                  db::Quote(first) + QStringLiteral(" and VoucherNum <= ") + db::Quote(last);
    if (!doctor.isEmpty()) sql += QStringLiteral(" and DoctorID = ") + db::Quote(doctor);
    sql += QStringLiteral(" order by VoucherNum");
    QStringList numbers;
    db::Recordset rs;
    rs.Open(sql, connection);
    // The case is tested here and not in the query because the stored CaseType only becomes
    // comparable with caseLetter after passing through CaseTypeOf and CaseLetter.
    for (; !rs.Eof(); rs.MoveNext())
        if (CaseLetter(CaseTypeOf(rs.Text(QStringLiteral("CaseType")))) == caseLetter)
            numbers << rs.Text(QStringLiteral("VoucherNum"));
    rs.Close();
    return numbers;
}

QString ExistingDocument(const QString& reportFolder, const QString& file) {
    const QString path = reportFolder + QLatin1Char('/') + file;
    return report::DocumentPath::Exists(path) ? report::DocumentPath::Resolve(path) : QString();
}

QStringList PrintRefundFormDirect(const QString& documentPath, const db::Connection& connection, const QString& first,
                                  const QString& last, const QString& doctor, const QString& caseLetter, short copies) {
    const QStringList numbers = VouchersOfForm(connection, first, last, doctor, caseLetter);
    // For RF00000125 to RF00000127 with RF00000126 recalled, the loop opens two documents, 125 and
    // 127. An exception midway returns no list, although earlier vouchers have already gone to
    // print.
    for (const QString& number : numbers) {
        // Passing the number as both first and last narrows the report to one voucher. It must be
        // opened first, since PrintCurrentReportCopies is given no document.
        OpenReport(QStringLiteral("Billing"), documentPath, RefundFormValues(number, number, doctor, caseLetter));
        PrintCurrentReportCopies(copies);
    }
    return numbers;
}

}  // namespace doctors
