/*
 * Lets a cashier list items of one receipt for refund and posts them together. Leaving the number
 * box runs the receipt check, which fills the header and sets loaded_; the pick and the save both
 * depend on loaded_, not on the text in the box. Picked items live only in the grid, hidden
 * columns included, and Lines() reads them back for the total and for the posting. The save first
 * settles an earlier posting whose outcome is unknown, then validates, counts the reversal rows on
 * file and posts. The window closes once a refund is known to be posted; otherwise it stays open
 * with its lines.
 */
#include "corrections/frmReceiptAdjustment.h"

#include "corrections/CorrectionWidgets.h"
#include "receipts/ReceiptOnFile.h"
#include "corrections/clsReceiptDetails.h"

#include "common/SharedHelpers.h"
#include "common/SharedLookups.h"
#include "common/clsMain.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using corrections::ItemRefund;
using corrections::RefundItemLine;

// Builds the controls in code and then wires focus and keys. The tab order, the focus guard and
// the event filters depend on one another: the guard checks the number when the focus goes
// forward, and the filters open and close the cell editor as the focus moves through the list.
frmReceiptAdjustment::frmReceiptAdjustment(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReceiptAdjustment"));
    setWindowTitle(QStringLiteral("Receipt Adjustment"));
    resize(760, 470);

    auto box = [this](const char* name, bool readOnly) { return corrections::FieldBox(this, name, readOnly); };
    txtRefNum = box("txtRefNum", false);
    ui::KeyFilter::apply(txtRefNum, ui::KeyRules::Upper());
    txtPaymentFrom = box("txtPaymentFrom", true);
    txtTransDate = box("txtTransDate", true);
    txtCutOffDate = box("txtCutOffDate", true);
    txtUserID = box("txtUserID", true);
    txtCashierName = box("txtCashierName", true);
    txtPrincipalOR = box("txtPrincipalOR", true);
    txtAmount = box("txtAmount", true);
    txtAmount->setAlignment(Qt::AlignRight);
    txtRefund = box("txtRefund", true);
    txtRefund->setAlignment(Qt::AlignRight);
    txtRefund->setText(QStringLiteral("0.00"));

    auto* header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Receipt #"), this), 0, 0);
    header->addWidget(txtRefNum, 0, 1);
    header->addWidget(txtPaymentFrom, 0, 2, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Date Encoded:"), this), 1, 0);
    header->addWidget(txtTransDate, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("Collection Date:"), this), 1, 2);
    header->addWidget(txtCutOffDate, 1, 3, 1, 2);
    header->addWidget(new QLabel(QStringLiteral("Cashier:"), this), 2, 0);
    header->addWidget(txtUserID, 2, 1);
    header->addWidget(txtCashierName, 2, 2, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("Principal OR:"), this), 3, 0);
    header->addWidget(txtPrincipalOR, 3, 1);
    header->addWidget(new QLabel(QStringLiteral("Amount:"), this), 3, 2);
    header->addWidget(txtAmount, 3, 3, 1, 2);
    header->setColumnStretch(4, 1);
    for (QLineEdit* e : {txtRefNum, txtTransDate, txtUserID, txtPrincipalOR}) e->setMinimumWidth(170);

    flexDetails = new QTableWidget(1, kColumns, this);
    flexDetails->setObjectName(QStringLiteral("flexDetails"));
    flexDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    flexDetails->setTabKeyNavigation(false);
    flexDetails->verticalHeader()->hide();
    // Column numbers start at colSlip = 1, so kColumns is 16 and the list has places 0 to 15.
    // Column 0 keeps an empty heading; a heading set for each visible column goes in by its enum
    // value, not by order.
    QStringList headings(kColumns);
    headings[colSlip] = QStringLiteral("Charge Slip");
    headings[colDescription] = QStringLiteral("Description");
    headings[colAmount] = QStringLiteral("Amount");
    headings[colDiscount] = QStringLiteral("Discount");
    headings[colNet] = QStringLiteral("Net Amount");
    flexDetails->setHorizontalHeaderLabels(headings);
    flexDetails->setColumnWidth(0, ui::TwipsToPixels(200));
    flexDetails->setColumnWidth(colSlip, ui::TwipsToPixels(1500));
    flexDetails->setColumnWidth(colDescription, ui::TwipsToPixels(3500));
    for (int c : {colAmount, colDiscount, colNet}) flexDetails->setColumnWidth(c, ui::TwipsToPixels(1500));
    // Columns 6 (colAssessID) to 15 (colLocationID) are hidden, not dropped: they carry the codes
    // and the quantity that go with each refunded item. A new column that the cashier should see
    // has to come before colAssessID in the enum, or this loop hides it.
    for (int c = colAssessID; c < kColumns; ++c) flexDetails->setColumnHidden(c, true);
    flexDetails->setCurrentCell(0, colSlip);

    // The editor is a child of the viewport, not of the table, because visualRect() answers in
    // viewport coordinates. ShowCellEditor can then use the cell's rectangle as it is; with the
    // table as parent the box would be off by the height of the headings.
    txtEntry = new QLineEdit(flexDetails->viewport());
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();
    lblReminder = new QLabel(QStringLiteral("Press F1 to show list of items."), this);
    lblReminder->setObjectName(QStringLiteral("lblReminder"));
    lblReminder->hide();

    auto* refund = new QHBoxLayout;
    refund->addWidget(lblReminder);
    refund->addStretch(1);
    refund->addWidget(new QLabel(QStringLiteral("Amount Refunded: "), this));
    refund->addWidget(txtRefund);

    cmdRemove = new QPushButton(QStringLiteral("&Remove Line"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore Changes"), this);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    cmdSave = new QPushButton(QStringLiteral("&Save Changes"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRemove);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field would
    // then press one. Enter is used here to move on and to pick items, so it must not set off a
    // save or a removal.
    for (QPushButton* b : {cmdRemove, cmdIgnore, cmdSave}) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(flexDetails, 1);
    layout->addLayout(refund);
    layout->addLayout(buttons);

    setTabOrder(txtRefNum, flexDetails);
    setTabOrder(flexDetails, cmdSave);
    setTabOrder(cmdSave, cmdIgnore);
    setTabOrder(cmdIgnore, cmdRemove);
    // The cell editor lies inside the list: Tab from it goes on to Save, not back to the number.
    setTabOrder(flexDetails, txtEntry);
    setTabOrder(txtEntry, cmdSave);

    ui::EnterMovesFocus::install(this);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    // Going back past the number needs no check: a refused number was said again at every
    // Shift+Tab, and the keyboard stayed in the box. The box then shows the receipt the window
    // holds (another number typed over it is put back), and with none the save refuses.
    guard->guardForward(txtRefNum, [this] { return txtRefNum_Validate(); }, [this] {
        if (!loaded_.isEmpty() && txtRefNum->text() != loaded_) txtRefNum->setText(loaded_);
    });
    // Ignore Changes is exempt from the number check, so the cashier can give up the window even
    // while the box holds a number that would be refused.
    ui::FocusGuard::setCausesValidation(cmdIgnore, false);
    txtEntry->installEventFilter(this);
    flexDetails->installEventFilter(this);
    // The clicked row and column are not passed on: ShowCellEditor works from the grid's current
    // cell, which the click has already set.
    connect(flexDetails, &QTableWidget::cellClicked, this, [this] { ShowCellEditor(); });
    connect(cmdRemove, &QPushButton::clicked, this, &frmReceiptAdjustment::cmdRemove_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &frmReceiptAdjustment::cmdIgnore_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmReceiptAdjustment::cmdSave_Click);
    txtRefNum->setFocus();
    // A correction kept by a window closed since, or an earlier run, is read back now.
    corrections::SettleCorrectionOnOpen(readBack_);
}

// Steers the cell editor. Enter and F1 in it start ItemPick, and a focus loss within the window
// hides it together with the reminder. Keys handled here return true so that the line edit does
// not also act on them; the other events go on to QDialog.
bool frmReceiptAdjustment::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtEntry) {
        if (event->type() == QEvent::FocusIn) lblReminder->show();
        // The window losing the keyboard (the item list or a box over it, another window, a
        // menu) keeps the cell's box: the focus comes back to it.
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::MenuBarFocusReason) {
                lblReminder->hide();
                txtEntry->hide();
            }
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F1) {
                // ItemPick turns away an empty editor, and on a fresh row the editor is empty. The
                // single blank gets the key press past that test; it is not written to the grid.
                txtEntry->setText(QStringLiteral(" "));
                ItemPick();
                return true;
            }
            // Shift+Tab goes back past the list to the receipt number (the list, taking the
            // focus backwards, would open its cell's box again).
            if (key == Qt::Key_Backtab) {
                txtRefNum->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    // Only Tab and Shift+Tab open the editor here. A mouse click has its own path through
    // cellClicked, and focus given for other reasons leaves the list without an editor.
    if (watched == flexDetails && event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) ShowCellEditor();
    }
    return QDialog::eventFilter(watched, event);
}

