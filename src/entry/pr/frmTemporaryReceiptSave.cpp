// The temporary-receipt window's Save button, number box and printing: the checks of the
// temporary receipt's profile, the save described by its receipt kind on the window's own
// connection, the print after the commit and the reset for the next receipt.

#include "entry/pr/frmTemporaryReceipt.h"

#include "entry/common/save/ReceiptKindSave.h"
#include "entry/common/screen/ReceiptPrintHeader.h"
#include "entry/common/screen/SavedLineShares.h"
#include "entry/common/save/SaveChecks.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ReceiptSaveSteps.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/printing/TemporaryReceiptPaper.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "session/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace state = entry::shared;

namespace {

const QString kNotSaved = QStringLiteral("Saving of data is not successful. Please save the data again.");
const QString kKind = QStringLiteral("Temporary receipt");

}  // namespace

// ---------------------------------------------------------------------------------------
// The number box.

void frmTemporaryReceipt::txtRefNum_GotFocus() {
    if (txtRefNum->text().trimmed().isEmpty())
        txtRefNum->setText(entry::SeriesNumberText(state::ReadNextPRNumber(), entry::TemporarySeries(state::ReadSeries())));
}

bool frmTemporaryReceipt::txtRefNum_Validate() {
    const entry::SeriesDescription series = entry::TemporarySeries(state::ReadSeries());
    const entry::SeriesNumberReading reading =
        entry::ReadSeriesNumber(txtRefNum->text(), series, QStringLiteral("PR Number"));
    if (!reading.numeric) {
        ui::MsgBox(reading.message, ui::vbInformation);
        return false;
    }
    state::WriteNextPRNumber(reading.number);
    txtRefNum->setText(reading.text);
    db::Connection db = state::SharedConnection();
    try {
        if (const std::optional<entry::UsedReceipt> used = state::RetrieveUsedReceipt(db, reading.text)) {
            ui::MsgBox(used->refNum + QStringLiteral(" was already used."), ui::vbInformation);
            return false;
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Save.

entry::ReceiptSaveInput frmTemporaryReceipt::GatherSaveInput() const {
    entry::ReceiptSaveInput in = entry::screen::SaveInputOfScreen(*this, state::CurrentSite(), true);
    in.particularsBox = txtParticulars->text();
    in.lines = entry::screen::FilledLines(*paymentLines_);
    in.items = entry::screen::FilledItems(*itemLines_);
    in.room = CurrentRoomID;
    in.patientHospnum = CurrentHospnum;
    return in;
}

void frmTemporaryReceipt::cmdSave_Click() {
    // A save whose commit's answer was lost is looked up before anything is checked or saved.
    entry::ReceiptSaveResult settled;
    switch (entry::screen::SettleEarlierSave(unsettled_, SaveConnection, kKind, settled)) {
    case entry::SaveEnd::Nothing: break;
    case entry::SaveEnd::NumberTaken:
    case entry::SaveEnd::Stays: return;
    case entry::SaveEnd::Saved:
        LastPrintFailed = false;
        GoOnAfterSave(unsettled_.Input(), settled);
        ResetForNextReceipt();
        return;
    case entry::SaveEnd::SavedElsewhere:
        txtRefNum->setText(NextFreeReceiptNumber());
        return;
    }
    // The series at its end, the number box empty: refused with the message (once).
    if (seriesEnd_.RefusesSave(txtRefNum, [this] { return NextFreeReceiptNumber(); })) return;
    entry::SaveCheckInput ci = SaveCheckInputOfScreen();
    ci.paymentLines = paymentLines_->lines();
    ci.itemLines = itemLines_->lines();

    const std::optional<entry::SaveCheckResult> r =
        entry::screen::RunScreenSaveChecks(*this, ci, state::CurrentSite(), entry::TemporaryReceiptChecks());
    if (!r || !r->passed) return;
    if (r->takeNextNumber && !seriesEnd_.TakeNextNumber(txtRefNum, [this] { return NextFreeReceiptNumber(); })) return;

    if (SaveReceipt() == entry::SaveEnd::Saved) ResetForNextReceipt();
}

void frmTemporaryReceipt::SettleKeptSave() { entry::screen::SettleKeptSaveOnOpen(unsettled_, SaveConnection, kKind); }

entry::SaveEnd frmTemporaryReceipt::SaveReceipt() {
    LastPrintFailed = false;
    const entry::ReceiptSaveInput in = GatherSaveInput();
    ui::WaitCursor wait;
    // Its pending record is written before its commit and removed once the commit returned.
    const entry::ReceiptSaveResult r = [&] {
        const entry::pending::PendingScope keep = entry::screen::ArmPendingSave(unsettled_, SaveConnection, in);
        return entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, SaveConnection);
    }();
    wait.release();

    // Nothing of a receipt not saved was written and the counter is as it was: the entry stays
    // to be saved again. A save whose commit failed is read back at once.
    entry::ReceiptSaveResult settled;
    const bool onFile = entry::screen::TellSaveOrReadBack(r, kNotSaved, unsettled_, SaveConnection, kKind, in, settled);
    if (!onFile) return entry::SaveEnd::Stays;
    GoOnAfterSave(in, settled);
    // Saved, printed or not: the window resets, so the same receipt cannot be saved twice.
    return entry::SaveEnd::Saved;
}

void frmTemporaryReceipt::GoOnAfterSave(const entry::ReceiptSaveInput& in, const entry::ReceiptSaveResult& r) {
    // The counter is kept once the receipt is on file.
    state::WriteNextPRNumber(r.terminal.NextPRNumber);
    const entry::SavedReceipt& receipt = r.receipts.front();
    LastSavedNumber = receipt.number;
    LastPrintFailed =
        !entry::screen::PrintSavedReceipt(NotPrintedText(receipt.number), [&] { PrintTemporaryReceipt(in, receipt); });
}

QString frmTemporaryReceipt::NotPrintedText(const QString& number) { return entry::NotPrintedMessage(number); }

void frmTemporaryReceipt::PrintTemporaryReceipt(const entry::ReceiptSaveInput& in, const entry::SavedReceipt& receipt) {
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
    // The account's name is the payor only when the PR is charged to a company's account: a
    // patient's own account (INDIVIDUAL, or the hospital number, as picked from the patient's
    // company accounts) leaves the company of the admission off the paper.
    p.accountName = entry::IsPersonalAccount(txtAccountNum->text(), CurrentHospnum) ? QString() : txtAccountName->text();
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
