// The OR window's discounts, totals, withholding tax and loyalty points: the discount-class
// box, the percent box, the per-item discount entry, the typed discount, the withholding-tax
// box, the line entry's look-ups and the points redemption, bound to the rules of entry/common.

#include "entry/or/frmDataEntry.h"
#include "entry/common/view/ReceiptScreenState.h"

#include "entry/common/discounts/DiscountLookups.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/discounts/Loyalty.h"
#include "entry/dialogs/frmLoyaltyCardRedeem.h"
#include "entry/common/screen/FieldHooks.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <functional>

using entry::PaymentField;
namespace state = entry::shared;

namespace {

// The comparison heeds case, so the tests for "CF" and "SD" below rely on the class text being in
// capitals.
bool StartsWith(const QString& text, const char* prefix) { return text.startsWith(QLatin1String(prefix)); }

}  // namespace

// Run this once: a second run would connect the signals again, and each connected handler would
// then run twice for one change.
void frmDataEntry::BindDiscounts() {
    // The class box takes a typed class name as well as a chosen entry.
    cboClass->setEditable(true);
    // Without this, Enter in an editable combo box would add the typed text to the list, and
    // SelectDiscountClass would then find it among the classes.
    cboClass->setInsertPolicy(QComboBox::NoInsert);
    // Qt gives an editable combo box a completer that fills in the rest of an entry; without it
    // the handlers read just what was typed.
    cboClass->setCompleter(nullptr);
    // Its text box takes the window's key rules: capitals, no apostrophe.
    ui::KeyRules rules;
    // Capitals matter beyond looks, as the "CF" and "SD" prefix tests tell capitals from small
    // letters.
    rules.upperCase = true;
    rules.dropped = QStringLiteral("'");
    ui::KeyFilter::apply(cboClass->lineEdit(), rules);
    // A class the cashier picks (by the list, a key or the wheel) is refused where its discount
    // would leave the temporary receipts applied above the charges.
    connect(cboClass, &QComboBox::activated, this, [this](int) {
        // Taken before the Click handler runs, since that handler overwrites the percent, code,
        // discount and class that a refusal has to compare with or go back to.
        const entry::screen::DiscountAsFound found = DiscountBeforeClass();
        cboClass_Click();
        entry::screen::DiscountStepStands(*this, *paymentLines_, *itemLines_, found);
    });
    // A chosen class shows from its code on.
    connect(cboClass, &QComboBox::currentIndexChanged, this, [this](int) { cboClass->lineEdit()->setCursorPosition(0); });
    // textEdited comes from the cashier's typing and not from setText or a chosen entry, so a
    // class set by the program does not run cboClass_Change.
    connect(cboClass->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) { cboClass_Change(); });

    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    // Both boxes have their own Enter handling below; if they were not excluded, the general move
    // to the next field would compete with it.
    enter->exclude(cboClass);
    enter->exclude(txtPerItemDiscount);
    for (QObject* box : std::initializer_list<QObject*>{cboClass, cboClass->lineEdit()})
        entry::screen::OnKey(box, Qt::Key_Enter, [this] { cboClass_KeyPress(); });
    entry::screen::OnKey(txtPerItemDiscount, Qt::Key_Enter, [this] { txtPerItemDiscount_KeyPress(); });

    // textChanged, unlike textEdited, also reports text set by the program. cboClass_Click depends
    // on this: the rate it puts in the box reaches the line through txtPercent_Change.
    connect(txtPercent, &QLineEdit::textChanged, this, [this](const QString&) { txtPercent_Change(); });

    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtPercent, [this] { return txtPercent_Validate(); });
    guard->guard(txtTotalDiscount, [this] { return TotalDiscountLeft(); });
    guard->guard(txtWTax, [this] { return txtWTax_Validate(); });
}

entry::DiscountInputs frmDataEntry::DiscountInputs() const {
    // The members are filled by position, and the last two are both text, so a swap would compile
    // unnoticed. The slip box goes in as typed, the loaded slip's number in capitals.
    return {site_, txtChargeSlip->text(), SlipNumber.toUpper()};
}

