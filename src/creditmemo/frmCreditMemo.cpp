/*
 * Builds and runs a dialog that takes items back: a receipt or credit-advise number is checked,
 * its lines fill a grid, and the chosen lines are posted as a credit memo or refund voucher. The
 * number check comes first, since it records the accepted number and clears another number's
 * lines; receipt lines then come from the picker, advise lines straight from the database. Each
 * committed quantity has its amounts worked out again from hidden columns of the same row. Posting
 * takes one snapshot of the screen, checks it, asks, and writes on a connection of its own. A post
 * whose commit went unanswered is remembered and settled before another may start.
 */
#include "creditmemo/frmCreditMemo.h"
#include "receipts/ReceiptOnFile.h"
#include "platform/runtime/Clock.h"

#include "creditmemo/ReturnGrid.h"

#include "common/GridHasDuplicate.h"
#include "common/SharedHelpers.h"
#include "common/clsCashier.h"
#include "common/ctlGrid.h"
#include "corrections/CorrectionWidgets.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/commands/ReportRequest.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using creditmemo::CreditMemoProcessing;
using namespace creditmemo;

namespace {

// Uses the signed-in user's own connection when there is a user, else the session's. The number
// lookups in txtORNumber_Validate go to the session's Db directly, and posting opens a separate
// connection.
db::Connection WindowConnection() {
    const session::Session& s = session::Current();
    return s.CurrentUser ? s.CurrentUser->SQLConnection() : s.Db;
}

const QString kCaption = QStringLiteral("Credit Memo");

}  // namespace

frmCreditMemo::frmCreditMemo(Services services, QWidget* parent) : frmCreditMemo(std::move(services), Kind::PayBack, parent) {}

