// The manual window's Save: the checks of the manual profile, the manual save in one
// transaction on the window's connection, the printing of every receipt it wrote, and the
// window cleared for the next receipt.

#include "entry/manual/frmManualOREntry.h"

#include "common/clsRevenue.h"
#include "common/modRevenue.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/common/screen/ReceiptPrintHeader.h"
#include "entry/common/screen/SavedLineShares.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/common/save/ReceiptKindSave.h"
#include "entry/common/save/SaveChecks.h"
#include "entry/common/tender/Tender.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/LoyaltyQuestionBoxes.h"
#include "entry/common/screen/ReceiptSaveSteps.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "session/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>

using entry::PaymentField;
namespace state = entry::shared;

// ---------------------------------------------------------------------------------------
// Save.

entry::ReceiptSaveInput frmManualOREntry::GatherSaveInput() const {
    entry::ReceiptSaveInput in = entry::screen::SaveInputOfScreen(*this, state::CurrentSite(), true);
    // Every row: a row of no amount is not posted but counts in a company payment's ten.
    in.lines = paymentLines_->lines();
    in.items = itemLines_->lines();
    in.temporaryReceipts = entry::screen::AppliedTemporaryReceipts(*grdTR, true);
    in.patientHospnum = PatientHospnum;
    in.room = PatientRoomID;
    // The loyalty programme: the card a redemption named, and the receipt's points base (the
    // lines' patient bases).
    in.loyaltyCardNumber = LoyaltyCardNo;
    if (in.site.isLoyaltyCard)
        for (const entry::PaymentLine& l : in.lines) in.loyaltyBase += l.HospitalShare;
    return in;
}

void frmManualOREntry::PrintReceipt(const entry::ReceiptSaveInput& in, const entry::SavedReceipt& receipt) {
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
    job.SetRoomID(code.startsWith(QLatin1String("CO")) ? QString() : PatientRoomID);
    job.SetHospnum(in.idNum);
    job.SetAddress(PatientAddress);
    job.SetCompany(txtAccountName->text());
    job.SetDcrDate(PatientDischargeDate);
    job.SetReceiptNum(receipt.number);
    job.SetPayor(in.payor);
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

void frmManualOREntry::SettleKeptSave() {
    entry::screen::SettleKeptSaveOnOpen(unsettled_, SaveConnection, QStringLiteral("Manual receipt"));
}

entry::SaveEnd frmManualOREntry::SaveReceipt() {
    LastSaved.clear();
    entry::ReceiptSaveInput in = GatherSaveInput();

    // The loyalty programme's questions come before the transaction: the senior citizen's ID
    // of a senior line (left empty, nothing is saved) and the card the receipt's points go
    // to. The rows are written by the save, inside its transaction.
    if (in.site.isLoyaltyCard && !state::AskSaveLoyaltyQuestions(in, LoyaltyCardNo)) return entry::SaveEnd::Stays;
    ui::WaitCursor wait;
    // Its pending record is written before its commit and removed once the commit returned.
    const entry::ReceiptSaveResult r = [&] {
        const entry::pending::PendingScope keep = entry::screen::ArmPendingSave(unsettled_, SaveConnection, in);
        return entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, SaveConnection,
                                        entry::screen::NextNumberSaveServices());
    }();
    wait.release();
    // A save whose commit failed is read back at once: told saved, not saved or not known.
    entry::ReceiptSaveResult settled;
    const bool onFile = entry::screen::TellSaveOrReadBack(
        r,
        QStringLiteral("Manual receipt %1 was not saved. Nothing of it was written; the entry stays on the screen.")
            .arg(in.receiptNumber),
        unsettled_, SaveConnection, QStringLiteral("Manual receipt"), in, settled);
    if (!onFile) return entry::SaveEnd::Stays;
    GoOnAfterSave(in, settled);
    return entry::SaveEnd::Saved;
}

void frmManualOREntry::GoOnAfterSave(const entry::ReceiptSaveInput& in, const entry::ReceiptSaveResult& r) {
    // The counter is the committed one; the card was this receipt's.
    state::WriteNextManualORNumber(r.terminal.NextManualORNumber);
    LoyaltyCardNo.clear();
    for (const entry::SavedReceipt& receipt : r.receipts) {
        LastSaved << receipt.number;
        entry::screen::PrintSavedReceipt(QStringLiteral("Manual receipt %1 was saved, but it was not printed. Print "
                                                        "it again from Receipt Reprinting; do not save it again.")
                                             .arg(receipt.number),
                                         [&] { PrintReceipt(in, receipt); });
    }
}

void frmManualOREntry::cmdSave_Click() {
    // A save whose commit's answer was lost is looked up before anything is checked or saved.
    entry::ReceiptSaveResult settled;
    switch (entry::screen::SettleEarlierSave(unsettled_, SaveConnection, QStringLiteral("Manual receipt"), settled)) {
    case entry::SaveEnd::Nothing: break;
    case entry::SaveEnd::NumberTaken:
    case entry::SaveEnd::Stays: return;
    case entry::SaveEnd::Saved:
        LastSaved.clear();
        GoOnAfterSave(unsettled_.Input(), settled);
        ResetForNextReceipt();
        return;
    case entry::SaveEnd::SavedElsewhere:
        txtRefNum->setText(NextFreeReceiptNumber());
        return;
    }
    // The series at its end, the number box empty: refused with the message (once).
    if (seriesEnd_.RefusesSave(txtRefNum, [this] { return NextFreeReceiptNumber(); })) return;
    entry::SaveCheckInput in = SaveCheckInputOfScreen();
    for (const entry::PaymentLine& l : paymentLines_->lines())
        if (!l.IsBlank()) in.paymentLines.push_back(l);
    in.itemLines = itemLines_->lines();

    const std::optional<entry::SaveCheckResult> r =
        entry::screen::RunScreenSaveChecks(*this, in, state::CurrentSite(), entry::ManualReceiptChecks());
    if (!r) return;
    if (!r->passed) return;
    if (r->takeNextNumber && !seriesEnd_.TakeNextNumber(txtRefNum, [this] { return NextFreeReceiptNumber(); })) return;

    if (SaveReceipt() == entry::SaveEnd::Saved) ResetForNextReceipt();
}
