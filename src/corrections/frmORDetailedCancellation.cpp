/*
 * Takes an official receipt from a typed number to a list of tickable lines, then posts the ticked
 * ones as an adjustment. The number check looks the receipt up, rebuilds the list and, last of
 * all, records the number in loaded_; the posting goes by loaded_, so while that is empty nothing
 * is posted. The rows hold the working data: cells, tax flag and tick are put there on loading and
 * read back from the list for the posting. Lookups and posting share own_, and readBack_ carries a
 * posting of unknown outcome to the next attempt.
 */
#include "corrections/frmORDetailedCancellation.h"

#include "corrections/CorrectionWidgets.h"
#include "receipts/ReceiptOnFile.h"

#include "platform/db/DbError.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using corrections::AdjustmentLine;
using corrections::ItemAdjustment;

namespace {

const QString kTitle = QStringLiteral("OR Detailed Cancellation");
// The item data role, on column 0, that keeps a line's vTax with its row; LoadDetails writes it
// and Lines() reads it, so both must use the same role and column.
constexpr int kVTaxRole = Qt::UserRole + 1;

}  // namespace

frmORDetailedCancellation::frmORDetailedCancellation(const QString& supervisorID, QWidget* parent)
    : QDialog(parent), supervisorID_(supervisorID), own_(corrections::OpenOwnConnection()) {
    setObjectName(QStringLiteral("frmORDetailedCancellation"));
    setWindowTitle(kTitle);
    resize(820, 460);

    txtORNumber = new QLineEdit(this);
    txtORNumber->setObjectName(QStringLiteral("txtORNumber"));
    ui::KeyFilter::apply(txtORNumber, ui::KeyRules::Upper());
    txtReceivedFrom = new QLineEdit(this);
    txtReceivedFrom->setObjectName(QStringLiteral("txtReceivedFrom"));
    txtReceivedFrom->setReadOnly(true);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("OR Number"), this), 0, 0);
    top->addWidget(txtORNumber, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Received From"), this), 1, 0);
    top->addWidget(txtReceivedFrom, 1, 1, 1, 2);
    top->setColumnStretch(2, 1);

    grdDetails = new QTreeWidget(this);
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    grdDetails->setRootIsDecorated(false);
    grdDetails->setUniformRowHeights(true);
    grdDetails->setAllColumnsShowFocus(true);
    grdDetails->setColumnCount(0);
    grdDetails->setHeaderLabels({});
    grdDetails->setEnabled(false);
    // The header reports clicks only while its sections are clickable. The list's built-in sorting
    // stays off, so rows move only when LoadDetails or a heading click sorts them.
    grdDetails->header()->setSectionsClickable(true);
    connect(grdDetails->header(), &QHeaderView::sectionClicked, this, &frmORDetailedCancellation::grdDetails_ColumnClick);

    chkSelectAll = new QCheckBox(QStringLiteral("Select All"), this);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    cmdCancel = new QPushButton(QStringLiteral("&Adjust tagged items"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one of them;
    // with that off, Enter is left to move the focus.
    for (QPushButton* b : {cmdCancel, cmdClose}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkSelectAll);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdDetails, 1);
    layout->addLayout(buttons);

    setTabOrder(txtORNumber, txtReceivedFrom);
    setTabOrder(txtReceivedFrom, grdDetails);
    setTabOrder(grdDetails, chkSelectAll);
    setTabOrder(chkSelectAll, cmdCancel);
    setTabOrder(cmdCancel, cmdClose);

    ui::EnterMovesFocus::install(this);
    // Going back past the number looks nothing up (the adjustment checks a changed number).
    ui::FocusGuard::install(this)->guardForward(txtORNumber, [this] { return txtORNumber_Validate(); });
    // Close checks no number on the way out.
    ui::FocusGuard::setCausesValidation(cmdClose, false);
    // clicked comes from the user's click and not from setChecked, so LoadDetails can untick the
    // box without running the handler.
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmORDetailedCancellation::chkSelectAll_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmORDetailedCancellation::cmdCancel_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmORDetailedCancellation::cmdClose_Click);
    txtORNumber->setFocus();
    // A correction kept by a window closed since, or an earlier run, is read back now.
    corrections::SettleCorrectionOnOpen(readBack_);
}

frmORDetailedCancellation::~frmORDetailedCancellation() {
    if (own_.IsOpen()) own_.Close();
}

