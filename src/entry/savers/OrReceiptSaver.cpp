#include "entry/savers/OrReceiptSaver.h"

#include "common/SharedHelpers.h"
#include "entry/common/discounts/BillLoyalty.h"
#include "entry/common/screen/ReceiptPrintHeader.h"
#include "entry/common/screen/SavedLineShares.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/tender/Tender.h"
#include "entry/dialogs/frmDebitCardInfo.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/LoyaltyQuestionBoxes.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ReceiptSaveSteps.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "session/Session.h"


namespace state = entry::shared;

void OrReceiptSaver::PrintReceipt(const entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                                  const entry::SavedReceipt& receipt) {
    session::Session& s = session::Current();
    const session::Site& site = in.site;
    const QString& code = in.paymentCodeText;
    // The print rows carry the shares of the lines they were printed from.
    const state::SavedLineShares shares(in.paymentCodeText, in.lines);
    clsReceiptPrinting job;
    job.Connect(state::SharedConnection());
    job.SetUserID(in.user);
    // The details given for this receipt print on it, and on no other.
    job.SetTIN(in.receiptTIN);
    job.SetBusiness(in.receiptBusiness);
    job.SetPWDID(in.receiptPWDID);
    state::AddPrintLines(job, receipt, shares);
    if (site.PrintsReceiptItemID()) {
        job.SetItemID(receipt.lastLine.ItemID);
        job.SetReceiptNum(receipt.number);
    }
    job.SaveBuffer();
    state::SetPayorHeader(job, in, request);
    if (!site.PrintsReceiptItemID()) job.SetReceiptNum(receipt.number);
    // A receipt that applied temporary receipts marks the modes its money is in, theirs too.
    const rt::Currency none;
    const bool carried = receipt.carried.has_value();
    entry::shared::SetTenderHeader(
        job, in,
        {receipt.netTotal, receipt.cashAmount, receipt.checkAmount, receipt.cardAmount, receipt.cashTendered,
         receipt.change, carried ? receipt.cashAmount != none : !in.cashAmount.blank,
         carried ? receipt.checkAmount != none : !in.checkAmount.blank,
         carried ? receipt.cardAmount != none : !in.cardAmount.blank, receipt.carried});
    // A receipt cut from a company payment carries the item of its last line.
    if (receipt.cut)
        job.SetItemID(receipt.lastLine.Code == QLatin1String("DL") ? entry::RedemptionCard(receipt.lastLine, in)
                                                                    : receipt.lastLine.ItemID);
    const QString user = in.user;
    if (site.Is("YUT"))
        job.SetCashier(GetEmployeeInitials(user));
    else
        job.SetCashier(state::PrintedCashierName());
    job.SetUserID(user);
    job.SetPaymentOf(state::PaymentOfText(receipt.particulars, code, in.payor).left(255));
    // The receipts cut from a company payment print at once, without preview.
    job.SetDirectPrint(receipt.cut ? true : s.DirectPrint);
    job.SetPrinterName(s.PrinterModel);
    job.SetCheckerID(GetEmployeeInitials(receipt.lastLine.Checker.trimmed()));
    QString assessUser;
    for (const entry::ItemLine& i : in.items)
        if (i.SlipReference == receipt.lastLine.Reference) {
            assessUser = i.AssessUserID;
            break;
        }
    job.SetAssessUserID(GetEmployeeInitials(assessUser.trimmed()));
    job.SetAssessNum(request.slipNumber);
    job.SetParticulars(receipt.description);
    job.SetDiscountCode(receipt.lastLine.DiscCode);
    job.SetRevenueID(receipt.lastLine.SourceID);
    if (site.Is("YUT") || receipt.cut)
        job.SetPaymentType(receipt.lastLine.Code);
    else
        job.SetPaymentType(request.paymentTypeLabel);
    job.PrintReceipt();
}

OrReceiptSaver::OrReceiptSaver() : ReceiptSaverBase(QStringLiteral("OR"), QStringLiteral("Receipt")) {}

