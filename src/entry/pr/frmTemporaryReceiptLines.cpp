// The temporary-receipt window's line entry: the transaction and item codes, the doctors' fee
// lines, the item amount and particulars, the payment-code keys, the item removal, and the
// discounts and totals under the temporary receipt's rules. The rules are the shared entry
// pieces; this file wires the fields to them.

#include "entry/pr/frmTemporaryReceipt.h"

#include "common/clsRevenue.h"
#include "common/modRevenue.h"
#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/discounts/DiscountClassBox.h"
#include "entry/common/discounts/DiscountLookups.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/slips/SlipLoading.h"
#include "entry/common/tender/Tender.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/SlipField.h"
#include "entry/common/screen/TypedLineLookups.h"
#include "entry/dialogs/frmPF.h"
#include "platform/db/DbError.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

using entry::PaymentField;
namespace state = entry::shared;

namespace {

// The payment-code box's keys: C, D, I and O choose the first four codes.
class PaymentCodeKeys : public QObject {
public:
    // The window becomes the filter's QObject parent, so Qt deletes the filter together with the
    // window and w_ does not outlive it.
    PaymentCodeKeys(frmTemporaryReceipt* w) : QObject(w), w_(w) {}
    // Returns true for one case only, a shortcut key that chose a code. Focus events and other
    // keys return false, so the combo box still handles them itself.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            w_->sbarMessage->showMessage(
                QStringLiteral("[C] Cash Transactions | [D] Deposit/Partial Payment | [I] Inpatient - Bills | "
                               "[O] Outpatient - Bills"));
        } else if (e->type() == QEvent::FocusOut) {
            w_->sbarMessage->clearMessage();
        } else if (e->type() == QEvent::KeyPress) {
            // Keys such as the arrows give an empty text, and indexOf finds an empty string at 0.
            // Without the size test below, such a key would choose the first code. Upper-casing
            // lets both cases work: "i" becomes "I", found at 2, the third entry. The order of the
            // letters in "CDIO" must therefore match the order of the first four entries in the
            // box.
            const QString key = static_cast<QKeyEvent*>(e)->text().toUpper();
            const int entry = QStringLiteral("CDIO").indexOf(key);
            if (key.size() == 1 && entry >= 0) {
                w_->cboPaymentCode->setCurrentIndex(entry);
                // QComboBox does not emit activated for an index set by code, so the click
                // handling is run directly.
                w_->cboPaymentCode_Click();
                // Consuming the key keeps the combo box from running its own search by typed
                // letter on top of this choice.
                return true;
            }
        }
        return false;
    }

private:
    frmTemporaryReceipt* w_;
};

}  // namespace

// Refuses a negative row and a row equal to the line count. The handlers below test it before they
// read or write the current line.
bool frmTemporaryReceipt::ValidRow(int row) const { return row >= 0 && row < paymentLines_->lineCount(); }

// To be run once for a window: a second call would add another key filter and connect each signal
// twice. The two textChanged connections also fire for setText, which is why code that fills the
// boxes raises showingLine_ first when the line must not be written.
void frmTemporaryReceipt::BindLines() {
    cboPaymentCode->installEventFilter(new PaymentCodeKeys(this));
    connect(txtGrossAmount, &QLineEdit::textChanged, this, [this] { txtGrossAmount_Change(); });
    connect(txtPercent, &QLineEdit::textChanged, this, [this] { txtPercent_Change(); });
    connect(cmdRemoveDetail, &QPushButton::clicked, this, [this] { cmdRemoveDetail_Click(); });
}

// ---------------------------------------------------------------------------------------
// Transaction and item codes.