// Empties the list and lays out its columns, leaving it disabled until LoadDetails fills it. The
// column count comes from Headings() while the loop runs to kColumns, so the two must stay the
// same length.
void frmORDetailedCancellation::InitDetailGrid() {
    grdDetails->clear();
    const QStringList headings = ItemAdjustment::Headings();
    grdDetails->setColumnCount(static_cast<int>(headings.size()));
    grdDetails->setHeaderLabels(headings);
    for (int c = 0; c < AdjustmentLine::kColumns; ++c) {
        // Columns from CashIDNum on get width 0 and are hidden, except Description, which is
        // tested first. Hidden cells still hold their text, and Lines() reads them for the
        // posting.
        const int twips = c == AdjustmentLine::Description ? 3000 : (c >= AdjustmentLine::CashIDNum ? 0 : 1000);
        grdDetails->setColumnWidth(c, ui::TwipsToPixels(twips));
        grdDetails->setColumnHidden(c, twips == 0);
    }
    grdDetails->headerItem()->setTextAlignment(AdjustmentLine::Amount, Qt::AlignRight | Qt::AlignVCenter);
    grdDetails->setEnabled(false);
}

// Returns false, which keeps the focus in the box, for an empty, cancelled or unknown number. A
// database error returns true but leaves loaded_ empty, so callers that go on to post must test
// loaded_ as well as the result.
bool frmORDetailedCancellation::txtORNumber_Validate() {
    if (txtORNumber->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter OR #"), ui::vbInformation, ui::AppTitle());
        return false;
    }
    // Forgotten before any lookup, so a refusal or an error further down cannot leave the previous
    // receipt open to posting while its rows are still listed.
    loaded_.clear();
    try {
        // The receipt as it is on file, whatever way its number was typed.
        const QString typed = receipts::ReceiptNumberOnFile(own_, txtORNumber->text());
        // The box must end up equal to loaded_: cmdCancel_Click compares the two, and a lasting
        // difference would reload the lines on each press and lose the ticks. LoadDetails also
        // reads its number from the box.
        if (typed != txtORNumber->text()) txtORNumber->setText(typed);
        // A receipt that cannot be adjusted keeps the cashier in the number box, for the next
        // number (the focus went on to the box or button clicked).
        if (ItemAdjustment::IsCancelled(own_, typed)) {
            ui::MsgBox(typed + QStringLiteral(" is already cancelled."), ui::vbExclamation, kTitle);
            grdDetails->setEnabled(false);
            cmdCancel->setEnabled(false);
            txtORNumber->selectAll();
            return false;
        }
        grdDetails->setEnabled(true);
        cmdCancel->setEnabled(true);
        QString payor;
        bool found = false;
        {
            // The inner block ends the wait cursor before the message box below can appear.
            ui::WaitCursor wait;
            found = ItemAdjustment::Lookup(own_, typed, payor);
        }
        if (!found) {
            ui::MsgBox(QStringLiteral("Receipt ") + typed + QStringLiteral(" not found on file."), ui::vbExclamation,
                       ui::AppTitle());
            grdDetails->setEnabled(false);
            cmdCancel->setEnabled(false);
            txtORNumber->selectAll();
            return false;
        }
        txtReceivedFrom->setText(payor);
        // The columns come first: InitDetailGrid clears the list, so run after LoadDetails it
        // would throw the new rows away.
        InitDetailGrid();
        LoadDetails();
        // Set only once the lines are listed; if LoadDetails throws, loaded_ stays empty and
        // nothing can be posted.
        loaded_ = typed;
        cmdCancel->setEnabled(true);
    } catch (const db::DbError& e) {
        grdDetails->setEnabled(false);
        cmdCancel->setEnabled(false);
        ui::DbErrorBox(e);
    }
    return true;
}

// Lists the lines of the number now in the box. A database error is not caught here but passes to
// the caller.
void frmORDetailedCancellation::LoadDetails() {
    ui::WaitCursor wait;
    grdDetails->setEnabled(true);
    const std::vector<AdjustmentLine> lines = ItemAdjustment::LoadLines(own_, txtORNumber->text());
    grdDetails->clear();
    // The lines come unticked: Select All ticked for the last receipt's lines goes with them.
    chkSelectAll->setChecked(false);
    if (lines.empty()) {
        // A receipt without lines leaves the list disabled, which cmdCancel_Click takes as no
        // lines to post.
        grdDetails->setEnabled(false);
        return;
    }
    for (const AdjustmentLine& line : lines) {
        auto* row = new QTreeWidgetItem(grdDetails, line.cells);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a tick box only where a check state has been set, so this call is what makes
        // the row tickable.
        row->setCheckState(0, Qt::Unchecked);
        row->setData(0, kVTaxRole, line.vTax);
        row->setTextAlignment(AdjustmentLine::Amount, Qt::AlignRight | Qt::AlignVCenter);
    }
    order_ = Qt::AscendingOrder;
    grdDetails->sortItems(0, order_);
    grdDetails->header()->setSortIndicator(0, order_);
    grdDetails->header()->setSortIndicatorShown(true);
    if (grdDetails->isVisible()) {
        // The first row exists here, since an empty result has already returned.
        grdDetails->setCurrentItem(grdDetails->topLevelItem(0));
        grdDetails->setFocus();
    }
}

// Overwrites the ticks of all rows, those set by hand included. The posting looks at the rows'
// ticks and not at this box.
void frmORDetailedCancellation::chkSelectAll_Click() {
    const Qt::CheckState state = chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < grdDetails->topLevelItemCount(); ++i) grdDetails->topLevelItem(i)->setCheckState(0, state);
}

