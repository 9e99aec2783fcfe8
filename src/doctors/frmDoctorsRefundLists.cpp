// The doctors' refund window's two lists: their columns, the fees pending and the vouchers
// processed loaded for the filters, the tags, the selection, the filters' checks and the
// details of a voucher.

#include "doctors/frmDoctorsRefund.h"

#include "doctors/DoctorsRefundGrid.h"
#include "common/clsRevenue.h"
#include "doctors/BankCopy.h"
#include "doctors/RefundForms.h"
#include "doctors/RefundVouchers.h"
#include "doctors/DoctorDialogParts.h"
#include "doctors/frmRecallVoucherNo.h"
#include "doctors/frmReportDateRefundSummary.h"
#include "doctors/frmReportRefundByVoucherNo.h"
#include "platform/report/ReportError.h"
#include "reports/viewers/ReportHelpers.h"
#include "doctors/frmUpdateNextVoucherNo.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/dialogs/frmSelectPeriod.h"
#include "session/Session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

using namespace doctors::refundgrid;

namespace {

// Runs each list through one cycle: the filter boxes are copied into members, a query fills the
// grid and a flag records whether it holds data, then the buttons are set from that state. The
// flags matter because a grid keeps one blank row when it has nothing to show, so its row count
// alone cannot tell. Hidden columns carry what later steps read, such as the tag marks and the
// amounts for the details panel. The doctor and patient checks compare their boxes with the copied
// filters, and reload only after a successful look-up.
const QColor kNotReleased(0xE0, 0xE0, 0xE0);     // light grey
// Replaces the grid's highlight while a released voucher is selected, as the normal highlight
// would cover the row's own background.
const QColor kReleasedSelection(0xFF, 0xFF, 0xC0);  // light yellow
const QColor kNegative(0xC0, 0x00, 0x00);

QString DayText(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

// A grid width given in twips, as pixels for the grid's font (about 11 twips a pixel); 0
// hides the column.
void SetWidths(QTableWidget* grid, const std::vector<int>& twips) {
    // The division is on integers, so the fraction is dropped: 1000 twips give 90 pixels and 350
    // give 31.
    for (int c = 0; c < static_cast<int>(twips.size()); ++c) {
        if (twips[c] == 0) {
            grid->setColumnHidden(c, true);
        } else {
            grid->setColumnHidden(c, false);
            grid->setColumnWidth(c, twips[c] / 11);
        }
    }
}

QString Text(const db::Recordset& rs, const char* column) { return rs.Text(QLatin1String(column)); }
QString AmountText(double value) { return rt::FormatNumber(value, 2); }
QString DateOf(const db::Recordset& rs, const char* column) {
    // A null date becomes an empty cell, tested before the value is read as a date.
    if (rs.IsNull(QLatin1String(column))) return QString();
    return rs.Date(QLatin1String(column)).date().toString(QStringLiteral("MM/dd/yyyy"));
}


}  // namespace

// Puts both grids in their empty state, one blank row each, and sets the column layout on which
// the numeric column indexes in the other methods depend. Moving a column here means changing
// those indexes as well.
void frmDoctorsRefund::InitRefundGrids() {
    flexDocRefundTrans->setRowCount(1);
    flexProcessedTrans->setRowCount(1);
    flexDocRefundTrans->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("TrnDate"), QStringLiteral("Patient#"), QStringLiteral("Patient Name"),
         QStringLiteral("   Prof. Fee "), QStringLiteral("       WTax"), QStringLiteral("      Net Amt"),
         QStringLiteral("Patient Class"), QStringLiteral("Doctor Name"), QString(), QStringLiteral("Refund #(Assigned)"),
         QString()});
    // The zeros hide columns 5, 6, 9 and 11: withholding tax, net amount, ItemID and the tag mark.
    // They are still filled for each row, and column 11 decides whether a line counts as tagged.
    SetWidths(flexDocRefundTrans, {350, 1000, 900, 3200, 1000, 0, 0, 1200, 3500, 0, 1800, 0});
    flexProcessedTrans->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("VchrDate"), QStringLiteral("Voucher#"), QStringLiteral("Doctor Name"),
         QStringLiteral("Patient Name "), QStringLiteral("Gross Ref"), QStringLiteral("Net Amt"),
         QStringLiteral("Patient Class")});
    // Column 0, the released mark, and columns 8 to 16 are hidden. ShowRefundDetails reads 9 to 16
    // back from the grid, so they must stay filled although the cashier does not see them in the
    // list.
    SetWidths(flexProcessedTrans, {0, 1000, 1200, 3100, 4000, 1000, 1000, 1200, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    lblDoctorName->clear();
    lblDoctorName2->clear();
    lblPatientName->clear();
}

// The blank row of an empty list is not counted: the grid then has one row, but this returns 0.
int frmDoctorsRefund::PendingRows() const { return pendingEmpty_ ? 0 : flexDocRefundTrans->rowCount(); }
int frmDoctorsRefund::ProcessedRows() const { return processedEmpty_ ? 0 : flexProcessedTrans->rowCount(); }

// Rows count from 1 here and from 0 in the grid, so row 1 reads grid row 0. A cell that has no
// item yet reads as empty text.
QString frmDoctorsRefund::PendingText(int row, int col) const {
    const QTableWidgetItem* item = flexDocRefundTrans->item(row - 1, col);
    return item ? item->text() : QString();
}

QString frmDoctorsRefund::ProcessedText(int row, int col) const {
    const QTableWidgetItem* item = flexProcessedTrans->item(row - 1, col);
    return item ? item->text() : QString();
}

// The asterisk in hidden column 11 is the tag itself; the icon in column 0 only shows it.
bool frmDoctorsRefund::PendingTagged(int row) const { return PendingText(row, 11) == QLatin1String("*"); }

// Creates the cell's item on first use and sets its alignment then; later calls change only the
// text. The grid owns the item once it is set, and clearContents deletes it.
void frmDoctorsRefund::SetPendingText(int row, int col, const QString& text) {
    QTableWidgetItem* item = flexDocRefundTrans->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        if (col == 1 || col == 2) item->setTextAlignment(Qt::AlignCenter);
        if (col >= 4 && col <= 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        flexDocRefundTrans->setItem(row - 1, col, item);
    }
    item->setText(text);
}

// Works as SetPendingText does, but only columns 5 and 6 are right-aligned, since the other
// amounts sit in hidden columns.
void frmDoctorsRefund::SetProcessedText(int row, int col, const QString& text) {
    QTableWidgetItem* item = flexProcessedTrans->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        if (col == 1 || col == 2) item->setTextAlignment(Qt::AlignCenter);
        if (col == 5 || col == 6) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        flexProcessedTrans->setItem(row - 1, col, item);
    }
    item->setText(text);
}

