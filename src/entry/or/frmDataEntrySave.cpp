// The OR window's side of the save: the Save button's press, the entry built from the window's
// boxes, lines and state as the plain request the save takes, and what the save gives back
// taken into the window.

#include "entry/or/frmDataEntry.h"

#include "common/frmChange.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/save/SaveChecks.h"
#include "entry/common/tender/Tender.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ReceiptSaveSteps.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

void frmDataEntry::cmdSave_Click() {
    // A save whose commit's answer was lost is looked up before anything is checked or saved:
    // the check of the number would otherwise offer the next one for a receipt on file.
    if (saver_) {
        OrSaveRequest request = SaveRequest();
        const entry::SaveEnd earlier = saver_->SettleEarlierSave(request);
        if (earlier != entry::SaveEnd::Nothing) {
            TakeSaveOutcome(request);
            if (earlier == entry::SaveEnd::SavedElsewhere) txtRefNum->setText(NextFreeReceiptNumber());
            if (earlier == entry::SaveEnd::Saved) {
                frmChange& change = frmChange::Instance();
                change.setCurChange(request.change);
                GoOnAfterSave(change);
                SlipNumber.clear();
            }
            return;
        }
    }
    // The series at its end, the number box empty: refused with the message (once).
    if (seriesEnd_.RefusesSave(txtRefNum, [this] { return NextFreeReceiptNumber(); })) return;
    // The tender boxes as leaving them would check them: F2 saves from any field, also from
    // one whose refused text is still in it.
    const entry::TenderRecheck tender = entry::RecheckTender(txtCheckAmount->text(), txtCardAmount->text(),
                                                             txtCashAmount->text(), txtCashTendered->text());
    if (tender.box != entry::TenderBox::None) {
        ui::MsgBox(tender.message, ui::vbExclamation);
        QLineEdit* box = tender.box == entry::TenderBox::Check  ? txtCheckAmount
                         : tender.box == entry::TenderBox::Card ? txtCardAmount
                                                                : txtCashTendered;
        if (box->isEnabled() && box->isVisible()) {
            // The cashier is taken to the box: the field left on the way is not checked.
            const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
            box->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    entry::SaveCheckInput in = SaveCheckInputOfScreen();
    in.paymentLines = paymentLines_->lines();
    in.itemLines = itemLines_->lines();

    const std::optional<entry::SaveCheckResult> checked = entry::screen::RunScreenSaveChecks(
        *this, in, site_, entry::OfficialReceiptChecks(), [](entry::SaveCheckServices& sv, db::Connection& db) {
            sv.IsReceiptUsedByBilling = [&db](const QString& n) { return state::IsReceiptUsedByBilling(db, n); };
            sv.HasOverDepositRefundLine = [&db](const QString& id) { return state::HasOverDepositRefundLine(db, id); };
            sv.FindReceipt = [&db](const QString& n) { return state::FindReceipt(db, n); };
            sv.FindReceiptByPORef = [&db](const QString& n) { return state::FindReceiptByPORef(db, n); };
            sv.InputBox = [](const QString& p) { return ui::InputBox(p); };
        });
    if (!checked) return;
    const entry::SaveCheckResult& r = *checked;
    if (r.overDepositPFReceipt) OverDepositPFReceipt = *r.overDepositPFReceipt;
    auto end = [this] { SlipNumber.clear(); };
    if (!r.passed) {
        if (r.throughEnd) end();
        // Its number used by a receipt on file (another copy of the program saved under it since
        // it was offered): told, and the series moves on to its next free number.
        if (r.failedCheck == 9) txtRefNum->setText(NextFreeReceiptNumber(txtRefNum->text().trimmed()));
        return;
    }

    frmChange& change = frmChange::Instance();
    if (site_.isSepORVAT) {
        change.Label1()->setText(QStringLiteral("Please set your printer to >>>"));
        change.lblChange()->setText(entry::PrinterPromptSeries(optQuenbar->isChecked(), optVat->isChecked(),
                                                               optNonVat->isChecked()));
        change.Show();
    }
    // The change of this receipt, also when the cashier skipped the tendered box.
    change.setCurChange(entry::ChangeDue(entry::ReadBox(txtCashAmount->text()), entry::ReadBox(txtCashTendered->text())));

    entry::SaveEnd result = entry::SaveEnd::Stays;
    if (saver_) {
        // The save takes the entry as plain values, and gives back what the window keeps.
        OrSaveRequest request = SaveRequest();
        result = saver_->SaveReceipt(request);
        TakeSaveOutcome(request);
        // The change the receipt holds as saved, not the boxes': a receipt its debit card paid
        // took no cash, whatever was typed as tendered.
        if (result == entry::SaveEnd::Saved) change.setCurChange(request.change);
        // Its number taken by another copy of the program meanwhile: the series moves on, so
        // that the save tried again takes the next free number.
        if (result == entry::SaveEnd::NumberTaken) txtRefNum->setText(NextFreeReceiptNumber());
    } else {
        ui::MsgBox(QStringLiteral("Receipts cannot be saved from this window yet."), ui::vbInformation);
    }
    if (result == entry::SaveEnd::Saved) GoOnAfterSave(change);
    DebitCardPaymentDone(result == entry::SaveEnd::Saved);
    end();
}

OrSaveRequest frmDataEntry::SaveRequest() {
    OrSaveRequest request;
    // The number as typed: the OR's number box normalises it when it is left.
    entry::ReceiptSaveInput& in = request.input;
    in = entry::screen::SaveInputOfScreen(*this, Site(), false);
    in.lines = entry::screen::FilledLines(PaymentLines());
    in.items = entry::screen::FilledItems(ItemLines());
    in.temporaryReceipts = entry::screen::AppliedTemporaryReceipts(*grdTR, false);
    in.hospnumCashMode = HospitalNumberCashMode;
    in.overDepositRefundOR = OverDepositPFReceipt;
    in.debitDepositMade = DebitDepositMade;
    in.depositTypeCode = DepositTypeCode;
    in.currentSlipNo = SlipNumber;
    in.assessmentDiscountName = Slips().loaded.AssessDiscountName;
    in.assessmentDiscountType = Slips().loaded.AssessDiscountType;
    in.loyaltyCardNumber = LoyaltyCardNumber;
    if (in.site.isLoyaltyCard)
        for (const entry::PaymentLine& l : in.lines) in.loyaltyBase += l.HospitalShare;
    in.patientHospnum = CurrentHospnum;
    in.room = CurrentRoomID;
    in.options = SeriesOptions();

    request.saveConnection = SaveConnection;
    request.receiptDiscountType = ReceiptDiscountType;
    request.discountClassText = cboClass->currentText();
    request.address = CurrentAddress;
    request.company = txtAccountName->text();
    request.dischargeDate = CurrentDcrDate;
    request.slipNumber = SlipNumber;
    request.paymentTypeLabel = optQuenbar->isChecked() ? QStringLiteral("QUENBAR")
                               : optVat->isChecked()   ? QStringLiteral("V")
                                                       : QStringLiteral("NV");
    request.loyaltyCardNumber = LoyaltyCardNumber;
    request.debitDepositMade = DebitDepositMade;
    request.hospnumCashMode = HospitalNumberCashMode;
    request.showDebitCardPayment = [this](rt::Currency amount) { ShowDebitCardPayment(amount); };
    return request;
}

void frmDataEntry::setReceiptSaver(IReceiptSaver* saver) {
    saver_ = saver;
    if (!saver_) return;
    if (saver_->SettleOnOpen(SaveConnection) || txtRefNum->text().trimmed().isEmpty())
        txtRefNum->setText(NextFreeReceiptNumber());
}

void frmDataEntry::TakeSaveOutcome(const OrSaveRequest& request) {
    CurrentAddress = request.address;
    LoyaltyCardNumber = request.loyaltyCardNumber;
    DebitDepositMade = request.debitDepositMade;
    HospitalNumberCashMode = request.hospnumCashMode;
}
