// The manual window's Save: the checks of the manual profile, the manual save in one
// transaction on the window's connection, the printing of every receipt it wrote, and the
// window cleared for the next receipt.

#include "entry/manual/frmManualOREntry.h"

#include "common/clsRevenue.h"
#include "common/modRevenue.h"
#include "entry/common/Discounts.h"
#include "entry/common/screen/ReceiptPrintHeader.h"
#include "entry/common/EntryAmounts.h"
#include "entry/common/PayorLookups.h"
#include "entry/common/ReceiptKindSave.h"
#include "entry/common/SaveChecks.h"
#include "entry/common/Tender.h"
#include "entry/common/TypedLines.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/LoyaltyQuestionBoxes.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/report/ReportError.h"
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
    session::Session& s = session::Current();
    entry::ReceiptSaveInput in;
    in.site = state::CurrentSite();
    in.receiptNumber = txtRefNum->text().trimmed();
    in.paymentCodeText = cboPaymentCode->currentText();
    in.idNum = txtIDNum->text();
    in.accountNum = txtAccountNum->text();
    in.payor = txtPatientName->text();
    in.transCode = txtTransCode->text();
    in.totalAmount = txtTotalAmount->text();
    in.cashAmount = txtCashAmount->text();
    in.checkAmount = txtCheckAmount->text();
    in.cardAmount = txtCardAmount->text();
    in.cashTendered = txtCashTendered->text();
    in.checkNumber = txtCheckNum->text();
    in.draweeBank = txtDraweeBank->text();
    in.approval = txtApproval->text();
    in.card = cboCard->currentText();
    in.bank = cboBank ? cboBank->currentText() : QString();
    in.checkDate = dtpCheckDate->date();
    in.cardDate = dtpCardDate->date();
    // Every row: a row of no amount is not posted but counts in a company payment's ten.
    in.lines = paymentLines_->lines();
    in.items = itemLines_->lines();
    for (int r = 0; r < grdTR->rowCount(); ++r) {
        const QTableWidgetItem* item = grdTR->item(r, 0);
        if (item && !item->text().trimmed().isEmpty()) in.temporaryReceipts << item->text().trimmed();
    }
    in.patientHospnum = PatientHospnum;
    in.room = PatientRoomID;
    // The loyalty programme: the card a redemption named, and the receipt's points base (the
    // lines' patient bases).
    in.loyaltyCardNumber = LoyaltyCardNo;
    if (in.site.isLoyaltyCard)
        for (const entry::PaymentLine& l : in.lines) in.loyaltyBase += l.HospitalShare;
    in.counters = state::ReadSeries();
    in.terminal.ORFrom = s.ORFrom;
    in.terminal.ORTo = s.ORTo;
    in.terminal.NextPRNumber = s.NextPRNumber;
    in.terminal.NextDiagnosticNumber = s.NextDiagnosticNumber;
    in.terminal.NextManualORNumber = state::ReadNextManualORNumber();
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

void frmManualOREntry::PrintReceipt(const entry::ReceiptSaveInput& in, const entry::SavedReceipt& receipt) {
    session::Session& s = session::Current();
    const QString& code = in.paymentCodeText;
    const QString first = code.left(1);
    clsReceiptPrinting job;
    job.Connect(state::SharedConnection());
    job.SetUserID(in.user);
    // The slip printed as the assessment: the last slip among this receipt's own lines.
    QString assessNum;
    for (const entry::PrintDetail& d : receipt.printLines) {
        job.AddDetail(d.itemCode, d.reference, d.description, d.amount, d.receiptNumber, d.quantity, d.discount,
                      d.groupKey, d.manualDiscount, d.cashPrice, d.discountRate,
                      d.paymentRow < 0 ? clsReceiptPrinting::kRowOfLine : d.paymentRow + 1);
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
                            receipt.checkAmount != rt::Currency(), receipt.cardAmount != rt::Currency()});
    job.SetCashier(s.CurrentUser ? s.CurrentUser->EmployeeName() : QString());
    job.SetUserID(in.user);
    QString paymentOf = receipt.particulars;
    if (first == QLatin1String("P") || first == QLatin1String("D") || first == QLatin1String("O") ||
        first == QLatin1String("I"))
        paymentOf += QStringLiteral(" of ") + in.payor;
    job.SetPaymentOf(paymentOf.left(255));
    if (s.site.Is("AZU")) job.SetORType(QStringLiteral("MANUAL"));
    job.SetAssessNum(assessNum);
    job.SetParticulars(receipt.description);
    // The receipts cut from a company payment print at once, without preview.
    job.SetDirectPrint(receipt.cut ? true : s.DirectPrint);
    job.SetPrinterName(s.PrinterModel);
    // A manual receipt carries no TIN, business style or PWD ID of an earlier receipt.
    s.ReceiptTIN.clear();
    s.ReceiptBusiness.clear();
    s.ReceiptPWDID.clear();
    job.SaveBuffer();
    job.PrintReceipt();
}

