#pragma once

// The credit-card report's preparation commands, its document values and its export file.

#include "platform/db/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace reportwin {

enum class CardReportKind { Daily, Preview, Batch, Final };

// The preparation call of a kind: the daily run with 'from', 'to', flag, 'card' (the card
// code as typed); the batch run with 'batch'; the preview and final runs bare.
QString CardReportCommand(CardReportKind kind, const QDate& from, const QDate& to, int dateBasisFlag,
                          const QString& cardCode, const QString& batch);

// The seven main values of "ReportCreditCardTrans.rpt" and the four of its subreports.
std::vector<db::Variant> CardReportValues(const QDate& from, const QDate& to, int flag, const QString& hospitalName,
                                          const QString& hospitalAddress, const QString& cardName);
std::vector<db::Variant> CardSubreportValues(const QDate& from, const QDate& to, int flag, const QString& cardName);

// The export file: the documents folder, "ReportCreditCardTrans.", the moment as
// "yyyy.MM.dd.HH.mm.ss" and ".xlsx" (a workbook).
QString CardExportFile(const QString& documentsFolder, const QDateTime& now);
// The user's documents folder of this platform.
QString DocumentsFolder();

// The batch table's look-up statements: 1 one batch by number, 2 the number of batches,
// 0 the pick list of all batches, newest first.
QString BuildBatchQuery(int mode, const QString& code);

}  // namespace reportwin
