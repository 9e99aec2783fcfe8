/*
 * Prints the collection report of one month. The constructor fills in the head cashier's name and
 * ties LoadReceipts to leaving the month picker; View then sends whatever the receipts field holds
 * at that moment, including the user's edits. FirstOfMonth turns the picked month into the one
 * date text that both the database call and the report receive.
 */
#include "reports/windows/frmTotalMonthlyCollection.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/WaitCursor.h"
#include "reports/commands/ReportRequest.h"
#include "reports/windows/AmountBox.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "common/SharedHelpers.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmTotalMonthlyCollection::frmTotalMonthlyCollection(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTotalMonthlyCollection"));
    setWindowTitle(QStringLiteral("Total Monthly Collection"));
    const reportwin::ReportSession session = reportwin::CurrentSession();
    dtpReportDate = reportwin::MakeDatePicker(QStringLiteral("dtpReportDate"), QStringLiteral("MMMM yyyy"),
                                              session.ServerDate, this);
    txtReceipt = new QLineEdit(this);
    txtReceipt->setObjectName(QStringLiteral("txtReceipt"));
    txtCollectorName = new QLineEdit(this);
    txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    txtCollectorName->setReadOnly(true);
    // The lookup is guarded on its own, so if it fails the name stays blank and the window can
    // still be built.
    reportwin::Guarded([&] { txtCollectorName->setText(GetEmployeeName(session.HeadCashierID)); });
    cmdView = new QPushButton(QStringLiteral("&View Report"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // A default button would take Enter for itself, while in this window Enter moves the focus.
    for (QPushButton* b : {cmdView, cmdCancel}) b->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Report Date:"), dtpReportDate);
    form->addRow(QStringLiteral("Receipts Used:"), txtReceipt);
    form->addRow(QStringLiteral("Head Cashier:"), txtCollectorName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(buttons);
    ui::EnterMovesFocus::install(this);
    // The result of LoadReceipts is dropped on purpose of the return below: a failed load must not
    // trap the user in the picker.
    ui::FocusGuard::install(this)->guard(dtpReportDate, [this] {
        LoadReceipts();
        return true;  // the focus is never held back
    });
    connect(cmdView, &QPushButton::clicked, this, &frmTotalMonthlyCollection::View);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        SelectedDate.clear();
        reject();
    });
}

QString frmTotalMonthlyCollection::FirstOfMonth() const {
    // The picker shows month and year only, but its date still has a day. Fixing it to 1 makes 17
    // March 2024 and 31 March 2024 both give "03/01/2024".
    const QDate d = dtpReportDate->date();
    return QDate(d.year(), d.month(), 1).toString(QStringLiteral("MM/dd/yyyy"));
}

bool frmTotalMonthlyCollection::LoadReceipts() {
    SelectedDate = FirstOfMonth();
    return reportwin::Guarded([this] {
        ui::WaitCursor wait;
        db::Connection db = reportwin::CurrentSession().Db;
        // The month is passed only to this first procedure; the second one takes no argument, so
        // the two must stay in this order and use the same connection.
        db.Execute(QStringLiteral("BILLING..spCash_ReportTotalMonthlyCollection_Receipts ") + db::Quote(SelectedDate));
        db::Recordset rs;
        rs.Open(QStringLiteral("BILLING..spCash_GetReceipts"), db);
        if (!rs.Eof()) txtReceipt->setText(rs.Text(QStringLiteral("Receipts")));
        rs.Close();
    });
}

void frmTotalMonthlyCollection::View() {
    // Worked out again here, because View can run without LoadReceipts having run for the month
    // now shown.
    SelectedDate = FirstOfMonth();
    const reportwin::ReportSession session = reportwin::CurrentSession();
    ReportRequest request;
    request.File = QStringLiteral("ReportTotalMonthlyCollection.rpt");
    // The values go by position and must keep the order the report expects. The receipts text is
    // cut to its first 254 characters, so a list of 300 loses its last 46.
    request.Values = {db::Variant(session.HospitalName.toUpper()), db::Variant(session.HospitalAddress),
                      db::Variant(SelectedDate), db::Variant(txtCollectorName->text()),
                      db::Variant(txtReceipt->text().left(254))};
    request.Title = QStringLiteral("Total Monthly Collection");
    if (reportwin::RunRequest(request)) accept();
}
