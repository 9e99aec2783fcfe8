#include "entry/common/screen/ReceiptPrintHeader.h"

#include "entry/common/ReceiptSave.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/printing/clsReceiptPrinting.h"

#include <QDateTime>

namespace entry::shared {

void SetTenderHeader(clsReceiptPrinting& job, const ReceiptSaveInput& in, const PrintedTender& tender) {
    const auto mark = [](bool used) { return used ? QStringLiteral("*") : QString(); };
    job.SetPayMode(QStringLiteral("CASH"));
    job.SetCashMode(mark(tender.cashMode));
    job.SetCheckMode(mark(tender.checkMode));
    job.SetCreditCardMode(mark(tender.cardMode));
    job.SetCheckDate(QString());
    // The receipt shows the day it is collected under.
    job.SetTransDate(CommandValues::DateText(QDateTime(in.collectionDate, QTime(0, 0))));
    job.SetBank(in.draweeBank);
    job.SetTotalAmount(tender.total);
    job.SetCashAmount(tender.cash);
    job.SetCheckAmount(tender.check);
    job.SetCardAmount(tender.card);
    job.SetCashTendered(tender.tendered);
    job.SetChangeAmount(tender.change);
    job.SetCheckNo(in.checkNumber);
    job.SetCard(in.card);
    job.SetApprovalNumber(in.approval);
}

}  // namespace entry::shared
