/*
 * Carries out the steps an entry window takes as the cashier moves through it: key rules, payment
 * code and batch, grid rows, account and revenue codes, fees, discounts, payor and tender. The
 * functions keep no state of their own; they read and write the screen's boxes, the line models
 * and the row number the window passes in. Functions run when a box is left mostly answer whether
 * the focus may go, after showing their own message. A discount step works in a pair: its state is
 * taken first, then checked and put back if refused.
 */
#include "entry/common/screen/EntryScreenSteps.h"

#include "common/SharedLookups.h"
#include "common/clsAccountCode.h"
#include "common/clsMain.h"
#include "entry/common/discounts/Discounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/common/tender/Tender.h"
#include "entry/common/screen/EntryLookups.h"
#include "entry/common/view/ReceiptScreenState.h"
#include "entry/dialogs/frmPF.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ScreenParts.h"
#include "entry/common/screen/TemporaryReceiptFrame.h"
#include "entry/common/screen/TypedLineLookups.h"
#include "platform/db/DbError.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace entry::screen {

namespace {

// May be null when the session has no code search; callers test it before use.
suite::CodeSearch* CodeLookup() { return session::Current().CodeLookup.get(); }

}  // namespace

// Two layers of rules: the window's general one, then a narrower one for the tender's amount
// boxes, which are found by object name. A box the window does not have is skipped, and renaming
// one of them would silently drop its rule.
void InstallEntryKeyRules(QWidget* window) {
    ui::KeyRules rules;
    rules.upperCase = true;
    rules.dropped = QStringLiteral("'");
    ui::KeyFilter::install(window, rules);
    // The tender's amount boxes take an amount's characters only: a letter typed into one is
    // refused as it is typed, not found later by the tendered amount's check.
    ui::KeyRules amount;
    amount.allowed = QStringLiteral("0123456789.,-");
    amount.onePoint = true;
    for (const char* name : {"txtCashAmount", "txtCashTendered", "txtCheckAmount", "txtCardAmount"})
        if (auto* box = window->findChild<QLineEdit*>(QLatin1String(name))) ui::KeyFilter::apply(box, amount);
}

// Three answers: true when the focus was moved, false when the payment code was handled but has no
// next field, and nullopt when the field is not one of the two handled here, so the window decides
// itself.
std::optional<bool> CommonEnterMove(ReceiptEntryScreen& s, const PaymentCodeController& codes, QWidget* field,
                                    const std::function<void()>& codeClick) {
    if (field == s.cboPaymentCode) {
        // The click runs before the target is asked for, so that the target follows from the code
        // just confirmed.
        codeClick();
        if (const auto next = codes.EnterTarget()) {
            s.Focus(*next);
            return true;
        }
        return false;
    }
    if (field == s.txtApproval) {
        s.dtpCardDate->setFocus(Qt::TabFocusReason);
        return true;
    }
    return std::nullopt;
}

// The order of the entries matters: ChoosePaymentCodeByKey selects by position in this list.
void FillPaymentCodeList(ReceiptEntryScreen& s) {
    s.cboPaymentCode->clear();
    s.cboPaymentCode->addItems(s.Profile().paymentCodeEntries());
    s.cboPaymentCode->setCurrentIndex(0);
}

// Takes a key that gives exactly one character, in either case. The position found is checked
// against the list's length because the profile decides how many codes the list has.
bool ChoosePaymentCodeByKey(ReceiptEntryScreen& s, const QKeyEvent& key) {
    const QString t = key.text().toUpper();
    if (t.size() != 1) return false;
    const int index = PaymentCodeIndexForKey(t.at(0));
    if (index < 0 || index >= s.cboPaymentCode->count()) return false;
    s.cboPaymentCode->setCurrentIndex(index);
    return true;
}

