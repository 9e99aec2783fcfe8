/*
 * Runs a pick-and-print window around one grid. A search fills the grid from the database, and
 * printing reads the current row back out of it to build a report request. The grid is the state
 * the two steps share: its enabled flag tells whether its rows are patients, and its current row
 * is the choice. The constructor finishes with a first search, so the list has been asked for
 * before the window is shown.
 */
#include "cards/frmOPDClearance.h"

#include "cards/CardCommands.h"
#include "cards/RecordsetGrid.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Variant.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "session/Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

frmOPDClearance::frmOPDClearance(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOPDClearance"));
    setWindowTitle(QString());
    auto* heading = new QLabel(QStringLiteral("PATIENT'S LIST "), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading->setFont(bold);
    txtCash = new QLineEdit(this);
    txtCash->setObjectName(QStringLiteral("txtCash"));
    ui::KeyFilter::apply(txtCash, ui::KeyRules::Upper());
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    MSHFlexCash = new QTableWidget(this);
    MSHFlexCash->setObjectName(QStringLiteral("MSHFlexCash"));
    MSHFlexCash->setMinimumSize(520, 260);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Push buttons in a dialog are auto-default, so Enter in the search box would also press OK
    // and print. With this off, Enter just searches.
    for (QPushButton* b : {cmdOK, cmdCancel}) b->setAutoDefault(false);
    auto* search = new QHBoxLayout;
    search->addWidget(txtCash, 1);
    search->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(search);
    layout->addWidget(MSHFlexCash, 1);
    layout->addLayout(buttons);

    // The list before any data: two rows (the heading and one empty), five columns.
    cards::LayoutGrid(MSHFlexCash,
                      {QString(), QStringLiteral("HOSP. #"), QStringLiteral("PATIENT NAME"), QStringLiteral("ADM. DATE"),
                       QString()},
                      {1, 1200, 1000, 3000, 1000});
    MSHFlexCash->setRowCount(1);
    MSHFlexCash->setEnabled(true);

    connect(txtCash, &QLineEdit::returnPressed, this, &frmOPDClearance::Search);
    connect(cmdSearch, &QToolButton::clicked, this, &frmOPDClearance::Search);
    // The lambda drops the signal's row and column: Print works from the current row, which the
    // click has already set.
    connect(MSHFlexCash, &QTableWidget::cellDoubleClicked, this, [this] { Print(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmOPDClearance::Print);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, as it needs the grid laid out; the search box is still empty, so the first list
    // is asked for with an empty filter.
    Search();
}

// The values carry no names, so their order is what tells them apart.
std::vector<db::Variant> frmOPDClearance::SlipParameters(const QString& column2, const QString& column3,
                                                         const QString& cashier, const QString& hospitalAddress) {
    return {db::Variant(column2), db::Variant(column3), db::Variant(QStringLiteral("OPD")), db::Variant(cashier),
            db::Variant(hospitalAddress)};
}

// A database error is shown and ends the search before the grid's enabled state is touched, so
// that state stays as the last search set it.
void frmOPDClearance::Search() {
    int rows = 0;
    try {
        db::Recordset rs = session::Current().Db.Execute(cards::OPDClearanceCommand(txtCash->text()));
        rows = cards::FillGrid(MSHFlexCash, rs);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    if (rows == 0) {
        // setRowCount trims rows but does not clear the cells that stay, so row 0 may still hold
        // text. Disabling the grid is what tells Print that there is no patient.
        MSHFlexCash->setRowCount(1);
        MSHFlexCash->setEnabled(false);
        return;
    }
    MSHFlexCash->setEnabled(true);
    MSHFlexCash->selectRow(0);
    // Making row 0 current lets OK print the first patient without a click.
    MSHFlexCash->setCurrentCell(0, 1);
}

void frmOPDClearance::Print() {
    const int row = MSHFlexCash->currentRow();
    const QString id = cards::CellText(MSHFlexCash, row, 2);
    const QString name = cards::CellText(MSHFlexCash, row, 3);
    // An ID made of blanks counts as none, hence the trim.
    if (!MSHFlexCash->isEnabled() || id.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please choose a patient from the list."), ui::vbExclamation);
        return;
    }
    const reportwin::ReportSession s = reportwin::CurrentSession();
    ReportRequest slip;
    slip.File = QStringLiteral("OPDCashierClearanceSlip.rpt");
    slip.Database = QStringLiteral("BILLING");
    slip.Values = SlipParameters(id, name, s.EmployeeName, s.HospitalAddress);
    slip.Title = QStringLiteral("Cashier's Clearance Slip");
    slip.Modal = true;
    slip.Hourglass = false;
    reportwin::RunRequest(slip);
}
