#include "entry/or/OrReceiptSaver.h"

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
#include "platform/ui/WaitCursor.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "session/Session.h"


namespace state = entry::shared;

void OrReceiptSaver::PrintReceipt(const OrSaveRequest& request, const entry::ReceiptSaveInput& in,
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
    job.SetRoomID(code.startsWith(QLatin1String("CO")) ? QString() : in.room);
    job.SetHospnum(in.idNum);
    job.SetAddress(request.address);
    job.SetCompany(request.company);
    job.SetDcrDate(request.dischargeDate);
    if (!site.PrintsReceiptItemID()) job.SetReceiptNum(receipt.number);
    job.SetPayor(in.payor);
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

entry::SaveEnd OrReceiptSaver::SaveReceipt(OrSaveRequest& request) {
    lastPrintFailed_ = false;
    entry::ReceiptSaveInput in = request.input;

    // What refuses the entry is told before the cashier is asked anything.
    const entry::SaveRefusal refusal = entry::RefusalBeforeSave(in);
    if (!refusal.message.isEmpty()) {
        ui::MsgBox(refusal.message, ui::vbCritical, refusal.title);
        return entry::SaveEnd::Stays;
    }

    // The receipt details of every receipt.
    frmReceiptsInfo& info = frmReceiptsInfo::Instance();
    info.Hospnum = in.patientHospnum;
    info.DiscountType =
        entry::ReceiptDetailsDiscountType(in.assessmentDiscountType, request.receiptDiscountType, request.discountClassText);
    if (!info.Show()) return entry::SaveEnd::Stays;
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
            return entry::SaveEnd::Stays;
        }
        if (hasCard) {
            frmDebitCardInfo& card = frmDebitCardInfo::Instance();
            // The card moves by the receipt's own amount, not by what the payor hands over.
            card.Amount = in.totalAmount.value;
            card.RefNum = in.receiptNumber;
            card.RevenueID = two == QLatin1String("DE") ? QStringLiteral("DE") : QStringLiteral("PY");
            if (!card.Show()) return entry::SaveEnd::Stays;
            request.debitDepositMade = card.DebitDeposit;
            in.debitDepositMade = card.DebitDeposit;
            if (card.DebitDeposit)
                in.debitMovement = entry::ReceiptSaveInput::DebitMovement{card.RevenueID, card.CardNumber(), card.Amount};
            if (entry::PaidByDebitCard(in) && request.showDebitCardPayment)
                request.showDebitCardPayment(in.totalAmount.value);
        }
    }

    // The loyalty programme: the senior citizen's ID of a senior line, and the card that earns
    // the receipt's points. Asked before the transaction; written inside it.
    if (in.site.isLoyaltyCard && !state::AskSaveLoyaltyQuestions(in, request.loyaltyCardNumber)) return entry::SaveEnd::Stays;

    entry::ReceiptSaveServices services = entry::screen::NextNumberSaveServices();
    services.hasDischargeNotice = [](const QString& id) { return HasDischargeNotice(id); };

    ui::WaitCursor wait;
    // Its pending record is written before its commit and removed once the commit returned.
    const entry::ReceiptSaveResult r = [&] {
        const entry::pending::PendingScope keep = entry::screen::ArmPendingSave(unsettled_, request.saveConnection, in);
        return entry::SaveOfficialReceipt(in, request.saveConnection, state::SharedConnection(), services);
    }();
    wait.release();

    // A save whose commit failed is read back at once: told saved, not saved or not known.
    entry::ReceiptSaveResult settled;
    const bool onFile = entry::screen::TellSaveOrReadBack(
        r,
        QStringLiteral("Receipt %1 was not saved. Nothing of it was written; the entry stays on the screen.")
            .arg(in.receiptNumber),
        unsettled_, request.saveConnection, QStringLiteral("Receipt"), in, settled);
    if (unsettled_.Pending()) unsettledRequest_ = request;
    if (!onFile)
        return r.status == entry::ReceiptSaveResult::Failed && !unsettled_.Pending() && ui::IsNumberTaken(r.error)
                   ? entry::SaveEnd::NumberTaken
                   : entry::SaveEnd::Stays;
    GoOnAfterSave(request, in, settled);
    return entry::SaveEnd::Saved;
}

entry::SaveEnd OrReceiptSaver::SettleEarlierSave(OrSaveRequest& request) {
    lastPrintFailed_ = false;
    entry::ReceiptSaveResult settled;
    // Read on the window's connection: a window closed since the save took its own along.
    const entry::SaveEnd earlier =
        entry::screen::SettleEarlierSave(unsettled_, request.saveConnection, QStringLiteral("Receipt"), settled);
    if (earlier != entry::SaveEnd::Saved) return earlier;
    unsettledRequest_.saveConnection = request.saveConnection;
    request = unsettledRequest_;
    GoOnAfterSave(request, unsettled_.Input(), settled);
    return entry::SaveEnd::Saved;
}

bool OrReceiptSaver::SettleOnOpen(db::Connection& save) {
    OrSaveRequest request;
    request.saveConnection = save;
    const entry::SaveEnd earlier = SettleEarlierSave(request);
    return earlier == entry::SaveEnd::Saved || earlier == entry::SaveEnd::SavedElsewhere;
}

void OrReceiptSaver::GoOnAfterSave(OrSaveRequest& request, const entry::ReceiptSaveInput& in,
                                   const entry::ReceiptSaveResult& r) {
    state::WriteSeries(r.counters);
    request.hospnumCashMode = r.hospnumCashMode;
    request.change = entry::SavedChange(r);
    for (const entry::SavedReceipt& receipt : r.receipts) {
        lastSaved_ = receipt.number;
        if (!entry::screen::PrintSavedReceipt(NotPrintedText(receipt.number), [&] { PrintReceipt(request, in, receipt); }))
            lastPrintFailed_ = true;
    }
}

QString OrReceiptSaver::NotPrintedText(const QString& number) {
    return entry::NotPrintedMessage(number);
}
