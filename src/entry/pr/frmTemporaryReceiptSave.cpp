// The temporary-receipt window's Save button, number box and printing: the checks of the
// temporary receipt's profile, the save described by its receipt kind on the window's own
// connection, the print after the commit and the reset for the next receipt.

#include "entry/pr/frmTemporaryReceipt.h"

#include "entry/common/ReceiptKindSave.h"
#include "entry/common/screen/ReceiptPrintHeader.h"
#include "entry/common/SaveChecks.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryState.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "session/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace state = entry::shared;

namespace {

const QString kNotSaved = QStringLiteral("Saving of data is not successful. Please save the data again.");

}  // namespace

// ---------------------------------------------------------------------------------------
// The number box.

void frmTemporaryReceipt::txtRefNum_GotFocus() {
    if (txtRefNum->text().trimmed().isEmpty())
        txtRefNum->setText(entry::SeriesNumberText(state::ReadNextPRNumber(), entry::TemporarySeries(state::ReadSeries())));
}

bool frmTemporaryReceipt::txtRefNum_Validate() {
    const entry::SeriesDescription series = entry::TemporarySeries(state::ReadSeries());
    const entry::SeriesNumberReading reading = entry::ReadSeriesNumber(txtRefNum->text(), series);
    if (!reading.numeric) {
        ui::MsgBox(reading.text + QStringLiteral(" is not a PR number: type \"PR\", its digits and the series letter."),
                   ui::vbInformation);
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
    session::Session& s = session::Current();
    entry::ReceiptSaveInput in;
    in.site = state::CurrentSite();
    in.receiptNumber = txtRefNum->text().trimmed();
    in.paymentCodeText = cboPaymentCode->currentText();
    in.idNum = txtIDNum->text();
    in.accountNum = txtAccountNum->text();
    in.payor = txtPatientName->text();
    in.transCode = txtTransCode->text();
    in.particularsBox = txtParticulars->text();
    in.totalAmount = txtTotalAmount->text();
    in.cashAmount = txtCashAmount->text();
    in.checkAmount = txtCheckAmount->text();
    in.cardAmount = txtCardAmount->text();
    in.cashTendered = txtCashTendered->text();
    in.checkNumber = txtCheckNum->text();
    in.draweeBank = txtDraweeBank->text();
    in.approval = txtApproval->text();
    in.card = cboCard->currentText();
    in.checkDate = dtpCheckDate->date();
    in.cardDate = dtpCardDate->date();
    for (const entry::PaymentLine& l : paymentLines_->lines())
        if (!l.IsBlank()) in.lines.push_back(l);
    for (const entry::ItemLine& i : itemLines_->lines())
        if (!i.IsBlank()) in.items.push_back(i);
    in.room = CurrentRoomID;
    in.patientHospnum = CurrentHospnum;
    in.counters = state::ReadSeries();
    in.terminal.ORFrom = s.ORFrom;
    in.terminal.ORTo = s.ORTo;
    in.terminal.NextPRNumber = state::ReadNextPRNumber();
    in.terminal.NextDiagnosticNumber = s.NextDiagnosticNumber;
    in.terminal.NextManualORNumber = s.NextManualORNumber;
    in.terminal.ManualORSuffix = s.ManualORSuffix;
    in.terminal.PrincipalOR = s.PrincipalOR;
    in.terminal.BatchNo = s.BatchNo;
    in.terminal.ShiftNum = s.ShiftNum;
    in.terminal.CashierName = s.CashierName;
    in.terminal.ReceiptType = s.ReceiptType;
    in.user = state::EmployeeCode();
    in.collectionDate = s.CollectionDate;
    in.stockCardTime = rt::ToDate(s.ServerDate);
    return in;
}

void frmTemporaryReceipt::cmdSave_Click() {
    entry::SaveCheckInput ci = SaveCheckInputOfScreen();
    ci.paymentLines = paymentLines_->lines();
    ci.itemLines = itemLines_->lines();

    db::Connection db = state::SharedConnection();
    entry::SaveCheckServices sv;
    sv.RetrieveReceipt = [&db](const QString& n) { return state::RetrieveUsedReceipt(db, n); };
    sv.MsgBox = [](const QString& p, int style, const QString& title) { return ui::MsgBox(p, style, title); };

    entry::SaveCheckResult r;
    try {
        r = entry::RunSaveChecks(ci, state::CurrentSite(), sv, entry::TemporaryReceiptChecks());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    ApplySaveCheckResult(r);
    if (!r.passed) return;
    if (r.takeNextNumber) txtRefNum->setText(NextFreeReceiptNumber());

    if (SaveReceipt() == Saved) ResetForNextReceipt();
}

int frmTemporaryReceipt::SaveReceipt() {
    LastPrintFailed = false;
    const entry::ReceiptSaveInput in = GatherSaveInput();
    ui::WaitCursor wait;
    const entry::ReceiptSaveResult r =
        entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, SaveConnection);
    wait.release();

    if (r.status == entry::ReceiptSaveResult::Refused) {
        ui::MsgBox(r.refusal, ui::vbCritical, r.refusalTitle);
        return Refused;
    }
    if (r.status == entry::ReceiptSaveResult::Failed) {
        // Nothing of it was written and the counter is as it was: the entry stays to be saved again.
        ui::DbErrorBox(db::DbError(r.error), kNotSaved, QStringLiteral("Save"));
        return Refused;
    }

    // The counter is kept once the receipt is on file.
    state::WriteNextPRNumber(r.terminal.NextPRNumber);
    const entry::SavedReceipt& receipt = r.receipts.front();
    LastSavedNumber = receipt.number;
    try {
        PrintTemporaryReceipt(in, receipt);
    } catch (const db::DbError& e) {
        LastPrintFailed = true;
        ui::DbErrorBox(e, NotPrintedText(receipt.number), QStringLiteral("Save"));
    } catch (const report::ReportError& e) {
        LastPrintFailed = true;
        ui::MsgBox(NotPrintedText(receipt.number) + QStringLiteral("\n\n") + e.Message(), ui::vbCritical,
                   QStringLiteral("Save"));
    }
    // Saved, printed or not: the window resets, so the same receipt cannot be saved twice.
    return Saved;
}

QString frmTemporaryReceipt::NotPrintedText(const QString& number) { return entry::NotPrintedMessage(number); }

void frmTemporaryReceipt::PrintTemporaryReceipt(const entry::ReceiptSaveInput& in, const entry::SavedReceipt& receipt) {
    session::Session& s = session::Current();
    clsReceiptPrinting job;
    job.Connect(state::SharedConnection());
    job.SetUserID(in.user);
    for (const entry::PrintDetail& d : receipt.printLines)
        job.AddDetail(d.itemCode, d.reference, d.description, d.amount, d.receiptNumber, d.quantity, d.discount,
                      d.groupKey, d.manualDiscount, d.cashPrice, d.discountRate,
                      d.paymentRow < 0 ? clsReceiptPrinting::kRowOfLine : d.paymentRow + 1);
    job.SaveBuffer();

    entry::TemporaryPrintInput p;
    p.paymentCodeText = in.paymentCodeText;
    p.accountName = txtAccountName->text();
    p.payor = in.payor;
    p.idNum = in.idNum;
    p.roomID = CurrentRoomID;
    p.cashAmount = in.cashAmount;
    p.checkAmount = in.checkAmount;
    p.cardAmount = in.cardAmount;
    p.siteCode = in.site.SiteCode;
    const entry::TemporaryPrintValues v = entry::ComputeTemporaryPrintValues(p, receipt);

    job.SetRoomID(v.roomID);
    job.SetHospnum(CurrentHospnum);
    job.SetAddress(CurrentAddress);
    job.SetCompany(p.accountName);
    job.SetDcrDate(CurrentDcrDate);
    job.SetReceiptNum(receipt.number);
    job.SetPayor(v.payor);
    state::SetTenderHeader(job, in,
                           {receipt.netTotal, v.cashAmount, v.checkAmount, v.cardAmount, receipt.cashTendered,
                            receipt.change, !in.cashAmount.isEmpty(), !in.checkAmount.isEmpty(),
                            !in.cardAmount.isEmpty()});
    job.SetCashier(s.CurrentUser ? s.CurrentUser->EmployeeName() : QString());
    job.SetUserID(in.user);
    job.SetPaymentOf(v.paymentOf.left(255));
    job.SetORType(v.orType);
    // A temporary receipt is always shown before it is printed.
    job.SetDirectPrint(false);
    job.SetPrinterName(s.PrinterModel);
    job.PrintReceipt();
}
