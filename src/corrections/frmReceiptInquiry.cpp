/*
 * Searches issued receipts and shows the lines of the one chosen. The search text, the
 * past-issuances box and the session's collection date go to the query, whose rows fill the upper
 * list; a double click or Enter on a row then reads that receipt's details into the lower one.
 * Both steps use the session's database connection and show a database error in a box, leaving the
 * window open. The two lists are filled separately, so a new search does not clear the details
 * already shown.
 */
#include "corrections/frmReceiptInquiry.h"

#include "corrections/CorrectionWidgets.h"
#include "corrections/ReceiptInquiry.h"

#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using corrections::ReportList;

frmReceiptInquiry::frmReceiptInquiry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReceiptInquiry"));
    setWindowTitle(QStringLiteral("Receipt Inquiry"));
    resize(800, 560);

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    ui::KeyFilter::apply(txtSearch, ui::KeyRules::Upper());
    cmdSearch = new QPushButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    // Without this a QDialog could let Enter press the button by itself. Enter is handled in
    // eventFilter instead, where its meaning depends on the control that has the focus.
    cmdSearch->setAutoDefault(false);
    chkPast = new QCheckBox(QStringLiteral("Include past issuances."), this);
    chkPast->setObjectName(QStringLiteral("chkPast"));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search"), this));
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    searchRow->addWidget(chkPast);

    auto* fraIssued = new QGroupBox(QStringLiteral("Issued Official Receipts"), this);
    fraIssued->setObjectName(QStringLiteral("fraIssued"));
    lvwIssued = ReportList(fraIssued, "lvwIssued",
                           {QStringLiteral("Receipt #"), QStringLiteral("Payment From"), QStringLiteral("Report Date"),
                            QStringLiteral("Status"), QStringLiteral("Cashier"), QStringLiteral("Shift")});
    lvwIssued->setColumnWidth(0, 110);
    lvwIssued->setColumnWidth(1, 220);
    lvwIssued->setColumnWidth(2, 90);
    lvwIssued->setColumnWidth(3, 85);
    lvwIssued->setColumnWidth(4, 170);
    (new QVBoxLayout(fraIssued))->addWidget(lvwIssued);

    fraReceiptDetails = new QGroupBox(QStringLiteral("Receipt Details"), this);
    fraReceiptDetails->setObjectName(QStringLiteral("fraReceiptDetails"));
    lvwDetails = ReportList(fraReceiptDetails, "lvwDetails",
                            {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Amount")});
    lvwDetails->setColumnWidth(0, 110);
    lvwDetails->setColumnWidth(1, 400);
    (new QVBoxLayout(fraReceiptDetails))->addWidget(lvwDetails);

    // Alt+C closes it, as it closes the other correction windows (no other control has C).
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(fraIssued, 3);
    layout->addWidget(fraReceiptDetails, 2);
    layout->addLayout(buttons);

    txtSearch->installEventFilter(this);
    lvwIssued->installEventFilter(this);
    connect(cmdSearch, &QPushButton::clicked, this, &frmReceiptInquiry::cmdSearch_Click);
    connect(lvwIssued, &QTreeWidget::itemDoubleClicked, this, [this] { ShowReceiptDetails(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    txtSearch->setFocus();
}

// Enter starts the search from the search box and opens the details from the list. Returning true
// ends the key there, so it does not travel on to the dialog's own handling of Enter. The search
// box also changes colour as it gains and loses the focus.
bool frmReceiptInquiry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch) {
        if (event->type() == QEvent::FocusIn) ui::FocusColour::paint(txtSearch, true);
        if (event->type() == QEvent::FocusOut) ui::FocusColour::paint(txtSearch, false);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtSearch) {
                cmdSearch_Click();
                return true;
            }
            if (watched == lvwIssued) {
                ShowReceiptDetails();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmReceiptInquiry::cmdSearch_Click() {
    try {
        // Its scope is the try block, so the wait cursor has ended before an error box comes up.
        ui::WaitCursor wait;
        const session::Session& s = session::Current();
        const auto found = corrections::ReceiptInquiry::Search(s.Db, s.CollectionDate, txtSearch->text(),
                                                               chkPast->isChecked());
        // The old rows are cleared only after the query has answered, so a failed search leaves
        // the earlier result on the screen. A search that finds nothing empties the list.
        lvwIssued->clear();
        for (const auto& r : found) {
            auto* item = new QTreeWidgetItem(lvwIssued, {r.receipt, r.paymentFrom, r.reportDate, r.status, r.cashier, r.shift});
            item->setData(0, Qt::UserRole, r.receipt);
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}

// Reads the lines from the database each time a row is opened, by the receipt number in the row's
// first column. With no row chosen, or a row without a number, it does nothing.
void frmReceiptInquiry::ShowReceiptDetails() {
    QTreeWidgetItem* selected = lvwIssued->currentItem();
    // A tree can have a current item that is not selected, for instance when the list has just
    // received the focus, so being current is not enough to count as the user's choice.
    if (!selected || !selected->isSelected()) return;
    const QString receipt = selected->text(0);
    if (receipt.isEmpty()) return;
    try {
        ui::WaitCursor wait;
        const auto lines = corrections::ReceiptInquiry::Details(session::Current().Db, receipt);
        // The title changes only once the details have been read. On an error the title and the
        // lines therefore still belong to the same, earlier receipt.
        fraReceiptDetails->setTitle(QStringLiteral("Receipt Details: ") + receipt);
        corrections::ShowLines(lvwDetails, lines);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}
