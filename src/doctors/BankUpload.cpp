/*
 * Checks typed DV numbers, picks the document and values of the bank report, builds the SQL text
 * and replaces or adds a batch's rows in the upload table. The parse functions pad the three parts
 * to fixed widths, so that DvBatch::Number() gives ten digits and the batch statements can compare
 * it as plain text with the Batch column. The upload procedure gets the same three parts
 * separately. UploadDoctorsReport ties the statements together in one transaction, which it
 * commits once the procedure has reported a count other than zero.
 */
#include "doctors/BankUpload.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"

namespace doctors {

namespace {

// True for one or more ASCII digits 0 to 9. Signs, inner blanks and digits of other scripts fail,
// so the toInt calls behind it see plain numbers, and an empty box is refused.
bool AllDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

std::optional<DvBatch> Refuse(QString* why, const QString& text) {
    if (why) *why = text;
    return std::nullopt;
}

QString DateText(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

}  // namespace

std::optional<DvBatch> ParseDvBatch(const QString& yearText, const QString& monthText, const QString& batchText,
                                    QString* why) {
    const QString year = yearText.trimmed();
    const QString month = monthText.trimmed();
    const QString batch = batchText.trimmed();
    // The || chain stops before toInt meets a text that is no number. "0999" has four digits but
    // fails the lower bound.
    if (year.size() != 4 || !AllDigits(year) || year.toInt() < 1900)
        return Refuse(why, QStringLiteral("The DV number's year must be four digits."));
    if (month.size() > 2 || !AllDigits(month) || month.toInt() < 1 || month.toInt() > 12)
        return Refuse(why, QStringLiteral("The DV number's month must be a month from 1 to 12."));
    if (batch.size() > 4 || !AllDigits(batch) || batch.toInt() < 1)
        return Refuse(why, QStringLiteral("The DV number's batch must be a number from 1 to 9999."));
    // Padding makes "1" and "0001" the same batch: 2026, 3 and 1 become "2026", "03" and "0001",
    // joined "2026030001".
    return DvBatch{year, month.rightJustified(2, u'0'), batch.rightJustified(4, u'0')};
}

std::optional<DvBatch> ParseDvBatchNumber(const QString& text, QString* why) {
    const QString number = text.trimmed();
    if (number.size() != 10 || !AllDigits(number))
        return Refuse(why, QStringLiteral("A batch number is ten digits: the year, the month and a four-digit batch "
                                          "(2026120001)."));
    // "2026120001" splits into "2026", "12" and "0001". The parts still go through the range
    // checks, so "2026130001" is refused for its month.
    return ParseDvBatch(number.left(4), number.mid(4, 2), number.mid(6), why);
}

BankReportRequest BuildBankReportRequest(const QString& strReport, bool includeVat, const BankReportChoice& c,
                                         const QString& hospitalName, const QString& hospitalAddress,
                                         const QString& employeeName) {
    BankReportRequest r;
    const bool summary = strReport == QLatin1String("2");
    // Without VAT strReport has no effect: "1" and "2" give the same document.
    r.file = !includeVat ? QStringLiteral("PerDoctorsReport_WO.rpt")
             : summary   ? QStringLiteral("PerDoctorsReport_UB_Summary.rpt")
                         : QStringLiteral("PerDoctorsReport_UB.rpt");
    r.values = {db::Variant(DateText(c.from)), db::Variant(DateText(c.to)), db::Variant(c.collector),
                db::Variant(hospitalName),     db::Variant(hospitalAddress), db::Variant(employeeName),
                db::Variant(c.taxOption),      db::Variant(c.dv.year),       db::Variant(c.dv.month),
                db::Variant(c.dv.batch)};
    // The summary with VAT is the one document without the two subreports.
    if (includeVat && summary) return r;
    // The same order as above up to the employee, but then two empty texts and the tax option
    // last; the DV number is not among these values.
    r.withoutBankAccount = {db::Variant(DateText(c.from)), db::Variant(DateText(c.to)), db::Variant(c.collector),
                            db::Variant(hospitalName),     db::Variant(hospitalAddress), db::Variant(employeeName),
                            db::Variant(QString()),        db::Variant(QString()),       db::Variant(c.taxOption)};
    r.withBankAccount = r.withoutBankAccount;
    return r;
}

QString BankExportPath(const QString& documentPath, const QDate& today) {
    // Cuts the last four characters unchecked, so the path must end in ".rpt":
    // "PerDoctorsReport_UB.rpt" on 5 March 2026 gives "PerDoctorsReport_UB03052026.txt".
    return documentPath.left(documentPath.size() - 4) + today.toString(QStringLiteral("MMddyyyy")) +
           QStringLiteral(".txt");
}

QString CollectorCheckStatement(const QString& collectorID) {
    return QStringLiteral("BILLING..spCash_CollectorValidate '") + db::Escape(collectorID) + QStringLiteral("'");
}

QString ExistingBatchStatement(const QString& batchNumber) {
    return QStringLiteral("select * from tbDoctorsReportUB where Batch = '") + db::Escape(batchNumber) +
           QStringLiteral("'");
}

QString DeleteBatchStatement(const QString& batchNumber) {
    return QStringLiteral("Delete tbDoctorsReportUB where Batch = '") + db::Escape(batchNumber) + QStringLiteral("'");
}

QString UploadStatement(const BankReportChoice& c) {
    return QStringLiteral("Billing..spCash_UpLoadDoctorsReport_UB '") + DateText(c.from) + QStringLiteral("', '") +
           DateText(c.to) + QStringLiteral("' , '") + db::Escape(c.collector) + QStringLiteral("','") +
           db::Escape(c.taxOption) + QStringLiteral("', '") + db::Escape(c.dv.year) + QStringLiteral("', '") +
           db::Escape(c.dv.month) + QStringLiteral("', '") + db::Escape(c.dv.batch) + QStringLiteral("'");
}

long BatchRowCount(const db::Connection& connection, const QString& batchNumber) {
    db::Recordset rs;
    rs.Open(ExistingBatchStatement(batchNumber), connection);
    const long count = rs.RecordCount();
    rs.Close();
    return count;
}

long UploadDoctorsReport(db::Connection& connection, const BankReportChoice& choice, bool overwrite) {
    const QString batch = choice.dv.Number();
    db::Transaction upload(connection);
    // The delete comes before the upload, or it would remove the new rows too, and inside the
    // transaction, so that the rollback below brings the old rows back.
    if (overwrite) {
        connection.Execute(DeleteBatchStatement(batch));
    } else if (BatchRowCount(connection, batch) > 0) {
        throw db::DbError(50000, QStringLiteral("Billing"),
                          QStringLiteral("Batch %1 was uploaded meanwhile; nothing was uploaded.").arg(batch));
    }
    db::Recordset rs = connection.Execute(UploadStatement(choice));
    // A closed or empty result counts as zero rows uploaded, the same as a reported 0.
    const long uploaded = rs.IsOpen() && !rs.Eof() ? long(rs.Integer(QStringLiteral("Uploaded"))) : 0;
    if (rs.IsOpen()) rs.Close();
    if (uploaded == 0) {
        upload.Rollback();
        return 0;
    }
    upload.Commit();
    return uploaded;
}

}  // namespace doctors