// A grid cell has no item until SetCell gives it one, so a null item is the normal state of a
// blank row and reads as an empty string.
QString frmReceiptAdjustment::Cell(int row, int column) const {
    const QTableWidgetItem* item = flexDetails->item(row, column);
    return item ? item->text() : QString();
}

// Puts a new item in the cell; the table takes ownership of it and deletes the one it replaces.
// Columns 3 to 5, amount to net, are aligned right.
void frmReceiptAdjustment::SetCell(int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    if (column >= colAmount && column <= colNet) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    flexDetails->setItem(row, column, item);
}

// Empties loaded_ along with the boxes, which is what makes ItemPick and the save refuse. The
// number box is left alone so that the cashier can correct what was typed.
void frmReceiptAdjustment::ClearHeader() {
    for (QLineEdit* e : {txtPaymentFrom, txtTransDate, txtCutOffDate, txtUserID, txtCashierName, txtPrincipalOR, txtAmount})
        e->clear();
    loaded_.clear();
}

// Going down to no rows drops every item, and the one row added back is the blank row that the
// next pick fills. The current cell has to be set again because it went with the old rows, and the
// total is worked out anew.
void frmReceiptAdjustment::ClearItems() {
    txtEntry->hide();
    flexDetails->setRowCount(0);
    flexDetails->setRowCount(1);
    flexDetails->setCurrentCell(0, colSlip);
    ComputeRefundTotal();
}

