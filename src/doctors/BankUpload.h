#pragma once

// The doctors' report for the bank: the disbursement-voucher batch number (DV number), the
// documents of the report and the values they are filled with, its text export, and the
// upload of a period's fee lines under a batch.

#include "platform/db/Connection.h"
#include "platform/db/Variant.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace doctors {

// A DV number: year (4 digits), month (2) and a sequence (4), "2026120001" joined.
struct DvBatch {
    QString year;
    QString month;
    QString batch;
    QString Number() const { return year + month + batch; }
};

// The three boxes as typed ("2026", "12", "1"): blanks trimmed, the month and the sequence
// filled with zeros. Empty when they do not make a DV number; *why then says what is wrong.
std::optional<DvBatch> ParseDvBatch(const QString& year, const QString& month, const QString& batch,
                                    QString* why = nullptr);
// A whole DV number as typed in one box ("2026120001"; blanks trimmed).
std::optional<DvBatch> ParseDvBatchNumber(const QString& text, QString* why = nullptr);

// What "&View Report" and "&Upload Report" derive from the window.
struct BankReportChoice {
    QDate from;
    QDate to;
    QString collector;  // "" all encoders
    QString taxOption;  // "W" with tax, "O" without
    DvBatch dv;         // may be empty for a view
};

// The document and values of "&View Report".
struct BankReportRequest {
    QString file;
    std::vector<db::Variant> values;               // ten
    std::vector<db::Variant> withoutBankAccount;   // nine each; empty: the document has none
    std::vector<db::Variant> withBankAccount;
};

// strReport "1" detailed, "2" summary; includeVat: "Include Vat in Report". The document
// without VAT has the two subreports in both runs and gets their values in both.
BankReportRequest BuildBankReportRequest(const QString& strReport, bool includeVat, const BankReportChoice& choice,
                                         const QString& hospitalName, const QString& hospitalAddress,
                                         const QString& employeeName);

// The text export's file: the document's path without ".rpt", the day as "MMddyyyy", ".txt".
QString BankExportPath(const QString& documentPath, const QDate& today);

// The statements, as sent.
QString CollectorCheckStatement(const QString& collectorID);
QString ExistingBatchStatement(const QString& batchNumber);
QString DeleteBatchStatement(const QString& batchNumber);
QString UploadStatement(const BankReportChoice& choice);

// The rows a batch holds in the upload table.
long BatchRowCount(const db::Connection& connection, const QString& batchNumber);

// Uploads the period under the batch in one transaction on the connection: with overwrite,
// the batch's old rows are deleted first; without it, a batch that holds rows is refused.
// Returns the count uploaded; when nothing was found for the period nothing is changed (the
// old rows of the batch stay) and 0 is returned. Raises DbError on a refusal or a failure,
// with nothing changed.
long UploadDoctorsReport(db::Connection& connection, const BankReportChoice& choice, bool overwrite);

}  // namespace doctors
