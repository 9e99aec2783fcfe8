/*
 * Composes the SQL texts, report values and export file name of the credit-card report from plain
 * arguments. Nothing here runs a statement or writes a file. Dates leave as MM/dd/yyyy text
 * through MDY, and texts placed in SQL go through db::Quote.
 */
#include "reports/windows/CardReport.h"

#include "platform/db/SqlText.h"
#include "reports/viewers/ExportDocument.h"

#include <QDir>

namespace reportwin {

namespace {
QString MDY(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }
}  // namespace

QString CardReportCommand(CardReportKind kind, const QDate& from, const QDate& to, int flag, const QString& cardCode,
                          const QString& batch) {
    // Without a default label, the compiler can warn when a new kind has no case; a value outside
    // the enum falls through to the empty string below.
    switch (kind) {
    case CardReportKind::Daily:
        return QStringLiteral("BILLING..spCash_ReportCreditCard_Daily ") + db::Quote(MDY(from)) + QStringLiteral(", ") +
               db::Quote(MDY(to)) + QStringLiteral(", ") + QString::number(flag) + QStringLiteral(", ") +
               db::Quote(cardCode);
    case CardReportKind::Preview: return QStringLiteral("BILLING..spCash_ReportCreditCard_Preview");
    case CardReportKind::Batch: return QStringLiteral("BILLING..spCash_ReportCreditCard_Batch ") + db::Quote(batch);
    case CardReportKind::Final: return QStringLiteral("BILLING..spCash_ReportCreditCard_Final");
    }
    return {};
}

std::vector<db::Variant> CardReportValues(const QDate& from, const QDate& to, int flag, const QString& hospitalName,
                                          const QString& hospitalAddress, const QString& cardName) {
    // The report takes these by position, so the order must stay: the end date comes fifth, after
    // a fourth value that is always empty. The hospital name is sent in capitals.
    return {db::Variant(MDY(from)), db::Variant(hospitalName.toUpper()), db::Variant(hospitalAddress),
            db::Variant(QString()), db::Variant(MDY(to)), db::Variant(qint64(flag)), db::Variant(cardName.trimmed())};
}

std::vector<db::Variant> CardSubreportValues(const QDate& from, const QDate& to, int flag, const QString& cardName) {
    // Uses the same date text, flag and trimmed card name as CardReportValues; give both the same
    // arguments so that the subreports cover what the main report states.
    return {db::Variant(MDY(from)), db::Variant(MDY(to)), db::Variant(qint64(flag)), db::Variant(cardName.trimmed())};
}

// HH is the 24-hour clock: 16 March 2026, 14:05:09 gives
// "ReportCreditCardTrans.2026.03.16.14.05.09.xlsx". Two calls within one second give the same
// name.
QString CardExportFile(const QString& documentsFolder, const QDateTime& now) {
    return QDir(documentsFolder).filePath(QStringLiteral("ReportCreditCardTrans.") +
                                          now.toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss")) + QStringLiteral(".xlsx"));
}

QString DocumentsFolder() { return ExportsFolder(); }

QString BuildBatchQuery(int mode, const QString& code) {
    // The code is used in mode 1 only, and every mode other than 1 and 2 gives the pick list.
    switch (mode) {
    case 1: return QStringLiteral("select * from BILLING..tbCashCardBatch where Batch = ") + db::Quote(code);
    case 2: return QStringLiteral("select Count(*) [RecCount] from BILLING..tbCashCardBatch");
    default:
        return QStringLiteral("select ReportDate [Description], Batch [Code] from BILLING..tbCashCardBatch order by "
                              "ReportDate desc");
    }
}

}  // namespace reportwin