bool OrReceiptSaver::AskBeforeSave(entry::ReceiptSaveRequest& request, entry::ReceiptSaveInput& in) {
    lastPrintFailed_ = false;

    // What refuses the entry is told before the cashier is asked anything.
    const entry::SaveRefusal refusal = entry::RefusalBeforeSave(in);
    if (!refusal.message.isEmpty()) {
        ui::MsgBox(refusal.message, ui::vbCritical, refusal.title);
        return false;
    }

    // The receipt details of every receipt.
    frmReceiptsInfo& info = frmReceiptsInfo::Instance();
    info.Hospnum = in.patientHospnum;
    info.DiscountType =
        entry::ReceiptDetailsDiscountType(in.assessmentDiscountType, request.receiptDiscountType, request.discountClassText);
    if (!info.Show()) return false;
    request.address = info.Address;
    in.receiptTIN = info.TIN;
    in.receiptBusiness = info.Business;
    in.receiptPWDID = info.PWDID;
    request.debitDepositMade = false;
    in.debitDepositMade = false;

    // The patient's debit card, for a deposit onto it or a payment from it. Its movement is
    // written by the save, inside the receipt's transaction; a payment from it pays the whole
    // receipt, which then takes no cash.
    const QString two = in.paymentCodeText.left(2);
    if (in.site.IsAllowDebitCard && (two == QLatin1String("DE") || two == QLatin1String("IN") ||
                                     two == QLatin1String("OP") || two == QLatin1String("CA"))) {
        bool hasCard = false;
        try {
            hasCard = HasDebitCard(in.patientHospnum);
        } catch (const db::DbError& e) {
            ui::DbErrorBox(e);
            return false;
        }
        if (hasCard) {
            frmDebitCardInfo& card = frmDebitCardInfo::Instance();
            // The card moves by the receipt's own amount, not by what the payor hands over, less
            // what the temporary receipts applied to it already paid.
            const rt::Currency owed = in.totalAmount.value - in.appliedAmount.value;
            card.Amount = owed;
            card.RefNum = in.receiptNumber;
            card.RevenueID = two == QLatin1String("DE") ? QStringLiteral("DE") : QStringLiteral("PY");
            if (!card.Show()) return false;
            request.debitDepositMade = card.DebitDeposit;
            in.debitDepositMade = card.DebitDeposit;
            if (card.DebitDeposit)
                in.debitMovement = entry::ReceiptSaveInput::DebitMovement{card.RevenueID, card.CardNumber(), card.Amount};
            if (entry::PaidByDebitCard(in) && request.showDebitCardPayment)
                request.showDebitCardPayment(owed);
        }
    }

    // The loyalty programme: the senior citizen's ID of a senior line, and the card that earns
    // the receipt's points. Asked before the transaction; written inside it.
    return !in.site.isLoyaltyCard || state::AskSaveLoyaltyQuestions(in, request.loyaltyCardNumber);
}

entry::ReceiptSaveResult OrReceiptSaver::Write(const entry::ReceiptSaveInput& in, db::Connection& save) {
    entry::ReceiptSaveServices services = entry::screen::NextNumberSaveServices();
    services.hasDischargeNotice = [](const QString& id) { return HasDischargeNotice(id); };
    return entry::SaveOfficialReceipt(in, save, state::SharedConnection(), services);
}

QString OrReceiptSaver::NotSavedText(const entry::ReceiptSaveInput& in) const {
    return QStringLiteral("Receipt %1 was not saved. Nothing of it was written; the entry stays on the screen.")
        .arg(in.receiptNumber);
}

void OrReceiptSaver::GoOnAfterSave(entry::ReceiptSaveRequest& request, const entry::ReceiptSaveInput& in,
                                   const entry::ReceiptSaveResult& r) {
    lastPrintFailed_ = false;
    state::WriteSeries(r.counters);
    request.hospnumCashMode = r.hospnumCashMode;
    request.change = entry::SavedChange(r);
    for (const entry::SavedReceipt& receipt : r.receipts) {
        lastSaved_ = receipt.number;
        request.saved << receipt.number;
        if (!entry::screen::PrintSavedReceipt(NotPrintedText(receipt.number), [&] { PrintReceipt(request, in, receipt); }))
            lastPrintFailed_ = true;
    }
    request.printFailed = lastPrintFailed_;
}

QString OrReceiptSaver::NotPrintedText(const QString& number) {
    return entry::NotPrintedMessage(number);
}
