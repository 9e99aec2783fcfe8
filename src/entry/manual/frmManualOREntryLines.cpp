// The manual window's typed lines: the transaction and item codes, the amount, the account
// code, and the line's percent and discount.

#include "entry/manual/frmManualOREntry.h"

#include "common/clsAssess.h"
#include "common/clsRevenue.h"
#include "common/modRevenue.h"
#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/discounts/DiscountLookups.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/discounts/Loyalty.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/common/save/ReceiptKindSave.h"
#include "entry/common/save/SaveChecks.h"
#include "entry/common/tender/Tender.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/SlipField.h"
#include "entry/dialogs/frmLoyaltyCardRedeem.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/report/ReportError.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "session/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

using entry::PaymentField;
namespace state = entry::shared;

bool frmManualOREntry::txtTransCode_Validate() {
    // A loaded slip's line keeps the code it took from the slip.
    if (entry::screen::SlipLineCodeLeftAsItWas(txtTransCode, *paymentLines_, CurrentRow)) return true;
    const QString code = cboPaymentCode->currentText();
    if (code.startsWith(QLatin1String("CO")) && txtTransCode->isEnabled()) return CompanyTransCode_Validate();
    // The lump sum's and the deposit's codes are set by their own rules.
    if (code.startsWith(QLatin1String("CO")) || code.startsWith(QLatin1Char('L')) ||
        code.startsWith(QLatin1Char('P')) || code.startsWith(QLatin1Char('D')) || !txtTransCode->isEnabled())
        return true;
    const int r = CurrentRow;
    if (r < 0 || r >= paymentLines_->lineCount()) return true;
    if (entry::screen::TypedLineCodeLeftAsItWas(txtTransCode, *paymentLines_, r)) return true;
    suite::PatientSearch* p = session::Current().PatientLookup.get();
    if (!p || !p->SearchListing(suite::PatientSearch::ListRevenues, txtTransCode->text())) return false;
    entry::PaymentLine line = paymentLines_->line(r);
    const entry::RevenueChoice revenue{p->Revenue.RevenueID, p->Revenue.Revenue, p->Revenue.AccountCode,
                                       p->Revenue.GroupCode};
    if (state::CurrentSite().isLoyaltyCard) {
        // Whether the revenue earns the patient's points.
        try {
            db::Connection db = state::SharedConnection();
            if (const std::optional<QString> flag = entry::GetRevenueLoyaltyFlag(db, revenue.revenueID))
                line.ShareFlag = *flag;
        } catch (const db::DbError& e) {
            ui::DbErrorBox(e);
            return false;
        }
    }
    const QString particulars =
        entry::ApplyRevenueToTypedLine(line, revenue, code, txtGrossAmount->text());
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
    return true;
}

