// The OR window's side of the save: the entry built from the window's boxes, lines and state
// as the plain request the save takes, and what the save gives back taken into the window.

#include "entry/or/frmDataEntry.h"

#include "entry/common/screen/ReceiptSaveSteps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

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