// The order in the body matters: the labels and the grid must exist before SetModeLabel and
// InitReturnGrid touch them, and an earlier correction is settled last, when the window is fully
// built.
frmCreditMemo::frmCreditMemo(Services services, Kind kind, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), deposit_(kind == Kind::Deposit) {
    setObjectName(QStringLiteral("frmCreditMemo"));
    setWindowTitle(kCaption);
    resize(980, 560);
    // Files each label in lblLabel under the given index, which is not the layout order: 0 is the
    // cashier, 1 the number, 2 the payor, 3 the shift. SetModeLabel rewrites index 1, so that one
    // must stay the number's caption.
    auto label = [this](int index, const char* caption) {
        return corrections::ArrayLabel(this, lblLabel, index, caption);
    };
    auto box = [this](const char* name, bool locked) { return corrections::TextBox(this, name, locked); };

    fraHeader = new QGroupBox(QStringLiteral("Credit Memo Advise"), this);
    fraHeader->setObjectName(QStringLiteral("fraHeader"));
    optOR = new QRadioButton(QStringLiteral("OR Number"), this);
    optOR->setObjectName(QStringLiteral("optOR"));
    optCreditAdvise = new QRadioButton(QStringLiteral("Credit Advise"), this);
    optCreditAdvise->setObjectName(QStringLiteral("optCreditAdvise"));
    // Checked before the toggled signal is connected further down, so nothing reacts to it here;
    // SetOptionStops and SetModeLabel are called by hand later to match this starting state.
    optCreditAdvise->setChecked(true);
    txtORNumber = box("txtORNumber", true);
    ui::KeyFilter::apply(txtORNumber, ui::KeyRules::Upper());
    txtReceivedFrom = box("txtReceivedFrom", true);
    chkPrint = new QCheckBox(QStringLiteral("Print Refund Voucher"), this);
    chkPrint->setObjectName(QStringLiteral("chkPrint"));
    auto* header = new QGridLayout(fraHeader);
    auto* modes = new QHBoxLayout;
    modes->addWidget(optOR);
    modes->addWidget(optCreditAdvise);
    modes->addStretch(1);
    header->addLayout(modes, 0, 0, 1, 4);
    header->addWidget(label(1, "Credit Advise No."), 1, 0);
    header->addWidget(txtORNumber, 1, 1);
    header->addWidget(chkPrint, 1, 2, 1, 2);
    header->addWidget(label(2, "Received From"), 2, 0);
    header->addWidget(txtReceivedFrom, 2, 1, 1, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    auto* collector = new QGroupBox(this);
    fraCollector = collector;
    txtCollectorID = box("txtCollectorID", false);
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoDefault(false);
    txtCollectorName = box("txtCollectorName", true);
    // Reached by mouse only, which keeps it out of the Tab round; its text is filled by
    // SearchCollector.
    txtCollectorName->setFocusPolicy(Qt::ClickFocus);
    cmbShift = new QComboBox(this);
    cmbShift->setObjectName(QStringLiteral("cmbShift"));
    auto* people = new QHBoxLayout(collector);
    people->addWidget(label(0, "Cashier "));
    people->addWidget(txtCollectorID);
    people->addWidget(cmdSearch);
    people->addWidget(txtCollectorName, 1);
    people->addWidget(label(3, "Shift"));
    people->addWidget(cmbShift);

    fraDetails = new QGroupBox(QStringLiteral("DETAILS"), this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    grdCreditMemo = new ctlGrid(fraDetails);
    grdCreditMemo->setObjectName(QStringLiteral("grdCreditMemo"));
    auto* details = new QVBoxLayout(fraDetails);
    details->addWidget(grdCreditMemo, 1);
    auto* hint = new QLabel(QStringLiteral("For Individual Posting of Items, Highlight the desired Item then Click "
                                           "'PROCESS INDIVIDUALLY' Button. Otherwise Click 'PROCESS ALL'."),
                            this);
    hint->setObjectName(QStringLiteral("Label3"));
    hint->setWordWrap(true);

    cmdProcessInv = new QPushButton(QStringLiteral("Process &Individually"), this);
    cmdProcessInv->setObjectName(QStringLiteral("cmdProcessInv"));
    auto* all = new QPushButton(QStringLiteral("&Process All"), this);
    all->setObjectName(QStringLiteral("cmdCancel"));
    // The "Process All" button is held as element 0 of cmdCancel, and the rest of the code enables
    // and disables it as cmdCancel[0].
    cmdCancel.add(0, all);
    cmdClear = new QPushButton(QStringLiteral("Clear"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(hint, 1);
    for (QPushButton* b : {cmdProcessInv, all, cmdClear, cmdClose}) {
        // Qt makes push buttons in a dialog auto-default, so Enter in a text box could click one
        // of them. Enter is used here to move between boxes, hence it is turned off.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraHeader);
    layout->addWidget(collector);
    layout->addWidget(fraDetails, 1);
    layout->addLayout(buttons);

    // Each call places its second widget right after its first, so the calls form one chain and
    // must stay in this order; a new control has to be linked in between its two neighbours.
    setTabOrder(optOR, txtORNumber);
    setTabOrder(txtORNumber, txtReceivedFrom);
    setTabOrder(txtReceivedFrom, chkPrint);
    setTabOrder(chkPrint, optCreditAdvise);
    // The grid's own stops in its place: the cell's editor, the grid, the browse button.
    setTabOrder(optCreditAdvise, grdCreditMemo->txtEntry());
    setTabOrder(grdCreditMemo->txtEntry(), grdCreditMemo->grdGrid());
    setTabOrder(grdCreditMemo->grdGrid(), grdCreditMemo->cmdEntry());
    setTabOrder(grdCreditMemo->cmdEntry(), txtCollectorID);
    setTabOrder(txtCollectorID, cmdSearch);
    setTabOrder(cmdSearch, cmbShift);
    setTabOrder(cmbShift, cmdProcessInv);
    setTabOrder(cmdProcessInv, all);
    setTabOrder(all, cmdClear);
    setTabOrder(cmdClear, cmdClose);

    picker = new frmPostedOR(this);

    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    // The number is checked when the focus moves off its box; txtORNumber_Validate answers whether
    // it was accepted.
    guard->guard(txtORNumber, [this] { return txtORNumber_Validate(); });
    // Close, Clear and the two mode options do not set off the number check, so a cashier with a
    // number that is refused can still close the window, empty the lines or switch the mode.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdClose, cmdClear, optOR, optCreditAdvise})
        ui::FocusGuard::setCausesValidation(w, false);
    txtORNumber->installEventFilter(this);
    txtReceivedFrom->installEventFilter(this);
    txtCollectorID->installEventFilter(this);

    // Of the option pair only the selected button is a Tab stop; the arrows on it select and
    // focus the other one.
    for (QRadioButton* option : {optOR, optCreditAdvise}) option->installEventFilter(this);
    // One connection serves both options: they exclude each other, so whichever is chosen, optOR
    // changes state and emits toggled.
    connect(optOR, &QRadioButton::toggled, this, [this] {
        SetModeLabel();
        SetOptionStops();
    });
    SetOptionStops();
    connect(cmdSearch, &QPushButton::clicked, this, &frmCreditMemo::SearchCollector);
    connect(grdCreditMemo, &ctlGrid::Browse, this, &frmCreditMemo::grdCreditMemo_BrowseClick);
    connect(grdCreditMemo, &ctlGrid::AfterValidate, this, &frmCreditMemo::grdCreditMemo_EntryCommitted);
    connect(cmdProcessInv, &QPushButton::clicked, this, [this] { Process(false); });
    connect(all, &QPushButton::clicked, this, [this] { Process(true); });
    connect(cmdClear, &QPushButton::clicked, this, &frmCreditMemo::Clear_Grid);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    SetModeLabel();
    InitReturnGrid();
    LoadShifts();
    // A correction kept by a window closed since, or an earlier run, is read back now.
    corrections::SettleCorrectionOnOpen(readBack_);
}

frmCreditMemo::~frmCreditMemo() = default;

// Unless CancelMode is set, each showing overwrites the two header boxes with the ORNumber and
// ReceivedFrom members, so these must be set before the window is shown.
void frmCreditMemo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!CancelMode) {
        txtORNumber->setText(ORNumber);
        txtReceivedFrom->setText(ReceivedFrom);
    }
    // The caret goes to the end with nothing selected, so typing adds to the number instead of
    // replacing it. The focus starts here so that moving on runs the number check.
    txtORNumber->deselect();
    txtORNumber->setCursorPosition(int(txtORNumber->text().size()));
    txtORNumber->setFocus();
}

// Esc and the Close button both arrive here. While a cell is being edited the first call only
// drops the entry, and a second one closes the window.
void frmCreditMemo::reject() {
    if (grdCreditMemo && grdCreditMemo->Editing()) {
        grdCreditMemo->CancelEntry();
        return;
    }
    QDialog::reject();
}

// Joins the two ends of the Tab round by hand, Close to the header's first stop and back; every
// other step is left to Qt. Returning true tells Qt the move is done.
bool frmCreditMemo::focusNextPrevChild(bool next) {
    // The header's first stop: the option "OR Number" when it is the selected one and leads the
    // window, else the number box. Tab from Close used to go round to the lines, so that after
    // an arrow on the options the header was never reached again.
    QWidget* first = !deposit_ && optOR->isChecked() ? static_cast<QWidget*>(optOR) : txtORNumber;
    QWidget* focus = QApplication::focusWidget();
    // The jump is made only when both ends can take the focus; with either one hidden or disabled
    // Qt's own order applies.
    if (first->isVisible() && first->isEnabled() && cmdClose->isVisible() && cmdClose->isEnabled()) {
        if (next && focus == cmdClose) {
            first->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (!next && focus == first) {
            cmdClose->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QDialog::focusNextPrevChild(next);
}

// StrongFocus takes Tab and mouse, ClickFocus the mouse alone. It has to run again after each
// change of the selected option, or Tab would stop at the wrong one.
void frmCreditMemo::SetOptionStops() {
    for (QRadioButton* option : {optOR, optCreditAdvise})
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Returning true swallows the key, so the widget and the dialog never see it. Keys not handled
// here must fall through to the base class.
bool frmCreditMemo::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == optOR || watched == optCreditAdvise) && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        // Alt, Ctrl and Meta combinations pass through untouched; Shift is not in the mask, so
        // Shift with an arrow still switches the option.
        if ((key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) &&
            !(press->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
            QRadioButton* other = watched == optOR ? optCreditAdvise : optOR;
            if (other->isEnabled() && other->isVisible()) {
                // Selecting comes before focusing: the toggled handler has by then made the other
                // button the Tab stop and changed the number's caption. When the other button is
                // hidden or disabled the arrow is still swallowed, and nothing changes.
                other->setChecked(true);
                other->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
    }
    if (watched == txtORNumber && corrections::IsLookupBoxEnter(txtORNumber, event)) {
        focusNextChild();  // Enter moves on, which runs the number check
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the payor box goes to afterPayor_ when one is set, and otherwise to the
            // item cell of the first data row.
            if (watched == txtReceivedFrom && afterPayor_) {
                afterPayor_->setFocus();
                return true;
            }
            if (watched == txtReceivedFrom) {
                grdCreditMemo->setRow(1);
                grdCreditMemo->setCol(colItem);
                grdCreditMemo->setFocus();
                return true;
            }
            if (watched == txtCollectorID) {
                SearchCollector();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCreditMemo::SetModeLabel() {
    lblLabel[1]->setText(optOR->isChecked() ? QStringLiteral("OR Number") : QStringLiteral("Credit Advise No."));
}

// Locks each column except the item and the quantity to return, the two a cashier fills in. A
// negative width means the grid's default is kept. The headings are read by column number, so
// ReturnGridHeadings must give an entry for each of the 38 columns, hidden ones included.
void frmCreditMemo::InitReturnGrid() {
    grdCreditMemo->setCols(kReturnColumns);
    const QStringList headings = ReturnGridHeadings();
    for (int c = 0; c < kReturnColumns; ++c) {
        grdCreditMemo->SetColumnLock(c, c != colItem && c != colQtyRet);
        if (ReturnGridWidth(c) >= 0) grdCreditMemo->SetColWidth(c, ReturnGridWidth(c));
        grdCreditMemo->SetText(0, c, headings[c]);
    }
    grdCreditMemo->SetColumnBrowse(colItem, true);
    grdCreditMemo->SetColumnFilter(colQtyRet, 3);
    Clear_Grid();
}

// Cuts the grid down to the heading row and one data row, then blanks that row because it survives
// the cut. The loop covers the hidden columns too, otherwise old base or remaining amounts would
// be used for the next item put there. The number box and accepted_ are not touched.
void frmCreditMemo::Clear_Grid() {
    unsettled_.LookedUp();  // lines put in from here on are read as they are on file
    grdCreditMemo->setRows(2);
    grdCreditMemo->setRow(1);
    for (int c = 0; c < grdCreditMemo->Cols(); ++c) grdCreditMemo->SetText(1, c, QString());
}

// ShiftNumbers and the combo box are filled in the same pass, so one index means the same shift in
// both; Input depends on that. Do not sort or filter one without the other.
void frmCreditMemo::LoadShifts() {
    cmbShift->clear();
    ShiftNumbers.clear();
    try {
        db::Recordset rs = WindowConnection().Execute(QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"));
        for (; !rs.Eof(); rs.MoveNext()) {
            ShiftNumbers << rs.Text(QStringLiteral("Shiftnum"));
            cmbShift->addItem(rs.Text(QStringLiteral("ShiftSched")));
        }
        rs.Close();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    // No shift is preselected: it stays empty until the cashier picks one or GetShift finds the
    // cashier's own.
    cmbShift->setCurrentIndex(-1);
}

// Selects the shift the database gives for the cashier in txtCollectorID. With no row, or a name
// that is not in the list, the current choice stays as it is.
void frmCreditMemo::GetShift() {
    try {
        db::Recordset rs = WindowConnection().Execute(QStringLiteral("Billing..spCash_GetShiftName ") +
                                                    db::Quote(txtCollectorID->text().trimmed()));
        if (!rs.Eof()) {
            const int index = cmbShift->findText(rs.Text(QStringLiteral("Shift")));
            if (index >= 0) cmbShift->setCurrentIndex(index);
        }
        rs.Close();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}

// An empty code after the lookup means no cashier was settled on, and the boxes keep what they
// hold. The code is written to its box before GetShift runs, because GetShift reads it from there.
void frmCreditMemo::SearchCollector() {
    clsCashier cashier;
    cashier.Validate(txtCollectorID->text());
    if (cashier.Code().trimmed().isEmpty()) return;
    txtCollectorID->setText(cashier.Code().trimmed());
    txtCollectorName->setText(cashier.Description());
    GetShift();
}

// Grows the grid when the row lies past its end: writing row 3 into a grid of 2 rows makes 4,
// since row 0 is the heading. Column 0 and the reserved column are skipped. A list shorter than
// the grid blanks the remaining cells, as value() gives an empty string past the end.
void frmCreditMemo::WriteRow(int row, const QStringList& cells) {
    if (row >= grdCreditMemo->Rows()) grdCreditMemo->setRows(row + 1);
    for (int c = 1; c < kReturnColumns; ++c)
        if (c != colReserved) grdCreditMemo->SetText(row, c, cells.value(c));
}

// Checks the typed number and, when it stands, loads what belongs to it. It returns false for a
// refused number or a failed lookup. An empty box passes without a lookup and leaves the lines and
// accepted_ alone.
bool frmCreditMemo::txtORNumber_Validate() {
    QString number = txtORNumber->text().trimmed();
    if (number != txtORNumber->text()) txtORNumber->setText(number);
    if (number.isEmpty()) return true;
    ui::WaitCursor wait;
    const bool receiptMode = optOR->isChecked();
    if (receiptMode) {
        // The receipt as it is on file, whatever way its number was typed.
        try {
            number = receipts::ReceiptNumberOnFile(session::Current().Db, number);
        } catch (const db::DbError& e) {
            ui::DbErrorBox(e);
            return false;
        }
        if (number != txtORNumber->text()) txtORNumber->setText(number);
    }
    // Only a receipt's items are picked one by one; an advise brings its lines by itself through
    // LoadAdvise, so the browse button is taken away in that mode.
    grdCreditMemo->SetColumnBrowse(colItem, receiptMode);
    QString status, payor, revenue;
    bool onFile = false, revenueNull = true;
    try {
        // The mode decides the procedure and also the names of the fields read from it: Status and
        // PaymentFrom for a receipt, RecordStatus and Payee for an advise.
        db::Recordset rs = session::Current().Db.Execute(
            (receiptMode ? QStringLiteral("billing..sp_Cash_LoadORNumber ") : QStringLiteral("billing..sp_Cash_Load_CMNumber ")) +
            db::Quote(number));
        if (!rs.Eof()) {
            onFile = true;
            // Trimmed and upper-cased, so that a stored "p " still matches the "P" compared below.
            status = rs.Text(receiptMode ? QStringLiteral("Status") : QStringLiteral("RecordStatus")).trimmed().toUpper();
            payor = rs.Text(receiptMode ? QStringLiteral("PaymentFrom") : QStringLiteral("Payee"));
            // When the field is absent or null, revenueNull stays true and the pharmacy test of
            // the deposit variant lets the advise through; only a revenue that is given and
            // differs from "PH" is refused.
            if (!receiptMode && rs.HasField(QStringLiteral("RevenueID"))) {
                revenueNull = rs.IsNull(QStringLiteral("RevenueID"));
                revenue = rs.Text(QStringLiteral("RevenueID"));
            }
        }
        rs.Close();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    if (!onFile) {
        if (receiptMode) {
            ui::MsgBox(QStringLiteral("Receipt ") + number + QStringLiteral(" is not on file."), ui::vbOKOnly | ui::vbInformation);
            return false;
        }
        // In credit-advise mode the box takes an advise's number: the message names what the
        // mode looked for, and a receipt's number is told where it belongs.
        QString text = QStringLiteral("Credit Advise No. ") + number + QStringLiteral(" is not on file.");
        try {
            if (!receipts::ReceiptsOnFile(session::Current().Db, number).isEmpty())
                text += QStringLiteral("\n") + number +
                        QStringLiteral(" is a receipt: choose \"OR Number\" to take back its items.");
        } catch (const db::DbError&) {
            // The hint is left out; the refusal stands.
        }
        ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation);
        return false;
    }
    // A cancelled status is looked at for receipts only, while the posted status below refuses a
    // number in either mode.
    if (receiptMode && status == QLatin1String("C")) {
        ui::MsgBox(number + QStringLiteral(" is already cancelled."), ui::vbOKOnly | ui::vbExclamation, windowTitle());
        txtORNumber->setFocus();
        return false;
    }
    if (status == QLatin1String("P")) {
        ui::MsgBox(number + QStringLiteral(" is already Posted."), ui::vbOKOnly | ui::vbExclamation, windowTitle());
        txtORNumber->setFocus();
        return false;
    }
    // The deposit variant takes the pharmacy's advises only.
    if (deposit_ && !receiptMode && !revenueNull && revenue != QLatin1String("PH")) {
        ui::MsgBox(QStringLiteral("This entry is for Pharmacy Credit Memos only."), ui::vbOKOnly | ui::vbInformation);
        txtORNumber->setFocus();
        return false;
    }
    // The refusals above return before this point, so the payor, the lines and accepted_ change
    // only for a number that passed.
    txtReceivedFrom->setText(payor);
    // Another number's lines never mix with these.
    if (number != accepted_) Clear_Grid();
    // Process names this number when it asks unsettled_ whether posting may go on, so it must be
    // the one the lines belong to. Checking the same receipt again keeps the items already picked.
    accepted_ = number;
    if (!receiptMode) LoadAdvise(number);
    cmdCancel[0]->setEnabled(true);
    return true;
}

// Reads the whole list into memory before touching the grid, so a read that fails halfway shows
// its error and leaves no half-filled grid. When it succeeds the lines are replaced, even for the
// same advise, and quantities typed before are lost.
void frmCreditMemo::LoadAdvise(const QString& number) {
    try {
        db::Recordset rs = WindowConnection().Execute(QStringLiteral("Billing..spCash_ORDetailCredit ") + db::Quote(number) +
                                                    QStringLiteral(",''"));
        std::vector<QStringList> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            rows.push_back(ReturnLineOf(rs));
        }
        rs.Close();
        // Every waiting line of the advise, from the first data row.
        Clear_Grid();
        // The first line read goes to grid row 1, below the headings. With no lines the loop does
        // nothing and the blank row from Clear_Grid remains.
        for (std::size_t i = 0; i < rows.size(); ++i) WriteRow(int(i) + 1, rows[i]);
        grdCreditMemo->setRow(1);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}

bool frmCreditMemo::IsDuplicate(const QString& item) const { return GridHasDuplicate(*grdCreditMemo, colItem, item, 1); }

// Puts the line chosen in the picker into the current row, replacing what is there. It does
// nothing outside the item column. The picker's closing code is not looked at: an empty ItemID in
// its Result is what means nothing was chosen.
void frmCreditMemo::grdCreditMemo_BrowseClick() {
    if (grdCreditMemo->Col() != colItem) return;
    picker->ORNum = txtORNumber->text();
    if (services_.runPicker) services_.runPicker(*picker);
    else ui::ExecModal(*picker);
    const PostedOrLine& p = picker->Result;
    // Tested before the row is written, so a refused item leaves the grid unchanged. The message
    // is held back for an empty item, which may match a blank row when the picker was left without
    // a choice.
    if (IsDuplicate(p.ItemID)) {
        if (!p.ItemID.isEmpty()) ui::MsgBox(QStringLiteral("The same medicine was already requested"), ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    if (p.ItemID.isEmpty()) return;
    const int row = grdCreditMemo->Row();
    QStringList cells;
    for (int c = 0; c < kReturnColumns; ++c) cells << QString();
    cells[colORNumber] = p.RefNum;
    cells[colRevenue] = p.RevenueID;
    cells[colChargeSlip] = p.ChargeSlip;
    cells[colItem] = p.ItemID;
    cells[colDescription] = p.ItemDesc;
    cells[colQtyRec] = QString::number(p.Quantity);
    cells[colQtyRet] = QString::number(p.Quantity);
    // The same text goes to the visible and the base column. Later quantities are worked out from
    // the base, so rounding does not pile up: 1 of 3 units of 100.00 shows 33.33, and going back
    // to 3 shows 100.00 again, not 99.99.
    cells[colAmount] = cells[colAmountBase] = AmountText(p.Amount);
    cells[colDiscount] = cells[colDiscountBase] = AmountText(p.Discount);
    cells[colNet] = cells[colNetBase] = AmountText(p.NetAmt);
    // Listed in column order from colIDNum (11) to colCashID (27), seventeen values: texts[0] is
    // column 11 and texts[16] column 27. Changing the order here or in the enum alone would put
    // values under the wrong headings.
    const QString texts[] = {p.IDNum,  p.Hospnum, p.DRCR,   p.TransType, p.ARCode,  p.RoomID,  p.DiscRev, p.DiscDesc, p.ReportDate,
                             p.PxType, p.SummCode, p.ReqDoc, p.Tax,      p.PFTaken, p.VTax,    p.AcctNum, p.CashIDNum};
    for (int c = colIDNum; c <= colCashID; ++c) cells[c] = texts[c - colIDNum];
    cells[colLGRP] = p.LGRP;
    cells[colUserID] = p.UserID;
    cells[colStatus] = p.Status;
    cells[colAmountLeft] = p.AmountLeft;
    cells[colDiscountLeft] = p.DiscountLeft;
    cells[colNetLeft] = p.NetLeft;
    // A line whose received quantity was returned in part starts with what is left.
    const double left = CellNumber(p.Status);
    // Status holds the quantity still left. An empty one is ruled out first, because CellNumber
    // reads it as 0 and the line would look fully returned. With 10 received and "4" left, the
    // quantity to return starts at 4 and the amounts follow it.
    if (!p.Status.trimmed().isEmpty() && left < p.Quantity) {
        cells[colQtyRet] = rt::NumberText(WholeQuantity(left));
        ShowReturnedAmounts(cells, left);
    }
    WriteRow(row, cells);
    grdCreditMemo->setRow(row);
}

// Runs after a cell entry is committed. In the item column it opens the picker or warns of a
// repeated item; in the quantity column it checks the number and refreshes the amounts.
void frmCreditMemo::grdCreditMemo_EntryCommitted() {
    const int row = grdCreditMemo->Row();
    if (grdCreditMemo->Col() == colItem) {
        const QString item = grdCreditMemo->GetText(row, colItem);
        if (item.trimmed().isEmpty()) {
            // A blank item cell confirmed with Enter asks for a posted line; a blank row left
            // behind (another field, a button) does not open the picker again.
            if (grdCreditMemo->CommittedByEnter()) grdCreditMemo_BrowseClick();
            return;
        }
        // The item the cashier confirmed in this cell.
        if (IsDuplicate(item)) ui::MsgBox(QStringLiteral("The same medicine was already requested"), ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    if (grdCreditMemo->Col() != colQtyRet) return;
    if (grdCreditMemo->GetText(row, colQtyRet).isEmpty()) return;
    const QuantityCheck check = CheckReturnedQuantity(grdCreditMemo->GetText(row, colQtyRec),
                                                      grdCreditMemo->GetText(row, colQtyRet),
                                                      grdCreditMemo->GetText(row, colStatus));
    if (!check.accepted) {
        ui::MsgBox(check.message, ui::vbOKOnly | ui::vbInformation, QStringLiteral("MESSAGE"));
        // Here the amounts are not worked out again; the cashier is sent back to the item cell of
        // the same row.
        if (check.backToItem) {
            grdCreditMemo->setCol(colItem);
            return;
        }
        grdCreditMemo->SetText(row, colQtyRet, check.correctedTo);
    }
    // The amounts always follow the quantity that stands, from the whole line's amounts.
    QStringList cells;
    // Starts at column 0 so that a list index equals its column number, which ShowReturnedAmounts
    // relies on to find the base and remaining amounts.
    for (int c = 0; c < kReturnColumns; ++c) cells << grdCreditMemo->GetText(row, c);
    ShowReturnedAmounts(cells, CellNumber(cells[colQtyRet]));
    // Only the three visible amounts are written back; the base and remaining columns must keep
    // their values for the next change of quantity.
    for (int c : {colAmount, colDiscount, colNet}) grdCreditMemo->SetText(row, c, cells[c]);
}

// Copies the screen into a plain structure, so that the checks and the posting work without the
// widgets. Blank data rows are copied too; choosing which ones to post is left to RowsToPost.
CreditMemoInput frmCreditMemo::Input() const {
    CreditMemoInput in;
    in.number = txtORNumber->text();
    in.orMode = optOR->isChecked();
    in.refundVoucher = chkPrint->isChecked();
    in.collectorID = txtCollectorID->text();
    in.collectorName = txtCollectorName->text();
    in.shiftText = cmbShift->currentText();
    const int shift = cmbShift->currentIndex();
    // The number is found through the combo box's index. With nothing chosen the index is -1 and
    // the number stays empty, which the range test turns into a plain empty string.
    in.shiftNumber = shift >= 0 && shift < ShiftNumbers.size() ? ShiftNumbers[shift] : QString();
    for (int r = 1; r < grdCreditMemo->Rows(); ++r) {
        QStringList row;
        // Hidden columns are included, so each row carries its base and remaining amounts along
        // with the visible ones.
        for (int c = 0; c < kReturnColumns; ++c) row << grdCreditMemo->GetText(r, c);
        in.rows.push_back(row);
    }
    in.deposit = DepositPatient();
    return in;
}

// Posts the current line or, with `all`, the whole grid. The steps are ordered so that nothing is
// written until an earlier post is settled, the input is checked and the cashier has said yes;
// each way out before that leaves the lines on the screen.
void frmCreditMemo::Process(bool all) {
    // A post whose commit's answer was lost is looked up by its document's number first.
    corrections::CorrectionOutcome earlier;
    switch (corrections::SettleEarlierCorrection(readBack_, earlier)) {
    case entry::SaveEnd::Nothing: break;
    case entry::SaveEnd::NumberTaken:
    case entry::SaveEnd::Stays:
        if (!readBack_.Pending()) unsettled_.After(accepted_, true, {});  // not on file: the lines stand
        return;
    case entry::SaveEnd::SavedElsewhere:
    case entry::SaveEnd::Saved:
        if (readBackDocument_.isEmpty()) {
            // Kept by a window closed since (or an earlier run): its document is on file, shown
            // as after its post; the lines on the screen are not posted again.
            CreditMemoInput restored;
            // The input of that earlier post is gone, so its kind is told from the document
            // number's "RV" prefix. That is enough, because FinishPost reads nothing but
            // refundVoucher from the input.
            restored.refundVoucher = readBack_.Number().startsWith(QLatin1String("RV"), Qt::CaseInsensitive);
            FinishPost(restored, readBack_.Number());
            return;
        }
        // The lost post was made in this window, so its own input and document, kept when it
        // failed, finish it. The current lines are not posted.
        FinishPost(readBackInput_, readBackDocument_);
        return;
    }
    if (const QString unsettled = unsettled_.Refusal(accepted_); !unsettled.isEmpty()) {
        ui::MsgBox(unsettled, ui::vbOKOnly | ui::vbExclamation, windowTitle());
        return;
    }
    // Taken once, after the earlier post is settled. The same snapshot and row list go through the
    // check, the questions and the post, so what was checked is what is written.
    const CreditMemoInput in = Input();
    const std::vector<int> rows = CreditMemoProcessing::RowsToPost(in, all, grdCreditMemo->Row());
    try {
        // The rights callback is optional; without one the check receives an empty string.
        const Refusal refusal = CreditMemoProcessing::Check(in, rows, WindowConnection(),
                                                            services_.userRights ? services_.userRights() : QString());
        if (refusal) {
            ui::MsgBox(refusal.text, ui::vbOKOnly | refusal.icon, refusal.title);
            // The cashier goes on in the box the message is about.
            if (refusal.box == Refusal::Box::Collector) txtCollectorID->setFocus(Qt::OtherFocusReason);
            else if (refusal.box == Refusal::Box::Shift) cmbShift->setFocus(Qt::OtherFocusReason);
            return;
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    // A deposit for another patient than the one the items were paid for is asked first.
    if (in.deposit.enabled) {
        const QStringList others = CreditMemoProcessing::OtherPatientReceipts(in, rows);
        if (!others.isEmpty() &&
            ui::MsgBox(QStringLiteral("The items of ") + others.join(QStringLiteral(", ")) +
                           QStringLiteral(" were paid for another patient. Apply the deposit to ") +
                           in.deposit.patientName.trimmed() + QStringLiteral(" (") + in.deposit.idNum.trimmed() +
                           QStringLiteral(") anyway?"),
                       ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("MESSAGE")) != ui::vbYes)
            return;
    }
    // The second button, No, is the default, so a stray Enter does not post.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to process the Credit Memo Advise?"),
                   ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2) != ui::vbYes)
        return;

    const session::Session& s = session::Current();
    CreditMemoProcessing::Posting p;
    p.input = in;
    p.rows = rows;
    p.individual = !all;
    p.employeeCode = corrections::CurrentEmployeeCode();
    p.collectionDate = s.CollectionDate;
    p.currentShift = s.ShiftNum;
    // The session's server date is used when it converts to a valid date; otherwise rt::Now()
    // stands in, so the posting is given a date either way.
    p.serverDate = rt::ToDate(s.ServerDate);
    if (!p.serverDate.isValid()) p.serverDate = rt::Now();
    p.revenueLocation = [](const QString& revenue) { return GetRevenueLocation(revenue); };
    // Disabled for the length of a "Process All" run; the failure path below and the next accepted
    // number enable it again.
    if (all) cmdCancel[0]->setEnabled(false);
    CreditMemoProcessing::Outcome outcome;
    {
        ui::WaitCursor wait;
        try {
            db::Connection own = corrections::OpenOwnConnection();
            // Its pending record, read back by the document the post numbers, is written before
            // its commit.
            const entry::pending::PendingScope keep = corrections::ArmCorrection(
                readBack_, {corrections::CorrectionCheck::DocumentOnFile, QString()},
                in.refundVoucher ? QStringLiteral("Refund voucher") : QStringLiteral("Credit memo"));
            // Must run while `keep` is in scope, which is until the end of this try block. The
            // record has to be armed before the post, as the document's number is only known once
            // Post has given it.
            outcome = CreditMemoProcessing::Post(p, own);
            own.Close();
        } catch (const db::DbError& e) {
            // When an exception ends the try block the assignment from Post never happened, so
            // outcome has its initial values and the error is all that is filled in.
            outcome.error = e.Info();
        }
    }
    // Told of each attempt, committed or not, before the paths divide; Refusal at the top of the
    // next Process answers from it.
    unsettled_.After(accepted_, outcome.committed, outcome.error);
    // Not committed covers two cases: a post that failed before its commit, and one that failed at
    // the commit and may still be on file. failedAtCommit carries the difference to
    // SettleFailedCorrection, which looks for the document.
    if (!outcome.committed) {
        // A commit that failed is read back by the document's number.
        corrections::CorrectionOutcome failed;
        failed.error = outcome.error;
        failed.failedAtCommit = outcome.failedAtCommit;
        const QString document = outcome.document;
        const QString what = (document.startsWith(QLatin1String("RV")) ? QStringLiteral("Refund voucher ")
                                                                       : QStringLiteral("Credit memo ")) + document;
        corrections::CorrectionOutcome committed;
        const bool onFile = corrections::SettleFailedCorrection(
            failed, readBack_, what, {corrections::CorrectionCheck::DocumentOnFile, document}, committed);
        if (readBack_.Pending()) {
            // Still undecided, so the input and number are kept in the window. The next Process
            // settles the matter first and can finish with these if the document turns out to be
            // on file.
            readBackInput_ = in;
            readBackDocument_ = document;
        } else if (!onFile && outcome.failedAtCommit) {
            unsettled_.After(accepted_, true, {});  // read back not on file: the lines stand
        }
        // The document was found although the commit reported an error. It ends like a confirmed
        // post; posting the lines again would return the items twice.
        if (onFile) {
            FinishPost(in, document);
            return;
        }
        cmdCancel[0]->setEnabled(true);
        return;
    }
    ui::MsgBox(CreditMemoProcessing::DoneMessage(), ui::vbOKOnly | ui::vbInformation);
    FinishPost(in, outcome.document);
}

// The common end of each successful path, whether the commit was confirmed or the document was
// found on file later. It keeps the document's number, asks for the matching report and closes the
// window as accepted.
void frmCreditMemo::FinishPost(const CreditMemoInput& in, const QString& document) {
    const session::Session& s = session::Current();
    document_ = document;
    ReportRequest request;
    const db::Variant mode(qint64(optOR->isChecked() ? 2 : 1));
    if (in.refundVoucher) {
        request.File = QStringLiteral("RefundVoucher.rpt");
        // The two reports take different lists: the credit memo has an additional empty value in
        // third place, before the hospital's name and address, so the lists cannot be swapped.
        request.Values = {db::Variant(document_), mode, db::Variant(s.HospitalName), db::Variant(s.HospitalAddress)};
        request.Title = QStringLiteral("Refund Voucher");
    } else {
        request.File = QStringLiteral("CreditMemo.rpt");
        request.Values = {db::Variant(document_), mode, db::Variant(QString()), db::Variant(s.HospitalName),
                          db::Variant(s.HospitalAddress)};
        request.Title = QStringLiteral("Credit Memo");
    }
    request.Modal = true;
    // The report is asked for before accept(), while the window is still open. With no showReport
    // service the window simply closes, and the post stands.
    if (services_.showReport) services_.showReport(request);
    accept();
}