entry::TotalsInputs frmDataEntry::TotalsInputs() const {
    entry::TotalsInputs in;
    in.hospnumCashMode = HospitalNumberCashMode;
    in.paymentCode = cboPaymentCode->currentText();
    in.transCode = txtTransCode->text();
    // This reads the box's text directly, while typedItemAmount below goes through
    // GrossAmountForLine, which counts typed text the box's check would refuse as 0.
    in.grossBox = entry::ReadBox(txtGrossAmount->text()).value;
    in.discountBox = entry::ReadBox(txtTotalDiscount->text()).value;
    in.wtaxBox = entry::ReadBox(txtWTax->text()).value;
    // The item being entered counts as its amount box reads.
    if (HospitalNumberCashMode) in.typedItemAmount = entry::ReadBox(GrossAmountForLine()).value;
    return in;
}


// ---------------------------------------------------------------------------------------
// Totals.

entry::ReceiptModel frmDataEntry::Receipt() const {
    entry::ReceiptModel r = LineEntryReceipt(CurrentPaymentRow, entry::TotalsRule::Full, site_);
    // Read at the time of the call, so a receipt built earlier does not follow later changes of
    // the boxes; ask for a new one after a change.
    r.totals = TotalsInputs();
    return r;
}

// ---------------------------------------------------------------------------------------
// Line discounts.

rt::Currency frmDataEntry::ComputeLineDiscount(const QString& classCode, int row) {
    // A database failure is shown here and comes back as a zero discount, which the callers store
    // in the line just as they would a computed one. They cannot tell the two apart.
    try {
        db::Connection db = state::SharedConnection();
        return entry::ComputeLineDiscount(classCode, row, *paymentLines_, *itemLines_, DiscountInputs(),
                                          [&db, this](const QString& dept, const QString& item) {
                                              // The lambda borrows the local connection by
                                              // reference, so it must not be kept beyond this
                                              // call.
                                              return entry::IsSeniorDiscountExcluded(db, site_, dept, item);
                                          });
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return {};
    }
}

rt::Currency frmDataEntry::ApplyMssClass(const QString& classText, int row) {
    try {
        db::Connection db = state::SharedConnection();
        // The rates are looked up by the class's whole text, not by its code as in
        // ComputeLineDiscount, and must be at hand before they can be applied to the row.
        return entry::ApplyMssClass(entry::LookUpMssRates(db, classText), row, *paymentLines_, *itemLines_, site_);
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return {};
    }
}

namespace {

// With three lines, rows 0 to 2 pass while -1 and 3 fail. The handlers ask this before they read
// or write a line, because CurrentPaymentRow is a plain number that nothing ties to the model's
// size.
bool ValidRow(const entry::PaymentLineModel& lines, int row) { return row >= 0 && row < lines.lineCount(); }

}  // namespace

void frmDataEntry::SelectDiscountClass(const QString& code) {
    // Both sides go through DiscountClassCode, so a bare code and a list entry of the
    // code-and-name kind can match. A code that no entry has leaves the box and the line as they
    // were.
    const QString key = entry::DiscountClassCode(code);
    for (int i = 0; i < cboClass->count(); ++i) {
        if (entry::DiscountClassCode(cboClass->itemText(i)) != key) continue;
        if (i != cboClass->currentIndex()) {
            cboClass->setCurrentIndex(i);
            // Called by hand because setCurrentIndex does not send the activated signal that runs
            // it for a cashier's pick. An entry that is already selected skips this, so its
            // discount is not computed again.
            cboClass_Click();
        }
        return;
    }
}

// The order carries the result: the class's rate goes into the percent box, whose change handler
// writes it into the line, then the discount is computed from that line, and last the amount shown
// is checked.
void frmDataEntry::cboClass_Click() {
    const QString text = cboClass->currentText();
    const QString code = entry::DiscountClassCode(text);
    entry::ShowState(*this, entry::DiscountBoxesState(!text.isEmpty(), std::nullopt));
    // The class's rate for the receipt's items; the percent box writes it into the line.
    if (const std::optional<QString> percent = ClassRatePercent(text)) txtPercent->setText(*percent);
    const int row = CurrentPaymentRow;
    if (!ValidRow(*paymentLines_, row)) return;
    // In hospital-number cash mode this handler leaves the line's code to txtPercent_Change, and
    // further down it does not record the class text either.
    if (!HospitalNumberCashMode) paymentLines_->setText(row, PaymentField::DiscCode, code);
    // A cleared class can still leave a numeric percent, such as 10, which keeps giving a discount
    // by itself. With neither class nor percent, the line's amount is left alone.
    if (!text.isEmpty() || rt::IsNumeric(txtPercent->text())) {
        const rt::Currency d = ComputeLineDiscount(paymentLines_->line(row).DiscCode, row);
        // The copy is taken after the computation, because setLine writes the whole line back: an
        // older copy would undo whatever had changed in the row since.
        entry::PaymentLine line = paymentLines_->line(row);
        line.DiscAmount = entry::DiscountAsShown(d);
        paymentLines_->setLine(row, line);
        txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
    }
    if (!HospitalNumberCashMode) paymentLines_->setText(row, PaymentField::MSS, text);
    ValidateTotalDiscount();
}

