// The temporary-receipt window's save: the temporary receipt's kind saved on the window's own
// connection, the PR counter kept once it is on file, and the paper printed from the receipt
// on file.

#include "entry/savers/PrReceiptSaver.h"

#include "entry/common/save/ReceiptKindSave.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ReceiptPrintHeader.h"
#include "entry/common/screen/ReceiptSaveSteps.h"
#include "entry/common/screen/SavedLineShares.h"
#include "receipts/printing/TemporaryReceiptPaper.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "session/Session.h"

namespace state = entry::shared;

PrReceiptSaver::PrReceiptSaver() : ReceiptSaverBase(QStringLiteral("PR"), QStringLiteral("Temporary receipt")) {}

entry::ReceiptSaveResult PrReceiptSaver::Write(const entry::ReceiptSaveInput& in, db::Connection& save) {
    return entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
}

QString PrReceiptSaver::NotSavedText(const entry::ReceiptSaveInput& /*in*/) const {
    return QStringLiteral("Saving of data is not successful. Please save the data again.");
}

void PrReceiptSaver::GoOnAfterSave(entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                                   const entry::ReceiptSaveResult& r) {
    // The counter is kept once the receipt is on file.
    state::WriteNextPRNumber(r.terminal.NextPRNumber);
    const entry::SavedReceipt& receipt = r.receipts.front();
    request.saved << receipt.number;
    request.printFailed = !entry::screen::PrintSavedReceipt(
        NotPrintedText(receipt.number), [&] { PrintTemporaryReceipt(request, in, receipt); });
}

QString PrReceiptSaver::NotPrintedText(const QString& number) { return entry::NotPrintedMessage(number); }

void PrReceiptSaver::PrintTemporaryReceipt(const entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                                           const entry::SavedReceipt& receipt) {
    session::Session& s = session::Current();
    // The print rows carry the shares of the lines they were printed from.
    const state::SavedLineShares shares(in.paymentCodeText, in.lines);
    clsReceiptPrinting job;
    job.Connect(state::SharedConnection());
    job.SetUserID(in.user);
    state::AddPrintLines(job, receipt, shares);
    job.SaveBuffer();

    entry::TemporaryPrintInput p;
    p.paymentCodeText = in.paymentCodeText;
    p.accountName = request.company;
    p.payor = in.payor;
    p.idNum = in.idNum;
    p.cashAmount = in.cashAmount.value;
    p.checkAmount = in.checkAmount.value;
    p.cardAmount = in.cardAmount.value;
    p.siteCode = in.site.SiteCode;
    const entry::TemporaryPrintValues v = entry::ComputeTemporaryPrintValues(p, receipt);

    // The patient's account and what the receipt pays, as the receipt on file says them: the
    // reprint says the same.
    const TemporaryReceiptPaper paper = ReadTemporaryReceiptPaper(state::SharedConnection(), receipt.number);
    job.SetRoomID(paper.RoomID);
    job.SetHospnum(paper.Hospnum);
    job.SetAddress(paper.Address);
    job.SetCompany(p.accountName);
    job.SetDcrDate(paper.DcrDate);
    job.SetReceiptNum(receipt.number);
    job.SetPayor(v.payor);
    state::SetTenderHeader(job, in,
                           {receipt.netTotal, v.cashAmount, v.checkAmount, v.cardAmount, receipt.cashTendered,
                            receipt.change, !in.cashAmount.blank, !in.checkAmount.blank,
                            !in.cardAmount.blank, std::nullopt});
    job.SetTransDate(paper.TransDate);
    job.SetCashier(state::PrintedCashierName());
    job.SetUserID(in.user);
    job.SetPaymentOf(paper.PaymentOf);
    job.SetORType(v.orType);
    // A temporary receipt is always shown before it is printed.
    job.SetDirectPrint(false);
    job.SetPrinterName(s.PrinterModel);
    job.PrintReceipt();
}
