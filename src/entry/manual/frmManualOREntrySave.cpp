// The manual window's Save: the checks of the manual profile, the entry gathered for its saver
// (ManualReceiptSaver), and the window cleared for the next receipt.

#include "entry/manual/frmManualOREntry.h"

#include "entry/common/save/SaveChecks.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ReceiptSaveSteps.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace state = entry::shared;

// ---------------------------------------------------------------------------------------
// Save.

entry::ReceiptSaveRequest frmManualOREntry::SaveRequest() const {
    entry::ReceiptSaveRequest request;
    entry::ReceiptSaveInput& in = request.input;
    in = entry::screen::SaveInputOfScreen(*this, state::CurrentSite(), true);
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
    request.saveConnection = SaveConnection;
    request.address = PatientAddress;
    request.company = txtAccountName->text();
    request.dischargeDate = PatientDischargeDate;
    request.loyaltyCardNumber = LoyaltyCardNo;
    return request;
}

void frmManualOREntry::SettleKeptSave() { saver_.SettleOnOpen(SaveConnection); }

void frmManualOREntry::cmdSave_Click() {
    // A save whose commit's answer was lost is looked up before anything is checked or saved.
    if (entry::screen::PressEndsAtEarlierSave(saver_, SaveRequest(), [this](const auto& saved) { GoOnAfterSave(saved); },
                                              [this] { txtRefNum->setText(NextFreeReceiptNumber()); }))
        return;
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

    entry::ReceiptSaveRequest request = SaveRequest();
    const entry::SaveEnd end = saver_.SaveReceipt(request);
    TakeSaveOutcome(request);
    if (end == entry::SaveEnd::Saved) StartNewReceipt();
}

void frmManualOREntry::TakeSaveOutcome(const entry::ReceiptSaveRequest& request) {
    LastSaved = request.saved;
    // The card the loyalty question gave stays with the entry; a saved receipt took it.
    LoyaltyCardNo = request.loyaltyCardNumber;
}

void frmManualOREntry::GoOnAfterSave(const entry::ReceiptSaveRequest& saved) {
    TakeSaveOutcome(saved);
    StartNewReceipt();
}