bool frmTemporaryReceipt::txtTransCode_Validate() {
    // The return value says whether the field may be left. A code starting with "CO" is classified
    // as a company code and does not reach the revenue list; any other payment, a lump sum
    // included, takes its code from that list.
    const QString pay = cboPaymentCode->currentText();
    const int r = CurrentRow;
    // A loaded slip's line keeps the code it took from the slip.
    if (entry::screen::SlipLineCodeLeftAsItWas(txtTransCode, *paymentLines_, r)) return true;
    if (pay.startsWith(QLatin1String("CO"))) {
        const entry::CompanyCode c =
            entry::ClassifyCompanyCode(txtTransCode->text(), QStringLiteral("CO"), entry::CompanyCodeList::TemporaryReceipt);
        switch (c.kind) {
        case entry::CompanyCodeKind::HospitalBill:
            entry::ShowState(*this, entry::CompanyAmountLineState(c.storedCode));
            txtGrossAmount->setFocus();
            return true;
        // The doctors' search returns false on each of its paths, even after fees were added. It
        // first looks for fees not yet on the receipt, so that the dialog opens only when there is
        // something to offer.
        case entry::CompanyCodeKind::DoctorsSearch: {
            const QString query =
                state::ProfessionalChargesSearch(txtChargeSlip->text().trimmed(), txtIDNum->text().trimmed());
            const std::optional<entry::screen::FeesFound> found = entry::screen::FindsProfessionalFees(
                query, entry::screen::FeesOnLines(*paymentLines_, CurrentRow, entry::FeeLineSource::CompanySearch,
                                                  txtChargeSlip->text()));
            if (!found) return false;
            if (*found != entry::screen::FeesFound::Some) {
                ui::MsgBox(entry::screen::NoFeesMessage(*found), ui::vbExclamation);
                entry::ShowState(*this, entry::CodeTypedAgainState(true));
            } else if (!AddSearchedFeeLines(txtChargeSlip->text(), txtIDNum->text(), txtPatientName->text(), query)) {
                entry::ShowState(*this, entry::CodeTypedAgainState(false));
            }
            return false;
        }
        default:
            ui::MsgBox(c.message, ui::vbCritical);
            return false;
        }
    }

    // A revenue from the revenue list.
    suite::PatientSearch* p = session::Current().PatientLookup.get();
    // No patient look-up in the session, or nothing taken from the list, refuses the field before
    // the line is touched.
    if (!p || !p->SearchListing(suite::PatientSearch::ListRevenues, txtTransCode->text())) return false;
    if (!ValidRow(r)) return true;
    entry::screen::TakePickedRevenue(*this, *paymentLines_, r, p->Revenue, RevenueAccountCode);
    // Only payments starting with "CA" refresh RevenueWithItems here. A revenue that is not found
    // and a database error both leave it empty; the error is shown, but the transaction code is
    // still accepted.
    if (pay.startsWith(QLatin1String("CA"))) {
        if (!revenue_) revenue_ = std::make_unique<clsRevenue>();
        try {
            RevenueWithItems = revenue_->LoadRevenueInfo(txtTransCode->text()) ? revenue_->WithItems() : QString();
        } catch (const db::DbError& e) {
            ui::DbErrorBox(e);
            RevenueWithItems.clear();
        }
    }
    // The picked revenue can change whether the line is a credit, and so the sign of its amount.
    // The amount already in the box is therefore stored again.
    txtGrossAmount_Change();
    return true;
}

// Works from what txtTransCode_Validate left behind: the revenue's account code and whether its
// lines take items. The clsRevenue object is made on first use by whichever of the two handlers
// comes first, then shared.
bool frmTemporaryReceipt::txtItemCode_Validate() {
    if (!revenue_) revenue_ = std::make_unique<clsRevenue>();
    const TypedItemTaken taken = TakeTypedItemCode(*revenue_, RevenueAccountCode, RevenueWithItems);
    // Filling the box emits textChanged when the text differs, and txtGrossAmount_Change then
    // stores the rate in the line.
    if (taken.rate) txtGrossAmount->setText(entry::PlainAmount(taken.rate->RoundedToCents()));
    if (taken.doctor) TaxWithheldFlag = false;
    if (ValidRow(CurrentRow)) paymentLines_->setText(CurrentRow, PaymentField::ItemID, txtItemCode->text());
    return taken.ok;
}

// ---------------------------------------------------------------------------------------
// Doctors' fee lines.