std::optional<QString> frmDataEntry::ClassRatePercent(const QString& classText) {
    std::optional<QString> percent;
    try {
        db::Connection db = state::SharedConnection();
        // A slip whose assessment has a numeric ID number counts as an in-patient's, and the rate
        // is looked up accordingly.
        const bool inPatient = rt::IsNumeric(entry::GetAssessmentIDNum(db, txtChargeSlip->text().trimmed()));
        // The last item with a rate row decides.
        percent = entry::LookUpClassPercent(db, entry::DiscountClassCode(classText), *itemLines_, inPatient);
    } catch (const db::DbError& e) {
        ShowDbError(e);
    }
    // This stands after the look-up and outside the try, so the fixed rate wins in both cases: if
    // the items gave 15, or the database failed, an SD class at such a site still gives 20.
    if (site_.FixesSeniorClassAtTwenty() && StartsWith(classText, "SD")) percent = QStringLiteral("20");
    return percent;
}

entry::screen::DiscountAsFound frmDataEntry::DiscountBeforeClass() const {
    const int row = CurrentPaymentRow;
    // The class comes from the line's MSS and not from the class box, which already shows the new
    // choice when this is called. The percent comes from its box, so call this before the class
    // handlers change it. Without a valid row the class is empty.
    return entry::screen::FindDiscount(*this, *paymentLines_, *itemLines_, row,
                                       ValidRow(*paymentLines_, row) ? paymentLines_->line(row).MSS : QString(),
                                       txtPercent->text());
}

void frmDataEntry::cboClass_Change() {
    const QString text = cboClass->currentText();
    const int row = CurrentPaymentRow;
    if (!ValidRow(*paymentLines_, row)) return;
    // Has to come before the first write to the line, or the state to go back to would already
    // hold the new code.
    const entry::screen::DiscountAsFound found = DiscountBeforeClass();
    // Unlike cboClass_Click, typing records the code and the class text in hospital-number cash
    // mode too.
    paymentLines_->setText(row, PaymentField::DiscCode, entry::DiscountClassCode(text));
    // Stays empty when there is nothing to compute, which differs from a computed discount of
    // zero: empty leaves the line's amount alone, zero overwrites it.
    std::optional<rt::Currency> d;
    if (text.isEmpty()) {
        // With the class text erased, a numeric percent still decides the discount; a typed class
        // takes its rates from ApplyMssClass instead.
        if (rt::IsNumeric(txtPercent->text())) d = ComputeLineDiscount(paymentLines_->line(row).DiscCode, row);
    } else {
        d = ApplyMssClass(text, row);
    }
    if (d) {
        entry::PaymentLine line = paymentLines_->line(row);
        line.DiscAmount = entry::DiscountAsShown(*d);
        paymentLines_->setLine(row, line);
        txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
    }
    paymentLines_->setText(row, PaymentField::MSS, text);
    // A refused step ends here, so a class that was not taken does not switch the receipt to
    // non-VAT.
    if (!entry::screen::DiscountStepStands(*this, *paymentLines_, *itemLines_, found)) return;
    // Runs as the keys are typed: "C" changes nothing, and the following "F" selects non-VAT.
    if (StartsWith(text, "CF")) optNonVat->setChecked(true);
    // The line's new discount shows in its net and the receipt's total as the key is typed:
    // the box may be left by a key that checks nothing.
}