// Rebuilds the pending list from the filter boxes. The tags live only in the grid's cells, so a
// reload drops them, and the Save button goes off until a line is tagged again.
void frmDoctorsRefund::LoadPendingRefunds() {
    ui::WaitCursor wait;
    // The filters are copied first so that the query and the later "unchanged" tests in
    // ValidateDoctorBox and ValidatePatientBox work from the same values.
    pendingStart_ = DTPickerStart->date();
    pendingEnd_ = DTPickerEnd->date();
    pendingDoctor_ = txtDoctorID->text();
    pendingPatient_ = txtPatientID->text();
    // Repainting is held off while rows are added, and must be switched on again on both the
    // normal and the error path.
    flexDocRefundTrans->setUpdatesEnabled(false);
    flexDocRefundTrans->clearContents();
    flexDocRefundTrans->setRowCount(1);
    pendingEmpty_ = true;
    try {
        db::Recordset rs;
        rs.Open(doctors::PendingLoadText(DayText(pendingStart_), DayText(pendingEnd_), pendingDoctor_, pendingPatient_),
                session::Current().Db, db::CursorType::Dynamic, db::LockType::Optimistic);
        int n = 0;
        while (!rs.Eof()) {
            ++n;
            // The grid starts with one blank row, which the first record takes; it grows only from
            // the second record on.
            if (n > flexDocRefundTrans->rowCount()) flexDocRefundTrans->setRowCount(n);
            pendingEmpty_ = false;
            SetPendingText(n, 0, QString());
            SetPendingText(n, 1, DateOf(rs, "TransDate"));
            SetPendingText(n, 2, Text(rs, "IDNum").trimmed());
            SetPendingText(n, 3, Text(rs, "PxName"));
            SetPendingText(n, 4, AmountText(Number(rs, "Amount")));
            SetPendingText(n, 5, AmountText(Number(rs, "WithHoldingTax")));
            SetPendingText(n, 6, AmountText(Number(rs, "NetAmount")));
            SetPendingText(n, 7, Text(rs, "PatientClass"));
            SetPendingText(n, 8, Text(rs, "DoctorName"));
            SetPendingText(n, 9, Text(rs, "ItemID"));
            SetPendingText(n, 10, QString());
            // Column 11 starts empty, so no line is tagged after a load.
            SetPendingText(n, 11, QString());
            rs.MoveNext();
        }
        rs.Close();
    } catch (const db::DbError& e) {
        // Repainting resumes before the message box opens, so the grid can be drawn while the box
        // waits for an answer.
        flexDocRefundTrans->setUpdatesEnabled(true);
        ui::DbErrorBox(e, QStringLiteral("The pending refunds could not be listed."));
    }
    flexDocRefundTrans->setUpdatesEnabled(true);
    if (!pendingEmpty_) flexDocRefundTrans->setCurrentCell(0, 1);
    // Runs after the rows are in place, because it looks through column 11 for a tag.
    UpdateSaveButton();
    EnableTagButtons();
}