// One direction serves the whole list and flips on each click, whichever column is clicked. After
// a load (ascending), a click on Amount sorts descending, and a click on Description next sorts
// ascending. Ticks and tax flags belong to the rows and move with them.
void frmORDetailedCancellation::grdDetails_ColumnClick(int column) {
    order_ = order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    grdDetails->sortItems(column, order_);
    grdDetails->header()->setSortIndicator(column, order_);
}

// Gives back each row in its present sort order, unticked ones too, with tagged telling them
// apart. Cells are read in column order, the order in which LoadDetails put them in.
std::vector<AdjustmentLine> frmORDetailedCancellation::Lines() const {
    std::vector<AdjustmentLine> lines;
    for (int i = 0; i < grdDetails->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = grdDetails->topLevelItem(i);
        AdjustmentLine line;
        for (int c = 0; c < AdjustmentLine::kColumns; ++c) line.cells << row->text(c);
        line.vTax = row->data(0, kVTaxRole).toString();
        line.tagged = row->checkState(0) == Qt::Checked;
        lines.push_back(line);
    }
    return lines;
}

// Runs its checks from the number to the user's confirmation before anything is written; each
// early return leaves the window open, except where an earlier adjustment proves to be on file.
void frmORDetailedCancellation::cmdCancel_Click() {
    // A number typed but not yet checked: the check runs now, and the lines listed are posted
    // only under the receipt they were loaded for (the check lists the lines of the number
    // typed, or none).
    if (txtORNumber->text() != loaded_ && !txtORNumber_Validate()) return;
    // Reached with an empty loaded_ when the box is empty too, so no check ran, or when the check
    // met a database error and still returned true.
    if (loaded_.isEmpty()) return;
    // An adjustment whose commit's answer was lost is looked up before anything is posted again.
    corrections::CorrectionOutcome earlier;
    switch (corrections::SettleEarlierCorrection(readBack_, earlier)) {
    case entry::SaveEnd::Nothing: break;
    case entry::SaveEnd::NumberTaken:
    case entry::SaveEnd::Stays: return;
    case entry::SaveEnd::SavedElsewhere:
    // The earlier adjustment is on file, so the window closes without posting; going on would
    // adjust the same lines a second time.
    case entry::SaveEnd::Saved: close(); return;
    }
    ItemAdjustment::Posting p;
    p.number = loaded_.trimmed();
    p.employeeCode = corrections::CurrentEmployeeCode();
    p.supervisorID = supervisorID_;
    p.collectionDate = session::Current().CollectionDate;
    p.lines = grdDetails->isEnabled() ? Lines() : std::vector<AdjustmentLine>{};
    if (ui::MsgBox(QStringLiteral("Are you sure you want to adjust these item(s)?"), ui::vbOKCancel | ui::vbQuestion,
                   QStringLiteral("Cashier System")) != ui::vbOK)
        return;
    // Nothing tagged: said, nothing written, and the window stays for the lines to be tagged
    // (an adjustment of nothing is not reported as done).
    if (const QString refusal = ItemAdjustment::Refusal(p); !refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbInformation, kTitle);
        grdDetails->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The receipt's reversal rows before the post: an adjustment read back finds more.
    int before = 0;
    try {
        // Must be counted before the post, or the new rows would be part of the baseline. If the
        // count fails, nothing is posted, as a lost commit could not be told from a failed one.
        before = corrections::ReversalRows(own_, p.number);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    // Off during the post so that a second press cannot start another; it comes back on only if
    // the adjustment is not found to be committed.
    cmdCancel->setEnabled(false);
    const QString what = QStringLiteral("The adjustment of items of ") + p.number;
    // With 2 reversal rows before the post, for example, a read-back must find more than 2 for the
    // adjustment to count as on file.
    const corrections::CorrectionKey key{corrections::CorrectionCheck::ReversalsAbove, p.number, before};
    corrections::CorrectionOutcome outcome;
    {
        ui::WaitCursor wait;
        // Its pending record is written before its commit.
        const entry::pending::PendingScope keep = corrections::ArmCorrection(readBack_, key, what);
        outcome = ItemAdjustment::Post(p, own_);
    }
    if (!outcome.committed) {
        corrections::CorrectionOutcome committed;
        // True means the adjustment turned out to be on file after all, and the window closes as
        // after a normal post. Otherwise it stays open with its ticks, and the next press settles
        // readBack_ first.
        if (corrections::SettleFailedCorrection(outcome, readBack_, what, key, committed)) {
            close();
            return;
        }
        cmdCancel->setEnabled(true);
        return;
    }
    ui::MsgBox(QStringLiteral("OR has been Adjusted."), ui::vbInformation, kTitle);
    close();
}

void frmORDetailedCancellation::cmdClose_Click() { close(); }