void frmDataEntry::cboClass_KeyPress() {
    // The class is compared with what the line held before Enter, so this must come before
    // cboClass_Click.
    const entry::screen::DiscountAsFound found = DiscountBeforeClass();
    cboClass_Click();
    // Refused, the class box keeps the cashier.
    if (!entry::screen::DiscountStepStands(*this, *paymentLines_, *itemLines_, found)) return;
    const QString text = cboClass->currentText();
    if (!entry::screen::ClassEnterOpensDiscount(*this)) {
        // No class: Enter goes on to the next field, as in every other field.
        ui::EnterMovesFocus::moveNext(cboClass);
        return;
    }
    // Set after cboClass_Click, so that 20 replaces the rate the class look-up put there, and
    // before the focus moves, so that the cashier enters the box with 20 in it. The change handler
    // writes it into the line; the discount follows when the box is checked.
    if (StartsWith(text, "CF")) txtPercent->setText(QStringLiteral("20"));
    txtPercent->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------
// The percent box and the typed discount.

void frmDataEntry::txtPercent_Change() {
    const QString text = txtPercent->text();
    const int row = CurrentPaymentRow;
    // While the window loads, box changes must not reach the lines.
    if (loading_ || !ValidRow(*paymentLines_, row)) return;
    entry::PaymentLine line = paymentLines_->line(row);
    // Clearing the box of an empty row records nothing.
    if (line.IsBlank() && text.isEmpty()) return;
    // In hospital-number cash mode the first line alone takes the percent; on later rows the box
    // changes just the class code. The discount amount is not touched here but in
    // txtPercent_Validate, so a half-typed percent gives no discount.
    if (!HospitalNumberCashMode || row == 0) line.Percent = text;
    line.DiscCode = entry::DiscountClassCode(cboClass->currentText());
    paymentLines_->setLine(row, line);
}

bool frmDataEntry::txtPercent_Validate() {
    const QString text = txtPercent->text();
    const int row = CurrentPaymentRow;
    // An empty box passes without a computation, and the line keeps its discount. Text that is no
    // percent is refused with the line's discount untouched.
    switch (entry::CheckPercentEntry(text)) {
    case entry::PercentEntry::Empty:
        break;
    case entry::PercentEntry::Invalid:
        ui::MsgBox(entry::PercentEntryMessage(entry::PercentEntry::Invalid), ui::vbInformation);
        return false;
    case entry::PercentEntry::Over100:
        ui::MsgBox(entry::PercentEntryMessage(entry::PercentEntry::Over100), ui::vbInformation);
        // A percent such as 120 takes the line's discount away altogether instead of going back to
        // the earlier one. The line is emptied before the boxes, and clearing the percent box then
        // runs txtPercent_Change on a line that already agrees.
        if (ValidRow(*paymentLines_, row)) {
            entry::PaymentLine line = paymentLines_->line(row);
            line.Percent.clear();
            line.DiscAmount = {};
            paymentLines_->setLine(row, line);
        }
        txtPercent->clear();
        txtTotalDiscount->clear();
        // The line now pays its whole amount: the totals say so at once.
        return false;
    case entry::PercentEntry::Accepted:
        if (ValidRow(*paymentLines_, row)) {
            // The earlier percent comes from percentOnEntry_, as the box and, through its change
            // handler, the line may already hold the new one.
            const entry::screen::DiscountAsFound found = entry::screen::FindDiscount(
                *this, *paymentLines_, *itemLines_, row, cboClass->currentText(), percentOnEntry_);
            const QString before = paymentLines_->line(row).Percent;
            // Written before the computation, which is given the line and not the box.
            paymentLines_->setText(row, PaymentField::Percent, entry::PercentText(text));
            const rt::Currency d = ComputeLineDiscount(paymentLines_->line(row).DiscCode, row);
            // The percent's discount is held to what the line's withholding tax leaves, as a
            // typed discount is.
            if (const QString above =
                    entry::DiscountAboveWithholdingLeft(entry::DiscountAsShown(d), paymentLines_->line(row),
                                                        PaymentCodeText(), site_, entry::TotalsRule::Full);
                !above.isEmpty()) {
                paymentLines_->setText(row, PaymentField::Percent, before);
                ui::MsgBox(above, ui::vbExclamation);
                return false;
            }
            entry::PaymentLine line = paymentLines_->line(row);
            line.DiscAmount = entry::DiscountAsShown(d);
            paymentLines_->setLine(row, line);
            // Shows the percent in the form the line holds. The change handler this sets off
            // writes the same text back, so the line and box agree.
            txtPercent->setText(line.Percent);
            txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
            // The last test comes once the line and boxes hold the new discount, as it judges the
            // receipt as it would then stand.
            if (!entry::screen::DiscountStepStands(*this, *paymentLines_, *itemLines_, found)) {
                txtPercent->selectAll();
                return false;
            }
        }
        break;
    }
    return true;
}

void frmDataEntry::DiscountFollowsLineAmount() {
    const int row = CurrentPaymentRow;
    // A discount that does not follow the amount, by the rule of DiscountFollowsAmount, stays as
    // it is.
    if (!ValidRow(*paymentLines_, row) || !entry::DiscountFollowsAmount(paymentLines_->line(row))) return;
    const rt::Currency d = ComputeLineDiscount(paymentLines_->line(row).DiscCode, row);
    entry::PaymentLine line = paymentLines_->line(row);
    line.DiscAmount = entry::DiscountAsShown(d);
    // The net is taken from the line copy after its discount is set; the other way round it would
    // still reflect the old discount.
    line.Net = entry::LineNet(line);
    paymentLines_->setLine(row, line);
    txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
}

void frmDataEntry::PutBackLineAmount() {
    const int row = CurrentPaymentRow;
    // The box comes first, because GrossAmountForLine below reads it; otherwise the refused amount
    // would go back into the line.
    if (txtGrossAmount->text() != amountOnEntry_) txtGrossAmount->setText(amountOnEntry_);
    if (ValidRow(*paymentLines_, row)) {
        const QString pay = PaymentCodeText().left(2);
        // A cash line holds its amount with the sign its DrCr gives, so the box's text cannot be
        // copied as it stands; the other payment codes take the box's amount.
        CopyToCurrentLine(PaymentField::Amount, pay == QLatin1String("CA")
                                                    ? entry::SignedAmountText(amountOnEntry_, paymentLines_->line(row).DrCr)
                                                    : GrossAmountForLine());
        // Has to follow the amount's return to the line, since the percent is taken of the amount
        // the line holds.
        DiscountFollowsLineAmount();
    }
}

bool frmDataEntry::LineAmountStands(rt::Currency typed) {
    const int row = CurrentPaymentRow;
    if (!ValidRow(*paymentLines_, row)) return true;
    // The line must already hold the typed amount when this runs. The percent discount is brought
    // up to date first, so that the amount is compared with its own discount and not with that of
    // the earlier amount.
    DiscountFollowsLineAmount();
    const QString refusal = entry::AmountBelowDeductions(typed, paymentLines_->line(row), PaymentCodeText(), site_,
                                                         entry::TotalsRule::Full);
    if (!refusal.isEmpty()) {
        // A refusal is just reported here; the earlier amount is put back by PutBackLineAmount.
        ui::MsgBox(refusal, ui::vbExclamation);
        return false;
    }
    // The charges read the amount typed: the temporary receipts applied stay within them.
    return entry::screen::AppliedStayWithinChargesLeaving(*this, QStringLiteral("The amount was not taken."));
}

bool frmDataEntry::TotalDiscountLeft() {
    const int row = CurrentPaymentRow;
    // Kept before ValidateTotalDiscount, which writes the typed discount into the line. If the
    // line held 50 and 80 passes that check, 50 is what the callback below puts back into line and
    // box.
    const rt::Currency before = ValidRow(*paymentLines_, row) ? paymentLines_->line(row).DiscAmount : rt::Currency();
    // The charges read the discount taken: the temporary receipts applied stay within them.
    return ValidateTotalDiscount() && entry::screen::DiscountStaysWithinApplied(*this, [this, row, before] {
               if (ValidRow(*paymentLines_, row)) {
                   entry::PaymentLine line = paymentLines_->line(row);
                   line.DiscAmount = before;
                   paymentLines_->setLine(row, line);
               }
               txtTotalDiscount->setText(entry::DisplayAmount(before));
               txtTotalDiscount->selectAll();
           });
}

bool frmDataEntry::ValidateTotalDiscount() {
    const int row = CurrentPaymentRow;
    // Where the current row is no payment line, or in hospital-number cash mode, the box is not
    // read and leaving it is allowed.
    if (HospitalNumberCashMode || !ValidRow(*paymentLines_, row) || !paymentLines_->line(row).IsLine()) return true;
    entry::PaymentLine line = paymentLines_->line(row);
    // The check works with a copy of the line, and the model is written after it passes, so a
    // refusal leaves the stored discount unchanged.
    const entry::TypedDiscount typed = entry::CheckTypedDiscount(txtTotalDiscount->text(), line, PaymentCodeText(), site_,
                                                                 entry::TotalsRule::Full);
    if (!typed.refusal.isEmpty()) {
        ui::MsgBox(typed.refusal, ui::vbExclamation);
        // The box shows again the discount the line holds, the last one taken.
        txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
        txtTotalDiscount->selectAll();
        return false;
    }
    line.DiscAmount = typed.discount;
    paymentLines_->setLine(row, line);
    // Rewrites the box in display form, so that it shows the amount the line now holds and not the
    // text as typed.
    txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
    return true;
}

// ---------------------------------------------------------------------------------------
// The per-item discount.

void frmDataEntry::txtPerItemDiscount_KeyPress() {
    const QString text = txtPerItemDiscount->text();
    const int row = CurrentPaymentRow;
    if (!ValidRow(*paymentLines_, row)) return;
    // An empty box is no error: it skips the percent, and the line's discount is simply summed
    // again from its items.
    if (!text.trimmed().isEmpty()) {
        switch (entry::CheckPercentEntry(text)) {
        // Blank text was ruled out above, so both cases mean an unusable entry. The early return
        // leaves the entry frame open for another try.
        case entry::PercentEntry::Empty:
        case entry::PercentEntry::Invalid:
            ui::MsgBox(entry::PercentEntryMessage(entry::PercentEntry::Invalid), ui::vbInformation);
            return;
        case entry::PercentEntry::Over100: {
            ui::MsgBox(entry::PercentEntryMessage(entry::PercentEntry::Over100), ui::vbInformation);
            entry::PaymentLine line = paymentLines_->line(row);
            line.Percent.clear();
            line.DiscAmount = {};
            paymentLines_->setLine(row, line);
            txtPercent->clear();
            txtTotalDiscount->clear();
            return;
        }
        case entry::PercentEntry::Accepted: {
            paymentLines_->setText(row, PaymentField::Percent, entry::PercentText(text));
            // The percent goes to the item at the grid's current cell. Qt gives row -1 when the
            // grid has no current cell.
            const rt::Currency d = entry::ApplyItemDiscount(row, grdPentry->currentIndex().row(), *paymentLines_,
                                                            *itemLines_);
            entry::PaymentLine line = paymentLines_->line(row);
            line.DiscAmount = entry::DiscountAsShown(d);
            paymentLines_->setLine(row, line);
            txtPercent->setText(line.Percent);
            break;
        }
        }
    }
    // The line's discount is the sum of its own items' discounts.
    const rt::Currency sum = entry::LineItemDiscountSum(row, *paymentLines_, *itemLines_);
    txtTotalDiscount->setText(sum.Text());
    entry::PaymentLine line = paymentLines_->line(row);
    // The sum has the last word over the amount set for the single item: if the line's items carry
    // discounts of 10 and 25, the line ends with 35.
    line.DiscAmount = sum;
    paymentLines_->setLine(row, line);
    frmPerItemDiscount->setVisible(false);
    ui::MsgBox(QStringLiteral("Discount Computed!"), ui::vbInformation, QStringLiteral("Information!"));
    cmdNext->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------
// The withholding-tax box.

bool frmDataEntry::txtWTax_Validate() { return entry::screen::WithholdingTaxLeft(*this); }

// ---------------------------------------------------------------------------------------
// The bank list.

void frmDataEntry::LoadBanks() {
    // Emptied first, so that loading again does not list the banks twice. If the database fails
    // partway, the banks read so far stay in the list.
    cboBank->clear();
    try {
        db::Connection db = state::SharedConnection();
        // The order also decides the preselected bank: the first row, lowest in ReportOrder and
        // then by name, is the one selected below.
        db::Recordset rs =
            db.Execute(QStringLiteral("select * from BUILD_FILE..tbCoBanks order by ReportOrder, Bank"));
        for (; !rs.Eof(); rs.MoveNext())
            cboBank->addItem(rs.Text(QStringLiteral("Code")) + QLatin1Char('-') + rs.Text(QStringLiteral("Bank")));
    } catch (const db::DbError& e) {
        ShowDbError(e);
    }
    // An empty bank table leaves the list empty, with nothing selected.
    if (cboBank->count() > 0) cboBank->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------------------
// Look-ups of the line entry.

bool frmDataEntry::GetDoctorCommonCode(const QString& doctorId) {
    db::Connection db = state::SharedConnection();
    return entry::GetDoctorCommonCode(db, doctorId);
}

double frmDataEntry::GetDoctorWithholdingTax(const QString& doctorId) {
    db::Connection db = state::SharedConnection();
    return entry::GetDoctorWithholdingTax(db, doctorId);
}

void frmDataEntry::DoctorHasWithholdingTax(const QString& doctorId) {
    // Reset before the look-up, which can throw: the flag of the doctor asked about before must
    // not stand for this one.
    DoctorWTaxFlag = false;
    db::Connection db = state::SharedConnection();
    DoctorWTaxFlag = entry::DoctorHasWithholdingTax(db, doctorId);
}

void frmDataEntry::GetDiscountTypeName(const QString& code) {
    // Emptied first for the same reason: after a failed look-up no earlier type's name remains.
    DiscountTypeDisplay.clear();
    db::Connection db = state::SharedConnection();
    DiscountTypeDisplay = entry::GetDiscountTypeName(db, code);
}

rt::Currency frmDataEntry::SumLineDiscounts() const { return entry::SumLineDiscounts(*paymentLines_); }

// ---------------------------------------------------------------------------------------
// Loyalty points.

rt::Currency frmDataEntry::SumLoyaltyColumn(const QString& code) const {
    return entry::SumLoyaltyColumn(*paymentLines_, code);
}

rt::Currency frmDataEntry::PointsAlreadyUsed(const QString& code) const {
    // The answer depends on the row being entered, so it has to be asked again once
    // CurrentPaymentRow changes.
    return entry::PointsAlreadyUsed(*paymentLines_, code, CurrentPaymentRow);
}

void frmDataEntry::RedeemLoyaltyPoints(const QString& code) {
    // The dialog is one shared instance, so its inputs are set afresh before it is shown; an
    // amount or card left from an earlier redemption would otherwise come up again.
    frmLoyaltyCardRedeem& dialog = frmLoyaltyCardRedeem::Instance();
    dialog.LoyaltyCode = code;
    dialog.UsedPoints = PointsAlreadyUsed(code);
    dialog.Amount = {};
    dialog.ChargeSlip = SumLoyaltyColumn(code);
    // Each redemption keeps its own card: the patient's card is the receipt's loyalty card,
    // a doctor's account stays on its line only. A rejected dialog changes neither.
    const bool patient = code == QLatin1String("VR");
    dialog.CardNo = patient ? LoyaltyCardNumber : QString();
    // The answer is read right after this call, so it relies on Show returning once the dialog is
    // closed.
    dialog.Show();
    rt::Currency points;
    // Without acceptance the points stay zero and take the same way out as an accepted amount of
    // zero.
    if (dialog.Accepted) points = dialog.Amount;
    // Cleared before the way out, because EnterRedemptionLine writes this card to the line even
    // when no points were applied.
    PendingRedeemCardNo.clear();
    if (points <= rt::Currency()) {
        // The emptied slip box is also the sign by which EnterRedemptionLine knows that nothing
        // was redeemed.
        txtChargeSlip->clear();
        txtChargeSlip->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (patient) LoyaltyCardNumber = dialog.CardNo;
    PendingRedeemCardNo = dialog.CardNo;
    entry::screen::ShowRedemptionEntry(*this, entry::MakeRedemptionEntry(code, points));
    SendTab();
}

bool frmDataEntry::EnterRedemptionLine(const QString& code) {
    RedeemLoyaltyPoints(code);
    if (CurrentPaymentRow >= 0 && CurrentPaymentRow < paymentLines_->lineCount())
        paymentLines_->setText(CurrentPaymentRow, PaymentField::RedeemCardNo, PendingRedeemCardNo);
    // RedeemLoyaltyPoints returns nothing, so its outcome is read from the slip box. Code that
    // empties this box after a successful redemption would turn it into a refusal.
    return !txtChargeSlip->text().isEmpty();
}