// A stored batch other than "1", an empty one included, shows as batch 2.
void ShowBatchOption(ReceiptEntryScreen& s) {
    if (shared::BatchNo() == QLatin1String("1"))
        s.optBatch1->setChecked(true);
    else
        s.optBatch2->setChecked(true);
    // Writes back what the buttons show, so that an unexpected stored value becomes "2" and the
    // screen and the shared setting agree.
    shared::SetBatchNo(s.optBatch1->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
}

void BindBatchOptions(ReceiptEntryScreen& s, QObject* context) {
    // A change of batch toggles both buttons, one off and one on; only the one going on stores its
    // number.
    QObject::connect(s.optBatch1, &QRadioButton::toggled, context, [](bool on) {
        if (on) shared::SetBatchNo(QStringLiteral("1"));
    });
    QObject::connect(s.optBatch2, &QRadioButton::toggled, context, [](bool on) {
        if (on) shared::SetBatchNo(QStringLiteral("2"));
    });
}

// Hands the series end the counter's present number and a search for the next free one. The search
// tests candidates with RetrieveUsedReceipt, so a number stored under another form of its series
// counts as used.
QString NextFreeNumberShown(const SeriesDescription& series, session::ReceiptCounter& counter, SeriesEnd& end) {
    return end.NextNumber(SeriesNumberText(counter, series), [&series, &counter] {
        ui::WaitCursor wait;
        db::Connection db = shared::SharedConnection();
        try {
            return NextFreeNumberInSeries(
                series, counter, [&db](const QString& n) { return shared::RetrieveUsedReceipt(db, n); },
                [](const QString& message) { ui::MsgBox(message, ui::vbInformation); });
        } catch (const db::DbError& e) {
            // The wait cursor goes before the error box opens, as the cashier has to answer it.
            wait.release();
            ui::DbErrorBox(e);
            // After a database error the counter's number is given as it stands, without having
            // been found free.
            return SeriesNumberText(counter, series);
        }
    });
}

// Starts both grids afresh. The item columns are set before the item grid is laid out, because the
// layout is read from the model and depends on the profile and the discount option.
void LayOutLineGrids(ReceiptEntryScreen& s, PaymentLineModel& lines, ItemLineModel& items, bool discountOption) {
    s.SSTab1->setCurrentIndex(0);
    lines.clear();
    LayOutColumns(s.grdSlips, lines.columns());
    items.setColumns(s.Profile().itemColumns(discountOption));
    items.clear();
    LayOutColumns(s.grdPentry, items.columns());
    s.grdSlips->setCurrentIndex(lines.index(0, 1));
}

// Moves both the window's row number and the grid's selection down by one. The two may differ, so
// each has its own test for needing a new row. With 3 lines and both at row 2, the row number
// becomes 3, one line is appended, the second test (4 against 3) adds nothing, and row 3 is
// selected. The answer tells whether the row now current already holds a line.
bool AdvanceToNextLine(ReceiptEntryScreen& s, PaymentLineModel& lines, int& currentRow) {
    ++currentRow;
    if (lines.lineCount() == currentRow) lines.appendLine();
    const int selected = s.grdSlips->currentIndex().isValid() ? s.grdSlips->currentIndex().row() : 0;
    if (lines.lineCount() == selected + 1) lines.appendLine();
    s.grdSlips->setCurrentIndex(lines.index(selected + 1, 1));
    return currentRow < lines.lineCount() && lines.line(currentRow).IsLine();
}

// The grid's selection wins over the row number held; without a selection that number stays. False
// means the row is outside the lines and must not be used to read one.
bool TakeGridLine(const ReceiptEntryScreen& s, const PaymentLineModel& lines, int& currentRow) {
    const QModelIndex current = s.grdSlips->currentIndex();
    if (current.isValid()) currentRow = current.row();
    return currentRow >= 0 && currentRow < lines.lineCount();
}

// Call it after the line is gone. Without a selection the row number is held to the last line
// left: row 4 with 4 lines left becomes 3. With no lines left it becomes -1, which TakeGridLine's
// range test refuses.
void TakeLineAfterRemoval(const ReceiptEntryScreen& s, const PaymentLineModel& lines, int& currentRow) {
    const QModelIndex after = s.grdSlips->currentIndex();
    currentRow = after.isValid() ? after.row() : qMin(currentRow, lines.lineCount() - 1);
}

// The row must be a valid one; it is not tested here. The line is filled from the revenue picked,
// then, for a revenue with sub-codes, a second list may replace its item and description.
void TakePickedRevenue(ReceiptEntryScreen& s, PaymentLineModel& lines, int row, const suite::RevenueRecordType& revenue,
                       QString& revenueAccountCode) {
    PaymentLine line = lines.line(row);
    line.Code = revenue.RevenueID;
    line.SourceID = revenue.RevenueID;
    line.Description = revenue.Revenue;
    // A revenue without an account code is entered as "D", and the caller gets that same value
    // back.
    line.DrCr = revenue.AccountCode.isEmpty() ? QStringLiteral("D") : revenue.AccountCode;
    revenueAccountCode = line.DrCr;
    line.Group = revenue.GroupCode;
    // Stored before the second list opens, so the revenue picked stands even if that list is
    // cancelled or fails.
    lines.setLine(row, line);
    // The box still shows the code from before this pick; it is rewritten only at the end, so this
    // comparison must come first.
    if (line.WithSubCode == QLatin1String("Y") && line.DefaultCode == s.txtTransCode->text()) {
        if (suite::CodeSearch* c = CodeLookup()) {
            c->OtherSectionID = s.txtTransCode->text();
            try {
                if (c->SearchListing(suite::CodeSearch::ListOtherRevenues, QString())) {
                    line.ItemID = c->OtherRevenueRecord.ResultCode;
                    line.Description = c->OtherRevenueRecord.OtherRevenue;
                    lines.setLine(row, line);
                }
            } catch (const db::DbError& e) {
                ui::DbErrorBox(e);
            }
        }
    }
    s.txtTransCode->setText(line.Code);
    s.txtParticulars->setText(line.Description + QLatin1Char(' ') + line.Reference);
}

// Checks the typed account code and spreads what it finds to the boxes and the line. False covers
// both an unknown code and a database error, the latter after its error box. A row outside the
// lines still fills the boxes and writes no line.
bool ValidateAccountCode(ReceiptEntryScreen& s, PaymentLineModel& lines, int row) {
    // A lump sum's account code may stay empty: there is nothing to look up.
    const bool lumpSum = s.cboPaymentCode->currentText().startsWith(QLatin1Char('L'));
    if (lumpSum && s.txtAccountCode->text().trimmed().isEmpty()) return true;
    clsAccountCode account;
    try {
        if (!account.Validate(s.txtAccountCode->text())) return false;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    // The typed text gives way to the code as the look-up returns it.
    s.txtAccountCode->setText(account.Code());
    // Particulars already typed are kept; only an empty box is filled from the account name and
    // slip.
    if (s.txtParticulars->text().trimmed().isEmpty())
        s.txtParticulars->setText(account.AccountName() + QLatin1Char(' ') + s.txtChargeSlip->text());
    // A redeemed-points line (its points locked in the amount box) keeps its programme's code:
    // the save takes the points off the card by it.
    const bool redemption = s.txtGrossAmount->isReadOnly();
    // An account without a revenue of its own (cash transactions, other charges) leaves the
    // line's transaction code as it stands: emptying it lost the department typed.
    if (s.txtTransCode->isEnabled() && !redemption && !account.RevenueID().isEmpty())
        s.txtTransCode->setText(account.RevenueID());
    if (row >= 0 && row < lines.lineCount()) {
        PaymentLine line = lines.line(row);
        WriteAccountCode(line, account.Code(), account.RevenueID(), account.WithSubCode());
        lines.setLine(row, line);
    }
    // A lump sum always shows the account name alone, replacing whatever the particulars held.
    if (lumpSum) s.txtParticulars->setText(account.AccountName());
    return true;
}

// The dialog is one shared instance, so every input is set anew before it is shown, and its answer
// is read once Show returns.
bool ShowFeeDialog(const QString& idNum, const QString& accountNum, const QString& patientName, const QString& query,
                   const FeeOnReceipt& onReceipt) {
    frmPF& dialog = frmPF::Instance();
    dialog.IDNum = idNum;
    dialog.AccountNum = accountNum;
    dialog.PatientName = patientName;
    dialog.Query = query;
    dialog.OnReceipt = onReceipt;
    dialog.Show();
    // The instance outlives this entry; clearing the callback keeps it from holding this receipt's
    // lines and testing against them later.
    dialog.OnReceipt = {};
    return dialog.Valid;
}

// Tells apart no fees, fees all on the receipt, and at least one still to be entered. Nullopt
// means the query failed and the cashier has already been told.
std::optional<FeesFound> FindsProfessionalFees(const QString& query, const FeeOnReceipt& onReceipt) {
    try {
        db::Connection db = shared::SharedConnection();
        db::Recordset rs = db.Execute(query);
        FeesFound found = FeesFound::None;
        for (; !rs.Eof(); rs.MoveNext()) {
            // A fee already on the receipt does not end the search. Of two fees, both on the
            // receipt give AllOnReceipt; if the second is not, the result turns to Some. Without a
            // callback the first row alone gives Some.
            if (onReceipt && onReceipt(rs.Text(QStringLiteral("DeptCode")), rs.Text(QStringLiteral("ItemCode")))) {
                found = FeesFound::AllOnReceipt;
                continue;
            }
            found = FeesFound::Some;
            break;
        }
        rs.Close();
        return found;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return std::nullopt;
    }
}

QString NoFeesMessage(FeesFound found) {
    return found == FeesFound::AllOnReceipt
               ? QStringLiteral("The professional fees found are on this receipt already.")
               : QStringLiteral("No professional fees found.");
}

// Looks before it adds: addFees runs only when a fee is left to enter, and gets the same query the
// check used.
bool EnterPatientFees(const ReceiptEntryScreen& s, const PaymentLineModel& lines, int row,
                      const std::function<bool(const QString& query)>& addFees) {
    const QString query =
        shared::ProfessionalChargesSearch(s.txtIDNum->text().trimmed(), s.txtAccountNum->text().trimmed());
    const std::optional<FeesFound> found =
        FindsProfessionalFees(query, FeesOnLines(lines, row, FeeLineSource::PatientSlip));
    // The error box has been shown already, so no second message follows.
    if (!found) return false;
    if (*found != FeesFound::Some) {
        ui::MsgBox(NoFeesMessage(*found), ui::vbExclamation);
        return false;
    }
    return addFees(query);
}

// False keeps the cashier at the box. It reads txtWTax directly, so it is only for screens that
// have that box; ShowLineInFields treats it as optional.
bool WithholdingTaxLeft(const ReceiptEntryScreen& s) {
    if (const auto refusal = CheckWithholdingTax(s.txtWTax->text(), s.txtChargeSlip->text(), s.txtGrossAmount->text(),
                                                 s.txtTotalDiscount->text())) {
        ui::MsgBox(refusal->message, refusal->critical ? ui::vbCritical : ui::vbExclamation);
        return false;
    }
    return true;
}

// The lines are copied once, when the test is made. It stays usable after the model changes, but
// does not see lines added since; make a new one for each search.
FeeOnReceipt FeesOnLines(const PaymentLineModel& lines, int currentRow, FeeLineSource source, const QString& patientID) {
    const std::vector<PaymentLine> onScreen = lines.lines();
    return [onScreen, currentRow, source, patientID](const QString& deptCode, const QString& doctorID) {
        return FeeOnLines(onScreen, FeeLineReference(source, deptCode, doctorID, patientID), doctorID, currentRow);
    };
}

// Locking the gross amount does more than stop typing: ValidateAccountCode takes a read-only
// amount box as the sign of a redemption and then leaves the transaction code alone.
void ShowRedemptionEntry(ReceiptEntryScreen& s, const RedemptionEntry& entry) {
    s.txtTransCode->setText(entry.transCode);
    s.txtGrossAmount->setText(entry.grossAmount);
    s.txtParticulars->setText(entry.particulars);
    s.cboClass->setCurrentIndex(0);
    s.txtGrossAmount->setReadOnly(true);
    s.txtTotalDiscount->setReadOnly(true);
}

// Percent and discount open together only when a class is chosen; an empty class closes both.
bool ClassEnterOpensDiscount(ReceiptEntryScreen& s) {
    const bool chosen = !s.cboClass->currentText().isEmpty();
    s.txtPercent->setEnabled(chosen);
    s.txtTotalDiscount->setEnabled(chosen);
    return chosen;
}

// The amount's text depends on the payment code, so the code must already be chosen when a line is
// shown.
void ShowLineTexts(ReceiptEntryScreen& s, const PaymentLine& line) {
    s.txtChargeSlip->setText(line.Text(PaymentField::Reference));
    s.txtAccountCode->setText(line.Text(PaymentField::RefNo));
    s.txtTransCode->setText(line.Text(PaymentField::Code));
    s.txtParticulars->setText(line.Text(PaymentField::Description));
    s.txtGrossAmount->setText(TypedAmountText(line, s.cboPaymentCode->currentText()));
}

void ShowLineDiscountOption(ReceiptEntryScreen& s, const PaymentLine& line) {
    if (!s.optNone) return;
    if (line.DiscCode == QLatin1String("CF")) s.optSenior->setChecked(true);
    else if (line.DiscCode == QLatin1String("QF")) s.optQFS->setChecked(true);
    else if (line.DiscAmount > rt::Currency()) s.optGeneral->setChecked(true);
    else s.optNone->setChecked(true);
}

void ShowLineInFields(ReceiptEntryScreen& s, const PaymentLine& line) {
    ShowLineTexts(s, line);
    ShowLineDiscountOption(s, line);
    s.txtPercent->setText(line.Percent);
    s.txtTotalDiscount->setText(DisplayAmount(line.DiscAmount));
    if (s.txtWTax) s.txtWTax->setText(line.WTaxPercent);
    // A line without a class, or with one the list does not have, shows the first entry; findText
    // gives -1 for the latter, which would otherwise leave no entry selected.
    const int classIndex = line.MSS.isEmpty() ? 0 : s.cboClass->findText(line.MSS);
    s.cboClass->setCurrentIndex(classIndex < 0 ? 0 : classIndex);
}

// A deposit is a single amount: slip, codes, discounts and Next are closed, and the cashier types
// the total directly.
void ApplyDepositSetup(ReceiptEntryScreen& s, const DepositSettings& settings) {
    s.txtIDNum->setEnabled(true);
    s.txtAccountNum->setEnabled(true);
    s.txtPatientName->setEnabled(false);
    s.txtChargeSlip->clear();
    s.txtChargeSlip->setEnabled(false);
    s.txtAccountCode->setText(QStringLiteral("3"));
    s.txtAccountCode->setEnabled(false);
    s.txtTransCode->setText(settings.transCode);
    s.txtTransCode->setEnabled(false);
    s.txtParticulars->setText(settings.particulars);
    s.fraDiscounts->setEnabled(false);
    s.cmdNext->setEnabled(false);
    // The total must be both enabled and writable before it takes typing.
    s.txtTotalAmount->setEnabled(true);
    s.txtTotalAmount->setReadOnly(false);
}

// The number typed is what the list is opened with. Nothing on the screen changes when there is no
// look-up or no patient is chosen.
bool ChoosePatientPayor(ReceiptEntryScreen& s, bool admitted) {
    suite::PatientSearch* p = session::Current().PatientLookup.get();
    const int list = admitted ? suite::PatientSearch::ListInpatients : suite::PatientSearch::ListOutpatients;
    if (!p || !p->PatientListing(s.txtIDNum->text(), list)) return false;
    // Each list fills its own record, so the record read must match the list opened.
    const suite::PatientRecordType& r = admitted ? p->Inpatient : p->Outpatient;
    s.txtIDNum->setText(r.IDNumber);
    s.txtPatientName->setText(PatientDisplayName(r.LastName, r.FirstName));
    return true;
}

// The caller's company class is emptied on failure, so that the class of a company found earlier
// cannot stay in force.
bool LookUpCompanyPayor(ReceiptEntryScreen& s, QString& companyClass) {
    suite::CodeSearch* c = CodeLookup();
    if (!c || !c->SearchListing(suite::CodeSearch::ListCompanies, s.txtIDNum->text())) {
        companyClass.clear();
        return false;
    }
    s.txtIDNum->setText(c->CompanyRecord.ResultCode);
    s.txtPatientName->setText(c->CompanyRecord.CompanyName);
    companyClass = c->CompanyRecord.Class;
    // For payment codes other than those starting with "CO" the company's code also serves as the
    // slip number; for those the slip is emptied.
    if (!s.cboPaymentCode->currentText().startsWith(QLatin1String("CO")))
        s.txtChargeSlip->setText(c->CompanyRecord.ResultCode);
    else
        s.txtChargeSlip->clear();
    return true;
}

bool SearchCompanyAccount(ReceiptEntryScreen& s) {
    suite::CodeSearch* c = CodeLookup();
    if (!c || !c->SearchListing(suite::CodeSearch::ListCompanies, s.txtAccountNum->text())) return false;
    s.txtAccountNum->setText(c->CompanyRecord.ResultCode);
    s.txtAccountName->setText(c->CompanyRecord.CompanyName);
    // The bill is looked up with the code just written to the box, not with the text typed before
    // the search.
    ShowHospitalBill(s, s.txtAccountNum->text());
    return true;
}

void ShowHospitalBill(ReceiptEntryScreen& s, const QString& accountNum) {
    const QString bill = SharedMain().GetPatientHospitalBill(s.txtIDNum->text(), accountNum);
    // The bill comes as text; parsing and formatting it again gives it the same form as the other
    // amounts.
    s.txtTotalHospbill->setText(DisplayAmount(ParseAmount(bill)));
}

// When fees were taken the slip is emptied and the transaction code closed. Otherwise the slip
// stays and the code is opened, empty, for typing.
void AfterSearchedFeeList(ReceiptEntryScreen& s, bool taken) {
    if (taken) s.txtChargeSlip->clear();
    s.txtTransCode->clear();
    s.txtTransCode->setEnabled(!taken);
}

bool AskInpatientDeposit() {
    return ui::MsgBox(QStringLiteral("In Patient Deposit?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
}

// True lets the focus go. A name of spaces only counts as missing.
bool RemindPayorName(const QString& payor) {
    if (!payor.trimmed().isEmpty()) return true;
    // Going back (Shift+Tab) checks nothing: the name is asked for when the entry goes on, and
    // the save asks for it again.
    if (ui::FocusGuard::leavingBackwards()) return true;
    // OK: the cashier types a name; Cancel lets the focus go with no payor.
    return ui::MsgBox(QStringLiteral("Please type the payor's name."), ui::vbOKCancel | ui::vbExclamation) != ui::vbOK;
}

// Replaces the typed total with its checked form. A refused total keeps the focus and leaves both
// box and line unchanged.
bool LeaveTypedTotal(ReceiptEntryScreen& s, PaymentLineModel& lines, int row, const QString& lineCodes) {
    const TenderCheck c = CheckTypedTotal(s.txtTotalAmount->text());
    if (!c.ok) {
        ui::MsgBox(c.message, ui::vbExclamation);
        return false;
    }
    s.txtTotalAmount->setText(c.text);
    const QString code = s.cboPaymentCode->currentText();
    // lineCodes holds first letters of payment codes for which the total is also the line's
    // amount. Only the first letter is compared: "OT" matches when lineCodes contains "O".
    if (!code.isEmpty() && lineCodes.contains(code.at(0)) && row >= 0 && row < lines.lineCount())
        lines.setText(row, PaymentField::Amount, c.text);
    return true;
}

void SetTenderDates(ReceiptEntryScreen& s) {
    // The server's date is read once, so both boxes get the same day and the workstation's clock
    // has no part in it.
    const QDate today = shared::ServerDate();
    s.dtpCheckDate->setDate(today);
    s.dtpCardDate->setDate(today);
}

// Moves the focus once the current event is done, so that the focus change in progress cannot undo
// it. The field may be destroyed, hidden or disabled by then, hence the guarded pointer and the
// tests at that moment; destroying the window cancels the step.
void FocusWhenFree(QWidget* window, QWidget* field) {
    QPointer<QWidget> target = field;
    QTimer::singleShot(0, window, [target] {
        if (target && target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
    });
}

// True when the cashier goes back to the receipt instead of on to the change or the save. With no
// known target, only Next's access key counts as going back.
bool CashTenderedLeftBack(const ReceiptEntryScreen& s) {
    if (ui::FocusGuard::leavingBackwards()) return true;
    // Forward from the tendered is the change and the save; any other box is one of the receipt
    // before it (the cash, a line's box, the payor) that the cashier went back to.
    QWidget* to = ui::FocusGuard::leavingFor();
    // Next by its access key goes back to the lines as a click on it does.
    if (!to) return s.cmdNext && ui::FocusGuard::actingFor() == s.cmdNext;
    return to != s.cmdSave && to != s.txtChange;
}

// Applies to Enter alone; Tab and a click keep the target they have.
void GoOnFromCardAmount(ReceiptEntryScreen& s) {
    if (!ui::EnterMovesFocus::handlingEnter() || !s.txtCashAmount->isVisible() || !s.txtCashAmount->isEnabled()) return;
    s.txtCashAmount->setFocus(Qt::OtherFocusReason);
}

// False keeps the focus in the box. The amount itself is checked first, then the applied receipts
// against the charges, and last whether a card is chosen.
bool LeaveCardAmount(ReceiptEntryScreen& s, TenderController& tender, QWidget* window) {
    if (!tender.AmountLeft(EntryField::CardAmount)) return false;
    if (!AppliedStayWithinChargesLeaving(s, QStringLiteral("The card amount was not taken."))) return false;
    if (!ui::FocusGuard::leavingBackwards()) {
        if (const std::optional<QString> noCard =
                CardAmountWithoutCardMessage(s.cboCard->currentText(), ReadBox(s.txtCardAmount->text()).value)) {
            ui::MsgBox(*noCard, ui::vbExclamation);
            // Enter and Tab go on to the card asked for; a click goes where it was sent, and
            // what is typed next is that box's (taken back to the card list, it went there).
            if (!ui::FocusGuard::leavingByPress()) FocusWhenFree(window, s.cboCard);
            // A missing card is only a reminder: the amount stays and the focus may leave.
            // Returning here also skips the move to the cash box, since the card list comes next.
            return true;
        }
    }
    GoOnFromCardAmount(s);
    return true;
}

// The off amount is a reduction about to be made to the charges: with charges of 1,000.00 and
// 200.00 off, the applied amount is judged against 800.00, together with the check and card
// amounts. A screen without the applied box, or with it empty, passes.
bool AppliedStayWithinCharges(const ReceiptEntryScreen& s, rt::Currency off, const QString& outcome) {
    if (!s.txtTRAmount || s.txtTRAmount->text().trimmed().isEmpty()) return true;
    const std::optional<QString> refused = AppliedAboveChargesLeftMessage(
        s.txtTRAmount->text(), DisplayAmount(ParseAmount(s.txtTotalAmount->text()) - off), s.txtCheckAmount->text(),
        s.txtCardAmount->text(), outcome);
    if (refused) ui::MsgBox(*refused, ui::vbExclamation);
    return !refused;
}

// Nothing more is taken off here; the charges are judged as the box shows them. Going back passes
// unchecked.
bool AppliedStayWithinChargesLeaving(const ReceiptEntryScreen& s, const QString& outcome) {
    if (ui::FocusGuard::leavingBackwards()) return true;
    return AppliedStayWithinCharges(s, rt::Currency(), outcome);
}

// The message is shown before putBack runs; the caller supplies how its own boxes are restored.
bool DiscountStaysWithinApplied(const ReceiptEntryScreen& s, const std::function<void()>& putBack) {
    if (AppliedStayWithinChargesLeaving(s, kDiscountNotTaken)) return true;
    putBack();
    return false;
}

// Call it before the discount step changes anything, as DiscountStepStands both measures against
// this state and restores it. A row outside the lines returns the default state, with nothing
// recorded.
DiscountAsFound FindDiscount(const ReceiptEntryScreen& s, const PaymentLineModel& lines, const ItemLineModel& items,
                             int row, const QString& classText, const QString& percent) {
    DiscountAsFound found;
    if (row < 0 || row >= lines.lineCount()) return found;
    found.row = row;
    found.line = lines.line(row);
    // The percent and the class text come from the caller, so they can be those from before the
    // cashier's change.
    found.line.Percent = percent;
    found.items = items.lines();
    found.classText = classText;
    found.discountText = s.txtTotalDiscount->text();
    found.percentOpen = s.txtPercent->isEnabled();
    found.discountOpen = s.txtTotalDiscount->isEnabled();
    found.charges = s.txtTotalAmount->text();
    return found;
}

// Call it after the step has changed the line. True leaves the discount in place; false means it
// was refused and the class, boxes, items and line were put back.
bool DiscountStepStands(ReceiptEntryScreen& s, PaymentLineModel& lines, ItemLineModel& items,
                        const DiscountAsFound& found) {
    const int row = found.row;
    if (row < 0 || row >= lines.lineCount() || !s.txtTRAmount) return true;
    // The charges fall by what the discount rose (the figures may not show it yet).
    const rt::Currency before = found.line.DiscAmount;
    const rt::Currency after = lines.line(row).DiscAmount;
    // Worked out from the charges recorded beforehand: 1,000.00 with a discount going from 100.00
    // to 250.00 gives 850.00. A discount that falls raises the charges in the same way.
    const QString chargesAfter = DisplayAmount(ParseAmount(found.charges) - (after - before));
    const std::optional<QString> refused = DiscountStepRefusal(before, after, s.txtTRAmount->text(), chargesAfter,
                                                               s.txtCheckAmount->text(), s.txtCardAmount->text());
    if (!refused) return true;
    ui::MsgBox(*refused, ui::vbExclamation);
    {
        // Putting the class back must not set off the handlers of a class change, which would
        // start from a half-restored line.
        const QSignalBlocker quiet(s.cboClass);
        const int index = s.cboClass->findText(found.classText, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) s.cboClass->setCurrentIndex(index);
        // An editable list may have held a typed text that is not among its entries, so the text
        // is restored as well.
        if (s.cboClass->isEditable()) s.cboClass->setEditText(found.classText);
    }
    entry::ShowState(s, {{{EntryField::Percent, found.line.Percent, found.percentOpen, std::nullopt, true},
                          {EntryField::TotalDiscount, found.discountText, found.discountOpen, std::nullopt, true}},
                         std::nullopt});
    // Items are matched by position, so they are restored only while their number is unchanged,
    // and only rows that differ are written.
    if (int(found.items.size()) == items.lineCount())
        for (int i = 0; i < items.lineCount(); ++i)
            if (!(items.line(i) == found.items[std::size_t(i)])) items.setLine(i, found.items[std::size_t(i)]);
    // Restores the whole line, its percent included, not just the discount amount.
    lines.setLine(row, found.line);
    return false;
}

bool LeaveTemporaryReceiptBox(ReceiptEntryScreen& s, TenderController& tender, const QString& windowTitle) {
    // Binds the shared rule for leaving the box to this screen's search, list and amounts. When
    // the applied list is done the tender controller is told, and a database error goes to the
    // error box.
    return LeaveTemporaryReceiptField(
        {s.txtSearch, s.grdTR, s.txtTRAmount, s.txtCashAmount, s.txtTotalAmount, s.txtCheckAmount, s.txtCardAmount,
         [&tender] { tender.AppliedListDone(); }},
        windowTitle, shared::SharedConnection(), [](const db::DbError& e) { ui::DbErrorBox(e); });
}

}  // namespace entry::screen
