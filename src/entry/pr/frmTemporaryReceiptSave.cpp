// The temporary-receipt window's Save button and number box: the checks of the temporary
// receipt's profile, the entry gathered for its saver (PrReceiptSaver), and the reset for the
// next receipt.

#include "entry/pr/frmTemporaryReceipt.h"

#include "entry/common/save/SaveChecks.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ReceiptSaveSteps.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace state = entry::shared;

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

entry::ReceiptSaveRequest frmTemporaryReceipt::SaveRequest() const {
    entry::ReceiptSaveRequest request;
    entry::ReceiptSaveInput& in = request.input;
    in = entry::screen::SaveInputOfScreen(*this, state::CurrentSite(), true);
    in.particularsBox = txtParticulars->text();
    in.lines = entry::screen::FilledLines(*paymentLines_);
    in.items = entry::screen::FilledItems(*itemLines_);
    in.room = CurrentRoomID;
    in.patientHospnum = CurrentHospnum;
    request.saveConnection = SaveConnection;
    // The account's name is the payor only when the PR is charged to a company's account: a
    // patient's own account (INDIVIDUAL, or the hospital number, as picked from the patient's
    // company accounts) leaves the company of the admission off the paper.
    request.company =
        entry::IsPersonalAccount(txtAccountNum->text(), CurrentHospnum) ? QString() : txtAccountName->text();
    return request;
}

void frmTemporaryReceipt::cmdSave_Click() {
    // A save whose commit's answer was lost is looked up before anything is checked or saved.
    if (entry::screen::PressEndsAtEarlierSave(saver_, SaveRequest(), [this](const auto& saved) { GoOnAfterSave(saved); },
                                              [this] { txtRefNum->setText(NextFreeReceiptNumber()); }))
        return;
    // The series at its end, the number box empty: refused with the message (once).
    if (seriesEnd_.RefusesSave(txtRefNum, [this] { return NextFreeReceiptNumber(); })) return;
    entry::SaveCheckInput ci = SaveCheckInputOfScreen();
    ci.paymentLines = paymentLines_->lines();
    ci.itemLines = itemLines_->lines();

    const std::optional<entry::SaveCheckResult> r =
        entry::screen::RunScreenSaveChecks(*this, ci, state::CurrentSite(), entry::TemporaryReceiptChecks());
    if (!r || !r->passed) return;
    if (r->takeNextNumber && !seriesEnd_.TakeNextNumber(txtRefNum, [this] { return NextFreeReceiptNumber(); })) return;

    // Saved, printed or not: the window resets, so the same receipt cannot be saved twice.
    entry::ReceiptSaveRequest request = SaveRequest();
    LastPrintFailed = false;
    if (saver_.SaveReceipt(request) == entry::SaveEnd::Saved) GoOnAfterSave(request);
}

void frmTemporaryReceipt::GoOnAfterSave(const entry::ReceiptSaveRequest& saved) {
    if (!saved.saved.isEmpty()) LastSavedNumber = saved.saved.constLast();
    LastPrintFailed = saved.printFailed;
    StartNewReceipt();
}

void frmTemporaryReceipt::SettleKeptSave() { saver_.SettleOnOpen(SaveConnection); }