// Completes the typed number, takes its form on file, reads the receipt and then applies the
// refund rules to it. Returning false keeps the focus in the box. Lines listed for a different
// number are cleared before the rules are applied, so they go even when the new receipt is
// refused; entering the loaded receipt again keeps them.
bool frmReceiptAdjustment::txtRefNum_Validate() {
    const QString typed = txtRefNum->text();
    // An empty box passes without a lookup. If nothing has been loaded, ItemPick and the save
    // still refuse.
    if (typed.isEmpty()) return true;
    QString number = ItemRefund::Completed(typed);
    try {
        // The wait cursor lives inside the try block, so it is gone before an error box or a
        // refusal is shown.
        ui::WaitCursor wait;
        // The receipt as it is on file, whatever way its number was typed.
        number = receipts::ReceiptNumberOnFile(session::Current().Db, number);
        // The payment mode of the receipt as it will be looked up: after "OR" is put in front.
        payMode_ = SharedMain().GetPayMentMode(number);
        receipt_.RetrieveReceipt(number);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    // Items listed for another receipt are never refunded against this one.
    if (number != loaded_) ClearItems();
    // The receipt is judged against the employee signed on and the session's collection date, so
    // the same number can pass for one cashier and be refused for another.
    const ItemRefund::Check check =
        ItemRefund::CheckReceipt(receipt_, corrections::CurrentEmployeeCode(), session::Current().CollectionDate);
    if (check != ItemRefund::Check::Accepted) {
        ClearHeader();
        ui::MsgBox(ItemRefund::RefusalText(check),
                   check == ItemRefund::Check::NotOnFile ? ui::vbExclamation : ui::vbInformation);
        return false;
    }
    // From here the receipt counts as loaded. The number is taken from the receipt read, not from
    // the typed text, and the box is made to show the same, since the guard compares the two.
    loaded_ = receipt_.RefNum();
    txtRefNum->setText(receipt_.RefNum());
    txtPaymentFrom->setText(receipt_.PaymentFrom());
    txtTransDate->setText(receipt_.TransDate());
    txtCutOffDate->setText(receipt_.CutOffDate());
    txtUserID->setText(receipt_.UserID());
    txtCashierName->setText(GetEmployeeName(receipt_.UserID()));
    txtPrincipalOR->setText(receipt_.PrincipalOR());
    txtAmount->setText(rt::FormatNumber(receipt_.Amount().ToDouble()));
    return true;
}

// Lays the editor over the current cell, whichever column that is, and does nothing when the grid
// has no current cell. Text typed into it is not stored: the cells are filled by ItemPick alone.
void frmReceiptAdjustment::ShowCellEditor() {
    const int row = flexDetails->currentRow();
    const int column = flexDetails->currentColumn();
    if (row < 0 || column < 0) return;
    const QRect cell = flexDetails->visualRect(flexDetails->model()->index(row, column));
    txtEntry->setGeometry(cell);
    txtEntry->setText(Cell(row, column));
    txtEntry->show();
    txtEntry->selectAll();
    // The focus comes after show(), since a hidden box cannot take the keyboard. It also sets off
    // the FocusIn that brings up the reminder.
    txtEntry->setFocus();
}

// The row being filled is left out of the comparison, so picking the same item again on its own
// row is no duplicate. The assess ID decides, not the charge slip or the description.
bool frmReceiptAdjustment::IsItemNotListed(const QString& assessID, int row) const {
    for (int r = 0; r < flexDetails->rowCount(); ++r)
        if (r != row && Cell(r, colAssessID) == assessID) return false;
    return true;
}

// Fills the current row from the pick list of the loaded receipt, then moves to the next row with
// its editor open, so that items can be picked one after another. It acts in the charge slip
// column only.
void frmReceiptAdjustment::ItemPick() {
    const int row = flexDetails->currentRow();
    if (row < 0 || flexDetails->currentColumn() != colSlip || txtEntry->text().isEmpty()) return;
    if (loaded_.isEmpty()) {
        ui::MsgBox(QStringLiteral("The receipt is not on file."), ui::vbExclamation);
        txtRefNum->setFocus();
        return;
    }
    clsReceiptDetails item;
    bool picked = false;
    try {
        picked = item.Validate(loaded_);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    if (picked) {
        // A duplicate is refused before any cell is written, so the row keeps what it had and the
        // editor gets the focus back for another pick.
        if (!IsItemNotListed(item.AssessID, row)) {
            ui::MsgBox(QStringLiteral("This item is already entered for refund. Please select another."), ui::vbInformation);
            txtEntry->setFocus();
            return;
        }
        SetCell(row, colSlip, item.ChargeSlip);
        SetCell(row, colDescription, item.ExamName);
        // Amounts are kept as formatted text, and both the total and the posting start from that
        // text. A change of format here changes what ItemRefund has to read.
        SetCell(row, colAmount, rt::FormatNumber(item.Amount.ToDouble()));
        SetCell(row, colDiscount, rt::FormatNumber(item.DiscountAmount.ToDouble()));
        SetCell(row, colNet, rt::FormatNumber(item.NetAmount.ToDouble()));
        SetCell(row, colAssessID, item.AssessID);
        SetCell(row, colRevenueID, item.RevenueID);
        SetCell(row, colItemID, item.ItemID);
        SetCell(row, colDiscountType, item.DiscountType);
        SetCell(row, colIDNum, item.IDNum);
        SetCell(row, colQuantity, rt::FormatNumber(item.Quantity));
        SetCell(row, colSourceID, item.SourceID);
        SetCell(row, colRequestDocID, item.RequestDocID);
        SetCell(row, colReferenceCode, item.ReferenceCode);
        SetCell(row, colLocationID, item.LocationID);
    }
    ComputeRefundTotal();
    // Keeps a blank row at the end. A pick on row 2 of 3 makes 4 rows and moves to row 3; a pick
    // on row 0 adds none and moves to row 1. The row must exist before it is made current.
    if (row == flexDetails->rowCount() - 1) flexDetails->setRowCount(row + 2);
    flexDetails->setCurrentCell(row + 1, colSlip);
    ShowCellEditor();
}

// Adds up all the lines afresh instead of adjusting the old total, so replaced, removed and
// cleared rows need no correction of their own.
void frmReceiptAdjustment::ComputeRefundTotal() { txtRefund->setText(rt::FormatNumber(ItemRefund::Total(Lines()).ToDouble())); }

// Copies each grid row into a line, in grid order. Blank rows are not left out: the entry row at
// the end comes through as a line of empty strings, so the number of lines is not the number of
// items picked.
std::vector<RefundItemLine> frmReceiptAdjustment::Lines() const {
    std::vector<RefundItemLine> lines;
    for (int r = 0; r < flexDetails->rowCount(); ++r) {
        RefundItemLine l;
        l.chargeSlip = Cell(r, colSlip);
        l.description = Cell(r, colDescription);
        l.amount = Cell(r, colAmount);
        l.discount = Cell(r, colDiscount);
        l.net = Cell(r, colNet);
        l.assessID = Cell(r, colAssessID);
        l.revenueID = Cell(r, colRevenueID);
        l.itemID = Cell(r, colItemID);
        l.discountType = Cell(r, colDiscountType);
        l.idNum = Cell(r, colIDNum);
        l.quantity = Cell(r, colQuantity);
        l.sourceID = Cell(r, colSourceID);
        l.requestDocID = Cell(r, colRequestDocID);
        l.referenceCode = Cell(r, colReferenceCode);
        l.locationID = Cell(r, colLocationID);
        lines.push_back(l);
    }
    return lines;
}

void frmReceiptAdjustment::cmdRemove_Click() {
    txtEntry->hide();
    const int row = flexDetails->currentRow();
    // A row above the last is taken out whole. The last row is only emptied, because the grid
    // needs a row to pick into: of 3 rows, rows 0 and 1 can be removed, while row 2 stays and is
    // blanked.
    if (row >= 0 && row < flexDetails->rowCount() - 1) {
        flexDetails->removeRow(row);
    } else if (row >= 0) {
        for (int c = colSlip; c < kColumns; ++c) flexDetails->takeItem(row, c);
    }
    ComputeRefundTotal();
}

void frmReceiptAdjustment::cmdIgnore_Click() { reject(); }

void frmReceiptAdjustment::cmdSave_Click() {
    txtEntry->hide();
    // A refund whose commit's answer was lost is looked up before anything is posted again.
    corrections::CorrectionOutcome earlier;
    // Nothing means no earlier refund is waiting and the save goes on. NumberTaken and Stays leave
    // the window open without posting; both Saved results close it, because posting the lines
    // again would refund them twice.
    switch (corrections::SettleEarlierCorrection(readBack_, earlier)) {
    case entry::SaveEnd::Nothing: break;
    case entry::SaveEnd::NumberTaken:
    case entry::SaveEnd::Stays: return;
    case entry::SaveEnd::SavedElsewhere:
    case entry::SaveEnd::Saved: accept(); return;
    }
    // The posting is gathered from loaded_ and the grid, not from the number box, whose text may
    // have changed since the check.
    ItemRefund::Posting p;
    p.number = loaded_;
    p.payor = txtPaymentFrom->text();
    p.payMode = payMode_;
    p.employeeCode = corrections::CurrentEmployeeCode();
    p.collectionDate = session::Current().CollectionDate;
    p.lines = Lines();
    const QString refusal = ItemRefund::Refusal(p);
    // The rules' own refusal is shown first; the message about the receipt is used when they have
    // no objection but no receipt is loaded.
    if (!refusal.isEmpty() || loaded_.isEmpty()) {
        ui::MsgBox(refusal.isEmpty() ? QStringLiteral("The receipt is not on file.") : refusal, ui::vbInformation);
        return;
    }
    // The receipt's reversal rows before the post: a refund read back finds more.
    int before = 0;
    // The count has to be taken before the post, as it is the mark to compare with. If it is 2
    // now, a later look that finds more than 2 shows that the refund went in. When it cannot be
    // read, nothing is posted.
    try {
        before = corrections::ReversalRows(session::Current().Db, p.number);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    const QString what = QStringLiteral("The refund of items of ") + p.number;
    const corrections::CorrectionKey key{corrections::CorrectionCheck::ReversalsAbove, p.number, before};
    // Its pending record is written before its commit.
    const corrections::CorrectionOutcome outcome = corrections::PostKeptOnOwnConnection(
        readBack_, key, what, [&p](db::Connection& own) { return ItemRefund::Post(p, own); });
    // Not committed does not yet mean not posted: the settling step decides. If it finds the
    // refund in place the window closes; if not, it stays open with the lines still listed, and
    // the next save starts by asking readBack_ again.
    if (!outcome.committed) {
        corrections::CorrectionOutcome committed;
        if (corrections::SettleFailedCorrection(outcome, readBack_, what, key, committed))
            accept();
        return;
    }
    ui::MsgBox(QStringLiteral("Refund has been posted and receipt has been updated."), ui::vbInformation);
    accept();
}