bool frmTemporaryReceipt::AddPatientFeeLines(const QString& idNum, const QString& accountNum,
                                             const QString& patientName, const QString& query) {
    // A fee the receipt on screen carries already is not offered again.
    if (!entry::screen::ShowFeeDialog(
            idNum, accountNum, patientName, query,
            entry::screen::FeesOnLines(*paymentLines_, CurrentRow, entry::FeeLineSource::PatientSlip)))
        return false;
    // True means that the dialog was accepted, not that each fee found a line: AddFeeLines can
    // stop early, and its count is not used here.
    AddFeeLines(entry::FeeLines(), entry::FeeLineSource::PatientSlip, idNum);
    return true;
}

// The company branch of txtTransCode_Validate passes the slip box's text as idNum and the ID box's
// as accountNum. The slip text is thus what the fees already on the lines are matched by, and what
// the new lines are given as their patient.
bool frmTemporaryReceipt::AddSearchedFeeLines(const QString& idNum, const QString& accountNum,
                                              const QString& patientName, const QString& query) {
    const bool valid = entry::screen::ShowFeeDialog(
        idNum, accountNum, patientName, query,
        entry::screen::FeesOnLines(*paymentLines_, CurrentRow, entry::FeeLineSource::CompanySearch, idNum));
    if (valid) AddFeeLines(entry::FeeLines(), entry::FeeLineSource::CompanySearch, idNum);
    entry::screen::AfterSearchedFeeList(*this, valid);
    return valid;
}

// Each fee is written to CurrentRow, and the move to the next row depends on the source: a patient
// slip goes through cmdNext_Click with its checks, a company search through NextPaymentRow. The
// loop ends early when the row is no longer valid or Next refuses a line.
int frmTemporaryReceipt::AddFeeLines(const std::vector<entry::FeeLine>& fees, entry::FeeLineSource source,
                                     const QString& patientID) {
    const bool slip = source == entry::FeeLineSource::PatientSlip;
    int added = 0;
    for (const entry::FeeLine& fee : fees) {
        const int r = CurrentRow;
        if (!ValidRow(r)) break;
        // The line is built from what the row holds before the boxes are filled. It is then stored
        // whole, with showingLine_ keeping the change handlers from writing the boxes into the row
        // one at a time.
        const entry::PaymentLine line = entry::FeePaymentLine(paymentLines_->line(r), fee, source, patientID);
        showingLine_ = true;
        entry::ShowFeeLine(*this, fee, source);
        showingLine_ = false;
        paymentLines_->setLine(r, line);
        TaxWithheldFlag = line.WTaxFlag == QLatin1String("Y");
        RevenueAccountCode = QStringLiteral("P");
        // Counted before Next is tried, because a refused line still stays on the receipt. With 5
        // fees and the third refused, added is 3 and the message says 2 of the 5 were not added;
        // if the last one is refused, no message about missing fees appears.
        ++added;
        if (slip) {
            // A line Next refuses stays where it is: the next fee is not written over it.
            if (!cmdNext_Click()) {
                if (added < static_cast<int>(fees.size()))
                    ui::MsgBox(QStringLiteral("%1 of the %2 doctors' fees were not added.")
                                   .arg(static_cast<int>(fees.size()) - added)
                                   .arg(fees.size()),
                               ui::vbExclamation);
                break;
            }
        } else {
            NextPaymentRow();
        }
    }
    return added;
}

// CurrentRow has already moved when the boxes are cleared, so the clearing must run under
// showingLine_: otherwise the emptied boxes and the first class would be written into the new row.
// cmdEdit_Click comes last, after the clearing, so that what it puts in the boxes for a filled row
// is not wiped.
void frmTemporaryReceipt::NextPaymentRow() {
    const bool filled = entry::screen::AdvanceToNextLine(*this, *paymentLines_, CurrentRow);
    showingLine_ = true;
    ClearLineEntryKeepSlip();
    showingLine_ = false;
    if (filled) cmdEdit_Click();
}

// SelectClassEntry runs the class box's click handling, which writes into the current line unless
// showingLine_ is set. A caller that must leave the line alone has to hold that flag, as
// NextPaymentRow does.
void frmTemporaryReceipt::ClearLineEntryKeepSlip() {
    entry::ShowState(*this, entry::FreshLineState(Profile(), true, false));
    SelectClassEntry(0);
    if (!cboPaymentCode->currentText().startsWith(QLatin1Char('L'))) txtChargeSlip->setFocus();
    CompanyClass.clear();
}