// Rebuilds the voucher list and computes each voucher's amounts. processedAmounts_ and
// processedReleased_ run parallel to the grid: the entry at index row - 1 belongs to that row, so
// all three must be cleared and filled together.
void frmDoctorsRefund::LoadProcessedRefunds() {
    ui::WaitCursor wait;
    processedStart_ = DTPickerStart2->date();
    processedEnd_ = DTPickerEnd2->date();
    processedDoctor_ = TxtDoctorID2->text();
    // The panel shows the voucher that was selected when it was opened, which may not be in the
    // new list.
    PictureDetails->hide();
    flexProcessedTrans->setUpdatesEnabled(false);
    // Blocks the grid's signals until the method returns, so no selection handler runs while the
    // rows and their vectors are half filled. The selection made at the end is silent too, hence
    // the direct call to ProcessedSelectionChanged there.
    const QSignalBlocker block(flexProcessedTrans);
    flexProcessedTrans->clearContents();
    flexProcessedTrans->setRowCount(1);
    processedAmounts_.clear();
    processedReleased_.clear();
    processedEmpty_ = true;
    const bool includeReleased = ChkIncludeReleased->isChecked();
    try {
        db::Recordset rs;
        rs.Open(doctors::ProcessedLoadText(DayText(processedStart_), DayText(processedEnd_), processedDoctor_,
                                           QStringLiteral("V")),
                session::Current().Db, db::CursorType::Dynamic, db::LockType::Optimistic);
        int n = 0;
        while (!rs.Eof()) {
            // A voucher counts as released when its voucherdater field holds a value.
            const bool released = !rs.IsNull(QStringLiteral("voucherdater"));
            // Released vouchers are left out here, not by the query. The skip comes before the row
            // counter and the vectors are touched, so positions stay in step: if the first record
            // is released and the second is not, the second becomes row 1 with vector index 0.
            if (released && !includeReleased) {
                rs.MoveNext();
                continue;
            }
            ++n;
            if (n > flexProcessedTrans->rowCount()) flexProcessedTrans->setRowCount(n);
            const QString caseType = doctors::CaseTypeOf(Text(rs, "CaseType"));
            doctors::RefundInputs in;
            in.IDNum = Text(rs, "IDNum");
            in.pf = Number(rs, "pf");
            in.pfdiscount = Number(rs, "pfdiscount");
            in.PFFee = Number(rs, "PFFee");
            in.PHICPF = Number(rs, "PHICPF");
            in.vat = Number(rs, "vat");
            in.WithHoldingTax = Number(rs, "WithHoldingTax");
            in.capitalstock = Number(rs, "capitalstock");
            // The gross, net and in-between amounts are computed from the stored inputs at each
            // load; the grid text and the details panel both come from this one result.
            const doctors::RefundAmounts a = doctors::ComputeDoctorRefund(in, caseType);
            RefundNetTotal += rt::Currency::FromCents(a.NetCents);
            processedAmounts_.push_back(a);
            processedReleased_.push_back(released);
            SetProcessedText(n, 0, released ? QStringLiteral("*") : QString());
            SetProcessedText(n, 1, DateOf(rs, "VoucherDate"));
            SetProcessedText(n, 2, Text(rs, "VoucherNo").trimmed());
            SetProcessedText(n, 3, Text(rs, "DoctorName"));
            SetProcessedText(n, 4, Text(rs, "PxName").trimmed());
            SetProcessedText(n, 5, AmountText(a.GrossRefund));
            SetProcessedText(n, 6, AmountText(rt::FromCents(a.NetCents)));
            SetProcessedText(n, 7, caseType);
            SetProcessedText(n, 8, Text(rs, "ItemID"));
            SetProcessedText(n, 9, AmountText(a.PF));
            SetProcessedText(n, 10, AmountText(in.PHICPF));
            SetProcessedText(n, 11, AmountText(a.HospitalShare));
            SetProcessedText(n, 12, AmountText(a.Vat));
            SetProcessedText(n, 13, AmountText(a.NetOfVat));
            SetProcessedText(n, 14, AmountText(a.WithholdingTax));
            SetProcessedText(n, 15, AmountText(a.NetOfTax));
            SetProcessedText(n, 16, AmountText(a.CapitalStock));
            // Each column from 1 up to kProcessedCols must have been written above, since item()
            // returns null for a cell never set. The highest one written is 16, so a larger column
            // count needs another SetProcessedText line first.
            for (int c = 1; c < kProcessedCols; ++c) {
                QTableWidgetItem* item = flexProcessedTrans->item(n - 1, c);
                item->setBackground(released ? kReleased : kNotReleased);
                if (a.IsNegative()) {
                    // PHIC above the fee: nothing is due to the doctor on this voucher.
                    item->setForeground(kNegative);
                    item->setToolTip(QStringLiteral("The PHIC portion exceeds the fee: nothing is due on this voucher."));
                }
            }
            rs.MoveNext();
        }
        // Set only after the whole result is read. If a database error ends the loop early, the
        // flag stays true and the list counts as empty, even if some rows were already written.
        processedEmpty_ = n == 0;
        rs.Close();
    } catch (const db::DbError& e) {
        // Lets the grid repaint behind the error box.
        flexProcessedTrans->setUpdatesEnabled(true);
        ui::DbErrorBox(e, QStringLiteral("The processed refunds could not be listed."));
    }
    flexProcessedTrans->setUpdatesEnabled(true);
    if (!processedEmpty_) flexProcessedTrans->setCurrentCell(0, 1);
    flexProcessedTrans->setFocus();
    EnableVoucherButtons();
    // Called by hand because the grid's signals are still blocked; it sets the highlight colour
    // for the first row.
    ProcessedSelectionChanged();
}

