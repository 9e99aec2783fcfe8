/*
 * Copies a receipt's payor, tender and lines into a print job through its setters; the printing
 * itself is left to the caller. Payor and tender come from the entry, the lines from the saved
 * receipt. The text helpers only return strings and do not touch the job.
 */
#include "entry/common/screen/ReceiptPrintHeader.h"

#include "entry/common/save/ReceiptSave.h"
#include "entry/common/screen/SavedLineShares.h"
#include "receipts/commands/CommandValues.h"
#include "platform/suite/clsCurrentUser.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "session/Session.h"

#include <QDateTime>

namespace entry::shared {

void SetPayorHeader(clsReceiptPrinting& job, const ReceiptSaveInput& in, const ReceiptSaveRequest& request) {
    // Only the first two characters count, and in capitals: a code text starting with "CO" prints
    // an empty room even when the entry holds one.
    job.SetRoomID(in.paymentCodeText.startsWith(QLatin1String("CO")) ? QString() : in.room);
    job.SetHospnum(in.idNum);
    job.SetAddress(request.address);
    job.SetCompany(request.company);
    job.SetDcrDate(request.dischargeDate);
    job.SetPayor(in.payor);
}

void SetTenderHeader(clsReceiptPrinting& job, const ReceiptSaveInput& in, const PrintedTender& tender) {
    const auto mark = [](bool used) { return used ? QStringLiteral("*") : QString(); };
    job.SetPayMode(QStringLiteral("CASH"));
    job.SetCashMode(mark(tender.cashMode));
    job.SetCheckMode(mark(tender.checkMode));
    job.SetCreditCardMode(mark(tender.cardMode));
    job.SetCheckDate(QString());
    // The receipt shows the day it is collected under.
    job.SetTransDate(CommandValues::DateText(QDateTime(in.collectionDate, QTime(0, 0))));
    // Bank, check number, card and approval all switch on `carried`: a field empty there prints
    // empty and does not fall back to the entry's.
    job.SetBank(tender.carried ? tender.carried->bank : in.draweeBank);
    job.SetTotalAmount(tender.total);
    job.SetCashAmount(tender.cash);
    job.SetCheckAmount(tender.check);
    job.SetCardAmount(tender.card);
    job.SetCashTendered(tender.tendered);
    job.SetChangeAmount(tender.change);
    job.SetCheckNo(tender.carried ? tender.carried->checkNumber : in.checkNumber);
    job.SetCard(tender.carried ? tender.carried->card : in.card);
    job.SetApprovalNumber(tender.carried ? tender.carried->approval : in.approval);
}

void AddPrintLines(clsReceiptPrinting& job, const SavedReceipt& receipt, const SavedLineShares& shares) {
    job.SetShareSource(&shares);
    // A payment row counted from 0 is handed over counted from 1, so row 0 goes in as 1; a
    // negative row goes in as kRowOfLine.
    for (const PrintDetail& d : receipt.printLines)
        job.AddDetail(d.itemCode, d.reference, d.description, d.amount, d.receiptNumber, d.quantity, d.discount,
                      d.groupKey, d.manualDiscount, d.cashPrice, d.discountRate,
                      d.paymentRow < 0 ? clsReceiptPrinting::kRowOfLine : d.paymentRow + 1);
}

QString PaymentOfText(const QString& particulars, const QString& paymentCodeText, const QString& payor) {
    // An empty code text matches no letter and gives the particulars alone; code "D" with
    // particulars "Deposit" and payor "A" gives "Deposit of A".
    const QString first = paymentCodeText.left(1);
    QString paymentOf = particulars;
    if (first == QLatin1String("P") || first == QLatin1String("D") || first == QLatin1String("O") ||
        first == QLatin1String("I"))
        paymentOf += QStringLiteral(" of ") + payor;
    return paymentOf;
}

QString PrintedCashierName() {
    session::Session& s = session::Current();
    return s.CurrentUser ? s.CurrentUser->EmployeeName() : QString();
}

}  // namespace entry::shared