// ---------------------------------------------------------------------------------------
// Item amount and particulars.

void frmTemporaryReceipt::txtGrossAmount_Change() {
    // Does nothing while code is filling the boxes; otherwise each keystroke is stored, so the
    // line follows the box before the field is left.
    if (showingLine_ || !ValidRow(CurrentRow)) return;
    QString text = txtGrossAmount->text();
    // A credit revenue's amount is kept negative on a cash-coded line.
    if (cboPaymentCode->currentText().startsWith(QLatin1Char('C')))
        text = entry::SignedAmountText(text, paymentLines_->line(CurrentRow).DrCr);
    paymentLines_->setText(CurrentRow, PaymentField::Amount, text);
}

// The checks run in order: the amount itself, then the payments whose amount is the whole payment,
// which return before any discount work, then the line's discount and deductions.
bool frmTemporaryReceipt::txtGrossAmount_Validate() {
    const QString pay = cboPaymentCode->currentText();
    const QString text = txtGrossAmount->text();
    const entry::ItemAmountCheck c = entry::CheckTemporaryItemAmount(pay, text);
    if (!c.ok) {
        ui::MsgBox(c.message, c.exclamation ? ui::vbExclamation : ui::vbOKOnly);
        return false;
    }
    if (c.wholePayment) {
        // The amount is the whole payment: the line's amount (a lump sum's follows the box).
        if (pay.startsWith(QLatin1Char('D')) && ValidRow(CurrentRow))
            paymentLines_->setText(CurrentRow, PaymentField::Amount, entry::DisplayAmount(entry::ParseAmount(text)));
        return true;
    }
    // Stored again even if the text did not change, since the discount steps below read the line,
    // not the box.
    txtGrossAmount_Change();
    // A percent discount follows the amount; a discount above the amount is refused.
    if (ValidRow(CurrentRow)) {
        // The percent must be retaken before the deductions are compared. Take a plain 20 percent:
        // on 1,000 the discount is 200. If the amount is cut to 150, the old 200 would exceed it,
        // while the new discount is 30 and fits.
        if (entry::DiscountFollowsAmount(paymentLines_->line(CurrentRow))) ReapplyPercent(CurrentRow);
        const QString refusal =
            entry::AmountBelowDeductions(entry::ParseAmount(text), paymentLines_->line(CurrentRow), pay,
                                         state::CurrentSite(), entry::TotalsRule::NoWithholding);
        if (!refusal.isEmpty()) {
            // The line has already taken the refused amount and its discount, so both are put back
            // before the message is shown.
            PutBackLineAmount();
            ui::MsgBox(refusal, ui::vbExclamation);
            return false;
        }
    }
    return true;
}

void frmTemporaryReceipt::GoToLineWithoutAmount() {
    TakeLineWithoutAmount();
}

void frmTemporaryReceipt::PutBackLineAmount() {
    if (txtGrossAmount->text() != amountOnEntry_) txtGrossAmount->setText(amountOnEntry_);
    // Called directly because setText emits nothing when the text is unchanged, and is skipped
    // altogether when the box already holds amountOnEntry_. The line must hold the restored amount
    // before the percent is taken of it.
    txtGrossAmount_Change();
    if (ValidRow(CurrentRow) && entry::DiscountFollowsAmount(paymentLines_->line(CurrentRow))) ReapplyPercent(CurrentRow);
}

// Never refuses. It also stores the account code box as the line's RefNo, so leaving the
// particulars brings both fields into the line.
bool frmTemporaryReceipt::txtParticulars_Validate() {
    if (!ValidRow(CurrentRow)) return true;
    paymentLines_->setText(CurrentRow, PaymentField::Description, txtParticulars->text());
    paymentLines_->setText(CurrentRow, PaymentField::RefNo, txtAccountCode->text());
    return true;
}

// ---------------------------------------------------------------------------------------
// Item removal.

void frmTemporaryReceipt::cmdRemoveDetail_Click() {
    // The shared removal gets this window's own two steps as callbacks: taking the item's gross
    // and discount off its payment line, and bringing the cash tendered into step afterwards.
    entry::screen::RemoveCurrentItem(
        *this, *itemLines_, tender_,
        [this](const entry::ItemLine& item, rt::Currency gross, rt::Currency discount) { DeductItemFromLine(item, gross, discount); },
        [this] { tender_.CashTenderedAfterRemoval(); });
}