// The flag is tested first so that the blank row of an empty list is not searched. Otherwise one
// non-empty cell in the column is enough.
bool frmDoctorsRefund::PendingColumnHasEntry(int col) const {
    if (pendingEmpty_) return false;
    for (int r = 1; r <= flexDocRefundTrans->rowCount(); ++r)
        if (!PendingText(r, col).isEmpty()) return true;
    return false;
}

// Saving needs at least one tagged line, so each method that changes tags ends with this call.
void frmDoctorsRefund::UpdateSaveButton() { cmdSave->setEnabled(PendingColumnHasEntry(11)); }

void frmDoctorsRefund::EnableTagButtons() {
    for (QPushButton* b : {cmdTag, cmdUntag, cmdTagAll, cmdUntagAll}) b->setEnabled(!pendingEmpty_);
}

// With no current row the grid gives -1, which becomes 0 here and yields an empty voucher number.
QString frmDoctorsRefund::SelectedVoucher() const {
    const int row = flexProcessedTrans->currentRow() + 1;
    return processedEmpty_ || row < 1 ? QString() : ProcessedText(row, 2);
}

// No selection and an empty list both give false. The size test keeps the index inside
// processedReleased_.
bool frmDoctorsRefund::SelectedReleased() const {
    const int row = flexProcessedTrans->currentRow() + 1;
    return !processedEmpty_ && row >= 1 && row <= static_cast<int>(processedReleased_.size()) &&
           processedReleased_[static_cast<std::size_t>(row - 1)];
}

// Splits the commands in two groups: print all and details need only a filled list, while recall,
// print, change date and release also need the selected voucher not to be released. The menu
// actions follow the same two conditions as the buttons.
void frmDoctorsRefund::EnableVoucherButtons() {
    const bool any = !processedEmpty_;
    const bool open = any && !SelectedReleased();
    for (QPushButton* b : {cmdPrintAll, cmdDetails}) b->setEnabled(any);
    for (QPushButton* b : {cmdRecall, cmdPrint, cmdChangeDate, cmdRelease}) b->setEnabled(open);
    for (QAction* a : {menuPrintAll, menuDetails}) a->setEnabled(any);
    for (QAction* a : {menuPrint, menuRelease, menuRecall2}) a->setEnabled(open);
}

