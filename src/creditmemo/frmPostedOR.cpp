/*
 * Shows the lines of one receipt in a read-only grid and hands one of them back as Result. Each
 * showing reloads the grid from ORNum and writes the total into a label, and selecting a line
 * checks that label before it copies the cells of the current row by column number. The grid is
 * therefore the only copy of the data between loading and picking, and the heading, width and
 * result tables must agree on its column order. Every way of closing without a pick goes through
 * reject, which empties Result.
 */
#include "creditmemo/frmPostedOR.h"

#include "creditmemo/ReturnGrid.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// Entry i heads grid column i + 1, because column 0 is a narrow blank one, and it names field i of
// the query. RefNum is entry 0, column 1 and field 0. A change of order here also touches the
// widths and the column numbers used in cmdSelect_Click.
const char* const kHeadings[] = {"RefNum",      "RevenueID",    "ChargeSlip",    "ItemID",      "Item Description",
                                 "Quantity",    "Amount",       "Discount",      "Net Amount",  "IDNum",
                                 "HospNum",     "DrCr",         "TransType",     "ARCode",      "RoomID",
                                 "Disc. Revenue", "Disc. Desc.", "ReportDate",   "PxType",      "SummaryCode",
                                 "RequestDocID", "TaxWithheld", "PFTaken",       "vTax",        "AccountNum",
                                 "CashIDNum",   "Cash Type",    "LGRP",          "UserID",      "Status"};
// Widths in twips, parallel to the headings. A 0 hides the column, yet its cells are still filled
// and handed back with the pick.
const int kWidths[] = {1000, 1000, 1000, 700, 4000, 800, 1500, 1500, 1500, 1000, 1000, 500, 0, 0, 1000,
                       0,    2000, 0,    0,   500,  1000, 0,  0,    0,    2000, 0,    0,    0, 1000, 1000};

// An inch is 1440 twips and is taken as 96 pixels, with the fraction dropped: 1500 gives 100 and
// 1000 gives 66.
int Pixels(int twips) { return twips * 96 / 1440; }

// The signed-in user's own connection is preferred; the session's is used when no user is set.
db::Connection PickerConnection() {
    const session::Session& s = session::Current();
    return s.CurrentUser ? s.CurrentUser->SQLConnection() : s.Db;
}

}  // namespace

frmPostedOR::frmPostedOR(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPostedOR"));
    setWindowTitle(QStringLiteral("Posted Medicines"));
    resize(900, 420);
    fraInvoiceDetails = new QGroupBox(QStringLiteral("OR Details"), this);
    fraInvoiceDetails->setObjectName(QStringLiteral("fraInvoiceDetails"));
    flexORDetails = new QTableWidget(fraInvoiceDetails);
    flexORDetails->setObjectName(QStringLiteral("flexORDetails"));
    flexORDetails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexORDetails->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexORDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    flexORDetails->verticalHeader()->setVisible(false);
    // Tab leaves the list for the buttons; the arrows move along it.
    flexORDetails->setTabKeyNavigation(false);
    auto* inner = new QVBoxLayout(fraInvoiceDetails);
    inner->addWidget(flexORDetails);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    cmdSelect = new QPushButton(QStringLiteral("&Select Item"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("C&lose"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Charges:"), this));
    bottom->addWidget(lblTotal);
    bottom->addStretch(1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraInvoiceDetails, 1);
    layout->addLayout(bottom);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmPostedOR::cmdCancel_Click);
    connect(flexORDetails, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Column 2 is the RevenueID. A double-click on a line without one does nothing, while the
        // button makes no such test.
        const QTableWidgetItem* revenue = flexORDetails->item(row, 2);
        if (revenue && !revenue->text().trimmed().isEmpty()) cmdSelect_Click();
    });
}

// Loading happens at each showing, so ORNum has to be set before the window is shown.
void frmPostedOR::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LoadPostedLines();
}