// ---------------------------------------------------------------------------------------
// Discounts and totals.

entry::DiscountInputs frmTemporaryReceipt::DiscountInputs() const {
    // Built afresh for each calculation, so a changed charge slip counts at once. The Temporary
    // rules are what make the shared discount code follow this receipt type.
    entry::DiscountInputs in;
    in.site = state::CurrentSite();
    in.chargeSlip = txtChargeSlip->text();
    in.rules = entry::DiscountRules::Temporary;
    return in;
}

// While typing, only the percent and the class code are stored. The discount amount is not
// computed until txtPercent_Validate, so a half-typed percent does not change it.
void frmTemporaryReceipt::txtPercent_Change() {
    if (showingLine_ || !ValidRow(CurrentRow)) return;
    paymentLines_->setText(CurrentRow, PaymentField::Percent, txtPercent->text());
    paymentLines_->setText(CurrentRow, PaymentField::DiscCode, entry::DiscountClassCode(cboClass->currentText()));
}

bool frmTemporaryReceipt::txtPercent_Validate() {
    const int row = CurrentRow;
    const QString text = txtPercent->text();
    const entry::PercentEntry check = entry::CheckPercentEntry(text);
    switch (check) {
    case entry::PercentEntry::Empty:
        // An empty percent is accepted without touching DiscAmount, so a discount entered as an
        // amount stays on the line.
        break;
    case entry::PercentEntry::Invalid:
        ui::MsgBox(entry::PercentEntryMessage(check), ui::vbInformation);
        return false;
    case entry::PercentEntry::Over100:
        ui::MsgBox(entry::PercentEntryMessage(check), ui::vbInformation);
        // An entry such as 120 takes the percent and the discount off the line, not just out of
        // the boxes; otherwise the line would keep the 120 that txtPercent_Change stored while it
        // was typed.
        if (ValidRow(row)) {
            entry::PaymentLine line = paymentLines_->line(row);
            line.Percent.clear();
            line.DiscAmount = rt::Currency();
            paymentLines_->setLine(row, line);
        }
        showingLine_ = true;
        txtPercent->clear();
        txtTotalDiscount->clear();
        showingLine_ = false;
        return false;
    case entry::PercentEntry::Accepted:
        if (ValidRow(row)) {
            // The whole percent goes into the line first because ReapplyPercent computes from the
            // line. The box is then filled from the line, so both show the same figure.
            paymentLines_->setText(row, PaymentField::Percent, entry::WholePercentText(text));
            ReapplyPercent(row);
            showingLine_ = true;
            txtPercent->setText(paymentLines_->line(row).Percent);
            showingLine_ = false;
        }
        break;
    }
    return true;
}

// The row is not checked here, so callers test ValidRow first. The class code comes from the line,
// not from the class box. showingLine_ is false on return, whatever it was before, so this does
// not belong inside a stretch that still needs the flag.
void frmTemporaryReceipt::ReapplyPercent(int row) {
    const entry::PaymentLine line = paymentLines_->line(row);
    const rt::Currency d =
        entry::ComputeLineDiscount(line.DiscCode, row, *paymentLines_, *itemLines_, DiscountInputs(), nullptr);
    paymentLines_->setText(row, PaymentField::DiscAmount, entry::DisplayAmount(d));
    showingLine_ = true;
    txtTotalDiscount->setText(entry::DisplayAmount(d));
    showingLine_ = false;
}