bool frmManualOREntry::ValidateDoctorItemCode() {
    if (!revenueLookup_) revenueLookup_ = std::make_unique<clsRevenue>();
    if (!revenueLookup_->ValidateDoctor(txtItemCode->text())) {
        ui::MsgBox(QStringLiteral("Invalid Code"));
        return false;
    }
    // A doctor has no rate: the amount is the cashier's to type (the look-up's last exam rate
    // is no doctor's fee).
    txtItemCode->setText(revenueLookup_->Code());
    txtParticulars->setText(revenueLookup_->Exam());
    LineWTaxFlag = false;
    entry::ShowState(*this, entry::DoctorItemState());
    try {
        db::Connection db = state::UserConnection();
        txtWTax->setText(entry::GetDoctorWithholdingTaxText(db, txtItemCode->text()));
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    paymentLines_->setText(CurrentRow, PaymentField::WTaxFlag, QStringLiteral("N"));
    paymentLines_->setText(CurrentRow, PaymentField::ReservedFlag, QStringLiteral("N"));
    return true;
}

bool frmManualOREntry::txtItemCode_Validate() {
    const int r = CurrentRow;
    if (r < 0 || r >= paymentLines_->lineCount()) return true;
    bool ok = true;
    if (LineDrCr == QLatin1String("P") && !txtItemCode->text().trimmed().isEmpty()) {
        ok = ValidateDoctorItemCode();
    } else if (!txtItemCode->text().trimmed().isEmpty()) {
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
    // The points of a redemption, negated, locked in the box: not an amount the cashier typed.
    if (txtGrossAmount->isReadOnly()) return true;
    const entry::ItemAmountCheck c = entry::CheckManualItemAmount(code, text, state::CurrentSite().SiteCode,
                                                                  txtChargeSlip->text(), txtTotalHospbill->text());
    if (!c.ok) {
        ui::MsgBox(c.message, c.critical ? ui::vbCritical : c.exclamation ? ui::vbExclamation : ui::vbOKOnly, c.title);
        PutBackLineAmount();
        return false;
    }
    const int r = CurrentRow;
    const bool rowOk = r >= 0 && r < paymentLines_->lineCount();
    if (c.wholePayment) {
        // The amount is the whole payment: the line's amount (a lump sum's follows the box).
        const QString amount = entry::DisplayAmount(entry::ParseAmount(text));
        if (!code.startsWith(QLatin1Char('L')) && rowOk) {
            paymentLines_->setText(r, PaymentField::Amount, amount);
            if (state::CurrentSite().isLoyaltyCard) {
                entry::PaymentLine line = paymentLines_->line(r);
                entry::SetTypedLineLoyaltyBases(line, amount);
                paymentLines_->setLine(r, line);
            }
        }
        return true;
    }
    if (rowOk) {
        const QString drCr = paymentLines_->line(r).DrCr;
        paymentLines_->setText(r, PaymentField::Amount, code.startsWith(QLatin1String("CA"))
                                                            ? entry::SignedAmountText(text, drCr)
                                                            : text);
        if (!LineAmountStands(entry::ParseAmount(text))) {
            PutBackLineAmount();
            return false;
        }
    }
    return true;
}

void frmManualOREntry::GoToLineWithoutAmount() {
    TakeLineWithoutAmount();
}

void frmManualOREntry::PutBackLineAmount() {
    const int r = CurrentRow;
    if (txtGrossAmount->text() != amountOnEntry_) txtGrossAmount->setText(amountOnEntry_);
    if (r >= 0 && r < paymentLines_->lineCount() && !cboPaymentCode->currentText().startsWith(QLatin1Char('P')) &&
        !cboPaymentCode->currentText().startsWith(QLatin1Char('L')) &&
        !cboPaymentCode->currentText().startsWith(QLatin1Char('D'))) {
        if (cboPaymentCode->currentText().startsWith(QLatin1String("CA")))
            paymentLines_->setText(r, PaymentField::Amount,
                                   entry::SignedAmountText(amountOnEntry_, paymentLines_->line(r).DrCr));
        if (entry::DiscountFollowsAmount(paymentLines_->line(r))) RecomputeLineDiscount();
    }
}

bool frmManualOREntry::LineAmountStands(rt::Currency typed) {
    const int r = CurrentRow;
    if (r < 0 || r >= paymentLines_->lineCount()) return true;
    if (entry::DiscountFollowsAmount(paymentLines_->line(r))) RecomputeLineDiscount();
    const QString refusal = entry::AmountBelowDeductions(typed, paymentLines_->line(r), cboPaymentCode->currentText(),
                                                         state::CurrentSite(), entry::TotalsRule::Manual);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation);
        return false;
    }
    // The charges read the amount typed: the temporary receipts applied stay within them.
    return entry::screen::AppliedStayWithinChargesLeaving(*this, QStringLiteral("The amount was not taken."));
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

entry::DiscountInputs frmManualOREntry::LineDiscountInputs() const {
    entry::DiscountInputs in;
    in.site = state::CurrentSite();
    in.chargeSlip = txtChargeSlip->text();
    in.rules = entry::DiscountRules::Manual;
    // A pharmacy line's items: their assessment's discount, by the line's own reference.
    in.assessmentItemDiscount = [](const QString& reference, const QString& item) {
        db::Connection db = state::UserConnection();
        return entry::LookUpAssessmentItemDiscount(db, reference, item);
    };
    return in;
}

std::optional<rt::Currency> frmManualOREntry::ComputedLineDiscount() {
    try {
        return entry::ComputeLineDiscount(entry::DiscountClassCode(cboClass->currentText()), CurrentRow,
                                          *paymentLines_, *itemLines_, LineDiscountInputs(), {});
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return std::nullopt;
    }
}

void frmManualOREntry::RecomputeLineDiscount() {
    if (const std::optional<rt::Currency> d = ComputedLineDiscount())
        txtTotalDiscount->setText(entry::DisplayAmount(*d));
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
        return false;
    }
    // Passed through unchanged (Shift+Tab back over it): the percent is not taken again, so a
    // Total Discount typed after it stays.
    if (entry == entry::PercentEntry::Accepted && txtPercent->text() == percentOnEntry_) return true;
    if (entry == entry::PercentEntry::Accepted) {
        const entry::screen::DiscountAsFound found = entry::screen::FindDiscount(
            *this, *paymentLines_, *itemLines_, CurrentRow, cboClass->currentText(), percentOnEntry_);
        txtPercent->setText(entry::WholePercentText(txtPercent->text()));
        const std::optional<rt::Currency> d = ComputedLineDiscount();
        // The percent's discount is held to what the line's withholding tax leaves, as a typed
        // discount is: refused, the box and the line get back the percent they held before.
        if (const QString above =
                d ? entry::DiscountAboveWithholdingLeft(entry::DiscountAsShown(*d), paymentLines_->line(CurrentRow),
                                                        cboPaymentCode->currentText(), state::CurrentSite(),
                                                        entry::TotalsRule::Manual)
                  : QString();
            !above.isEmpty()) {
            txtPercent->setText(percentOnEntry_);
            ui::MsgBox(above, ui::vbExclamation);
            return false;
        }
        if (d) txtTotalDiscount->setText(entry::DisplayAmount(*d));
        if (!entry::screen::DiscountStepStands(*this, *paymentLines_, *itemLines_, found)) {
            txtPercent->selectAll();
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// The company payment's codes.

bool frmManualOREntry::CompanyTransCode_Validate() {
    // Left again with the "FP" of a fee line the window made: the line stays as it is.
    const int row = CurrentRow;
    if (txtTransCode->text().trimmed() == QLatin1String("FP") && row >= 0 && row < paymentLines_->lineCount() &&
        paymentLines_->line(row).Code == QLatin1String("FP") && !paymentLines_->line(row).ItemID.isEmpty())
        return true;
    const entry::CompanyCode c = entry::ClassifyCompanyCode(txtTransCode->text(), QStringLiteral("CO"),
                                                            entry::CompanyCodeList::ManualReceipt);
    if (c.kind == entry::CompanyCodeKind::HospitalBill) {
        // The company pays the patient's hospital bill: the amount is typed.
        entry::ShowState(*this, entry::CompanyAmountLineState(c.storedCode));
        entry::screen::FocusWhenFree(this, txtGrossAmount);
        return true;
    }
    if (c.kind != entry::CompanyCodeKind::DoctorsSearch) {
        ui::MsgBox(c.message, ui::vbCritical);
        return false;
    }
    // One of the patient's professional fees, picked from the list, becomes the whole line.
    const QString admission = txtChargeSlip->text().trimmed();
    const QString account = txtAccountNum->text().trimmed();
    if (!PendingAssessments) PendingAssessments = std::make_unique<clsAssess>();
    PendingAssessments->PatientName = admission;
    PendingAssessments->AccountNum = account;
    std::optional<entry::ProfessionalFee> fee;
    try {
        if (!PendingAssessments->ShowPFForm()) {
            entry::ShowState(*this, entry::CodeTypedAgainState(true));
            return false;
        }
        db::Connection db = state::UserConnection();
        fee = entry::LookUpProfessionalFee(db, admission, PendingAssessments->ResultCode, PendingAssessments->RevenueCode, account);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    if (!fee) {
        entry::ShowState(*this, entry::CodeTypedAgainState(false));
        return false;
    }
    const int r = CurrentRow;
    if (r < 0 || r >= paymentLines_->lineCount()) return true;
    entry::FeeLine picked;
    picked.DeptCode = fee->deptCode;
    picked.ItemCode = fee->itemCode;
    picked.Description = fee->description;
    picked.Amount = fee->grossAmount;
    entry::PaymentLine line =
        entry::FeePaymentLine(paymentLines_->line(r), picked, entry::FeeLineSource::CompanySearch, txtChargeSlip->text());
    line.DrCr = QStringLiteral("P");
    showingLine_ = true;
    entry::ShowFeeLine(*this, picked, entry::FeeLineSource::CompanySearch);
    // The code box shows the line's code too: the pick is the line's only fee.
    txtTransCode->setText(line.Code);
    showingLine_ = false;
    paymentLines_->setLine(r, line);
    LineDrCr = QStringLiteral("P");
    LineWTaxFlag = true;
    return true;
}

// ---------------------------------------------------------------------------------------
// The withholding tax.

bool frmManualOREntry::txtWTax_Validate() { return entry::screen::WithholdingTaxLeft(*this); }

// ---------------------------------------------------------------------------------------
// The discount class and the line's discount.

void frmManualOREntry::cboClass_Click() {
    const int r = CurrentRow;
    if (showingLine_ || PaymentCodeHeld || r < 0 || r >= paymentLines_->lineCount()) return;
    // Kept for the cashier's pick that comes right after this change (activated); a class set by
    // the program has none, and the line as found goes once the change is handled.
    classFound_ = entry::screen::FindDiscount(*this, *paymentLines_, *itemLines_, r, paymentLines_->line(r).MSS,
                                              txtPercent->text());
    QTimer::singleShot(0, this, [this] { classFound_.reset(); });
    const QString classText = cboClass->currentText();
    paymentLines_->setText(r, PaymentField::DiscCode, entry::DiscountClassCode(classText));
    std::optional<rt::Currency> d;
    try {
        if (!classText.isEmpty()) {
            // The social-service class's rates on every line.
            db::Connection db = state::SharedConnection();
            d = entry::ApplyMssClass(entry::LookUpMssRates(db, classText), r, *paymentLines_, *itemLines_,
                                     state::CurrentSite(), entry::DiscountRules::Manual);
        } else if (rt::IsNumeric(txtPercent->text())) {
            d = entry::ComputeLineDiscount(QString(), r, *paymentLines_, *itemLines_, LineDiscountInputs(), {});
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    if (d) {
        const QString text = entry::DisplayAmount(*d);
        paymentLines_->setText(r, PaymentField::DiscAmount, text);
        showingLine_ = true;
        txtTotalDiscount->setText(text);
        showingLine_ = false;
    }
    paymentLines_->setText(r, PaymentField::MSS, classText);
    ValidateTotalDiscount();
}

bool frmManualOREntry::ValidateTotalDiscount() {
    const int r = CurrentRow;
    if (r < 0 || r >= paymentLines_->lineCount() || !paymentLines_->line(r).IsLine()) return true;
    entry::PaymentLine line = paymentLines_->line(r);
    // A discount above the line's amount, or a negative one, would give a net of the wrong sign.
    const entry::TypedDiscount typed = entry::CheckTypedDiscount(
        txtTotalDiscount->text(), line, cboPaymentCode->currentText(), state::CurrentSite(), entry::TotalsRule::Manual);
    if (!typed.refusal.isEmpty()) {
        ui::MsgBox(typed.refusal, ui::vbExclamation);
        PutBackLineDiscount();
        return false;
    }
    line.DiscAmount = typed.discount;
    paymentLines_->setLine(r, line);
    showingLine_ = true;
    txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
    showingLine_ = false;
    discountOnEntry_ = txtTotalDiscount->text();
    return true;
}

bool frmManualOREntry::TotalDiscountLeft() {
    const QString before = discountOnEntry_;
    // The charges read the discount taken: the temporary receipts applied stay within them.
    return ValidateTotalDiscount() && entry::screen::DiscountStaysWithinApplied(*this, [this, before] {
               discountOnEntry_ = before;
               PutBackLineDiscount();
               txtTotalDiscount->selectAll();
           });
}

void frmManualOREntry::PutBackLineDiscount() {
    const int r = CurrentRow;
    showingLine_ = true;
    txtTotalDiscount->setText(discountOnEntry_);
    showingLine_ = false;
    if (r >= 0 && r < paymentLines_->lineCount()) {
        entry::PaymentLine line = paymentLines_->line(r);
        line.DiscAmount = entry::ParseAmount(discountOnEntry_).RoundedToCents();
        paymentLines_->setLine(r, line);
    }
}

// ---------------------------------------------------------------------------------------
// Loyalty points.

void frmManualOREntry::RedeemLoyaltyPoints(const QString& code, bool moveOn) {
    frmLoyaltyCardRedeem& dialog = frmLoyaltyCardRedeem::Instance();
    dialog.LoyaltyCode = code;
    // The points of this receipt's earlier redemption lines are used already.
    dialog.UsedPoints = entry::PointsAlreadyUsed(*paymentLines_, code, CurrentRow);
    dialog.Amount = {};
    dialog.ChargeSlip = entry::SumLoyaltyColumn(*paymentLines_, code);
    dialog.CardNo = entry::RedemptionDialogCard(code, LoyaltyCardNo);
    dialog.Show();
    // The patient's card is the receipt's; a doctor's account stays on its own line, and a
    // refused dialog changes neither.
    const entry::RedemptionOutcome outcome =
        entry::ApplyRedemption(code, {dialog.Accepted, dialog.CardNo, dialog.Amount}, LoyaltyCardNo);
    LoyaltyCardNo = outcome.receiptCardNo;
    RedeemLineCardNo = outcome.lineCardNo;
    if (!outcome.makesLine) {
        txtChargeSlip->clear();
        txtChargeSlip->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Locked for this line only: clearing the line entry unlocks them.
    entry::screen::ShowRedemptionEntry(*this, entry::MakeRedemptionEntry(code, dialog.Amount));
    if (!moveOn) return;
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) ui::EnterMovesFocus::moveNext(f);
}

bool frmManualOREntry::EnterRedemptionLine(const QString& code) {
    // Run as the slip field is left: the focus goes on by the cashier's own key.
    RedeemLoyaltyPoints(code, false);
    if (CurrentRow >= 0 && CurrentRow < paymentLines_->lineCount())
        paymentLines_->setText(CurrentRow, PaymentField::RedeemCardNo, RedeemLineCardNo);
    return !txtChargeSlip->text().isEmpty();
}
