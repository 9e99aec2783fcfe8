// The manual window's typed lines: the transaction and item codes, the amount, the account
// code, and the line's percent and discount.

#include "entry/manual/frmManualOREntry.h"

#include "common/clsRevenue.h"
#include "common/modRevenue.h"
#include "entry/common/Discounts.h"
#include "entry/common/EntryAmounts.h"
#include "entry/common/PayorLookups.h"
#include "entry/common/ReceiptKindSave.h"
#include "entry/common/SaveChecks.h"
#include "entry/common/Tender.h"
#include "entry/common/TypedLines.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryState.h"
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

bool frmManualOREntry::txtTransCode_Validate() {
    const QString code = cboPaymentCode->currentText();
    // The company payment's codes and the deposit's fixed code are set by their own rules.
    if (code.startsWith(QLatin1String("CO")) || code.startsWith(QLatin1Char('L')) ||
        code.startsWith(QLatin1Char('P')) || code.startsWith(QLatin1Char('D')) || !txtTransCode->isEnabled())
        return true;
    const int r = CurrentRow;
    if (r < 0 || r >= paymentLines_->lineCount()) return true;
    suite::PatientSearch* p = session::Current().PatientLookup.get();
    if (!p || !p->SearchListing(suite::PatientSearch::ListRevenues, txtTransCode->text())) return false;
    entry::PaymentLine line = paymentLines_->line(r);
    const entry::RevenueChoice revenue{p->Revenue.RevenueID, p->Revenue.Revenue, p->Revenue.AccountCode,
                                       p->Revenue.GroupCode};
    const QString particulars =
        entry::ApplyRevenueToTypedLine(line, revenue, txtAccountCode->text(), code, txtGrossAmount->text());
    LineDrCr = line.DrCr;
    showingLine_ = true;
    txtTransCode->setText(line.Code);
    txtParticulars->setText(particulars);
    showingLine_ = false;
    line.Description = particulars;
    paymentLines_->setLine(r, line);
    if (code.startsWith(QLatin1String("CA"))) {
        if (!revenueLookup_) revenueLookup_ = std::make_unique<clsRevenue>();
        RevenueWithItems = revenueLookup_->LoadRevenueInfo(txtTransCode->text()) ? revenueLookup_->WithItems() : QString();
    }
    RecomputeTotals();
    return true;
}

bool frmManualOREntry::txtItemCode_Validate() {
    const int r = CurrentRow;
    if (r < 0 || r >= paymentLines_->lineCount()) return true;
    bool ok = true;
    if (!txtItemCode->text().trimmed().isEmpty()) {
        const entry::TypedItemCode rule = entry::TypedItemCodeRule(
            cboPaymentCode->currentText().startsWith(QLatin1String("CA")) ? RevenueWithItems : QString(),
            IsExamRevenue(txtTransCode->text()));
        if (rule == entry::TypedItemCode::Erased) {
            txtItemCode->clear();
        } else {
            if (!revenueLookup_) revenueLookup_ = std::make_unique<clsRevenue>();
            if (revenueLookup_->ValidateExams(txtTransCode->text(), txtItemCode->text(), QStringLiteral("A"))) {
                txtItemCode->setText(revenueLookup_->Code());
                txtGrossAmount->setText(entry::PlainAmount(rt::Currency::FromDouble(revenueLookup_->Rate())));
                if (rule == entry::TypedItemCode::ExamWithParticulars) txtParticulars->setText(revenueLookup_->Exam());
            } else {
                ui::MsgBox(QStringLiteral("Invalid Code"));
                ok = false;
            }
        }
    }
    // The line keeps the item code as the field holds it, found or not.
    paymentLines_->setText(r, PaymentField::ItemID, txtItemCode->text());
    if (txtParticulars->text() != paymentLines_->line(r).Description)
        paymentLines_->setText(r, PaymentField::Description, txtParticulars->text());
    return ok;
}

bool frmManualOREntry::txtGrossAmount_Validate() {
    const QString code = cboPaymentCode->currentText();
    const QString text = txtGrossAmount->text();
    const entry::ItemAmountCheck c = entry::CheckManualItemAmount(code, text, state::CurrentSite().SiteCode,
                                                                  txtChargeSlip->text(), txtTotalHospbill->text());
    if (!c.ok) {
        ui::MsgBox(c.message, c.critical ? ui::vbCritical : c.exclamation ? ui::vbExclamation : ui::vbOKOnly, c.title);
        return false;
    }
    const int r = CurrentRow;
    const bool rowOk = r >= 0 && r < paymentLines_->lineCount();
    if (c.wholePayment) {
        // The amount is the whole payment: the charges total and the sub total.
        const QString amount = entry::DisplayAmount(entry::ParseAmount(text));
        txtTotalAmount->setText(amount);
        txtNetAmount->setText(amount);
        txtChange->clear();
        if (!code.startsWith(QLatin1Char('L')) && rowOk) {
            paymentLines_->setText(r, PaymentField::Amount, txtTotalAmount->text());
            paymentLines_->setText(r, PaymentField::Net, txtTotalAmount->text());
        }
        return true;
    }
    if (rowOk) {
        const QString drCr = paymentLines_->line(r).DrCr;
        paymentLines_->setText(r, PaymentField::Amount, code.startsWith(QLatin1String("CA"))
                                                            ? entry::SignedAmountText(text, drCr)
                                                            : text);
    }
    RecomputeTotals();
    return true;
}

void frmManualOREntry::txtAccountCode_Change() {
    if (showingLine_) return;
    // A lump sum is paid under the account: the slip is the account and the code follows the
    // company's class.
    if (cboPaymentCode->currentText().startsWith(QLatin1Char('L'))) {
        txtChargeSlip->setText(txtAccountCode->text());
        txtTransCode->setText(entry::CompanyTransCode(CompanyClass));
    }
}

// ---------------------------------------------------------------------------------------
// The percent.

void frmManualOREntry::RecomputeLineDiscount() {
    entry::DiscountInputs in;
    in.site = state::CurrentSite();
    in.chargeSlip = txtChargeSlip->text();
    in.rules = entry::DiscountRules::Manual;
    const rt::Currency d = entry::ComputeLineDiscount(entry::DiscountClassCode(cboClass->currentText()), CurrentRow,
                                                      *paymentLines_, *itemLines_, in, {});
    txtTotalDiscount->setText(entry::DisplayAmount(d));
}

bool frmManualOREntry::txtPercent_Validate() {
    if (CurrentRow < 0 || CurrentRow >= paymentLines_->lineCount()) return true;
    const entry::PercentEntry entry = entry::CheckPercentEntry(txtPercent->text());
    if (entry == entry::PercentEntry::Invalid) {
        ui::MsgBox(entry::PercentEntryMessage(entry), ui::vbInformation);
        return false;
    }
    if (entry == entry::PercentEntry::Over100) {
        ui::MsgBox(entry::PercentEntryMessage(entry), ui::vbInformation);
        txtPercent->clear();
        paymentLines_->setText(CurrentRow, PaymentField::Percent, QString());
        txtTotalDiscount->clear();
        paymentLines_->setText(CurrentRow, PaymentField::DiscAmount, QStringLiteral("0.00"));
        RecomputeTotals();
        return false;
    }
    if (entry == entry::PercentEntry::Accepted) {
        txtPercent->setText(entry::WholePercentText(txtPercent->text()));
        RecomputeLineDiscount();
    }
    RecomputeTotals();
    return true;
}