void frmDoctorsRefund::ProcessedSelectionChanged() {
    const bool released = SelectedReleased();
    QPalette colours = flexProcessedTrans->palette();
    // The normal colours are taken from the window's palette, not the grid's. The grid's own
    // palette may still hold the yellow from the previous selection, which would then never go
    // away.
    colours.setColor(QPalette::Highlight, released ? kReleasedSelection : palette().color(QPalette::Highlight));
    colours.setColor(QPalette::HighlightedText, released ? Qt::black : palette().color(QPalette::HighlightedText));
    flexProcessedTrans->setPalette(colours);
    EnableVoucherButtons();
}

void frmDoctorsRefund::SelectPendingRow(int row) { flexDocRefundTrans->setCurrentCell(row - 1, 1); }
void frmDoctorsRefund::SelectProcessedRow(int row) { flexProcessedTrans->setCurrentCell(row - 1, 1); }

// Writes the mark that the code tests and the icon that the cashier sees, so the two cannot drift
// apart.
void frmDoctorsRefund::SetTagMark(int row, bool on) {
    SetPendingText(row, 11, on ? QStringLiteral("*") : QString());
    // Makes sure that column 0 has an item, since the next line uses it without a null check.
    SetPendingText(row, 0, QString());
    flexDocRefundTrans->item(row - 1, 0)->setIcon(on ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
}

void frmDoctorsRefund::TagSelected(bool tag) {
    const int row = flexDocRefundTrans->currentRow() + 1;
    if (!pendingEmpty_ && row >= 1) SetTagMark(row, tag);
    UpdateSaveButton();
}

void frmDoctorsRefund::SetAllTagMarks(bool tag) {
    if (!pendingEmpty_)
        for (int r = 1; r <= flexDocRefundTrans->rowCount(); ++r) SetTagMark(r, tag);
    UpdateSaveButton();
}

// Rows from outside the list are ignored, including the blank row of an empty one.
void frmDoctorsRefund::ToggleTag(int row) {
    if (pendingEmpty_ || row < 1 || row > flexDocRefundTrans->rowCount()) return;
    if (!PendingTagged(row)) {
        SetTagMark(row, true);
    } else {
        SetTagMark(row, false);
        SetPendingText(row, 10, QString());  // a number assigned to it goes with the tag
    }
    UpdateSaveButton();
}

// Equal dates pass, so a one-day range is allowed. startSide picks the message and the box that
// gets the focus back, normally the date just edited.
bool frmDoctorsRefund::CheckDates(QDateEdit* from, QDateEdit* to, bool startSide) {
    if (from->date() <= to->date()) return true;
    ui::MsgBox(startSide ? QStringLiteral("Start Date should be less than End Date")
                         : QStringLiteral("End Date should be greater than Start Date"),
               ui::vbOKOnly, QStringLiteral("Date Error"));
    (startSide ? from : to)->setFocus();
    return false;
}

bool frmDoctorsRefund::ValidateDoctorBox(QLineEdit* box, QLabel* name, bool pending) {
    return ValidateDoctorBox(box, name, pending, false);
}

// Checks the doctor code in a filter box and reloads the matching list when the doctor is found. A
// false result, from a failed look-up or a database error, leaves the box, the name and the list
// as they were.
bool frmDoctorsRefund::ValidateDoctorBox(QLineEdit* box, QLabel* name, bool pending, bool always) {
    const QString text = box->text();
    // The doctor filter is optional, so an empty box is valid; only the name is cleared here, and
    // the list is not reloaded.
    if (text.isEmpty()) {
        name->clear();
        return true;
    }
    // A doctor found already and left as he is needs no new look-up (and no reload).
    const QString& loaded = pending ? pendingDoctor_ : processedDoctor_;
    // Both tests are needed: the text must be the one last loaded, and a name must be showing,
    // which means that a look-up has succeeded.
    if (!always && text == loaded && !name->text().isEmpty()) return true;
    clsRevenue revenue;
    bool found = false;
    try {
        found = revenue.ValidateDoctor(text);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    if (!found) return false;
    // The code goes into the box before the load, because the load reads its filter from there and
    // records it for the next "unchanged" test.
    box->setText(revenue.Code());
    name->setText(revenue.Exam());
    if (pending)
        LoadPendingRefunds();
    else
        LoadProcessedRefunds();
    // By the search button the cashier is back in the doctor box, where Enter goes on without
    // another look-up (once the focus change that ran the look-up is over). A doctor found as
    // the box is left, his code typed whole or picked from the list, lets the focus go on (a
    // pick left the caret in the box, and a second Enter was needed).
    if (always) {
        // A zero timer runs once control is back in the event loop, after the focus changes now
        // under way. The guarded pointer turns null if the box is deleted first, and the timer is
        // dropped if the window goes.
        QTimer::singleShot(0, this, [target = QPointer<QLineEdit>(box)] {
            if (target && target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
        });
        return true;
    }
    // The box's own search button is no place to go on from (a key typed there went nowhere):
    // the focus passes it to the field after it, for a code typed whole and a pick alike.
    QPushButton* search = pending ? cmdDoctor : cmdDoctor2;
    QTimer::singleShot(0, this, [search = QPointer<QPushButton>(search)] {
        // The window's own focus: after a pick from the list the window may not be active yet.
        if (!search || search->window()->focusWidget() != search) return;
        // The focus chain is a ring, so the walk ends when it comes back to the search button.
        // Fields that are hidden, disabled or not reached by Tab are passed over.
        for (QWidget* w = search->nextInFocusChain(); w && w != search; w = w->nextInFocusChain()) {
            if (w->window() == search->window() && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
    return true;
}

// The last argument forces a look-up even if the code is unchanged, so the button can be used to
// choose again.
void frmDoctorsRefund::SearchDoctor(bool pending) {
    QLineEdit* box = pending ? txtDoctorID : TxtDoctorID2;
    ValidateDoctorBox(box, pending ? lblDoctorName : lblDoctorName2, pending, true);
    box->setFocus();
}

// Looks the patient up among inpatients or outpatients, as the option button says, and reloads the
// pending list for the one chosen. Database errors are left to the callers, which both catch them.
bool frmDoctorsRefund::PatientFound(const QString& criteria) {
    suite::PatientSearch* lookup = session::Current().PatientLookup.get();
    if (!lookup) return false;
    const bool inPatient = OptionPatient[0]->isChecked();
    if (!lookup->PatientListing(criteria, inPatient ? suite::PatientSearch::ListInpatients
                                                    : suite::PatientSearch::ListOutpatients))
        return false;
    // The result must be read from the record that matches the kind of listing just run.
    const suite::PatientRecordType& chosen = inPatient ? lookup->Inpatient : lookup->Outpatient;
    txtPatientID->setText(chosen.IDNumber);
    lblPatientName->setText(chosen.LastName + QStringLiteral(", ") + chosen.FirstName);
    // Must follow the setting of txtPatientID, which the load reads as its patient filter.
    LoadPendingRefunds();
    return true;
}

bool frmDoctorsRefund::ValidatePatientBox() {
    const QString text = txtPatientID->text();
    if (text.isEmpty()) {
        lblPatientName->clear();
        return true;
    }
    // Skips the look-up, and the reload that comes with it, when the patient is the one already
    // loaded and named.
    if (text == pendingPatient_ && !lblPatientName->text().isEmpty()) return true;
    try {
        return PatientFound(text);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
}

// Unlike ValidatePatientBox, it looks up even an empty or unchanged number, and it puts the focus
// back in the box whatever the outcome.
void frmDoctorsRefund::SearchPatient() {
    try {
        PatientFound(txtPatientID->text());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    txtPatientID->setFocus();
}

// Copies the selected voucher's cells into the panel without another query, so the figures are
// those computed when the list was loaded.
void frmDoctorsRefund::ShowRefundDetails() {
    const int row = flexProcessedTrans->currentRow() + 1;
    if (!processedEmpty_ && row >= 1) {
        // Grid columns in the order of the panel's labels: the third label, the fee, comes from
        // column 9 and the last, the net amount, from column 6. The order must match lblDetails,
        // which needs at least twelve labels.
        static const int columns[] = {3, 2, 9, 10, 11, 5, 12, 13, 14, 15, 16, 6};
        for (int i = 0; i < 12; ++i) {
            const QString text = ProcessedText(row, columns[i]);
            lblDetails[static_cast<std::size_t>(i)]->setText(i == 0 ? QStringLiteral(" ") + text : text);
        }
    }
    PictureDetails->show();
    // Brings the panel above its sibling widgets, so that none of them covers it.
    PictureDetails->raise();
    cmdFrmDetailOk->setFocus();
}
