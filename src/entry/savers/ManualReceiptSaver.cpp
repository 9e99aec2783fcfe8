// The manual-receipt window's save: the loyalty programme's questions, the manual save in one
// transaction on the window's own connection, the counter kept and every receipt it wrote
// printed.

#include "entry/savers/ManualReceiptSaver.h"

#include "entry/common/save/ReceiptKindSave.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/LoyaltyQuestionBoxes.h"
#include "entry/common/screen/ReceiptPrintHeader.h"
#include "entry/common/screen/ReceiptSaveSteps.h"
#include "entry/common/screen/SavedLineShares.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "session/Session.h"

namespace state = entry::shared;

ManualReceiptSaver::ManualReceiptSaver()
    : ReceiptSaverBase(QStringLiteral("Manual"), QStringLiteral("Manual receipt")) {}

bool ManualReceiptSaver::AskBeforeSave(entry::ReceiptSaveRequest& request, entry::ReceiptSaveInput& in) {
    // The loyalty programme's questions come before the transaction: the senior citizen's ID
    // of a senior line (left empty, nothing is saved) and the card the receipt's points go
    // to. The rows are written by the save, inside its transaction.
    return !in.site.isLoyaltyCard || state::AskSaveLoyaltyQuestions(in, request.loyaltyCardNumber);
}

entry::ReceiptSaveResult ManualReceiptSaver::Write(const entry::ReceiptSaveInput& in, db::Connection& save) {
    return entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, save, entry::screen::NextNumberSaveServices());
}

QString ManualReceiptSaver::NotSavedText(const entry::ReceiptSaveInput& in) const {
    return QStringLiteral("Manual receipt %1 was not saved. Nothing of it was written; the entry stays on the screen.")
        .arg(in.receiptNumber);
}

void ManualReceiptSaver::GoOnAfterSave(entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                                       const entry::ReceiptSaveResult& r) {
    // The counter is the committed one; the card was this receipt's.
    state::WriteNextManualORNumber(r.terminal.NextManualORNumber);
    request.loyaltyCardNumber.clear();
    for (const entry::SavedReceipt& receipt : r.receipts) {
        request.saved << receipt.number;
        if (!entry::screen::PrintSavedReceipt(QStringLiteral("Manual receipt %1 was saved, but it was not printed. Print "
                                                             "it again from Receipt Reprinting; do not save it again.")
                                                  .arg(receipt.number),
                                              [&] { PrintReceipt(request, in, receipt); }))
            request.printFailed = true;
    }
}

void ManualReceiptSaver::PrintReceipt(const entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                                      const entry::SavedReceipt& receipt) {
    session::Session& s = session::Current();
    const QString& code = in.paymentCodeText;
    // The print rows carry the shares of the lines they were printed from.
    const state::SavedLineShares shares(in.paymentCodeText, in.lines);
    clsReceiptPrinting job;
    job.Connect(state::SharedConnection());
    job.SetUserID(in.user);
    state::AddPrintLines(job, receipt, shares);
    // The slip printed as the assessment: the last slip among this receipt's own lines.
    QString assessNum;
    for (const entry::PrintDetail& d : receipt.printLines) {
        if (d.paymentRow >= 0 && d.paymentRow < static_cast<int>(in.lines.size())) {
            const entry::PaymentLine& line = in.lines[static_cast<std::size_t>(d.paymentRow)];
            if (line.SlipMark == QLatin1String("*")) assessNum = line.Reference;
        }
    }
    // The header is set before the lines are written, so that they carry the payment modes.
    state::SetPayorHeader(job, in, request);
    job.SetReceiptNum(receipt.number);
    // Each receipt marks the modes of its own share of the tender; the change due is none when
    // the tendered box was left empty.
    state::SetTenderHeader(job, in,
                           {receipt.netTotal, receipt.cashAmount, receipt.checkAmount, receipt.cardAmount,
                            receipt.cashTendered, receipt.change, receipt.cashAmount != rt::Currency(),
                            receipt.checkAmount != rt::Currency(), receipt.cardAmount != rt::Currency(),
                            receipt.carried});
    job.SetCashier(state::PrintedCashierName());
    job.SetUserID(in.user);
    job.SetPaymentOf(state::PaymentOfText(receipt.particulars, code, in.payor).left(255));
    if (s.site.Is("AZU")) job.SetORType(QStringLiteral("MANUAL"));
    job.SetAssessNum(assessNum);
    job.SetParticulars(receipt.description);
    // The receipts cut from a company payment print at once, without preview.
    job.SetDirectPrint(receipt.cut ? true : s.DirectPrint);
    job.SetPrinterName(s.PrinterModel);
    // The job is the receipt's own: no TIN, business style or PWD ID of an earlier one.
    job.SaveBuffer();
    job.PrintReceipt();
}