// Changes are made on a copy of the line and stored only after the switch, so a refused entry
// leaves the line as it was. A row that holds no line is accepted without a check.
bool frmTemporaryReceipt::ValidateTotalDiscount() {
    const int row = CurrentRow;
    if (!ValidRow(row) || !paymentLines_->line(row).IsLine()) return true;
    entry::PaymentLine line = paymentLines_->line(row);
    const entry::DiscountEntry check = entry::CheckDiscountEntry(txtTotalDiscount->text(), line.Amount);
    switch (check) {
    case entry::DiscountEntry::Invalid:
        ui::MsgBox(entry::DiscountEntryMessage(check), ui::vbExclamation);
        return false;
    case entry::DiscountEntry::OutOfRange:
        ui::MsgBox(entry::DiscountEntryMessage(check), ui::vbExclamation);
        // The amount refused is no discount of the line: the box shows again what the line
        // takes off, so the Sub Total under it adds up.
        showingLine_ = true;
        txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
        showingLine_ = false;
        return false;
    case entry::DiscountEntry::Blank:
        // A blank box means no discount: the line gets zero, and the box is then filled with that
        // zero as a formatted amount.
        line.DiscAmount = rt::Currency();
        break;
    case entry::DiscountEntry::Accepted:
        // Rounded before it is stored, so that the line holds the same cents as the box shows,
        // even if more decimals were typed.
        line.DiscAmount = entry::ParseAmount(txtTotalDiscount->text()).RoundedToCents();
        break;
    }
    paymentLines_->setLine(row, line);
    showingLine_ = true;
    txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
    showingLine_ = false;
    return true;
}

// The class box under the temporary receipt's rules (entry/common/DiscountClassBox): a class
// chosen writes its code and text into the current line and recomputes the line's discount. While
// a line is being shown or the fields are being cleared for the next line, the fields follow the
// box but nothing is written into the line and no check runs: the line keeps what it holds.
void frmTemporaryReceipt::ApplyClassBox(entry::ClassBoxEvent event) {
    // When nothing may be written, the shared rules get row -1 in place of the current row, but
    // still return what the boxes should show.
    const bool write = !showingLine_ && ValidRow(CurrentRow);
    // The connection is asked for inside the lambda, so the shared connection is used only if the
    // rules call for the rates. A database error from there is caught below, and the boxes then
    // stay as they are.
    const entry::MssRatesLookup rates = [](const QString& classText) {
        db::Connection db = state::SharedConnection();
        return entry::LookUpMssRates(db, classText);
    };
    entry::ClassBoxOutcome out;
    try {
        out = entry::ApplyTemporaryClassBox(event, cboClass->currentText(), txtPercent->text(), write ? CurrentRow : -1,
                                            *paymentLines_, *itemLines_, DiscountInputs(), rates);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    entry::ShowState(*this, entry::DiscountBoxesState(out.discountEnabled, out.percentEnabled));
    // The box wrote the line itself: the fields' own change handling writes nothing more.
    const bool showing = showingLine_;
    // The previous value is restored afterwards, not simply set to false: NextPaymentRow reaches
    // this code through SelectClassEntry with the flag already raised, and must still be covered
    // when it returns.
    showingLine_ = true;
    if (out.percentText) txtPercent->setText(*out.percentText);
    if (out.discountText) txtTotalDiscount->setText(*out.discountText);
    showingLine_ = showing;
    // Runs after the flag is restored, and only when the line may be written, because
    // ValidateTotalDiscount stores into the line and leaves showingLine_ false.
    if (out.checkDiscount && write) ValidateTotalDiscount();
}

void frmTemporaryReceipt::cboClass_Click() { ApplyClassBox(entry::ClassBoxEvent::Click); }

void frmTemporaryReceipt::cboClass_Change() { ApplyClassBox(entry::ClassBoxEvent::Change); }

void frmTemporaryReceipt::cboClass_Enter() { ApplyClassBox(entry::ClassBoxEvent::Enter); }

void frmTemporaryReceipt::SelectClassEntry(int index) {
    {
        // Signals are blocked so that setting the index does not trigger the box's handlers as
        // well. The click then runs exactly once, even if the index was already the one asked for.
        // A negative index, as for a class not found, becomes 0.
        const QSignalBlocker quiet(cboClass);
        cboClass->setCurrentIndex(index < 0 ? 0 : index);
    }
    cboClass_Click();
}

// Hands the shared step the current row and the prefix "D", the same first letter by which
// txtGrossAmount_Validate recognises a deposit.
bool frmTemporaryReceipt::txtTotalAmount_Validate() {
    // A deposit's line is the total itself.
    return entry::screen::LeaveTypedTotal(*this, *paymentLines_, CurrentRow, QStringLiteral("D"));
}