void frmPostedOR::LoadPostedLines() {
    // Clearing drops the cells and headings but keeps the grid's dimensions, so the rows are set
    // to 0 separately and the headings are written again.
    flexORDetails->clear();
    // Columns 31 to 33, hidden: what is left of each item (amount, discount, net).
    flexORDetails->setColumnCount(34);
    flexORDetails->setRowCount(0);
    QStringList headings{QStringLiteral(" ")};
    for (const char* h : kHeadings) headings << QString::fromLatin1(h);
    flexORDetails->setHorizontalHeaderLabels(headings);
    for (int c = 1; c <= 30; ++c) {
        flexORDetails->setColumnWidth(c, Pixels(kWidths[c - 1]));
        flexORDetails->setColumnHidden(c, kWidths[c - 1] == 0);
    }
    for (int c = 31; c <= 33; ++c) flexORDetails->setColumnHidden(c, true);
    flexORDetails->setColumnWidth(0, 14);
    try {
        ui::WaitCursor wait;
        db::Recordset rs = PickerConnection().Execute(QStringLiteral("Billing..spCash_ORDetailCredit ") + db::Quote(ORNum) +
                                                    QStringLiteral(", ''"));
        // A result with fewer than 30 fields leaves the remaining cells without an item, which is
        // why the readers of the grid test for null.
        const int fields = std::min(rs.FieldCount(), 30);
        for (int row = 0; !rs.Eof(); rs.MoveNext(), ++row) {
            flexORDetails->insertRow(row);
            for (int c = 0; c < fields; ++c) {
                QString text = rs.Fields(c).Text();
                // Fields 6 to 8 are the Amount, Discount and Net Amount of columns 7 to 9; they go
                // through Currency so that they show as money, while the rest keep the text of the
                // field.
                if (c >= 6 && c <= 8) text = rt::CCur(rs.Fields(c).Number()).ShownText();
                flexORDetails->setItem(row, c + 1, new QTableWidgetItem(text));
            }
            const char* left[] = {"AmountLeft", "DiscountLeft", "Net AmountLeft"};
            for (int k = 0; k < 3; ++k)
                if (rs.FieldCount() > 35 + k)
                    flexORDetails->setItem(row, 31 + k,
                                           new QTableWidgetItem(creditmemo::AmountText(rt::CCur(rs.Number(QString::fromLatin1(left[k]))))));
        }
        rs.Close();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    // A column is at least as wide as what it holds, its heading included: a receipt number or
    // an item code is read whole.
    for (int c = 1; c <= 30; ++c) {
        if (flexORDetails->isColumnHidden(c)) continue;
        // QTableView makes sizeHintForColumn protected, while the base view has it public, hence
        // the cast. The measuring comes after the load because it depends on the cell texts.
        const int needed = std::max(static_cast<const QAbstractItemView*>(flexORDetails)->sizeHintForColumn(c),
                                    flexORDetails->horizontalHeader()->sectionSizeHint(c));
        if (needed > flexORDetails->columnWidth(c)) flexORDetails->setColumnWidth(c, needed);
    }
    // Makes the first line current so that Select Item works at once; an empty list keeps no
    // current row.
    if (flexORDetails->rowCount() > 0) flexORDetails->selectRow(0);
    lblTotal->setText(QStringLiteral(" ") + TotalCharges());
}

// Adds column 7, the amount before discount, over all rows, the hidden remainders playing no part.
QString frmPostedOR::TotalCharges() const {
    rt::Currency total;
    for (int r = 0; r < flexORDetails->rowCount(); ++r) {
        const QTableWidgetItem* cell = flexORDetails->item(r, 7);
        if (cell) total += creditmemo::CellAmount(cell->text());
    }
    return creditmemo::AmountText(total);
}

bool frmPostedOR::cmdSelect_Click() {
    const int row = flexORDetails->currentRow();
    // The total is taken from the label written by the last load, not summed again. An empty list
    // is refused on both counts, having a zero total and a current row of -1.
    if (creditmemo::CellAmount(lblTotal->text()) <= rt::Currency() || row < 0) {
        ui::MsgBox(QStringLiteral("Can't Process credit advise for the selected item. Total OR Amount is already equal to 0."),
                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("MESSAGE"));
        return false;
    }
    // A cell without an item reads as "", so a short result gives empty values.
    auto cell = [&](int c) {
        const QTableWidgetItem* item = flexORDetails->item(row, c);
        return item ? item->text() : QString();
    };
    creditmemo::PostedOrLine& r = Result;
    r.RefNum = cell(1).trimmed();
    r.RevenueID = cell(2).trimmed();
    r.ChargeSlip = cell(3).trimmed();
    r.ItemID = cell(4).trimmed();
    r.ItemDesc = cell(5);
    // A quantity beyond a line's range is kept out rather than wrapped.
    const double quantity = creditmemo::CellNumber(cell(6));
    // The upper bound is tested on the double, before the cast to int: 40000 comes back as 32767.
    r.Quantity = quantity > 32767 ? 32767 : int(creditmemo::WholeQuantity(quantity));
    r.Amount = creditmemo::CellAmount(cell(7));
    r.Discount = creditmemo::CellAmount(cell(8));
    r.NetAmt = creditmemo::CellAmount(cell(9));
    // The order follows grid columns 10 to 30: the first pointer takes column 10 (IDNum) and the
    // last, number 20, takes column 30 (Status). Adding or moving a field means changing this
    // table, the count and the headings together.
    QString* texts[] = {&r.IDNum,    &r.Hospnum,  &r.DRCR,    &r.TransType, &r.ARCode,  &r.RoomID, &r.DiscRev,
                        &r.DiscDesc, &r.ReportDate, &r.PxType, &r.SummCode, &r.ReqDoc,  &r.Tax,    &r.PFTaken,
                        &r.VTax,     &r.AcctNum,  &r.CashIDNum, &r.CashType, &r.LGRP,    &r.UserID, &r.Status};
    for (int i = 0; i < 21; ++i) *texts[i] = cell(10 + i);
    // The remainders stay text so that a missing value ("") can be told from a remainder of zero.
    r.AmountLeft = cell(31);
    r.DiscountLeft = cell(32);
    r.NetLeft = cell(33);
    accept();
    return true;
}

void frmPostedOR::cmdCancel_Click() { reject(); }

// QDialog sends both Esc and the close box here, and the Close button calls it too. Result
// outlives a showing, so without the reset the caller would find the line of an earlier pick.
void frmPostedOR::reject() {
    Result = creditmemo::PostedOrLine{};
    QDialog::reject();
}