int frmManualOREntry::SaveReceipt() {
    LastSaved.clear();
    entry::ReceiptSaveInput in = GatherSaveInput();

    // The loyalty programme's questions come before the transaction: the senior citizen's ID
    // of a senior line (left empty, nothing is saved) and the card the receipt's points go
    // to. The rows are written by the save, inside its transaction.
    if (in.site.isLoyaltyCard && !state::AskSaveLoyaltyQuestions(in, LoyaltyCardNo)) return 1;
    entry::ReceiptSaveServices services;
    services.retrieveReceipt = [](db::Connection& save, const QString& number) {
        return state::RetrieveUsedReceipt(save, number);
    };
    services.report = [](const QString& message) { ui::MsgBox(message, ui::vbInformation); };

    ui::WaitCursor wait;
    const entry::ReceiptSaveResult r =
        entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, SaveConnection, services);
    wait.release();
    if (r.status == entry::ReceiptSaveResult::Refused) {
        ui::MsgBox(r.refusal, ui::vbCritical, r.refusalTitle);
        return 1;
    }
    if (r.status == entry::ReceiptSaveResult::Failed) {
        ui::DbErrorBox(db::DbError(r.error),
                       QStringLiteral("Manual receipt %1 was not saved. Nothing of it was written; the entry stays "
                                      "on the screen.")
                           .arg(in.receiptNumber),
                       QStringLiteral("Save"));
        return 1;
    }
    // The counter is the committed one; the card was this receipt's.
    state::WriteNextManualORNumber(r.terminal.NextManualORNumber);
    LoyaltyCardNo.clear();
    for (const entry::SavedReceipt& receipt : r.receipts) {
        LastSaved << receipt.number;
        const QString notPrinted = QStringLiteral("Manual receipt %1 was saved, but it was not printed. Print it "
                                                  "again from the reprint window; do not save it again.")
                                       .arg(receipt.number);
        try {
            PrintReceipt(in, receipt);
        } catch (const db::DbError& e) {
            ui::DbErrorBox(e, notPrinted, QStringLiteral("Save"));
        } catch (const report::ReportError& e) {
            ui::MsgBox(notPrinted + QStringLiteral("\n\n") + e.Message(), ui::vbCritical, QStringLiteral("Save"));
        }
    }
    return 0;
}

void frmManualOREntry::cmdSave_Click() {
    entry::SaveCheckInput in = SaveCheckInputOfScreen();
    for (const entry::PaymentLine& l : paymentLines_->lines())
        if (!l.IsBlank()) in.paymentLines.push_back(l);
    in.itemLines = itemLines_->lines();

    db::Connection db = state::SharedConnection();
    entry::SaveCheckServices sv;
    sv.RetrieveReceipt = [&db](const QString& n) { return state::RetrieveUsedReceipt(db, n); };
    sv.MsgBox = [](const QString& p, int style, const QString& title) { return ui::MsgBox(p, style, title); };

    entry::SaveCheckResult r;
    try {
        r = entry::RunSaveChecks(in, state::CurrentSite(), sv, entry::ManualReceiptChecks());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    ApplySaveCheckResult(r);
    if (!r.passed) {
        if (r.throughEnd) txtChange->clear();
        return;
    }
    if (r.takeNextNumber) txtRefNum->setText(NextFreeReceiptNumber());

    if (SaveReceipt() == 0) {
        IsResetting = true;
        ResetForm();
        txtRefNum->setText(NextFreeReceiptNumber());
        cboPaymentCode->setEnabled(true);
        IsResetting = false;
        ApplyCashTransSetup();
        cboPaymentCode->setFocus();
        txtGrossAmount->setEnabled(true);
        txtTotalHospbill->clear();
    }
    txtChange->clear();
}
