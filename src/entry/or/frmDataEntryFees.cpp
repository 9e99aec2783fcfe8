// The OR window's professional-fee lines of the fee dialog and the temporary receipts applied.
// The rules live in entry/common/FeeLines; these handlers bind the fields to them.

#include "entry/or/frmDataEntry.h"

#include "common/SharedLookups.h"
#include "common/clsAssess.h"
#include "common/clsAccountCode.h"
#include "common/clsDepositType.h"
#include "common/clsHospitalNumber.h"
#include "common/clsMain.h"
#include "common/clsOtherCharges.h"
#include "common/clsRevenue.h"
#include "common/modRevenue.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/dialogs/frmPF.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/SlipField.h"
#include "entry/common/screen/TemporaryReceiptFrame.h"
#include "entry/common/screen/TypedLineLookups.h"
#include "platform/db/DbError.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using entry::ItemField;
using entry::PaymentField;
namespace state = entry::shared;

// ---------------------------------------------------------------------------------------
// Professional-fee lines.

void frmDataEntry::AdvanceToNewLine(bool keepSlip) {
    // The current row moves to the appended line before the boxes are cleared, so whatever the
    // clearing writes through the boxes' change handlers meets the new line and not the one just
    // filled.
    CurrentPaymentRow = paymentLines_->appendLine();
    if (keepSlip) ClearLineEntryKeepSlip();
    else ClearLineEntry();
}

// Returns false both when the fee dialog is not accepted and when a look-up for the doctor's share
// fails. In the second case the fees placed on earlier passes stay on their lines.
bool frmDataEntry::AddPatientFeeLines(const QString& idNum, const QString& accountNum, const QString& patientName,
                                      const QString& query) {
    // A fee the receipt on screen carries already is not offered again.
    if (!entry::screen::ShowFeeDialog(
            idNum, accountNum, patientName, query,
            entry::screen::FeesOnLines(*paymentLines_, CurrentPaymentRow, entry::FeeLineSource::PatientSlip)))
        return false;
    const session::Session& s = session::Current();
    for (const entry::FeeLine& fee : entry::FeeLines()) {
        // Read again on each pass, because AdvanceToNewLine moves CurrentPaymentRow at the end of
        // the one before. A row outside the lines ends the loop.
        const int r = CurrentPaymentRow;
        if (r < 0 || r >= paymentLines_->lineCount()) break;
        const QString amount = entry::DisplayAmount(fee.Amount);
        // The doctor's share of an in-patient's fee, worked out before the line is written: a
        // look-up that fails leaves the line unwritten, never written with a tax of 0.
        std::optional<entry::DoctorShare> share;
        // The two codes are tested joined together: department "MD" passes with any item, and an
        // empty department passes with item "MD12". A session share of 0 skips the question and
        // both look-ups, and the line is then written without a share.
        if (s.share2 != 0 && PaymentCodeText().startsWith(QLatin1String("IN")) &&
            (fee.DeptCode + fee.ItemCode).startsWith(QLatin1String("MD"))) {
            // Asked once for each fee that qualifies, with No as the default button. The member
            // keeps the last answer after the loop.
            WithDoctorShare = ui::MsgBox(QStringLiteral("With Doctor's share?"),
                                         ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                                         QStringLiteral("Verification")) == ui::vbYes;
            entry::DoctorShareInput in;
            // The gross is parsed back from the amount as displayed, so the share is worked out on
            // the same figure the cashier sees.
            in.gross = entry::ParseAmount(amount);
            in.sharePercent = s.share2;
            in.withDoctorShare = WithDoctorShare;
            try {
                db::Connection db = state::SharedConnection();
                in.doctorHasCommonCode = entry::GetDoctorCommonCode(db, fee.ItemCode);
                in.doctorTaxRate = entry::GetDoctorWithholdingTax(db, fee.ItemCode);
            } catch (const db::DbError& e) {
                ShowDbError(e);
                return false;
            }
            share = entry::ComputeDoctorShare(in);
        }
        // The fields first (their changes write into the line), then the fee's line over them.
        entry::ShowFeeLine(*this, fee, entry::FeeLineSource::PatientSlip);
        // The line is read only now, after ShowFeeLine, so what the fields wrote into it is the
        // base the fee is laid over.
        entry::PaymentLine line =
            entry::FeePaymentLine(paymentLines_->line(r), fee, entry::FeeLineSource::PatientSlip, QString(), true);
        if (share) entry::WriteDoctorShare(line, *share, WithDoctorShare);
        paymentLines_->setLine(r, line);
        // Taken from the finished line, so the flag agrees with what was stored, the doctor's
        // share included.
        CurrentWTaxFlag = line.WTaxFlag == QLatin1String("Y");
        AdvanceToNewLine(false);
    }
    return true;
}

bool frmDataEntry::AddSearchedFeeLines(const QString& slip, const QString& idNum, const QString& patientName,
                                       const QString& query) {
    const bool valid = entry::screen::ShowFeeDialog(
        slip, idNum, patientName, query,
        entry::screen::FeesOnLines(*paymentLines_, CurrentPaymentRow, entry::FeeLineSource::CompanySearch, slip));
    if (valid) {
        for (const entry::FeeLine& fee : entry::FeeLines()) {
            const int r = CurrentPaymentRow;
            if (r < 0 || r >= paymentLines_->lineCount()) break;
            // Set on every pass, before the fee is shown in the fields.
            RevenueAccountCode = QStringLiteral("P");
            entry::ShowFeeLine(*this, fee, entry::FeeLineSource::CompanySearch);
            paymentLines_->setLine(r, entry::FeePaymentLine(paymentLines_->line(r), fee,
                                                            entry::FeeLineSource::CompanySearch, slip, true));
            CurrentWTaxFlag = true;
            // Copies the particulars and the account code from their boxes into the current line.
            // It has to follow setLine, which would replace both, and come before
            // AdvanceToNewLine, after which they would land on the next line. In hospital-number
            // cash mode it copies nothing past row 0.
            txtParticulars_Validate();
            AdvanceToNewLine(true);
            // Put back after the advance, so the new line starts under the same slip, also after
            // the last fee.
            txtChargeSlip->setText(slip);
        }
    }
    // Runs whether or not the dialog was accepted; the outcome is passed on to it.
    entry::screen::AfterSearchedFeeList(*this, valid);
    return valid;
}

// ---------------------------------------------------------------------------------------
// Temporary receipts applied.

bool frmDataEntry::txtSearch_Validate() {
    return entry::screen::LeaveTemporaryReceiptBox(*this, tender_, windowTitle());
}

void frmDataEntry::txtTRAmount_Change() {
    // While loading_ is set the box is being filled by the program, and the applied total is not
    // worked out again.
    if (loading_) return;
    tender_.AppliedTotalChanged();
}
